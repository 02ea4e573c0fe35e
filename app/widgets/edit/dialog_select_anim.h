#pragma once

#include "widgets/dialog/vx_dialog_base.h"
#include "widgets/common/vx_video_view.h"

#include <QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class CreditView;
class TaskAnimItem;
class TaskInfo;
class VxAbstractButton;
class VxButton;
class VxButtonGroup;
class VxListView;

// The animation picker ("dialog_select_anim", layout "widgets/edit/dialog_select_anim"): the
// preset catalogue as tiles, a preview of the pressed one (its cover, then its looping video
// from the static-file host), and the add button with the price of one retarget. Opened by the
// animation panel, it hands the choice over the bus (`vx_task_detail_add_anim`); opened
// elsewhere, it opens the task detail page in animation mode with the choice.
//
// Parameters: "task_info" (its retarget sub-tasks mark tiles active), "from_task_detail",
// "task_id" and "exist_anim_types" (keys the model has; their tiles are left out when opened
// from the detail page). Nodes: `BtnClose`, `BtnMask`, `BtnAnim` (VxButton), `ListView`
// (VxListView of ANIM_BIPED_1), `VideoView` (VxVideoView), `TextureCover` (an Image),
// `TextureLoading`, `CreditView` (price mode, the add button's right view).
class DialogSelectAnim : public VxDialogBase {
    Q_OBJECT
    QML_ELEMENT

public:
    static inline const QString LAYOUT = QStringLiteral("widgets/edit/dialog_select_anim");
    static inline const QString DIALOG_NAME = QStringLiteral("dialog_select_anim");

    explicit DialogSelectAnim(QQuickItem* parent = nullptr);
    ~DialogSelectAnim() override;

    TaskAnimItem* pressed_tile() const { return _pressed; }
    QList<TaskAnimItem*> tiles() const;
    QString cover_url() const { return _cover_url; }
    QString video_url() const { return _video_url; }
    int price() const { return _price; }
    VxVideoView* video_view() const { return _video; }
    QQuickItem* cover() const { return _cover; }
    QQuickItem* credit_view() const;

    // Retarget sub-tasks by animation key; for a key met twice the later sub-task wins.
    static QHash<QString, QVariantMap> retarget_map(const TaskInfo* task);

    Q_INVOKABLE void on_add();

    void set_info(DialogInfoPtr info) override;
    void on_ready() override;

signals:
    // The previews of a tile are loaded (tests).
    void cover_shown(const QString& url);
    void video_shown(const QString& url);

private:
    void _on_list_loaded(const QVariantMap& data, bool load_more);
    void _on_tile_pressed(VxAbstractButton* button);
    void _load_previews(const QVariantMap& entry);
    QCoro::Task<> _load_cover(QString url);
    QCoro::Task<> _load_video(QString url);
    void _show_price_for(const TaskAnimItem* tile);

    QPointer<TaskInfo> _task;
    bool _from_task_detail = false;
    QString _task_id;
    QStringList _exist_anim_types;
    int _price = 0;

    QPointer<TaskAnimItem> _pressed;
    QString _cover_url, _video_url;
    QPointer<VxButtonGroup> _group;
    QPointer<VxButton> _btn_anim;
    QPointer<VxListView> _list;
    QPointer<VxVideoView> _video;
    QPointer<QQuickItem> _cover, _loading;
    QPointer<CreditView> _credit;
};
