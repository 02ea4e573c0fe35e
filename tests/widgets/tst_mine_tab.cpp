// test-label: gui
// The mine tab against the fake: its three tabs and their lists, what it does on the bus
// signals, its visibility, the tablet's columns, the settings page shown in place, and its
// controls on the canvases of the design note.
#include "../scenes/scene_test_env.h"
#include "../scripts/network/network_test_env.h"
#include "layout_checks.h"

#include "engine/vx_layout_loader.h"
#include "engine/vx_translations.h"
#include "scripts/data/page_contants.h"
#include "scripts/manager/asset_manager.h"
#include "scripts/manager/task_manager.h"
#include "scripts/vx_context.h"
#include "widgets/common/vx_cover.h"
#include "scripts/vx_device_info.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/gallery/gallery_item.h"
#include "widgets/list/base_list.h"
#include "widgets/list/vx_flow_view.h"
#include "widgets/list/vx_list_view.h"
#include "widgets/list/water_flow.h"
#include "widgets/mine/mine.h"
#include "widgets/settings/settings.h"
#include "widgets/task/task_item.h"
#include "widgets/vx_button/header_tab_item.h"

using namespace quorb::test;

namespace {

// Returns ids in the list's child order, so first() is the card on top. Children that are not a
// TaskItem, and cards without info, are skipped; the size counts filled cards only.
QStringList card_ids(VxListView* list) {
    QStringList out;
    for (QQuickItem* item : list->get_list_children())
        if (auto* card = qobject_cast<TaskItem*>(item); card && card->info()) out << card->info()->task_id;
    return out;
}

// Goes through list_view(), since the flow view keeps its tiles in an inner list. Unlike card_ids
// it drops no tile for missing data: a tile with an empty url still counts.
QStringList tile_urls(VxFlowView* list) {
    QStringList out;
    for (QQuickItem* item : list->list_view()->get_list_children())
        if (auto* tile = qobject_cast<GalleryItem*>(item)) out << tile->url();
    return out;
}

// The order matches the tab index: models 0, pictures 1, marks 2. isVisible() also takes hidden
// ancestors into account, so a hidden Mine gives three times false.
QList<bool> visible_lists(Mine* mine) {
    return {mine->models_list()->isVisible(), mine->pictures_list()->isVisible(), mine->marks_list()->isVisible()};
}

// Counts the requests the fake has recorded so far. The models list loads from this path, so a
// step from 1 to 2 means it loaded again. The cast lets QCOMPARE take a plain int literal.
int gallery_requests(const fake::FakeService& fake) { return int(fake.requests_to("/api/gallery").size()); }

// The payload of vx_task_created. The task type sits inside the nested "input" map, not at the top
// level, and decides whether the models list takes the task.
QVariantMap created(const QString& id, const QString& type) {
    return {{"task_id", id}, {"status", "queued"}, {"input", QVariantMap{{"task_type", type}}},
            {"create_time", "2025-06-10T12:00:00Z"}};
}

} // namespace

// There is no init() or cleanup() here: a test gets its state from a Stage, or from its own
// locals. What it changes in the shared singletons must be put back before it ends, or the next
// row starts from it.
class TestMineTab : public QObject {
    Q_OBJECT

    struct Stage {
        // Declared before the scene so that it is destroyed after it: the fake service outlives
        // the engine and the items that send requests to it.
        FakeEnv net;
        std::unique_ptr<SceneEnv> scene;
        // Turns null if something else deletes the view first, which keeps the delete in the
        // destructor harmless.
        QPointer<Mine> mine;

        // Signs in and finishes the tasks before the view exists, so its very first load already
        // finds them. The default of 5 tasks is the number the card counts below start from.
        explicit Stage(QSize window = QSize(375, 667), bool visible = true, int tasks = 5) {
            net.sign_in();
            for (int i = 0; i < tasks; ++i) {
                const QString id = net.fake.create_task({{"task_type", "image_to_model"}, {"image", QStringLiteral("https://images.example/m%1.png").arg(i)}});
                net.fake.set_task_status(id, "success");
            }
            scene = std::make_unique<SceneEnv>(QHash<QString, QString>{}, window);
            mine = qobject_cast<Mine*>(VxLayoutLoader::of(scene->engine.get()).instantiate("widgets/mine/mine", {}, false));
            mine->setParent(scene->root);
            mine->setSize(scene->root->size());
            // Set before the view joins the tree, so with visible false it is never shown there,
            // not even for a moment. The "login early" row depends on this when it expects no
            // gallery request.
            mine->setVisible(visible);
            vx::add_child(scene->root, mine);
        }
        // The body runs before the members are destroyed, so the view goes while its engine still
        // lives. The task store is a singleton and would otherwise carry this stage's tasks into
        // the next test.
        ~Stage() {
            delete mine;
            TaskManager::inst()->reset();
        }
        // Clicks the button itself instead of setting the current tab, so the button's pressed
        // state and the switch of lists are tested together.
        void press_tab(const char* name) { mine->findChild<HeaderTabItem*>(name)->click(); }
        // Both conditions are needed: a list that has not begun to load may not be busy either, so
        // is_busy() alone could pass too early. The result is false if the wait runs out, so
        // callers wrap it in QVERIFY.
        bool wait_loaded(VxListView* list) {
            return scene->run_until([list] { return !list->first_show() && !list->is_busy(); });
        }
    };

private slots:
    // Loaded once, before the first Stage builds a layout, so that all tests lay out the same
    // English texts.
    void initTestCase() { VxTranslations::load(QStringLiteral("en")); }

    // Only the current tab's list shows; a hidden view shows none; a tab loads when first shown.
    void tabs_and_visibility() {
        Stage s;
        Mine* mine = s.mine;
        QCOMPARE(mine->current_tab(), 0);
        QCOMPARE(visible_lists(mine), (QList<bool>{true, false, false}));
        QVERIFY(s.wait_loaded(mine->models_list()));
        QCOMPARE(card_ids(mine->models_list()).size(), 5);
        // One request for the models and none for the collections: the tabs that were not opened
        // yet have loaded nothing.
        QCOMPARE(gallery_requests(s.net.fake), 1);
        QVERIFY(s.net.fake.requests_to("/api/user/collections/image").isEmpty());
        s.press_tab("TabPictures");
        QCOMPARE(mine->current_tab(), 1);
        QCOMPARE(visible_lists(mine), (QList<bool>{false, true, false}));
        // The request is not sent within the click, so the scene has to run until the fake has
        // seen it.
        QVERIFY(s.scene->run_until([&] { return !s.net.fake.requests_to("/api/user/collections/image").isEmpty(); }));
        s.press_tab("TabPictures"); // the current one: nothing
        QCOMPARE(mine->current_tab(), 1);
        // A second press must not toggle the button off; it stays pressed as the mark of the
        // current tab.
        QVERIFY(mine->findChild<HeaderTabItem*>("TabPictures")->button_pressed());
        s.press_tab("TabMarks");
        QCOMPARE(visible_lists(mine), (QList<bool>{false, false, true}));
        mine->setVisible(false);
        QCOMPARE(visible_lists(mine), (QList<bool>{false, false, false}));
        mine->setVisible(true);
        // Hiding the view does not reset the tab: the marks, current before, are what comes back.
        QCOMPARE(visible_lists(mine), (QList<bool>{false, false, true}));
        // Shown again by the texture page's two signals.
        emit VxUISignals::inst()->vx_mine_show_models();
        // The signal moves the view from tab 2 to tab 0, and the header button has to follow
        // although nobody clicked it.
        QCOMPARE(mine->current_tab(), 0);
        QVERIFY(mine->findChild<HeaderTabItem*>("TabModels")->button_pressed());
        QCOMPARE(visible_lists(mine), (QList<bool>{true, false, false}));
    }

    // The strings in the column select the branch in bus_reactions(), so a new row needs a branch
    // of its own there with the same text.
    void bus_reactions_data() {
        QTest::addColumn<QString>("row");
        QTest::newRow("new model on top, another tab current") << "created";
        QTest::newRow("new image generation never added") << "generated image";
        QTest::newRow("bookmark added on top and removed") << "bookmark";
        QTest::newRow("picture collected before the tab was opened") << "collect early";
        QTest::newRow("picture collected and uncollected once loaded") << "collect";
        QTest::newRow("sign-in before the models were shown") << "login early";
        QTest::newRow("sign-in once the models have loaded") << "login";
    }
    void bus_reactions() {
        QFETCH(QString, row);
        // Only this row needs a view that has not been shown, because showing it starts the first
        // load.
        const bool hidden_start = row == QLatin1String("login early");
        Stage s(QSize(375, 667), !hidden_start);
        Mine* mine = s.mine;
        VxUISignals* bus = VxUISignals::inst();
        if (row == QLatin1String("created") || row == QLatin1String("generated image")) {
            QVERIFY(s.wait_loaded(mine->models_list()));
            // Leaves the models tab first, so the new card has to reach a list that is hidden at
            // that moment.
            s.press_tab("TabMarks");
            const bool model = row == QLatin1String("created");
            emit bus->vx_task_created(created("task-new", model ? "image_to_model" : "generate_image"));
            const QStringList ids = card_ids(mine->models_list());
            // The stage made 5 tasks: a model makes 6, a generated image leaves 5. No frames run
            // in between, so the card has to be there when emit returns.
            QCOMPARE(ids.size(), model ? 6 : 5);
            QCOMPARE(ids.first() == QLatin1String("task-new"), model);
            // The task store has to agree with the list: the ignored image task must not be
            // entered there either.
            QCOMPARE(TaskManager::inst()->get_info("task-new") != nullptr, model);
        } else if (row == QLatin1String("bookmark")) {
            s.press_tab("TabMarks");
            QVERIFY(s.wait_loaded(mine->marks_list()));
            const QString id = s.net.fake.task_ids().first();
            // The signal carries only an id, and the view looks the task up in the store. It is
            // filled here first, otherwise this id would be ignored like "no-such-task" below.
            TaskManager::inst()->load_data({s.net.fake.task(id).toVariantMap()});
            emit bus->vx_marks_changed(id, true);
            QCOMPARE(card_ids(mine->marks_list()), QStringList{id});
            emit bus->vx_marks_changed("no-such-task", true); // not in the store: nothing
            QCOMPARE(card_ids(mine->marks_list()).size(), 1);
            emit bus->vx_marks_changed(id, false);
            // Adding shows at once, but a removed card is only expected to be gone after the scene
            // has run, hence the two frames before the list is read.
            s.scene->frames(2);
            QVERIFY(card_ids(mine->marks_list()).isEmpty());
        } else if (row == QLatin1String("collect early")) {
            // Sent while the pictures list has never been shown. The first load then decides the
            // content, so the early signal must not leave a tile of its own behind.
            emit bus->vx_collect_img_changed(s.net.fake.picture_url("img/a_1_100x100.png"), true, {});
            s.press_tab("TabPictures");
            QVERIFY(s.scene->run_until([&] { return !mine->pictures_list()->first_show(); }));
            QVERIFY(tile_urls(mine->pictures_list()).isEmpty()); // the service's collection is empty
        } else if (row == QLatin1String("collect")) {
            s.press_tab("TabPictures");
            QVERIFY(s.scene->run_until([&] { return !mine->pictures_list()->first_show(); }));
            const QString url = s.net.fake.picture_url("img/a_1_100x120.png");
            // The third argument is the thumb hash data of the picture, which the new tile gets
            // along with the url. Removal below passes an empty map, as the url is enough to find
            // the tile.
            emit bus->vx_collect_img_changed(url, true, s.net.fake.thumb_hash_of(url).toVariantMap());
            QCOMPARE(tile_urls(mine->pictures_list()), QStringList{url});
            auto* tile = qobject_cast<GalleryItem*>(mine->pictures_list()->list_view()->get_list_children().first());
            // The added tile must have the same type as the loaded ones, since the type decides
            // what a press does; see gallery_tile_press().
            QCOMPARE(tile->type(), int(VxConstants::MY_COLLECTIONS));
            emit bus->vx_collect_img_changed(url, false, {});
            s.scene->frames(2);
            QVERIFY(tile_urls(mine->pictures_list()).isEmpty());
        } else if (row == QLatin1String("login early")) {
            emit bus->vx_on_login();
            // Nothing can be waited for when nothing should happen, so a fixed 20 frames give a
            // wrong request time to go out before the count is read.
            s.scene->frames(20);
            QCOMPARE(gallery_requests(s.net.fake), 0);
        } else if (row == QLatin1String("login")) {
            QVERIFY(s.wait_loaded(mine->models_list()));
            QCOMPARE(gallery_requests(s.net.fake), 1);
            emit bus->vx_on_login();
            // The first load made request 1; signing in has to add exactly one, and the wait ends
            // when the count is 2.
            QVERIFY(s.scene->run_until([&] { return gallery_requests(s.net.fake) == 2; }));
        }
    }

    // Detached, the view hears nothing.
    void bus_only_while_in_tree() {
        Stage s;
        QVERIFY(s.wait_loaded(s.mine->models_list()));
        // Done after the load, so the list is ready to take a card and only the missing place in
        // the tree can keep it out. The view itself stays alive until the Stage deletes it.
        vx::remove_child(s.mine);
        emit VxUISignals::inst()->vx_task_created(created("task-late", "image_to_model"));
        QVERIFY(!card_ids(s.mine->models_list()).contains("task-late"));
    }

    void tablet_columns() {
        const bool was = VxDeviceInfo::inst()->is_pad;
        // The flag is read while the view is built, so it must be set before the Stage. It is
        // restored right after, ahead of the checks: a failing QCOMPARE returns at once and would
        // leave it set for later tests.
        VxDeviceInfo::inst()->is_pad = true;
        Stage s(QSize(768, 1024));
        VxDeviceInfo::inst()->is_pad = was;
        QCOMPARE(s.mine->models_list()->columns(), 3);
        QCOMPARE(s.mine->pictures_list()->columns(), 3);
        QCOMPARE(s.mine->marks_list()->columns(), 3);
        // Built with the restored flag while the tablet stage is still alive, which shows that the
        // column count belongs to each view.
        Stage phone;
        QCOMPARE(phone.mine->models_list()->columns(), 2);
    }

    // The settings button shows the settings page in place; its back button hides it.
    void settings_in_place() {
        Stage s;
        Settings* settings = s.mine->settings();
        QVERIFY(settings);
        // The page already exists inside the view and is merely hidden, so opening it is a change
        // of visibility and not a route change.
        QVERIFY(!settings->isVisible());
        s.mine->findChild<VxAbstractButton*>("BtnSettings")->click();
        QVERIFY(settings->isVisible());
        QCOMPARE(settings->x(), 0.0); // not parked beside the window
        settings->findChild<VxAbstractButton*>("BtnBackFront")->click();
        QVERIFY(!settings->isVisible());
        QCOMPARE(s.scene->route()->scene_stack().size(), 0); // nothing popped
    }

    // A collected picture's press opens the page that makes a model of it; a picture of the
    // service's collection this installation never touched counts as collected then.
    void gallery_tile_press_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("known"); // "", "collected", "uncollected"
        // True where the press itself has to enter the url in collect_imgs. "collected here" is
        // false because the url is already in it, and "uncollected here" because the user's own
        // choice must stand.
        QTest::addColumn<bool>("counted");
        QTest::newRow("collection, untouched") << int(VxConstants::MY_COLLECTIONS) << "" << true;
        QTest::newRow("collection, uncollected here") << int(VxConstants::MY_COLLECTIONS) << "uncollected" << false;
        QTest::newRow("collection, collected here") << int(VxConstants::MY_COLLECTIONS) << "collected" << false;
        QTest::newRow("gallery") << int(VxConstants::GALLERY) << "" << false;
        QTest::newRow("home row") << int(VxConstants::HOME_GALLERY) << "" << false;
    }
    void gallery_tile_press() {
        QFETCH(int, type);
        QFETCH(QString, known);
        QFETCH(bool, counted);
        ScopedDataDir dir;
        FakeEnv net;
        // Maps the target page to a stub layout, so the route can really open it and keep its
        // params without building the actual page.
        SceneEnv scene({{"scenes/recommend/recommend_create", "widgets/settings_layouts/stub_page.qml"}});
        const QString url = net.fake.picture_url("img/a_1_100x150.png");
        VxContext* context = VxContext::inst();
        // Both collections live in a singleton and are cleared before and after, so each row knows
        // exactly what was touched.
        context->collect_imgs.clear();
        context->uncollect_imgs.clear();
        if (known == QLatin1String("collected")) context->collect_imgs << url;
        if (known == QLatin1String("uncollected")) context->uncollect_imgs << url;
        auto* tile = qobject_cast<GalleryItem*>(VxLayoutLoader::of(scene.engine.get()).instantiate(Mine::GALLERY_ITEM, {}, false));
        tile->setParent(scene.root);
        // Type and url are set before the tile joins the tree, so it is already complete when it
        // gets ready there.
        tile->set_type(type);
        tile->set_url(url);
        vx::add_child(scene.root, tile);
        // The tile's height comes from the loaded picture, so the size checks are only valid after
        // this wait.
        QVERIFY(scene.run_until([&] { return tile->cover() && tile->cover()->status() == VxCover::LOADED; }, 300));
        if (type == VxConstants::HOME_GALLERY) {
            // In the home row the height is fixed and the width is given as 0, left to follow from
            // the picture.
            QCOMPARE(tile->cover()->image_size, QSizeF(0, GalleryItem::ROW_HEIGHT));
            QCOMPARE(tile->cover()->image_size_mode, VxCover::FILL_HEIGHT);
        } else {
            // The picture is 100 x 150, so a tile 160 wide should be about 240 high; 2 units are
            // allowed for rounding.
            QVERIFY(qAbs(tile->implicitHeight() - tile->width() * 1.5) < 2.0); // the picture's aspect
        }
        tile->click();
        QVERIFY(scene.run_until([] { return VxRoute::inst()->is_current(PageContants::RECOMMEND_CREATE); }, 200));
        auto* page = qobject_cast<VxPageBase*>(VxRoute::inst()->get_scene(PageContants::RECOMMEND_CREATE));
        QCOMPARE(page->params().value("url").toString(), url);
        // The page gets the same asset type whichever of the three tile types was pressed.
        QCOMPARE(page->params().value("type").toInt(), int(AssetManager::GALLERY));
        // Reads as (collected or counted) ? 1 : 0. An untouched collection picture gives 1, an
        // uncollected one or a gallery picture 0.
        QCOMPARE(context->collect_imgs.count(url), known == QLatin1String("collected") || counted ? 1 : 0);
        // Freed while the scene and its engine still exist; both are locals that go only when the
        // function returns.
        vx::free_node(tile);
        context->collect_imgs.clear();
        context->uncollect_imgs.clear();
    }

    void fits_data() {
        // The row names give the canvas in design units, twice the window: 750 x 1334 is a window
        // of 375 x 667. The safe insets are in window units.
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QVariantMap>("safe");
        QTest::newRow("750 x 1000") << QSize(375, 500) << QVariantMap{{"l", 0}, {"t", 0}, {"r", 0}, {"b", 20}};
        QTest::newRow("750 x 1334") << QSize(375, 667) << QVariantMap{{"l", 0}, {"t", 40}, {"r", 0}, {"b", 20}};
        QTest::newRow("750 x 1750") << QSize(375, 875) << QVariantMap{{"l", 0}, {"t", 94}, {"r", 0}, {"b", 68}};
    }
    void fits() {
        QFETCH(QSize, window);
        QFETCH(QVariantMap, safe);
        const QVariantMap saved = VxDeviceInfo::inst()->safe_offset;
        // Has to be in place before the Stage builds the view, and is put back only after the last
        // check.
        VxDeviceInfo::inst()->safe_offset = safe;
        Stage s(window);
        s.scene->frames(3);
        const QRectF area = safe_rect(s.scene->root->size(), safe);
        // Failures are collected in a string instead of asserted at once, because an early return
        // would skip restoring safe_offset. The later checks run only while it is empty, so the
        // first problem is the one reported.
        QString problem = check_controls(s.mine, {"TabModels", "TabPictures", "TabMarks", "BtnSettings"}, area, s.scene->root);
        // The lists end above the tab bar band.
        const QRectF lists = rect_in(s.mine->findChild<QQuickItem*>("ListsWrapper"), s.scene->root);
        // For 375 x 667 with a bottom inset of 20 the lists must end at 647 less the tab bar band;
        // half a unit is left for rounding.
        if (problem.isEmpty() && lists.bottom() > s.scene->root->height() - safe.value("b").toReal() - Mine::TAB_BAR_BAND + 0.5)
            problem = QStringLiteral("the lists reach into the tab bar");
        s.mine->findChild<VxAbstractButton*>("BtnSettings")->click();
        s.scene->frames(3);
        // The rows scroll above the version where the canvas is short: each row lies in the rows'
        // view once scrolled to, the last one at the end.
        auto* rows = s.mine->settings()->findChild<QQuickItem*>("SettingRows");
        if (problem.isEmpty())
            problem = check_controls(s.mine->settings(), {"BtnBackFront", "SettingRows", "LabelVersion"}, area, s.scene->root);
        const QStringList row_names{"BtnLogin", "BtnCheckin", "BtnCollections", "BtnLanguage", "BtnPrivacy", "BtnTerms",
                                    "BtnUserTerms"};
        // Looks at the top and at the very end of the scroll range. If the content fits, max()
        // gives 0 and the second pass repeats the first.
        for (const qreal y : {0.0, std::max(0.0, rows->property("contentHeight").toReal() - rows->height())}) {
            rows->setProperty("contentY", y);
            const QRectF view = rect_in(rows, s.scene->root);
            QStringList shown;
            for (const QString& name : row_names) {
                const QRectF r = rect_in(s.mine->settings()->findChild<QQuickItem*>(name), s.scene->root);
                // Only rows lying wholly in the view, give or take half a unit, are checked; a row
                // scrolled out or cut at the edge would be reported wrongly.
                if (view.adjusted(-0.5, -0.5, 0.5, 0.5).contains(r)) shown << name;
            }
            if (problem.isEmpty()) problem = check_controls(s.mine->settings(), shown, area, s.scene->root);
            if (problem.isEmpty() && y > 0 && !shown.contains("BtnUserTerms")) problem = "the last row cannot be scrolled to";
            if (problem.isEmpty() && y == 0 && !shown.contains("BtnLogin")) problem = "the first row is not shown";
        }
        VxDeviceInfo::inst()->safe_offset = saved;
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
};

QTEST_MAIN(TestMineTab)
#include "tst_mine_tab.moc"
