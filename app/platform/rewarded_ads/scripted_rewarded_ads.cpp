/*
 * Plays an ad SDK from a script: requests are logged, and their answers are put off to later
 * event-loop turns by `_later`. A show becomes a list of steps that `_next` takes one at a time,
 * emitting a signal for each; a pay step instead posts to the server callback and holds the list
 * until the reply is in. One show is tracked at a time, as `_play` overwrites the unit, the custom
 * data and the steps.
 */
#include "platform/rewarded_ads/scripted_rewarded_ads.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

ScriptedRewardedAds::ScriptedRewardedAds(QObject* parent)
    : RewardedAds(parent), _network(new QNetworkAccessManager(this)) {}

ScriptedRewardedAds::~ScriptedRewardedAds() = default;

void ScriptedRewardedAds::set_verbose_logging(bool on) {
    if (on) calls << QStringLiteral("verbose");
}

void ScriptedRewardedAds::initialize(const QString& sdk_key, const QStringList& ad_unit_ids) {
    calls << QStringLiteral("initialize %1 [%2]").arg(sdk_key, ad_unit_ids.join(QLatin1Char(',')));
    if (!script.init_answers) return;
    // Fixed at the call, unlike the error of a failed load or display, which is read from the
    // script when the signal goes out.
    const bool success = script.init_success;
    _later([this, success] {
        _initialized = success;
        emit initialized(success);
    });
}

// Readiness is one flag for all ad units: loading one unit makes every unit ready until the next
// show.
bool ScriptedRewardedAds::is_rewarded_ad_ready(const QString&) const { return script.ready || _ready; }

void ScriptedRewardedAds::load_rewarded_ad(const QString& ad_unit_id) {
    calls << QStringLiteral("load %1").arg(ad_unit_id);
    switch (script.load) {
    case Load::SILENT: return;
    case Load::LOADED:
        _later([this, ad_unit_id] {
            _ready = true;
            emit loaded(ad_unit_id, info_for(ad_unit_id));
        });
        return;
    case Load::FAILED:
        _later([this, ad_unit_id] { emit load_failed(ad_unit_id, script.error); });
        return;
    }
}

void ScriptedRewardedAds::show_rewarded_ad(const QString& ad_unit_id, const QString& placement,
                                           const QString& custom_data) {
    calls << QStringLiteral("show %1 %2 %3").arg(ad_unit_id, placement, custom_data);
    shown_custom_data << custom_data;
    if (on_show) on_show(ad_unit_id);
    // The ad is used up only after `on_show` has run, so the hook can still see it as ready.
    _ready = false;
    script.ready = false;
    const bool paid = script.pay_callback.isValid();
    QList<Step> steps;
    switch (script.show) {
    case Show::DISPLAY_FAILED: steps = {Step::DISPLAY_FAILED}; break;
    case Show::HIDDEN_ONLY: steps = {Step::DISPLAYED, Step::REVENUE, Step::HIDDEN}; break;
    case Show::WATCHED: steps = {Step::DISPLAYED, Step::REVENUE, Step::PAY, Step::REWARD, Step::HIDDEN}; break;
    case Show::HIDDEN_BEFORE_REWARD:
        steps = {Step::DISPLAYED, Step::REVENUE, Step::PAY, Step::HIDDEN, Step::REWARD};
        break;
    case Show::REWARD_TWICE:
        steps = {Step::DISPLAYED, Step::REVENUE, Step::PAY, Step::REWARD, Step::REWARD, Step::HIDDEN};
        break;
    case Show::REWARD_ONLY: steps = {Step::DISPLAYED, Step::REVENUE, Step::PAY, Step::REWARD}; break;
    }
    // Steps the script does not ask for are dropped here. WATCHED with no pay callback and a
    // revenue of -1 shrinks from five steps to DISPLAYED, REWARD, HIDDEN; a revenue of 0 would
    // keep REVENUE.
    if (!paid) steps.removeAll(Step::PAY);
    if (script.revenue < 0) steps.removeAll(Step::REVENUE);
    _play(ad_unit_id, custom_data, steps);
}

void ScriptedRewardedAds::show_mediation_debugger() { calls << QStringLiteral("debugger"); }

RewardedAds::AdInfo ScriptedRewardedAds::info_for(const QString& ad_unit_id) const {
    AdInfo info;
    info.ad_unit_id = ad_unit_id;
    info.ad_format = QStringLiteral("REWARDED");
    info.network_name = QStringLiteral("ScriptedNetwork");
    info.network_placement = QStringLiteral("scripted_placement");
    info.placement = QStringLiteral("reward_credits");
    info.creative_id = QStringLiteral("creative-1");
    info.revenue = script.revenue;
    info.revenue_precision = QStringLiteral("exact");
    info.dsp_name = QStringLiteral("scripted_dsp");
    return info;
}

void ScriptedRewardedAds::_play(const QString& unit, const QString& custom_data, QList<Step> steps) {
    _unit = unit;
    _custom_data = custom_data;
    _steps = std::move(steps);
    _later([this] { _next(); });
}

// The count drops before the answer runs, so a listener that asks `is_busy` does not count the
// answer it is in. With `this` as the timer's context, answers still due are dropped when the
// double is destroyed.
void ScriptedRewardedAds::_later(std::function<void()> answer) {
    ++_pending;
    QTimer::singleShot(0, this, [this, answer = std::move(answer)] {
        --_pending;
        answer();
    });
}

void ScriptedRewardedAds::_next() {
    if (_steps.isEmpty()) return;
    const Step step = _steps.takeFirst();
    const AdInfo info = info_for(_unit);
    if (step == Step::PAY) {
        ++pay_callbacks;
        _paying = true;
        QNetworkRequest request(script.pay_callback);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("custom_data"), _custom_data}})
                                    .toJson(QJsonDocument::Compact);
        QNetworkReply* reply = _network->post(request, body);
        // The reward step waits for this reply, whatever its status; a failed post only leaves
        // `pay_callbacks_ok` behind `pay_callbacks`. The next step can run directly, as this is
        // already a later event.
        connect(reply, &QNetworkReply::finished, this, [this, reply] {
            if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200) ++pay_callbacks_ok;
            reply->deleteLater();
            _paying = false;
            _next();
        });
        return;
    }
    switch (step) {
    case Step::DISPLAYED: emit displayed(_unit, info); break;
    case Step::DISPLAY_FAILED: emit display_failed(_unit, script.error, info); break;
    case Step::REVENUE: emit revenue_paid(_unit, info); break;
    case Step::REWARD: emit reward_received(_unit, script.reward, info); break;
    case Step::HIDDEN: emit hidden(_unit, info); break;
    case Step::PAY: break;
    }
    // Scheduled even after the last step, so the double stays busy for one more turn, in which
    // `_next` finds the list empty.
    _later([this] { _next(); });
}
