// test-label: gpu
// Pictures of the start for a person to look at (they are not compared): the start-up page, a
// guide step, the main page, the page-load alert mid-reveal and at rest, the rating prompt and the
// offline view.
// They go to QUORB_SCREENSHOT_DIR, by default "screenshots" in the build directory. The test
// itself only checks that each picture has the window's size and is not a blank page.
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
#include "widgets/dialog/dialog_like.h"
#include "widgets/dialog/dialog_info.h"
#include "widgets/vx_tab_view/vx_tab_view.h"

#include "engine/vx_layout_loader.h"
#include "engine/vx_translations.h"

#include <QDir>
#include <QDirIterator>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QSet>
#include <QVariantAnimation>
#include <QVideoFrame>
#include <QVideoSink>
#include <QtTest>

using namespace quorb::test;

namespace {

QString screenshot_dir() {
    const QString dir = qEnvironmentVariableIsSet("QUORB_SCREENSHOT_DIR")
                            ? qEnvironmentVariable("QUORB_SCREENSHOT_DIR")
                            : QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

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
        QSet<QRgb> colours;
        for (int y = 0; y < image.height() && colours.size() < 16; y += 7)
            for (int x = 0; x < image.width() && colours.size() < 16; x += 7)
                colours.insert(image.pixel(x, y));
        QVERIFY2(colours.size() >= 16, qPrintable(name + QStringLiteral(" is blank")));
        const QString path = screenshot_dir() + QLatin1Char('/') + name + QStringLiteral(".png");
        QVERIFY2(image.save(path), qPrintable(path));
        qInfo().noquote() << "screenshot:" << path;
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

    // The start-up page, the first guide step, the main page and the alert over it.
    void first_start() {
        prepare(false, 0);
        SceneEnv env;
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
        env.frames(40);
        wait_for_video(env, guide_at(GuidePage::ONE));
        shot(env, QStringLiteral("02_guide_step_1"));
        tap(env, vx::find_node<QQuickItem>(guide_at(GuidePage::ONE), QStringLiteral("BtnStart")));
        QVERIFY(env.run_until([&] { return guide_at(GuidePage::TWO) != nullptr; }));
        env.frames(40);
        wait_for_video(env, guide_at(GuidePage::TWO));
        shot(env, QStringLiteral("03_guide_step_2"));
        tap(env, vx::find_node<QQuickItem>(guide_at(GuidePage::TWO), QStringLiteral("BtnStart")));
        QVERIFY(env.run_until([&] { return guide_at(GuidePage::THREE) != nullptr; }));
        env.frames(40);
        tap(env, vx::find_node<QQuickItem>(guide_at(GuidePage::THREE), QStringLiteral("BtnStart")));
        QVERIFY(
            env.run_until([&] { return qobject_cast<Main*>(env.route()->get_current_scene()) != nullptr; }));
        env.frames(60);
        shot(env, QStringLiteral("04_main"));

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
        shot(env, QStringLiteral("05_alert_reveal"));
        QVERIFY(env.run_until([&] { return !finished.isEmpty(); }, 120));
        env.frames(4);
        shot(env, QStringLiteral("06_alert_rest"));
        alert->toggle_show(false);
        env.frames(30);

        // The rating prompt with its glare (a shader) over the main page.
        auto* like = qobject_cast<DialogLike*>(
            VxLayoutLoader::inst().instantiate(QStringLiteral("widgets/dialog/dialog_like"), {}, false));
        QVERIFY(like);
        UtilIO::show_dialog(like);
        env.frames(60);
        shot(env, QStringLiteral("08_rating_prompt"));
    }

    // The service keeps failing: the offline view over the start-up page.
    void offline() {
        prepare(true, -1);
        SceneEnv env;
        QPointer<Startup> startup = qobject_cast<Startup*>(AppShell::launch_startup());
        QVERIFY(startup);
        QVERIFY(env.run_until(
            [&] { return startup->net_err_view() && startup->net_err_view()->parentItem()->isVisible(); }));
        env.frames(30);
        shot(env, QStringLiteral("07_offline"));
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
