// test-label: gpu
// End to end on the detail page of an unrigged model, at every window shape: the edit sheet's
// animation row opens the rig offer, its rig button starts the pipeline, the progress runs, the
// rigged model turns the page to animation mode, the picker opens and "walk" is added to the
// panel as a retarget task. Pictures of the rig offer (offered, rigging) and of the picker go to
// QUORB_SCREENSHOT_DIR (by default "screenshots" in the build directory), one folder per window
// size, for a person to look at; the test checks only that none is blank.
#include "../../scenes/viewer_test_env.h"

#include "scripts/utils/util_io.h"
#include "widgets/common/vx_video_view.h"
#include "widgets/edit/dialog_pre_rig.h"
#include "widgets/edit/dialog_select_anim.h"
#include "widgets/edit/task_anim_item.h"
#include "widgets/task/dialog_edit_task.h"
#include "widgets/task/task_anim_actions.h"
#include "widgets/vx_button/vx_button.h"

#include <QImage>
#include <QMediaPlayer>
#include <QtTest>

using namespace quorb::test;

class TestAnimFlowScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<ViewerEnv> _env;

    void shot(const QString& name) {
        _env->scene->frames(3);
        const QImage image = _env->scene->window->grabWindow();
        const QString path = screenshot_dir(_env->scene->window->size()) + QStringLiteral("/edit_") + name + QStringLiteral(".png");
        verify_and_save_screenshot(image, name, path);
    }
    template <class D> D* top() const { return qobject_cast<D*>(VxModal::inst()->top_dialog()); }

private slots:
    void cleanup() { _env.reset(); }

    void rig_offer_to_walk_added_data() {
        QTest::addColumn<QSize>("window");
        for (const QSize s : {QSize(375, 667), QSize(390, 844), QSize(768, 1024), QSize(1280, 800)})
            QTest::addRow("%dx%d", s.width(), s.height()) << s;
    }
    void rig_offer_to_walk_added() {
        QFETCH(QSize, window);
        _env = std::make_unique<ViewerEnv>(window);
        // Each row's fake numbers its tasks afresh: the last row's animations stay behind.
        VxContext::inst()->task_anim_cache.clear();
        Env::CND_STATIC_URL = _env->fake.static_base();
        TaskManager::inst()->deal_price(_env->fake.entitlement().value("price").toObject());
        // Each rig stage runs for a while, so the progress shows.
        fake::TaskScript stage;
        stage.steps = {{"running", 8}, {"success", 0}};
        _env->fake.set_type_script("animate_prerigcheck", stage);
        _env->fake.set_type_script("animate_rig", stage);
        const QString model = _env->finished_task();
        TaskInfo* task = _env->store(model);
        TaskDetail* page = _env->open(model);
        QVERIFY(page && _env->until_revealed(page->task_model()));

        // The edit sheet's animation row offers rigging.
        auto info = std::make_shared<DialogInfo>();
        info->custom_content = DialogEditTask::LAYOUT;
        info->params = {{"task_id", model}};
        UtilIO::show_bottom_dialog(info, DialogEditTask::DIALOG_NAME);
        _env->scene->frames(30);
        DialogEditTask* sheet = VxModal::inst()->findChild<DialogEditTask*>();
        QVERIFY(sheet);
        sheet->on_animation();
        QVERIFY(_env->scene->run_until([&] { return top<DialogPreRig>() != nullptr; }));
        DialogPreRig* offer = top<DialogPreRig>();
        _env->scene->frames(30);
        QCOMPARE(offer->price(), 25);
        shot(QStringLiteral("rig_offer"));

        // The rig button starts the pipeline; the progress runs.
        auto* rig = vx::find_node<VxButton>(offer, QStringLiteral("BtnRig"));
        rig->click();
        QCOMPARE(task->rig_status, QStringLiteral("loading"));
        QVERIFY(_env->scene->run_until([&] { return task->rig_progress >= 20; }, 3000));
        QVERIFY(vx::find_node<QQuickItem>(offer, QStringLiteral("GroupProgress"))->isVisible());
        rig->click();
        shot(QStringLiteral("rig_offer_rigging"));

        // Rigged: the offer and the sheet close, the page turns to animation mode and the
        // picker opens with the first animation previewed.
        QPointer<DialogPreRig> gone(offer);
        QVERIFY(_env->scene->run_until([&] { return task->rig_status == "success"; }, 3000));
        QVERIFY(_env->scene->run_until([&] { return gone.isNull(); }));
        QVERIFY(_env->scene->run_until([&] { return !VxModal::inst()->is_dialog_show(DialogEditTask::DIALOG_NAME); }));
        QVERIFY(page->task_model()->_is_anim);
        QCOMPARE(_env->fake.rig_posts(), 2);
        QCOMPARE(_env->fake.rig_charges(), 25);
        QVERIFY(_env->scene->run_until([&] { return top<DialogSelectAnim>() && top<DialogSelectAnim>()->pressed_tile(); }, 1200));
        DialogSelectAnim* picker = top<DialogSelectAnim>();
        QVERIFY(_env->scene->run_until([&] { return !picker->video_view()->player()->source().isEmpty(); }));
        _env->scene->frames(30);
        shot(QStringLiteral("select_anim"));

        // "walk" is chosen and added: the panel gets its tile and asks for its retarget.
        TaskAnimItem* walk = nullptr;
        for (TaskAnimItem* t : picker->tiles())
            if (t->anim_type() == "preset:biped:walk") walk = t;
        QVERIFY(walk);
        walk->click();
        QCOMPARE(picker->pressed_tile(), walk);
        vx::find_node<VxButton>(picker, QStringLiteral("BtnAnim"))->click();
        TaskAnimActions* panel = page->task_model()->task_anim_actions();
        QVERIFY(_env->scene->run_until([&] {
            for (TaskAnimItem* t : panel->anim_items())
                if (t->anim_type() == "preset:biped:walk") return true;
            return false;
        }));
        QVERIFY(_env->scene->run_until([&] {
            for (const auto& r : _env->fake.requests())
                if (r.method == "POST" && r.json().value("task_type").toString() == "animate_retarget" &&
                    r.json().value("animation").toString() == "preset:biped:walk")
                    return true;
            return false;
        }));
        QCOMPARE(_env->fake.rig_posts(), 2);
    }
};

QTEST_MAIN(TestAnimFlowScreens)
#include "tst_anim_flow_screens.moc"
