// test-label: unit
// The clip player on a small file written here: a mesh skinned by a chain of three joints and
// the clips "Idle" and "Walk_Cycle", with every interpolation, a half turn and morph weights.
// Values at fixed times (before, on and between keys, past the end), pause and resume keeping
// the time, stopping at the end, and the first clip a model plays.
#include "engine/vx_3d.h"
#include "engine/vx_frame_clock.h"
#include "engine/vx_gltf_animation_player.h"
#include "engine/vx_gltf_builder.h"
#include "engine/vx_gltf_reader.h"
#include "engine/vx_skeleton_lines.h"
#include "glb_writer.h"
#include "test_support.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using quorb::test::GlbWriter;
using Values = std::vector<float>;
Q_DECLARE_METATYPE(Values)

namespace {

constexpr float S45 = 0.70710678f;

// Hips (root), Spine and Head one unit apart; "Idle" moves the hips and scales the spine in
// steps and the body's two morph weights, "Walk_Cycle" turns the hips half round and lifts the
// head on a cubic curve.
QByteArray fixture() {
    GlbWriter w;
    const int body = w.add_node(QStringLiteral("Body"), w.add_quads(2));
    const std::vector<int> j = w.add_skin_chain(body, {QStringLiteral("Hips"), QStringLiteral("Spine"), QStringLiteral("Head")});
    w.add_clip(QStringLiteral("Idle"),
               {{j[0], "translation", "LINEAR", {0, 1, 2}, {0, 0, 0, 2, 0, 0, 2, 4, 0}},
                {j[1], "scale", "STEP", {0, 1}, {1, 1, 1, 2, 2, 2}},
                {body, "weights", "LINEAR", {0, 1}, {0, 1, 1, 0}}});
    w.add_clip(QStringLiteral("Walk_Cycle"),
               {{j[0], "rotation", "LINEAR", {0, 1}, {0, 0, 0, 1, 0, 1, 0, 0}},
                // (in-tangent, value, out-tangent) a key
                {j[2], "translation", "CUBICSPLINE", {0, 1}, {0, 0, 0, 0, 1, 0, 0, 4, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0}}});
    return w.glb();
}

bool near(const Values& a, const Values& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i] - b[i]) > 1e-4f) return false;
    return true;
}

} // namespace

class TstGltfAnimationPlayer : public QObject {
    Q_OBJECT
    QTemporaryDir _dir;
    QQmlEngine _engine;
    std::shared_ptr<const VxGltfScene> _scene;

    std::unique_ptr<QObject> build() { return std::unique_ptr<QObject>(VxGltfBuilder::build(_scene, &_engine)); }
    const VxGltfScene::Channel& channel(const QString& clip, int index) {
        for (const auto& a : _scene->animations)
            if (a.name == clip) return a.channels[index];
        qFatal("no clip");
    }

private slots:
    void initTestCase() {
        const auto result = VxGltfReader::read(GlbWriter::save(_dir.path(), "anim.glb", fixture()));
        QVERIFY2(result.ok(), qPrintable(result.error));
        _scene = result.scene;
        QCOMPARE(_scene->animations.size(), 2);
        VxFrameClock::inst().set_manual(true);
    }

    void sampled_values_data() {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<int>("channel");
        QTest::addColumn<double>("time");
        QTest::addColumn<Values>("expected");
        QTest::newRow("linear, before the first key") << "Idle" << 0 << -1.0 << Values{0, 0, 0};
        QTest::newRow("linear, on a key") << "Idle" << 0 << 1.0 << Values{2, 0, 0};
        QTest::newRow("linear, between keys") << "Idle" << 0 << 0.5 << Values{1, 0, 0};
        QTest::newRow("linear, second stretch") << "Idle" << 0 << 1.5 << Values{2, 2, 0};
        QTest::newRow("linear, after the last key") << "Idle" << 0 << 9.0 << Values{2, 4, 0};
        // Below the last key as a double, on it as a float: the last key, read inside the data.
        QTest::newRow("linear, a hair before the last key") << "Idle" << 0 << (2.0 - 1e-9) << Values{2, 4, 0};
        QTest::newRow("step, just before a key") << "Idle" << 1 << 0.99 << Values{1, 1, 1};
        QTest::newRow("step, on a key") << "Idle" << 1 << 1.0 << Values{2, 2, 2};
        QTest::newRow("weights, a quarter in") << "Idle" << 2 << 0.25 << Values{0.25f, 0.75f};
        QTest::newRow("half turn, half way: a quarter turn") << "Walk_Cycle" << 0 << 0.5 << Values{0, S45, 0, S45};
        QTest::newRow("half turn, a quarter in") << "Walk_Cycle" << 0 << 0.25 << Values{0, 0.38268343f, 0, 0.92387953f};
        QTest::newRow("cubic, on the first key") << "Walk_Cycle" << 1 << 0.0 << Values{0, 1, 0};
        // h00 * 1 + h10 * 4 + h01 * 3 at s = 0.5: 0.5 + 0.5 + 1.5
        QTest::newRow("cubic, half way with an out-tangent") << "Walk_Cycle" << 1 << 0.5 << Values{0, 2.5f, 0};
    }

    void sampled_values() {
        QFETCH(QString, clip);
        QFETCH(int, channel);
        QFETCH(double, time);
        QFETCH(Values, expected);
        const Values got = GltfAnimationPlayer::sample(this->channel(clip, channel), time);
        QVERIFY2(near(got, expected), qPrintable(QStringLiteral("got %1").arg(
                                           [&] { QStringList s; for (float v : got) s << QString::number(v); return s.join(','); }())));
    }

    // The nodes follow the clock while playing, loop past the end, and keep their pose and time
    // while paused.
    void playing_on_the_nodes() {
        auto root = build();
        GltfAnimationPlayer player(root.get());
        QCOMPARE(player.animation_list(), QStringList({"Idle", "Walk_Cycle"}));
        QCOMPARE(player.length("Idle"), 2.0);
        QObject* hips = vx3d::find_child(root.get(), "Hips");
        QObject* spine = vx3d::find_child(root.get(), "Spine");
        QVERIFY(hips && spine);
        VxFrameClock& clock = VxFrameClock::inst();
        player.play("Idle");
        QVERIFY(player.is_playing());
        clock.advance(0.5);
        QCOMPARE(vx3d::position(hips), QVector3D(1, 0, 0));
        QCOMPARE(vx3d::scale(spine), QVector3D(1, 1, 1));
        clock.advance(1.0);
        QCOMPARE(vx3d::position(hips), QVector3D(2, 2, 0));
        QCOMPARE(vx3d::scale(spine), QVector3D(2, 2, 2));
        // Past the end it starts again: 1.5 + 1.0 = 2.5 -> 0.5.
        clock.advance(1.0);
        QVERIFY(std::abs(player.position() - 0.5) < 1e-6);
        QCOMPARE(vx3d::position(hips), QVector3D(1, 0, 0));

        player.pause();
        QVERIFY(!player.is_playing());
        clock.advance(0.7);
        QCOMPARE(vx3d::position(hips), QVector3D(1, 0, 0));
        player.play("Idle"); // resumes
        clock.advance(0.25);
        QVERIFY(std::abs(player.position() - 0.75) < 1e-6);
        QCOMPARE(vx3d::position(hips), QVector3D(1.5, 0, 0));

        // Another clip starts at its beginning; seeking puts a pose at once.
        player.play("Walk_Cycle");
        QCOMPARE(player.position(), 0.0);
        player.seek(0.5);
        const QQuaternion turned = vx3d::rotation(hips);
        QVERIFY(qFuzzyCompare(std::abs(QQuaternion::dotProduct(turned, QQuaternion::fromAxisAndAngle(0, 1, 0, 90))), 1.0f));
        player.pause();
    }

    // A clip that does not loop stops on its last pose and says so.
    void stopping_at_the_end() {
        auto root = build();
        GltfAnimationPlayer player(root.get());
        player.set_looping(false);
        QSignalSpy finished(&player, &GltfAnimationPlayer::finished);
        player.play("Idle");
        VxFrameClock::inst().advance(1.5);
        VxFrameClock::inst().advance(1.5);
        QCOMPARE(finished.size(), 1);
        QVERIFY(!player.is_playing());
        QCOMPARE(player.position(), 2.0);
        QCOMPARE(vx3d::position(vx3d::find_child(root.get(), "Hips")), QVector3D(2, 4, 0));
        // An unknown clip changes nothing.
        player.play("Run");
        QVERIFY(!player.is_playing());
        QCOMPARE(player.current_animation(), QStringLiteral("Idle"));
    }

    // The skeleton lines under a scaled and moved parent: one per joint with a parent, named
    // after it, each end on its joint wherever the clip has put it.
    void lines_under_a_scaled_root() {
        std::unique_ptr<QObject> parent(vx3d::create(&_engine, "Node"));
        vx3d::set_scale(parent.get(), {2, 2, 2});
        vx3d::set_position(parent.get(), {1, -3, 0});
        QObject* model = build().release(); // owned by the parent from here
        vx3d::set_parent(model, parent.get());
        auto* root = model;
        QObject* space = vx3d::create(&_engine, "Node");
        vx3d::set_parent(space, parent.get());
        vx3d::set_position(space, {0, -0.5f, 0});
        const QList<VxSkeletonLines::Joint> joints = VxSkeletonLines::joints_of(root);
        QCOMPARE(joints.size(), 3);
        QCOMPARE(joints[0].parent, -1);
        QCOMPARE(joints[2].parent, 1);
        VxSkeletonLines lines(space, nullptr, nullptr, joints);
        QStringList names;
        for (QObject* line : lines.line_nodes()) names << line->objectName();
        QCOMPARE(names, QStringList({"line_Spine", "line_Head"}));
        QCOMPARE(lines.line_nodes()[1]->property("bone_idx").toInt(), 2);
        QCOMPARE(lines.line_nodes()[1]->property("parent_bone_idx").toInt(), 1);

        GltfAnimationPlayer player(root);
        player.play("Walk_Cycle");
        player.seek(0.5);
        vx3d::set_visible(space, true);
        QVERIFY(lines.update());
        const QMatrix4x4 to_scene = vx3d::scene_transform(space);
        auto scene_pos = [](const QObject* n) { return vx3d::scene_transform(n).map(QVector3D()); };
        auto same = [](const QVector3D& a, const QVector3D& b) { return (a - b).length() < 1e-4f; };
        for (int i = 0; i < lines.segments().size(); ++i) {
            const auto [a, b] = lines.segments()[i];
            const int bone = lines.line_nodes()[i]->property("bone_idx").toInt();
            QVERIFY(same(to_scene.map(b), scene_pos(joints[bone].node)));
            QVERIFY(same(to_scene.map(a), scene_pos(joints[joints[bone].parent].node)));
        }
        // Hidden, nothing is rebuilt.
        vx3d::set_visible(space, false);
        const auto before = lines.segments();
        player.seek(0.9);
        QVERIFY(lines.update());
        QCOMPARE(lines.segments(), before);
        player.pause();
    }

    void preferred_clip_data() {
        QTest::addColumn<QStringList>("clips");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("second holds walk") << QStringList{"Idle", "Walk_Cycle"} << "Walk_Cycle";
        QTest::newRow("upper case") << QStringList{"Idle", "RUN", "BIG_WALK"} << "BIG_WALK";
        QTest::newRow("first of two") << QStringList{"walk_a", "walk_b"} << "walk_a";
        QTest::newRow("none: the first") << QStringList{"Idle", "Run"} << "Idle";
        QTest::newRow("no clips") << QStringList{} << "";
    }

    void preferred_clip() {
        QFETCH(QStringList, clips);
        QFETCH(QString, chosen);
        QCOMPARE(GltfAnimationPlayer::preferred_clip(clips), chosen);
    }
};

QTEST_MAIN(TstGltfAnimationPlayer)
#include "tst_gltf_animation_player.moc"
