// test-label: gpu
// Pictures of every page and dialog for a person to look at (they are not compared), at each
// window shape the app is laid out for: 375x667 and 390x844 phones, a 768x1024 tablet and a
// 1280x800 desktop window. The start-up page, the three guide steps, the main page's tabs, the
// privacy page, the page-load alert mid-reveal and at rest, the rating prompt, the model-upgrade
// prompt, the centre dialog, the bottom sheet, the text-input dialog with its edit menu, the
// popover, a toast, the loading overlay and the offline view.
// They go to QUORB_SCREENSHOT_DIR (by default "screenshots" in the build directory), one folder
// per window size. The test itself only checks that each picture has the window's size and is
// not a blank page.
#include "scene_test_env.h"

#include "fake_service.h"
#include "platform/secret_store/memory_secret_store.h"
#include "platform/secret_store/secret_store.h"
#include "prefab/pay_handler.h"
#include "scenes/guide/guide_page.h"
#include "scenes/main/main.h"
#include "scenes/startup/startup.h"
#include "scripts/env.h"
#include "scripts/utils/util_io.h"
#include "scripts/vx_context.h"
#include "widgets/common/vx_net_err.h"
#include "widgets/common/vx_video_view.h"
#include "widgets/dialog/dialog_alert.h"
#include "widgets/dialog/dialog_info.h"
#include "widgets/dialog/vx_menu_dialog.h"
#include "widgets/common/vx_input.h"
#include "scenes/privacy/privacy_page.h"
#include "scripts/data/page_contants.h"
#include "widgets/vx_tab_view/vx_tab_item.h"
#include "widgets/vx_tab_view/vx_tab_view.h"

#include "engine/vx_layout_loader.h"
#include "engine/vx_translations.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QVariantAnimation>
#include <QVideoFrame>
#include <QVideoSink>
#include <QtTest>

using namespace quorb::test;

namespace {

void tap(SceneEnv& env, QQuickItem* item) {
    const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mousePress(env.window.get(), Qt::LeftButton, {}, at);
    env.frames(2);
    QTest::mouseRelease(env.window.get(), Qt::LeftButton, {}, at);
    env.frame();
}

} // namespace

class TestStartupScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedDataDir> _dir;
    std::unique_ptr<fake::FakeService> _fake;

    // Saves the window; fails when the picture is blank (a single colour) or of the wrong size.
    void shot(SceneEnv& env, const QString& name) {
        const QImage image = env.window->grabWindow();
        QVERIFY2(!image.isNull(), qPrintable(name));
        QCOMPARE(image.size(), env.window->size() * env.window->devicePixelRatio());
        const QString path = screenshot_dir(env.window->size()) + QLatin1Char('/') + name + QStringLiteral(".png");
        verify_and_save_screenshot(image, name, path);
    }

    // The video decodes in real time: until it plays, and a little longer for its frames.
    void wait_for_video(SceneEnv& env, GuidePage* guide) {
        QVERIFY(guide && guide->video_view() && guide->video_view()->player());
        QMediaPlayer* player = guide->video_view()->player();
        QTRY_VERIFY_WITH_TIMEOUT(player->mediaStatus() == QMediaPlayer::BufferedMedia, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(player->videoSink() && player->videoSink()->videoFrame().isValid(), 5000);
        QTest::qWait(200);
        env.frames(2);
    }

    // Lets a dialog shown under `name` end its show, takes its picture and closes it again.
    void dialog_shot(SceneEnv& env, QQuickItem* dialog, const QString& name) {
        QVERIFY2(dialog, qPrintable(name));
        QPointer<QQuickItem> alive(dialog);
        env.frames(40);
        shot(env, name);
        UtilIO::close_dialog(name);
        env.frames(40);
        QVERIFY2(!alive, qPrintable(name));
    }
    // Builds a dialog of its own layout and shows it under `name`.
    QQuickItem* show_layout(const QString& layout, const DialogInfoPtr& info, const QString& name) {
        auto* dialog = qobject_cast<VxDialogBase*>(VxLayoutLoader::inst().instantiate(layout, {}, false));
        if (!dialog) return nullptr;
        if (info) dialog->set_info(info);
        UtilIO::show_dialog(dialog, name);
        return dialog;
    }

    // A first start: the warm-up is due and the guide not completed.
    void prepare(bool guide_done, int failures) {
        _dir = std::make_unique<ScopedDataDir>();
        _fake = std::make_unique<fake::FakeService>();
        QVERIFY(_fake->start());
        qputenv("QUORB_API_BASE", _fake->api_base().toUtf8());
        qputenv("QUORB_STAGING_API_BASE", _fake->api_base().toUtf8());
        Env::BASE_URL = _fake->api_base();
        if (failures != 0)
            _fake->script_reply("*", QStringLiteral("user/entitlement"), fake::Reply::http_error(503),
                                failures);
        SecretStore::install(std::make_unique<MemorySecretStore>());
        VxContext* context = VxContext::inst();
        context->load();
        context->account_token = _fake->issue_token();
        context->guide_show = guide_done;
        context->open_times = guide_done ? 3 : 0;
        context->scene_preload_lock = guide_done ? context->app_version : QString();
        context->save();
        PayHandler::inst()->terms_held = false;
    }

private slots:
    void initTestCase_data() { add_window_size_rows(); }
    // As the app starts: its bundled font and its texts before the first frame.
    void initTestCase() {
        QDirIterator it(QStringLiteral(":/assets/fonts"), {QStringLiteral("*.otf")});
        QString family;
        while (it.hasNext()) {
            const QStringList families =
                QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(it.next()));
            if (family.isEmpty() && !families.isEmpty()) family = families.first();
        }
        QVERIFY(!family.isEmpty());
        QGuiApplication::setFont(QFont(family));
        VxTranslations::load(QStringLiteral("en"));
    }
    void cleanup() {
        qunsetenv("QUORB_API_BASE");
        qunsetenv("QUORB_STAGING_API_BASE");
        VxContext::inst()->account_token.clear();
        _fake.reset();
        _dir.reset();
    }

    // The start-up page, the guide's steps, the main page and every dialog over it.
    void first_start() {
        prepare(false, 0);
        SceneEnv env({{QStringLiteral("tests/screen_menu_content"), QStringLiteral("scenes/screen_layouts/menu_content.qml")}},
                     window_size());
        QPointer<Startup> startup = qobject_cast<Startup*>(AppShell::launch_startup());
        QVERIFY(startup);
        // The warm-up holds the bar for a while; the picture is taken as it starts.
        env.frames(4);
        QTest::qWait(50);
        shot(env, QStringLiteral("01_startup"));

        auto guide_at = [&](int step) {
            auto* guide = qobject_cast<GuidePage*>(env.route()->get_current_scene());
            return guide && guide->step() == step ? guide : nullptr;
        };
        QVERIFY(env.run_until([&] { return guide_at(GuidePage::ONE) != nullptr; }, 3000));
        const QList<std::pair<int, QString>> steps = {{GuidePage::ONE, QStringLiteral("02_guide_step_1")},
                                                      {GuidePage::TWO, QStringLiteral("03_guide_step_2")},
                                                      {GuidePage::THREE, QStringLiteral("04_guide_step_3")}};
        for (const auto& [step, name] : steps) {
            QVERIFY(env.run_until([&] { return guide_at(step) != nullptr; }));
            env.frames(40);
            if (guide_at(step)->video_view() && guide_at(step)->video_view()->player()
                && !guide_at(step)->video_view()->player()->source().isEmpty())
                wait_for_video(env, guide_at(step));
            shot(env, name);
            tap(env, vx::find_node<QQuickItem>(guide_at(step), QStringLiteral("BtnStart")));
        }
        QVERIFY(
            env.run_until([&] { return qobject_cast<Main*>(env.route()->get_current_scene()) != nullptr; }));
        env.frames(60);
        shot(env, QStringLiteral("05_main_home"));
        auto* tabs = vx::find_node<VxTabView>(env.route()->get_current_scene(), QStringLiteral("TabView"));
        QVERIFY(tabs);
        tabs->on_change_index(1);
        env.frames(40);
        shot(env, QStringLiteral("06_main_edit"));
        tabs->on_change_index(3);
        env.frames(40);
        shot(env, QStringLiteral("07_main_mine"));
        tabs->on_change_index(0);
        env.frames(40);

        // The privacy page, pushed over the main page and popped again.
        env.route()->push(PageContants::PRIVACY);
        QVERIFY(env.run_until([&] {
            auto* page = qobject_cast<PrivacyPage*>(env.route()->get_current_scene());
            return page && !page->is_playing();
        }));
        env.frames(4);
        shot(env, QStringLiteral("08_privacy"));
        env.route()->pop();
        QVERIFY(env.run_until([&] {
            auto* page = qobject_cast<Main*>(env.route()->get_current_scene());
            return page && !page->is_playing();
        }));
        env.frames(4);

        // The page-load alert, as the router shows it while a heavy page warms up. Qt's animation
        // timer lets the wall time in when its driver restarts after a pause, so an animation
        // that runs throughout keeps the alert's on the hand-driven clock.
        QVariantAnimation keep_running;
        keep_running.setDuration(1000);
        keep_running.setLoopCount(-1);
        keep_running.start();
        env.frames(2);
        auto* alert = qobject_cast<DialogAlert*>(
            VxLayoutLoader::inst().instantiate(QStringLiteral("widgets/dialog/dialog_alert"), {}, false));
        QVERIFY(alert);
        auto info = std::make_shared<DialogInfo>();
        info->content = QStringLiteral("LOC_PAGE_LOAD_HINT");
        alert->set_info(info);
        QSignalSpy finished(alert, &VxDialogBase::on_anim_finished);
        UtilIO::show_dialog(alert);
        QQuickItem* bubble = vx::find_node<QQuickItem>(alert, QStringLiteral("MarginContainer2"));
        QVERIFY(bubble);
        QVERIFY(env.run_until([&] { return bubble->scale() > 0.4; }, 30));
        QVERIFY(bubble->scale() < 0.9);
        shot(env, QStringLiteral("09_alert_reveal"));
        QVERIFY(env.run_until([&] { return !finished.isEmpty(); }, 120));
        env.frames(4);
        shot(env, QStringLiteral("10_alert_rest"));
        alert->toggle_show(false);
        env.frames(30);

        // The rating prompt with its glare (a shader) over the main page, then the other dialogs.
        const QString like = QStringLiteral("11_rating_prompt");
        dialog_shot(env, show_layout(QStringLiteral("widgets/dialog/dialog_like"), nullptr, like), like);
        const QString upgrade = QStringLiteral("12_model_upgrade");
        dialog_shot(env, show_layout(QStringLiteral("widgets/dialog/dialog_img_model_upgrade"), nullptr, upgrade),
                    upgrade);

        auto center = std::make_shared<DialogInfo>();
        center->title = QStringLiteral("Delete this model?");
        center->content = QStringLiteral("The model and its files are removed from this device.");
        dialog_shot(env, UtilIO::show_center_dialog(center, QStringLiteral("13_center_dialog")),
                    QStringLiteral("13_center_dialog"));

        auto sheet = std::make_shared<DialogInfo>();
        sheet->title = QStringLiteral("[center][b]Options[/b][/center]");
        sheet->content = QStringLiteral("Pick what to do with this model. The sheet keeps its text to its width.");
        dialog_shot(env, UtilIO::show_bottom_dialog(sheet, QStringLiteral("14_bottom_sheet")),
                    QStringLiteral("14_bottom_sheet"));

        // The text-input dialog, then its edit menu from a second tap into the focused input.
        auto input_info = std::make_shared<DialogInfo>();
        input_info->title = QStringLiteral("Custom background");
        input_info->content = QStringLiteral("A quiet beach at sunset");
        input_info->params = {{QStringLiteral("placeholder"), QStringLiteral("Describe the background")}};
        QQuickItem* input_dialog =
            show_layout(QStringLiteral("widgets/dialog/dialog_input"), input_info, QStringLiteral("input"));
        QVERIFY(input_dialog);
        env.frames(40);
        shot(env, QStringLiteral("15_input_dialog"));
        auto* input = vx::find_node<VxInput>(input_dialog, QStringLiteral("Input"));
        QVERIFY(input);
        tap(env, input);
        env.frames(10);
        if (!input->is_menu_open()) tap(env, input);
        env.frames(20);
        QVERIFY(input->is_menu_open());
        shot(env, QStringLiteral("16_input_edit_menu"));
        UtilIO::close_dialog(QStringLiteral("input"));
        env.frames(40);

        // The popover over the last tab, holding two header tabs (on and off).
        auto menu_info = std::make_shared<DialogInfo>();
        menu_info->custom_content = QStringLiteral("tests/screen_menu_content");
        QVERIFY(tabs->items().size() == 4);
        dialog_shot(env,
                    UtilIO::show_menu_dialog(menu_info, tabs->items().at(3), VxMenuDialog::BOTTOM_RIGHT, 8,
                                             QStringLiteral("17_menu_dialog")),
                    QStringLiteral("17_menu_dialog"));

        VxModal::inst()->show_toast(QStringLiteral("LOC_SWITCH_MODEL_SUCCESS_HINT"), VxToast::SUCCESS);
        env.frames(20);
        shot(env, QStringLiteral("18_toast"));
        VxModal::inst()->hide_toast();
        VxModal::inst()->show_loading();
        env.frames(20);
        shot(env, QStringLiteral("19_loading"));
        VxModal::inst()->hide_loading();
        env.frames(4);
    }

    // The service keeps failing: the offline view over the start-up page.
    void offline() {
        prepare(true, -1);
        SceneEnv env({}, window_size());
        QPointer<Startup> startup = qobject_cast<Startup*>(AppShell::launch_startup());
        QVERIFY(startup);
        QVERIFY(env.run_until(
            [&] { return startup->net_err_view() && startup->net_err_view()->parentItem()->isVisible(); }));
        env.frames(30);
        shot(env, QStringLiteral("20_offline"));
    }
};

// The basic render loop keeps Qt's animations on the hand-driven clock (the threaded one brings
// a driver of its own).
int main(int argc, char** argv) {
    qputenv("QSG_RENDER_LOOP", "basic");
    QGuiApplication app(argc, argv);
    TestStartupScreens test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_startup_screens.moc"
