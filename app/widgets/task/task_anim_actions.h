#pragma once

#include "engine/vx_gltf_animation_player.h"
#include "engine/vx_node.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

class GltfAnimationPlayer;
class TaskAnimItem;
class TaskInfo;
class TaskModel;
class TaskNetwork;
class VxButtonGroup;
class VxContext;
class VxResponse;
class VxSkeletonLines;
class VxAbstractButton;
class QVariantAnimation;

// The viewer's animation panel: the preset animations the user added to the shown model (at most
// five, kept per model across restarts in the context's "task_anim_cache"), each put on the
// rigged model by a retarget task at the service; a tile tap plays its animated model in a loop
// (a tap on the playing tile pauses and resumes it) with the skeleton drawn over it.
//
// Nodes (layout "widgets/task/task_anim_actions"): `btn_add_anim`, `label_empty`,
// `label_anim_hint`, the tile grid `list_view` and `btn_download`.
class TaskAnimActions : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TaskModel* task_model READ task_model WRITE set_task_model NOTIFY task_model_changed)

public:
    // At most this many animations per model.
    static constexpr int MAX_ANIMS = 5;
    static inline const QString LAYOUT = QStringLiteral("widgets/task/task_anim_actions");
    static inline const QString PICKER_KEY = QStringLiteral("dialog_select_anim");
    static inline const QString PICKER_LAYOUT = QStringLiteral("widgets/edit/dialog_select_anim");
    static inline const QString FAIL_TOAST = QStringLiteral("LOC_FAIL_TO_RETAEGET_ANIM");
    static constexpr double POLL_SEC = 2.0;

    explicit TaskAnimActions(QQuickItem* parent = nullptr);
    ~TaskAnimActions() override;

    TaskModel* task_model() const { return _task_model; }
    void set_task_model(TaskModel* model);

    // --- called by the viewer ---
    // Reloads the list (dropping items the service never accepted) and leaves the rigging state.
    virtual void init_data();
    // Slides the panel in, or hides it.
    virtual void toggle_show(bool is_show);
    // The tiles in the node tree (as the limit counts them).
    virtual int get_anim_count() const;
    // At the limit the panel shows itself; below it the animation picker opens.
    virtual void open_select_anim_dialog();
    // Adds an animation (with its retarget sub-task when one exists) and starts it; ends when
    // the started work ends.
    virtual QCoro::Task<> handle_anim_from_dialog(QVariantMap anim_data, QVariantMap sub_task);
    virtual void clear_selection();
    virtual void _update_list_interactable();

    // A retarget request, poll or animated-model download is under way.
    bool is_rigging() const { return _is_rigging; }
    void set_is_rigging(bool rigging);

    // --- for tests and the viewer ---
    QList<TaskAnimItem*> anim_items() const;
    QString selected_anim_type() const { return _selected_anim_type; }
    QObject* anim_model_node() const { return _anim_model_node; }
    GltfAnimationPlayer* anim_player() const { return _anim_player; }
    VxSkeletonLines* skeleton_lines() const { return _lines.get(); }
    // The record of a model in the animation cache ({"items": [...]}); reading puts an empty one
    // into the cache for a model that has none.
    QVariantList cache_items(const QString& task_id) const;
    // The key sent for an animation on a model of a rig type.
    static QString sent_anim_key(const QString& anim_type, const QString& rig_type);

    // Imports an animated model file in place of the shown one (the download's last step).
    void _replace_model_with_animation(const QString& file_path, const QString& anim_task_id);

    // The tile handlers (buttons and the group call them).
    void _on_add_anim();
    void _on_download();
    void _on_delete_item(QVariantMap anim_data);
    QCoro::Task<> _on_item_pressed(VxAbstractButton* btn);

    void on_ready() override;
    void on_frame(double dt) override;

signals:
    void toggle_rigging(bool is_rigging);
    void task_model_changed();
    // An animated model was imported and shown (or its import failed: `ok` false).
    void anim_model_shown(bool ok);

protected:
    QPointer<TaskModel> _task_model;
    bool _is_rigging = false;
    QPointer<QVariantAnimation> _show_tween;

private:
    // Connects the bus and makes the network and the tile group, once a viewer is bound.
    void _setup();

    // --- list and cache ---
    QString _task_id() const;
    QVariantList _items(const QString& task_id) const;
    void _store_items(const QString& task_id, const QVariantList& items);
    void _save();
    void _load_anim_list(bool filter_empty_sub_task = true);
    TaskAnimItem* _create_anim_item(QVariantMap anim_data, const QVariantMap& sub_task);
    void _update_anim_hint();
    void _set_list_interactable(bool enabled);
    void _select_anim_type(const QString& anim_type);
    void _select_later(const QString& anim_type);
    void _enter_anim_loading_state();
    QStringList _get_exist_anim_types() const;
    bool _has_anim_type(const QString& anim_type) const;
    void _add_anim_to_list(const QVariantMap& anim_data, const QVariantMap& sub_task);
    void _on_bus_add_anim(const QString& task_id, const QVariantMap& anim_data);
    QCoro::Task<> _open_picker();

    // --- retarget tasks ---
    QCoro::Task<> _on_anim_retarget(QString anim_type);
    QCoro::Task<> _start_anim_process(QString anim_type);
    QCoro::Task<bool> _poll_anim_walk_result(QString anim_task_id);
    QCoro::Task<> _switch_to_anim_by_task_id(QString anim_task_id);
    void _update_sub_task_in_cache(const QString& anim_task_id, const QVariantMap& sub_task);
    void _remove_anim_item_by_task_id(const QString& anim_task_id);
    void _remove_anim_item_by_type(const QString& anim_type);
    // The failure variants that reload the default model: what is removed, whether the toast is
    // shown only when none is showing, and whether the selection is cleared.
    enum class Removal { BY_TYPE, BY_TASK };
    void _fail(Removal removal, const QString& key, bool toast_if_free, bool clear);

    // --- animated model ---
    QCoro::Task<bool> _load_anim_model(QString anim_task_id, QJsonObject task_data);
    void _on_anim_imported(QObject* scene, quint64 tag);
    void _hide_anim_model();
    void _free_anim_model();
    void _apply_anim_material(QObject* root);
    void _play_animation_on_player(GltfAnimationPlayer* player);
    void _toggle_current_anim_play_state(TaskAnimItem* item);

    QList<QPointer<TaskAnimItem>> _anim_items;
    QPointer<VxButtonGroup> _group;
    QString _selected_anim_type;
    QPointer<TaskAnimItem> _current_anim_item;
    bool _suppress_item_pressed = false;
    QHash<QString, bool> _retarget_inflight;
    std::unique_ptr<TaskNetwork> _network;
    bool _bus_connected = false;

    QPointer<QObject> _anim_model_node;
    QPointer<GltfAnimationPlayer> _anim_player;
    QString _current_anim_task_id;
    std::unique_ptr<VxSkeletonLines> _lines;
    // Each import has its own number; only the latest is adopted.
    quint64 _import_tag = 0;
};
