#pragma once

#include "platform/rewarded_ads/rewarded_ads.h"

#include <QList>
#include <QStringList>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;

// Test double of the ad-mediation SDK: records every call and answers as its script says, each
// answer as a later event (as the SDK does), never inside the call. Tests may also emit any
// callback themselves (a late "loaded", say).
//
// A watched ad can make the ad network's server callback: a POST of {"custom_data": ...} to
// `pay_callback`, answered before the reward reaches the app, as the service hears of a paid view
// before the SDK tells the app.
class ScriptedRewardedAds : public RewardedAds {
    Q_OBJECT
public:
    enum class Load { LOADED, FAILED, SILENT };
    enum class Show {
        WATCHED,              // displayed, (paid), reward, hidden
        HIDDEN_BEFORE_REWARD, // displayed, (paid), hidden, reward
        HIDDEN_ONLY,          // displayed, hidden: closed early
        REWARD_TWICE,         // displayed, (paid), reward, reward, hidden
        REWARD_ONLY,          // displayed, (paid), reward; the test hides it
        DISPLAY_FAILED,       // display failed
    };
    struct Script {
        bool plugin_present = true;
        bool init_answers = true; // false: initialize never answers
        bool init_success = true;
        bool ready = false;       // an ad is ready before any load
        Load load = Load::LOADED;
        Show show = Show::WATCHED;
        double revenue = -1.0;    // >= 0: a revenue callback after the display
        QUrl pay_callback;        // empty: the ad network pays nothing
        AdError error{-5001, QStringLiteral("No fill"), 204, QStringLiteral("network no fill")};
        QString reward = QStringLiteral("25 credits");
    };

    explicit ScriptedRewardedAds(QObject* parent = nullptr);
    ~ScriptedRewardedAds() override;

    Script script;
    // "verbose", "initialize <key> <units>", "load <unit>", "show <unit> <placement> <custom data>",
    // "debugger", in order.
    QStringList calls;
    // The custom data of every show, in order.
    QStringList shown_custom_data;
    // Runs at every show (a test puts a stand-in ad on screen here).
    std::function<void(const QString& ad_unit_id)> on_show;
    // Server callbacks made, and how many got an answer of 200.
    int pay_callbacks = 0;
    int pay_callbacks_ok = 0;

    bool is_plugin_present() const override { return script.plugin_present; }
    bool is_initialized() const override { return _initialized; }
    void set_verbose_logging(bool on) override;
    void initialize(const QString& sdk_key, const QStringList& ad_unit_ids) override;
    bool is_rewarded_ad_ready(const QString& ad_unit_id) const override;
    void load_rewarded_ad(const QString& ad_unit_id) override;
    void show_rewarded_ad(const QString& ad_unit_id, const QString& placement,
                          const QString& custom_data) override;
    void show_mediation_debugger() override;

    // The ad info the double reports for a unit.
    AdInfo info_for(const QString& ad_unit_id) const;
    // Whether answers are still to come.
    bool is_busy() const { return _pending > 0 || !_steps.isEmpty() || _paying; }

private:
    enum class Step { DISPLAYED, DISPLAY_FAILED, REVENUE, PAY, REWARD, HIDDEN };
    void _play(const QString& unit, const QString& custom_data, QList<Step> steps);
    void _next();
    // An answer as a later event.
    void _later(std::function<void()> answer);

    bool _initialized = false;
    bool _ready = false;
    QString _unit;
    QString _custom_data;
    QList<Step> _steps;
    bool _paying = false;
    int _pending = 0;
    QNetworkAccessManager* _network = nullptr;
};
