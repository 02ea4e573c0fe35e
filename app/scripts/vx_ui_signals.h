#pragma once

#include "scripts/data/vx_constants.h"

#include <QImage>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QVariantMap>

// The app-wide event bus: one signal per kind of news between pages and widgets that do not hold
// each other. It keeps no history, so listeners connect when they attach and disconnect when
// they detach. Signals are direct: listeners run inside the sender's call, in connection order.
class VxUISignals : public QObject {
    Q_OBJECT
public:
    static VxUISignals* inst();

    // True while a scroll list moves (written by the scroll containers, on Android only).
    bool is_list_moving = false;

signals:
    // A task was created; `data` is its local task record ("task_id", "input", "status" "queued",
    // "create_time").
    void vx_task_created(const QVariantMap& data);
    // A model was bookmarked (`marked` true) or unbookmarked.
    void vx_marks_changed(const QString& task_id, bool marked);
    // An image was collected or removed from the collection, with its thumb-hash record.
    void vx_collect_img_changed(const QString& url, bool collected, const QVariantMap& thumb_hash);
    // Switch the main page to the tab at `index`.
    void vx_change_main_tab(int index);
    // Use this prompt again on the create page.
    void vx_reuse_prompt(const QString& prompt);
    // A task was removed from a list of the given kind.
    void vx_delete_task(VxConstants::ListType type, const QString& task_id);
    // The server deleted a task.
    void vx_delete_task_server(const QString& task_id);
    // The signed-in account changed, or sign-in was asked for.
    void vx_on_login();
    // A model was picked for the edit tab.
    void vx_on_model_pick_for_edit(const QString& task_id);
    // A model was picked for an event entry.
    void vx_on_model_pick_for_event_apply(const QString& task_id);
    // A model was picked for scene composition.
    void vx_on_model_pick_for_place(const QString& task_id);
    // A background image was chosen.
    void vx_on_background_pick(const QImage& image);
    // Scroll the user's model list to its start.
    void vx_mine_scroll_top();
    // Show the models tab of the user's own area.
    void vx_mine_show_models();
    // The generation settings changed; prices and setting summaries refresh.
    void vx_task_setting_changed();
    // Use this image as the input of a new model.
    void vx_create_change_img(const QString& url);
    // A drag on a nested list ended; the outer list's scroll container takes it over.
    void vx_child_list_drag_ended(VxConstants::ListType list_type, const QPointF& velocity,
                                  bool drag_confirmed, const QPointF& scroll_position);
    // List motion ended; `is_list_moving` has just become false.
    void vx_list_stopped();
    // A composed scene was saved; `place_info` is its saved-scene record (a TaskPlaceInfo).
    void vx_task_place_saved(QObject* place_info);
    // Another image model was chosen; `data` is its row of VxConstants::ImageModels.
    void vx_change_img_model(const QVariantMap& data);
    // Add a preset animation to the model shown in the task detail.
    void vx_task_detail_add_anim(const QString& task_id, const QVariantMap& anim_data);
    // Optimise an image in a style of VxConstants::ImageStyles ("type" "url" with "url", or "img_data"
    // bytes).
    void vx_optimize_image_to_image(int style_index, const QVariantMap& image_data);
    // Use a created image (remote URL with its thumb-hash record, or a local path with an empty one).
    void vx_use_created_image(const QString& url, const QVariantMap& thumb_hash);
    // Declared for layouts; nothing sends or hears it.
    void vx_page_refresh();
    // Declared for layouts; nothing sends or hears it.
    void vx_show_loading();
    // Declared for layouts; nothing sends or hears it.
    void vx_hide_loading();

private:
    VxUISignals() = default;
};
