// test-label: unit
// The placement add-on's entities against the fake service: models downloaded and built through
// the scene builder, copies sharing one read file, failed loads removed, a deletion during the
// download; the scene's model budget over an entity list; the scene export read back with
// tinygltf.

#include "addons/Scenewright/vx_entity_manager.h"
#include "engine/vx_3d.h"
#include "engine/vx_gltf_loader.h"
#include "engine/vx_gltf_reader.h"
#include "fake_service.h"
#include "scenes/task_place/task_place.h"
#include "scenes/task_place/task_place_export.h"
#include "scripts/data/task_info.h"
#include "scripts/env.h"
#include "scripts/manager/asset_manager.h"
#include "scripts/manager/task_manager.h"
#include "test_support.h"

#include <QFile>
#include <QJsonArray>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtTest>

#include <tiny_gltf.h>

using fake::FakeService;
using Kind = FakeService::ModelKind;

// Each case runs the real download and load path against a local fake service. The task store, the
// entity manager and the loader are shared singletons, so init and cleanup bring them back to an
// empty state around every case and data row.
class TestScenewrightEntities : public QObject {
    Q_OBJECT
    FakeService _fake;
    // A data directory for each case: made first in init and released last in cleanup, so it
    // outlasts everything that uses it.
    std::unique_ptr<quorb::test::ScopedDataDir> _data;
    std::unique_ptr<QQmlEngine> _engine;
    // Created through the engine but deleted by hand in cleanup, while the engine still exists.
    QObject* _stage = nullptr;

    VXEntityManager* manager() { return VXEntityManager::get_instance(); }

    // A finished task at the fake whose model is of `kind`, filed in the task store.
    QString task(Kind kind, const QJsonObject& input = {}) {
        // The extra input is laid over these defaults, and a repeated key replaces the default.
        // Callers use it to give a task values such as face_limit.
        QJsonObject body{{"task_type", "image_to_model"}, {"image", _fake.cdn_base() + "/img/input.png"}};
        for (auto it = input.begin(); it != input.end(); ++it) body.insert(it.key(), it.value());
        const QString id = _fake.create_task(body);
        // Status and model are set before the task is filed, because the store is given the task's
        // JSON as it stands at that moment.
        _fake.set_task_status(id, QStringLiteral("success"));
        _fake.set_task_model(id, kind);
        TaskManager::inst()->load_data(QJsonArray{_fake.task(id)}, false, QJsonArray());
        return id;
    }
    // Expects the id of a task already in the store, since the info found is used without a null
    // check; task() files each task it creates.
    QSharedPointer<VXAsset3D> asset(const QString& task_id) {
        const TaskInfo* info = TaskManager::inst()->get_info(task_id);
        auto a = QSharedPointer<VXAsset3D>::create();
        a->id = a->task_id = task_id;
        a->name = QStringLiteral("m");
        a->model_url = info->output.value("model").toString();
        // Becomes 0 when the task's input has no face_limit, as toInt gives 0 for a missing value.
        a->faces = info->input.value("face_limit").toInt();
        return a;
    }
    // Returns at once with the entity still loading; the download and the building go on while the
    // event loop runs.
    VXEntity3D* place(const QSharedPointer<VXAsset3D>& a, const QVector3D& at = {}) {
        return manager()->create_entity3D_from_asset(a, at);
    }
    // Runs the event loop until no listed entity is loading, or gives false after 20 seconds. A
    // null entry never counts as loaded. It holds plain pointers, so it suits entities that live
    // through the wait; cases where the entity is removed use a QPointer instead.
    bool loaded(const QList<VXEntity3D*>& entities) {
        return QTest::qWaitFor([&] {
            for (VXEntity3D* e : entities)
                if (!e || e->is_loading) return false;
            return true;
        }, 20000);
    }

private slots:
    void initTestCase() {
        QVERIFY(_fake.start());
        _fake.set_model_slices(1, 0);
        // The addresses are taken from the fake after it has started, and must be in place before
        // the first task is created.
        Env::CDN_URL = _fake.cdn_base();
        Env::BASE_URL = _fake.api_base();
    }
    void init() {
        _data = std::make_unique<quorb::test::ScopedDataDir>();
        TaskManager::inst()->reset();
        _engine = std::make_unique<QQmlEngine>();
        _stage = vx3d::create(_engine.get(), QStringLiteral("Node"));
        QVERIFY(_stage);
        // The stage has to be in place before anything is placed.
        manager()->set_root(_stage);
    }
    // The order matters: entities go first, then running loads are waited for, so that none
    // finishes into a later case. Pending deletions are carried out before the stage is deleted,
    // and the engine goes after the stage it created.
    void cleanup() {
        manager()->clear();
        manager()->set_root(nullptr);
        QTRY_COMPARE(VxGltfLoader::inst().pending(), 0);
        // A deferred delete still waiting here would otherwise run after the stage and the engine
        // are gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete _stage;
        _engine.reset();
        TaskManager::inst()->reset();
        _data.reset();
    }

    // Two entities of one asset and one of another are loaded together. The first two must end up
    // with the same cached mesh object, while face counts and signals are still kept for each
    // entity.
    void copies_share_one_read_file() {
        const auto vase = asset(task(Kind::Display, {{"face_limit", 6000}}));
        const auto group = asset(task(Kind::Group));
        VXEntity3D* a = place(vase, {1, 0, 2});
        VXEntity3D* b = place(vase, {-1, 0, 0});
        VXEntity3D* c = place(group);
        QVERIFY(a && b && c);
        // While loading, an entity counts its asset's face limit.
        QVERIFY(a->is_loading);
        // Two copies of the vase at 6000 each. The group's task has no face limit and adds 0 until
        // its model is loaded.
        QCOMPARE(manager()->get_total_faces(), 2 * 6000);
        QSignalSpy done(manager(), &VXEntityManager::entity_loaded);
        QVERIFY(loaded({a, b, c}));
        // One signal for each entity, although the two vases come from one file.
        QCOMPARE(done.size(), 3);
        QVERIFY(a->model() && b->model() && c->model());
        QCOMPARE(a->cached_mesh, b->cached_mesh);
        QVERIFY(a->cached_mesh != c->cached_mesh);
        // A finished load reads 2.0, not 1.0.
        QCOMPARE(a->loading_progress(), 2.0);
        // Once loaded, the real triangle count replaces the face limit. The shared mesh is counted
        // for each copy that uses it.
        QCOMPARE(manager()->get_total_faces(), 2 * FakeService::model_triangles(Kind::Display) + FakeService::model_triangles(Kind::Group));
        QCOMPARE(a->global_position(), QVector3D(1, 0, 2));
        QCOMPARE(a->node()->objectName(), a->name());
        // Two copies of one asset get different names, so a node can be told from its twin.
        QVERIFY(a->name() != b->name());
        // The mesh is baked in model space: the group's parent halves its boxes.
        const auto mesh = c->cached_mesh->mesh();
        QVERIFY(mesh);
        // Three indices make one triangle.
        QCOMPARE(mesh->index_count() / 3, FakeService::model_triangles(Kind::Group));
        QVERIFY(mesh->max.y() < 1.0f);
        // The box picking uses, taken without baking, is the baked mesh's.
        QVector3D lo, hi;
        QVERIFY(c->cached_mesh->bounds(&lo, &hi));
        QVERIFY((lo - mesh->min).length() < 1e-5f && (hi - mesh->max).length() < 1e-5f);
    }

    void failed_loads_remove_the_entity_data() {
        QTest::addColumn<int>("kind");
        // The two rows fail at different stages: here the download itself fails, while the other
        // file arrives but cannot be read as glTF.
        QTest::newRow("404") << int(Kind::Missing);
        QTest::newRow("not glTF") << int(Kind::NotGltf);
    }
    void failed_loads_remove_the_entity() {
        QFETCH(int, kind);
        const auto a = asset(task(Kind(kind)));
        QSignalSpy failed(manager(), &VXEntityManager::entity_failed);
        QSignalSpy changed(manager(), &VXEntityManager::entities_changed);
        // A QPointer, because the manager destroys the entity when its load fails.
        QPointer<VXEntity3D> e = place(a);
        QVERIFY(e);
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 20000);
        // The spy has been listening since before the placement, so placing and removing together
        // come to one signal.
        QCOMPARE(changed.size(), 1);
        QVERIFY(manager()->entities().isEmpty());
        // The entity leaves the list at once, but the object itself may go later, when the event
        // loop runs; hence the wait.
        QTRY_VERIFY(!e);
        // A downloaded file that does not read is deleted, so the next placement fetches it again.
        const AssetInfo info = AssetManager::inst()->get_info(a->model_url, a->task_id, AssetManager::MODEL);
        QVERIFY(!QFile::exists(info.save_to));
        QCOMPARE(manager()->get_total_faces(), 0);
    }

    void deleted_during_its_download() {
        const auto a = asset(task(Kind::Slow));
        QSignalSpy done(manager(), &VXEntityManager::entity_loaded);
        QPointer<VXEntity3D> e = place(a);
        // Long enough for the load to get under way and, with the slow model, too short for it to
        // finish; the next line confirms that.
        QTest::qWait(100);
        QVERIFY(e && e->is_loading);
        manager()->delete_entity(e);
        // The list is already empty before the object is destroyed.
        QVERIFY(manager()->entities().isEmpty());
        QTRY_VERIFY(!e);
        // A second copy placed meanwhile still loads from the same download.
        VXEntity3D* f = place(a);
        QVERIFY(loaded({f}));
        // The deleted entity must not report a load when the shared download ends, so the one
        // signal belongs to the second copy.
        QCOMPARE(done.size(), 1);
        QCOMPARE(manager()->entities().size(), 1);
    }

    void detail_rotation_and_render_transform() {
        VXEntity3D* e = place(asset(task(Kind::Group)), {2, 0, 0});
        QVERIFY(loaded({e}));
        e->set_scale(QVector3D(2, 2, 2));
        // fromAxisAndAngle takes degrees, while model_detail_rotation works in radians, so 90 here
        // reads back as pi / 2.
        const QQuaternion q = QQuaternion::fromAxisAndAngle(1, 0, 0, 90);
        e->set_detail_rotation_quat(q);
        QVERIFY(qFuzzyCompare(e->model_detail_rotation().x(), float(M_PI / 2)));
        // Model space (0, 1, 0): turned onto z by the detail rotation, doubled, moved to x = 2.
        const QVector3D p = e->get_render_transform().map(QVector3D(0, 1, 0));
        QVERIFY2((p - QVector3D(2, 0, 2)).length() < 1e-4f, qPrintable(QString("%1 %2 %3").arg(p.x()).arg(p.y()).arg(p.z())));
        // The Euler form (radians) gives the same rotation.
        e->set_model_detail_rotation(QVector3D(float(M_PI / 2), 0, 0));
        // The dot product of two unit quaternions is 1 when they are equal. The negated quaternion
        // would be the same rotation but give -1, so the sign has to match as well.
        QVERIFY(qFuzzyCompare(QQuaternion::dotProduct(e->get_detail_rotation_quat(), q), 1.0f));
    }

    // A table of entity lists: scores and placed ids.
    void scene_score() {
        // 500,000 faces, 2048 texture: 66; its second copy 50. 14,999 faces, 1024: 5; its copy 1.
        const QString big = task(Kind::Display, {{"face_limit", 500000}, {"texture_size", 2048}});
        const QString small = task(Kind::Display, {{"face_limit", 14999}, {"texture_size", 1024}});
        QCOMPARE(TaskPlace::calculate_score(TaskManager::inst()->get_info(big)->input), 66);
        // Passing false asks for the score of a repeated copy; by default the score is that of a
        // first one.
        QCOMPARE(TaskPlace::calculate_score(TaskManager::inst()->get_info(small)->input, false), 1);
        auto make = [&](const QString& task_id, bool with_asset = true) {
            QSharedPointer<VXAsset3D> a;
            if (with_asset) {
                a = QSharedPointer<VXAsset3D>::create();
                a->task_id = task_id;
            }
            // Parented to the test object, which is how the cleaning up at the end of the case
            // finds them.
            return QPointer<VXEntity3D>(new VXEntity3D(a, nullptr, this));
        };
        QPointer<VXEntity3D> freed = make(big);
        // Leaves a null QPointer behind, so that the list below holds an entity that was deleted.
        delete freed.data();
        // In order: a first big, a deleted entity, an empty id, no asset, an id the store lacks, a
        // second big, a first small, a second small and a third big. The four after the first big
        // score nothing, and a copy counts as a repeat even when others stand in between.
        const QList<QPointer<VXEntity3D>> list{make(big), freed, make(QString()), make(big, false), make("unknown"), make(big),
                                               make(small), make(small), make(big)};
        // Comes to 172. The third big copy scores 50 like the second, so the reduction does not
        // grow with the number of copies.
        QCOMPARE(TaskPlace::calculate_scene_score(list), 66 + 50 + 50 + 5 + 1);
        // A task the store lacks is still among the placed ids; one without id or asset is not.
        QCOMPARE(TaskPlace::placed_task_ids(list), (QStringList{big, "unknown", small}));
        QCOMPARE(TaskPlace::calculate_scene_score({}), 0);
        qDeleteAll(findChildren<VXEntity3D*>(QString(), Qt::FindDirectChildrenOnly));
    }

    void picked_asset_data() {
        QTest::addColumn<QJsonObject>("output");
        QTest::addColumn<QString>("url");
        QTest::newRow("corv_model first") << QJsonObject{{"model", "m"}, {"corv_model", "c"}, {"pbr_model", "p"}} << "c";
        QTest::newRow("then model") << QJsonObject{{"pbr_model", "p"}, {"model", "m"}} << "m";
        QTest::newRow("then pbr_model") << QJsonObject{{"pbr_model", "p"}} << "p";
        // A rendered image is not a model, so no asset is made; the empty URL stands for that
        // result.
        QTest::newRow("none") << QJsonObject{{"rendered_image", "r"}} << "";
    }
    void picked_asset() {
        QFETCH(QJsonObject, output);
        QFETCH(QString, url);
        TaskInfo info;
        info.task_id = "t1";
        info.name = "vase";
        info.output = output;
        info.input = QJsonObject{{"face_limit", 30000}};
        const QSharedPointer<VXAsset3D> a = TaskPlace::asset_of(&info);
        QCOMPARE(bool(a), !url.isEmpty());
        // The remaining checks read through the asset, so the row without one ends here.
        if (!a) return;
        QCOMPARE(a->model_url, url);
        QCOMPARE(a->task_id, QString("t1"));
        QCOMPARE(a->name, QString("vase"));
        QCOMPARE(a->faces, 30000);
    }

    void export_reads_back() {
        const auto vase = asset(task(Kind::Display));
        const auto group = asset(task(Kind::Group));
        VXEntity3D* a = place(vase, {1, 0, 0});
        VXEntity3D* b = place(vase, {-1, 0, 3});
        VXEntity3D* c = place(group);
        QVERIFY(loaded({a, b, c}));
        // One copy is scaled and turned as well as moved, so the matrices in the file are tested
        // on more than a shift.
        b->set_scale(QVector3D(0.5f, 0.5f, 0.5f));
        b->set_detail_rotation_quat(QQuaternion::fromAxisAndAngle(0, 1, 0, 45));
        // The group's file stands in for a ground.
        TaskPlaceExport::Ground ground{c->cached_mesh->scene(), QMatrix4x4()};
        const QList<TaskPlaceExport::Copy> copies = TaskPlaceExport::copies_of(manager()->entities());
        QCOMPARE(copies.size(), 3);

        // The second round exports again to the same path with one entity fewer, so a file left
        // over from the first round would show up as one node too many.
        for (int round = 0; round < 2; ++round) {
            if (round == 1) manager()->delete_entity(c);
            const QList<TaskPlaceExport::Copy> now = TaskPlaceExport::copies_of(manager()->entities());
            // The value -1 means the callback has not run yet. The callback writes to these locals
            // by reference, so the loop body must stay alive until the result has arrived.
            int result = -1;
            QString path;
            TaskPlaceExport::run(ground, now, this, [&](TaskPlaceExport::Result r, const QString& p) {
                result = r;
                path = p;
            });
            QTRY_VERIFY_WITH_TIMEOUT(result >= 0, 20000);
            QCOMPARE(result, int(TaskPlaceExport::OK));
            QCOMPARE(path, TaskPlaceExport::export_path());
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray glb = f.readAll();
            // The binary glTF format pads its chunks to four bytes, so the whole file length
            // divides by four.
            QCOMPARE(glb.size() % 4, 0);
            tinygltf::TinyGLTF loader;
            tinygltf::Model m;
            std::string err, warn;
            QVERIFY(loader.LoadBinaryFromMemory(&m, &err, &warn, reinterpret_cast<const unsigned char*>(glb.constData()), unsigned(glb.size())));
            const tinygltf::Node& root = m.nodes[size_t(m.scenes[0].nodes.at(0))];
            QCOMPARE(root.name, std::string("ExportedScene"));
            // The ground's subtree, then one node per loaded copy.
            QCOMPARE(root.children.size(), size_t(1 + now.size()));
            QCOMPARE(m.nodes[size_t(root.children[0])].name, std::string("Ground"));
            QVERIFY(!m.nodes[size_t(root.children[0])].children.empty());
            QList<int> copy_meshes;
            for (int i = 0; i < now.size(); ++i) {
                // Child 0 is the ground, so copy i sits at i + 1. This relies on the export
                // keeping the order of the list it was given.
                const tinygltf::Node& n = m.nodes[size_t(root.children[size_t(i + 1)])];
                QCOMPARE(QString::fromStdString(n.name), now[i].name);
                // An identity matrix is left out of the file.
                QMatrix4x4 matrix;
                // glTF stores a matrix column by column, while this QMatrix4x4 constructor reads
                // row by row, so the result is transposed. Without a stored matrix the default
                // identity stays.
                if (!n.matrix.empty()) matrix = QMatrix4x4(QList<float>(n.matrix.begin(), n.matrix.end()).constData()).transposed();
                for (int k = 0; k < 16; ++k) QVERIFY(std::abs(matrix.constData()[k] - now[i].matrix.constData()[k]) < 1e-5f);
                size_t tris = 0;
                // A mesh may be split into several primitives, so their triangles are added up,
                // three indices to each.
                for (const tinygltf::Primitive& p : m.meshes[size_t(n.mesh)].primitives) tris += m.accessors[size_t(p.indices)].count / 3;
                QCOMPARE(int(tris), now[i].mesh->triangle_count());
                copy_meshes.append(n.mesh);
            }
            // The two vase copies share one mesh.
            QCOMPARE(copy_meshes[0], copy_meshes[1]);
            QVERIFY(m.skins.empty() && m.animations.empty());
        }
    }
};

QTEST_MAIN(TestScenewrightEntities)
#include "tst_scenewright_entities.moc"
