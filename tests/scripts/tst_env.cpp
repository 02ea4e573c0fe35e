// test-label: unit
#include "scripts/env.h"
#include "scripts/vx_device_info.h"

#include <QSignalSpy>
#include <QtTest>

// Checks the process-wide settings: base URL, CDN address, platform and user agent text. Values
// from the environment take effect through Env::reload_settings(), so cleanup() removes the
// variables first and then reloads; in the other order the test addresses would be read in again.
class TestEnv : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        qunsetenv("QUORB_CDN_BASE");
        qunsetenv("QUORB_API_BASE");
        Env::reload_settings();
    }

    void update_base_url_signals_once() {
        QSignalSpy spy(Env::inst(), &Env::base_url_changed);
        // Setting the address already in use must not signal; the repeated staging address below
        // is the same case.
        Env::inst()->update_base_url(Env::production_api_base()); // a start on production
        QCOMPARE(spy.count(), 0);
        const QString staging = Env::staging_api_base();
        Env::inst()->update_base_url(staging);
        Env::inst()->update_base_url(staging);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), staging);
        QCOMPARE(Env::BASE_URL, staging);
    }

    void environment_overrides_configuration() {
        qputenv("QUORB_CDN_BASE", "http://127.0.0.1:9/cdn/v1/");
        qputenv("QUORB_API_BASE", "http://127.0.0.1:9/api");
        Env::reload_settings();
        // The slash at the end of the CDN address is dropped.
        QCOMPARE(Env::CDN_URL, QStringLiteral("http://127.0.0.1:9/cdn/v1"));
        QCOMPARE(Env::BASE_URL, QStringLiteral("http://127.0.0.1:9/api"));
    }

    void platform_is_others_until_device_info_exists() {
        QCOMPARE(Env::PLATFORM, DevicePlatform::OTHERS);
        // The constructor alone sets the platform, even with an empty display. No other test in
        // this class may build a device info before the check above.
        VxDeviceInfo info(DevicePlatform::ANDROID, [] { return VxDeviceInfo::Display{}; });
        QCOMPARE(Env::PLATFORM, DevicePlatform::ANDROID);
    }

    void user_agent() {
        QCOMPARE(Env::format_user_agent("Android", "1.7.1", "de"),
                 QStringLiteral("quorb-mobile/Android/1.7.1/de"));
    }
};

QTEST_GUILESS_MAIN(TestEnv)
#include "tst_env.moc"
