/*
 * Shows a featured task or collection as a card whose height follows its picture. The thumb's
 * aspect sizes the wrapper first, the real texture replaces that later, and the wrapper's height
 * becomes the card's implicit height. Loading starts on screen entry, or at once on Android, and
 * the cover's status keeps loads from overlapping. A press opens the matching detail page.
 */
#include "widgets/home/featured_item.h"

#include "engine/vx_animation_player.h"
#include "engine/vx_on_screen_notifier.h"
#include "prefab/vx_route.h"
#include "scripts/data/home_data.h"
#include "scripts/data/page_contants.h"
#include "scripts/env.h"
#include "scripts/manager/asset_manager.h"
#include "scripts/utils/util_time.h"
#include "widgets/common/vx_image.h"
#include "widgets/common/vx_material.h"

#include <QCryptographicHash>
#include <QtEndian>

FeaturedItem::FeaturedItem(QQuickItem* parent) : VxBtnBase(parent) {}

// Only stores the record; the cover is loaded from on_ready or a later screen entry. An object of
// another type leaves the record null.
void FeaturedItem::set_info(QObject* info) {
    _info = qobject_cast<FeaturedInfo*>(info);
    emit info_changed();
}

bool FeaturedItem::uses_local_cover(const FeaturedInfo& info) {
    return info.is_task() && !info.tasks.isEmpty() && HomeData::has_local_cover(info.first_task());
}

QString FeaturedItem::cover_id(const FeaturedInfo& info) {
    QString id = info.is_task() && !info.tasks.isEmpty() ? info.first_task() : info.fid;
    if (!id.isEmpty()) return id;
    const QByteArray md5 = QCryptographicHash::hash(info.cover.toUtf8(), QCryptographicHash::Md5);
    // The first eight digest bytes are read as one unsigned big-endian number and written in
    // decimal: bytes 00 00 00 00 00 00 01 00 would give "256".
    return QString::number(qFromBigEndian<quint64>(md5.constData()));
}

bool FeaturedItem::is_on_screen() const { return _notifier && _notifier->is_on_screen(); }

void FeaturedItem::on_ready() {
    _wrapper = findChild<QQuickItem*>(QStringLiteral("ContentWrapper"));
    _bg = findChild<QQuickItem*>(QStringLiteral("Bg"));
    _cover = findChild<VxImage*>(QStringLiteral("Cover"));
    _notifier = findChild<VxOnScreenNotifier*>(QStringLiteral("Notifier"));
    _anim = findChild<AnimationPlayer*>(QStringLiteral("AnimationPlayer"));
    if (_wrapper) {
        connect(_wrapper, &QQuickItem::heightChanged, this, &FeaturedItem::_on_wrapper_resized);
        connect(_wrapper, &QQuickItem::widthChanged, this, &FeaturedItem::_on_wrapper_resized);
    }
    connect(this, &QQuickItem::widthChanged, this, &FeaturedItem::_size_from_thumb);
    if (_notifier) {
        connect(_notifier, &VxOnScreenNotifier::screen_entered, this, &FeaturedItem::_on_screen_entered);
        connect(_notifier, &VxOnScreenNotifier::screen_exited, this, &FeaturedItem::_on_screen_exited);
    }
    if (_info && _info->is_task() && !_info->tasks.isEmpty())
        set_event_args({{QStringLiteral("task_id"), _info->first_task()}});
    _size_from_thumb();
    _on_wrapper_resized();
    // The notifier may have entered the screen before its signals were connected, so its state is
    // also asked for directly.
    if (is_on_screen() || Env::PLATFORM == DevicePlatform::ANDROID) _load_cover();
}

void FeaturedItem::_size_from_thumb() {
    // Until its picture arrives the card takes the placeholder's aspect.
    if (!_wrapper || !_info || width() <= 0) return;
    if (_cover && _cover->status() == VxImage::LOADED) return;
    const double w = _info->thumb_hash.value(QStringLiteral("width")).toDouble();
    const double h = _info->thumb_hash.value(QStringLiteral("height")).toDouble();
    // Keeps the thumb's proportions: 400 by 600 on a card 200 wide gives 600 * 200 / 400 = 300.
    if (w > 0 && h > 0) _wrapper->setImplicitHeight(h * width() / w);
}

void FeaturedItem::_on_wrapper_resized() {
    if (!_wrapper) return;
    // Heights of 20 or less are not passed on, so a collapsed wrapper does not shrink the card.
    // The notifier takes the wrapper's size regardless, so that visibility is judged by the
    // picture's area.
    if (_wrapper->height() > 20) setImplicitHeight(_wrapper->height());
    if (_notifier) _notifier->setSize(_wrapper->size());
}

void FeaturedItem::_on_screen_entered() {
    if (_anim) _anim->play(QStringLiteral("hide_maks"));
    _load_cover();
}

void FeaturedItem::_on_screen_exited() {
    if (_anim) _anim->play(QStringLiteral("RESET"));
    // Off screen an unloaded cover lets go of its placeholder until the card comes back.
    if (_cover && _cover->status() == VxImage::DEFAULT && Env::PLATFORM != DevicePlatform::ANDROID) _cover->clear_img();
}

QCoro::Task<> FeaturedItem::_load_cover() {
    // Only a cover in DEFAULT starts a load, so coming back on screen neither repeats a finished
    // one nor doubles a running one.
    if (!_cover || !_info || _cover->status() != VxImage::DEFAULT) co_return;
    _cover->set_thumb(_info->thumb_hash, true);
    if (uses_local_cover(*_info)) {
        const QString task = _info->first_task();
        _show_cover(_info->cover, QImage(HomeData::cover_resource(task)), QImage(HomeData::normal_resource(task)));
        co_return;
    }
    if (_info->cover.isEmpty()) co_return;
    // The card or its record may be destroyed during the download, so both are held weakly and the
    // address is copied.
    QPointer<FeaturedItem> self(this);
    QPointer<FeaturedInfo> info = _info;
    const QString address = _info->cover;
    // Set before the suspension, since a screen entry during the download calls this method again.
    _cover->set_status(VxImage::LOADING);
    const QString path = co_await AssetManager::inst()->aio_download(address, cover_id(*_info), AssetManager::FEATURED_COVER);
    // self is tested first because the members may be read only while the card exists. A result
    // for a replaced record or a changed address is dropped.
    if (!self || !info || self->_info != info || info->cover != address) co_return;
    if (path.isEmpty()) {
        // Shown again later, the card tries once more.
        if (_cover) _cover->set_status(VxImage::DEFAULT);
        co_return;
    }
    _show_cover(address, QImage(path), QImage());
}

void FeaturedItem::_show_cover(const QString& address, const QImage& texture, const QImage& normal) {
    if (!_info || _info->cover != address || !_cover) return;
    if (!texture.isNull() && width() > 0 && _wrapper)
        _wrapper->setImplicitHeight(texture.height() * width() / texture.width());
    if (texture.isNull()) {
        // Back to DEFAULT, so an unreadable picture can be tried again on a later screen entry.
        _cover->set_status(VxImage::DEFAULT);
        return;
    }
    _cover->change_img(texture);
    // Downloaded covers come with a null normal image; local ones bring their own.
    if (VxMaterial* m = _cover->material()) m->set_shader_parameter(QStringLiteral("normal_tex"), normal);
    if (_bg) _bg->setVisible(false);
    emit cover_shown();
}

void FeaturedItem::on_press() {
    // _has_pressed lets the first press through, when _last_press holds no real time yet. An
    // ignored press does not update _last_press, so the interval runs from the last accepted one.
    if (_has_pressed && UtilTime::in_diff_tick(_last_press, PRESS_INTERVAL_MS)) return;
    _has_pressed = true;
    _last_press = UtilTime::get_current_tick();
    VxBtnBase::on_press();
    if (!_info) return;
    if (_info->is_collection()) {
        VxRoute::inst()->push(PageContants::FEATURED_DETAIL,
                              {{QStringLiteral("fid"), _info->fid}, {QStringLiteral("title"), _info->title}});
    } else if (_info->is_task() && !_info->tasks.isEmpty()) {
        VxRoute::inst()->push(PageContants::TASK_DETAIL,
                              {{QStringLiteral("task_id"), _info->first_task()}, {QStringLiteral("is_feature_item"), true}});
    }
}
