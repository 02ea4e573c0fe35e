#pragma once

#include "engine/vx_node.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "widgets/home/home_event_wrapper.h"
#include "widgets/home/home_section_header.h"
#include "widgets/list/vx_list_view.h"

// What scrolls above the home feed: the create buttons, the events carousel, the recommended
// collections row, the sample gallery row and the featured section's bar. Each row shows only
// when its data has entries; the gallery row starts again from its beginning after a long hide.
// Nothing loads until the home goes live (start()).
//
// Nodes: `EventWrapper`, `RecommendHeader`, `ListRecommend`, `RecommendSpacer`, `GalleryHeader`,
// `ListGallery`, `GallerySpacer`, `FeaturedHeader`.
class HomeListHeader : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT

public:
    // The row of recommended collections, until its cards are part of the app.
    static inline const QString RECOMMEND_ITEM = QStringLiteral("widgets/recommend/recommend_item");

    explicit HomeListHeader(QQuickItem* parent = nullptr);

    // The home is live: the rows and the events load.
    void start();
    // The feed loaded its first page: the featured bar shows.
    Q_INVOKABLE void on_list_loaded();
    // The feed shows again after a long hide: the gallery row reloads from its start.
    Q_INVOKABLE void on_show_when_long_hide();

    HomeEventWrapper* event_wrapper() const { return _events; }
    VxListView* recommend_row() const { return _recommend; }
    VxListView* gallery_row() const { return _gallery; }
    HomeSectionHeader* featured_header() const { return _featured; }
    HomeSectionHeader* gallery_header() const { return _gallery_header; }
    HomeSectionHeader* recommend_header() const { return _recommend_header; }

    void on_ready() override;

private:
    void _on_recommend_loaded(const QVariantMap& data, bool load_more);
    void _on_gallery_loaded(const QVariantMap& data, bool load_more);
    void _show_recommend(bool on);
    void _show_gallery(bool on);

    QPointer<HomeEventWrapper> _events;
    QPointer<HomeSectionHeader> _recommend_header, _gallery_header, _featured;
    QPointer<VxListView> _recommend, _gallery;
    QPointer<QQuickItem> _recommend_spacer, _gallery_spacer;
    bool _started = false;
};
