/*
 * Holds one image input as either a URL entry in `_sample` or raw bytes in `_bytes`, shows it in a
 * fading frame and hands it to the task creator. An input change updates that state, raises
 * `_input_generation` and informs the prompt panel; a coroutine then loads or shows the picture
 * and drops out if the number has moved on. `toggle_roll_show` starts a fade timer that
 * `_show_picture` waits for, so callers open the frame before they load. Creation and optimisation
 * share `_creator`, whose submitting state is tested before either starts. Coroutines hold a
 * `QPointer` to the widget and test it after a wait, because the widget may be destroyed
 * meanwhile.
 */
#include "widgets/create/img_create_task_widget.h"

#include "addons/modal/vx_modal.h"
#include "engine/vx_layout_loader.h"
#include "prefab/img_picker_handler.h"
#include "prefab/scene_preloader.h"
#include "prefab/vx_route.h"
#include "scripts/data/page_contants.h"
#include "scripts/data/task_info.h"
#include "scripts/data/vx_constants.h"
#include "scripts/manager/asset_manager.h"
#include "scripts/manager/task_manager.h"
#include "scripts/manager/vx_cache.h"
#include "scripts/network/cdn_network.h"
#include "scripts/utils/util_io.h"
#include "scripts/utils/util_str.h"
#include "scripts/vx_context.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/account/credit_view.h"
#include "widgets/common/vx_image.h"
#include "widgets/create/btn_for_optimize.h"
#include "widgets/create/creation_handshake.h"
#include "widgets/create/dialog_optimize.h"
#include "widgets/dialog/dialog_info.h"
#include "widgets/vx_button/vx_bg_button.h"
#include "widgets/vx_button/vx_button.h"

#include <QBuffer>
#include <QCoroSignal>
#include <QDateTime>
#include <QFile>
#include <QImageReader>

namespace {

const QString kIconNormal = QStringLiteral("qrc:/assets/icons/optimize.svg");
const QString kIconOptimizing = QStringLiteral("qrc:/assets/icons/optimizing.svg");

// Builds the name from the current time in seconds with three decimals: 1700000000123 ms gives
// `quorb_mobile_1700000000.123.jpeg` with the default extension.
QString upload_name(const QString& extension = QStringLiteral("jpeg")) {
    return QStringLiteral("quorb_mobile_%1.%2")
        .arg(QString::number(double(QDateTime::currentMSecsSinceEpoch()) / 1000.0, 'f', 3), extension);
}

// Gives a null image when the bytes are empty or can't be decoded, which is what the callers test.
// A given `format` picks the decoder, and the reader is told not to let the content overrule it;
// without one, Qt detects the format from the bytes.
QImage decode(const QByteArray& bytes, const QByteArray& format = {}) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    if (!format.isEmpty()) reader.setDecideFormatFromContent(false);
    return reader.read();
}

// An unopenable file gives an empty array, which `decode` turns into a null image, so
// `load_local_image` needs just one failure check.
QByteArray read_all(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

ImgCreateTaskWidget::ImgCreateTaskWidget(QQuickItem* parent)
    : QQuickItem(parent), VxNode(this), _random(QRandomGenerator::global()->generate()) {}

// Finished animations delete themselves, so their entries in `_tweens` have become null and are
// skipped here.
ImgCreateTaskWidget::~ImgCreateTaskWidget() {
    for (const auto& t : std::as_const(_tweens))
        if (t) t->stop();
}

// Stores the panel without owning it and sends it nothing yet; it gets the input with the next
// `on_img_or_url_changed`.
void ImgCreateTaskWidget::set_create_img_widget(CreateImgWidget* widget) {
    _create_img_widget = widget;
    emit settings_changed();
}

void ImgCreateTaskWidget::on_attach() {
    VxUISignals* bus = VxUISignals::inst();
    // The assignment replaces the list and the block below appends to it, so `on_detach` has to
    // run before a second attach; otherwise the handles of the first would be lost and its slots
    // would run twice.
    _connections = ImgPickerHandler::inst()->listen(this, [this](const QVariantList& imgs) { _on_picked(imgs); });
    _connections += {
        connect(bus, &VxUISignals::vx_task_setting_changed, this, &ImgCreateTaskWidget::_update_price),
        connect(bus, &VxUISignals::vx_create_change_img, this, &ImgCreateTaskWidget::_on_change_img),
        connect(bus, &VxUISignals::vx_optimize_image_to_image, this,
                [this](int index, const QVariantMap& data) { _optimize(index, data); }),
    };
}

// Ends the app-wide subscriptions while the widget is out of the tree. The connections made in
// `on_ready` are not in this list and stay.
void ImgCreateTaskWidget::on_detach() {
    for (const auto& c : std::as_const(_connections)) disconnect(c);
    _connections.clear();
}

void ImgCreateTaskWidget::on_ready() {
    // Both objects are children of the widget and go with it. The node pointers filled below may
    // be null when a layout lacks the node, so the rest of the code tests them before use.
    _creator = new TaskCreator(this);
    _handshake = new CreationHandshake(this);
    connect(_handshake, &CreationHandshake::ended, this, &ImgCreateTaskWidget::_on_created);

    _picker_row = vx::find_node<QQuickItem>(this, QStringLiteral("ImagePickerWrapper"));
    _frame = vx::find_node<QQuickItem>(this, QStringLiteral("RollImageWrapper"));
    _picture = vx::find_node<VxImage>(this, QStringLiteral("TextureRoll"));
    _mask = vx::find_node<QQuickItem>(this, QStringLiteral("ImageMask"));
    _loading_icon = vx::find_node<QQuickItem>(this, QStringLiteral("LoadingIcon"));
    _btn_del = vx::find_node<VxBgButton>(this, QStringLiteral("BtnDel"));
    _btn_setting = vx::find_node<VxButton>(this, QStringLiteral("BtnSetting"));
    _btn_roll = vx::find_node<VxButton>(this, QStringLiteral("BtnRoll"));
    _btn_generate = vx::find_node<VxButton>(this, QStringLiteral("BtnGenerateImage"));
    _credit = vx::find_node<CreditView>(this, QStringLiteral("CreditView"));
    _btn_create = vx::find_node<VxButton>(this, QStringLiteral("BtnCreate"));
    _btn_optimize = vx::find_node<BtnForOptimize>(this, QStringLiteral("BtnOptimize"));
    _optimize_loading = vx::find_node<QQuickItem>(this, QStringLiteral("OptimizeLoading"));
    _label_optimize = vx::find_node<QQuickItem>(this, QStringLiteral("LabelOptimize"));
    _player = findChild<AnimationPlayer*>(QStringLiteral("AnimationPlayer"));

    if (_btn_create && _credit) _btn_create->set_right_view(_credit);
    if (auto* gallery = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnImg")))
        connect(gallery, &VxAbstractButton::pressed, this, [this] { ImgPickerHandler::inst()->on_gallery(false, this); });
    if (auto* camera = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnCamera")))
        connect(camera, &VxAbstractButton::pressed, this, [this] { ImgPickerHandler::inst()->on_camera(this); });
    if (_btn_create) connect(_btn_create, &VxAbstractButton::pressed, this, &ImgCreateTaskWidget::_create);
    if (_btn_setting)
        connect(_btn_setting, &VxAbstractButton::pressed, this, [] { VxRoute::inst()->push(PageContants::TASK_SETTING); });
    if (_btn_roll)
        connect(_btn_roll, &VxAbstractButton::pressed, this, [this] {
            // The optimise button is offered for bytes inputs, and a sample is a URL input. The
            // frame opens before the load starts so that the fade timer is already running when
            // the picture arrives, even if that is at once.
            if (_btn_optimize) _btn_optimize->setVisible(false);
            toggle_roll_show(true);
            load_random_item();
        });
    if (_btn_del) connect(_btn_del, &VxAbstractButton::pressed, this, &ImgCreateTaskWidget::_clear_input);
    if (_btn_optimize)
        connect(_btn_optimize, &VxAbstractButton::pressed, this, [this] { _open_optimize(false); });
    if (_btn_generate)
        connect(_btn_generate, &VxAbstractButton::toggled, this, [this](bool on) {
            if (_create_img_widget) _create_img_widget->toggle_show(on);
        });
    // The signal reports later changes of the settings, so the first price has to be set here.
    _update_price();
}

void ImgCreateTaskWidget::_update_price() {
    if (_credit) _credit->set_price(TaskManager::inst()->get_model_price());
}

// Runs one animation per pair of target and property: opacity and height of the frame can move
// together, while a second opacity animation stops the first. No start value is set, so the new
// one continues from the current value; a fade-in interrupted at 0.4 fades out from 0.4. A null
// target is ignored, which lets callers pass nodes that may be missing.
void ImgCreateTaskWidget::_tween(QObject* target, const char* property, const QVariant& to, int ms,
                                 QEasingCurve::Type easing) {
    if (!target) return;
    const auto key = qMakePair(target, QByteArray(property));
    if (auto old = _tweens.value(key)) old->stop();
    auto* tween = new QPropertyAnimation(target, property, this);
    tween->setEndValue(to);
    tween->setDuration(ms);
    tween->setEasingCurve(easing);
    _tweens.insert(key, tween);
    tween->start(QAbstractAnimation::DeleteWhenStopped);
}

// --- the fade timer ---------------------------------------------------------------------------

void ImgCreateTaskWidget::_restart_fade_timer() {
    // Raising the token disowns a timer that is still sleeping. If token 1 starts at 0 ms and a
    // restart at 100 ms makes it 2, the first timer wakes at 200 ms, sees the mismatch and leaves;
    // the second ends the fade at 300 ms.
    _fading = true;
    _fade_timer(++_fade_token);
}

QCoro::Task<> ImgCreateTaskWidget::_fade_timer(quint64 token) {
    QPointer<ImgCreateTaskWidget> self(this);
    co_await TaskInfo::sleep_for(FADE_MS / 1000.0);
    if (!self || token != _fade_token) co_return;
    // The flag has to drop before the signal, because `_show_picture` tests it again when the
    // signal wakes it.
    _fading = false;
    emit fade_done();
}

// --- the roll frame ---------------------------------------------------------------------------

void ImgCreateTaskWidget::toggle_roll_show(bool is_show) {
    // The frame is opened for either value of `is_show`; true also disables the roll button and
    // takes the picker row out of view after its fade. `_show_picture` or `_clear_input` enables
    // the button again.
    if (is_show && _btn_roll) _btn_roll->change_disabled(true);
    if (_picker_row) {
        _tween(_picker_row, "opacity", 0.0, FADE_MS);
        if (is_show) {
            QPointer<QQuickItem> row = _picker_row;
            QPointer<ImgCreateTaskWidget> self(this);
            // The lambda captures nothing and takes its pointers as parameters, because a
            // coroutine copies its parameters into its own frame, whereas captures would die with
            // the temporary lambda at the first wait.
            [](QPointer<ImgCreateTaskWidget> self, QPointer<QQuickItem> row) -> QCoro::Task<> {
                co_await TaskInfo::sleep_for(FADE_MS / 1000.0);
                // If the frame has been closed during the fade, the picker row is needed again and
                // must stay visible.
                if (self && row && self->_frame && self->_frame->isVisible()) row->setVisible(false);
            }(self, row);
        }
    }
    if (_frame) {
        // A closed frame starts transparent at the height of the picker row and grows from there
        // to `FRAME_HEIGHT`, so it seems to unfold out of the row. The height is left alone when
        // `is_pad` is set. In a frame that is already open, the old picture fades out while the
        // loading icon fades in.
        if (!_frame->isVisible()) {
            if (!is_pad && _picker_row) _frame->setHeight(_picker_row->height());
            _frame->setOpacity(0.0);
            if (_loading_icon) _loading_icon->setOpacity(1.0);
            if (_picture) _picture->setOpacity(0.0);
        } else if (_loading_icon) {
            _tween(_loading_icon, "opacity", 1.0, FADE_MS);
        }
        _frame->setVisible(true);
        if (_picture) _tween(_picture, "opacity", 0.0, FADE_MS);
        _tween(_frame, "opacity", 1.0, FADE_MS);
        if (!is_pad) _tween(_frame, "height", FRAME_HEIGHT, FADE_MS, QEasingCurve::OutCubic);
    }
    _restart_fade_timer();
    if (_picture) _picture->change_status(VxImage::LOADING, true);
}

// --- inputs -----------------------------------------------------------------------------------

void ImgCreateTaskWidget::load_random_item() {
    // A call during a running fetch can be dropped, because that fetch picks a sample when it
    // ends. Otherwise the list in memory comes first, then the cached gallery, then the network.
    if (_samples_loading) return;
    if (!_samples.isEmpty()) return _pick_sample();
    const QVariantList cached = VxCache::inst()->get_cache(CacheKeys::HOME_GALLERY).value(QStringLiteral("gallery")).toList();
    if (!cached.isEmpty()) {
        _samples = cached;
        return _pick_sample();
    }
    _fetch_samples();
}

QCoro::Task<> ImgCreateTaskWidget::_fetch_samples() {
    QPointer<ImgCreateTaskWidget> self(this);
    _samples_loading = true;
    const VxResponse res = co_await CDNNetwork::get_cnd_data(CDNNetwork::CDNType::GALLERY_NEW);
    if (!self) co_return;
    _samples_loading = false;
    // A failed response leaves the list empty; `_pick_sample` then shows the error and clears the
    // input, and the next roll fetches again.
    if (res.success && res.is_json()) _samples = res.json().value(QStringLiteral("gallery")).toArray().toVariantList();
    _pick_sample();
}

void ImgCreateTaskWidget::_pick_sample() {
    if (_samples.isEmpty()) {
        VxModal::inst()->show_toast(QStringLiteral("LOC_FAIL_TO_LOAD_DATA"));
        _clear_input();
        return;
    }
    // `bounded(n)` gives 0 to n - 1, so five samples give an index from 0 to 4. The empty list has
    // been handled above.
    const QVariantMap entry = _samples.at(int(_random.bounded(quint32(_samples.size())))).toMap();
    const QString image = entry.value(QStringLiteral("image")).toString();
    // Has to be set before `load_url`, which keeps an entry whose `image` equals the URL. That
    // preserves its `thumb_hash` for the optimisation dialog.
    _sample = entry;
    if (_btn_create) {
        _btn_create->set_btn_name(QStringLiteral("btn_create_bty_gallery"));
        _btn_create->set_event_args({{QStringLiteral("rul"), image}});
    }
    const QVariantMap thumb = entry.value(QStringLiteral("thumb_hash")).toMap();
    if (!thumb.isEmpty() && _picture) _picture->set_thumb(thumb);
    load_url(image);
}

void ImgCreateTaskWidget::load_url(const QString& url, bool from_params) {
    Q_UNUSED(from_params) // every URL handed in becomes the input at once
    const QString file = UtilIO::app_file(url);
    if (url.isEmpty() || (file.isEmpty() && !UtilIO::is_web_url(url))) {
        VxModal::inst()->show_toast(QStringLiteral("LOC_FAIL_TO_LOAD_DATA"));
        return;
    }
    // The URL is the input from now on: a tap on create while it downloads uses it, and a late
    // picture of an earlier input is dropped.
    _place_photo = false;
    // The bytes go so that one kind of input is held at a time. Below, an entry set by
    // `_pick_sample` is kept whole, while a different URL replaces it with a map that holds just
    // `image`.
    _bytes.clear();
    if (_sample.value(QStringLiteral("image")).toString() != url) _sample = {{QStringLiteral("image"), url}};
    const quint64 generation = ++_input_generation;
    on_img_or_url_changed({}, url);
    _load_url(url, generation);
}

QCoro::Task<> ImgCreateTaskWidget::_load_url(QString url, quint64 generation) {
    QPointer<ImgCreateTaskWidget> self(this);
    QString path = UtilIO::app_file(url);
    if (path.isEmpty()) {
        // Tests the widget before it reads the member through it. The download helper receives the
        // same test that decides below whether the result is still wanted.
        const auto current = [&] { return self && generation == self->_input_generation; };
        path = co_await AssetManager::inst()->download_retrying(url, UtilStr::img_cache_id(url), AssetManager::RECOMMEND_COVER,
                                                               current, DOWNLOAD_ATTEMPTS, DOWNLOAD_RETRY_SECONDS);
        if (!current()) co_return;
    }
    if (path.isEmpty()) co_return; // stays waiting until the input is cleared
    const QImage image = QImage(path);
    if (image.isNull()) co_return;
    _show_picture(url, image, generation);
}

void ImgCreateTaskWidget::load_local_image(const QString& path) {
    const QString file = UtilIO::app_file(path);
    const QByteArray bytes = file.isEmpty() ? QByteArray() : read_all(file);
    // Decoding comes before any change of state, so an unreadable file leaves the previous input
    // in place.
    const QImage image = decode(bytes);
    if (image.isNull()) {
        VxModal::inst()->show_toast(QStringLiteral("LOC_FAIL_TO_LOAD_DATA"));
        return;
    }
    // Raises the generation, so `_input_generation` must be read after this call for
    // `_show_picture` to accept the picture. The empty URL passed there marks a bytes input.
    _set_bytes_input(bytes, true);
    toggle_roll_show(true);
    _show_picture(QString(), image, _input_generation);
}

void ImgCreateTaskWidget::_on_picked(const QVariantList& imgs) {
    // The picker serves several parts of the app: a pick while this widget is not on screen
    // (another page covers the create page) is someone else's.
    if (!isVisible() || !is_inside_tree() || imgs.isEmpty()) return;
    // Just the first picked image is used.
    const QVariantMap entry = imgs.first().toMap();
    const QString ext = entry.value(QStringLiteral("ext")).toString().toLower();
    QByteArray format;
    // The extension is lowercased above, so "JPG" and "jpeg" both become the format `jpeg`. A type
    // other than these three is dropped without a message and the current input stays.
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        format = "jpeg";
    else if (ext == QLatin1String("webp"))
        format = "webp";
    else if (ext == QLatin1String("png"))
        format = "png";
    else
        return;
    const QByteArray bytes = entry.value(QStringLiteral("data")).toByteArray();
    const QImage image = decode(bytes, format);
    if (image.isNull()) return;
    _set_bytes_input(bytes, false);
    toggle_roll_show(true);
    _show_picture(QString(), image, _input_generation);
}

void ImgCreateTaskWidget::_set_bytes_input(const QByteArray& bytes, bool place_photo) {
    _place_photo = place_photo;
    _bytes = bytes;
    // A non-empty `_sample` wins over the bytes in `_create` and `_open_optimize`, so it has to be
    // emptied for the new bytes to count.
    _sample.clear();
    ++_input_generation;
    on_img_or_url_changed({{QStringLiteral("data"), bytes}}, QString());
}

void ImgCreateTaskWidget::_on_change_img(const QString& url) {
    if (url.isEmpty()) {
        VxModal::inst()->show_toast(QStringLiteral("LOC_FAIL_TO_LOAD_DATA"));
        return;
    }
    toggle_roll_show(true);
    load_url(url, true);
}

QCoro::Task<> ImgCreateTaskWidget::_show_picture(QString url, QImage image, quint64 generation) {
    QPointer<ImgCreateTaskWidget> self(this);
    // A picture is current when its generation still matches and the input is still of its kind:
    // bytes present for an empty URL, or the same URL in `_sample`. The test runs before and after
    // the wait for the fade, since the input can change in between.
    auto current = [&] {
        if (generation != _input_generation) return false;
        return url.isEmpty() ? (!_bytes.isEmpty() && !image.isNull())
                             : url == _sample.value(QStringLiteral("image")).toString();
    };
    if (!current()) co_return;
    // Lets the old picture fade out before it is replaced: a picture ready 50 ms into a 200 ms
    // fade waits the other 150 ms. It is a loop because a new fade may have begun by the time this
    // resumes.
    while (_fading) {
        co_await qCoro(this, &ImgCreateTaskWidget::fade_done);
        if (!self) co_return;
    }
    if (!current()) co_return;
    if (_btn_roll) _btn_roll->change_disabled(false);
    if (_picture) _picture->change_img(image);
    _tween(_loading_icon, "opacity", 0.0, FADE_MS);
    _tween(_picture, "opacity", 1.0, FADE_MS);
    _tween(_label_optimize, "opacity", 1.0, FADE_MS);
    // URL inputs end here; the optimise button and the guide are for bytes inputs.
    if (!url.isEmpty()) co_return;
    if (_btn_optimize) _btn_optimize->setVisible(true);
    VxContext* context = VxContext::inst();
    // The guide opens for picked images, once per session and up to `GUIDE_TIMES` in total: stored
    // counts 0, 1 and 2 pass, 3 does not. Images from `load_local_image` set `_place_photo` and
    // are left out.
    if (_place_photo || context->optimize_guide_times >= GUIDE_TIMES || context->optimize_guide_shown_this_session)
        co_return;
    // Counted and saved before the dialog opens, so an attempt counts even if the input is cleared
    // during the delay.
    ++context->optimize_guide_times;
    context->optimize_guide_shown_this_session = true;
    context->save();
    _guide_later();
}

QCoro::Task<> ImgCreateTaskWidget::_guide_later() {
    QPointer<ImgCreateTaskWidget> self(this);
    // The delay of 250 ms outlasts the 200 ms fade-in, so the picture is fully visible before the
    // dialog appears.
    co_await TaskInfo::sleep_for(0.25);
    if (self) _open_optimize(true);
}

// Updates the button text and the prompt panel but stores nothing; the callers in this class set
// `_sample` and `_bytes` themselves.
void ImgCreateTaskWidget::on_img_or_url_changed(const QVariantMap& bytes, const QString& url) {
    const bool has_input = !bytes.value(QStringLiteral("data")).toByteArray().isEmpty() || !url.isEmpty();
    if (_btn_generate) _btn_generate->set_content(has_input ? QStringLiteral("LOC_EDIT_IMG") : QStringLiteral("LOC_GENERATE_IMG"));
    if (_create_img_widget) _create_img_widget->change_data(bytes, url);
}

void ImgCreateTaskWidget::_clear_input() {
    emit busy_changed(false);
    if (_btn_optimize) _btn_optimize->setVisible(false);
    _sample.clear();
    _bytes.clear();
    _place_photo = false;
    // Cancels downloads and pictures still on their way, which would otherwise fill the cleared
    // frame.
    ++_input_generation;
    on_img_or_url_changed({}, QString());
    if (_btn_create) {
        _btn_create->set_btn_name(QStringLiteral("btn_create_bty_image"));
        _btn_create->set_event_args({});
    }
    // The load that would have enabled the button may have failed or just been made stale, so it
    // is enabled here as well.
    if (_btn_roll) _btn_roll->change_disabled(false);
    if (_frame) {
        _tween(_frame, "opacity", 0.0, FADE_MS);
        if (!is_pad && _picker_row) _tween(_frame, "height", _picker_row->height(), FADE_MS);
    }
    // Read after the increment above, so it names the cleared state. If clearing makes it 5 and a
    // pick within the fade makes it 6, the delayed step finds 6 and leaves the frame to the new
    // picture.
    const quint64 generation = _input_generation;
    QPointer<ImgCreateTaskWidget> self(this);
    [](QPointer<ImgCreateTaskWidget> self, quint64 generation) -> QCoro::Task<> {
        co_await TaskInfo::sleep_for(FADE_MS / 1000.0);
        // A new input meanwhile keeps the frame.
        if (!self || generation != self->_input_generation) co_return;
        if (self->_frame) self->_frame->setVisible(false);
        if (self->_picker_row) {
            self->_picker_row->setVisible(true);
            self->_picker_row->setOpacity(0.0);
            self->_tween(self->_picker_row, "opacity", 1.0, FADE_MS);
        }
        // The picture is dropped after the frame is hidden, so it stays visible while the frame
        // fades out.
        if (self->_picture) self->_picture->clear_img();
    }(self, generation);
}

void ImgCreateTaskWidget::on_finish() { _clear_input(); }

// --- creating ---------------------------------------------------------------------------------

void ImgCreateTaskWidget::toggle_loading(bool on) {
    if (_btn_create) {
        _btn_create->set_disabled(on);
        _btn_create->set_is_loading(on);
    }
    // The price view sits inside the create button, so it makes way for the loading state.
    if (_credit) _credit->setVisible(!on);
}

void ImgCreateTaskWidget::_create() {
    // Also blocks a creation while an optimisation runs, because both use this creator.
    if (!_creator || _creator->is_submitting()) return;
    QPointer<ImgCreateTaskWidget> self(this);
    auto done = [self](const QVariantMap& record) {
        if (!self) return;
        self->_handshake->on_result(self->_creator, record);
        // Tested again because `on_result` runs other code first, which may have destroyed the
        // widget.
        if (self) emit self->busy_changed(false);
    };
    if (!_sample.isEmpty()) {
        emit busy_changed(true);
        toggle_loading(true);
        // Started before the creator is called, so that a result can't reach a handshake that has
        // not begun.
        _handshake->start();
        _creator->on_url(_sample.value(QStringLiteral("image")).toString(), done);
        return;
    }
    // Checked before the busy signal and the loading look, so this exit has nothing to undo.
    if (_bytes.isEmpty()) {
        VxModal::inst()->show_toast(QStringLiteral("LOC_PLEASE_CHOOOSE_A_IMAGE_FIRST"));
        return;
    }
    emit busy_changed(true);
    toggle_loading(true);
    _handshake->start();
    // The name gives the upload's format; the service takes the bytes as they are.
    _creator->on_img(_bytes, upload_name(), done);
}

void ImgCreateTaskWidget::_on_created(const QVariantMap& record) {
    // An empty record means failure: the input is then kept for another try, while a success
    // clears it.
    if (!record.isEmpty()) {
        on_finish();
    } else {
        // The creator's flag is read before the toast check, so it is consumed even when another
        // toast is already showing.
        const bool suppress = _creator && _creator->consume_suppress_create_failure_toast();
        if (!suppress && !VxModal::inst()->is_toast_showing())
            VxModal::inst()->show_toast(QStringLiteral("LOC_FAIL_TO_CREATE"), VxToast::ERROR);
    }
    toggle_loading(false);
}

// --- optimising -------------------------------------------------------------------------------

QCoro::Task<> ImgCreateTaskWidget::_open_optimize(bool is_guide) {
    if (!_creator || _creator->is_submitting()) co_return;
    if (!_has_input()) {
        VxModal::inst()->show_toast(QStringLiteral("LOC_PLEASE_CHOOOSE_A_IMAGE_FIRST"));
        co_return;
    }
    QPointer<ImgCreateTaskWidget> self(this);
    co_await ScenePreloader::warm_dialog(OPTIMIZE_DIALOG_KEY, DialogOptimize::LAYOUT, VxRoute::inst()->root(),
                                         &VxLayoutLoader::of(qmlEngine(this)));
    // The input may have been cleared while the dialog was being prepared.
    if (!self || !_has_input()) co_return;
    auto info = std::make_shared<DialogInfo>();
    info->mask_closeable = true;
    QPointF position;
    // Converts the button's top-left corner through scene coordinates into those of the modal
    // layer. Without the button, the position stays (0, 0).
    if (_btn_optimize) position = VxModal::inst()->mapFromScene(_btn_optimize->mapToScene(QPointF(0, 0)));
    // `_optimize` reads the same keys from the data it receives: `type` "url" goes with `url`, and
    // otherwise it takes `img_data`.
    if (!_sample.isEmpty()) {
        info->params = {{QStringLiteral("url"), _sample.value(QStringLiteral("image"))},
                        {QStringLiteral("thumb_hash"), _sample.value(QStringLiteral("thumb_hash")).toMap()},
                        {QStringLiteral("type"), QStringLiteral("url")}};
    } else {
        info->params = {{QStringLiteral("img_data"), _bytes}, {QStringLiteral("type"), QStringLiteral("data")}};
    }
    info->params.insert(QStringLiteral("is_guide"), is_guide);
    info->params.insert(QStringLiteral("position"), position);
    auto* dialog = qobject_cast<DialogOptimize*>(
        VxLayoutLoader::of(qmlEngine(this)).instantiate(DialogOptimize::LAYOUT, {}, false));
    if (!dialog) co_return;
    dialog->set_info(info);
    UtilIO::show_dialog(dialog, QStringLiteral("dialog_optimize"));
    // A dialog that got no parent item was not put on screen and has no owner there, so it is
    // deleted here.
    if (!dialog->parentItem()) delete dialog;
}

void ImgCreateTaskWidget::_set_optimizing_look(bool on) {
    _optimizing = on;
    if (_btn_optimize) _btn_optimize->set_texture(QUrl(on ? kIconOptimizing : kIconNormal));
    if (_optimize_loading) _optimize_loading->setVisible(on);
    if (_label_optimize) _label_optimize->setVisible(on);
    // The mask fades to 1 - 0.314 = 0.686 when the look goes on and back to 0 when it ends.
    if (_mask) _tween(_mask, "opacity", on ? DARKEN_OPACITY : 0.0, 300);
}

void ImgCreateTaskWidget::_end_optimizing_look() {
    if (_player) {
        _player->stop();
        _player->play(QStringLiteral("RESET"));
    }
    _set_optimizing_look(false);
}

QCoro::Task<> ImgCreateTaskWidget::_optimize(int style_index, QVariantMap image_data) {
    if (!_creator || _creator->is_submitting()) co_return;
    emit busy_changed(true);
    if (_player) _player->play(QStringLiteral("accelerate_loop"));
    // The look goes on before the style and the image are checked, so each error exit below has to
    // end it and send `busy_changed(false)` itself.
    _set_optimizing_look(true);
    // Valid indexes run from 0 to the number of styles minus one; the index arrives through a
    // signal, so it is checked before `at`, which requires a valid one.
    if (style_index < 0 || style_index >= int(VxConstants::ImageStyles.size())) {
        VxModal::inst()->show_toast(QStringLiteral("LOC_FAIL_TO_CREATE"), VxToast::ERROR);
        _end_optimizing_look();
        emit busy_changed(false);
        co_return;
    }
    const QVariantMap style = VxConstants::ImageStyles.at(style_index).toMap();
    const QString prompt = style.value(QStringLiteral("prompt")).toString();
    const QString model = style.value(QStringLiteral("model_version")).toString();
    QPointer<ImgCreateTaskWidget> self(this);
    auto done = [self](const QVariantMap& record) {
        if (!self) return;
        // Busy through the closing animation: no create and no second run start meanwhile.
        if (self->_creator) self->_creator->set_is_submitting(true);
        self->_finish_optimize(record);
    };
    if (image_data.value(QStringLiteral("type")).toString() == QLatin1String("url")) {
        _creator->on_url_to_img(image_data.value(QStringLiteral("url")).toString(), model, prompt, false, done);
        co_return;
    }
    const QByteArray bytes = image_data.value(QStringLiteral("img_data")).toByteArray();
    if (bytes.isEmpty()) {
        VxModal::inst()->show_toast(QStringLiteral("LOC_PLEASE_CHOOOSE_A_IMAGE_FIRST"), VxToast::ERROR);
        toggle_loading(false);
        _end_optimizing_look();
        emit busy_changed(false);
        co_return;
    }
    _creator->on_img_to_img(bytes, upload_name(), model, prompt, false, done);
}

QCoro::Task<> ImgCreateTaskWidget::_finish_optimize(QVariantMap record) {
    QPointer<ImgCreateTaskWidget> self(this);
    const double position = _player ? _player->position() : 0.0;
    // Keeps the loop on screen for `OPTIMIZE_LOOP_SECONDS` even when the result comes early: at
    // position 1.2 it waits 3.0 - 1.2 = 1.8 s. A position beyond 3.0 would give a negative time,
    // which `max` turns into 0. Without a player the full 3 s pass.
    co_await TaskInfo::sleep_for(std::max(0.0, OPTIMIZE_LOOP_SECONDS - position));
    if (!self) co_return;
    if (_label_optimize) _label_optimize->setVisible(false);
    if (_mask) _tween(_mask, "opacity", 0.0, 300);
    if (_player && _player->play(QStringLiteral("accelerate_finish"))) {
        // Waits until the closing animation stops or another one takes its place. The player is
        // tested in each round because it can be destroyed during the wait.
        while (_player && _player->is_playing() && _player->current_animation() == QLatin1String("accelerate_finish")) {
            co_await qCoro(_player.data(), &AnimationPlayer::current_changed);
            if (!self) co_return;
        }
    }
    if (!self) co_return;
    // Released before `busy_changed(false)`, so whoever reacts to that signal can start new work
    // at once.
    if (_creator) _creator->set_is_submitting(false);
    _end_optimizing_look();
    // An empty record ends the run without a message from here.
    if (!record.isEmpty()) VxModal::inst()->show_toast(QStringLiteral("LOC_START_OPTIMIZE"), VxToast::DEFAULT, QString(), 1);
    emit busy_changed(false);
}
