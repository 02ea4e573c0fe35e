// The lists on screen, in one run:
//  1. a grid list of 1,000 tiles and a waterfall of 1,000 tiles, each flung by the same scripted
//     touch gesture; the frame intervals of the fling (p50, p99, worst) against a plain Qt Quick
//     GridView and a Flickable holding the same tiles;
//  2. decoding a thumb-hash placeholder against QImage decoding a PNG of the same size;
//  3. 45 flow entries (the home feed's built-in page) built in batches (10 a time, a frame's
//     pause after every third batch): the longest frame and the time from the first item to the
//     last, against building all 45 in one frame.
//
// Run it under a display with GL, e.g.: xvfb-run -a build/bench/bench_lists

#include "engine/vx_frame_clock.h"
#include "engine/vx_layout_loader.h"
#include "engine/vx_qml.h"
#include "engine/vx_window.h"
#include "fake_service.h"
#include "prefab/app_shell.h"
#include "scripts/env.h"
#include "scripts/manager/vx_cache.h"
#include "thumb_hash_encoder.h"
#include "widgets/common/thumb_hash.h"
#include "widgets/common/vx_box.h"
#include "widgets/list/base_list.h"
#include "widgets/list/vx_flow_view.h"
#include "widgets/list/water_flow.h"
#include "bench_support.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QMutex>
#include <QQmlAbstractUrlInterceptor>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

#ifdef QUORB_STATIC_QML_PLUGINS
// Times list scrolling, placeholder decoding and feed building one after another, in one process
// and one window. The tile is written to a file in the sandbox and served under the name
// bench/tile, so the lists under test and the plain Qt Quick views build the same QML. The window,
// root item, frame log and touch device are shared throughout, which is why a view is removed and
// the event loop left to settle before the next one is measured. The redirect has to be in place
// before the first tile is asked for by name, and the fake service and the built-in feed before
// the first flow view exists.
Q_IMPORT_QML_PLUGIN(QuorbPlugin)
Q_IMPORT_QML_PLUGIN(VxEnginePlugin)
#endif

using namespace bench;

namespace {

// One tile, the same everywhere: a card with a picture block and two lines of text.
const char* kTile = R"(
import QtQuick
Rectangle {
    property int index: 0
    property string list_item_class: "RecommendImgItem"
    property string url
    property var thumb_hash
    implicitWidth: 300
    implicitHeight: 260 + (index % 5) * 40
    radius: 24
    color: "#24212b"
    Rectangle { x: 16; y: 16; width: parent.width - 32; height: parent.height - 110; radius: 16; color: Qt.hsla((index % 12) / 12, 0.5, 0.5, 1) }
    Text { x: 20; y: parent.height - 84; text: "Tile " + parent.index; color: "#f2f0f7"; font.pixelSize: 30 }
    Text { x: 20; y: parent.height - 44; text: "A line of secondary text"; color: "#9d98aa"; font.pixelSize: 22 }
}
)";

// GridView builds delegates just for the cells near the viewport, so a fling includes the cost of
// creating them. The tile learns its index in onLoaded, and its height and colour follow from that
// through their bindings.
const char* kGridView = R"(
import QtQuick
GridView {
    id: view
    property Component tile
    anchors.fill: parent
    cellWidth: width / 2
    cellHeight: 300
    model: 1000
    delegate: Item {
        width: view.cellWidth; height: view.cellHeight
        Loader { sourceComponent: view.tile; x: 16; width: parent.width - 32; onLoaded: item.index = index }
    }
}
)";

// Repeaters build all 1,000 tiles up front, so a fling here only moves existing items. The inner
// index hides the outer one, hence col: the third tile of the right column gets 2 * 2 + 1 = 5.
// Across, 32 + 334 + 18 + 334 = 718, which leaves an equal margin of 32 on a canvas 750 wide.
const char* kFlickable = R"(
import QtQuick
Flickable {
    id: flick
    property Component tile
    anchors.fill: parent
    contentHeight: row.height
    Row {
        id: row
        x: 32
        spacing: 18
        Repeater {
            model: 2
            Column {
                property int col: index
                spacing: 18
                Repeater {
                    model: 500
                    Loader { sourceComponent: flick.tile; width: 334; onLoaded: item.index = index * 2 + parent.col }
                }
            }
        }
    }
}
)";

} // namespace

// The ratios are printed and not judged: a slow result still exits with 0.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    Sandbox sandbox;
    const QString tile_file = sandbox.dir.filePath("bench_tile.qml");
    {
        // The inner scope closes the file, which flushes it to disk before the engine reads it.
        QFile f(tile_file);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        f.write(kTile);
    }
    QQmlEngine engine;
    Redirect redirect;
    redirect.serve(QStringLiteral("bench/tile"), tile_file);
    engine.addUrlInterceptor(&redirect);
    VxWindow window;
    AppShell* root = install_shell(engine, window, QSize(375, 667));
    window.show();
    FrameLog log(&window);
    QPointingDevice* device = QTest::createTouchDevice();
    // A small spinner keeps frames coming, so that every frame is measured, moving or not.
    QQmlComponent spin(&engine);
    spin.setData("import QtQuick\nRectangle { x: 700; y: 4; width: 40; height: 40; color: '#7b5cff'; z: 100;"
                 " RotationAnimation on rotation { from: 0; to: 360; duration: 1000; loops: Animation.Infinite } }",
                 QUrl());
    auto* spinner = qobject_cast<QQuickItem*>(spin.create());
    spinner->setParentItem(root);
    VxLayoutLoader& loader = VxLayoutLoader::of(&engine);
    // The baselines take this component by pointer, so it has to outlive their views.
    QQmlComponent tile(&engine, QUrl::fromLocalFile(tile_file));

    std::printf("1. flinging 1,000 tiles (window 375x667)\n");
    // The index is set before the tile is added, because the height depends on it: index 7 gives
    // 260 + 2 * 40 = 340, and the list receives the tile at that height.
    auto fill = [&](BaseList* list) {
        for (int i = 0; i < 1000; ++i) {
            QQuickItem* t = loader.instantiate(QStringLiteral("bench/tile"));
            t->setProperty("index", i);
            list->add_list_item(t);
        }
    };
    // Building the 1,000 tiles and the first layout fall into the one-second wait, ahead of the
    // fling. The wait after freeing keeps the clean-up out of the next run.
    auto run_list = [&](const char* layout, const char* name, const QVariantMap& props) {
        auto* list = qobject_cast<BaseList*>(loader.instantiate(QString::fromLatin1(layout), props));
        list->setParent(root);
        vx::add_child(root, list);
        list->setSize(root->size());
        fill(list);
        wait_ms(1000);
        const std::vector<double> v = fling(window, log, device);
        report(name, v);
        vx::free_node(list);
        wait_ms(300);
        return v;
    };
    auto run_baseline = [&](const char* qml, const char* name) {
        QQmlComponent c(&engine);
        c.setData(qml, QUrl());
        auto* view = qobject_cast<QQuickItem*>(c.create());
        // The Loaders have nothing to load until this is set; for the Flickable all 1,000 tiles
        // are built inside this call, before the measured fling.
        view->setProperty("tile", QVariant::fromValue(&tile));
        view->setParentItem(root);
        wait_ms(1000);
        const std::vector<double> v = fling(window, log, device);
        report(name, v);
        delete view;
        wait_ms(300);
        return v;
    };
    const auto grid = run_list("widgets/list/base_list", "grid list (ours)", {{"columns", 2}});
    const auto grid_view = run_baseline(kGridView, "GridView (baseline)");
    const auto flow = run_list("widgets/list/water_flow", "waterfall (ours)", {});
    const auto flick = run_baseline(kFlickable, "Flickable (baseline)");
    // Above 1 the list under test is slower: 20 ms against 16 ms prints 1.25. The floor of 0.01
    // avoids a division by zero.
    std::printf("  ratio p99: grid %.2f, waterfall %.2f\n", percentile(grid, 99) / std::max(0.01, percentile(grid_view, 99)),
                percentile(flow, 99) / std::max(0.01, percentile(flick, 99)));

    std::printf("2. a placeholder against a PNG of its size\n");
    QImage picture(85, 100, QImage::Format_RGB32);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 85; ++x) picture.setPixelColor(x, y, QColor::fromHsv((x * 3 + y) % 360, 160, 200));
    // The record and the PNG are both made before the clock starts, so the loops time decoding
    // alone.
    const QVariantMap record = fake::thumb_hash_record(picture).toVariantMap();
    QByteArray png;
    {
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        picture.save(&b, "PNG");
    }
    const int n = 2000;
    QElapsedTimer t;
    t.start();
    // Adding up the widths and printing a remainder of the sum keeps the decoded results in use.
    qint64 sink = 0;
    for (int i = 0; i < n; ++i) sink += ThumbHash::decode_record(record).width();
    // Nanoseconds to microseconds per decode: 100 ms for 2,000 runs is 50 us.
    const double thumb_us = double(t.nsecsElapsed()) / 1e3 / n;
    t.restart();
    for (int i = 0; i < n; ++i) sink += QImage::fromData(png, "PNG").width();
    const double png_us = double(t.nsecsElapsed()) / 1e3 / n;
    std::printf("  thumb hash 85x100 %.1f us, PNG 85x100 %.1f us, ratio %.2f (%lld)\n", thumb_us, png_us,
                thumb_us / png_us, static_cast<long long>(sink % 7));

    std::printf("3. 45 flow entries\n");
    // The home feed's built-in entries: no network on the way (its refresh goes to the fake).
    fake::FakeService fake;
    fake.start();
    Env::BASE_URL = fake.api_base();
    QVariantList entries;
    for (int i = 0; i < 45; ++i) entries << QVariantMap{{"fid", QString::number(i)}};
    // The lambda keeps its own copy of the entries, and has_more is false, so the page of 45 is
    // marked as the last.
    VxFlowView::set_builtin_feed_provider([entries] {
        return QVariantMap{{"featured", entries}, {"has_more", false}};
    });
    // From the first item placed to the 45th, and the longest frame meanwhile.
    struct Span {
        QElapsedTimer clock;
        qint64 first = -1, last = -1;
        // The first time is kept once set, while a later 45 overwrites the last.
        void on_size(int n) {
            if (n == 1 && first < 0) first = clock.nsecsElapsed();
            if (n == 45) last = clock.nsecsElapsed();
        }
        // A result of 0 means that one end was not seen, for example when the list did not reach
        // 45 items in time.
        double ms() const { return first < 0 || last < 0 ? 0.0 : double(last - first) / 1e6; }
    };
    QQmlComponent fc(&engine);
    // Created hidden, so the clock, the size connection and the recording are ready before it is
    // shown.
    fc.setData("import QtQuick\nimport Quorb\nVxFlowView { visible: false; list_type: VxConstants.HOME;"
               " item_res: \"bench/tile\" }",
               QUrl());
    std::vector<double> batched_worst, batched_spans, once_worst, once_spans;
    // Both ways of building run in the same round, so a slow spell of the machine tends to touch
    // both.
    for (int round = 0; round < 5; ++round) {
        VxCache::inst()->clear_all(); // the built-in page, not the refresh's stored one
        auto* flow_view = qobject_cast<VxFlowView*>(fc.create());
        vx::ready_tree(flow_view);
        flow_view->setParent(root);
        vx::add_child(root, flow_view);
        flow_view->setSize(root->size());
        wait_ms(300);
        Span batched_span;
        batched_span.clock.start();
        // The lambda refers to this round's span and has no context object, so the connection
        // lasts as long as the list does. The view must therefore be freed before the round ends.
        QObject::connect(flow_view->list_view(), &BaseList::on_list_size_changed,
                         [&](int n) { batched_span.on_size(n); });
        log.record(true);
        flow_view->setVisible(true);
        QElapsedTimer guard;
        guard.start();
        // Events are handled in slices of about 2 ms so that timers and frames go on between
        // batches; the guard gives up after 5 s.
        while (flow_view->list_view()->get_item_count() < 45 && guard.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        // Recording continues a little so that the frame drawing the last tiles is counted.
        wait_ms(200);
        log.record(false);
        batched_worst.push_back(worst(log.take()));
        batched_spans.push_back(batched_span.ms());
        vx::free_node(flow_view);
        wait_ms(300);

        auto* one = qobject_cast<WaterFlow*>(loader.instantiate(QStringLiteral("widgets/list/water_flow")));
        one->setParent(root);
        vx::add_child(root, one);
        one->setSize(root->size());
        wait_ms(300);
        Span single_span;
        single_span.clock.start();
        QObject::connect(one, &BaseList::on_list_size_changed, [&](int n) { single_span.on_size(n); });
        log.record(true);
        // Frames recorded while idle come first, so the long build falls between two logged
        // frames.
        wait_ms(100);
        // The loop does not return to the event loop, so the cost of all 45 tiles lands in one
        // frame interval.
        for (int i = 0; i < 45; ++i) one->add_list_item(loader.instantiate(QStringLiteral("bench/tile")));
        wait_ms(200);
        log.record(false);
        once_worst.push_back(worst(log.take()));
        once_spans.push_back(single_span.ms());
        vx::free_node(one);
        wait_ms(300);
    }
    // With the median of five rounds, a single disturbed round does not decide the result.
    std::printf("  in batches:   longest frame %6.2f ms, first to last item %6.2f ms (medians of 5)\n",
                percentile(batched_worst, 50), percentile(batched_spans, 50));
    std::printf("  in one frame: longest frame %6.2f ms, first to last item %6.2f ms\n", percentile(once_worst, 50),
                percentile(once_spans, 50));
    // Below 1, batching shortens the longest frame.
    std::printf("  ratio longest frame %.2f\n", percentile(batched_worst, 50) / std::max(0.01, percentile(once_worst, 50)));
    return 0;
}
