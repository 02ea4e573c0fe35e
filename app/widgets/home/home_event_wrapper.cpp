/*
 * Fetches the events once and builds a carousel for them, or keeps the whole section hidden.
 * load() passes the answer through events_of() to _show(), which creates the banner, fits it to
 * the column and fills it on a later turn of the event loop. events_loaded follows the filling, or
 * comes at once with 0 when there is nothing to show.
 */
#include "widgets/home/home_event_wrapper.h"

#include "engine/vx_layout_loader.h"
#include "scripts/network/event_network.h"
#include "widgets/common/banner_widget.h"
#include "widgets/home/home_section_header.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QQmlEngine>
#include <cmath>

HomeEventWrapper::HomeEventWrapper(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {}

// An "events" array at the top level wins even when it is empty; "data" is looked at only when
// there is no such array. Of eight events the first six are kept, whatever the request's limit
// returned.
QVariantList HomeEventWrapper::events_of(const QJsonObject& answer) {
    QJsonArray events;
    if (answer.value(QStringLiteral("events")).isArray()) events = answer.value(QStringLiteral("events")).toArray();
    else if (answer.value(QStringLiteral("data")).isObject())
        events = answer.value(QStringLiteral("data")).toObject().value(QStringLiteral("events")).toArray();
    QVariantList out;
    for (const QJsonValue& v : events) {
        if (out.size() >= MAX_EVENTS) break;
        out << v.toVariant();
    }
    return out;
}

void HomeEventWrapper::on_ready() {
    _header = vx::find_node<HomeSectionHeader>(this, QStringLiteral("EventsHeader"));
    setVisible(false);
    if (_header) _header->setVisible(false);
}

QCoro::Task<> HomeEventWrapper::load() {
    if (_loading || _loaded) co_return;
    _loading = true;
    QPointer<HomeEventWrapper> self(this);
    const VxResponse r = co_await EventNetwork::get_event_list(0, MAX_EVENTS, QStringLiteral("time_desc"));
    if (!self) co_return;
    _loading = false;
    // A failed answer counts as loaded too: it shows as an empty list, and later calls return at
    // once.
    _loaded = true;
    _show(r.success ? events_of(r.json()) : QVariantList());
}

void HomeEventWrapper::_show(const QVariantList& events) {
    if (_banner) vx::free_node(_banner);
    if (events.isEmpty()) {
        setVisible(false);
        if (_header) _header->setVisible(false);
        emit events_loaded(0);
        return;
    }
    setVisible(true);
    if (_header) _header->setVisible(true);
    _banner = qobject_cast<BannerWidget*>(VxLayoutLoader::of(qmlEngine(this))
                                              .instantiate(BANNER_LAYOUT, {{QStringLiteral("item"), CARD_LAYOUT}}));
    if (!_banner) return;
    QQuickItem* column = findChild<QQuickItem*>(QStringLiteral("SectionColumn"));
    if (!column) column = this;
    _banner->setParent(this);
    _banner->setObjectName(QStringLiteral("EventsBanner"));
    // Right after the header, inset by the page margins; as tall as a card and its dots, and
    // following the column's width (the feed settles its width after the first answer).
    _banner->setX(MARGIN);
    QPointer<BannerWidget> sized = _banner;
    QPointer<QQuickItem> sizing = column;
    // Holds guarded pointers because it runs again on every width change. A column 360 wide gives
    // a banner 360 wide and round(360 * 0.4) = 144 high.
    auto fit = [sized, sizing] {
        if (!sized || !sizing) return;
        sized->setWidth(sizing->width() - 2 * MARGIN);
        sized->setHeight(std::round(sized->width() * 0.4) + DOTS_HEIGHT);
    };
    fit();
    // The banner is the connection's context, so freeing it also ends the resizing.
    connect(column, &QQuickItem::widthChanged, _banner, fit);
    const auto children = column->childItems();
    // The header is expected as the first child, so children[1] is the item that the banner must
    // come before; with no such item nullptr is passed.
    vx::add_child(column, _banner, children.size() > 1 ? children[1] : nullptr);
    QPointer<BannerWidget> banner = _banner;
    QPointer<HomeEventWrapper> self(this);
    // Queued, so set_data() runs after this call has returned. The list is captured by value
    // because the reference may be dead by then, and both objects are tested since either may be
    // gone.
    QMetaObject::invokeMethod(
        this,
        [banner, self, events] {
            if (banner) banner->set_data(events);
            if (self) emit self->events_loaded(int(events.size()));
        },
        Qt::QueuedConnection);
}
