// test-label: unit
// Saving and reopening a composed scene against the fake service: placed-entity records and task
// snapshots, the record written as new then updated (cover replaced, old cover deleted only in
// the cover folder), a failed write that changes nothing, and a reopened scene with its
// transforms, the older Euler rotation, a task record restored from its snapshot and a model
// whose download fails left out.

#include "addons/Scenewright/vx_entity_manager.h"
#include "engine/vx_3d.h"
#include "engine/vx_gltf_loader.h"
#include "fake_service.h"
#include "scenes/task_place/task_place_scene.h"
#include "scripts/data/task_info.h"
#include "scripts/data/task_place_info.h"
#include "scripts/env.h"
#include "scripts/manager/asset_manager.h"
#include "scripts/manager/task_manager.h"
#include "scripts/manager/task_place_pagination_manager.h"
#include "scripts/manager/vx_cache.h"
#include "scripts/utils/util_comm.h"
#include "scripts/vx_ui_signals.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtTest>

using fake::FakeService;
using Kind = FakeService::ModelKind;

namespace {

bool near(const QMatrix4x4& a, const QMatrix4x4& b) {
    for (int i = 0; i < 16; ++i)
        if (std::abs(a.constData()[i] - b.constData()[i]) > 1e-4f) return false;
    return true;
}

} // namespace

// The fake service lives for the whole run, while the data folder, engine and stage are rebuilt
// for each test. The managers are singletons, so init() and cleanup() both empty them to keep one
// test's tasks and scenes out of the next.
class TestTaskPlaceScene : public QObject {
    Q_OBJECT
    FakeService _fake;
    std::unique_ptr<quorb::test::ScopedDataDir> _data;
    std::unique_ptr<QQmlEngine> _engine;
    // Owned by hand: created from _engine in init() and deleted in cleanup() before the engine
    // goes.
    QObject* _stage = nullptr;

    VXEntityManager* manager() { return VXEntityManager::get_instance(); }
    // Creates a finished task and loads it into the TaskManager. Status and model are set first
    // because the manager is given the task as the fake describes it at that moment.
    QString task(Kind kind) {
        const QString id = _fake.create_task({{"task_type", "image_to_model"}, {"image", _fake.cdn_base() + "/img/input.png"}});
        _fake.set_task_status(id, QStringLiteral("success"));
        _fake.set_task_model(id, kind);
        TaskManager::inst()->load_data(QJsonArray{_fake.task(id)}, false, QJsonArray());
        return id;
    }
    // The id must come from task(): the model's address is read from the manager's record, which
    // is used without a null check.
    VXEntity3D* place(const QString& task_id, const QVector3D& at) {
        const TaskInfo* info = TaskManager::inst()->get_info(task_id);
        auto a = QSharedPointer<VXAsset3D>::create();
        a->id = a->task_id = task_id;
        a->model_url = info->output.value("model").toString();
        return manager()->create_entity3D_from_asset(a, at);
    }
    // Waits up to 20 s until no entity is loading. An empty scene passes at once, and a model that
    // failed and is gone does not hold it up, so the tests check counts separately.
    bool all_loaded() {
        return QTest::qWaitFor([&] {
            for (VXEntity3D* e : manager()->entities())
                if (e->is_loading) return false;
            return true;
        }, 20000);
    }
    // Writes a real image file into the cover folder and returns its path, so that the tests can
    // check on disk which covers survive.
    QString cover(const QString& id) {
        QImage image(8, 8, QImage::Format_RGBA8888);
        image.fill(Qt::red);
        return AssetManager::inst()->save_image(image, id, AssetManager::MY_TASK_COVER);
    }

private slots:
    void initTestCase() {
        QVERIFY(_fake.start());
        _fake.set_model_slices(1, 0);
        Env::CDN_URL = _fake.cdn_base();
        Env::BASE_URL = _fake.api_base();
    }
    void init() {
        _data = std::make_unique<quorb::test::ScopedDataDir>();
        TaskManager::inst()->reset();
        TaskPlacePaginationManager::inst()->clear_cache();
        _engine = std::make_unique<QQmlEngine>();
        _stage = vx3d::create(_engine.get(), "Node");
        // Entities are placed under this root, so it is set before a test calls place().
        manager()->set_root(_stage);
    }
    void cleanup() {
        // The order matters: entities go while their root still exists, the root is unset before
        // the stage is deleted, and pending loads and deferred deletes are finished before the
        // engine they may depend on is destroyed.
        manager()->clear();
        manager()->set_root(nullptr);
        QTRY_COMPARE(VxGltfLoader::inst().pending(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete _stage;
        _engine.reset();
        TaskManager::inst()->reset();
        TaskPlacePaginationManager::inst()->clear_cache();
        _data.reset();
    }

    void save_then_update_then_reopen() {
        const QString vase = task(Kind::Display), group = task(Kind::Group);
        place(vase, {1, 0, 0});
        VXEntity3D* b = place(vase, {-1, 0, 2});
        place(group, {0, 0, -3});
        QVERIFY(all_loaded());
        // The second vase gets a scale, a turn and a detail rotation, so the comparison after
        // reopening covers more than a position.
        b->set_scale(QVector3D(2, 2, 2));
        b->set_rotation(QQuaternion::fromAxisAndAngle(0, 1, 0, 30));
        b->set_detail_rotation_quat(QQuaternion::fromAxisAndAngle(1, 0, 0, 45));

        // Two copies, two records, one snapshot.
        const TaskPlaceScene::Entities collected = TaskPlaceScene::collect(manager()->entity_list);
        QCOMPARE(collected.list.size(), 3);
        QCOMPARE(collected.tasks.size(), 2);
        QCOMPARE(collected.tasks[0].toMap().value("task_id").toString(), vase);

        QSignalSpy announced(VxUISignals::inst(), &VxUISignals::vx_task_place_saved);
        // The same state is passed to all three saves. It starts without a scene, so the first
        // save creates record 100; later ones find that id in it and update.
        TaskPlaceScene::SaveState state;
        const QString first_cover = cover("100");
        QVERIFY(TaskPlaceScene::save(state, manager()->entity_list, first_cover, 5, 2, 100));
        QCOMPARE(announced.size(), 1);
        QCOMPARE(state.current_scene_id, 100);
        QVERIFY(state.place_info);
        QCOMPARE(state.place_info->cover, first_cover);
        // An update replaces the cover and deletes the old file; no second announcement.
        QSignalSpy updated(state.place_info, &TaskPlaceInfo::on_update);
        const QString second_cover = cover("101");
        // The 101 does not become the scene's id: the record is still found under "100" below.
        QVERIFY(TaskPlaceScene::save(state, manager()->entity_list, second_cover, 5, 2, 101));
        QCOMPARE(announced.size(), 1);
        QVERIFY(updated.size() >= 1);
        QVERIFY(!QFile::exists(first_cover));
        QVERIFY(QFile::exists(second_cover));
        // A failed cover keeps the previous one.
        QVERIFY(TaskPlaceScene::save(state, manager()->entity_list, QString(), 5, 2, 102));
        QCOMPARE(state.place_info->cover, second_cover);
        QVERIFY(QFile::exists(second_cover));

        // Taken by value now, because clear() removes the entity that b points to.
        const QMatrix4x4 b_transform = b->global_transform();
        const QQuaternion b_detail = b->get_detail_rotation_quat();
        // Reopened by a fresh store, with the vase's task gone from the task store.
        manager()->clear();
        TaskManager::inst()->reset();
        // Only the group's task is loaded again, so the vase can come back only from the snapshot
        // in the record.
        TaskManager::inst()->load_data(QJsonArray{_fake.task(group)}, false, QJsonArray());
        TaskPlacePaginationManager::inst()->clear_cache();
        const QVariantMap record = TaskPlacePaginationManager::inst()->get_scene("100");
        QCOMPARE(record.value("light_index").toInt(), 5);
        QCOMPARE(record.value("bg_index").toInt(), 2);
        const QList<VXEntity3D*> back = TaskPlaceScene::restore(record);
        QCOMPARE(back.size(), 3);
        QVERIFY(TaskManager::inst()->get_info(vase));
        QVERIFY(all_loaded());
        QCOMPARE(manager()->entities().size(), 3);
        // Restored entities keep the saved order, so index 1 is the second vase.
        QVERIFY(near(back[1]->global_transform(), b_transform));
        // A quaternion and its negative are the same rotation, hence the absolute value. A dot
        // product of 0.9999 corresponds to a difference of about 1.6 degrees.
        QVERIFY(std::abs(QQuaternion::dotProduct(back[1]->get_detail_rotation_quat(), b_detail)) > 0.9999f);
        QCOMPARE(back[2]->global_position(), QVector3D(0, 0, -3));
        // Both copies of the vase share one cached mesh.
        QCOMPARE(back[0]->cached_mesh, back[1]->cached_mesh);
    }

    // Restores a handwritten record with four entries: a good model, one whose download fails, an
    // id without a snapshot and an empty id.
    void older_euler_rotation_and_missing_models() {
        const QString ok = task(Kind::Group), missing = task(Kind::Missing);
        QMatrix4x4 at;
        at.translate(2, 0, 1);
        const QVariantMap snapshot_ok = TaskManager::inst()->get_info(ok)->to_dict().toVariantMap();
        const QVariantMap snapshot_missing = TaskManager::inst()->get_info(missing)->to_dict().toVariantMap();
        const QVariantMap record{
            {"id", "7"},
            {"tasks", QVariantList{snapshot_ok, snapshot_missing}},
            {"list", QVariantList{QVariantMap{{"id", ok}, {"transform", UtilComm::transform3d_to_dict(at)},
                                              {"detail_rotation", QVariantMap{{"x", M_PI / 2}}}},
                                  QVariantMap{{"id", missing}}, QVariantMap{{"id", "no-snapshot"}}, QVariantMap{{"id", ""}}}}};
        // The spy is attached before restore() so that no failure signal can be missed.
        QSignalSpy failed(manager(), &VXEntityManager::entity_failed);
        const QList<VXEntity3D*> back = TaskPlaceScene::restore(record);
        // The last two entries are skipped at once. The missing model still counts here, because
        // its failure shows only when the download ends.
        QCOMPARE(back.size(), 2);
        // The older form stores angles in radians, here only x: M_PI / 2 is a quarter turn.
        QVERIFY(qFuzzyCompare(back[0]->model_detail_rotation().x(), float(M_PI / 2)));
        QCOMPARE(back[0]->global_position(), QVector3D(2, 0, 1));
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 20000);
        QVERIFY(all_loaded());
        // The next save stores the scene without the missing model.
        QCOMPARE(TaskPlaceScene::collect(manager()->entity_list).list.size(), 1);
    }

    void failed_write_changes_nothing() {
        place(task(Kind::Group), {});
        QVERIFY(all_loaded());
        QSignalSpy announced(VxUISignals::inst(), &VxUISignals::vx_task_place_saved);
        // A folder where the index belongs: the write fails.
        QVERIFY(QDir().mkpath(VxCache::cache_dir() + "/" + TaskPlacePaginationManager::INDEX_FILE_NAME));
        // Both expectations must be set before save(). QtTest also fails the test if an ignored
        // message never arrives, so these lines check that the two warnings are given.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^ERR: failed to open index file "));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^ERR: cannot open "));
        TaskPlaceScene::SaveState state;
        const QString c = cover("200");
        QVERIFY(!TaskPlaceScene::save(state, manager()->entity_list, c, 0, 1, 200));
        QCOMPARE(announced.size(), 0);
        // The state still holds no scene, so a later save would again write a new record instead
        // of updating one that was never stored.
        QCOMPARE(state.current_scene_id, -1);
        QVERIFY(!state.place_info);
    }

    // Covers four paths: a file in the cover folder, one outside it, one that leaves it through
    // "..", and a built-in resource. Only the first may be deleted.
    void old_covers_are_deleted_only_in_their_folder() {
        const QString inside = cover("300");
        QVERIFY(TaskPlaceScene::delete_old_cover(inside));
        QVERIFY(!QFile::exists(inside));
        const QString outside = _data->file("keep.jpg");
        QFile f(outside);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        QVERIFY(!TaskPlaceScene::delete_old_cover(outside));
        // This path begins with the cover folder's own path and then climbs out, so comparing the
        // start of the text would not be enough to refuse it.
        QVERIFY(!TaskPlaceScene::delete_old_cover(QFileInfo(cover("301")).absolutePath() + "/../../keep.jpg"));
        QVERIFY(QFile::exists(outside));
        // A ":/" path names a picture in Qt's resources, not a file on disk.
        QVERIFY(!TaskPlaceScene::delete_old_cover(":/scenes/task_place/background/cover_01.png"));
    }
};

QTEST_MAIN(TestTaskPlaceScene)
#include "tst_task_place_scene.moc"
