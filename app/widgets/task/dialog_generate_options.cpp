/*
 * Shows the rows that suit one task or one composed scene and carries out the one pressed.
 * open_sheet puts the layout into a bottom sheet, set_params sorts the passed object into `_task`
 * or `_scene`, and on_ready sets up the rows from these, so the parameters have to arrive first.
 * Reusing a prompt, editing an image and deleting a task end in a bus signal. Details opens a
 * page, and deleting a scene asks for confirmation before it does the work itself.
 */
#include "widgets/task/dialog_generate_options.h"

#include "addons/modal/vx_modal.h"
#include "engine/vx_paths.h"
#include "prefab/report_handler.h"
#include "prefab/vx_route.h"
#include "scripts/data/page_contants.h"
#include "scripts/manager/task_place_pagination_manager.h"
#include "scripts/utils/util_io.h"
#include "scripts/utils/util_str.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/dialog/dialog_info.h"
#include "widgets/task/task_pages.h"

#include <QFile>

DialogGenerateOptions::DialogGenerateOptions(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {}

void DialogGenerateOptions::set_params(const QVariantMap& params) {
    _params = params;
    // Both kinds of item travel under the one key "info", and qobject_cast yields null for the
    // type that does not match. With a null object both pointers stay null, and `_is_place` alone
    // tells that the sheet belongs to a scene.
    QObject* info = params.value(QStringLiteral("info")).value<QObject*>();
    _task = qobject_cast<TaskInfo*>(info);
    _scene = qobject_cast<TaskPlaceInfo*>(info);
    _is_place = params.value(QStringLiteral("is_place")).toBool();
}

// `name` has to agree with what _sheet_name() gives for the same parameters, or the rows cannot
// close their own sheet. open_for_place, for instance, pairs `is_place` true with "place_options".
QQuickItem* DialogGenerateOptions::open_sheet(const QVariantMap& params, const QString& name) {
    auto info = std::make_shared<DialogInfo>();
    info->title = QStringLiteral("[center]%1[/center]").arg(qtTrId("LOC_GENERATION_OPTIONS"));
    info->hide_close = false;
    info->mask_closeable = true;
    info->custom_content = QStringLiteral("widgets/task/dialog_generate_options");
    info->params = params;
    return UtilIO::show_bottom_dialog(info, name);
}

// The scene is wrapped as a QObject*, the type set_params reads back. A null scene is allowed and
// still gives a sheet with the face count.
QQuickItem* DialogGenerateOptions::open_for_place(TaskPlaceInfo* scene, qint64 faces) {
    return open_sheet({{QStringLiteral("info"), QVariant::fromValue<QObject*>(scene)},
                       {QStringLiteral("faces"), faces},
                       {QStringLiteral("is_place"), true}},
                      QStringLiteral("place_options"));
}

QString DialogGenerateOptions::_sheet_name() const {
    return _is_place ? QStringLiteral("place_options") : QStringLiteral("task_options");
}

void DialogGenerateOptions::_close_sheet() const { UtilIO::close_dialog(_sheet_name()); }

void DialogGenerateOptions::on_ready() {
    _details = vx::find_node<SettingItem>(this, QStringLiteral("BtnDetail"));
    _reuse = vx::find_node<SettingItem>(this, QStringLiteral("BtnReusePrompt"));
    _delete = vx::find_node<SettingItem>(this, QStringLiteral("BtnDelete"));
    _edit = vx::find_node<SettingItem>(this, QStringLiteral("BtnEditImage"));
    _prompt = vx::find_node<VxLabel>(this, QStringLiteral("LabelPrompt"));
    if (_details) connect(_details, &VxAbstractButton::pressed, this, &DialogGenerateOptions::_on_details);
    if (_reuse) connect(_reuse, &VxAbstractButton::pressed, this, &DialogGenerateOptions::_on_reuse);
    if (_delete) connect(_delete, &VxAbstractButton::pressed, this, &DialogGenerateOptions::_on_delete);
    if (_edit) connect(_edit, &VxAbstractButton::pressed, this, &DialogGenerateOptions::_on_edit_image);

    if (_task) {
        // Each known task type sets its own choice of rows. For any other type the rows keep the
        // visibility the layout gave them.
        const QString task_type = _task->input.value(QStringLiteral("task_type")).toString();
        // Tests for the key and not its text, so a prompt that is present but empty still counts.
        const bool has_prompt = _task->input.contains(QStringLiteral("prompt"));
        auto show = [](QQuickItem* item, bool on) {
            if (item) item->setVisible(on);
        };
        if (task_type == QLatin1String("text_to_model")) {
            show(_details, true);
            show(_reuse, true);
            show(_edit, false);
        } else if (task_type == QLatin1String("generate_image")) {
            show(_details, false);
            show(_reuse, has_prompt);
            show(_edit, true);
            show(_prompt, has_prompt);
            if (_prompt && has_prompt)
                _prompt->set_text(QStringLiteral("%1: %2").arg(qtTrId("LOC_PROMPT"),
                                                               _task->input.value(QStringLiteral("prompt")).toString()));
        } else if (task_type == QLatin1String("place_photo")) {
            show(_details, false);
            show(_reuse, false);
            show(_edit, false);
            show(_prompt, false);
        }
    } else if (_is_place && _details) {
        // A missing "faces" reads as 0.
        const qint64 faces = _params.value(QStringLiteral("faces")).toLongLong();
        _details->set_content(QStringLiteral("%1: %2").arg(qtTrId("LOC_CURRENT_FACES"), UtilStr::format_number(faces)));
    }
}

void DialogGenerateOptions::_on_details() {
    if (!_task) return;
    // An unfinished task has no details to open: the sheet stays, and the toast appears only when
    // there is a global model.
    if (!_task->is_success()) {
        if (UtilIO::get_global_model())
            VxModal::inst()->show_toast(QStringLiteral("LOC_THE_TASK_IS_CREATING"));
        return;
    }
    _close_sheet();
    TaskPages::open(PageContants::GENERATIONS, {{QStringLiteral("info"), QVariant::fromValue<QObject*>(_task.data())}});
    const bool text = _reuse && _reuse->isVisible();
    ReportHandler::inst()->event_by_name(ReportHandler::CLICK,
                                         text ? QStringLiteral("text_create_btn_generations")
                                              : QStringLiteral("image_create_btn_generations"),
                                         {{QStringLiteral("task_id"), _task->task_id}});
}

// The prompt goes out on the bus before the sheet closes; a task without one sends an empty
// string.
void DialogGenerateOptions::_on_reuse() {
    if (!_task) return;
    const QString prompt = _task->input.value(QStringLiteral("prompt")).toString();
    emit VxUISignals::inst()->vx_reuse_prompt(prompt);
    _close_sheet();
}

void DialogGenerateOptions::_on_delete() {
    if (_task) {
        // The id and list type are copied first because the signal is sent after the sheet has
        // closed. The list type is -1 when the parameters carry no "type".
        const QString task_id = _task->task_id;
        const int list_type = _params.value(QStringLiteral("type"), -1).toInt();
        _close_sheet();
        emit VxUISignals::inst()->vx_delete_task(VxConstants::ListType(list_type), task_id);
        return;
    }
    // From here on the item is a scene. The confirmation opens over the options sheet, which stays
    // until the user submits.
    if (!_is_place) return;
    auto info = std::make_shared<DialogInfo>();
    info->content = qtTrId("LOC_CONFIRM_DELETE_PLACE");
    info->txt_cancel = qtTrId("LOC_CANCEL");
    info->txt_submit = qtTrId("LOC_DELETE");
    info->hide_close = true;
    // The callback holds this guarded pointer and not the sheet, so it can run whatever has become
    // of the sheet. The pointer turns null if the scene is destroyed while the question is open.
    QPointer<TaskPlaceInfo> scene(_scene);
    // A scene never saved has nothing to delete: the confirmation only closes the dialogs and
    // the page.
    info->on_submit = [scene, saved = bool(_scene)](const QVariant&) {
        if (scene) {
            // Only a cover the app wrote itself (in its data folder) is ever deleted.
            const QString cover = UtilIO::app_file(scene->cover);
            // A path beginning with ':' names a Qt resource built into the program, not a file on
            // disk, so it is skipped like an empty one.
            if (!cover.isEmpty() && !cover.startsWith(QLatin1Char(':'))) QFile::remove(cover);
            TaskPlacePaginationManager::inst()->delete_scene(scene->id);
            scene->update_data({{QStringLiteral("status"), QStringLiteral("delete")}});
        }
        // Closes from the top down: the confirmation, the options sheet under it, then the page
        // beneath both.
        UtilIO::close_dialog(QStringLiteral("delete_model"));
        UtilIO::close_dialog(QStringLiteral("place_options"));
        VxRoute::inst()->pop();
        // `saved` was fixed when the dialog was built, so the event is still reported if the scene
        // object has vanished since.
        if (saved)
            ReportHandler::inst()->event_by_name(ReportHandler::DELETE, QStringLiteral("place_edit_rotate_mode"));
    };
    UtilIO::show_center_dialog(info, QStringLiteral("delete_model"));
}

// Sends the task's "rendered_image" output, which is an empty string when the task has none, and
// then closes the sheet.
void DialogGenerateOptions::_on_edit_image() {
    if (!_task) return;
    emit VxUISignals::inst()->vx_create_change_img(_task->output.value(QStringLiteral("rendered_image")).toString());
    UtilIO::close_dialog(QStringLiteral("task_options"));
}
