// test-label: gui
#include "../scenes/scene_test_env.h"
#include "../scripts/network/network_test_env.h"
#include "engine/vx_layout_loader.h"
#include "platform/secret_store/memory_secret_store.h"
#include "platform/secret_store/secret_store.h"
#include "prefab/scene_preloader.h"
#include "scripts/data/page_contants.h"
#include "scripts/vx_context.h"
#include "widgets/common/vx_page_base.h"
#include "widgets/dialog/vx_dialog_base.h"

#include <QPointer>
#include <QtTest>

using namespace quorb::test;

namespace {

// Runs ScenePreloader in a scene environment whose layout paths test_layouts() maps to small QML
// files, so that scheduling, progress and side effects can be measured. init() builds a fresh data
// directory, secret store and environment for each test; most tests then call make(), attach to
// the signals, start preload_scenes() and pump frames with run_to_end(). Dialog warming takes
// another path: the static warm_dialog() coroutine puts its own preloader under the root, and the
// test watches it through the VxModal and VxContext singletons.
const QString kItem = QStringLiteral("prefab/preload_layouts/warm_item.qml");
const QString kPage = QStringLiteral("prefab/preload_layouts/warm_page.qml");
const QString kDialogKey = QStringLiteral("dialog_pre_rig");
const QString kDialog = QStringLiteral("widgets/edit/dialog_pre_rig");

// Names count from 1: item_paths(7) gives test/item_1 to test/item_7, and a count of 0 gives an
// empty list.
QStringList item_paths(int count) {
    QStringList out;
    for (int i = 1; i <= count; ++i) out << QStringLiteral("test/item_%1").arg(i);
    return out;
}

QHash<QString, QString> test_layouts() {
    QHash<QString, QString> out;
    // The seven paths share one QML file but stay separate keys, so status and cache are counted
    // per path. A test that wants more than seven items must raise this count too, or its extra
    // paths have no mapping.
    for (const QString& path : item_paths(7)) out.insert(path, kItem);
    out.insert(QStringLiteral("test/page"), kPage);
    out.insert(kDialog, QStringLiteral("prefab/preload_layouts/warm_dialog.qml"));
    // The main page's tabs: small views instead of the subsystems' own.
    for (const char* tab : {"home", "edit", "mine"})
        out.insert(QStringLiteral("scenes/main/tab_placeholder_%1").arg(tab),
                   QStringLiteral("scenes/main_layouts/test_tab_view.qml"));
    out.insert(QStringLiteral("widgets/home/home"), QStringLiteral("scenes/main_layouts/test_tab_view.qml"));
    return out;
}

} // namespace

class TestScenePreloader : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedDataDir> _dir;
    // Declared after _dir, so it is destroyed first even without cleanup(), and the data directory
    // outlives the environment.
    std::unique_ptr<SceneEnv> _env;

    // Asked anew on each call because init() replaces the engine; a kept pointer would belong to
    // the previous test.
    VxLayoutLoader* loader() { return VxLayoutLoader::for_engine(_env->engine.get()); }

    // A preloader added for a moment below everything, as the router adds one.
    ScenePreloader* make() {
        auto* preloader = new ScenePreloader();
        preloader->set_loader(loader());
        // This sets QObject ownership only: the root deletes the preloader when _env goes. Joining
        // the scene is a separate step, done by vx::add_child() once loader, depth and size are
        // set.
        preloader->setParent(_env->root);
        preloader->setZ(-100);
        preloader->setSize(_env->root->size());
        vx::add_child(_env->root, preloader);
        return preloader;
    }
    bool run_to_end(ScenePreloader* preloader) {
        // A layout that fails also counts towards completion, so a true answer does not mean that
        // a given path is usable; tests ask is_scene_preloaded() for that.
        return _env->run_until([preloader] { return preloader->is_preload_complete(); });
    }

private slots:
    void init() {
        _dir = std::make_unique<ScopedDataDir>();
        SecretStore::install(std::make_unique<MemorySecretStore>());
        _env = std::make_unique<SceneEnv>(test_layouts());
    }
    void cleanup() {
        _env.reset();
        _dir.reset();
    }

    // An empty list ends within the call: both end signals, in order, progress 0.
    void empty_list_ends_in_the_call() {
        ScenePreloader* preloader = make();
        // Both slots append to one list, which shows the order between the two signals; two
        // separate spies would only give counts.
        QStringList order;
        connect(preloader, &ScenePreloader::preload_completed, this, [&](int total, double) {
            order << QStringLiteral("completed %1").arg(total);
        });
        connect(preloader, &ScenePreloader::all_scenes_preloaded, this, [&] { order << "all"; });
        preloader->preload_scenes({});
        QCOMPARE(order, (QStringList{"completed 0", "all"}));
        // With nothing to load the progress stays at 0 although the work is complete, so the end
        // must be read from is_preload_complete() and not from a progress of 100.
        QCOMPARE(preloader->get_progress(), 0.0);
        QVERIFY(preloader->is_preload_complete());
    }

    // Seven layouts: five start at once, each finished one lets the next waiting one start.
    void five_at_a_time_with_progress() {
        ScenePreloader* preloader = make();
        const QStringList paths = item_paths(7);
        // Counts the paths whose status has left None. Finished loads still count, so the number
        // can only grow: 5, then 6, then 7.
        auto started = [&] {
            int n = 0;
            for (const QString& path : paths)
                if (loader()->status(path) != VxLayoutLoader::Status::None) ++n;
            return n;
        };
        QList<int> started_at_progress;
        QList<int> done_at_progress;
        QList<double> progress;
        connect(preloader, &ScenePreloader::scene_preload_progress, this, [&](double p, int done, int total) {
            QCOMPARE(total, 7);
            progress << p;
            done_at_progress << done;
            // Sampled inside the signal, so it records how many loads had started at the moment of
            // the report.
            started_at_progress << started();
        });
        QSignalSpy completed(preloader, &ScenePreloader::preload_completed);
        QSignalSpy all(preloader, &ScenePreloader::all_scenes_preloaded);

        preloader->preload_scenes(paths);
        // Checked before any frame has run: the first five loads must start within
        // preload_scenes() itself.
        QCOMPARE(started(), 5);
        QVERIFY(!preloader->is_preload_complete());
        QVERIFY(run_to_end(preloader));

        QCOMPARE(done_at_progress, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
        // The first report still sees 5 because the next load starts after the report. With done =
        // 2 it sees 6, with done = 3 it sees 7, and from then on nothing is waiting.
        QCOMPARE(started_at_progress, (QList<int>{5, 6, 7, 7, 7, 7, 7}));
        // The signal carries a fraction, 1/7 at first and 1.0 at last, while get_progress() below
        // is a percentage that ends at 100.
        for (int i = 0; i < progress.size(); ++i) QCOMPARE(progress[i], double(i + 1) / 7.0);
        QCOMPARE(preloader->get_progress(), 100.0);
        QCOMPARE(completed.count(), 1);
        QCOMPARE(completed[0][0].toInt(), 7);
        QCOMPARE(all.count(), 1);
        const QVariantMap stats = preloader->get_preload_stats();
        QCOMPARE(stats.value("total_scenes").toInt(), 7);
        QCOMPARE(stats.value("cache_size").toInt(), 7);
        QCOMPARE(stats.value("scene_list").toStringList().size(), 7);
        for (const QString& path : paths) QVERIFY(preloader->is_scene_preloaded(path));
        // The warm-up instances are gone.
        _env->frames(1);
        QVERIFY(preloader->childItems().isEmpty());
    }

    // A layout that fails, or whose load cannot start, counts as done and is named.
    void failing_layout_counts_as_done_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing layout") << "scenes/nowhere/nowhere";
        QTest::newRow("load cannot start") << "/absolute/path";
    }
    void failing_layout_counts_as_done() {
        QFETCH(QString, path);
        ScenePreloader* preloader = make();
        // Must be registered before the load. QtTest fails the test if the warning never comes,
        // and the path is escaped so that its characters match literally.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ScenePreloader: threaded load failed: " +
                                                              QRegularExpression::escape(path)));
        QSignalSpy all(preloader, &ScenePreloader::all_scenes_preloaded);
        // The failing path comes first, so warming test/item_1 shows that the queue goes on after
        // a failure.
        preloader->preload_scenes({path, QStringLiteral("test/item_1")});
        QVERIFY(run_to_end(preloader));
        QCOMPARE(all.count(), 1);
        QCOMPARE(preloader->done_count(), 2);
        QCOMPARE(preloader->get_progress(), 100.0);
        QVERIFY(!preloader->is_scene_preloaded(path));
        QVERIFY(preloader->is_scene_preloaded("test/item_1"));
    }

    // The placement add-on's warm-up layout, which the start-up lists, is warmed like any other.
    void addon_warm_up_layout_preloads() {
        ScenePreloader* preloader = make();
        const QString path = QStringLiteral("addons/Scenewright/widgets/edit_entity_view/ui_preload");
        preloader->preload_scenes({path});
        QVERIFY(run_to_end(preloader));
        QVERIFY(preloader->is_scene_preloaded(path));
    }

    // A warmed page is built for 0.2 s of frame time, with no enter or exit event.
    void warmed_page_is_quiet_and_brief() {
        RecordedEvents events;
        ScenePreloader* preloader = make();
        preloader->preload_scenes({QStringLiteral("test/page")});
        // The preloader may delete the page between two checks; QPointer then turns null instead
        // of dangling.
        QPointer<VxPageBase> page;
        int frames_built = 0;
        bool quiet_instance = true;
        QVERIFY(_env->run_until([&] {
            if (!page && !preloader->childItems().isEmpty())
                page = qobject_cast<VxPageBase*>(preloader->childItems().first());
            if (page && page->parentItem()) {
                ++frames_built;
                // Joined with the earlier result, so one frame with an animation or event flag set
                // fails the test even if later frames are quiet.
                quiet_instance = quiet_instance && ScenePreloader::is_warmup_instance(page) &&
                                 !page->show_anim() && !page->post_enter() && !page->post_exit();
            }
            return preloader->is_preload_complete();
        }));
        QVERIFY(quiet_instance);
        QVERIFY(page.isNull() || !page->parentItem());
        // 0.2 s at 60 frames a second (one more for the frame that builds it).
        QVERIFY2(frames_built >= 12 && frames_built <= 14, qPrintable(QString::number(frames_built)));
        QCOMPARE(events.names(), QStringList{});
    }

    // The first opening of a heavy dialog covers the app with the loading overlay while a
    // preloader below everything builds the dialog once; the key is recorded in the context file
    // and later openings go straight on.
    void heavy_dialog_warmed_on_first_opening_only() {
        VxContext* context = VxContext::inst();
        // The context is a singleton, and a key left in it would make warm_dialog() finish at once
        // without building anything.
        context->loaded_dialog.clear();
        VxModal* modal = VxModal::inst();
        const int shows = modal->loading_shows();

        // The coroutine runs up to its first suspension inside this call, so the overlay can be
        // checked before any frame.
        QCoro::Task<> first = ScenePreloader::warm_dialog(kDialogKey, kDialog, _env->root, loader());
        QVERIFY(!first.isReady());
        QVERIFY(modal->is_loading());
        bool warmed = false;
        bool quiet = true;
        bool covered = true;
        bool below = true;
        QVERIFY(_env->run_until([&] {
            covered = covered && (first.isReady() || modal->is_loading());
            for (QQuickItem* child : _env->root->childItems()) {
                auto* preloader = qobject_cast<ScenePreloader*>(child);
                if (!preloader) continue;
                below = below && preloader->z() == -100;
                for (QQuickItem* built : preloader->childItems())
                    if (auto* dialog = qobject_cast<VxDialogBase*>(built)) {
                        // Keeps the quiet check from passing for want of a dialog: quiet starts
                        // true and would stay so if none were ever seen.
                        warmed = true;
                        quiet = quiet && !dialog->show_anim() && !dialog->post_enter();
                    }
            }
            return first.isReady();
        }));
        QVERIFY(covered);
        QVERIFY(below);
        QVERIFY(warmed);
        QVERIFY(quiet);
        QVERIFY(!modal->is_loading());
        QCOMPARE(modal->loading_shows(), shows + 1);
        QCOMPARE(context->loaded_dialog, QStringList{kDialogKey});
        for (QQuickItem* child : _env->root->childItems()) QVERIFY(!qobject_cast<ScenePreloader*>(child));
        // Emptying the list in memory before load() means that the key compared next can only have
        // come from the file.
        context->loaded_dialog.clear();
        context->load();
        QCOMPARE(context->loaded_dialog, QStringList{kDialogKey});

        QCoro::Task<> second = ScenePreloader::warm_dialog(kDialogKey, kDialog, _env->root, loader());
        QVERIFY(second.isReady());
        QCOMPARE(modal->loading_shows(), shows + 1);
    }

    // The warmed main page asks the service nothing; the live one asks for the balance.
    void warmed_main_page_makes_no_requests() {
        FakeEnv fake;
        fake.sign_in();
        // Drops whatever signing in has recorded, so that the later count of 0 concerns the
        // warm-up alone.
        fake.fake.clear_requests();
        // FakeEnv renews the modal layer; put it back on the canvas.
        VxModal::inst()->attach_to(_env->root, _env->engine.get());
        ScenePreloader* preloader = make();
        preloader->preload_scenes({PageContants::scene_path(PageContants::MAIN)});
        QVERIFY(run_to_end(preloader));
        QVERIFY(preloader->is_scene_preloaded(PageContants::scene_path(PageContants::MAIN)));
        QTest::qWait(50);
        QCOMPARE(fake.fake.requests().size(), 0);

        // The counterpart of the zero above: launching the page live does produce a wallet
        // request, so the fake would have noticed one during the warm-up.
        QVERIFY(_env->route()->launch(PageContants::MAIN));
        QVERIFY(_env->run_until([&] { return !fake.fake.requests_to("/api/user/wallet").isEmpty(); }));
    }
};

QTEST_MAIN(TestScenePreloader)
#include "tst_scene_preloader.moc"
