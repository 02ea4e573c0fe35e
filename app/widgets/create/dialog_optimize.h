#pragma once

#include "widgets/dialog/vx_dialog_base.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QVariantMap>

#include "engine/vx_animation_player.h"
class BtnForOptimize;
class VxLabel;

// Picks one of the seven optimisation styles for the image task widget's input. GUIDE is a
// first-use hint over the create page (a copy of the optimise button exactly over the real one,
// a pointer and a confirm button); OPTIMIZE shows the style buttons and the cost. The dialog only
// chooses: it sends `vx_optimize_image_to_image` with the style's index and the image, at most
// once, and nothing when it is cancelled or closed by a tap beside it.
//
// A warm-up instance (built by the scene preloader, with its show animation off) sets no text,
// reads no parameter and wires no button; it runs through both modes once and hides them.
class DialogOptimize : public VxDialogBase {
    Q_OBJECT
    QML_ELEMENT

public:
    enum ACTION_STATUS { GUIDE, OPTIMIZE };
    Q_ENUM(ACTION_STATUS)

    static inline const QString LAYOUT = QStringLiteral("widgets/create/dialog_optimize_img");
    static inline const QString PRICE_MODEL = QStringLiteral("gemini_2.5_flash_image_preview");
    static constexpr double CHOOSE_WAIT = 0.7;
    static constexpr double CANCEL_WAIT = 0.4;
    static constexpr double SHOW_DELAY = 0.2;

    explicit DialogOptimize(QQuickItem* parent = nullptr);

    ACTION_STATUS current_status() const { return _status; }
    QVariantMap image_data() const { return _image_data; }
    QList<BtnForOptimize*> style_buttons() const;

    void on_ready() override;

private:
    void _set_mode(ACTION_STATUS mode, bool animate);
    QCoro::Task<> _choose(int index);
    QCoro::Task<> _cancel();
    QCoro::Task<> _play_after_show();
    void _warm_up();
    void _update_decorations();
    void _play(const QString& name);

    ACTION_STATUS _status = GUIDE;
    QVariantMap _image_data;
    bool _chosen = false;
    QList<QPointer<BtnForOptimize>> _styles;
    QPointer<QQuickItem> _guide;
    QPointer<QQuickItem> _optimize;
    QPointer<QQuickItem> _empty;
    QPointer<QQuickItem> _copy_wrapper;
    QPointer<BtnForOptimize> _copy;
    QPointer<QQuickItem> _pointer;
    QPointer<VxLabel> _hint;
    QPointer<VxLabel> _desc;
    QPointer<QQuickItem> _desc_wrapper;
    QPointer<QQuickItem> _tex_left;
    QPointer<QQuickItem> _tex_right;
    QPointer<AnimationPlayer> _player;
};
