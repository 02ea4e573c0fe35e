#pragma once

#include "widgets/vx_button/vx_btn_base.h"
#include "widgets/vx_tab_view/vx_tab_item_info.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QVariantAnimation;

// The button of one tab (and of the model viewer's action row), built from a VxTabItemInfo:
// the icon `TextureIcon` and the label `LabelContent`. When the layout gives the icon a
// material (TextureIcon's `material`: an object with "origin_tex", "active_tex", "anim_type",
// "btn_size" and "progress"), a switch runs the icon change of its `anim_type`: FILL tweens
// "progress" to 1.2 / 0 at 0.3 s per unit, FADE to 1.0 / 0 at 0.2 s per unit, linearly, starting
// from where a running change stopped. Without a material the icon swaps between `icon` and
// `icon_active`.
class VxTabItem : public VxBtnBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int index READ index WRITE set_index NOTIFY index_changed)
    // `data` in code; QML keeps `data` for an item's children, so layouts set `item_info`.
    Q_PROPERTY(VxTabItemInfo* item_info READ data WRITE change_info NOTIFY data_changed)

public:
    static inline const QString LAYOUT = QStringLiteral("widgets/vx_tab_view/vx_tab_item");
    static inline const QColor COLOR_ON{QStringLiteral("#ffffff")};
    static inline const QColor COLOR_OFF{QStringLiteral("#96959F")};

    explicit VxTabItem(QQuickItem* parent = nullptr);
    ~VxTabItem() override;

    int index() const { return _index; }
    void set_index(int index);
    VxTabItemInfo* data() const { return _data; }
    // Replaces the look's description and builds the look again.
    Q_INVOKABLE void change_info(VxTabItemInfo* new_info);

    // The icon's material, or nullptr (none given, or removed for NONE).
    QObject* material() const { return _material; }
    bool is_tweening() const;

    // A texture path as an image source ("assets/x.svg" -> "qrc:/assets/x.svg").
    static QString texture_url(const QString& texture);

    void on_ready() override;

signals:
    void index_changed();
    void data_changed();
    // A tap on the item while it is the pressed item of its group (which a group click does not
    // report).
    void reselected();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void _build_look();
    void _apply_state(bool on, bool animate);
    void _tween_progress(double target, double seconds_per_unit);

    int _index = 0;
    QPointer<VxTabItemInfo> _data;
    QPointer<QObject> _material;
    QPointer<QQuickItem> _icon;
    QPointer<QQuickItem> _label;
    QVariantAnimation* _tween = nullptr;
};
