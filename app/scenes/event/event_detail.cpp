#include "scenes/event/event_detail.h"

#include <QQuickWindow>

#include "widgets/common/vx_material.h"

#include "engine/vx_frame_clock.h"
#include "engine/vx_layout.h"
#include "engine/vx_translations.h"
#include "platform/url_opener/url_opener.h"
#include "prefab/vx_route.h"
#include "scripts/data/page_contants.h"
#include "scripts/network/event_network.h"
#include "widgets/common/vx_header.h"
#include "widgets/common/vx_net_err.h"
#include "widgets/common/vx_rich_content.h"
#include "widgets/common/vx_texture.h"
#include "widgets/event/event_asset_folder.h"
#include "widgets/event/event_i18n.h"
#include "widgets/list/vx_scroll_container.h"
#include "widgets/vx_button/vx_button.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QUrl>
#include <cmath>

EventDetail::EventDetail(QQuickItem* parent) : VxPageBase(parent) {}

EventDetail::ButtonState EventDetail::button_state(const QString& type, bool started, bool deadline_passed,
                                                   bool submitted, bool ended) {
    if (type == QLatin1String("in_app")) {
        if (!started) return {true, true, false, false};
        if (deadline_passed) return submitted ? ButtonState{true, true, true, true} : ButtonState{true, true, false, false};
        return {true, true, true, false};
    }
    if (type == QLatin1String("web")) return {true, true, !ended, false};
    return {false, false, false, false};
}

bool EventDetail::title_shown_after(bool shown, double progress) {
    if (!shown) return progress >= 0.5;
    return progress >= 0.4;
}

QString EventDetail::_locale() const { return VxTranslations::language(); }

QString EventDetail::preferred_key() const { return EventI18n::preferred_key(_locale(), _tables.keys()); }

QVariantMap EventDetail::_table() const { return _tables.value(preferred_key()).toMap(); }

bool EventDetail::is_error_shown() const {
    auto* layout = findChild<VxLayout*>(QStringLiteral("NetErr"));
    return layout && layout->isVisible();
}

void EventDetail::on_ready() {
    VxPageBase::on_ready();
    _cover_wrapper = vx::find_node<QQuickItem>(this, QStringLiteral("CoverWrapper"));
    _cover = vx::find_node<VxTexture>(this, QStringLiteral("TextureCover"));
    _cover_shade = vx::find_node<QQuickItem>(this, QStringLiteral("CoverShade"));
    _actions = vx::find_node<QQuickItem>(this, QStringLiteral("Actions"));
    _loading = vx::find_node<QQuickItem>(this, QStringLiteral("Loading"));
    _scroll = vx::find_node<VXScrollContainer>(this, QStringLiteral("ScrollContent"));
    _rich = vx::find_node<VxRichContent>(this, QStringLiteral("RichContent"));
    _btn = vx::find_node<VxButton>(this, QStringLiteral("BtnRegister"));
    if (auto* h = vx::find_node<VxLayout>(this, QStringLiteral("Header"))) _header = qobject_cast<VxHeader*>(h->item());
    if (auto* e = vx::find_node<VxLayout>(this, QStringLiteral("NetErr"))) {
        _net_err = qobject_cast<VxNetErr*>(e->item());
        e->setVisible(false);
    }
    if (_net_err) {
        _net_err->set_is_global(false);
        QPointer<EventDetail> self(this);
        _net_err->on_retry = [self] {
            if (self) self->retry();
        };
    }
    if (_actions) _actions->setVisible(false);
    if (_btn) connect(_btn, &VxAbstractButton::pressed, this, &EventDetail::_on_press);
    if (_rich) _rich->setVisible(false);
    _enter_loading();
    if (_header) _header->set_title_visible(false);
    set_frame_enabled(true);
    _first_frame();
}

QCoro::Task<> EventDetail::_first_frame() {
    QPointer<EventDetail> self(this);
    co_await VxFrameClock::inst().wait_frames(1);
    if (!self) co_return;
    if (_cover_wrapper) _cover_wrapper->setTransformOrigin(QQuickItem::Top);
    _apply_cover_effect();
    _load();
}

void EventDetail::on_frame(double) { _apply_cover_effect(); }

void EventDetail::_apply_cover_effect() {
    if (!_scroll || !_cover_wrapper) return;
    const double offset = _scroll->scroll_vertical() - _scroll->top_slider_height;
    if (std::abs(offset - _last_offset) < 1e-3) return;
    _last_offset = offset;
    const double height = std::max(1.0, _cover_wrapper->height());
    const double progress = std::clamp(offset / height, 0.0, 1.0);
    const double scale = 1.0 - progress;
    _cover_wrapper->setPosition(QPointF(0, -offset));
    _cover_wrapper->setScale(scale);
    // The picture's colour times the brightness: a black veil of the rest.
    if (_cover_shade) _cover_shade->setOpacity(1.0 - scale);
    const bool shown = title_shown_after(_title_shown, progress);
    if (shown != _title_shown) {
        _title_shown = shown;
        if (_header) _header->set_title_visible(shown);
        if (auto* bg = findChild<QQuickItem*>(QStringLiteral("HeaderBg"))) bg->setOpacity(shown ? 1.0 : 0.0);
    }
}

void EventDetail::_enter_loading() {
    if (auto* e = findChild<VxLayout*>(QStringLiteral("NetErr"))) e->setVisible(false);
    if (_loading) _loading->setVisible(true);
    if (_actions) _actions->setVisible(false);
    if (_rich) {
        _rich->clear_content();
        _rich->setVisible(false);
    }
}

void EventDetail::_enter_error() {
    if (_loading) _loading->setVisible(false);
    if (auto* e = findChild<VxLayout*>(QStringLiteral("NetErr"))) e->setVisible(true);
    if (_rich) _rich->setVisible(false);
    if (_actions) _actions->setVisible(false);
}

void EventDetail::retry() {
    if (_busy) return;
    _enter_loading();
    QPointer<EventDetail> self(this);
    QMetaObject::invokeMethod(
        this, [self] { if (self) self->_load(); }, Qt::QueuedConnection);
}

QCoro::Task<> EventDetail::_load() {
    if (_busy) co_return;
    _busy = true;
    _enter_loading();
    QPointer<EventDetail> self(this);
    if (EventInfoPtr given = EventInfo::from_param(params().value(QStringLiteral("info")))) _info = given;
    QString id = EventInfo::text_of(params().value(QStringLiteral("id")));
    if (_info && _found_submission_id.isEmpty()) {
        if (id.isEmpty()) id = _info->id;
        // A failed fetch is silent: the page shows the record it has.
        if (!id.isEmpty()) co_await _fetch_detail(id);
        if (!self) co_return;
    }
    if (!_info) {
        bool fetched = false;
        if (!id.isEmpty()) fetched = co_await _fetch_detail(id);
        if (!self) co_return;
        if (!fetched || !_info) {
            _enter_error();
            _busy = false;
            co_return;
        }
    }
    const bool ok = co_await _load_assets();
    if (!self) co_return;
    if (!ok) _enter_error();
    _busy = false;
    if (ok) _set_button();
}

QCoro::Task<bool> EventDetail::_fetch_detail(QString id) {
    QPointer<EventDetail> self(this);
    const VxResponse r = co_await EventNetwork::event_detail(id);
    if (!self) co_return false;
    if (!r.success) co_return false;
    const QJsonObject json = r.json();
    if (json.isEmpty()) co_return false;
    const QJsonValue data_value = json.value(QStringLiteral("data"));
    if (!data_value.isObject() || data_value.toObject().isEmpty()) co_return false;
    const QVariantMap data = data_value.toObject().toVariantMap();

    QString submission = EventInfo::text_of(data.value(QStringLiteral("my_submission_id")));
    if (submission.isEmpty()) {
        const QVariantList subs = data.value(QStringLiteral("submissions")).toList();
        if (!subs.isEmpty() && subs.first().typeId() == QMetaType::QVariantMap) {
            const QVariantMap first = subs.first().toMap();
            submission = EventInfo::text_of(first.value(QStringLiteral("uid")));
            if (submission.isEmpty()) submission = EventInfo::text_of(first.value(QStringLiteral("id")));
        }
    }
    bool updated = false;
    // The record is refreshed first, then an id named only in "submissions" is applied: the
    // other order let the refresh erase it, and the form would post a second entry.
    if (data.contains(QStringLiteral("data")) && data.contains(QStringLiteral("id"))) {
        const QStringList order = EventI18n::order_in(r.decoded_data(), true);
        if (_info) {
            _info->update_from_dict(data);
            _info->set_i18n_order(order);
        } else {
            EventInfoPtr built = EventInfo::create(data);
            built->set_i18n_order(order);
            if (!built->id.isEmpty()) _info = built;
        }
        updated = true;
    }
    if (!submission.isEmpty()) {
        _found_submission_id = submission;
        if (_info && _info->my_submission_id.isEmpty()) _info->my_submission_id = submission;
        updated = true;
    }
    co_return updated;
}

QCoro::Task<bool> EventDetail::_load_assets() {
    QPointer<EventDetail> self(this);
    _activity = _info->to_data_dict();
    _folder = EventAssetFolder::prepare(_info->id);
    co_await _load_cover();
    if (!self) co_return false;
    const bool tables = co_await _load_tables();
    if (!self) co_return false;
    if (!tables) co_return false;
    _set_title();
    _show_content();
    co_return true;
}

QCoro::Task<> EventDetail::_load_cover() {
    QPointer<EventDetail> self(this);
    const QString url = !_info->cover.isEmpty() ? _info->cover : _info->banner;
    if (url.isEmpty()) co_return;
    const QString path = _folder + QLatin1Char('/') + EventAssetFolder::file_name_for(url, QStringLiteral("cover.jpg"));
    const QString got = co_await EventAssetFolder::fetch(url, path);
    if (!self || got.isEmpty()) co_return;
    const QImage image(got);
    if (!image.isNull() && _cover) _cover->set_image(image);
}

QCoro::Task<QVariantMap> EventDetail::_load_table(QString key) {
    const QString url = EventInfo::text_of(_info->i18n.value(key));
    if (url.isEmpty()) co_return QVariantMap();
    const QString path = _folder + QStringLiteral("/i18n/") +
                         EventAssetFolder::file_name_for(url, QStringLiteral("%1.json").arg(key));
    co_return co_await EventAssetFolder::load_table(url, path);
}

QCoro::Task<bool> EventDetail::_load_tables() {
    QPointer<EventDetail> self(this);
    EventInfoPtr info = _info;
    const QStringList keys = info->i18n_keys;
    QStringList tried;
    for (const QString& locale : {_locale(), QStringLiteral("en")}) {
        for (const QString& key : EventI18n::detail_candidates(locale, keys)) {
            if (tried.contains(key)) continue;
            tried << key;
            const QVariantMap table = co_await _load_table(key);
            if (!self) co_return false;
            if (!table.isEmpty()) {
                _tables = {{key, table}};
                co_return true;
            }
        }
    }
    if (!keys.isEmpty() && !tried.contains(keys.first())) {
        const QVariantMap table = co_await _load_table(keys.first());
        if (!self) co_return false;
        if (!table.isEmpty()) {
            _tables = {{keys.first(), table}};
            co_return true;
        }
    }
    co_return false;
}

void EventDetail::_set_title() {
    if (!_header) return;
    QString title;
    if (!_tables.isEmpty())
        title = _table().value(_activity.value(QStringLiteral("title_key"), QStringLiteral("ACT_TITLE")).toString()).toString();
    if (title.isEmpty()) title = _info->title;
    if (title.isEmpty()) title = qtTrId("LOC_EVENT");
    _header->set_title(title);
}

void EventDetail::_show_content() {
    const int request = ++_content_counter;
    const QVariantMap content = _activity.value(QStringLiteral("content")).toMap();
    const QString markup_key = content.value(QStringLiteral("bbcode_key"), QStringLiteral("ACT_CONTENT_BBCODE")).toString();
    const QString raw_key = content.value(QStringLiteral("raw_text_key"), QStringLiteral("ACT_CONTENT_RAW")).toString();
    const QVariantMap table = _table();
    QString text = table.value(markup_key).toString();
    if (text.isEmpty()) text = table.value(raw_key).toString();
    if (request != _content_counter || !_rich) return;
    const QString images = _folder + QStringLiteral("/images");
    QDir().mkpath(images);
    _rich->set_images_cache_dir(images);
    _rich->set_bbcode(text);
    if (auto* e = findChild<VxLayout*>(QStringLiteral("NetErr"))) e->setVisible(false);
    _rich->setVisible(true);
}

void EventDetail::_set_button() {
    if (_loading) _loading->setVisible(false);
    if (!_info || !_actions || !_btn) return;
    const bool started = _info->has_started();
    const bool closed = _info->is_registration_closed();
    QString submission = _info->my_submission_id;
    if (submission.isEmpty()) submission = _found_submission_id;
    const bool submitted = !submission.trimmed().isEmpty();
    QString apply = qtTrId("LOC_EVENT_APPLY");
    QString detail = qtTrId("LOC_EVENT_APPLY_DETAIL");
    if (!_info->registration_button_text_key.isEmpty() && !_tables.isEmpty()) {
        const QString own = _table().value(_info->registration_button_text_key).toString();
        if (!own.isEmpty()) apply = detail = own;
    }
    const ButtonState s = button_state(_info->registration_type, started, closed, submitted, _info->is_event_ended());
    _actions->setVisible(s.area_visible);
    if (!s.set) return;
    _btn->change_disabled(!s.enabled);
    _btn->set_content(s.detail_caption ? detail : apply);
}

void EventDetail::_on_press() {
    if (!_info) return;
    if (_info->registration_type == QLatin1String("web")) {
        if (_info->is_event_ended()) return;
        const QUrl url(_info->registration_web_url.trimmed());
        // Only web pages open; anything else is ignored like an empty address.
        if (url.isEmpty() || !url.isValid() ||
            (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) || url.host().isEmpty())
            return;
        UrlOpener::inst()->open_url(url);
        return;
    }
    if (!_info->has_started()) return;
    const bool show_detail = _info->is_registration_closed() && !_info->my_submission_id.isEmpty();
    VxRoute::inst()->push(PageContants::EVENT_APPLY,
                          {{QStringLiteral("info"), QVariant::fromValue(_info)}, {QStringLiteral("show_detail"), show_detail}});
}
