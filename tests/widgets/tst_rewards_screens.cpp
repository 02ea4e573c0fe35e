// test-label: gpu
// Pictures of the mine tab and the reward side for a person to look at (they are not compared),
// at each window shape: the mine tab with its cards, the settings page, the language and debug
// pages, the daily check-in, the reward prompt, the reward entry and the stand-in ad. They go to
// QUORB_SCREENSHOT_DIR (by default "screenshots" in the build directory), one folder per window
// size; the test only checks that each picture is not blank.
#include "../scenes/scene_test_env.h"
#include "../scripts/manager/reward_test_env.h"

#include "engine/vx_layout_loader.h"
#include "engine/vx_translations.h"
#include "prefab/checkin_dialog_factory.h"
#include "scripts/data/page_contants.h"
#include "scripts/manager/task_manager.h"
#include "scripts/vx_device_info.h"
#include "widgets/account/dialog_checkin.h"
#include "widgets/account/reward_ad_entry.h"
#include "widgets/common/vx_image.h"
#include "widgets/list/vx_list_view.h"
#include "widgets/mine/mine.h"
#include "widgets/settings/setting_item.h"
#include "widgets/settings/settings.h"
#include "widgets/task/task_item.h"

#include <QImage>
#include <QtTest>

using namespace quorb::test;

class TestRewardsScreens : public QObject {
    Q_OBJECT

    static void shot(SceneEnv& scene, const QString& name, int min_colours = 16) {
        scene.frames(3);
        const QImage image = scene.window->grabWindow();
        const QString path = screenshot_dir(scene.window->size()) + QLatin1Char('/') + name + QStringLiteral(".png");
        verify_and_save_screenshot(image, name, path, min_colours, 5);
    }

    static QQuickItem* place(SceneEnv& scene, const QString& layout) {
        auto* item = qobject_cast<QQuickItem*>(VxLayoutLoader::of(scene.engine.get()).instantiate(layout, {}, false));
        if (!item) return nullptr;
        item->setParent(scene.root);
        item->setSize(scene.root->size());
        vx::add_child(scene.root, item);
        return item;
    }

    static void open_page(SceneEnv& scene, int page) {
        VxRoute::inst()->push(page);
        scene.run_until([&] { return VxRoute::inst()->is_current(page); }, 200);
        scene.frames(40);
    }

private slots:
    void initTestCase_data() { add_window_size_rows(); }
    void initTestCase() {
        VxTranslations::load(QStringLiteral("en"));
        DialogCheckin::install_as_checkin_dialog();
    }
    void cleanupTestCase() { CheckinDialogFactory::install(nullptr); }
    void cleanup() {
        VxDeviceInfo::inst()->is_pad = false;
        TaskManager::inst()->reset();
    }

    // The mine tab with cards, its settings page, the check-in it opens, the language page.
    void mine_side() {
        FakeEnv net;
        net.sign_in();
        for (int i = 0; i < 8; ++i) {
            const QString id = net.fake.create_task(
                {{"task_type", "image_to_model"}, {"image", QStringLiteral("https://images.example/s%1.png").arg(i)}});
            net.fake.set_task_status(id, i == 1 ? "running" : "success", 40);
        }
        VxDeviceInfo::inst()->is_pad = window_size() == QSize(768, 1024);
        SceneEnv scene({}, window_size());
        auto* mine = qobject_cast<Mine*>(place(scene, "widgets/mine/mine"));
        QVERIFY(mine);
        QVERIFY(scene.run_until([&] { return mine->models_list()->get_list_children().size() == 8; }));
        scene.run_until([&] {
            int covers = 0;
            for (QQuickItem* item : mine->models_list()->get_list_children())
                if (auto* card = qobject_cast<TaskItem*>(item); card && card->cover() && card->cover()->has_texture()) ++covers;
            return covers >= 4;
        }, 300);
        scene.frames(20);
        shot(scene, "mine_models");

        mine->findChild<VxAbstractButton*>("BtnSettings")->click();
        scene.frames(10);
        shot(scene, "settings");
        mine->settings()->findChild<SettingItem*>("BtnCheckin")->click();
        QVERIFY(scene.run_until([] { return VxModal::inst()->dialog_names().contains("dialog_checkin"); }, 400));
        scene.frames(60);
        shot(scene, "checkin");
        VxModal::reset();
        mine->setVisible(false); // routed pages lie under the tab placed here
        scene.frames(5);
        open_page(scene, PageContants::LANGUAGE_SETTING);
        shot(scene, "language");
    }

    // The debug page, the prompt from its test row, the stand-in ad, the entry in a header.
    void reward_side() {
        RewardEnv env;
        env.sign_in();
        SceneEnv scene({}, window_size());
        open_page(scene, PageContants::DEBUG_ENTRY);
        shot(scene, "debug", 8);

        QVERIFY(env.handler()->show_rewarded_ad_prompt(MaxAdHandler::RewardPromptReason::MANUAL, "settings_debug_entry"));
        scene.frames(60);
        shot(scene, "reward_prompt");
        VxModal::reset();
        scene.frames(5);

        QQuickItem* ad = place(scene, "widgets/account/stand_in_ad");
        QVERIFY(ad);
        scene.frames(5);
        shot(scene, "stand_in_ad");
        vx::free_node(ad);

        // The entry where the home header holds it, over the debug page as a backdrop.
        auto* entry = qobject_cast<RewardAdEntry*>(
            VxLayoutLoader::of(scene.engine.get()).instantiate("widgets/account/reward_ad_entry", {}, false));
        QVERIFY(entry);
        entry->setParent(scene.root);
        vx::add_child(scene.root, entry);
        entry->setPosition(QPointF(750 - 32 - entry->width(), 24 + VxDeviceInfo::inst()->safe_offset.value("t").toReal()));
        scene.frames(30);
        shot(scene, "reward_entry");
    }
};

QTEST_MAIN(TestRewardsScreens)
#include "tst_rewards_screens.moc"
