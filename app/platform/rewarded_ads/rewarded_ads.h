#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

// What the app uses of the ad-mediation SDK that shows rewarded video ads (on Android phones).
// The SDK answers through the signals below, never inside the call that asked: a listener that
// connects to them is the SDK's one rewarded-ad listener. Desktop builds have no SDK (see
// DesktopRewardedAds); tests install ScriptedRewardedAds.
class RewardedAds : public QObject {
    Q_OBJECT
public:
    // What the SDK tells of a shown or loaded ad.
    struct AdInfo {
        QString ad_unit_id;
        QString ad_format;
        QString network_name;
        QString network_placement;
        QString placement;
        QString creative_id;
        double revenue = 0.0;
        QString revenue_precision;
        QString dsp_name;
    };
    // A failed load or display.
    struct AdError {
        int code = 0;
        QString message;
        int mediated_network_error_code = 0;
        QString mediated_network_error_message;
    };

    using QObject::QObject;

    // Whether the SDK's native plug-in is part of this build.
    virtual bool is_plugin_present() const = 0;
    virtual bool is_initialized() const = 0;
    virtual void set_verbose_logging(bool on) = 0;
    // Starts the SDK with its key, preparing the given ad units; `initialized` answers.
    virtual void initialize(const QString& sdk_key, const QStringList& ad_unit_ids) = 0;
    virtual bool is_rewarded_ad_ready(const QString& ad_unit_id) const = 0;
    // `loaded` or `load_failed` answers (or nothing, when the network never does).
    virtual void load_rewarded_ad(const QString& ad_unit_id) = 0;
    // Shows a ready ad. `custom_data` travels with the ad network's server callback, which is
    // how the service learns that the view was paid.
    virtual void show_rewarded_ad(const QString& ad_unit_id, const QString& placement,
                                  const QString& custom_data) = 0;
    virtual void show_mediation_debugger() = 0;

    // The installed SDK (the desktop one until something else is installed).
    static RewardedAds* inst();
    // Replaces the installed SDK (the previous one is destroyed).
    static void install(std::unique_ptr<RewardedAds> ads);

signals:
    void initialized(bool success);
    void loaded(const QString& ad_unit_id, const RewardedAds::AdInfo& info);
    void load_failed(const QString& ad_unit_id, const RewardedAds::AdError& error);
    void displayed(const QString& ad_unit_id, const RewardedAds::AdInfo& info);
    void display_failed(const QString& ad_unit_id, const RewardedAds::AdError& error,
                        const RewardedAds::AdInfo& info);
    void clicked(const QString& ad_unit_id, const RewardedAds::AdInfo& info);
    void revenue_paid(const QString& ad_unit_id, const RewardedAds::AdInfo& info);
    // `reward` is the reward's text form ("25 credits").
    void reward_received(const QString& ad_unit_id, const QString& reward, const RewardedAds::AdInfo& info);
    void hidden(const QString& ad_unit_id, const RewardedAds::AdInfo& info);
};

Q_DECLARE_METATYPE(RewardedAds::AdInfo)
Q_DECLARE_METATYPE(RewardedAds::AdError)
