/*
 * Keeps one input at a time, either a gallery sample (_sample) or the bytes of a picked photo
 * (_bytes), and hands it to the host's callbacks when create is pressed. A roll takes its samples
 * from memory, the cache or the CDN, picks one at random and downloads its picture; a pick decodes
 * the photo at once. Each change of input raises _generation, which makes a download still running
 * for the earlier input drop its result. The creation list below is separate: new tasks are put in
 * as cards, and a delete signal removes both record and card.
 */
#include "widgets/create/image_create_view.h"

#include "addons/modal/vx_modal.h"
#include "engine/vx_layout_loader.h"
#include "prefab/img_picker_handler.h"
#include "scripts/data/task_info.h"
#include "scripts/data/vx_constants.h"
#include "scripts/manager/asset_manager.h"
#include "scripts/manager/task_manager.h"
#include "scripts/manager/vx_cache.h"
#include "scripts/network/cdn_network.h"
#include "scripts/utils/util_str.h"
#include "scripts/vx_context.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/account/credit_view.h"
#include "widgets/common/vx_image.h"
#include "widgets/list/vx_list_view.h"
#include "widgets/task/create_task_item.h"
#include "widgets/vx_button/vx_bg_button.h"
#include "widgets/vx_button/vx_button.h"

#include <QBuffer>
#include <QImageReader>
#include <QPropertyAnimation>

namespace {

const QString kCardLayout = QStringLiteral("widgets/task/create_task_item");

QImage decode(const QByteArray& bytes, const QByteArray& format) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // Makes the reader go by the given format instead of probing the bytes. A photo whose
    // extension does not match its content therefore gives a null image.
    reader.setDecideFormatFromContent(false);
    return reader.read();
}

// Maps an extension to an image format name, ignoring case: "JPG" and "jpeg" both give "jpeg". An
// empty result means the type is not accepted, and _on_picked then ignores the photo.
QByteArray format_of(const QString& ext) {
    const QString e = ext.toLower();
    if (e == QLatin1String("jpg") || e == QLatin1String("jpeg")) return "jpeg";
    if (e == QLatin1String("webp")) return "webp";
    if (e == QLatin1String("png")) return "png";
    return {};
}

} // namespace

ImageCreateView::ImageCreateView(QQuickItem* parent)
    : QQuickItem(parent), VxNode(this), _random(QRandomGenerator::global()->generate()) {}

ImageCreateView::~ImageCreateView() {
    for (const auto& fade : std::as_const(_fades))
        if (fade) fade->stop();
}

void ImageCreateView::on_ready() {
    _picker_row = vx::find_node<QQuickItem>(this, QStringLiteral("ImagePickerWrapper"));
    _frame = vx::find_node<QQuickItem>(this, QStringLiteral("RollImageWrapper"));
    _picture = vx::find_node<VxImage>(this, QStringLiteral("TextureRoll"));
    _loading_icon = vx::find_node<QQuickItem>(this, QStringLiteral("LoadingIcon"));
    _btn_roll = vx::find_node<VxButton>(this, QStringLiteral("BtnRoll"));
    _btn_create = vx::find_node<VxBgButton>(this, QStringLiteral("BtnCreate"));
    _credit = vx::find_node<CreditView>(this, QStringLiteral("CreditView"));
    _list = vx::find_node<VxListView>(this, QStringLiteral("CreateListView"));

    if (auto* gallery = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnImg")))
        connect(gallery, &VxAbstractButton::pressed, this, [this] { ImgPickerHandler::inst()->on_gallery(false, this); });
    if (auto* camera = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnCamera")))
        connect(camera, &VxAbstractButton::pressed, this, [this] { ImgPickerHandler::inst()->on_camera(this); });
    if (_btn_create) connect(_btn_create, &VxAbstractButton::pressed, this, &ImageCreateView::_create);
    if (auto* setting = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnSetting")))
        connect(setting, &VxAbstractButton::pressed, this, [this] {
            if (on_setting) on_setting();
        });
    if (_btn_roll)
        connect(_btn_roll, &VxAbstractButton::pressed, this, [this] {
            // The loading look comes first, because the load can end in _clear_input, which has to
            // have the last word on what is shown.
            _show_roll();
            load_random_item();
        });
    if (auto* del = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnDel")))
        connect(del, &VxAbstractButton::pressed, this, &ImageCreateView::_clear_input);
    // The list follows the view's visibility; showing again does not reload it.
    connect(this, &QQuickItem::visibleChanged, this, [this] {
        if (_list) _list->setVisible(isVisible());
    });
    if (_list) _list->setVisible(isVisible());
    _picked = ImgPickerHandler::inst()->listen(this, [this](const QVariantList& imgs) { _on_picked(imgs); });
    _update_price();
}

void ImageCreateView::on_attach() {
    VxUISignals* bus = VxUISignals::inst();
    // Kept so that on_detach can cut them; attaching again then connects each signal once, not
    // twice.
    _bus = {connect(bus, &VxUISignals::vx_delete_task, this, &ImageCreateView::_on_delete),
            connect(bus, &VxUISignals::vx_task_setting_changed, this, &ImageCreateView::_update_price)};
}

void ImageCreateView::on_detach() {
    for (const auto& c : std::as_const(_bus)) disconnect(c);
    _bus.clear();
    for (const auto& c : std::as_const(_picked)) disconnect(c);
    _picked.clear();
}

void ImageCreateView::_update_price() {
    if (_credit) _credit->set_price(TaskManager::inst()->get_model_price());
}

void ImageCreateView::toggle_loading(bool on) {
    if (_btn_create) _btn_create->change_disabled(on);
}

// Animates a property from its present value, as no start value is set. A fade to 1.0 that is
// replaced at 0.4 by one to 0.0 goes on from 0.4 without a jump.
void ImageCreateView::_fade(QObject* target, const char* property, const QVariant& to) {
    if (!target) return;
    // A new fade of the same property replaces the one running.
    const auto key = qMakePair(target, QByteArray(property));
    // A finished tween deletes itself, which turns its QPointer in _fades to null, so only a
    // running one is stopped here.
    if (auto old = _fades.value(key)) old->stop();
    auto* tween = new QPropertyAnimation(target, property, this);
    _fades.insert(key, tween);
    tween->setEndValue(to);
    tween->setDuration(FADE_MS);
    tween->start(QAbstractAnimation::DeleteWhenStopped);
}

// --- the roll frame ---------------------------------------------------------------------------

void ImageCreateView::_show_roll() {
    // Stays disabled until _show_picture or _clear_input enables it again, so a second roll cannot
    // start while one is loading.
    if (_btn_roll) _btn_roll->change_disabled(true);
    if (_picker_row) _picker_row->setVisible(false);
    if (_frame) {
        // Only a hidden frame starts from transparent; one already on screen keeps its opacity and
        // does not flicker.
        if (!_frame->isVisible()) _frame->setOpacity(0.0);
        _frame->setVisible(true);
        // The frame only ever grows here: a height of 300 becomes 440, while 600 stays 600.
        _frame->setHeight(std::max(_frame->height(), FRAME_HEIGHT));
        _fade(_frame, "opacity", 1.0);
    }
    if (_loading_icon) _fade(_loading_icon, "opacity", 1.0);
    if (_picture) {
        _fade(_picture, "opacity", 0.0);
        _picture->change_status(VxImage::LOADING, true);
    }
}

// Ends the loading state begun by _show_roll. The two fades replace those of _show_roll on the
// same items, so icon and picture swap even if it ran just before.
void ImageCreateView::_show_picture(const QImage& image) {
    if (_btn_roll) _btn_roll->change_disabled(false);
    if (_picture) _picture->change_img(image);
    _fade(_loading_icon, "opacity", 0.0);
    _fade(_picture, "opacity", 1.0);
}

// Returns to the empty state: no input, frame hidden, gallery and camera buttons faded in.
void ImageCreateView::_clear_input() {
    _sample.clear();
    _bytes.clear();
    // Without this a download still running would put its picture into the cleared view.
    ++_generation;
    if (_btn_create) {
        _btn_create->set_btn_name(QStringLiteral("btn_create_bty_image"));
        _btn_create->set_event_args({});
    }
    if (_btn_roll) _btn_roll->change_disabled(false);
    if (_frame) _frame->setVisible(false);
    if (_picture) _picture->clear_img();
    if (_picker_row) {
        _picker_row->setVisible(true);
        _picker_row->setOpacity(0.0);
        _fade(_picker_row, "opacity", 1.0);
    }
}

void ImageCreateView::on_finish() { _clear_input(); }

void ImageCreateView::show_picker() {
    _bytes.clear();
    if (_picker_row) {
        _picker_row->setVisible(true);
        _picker_row->setOpacity(1.0);
    }
}

// --- inputs -----------------------------------------------------------------------------------

void ImageCreateView::load_random_item() {
    // A fetch under way ends in _pick_sample by itself, so a second request is not needed.
    if (_samples_loading) return;
    // Once filled, _samples is kept for the life of the view, and later rolls need neither cache
    // nor network.
    if (_samples.isEmpty())
        _samples = VxCache::inst()->get_cache(CacheKeys::HOME_GALLERY).value(QStringLiteral("gallery")).toList();
    if (_samples.isEmpty()) {
        _fetch_samples();
        return;
    }
    _pick_sample();
}

// Gets the sample list from the CDN. On failure _samples stays empty and _pick_sample reports it
// with a toast and clears the input.
QCoro::Task<> ImageCreateView::_fetch_samples() {
    QPointer<ImageCreateView> self(this);
    _samples_loading = true;
    const VxResponse res = co_await CDNNetwork::get_cnd_data(CDNNetwork::CDNType::GALLERY_NEW);
    // The view can be freed while the request runs, so no member may be touched before this check.
    if (!self) co_return;
    _samples_loading = false;
    if (res.success && res.is_json()) _samples = res.json().value(QStringLiteral("gallery")).toArray().toVariantList();
    _pick_sample();
}

void ImageCreateView::_pick_sample() {
    if (_samples.isEmpty()) {
        VxModal::inst()->show_toast(QStringLiteral("LOC_FAIL_TO_LOAD_DATA"));
        _clear_input();
        return;
    }
    // bounded(n) gives 0 to n - 1, so the index is valid for a list that is not empty, which the
    // check above ensures.
    const QVariantMap entry = _samples.at(int(_random.bounded(quint32(_samples.size())))).toMap();
    const QString url = entry.value(QStringLiteral("image")).toString();
    // The sample is the input from now on; an earlier picture still on its way is dropped.
    _sample = entry;
    _bytes.clear();
    const quint64 generation = ++_generation;
    if (_btn_create) {
        _btn_create->set_btn_name(QStringLiteral("btn_create_bty_gallery"));
        _btn_create->set_event_args({{QStringLiteral("rul"), url}});
    }
    const QVariantMap thumb = entry.value(QStringLiteral("thumb_hash")).toMap();
    // Gives the picture a preview to show while the real image is loading.
    if (!thumb.isEmpty() && _picture) _picture->set_thumb(thumb);
    _load_url(url, generation);
}

// The url is taken by value because the coroutine outlives the call that started it; a reference
// could dangle after the first wait.
QCoro::Task<> ImageCreateView::_load_url(QString url, quint64 generation) {
    QPointer<ImageCreateView> self(this);
    // True while the view exists and its input is still the one this download was started for. If
    // a download of generation 5 ends after another roll has made it 6, its picture is dropped.
    // The null check must come first, as it guards the member access.
    const auto current = [&] { return self && generation == self->_generation; };
    const QString path = co_await AssetManager::inst()->download_retrying(
        url, UtilStr::img_cache_id(url), AssetManager::RECOMMEND_COVER, current, DOWNLOAD_ATTEMPTS, DOWNLOAD_RETRY_SECONDS);
    if (!current()) co_return;
    // Without a picture the frame keeps its loading icon until the input is deleted.
    const QImage image = path.isEmpty() ? QImage() : QImage(path);
    // The sample stays the input even without a picture, and _create can still pass its URL on.
    if (!image.isNull()) _show_picture(image);
}

// Uses the first image only. An unaccepted type or undecodable bytes return before any state is
// changed, so the earlier input stays in place.
void ImageCreateView::_on_picked(const QVariantList& imgs) {
    // Taken even while the view is hidden.
    if (imgs.isEmpty()) return;
    const QVariantMap entry = imgs.first().toMap();
    const QByteArray format = format_of(entry.value(QStringLiteral("ext")).toString());
    if (format.isEmpty()) return;
    const QByteArray bytes = entry.value(QStringLiteral("data")).toByteArray();
    const QImage image = decode(bytes, format);
    if (image.isNull()) return;
    _sample.clear();
    // The photo's own encoded bytes are kept for on_create; the decoded image is only for display.
    _bytes = bytes;
    ++_generation;
    // _show_roll brings up the frame, and _show_picture then takes it straight out of its loading
    // state.
    _show_roll();
    _show_picture(image);
}

// A sample goes to on_gallery as a URL, a photo to on_create as bytes. _pick_sample empties the
// bytes and _on_picked empties the sample, so the two do not compete; with neither, the press does
// nothing.
void ImageCreateView::_create() {
    if (!_sample.isEmpty()) {
        if (on_gallery) on_gallery(_sample.value(QStringLiteral("image")).toString());
        return;
    }
    if (!_bytes.isEmpty() && on_create) on_create(_bytes, _image_path);
}

// --- the list ---------------------------------------------------------------------------------

void ImageCreateView::on_new_task(const QVariantMap& data) {
    if (!_list) return;
    const QString task_id = data.value(QStringLiteral("task_id")).toString();
    if (task_id.isEmpty()) return;
    TaskManager* manager = TaskManager::inst();
    // A task the manager already knows is not loaded again, so its existing TaskInfo is used.
    if (!manager->get_info(task_id)) manager->load_data(QVariantList{data});
    TaskInfo* info = manager->get_info(task_id);
    if (!info) return;
    auto* card = qobject_cast<CreateTaskItem*>(VxLayoutLoader::of(qmlEngine(this)).instantiate(kCardLayout, {}, false));
    if (!card) return;
    // Info, type and the place in the list are set before ready_tree, so the card has them all by
    // then.
    card->set_info(info);
    card->type = VxConstants::IMAGE_CREATE;
    _list->unshift_item(card);
    vx::ready_tree(card);
}

void ImageCreateView::reload_list() {
    if (!_list || _list->first_show()) return;
    _list->reset_list();
    _list->_load_data(false);
}

// The signal names the list it is meant for, and other lists' deletions are ignored. The record is
// removed even when there is no list to take a card from.
void ImageCreateView::_on_delete(int list_type, const QString& task_id) {
    if (list_type != VxConstants::IMAGE_CREATE) return;
    // Only the record goes: photo files and the task manager's traces stay.
    VxContext* context = VxContext::inst();
    // remove returns how many entries went, so the cache is written only when there was a record.
    if (context->image_dic.remove(task_id) > 0) VxCache::inst()->save(CacheKeys::CREATE_IMAGE, context->image_dic);
    if (!_list) return;
    for (QQuickItem* item : _list->get_list_children()) {
        auto* card = qobject_cast<CreateTaskItem*>(item);
        if (card && card->info() && card->info()->task_id == task_id) vx::free_node(card);
    }
}
