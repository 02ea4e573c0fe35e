#pragma once

#include "widgets/common/vx_page_base.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class PayHandler;
class ScenePreloader;
class VxCache;
class VxContext;
class VxNetErr;

// The first page: brings up the shared state (context, cache, device information, environment),
// warms the heavy layouts once per app version, makes sure the account's credit terms are held
// (or shows its offline view with a retry), and then replaces itself with the main page, or
// with the onboarding guide until that has been completed.
//
// Nodes: the progress bar `ProgressLoading` (its "value", 0 to 100), the scene preloader
// `ScenePreloader`, the shader warm-up node `Preshader` and the embedded offline view
// `NetErrView` (an in-place layout that builds its VxNetErr when it is first shown).
//
// Tracking consent is asked of the TrackingConsent platform interface, before the guide has been
// completed, and waited for at most CONSENT_WAIT_MS: a prompt that never answers delays the
// start by that much, not for ever. The other platform plugins (the window interactions
// "AppleCore", the advertiser-tracking setting "FacebookPlugin") are looked up by name; desktops
// have none.
//
// The account-terms step runs once at a time: a retry tap while it runs does nothing, and the
// offline view's retry button shows its spinner meanwhile.
class Startup : public VxPageBase {
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr int ENTITLEMENT_ATTEMPTS = 3;
    static constexpr int CONSENT_WAIT_MS = 20000;

    explicit Startup(QQuickItem* parent = nullptr);
    ~Startup() override;

    // The platform plugins present, by name (the phone builds register theirs; tests theirs).
    static void register_plugin(const QString& name, QObject* plugin);
    static QObject* plugin(const QString& name);
    static void clear_plugins();
    // How long the start waits for the tracking-consent answer (tests shorten it).
    static void set_consent_wait_ms(int ms);

    bool net_ready() const { return _net_ready; }
    bool scene_cache_ready() const { return _scene_cache_ready; }
    bool is_switched() const { return _switched; }
    bool is_loading_data() const { return _loading_data; }
    // Null until the offline view is first shown.
    VxNetErr* net_err_view() const { return _net_err; }
    double progress_value() const;

    void on_attach() override;
    void on_ready() override;
    void on_frame(double dt) override;

private:
    void _init_env();
    void _load_cache();
    void _on_start();
    QCoro::Task<> _wait_for_ui_render();
    void _load_scene_preload();
    void _on_scene_preload_completed();
    QCoro::Task<> _load_data();
    void _ask_tracking_consent();
    void _on_permission_status_updated();
    void _on_consent_timeout();
    static void _set_tracking_enable();
    void _set_net_ready(bool ready);
    void _set_scene_cache_ready(bool ready);
    void _on_main();
    void _apply_locale();
    void _set_progress(double value);
    void _build_net_err();
    void _show_net_err(bool show);

    VxContext* _context = nullptr;
    VxCache* _cache = nullptr;
    PayHandler* _pay_handler = nullptr;
    QPointer<QQuickItem> _progress_bar;
    QPointer<ScenePreloader> _preloader;
    QPointer<QQuickItem> _net_err_holder;
    QPointer<VxNetErr> _net_err;
    bool _net_ready = false;
    bool _scene_cache_ready = false;
    bool _switched = false;
    bool _loading_data = false;
    QString _language_code;
};
