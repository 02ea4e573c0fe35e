#pragma once

#include "engine/vx_on_screen_notifier.h"
#include "scripts/data/task_info.h"
#include "scripts/manager/asset_manager.h"
#include "widgets/common/vx_abstract_button.h"
#include "widgets/common/vx_image.h"
#include "widgets/common/vx_label.h"
#include "widgets/vx_button/vx_btn_base.h"

#include <QCoroTask>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The card of the model lists: the user's models, bookmarks, and the pick lists of the edit tab,
// event entries and scene composition. It follows its task's live record (polling it while it
// has not ended), loads its cover once it first comes on screen (decoding only once no list
// moves), shows rigging progress and the bookmark star, and in the pick lists picks its model.
// Each card keeps its own download cache instance.
//
// Nodes: `ContentPanel`, `TextureCover` (VxImage), `Bg`, `OnScreenNotifier`, `LoadingView`,
// `LoadingWrapper` with `ProgressBar`, `LabelStatus`, `LabelLoading`, `ScoreWrapper` with
// `LabelScore`, `LabelKind`, `RigWrapper` with `TextureRig`, `SelectedMask`, `BtnStar` (toggle).
class TaskItem : public VxBtnBase {
    Q_OBJECT
    QML_ELEMENT
    // The record shown, read by the list for its duplicate filter; set through set_info.
    Q_PROPERTY(TaskInfo* info READ info NOTIFY settings_changed)
    Q_PROPERTY(int type MEMBER type NOTIFY settings_changed)
    Q_PROPERTY(bool already_selected MEMBER already_selected NOTIFY settings_changed)
    Q_PROPERTY(bool event_apply_pick_mode MEMBER event_apply_pick_mode NOTIFY settings_changed)
    Q_PROPERTY(int scene_current_score MEMBER scene_current_score NOTIFY settings_changed)
    Q_PROPERTY(int scene_total_score MEMBER scene_total_score NOTIFY settings_changed)

public:
    static inline const QColor STAR_ON = QColor(QStringLiteral("#F9CF00"));
    static inline const QColor STAR_OFF = QColor(QStringLiteral("#3D3C45"));

    explicit TaskItem(QQuickItem* parent = nullptr);
    ~TaskItem() override;

    int type = 0;
    bool already_selected = false;
    bool event_apply_pick_mode = false;
    int scene_current_score = 0;
    int scene_total_score = 200;

    TaskInfo* info() const { return _info; }
    Q_INVOKABLE void set_info(QObject* info);
    VxImage* cover() const { return _cover; }
    VxAbstractButton* star() const { return _star; }
    int score() const;

    Q_INVOKABLE void show_thumb();

    void on_ready() override;
    void on_attach() override;
    void on_detach() override;

protected:
    void on_press() override;
    void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;

signals:
    void settings_changed();

private:
    void _try_bind();
    void _apply_state();
    void _apply_rig();
    void _show_rig_progress();
    void _star_look(bool on);
    void _on_star(bool on);
    void _load_cover();
    QCoro::Task<> _download(QString url);
    bool _on_screen() const;
    bool _is_pick_list() const;
    void _remove();

    QPointer<TaskInfo> _info;
    QString _task_id;
    AssetManager* _cache;
    qint64 _last_press = -100000;
    bool _removed = false;
    bool _bound = false;
    bool _quiet_star = false;
    QList<QMetaObject::Connection> _record;

    QPointer<QQuickItem> _panel;
    QPointer<VxImage> _cover;
    QPointer<VxOnScreenNotifier> _notifier;
    QPointer<QQuickItem> _loading;
    QPointer<QQuickItem> _loading_row;
    QPointer<QQuickItem> _progress_bar;
    QPointer<VxLabel> _status;
    QPointer<VxLabel> _loading_label;
    QPointer<QQuickItem> _score_row;
    QPointer<VxLabel> _score_label;
    QPointer<VxLabel> _kind;
    QPointer<QQuickItem> _rig_wrapper;
    QPointer<QQuickItem> _rig_icon;
    QPointer<QQuickItem> _selected_mask;
    QPointer<VxAbstractButton> _star;
};
