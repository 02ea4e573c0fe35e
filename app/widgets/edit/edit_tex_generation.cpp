/*
 * Lets the user choose one source picture and submits it to texture the model given in the page's
 * parameters. The picture is either a web address, previewed through a download, or the bytes of a
 * gallery pick; a pick or a delete raises _generation, which stops a preview still on its way.
 * Changes of state end in _redraw, which sets the controls from has_picture and _generating.
 * Submitting goes through TaskCreator and comes back in _on_result, which either frees the button
 * again or leaves the page and announces the new task.
 */
#include "widgets/edit/edit_tex_generation.h"

#include "addons/modal/vx_modal.h"
#include "engine/vx_frame_clock.h"
#include "prefab/img_picker_handler.h"
#include "prefab/report_handler.h"
#include "prefab/task/task_creator.h"
#include "prefab/vx_route.h"
#include "scripts/data/page_contants.h"
#include "scripts/data/task_info.h"
#include "scripts/manager/asset_manager.h"
#include "scripts/manager/task_manager.h"
#include "scripts/utils/util_str.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/account/credit_view.h"
#include "widgets/common/vx_abstract_button.h"
#include "widgets/common/vx_image.h"
#include "widgets/common/vx_label.h"
#include "widgets/vx_button/vx_button.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QImageReader>
#include <QQuickWindow>

namespace {

// Serves both the price lookup and the support check, so the price shown belongs to the sub-task
// that is checked.
const QString TEXTURE_MODEL = QStringLiteral("texture_model");

// The picker's extension as an image format; empty for any other.
QByteArray format_of(const QString& ext) {
    // Case is ignored and both JPEG spellings give one format, so "JPG" and "jpeg" both return
    // "jpeg". _on_picked refuses a pick whose extension gives an empty result.
    const QString lower = ext.toLower();
    if (lower == QLatin1String("jpg") || lower == QLatin1String("jpeg")) return "jpeg";
    if (lower == QLatin1String("webp")) return "webp";
    if (lower == QLatin1String("png")) return "png";
    return {};
}

// Decodes into the preview box at most (the bytes stay as they are for the upload).
QImage decode_preview(QIODevice* device, const QByteArray& format) {
    // With an empty format the reader works out the type from the content, which the downloaded
    // preview relies on. A pick passes the format of its extension.
    QImageReader reader(device, format);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > EditTexGeneration::PREVIEW_BOX || size.height() > EditTexGeneration::PREVIEW_BOX))
        reader.setScaledSize(size.scaled(EditTexGeneration::PREVIEW_BOX, EditTexGeneration::PREVIEW_BOX, Qt::KeepAspectRatio));
    return reader.read();
}

} // namespace

EditTexGeneration::EditTexGeneration(QQuickItem* parent) : VxPageBase(parent) {}

EditTexGeneration::~EditTexGeneration() {
    for (const auto& c : std::as_const(_picker)) disconnect(c);
}

// Built from the address alone, so the same address asks for the same cache entry.
QString EditTexGeneration::preview_id(const QString& url) { return UtilStr::cache_id(QStringLiteral("tex_"), url); }

// The time is written with three decimals, so 1700000000.1234 with "JPG" gives a name ending in
// 1700000000.123.jpeg. An unknown extension also ends in jpeg.
QString EditTexGeneration::upload_name(double unix_seconds, const QString& picked_ext) {
    const QByteArray format = format_of(picked_ext);
    return QStringLiteral("quorb_mobile_%1.%2")
        .arg(QString::number(unix_seconds, 'f', 3), QString::fromLatin1(format.isEmpty() ? QByteArray("jpeg") : format));
}

// Parameters without "task_info" keep the earlier model, while a missing "image_url" empties the
// address. The preview starts in on_ready, so the address has to be set before then.
void EditTexGeneration::set_params(const QVariantMap& params) {
    VxPageBase::set_params(params);
    if (params.contains(QStringLiteral("task_info")))
        _task_info = qobject_cast<TaskInfo*>(params.value(QStringLiteral("task_info")).value<QObject*>());
    _url = params.value(QStringLiteral("image_url")).toString();
}

void EditTexGeneration::on_ready() {
    VxPageBase::on_ready();
    _btn_picker = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnPicker"));
    _image_wrapper = vx::find_node<QQuickItem>(this, QStringLiteral("ImageWrapper"));
    _picture = vx::find_node<VxImage>(this, QStringLiteral("Picture"));
    _btn_delete = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnDelete"));
    _empty_group = vx::find_node<QQuickItem>(this, QStringLiteral("EmptyGroup"));
    _btn_generate = vx::find_node<VxButton>(this, QStringLiteral("BtnGenerate"));
    _label_generate = vx::find_node<QQuickItem>(this, QStringLiteral("LabelGenerate"));
    _label_generating = vx::find_node<QQuickItem>(this, QStringLiteral("LabelGenerating"));
    _label_coin = vx::find_node<VxLabel>(this, QStringLiteral("LabelCoin"));
    _credit = vx::find_node<CreditView>(this, QStringLiteral("CreditView"));

    if (_btn_picker) connect(_btn_picker, &VxAbstractButton::pressed, this, &EditTexGeneration::on_pick);
    if (_btn_delete) connect(_btn_delete, &VxAbstractButton::pressed, this, &EditTexGeneration::on_delete);
    if (_btn_generate) connect(_btn_generate, &VxAbstractButton::pressed, this, &EditTexGeneration::on_generate);
    // Only the picks this page opened reach it; the picker has toasted its errors already.
    _picker = ImgPickerHandler::inst()->listen(this, [this](const QVariantList& imgs) { _on_picked(imgs); });
    if (_credit) _credit->set_price(TaskManager::inst()->get_price(QStringLiteral("task"), TEXTURE_MODEL));
    // Made as a child of the page, so it is deleted along with it.
    _creator = new TaskCreator(this);
    _redraw();
    // Comes after _redraw, which first draws the page without waiting for the download.
    if (is_web_address(_url)) _preview(_url, _generation);
}

void EditTexGeneration::on_pick() {
    ImgPickerHandler::inst()->on_gallery(false, this);
    ReportHandler::inst()->event_by_name(ReportHandler::CLICK, QStringLiteral("edit_btn_img_picker"));
}

// Clears the bytes and the address alike, so neither source is left for on_generate to send.
void EditTexGeneration::on_delete() {
    ++_generation; // a preview still on its way is no longer wanted
    _bytes.clear();
    _ext.clear();
    _url.clear();
    if (_picture) _picture->clear_img();
    _redraw();
}

// The address is taken by value, because on_delete or a pick may clear _url while this waits. A
// preview that fails leaves _url as it is.
QCoro::Task<> EditTexGeneration::_preview(QString url, int generation) {
    QPointer<EditTexGeneration> self(this);
    co_await VxFrameClock::inst().wait_frames(1);
    // Repeated after each wait: the page may be gone, or a pick or a delete may have raised the
    // number meanwhile.
    if (!self || self->_generation != generation) co_return;
    const QString path = co_await AssetManager::inst()->aio_download(url, preview_id(url), AssetManager::RECOMMEND_COVER);
    if (!self || self->_generation != generation || path.isEmpty()) co_return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) co_return;
    const QImage image = decode_preview(&file, QByteArray());
    if (image.isNull()) co_return;
    self->_show_picture(image);
    self->_redraw();
}

// Only the first picture counts. Everything is checked before any member changes, so an
// unsupported extension or undecodable bytes leave the earlier picture and source in place.
void EditTexGeneration::_on_picked(const QVariantList& imgs) {
    if (imgs.isEmpty()) return;
    const QVariantMap entry = imgs.first().toMap();
    const QString ext = entry.value(QStringLiteral("ext")).toString().toLower();
    const QByteArray format = format_of(ext);
    if (format.isEmpty()) return;
    QByteArray bytes = entry.value(QStringLiteral("data")).toByteArray();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const QImage image = decode_preview(&buffer, format);
    if (image.isNull()) return;
    // Without this, a web preview finishing later would cover the picked picture.
    ++_generation;
    _show_picture(image);
    _bytes = bytes;
    _ext = ext;
    // on_generate prefers an address over bytes, so an old address left here would be sent in
    // place of the new pick.
    _url.clear();
    _redraw();
}

void EditTexGeneration::_show_picture(const QImage& image) {
    if (_picture) _picture->change_img(image);
}

// The button works only with a picture chosen and no request running. During a request it is grey
// and disabled and the generating label shows, while the coin and credit colours follow the same
// flag.
void EditTexGeneration::_redraw() {
    const bool chosen = has_picture();
    const bool active = !_generating && chosen;
    if (_label_generate) _label_generate->setVisible(!_generating);
    if (_label_generating) _label_generating->setVisible(_generating);
    if (_btn_generate) {
        _btn_generate->setEnabled(active);
        _btn_generate->set_btn_color(active ? VxBtnConstants::COLORFUL : VxBtnConstants::GRAY);
    }
    // During a request the picture and the empty group stay as they were, so the picture being
    // sent does not vanish.
    if (!_generating) {
        if (_image_wrapper) _image_wrapper->setVisible(chosen);
        if (_empty_group) _empty_group->setVisible(!chosen);
    }
    const QColor ink = active ? BLACK : GREY;
    if (_label_coin) _label_coin->set_color(ink);
    if (_credit) {
        _credit->set_coin_color(ink);
        _credit->set_label_color(ink);
    }
}

// The checks run from what the user can mend first to what they can't: picture, model, support.
// Each of these explains itself with a toast, while a tap during a running submission is ignored
// silently. The click is reported only once all have passed.
void EditTexGeneration::on_generate() {
    VxModal* modal = VxModal::inst();
    if (!has_picture()) return modal->show_toast(QStringLiteral("LOC_PLEASE_SELECT_AN_IMAGE_FIRST"));
    if (!_task_info) return modal->show_toast(QStringLiteral("LOC_NO_MODEL_SELECTED"));
    if (!_task_info->supported_sub_task_type.contains(TEXTURE_MODEL))
        return modal->show_toast(QStringLiteral("LOC_TEXTURE_MODEL_NOT_SUPPORTED"));
    if (!_creator || _creator->is_submitting()) return;
    ReportHandler::inst()->event_by_name(ReportHandler::CLICK, QStringLiteral("edit_btn_generate_texture"));

    QPointer<EditTexGeneration> self(this);
    // The answer may come after the page has been deleted, so the callback holds a guarded
    // pointer.
    auto done = [self](const QVariantMap& record) {
        if (self) self->_on_result(record);
    };
    // Set before the request goes out: if the creator answered within the call, setting it
    // afterwards would undo the reset in _on_result and leave the button grey.
    _generating = true;
    _redraw();
    if (is_web_address(_url)) {
        _creator->on_texture_generation_url(_task_info->task_id, _url, done);
    } else {
        // Milliseconds to seconds with the fraction kept: 1700000000123 becomes 1700000000.123,
        // which upload_name writes out in full.
        const double now = double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
        _creator->on_texture_generation(_task_info->task_id, _bytes, upload_name(now, _ext), done);
    }
}

void EditTexGeneration::_on_result(const QVariantMap& record) {
    // Reset before the outcome is looked at, so the button works again after a failure too, with
    // the picture still there for another try.
    _generating = false;
    _redraw();
    // A record without a task id means that the creation failed.
    if (record.value(QStringLiteral("task_id")).toString().isEmpty()) {
        // The creator can ask for the general failure toast to be left out; the request is used up
        // by this call.
        if (_creator && _creator->consume_suppress_create_failure_toast()) return;
        VxModal::inst()->show_toast(QStringLiteral("LOC_FAILED_TO_START_TEXTURE_GENERATION"));
        return;
    }
    VxModal::inst()->show_toast(QStringLiteral("LOC_TEXTURE_GENERATION_STARTED"));
    VxRoute* route = VxRoute::inst();
    // From the detail page the return goes all the way to the main page, since the tab selected
    // below belongs there. Otherwise one step back is enough.
    if (params().value(QStringLiteral("from_task_detail")).toBool())
        route->pop_to_page(PageContants::MAIN);
    else
        route->pop();
    // Announced once, after leaving: the mine tab puts the card on top and is shown scrolled up.
    VxUISignals* bus = VxUISignals::inst();
    // The new task is announced before the tab changes, and the scroll comes last, once the models
    // are the list on show.
    emit bus->vx_task_created(record);
    emit bus->vx_change_main_tab(3);
    emit bus->vx_mine_show_models();
    emit bus->vx_mine_scroll_top();
}
