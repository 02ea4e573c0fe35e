// test-label: unit
// The scene page's export button against the fake service: refused with a toast while a model
// loads and on an empty stage, the file handed to the desktop save with the success toast, a
// write that fails, and a second press while an export runs.

#include "addons/Scenewright/vx_entity_manager.h"
#include "addons/modal/vx_modal.h"
#include "engine/vx_3d.h"
#include "engine/vx_gltf_loader.h"
#include "fake_service.h"
#include "platform/folder_choice/folder_save.h"
#include "platform/folder_choice/recording_folder_choice.h"
#include "prefab/share_handler.h"
#include "scenes/task_place/task_place.h"
#include "scenes/task_place/task_place_export.h"
#include "scripts/data/task_info.h"
#include "scripts/env.h"
#include "scripts/manager/task_manager.h"
#include "test_support.h"

#include <QDir>
#include <QJsonArray>
#include <QQmlEngine>
#include <QtTest>

using fake::FakeService;
using Kind = FakeService::ModelKind;

// Runs the scene page's export on entities held by the shared VXEntityManager, with a local fake
// service supplying tasks and models. A test calls place() to turn a finished task into an entity,
// waits in loaded() if the models must be ready, then calls export_stage. Results are read from
// the toasts, the loading modal, the exported file and the recording folder choice. Much of this
// state is global, so init() sets it up for each test and cleanup() drains and resets it.
class TestTaskPlaceExport : public QObject {
    Q_OBJECT
    FakeService _fake;
    std::unique_ptr<quorb::test::ScopedDataDir> _data;
    std::unique_ptr<QQmlEngine> _engine;
    QObject* _stage = nullptr;
    // Not owned: init() gives the object to FolderChoice and keeps this pointer to read what was
    // recorded.
    RecordingFolderChoice* _choice = nullptr;
    QTemporaryDir _out;

    VXEntityManager* manager() { return VXEntityManager::get_instance(); }
    // Returns without waiting for the model. Status and model kind are set before the task's JSON
    // is read, so TaskManager receives an already finished task.
    VXEntity3D* place(Kind kind) {
        const QString id = _fake.create_task({{"task_type", "image_to_model"}, {"image", _fake.cdn_base() + "/img/input.png"}});
        _fake.set_task_status(id, QStringLiteral("success"));
        _fake.set_task_model(id, kind);
        TaskManager::inst()->load_data(QJsonArray{_fake.task(id)}, false, QJsonArray());
        return manager()->create_entity3D_from_asset(TaskPlace::asset_of(TaskManager::inst()->get_info(id)), {});
    }
    // Keeps the event loop running while it polls, so loads can progress. An empty stage counts as
    // loaded; false means something was still loading after 20 seconds.
    bool loaded() {
        return QTest::qWaitFor([&] {
            for (VXEntity3D* e : manager()->entities())
                if (e->is_loading) return false;
            return true;
        }, 20000);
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
        Env::PLATFORM = DevicePlatform::WINDOWS;
        VxModal::reset();
        auto choice = std::make_unique<RecordingFolderChoice>();
        // Taken before the move, which leaves the unique_ptr null.
        _choice = choice.get();
        FolderChoice::install(std::move(choice));
        ShareHandler::reset();
        folder_save::set_documents_dir(_out.filePath("documents"));
        TaskManager::inst()->reset();
        _engine = std::make_unique<QQmlEngine>();
        _stage = vx3d::create(_engine.get(), "Node");
        manager()->set_root(_stage);
    }
    void cleanup() {
        // Entities and root are let go before the stage node is deleted, so the manager is not
        // left pointing at it.
        manager()->clear();
        manager()->set_root(nullptr);
        // A test that stops at a failed check can leave work running; wait for it before
        // destroying the stage and engine.
        QTRY_COMPARE(VxGltfLoader::inst().pending(), 0);
        QTRY_VERIFY(!TaskPlaceExport::is_exporting());
        // Objects queued with deleteLater are destroyed here, while the engine still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete _stage;
        _engine.reset();
        folder_save::set_documents_dir(QString());
        Env::PLATFORM = DevicePlatform::OTHERS;
        TaskManager::inst()->reset();
        _data.reset();
    }

    void refused() {
        const TaskPlaceExport::Ground none;
        QVERIFY(!TaskPlaceExport::export_stage(manager()->entity_list, none, this));
        QCOMPARE(quorb::test::shown_toast_keys(), QStringList{"LOC_EDIT_EMPTY_ERROR"});
        // No loaded() call here: the entity must still be loading when the export is tried.
        place(Kind::Slow);
        QVERIFY(!TaskPlaceExport::export_stage(manager()->entity_list, none, this));
        // The empty-stage toast is still in the list, so only the newest one is compared.
        QCOMPARE(quorb::test::shown_toast_keys().last(), QString("LOC_PAGE_LOAD_NORMAL"));
        QVERIFY(!VxModal::inst()->is_loading());
        QVERIFY(!QFile::exists(TaskPlaceExport::export_path()));
    }

    void handed_to_the_save_dialog() {
        place(Kind::Group);
        place(Kind::Group);
        QVERIFY(loaded());
        bool handed = false;
        QVERIFY(TaskPlaceExport::export_stage(manager()->entity_list, {}, this, [&](bool ok) { handed = ok; }));
        QVERIFY(VxModal::inst()->is_loading());
        // A second press while it runs does nothing.
        QVERIFY(!TaskPlaceExport::export_stage(manager()->entity_list, {}, this));
        QTRY_VERIFY_WITH_TIMEOUT(handed, 20000);
        QVERIFY(!VxModal::inst()->is_loading());
        QCOMPARE(quorb::test::shown_toast_keys(), QStringList{"LOC_EDIT_SAVE_SUCCESS"});
        QVERIFY(QFile::exists(TaskPlaceExport::export_path()));
        // Polled, so the check also holds if the folder choice is asked only after the callback.
        QTRY_COMPARE(_choice->titles.size(), 1);
    }

    void write_failure() {
        place(Kind::Group);
        QVERIFY(loaded());
        // A folder where the file belongs: the rename fails.
        QVERIFY(QDir().mkpath(TaskPlaceExport::export_path() + "/x"));
        int calls = 0;
        // Starts as true so that the later check proves the callback passed false.
        bool handed = true;
        // The export still starts and returns true; the failed write is reported only through the
        // callback.
        QVERIFY(TaskPlaceExport::export_stage(manager()->entity_list, {}, this, [&](bool ok) {
            handed = ok;
            ++calls;
        }));
        QTRY_COMPARE_WITH_TIMEOUT(calls, 1, 20000);
        QVERIFY(!handed);
        QCOMPARE(quorb::test::shown_toast_keys(), QStringList{"LOC_TOAST_UNKNOWN_ERROR"});
        QVERIFY(!VxModal::inst()->is_loading());
        QCOMPARE(_choice->titles.size(), 0);
    }
};

QTEST_MAIN(TestTaskPlaceExport)
#include "tst_task_place_export.moc"
