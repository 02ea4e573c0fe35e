// The home tab with 200 featured entries in the feed cache, in one run:
//  1. from the main page becoming current to the first frame of its home tab that shows covers,
//     with the covers already in the download cache (a first pass loaded them);
//  2. the frame intervals (p50, p99, worst) of a scripted series of flings down the feed, from
//     its list header (the events banner and the horizontal rows) into the cards;
// both against a plain Qt Quick Flickable of the same covers (a banner, a horizontal row and two
// columns of cards), and the ratios. The window is a tall phone shape (300x1000: the canvas is
// 750x2500), so the feed's first cards lie on screen under the list header at rest; on a
// 375x667 window the header alone fills the screen and no featured cover shows until a scroll.
//
// Run it under a display with GL, e.g.: xvfb-run -a build/bench/bench_home_tab

#include "bench_support.h"

#include "engine/vx_qml.h"
#include "engine/vx_window.h"
#include "fake_service.h"
#include "prefab/app_shell.h"
#include "prefab/vx_route.h"
#include "scenes/main/main.h"
#include "widgets/vx_tab_view/vx_tab_view.h"
#include "scripts/data/home_data.h"
#include "scripts/data/page_contants.h"
#include "scripts/env.h"
#include "scripts/manager/task_manager.h"
#include "scripts/manager/vx_cache.h"
#include "scripts/network/featured_network.h"
#include "scripts/vx_context.h"
#include "widgets/common/vx_image.h"
#include "widgets/home/featured_item.h"
#include "widgets/home/home.h"
#include "widgets/list/vx_flow_view.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

Q_IMPORT_QML_PLUGIN(QuorbPlugin)
Q_IMPORT_QML_PLUGIN(VxEnginePlugin)

namespace {

constexpr int kEntries = 200;

// A banner, a horizontal row of covers and two columns of cards, all in one plain Flickable.
const char* kFlickable = R"(
import QtQuick
Flickable {
    id: view
    property var covers: []
    property int rows: 0
    anchors.fill: parent
    anchors.topMargin: 104
    contentWidth: width
    contentHeight: column.height
    Column {
        id: column
        width: view.width
        spacing: 10
        Rectangle {
            x: 16; width: parent.width - 32; height: 180; radius: 24; color: "#24212b"; clip: true
            Image { anchors.fill: parent; source: view.covers.length ? view.covers[0] : ""; asynchronous: true; fillMode: Image.PreserveAspectCrop }
        }
        ListView {
            width: parent.width; height: 150; orientation: ListView.Horizontal; spacing: 10
            model: view.covers.length
            delegate: Rectangle {
                width: 120; height: 150; radius: 16; color: "#24212b"; clip: true
                Image { anchors.fill: parent; source: view.covers[index]; asynchronous: true; fillMode: Image.PreserveAspectCrop }
            }
        }
        Grid {
            columns: 2
            Repeater {
                model: view.rows
                delegate: Item {
                    width: view.width / 2; height: view.width / 2 * (index % 3 === 0 ? 1.3 : 1.0)
                    Rectangle {
                        anchors.fill: parent; anchors.margins: 8
                        radius: 24; color: "#24212b"; clip: true
                        Image { anchors.fill: parent; source: view.covers[index % view.covers.length]; asynchronous: true; fillMode: Image.PreserveAspectCrop }
                    }
                }
            }
        }
    }
}
)";

using bench::FrameLog;
using bench::wait_ms;
using bench::flings;
using bench::next_frame_ms;
using bench::compare_flings;
using bench::wait_for;

template <class T> T* find_item(QQuickItem* under) {
    if (!under) return nullptr;
    if (auto* t = qobject_cast<T*>(under)) return t;
    for (QQuickItem* child : under->childItems())
        if (T* t = find_item<T>(child)) return t;
    return nullptr;
}

Home* live_home() {
    auto* main = qobject_cast<Main*>(VxRoute::inst()->get_current_scene());
    return main ? find_item<Home>(main) : nullptr;
}

// A card on screen whose cover is in: the next frame draws it.
bool shows_cover(FeaturedItem* card) {
    return card->is_on_screen() && card->cover() && card->cover()->status() == VxImage::LOADED;
}

int covers_shown(Home* home) {
    if (!home || !home->feed() || !home->feed()->list_view()) return 0;
    int n = 0;
    for (QQuickItem* item : home->feed()->list_view()->get_list_children())
        if (auto* card = qobject_cast<FeaturedItem*>(item); card && shows_cover(card)) ++n;
    return n;
}

// The first `count` entries of the fake's feed, as the feed cache holds a page.
QVariantMap fetch_feed(int count) {
    QVariantMap out;
    bool done = false;
    auto task = [&]() -> QCoro::Task<> {
        const VxResponse answer = co_await FeaturedNetwork::featured_list(0, count);
        if (answer.success) out = answer.json().value(QStringLiteral("data")).toObject().toVariantMap();
        done = true;
    };
    task();
    wait_for([&] { return done; }, 20000);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    bench::Sandbox sandbox;

    fake::FakeService fake;
    if (!fake.start() || !fake.start_second_port()) return 1;
    fake.set_featured_count(kEntries);
    VxContext* ctx = VxContext::inst();
    ctx->load();
    ctx->guide_show = true;
    ctx->open_times = 5;
    ctx->scene_preload_lock = ctx->app_version; // no warm-up: this version has warmed already
    ctx->account_token = fake.issue_token(QStringLiteral("user-1"));
    ctx->save();
    VxCache::inst()->load();

    QQmlEngine engine;
    VxWindow window;
    AppShell* root = bench::install_shell(engine, window, QSize(300, 1000));
    Env::BASE_URL = fake.api_base();
    Env::CDN_URL = fake.cdn_base();
    Env::CND_STATIC_URL = fake.static_base();
    window.show();
    FrameLog log(&window);
    QPointingDevice* device = QTest::createTouchDevice();

    const QVariantMap feed = fetch_feed(kEntries);
    const int cached = int(feed.value(QStringLiteral("featured")).toList().size());
    VxCache::inst()->save(CacheKeys::HOME, feed);

    // A first pass: the main page shown in place (a launched page waits beside the canvas for a
    // show of its own); the flings bring the covers of the feed into the download cache.
    VxRoute::inst()->restart(PageContants::MAIN);
    if (!wait_for([] { return live_home() != nullptr; }, 20000)) {
        std::fprintf(stderr, "no home tab within 20 s\n");
        return 1;
    }
    wait_for([] { return covers_shown(live_home()) >= 4; }, 20000);
    flings(window, log, device);
    flings(window, log, device);

    // The measured start: a new main page in place of the old; its home reads the cached feed.
    QElapsedTimer clock;
    double main_current = -1, first_cards = -1, first_covers = -1;
    QObject::connect(VxRoute::inst(), &VxRoute::current_scene_changed, &app, [&] {
        if (main_current < 0 && qobject_cast<Main*>(VxRoute::inst()->get_current_scene())) {
            main_current = double(clock.nsecsElapsed()) / 1e6;
        }
    });
    const int first_pass_covers = covers_shown(live_home());
    QObject* old_main = VxRoute::inst()->get_current_scene();
    // The feed's own refresh stored the service's first page: the cache holds all entries again.
    VxCache::inst()->save(CacheKeys::HOME, feed);
    wait_ms(500);
    clock.start();
    VxRoute::inst()->restart(PageContants::MAIN);
    wait_for([&] { return main_current >= 0 && VxRoute::inst()->get_current_scene() != old_main; }, 20000);
    Home* home = nullptr;
    wait_for([&] {
        home = live_home();
        return home && home->feed() && home->feed()->list_view() && !home->feed()->list_view()->get_list_children().isEmpty();
    }, 20000);
    first_cards = next_frame_ms(log, clock);
    wait_for([&] { return covers_shown(live_home()) >= 4; }, 20000);
    first_covers = next_frame_ms(log, clock);

    // The baseline's covers: the built-in works' pictures.
    QVariantList covers;
    for (const QString& id : HomeData::FaturedTaskIds()) covers << QUrl(QStringLiteral("qrc") + HomeData::cover_resource(id));
    QQmlComponent flick(&engine);
    flick.setData(kFlickable, QUrl());
    wait_ms(500);
    QElapsedTimer base_clock;
    base_clock.start();
    auto* view = qobject_cast<QQuickItem*>(flick.create());
    if (!view) {
        std::fprintf(stderr, "%s\n", qPrintable(flick.errorString()));
        return 1;
    }
    view->setProperty("covers", covers);
    view->setProperty("rows", kEntries);
    view->setParentItem(root);
    view->setZ(1000);
    const double base_first = next_frame_ms(log, base_clock);
    wait_for([&] {
        for (QQuickItem* img : view->findChildren<QQuickItem*>())
            if (img->inherits("QQuickImage") && img->property("status").toInt() == 1 && img->isVisible()) return true;
        return false;
    }, 10000);
    const double base_covers = next_frame_ms(log, base_clock);
    view->setVisible(false);

    std::printf("1. main page current to the home's first frame with covers (%d cached entries, window 300x1000)\n",
                cached);
    std::printf("  home tab : main current %7.1f ms, first cards %7.1f ms, covers shown %7.1f ms (from the restart)\n",
                main_current, first_cards, first_covers);
    const double ours_from_main = first_covers - main_current;
    std::printf("  (first pass: %d covers on screen after its flings)\n", first_pass_covers);
    std::printf("  home tab : main current -> covers %7.1f ms\n", ours_from_main);
    std::printf("  Flickable: creation -> first frame %7.1f ms, covers shown %7.1f ms\n", base_first, base_covers);
    std::printf("  ratio covers shown %.2f\n", ours_from_main / std::max(0.01, base_covers));

    std::printf("2. eight flings down the feed from the banner and the rows\n");
    compare_flings(
        window, log, device, "home tab (ours)", "cards",
        [&] { return home && home->feed() ? int(home->feed()->list_view()->get_list_children().size()) : 0; },
        [&] {
            if (home) home->setVisible(false);
        },
        view, "Flickable (baseline)");
    TaskManager::inst()->reset();
    return 0;
}
