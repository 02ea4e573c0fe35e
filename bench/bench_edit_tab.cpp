// The edit tab with 200 saved scenes whose covers are files in the data folder, in one run:
//  1. from the tab's first selection to the first frame that shows scene tiles, and to the frame
//     where the first screen's covers show;
//  2. the frame intervals (p50, p99, worst) of a scripted series of flings down the grid, paging
//     from the store as it goes;
// both against a plain Qt Quick GridView of the same 200 covers, and the ratios.
//
// Run it under a display with GL, e.g.: xvfb-run -a build/bench/bench_edit_tab

#include "engine/vx_paths.h"
#include "engine/vx_qml.h"
#include "engine/vx_window.h"
#include "prefab/app_shell.h"
#include "scripts/manager/task_place_pagination_manager.h"
#include "widgets/edit/edit.h"
#include "widgets/edit/edit_back_ground_item.h"
#include "widgets/list/vx_list_view.h"
#include "bench_support.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest/QTest>

#include <cstdio>
#include <vector>

Q_IMPORT_QML_PLUGIN(QuorbPlugin)
Q_IMPORT_QML_PLUGIN(VxEnginePlugin)

using namespace bench;

namespace {

constexpr int kScenes = 200;

// Two columns of square tiles, each a cover from its own file, as the saved-scene grid shows.
const char* kGridView = R"(
import QtQuick
GridView {
    id: view
    property var covers: []
    anchors.fill: parent
    anchors.topMargin: 120
    cellWidth: width / 2
    cellHeight: width / 2
    model: covers
    delegate: Item {
        width: view.cellWidth; height: view.cellHeight
        Rectangle {
            anchors.fill: parent; anchors.margins: 9
            radius: 24; color: "#24212b"; clip: true
            Image { anchors.fill: parent; source: modelData; asynchronous: true; sourceSize: Qt.size(512, 512); fillMode: Image.PreserveAspectCrop }
        }
    }
}
)";

int tiles_with_cover(Edit* edit) {
    int n = 0;
    for (QQuickItem* item : edit->list_page()->get_list_children())
        if (auto* tile = qobject_cast<EditBackGroundItem*>(item); tile && !tile->image().isNull()) ++n;
    return n;
}

// A scene cover as the scene page writes them: a 720 x 720 JPEG.
QImage cover_picture(int i) {
    QImage image(720, 720, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 720, 720);
    g.setColorAt(0, QColor::fromHsv((i * 37) % 360, 120, 220));
    g.setColorAt(1, QColor::fromHsv((i * 37 + 120) % 360, 160, 90));
    p.fillRect(image.rect(), g);
    p.setBrush(QColor(255, 255, 255, 160));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRect(200 + i % 100, 220, 300, 300));
    return image;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("QUORB_DATA_DIR", dir.path().toUtf8());

    // 200 saved scenes, newest first, each with its cover in the data folder.
    const QString covers = vx::data_dir() + QStringLiteral("/task_place_covers");
    QDir().mkpath(covers);
    QVariantList cover_urls;
    for (int i = 0; i < kScenes; ++i) {
        const QString file = covers + QStringLiteral("/scene_%1.jpg").arg(i);
        cover_picture(i).save(file, "JPEG", 85);
        cover_urls << QUrl::fromLocalFile(file);
        TaskPlacePaginationManager::inst()->save_scene({{"id", QStringLiteral("scene_%1").arg(i)},
                                                        {"bg_index", i % 6 + 1},
                                                        {"light_index", 1},
                                                        {"cover", file},
                                                        {"list", QVariantList()},
                                                        {"tasks", QVariantList()}});
    }

    QQmlEngine engine;
    VxWindow window;
    AppShell* root = install_shell(engine, window, QSize(375, 667));
    window.show();
    FrameLog log(&window);
    QPointingDevice* device = QTest::createTouchDevice();
    auto mount = [&] { return mount_hidden<Edit>(engine, root, QStringLiteral("widgets/edit/edit")); };

    std::printf("1. first selection to the first frame with tiles (%d saved scenes, window 375x667)\n", kScenes);
    std::vector<double> ours_first, ours_covers, grid_first;
    Edit* edit = first_frames(
        log, mount, [](Edit* e) { return e->list_page()->get_list_children().size() > 1; },
        [](Edit* e) { return tiles_with_cover(e) >= 4; }, ours_first, ours_covers);
    QQuickItem* view = baseline_first_frames(engine, kGridView, {{"covers", cover_urls}}, root, log, grid_first);
    const double first_ours = percentile(ours_first, 50);
    const double first_grid = percentile(grid_first, 50);
    std::printf("  edit tab: first tiles %7.1f ms, covers shown %7.1f ms (medians of 3)\n", first_ours,
                percentile(ours_covers, 50));
    std::printf("  GridView: first tiles %7.1f ms\n", first_grid);
    std::printf("  ratio first tiles %.2f\n", first_ours / std::max(0.01, first_grid));

    std::printf("2. eight flings down the grid, paging as it goes\n");
    compare_flings(
        window, log, device, "edit tab (ours)", "tiles", [&] { return int(edit->list_page()->get_list_children().size()); },
        [&] { vx::free_node(edit); }, view, "GridView (baseline)");
    return 0;
}
