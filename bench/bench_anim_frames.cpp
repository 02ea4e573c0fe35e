// Frame time of an animated model in the viewer, against the same model standing still.
//
// The benchmark writes a skinned model of 60 joints (a chain, a tube of 46k triangles around it,
// each ring weighted to its two nearest joints) with one 4 s looping clip that bends every joint,
// opens it through the app's glTF loader and scene builder, and measures in one run, in turns,
// the frame intervals (50th and 99th percentile, from the swaps) of three states:
// - still: the clip not playing, the skeleton lines hidden;
// - playing: the clip playing through `GltfAnimationPlayer` on the frame clock, the lines built
//   and updated each frame as the animation panel does, but hidden;
// - playing with lines: the same with the skeleton lines shown in their overlay view.
// In every state the model turns a little each frame, so the 3D view draws every frame and the
// difference is the animation's own cost (sampling, the joints' transforms, skinning, the lines).
//
// Run it under a display with GL: xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_anim_frames [rounds]

#include "engine/vx_3d.h"
#include "engine/vx_frame_clock.h"
#include "engine/vx_gltf_animation_player.h"
#include "engine/vx_gltf_builder.h"
#include "engine/vx_gltf_loader.h"
#include "engine/vx_qml.h"
#include "engine/vx_skeleton_lines.h"
#include "bench_support.h"

#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/QQmlExtensionPlugin>

#include <tiny_gltf.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#ifdef QUORB_STATIC_QML_PLUGINS
Q_IMPORT_QML_PLUGIN(QuorbPlugin)
Q_IMPORT_QML_PLUGIN(VxEnginePlugin)
#endif

namespace {

constexpr int kJoints = 60;
constexpr int kRingsPerJoint = 8;
constexpr int kAround = 48;
constexpr float kBone = 0.05f;   // joint spacing along y
constexpr float kRadius = 0.12f;
constexpr double kClip = 4.0;    // seconds

const char* kScene = R"(
import QtQuick
import QtQuick3D

Item {
    id: root
    width: 750
    height: 1334
    property alias holder: holder
    property alias view: view
    property alias camera: camera
    View3D {
        id: view
        anchors.fill: parent
        environment: SceneEnvironment { clearColor: "#16151d"; backgroundMode: SceneEnvironment.Color }
        PerspectiveCamera { id: camera; z: 5.5; y: 1.5; clipNear: 0.05 }
        DirectionalLight { eulerRotation: Qt.vector3d(-40, -30, 0); brightness: 1.5 }
        Node { id: holder; objectName: "holder" }
    }
}
)";

// The 60-joint model: nodes 0..59 the joint chain (node 0 a root at the origin, each next one
// kBone above its parent), node 60 the skinned mesh; clip "Wave" turns each joint about z on a
// sine that travels up the chain.
QByteArray skinned_glb() {
    tinygltf::Model model;
    model.asset.version = "2.0";
    model.buffers.emplace_back();
    auto& data = model.buffers[0].data;
    auto add_view = [&](const void* bytes, size_t size, int target) {
        while (data.size() % 4) data.push_back(0);
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = data.size();
        view.byteLength = size;
        view.target = target;
        const auto* b = static_cast<const unsigned char*>(bytes);
        data.insert(data.end(), b, b + size);
        model.bufferViews.push_back(view);
        return int(model.bufferViews.size() - 1);
    };
    auto add_accessor = [&](int view, int component, int type, size_t count, std::vector<double> lo = {},
                            std::vector<double> hi = {}) {
        tinygltf::Accessor a;
        a.bufferView = view;
        a.componentType = component;
        a.type = type;
        a.count = count;
        a.minValues = std::move(lo);
        a.maxValues = std::move(hi);
        model.accessors.push_back(a);
        return int(model.accessors.size() - 1);
    };

    // The tube: rings from the root to the last joint.
    const int rings = (kJoints - 1) * kRingsPerJoint + 1;
    std::vector<float> pos, nrm;
    std::vector<quint16> joints;
    std::vector<float> weights;
    for (int r = 0; r < rings; ++r) {
        const float y = float(r) / kRingsPerJoint * kBone;
        const int j = std::min(r / kRingsPerJoint, kJoints - 2);
        const float t = float(r - j * kRingsPerJoint) / kRingsPerJoint;
        for (int a = 0; a < kAround; ++a) {
            const float angle = float(a) / kAround * 2.0f * float(M_PI);
            const float c = std::cos(angle), s = std::sin(angle);
            pos.insert(pos.end(), {kRadius * c, y, kRadius * s});
            nrm.insert(nrm.end(), {c, 0, s});
            joints.insert(joints.end(), {quint16(j), quint16(j + 1), 0, 0});
            weights.insert(weights.end(), {1.0f - t, t, 0, 0});
        }
    }
    std::vector<quint32> idx;
    for (int r = 0; r + 1 < rings; ++r)
        for (int a = 0; a < kAround; ++a) {
            const quint32 p = quint32(r * kAround + a), q = quint32(r * kAround + (a + 1) % kAround);
            const quint32 p2 = p + kAround, q2 = q + kAround;
            idx.insert(idx.end(), {p, p2, q, q, p2, q2});
        }
    const size_t vertices = pos.size() / 3;
    const float top = float(rings - 1) / kRingsPerJoint * kBone;
    tinygltf::Primitive prim;
    prim.mode = TINYGLTF_MODE_TRIANGLES;
    prim.attributes["POSITION"] = add_accessor(add_view(pos.data(), pos.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER),
                                               TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, vertices,
                                               {-kRadius, 0, -kRadius}, {kRadius, top, kRadius});
    prim.attributes["NORMAL"] = add_accessor(add_view(nrm.data(), nrm.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER),
                                             TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, vertices);
    prim.attributes["JOINTS_0"] = add_accessor(add_view(joints.data(), joints.size() * 2, TINYGLTF_TARGET_ARRAY_BUFFER),
                                               TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_VEC4, vertices);
    prim.attributes["WEIGHTS_0"] = add_accessor(add_view(weights.data(), weights.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER),
                                                TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, vertices);
    prim.indices = add_accessor(add_view(idx.data(), idx.size() * 4, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER),
                                TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, idx.size());
    tinygltf::Material material;
    material.pbrMetallicRoughness.baseColorFactor = {0.85, 0.55, 0.35, 1.0};
    material.pbrMetallicRoughness.metallicFactor = 0;
    model.materials.push_back(material);
    prim.material = 0;
    tinygltf::Mesh mesh;
    mesh.primitives.push_back(prim);
    model.meshes.push_back(mesh);

    // The joints and their inverse bind matrices (column-major translations down the chain).
    std::vector<float> ibm;
    for (int j = 0; j < kJoints; ++j) {
        tinygltf::Node node;
        node.name = "joint_" + std::to_string(j);
        if (j > 0) node.translation = {0, kBone, 0};
        if (j + 1 < kJoints) node.children = {j + 1};
        model.nodes.push_back(node);
        const float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -kBone * float(j), 0, 1};
        ibm.insert(ibm.end(), m, m + 16);
    }
    tinygltf::Skin skin;
    skin.skeleton = 0;
    for (int j = 0; j < kJoints; ++j) skin.joints.push_back(j);
    skin.inverseBindMatrices = add_accessor(add_view(ibm.data(), ibm.size() * 4, 0), TINYGLTF_COMPONENT_TYPE_FLOAT,
                                            TINYGLTF_TYPE_MAT4, size_t(kJoints));
    model.skins.push_back(skin);
    tinygltf::Node body;
    body.name = "body";
    body.mesh = 0;
    body.skin = 0;
    model.nodes.push_back(body);

    // The clip: nine keys over 4 s per joint, the last equal to the first so it loops smoothly.
    constexpr int kKeys = 9;
    std::vector<float> times;
    for (int k = 0; k < kKeys; ++k) times.push_back(float(kClip) * float(k) / (kKeys - 1));
    const int time_accessor = add_accessor(add_view(times.data(), times.size() * 4, 0), TINYGLTF_COMPONENT_TYPE_FLOAT,
                                           TINYGLTF_TYPE_SCALAR, times.size(), {0.0}, {kClip});
    tinygltf::Animation clip;
    clip.name = "Wave";
    for (int j = 0; j < kJoints; ++j) {
        std::vector<float> q;
        for (int k = 0; k < kKeys; ++k) {
            const double phase = 2.0 * M_PI * double(k) / (kKeys - 1) + 0.3 * j;
            const double half = 0.5 * (6.0 * M_PI / 180.0) * std::sin(phase);
            q.insert(q.end(), {0.0f, 0.0f, float(std::sin(half)), float(std::cos(half))});
        }
        tinygltf::AnimationSampler sampler;
        sampler.input = time_accessor;
        sampler.output = add_accessor(add_view(q.data(), q.size() * 4, 0), TINYGLTF_COMPONENT_TYPE_FLOAT,
                                      TINYGLTF_TYPE_VEC4, size_t(kKeys));
        sampler.interpolation = "LINEAR";
        clip.samplers.push_back(sampler);
        tinygltf::AnimationChannel channel;
        channel.sampler = j;
        channel.target_node = j;
        channel.target_path = "rotation";
        clip.channels.push_back(channel);
    }
    model.animations.push_back(clip);

    tinygltf::Scene scene;
    scene.nodes = {0, kJoints};
    model.scenes.push_back(scene);
    model.defaultScene = 0;
    tinygltf::TinyGLTF gltf;
    std::ostringstream out;
    gltf.WriteGltfSceneToStream(&model, out, false, true);
    const std::string s = out.str();
    return QByteArray(s.data(), qsizetype(s.size()));
}

struct Times {
    double p50 = 0, p99 = 0;
};

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    const int record_ms = 4000;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("skinned.glb"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(skinned_glb()) <= 0) return 1;
    }

    QQmlEngine engine;
    vx::prepare_qml_engine(engine);
    QQuickWindow window;
    QQuickItem* root = bench::load_scene(engine, window, kScene, QUrl(QStringLiteral("qrc:/bench/anim_scene.qml")), QSize(375, 667));
    if (!root) return 1;
    VxFrameClock::inst().attach_window(&window);
    window.show();
    bench::wait_ms(500);

    QObject* holder = root->property("holder").value<QObject*>();
    auto* view = root->property("view").value<QQuickItem*>();
    QObject* camera = root->property("camera").value<QObject*>();
    QObject* built = nullptr;
    bool read = false;
    VxGltfLoader::inst().load(path, root, [&](const VxGltfReader::Result& result) {
        read = true;
        if (!result.ok()) {
            std::fprintf(stderr, "read failed: %s\n", qPrintable(result.error));
            return;
        }
        built = VxGltfBuilder::build(result.scene, &engine);
        vx3d::set_parent(built, holder);
    });
    while (!read) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    if (!built) return 1;

    GltfAnimationPlayer player(built);
    player.set_looping(true);
    const QList<VxSkeletonLines::Joint> joints = VxSkeletonLines::joints_of(built);
    QObject* space = vx3d::create(&engine, QStringLiteral("Node"));
    vx3d::set_parent(space, built);
    vx3d::set_visible(space, false);
    VxSkeletonLines lines(space, view, camera, joints);
    if (player.animation_list().size() != 1 || joints.size() != kJoints || lines.line_nodes().size() != kJoints - 1) {
        std::fprintf(stderr, "the model did not build as written: %lld clips, %lld joints, %lld lines\n",
                     qlonglong(player.animation_list().size()), qlonglong(joints.size()), qlonglong(lines.line_nodes().size()));
        return 1;
    }

    // Every frame: the model turns a little (so the view draws), and the lines follow the bones
    // while they exist, as the panel's frame callback does.
    bool lines_updated = false;
    float turn = 0;
    VxFrameClock::inst().add_callback(&window, [&](double) {
        turn += 0.25f;
        vx3d::set_rotation(holder, QQuaternion::fromEulerAngles(0, turn, 0));
        if (lines_updated) lines.update();
    });

    bench::FrameLog log(&window);
    enum State { STILL, PLAYING, LINES };
    auto measure = [&](State state) {
        if (state == STILL) {
            player.pause();
        } else if (!player.is_playing()) {
            player.play(player.animation_list().first());
        }
        lines_updated = state != STILL;
        vx3d::set_visible(space, state == LINES);
        bench::wait_ms(800);
        log.take();
        log.record(true);
        bench::wait_ms(record_ms);
        log.record(false);
        const std::vector<double> v = log.take();
        return Times{bench::percentile(v, 50), bench::percentile(v, 99)};
    };
    std::vector<double> still50, still99, play50, play99, lines50, lines99;
    for (int i = 0; i < rounds; ++i) {
        const Times s = measure(STILL), p = measure(PLAYING), l = measure(LINES);
        still50.push_back(s.p50);
        still99.push_back(s.p99);
        play50.push_back(p.p50);
        play99.push_back(p.p99);
        lines50.push_back(l.p50);
        lines99.push_back(l.p99);
    }
    const QString loop = qEnvironmentVariable("QSG_RENDER_LOOP", QStringLiteral("(default)"));
    std::printf("skinned model: %d joints, %d triangles, one %.0f s clip; 375x667 window; %d rounds of %d ms each; render loop %s\n",
                kJoints, ((kJoints - 1) * kRingsPerJoint) * kAround * 2, kClip, rounds, record_ms, qPrintable(loop));
    std::printf("still:              frame p50 %6.2f ms   p99 %6.2f ms\n", bench::median(still50), bench::median(still99));
    std::printf("playing:            frame p50 %6.2f ms   p99 %6.2f ms   p99 ratio %.2f\n", bench::median(play50),
                bench::median(play99), bench::median(play99) / bench::median(still99));
    std::printf("playing with lines: frame p50 %6.2f ms   p99 %6.2f ms   p99 ratio %.2f\n", bench::median(lines50),
                bench::median(lines99), bench::median(lines99) / bench::median(still99));
    return 0;
}
