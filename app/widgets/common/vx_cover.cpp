/*
 * Shows one picture and follows the screen: the notifier's signals call _on_enter_screen(), which
 * shows a local picture at once or starts _load() for a remote one, and _on_exit_screen(), which
 * drops a loaded picture except on Android. The status goes from DEFAULT through LOADING to
 * LOADED, and entering the screen acts only in DEFAULT. While a load runs, a thumb-hash
 * placeholder may stand in, and it fades out once change_img() puts up the real picture.
 * on_resized() derives the implicit size from the best picture size known so far.
 */
#include "widgets/common/vx_cover.h"

#include "engine/vx_on_screen_notifier.h"
#include "scripts/data/task_info.h"
#include "scripts/data/vx_constants.h"
#include "scripts/env.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/common/thumb_hash.h"
#include "widgets/common/vx_abstract_button.h"
#include "widgets/common/vx_event_image.h"
#include "widgets/common/vx_image.h"
#include "widgets/common/vx_texture.h"

#include <QCoroSignal>
#include <QFileInfo>

VxCover::VxCover(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {}

// The fades are children of the cover and outlive its members, so they are stopped while the cover
// is still whole.
VxCover::~VxCover() {
    if (_mask_fade) _mask_fade->stop();
    if (_thumb_fade) _thumb_fade->stop();
}

bool VxCover::is_resource(const QString& source) {
    return source.startsWith(QLatin1String("qrc:/")) || source.startsWith(QLatin1String(":/"));
}

// Drops the first three letters, so qrc:/a.png becomes :/a.png, the form Qt's file classes open;
// other paths pass unchanged.
QString VxCover::resource_file(const QString& source) {
    return source.startsWith(QLatin1String("qrc:")) ? source.mid(3) : source;
}

// --- settings ---------------------------------------------------------------------------------

void VxCover::set_cover_material(VxMaterial* material) {
    _cover_material = material;
    if (is_ready()) _apply_materials();
    emit look_changed();
}

// Cover and placeholder share the one material, so a corner radius or shader parameter set on it
// reaches both.
void VxCover::_apply_materials() {
    if (_cover) _cover->set_material(_cover_material);
    if (_thumb) _thumb->set_material(_cover_material);
    if (_cover_material) _cover_material->set_corner_radius(_corner_radius);
}

void VxCover::set_show_fade_ainm(bool on) {
    _show_fade = on;
    if (_mask) _mask->setVisible(on);
    emit look_changed();
}

void VxCover::set_corner_radius(qreal radius) {
    _corner_radius = radius;
    if (_cover && _cover->material()) _cover->material()->set_corner_radius(radius);
    emit look_changed();
}

void VxCover::set_text_status(const QString& text) {
    _text_status = text;
    if (_label_status) _label_status->setProperty("text", text);
    emit look_changed();
}

void VxCover::change_status(ImageStatus status) {
    _status = status;
    if (_loading_view) _loading_view->setVisible(status == LOADING && show_breathing);
    if (_loading_wrapper) _loading_wrapper->setVisible(status == LOADING && show_loading_icon);
    emit status_changed();
}

void VxCover::_show_bg(bool on) {
    if (_bg) _bg->setVisible(on && !hide_bg);
}

// --- ready ----------------------------------------------------------------------------------

void VxCover::on_ready() {
    // These nodes are looked up by name and each may be absent, so the code tests a pointer before
    // using it.
    _cover = vx::find_node<VxTexture>(this, QStringLiteral("TextureCover"));
    _thumb = vx::find_node<VxTexture>(this, QStringLiteral("TextureThumb"));
    _loading_view = vx::find_node<QQuickItem>(this, QStringLiteral("LoadingView"));
    _notifier = vx::find_node<VxOnScreenNotifier>(this, QStringLiteral("VisibleNotifier"));
    _mask = vx::find_node<QQuickItem>(this, QStringLiteral("TextureMask"));
    _loading_wrapper = vx::find_node<QQuickItem>(this, QStringLiteral("LoadingWrapper"));
    _label_status = vx::find_node<QQuickItem>(this, QStringLiteral("LabelStatus"));
    _bg = vx::find_node<QQuickItem>(this, QStringLiteral("TextureBg"));

    _is_android = Env::PLATFORM == DevicePlatform::ANDROID;
    // Settings made before this point were only stored; running the setters again carries them to
    // the nodes.
    set_show_fade_ainm(_show_fade);
    if (_notifier) {
        _notifier->setSize(size());
        _screen_connections = {
            connect(_notifier, &VxOnScreenNotifier::screen_entered, this, &VxCover::_on_enter_screen),
            connect(_notifier, &VxOnScreenNotifier::screen_exited, this, &VxCover::_on_exit_screen)};
    }
    _show_bg(true);
    set_img_mode();
    _apply_materials();
    change_status(_status);
    set_text_status(_text_status);
    on_resized();
}

void VxCover::disconnect_screen_handlers() {
    for (const auto& c : std::as_const(_screen_connections)) disconnect(c);
    _screen_connections.clear();
}

void VxCover::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
    QQuickItem::geometryChange(new_geometry, old_geometry);
    if (new_geometry.size() == old_geometry.size()) return;
    if (_notifier) _notifier->setSize(new_geometry.size());
    if (is_ready()) on_resized();
}

void VxCover::set_img_mode() {
    if (!_cover) return;
    _cover->set_fill_mode(image_size_mode == FILL ? VxTexture::CROP : VxTexture::FIT);
}

// --- data -------------------------------------------------------------------------------------

void VxCover::set_img_data(const QString& url, const QString& id, const QVariantMap& thumb) {
    const bool changed = url != _url || id != _img_id;
    const bool busy = _status == LOADING || _status == LOADED;
    _url = url;
    _img_id = id;
    thumb_hash = thumb;
    // Only another url or id counts as a new source; a new thumb record alone leaves a running
    // load valid.
    if (changed) ++_generation;
    // A new source while loading or showing drops the old one (its load, when it comes back,
    // finds another generation); on screen the new picture loads at once.
    if (changed && busy) _reset_for_new_source();
    emit data_changed();
    on_resized();
    if (changed && busy && _notifier && _notifier->is_on_screen()) _on_enter_screen();
}

void VxCover::_reset_for_new_source() {
    if (_cover) _cover->clear();
    change_status(DEFAULT);
    _show_bg(true);
}

void VxCover::set_local_img_data(const QString& path, const QString& normal_path) {
    _local_path = path;
    _local_normal_path = normal_path;
    emit data_changed();
    on_resized();
}

// --- screen -----------------------------------------------------------------------------------

void VxCover::_fade_mask() {
    if (!_show_fade || !_mask) return;
    if (_mask_fade) _mask_fade->stop();
    _mask->setVisible(true);
    _mask->setOpacity(1.0);
    auto* fade = new QPropertyAnimation(_mask, "opacity", this);
    _mask_fade = fade;
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    fade->setDuration(int(VxConstants::ANIM_TIME.value(QStringLiteral("FADE"), 0.3) * 1000));
    connect(fade, &QAbstractAnimation::finished, this, [this, fade] {
        if (_mask_fade == fade && _mask) _mask->setVisible(false);
        fade->deleteLater();
    });
    fade->start();
}

void VxCover::toggle_mask(bool opaque) {
    if (!_mask) return;
    if (opaque) {
        if (_mask_fade) _mask_fade->stop();
        _mask->setOpacity(1.0);
        _mask->setVisible(_show_fade);
    } else {
        _fade_mask();
    }
}

void VxCover::_on_enter_screen() {
    if (_status != DEFAULT) return;
    _fade_mask();
    // A url counts only together with an id; otherwise the local path is tried. Pictures from
    // resources and local paths are decoded at once and skip LOADING; if decoding yields a null
    // image, _show() leaves the status at DEFAULT.
    if (!_url.isEmpty() && !_img_id.isEmpty()) {
        if (is_resource(_url)) {
            const QImage image = VxEventImage::decode_file(resource_file(_url));
            _show(_url, image, url_normal);
            return;
        }
        // LOADING comes before the placeholder, since _set_thumb() hides the loading views that
        // this call may show.
        change_status(LOADING);
        _set_thumb(thumb_hash);
        _load(_generation, _url, _img_id);
        return;
    }
    if (!_local_path.isEmpty()) {
        const QImage image = VxEventImage::decode_file(resource_file(_local_path));
        _show(_local_path, image, _local_normal_path);
    }
}

void VxCover::_on_exit_screen() {
    if (_show_fade && _mask) {
        if (_mask_fade) _mask_fade->stop();
        _mask->setOpacity(1.0);
        _mask->setVisible(false);
    }
    // Back in DEFAULT, the cover loads again at its next entry. A load still running is left to
    // finish.
    if (_status == LOADED && !_is_android) {
        if (_cover) _cover->clear();
        change_status(DEFAULT);
        _show_bg(true);
    }
}

// The generation is needed besides url and id: switching from A to B and back to A counts up
// twice, so the first load of A is stale although its url and id match again.
bool VxCover::_still_wants(int generation, const QString& url, const QString& id) const {
    return generation == _generation && url == _url && id == _img_id;
}

// The strings are taken by value because the coroutine can outlive the call that starts it. The
// cover may be destroyed during any co_await, so after each one self and the source are checked
// again before anything is touched.
QCoro::Task<> VxCover::_load(int generation, QString url, QString id) {
    ++_load_count;
    QPointer<VxCover> self(this);
    const auto type = AssetManager::AssetType(img_type);
    const auto wanted = [&] { return self && self->_still_wants(generation, url, id); };
    const QString path = co_await AssetManager::inst()->download_retrying(url, id, type, wanted, ATTEMPTS, RETRY_SECONDS);
    if (!wanted()) co_return;
    // The decode below runs inline, so on Android it waits until a moving list has stopped; the
    // source may change in that time too.
    if (!path.isEmpty() && self->_is_android && VxUISignals::inst()->is_list_moving) {
        co_await qCoro(VxUISignals::inst(), &VxUISignals::vx_list_stopped);
        if (!self || !self->_still_wants(generation, url, id)) co_return;
    }
    const QImage image = path.isEmpty() ? QImage() : VxEventImage::decode_file(path);
    if (image.isNull()) {
        // Nothing to show: back to DEFAULT with the placeholder kept, so the next time the
        // cover comes on screen it tries again.
        self->change_status(DEFAULT);
        co_return;
    }
    // The real size replaces the record, which on_resized() prefers to the texture. The new map
    // has no hash, so a later reload of the same source shows no placeholder unless set_img_data()
    // brings a record again.
    self->thumb_hash = QVariantMap{{QStringLiteral("width"), image.width()}, {QStringLiteral("height"), image.height()}};
    self->on_resized();
    self->_show(url, image, QString());
}

void VxCover::_show(const QString& source, const QImage& image, const QString& normal) {
    if (source != _url && source != _local_path) return;
    if (image.isNull()) return;
    change_img(image);
    if (!normal.isEmpty() && _cover && _cover->material())
        _cover->material()->set_shader_parameter(QStringLiteral("normal_tex"), normal);
}

void VxCover::change_img(const QImage& image) {
    if (!_cover) return;
    // A null image empties the cover and returns it to DEFAULT, so the next screen entry can load
    // again.
    if (image.isNull()) {
        _cover->clear();
        change_status(DEFAULT);
        _show_bg(true);
        return;
    }
    _cover->set_image(image);
    change_status(LOADED);
    set_img_mode();
    if (is_fill) _show_bg(false);
    // The placeholder fades from its present opacity while the cover already holds the picture; at
    // the end it is hidden and its image cleared.
    if (_thumb && _thumb->isVisible()) {
        if (_thumb_fade) _thumb_fade->stop();
        auto* fade = new QPropertyAnimation(_thumb, "opacity", this);
        _thumb_fade = fade;
        fade->setStartValue(_thumb->opacity());
        fade->setEndValue(0.0);
        fade->setDuration(PLACEHOLDER_FADE_MS);
        fade->setEasingCurve(QEasingCurve::OutCubic);
        connect(fade, &QAbstractAnimation::finished, this, [this, fade] {
            if (_thumb_fade == fade && _thumb) {
                _thumb->setVisible(false);
                _thumb->clear();
            }
            fade->deleteLater();
        });
        fade->start();
    }
}

void VxCover::_set_thumb(const QVariantMap& record) {
    if (!_thumb || (_cover && _cover->has_texture()) || !ThumbHash::has_hash(record)) return;
    const QImage placeholder = ThumbHash::decode_record(record);
    if (placeholder.isNull()) return;
    const double w = record.value(QStringLiteral("width")).toDouble();
    const double h = record.value(QStringLiteral("height")).toDouble();
    if (_cover_material && w > 0 && h > 0)
        _cover_material->set_shader_parameter(QStringLiteral("t_size"), QSizeF(w, h));
    _thumb->set_image(placeholder);
    if (is_fill) _show_bg(false);
    // The placeholder stands in for the loading views; when it cannot be decoded, the return above
    // leaves them as they are.
    if (_loading_view) _loading_view->setVisible(false);
    if (_loading_wrapper) _loading_wrapper->setVisible(false);
}

// --- size -----------------------------------------------------------------------------------

void VxCover::_apply_size(const QSizeF& size) {
    if (_notifier) _notifier->setSize(size);
    setImplicitWidth(size.width());
    setImplicitHeight(size.height());
    // A button around the cover takes the same implicit size, so a layout that reads the button's
    // implicit size follows the picture.
    if (QQuickItem* p = parentItem(); p && qobject_cast<VxAbstractButton*>(p)) {
        p->setImplicitWidth(size.width());
        p->setImplicitHeight(size.height());
    }
}

void VxCover::on_resized() {
    if (image_size_mode != FILL_WIDTH && image_size_mode != FILL_HEIGHT) {
        emit img_resized();
        return;
    }
    // A size counts only when both of its values are positive.
    auto known = [](double w, double h) { return w > 0 && h > 0; };
    const double rw = thumb_hash.value(QStringLiteral("width")).toDouble();
    const double rh = thumb_hash.value(QStringLiteral("height")).toDouble();
    const bool has_record = known(rw, rh);
    const bool has_texture = _cover && _cover->has_texture() && known(_cover->image_size().width(), _cover->image_size().height());
    // 1 by 1 stands for an unknown size. The record wins over the texture, and the texture over
    // the image_size setting.
    QSizeF picture(1, 1);
    if (has_record) picture = QSizeF(rw, rh);
    else if (has_texture) picture = _cover->image_size();
    else if (known(image_size.width(), image_size.height())) picture = image_size;

    const double parent_w = parentItem() ? parentItem()->width() : width();
    // Until a record or texture is known, FILL_WIDTH holds a square as wide as the parent, even
    // when image_size is set.
    if (image_size_mode == FILL_WIDTH && !has_record && !has_texture) {
        if (parent_w > 0) {
            _apply_size(QSizeF(parent_w, parent_w));
            emit img_resized();
        }
        return;
    }
    // With nothing known, the size stays as it is and img_resized is not emitted.
    if (picture == QSizeF(1, 1)) return;
    QSizeF size;
    if (image_size_mode == FILL_WIDTH) {
        // A picture of 800 by 600 in a parent 200 wide gets a height of 200 * 600 / 800 = 150.
        size = QSizeF(parent_w, parent_w * picture.height() / picture.width());
        if (_cover_material) _cover_material->set_shader_parameter(QStringLiteral("base_size"), QSizeF(parent_w, 0));
    } else {
        // The height is fixed by image_size: at 120, the same 800 by 600 picture gets a width of
        // 120 * 800 / 600 = 160.
        const double h = image_size.height();
        size = QSizeF(h * picture.width() / picture.height(), h);
        if (_cover_material) _cover_material->set_shader_parameter(QStringLiteral("base_size"), image_size);
    }
    _apply_size(size);
    emit img_resized();
}
