// The create side on screen, in one run:
//  1. the create page, from the tap on the main page's create tab to the first frame that shows
//     it, against a push of an empty page through the same router (ratio);
//  2. a grid of 500 finished model cards whose covers are already in the download cache: the
//     time to the first frame and the frame intervals of a scripted fling (p50, p99, worst),
//     against a plain Qt Quick GridView showing the same pictures (ratios).
// Each measure is the median of a few rounds.
//
// Run it under a display with GL, e.g.: xvfb-run -a build/bench/bench_create [rounds]

#include "engine/vx_layout_loader.h"
#include "engine/vx_qml.h"
#include "engine/vx_window.h"
#include "platform/secret_store/memory_secret_store.h"
#include "platform/secret_store/secret_store.h"
#include "prefab/app_shell.h"
#include "prefab/vx_route.h"
#include "scripts/data/page_contants.h"
#include "scripts/data/task_info.h"
#include "scripts/data/vx_constants.h"
#include "scripts/manager/asset_manager.h"
#include "scripts/manager/task_manager.h"
#include "scripts/env.h"
#include "widgets/common/vx_page_base.h"
#include "widgets/list/base_list.h"
#include "widgets/task/task_item.h"
#include "bench_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QMutex>
#include <QPainter>
#include <QQmlAbstractUrlInterceptor>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

#ifdef QUORB_STATIC_QML_PLUGINS
Q_IMPORT_QML_PLUGIN(QuorbPlugin)
Q_IMPORT_QML_PLUGIN(VxEnginePlugin)
#endif

using namespace bench;

namespace {

constexpr int kCards = 500;

const char* kEmptyPage = R"(
import QtQuick
import Quorb
VxPageBase { width: 750; height: 1334 }
)";

// The baseline grid: the same covers, square cells in two columns, as the model cards are.
const char* kGridView = R"(
import QtQuick
GridView {
    id: view
    property var files: []
    anchors.fill: parent
    cellWidth: width / 2
    cellHeight: cellWidth
    model: files.length
    delegate: Item {
        width: view.cellWidth; height: view.cellHeight
        Rectangle {
            anchors.fill: parent; anchors.margins: 12; radius: 24; color: "#24212b"; clip: true
            Image {
                anchors.fill: parent; fillMode: Image.PreserveAspectCrop; asynchronous: true
                source: "file://" + view.files[index]
            }
        }
    }
}
)";

template <class F> bool wait_until(F done, int max_ms = 10000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > max_ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    }
    return true;
}

// Milliseconds from `start` to the first frame swapped after `ready()` holds.
template <class F> double to_first_frame(FrameLog& log, qint64 start, F ready) {
    if (!wait_until(ready)) return -1;
    const qint64 seen = log.frames();
    if (!wait_until([&] { return log.frames() > seen; })) return -1;
    return double(log.now() - start) / 1e6;
}

QImage cover_picture(int i) {
    QImage image(512, 512, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((i * 37) % 360, 120, 90));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor::fromHsv((i * 37 + 180) % 360, 90, 230));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(256, 270), 150 + i % 40, 150);
    return image;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

    QTemporaryDir dir;
    qputenv("QUORB_DATA_DIR", dir.path().toUtf8());
    // Nothing here may reach a network: the hosts point at a closed local port.
    Env::BASE_URL = QStringLiteral("http://127.0.0.1:9/api");
    Env::CDN_URL = QStringLiteral("http://127.0.0.1:9/cdn");
    Env::CND_STATIC_URL = QStringLiteral("http://127.0.0.1:9/static");
    SecretStore::install(std::make_unique<MemorySecretStore>());
    const QString empty_file = dir.filePath("bench_empty_page.qml");
    {
        QFile f(empty_file);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        f.write(kEmptyPage);
    }
    QQmlEngine engine;
    Redirect redirect;
    redirect.serve(PageContants::scene_path(PageContants::PRIVACY), empty_file);
    engine.addUrlInterceptor(&redirect);
    VxWindow window;
    AppShell* root = install_shell(engine, window, QSize(375, 667));
    window.show();
    FrameLog log(&window);
    VxRoute* route = VxRoute::inst();
    route->restart(PageContants::MAIN);
    wait_ms(1000);
    if (!route->get_scene(PageContants::MAIN)) {
        std::fprintf(stderr, "the main page was not built\n");
        return 1;
    }
    auto settled = [route](int page) {
        auto* p = qobject_cast<VxPageBase*>(route->get_current_scene());
        return route->is_current(page) && p && !p->is_playing();
    };

    // 1. The create tab sits third of four in the tab bar at the bottom of the window.
    std::printf("1. opening the create page (window 375x667), median of %d\n", rounds);
    const QPoint create_tab(window.width() * 5 / 8, window.height() - 28);
    std::vector<double> create_ms, empty_ms;
    for (int i = 0; i < rounds; ++i) {
        qint64 start = log.now();
        QTest::mouseClick(&window, Qt::LeftButton, {}, create_tab);
        const double c = to_first_frame(log, start, [&] { return route->is_current(PageContants::NEW_CREATE); });
        if (c < 0) {
            std::fprintf(stderr, "the create tab did not open the create page\n");
            return 1;
        }
        create_ms.push_back(c);
        wait_until([&] { return settled(PageContants::NEW_CREATE); });
        wait_ms(300);
        route->pop();
        wait_until([&] { return settled(PageContants::MAIN); });
        wait_ms(300);

        start = log.now();
        route->push(PageContants::PRIVACY);
        empty_ms.push_back(to_first_frame(log, start, [&] { return route->is_current(PageContants::PRIVACY); }));
        wait_until([&] { return settled(PageContants::PRIVACY); });
        route->pop();
        wait_until([&] { return settled(PageContants::MAIN); });
        wait_ms(300);
    }
    std::printf("  create page %.1f ms, empty page %.1f ms, ratio %.2f\n", median(create_ms), median(empty_ms),
                median(create_ms) / std::max(0.01, median(empty_ms)));
    route->restart(PageContants::MAIN);
    wait_ms(500);

    // 2. Finished model cards, their covers in the download cache.
    std::printf("2. %d finished model cards, covers cached, median of %d\n", kCards, rounds);
    QVariantList tasks;
    QStringList files;
    AssetManager cache;
    for (int i = 0; i < kCards; ++i) {
        const QString id = QStringLiteral("00000000-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0'));
        const QString url = QStringLiteral("http://127.0.0.1:9/cdn/files/%1/rendered.webp").arg(id);
        const QString path = cache.get_info(url, id, AssetManager::COVER).save_to;
        QDir().mkpath(QFileInfo(path).absolutePath());
        cover_picture(i).save(path, "WEBP", 80);
        files << path;
        tasks << QVariantMap{{"task_id", id}, {"status", "success"},
                             {"input", QVariantMap{{"task_type", "image_to_model"}}},
                             {"output", QVariantMap{{"rendered_image", url}}}};
    }
    const QList<TaskInfo*> infos = TaskManager::inst()->load_data(tasks);
    VxLayoutLoader& loader = VxLayoutLoader::of(&engine);
    QPointingDevice* device = QTest::createTouchDevice();
    QQuickItem* main_page = route->get_scene(PageContants::MAIN);

    std::vector<double> ours_first, ours_build, grid_first, ours_p99, grid_p99;
    std::vector<double> ours_all, grid_all;
    for (int r = 0; r < rounds; ++r) {
        if (main_page) main_page->setVisible(false);
        // Ours: the grid list with the cards the typed list view would build.
        qint64 start = log.now();
        auto* list = qobject_cast<BaseList*>(loader.instantiate(QStringLiteral("widgets/list/base_list"), {{"columns", 2}}));
        list->setParent(root);
        list->setZ(1000);
        vx::add_child(root, list);
        list->setSize(root->size());
        QElapsedTimer build;
        build.start();
        for (TaskInfo* info : infos) {
            auto* card = qobject_cast<TaskItem*>(loader.instantiate(QStringLiteral("widgets/task/task_item"), {}, false));
            card->set_info(info);
            card->type = VxConstants::MINE;
            list->add_list_item(card);
        }
        ours_build.push_back(double(build.nsecsElapsed()) / 1e6);
        ours_first.push_back(to_first_frame(log, start, [] { return true; }));
        wait_ms(1500);
        const auto v = fling(window, log, device);
        ours_p99.push_back(percentile(v, 99));
        ours_all.insert(ours_all.end(), v.begin(), v.end());
        vx::free_node(list);
        wait_ms(300);

        // The baseline.
        start = log.now();
        QQmlComponent component(&engine);
        component.setData(kGridView, QUrl());
        auto* grid = qobject_cast<QQuickItem*>(component.create());
        grid->setProperty("files", files);
        grid->setParentItem(root);
        grid->setZ(1000);
        grid_first.push_back(to_first_frame(log, start, [] { return true; }));
        wait_ms(1500);
        const auto g = fling(window, log, device);
        grid_p99.push_back(percentile(g, 99));
        grid_all.insert(grid_all.end(), g.begin(), g.end());
        delete grid;
        wait_ms(300);
    }
    report("model cards (ours)", ours_all);
    report("GridView (baseline)", grid_all);
    std::printf("  first frame: ours %.1f ms (building the cards %.1f ms of it), GridView %.1f ms, ratio %.2f\n",
                median(ours_first), median(ours_build), median(grid_first),
                median(ours_first) / std::max(0.01, median(grid_first)));
    std::printf("  p99 while flung: ours %.2f ms, GridView %.2f ms, ratio %.2f\n", median(ours_p99), median(grid_p99),
                median(ours_p99) / std::max(0.01, median(grid_p99)));
    VxRoute::reset();
    return 0;
}
