/*
 * Shows one chosen item, either a model task with its cover or a picture given as bytes or by
 * address. Each setup method resets the tile to its new content, so a tile can be filled again.
 * Picked bytes are held until the owner has uploaded them and reports the address; until then the
 * tile counts as pending. Covers and pictures load in coroutines that check after a wait whether
 * the tile still exists and still shows the same content, and give up if not.
 */
#include "widgets/event/apply_component_select_item.h"

#include "scripts/data/task_info.h"
#include "scripts/manager/asset_manager.h"
#include "scripts/manager/task_manager.h"
#include "scripts/utils/util_str.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/common/vx_image.h"
#include "widgets/vx_button/vx_bg_button.h"

#include <QCoroSignal>
#include <QImage>
#include <QJsonArray>

ApplyComponentSelectItem::ApplyComponentSelectItem(QQuickItem* parent)
    : QQuickItem(parent), VxNode(this), _assets(new AssetManager(this)) {}

ApplyComponentSelectItem::~ApplyComponentSelectItem() = default;

QString ApplyComponentSelectItem::url_cover_id(const QString& url) {
    // The hash gives each address a fixed-length id without the slashes and other characters an
    // address contains.
    return UtilStr::md5_hex(url);
}

QImage ApplyComponentSelectItem::decode_picked(const QByteArray& bytes, const QString& ext) {
    const QString e = ext.toLower();
    // Case does not matter, and an extension other than jpg, jpeg or webp is tried as PNG. Bytes
    // that cannot be decoded give a null image.
    const char* format = (e == QLatin1String("jpg") || e == QLatin1String("jpeg")) ? "JPG"
                         : e == QLatin1String("webp")                               ? "WEBP"
                                                                                    : "PNG";
    QImage image;
    image.loadFromData(bytes, format);
    return image;
}

void ApplyComponentSelectItem::_find_nodes() {
    // Setup methods can run before on_ready, so they look the nodes up themselves; the search
    // repeats until the cover is found.
    if (_cover) return;
    _cover = findChild<VxImage*>(QStringLiteral("Cover"));
    _loading = findChild<QQuickItem*>(QStringLiteral("Loading"));
    _content = findChild<QQuickItem*>(QStringLiteral("Content"));
    _bg = findChild<QQuickItem*>(QStringLiteral("Bg"));
    _btn_delete = findChild<VxBgButton*>(QStringLiteral("BtnDelete"));
}

void ApplyComponentSelectItem::on_ready() {
    _find_nodes();
    if (_btn_delete) {
        connect(_btn_delete, &VxBgButton::pressed, this, &ApplyComponentSelectItem::_on_delete);
        // Applies the read-only and loading flags that were stored before the nodes were known.
        _btn_delete->setVisible(!_readonly);
    }
    if (_loading) _loading->setVisible(_loading_on);
}

void ApplyComponentSelectItem::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
    QQuickItem::geometryChange(new_geometry, old_geometry);
    // Setting the implicit heights below can change the geometry again; a change that leaves the
    // width alone stops here.
    if (new_geometry.width() == old_geometry.width()) return;
    const qreal w = new_geometry.width();
    // The height follows the width, so a tile 96 wide asks for a height of 96.
    setImplicitHeight(w);
    if (_content) _content->setImplicitHeight(w);
    if (_bg) _bg->setImplicitHeight(w);
}

bool ApplyComponentSelectItem::is_loading_shown() const { return _loading_on; }

void ApplyComponentSelectItem::_show_loading(bool on) {
    // The flag is kept even when the node is missing, and on_ready applies it later.
    _loading_on = on;
    _find_nodes();
    if (_loading) _loading->setVisible(on);
    emit loading_changed();
}

void ApplyComponentSelectItem::set_readonly(bool readonly) {
    _readonly = readonly;
    _find_nodes();
    if (_btn_delete) _btn_delete->setVisible(!readonly);
}

bool ApplyComponentSelectItem::is_task_pending() const {
    // A picked picture is pending from the moment it is chosen, not just while its upload runs.
    // One set up from an address is not, as it has nothing to upload.
    return _uploading || (_kind == IMAGE && _image_url.isEmpty() && !_pending.isEmpty());
}

QVariantMap ApplyComponentSelectItem::get_pending_image_upload() const {
    // The bytes are still offered while an upload runs and after it ends without an address, so
    // the upload can be repeated.
    if (_kind != IMAGE || !_image_url.isEmpty() || _pending.isEmpty()) return {};
    return {{QStringLiteral("data"), _pending}, {QStringLiteral("ext"), _pending_ext}};
}

void ApplyComponentSelectItem::set_upload_in_progress(bool in_progress) {
    _uploading = in_progress;
    _show_loading(in_progress);
}

void ApplyComponentSelectItem::set_uploaded_image_url(const QString& image_url) {
    _image_url = image_url;
    _uploading = false;
    // The bytes are dropped here and cannot be offered again, so call this only once the upload
    // has its final address.
    _pending.clear();
    _pending_ext.clear();
    _show_loading(false);
}

void ApplyComponentSelectItem::show_thumb() {
    _find_nodes();
    // The thumb is a placeholder and must not replace a cover that is already shown.
    if (!_task || !_cover || _cover->has_texture()) return;
    const QJsonValue thumb = _task->output.value(QStringLiteral("thumb_hash"));
    if (thumb.isObject()) _cover->set_thumb(thumb.toObject().toVariantMap());
}

void ApplyComponentSelectItem::setup_from_task(const QString& task_id) {
    _kind = MODEL;
    _task_id = task_id;
    _task = TaskManager::inst()->get_info(task_id);
    _image_url.clear();
    if (_task) {
        const QJsonObject in = _task->input;
        // The first non-empty key wins: an empty "image" with a filled "image_url" yields the
        // latter. The first entry of "images" is the last resort, and an empty array there gives
        // an empty address.
        for (const char* key : {"image", "image_url", "url"}) {
            _image_url = in.value(QLatin1String(key)).toString();
            if (!_image_url.isEmpty()) break;
        }
        if (_image_url.isEmpty()) _image_url = in.value(QStringLiteral("images")).toArray().first().toString();
    }
    emit kind_changed();
    // The tile does not follow the task: an unfinished or unknown one keeps its loading view.
    if (_task && _task->is_success()) {
        _show_loading(false);
        show_thumb();
        // The task is not awaited: the cover arrives later, and the thumb stands in until then.
        _load_cover();
    } else {
        _show_loading(true);
    }
}

bool ApplyComponentSelectItem::_still_showing(const QPointer<TaskInfo>& task, const QString& id, const QString& url) const {
    // The address is compared as well, so a cover that was rendered anew under the same task id
    // makes the older download outdated.
    return task && _task == task && task->task_id == id &&
           task->output.value(QStringLiteral("rendered_image")).toString() == url;
}

QCoro::Task<> ApplyComponentSelectItem::_load_cover() {
    _find_nodes();
    if (_kind != MODEL || !_task || !_cover) co_return;
    show_thumb();
    // Any other status means a load has already started or ended, so a second call does not
    // download again.
    if (_cover->status() != VxImage::DEFAULT) co_return;
    const QString url = _task->output.value(QStringLiteral("rendered_image")).toString();
    if (!_task->is_success() || url.isEmpty()) co_return;
    _cover->no_material = _task->is_z8();
    _cover->set_status(VxImage::LOADING);
    QPointer<ApplyComponentSelectItem> self(this);
    // Copies are kept because the members may point to another task by the time the download
    // returns.
    QPointer<TaskInfo> task = _task;
    const QString id = _task->task_id;
    // Captures the coroutine's own locals by reference; they live in its frame and so last through
    // the awaited download.
    const auto still_showing = [&] { return self && self->_still_showing(task, id, url); };
    const QString path = co_await _assets->download_retrying(url, id, AssetManager::COVER, still_showing, COVER_ATTEMPTS,
                                                             COVER_RETRY_SECONDS);
    if (!still_showing()) co_return;
    if (path.isEmpty()) {
        if (_cover) _cover->set_status(VxImage::FAILED);
        co_return;
    }
    // Decoding waits for the lists to rest, so it does not stall a scroll.
    while (VxUISignals::inst()->is_list_moving) {
        // The loop tests again after each stop, as a new scroll may have begun before this
        // resumes. The tile may also have been freed or refilled during the wait.
        co_await qCoro(VxUISignals::inst(), &VxUISignals::vx_list_stopped);
        if (!self || !self->_still_showing(task, id, url)) co_return;
    }
    const QImage image(path);
    if (!_cover) co_return;
    if (image.isNull()) _cover->set_status(VxImage::FAILED);
    else _cover->change_img(image);
}

void ApplyComponentSelectItem::setup_from_gallery_image(const QVariantMap& img_info) {
    _kind = IMAGE;
    _task_id.clear();
    _image_url.clear();
    _task = nullptr;
    _uploading = false;
    _pending = img_info.value(QStringLiteral("data")).toByteArray();
    // Stored in lower case, so get_pending_image_upload() reports "jpg" for a picked "JPG".
    _pending_ext = img_info.value(QStringLiteral("ext")).toString().toLower();
    emit kind_changed();
    _show_loading(false);
    if (_pending.isEmpty()) return;
    // A picture that does not decode stays blank but keeps its bytes for the upload.
    const QImage image = decode_picked(_pending, _pending_ext);
    _find_nodes();
    if (!image.isNull() && _cover) _cover->change_img(image);
}

QCoro::Task<> ApplyComponentSelectItem::setup_from_image_url(QString image_url) {
    _kind = IMAGE;
    _task_id.clear();
    _task = nullptr;
    _pending.clear();
    _pending_ext.clear();
    _uploading = false;
    // The address is set before the download, so the tile counts as selected right away.
    _image_url = image_url;
    emit kind_changed();
    if (image_url.isEmpty()) {
        _show_loading(false);
        co_return;
    }
    _show_loading(true);
    QPointer<ApplyComponentSelectItem> self(this);
    const QString id = url_cover_id(image_url);
    QString path = co_await _assets->aio_download(image_url, id, AssetManager::EVENT_IMAGE);
    // A setup with another address during the wait has taken the tile over, and its picture must
    // not be overwritten by this one.
    if (!self || self->_image_url != image_url) co_return;
    if (path.isEmpty()) {
        // An empty path means the first download failed; the same address and id are then tried as
        // the other asset kind.
        path = co_await _assets->aio_download(image_url, id, AssetManager::INPUT_IMG);
        if (!self || self->_image_url != image_url) co_return;
    }
    if (path.isEmpty()) {
        // The tile stays blank but keeps its address, so it still counts among the selected
        // pictures.
        _show_loading(false);
        co_return;
    }
    const QImage image(path);
    if (!image.isNull() && _cover) _cover->change_img(image);
    _show_loading(false);
}

void ApplyComponentSelectItem::_on_delete() {
    if (_readonly) return;
    // Nothing of the tile may be used after this. Its removal changes the grid's children, which
    // is how the slot learns that it may show the add tile again.
    vx::free_node(this);
}
