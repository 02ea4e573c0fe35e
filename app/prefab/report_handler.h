#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

class AnalyticsService;
class QJSEngine;
class QQmlEngine;

// Every analytics event of the app. Forms the event name from an event type and a name or page
// and sends it, with its parameters, to each analytics service whose plugin is present (Firebase
// and Facebook here, AppsFlyer through FlyerHandler); TikTok and Reddit get only the events
// addressed to them. A missing plugin (every desktop build) is skipped without a word. Rewarded
// ad revenue goes to Firebase, TikTok and Facebook, each in its own form.
//
// Parameters leave the app flat: texts, numbers and booleans. Any other value (a record, a
// list, an object) is dropped before it reaches a service.
class ReportHandler : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum EventType { ENTER, EXIT, CLICK, SWITCH, FOCUS, SLIDE, AUTO, DOWNLOAD, START, FINISH, DELETE, FAIL };
    Q_ENUM(EventType)

    static inline const QString AD_REVENUE_CURRENCY = QStringLiteral("USD");
    static inline const QString AD_PLATFORM_APPLOVIN = QStringLiteral("AppLovin");
    static inline const QString FIREBASE_AD_IMPRESSION_EVENT = QStringLiteral("ad_impression");
    static inline const QString TIKTOK_AD_REVENUE_EVENT = QStringLiteral("ImpressionLevelAdRevenue");
    static inline const QString FACEBOOK_AD_IMPRESSION_EVENT = QStringLiteral("AdImpression");

    // The global node, created on first use; it looks its plugins up when it is created.
    static ReportHandler* inst();
    static ReportHandler* create(QQmlEngine* engine, QJSEngine* script_engine);
    // Drops the global node (and FlyerHandler's), so the next use looks the plugins up again.
    // For tests.
    static void reset();

    ~ReportHandler() override;

    // "%s_%s" of the type's name and `name`, lower-cased: CLICK, "btn_download" gives
    // "click_btn_download". To Firebase, Facebook and AppsFlyer.
    Q_INVOKABLE void event_by_name(ReportHandler::EventType type, const QString& name,
                                   const QVariantMap& params = QVariantMap());
    // The same with a page of PageContants: ENTER, TASK_DETAIL gives "enter_task_detail".
    Q_INVOKABLE void event_by_page(ReportHandler::EventType type, int page,
                                   const QVariantMap& params = QVariantMap());
    // Direct sends to one service; the name keeps its case, dots become underscores.
    Q_INVOKABLE void event_to_facebook(const QString& name, const QVariantMap& params = QVariantMap());
    Q_INVOKABLE void event_to_tt(const QString& name, const QVariantMap& params = QVariantMap());
    Q_INVOKABLE void event_to_reddit(const QString& name, const QVariantMap& params = QVariantMap());
    // The revenue of one paid rewarded-ad impression (keys "ad_unit_id", "ad_format",
    // "network_name", "network_placement", "placement", "creative_id", "revenue",
    // "revenue_precision", "dsp_name"). A missing or negative revenue sends nothing.
    Q_INVOKABLE void report_rewarded_ad_revenue(const QVariantMap& ad_data);

    // "enter", "exit", "click", ...
    static QString event_type_name(EventType type);
    // The name as the common send passes it on: "%s_%s", lower case, dots turned into "_".
    static QString event_name(EventType type, const QString& name);
    // Only the entries whose value is a text, a number or a boolean.
    static QVariantMap flat_params(const QVariantMap& params);

private:
    ReportHandler();
    void _send(const QString& name, const QVariantMap& params);
    AnalyticsService* _tiktok_service();

    std::shared_ptr<AnalyticsService> _firebase;
    std::shared_ptr<AnalyticsService> _facebook;
    std::shared_ptr<AnalyticsService> _tiktok;
    std::shared_ptr<AnalyticsService> _reddit;
};

using EventType = ReportHandler::EventType;
