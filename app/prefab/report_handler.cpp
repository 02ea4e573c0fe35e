/*
 * Normalises event names and parameters and passes them to the analytics services that are
 * present. The constructor looks the services up by name; a missing one stays null and its sends
 * are skipped. General events go through _send to Firebase, Facebook and FlyerHandler, while the
 * event_to_ methods each address a single service. Rewarded ad revenue takes its own path, which
 * builds a differently shaped record for Firebase, TikTok and Facebook.
 */
#include "prefab/report_handler.h"
#include "scripts/utils/util_comm.h"

#include "platform/analytics/analytics_registry.h"
#include "prefab/flyer_handler.h"
#include "scripts/data/page_contants.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>
#include <QQmlEngine>

namespace {

// Shared by inst() and reset(). It turns null when the handler is deleted, whether by reset() or
// by the application that owns it, so the next inst() builds a new one.
QPointer<ReportHandler>& global() {
    static QPointer<ReportHandler> handler;
    return handler;
}

QString dots_to_underscores(QString name) { return name.replace(QLatin1Char('.'), QLatin1Char('_')); }

bool is_flat(const QVariant& value) {
    return UtilComm::is_number(value) || value.typeId() == QMetaType::Bool
           || value.typeId() == QMetaType::QString;
}

// A missing key, or a value that is not flat, reads as empty text, which insert_present then
// leaves out.
QString text_of(const QVariantMap& data, const QString& key) {
    const QVariant value = data.value(key);
    return is_flat(value) ? value.toString() : QString();
}

void insert_present(QVariantMap& out, const QString& key, const QString& value) {
    if (!value.isEmpty()) out.insert(key, value);
}

} // namespace

ReportHandler* ReportHandler::inst() {
    auto& handler = global();
    if (!handler) handler = new ReportHandler();
    return handler;
}

ReportHandler* ReportHandler::create(QQmlEngine*, QJSEngine*) {
    ReportHandler* handler = inst();
    // Keeps the QML engine from deleting an object that C++ callers share through inst().
    QQmlEngine::setObjectOwnership(handler, QQmlEngine::CppOwnership);
    return handler;
}

void ReportHandler::reset() {
    delete global().data();
    FlyerHandler::reset();
}

ReportHandler::ReportHandler() {
    // With an application the handler is deleted along with it; without one it lives until
    // reset().
    if (auto* app = QCoreApplication::instance()) setParent(app);
    _firebase = AnalyticsRegistry::analytics(QStringLiteral("Firebase"));
    if (!_firebase) qDebug().noquote() << "Firebase plugin is not found";
    _facebook = AnalyticsRegistry::analytics(QStringLiteral("FacebookPlugin"));
    // The second name is tried only when the first finds nothing.
    if (!_facebook) _facebook = AnalyticsRegistry::analytics(QStringLiteral("Facebook"));
    _tiktok = AnalyticsRegistry::analytics(QStringLiteral("TikTok"));
    _reddit = AnalyticsRegistry::analytics(QStringLiteral("Reddit"));
    FlyerHandler::inst(); // the attribution service starts with the analytics
}

ReportHandler::~ReportHandler() = default;

QString ReportHandler::event_type_name(EventType type) {
    switch (type) {
    case ENTER: return QStringLiteral("enter");
    case EXIT: return QStringLiteral("exit");
    case CLICK: return QStringLiteral("click");
    case SWITCH: return QStringLiteral("switch");
    case FOCUS: return QStringLiteral("focus");
    case SLIDE: return QStringLiteral("slide");
    case AUTO: return QStringLiteral("auto");
    case DOWNLOAD: return QStringLiteral("download");
    case START: return QStringLiteral("start");
    case FINISH: return QStringLiteral("finish");
    case DELETE: return QStringLiteral("delete");
    case FAIL: return QStringLiteral("fail");
    }
    // A value outside the enum gives empty text, so event_name would then start with an
    // underscore.
    return QString();
}

QString ReportHandler::event_name(EventType type, const QString& name) {
    // CLICK with "Home.Start" gives "click_home_start". Both texts are filled in by one arg()
    // call, so a "%1" inside the name is not taken for a placeholder.
    return dots_to_underscores(QStringLiteral("%1_%2").arg(event_type_name(type), name).toLower());
}

// Nested values are dropped without a message. Keys are kept as they are: unlike event names,
// their dots are not replaced.
QVariantMap ReportHandler::flat_params(const QVariantMap& params) {
    QVariantMap out;
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        if (is_flat(it.value())) out.insert(it.key(), it.value());
    }
    return out;
}

// TikTok and Reddit get nothing from here; they are reached only through their own methods and,
// for TikTok, the ad revenue report.
void ReportHandler::_send(const QString& name, const QVariantMap& params) {
    const QVariantMap flat = flat_params(params);
    if (_firebase) _firebase->log_event(name, flat);
    if (_facebook) _facebook->log_event(name, flat);
    FlyerHandler::inst()->log_custom_event(name, flat);
}

void ReportHandler::event_by_name(EventType type, const QString& name, const QVariantMap& params) {
    _send(event_name(type, name), params);
}

void ReportHandler::event_by_page(EventType type, int page, const QVariantMap& params) {
    _send(event_name(type, PageContants::page_name(page)), params);
}

void ReportHandler::event_to_facebook(const QString& name, const QVariantMap& params) {
    // Only the dots are replaced, so the case survives: "Level.Up" is sent as "Level_Up", without
    // a type prefix.
    if (_facebook) _facebook->log_event(dots_to_underscores(name), flat_params(params));
}

AnalyticsService* ReportHandler::_tiktok_service() {
    // A service missing at construction is looked up again on each use until it is found, so one
    // registered later still gets events. The other services are looked up only in the
    // constructor.
    if (!_tiktok) _tiktok = AnalyticsRegistry::analytics(QStringLiteral("TikTok"));
    if (!_tiktok) qDebug().noquote() << "TikTok plugin is not found";
    return _tiktok.get();
}

void ReportHandler::event_to_tt(const QString& name, const QVariantMap& params) {
    if (AnalyticsService* tiktok = _tiktok_service())
        tiktok->log_event(dots_to_underscores(name), flat_params(params));
}

void ReportHandler::event_to_reddit(const QString& name, const QVariantMap& params) {
    if (_reddit) _reddit->log_event(dots_to_underscores(name), flat_params(params));
}

void ReportHandler::report_rewarded_ad_revenue(const QVariantMap& ad_data) {
    // The flag stays false when the key is missing or the value does not convert, and the report
    // then ends for every service. A numeric text such as "0.05" passes, and so does a revenue of
    // 0; a negative one is refused.
    bool is_number = false;
    const double revenue = ad_data.contains(QStringLiteral("revenue"))
        ? ad_data.value(QStringLiteral("revenue")).toDouble(&is_number)
        : -1.0;
    if (!is_number || revenue < 0) return;

    QString ad_format = text_of(ad_data, QStringLiteral("ad_format"));
    // From here on ad_format has text, so every record carries it, while ad_source and
    // ad_unit_name may still be empty.
    if (ad_format.isEmpty()) ad_format = QStringLiteral("Rewarded");
    const QString ad_source = text_of(ad_data, QStringLiteral("network_name"));
    const QString ad_unit_name = text_of(ad_data, QStringLiteral("ad_unit_id"));
    // Optional details for the TikTok and Facebook records; Firebase does not get them.
    static const QStringList extra_keys{QStringLiteral("network_placement"), QStringLiteral("placement"),
                                        QStringLiteral("creative_id"), QStringLiteral("revenue_precision"),
                                        QStringLiteral("dsp_name")};

    if (_firebase) {
        QVariantMap p{{QStringLiteral("ad_platform"), AD_PLATFORM_APPLOVIN},
                      {QStringLiteral("value"), revenue},
                      {QStringLiteral("currency"), AD_REVENUE_CURRENCY}};
        insert_present(p, QStringLiteral("ad_source"), ad_source);
        insert_present(p, QStringLiteral("ad_unit_name"), ad_unit_name);
        insert_present(p, QStringLiteral("ad_format"), ad_format);
        _firebase->log_event(FIREBASE_AD_IMPRESSION_EVENT, p);
    }

    if (AnalyticsService* tiktok = _tiktok_service()) {
        // The network name fills both ad_network and ad_source. These base keys are present even
        // when their text is empty, unlike in the other two records, where an empty source or unit
        // name is left out.
        QVariantMap r{{QStringLiteral("mediation_platform"), AD_PLATFORM_APPLOVIN},
                      {QStringLiteral("ad_platform"), AD_PLATFORM_APPLOVIN},
                      {QStringLiteral("ad_network"), ad_source},
                      {QStringLiteral("ad_source"), ad_source},
                      {QStringLiteral("ad_unit_name"), ad_unit_name},
                      {QStringLiteral("ad_format"), ad_format},
                      {QStringLiteral("currency"), AD_REVENUE_CURRENCY},
                      {QStringLiteral("value"), revenue}};
        for (const QString& key : extra_keys) insert_present(r, key, text_of(ad_data, key));
        // TikTok's revenue event nests its flat record under one key, as its SDK expects.
        tiktok->log_event(TIKTOK_AD_REVENUE_EVENT, {{QStringLiteral("ad_revenue"), r}});
    }

    if (_facebook) {
        // The amount is stored under two keys, so it also reaches a service that lacks the call
        // taking a separate value.
        QVariantMap p{{QStringLiteral("ad_type"), ad_format},
                      {QStringLiteral("fb_currency"), AD_REVENUE_CURRENCY},
                      {QStringLiteral("valueToSum"), revenue},
                      {QStringLiteral("value"), revenue}};
        insert_present(p, QStringLiteral("ad_platform"), AD_PLATFORM_APPLOVIN);
        insert_present(p, QStringLiteral("ad_source"), ad_source);
        insert_present(p, QStringLiteral("ad_unit_name"), ad_unit_name);
        for (const QString& key : extra_keys) insert_present(p, key, text_of(ad_data, key));
        if (_facebook->has_log_event_with_value())
            _facebook->log_event_with_value(FACEBOOK_AD_IMPRESSION_EVENT, revenue, p);
        else
            _facebook->log_event(FACEBOOK_AD_IMPRESSION_EVENT, p);
    }
}
