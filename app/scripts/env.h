#pragma once

#include "scripts/device_platform.h"

#include <QObject>
#include <QString>

// The app's static configuration: server bases, user agent, platform, the app versions of the
// phone platforms and the ad-service settings. The hosts and keys are deployment settings: they
// come from the build's configuration and can be overridden at run time by environment
// variables (QUORB_API_BASE, QUORB_STAGING_API_BASE, QUORB_CDN_BASE, QUORB_STATIC_BASE,
// QUORB_APPLOVIN_SDK_KEY, QUORB_APPLOVIN_REWARDED_ANDROID_AD_UNIT_ID, QUORB_APPSFLYER_DEV_KEY,
// QUORB_ANDROID_PACKAGE_ID).
// The instance exists only to carry the base-URL change signal.
class Env : public QObject {
    Q_OBJECT
public:
    static Env* inst();

    static inline bool is_production = true;
    static QString BASE_URL;
    static QString CDN_URL;
    static QString CND_STATIC_URL;
    static QString USER_AGENT;
    static inline DevicePlatform PLATFORM = DevicePlatform::OTHERS;
    static inline const QString ANDROID_VERSION = QStringLiteral("1.7.1");
    static inline const QString IOS_VERSION = QStringLiteral("1.6.17");

    static QString APPLOVIN_SDK_KEY;
    static QString APPLOVIN_REWARDED_ANDROID_AD_UNIT_ID;
    static QString APPSFLYER_DEV_KEY;
    // The app's package identifier in the Android store (its store links); empty: none.
    static QString ANDROID_PACKAGE_ID;

    // The two API bases that `update_base_url` chooses between.
    static QString production_api_base();
    static QString staging_api_base();

    // Sets BASE_URL and emits `base_url_changed` when the base differs from the current one.
    void update_base_url(const QString& new_url);

    // "quorb-mobile/<os>/<app version>/<language>".
    static QString format_user_agent(const QString& os_name, const QString& app_version,
                                     const QString& language);

    // Registers, once and on iOS only, the handler of the app's termination.
    static void init_app_lifecycle();

    // A deployment setting: the environment variable `env_name` when set, else the value of the
    // build's configuration.
    static QString setting(const char* env_name, const char* configured);

    // Reads the deployment settings again (build configuration, then the environment), and
    // resets the run-time values. Tests call it after changing the environment.
    static void reload_settings();

signals:
    void base_url_changed(const QString& new_url);

private:
    Env() = default;
    static inline bool _lifecycle_registered = false;
};
