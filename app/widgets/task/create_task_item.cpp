/*
 * Shows one task record as a card and takes it through its life: waiting with progress, finished
 * with a cover, or removed when the task failed or its photo file is gone. _try_bind connects the
 * record's change signal, _set_kind fixes the look that depends on the task type, and _apply_state
 * redraws the rest at each change. A finished task's remote cover is fetched by the coroutine
 * _load_cover and put up by _show_cover. The button handlers check for a missing record, and
 * _removed stops state changes on a card already taken away.
 */
#include "widgets/task/create_task_item.h"

#include "addons/modal/vx_modal.h"
#include "prefab/pay_handler.h"
#include "scripts/data/page_contants.h"
#include "scripts/manager/asset_manager.h"
#include "scripts/manager/task_manager.h"
#include "scripts/utils/util_io.h"
#include "scripts/utils/util_time.h"
#include "scripts/vx_context.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/task/dialog_generate_options.h"
#include "widgets/task/task_pages.h"

#include <QFileInfo>

namespace {

const QString kGenerateImage = QStringLiteral("generate_image");
const QString kPlacePhoto = QStringLiteral("place_photo");
const QString kTextToModel = QStringLiteral("text_to_model");

} // namespace

CreateTaskItem::CreateTaskItem(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {}

CreateTaskItem::~CreateTaskItem() { disconnect(_changed); }

void CreateTaskItem::set_info(QObject* info) {
    _info = qobject_cast<TaskInfo*>(info);
    // The id is kept apart from the record so that it is still at hand when the record is gone.
    // Setting a record does not bind it: on_ready or on_attach must still follow.
    _task_id = _info ? _info->task_id : QString();
    emit settings_changed();
}

void CreateTaskItem::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
    QQuickItem::geometryChange(new_geometry, old_geometry);
    // Lists size their items by the implicit height.
    if (new_geometry.width() != old_geometry.width()) {
        // setHeight calls geometryChange again, but with the width unchanged, so the test above
        // ends it there.
        setImplicitHeight(new_geometry.width() * HEIGHT_RATIO);
        setHeight(new_geometry.width() * HEIGHT_RATIO);
    }
}

QString CreateTaskItem::_task_type() const {
    return _info ? _info->input.value(QStringLiteral("task_type")).toString() : QString();
}

void CreateTaskItem::on_ready() {
    _bg = vx::find_node<QQuickItem>(this, QStringLiteral("BgBorder"));
    _title = vx::find_node<VxLabel>(this, QStringLiteral("LabelTitle"));
    _btn_more = vx::find_node<QQuickItem>(this, QStringLiteral("BtnMore"));
    _progress_row = vx::find_node<QQuickItem>(this, QStringLiteral("ProgressWrapper"));
    _progress_bar = vx::find_node<QQuickItem>(this, QStringLiteral("ProgressBar"));
    _loading = vx::find_node<QQuickItem>(this, QStringLiteral("LoadingView"));
    _cover = vx::find_node<VxImage>(this, QStringLiteral("TextureCover"));
    _status = vx::find_node<VxLabel>(this, QStringLiteral("LabelStatus"));
    _btn_detail = vx::find_node<QQuickItem>(this, QStringLiteral("BtnDetail"));
    _kind_icon = vx::find_node<QQuickItem>(this, QStringLiteral("TextureKind"));
    _bottom = vx::find_node<QQuickItem>(this, QStringLiteral("BottomWrapper"));
    _btn_use = vx::find_node<VxButton>(this, QStringLiteral("BtnUse"));
    if (width() > 0) {
        setImplicitHeight(width() * HEIGHT_RATIO);
        setHeight(width() * HEIGHT_RATIO);
    }

    if (auto* more = qobject_cast<VxAbstractButton*>(_btn_more.data()))
        connect(more, &VxAbstractButton::pressed, this, &CreateTaskItem::_on_more);
    if (auto* detail = qobject_cast<VxAbstractButton*>(_btn_detail.data()))
        connect(detail, &VxAbstractButton::pressed, this, &CreateTaskItem::_on_detail);
    if (_btn_use) connect(_btn_use, &VxAbstractButton::pressed, this, &CreateTaskItem::_on_use);

    _try_bind();
}

void CreateTaskItem::on_attach() { _try_bind(); }

// The card binds to its record once it is both ready and in the tree: lists ready a card before
// they set its fields, the page sets them before the card is ready.
void CreateTaskItem::_try_bind() {
    // _bound makes a second call harmless: without it the record would be connected twice and each
    // change applied twice.
    if (_bound || !is_ready() || !is_inside_tree()) return;
    if (!_info) {
        qWarning().noquote() << "CreateTaskItem: no task record";
        return;
    }
    _bound = true;
    _changed = connect(_info, &TaskInfo::on_changed, this, &CreateTaskItem::_apply_state);
    _set_kind();
    // Run at once as well, since a record that is already finished may never change again.
    _apply_state();
    // _apply_state may have just taken the card away, for a failed task or a missing photo;
    // polling must not start for it.
    if (_removed || !_info) return;
    if (!_info->is_success()) {
        if (_cover) _cover->setVisible(false);
        if (_btn_use) _btn_use->setVisible(false);
        _info->start_polling(2.0, false);
    }
}

void CreateTaskItem::on_detach() {
    disconnect(_changed);
    // Lets _try_bind connect again and redraw from the record when the card comes back into the
    // tree.
    _bound = false;
}

void CreateTaskItem::_set_kind() {
    const QString task_type = _task_type();
    QString icon = QStringLiteral("qrc:/assets/icons/model.svg");
    QString title = QStringLiteral("LOC_MY_MODELS");
    QString button = QStringLiteral("image_create_btn_detail");
    // The values set up to here are those of the model kind, which also serves unknown or empty
    // task types; the branches change only what differs.
    _show_progress = true;
    _image_kind = false;
    if (task_type == kTextToModel) {
        title = _info->input.value(QStringLiteral("prompt")).toString();
        button = QStringLiteral("text_create_btn_detail");
    } else if (task_type == kGenerateImage || task_type == kPlacePhoto) {
        icon = QStringLiteral("qrc:/assets/icons/image_small.svg");
        title = QStringLiteral("LOC_IMAGE");
        button = task_type == kGenerateImage ? QStringLiteral("image_create_btn_image_detail")
                                             : QStringLiteral("place_photo_btn_detail");
        _show_progress = false;
        _image_kind = true;
    }
    if (_kind_icon) _kind_icon->setProperty("source", icon);
    if (_title) _title->set_text(title);
    const QVariantMap args{{QStringLiteral("task_id"), _task_id}};
    if (_btn_detail) {
        _btn_detail->setProperty("btn_name", button);
        _btn_detail->setProperty("event_args", args);
    }
    if (_btn_use) _btn_use->set_event_args(args);
    // Image kinds show their picture whole and plain; models fill the card through the cover's
    // material.
    if (_cover) {
        _cover->set_fill_mode(_image_kind ? VxTexture::FIT : VxTexture::CROP);
        _cover->no_material = _image_kind;
    }
    emit look_changed();
}

void CreateTaskItem::show_thumb() {
    if (!_info || !_cover) return;
    // A missing or non-object value turns into an empty map, and the cover then keeps what it
    // shows.
    const QVariantMap thumb = _info->output.value(QStringLiteral("thumb_hash")).toObject().toVariantMap();
    if (!thumb.isEmpty()) _cover->set_thumb(thumb);
}

QString CreateTaskItem::_place_photo_file() const {
    // Only a file of the app's own folders is ever read.
    return _info ? UtilIO::app_file(_info->output.value(QStringLiteral("local_image")).toString()) : QString();
}

void CreateTaskItem::_apply_state() {
    if (!_info || _removed) return;
    const QString status = _info->status;
    const QString task_type = _task_type();
    // 1., 2.
    if (_info->output.contains(QStringLiteral("thumb_hash"))) show_thumb();
    // Image kinds have _show_progress off, so their row stays hidden even while the task waits.
    if (_progress_row) _progress_row->setVisible(_show_progress && status != QLatin1String("success"));
    // 3.
    if (status == QLatin1String("success")) {
        if (task_type == kPlacePhoto) {
            const QString file = _place_photo_file();
            // This kind has no download to fall back on: without its file there is nothing to
            // show, so the card and its cache entry go.
            if (file.isEmpty()) return _drop_task();
            // The empty url skips the url comparison in _show_cover, which is meant for downloads;
            // an unreadable file gives a null image and is ignored there.
            _show_cover(QString(), QImage(file));
            if (_loading) _loading->setVisible(false);
            for (QQuickItem* item : {_btn_more.data(), _bottom.data()})
                if (item) item->setVisible(true);
            if (_cover) _cover->setVisible(true);
            if (_btn_use) _btn_use->setVisible(true);
        } else {
            if (_loading) _loading->setVisible(false);
            for (QQuickItem* item : {_btn_more.data(), _bottom.data()})
                if (item) item->setVisible(true);
            if (_cover) _cover->setVisible(true);
            const QString rendered = _info->output.value(QStringLiteral("rendered_image")).toString();
            // The record can change again after it has finished. The comparisons keep a picture
            // that is loading or already shown from being fetched again.
            if (!rendered.isEmpty() && rendered != _loading_url && rendered != _shown_url) _load_cover(rendered);
            // Models have no use action: _on_use handles only the two image kinds.
            if (_btn_use) _btn_use->setVisible(_image_kind);
        }
        _bg_color = _image_kind ? BG_IMAGE : BG_MODEL;
        emit look_changed();
        return;
    }
    // 4. Not ended yet (an empty status too).
    if (status == QLatin1String("running") || status == QLatin1String("queued") || status.isEmpty()) {
        if (_progress_bar) _progress_bar->setProperty("value", _info->progress);
        if (_status)
            _status->set_text(status == QLatin1String("running") ? qtTrId("LOC_RUNNING") + QStringLiteral("...")
                                                                  : qtTrId("LOC_QUEUED"));
        if (_btn_more) _btn_more->setVisible(false);
        if (_bottom) _bottom->setVisible(false);
        return;
    }
    // 5. Ended without success ("pending" takes the card away too).
    PayHandler::inst()->get_wallet();
    const bool image = task_type == kGenerateImage;
    // task_type is a copy taken at the top, so clearing the cache and removing the card need
    // nothing more from the record.
    TaskManager::inst()->clear_cache(_task_id);
    if (image) VxModal::inst()->show_toast(QStringLiteral("LOC_CREATE_IMG_FAILED"), VxToast::ERROR);
    _remove();
}

void CreateTaskItem::_drop_task() {
    TaskManager::inst()->clear_cache(_task_id);
    _remove();
}

void CreateTaskItem::_remove() {
    // Removal can be asked for again, by a button or a record change, before the node is gone; the
    // flag lets only the first call free it.
    if (_removed) return;
    _removed = true;
    disconnect(_changed);
    vx::free_node(this);
}

// The url is taken by value because the coroutine outlives the caller's string. Across the wait
// the card or its record may be deleted, so both are watched through QPointer.
QCoro::Task<> CreateTaskItem::_load_cover(QString url) {
    QPointer<CreateTaskItem> self(this);
    QPointer<TaskInfo> info(_info);
    const QString task_id = _task_id;
    _loading_url = url;
    if (_cover) {
        if (_info->is_z8()) _cover->no_material = true;
        _cover->set_status(VxImage::LOADING);
    }
    // Dropped when the card or its record is gone, or the task or its picture changed.
    auto still_wanted = [self, info, task_id, url] {
        return self && info && self->_info == info && info->task_id == task_id
               && info->output.value(QStringLiteral("rendered_image")).toString() == url;
    };
    const QString path = co_await AssetManager::inst()->download_retrying(url, task_id, AssetManager::COVER, still_wanted);
    // Checked again after the wait, before any member is touched: when it holds, self is alive and
    // the members can be used.
    if (!still_wanted()) {
        // Cleared only if it is still this load's url: if A was replaced by B during the wait, B's
        // mark must stay or B could be fetched twice.
        if (self && self->_loading_url == url) self->_loading_url.clear();
        co_return;
    }
    // Cleared before the image check, so that after a failed load neither _loading_url nor
    // _shown_url holds the url and _apply_state can start it again.
    _loading_url.clear();
    const QImage image = path.isEmpty() ? QImage() : QImage(path);
    if (image.isNull()) {
        // Tried again at the record's next change.
        if (_cover) _cover->set_status(VxImage::FAILED);
        co_return;
    }
    _show_cover(url, image);
}

void CreateTaskItem::_show_cover(const QString& url, const QImage& image) {
    if (!_cover || !_info || image.isNull()) return;
    QString expected = _info->output.value(QStringLiteral("rendered_image")).toString();
    if (expected.isEmpty()) expected = _info->output.value(QStringLiteral("local_image")).toString();
    // A picture that no longer matches the record is dropped: with rendered_image at B, a late A
    // is not shown.
    if (!expected.isEmpty() && !url.isEmpty() && url != expected) return;
    _cover->change_img(image);
    _shown_url = url;
}

void CreateTaskItem::_on_more() {
    if (!_info) return;
    DialogGenerateOptions::open_sheet({{QStringLiteral("info"), QVariant::fromValue<QObject*>(_info.data())},
                                       {QStringLiteral("type"), type}},
                                      QStringLiteral("task_options"));
}

void CreateTaskItem::_on_detail() {
    // 1. Two taps within 500 ms open one page.
    if (UtilTime::in_diff_tick(_last_press, 500)) return;
    // Only an accepted tap moves the mark: of taps at 0, 300 and 600 ms the first and third go
    // through. It is set before the success check, so a tap on an unfinished task counts too.
    _last_press = UtilTime::get_current_tick();
    // 2.
    if (!_info || !_info->is_success()) return;
    const QString task_type = _task_type();
    if (task_type == kGenerateImage) {
        const QString url = _info->output.value(QStringLiteral("rendered_image")).toString();
        VxContext* context = VxContext::inst();
        // An opened picture joins the collection once; one listed in uncollect_imgs is left out,
        // so opening it does not bring it back.
        if (!url.isEmpty() && !context->collect_imgs.contains(url) && !context->uncollect_imgs.contains(url)) {
            context->collect_imgs.append(url);
            context->save();
        }
        TaskPages::open(PageContants::RECOMMEND_CREATE,
                        {{QStringLiteral("url"), url},
                         {QStringLiteral("type"), int(AssetManager::GENERATE_IMAGE)},
                         {QStringLiteral("thumb_hash"), _info->output.value(QStringLiteral("thumb_hash")).toObject().toVariantMap()}});
        return;
    }
    if (task_type == kPlacePhoto) {
        // The file is looked up again, as it may have gone since the card was drawn.
        const QString file = _place_photo_file();
        if (file.isEmpty()) return _drop_task();
        TaskPages::open(PageContants::RECOMMEND_CREATE, {{QStringLiteral("url"), file},
                                                         {QStringLiteral("type"), int(AssetManager::MY_TASK_COVER)},
                                                         {QStringLiteral("thumb_hash"), QVariantMap()},
                                                         {QStringLiteral("is_local_photo_task"), true}});
        return;
    }
    TaskPages::open(PageContants::TASK_DETAIL, {{QStringLiteral("task_id"), _task_id}});
}

void CreateTaskItem::_on_use() {
    if (!_info || !_info->is_success()) return;
    const QString task_type = _task_type();
    if (task_type == kPlacePhoto) {
        const QString file = _place_photo_file();
        if (file.isEmpty()) return _drop_task();
        emit VxUISignals::inst()->vx_use_created_image(file, {});
        return;
    }
    if (task_type != kGenerateImage) return;
    // Unlike the cover and the detail page, this reads generated_image, not rendered_image.
    const QString url = _info->output.value(QStringLiteral("generated_image")).toString();
    if (url.isEmpty()) {
        VxModal::inst()->show_toast(QStringLiteral("LOC_FAIL_TO_LOAD_DATA"));
        return;
    }
    emit VxUISignals::inst()->vx_use_created_image(url, _info->output.value(QStringLiteral("thumb_hash")).toObject().toVariantMap());
}
