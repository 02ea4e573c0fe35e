#pragma once

#include "engine/vx_node.h"
#include "widgets/edit/anim_flow.h"

#include <QCoroTask>
#include <QImage>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class AssetManager;
#include "widgets/common/vx_image.h"

// The edit tab's header: the user picks one of their finished models (through the my-models
// page, which answers on the bus) and starts an edit on it: a new background, a new texture,
// or animations. Without a model the edit buttons only play the picker's attention animation.
// The header keeps no state across runs.
//
// The cover downloads through the header's own cache object, three attempts 2 s apart; a new
// pick clears the old cover at once, and a download whose model or address is no longer the
// chosen one drops its result. The rig state follows the chosen record. One animation flow
// runs at a time: a tap while one runs is ignored.
//
// Nodes: `BtnModelPicker`, `CoverContainer` with `Cover` (VxImage) and `BtnDelete`,
// `EmptyGroup`, `BtnBackground`, `BtnTexture`, `RowAnimation` (a HomeNewsItem), `BindingGroup`
// with `LabelBinding`, `ProgressGroup` with `ProgressBar` (`value` 0..100), `IconRig`, and the
// animation `SelectModelBreath`.
class EditHeader : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr int COVER_ATTEMPTS = 3;
    static constexpr double COVER_RETRY_SEC = 2.0;

    explicit EditHeader(QQuickItem* parent = nullptr);
    ~EditHeader() override;

    TaskInfo* task_info() const { return _task; }
    bool has_model() const;
    bool is_anim_flow_running() const { return _flow_running; }
    AnimFlow::Step last_anim_step() const { return _last_step; }
    AssetManager* assets() const { return _assets; }

    // The controls (the layout's buttons call these).
    Q_INVOKABLE void on_model_picker();
    Q_INVOKABLE void on_delete();
    Q_INVOKABLE void on_background();
    Q_INVOKABLE void on_texture();
    Q_INVOKABLE void on_animation();

    // Chooses a model (the bus's `vx_on_model_pick_for_edit`).
    void choose(const QString& task_id);
    void clear_choice();

    void on_ready() override;
    void on_attach() override;
    void on_detach() override;

signals:
    // The animation flow has decided (for tests and logs).
    void anim_flow_done(AnimFlow::Step step);
    // The chosen model's cover is on screen.
    void cover_shown();

private:
    void _play_breath();
    void _redraw_rig();
    void _hide_cover();
    void _follow(TaskInfo* task);
    QCoro::Task<> _load_cover();
    QCoro::Task<> _run_anim_flow();
    void _open_detail_for_anim();
    void _on_background_pick(const QImage& image);
    void _on_delete_task_server(const QString& task_id);

    QPointer<TaskInfo> _task;
    AssetManager* _assets = nullptr;
    bool _flow_running = false;
    AnimFlow::Step _last_step = AnimFlow::Step::NONE;
    int _cover_run = 0;

    QPointer<VxImage> _cover;
    QPointer<QQuickItem> _cover_container, _empty_group, _binding_group, _progress_group, _progress_bar, _icon_rig;
    QPointer<QObject> _breath;
    QMetaObject::Connection _anim_changed;
    QList<QMetaObject::Connection> _bus;
};
