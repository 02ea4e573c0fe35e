// Opening a big model in a 3D view, against Qt's own run-time glTF loader on the same file.
//
// The benchmark writes a 15 MB GLB (a 500-by-500 grid: 500k triangles, 251k vertices with normals
// and uvs, and a 1024x1024 texture) and measures, in one run:
// - the time from asking for the file to the first frame drawn with the model in it: through the
//   app's glTF loader (read on its worker, nodes built on the GUI thread), and through Quick 3D's
//   RuntimeLoader; and tinygltf's parse of the file alone;
// - the time until the model's nodes are in the scene, and how much of it the GUI thread worked;
// - the longest gap between two frames of the GUI thread while the file opens (a spinning item
//   keeps frames coming), for both; with the threaded render loop the GUI thread also waits at
//   its next synchronisation while the render thread draws the first frame with the new model;
// - the resident memory the open added, against the file's size (also once the allocator has
//   returned its free pages);
// - the frame time (50th and 99th percentile) while the model turns for 240 frames, for both.
//
// Run it under a display with GL: xvfb-run -a build/bench/bench_viewer_open [rounds]

#include "engine/vx_3d.h"
#include "engine/vx_frame_clock.h"
#include "engine/vx_gltf_builder.h"
#include "engine/vx_gltf_loader.h"
#include "engine/vx_mesh_geometry.h"
#include "engine/vx_qml.h"
#include "scenes/task_detail/task_model.h"
#include "scripts/utils/util_io.h"
#include "bench_support.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <malloc.h>
#include <cstdio>
#include <sstream>
#include <vector>

#ifdef QUORB_STATIC_QML_PLUGINS
Q_IMPORT_QML_PLUGIN(QuorbPlugin)
Q_IMPORT_QML_PLUGIN(VxEnginePlugin)
#endif

namespace {

const char* kScene = R"(
import QtQuick
import QtQuick3D
import QtQuick3D.AssetUtils

Item {
    id: root
    width: 750
    height: 1000
    property alias holder: holder
    property alias loader: loader
    View3D {
        anchors.fill: parent
        environment: SceneEnvironment { clearColor: "#16151d"; backgroundMode: SceneEnvironment.Color }
        PerspectiveCamera { z: 1.8; y: 0.6; eulerRotation.x: -20; clipNear: 0.05 }
        DirectionalLight { eulerRotation: Qt.vector3d(-40, -30, 0); brightness: 1.5 }
        Node { id: holder; objectName: "holder" }
        RuntimeLoader { id: loader; objectName: "runtime_loader" }
    }
    // Keeps frames coming while a file opens, so a stall of the GUI thread shows as a gap.
    Rectangle {
        width: 40; height: 40; color: "#7b5cff"
        RotationAnimation on rotation { from: 0; to: 360; duration: 1000; loops: Animation.Infinite }
    }
}
)";

QByteArray grid_glb(int n) {
    tinygltf::Model model;
    model.asset.version = "2.0";
    model.buffers.emplace_back();
    auto& data = model.buffers[0].data;
    const int side = n + 1;
    std::vector<float> v;
    v.reserve(size_t(side) * side * 8);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float u = float(x) / n, w = float(y) / n;
            const float h = 0.08f * std::sin(u * 18.f) * std::cos(w * 14.f);
            v.insert(v.end(), {u - 0.5f, h, w - 0.5f, 0, 1, 0, u, w});
        }
    std::vector<quint32> idx;
    idx.reserve(size_t(n) * n * 6);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const quint32 a = quint32(y * side + x), b = a + 1, c = a + quint32(side), d = c + 1;
            idx.insert(idx.end(), {a, c, b, b, c, d});
        }
    auto add_view = [&](const void* bytes, size_t size, int stride, int target) {
        while (data.size() % 4) data.push_back(0);
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = data.size();
        view.byteLength = size;
        view.byteStride = size_t(stride);
        view.target = target;
        const auto* b = static_cast<const unsigned char*>(bytes);
        data.insert(data.end(), b, b + size);
        model.bufferViews.push_back(view);
        return int(model.bufferViews.size() - 1);
    };
    const int vv = add_view(v.data(), v.size() * 4, 32, TINYGLTF_TARGET_ARRAY_BUFFER);
    auto attr = [&](int offset, int type, std::vector<double> lo = {}, std::vector<double> hi = {}) {
        tinygltf::Accessor a;
        a.bufferView = vv;
        a.byteOffset = size_t(offset);
        a.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
        a.type = type;
        a.count = size_t(side) * side;
        a.minValues = std::move(lo);
        a.maxValues = std::move(hi);
        model.accessors.push_back(a);
        return int(model.accessors.size() - 1);
    };
    tinygltf::Primitive p;
    p.mode = TINYGLTF_MODE_TRIANGLES;
    p.attributes["POSITION"] = attr(0, TINYGLTF_TYPE_VEC3, {-0.5, -0.08, -0.5}, {0.5, 0.08, 0.5});
    p.attributes["NORMAL"] = attr(12, TINYGLTF_TYPE_VEC3);
    p.attributes["TEXCOORD_0"] = attr(24, TINYGLTF_TYPE_VEC2);
    tinygltf::Accessor ia;
    ia.bufferView = add_view(idx.data(), idx.size() * 4, 0, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    ia.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
    ia.type = TINYGLTF_TYPE_SCALAR;
    ia.count = idx.size();
    model.accessors.push_back(ia);
    p.indices = int(model.accessors.size() - 1);

    // A 1024x1024 texture with enough detail that it compresses like a photo.
    QImage tex(1024, 1024, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < 1024; ++y) {
        auto* line = reinterpret_cast<QRgb*>(tex.scanLine(y));
        for (int x = 0; x < 1024; ++x)
            line[x] = qRgb((x * 255 / 1023 + int(random.bounded(40))) & 255, (y * 255 / 1023) ^ int(random.bounded(30)),
                           int(random.bounded(255)));
    }
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    tex.save(&buf, "PNG");
    tinygltf::Image image;
    image.mimeType = "image/png";
    image.bufferView = add_view(png.constData(), size_t(png.size()), 0, 0);
    model.images.push_back(image);
    tinygltf::Texture t;
    t.source = 0;
    model.textures.push_back(t);
    tinygltf::Material m;
    m.pbrMetallicRoughness.baseColorTexture.index = 0;
    m.pbrMetallicRoughness.metallicFactor = 0;
    model.materials.push_back(m);
    p.material = 0;
    tinygltf::Mesh mesh;
    mesh.primitives.push_back(p);
    model.meshes.push_back(mesh);
    tinygltf::Node node;
    node.mesh = 0;
    model.nodes.push_back(node);
    tinygltf::Scene scene;
    scene.nodes = {0};
    model.scenes.push_back(scene);
    model.defaultScene = 0;
    tinygltf::TinyGLTF gltf;
    std::ostringstream out;
    gltf.WriteGltfSceneToStream(&model, out, false, true);
    const std::string s = out.str();
    return QByteArray(s.data(), qsizetype(s.size()));
}

qint64 rss_bytes() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return f.readAll().split(' ').value(1).toLongLong() * 4096;
}

struct Result {
    double open_ms = 0;
    double ready_ms = 0;    // until the model's nodes are in the scene
    double gui_work_ms = 0; // of that, spent on the GUI thread (building nodes, or the whole load)
    double wireframe_ms = 0; // the mesh's line copy, made on the GUI thread for Z8 models
    double longest_gap_ms = 0;   // between two frames of the GUI thread (frame clock)
    double longest_stall_ms = 0; // of the GUI thread's event loop (a 1 ms timer)
    qint64 rss_added = 0;
    qint64 rss_trimmed = 0; // the same once the allocator has handed its free pages back
    qint64 kept_bytes = 0; // the CPU data the app keeps for the model
    double p50 = 0, p99 = 0;
};

// Whether the scene graph draws on the GUI thread (the basic render loop) or on its own.
bool sync_on_gui_thread = true;

// Frames of the GUI thread and drawn frames, as the shared log times them, and synchronisations
// (the render thread takes the scene's changes, the GUI thread waiting).
class FrameTimes : public bench::GuiFrameTimes {
public:
    explicit FrameTimes(QQuickWindow* w) : GuiFrameTimes(w) {
        connect(w, &QQuickWindow::beforeSynchronizing, this, [this] {
            QMutexLocker lock(&mutex);
            sync_on_gui_thread = QThread::currentThread() == qApp->thread();
            syncs.push_back(now());
        }, Qt::DirectConnection);
        connect(w, &QQuickWindow::afterSynchronizing, this, [this] {
            QMutexLocker lock(&mutex);
            if (!syncs.empty()) longest_sync = std::max(longest_sync, now() - syncs.back());
        }, Qt::DirectConnection);
    }
    // The first frame drawn from a synchronisation after `t`: the first to show what the GUI
    // thread had done by then.
    double drawn_after(double t) {
        QMutexLocker lock(&mutex);
        double sync = -1;
        for (double s : syncs)
            if (s > t) {
                sync = s;
                break;
            }
        if (sync < 0) return -1;
        for (double s : swapped)
            if (s > sync) return s;
        return -1;
    }
    std::vector<double> syncs;
    double longest_sync = 0;
};

void spin(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Opens the file one way, then turns what it opened; `ours` picks the app's loader.
Result open_once(QQuickWindow& window, QObject* root, const QString& path, bool ours) {
    Result r;
    FrameTimes times(&window);
    QObject* holder = root->property("holder").value<QObject*>();
    QObject* loader = root->property("loader").value<QObject*>();
    spin(300);
    // A timer that fires every millisecond shows how long the GUI thread's event loop was kept
    // from running, whatever the render thread does meanwhile.
    double last_tick = times.now(), stall = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const double now = times.now();
        stall = std::max(stall, now - last_tick);
        last_tick = now;
    });
    const qint64 rss_before = rss_bytes();
    const double start = times.now();
    last_tick = start;
    ticker.start(1);
    double ready = -1;
    QObject* built = nullptr;
    qint64 scene_bytes = 0;
    if (ours) {
        VxGltfLoader::inst().load(path, root, [&](const VxGltfReader::Result& result) {
            if (!result.ok()) {
                std::fprintf(stderr, "read failed: %s\n", qPrintable(result.error));
                ready = times.now();
                return;
            }
            const double b0 = times.now();
            built = VxGltfBuilder::build(result.scene, qmlEngine(root));
            scene_bytes = result.scene->byte_size();
            vx3d::set_parent(built, holder);
            ready = times.now();
            r.gui_work_ms = ready - b0;
            for (QObject* n : vx3d::walk(built)) {
                if (!vx3d::is_model(n)) continue;
                QElapsedTimer t;
                t.start();
                const auto lines = UtilIO::create_wireframe_mesh(VxMeshGeometry::data_of(n));
                r.wireframe_ms = double(t.nsecsElapsed()) / 1e6;
                break;
            }
            if (qEnvironmentVariableIsSet("BENCH_TRACE")) std::fprintf(stderr, "read done at %.1f, built in %.1f ms\n", b0 - start, ready - b0);
        });
    } else {
        loader->setProperty("source", QUrl::fromLocalFile(path));
        ready = times.now(); // RuntimeLoader has loaded (and built) the file when the setter returns
        r.gui_work_ms = ready - start;
    }
    while (ready < 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    window.update();
    double drawn = -1;
    while ((drawn = times.drawn_after(ready)) < 0) {
        window.update();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    r.open_ms = drawn - start;
    r.ready_ms = ready - start;
    r.longest_gap_ms = times.longest_gap(start, drawn);
    ticker.stop();
    r.longest_stall_ms = std::max(stall, times.now() - last_tick);
    if (qEnvironmentVariableIsSet("BENCH_TRACE")) {
        bench::print_gaps(times.gui, start, drawn, 12);
        std::fprintf(stderr, "%s ready at %.1f, drawn at %.1f, longest sync %.1f ms\n", ours ? "app" : "runtime", ready - start,
                     drawn - start, times.longest_sync);
    }
    spin(200);
    r.rss_added = rss_bytes() - rss_before;
    // glibc keeps what the worker freed (its file bytes, decoded pictures) in that thread's
    // arena: the second figure is what the model itself holds.
    malloc_trim(0);
    r.rss_trimmed = rss_bytes() - rss_before;
    r.kept_bytes = scene_bytes;

    // Turning: one step a frame, the frames' times from the swaps.
    QObject* turned = ours ? holder : loader;
    const size_t first = times.swaps().size();
    int frames = 0;
    QMetaObject::Connection c = QObject::connect(&window, &QQuickWindow::beforeSynchronizing, &window, [&] {
        vx3d::set_rotation(turned, QQuaternion::fromEulerAngles(0, float(frames) * 1.5f, 0));
        ++frames;
    }, Qt::DirectConnection);
    while (frames < 240) {
        window.update();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    QObject::disconnect(c);
    std::vector<double> deltas;
    const std::vector<double> swaps = times.swaps();
    for (size_t i = first + 1; i < swaps.size(); ++i) deltas.push_back(swaps[i] - swaps[i - 1]);
    r.p50 = bench::percentile(deltas, 50);
    r.p99 = bench::percentile(deltas, 99);

    if (built) {
        vx3d::set_parent(built, nullptr);
        delete built;
    } else {
        loader->setProperty("source", QUrl());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    spin(300);
    return r;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.glb"));
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(grid_glb(500));
    }
    const qint64 file_size = QFileInfo(path).size();

    // tinygltf's parse alone (images decoded by its own loader).
    double parse_ms = 0;
    for (int i = 0; i < rounds; ++i) {
        tinygltf::TinyGLTF gltf;
        tinygltf::Model model;
        std::string err, warn;
        QElapsedTimer t;
        t.start();
        gltf.LoadBinaryFromFile(&model, &err, &warn, path.toStdString());
        parse_ms += double(t.nsecsElapsed()) / 1e6;
    }
    parse_ms /= rounds;

    QQmlEngine engine;
    vx::prepare_qml_engine(engine);
    QQuickWindow window;
    QQuickItem* root = bench::load_scene(engine, window, kScene, QUrl(QStringLiteral("qrc:/bench/scene.qml")), QSize(375, 500));
    if (!root) return 1;
    window.show();
    spin(500);

    // The viewer's model material is generated and compiled by Quick 3D at run time: the cost of
    // its first use is the first frame drawn after a model takes it (later uses hit the cache).
    std::vector<double> material_frames;
    for (int i = 0; i < 2; ++i) {
        FrameTimes times(&window);
        QObject* holder = root->property("holder").value<QObject*>();
        QObject* model = vx3d::create(&engine, QStringLiteral("Model"));
        model->setProperty("source", QUrl(QStringLiteral("#Sphere")));
        model->setProperty("scale", QVariant::fromValue(QVector3D(0.01f, 0.01f, 0.01f)));
        QObject* material = TaskModel::shared_material(&engine);
        material->setProperty("progress", 1.0);
        vx3d::set_materials(model, {material});
        spin(100);
        const double t0 = times.now();
        vx3d::set_parent(model, holder);
        double drawn = -1;
        while ((drawn = times.drawn_after(t0)) < 0) {
            window.update();
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        material_frames.push_back(drawn - t0);
        vx3d::set_parent(model, nullptr);
        delete model;
        spin(200);
    }

    std::vector<Result> ours, theirs;
    for (int i = 0; i < rounds; ++i) {
        ours.push_back(open_once(window, root, path, true));
        theirs.push_back(open_once(window, root, path, false));
    }
    auto median = [](std::vector<Result> v, double Result::*field) {
        std::sort(v.begin(), v.end(), [field](const Result& a, const Result& b) { return a.*field < b.*field; });
        return v[v.size() / 2].*field;
    };
    const QString loop = qEnvironmentVariable("QSG_RENDER_LOOP", QStringLiteral("(default)"));
    std::printf("file: %.1f MB, 500k triangles, 1024x1024 texture; %d rounds; render loop %s (drawing on %s)\n",
                double(file_size) / 1e6, rounds, qPrintable(loop), sync_on_gui_thread ? "the GUI thread" : "a render thread");
    std::printf("tinygltf parse alone:            %8.1f ms\n", parse_ms);
    std::printf("viewer material, first frame: first use %.1f ms, second %.1f ms (shaders made at run time)\n",
                material_frames[0], material_frames[1]);
    const double our_open = median(ours, &Result::open_ms), their_open = median(theirs, &Result::open_ms);
    std::printf("open to first frame:  app %8.1f ms   RuntimeLoader %8.1f ms   ratio %.2f (goal <= 0.5)\n", our_open,
                their_open, our_open / their_open);
    std::printf("open to nodes in scene: app %8.1f ms   RuntimeLoader %8.1f ms   ratio %.2f\n",
                median(ours, &Result::ready_ms), median(theirs, &Result::ready_ms),
                median(ours, &Result::ready_ms) / median(theirs, &Result::ready_ms));
    std::printf("GUI-thread work:      app %8.1f ms   RuntimeLoader %8.1f ms   (the rest of a stall is waiting on the first frame's drawing)\n",
                median(ours, &Result::gui_work_ms), median(theirs, &Result::gui_work_ms));
    std::printf("wireframe lines of the mesh (GUI thread, Z8 models and the wireframe mode): %.1f ms\n",
                median(ours, &Result::wireframe_ms));
    std::printf("longest frame gap:    app %8.1f ms   RuntimeLoader %8.1f ms   (goal < 16 ms)\n",
                median(ours, &Result::longest_gap_ms), median(theirs, &Result::longest_gap_ms));
    std::printf("longest GUI stall:    app %8.1f ms   RuntimeLoader %8.1f ms   (event loop kept from running)\n",
                median(ours, &Result::longest_stall_ms), median(theirs, &Result::longest_stall_ms));
    // Later rounds reuse what earlier ones freed, so the first open of each says the most.
    std::printf("resident memory added by the first open: app %6.1f MB (%.2f x file)   RuntimeLoader %6.1f MB (%.2f x file)\n",
                double(ours[0].rss_added) / 1e6, double(ours[0].rss_added) / double(file_size),
                double(theirs[0].rss_added) / 1e6, double(theirs[0].rss_added) / double(file_size));
    std::printf("  the same after malloc_trim:            app %6.1f MB (%.2f x file)   RuntimeLoader %6.1f MB (%.2f x file)\n",
                double(ours[0].rss_trimmed) / 1e6, double(ours[0].rss_trimmed) / double(file_size),
                double(theirs[0].rss_trimmed) / 1e6, double(theirs[0].rss_trimmed) / double(file_size));
    std::printf("CPU data kept by the app for the model: %.1f MB (%.2f x file)\n", double(ours[0].kept_bytes) / 1e6,
                double(ours[0].kept_bytes) / double(file_size));
    std::printf("turning, frame p50/p99: app %.1f / %.1f ms   RuntimeLoader %.1f / %.1f ms   p99 ratio %.2f\n",
                median(ours, &Result::p50), median(ours, &Result::p99), median(theirs, &Result::p50),
                median(theirs, &Result::p99), median(ours, &Result::p99) / median(theirs, &Result::p99));
    delete root;
    return 0;
}
