// test-label: gpu
// Pictures of the edit tab for a person to look at (they are not compared), at each window
// shape: the tab without a model and with one (cover, rig progress) over saved scenes, the
// saved-scene page, the ground picker and the background list. They go to QUORB_SCREENSHOT_DIR
// (by default "screenshots" in the build directory), one folder per window size; the test only
// checks that each picture is not blank.
#include "../../scenes/viewer_test_env.h"

#include "engine/vx_layout_loader.h"
#include "engine/vx_paths.h"
#include "scenes/main/main.h"
#include "scripts/manager/task_place_pagination_manager.h"
#include "scripts/vx_device_info.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/edit/dialog_edit_background_list.h"
#include "widgets/edit/edit.h"
#include "widgets/edit/edit_add_item.h"
#include "widgets/edit/edit_back_ground_item.h"
#include "widgets/edit/my_place.h"
#include "widgets/place/task_place_list.h"
#include "widgets/vx_tab_view/vx_tab_view.h"

#include <QDir>
#include <QPainter>

using namespace quorb::test;

namespace {

// A scene cover as the scene page writes it.
QString scene_cover(const QString& id, QColor a, QColor b) {
    QImage image(720, 720, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, 720);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    p.fillRect(image.rect(), g);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 240, 250));
    p.drawEllipse(QRect(250, 230, 220, 260));
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(QRect(220, 500, 280, 50));
    p.end();
    // The cover has to lie under the data folder, because a scene's tile reads pictures from there
    // or from the resources and otherwise falls back to its ground.
    const QString path = vx::data_dir() + QStringLiteral("/task_place_covers/%1.jpg").arg(id);
    QDir().mkpath(QFileInfo(path).absolutePath());
    image.save(path, "JPEG", 88);
    return path;
}

} // namespace

// The size rows are global test data, so the whole set of pictures is taken once per window size,
// with a new environment and freshly seeded scenes for each run. The tests share one pattern: open
// the view, wait until its list has loaded and its tiles hold pictures, then call shot.
class TestEditScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<ViewerEnv> _env;

    SceneEnv& scene() { return *_env->scene; }

    // A failing QVERIFY2 in here returns from shot alone: the test is marked as failed, but its
    // caller carries on with the next picture.
    void shot(const QString& name) {
        // A few frames are drawn first, so that state changed just before the call is already in
        // the grabbed picture.
        scene().frames(3);
        const QImage image = scene().window->grabWindow();
        QVERIFY2(!image.isNull(), qPrintable(name));
        const QString path = screenshot_dir(scene().window->size()) + QLatin1Char('/') + name + QStringLiteral(".png");
        // Saved before the check, so that a blank picture can be looked at too.
        if (save_screenshot(image, path)) verify_not_blank(image, name);
    }
    // Clears the store, which outlives a single test, then saves five scenes, so that the grid
    // shows both kinds of tile: three with a cover of their own and two without.
    void seed_scenes() {
        auto* store = TaskPlacePaginationManager::inst();
        store->clear_cache();
        const QList<std::pair<QColor, QColor>> colours{{QColor("#6A5ACD"), QColor("#1E1B3A")},
                                                       {QColor("#F2C14E"), QColor("#7A4E12")},
                                                       {QColor("#3BB3A0"), QColor("#0D3B33")}};
        for (int i = 0; i < 5; ++i) {
            const QString id = QStringLiteral("scene_%1").arg(i);
            // There are three colour pairs, so the index test also guards the lookup. Scenes 3 and
            // 4 get an empty cover, and their tiles show the pictures of grounds 4 and 5.
            const QString cover = i < 3 ? scene_cover(id, colours[i].first, colours[i].second) : QString();
            store->save_scene({{"id", id}, {"bg_index", i + 1}, {"light_index", 1}, {"cover", cover},
                               {"list", QVariantList()}, {"tasks", QVariantList()}});
        }
    }
    // Switches the main page to its second tab and polls until the saved-scene grid has done its
    // first load and its scene tiles hold decoded pictures. Without the last condition the
    // screenshot could show blank tiles. The add tile is not an EditBackGroundItem, so the cast
    // skips it.
    Edit* show_edit_tab() {
        auto* main = qobject_cast<Main*>(scene().route()->get_scene(PageContants::MAIN));
        main->tab_view()->on_change_index(1);
        Edit* edit = nullptr;
        scene().run_until([&] {
            edit = qobject_cast<Edit*>(main->tab_view()->page_of("edit"));
            if (!edit || edit->list_page()->first_show() || edit->list_page()->is_busy()) return false;
            for (QQuickItem* item : edit->list_page()->get_list_children())
                if (auto* t = qobject_cast<EditBackGroundItem*>(item); t && t->image().isNull()) return false;
            return true;
        });
        return edit;
    }
    // The same wait as in show_edit_tab, for a list that is already at hand. The pictures arrive
    // after the tiles do, so an idle list alone is not enough.
    void wait_tiles(VxListView* list) {
        scene().run_until([&] {
            if (list->first_show() || list->is_busy()) return false;
            for (QQuickItem* item : list->get_list_children())
                if (auto* t = qobject_cast<EditBackGroundItem*>(item); t && t->image().isNull()) return false;
            return true;
        });
    }

private slots:
    void initTestCase_data() { add_window_size_rows(); }
    void init() {
        // The device flag is set before the environment builds the main page, so that layouts made
        // during start-up already see it. Just the 768 x 1024 row counts as a tablet.
        VxDeviceInfo::inst()->is_pad = window_size() == QSize(768, 1024);
        _env = std::make_unique<ViewerEnv>(window_size());
        // The environment launches the main page in place, without its slide in from the side.
        scene().route()->get_scene(PageContants::MAIN)->setX(0);
        // The scenes are in the store before a test opens the tab, so the grid's first load finds
        // them.
        seed_scenes();
    }
    void cleanup() {
        _env.reset();
        // The device info is a singleton and outlives the environment, so the flag is put back for
        // whatever runs next.
        VxDeviceInfo::inst()->is_pad = false;
    }

    void edit_tab() {
        Edit* edit = show_edit_tab();
        QVERIFY(edit);
        shot(QStringLiteral("edit_tab_empty"));
        TaskInfo* task = _env->store(_env->finished_task());
        // The spy is in place before the pick, so that a cover shown quickly is not missed.
        QSignalSpy covered(edit->edit_header(), &EditHeader::cover_shown);
        emit VxUISignals::inst()->vx_on_model_pick_for_edit(task->task_id);
        QVERIFY(scene().run_until([&] { return covered.size() == 1; }));
        task->rig_status = "loading";
        task->rig_progress = 62;
        // The rig fields are plain members that announce nothing themselves; the header redraws
        // its rig state on this signal.
        emit task->on_anim_changed();
        shot(QStringLiteral("edit_tab_model"));
    }

    void ground_picker() {
        Edit* edit = show_edit_tab();
        QVERIFY(edit);
        // The first tile of the grid is the add tile, and its click opens the ground picker as the
        // top dialog.
        qobject_cast<EditAddItem*>(edit->list_page()->get_list_children().value(0))->click();
        auto* dialog = qobject_cast<TaskPlaceList*>(VxModal::inst()->top_dialog());
        QVERIFY(dialog);
        // The picker's list starts hidden, so its visibility is awaited before its tiles are.
        scene().run_until([&] { return dialog->list()->isVisible(); });
        wait_tiles(dialog->list());
        shot(QStringLiteral("edit_ground_picker"));
    }

    void my_place() {
        auto* page = qobject_cast<MyPlace*>(VxLayoutLoader::of(scene().engine.get()).instantiate("widgets/edit/my_place", {}, false));
        QVERIFY(page);
        page->set_default_show(true);
        page->setParent(scene().root);
        // The page is built straight from its layout and not opened through the route, so the test
        // gives it the size of the window root itself.
        page->setSize(scene().root->size());
        vx::add_child(scene().root, page);
        wait_tiles(page->list_page());
        shot(QStringLiteral("edit_my_place"));
        vx::free_node(page);
    }

    void background_list() {
        scene().route()->push(PageContants::EDIT_BACKGROUND_LIST);
        // Being current is not enough: the page may still be playing its opening motion, and the
        // picture would catch it halfway.
        scene().run_until([&] {
            auto* p = qobject_cast<VxPageBase*>(scene().route()->get_current_scene());
            return scene().route()->is_current(PageContants::EDIT_BACKGROUND_LIST) && p && !p->is_playing();
        });
        auto* page = qobject_cast<DialogEditBackgroundList*>(scene().route()->get_current_scene());
        QVERIFY(page);
        wait_tiles(page->list());
        shot(QStringLiteral("edit_background_list"));
    }
};

QTEST_MAIN(TestEditScreens)
#include "tst_edit_screens.moc"
