// test-label: gui
// The settings page, the debug page and the language page: the hidden gesture as a table, the
// rows' actions with a recording opener and the router, the version per platform, the debug
// rows per platform and its rewarded-ad test row watched through the fake, the language
// choices, and every page's controls on the canvases of the design note.
#include "../scenes/scene_test_env.h"
#include "../scripts/manager/reward_test_env.h"
#include "layout_checks.h"

#include "addons/modal/vx_modal.h"
#include "engine/vx_layout_loader.h"
#include "engine/vx_serialized_file.h"
#include "engine/vx_translations.h"
#include "platform/url_opener/url_opener.h"
#include "scenes/language_setting/language_setting_page.h"
#include "scripts/data/page_contants.h"
#include "scripts/data/vx_constants.h"
#include "scripts/env.h"
#include "scripts/vx_context.h"
#include "scripts/vx_device_info.h"
#include "scripts/vx_ui_signals.h"
#include "prefab/checkin_dialog_factory.h"
#include "widgets/account/dialog_checkin.h"
#include "widgets/account/dialog_reward_ad.h"
#include "widgets/common/vx_label.h"
#include "widgets/settings/debug_entry_page.h"
#include "widgets/settings/debug_gesture_detector.h"
#include "widgets/settings/setting_item.h"
#include "widgets/settings/settings.h"

#include <QSignalSpy>
#include <QtQuickTest/quicktest.h>

using namespace quorb::test;

namespace {

// Layout loaded in place of the main and gallery scenes, so that routing to them does not build
// the real pages.
const QString STUB = QStringLiteral("widgets/settings_layouts/stub_page.qml");

// One press and release on the version label: times in ms, the release `move` px from the press;
// `echo` repeats it at once as the mouse events a touch brings along.
struct Tap {
    qint64 down = 0;
    qint64 up = 0;
    qreal move = 0;
    bool echo = false;
};

// 500 ms is the shortest press that counts as long; the row with 499 ms checks the other side of
// that limit.
Tap hold(qint64 at) { return {at, at + 500}; }
// n taps of 50 ms whose presses lie `step` apart: from 800 with n = 5 the presses are at 800,
// 1100, 1400, 1700 and 2000, and the last release is at 2050.
QList<Tap> quick_taps(qint64 from, int n, qint64 step = 300) {
    QList<Tap> out;
    for (int i = 0; i < n; ++i) out << Tap{from + i * step, from + i * step + 50};
    return out;
}

QVariantMap offsets(qreal l, qreal t, qreal r, qreal b) { return {{"l", l}, {"t", t}, {"r", r}, {"b", b}}; }

// The time, in ms, that gesture_on_the_label() moves by hand. It is a global so that the clock
// functions installed there can read it without capturing a local.
qint64 g_tick = 0;

} // namespace

// QtTest keeps table cells as meta types, so addColumn() and QFETCH need this declaration. The
// macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Tap>)

class TestSettingsPages : public QObject {
    Q_OBJECT

    QVariantMap _saved_offset;
    DevicePlatform _saved_platform{};

    static QHash<QString, QString> stubs() {
        return {{"scenes/main/main", STUB}, {"scenes/gallery/gallery", STUB}};
    }
    // The settings page on its own, shown as its host shows it.
    static Settings* make_settings(SceneEnv& scene) {
        // The page goes straight into the scene root and not through the router, so the route
        // stack stays empty; row_actions() relies on that. Its QObject parent makes it go away
        // with the scene.
        auto* page = qobject_cast<Settings*>(
            VxLayoutLoader::of(scene.engine.get()).instantiate(QStringLiteral("widgets/settings/settings"), {}, false));
        page->setParent(scene.root);
        page->setSize(scene.root->size());
        vx::add_child(scene.root, page);
        page->show_in_place();
        scene.frames(3);
        return page;
    }
    // Pushes a page through the router and returns it once it is current, has had 40 frames and
    // has been laid out, so that callers can measure and click its items.
    static QQuickItem* open_page(SceneEnv& scene, int page) {
        VxRoute::inst()->push(page);
        scene.run_until([&] { return VxRoute::inst()->is_current(page); }, 120);
        scene.frames(40);
        // The frames above only run queued work; positioners lay out in the window's own polish,
        // which a loaded machine can run later than that.
        QQuickTest::qWaitForPolish(scene.window.get(), 2000);
        return VxRoute::inst()->get_scene(page);
    }

private slots:
    void initTestCase() {
        VxTranslations::load(QStringLiteral("en"));
        VxDeviceInfo::inst();
        // The safe offset and the platform are process-wide and many tests here overwrite them.
        // They are read once, before the first test, and put back by cleanup().
        _saved_offset = VxDeviceInfo::inst()->safe_offset;
        _saved_platform = Env::PLATFORM;
        DialogCheckin::install_as_checkin_dialog();
    }
    void cleanupTestCase() { CheckinDialogFactory::install(nullptr); }
    // Runs after each row, also when a failed check has left the test function early, so global
    // state is restored here and not at the end of the tests.
    void cleanup() {
        VxDeviceInfo::inst()->safe_offset = _saved_offset;
        Env::PLATFORM = _saved_platform;
        UrlOpener::install(nullptr);
        LanguageSettingPage::set_device_locale_source(nullptr);
        UtilTime::reset_clock();
    }

    // The taps whose release opened the debug page.
    void gesture_data() {
        QTest::addColumn<QList<Tap>>("taps");
        // Indexes into the list of taps, where the long press is number 0; five quick taps after
        // it are numbers 1 to 5, so the page opens at 5.
        QTest::addColumn<QList<int>>("opened_at");
        QTest::addColumn<int>("count_after");
        QTest::newRow("long press, five quick taps") << (QList<Tap>{hold(0)} + quick_taps(800, 5)) << QList<int>{5} << 0;
        QTest::newRow("499 ms is a tap") << (QList<Tap>{{0, 499}} + quick_taps(800, 5)) << QList<int>{} << 0;
        QTest::newRow("no long press") << quick_taps(0, 5) << QList<int>{} << 0;
        QTest::newRow("taps 6 s after the long press close the window")
            << (QList<Tap>{hold(0)} + quick_taps(6500, 5)) << QList<int>{} << 0;
        // The four taps press at 800 to 1700 and the next comes at 2300, too late to continue
        // them. They are dropped, and the new series of five, numbers 5 to 9, opens the page at 9,
        // still within the window of the first long press.
        QTest::newRow("a tap 600 ms late starts a new series")
            << (QList<Tap>{hold(0)} + quick_taps(800, 4) + quick_taps(1700 + 600, 5)) << QList<int>{9} << 0;
        QTest::newRow("a long press that moves 25 px opens nothing")
            << (QList<Tap>{{0, 500, 25}} + quick_taps(800, 5)) << QList<int>{} << 0;
        // Tap 5 moves and is passed over, but it does not end the series: the four before it still
        // count, and tap 6 is the fifth.
        QTest::newRow("a tap that moves 25 px does not count")
            << (QList<Tap>{hold(0)} + quick_taps(800, 4) + QList<Tap>{{1900, 1950, 25}} + quick_taps(2050, 1))
            << QList<int>{6} << 0;
        // If the echoes counted, taps 1 and 2 would make four and tap 3 would open the page.
        // Opening at 5 shows that each pair counts once.
        QList<Tap> echoed = quick_taps(800, 5);
        for (Tap& t : echoed) t.echo = true;
        QTest::newRow("a release reported twice counts once") << (QList<Tap>{hold(0)} + echoed) << QList<int>{5} << 0;
        // Three taps, a new long press as number 4, then five more. Had the first three been kept,
        // the second tap after the new press, number 6, would have opened the page.
        QTest::newRow("a second long press restarts the count")
            << (QList<Tap>{hold(0)} + quick_taps(800, 3) + QList<Tap>{hold(1800)} + quick_taps(2600, 5))
            << QList<int>{9} << 0;
        // The only row that ends in the middle of a series, so the only one with a count left
        // over; opening the page or having no window leaves zero.
        QTest::newRow("four taps: still counting") << (QList<Tap>{hold(0)} + quick_taps(800, 4)) << QList<int>{} << 4;
    }
    void gesture() {
        QFETCH(QList<Tap>, taps);
        QFETCH(QList<int>, opened_at);
        QFETCH(int, count_after);
        DebugGestureDetector d;
        QList<int> opened;
        const QPointF at(40, 10);
        for (int i = 0; i < taps.size(); ++i) {
            const Tap& t = taps[i];
            d.press(t.down, at);
            bool open = d.release(t.up, at + QPointF(t.move, 0));
            if (t.echo) {
                // The echo comes 5 ms after the release and ends 1 px beside it, so it can't be
                // recognised by an identical position. In the next line release() stands left of
                // ||, so it is called even if the first release already opened the page.
                d.press(t.up + 5, at);
                open = d.release(t.up + 10, at + QPointF(t.move + 1, 0)) || open;
            }
            if (open) opened << i;
        }
        QCOMPARE(opened, opened_at);
        QCOMPARE(d.tap_count(), count_after);
        // In the row that ends with four taps, counting this release would make five and open the
        // page.
        QVERIFY(!d.release(taps.last().up + 100, at)); // a release without a press
    }

    // The same gesture through the page's input: touches on the version label open the debug page.
    void gesture_on_the_label() {
        FakeEnv net;
        SceneEnv scene(stubs());
        Settings* page = make_settings(scene);
        auto* label = page->findChild<VxLabel*>("LabelVersion");
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("Version %1").arg(Settings::version_text()));
        // Both clocks run off g_tick from here on, so the length of a press is exactly what the
        // test adds and not what the machine takes. They must be in place before the first press;
        // cleanup() resets them.
        g_tick = 1000;
        UtilTime::set_clock({[] { return qint64(1'750'000'000'000) + g_tick; }, [] { return g_tick; }});
        const QPoint p = label->mapToItem(nullptr, QPointF(label->width() / 2, label->height() / 2)).toPoint();
        // Time passes only between the events: `length` while pressed, then 250 ms. A tap of 50
        // therefore has its press 300 ms after the one before, the same pace as quick_taps().
        auto tap = [&](qint64 length) {
            QTest::mousePress(scene.window.get(), Qt::LeftButton, {}, p);
            g_tick += length;
            QTest::mouseRelease(scene.window.get(), Qt::LeftButton, {}, p);
            g_tick += 250;
            scene.frames(1);
        };
        // The right button counts for nothing.
        QTest::mousePress(scene.window.get(), Qt::RightButton, {}, p);
        // 600 ms would be a long press with the left button, so a closed window afterwards shows
        // that the button was what ruled it out.
        g_tick += 600;
        QTest::mouseRelease(scene.window.get(), Qt::RightButton, {}, p);
        QVERIFY(!page->gesture().window_open(g_tick));
        tap(600);
        QVERIFY(page->gesture().window_open(g_tick));
        for (int i = 0; i < 5; ++i) tap(50);
        QVERIFY(scene.run_until([] { return VxRoute::inst()->is_current(PageContants::DEBUG_ENTRY); }, 120));
        QVERIFY(page->isVisible()); // the label let the events through and the page stays
    }

    void version_per_platform_data() {
        QTest::addColumn<int>("platform");
        QTest::addColumn<QString>("version");
        QTest::newRow("iOS") << int(DevicePlatform::IOS) << Env::IOS_VERSION;
        QTest::newRow("macOS: the iOS version") << int(DevicePlatform::MAC) << Env::IOS_VERSION;
        QTest::newRow("Android") << int(DevicePlatform::ANDROID) << Env::ANDROID_VERSION;
        // The version comes from the build as a macro, not from Env as for the mobile platforms.
        QTest::newRow("elsewhere: the project's") << int(DevicePlatform::OTHERS) << QStringLiteral(QUORB_APP_VERSION);
    }
    void version_per_platform() {
        QFETCH(int, platform);
        QFETCH(QString, version);
        // version_text() goes by the platform set at the time of the call, so no page has to be
        // built for this.
        Env::PLATFORM = DevicePlatform(platform);
        QCOMPARE(Settings::version_text(), version);
    }

    // There is a column for each possible effect, and a row fills in only its own. The empty
    // values are checked too: a row that opens a page must not also open a URL or announce a
    // sign-in.
    void row_actions_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("url");     // opened with the system's opener
        QTest::addColumn<int>("page");        // pushed (-1: none)
        QTest::addColumn<int>("logins");      // vx_on_login announced
        QTest::addColumn<QString>("dialog");  // shown by the modal layer
        QTest::newRow("privacy") << "BtnPrivacy" << VxConstants::PRIVACY_URL << -1 << 0 << "";
        QTest::newRow("terms") << "BtnTerms" << VxConstants::TERMS_URL << -1 << 0 << "";
        QTest::newRow("licence") << "BtnUserTerms" << VxConstants::USER_TERMS_URL << -1 << 0 << "";
        QTest::newRow("sign-in only announces") << "BtnLogin" << "" << -1 << 1 << "";
        QTest::newRow("language") << "BtnLanguage" << "" << int(PageContants::LANGUAGE_SETTING) << 0 << "";
        QTest::newRow("collections") << "BtnCollections" << "" << int(PageContants::GALLERY) << 0 << "";
        QTest::newRow("check-in") << "BtnCheckin" << "" << -1 << 0 << "dialog_checkin";
    }
    void row_actions() {
        QFETCH(QString, row);
        QFETCH(QString, url);
        QFETCH(int, page);
        QFETCH(int, logins);
        QFETCH(QString, dialog);
        FakeEnv net;
        net.sign_in();
        RecordedEvents events;
        // install() takes ownership, so the raw pointer is kept to read what was opened. It is
        // used only within this function, before cleanup() installs another opener.
        auto* opener = new RecordingUrlOpener;
        UrlOpener::install(std::unique_ptr<UrlOpener>(opener));
        VxContext::inst()->gallery_path = QString(); // the home's gallery row has not loaded
        SceneEnv scene(stubs());
        Settings* settings = make_settings(scene);
        QSignalSpy login(VxUISignals::inst(), &VxUISignals::vx_on_login);
        auto* item = settings->findChild<SettingItem*>(row);
        QVERIFY(item);
        item->click();
        if (page >= 0) {
            QVERIFY(scene.run_until([&] { return VxRoute::inst()->is_current(page); }, 200));
            if (page == PageContants::GALLERY) {
                auto* pushed = qobject_cast<VxPageBase*>(VxRoute::inst()->get_scene(page));
                // The whole map is compared, so a missing, extra or differently typed parameter
                // fails the row.
                QCOMPARE(pushed->params(), (QVariantMap{{"type", int(VxConstants::MY_COLLECTIONS)}, {"cdn_path", QString()}}));
            }
        } else {
            // Ten frames give an unwanted push time to show before the stack is checked. It starts
            // empty because the settings page was not routed.
            scene.frames(10);
            QVERIFY(VxRoute::inst()->scene_stack().isEmpty());
        }
        if (!dialog.isEmpty())
            QVERIFY(scene.run_until([&] { return VxModal::inst()->dialog_names().contains(dialog); }, 400));
        // Comparing whole lists also catches a URL opened twice, and any URL opened by a row that
        // should open none.
        QCOMPARE(opener->opened, url.isEmpty() ? QList<QUrl>{} : QList<QUrl>{QUrl(url)});
        QCOMPARE(int(login.size()), logins);
        // Whatever a row does, its click must also be recorded under the name of its button.
        QVERIFY(events.names().contains(QStringLiteral("click_%1").arg(item->btn_name())));
    }

    void debug_rows_data() {
        QTest::addColumn<int>("platform");
        QTest::addColumn<QList<bool>>("shown"); // rewarded ad, debugger, revenue, params
        QTest::newRow("Android") << int(DevicePlatform::ANDROID) << QList<bool>{true, true, true, true};
        QTest::newRow("iOS") << int(DevicePlatform::IOS) << QList<bool>{false, true, false, false};
        QTest::newRow("desktop") << int(DevicePlatform::OTHERS) << QList<bool>{false, false, false, false};
    }
    void debug_rows() {
        QFETCH(int, platform);
        QFETCH(QList<bool>, shown);
        Env::PLATFORM = DevicePlatform(platform);
        SceneEnv scene(stubs());
        QQuickItem* page = open_page(scene, PageContants::DEBUG_ENTRY);
        QVERIFY(page);
        QList<bool> got;
        // The names stand in the same order as the flags of the `shown` column; only the position
        // ties them together, so a new row has to be added to both.
        for (const char* name : {"BtnTestRewardedAd", "BtnMediationDebugger", "BtnTestTiktokAdRevenue", "BtnTestTiktokParams"})
            got << page->findChild<QQuickItem*>(name)->isVisible();
        QCOMPARE(got, shown);
    }

    // The analytics test rows show their toast with no analytics service present.
    void debug_analytics_rows() {
        // Android is the platform on which debug_rows() finds both of these rows visible.
        Env::PLATFORM = DevicePlatform::ANDROID;
        SceneEnv scene(stubs());
        QQuickItem* page = open_page(scene, PageContants::DEBUG_ENTRY);
        // Drops what was recorded before, so that the two toasts counted below come from the two
        // clicks.
        VxModal::inst()->clear_records();
        page->findChild<SettingItem*>("BtnTestTiktokAdRevenue")->click();
        page->findChild<SettingItem*>("BtnTestTiktokParams")->click();
        const auto toasts = VxModal::inst()->shown_toasts();
        QCOMPARE(toasts.size(), 2);
        QCOMPARE(toasts[0].text, QStringLiteral("TikTok ad revenue event sent"));
        QCOMPARE(toasts[1].text, QStringLiteral("TikTok params test event sent"));
        QCOMPARE(toasts[1].type, VxToast::SUCCESS);
    }

    // On Android the debug page's test row offers the prompt; an ad watched to its end adds 25
    // credits through the fake, one closed early adds none.
    void debug_rewarded_ad_row_data() {
        QTest::addColumn<bool>("watched");
        QTest::newRow("watched to its end") << true;
        QTest::newRow("closed early") << false;
    }
    void debug_rewarded_ad_row() {
        QFETCH(bool, watched);
        RewardEnv env;
        env.sign_in();
        // The scripted ads report to the fake's own callback address, so the credit goes through
        // the fake server and is not added by the test. The script has to be set before the row is
        // clicked.
        env.ads->script.pay_callback = QUrl(env.fake.ad_network_callback_url());
        env.ads->script.show = watched ? ScriptedRewardedAds::Show::WATCHED : ScriptedRewardedAds::Show::HIDDEN_ONLY;
        // Read before the flow, so that the check is on the change of 25 and does not depend on
        // the balance the fake starts with.
        const int before = env.fake.balance("user-1");
        SceneEnv scene(stubs());
        QQuickItem* page = open_page(scene, PageContants::DEBUG_ENTRY);
        QVERIFY(page);
        page->findChild<SettingItem*>("BtnTestRewardedAd")->click();
        QVERIFY(env.run_until([] { return qobject_cast<DialogRewardAd*>(VxModal::inst()->top_dialog()) != nullptr; }));
        scene.frames(30);
        auto* prompt = qobject_cast<DialogRewardAd*>(VxModal::inst()->top_dialog());
        // These two values show that the prompt was raised by the debug row and not by another
        // trigger.
        QCOMPARE(prompt->info()->params.value("source").toString(), QStringLiteral("settings_debug_entry"));
        QCOMPARE(prompt->info()->params.value("reason").toString(), QStringLiteral("manual"));
        prompt->findChild<VxAbstractButton*>("BtnWatch")->click();
        scene.frames(40);
        // The flow is also inactive before it has begun, so that alone would be true too early; at
        // least three recorded ad calls show that it has run.
        QVERIFY(env.run_until([&] { return env.ads->calls.size() >= 3 && !env.handler()->is_flow_active(); }));
        env.settle();
        QCOMPARE(env.fake.balance("user-1"), before + (watched ? 25 : 0));
        // The client's own figure is checked apart from the server's. After an ad closed early it
        // is expected to be 0.0, whatever the server's balance is.
        QCOMPARE(VxContext::inst()->account_info->credits(), watched ? double(before + 25) : 0.0);
        // The grant is looked up by the data the ad was shown with, so the payment is tied to this
        // ad; value(0) gives a default if no ad was shown, where an index would assert.
        QCOMPARE(env.fake.reward_grants(env.ads->shown_custom_data.value(0)), watched ? 1 : 0);
    }

    // The rows that pick a language run on a French device, so one that wrongly followed the
    // device would store "fr" and fail.
    void language_choices_data() {
        QTest::addColumn<QString>("row");       // pressed
        QTest::addColumn<int>("platform");
        QTest::addColumn<QString>("device");    // the device's locale
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("agent");     // empty: not checked
        QTest::newRow("English, already in use") << "BtnLanguage_en" << int(DevicePlatform::OTHERS) << "fr_FR" << "en" << "";
        QTest::newRow("traditional Chinese") << "BtnLanguage_zh_TW" << int(DevicePlatform::OTHERS) << "fr_FR" << "zh_TW" << "";
        QTest::newRow("German on Android") << "BtnLanguage_de" << int(DevicePlatform::ANDROID) << "fr_FR" << "de"
                                           << QStringLiteral("quorb-mobile/Android/%1/de").arg(Env::ANDROID_VERSION);
        QTest::newRow("follow a Japanese device") << "BtnFollowSystem" << int(DevicePlatform::OTHERS) << "ja_JP" << "ja" << "";
        // Picking traditional Chinese by hand stores "zh_TW", but following a device set to zh_TW
        // keeps only the language and stores "zh".
        QTest::newRow("follow a Chinese (Taiwan) device: its language part")
            << "BtnFollowSystem" << int(DevicePlatform::OTHERS) << "zh_TW" << "zh" << "";
    }
    void language_choices() {
        QFETCH(QString, row);
        QFETCH(int, platform);
        QFETCH(QString, device);
        QFETCH(QString, stored);
        QFETCH(QString, agent);
        ScopedDataDir dir;
        RecordedEvents events;
        Env::PLATFORM = DevicePlatform(platform);
        // Kept here and put back at the end of this function, because cleanup() does not cover the
        // user agent.
        const QString saved_agent = Env::USER_AGENT;
        VxContext* context = VxContext::inst();
        context->language = QStringLiteral("en");
        context->app_version = VxContext::app_version_for(platform);
        // The locale name is captured by value because the source stays installed until cleanup(),
        // when this function's locals are gone.
        LanguageSettingPage::set_device_locale_source([device] { return QLocale(device); });
        SceneEnv scene(stubs());
        VxRoute::inst()->restart(PageContants::MAIN);
        scene.frames(5);
        auto* page = qobject_cast<LanguageSettingPage*>(open_page(scene, PageContants::LANGUAGE_SETTING));
        QVERIFY(page);
        // The row that follows the system plus nine languages; a language added to the page
        // changes this number.
        QCOMPARE(page->findChildren<SettingItem*>().size(), 1 + 9);
        VxModal::inst()->clear_records();
        // The click restarts the route stack and destroys the page with its rows. The guard turns
        // null then, and neither page nor button may be touched after the frames below; for that
        // reason the event name is built before the click.
        QPointer<LanguageSettingPage> guard(page);
        auto* button = page->findChild<SettingItem*>(row);
        QVERIFY(button);
        const QString click = QStringLiteral("click_%1").arg(button->btn_name()).toLower();
        button->click();
        scene.frames(40);
        QCOMPARE(context->language, stored);
        QCOMPARE(VxTranslations::language(), VxTranslations::load(stored));
        if (!agent.isEmpty()) QCOMPARE(Env::USER_AGENT, agent);
        QVERIFY(Env::USER_AGENT.endsWith("/" + stored));
        QVERIFY(!guard); // the stack restarted on the main page
        QCOMPARE(VxRoute::inst()->scene_stack(), QStringList{PageContants::scene_path(PageContants::MAIN)});
        const auto toasts = VxModal::inst()->shown_toasts();
        // Exactly one toast on each row, also for English, which is already in use: choosing the
        // current language still counts as a choice.
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts[0].type, VxToast::SUCCESS);
        QVERIFY(events.names().contains(click));
        // The setting is written in the background, so the queue has to be empty before the file
        // is read. Clearing the language in memory then makes sure that the value compared really
        // comes from load().
        vx::SerializedWriter::inst().wait_idle();
        VxContext::inst()->language = QString();
        VxContext::inst()->load();
        QCOMPARE(VxContext::inst()->language, stored);
        Env::USER_AGENT = saved_agent;
        // The loaded language is shared by the whole process, and other tests expect English
        // texts.
        VxTranslations::load(QStringLiteral("en"));
    }

    // Back with no choice pops the page.
    void language_back() {
        SceneEnv scene(stubs());
        // Gives the language page a page beneath it, which Back then has to uncover.
        VxRoute::inst()->restart(PageContants::MAIN);
        scene.frames(5);
        QQuickItem* page = open_page(scene, PageContants::LANGUAGE_SETTING);
        QVERIFY(page);
        const QString language = VxContext::inst()->language;
        page->findChild<VxAbstractButton*>("BtnBackFront")->click();
        QVERIFY(scene.run_until([] { return VxRoute::inst()->is_current(PageContants::MAIN); }, 200));
        QCOMPARE(VxContext::inst()->language, language);
    }

    // The windows are half the canvas named in the row: 375 x 667 shows a canvas of 750 x 1334.
    // The safe offsets are applied to the canvas, as safe_rect() gets the size of the scene root.
    void pages_fit_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QVariantMap>("safe");
        QTest::newRow("750 x 1000") << QSize(375, 500) << offsets(0, 0, 0, 20);
        QTest::newRow("750 x 1334") << QSize(375, 667) << offsets(0, 40, 0, 20);
        QTest::newRow("750 x 1750") << QSize(375, 875) << offsets(0, 94, 0, 68);
    }
    void pages_fit() {
        QFETCH(QSize, window);
        QFETCH(QVariantMap, safe);
        VxDeviceInfo::inst()->safe_offset = safe;
        // On Android all four debug rows are visible, so all of them can be checked for their
        // place.
        Env::PLATFORM = DevicePlatform::ANDROID;
        SceneEnv scene(stubs(), window);
        const QRectF area = safe_rect(scene.root->size(), safe);
        QQuickItem* debug = open_page(scene, PageContants::DEBUG_ENTRY);
        QString problem = check_controls(debug, {"BtnBackFront", "BtnTestRewardedAd", "BtnMediationDebugger",
                                                 "BtnTestTiktokAdRevenue", "BtnTestTiktokParams"},
                                         area, scene.root);
        QVERIFY2(problem.isEmpty(), qPrintable("debug: " + problem));
        QQuickItem* language = open_page(scene, PageContants::LANGUAGE_SETTING);
        QStringList names{"BtnBackFront", "BtnFollowSystem"};
        // Taken from the page's own list, so a language added there is looked for here without a
        // change to the test.
        for (const auto& [text, code] : LanguageSettingPage::languages()) names << "BtnLanguage_" + code;
        // Rows beyond a short canvas are reached by scrolling: check what the list shows.
        auto* list = language->findChild<QQuickItem*>("LanguageRows");
        const QRectF view = list ? rect_in(list, scene.root) : area;
        QStringList shown;
        for (const QString& name : names) {
            auto* item = language->findChild<QQuickItem*>(name);
            if (!item) QFAIL(qPrintable(name + " missing"));
            // A row counts as shown only if it lies wholly within the list, with half a pixel
            // allowed for rounding. The back button is not one of the list's rows and is therefore
            // always checked.
            if (view.adjusted(-0.5, -0.5, 0.5, 0.5).contains(rect_in(item, scene.root)) || name == "BtnBackFront")
                shown << name;
        }
        // Without a lower bound a list that shows nothing would pass, since only the rows found
        // here are checked. Six means the back button and at least five rows, even on the shortest
        // canvas.
        QVERIFY2(shown.size() >= 6, qPrintable(shown.join(',')));
        problem = check_controls(language, shown, area, scene.root);
        QVERIFY2(problem.isEmpty(), qPrintable("language: " + problem));
    }
};

QTEST_MAIN(TestSettingsPages)
#include "tst_settings_pages.moc"
