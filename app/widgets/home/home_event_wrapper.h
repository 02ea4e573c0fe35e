#pragma once

#include "engine/vx_node.h"

#include <QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "widgets/common/banner_widget.h"
#include "widgets/home/home_section_header.h"

#include <QJsonObject>

// The events section of the home tab: its header (whose more button opens the events page) over
// a carousel of the newest events (at most six), or nothing when there are none. Loads once.
//
// Nodes: `SectionColumn` holding `EventsHeader` (a HomeSectionHeader); the carousel is built
// into the column right after the header.
class HomeEventWrapper : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr int MAX_EVENTS = 6;
    static constexpr double MARGIN = 0; // the feed around the section keeps the page margins
    static constexpr double DOTS_HEIGHT = 0; // the dots lie over the card
    static inline const QString BANNER_LAYOUT = QStringLiteral("widgets/common/banner_widget");
    static inline const QString CARD_LAYOUT = QStringLiteral("widgets/event/event_item");

    explicit HomeEventWrapper(QQuickItem* parent = nullptr);

    // The events of a list answer: its top-level "events", else "data"."events", the first six.
    static QVariantList events_of(const QJsonObject& answer);

    // Loads the events once (the home calls it when it goes live).
    QCoro::Task<> load();
    BannerWidget* banner() const { return _banner; }
    bool is_loading() const { return _loading; }

    void on_ready() override;

signals:
    void events_loaded(int count);

private:
    void _show(const QVariantList& events);

    QPointer<HomeSectionHeader> _header;
    QPointer<BannerWidget> _banner;
    bool _loading = false;
    bool _loaded = false;
};
