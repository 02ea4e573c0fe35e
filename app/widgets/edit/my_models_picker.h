#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>
#include <memory>

// Opens the my-models picker page (EDIT_TASK_MY_MODELS) for a caller that waits for a pick on
// the bus (vx_on_model_pick_for_event_apply). That page is not in the app yet: the default
// opener logs and tells the owner at once that the picker closed without a pick (its
// `_on_event_apply_model_picker_closed()`), so no listener is left waiting. Tests install a
// double that picks, cancels or records.
class MyModelsPicker {
public:
    virtual ~MyModelsPicker() = default;
    // params: "event_apply_pick_mode", "locked_task_ids", "apply_component_owner" (the item).
    virtual void open(const QVariantMap& params) = 0;

    static MyModelsPicker* inst();
    // nullptr brings the default back.
    static void install(std::unique_ptr<MyModelsPicker> picker);
    // Calls the owner's `_on_event_apply_model_picker_closed()` (the picker left without a pick).
    static void report_closed(const QVariantMap& params);
};
