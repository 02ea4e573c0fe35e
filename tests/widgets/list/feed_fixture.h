/*
 * Builds the feed on a ListStage whose layouts include feed_layouts(), because the banner, row and
 * tiles are instantiated by those names. The banner, the row and the tiles go into one BaseList in
 * that order; the gallery pages and then the events are fetched, and the banner gets its entries
 * last. The returned Feed holds plain pointers to items living in the stage, so it must not
 * outlive it. No frame runs after the banner is filled, so a caller steps the stage before
 * checking anything.
 */
#pragma once

// A home-like feed from the fake for the feed test and the screenshots: a vertical list holding
// the event banner, a horizontal row of the new-gallery pictures and picture tiles of the
// gallery pages, every picture a cover loaded from the fake's content network.

#include "list_fixture.h"

#include "../../scripts/network/network_test_env.h"

#include "scripts/network/cdn_network.h"
#include "scripts/network/event_network.h"
#include "widgets/common/banner_widget.h"
#include "widgets/common/vx_cover.h"
#include "widgets/list/vx_list_view.h"

#include <QJsonArray>

namespace quorb::test {

inline const QHash<QString, QString>& feed_layouts() {
    static const QHash<QString, QString> layouts{
        {"widgets/test/cover_tile", "widgets/list/layouts/cover_tile.qml"},
        {"widgets/test/row_tile", "widgets/list/layouts/row_tile.qml"},
        {"widgets/test/event_page", "widgets/list/layouts/event_page.qml"},
    };
    return layouts;
}

struct Feed {
    QQuickItem* background = nullptr;
    BaseList* list = nullptr;
    BannerWidget* banner = nullptr;
    VxListView* row = nullptr;
    QList<QQuickItem*> tiles;
};

// The page background of the canvas, under everything a test builds.
inline QQuickItem* page_background(ListStage& stage) {
    QQmlComponent c(stage.env->engine.get());
    c.setData("import QtQuick\nimport Quorb\nRectangle { anchors.fill: parent; color: VxTheme.bg }", QUrl());
    auto* bg = qobject_cast<QQuickItem*>(c.create());
    bg->setParent(stage.env->root);
    // The QObject parent above only owns the rectangle; this visual parent puts it on the canvas
    // and is what its anchors.fill resolves to.
    bg->setParentItem(stage.env->root);
    bg->setZ(-10);
    return bg;
}

// The covers of a list of tiles (each holding one in its VxLayout).
inline QList<VxCover*> covers_in(const QList<QQuickItem*>& items) {
    QList<VxCover*> out;
    // The search follows QObject children at any depth and leaves out the tile itself.
    for (QQuickItem* i : items) out += i->findChildren<VxCover*>();
    return out;
}

inline Feed build_feed(ListStage& stage, int tile_pages = 3) {
    Feed f;
    f.background = page_background(stage);
    // The row below carries this same list type, so the two values have to change together.
    f.list = stage.list("widgets/list/base_list", {{"columns", 1},
                                                   {"nested_list_types", QVariantList{int(VxConstants::HOME_GALLERY)}}});
    f.banner = stage.build<BannerWidget>("widgets/common/banner_widget", {{"item", "widgets/test/event_page"}},
                                         f.list->grid());
    // With a parent passed, build() sets no size, so the banner's height has to be given here.
    f.banner->setImplicitHeight(380);
    f.list->add_list_item(f.banner);

    QQmlComponent c(stage.env->engine.get());
    c.setData("import QtQuick\nimport Quorb\nVxListView { visible: false; implicitHeight: 400;"
              " list_type: VxConstants.HOME_GALLERY; orientation: VXScrollContainer.HORIZONTAL;"
              " is_child_list: true; item_res: \"widgets/test/row_tile\"; margin_top: 24; margin_bottom: 24 }",
              QUrl());
    f.row = qobject_cast<VxListView*>(c.create());
    vx::ready_tree(f.row);
    f.list->add_list_item(f.row);

    // Pages count from 1: the default 3 fetches page_1 to page_3, and 0 adds no tiles.
    for (int page = 1; page <= tile_pages; ++page) {
        const VxResponse r = run(CDNNetwork::get_data(QStringLiteral("gallery/page_%1.json").arg(page)));
        for (const QJsonValue& v : r.json().value(QStringLiteral("images")).toArray()) {
            QQuickItem* tile = VxLayoutLoader::of(stage.env->engine.get()).instantiate("widgets/test/cover_tile");
            tile->setProperty("url", v.toObject().value(QStringLiteral("image")).toString());
            tile->setProperty("thumb_hash", v.toObject().value(QStringLiteral("thumb_hash")).toObject().toVariantMap());
            tile->setProperty("type", int(VxConstants::GALLERY));
            f.list->add_list_item(tile);
            f.tiles << tile;
        }
    }
    f.row->setVisible(true);
    const VxResponse events = run(EventNetwork::get_event_list(0, 6));
    QVariantList list;
    for (const QJsonValue& v : events.json().value(QStringLiteral("data")).toObject().value(QStringLiteral("events")).toArray())
        list << v.toObject().toVariantMap();
    // Settles the layout first, since a banner without a width holds back its alignment and
    // auto-scroll.
    stage.frames(2);
    // Six events are requested but at most three shown; a shorter list is taken whole.
    f.banner->set_data(list.mid(0, 3));
    return f;
}

} // namespace quorb::test
