// test-label: gui
#include "../scenes/scene_test_env.h"
#include "platform/secret_store/memory_secret_store.h"
#include "platform/secret_store/secret_store.h"
#include "scripts/data/page_contants.h"
#include "scripts/vx_context.h"
#include "prefab/scene_preloader.h"
#include "widgets/common/vx_page_base.h"
#include "widgets/dialog/vx_dialog_base.h"

#include <QPointer>
#include <QtTest>

using namespace quorb::test;
using namespace PageContants;

namespace {

// Drives VxRoute through launches, pushes, replaces, pops and restarts and checks the stack, the
// pages still alive and the page on screen. Every listed page path leads to the same test layout,
// so pages are told apart by path and not by content. Most page tests begin with start_main, which
// leaves main alone on the stack, then call the router and let the slides end with settle before
// looking. The helpers stack, alive and current turn paths into page names for comparing.
// VxContext and VxModal outlive a single test, so their records are cleared where a test depends
// on them.
QHash<QString, QString> test_pages() {
    QHash<QString, QString> out;
    for (int page : {MAIN, STARTUP, TASK_DETAIL, TASK_PLACE, PRIVACY, GALLERY, FEATURED_DETAIL, GUIDE})
        out.insert(scene_path(page), QStringLiteral("prefab/route_layouts/test_page.qml"));
    return out;
}

// Goes from path to page key to name, so failures show "privacy" and not a scene path.
QString name_of_path(const QString& path) { return page_name(page_from_scene_path(path)); }

} // namespace

class TestRoute : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedDataDir> _dir;
    std::unique_ptr<SceneEnv> _env;

    VxRoute* route() { return VxRoute::inst(); }
    // Long enough for every slide (0.5 s) to end.
    void settle() { _env->frames(60); }

    // Main takes over from the start-up page, as launch alone puts nothing on the stack. Callers
    // can count on a stack of just main and on no slide still running.
    void start_main() {
        QVERIFY(route()->launch(STARTUP));
        route()->replace(MAIN);
        settle();
    }

    QStringList stack() {
        QStringList out;
        for (const QString& path : route()->scene_stack()) out << name_of_path(path);
        return out;
    }
    // Asks for a scene under every known path, so it also finds a page that has left the stack but
    // was not freed. Sorted, because the order of the paths says nothing about the stack; expected
    // lists must be alphabetical.
    QStringList alive() {
        QStringList out;
        for (const QString& path : route()->scene_paths())
            if (!path.isEmpty() && route()->get_scene(page_from_scene_path(path))) out << name_of_path(path);
        out.sort();
        return out;
    }
    // Finds the name by comparing instances: the current scene must be the very one filed under a
    // path, otherwise the result is "(none)".
    QString current() {
        QQuickItem* scene = route()->get_current_scene();
        for (const QString& path : route()->scene_paths())
            if (!path.isEmpty() && route()->get_scene(page_from_scene_path(path)) == scene) return name_of_path(path);
        return QStringLiteral("(none)");
    }

    void run(const QString& op) {
        const QStringList parts = op.split(' ');
        // "pop" has no second word, and value(1) then gives an empty text where an index would be
        // out of range. page_from_name also knows main and guide, for which VxRoute::get_page_key
        // answers -1.
        const int page = page_from_name(parts.value(1));
        if (parts[0] == "push") route()->push(page);
        else if (parts[0] == "replace") route()->replace(page);
        else if (parts[0] == "pop") route()->pop();
        else if (parts[0] == "pop_to") route()->pop_to_page(page);
        else if (parts[0] == "restart") route()->restart(page);
        // Each step ends before the next begins, so the sequences test resting states and not
        // overlapping slides.
        settle();
    }

private slots:
    void init() {
        _dir = std::make_unique<ScopedDataDir>();
        SecretStore::install(std::make_unique<MemorySecretStore>());
        // The context is shared by all tests. A page recorded as loaded by an earlier one would
        // open without its first-time hint.
        VxContext::inst()->loaded_pages.clear();
        _env = std::make_unique<SceneEnv>(test_pages());
    }
    void cleanup() {
        _env.reset();
        _dir.reset();
    }

    // The start-up page gives way to the main page, which appears in place without a slide.
    void startup_replaced_by_main() {
        // QPointer turns null when the page is destroyed, which is how the end of the test sees
        // that the start-up page was freed.
        QPointer<QQuickItem> startup = route()->launch(STARTUP);
        QVERIFY(startup);
        QCOMPARE(route()->get_current_scene(), startup.data());
        QVERIFY(route()->scene_stack().isEmpty());

        route()->replace(MAIN);
        // Two frames are too few for a slide to end, so main at x = 0 and not playing shows that
        // it never slid in.
        _env->frames(2);
        auto* main = qobject_cast<VxPageBase*>(route()->get_scene(MAIN));
        QVERIFY(main);
        QCOMPARE(route()->get_current_scene(), main);
        QCOMPARE(main->x(), 0.0);
        QVERIFY(!main->is_playing());
        QVERIFY(startup); // still sliding away
        settle();
        QVERIFY(!startup);
        QCOMPARE(stack(), QStringList{"main"});
        QVERIFY(main->isVisible());
    }

    void sequences_data() {
        QTest::addColumn<QStringList>("ops");
        QTest::addColumn<QStringList>("stack");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("alive");
        QTest::newRow("pop on the main page does nothing")
            << QStringList{"pop"} << QStringList{"main"} << "main" << QStringList{"main"};
        QTest::newRow("pop reveals the main page")
            << QStringList{"push privacy", "pop"} << QStringList{"main"} << "main" << QStringList{"main"};
        // The stack goes main, privacy, then main, privacy, gallery, then main, gallery, privacy:
        // the second push moves the page already there and adds no second entry.
        QTest::newRow("a deeper page comes to the top, the others stay below")
            << QStringList{"push privacy", "push gallery", "push privacy"}
            << QStringList{"main", "gallery", "privacy"} << "privacy" << QStringList{"gallery", "main", "privacy"};
        QTest::newRow("then pop reveals the page now below")
            << QStringList{"push privacy", "push gallery", "push privacy", "pop"}
            << QStringList{"main", "gallery"} << "gallery" << QStringList{"gallery", "main"};
        // Every page above the target is freed, not only the top one: the three pushed pages are
        // all gone from the alive list.
        QTest::newRow("pop to the main page from three up")
            << QStringList{"push privacy", "push gallery", "push featured_detail", "pop_to main"}
            << QStringList{"main"} << "main" << QStringList{"main"};
        QTest::newRow("replace by another page")
            << QStringList{"push privacy", "replace gallery"} << QStringList{"main", "gallery"} << "gallery"
            << QStringList{"gallery", "main"};
        // Restart removes main as well, unlike replace, which exchanges only the top page.
        QTest::newRow("restart keeps one page")
            << QStringList{"push privacy", "restart gallery"} << QStringList{"gallery"} << "gallery"
            << QStringList{"gallery"};
        // The last page on the stack stays, whether it is main or another one.
        QTest::newRow("pop with nothing underneath keeps the page")
            << QStringList{"restart guide", "pop"} << QStringList{"guide"} << "guide" << QStringList{"guide"};
    }
    void sequences() {
        QFETCH(QStringList, ops);
        QFETCH(QStringList, stack);
        QFETCH(QString, current);
        QFETCH(QStringList, alive);
        start_main();
        for (const QString& op : ops) run(op);
        // The fetched columns have the same names as the helper methods and hide them, so the
        // helpers need this->.
        QCOMPARE(this->stack(), stack);
        QCOMPARE(this->current(), current);
        QCOMPARE(this->alive(), alive);
        // Only the current page is shown; covered pages are hidden and idle.
        for (const QString& name : alive) {
            QQuickItem* page = route()->get_scene(page_from_name(name));
            QCOMPARE(page->isVisible(), name == current);
            // A covered page rests a third of its width to the left: one 900 wide stands at -300,
            // the current one at 0.
            QCOMPARE(page->x(), name == current ? 0.0 : -page->width() / 3.0);
        }
    }

    void page_without_layout_changes_nothing() {
        start_main();
        // Must come before the push that prints the warning. The test also fails if the warning
        // never appears.
        QTest::ignoreMessage(QtWarningMsg, "Scene settings not found in PageContants.SCENE_PATHS.");
        route()->push(SETTINGS);
        settle();
        QCOMPARE(stack(), QStringList{"main"});
    }

    // A page replacing itself gets a fresh instance with the new parameters.
    void replace_self_builds_a_fresh_page() {
        start_main();
        route()->push(PRIVACY, {{"k", 1}});
        settle();
        // Watched through QPointer, so the check below proves that the first instance was
        // destroyed and not just hidden.
        QPointer<VxPageBase> old = qobject_cast<VxPageBase*>(route()->get_current_scene());
        QVERIFY(old);
        route()->replace(PRIVACY, {{"k", 2}});
        settle();
        QVERIFY(!old);
        auto* fresh = qobject_cast<VxPageBase*>(route()->get_current_scene());
        QVERIFY(fresh);
        QCOMPARE(fresh->params().value("k").toInt(), 2);
        QCOMPARE(stack(), (QStringList{"main", "privacy"}));
    }

    // The fresh instance is current at once: a push right after the replace covers it (above it,
    // on the stack and on screen) instead of landing under it.
    void push_right_after_replace_self_covers_the_fresh_page() {
        start_main();
        route()->push(PRIVACY, {{"k", 1}});
        settle();
        route()->replace(PRIVACY, {{"k", 2}});
        // Read without a frame in between: the fresh page with k = 2 must be current as soon as
        // replace returns.
        auto* fresh = qobject_cast<VxPageBase*>(route()->get_current_scene());
        QVERIFY(fresh);
        QCOMPARE(fresh->params().value("k").toInt(), 2);
        route()->push(GALLERY);
        settle();
        QCOMPARE(current(), QStringLiteral("gallery"));
        QCOMPARE(stack(), (QStringList{"main", "privacy", "gallery"}));
        // Same instance as before the push, so covering the page did not build it again.
        QCOMPARE(route()->get_scene(PRIVACY), fresh);
        QVERIFY(!fresh->isVisible());
        QQuickItem* gallery = route()->get_scene(GALLERY);
        QVERIFY(gallery->isVisible());
        const auto order = _env->root->pages()->childItems(); // the canvas's page layer
        // Among siblings of equal z, Qt Quick paints later children over earlier ones, so the
        // higher index puts gallery on top.
        QVERIFY(order.indexOf(gallery) > order.indexOf(fresh));
        route()->pop();
        settle();
        QCOMPARE(route()->get_current_scene(), fresh);
        QVERIFY(fresh->isVisible());
    }

    // When the fresh instance cannot be built, the old page stays current, filed and on the stack.
    void replace_self_that_cannot_build_keeps_the_old_page() {
        start_main();
        route()->push(PRIVACY, {{"k", 1}});
        settle();
        QPointer<QQuickItem> old = route()->get_current_scene();
        QVERIFY(old);
        const QString path = scene_path(PRIVACY);
        // The layout has already been loaded once. Both the loader's hold on it and the engine's
        // component cache must go, or the replace could succeed from memory and never look for the
        // missing file.
        route()->loader()->release(path);
        _env->engine->clearComponentCache();
        _env->redirect.files.insert(path, QStringLiteral("prefab/route_layouts/missing.qml"));
        route()->replace(PRIVACY, {{"k", 2}});
        settle();
        QVERIFY(old);
        QCOMPARE(route()->get_current_scene(), old.data());
        QCOMPARE(route()->get_scene(PRIVACY), old.data());
        QCOMPARE(stack(), (QStringList{"main", "privacy"}));
        QVERIFY(old->isVisible());
        // The old page also keeps its old parameters: k stays 1, although the failed replace
        // carried 2.
        QCOMPARE(qobject_cast<VxPageBase*>(old.data())->params().value("k").toInt(), 1);
    }

    // The first opening shows the hint once, warms the layout with one preloader and records it;
    // a second push while the hint runs waits for it instead of starting another.
    void first_open_hint_runs_once_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("hint");
        QTest::newRow("task detail") << int(TASK_DETAIL) << "LOC_PAGE_LOAD_HINT";
        QTest::newRow("task place") << int(TASK_PLACE) << "LOC_PAGE_LOAD_NORMAL";
    }
    void first_open_hint_runs_once() {
        QFETCH(int, page);
        QFETCH(QString, hint);
        const QString name = page_name(page);
        start_main();
        // Starts the count of shown dialogs from zero, so the sizes checked below belong to this
        // page's openings alone.
        VxModal::inst()->clear_records();
        const QString path = scene_path(page);
        route()->push(page);
        _env->frames(3);
        QCOMPARE(VxModal::inst()->shown_dialogs().size(), 1);
        auto* alert = qobject_cast<VxDialogBase*>(VxModal::inst()->top_dialog());
        QVERIFY(alert && alert->info());
        QCOMPARE(alert->info()->content, hint);
        QVERIFY(!route()->is_scene_loaded(page)); // built only after the warm-up
        // The same page is asked for again while its hint is still up; the stack must later hold
        // it once.
        route()->push(page);
        int most_preloaders = 0;
        // The condition runs again and again while frames pass, so it also samples the number of
        // preloaders. At the end none is left, and a single look then would not show whether two
        // had run together.
        QVERIFY(_env->run_until([&] {
            most_preloaders = std::max(most_preloaders, int(_env->root->findChildren<ScenePreloader*>().size()));
            auto* built = qobject_cast<VxPageBase*>(route()->get_scene(page));
            return built && !built->is_playing() && VxModal::inst()->is_empty();
        }));
        settle();
        QCOMPARE(most_preloaders, 1);
        QVERIFY(_env->root->findChildren<ScenePreloader*>().isEmpty());
        QCOMPARE(VxModal::inst()->shown_dialogs().size(), 1);
        QCOMPARE(VxContext::inst()->loaded_pages, QStringList{path});
        QCOMPARE(stack(), (QStringList{"main", name}));
        QCOMPARE(current(), name);
        // A new context loads what was stored, which shows that the record was saved and is not
        // only held in memory.
        VxContext saved;
        saved.load();
        QCOMPARE(saved.loaded_pages, QStringList{path});

        // Later openings show no hint.
        route()->pop();
        settle();
        // The page was freed by the pop, so the next push has to build it again. That it still
        // shows no hint is due to the record.
        QVERIFY(!route()->is_scene_loaded(page));
        route()->push(page);
        settle();
        QCOMPARE(VxModal::inst()->shown_dialogs().size(), 1);
        QCOMPARE(current(), name);
        QCOMPARE(VxContext::inst()->loaded_pages, QStringList{path});
    }

    void page_keys_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("key");
        QTest::newRow("gallery") << "gallery" << int(GALLERY);
        QTest::newRow("task detail") << "task_detail" << int(TASK_DETAIL);
        QTest::newRow("unknown") << "nowhere" << -1;
        QTest::newRow("upper case is no name") << "GALLERY" << -1;
        // Only the app's own flow opens these; server links cannot.
        QTest::newRow("startup") << "startup" << -1;
        QTest::newRow("guide") << "guide" << -1;
        QTest::newRow("main") << "main" << -1;
        QTest::newRow("debug entry") << "debug_entry" << -1;
    }
    void page_keys() {
        QFETCH(QString, name);
        QFETCH(int, key);
        // Only the four refused pages print this warning. Expecting it for "nowhere" or "GALLERY"
        // would fail the test, as those give -1 without it.
        if (QStringList{"startup", "guide", "main", "debug_entry"}.contains(name))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be opened by name"));
        QCOMPARE(VxRoute::get_page_key(name), key);
    }

    void links_never_open_app_flow_pages() {
        start_main();
        for (const char* name : {"startup", "guide", "main", "debug_entry"}) {
            // Each call covers one message, so it is repeated for every name.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be opened by name"));
            QVERIFY(!route()->push_by_name(name));
        }
        settle();
        QCOMPARE(stack(), QStringList{"main"});
        // An ordinary page opens through the same call, so the refusals above come from the names
        // and not from the call itself.
        QVERIFY(route()->push_by_name("privacy"));
        settle();
        QCOMPARE(current(), QStringLiteral("privacy"));
    }

    void page_with_path() {
        QCOMPARE(VxRoute::get_page_with_path("scenes/create/new_create"), int(CREATE));
        // An unknown path falls back to main, whereas an unknown name gives -1.
        QCOMPARE(VxRoute::get_page_with_path("scenes/nowhere/nowhere"), int(MAIN));
        QCOMPARE(VxRoute::get_page_name(TASK_DETAIL), QStringLiteral("task_detail"));
    }
};

QTEST_MAIN(TestRoute)
#include "tst_route.moc"
