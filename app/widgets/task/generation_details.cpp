/*
 * Fills a page from one task's stored input and loads its picture in the background. Parameters
 * may come before or after the page is ready; _fill() runs once both are there, and again on each
 * later set_params(). It picks the picture or the prompt section by task type and starts
 * _load_picture(), which swaps the shimmer for the image. Loading and deleting are coroutines, so
 * they hold guarded pointers and check them after waiting, as the page may have closed meanwhile.
 */
#include "widgets/task/generation_details.h"

#include "addons/modal/vx_modal.h"
#include "prefab/vx_route.h"
#include "scripts/data/task_info.h"
#include "scripts/data/vx_constants.h"
#include "scripts/manager/asset_manager.h"
#include "scripts/manager/task_manager.h"
#include "scripts/utils/util_io.h"
#include "scripts/utils/util_str.h"
#include "scripts/utils/util_time.h"
#include "widgets/common/vx_image.h"
#include "widgets/common/vx_label.h"
#include "widgets/dialog/dialog_info.h"
#include "widgets/settings/setting_item.h"
#include "widgets/vx_button/vx_bg_button.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

namespace {

// A layout without the named label is accepted: the text is then dropped.
void set_label(QObject* root, const char* name, const QString& text) {
    if (auto* label = vx::find_node<VxLabel>(root, QString::fromLatin1(name))) label->set_text(text);
}

} // namespace

GenerationDetails::GenerationDetails(QQuickItem* parent) : VxPageBase(parent) {}

GenerationDetails::~GenerationDetails() = default;

void GenerationDetails::set_params(const QVariantMap& params) {
    VxPageBase::set_params(params);
    // Only the keys that are present replace stored values, so a call with "info" alone keeps the
    // earlier "is_feature_item". An "info" that holds no TaskInfo clears the pointer, and _fill()
    // then changes nothing.
    if (params.contains(QStringLiteral("info")))
        _info = qobject_cast<TaskInfo*>(params.value(QStringLiteral("info")).value<QObject*>());
    if (params.contains(QStringLiteral("is_feature_item")))
        _is_feature_item = params.value(QStringLiteral("is_feature_item")).toBool();
    if (is_ready()) _fill();
}

QString GenerationDetails::display_name(const TaskInfo* info) {
    if (!info) return {};
    QString name = info->input.value("name").toString();
    if (name.isEmpty()) name = QStringLiteral("task_model_%1").arg(info->task_id);
    // The limit counts the characters before the dots, so a cut name is 23 long. The fallback name
    // is cut too: "task_model_" takes 11 of the 20, which leaves 9 characters of the id.
    if (name.size() > NAME_LIMIT) name = name.left(NAME_LIMIT) + QStringLiteral("...");
    return name;
}

void GenerationDetails::on_ready() {
    VxPageBase::on_ready();
    _picture = vx::find_node<VxImage>(this, QStringLiteral("img_input"));
    _shimmer = vx::find_node<QQuickItem>(this, QStringLiteral("shimmer"));
    if (auto* b = vx::find_node<VxBgButton>(this, QStringLiteral("btn_copy")))
        connect(b, &VxBgButton::pressed, this, &GenerationDetails::on_copy_prompt);
    for (const char* name : {"btn_report", "btn_report_2"})
        if (auto* b = vx::find_node<VxAbstractButton>(this, QString::fromLatin1(name)))
            connect(b, &VxAbstractButton::pressed, this, &GenerationDetails::on_report);
    if (auto* row = vx::find_node<SettingItem>(this, QStringLiteral("row_delete"))) {
        connect(row, &VxAbstractButton::pressed, this, &GenerationDetails::on_delete);
        row->setVisible(!_is_feature_item);
    }
    // The hidden start state has to be set before _fill(), which may start the picture load and
    // its fade. The shimmer waits 400 ms before it fades in, so a picture that arrives sooner
    // replaces it before it shows.
    if (_picture) _picture->setOpacity(0.0);
    if (_shimmer) {
        _shimmer->setProperty("alpha_mul", 0.0);
        _tween(_shimmer, "alpha_mul", 1.0, 300, 400, &_shimmer_tween);
    }
    _fill();
}

void GenerationDetails::_fill() {
    if (!_info) return;
    const QJsonObject input = _info->input;
    // A type outside the three branches leaves both sections as they were and the url empty, so no
    // picture is loaded.
    const int type = VxConstants::string_to_create_type(input.value("task_type").toString());
    auto* picture = vx::find_node<QQuickItem>(this, QStringLiteral("picture_section"));
    auto* prompt = vx::find_node<QQuickItem>(this, QStringLiteral("prompt_section"));
    QString url;
    if (type == VxConstants::IMAGE_TO_MODEL) {
        if (picture) picture->setVisible(true);
        if (prompt) prompt->setVisible(false);
        url = input.value("image").toString();
    } else if (type == VxConstants::TEXT_TO_MODEL) {
        if (picture) picture->setVisible(false);
        if (prompt) prompt->setVisible(true);
        set_label(this, "label_prompt", input.value("prompt").toString());
    } else if (type == VxConstants::TEXTURE_MODEL) {
        if (picture) picture->setVisible(true);
        if (prompt) prompt->setVisible(false);
        // Each missing level reads as an empty object, so a task without a reference image ends
        // with an empty url.
        const QJsonObject reference = input.value("texture_prompt").toObject().value("image").toObject();
        url = reference.value("url").toString();
    }
    // Stored before the load starts, even when empty: a running _load_picture() compares its own
    // url with this one and gives up once they differ.
    _picture_url = url;
    if (!url.isEmpty() && _picture) {
        _picture->set_status(VxImage::LOADING);
        _load_picture(url);
    }
    set_label(this, "label_name", display_name(_info));
    set_label(this, "label_time", UtilTime::format_time(_info->create_time));
    set_label(this, "label_format", input.value("format").toString(QStringLiteral("glb")));
    set_label(this, "label_size", UtilStr::format_file_size(_info->model_size));
    // Prints the number whole, without an exponent: 30000 shows as "30000", and a missing limit as
    // "0".
    set_label(this, "label_face_limit", QString::asprintf("%.0f", input.value("face_limit").toDouble(0)));
    set_label(this, "label_model_title",
              qtTrId("LOC_VERSION_2_5").replace(QStringLiteral("v2.5"), QString()).remove(QLatin1Char(' ')));
    set_label(this, "label_model_version", input.value("model").toString());
    const QVariantMap args{{QStringLiteral("task_id"), _info->task_id}};
    if (auto* row = vx::find_node<SettingItem>(this, QStringLiteral("row_delete"))) {
        row->setVisible(!_is_feature_item);
        row->set_event_args(args);
    }
    if (QObject* header = vx::find_node<QQuickItem>(this, QStringLiteral("header")))
        header->setProperty("event_args", args);
}

QCoro::Task<> GenerationDetails::_load_picture(QString url) {
    QPointer<GenerationDetails> self(this);
    QPointer<TaskInfo> info = _info;
    const QString task_id = info ? info->task_id : QString();
    // The check for a live page comes first because the later parts read its members. The lambda
    // refers to locals of the coroutine, which live on while it waits, so the download can call it
    // between attempts.
    auto current = [&] { return self && info && self->_info == info && self->_picture_url == url; };
    const QString path = co_await AssetManager::inst()->download_retrying(url, task_id, AssetManager::INPUT_IMG, current,
                                                                          PICTURE_ATTEMPTS, PICTURE_RETRY_SEC);
    // The page may have closed or been given another task or picture during the download; a late
    // result must not overwrite the newer one.
    if (!current()) co_return;
    // Without a picture the shimmer stays.
    if (path.isEmpty() || !_picture) co_return;
    const QImage image(path);
    if (image.isNull()) co_return;
    _picture->change_img(image);
    _picture->set_status(VxImage::LOADED);
    // The shimmer's fade-in may still be waiting or running; left alone it would work against the
    // fade-out below.
    if (_shimmer_tween) _shimmer_tween->stop();
    _tween(_picture, "opacity", 1.0, 500, 0, &_picture_tween);
    if (_shimmer) _tween(_shimmer, "alpha_mul", 0.0, 300, 0, &_shimmer_tween);
}

void GenerationDetails::_tween(QObject* target, const char* property, double to, int ms, int delay_ms,
                               QPointer<QAbstractAnimation>* keep) {
    // `keep` names the slot for one kind of fade: a new tween stops the one in that slot, so two
    // never drive the same property. Groups delete themselves when stopped, and the QPointer then
    // turns null. No start value is set, so the tween begins at the property's present value once
    // the delay is over; 300 ms after a 400 ms delay ends at 700 ms.
    if (*keep) (*keep)->stop();
    auto* group = new QSequentialAnimationGroup(this);
    if (delay_ms > 0) group->addPause(delay_ms);
    auto* tween = new QPropertyAnimation(target, property, group);
    tween->setDuration(ms);
    tween->setEndValue(to);
    group->addAnimation(tween);
    group->start(QAbstractAnimation::DeleteWhenStopped);
    *keep = group;
}

void GenerationDetails::on_copy_prompt() {
    if (!_info) return;
    QGuiApplication::clipboard()->setText(_info->input.value("prompt").toString());
    VxModal::inst()->show_toast(QStringLiteral("LOC_COPY_PROMPT_SUCCESSFULLY"), VxToast::SUCCESS);
}

void GenerationDetails::on_report() { VxModal::inst()->show_toast(QStringLiteral("LOC_REPORT_SUCCESSFUL")); }

void GenerationDetails::on_delete() {
    auto info = std::make_shared<DialogInfo>();
    info->content = QStringLiteral("LOC_SURE_YOU_WANT_TO_DELETE_THIS_MODEL");
    info->txt_cancel = QStringLiteral("LOC_CANCEL");
    info->txt_submit = QStringLiteral("LOC_DELETE");
    info->hide_close = true;
    QPointer<GenerationDetails> self(this);
    // The dialog holds this callback, so it must not assume that the page still exists when the
    // user confirms.
    info->on_submit = [self](const QVariant&) {
        if (self) self->_delete();
    };
    UtilIO::show_center_dialog(info, QStringLiteral("delete model"));
}

QCoro::Task<> GenerationDetails::_delete() {
    VxModal* modal = VxModal::inst();
    if (!_info || _info->task_id.isEmpty()) {
        modal->show_toast(QStringLiteral("LOC_INVALID_TASK_INFORMATION"));
        co_return;
    }
    // The result is shown as a toast even if the page has gone, but the route is popped only while
    // the page lives; otherwise the pop would close some other page.
    QPointer<GenerationDetails> self(this);
    modal->show_toast(QStringLiteral("LOC_DELETING_MODEL"));
    const VxResponse res = co_await TaskManager::inst()->delete_task_and_clear_cache(_info->task_id);
    if (res.success) {
        VxModal::inst()->show_toast(QStringLiteral("LOC_MODEL_DELETED_SUCCESSFULLY"));
        if (self) VxRoute::inst()->pop();
        co_return;
    }
    // The answer's own message is preferred; the fixed text covers an answer without one.
    const QString message = res.json().value("message").toString();
    VxModal::inst()->show_toast(message.isEmpty() ? QStringLiteral("Failed to delete model") : message, VxToast::ERROR);
}
