/*
 * Resolves the deployment settings, first during static initialisation and again on
 * reload_settings, by letting the environment override the build's values. The results live in
 * static members that the whole app shares; the single instance is needed just to announce a
 * changed API base.
 */
#include "scripts/env.h"

#include "env_config.h"

#include <QCoreApplication>
#include <QDebug>

namespace {

// Removes all trailing slashes, so "host//" becomes "host" and a path starting with a slash can be
// appended directly. An empty base stays empty.
QString strip_slash(QString base) {
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

} // namespace

QString Env::BASE_URL = strip_slash(setting("QUORB_API_BASE", QUORB_CFG_API_BASE));
QString Env::CDN_URL = strip_slash(setting("QUORB_CDN_BASE", QUORB_CFG_CDN_BASE));
QString Env::CND_STATIC_URL = strip_slash(setting("QUORB_STATIC_BASE", QUORB_CFG_STATIC_BASE));
QString Env::USER_AGENT;
QString Env::APPLOVIN_SDK_KEY = setting("QUORB_APPLOVIN_SDK_KEY", QUORB_CFG_APPLOVIN_SDK_KEY);
QString Env::APPLOVIN_REWARDED_ANDROID_AD_UNIT_ID =
    setting("QUORB_APPLOVIN_REWARDED_ANDROID_AD_UNIT_ID", QUORB_CFG_APPLOVIN_REWARDED_ANDROID_AD_UNIT_ID);
QString Env::APPSFLYER_DEV_KEY = setting("QUORB_APPSFLYER_DEV_KEY", QUORB_CFG_APPSFLYER_DEV_KEY);
QString Env::ANDROID_PACKAGE_ID = setting("QUORB_ANDROID_PACKAGE_ID", QUORB_CFG_ANDROID_PACKAGE_ID);

// An empty variable counts as unset, so the environment can replace a configured value but not
// blank it.
QString Env::setting(const char* env_name, const char* configured) {
    const QByteArray value = qgetenv(env_name);
    if (!value.isEmpty()) return QString::fromUtf8(value);
    return QString::fromUtf8(configured);
}

Env* Env::inst() {
    static Env* instance = new Env();
    return instance;
}

QString Env::production_api_base() {
    return strip_slash(setting("QUORB_API_BASE", QUORB_CFG_API_BASE));
}

QString Env::staging_api_base() {
    return strip_slash(setting("QUORB_STAGING_API_BASE", QUORB_CFG_STAGING_API_BASE));
}

void Env::update_base_url(const QString& new_url) {
    if (new_url == BASE_URL) return;
    // Assigned before the signal, so a slot that reads BASE_URL already gets the new base. The URL
    // is stored as given, without stripping slashes.
    BASE_URL = new_url;
    emit base_url_changed(new_url);
}

QString Env::format_user_agent(const QString& os_name, const QString& app_version, const QString& language) {
    return QStringLiteral("quorb-mobile/%1/%2/%3").arg(os_name, app_version, language);
}

void Env::init_app_lifecycle() {
    // PLATFORM starts as OTHERS and has to be set before this call. Returning early for another
    // platform leaves the flag unset, so a later call can still register.
    if (PLATFORM != DevicePlatform::IOS || _lifecycle_registered) return;
    _lifecycle_registered = true;
    if (!QCoreApplication::instance()) return;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] {
        static bool ran = false;
        if (ran) return;
        ran = true;
        qInfo().noquote() << "app is terminating";
        qInfo().noquote() << "nothing to clean up";
    });
}

// Writes BASE_URL directly, so base_url_changed is not emitted. The platform and user agent have
// to be set again afterwards.
void Env::reload_settings() {
    is_production = true;
    BASE_URL = production_api_base();
    CDN_URL = strip_slash(setting("QUORB_CDN_BASE", QUORB_CFG_CDN_BASE));
    CND_STATIC_URL = strip_slash(setting("QUORB_STATIC_BASE", QUORB_CFG_STATIC_BASE));
    USER_AGENT.clear();
    PLATFORM = DevicePlatform::OTHERS;
    APPLOVIN_SDK_KEY = setting("QUORB_APPLOVIN_SDK_KEY", QUORB_CFG_APPLOVIN_SDK_KEY);
    APPLOVIN_REWARDED_ANDROID_AD_UNIT_ID =
        setting("QUORB_APPLOVIN_REWARDED_ANDROID_AD_UNIT_ID", QUORB_CFG_APPLOVIN_REWARDED_ANDROID_AD_UNIT_ID);
    APPSFLYER_DEV_KEY = setting("QUORB_APPSFLYER_DEV_KEY", QUORB_CFG_APPSFLYER_DEV_KEY);
    ANDROID_PACKAGE_ID = setting("QUORB_ANDROID_PACKAGE_ID", QUORB_CFG_ANDROID_PACKAGE_ID);
}
