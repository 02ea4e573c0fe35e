// A composed scene of ten big models, against the same ten models in a plain 3D view.
//
// Ten finished tasks at the fake, each with a generated 100,000-triangle model, are downloaded
// into the model cache first. Then, in one run and for each round:
// - placing the ten from their cached files through the placement add-on (entities on a stage
//   node, the camera rig on its controller), against reading them with the app's glTF loader and
//   building them with the same scene builder into a plain node of the same View3D: the GUI
//   thread's longest gap between two frames (its frame clock, a spinning item keeps frames
//   coming) from the first request until every model is in and drawn, and that time itself;
// - the frame time (50th and 99th percentile) while orbiting for 240 frames: a one-finger drag a
//   frame through the camera controller, against turning the plain node a frame;
// - saving that scene through the saved-scene store and reopening it (the record read back from
//   disk, its ten entities placed and loaded again), against reading the same ten GLBs alone.
//
// The first round is cold (the model material's first use compiles its shaders, on the add-on
// side, which goes first); the ratios are of the warm rounds' medians.
//
// Run it under a display with GL: xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_task_place [warm rounds]

#include "addons/Scenewright/vx_camera_controller.h"
#include "addons/Scenewright/vx_entity_3d.h"
#include "addons/Scenewright/vx_entity_manager.h"
#include "addons/Scenewright/vx_game_manager.h"
#include "engine/vx_3d.h"
#include "engine/vx_frame_clock.h"
#include "engine/vx_gltf_builder.h"
#include "engine/vx_gltf_loader.h"
#include "engine/vx_qml.h"
#include "fake_service.h"
#include "scenes/task_place/task_place.h"
#include "scenes/task_place/task_place_scene.h"
#include "scripts/env.h"
#include "scripts/manager/asset_manager.h"
#include "scripts/manager/task_manager.h"
#include "scripts/manager/task_place_pagination_manager.h"
#include "scripts/vx_context.h"
#include "bench_support.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMutex>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>
#include <cstdio>
#include <vector>

#ifdef QUORB_STATIC_QML_PLUGINS
Q_IMPORT_QML_PLUGIN(QuorbPlugin)
Q_IMPORT_QML_PLUGIN(VxEnginePlugin)
#endif

namespace {

constexpr int kModels = 10;
constexpr int kOrbitFrames = 240;

const char* kScene = R"(
import QtQuick
import QtQuick3D

Item {
    width: 750
    height: 1000
    property alias view: view
    property alias rig: rig
    property alias camera: camera
    property alias stage: stage
    property alias turntable: turntable
    View3D {
        id: view
        anchors.fill: parent
        environment: SceneEnvironment { clearColor: "#16151d"; backgroundMode: SceneEnvironment.Color }
        Node {
            id: rig
            PerspectiveCamera { id: camera }
        }
        DirectionalLight { eulerRotation: Qt.vector3d(-40, -30, 0); brightness: 1.5 }
        Node { id: stage }
        Node { id: turntable }
    }
    // Keeps frames coming, so a stall of the GUI thread shows as a gap.
    Rectangle {
        width: 40; height: 40; color: "#7b5cff"
        RotationAnimation on rotation { from: 0; to: 360; duration: 1000; loops: Animation.Infinite }
    }
}
)";

// The GUI thread's frames and the drawn ones, timed.
class FrameTimes : public bench::GuiFrameTimes {
public:
    using GuiFrameTimes::GuiFrameTimes;
    double first_swap_after(double t) {
        QMutexLocker lock(&mutex);
        for (double s : swapped)
            if (s > t) return s;
        return -1;
    }
};

void pump(int ms) { bench::wait_ms(ms); }

template <class F> void pump_until(QQuickWindow& window, F done) {
    while (!done()) {
        window.update();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
}

struct Load {
    double done_ms = 0;        // until every model is in and a frame shows it
    double longest_gap_ms = 0; // between two frames of the GUI thread
    double longest_stall_ms = 0; // of the GUI thread's event loop (a 1 ms timer)
};

// The longest time the GUI thread's event loop was kept from running, whatever the render
// thread does meanwhile.
class StallMeter {
public:
    explicit StallMeter(FrameTimes& times) : _times(times) {
        _ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&_ticker, &QTimer::timeout, [this] { tick(); });
        _last = _times.now();
        _ticker.start(1);
    }
    double stop() {
        tick();
        _ticker.stop();
        return _worst;
    }

private:
    void tick() {
        const double now = _times.now();
        _worst = std::max(_worst, now - _last);
        _last = now;
    }
    FrameTimes& _times;
    QTimer _ticker;
    double _last = 0, _worst = 0;
};

struct Orbit {
    double p50 = 0, p99 = 0;
};

// Waits until `ready()` holds, then for a frame drawn after; the GUI thread's longest gap over
// the whole time.
template <class F> Load measure_load(QQuickWindow& window, FrameTimes& times, double start, StallMeter& stall, F ready) {
    pump_until(window, ready);
    const double in = times.now();
    double drawn = -1;
    pump_until(window, [&] { return (drawn = times.first_swap_after(in)) >= 0; });
    if (qEnvironmentVariableIsSet("BENCH_TRACE")) {
        bench::print_gaps(times.gui, start, drawn, 40);
        bench::print_gaps(times.swaps(), start, drawn, 40, "swap ");
        std::fprintf(stderr, "  in at %.1f, drawn at %.1f\n", in - start, drawn - start);
    }
    return {drawn - start, times.longest_gap(start, drawn), stall.stop()};
}

// 240 frames, `step(frame)` run on the GUI thread before each; the intervals between swaps.
template <class F> Orbit orbit(QQuickWindow& window, FrameTimes& times, F step) {
    const size_t first = times.swaps().size();
    int frames = 0;
    QMetaObject::Connection c = QObject::connect(&window, &QQuickWindow::afterAnimating, &window, [&] {
        step(frames);
        ++frames;
    });
    pump_until(window, [&] { return frames >= kOrbitFrames; });
    QObject::disconnect(c);
    const std::vector<double> swaps = times.swaps();
    std::vector<double> deltas;
    for (size_t i = first + 1; i < swaps.size(); ++i) deltas.push_back(swaps[i] - swaps[i - 1]);
    return {bench::percentile(deltas, 50), bench::percentile(deltas, 99)};
}

// The median frame interval of 60 frames of the stage as it stands.
double idle_frame(QQuickWindow& window, FrameTimes& times) {
    const size_t first = times.swaps().size();
    pump_until(window, [&] { return times.swaps().size() >= first + 60; });
    const std::vector<double> swaps = times.swaps();
    std::vector<double> deltas;
    for (size_t i = first + 1; i < swaps.size(); ++i) deltas.push_back(swaps[i] - swaps[i - 1]);
    return bench::median(deltas);
}

QVector3D slot(int i) { return QVector3D(float(i % 5) * 1.6f - 3.2f, 0, float(i / 5) * 1.8f - 0.9f); }

bool all_loaded(const QList<VXEntity3D*>& entities) {
    if (entities.size() != kModels) return false;
    for (VXEntity3D* e : entities)
        if (!e || e->is_loading) return false;
    return true;
}

void clear_entities() {
    VXEntityManager::get_instance()->clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The ten files read by the app's loader alone, nothing built.
double read_alone(QObject* context, const QStringList& paths) {
    QElapsedTimer t;
    t.start();
    int done = 0;
    for (const QString& path : paths)
        VxGltfLoader::inst().load(path, context, [&](const VxGltfReader::Result& r) {
            if (!r.ok()) std::fprintf(stderr, "read failed: %s\n", qPrintable(r.error));
            ++done;
        });
    while (done < paths.size()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return double(t.nsecsElapsed()) / 1e6;
}

struct Round {
    double idle_frame_ms = 0; // the empty stage's frame interval (median)
    double app_create_ms = 0; // the ten entities made (before any file is read)
    Load app, plain;
    Orbit app_orbit, plain_orbit;
    double save_ms = 0, reopen_ms = 0, read_ms = 0;
    int faces = 0;
};

// Each round's pair, the first round (cold: the first use of the model material, which the
// add-on side pays) apart; the ratio of the medians of the warm rounds.
void report_row(const char* what, const std::vector<double>& app, const std::vector<double>& plain, const char* unit) {
    std::printf("  %-34s", what);
    for (size_t i = 0; i < app.size(); ++i) std::printf(" %8.1f/%-8.1f%s", app[i], plain[i], i == 0 ? " |" : "");
    const std::vector<double> warm_app(app.begin() + 1, app.end()), warm_plain(plain.begin() + 1, plain.end());
    std::printf("  %s; warm median ratio %.2f\n", unit, bench::median(warm_app) / std::max(1e-6, bench::median(warm_plain)));
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // A cold round first, then the warm ones.
    const int rounds = 1 + (argc > 1 ? std::max(1, atoi(argv[1])) : 3);
    bench::Sandbox sandbox;

    fake::FakeService fake;
    if (!fake.start()) return 1;
    fake.set_model_slices(1, 0);
    Env::BASE_URL = fake.api_base();
    Env::CDN_URL = fake.cdn_base();
    VxContext::inst()->account_token = fake.issue_token(QStringLiteral("user-1"));

    // Ten finished tasks with 100k-triangle models, their files brought into the model cache.
    QList<QSharedPointer<VXAsset3D>> assets;
    QStringList paths;
    for (int i = 0; i < kModels; ++i) {
        const QString id = fake.create_task({{"task_type", "image_to_model"},
                                             {"image", QStringLiteral("https://images.example/p%1.png").arg(i)},
                                             {"face_limit", 100000},
                                             {"texture_size", 1024}});
        fake.set_task_status(id, QStringLiteral("success"), 100);
        fake.set_task_model(id, fake::FakeService::ModelKind::Dense);
        TaskManager::inst()->load_data(QVariantList{fake.task(id).toVariantMap()});
        auto asset = TaskPlace::asset_of(TaskManager::inst()->get_info(id));
        if (!asset) return 1;
        assets << asset;
    }
    {
        int done = 0;
        for (const auto& asset : std::as_const(assets)) {
            [](QSharedPointer<VXAsset3D> a, QStringList* out, int* count) -> QCoro::Task<> {
                const QString path = co_await AssetManager::inst()->aio_download(a->model_url, a->task_id, AssetManager::MODEL);
                out->append(path);
                ++*count;
            }(asset, &paths, &done);
        }
        while (done < kModels) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (paths.contains(QString())) {
            std::fprintf(stderr, "a model did not download\n");
            return 1;
        }
    }

    QQmlEngine engine;
    vx::prepare_qml_engine(engine);
    QQuickWindow window;
    QQuickItem* root = bench::load_scene(engine, window, kScene, QUrl(QStringLiteral("qrc:/bench_task_place.qml")), QSize(375, 500));
    if (!root) return 1;
    window.show();
    VxFrameClock::inst().attach_window(&window);
    auto node = [&](const char* name) { return root->property(name).value<QObject*>(); };
    QObject* stage = node("stage");
    QObject* rig = node("rig");
    QObject* camera = node("camera");
    QObject* turntable = node("turntable");
    auto* view = qobject_cast<QQuickItem*>(node("view"));

    VXGameManager* game = VXGameManager::get_instance();
    VXEntityManager* manager = VXEntityManager::get_instance();
    game->set_current_scene_root(stage);
    game->view = view;
    game->current_camera = camera;
    manager->set_root(stage);
    pump(500);

    std::vector<Round> results;
    for (int round = 0; round < rounds; ++round) {
        Round r;
        FrameTimes times(&window);
        VXCameraController controller;
        controller.set_node(rig);
        controller.set_main_camera(camera);
        controller.target_look_at_target_position = {};
        controller.target_position = QVector3D(0, 3.4f, 7.3f);
        controller.calculate_look_at_target_rotation(true);
        game->current_camera_controller = &controller;
        pump(300);

        // 1. Through the add-on.
        r.idle_frame_ms = idle_frame(window, times);
        double start = times.now();
        auto app_stall = std::make_unique<StallMeter>(times);
        QMetaObject::Connection traced;
        if (qEnvironmentVariableIsSet("BENCH_TRACE"))
            traced = QObject::connect(manager, &VXEntityManager::entity_loaded, [&] { std::fprintf(stderr, "  built at %.1f\n", times.now() - start); });
        for (int i = 0; i < kModels; ++i) manager->create_entity3D_from_asset(assets[i], slot(i));
        r.app_create_ms = times.now() - start;
        r.app = measure_load(window, times, start, *app_stall, [&] { return all_loaded(manager->entities()); });
        QObject::disconnect(traced);
        r.faces = manager->get_total_faces();
        QList<QMatrix4x4> placed;
        for (VXEntity3D* e : manager->entities()) placed << e->get_render_transform();
        pump(300);
        r.app_orbit = orbit(window, times, [&](int) { controller._on_single_drag({QPointF(187, 250), QPointF(6, 0)}); });
        controller.end_gesture();
        pump_until(window, [&] { return !controller.is_moving(); });

        // Save, then reopen from what the store wrote.
        TaskPlacePaginationManager::inst()->clear_cache();
        TaskPlaceScene::SaveState state;
        QElapsedTimer t;
        t.start();
        const bool saved = TaskPlaceScene::save(state, manager->entity_list, QString(), 0, 0, 1767225600 + round);
        r.save_ms = double(t.nsecsElapsed()) / 1e6;
        if (!saved) {
            std::fprintf(stderr, "the scene was not saved\n");
            return 1;
        }
        clear_entities();
        pump(300);
        TaskPlacePaginationManager::inst()->clear_cache();
        t.restart();
        const QVariantMap record = TaskPlacePaginationManager::inst()->get_scene(QString::number(state.current_scene_id));
        const QList<VXEntity3D*> reopened = TaskPlaceScene::restore(record);
        pump_until(window, [&] { return all_loaded(reopened); });
        r.reopen_ms = double(t.nsecsElapsed()) / 1e6;
        clear_entities();
        pump(300);
        r.read_ms = read_alone(&app, paths);
        pump(300);
        game->current_camera_controller = nullptr;

        // 2. The same files, the same builder, a plain node, the same placements.
        start = times.now();
        auto plain_stall = std::make_unique<StallMeter>(times);
        int built = 0;
        QList<QObject*> models;
        for (int i = 0; i < kModels; ++i) {
            const QMatrix4x4 m = placed.value(i);
            VxGltfLoader::inst().load(paths[i], turntable, [&, m](const VxGltfReader::Result& result) {
                ++built;
                if (!result.ok()) return;
                QObject* model = VxGltfBuilder::build(result.scene, &engine);
                if (!model) return;
                QObject* holder = vx3d::create(&engine, QStringLiteral("Node"));
                vx3d::set_parent(holder, turntable);
                vx3d::set_local_transform(holder, m);
                vx3d::set_parent(model, holder);
                models << holder;
                if (qEnvironmentVariableIsSet("BENCH_TRACE")) std::fprintf(stderr, "  built at %.1f\n", times.now() - start);
            });
        }
        r.plain = measure_load(window, times, start, *plain_stall, [&] { return built == kModels; });
        pump(300);
        r.plain_orbit = orbit(window, times, [&](int frame) {
            vx3d::set_rotation(turntable, QQuaternion::fromEulerAngles(0, float(frame) * 1.8f, 0));
        });
        for (QObject* m : std::as_const(models)) {
            vx3d::set_parent(m, nullptr);
            delete m;
        }
        vx3d::set_rotation(turntable, QQuaternion());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        pump(500);
        results.push_back(r);
        std::fprintf(stderr, "round %d done\n", round + 1);
    }

    auto column = [&](auto field) {
        std::vector<double> v;
        for (const Round& r : results) v.push_back(field(r));
        return v;
    };
    std::printf("bench_task_place: %d models of %d triangles (%d in the scene), %d rounds, window %dx%d\n", kModels,
                fake::FakeService::model_triangles(fake::FakeService::ModelKind::Dense), results.front().faces, rounds,
                window.width(), window.height());
    std::printf("  each round: add-on / plain (the first round cold, then warm ones)\n");
    report_row("placing: longest GUI gap", column([](const Round& r) { return r.app.longest_gap_ms; }),
               column([](const Round& r) { return r.plain.longest_gap_ms; }), "ms (goal < 16)");
    report_row("placing: longest event-loop stall", column([](const Round& r) { return r.app.longest_stall_ms; }),
               column([](const Round& r) { return r.plain.longest_stall_ms; }), "ms");
    report_row("placing: all in and drawn", column([](const Round& r) { return r.app.done_ms; }),
               column([](const Round& r) { return r.plain.done_ms; }), "ms");
    report_row("orbit: frame time p50", column([](const Round& r) { return r.app_orbit.p50; }),
               column([](const Round& r) { return r.plain_orbit.p50; }), "ms");
    report_row("orbit: frame time p99", column([](const Round& r) { return r.app_orbit.p99; }),
               column([](const Round& r) { return r.plain_orbit.p99; }), "ms");
    std::printf("  making the ten entities:");
    for (const Round& r : results) std::printf(" %.1f", r.app_create_ms);
    std::printf(" ms\n");
    std::printf("  empty stage's frame interval:");
    for (const Round& r : results) std::printf(" %.1f", r.idle_frame_ms);
    std::printf(" ms\n");
    std::printf("  each round: save + reopen / reading the ten files alone\n");
    report_row("save and reopen", column([](const Round& r) { return r.save_ms + r.reopen_ms; }),
               column([](const Round& r) { return r.read_ms; }), "ms");
    std::printf("  of which saving:");
    for (const Round& r : results) std::printf(" %.1f", r.save_ms);
    std::printf(" ms\n");
    manager->set_root(nullptr);
    game->set_current_scene_root(nullptr);
    delete root;
    return 0;
}
