// test-label: unit
#include "platform/analytics/analytics_registry.h"
#include "platform/analytics/recording_analytics_service.h"
#include "platform/analytics/recording_attribution_service.h"
#include "prefab/flyer_handler.h"
#include "prefab/report_handler.h"
#include "scripts/data/page_contants.h"
#include "scripts/env.h"
#include "test_support.h"
#include "../scripts/network/network_test_env.h"

#include <QtTest>

namespace {

struct Services {
    std::shared_ptr<RecordingAnalyticsService> firebase = std::make_shared<RecordingAnalyticsService>();
    // Left empty here and made in the constructor, which knows whether this recorder takes a value
    // call.
    std::shared_ptr<RecordingAnalyticsService> facebook;
    std::shared_ptr<RecordingAnalyticsService> tiktok = std::make_shared<RecordingAnalyticsService>();
    std::shared_ptr<RecordingAnalyticsService> reddit = std::make_shared<RecordingAnalyticsService>();
    std::shared_ptr<RecordingAttributionService> flyer = std::make_shared<RecordingAttributionService>();

    explicit Services(bool facebook_value_call = false, const QString& facebook_name = "FacebookPlugin")
        : facebook(std::make_shared<RecordingAnalyticsService>(facebook_value_call)) {
        // Drops what an earlier test registered, so that only the five recorders below can be
        // reached.
        AnalyticsRegistry::clear();
        AnalyticsRegistry::register_analytics("Firebase", firebase);
        AnalyticsRegistry::register_analytics(facebook_name, facebook);
        AnalyticsRegistry::register_analytics("TikTok", tiktok);
        AnalyticsRegistry::register_analytics("Reddit", reddit);
        AnalyticsRegistry::register_attribution("AppsFlyer", flyer);
        // Comes after the registrations: the handler used next then meets these recorders and not
        // the plugins an earlier one had found.
        ReportHandler::reset();
    }
    // Which services got anything: "firebase facebook appsflyer tiktok reddit" in that order.
    QString reached() const {
        // Several events still give a service's name once, so a test can compare one short text
        // whatever the number of events.
        QStringList out;
        if (!firebase->events.isEmpty()) out << "firebase";
        if (!facebook->events.isEmpty()) out << "facebook";
        if (!flyer->events.isEmpty()) out << "appsflyer";
        if (!tiktok->events.isEmpty()) out << "tiktok";
        if (!reddit->events.isEmpty()) out << "reddit";
        return out.join(' ');
    }
};

} // namespace

class TestReportHandler : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        AnalyticsRegistry::clear();
        ReportHandler::reset();
        // attribution_start overwrites the platform and the key in Env. Left in place, they would
        // decide in later tests whether AppsFlyer is started and hears events at all.
        Env::reload_settings();
    }

    // The name sent is the event type in lower case, an underscore, then the name lowered with
    // dots turned into underscores: ENTER with detail_with_Sky.PNG gives
    // enter_detail_with_sky_png.
    void event_names_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sent");
        QTest::newRow("click") << int(EventType::CLICK) << "btn_download" << "click_btn_download";
        QTest::newRow("capitals lowered") << int(EventType::SWITCH) << "Btn_HD_Texture" << "switch_btn_hd_texture";
        QTest::newRow("dots after lowering") << int(EventType::ENTER) << "detail_with_Sky.PNG" << "enter_detail_with_sky_png";
        QTest::newRow("delete") << int(EventType::DELETE) << "place_edit_rotate_mode" << "delete_place_edit_rotate_mode";
        QTest::newRow("fail") << int(EventType::FAIL) << "reward_ad_claim" << "fail_reward_ad_claim";
    }
    void event_names() {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(QString, sent);
        Services s;
        ReportHandler::inst()->event_by_name(EventType(type), name);
        QCOMPARE(s.firebase->names(), QStringList{sent});
        QCOMPARE(s.facebook->names(), QStringList{sent});
        QCOMPARE(s.flyer->names(), QStringList{sent});
    }

    // A page event is named from the page's own name, so ENTER with TASK_DETAIL becomes
    // enter_task_detail. Parameters are optional, and TikTok and Reddit hear nothing of it.
    void page_events() {
        Services s;
        ReportHandler::inst()->event_by_page(EventType::ENTER, PageContants::TASK_DETAIL, {{"task_id", "t1"}});
        ReportHandler::inst()->event_by_page(EventType::EXIT, PageContants::MAIN);
        QCOMPARE(s.firebase->names(), (QStringList{"enter_task_detail", "exit_main"}));
        QCOMPARE(s.firebase->events[0].params, (QVariantMap{{"task_id", "t1"}}));
        QCOMPARE(s.reached(), QStringLiteral("firebase facebook appsflyer"));
    }

    // Which service hears which operation, and under which name.
    void routing_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("reached");
        // The common send adds the event type and lowers the name, so Btn.X arrives as
        // click_btn_x.
        QTest::newRow("common send") << "by_name" << "Btn.X" << "click_btn_x" << "firebase facebook appsflyer";
        // The direct call adds no prefix and keeps the capitals; only the dot is replaced.
        QTest::newRow("Facebook alone") << "facebook" << "Credits.Exhausted" << "Credits_Exhausted" << "facebook";
        QTest::newRow("TikTok alone") << "tiktok" << "InstallApp" << "InstallApp" << "tiktok";
        QTest::newRow("Reddit alone") << "reddit" << "InstallApp" << "InstallApp" << "reddit";
    }
    void routing() {
        QFETCH(QString, op);
        QFETCH(QString, name);
        QFETCH(QString, sent);
        QFETCH(QString, reached);
        Services s;
        ReportHandler* r = ReportHandler::inst();
        const QVariantMap params{{"skan_cv", 1}};
        if (op == "by_name") r->event_by_name(EventType::CLICK, name, params);
        if (op == "facebook") r->event_to_facebook(name, params);
        if (op == "tiktok") r->event_to_tt(name, params);
        if (op == "reddit") r->event_to_reddit(name, params);
        // Compared before the loop, which skips services without events and so would not notice
        // one that should have been reached.
        QCOMPARE(s.reached(), reached);
        // The AppsFlyer recorder is of another type and cannot join this list; the comparison
        // above already tells whether it got anything.
        for (auto* service : {s.firebase.get(), s.facebook.get(), s.tiktok.get(), s.reddit.get()}) {
            if (service->events.isEmpty()) continue;
            QCOMPARE(service->names(), QStringList{sent});
            QCOMPARE(service->events[0].params, params);
        }
    }

    // Records, lists and objects never leave the app; texts, numbers and booleans do.
    void parameters_are_flat() {
        Services s;
        // Eight entries go in and four come out: besides the record, the list and the object, the
        // null value is dropped too.
        const QVariantMap params{{"task_id", "t1"}, {"count", 3}, {"ratio", 0.5}, {"on", true},
                                 {"record", QVariantMap{{"token", "secret"}}}, {"list", QVariantList{1, 2}},
                                 {"object", QVariant::fromValue<QObject*>(this)}, {"null", QVariant()}};
        const QVariantMap flat{{"task_id", "t1"}, {"count", 3}, {"ratio", 0.5}, {"on", true}};
        ReportHandler::inst()->event_by_name(EventType::ENTER, "x", params);
        ReportHandler::inst()->event_to_tt("y", params);
        ReportHandler::inst()->event_to_reddit("z", params);
        QCOMPARE(s.firebase->events[0].params, flat);
        QCOMPARE(s.facebook->events[0].params, flat);
        QCOMPARE(s.flyer->events[0].params, flat);
        QCOMPARE(s.tiktok->events[0].params, flat);
        QCOMPARE(s.reddit->events[0].params, flat);
        FlyerHandler::inst()->log_custom_event("w", params);
        // The first AppsFlyer event came from event_by_name above, so the direct FlyerHandler call
        // is read from the end of the list. It filters parameters the same way.
        QCOMPARE(s.flyer->events.last().params, flat);
    }

    void plugin_lookup() {
        // Facebook under its second name.
        {
            // FacebookPlugin is not registered here, so the event arrives only if the handler goes
            // on to try the name Facebook.
            Services s(false, "Facebook");
            ReportHandler::inst()->event_to_facebook("a");
            QCOMPARE(s.facebook->names(), QStringList{"a"});
        }
        // TikTok is looked up again while it is missing.
        AnalyticsRegistry::clear();
        // Without a reset the handler from the block above could still hold the plugins it found
        // there.
        ReportHandler::reset();
        ReportHandler::inst()->event_to_tt("early");
        auto tiktok = std::make_shared<RecordingAnalyticsService>();
        AnalyticsRegistry::register_analytics("TikTok", tiktok);
        ReportHandler::inst()->event_to_tt("late");
        // The early event is lost, not queued: once TikTok is registered, it gets only what is
        // sent from then on.
        QCOMPARE(tiktok->names(), QStringList{"late"});
    }

    // A desktop build has no plugin: every operation returns without effect, and the missing
    // plugins are named on the debug console as they are looked up.
    void no_plugins() {
        AnalyticsRegistry::clear();
        AnalyticsRegistry::register_platform_services();
        for (const char* name : {"Firebase", "FacebookPlugin", "Facebook", "TikTok", "Reddit"})
            QVERIFY2(!AnalyticsRegistry::analytics(name), name);
        QVERIFY(!AnalyticsRegistry::attribution("AppsFlyer"));
        QVERIFY(!AnalyticsRegistry::performance("Firebase"));

        // Capturing starts before the handler is reset and asked for again, so messages from its
        // first lookups are caught as well.
        quorb::test::ConsoleCapture console;
        ReportHandler::reset();
        ReportHandler* r = ReportHandler::inst();
        r->event_by_name(EventType::CLICK, "a");
        r->event_by_page(EventType::ENTER, PageContants::MAIN);
        r->event_to_facebook("b");
        r->event_to_tt("c");
        r->event_to_reddit("d");
        r->report_rewarded_ad_revenue({{"revenue", 0.1}});
        FlyerHandler::inst()->log_custom_event("e");
        // The whole list must match in order and number. TikTok is named twice because a missing
        // plugin is looked up again, AppsFlyer once although two handlers use it, and Facebook and
        // Reddit are missing without any message.
        QCOMPARE(console.lines(), (QStringList{"Firebase plugin is not found", "AppsFlyer plugin is not found",
                                               "TikTok plugin is not found", "TikTok plugin is not found"}));
    }

    // On Android the key is handed over with the start, and without a key there is no start. On
    // iOS and desktop the service starts plainly, even when a key is set, as the iOS row shows.
    void attribution_start_data() {
        QTest::addColumn<int>("platform");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("starts");   // "", "plain", or the key
        QTest::newRow("Android with a key") << int(DevicePlatform::ANDROID) << "AbCdEfGhIjKlMnOpQrStUv" << "AbCdEfGhIjKlMnOpQrStUv";
        QTest::newRow("Android without a key") << int(DevicePlatform::ANDROID) << "" << "";
        QTest::newRow("iOS") << int(DevicePlatform::IOS) << "AbCdEfGhIjKlMnOpQrStUv" << "plain";
        QTest::newRow("desktop") << int(DevicePlatform::OTHERS) << "" << "plain";
    }
    void attribution_start() {
        QFETCH(int, platform);
        QFETCH(QString, key);
        QFETCH(QString, starts);
        // Platform and key must be in place before inst() is called below, since the start follows
        // from them.
        Env::PLATFORM = DevicePlatform(platform);
        Env::APPSFLYER_DEV_KEY = key;
        Services s;
        // Asking for the handler is enough to start attribution: no event has been sent when the
        // starts are checked.
        ReportHandler::inst();
        if (starts.isEmpty()) {
            QVERIFY(s.flyer->starts.isEmpty());
        } else {
            QCOMPARE(s.flyer->starts.size(), 1);
            // A start recorded without a key reads as "plain", which tells it apart from a start
            // that was given one.
            QCOMPARE(s.flyer->starts[0].value_or("plain"), starts);
        }
        // Only a started service hears events.
        ReportHandler::inst()->event_by_name(EventType::CLICK, "a");
        FlyerHandler::inst()->log_custom_event("b");
        // The event from ReportHandler carries its click_ prefix, while the one logged through
        // FlyerHandler keeps its bare name. Firebase gets its event whether or not attribution was
        // started.
        QCOMPARE(s.flyer->names(), starts.isEmpty() ? QStringList() : (QStringList{"click_a", "b"}));
        QCOMPARE(s.firebase->names(), QStringList{"click_a"});
    }

    // Ad revenue: which service gets what.
    void ad_revenue_data() {
        QTest::addColumn<QVariantMap>("ad");
        QTest::addColumn<bool>("fb_value_call");
        QTest::addColumn<QVariantMap>("firebase");
        QTest::addColumn<QVariantMap>("tiktok");
        QTest::addColumn<QVariantMap>("facebook");

        // One set of ad data gives three differently shaped maps. The number 0 in creative_id
        // counts as present and is sent as the text "0" to TikTok and Facebook, and dsp_name
        // appears in none of the maps.
        const QVariantMap full{{"ad_unit_id", "unit-1"}, {"ad_format", "REWARDED"}, {"network_name", "AdMob"},
                               {"network_placement", "np"}, {"placement", "pl"}, {"creative_id", 0},
                               {"revenue", 0.25}, {"revenue_precision", "exact"}, {"dsp_name", ""}};
        QTest::newRow("full data, value call")
            << full << true
            << QVariantMap{{"ad_platform", "AppLovin"}, {"value", 0.25}, {"currency", "USD"},
                           {"ad_source", "AdMob"}, {"ad_unit_name", "unit-1"}, {"ad_format", "REWARDED"}}
            << QVariantMap{{"mediation_platform", "AppLovin"}, {"ad_platform", "AppLovin"}, {"ad_network", "AdMob"},
                           {"ad_source", "AdMob"}, {"ad_unit_name", "unit-1"}, {"ad_format", "REWARDED"},
                           {"currency", "USD"}, {"value", 0.25}, {"network_placement", "np"},
                           {"placement", "pl"}, {"creative_id", "0"}, {"revenue_precision", "exact"}}
            << QVariantMap{{"ad_type", "REWARDED"}, {"fb_currency", "USD"}, {"valueToSum", 0.25}, {"value", 0.25},
                           {"ad_platform", "AppLovin"}, {"ad_source", "AdMob"}, {"ad_unit_name", "unit-1"},
                           {"network_placement", "np"}, {"placement", "pl"}, {"creative_id", "0"},
                           {"revenue_precision", "exact"}};
        // Zero is still revenue and is reported. A missing format becomes "Rewarded", while a
        // given one such as REWARDED above passes unchanged. TikTok keeps its network, source and
        // unit keys without data, whereas Firebase and Facebook leave them out.
        QTest::newRow("revenue 0, nothing else, plain Facebook call")
            << QVariantMap{{"revenue", 0}} << false
            << QVariantMap{{"ad_platform", "AppLovin"}, {"value", 0.0}, {"currency", "USD"}, {"ad_format", "Rewarded"}}
            << QVariantMap{{"mediation_platform", "AppLovin"}, {"ad_platform", "AppLovin"}, {"ad_network", ""},
                           {"ad_source", ""}, {"ad_unit_name", ""}, {"ad_format", "Rewarded"},
                           {"currency", "USD"}, {"value", 0.0}}
            << QVariantMap{{"ad_type", "Rewarded"}, {"fb_currency", "USD"}, {"valueToSum", 0.0}, {"value", 0.0},
                           {"ad_platform", "AppLovin"}};
        // Empty maps stand for "nothing is sent": without a revenue entry the other ad data is not
        // reported either.
        QTest::newRow("no revenue") << QVariantMap{{"network_name", "AdMob"}} << true
                                    << QVariantMap() << QVariantMap() << QVariantMap();
        // The other side of the limit: 0 is sent, -0.01 is not.
        QTest::newRow("negative revenue") << QVariantMap{{"revenue", -0.01}} << true
                                          << QVariantMap() << QVariantMap() << QVariantMap();
    }
    void ad_revenue() {
        QFETCH(QVariantMap, ad);
        QFETCH(bool, fb_value_call);
        QFETCH(QVariantMap, firebase);
        QFETCH(QVariantMap, tiktok);
        QFETCH(QVariantMap, facebook);
        Services s(fb_value_call);
        ReportHandler::inst()->report_rewarded_ad_revenue(ad);
        // The Firebase column decides for all services. Returning here also keeps the checks below
        // from reading a first event that does not exist.
        if (firebase.isEmpty()) {
            QCOMPARE(s.reached(), QString());
            return;
        }
        // AppsFlyer and Reddit take no part in ad revenue, unlike AppsFlyer's part in the common
        // send.
        QCOMPARE(s.reached(), QStringLiteral("firebase facebook tiktok"));
        QCOMPARE(s.firebase->names(), QStringList{"ad_impression"});
        QCOMPARE(s.firebase->events[0].params, firebase);
        QCOMPARE(s.tiktok->names(), QStringList{"ImpressionLevelAdRevenue"});
        // TikTok gets its values one level down, in a map under ad_revenue. A nested map does get
        // through here, although event_to_tt drops one found in its parameters.
        QCOMPARE(s.tiktok->events[0].params, (QVariantMap{{"ad_revenue", tiktok}}));
        QCOMPARE(s.facebook->names(), QStringList{"AdImpression"});
        QCOMPARE(s.facebook->events[0].params, facebook);
        // Only a recorder made for value calls gets the amount as a separate value, 0.25 in the
        // full row. The parameters hold it as valueToSum either way.
        QCOMPARE(s.facebook->events[0].value.has_value(), fb_value_call);
        if (fb_value_call) QCOMPARE(*s.facebook->events[0].value, ad.value("revenue").toDouble());
    }
};

QTEST_MAIN(TestReportHandler)
#include "tst_report_handler.moc"
