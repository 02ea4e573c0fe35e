// test-label: gui
#include "scene_test_env.h"
#include "platform/secret_store/memory_secret_store.h"
#include "platform/secret_store/secret_store.h"
#include "scenes/main/main.h"
#include "scripts/data/page_contants.h"
#include "scripts/vx_device_info.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/vx_tab_view/vx_tab_item.h"
#include "widgets/vx_tab_view/vx_tab_view.h"

#include <QPointer>
#include <QtTest>

using namespace quorb::test;
using namespace PageContants;

namespace {

// Maps a layout's name to the file loaded in its place. The start-up and privacy pages become
// plain pages, while the main page keeps its own layout because it is what the tests examine.
QHash<QString, QString> test_layouts() {
    QHash<QString, QString> out;
    // The tabs' views are the subsystems' own; small views stand in for them.
    for (const char* tab : {"home", "edit", "mine"})
        out.insert(QStringLiteral("scenes/main/tab_placeholder_%1").arg(tab),
                   QStringLiteral("scenes/main_layouts/test_tab_view.qml"));
    out.insert(QStringLiteral("widgets/home/home"), QStringLiteral("scenes/main_layouts/test_tab_view.qml"));
    for (int page : {STARTUP, PRIVACY})
        out.insert(scene_path(page), QStringLiteral("prefab/route_layouts/test_page.qml"));
    return out;
}

} // namespace

// QtTest calls init() and cleanup() around every data row, so each row gets a fresh data folder,
// secret store and environment. Most tests then go through start_main() and drive the page by the
// router, by signals or by real clicks.
class TestMainPage : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedDataDir> _dir;
    // Declared after _dir so that it is also destroyed before it if cleanup() has not run.
    std::unique_ptr<SceneEnv> _env;
    // VxDeviceInfo is a singleton that outlives each test; its margins are kept here so that one
    // test's change does not reach the next.
    QVariantMap _safe_offset;

    VxRoute* route() { return VxRoute::inst(); }
    // Must outlast a page slide: the tests expect is_playing() and the mask to be off after it.
    void settle() { _env->frames(60); }

    // Gives null when the launch fails or the scene is not a Main, so callers check the result
    // first. The slide has ended by the time it returns.
    Main* start_main() {
        if (!route()->launch(STARTUP)) return nullptr;
        route()->replace(MAIN);
        settle();
        return qobject_cast<Main*>(route()->get_scene(MAIN));
    }
    // Sorted, so expected lists must be alphabetical whatever order the tabs were opened in:
    // selecting 1 after the default tab gives "edit", "home".
    static QStringList built_names(const Main* main) {
        QStringList names = main->tab_view()->page_dic().keys();
        names.sort();
        return names;
    }

private slots:
    void init() {
        _dir = std::make_unique<ScopedDataDir>();
        SecretStore::install(std::make_unique<MemorySecretStore>());
        _safe_offset = VxDeviceInfo::inst()->safe_offset;
        _env = std::make_unique<SceneEnv>(test_layouts());
    }
    void cleanup() {
        // The environment goes first, while the data folder it ran on still exists.
        _env.reset();
        VxDeviceInfo::inst()->safe_offset = _safe_offset;
        _dir.reset();
    }

    // Each tab's view is built on its first selection and kept; an index outside the tab list
    // changes nothing.
    void tabs_build_views_on_first_selection_data() {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QStringList>("built");
        QTest::addColumn<int>("current");
        QTest::newRow("at first only the default tab") << QList<int>{} << QStringList{"home"} << 0;
        QTest::newRow("a tab's view on its selection") << QList<int>{1} << QStringList{"edit", "home"} << 1;
        QTest::newRow("views are kept") << QList<int>{1, 0, 1, 0} << QStringList{"edit", "home"} << 0;
        QTest::newRow("index 3 is the user's own area") << QList<int>{3} << QStringList{"home", "mine"} << 3;
        QTest::newRow("past the list") << QList<int>{7} << QStringList{"home"} << 0;
        // Starts from tab 1 so that a fallback to the default tab would show: after -1 the current
        // index must still be 1, not 0.
        QTest::newRow("below the list") << QList<int>{1, -1} << QStringList{"edit", "home"} << 1;
    }
    void tabs_build_views_on_first_selection() {
        QFETCH(QList<int>, selected);
        QFETCH(QStringList, built);
        QFETCH(int, current);
        Main* main = start_main();
        QVERIFY(main && main->tab_view());
        // A QPointer turns null if the view is deleted, so a rebuilt home view fails the later
        // comparison even if it lands at the same address.
        QPointer<QQuickItem> home = main->tab_view()->page_of("home");
        QVERIFY(home);
        // Holds the address each view had when first seen. The pointers are only compared, never
        // followed, so a deleted view does no harm here.
        QHash<QString, QQuickItem*> first;
        for (int index : selected) {
            emit VxUISignals::inst()->vx_change_main_tab(index);
            _env->frames(30);
            // Runs after every selection, so a view is noted in the round that built it. For the
            // selections 1, 0, 1, 0, "edit" and "home" are both noted in the first round, and
            // later rounds add nothing.
            for (const QString& name : main->tab_view()->page_dic().keys())
                if (!first.contains(name)) first.insert(name, main->tab_view()->page_of(name));
        }
        QCOMPARE(built_names(main), built);
        QCOMPARE(main->tab_view()->current_index(), current);
        // Never rebuilt: the view of each tab is the one of its first selection.
        QCOMPARE(main->tab_view()->page_of("home"), home.data());
        for (auto it = first.cbegin(); it != first.cend(); ++it)
            QCOMPARE(main->tab_view()->page_of(it.key()), it.value());
    }

    // The mask stops touches from the start to the end of each of the main page's own slides.
    void mask_covers_the_main_page_while_it_slides() {
        Main* main = start_main();
        QVERIFY(main);
        QVERIFY(!main->is_mask_on());
        route()->push(PRIVACY);
        // No frame runs between the push and these checks: the slide and the mask must both start
        // within the push itself, leaving no gap for a touch.
        QVERIFY(main->is_playing());
        QVERIFY(main->is_mask_on());
        _env->frames(2);
        QVERIFY(main->is_mask_on());
        settle();
        QVERIFY(!main->is_mask_on());
        route()->pop();
        QVERIFY(main->is_playing());
        QVERIFY(main->is_mask_on());
        settle();
        QVERIFY(!main->is_playing());
        QVERIFY(!main->is_mask_on());
        // The pop must bring back the same Main object, not a new one.
        QCOMPARE(route()->get_current_scene(), main);
    }

    // A tap on a tab of the main page while the page slides reaches nothing.
    void touches_wait_for_the_slide_data() {
        QTest::addColumn<QString>("when");
        // The tab expected after a tap on tab 1: 1 when the tap gets through, 0 when it is
        // stopped.
        QTest::addColumn<int>("index");
        QTest::newRow("at rest") << "rest" << 1;
        QTest::newRow("while a pushed page covers it") << "push" << 0;
        QTest::newRow("while a pop reveals it") << "pop" << 0;
    }
    void touches_wait_for_the_slide() {
        QFETCH(QString, when);
        QFETCH(int, index);
        Main* main = start_main();
        QVERIFY(main);
        if (when == "push") {
            route()->push(PRIVACY);
        } else if (when == "pop") {
            route()->push(PRIVACY);
            settle();
            // Left unsettled on purpose, so that the tap falls within the slide back.
            route()->pop();
        }
        // Confirms the row's starting state; without it a slide that never began could be mistaken
        // for a tap handled correctly.
        QCOMPARE(main->is_playing(), when != "rest");
        QQuickItem* edit = main->tab_view()->items().value(1);
        QVERIFY(edit);
        // The tab's centre is mapped at this moment, so the click follows the page to wherever the
        // slide has moved it.
        const QPoint at = edit->mapToScene(QPointF(edit->width() / 2, edit->height() / 2)).toPoint();
        QTest::mouseClick(_env->window.get(), Qt::LeftButton, {}, at);
        _env->frames(2);
        QCOMPARE(main->tab_view()->current_index(), index);
    }

    // "index" selects a tab, once the main page's own slide has ended.
    void index_parameter_waits_for_the_slide_data() {
        QTest::addColumn<bool>("sliding");
        QTest::newRow("at rest") << false;
        QTest::newRow("while it slides back") << true;
    }
    void index_parameter_waits_for_the_slide() {
        QFETCH(bool, sliding);
        Main* main = start_main();
        QVERIFY(main);
        if (sliding) {
            route()->push(PRIVACY);
            settle();
            route()->pop();
            QVERIFY(main->is_playing());
        }
        main->set_params({{"index", 3}});
        // During the slide the index is held back and tab 0 stays current; at rest it takes effect
        // within set_params, with no frame needed.
        QCOMPARE(main->tab_view()->current_index(), sliding ? 0 : 3);
        settle();
        QCOMPARE(main->tab_view()->current_index(), 3);
        QVERIFY(main->tab_view()->page_of("mine"));
    }

    // "index" handed to a main page the router is still building (before it is ready) is kept
    // until its tab view is ready.
    void index_parameter_before_ready_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("restart") << "restart";
        QTest::newRow("replace from the start-up") << "replace";
    }
    void index_parameter_before_ready() {
        QFETCH(QString, how);
        // No frames run between the launch and the next call, and the index travels with the route
        // call instead of going to a finished page through set_params.
        QVERIFY(route()->launch(STARTUP));
        if (how == "restart") route()->restart(MAIN, {{"index", 3}});
        else route()->replace(MAIN, {{"index", 3}});
        settle();
        auto* main = qobject_cast<Main*>(route()->get_scene(MAIN));
        QVERIFY(main && main->tab_view());
        QCOMPARE(main->tab_view()->current_index(), 3);
        QVERIFY(main->tab_view()->page_of("mine"));
    }

    // The tab view sits below the top safe-area margin; a resize recomputes it two frames later.
    void tab_view_follows_the_top_margin() {
        Main* main = start_main();
        QVERIFY(main);
        VxDeviceInfo* info = VxDeviceInfo::inst();
        // Works on a copy of the whole map, so that only the top margin changes and the other
        // entries stay.
        QVariantMap offset = info->safe_offset;
        offset.insert("t", 88);
        info->safe_offset = offset;
        // The signal is emitted by hand after the field is written, and the tab view must have
        // moved by the time emit returns.
        emit info->safe_offset_changed(offset);
        QCOMPARE(main->tab_view()->y(), 88.0);

        _env->window->resize(_env->window->width(), _env->window->height() + 40);
        // One frame after the resize the old margin must still hold; the new one is checked after
        // three frames in total.
        _env->frames(1);
        QCOMPARE(main->tab_view()->y(), 88.0);
        _env->frames(2);
        const double t = info->safe_offset.value("t").toDouble();
        // Shows that the margin really was recomputed. If it were still 88, the comparison below
        // would pass without the tab view having moved.
        QVERIFY(t != 88.0);
        QCOMPARE(main->tab_view()->y(), t);
    }
};

QTEST_MAIN(TestMainPage)
#include "tst_main_page.moc"
