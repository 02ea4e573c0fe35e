// The mine tab with 2,000 finished models, in one run:
//  1. from the tab's first selection to the first frame that shows cards, with the covers
//     already in the download cache (a first pass loaded them);
//  2. the frame intervals (p50, p99, worst) of a scripted series of flings down the models,
//     paging from the fake as it goes;
// both against a plain Qt Quick GridView of the same rows (a card with its cover from a local
// file and its label), and the ratios.
//
// Run it under a display with GL, e.g.: xvfb-run -a build/bench/bench_mine_tab

#include "engine/vx_qml.h"
#include "engine/vx_window.h"
#include "fake_service.h"
#include "prefab/app_shell.h"
#include "scripts/env.h"
#include "scripts/manager/task_manager.h"
#include "scripts/vx_context.h"
#include "widgets/common/vx_image.h"
#include "widgets/list/base_list.h"
#include "widgets/list/vx_list_view.h"
#include "widgets/mine/mine.h"
#include "widgets/task/task_item.h"
#include "bench_support.h"

#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMutex>
#include <QQmlEngine>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

Q_IMPORT_QML_PLUGIN(QuorbPlugin)
Q_IMPORT_QML_PLUGIN(VxEnginePlugin)

using namespace bench;

namespace {

constexpr int kTasks = 2000;

// Two columns of square cards with a cover and a label, as the models list shows them.
const char* kGridView = R"(
import QtQuick
GridView {
    id: view
    property url cover
    property int rows: 0
    anchors.fill: parent
    anchors.topMargin: 120
    cellWidth: width / 2
    cellHeight: width / 2
    model: rows
    delegate: Item {
        width: view.cellWidth; height: view.cellHeight
        Rectangle {
            anchors.fill: parent; anchors.margins: 8
            radius: 24; color: "#24212b"; clip: true
            Image { anchors.fill: parent; source: view.cover; asynchronous: true; fillMode: Image.PreserveAspectCrop }
            Rectangle {
                x: 12; y: 12; width: 90; height: 40; radius: 20; color: "#99301030"
                Text { anchors.centerIn: parent; text: "Model"; color: "white"; font.pixelSize: 22 }
            }
        }
    }
}
)";

int covers_shown(Mine* mine) {
    int n = 0;
    for (QQuickItem* item : mine->models_list()->get_list_children())
        if (auto* card = qobject_cast<TaskItem*>(item); card && card->cover() && card->cover()->has_texture()) ++n;
    return n;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    Sandbox sandbox;

    fake::FakeService fake;
    if (!fake.start() || !fake.start_second_port()) return 1;
    Env::BASE_URL = fake.api_base();
    Env::CDN_URL = fake.cdn_base();
    VxContext::inst()->account_token = fake.issue_token(QStringLiteral("user-1"));
    QVariantList records;
    for (int i = 0; i < kTasks; ++i) {
        const QString id = fake.create_task({{"task_type", "image_to_model"},
                                             {"image", QStringLiteral("https://images.example/b%1.png").arg(i)}});
        fake.set_task_status(id, QStringLiteral("success"), 100);
        records << fake.task(id).toVariantMap();
    }
    TaskManager::inst()->load_data(records);

    QQmlEngine engine;
    VxWindow window;
    AppShell* root = install_shell(engine, window, QSize(375, 667));
    window.show();
    FrameLog log(&window);
    QPointingDevice* device = QTest::createTouchDevice();
    auto mount = [&] { return mount_hidden<Mine>(engine, root, QStringLiteral("widgets/mine/mine")); };

    // A first pass brings the first pages' covers into the download cache.
    {
        Mine* mine = mount();
        mine->setVisible(true);
        wait_for([&] { return covers_shown(mine) >= 8; }, 15000);
        vx::free_node(mine);
        wait_ms(300);
    }

    std::printf("1. first selection to the first frame with cards (%d models, window 375x667)\n", kTasks);
    std::vector<double> ours_first, ours_covers, grid_first;
    Mine* mine = first_frames(
        log, mount, [](Mine* m) { return !m->models_list()->get_list_children().isEmpty(); },
        [](Mine* m) { return covers_shown(m) >= 4; }, ours_first, ours_covers);
    // The grid view: its first frame holds its cards.
    QImage cover(512, 512, QImage::Format_RGB32);
    cover.fill(QColor(190, 90, 150));
    const QString cover_file = sandbox.dir.filePath("cover.png");
    cover.save(cover_file);
    QQuickItem* view = baseline_first_frames(
        engine, kGridView, {{"cover", QUrl::fromLocalFile(cover_file)}, {"rows", kTasks}}, root, log, grid_first);
    const double first_ours = percentile(ours_first, 50);
    const double first_grid = percentile(grid_first, 50);
    std::printf("  mine tab: first cards %7.1f ms, covers shown %7.1f ms (medians of 3)\n", first_ours,
                percentile(ours_covers, 50));
    std::printf("  GridView: first cards %7.1f ms\n", first_grid);
    std::printf("  ratio first cards %.2f\n", first_ours / std::max(0.01, first_grid));

    std::printf("2. eight flings down the models, paging as they go\n");
    compare_flings(
        window, log, device, "mine tab (ours)", "cards", [&] { return int(mine->models_list()->get_list_children().size()); },
        [&] { vx::free_node(mine); }, view, "GridView (baseline)");
    TaskManager::inst()->reset();
    return 0;
}
