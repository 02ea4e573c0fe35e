/*
 * Runs the start as two branches that meet in _on_main: the scene preload sets _scene_cache_ready,
 * the account terms and the consent answer set _net_ready, and whichever comes second makes the
 * switch to the next page. on_attach brings up the shared context first, on_ready wires the nodes,
 * and both branches begin two frames later. The switch may take this page with it, so steps that
 * follow a possible switch or a wait hold a QPointer to the page and test it.
 */
#include "scenes/startup/startup.h"

#include "addons/modal/vx_modal.h"
#include "engine/vx_frame_clock.h"

#include <QQuickWindow>
#include "engine/vx_layout.h"
#include "engine/vx_translations.h"
#include "platform/tracking_consent/tracking_consent.h"
#include "prefab/account_handler.h"
#include "prefab/pay_handler.h"
#include "prefab/report_handler.h"
#include "prefab/scene_preloader.h"
#include "prefab/vx_route.h"
#include "scripts/data/page_contants.h"
#include "scripts/env.h"
#include "scripts/manager/vx_cache.h"
#include "scripts/vx_context.h"
#include "scripts/vx_device_info.h"
#include "widgets/common/vx_net_err.h"

#include <QDateTime>
#include <QLocale>
#include <QTimer>

namespace {

const QString kPreloadEvent = QStringLiteral("scene_preload");
// The placement add-on's warm-up layout (the Quick 3D types of the scene stage).
const QString kPlacementWarmup = QStringLiteral("addons/Scenewright/widgets/edit_entity_view/ui_preload");

const QString kTrackingDialog = QStringLiteral("dialog_tracking");

// A function-local static is built on first use, so a plugin can be registered whatever the order
// of static initialisation. The map does not own the plugins: an entry turns null when its object
// is destroyed.
QHash<QString, QPointer<QObject>>& plugins() {
    static QHash<QString, QPointer<QObject>> map;
    return map;
}

// Shared by all instances and read when the consent wait begins, so a value set before the page
// exists still counts.
int g_consent_wait_ms = Startup::CONSENT_WAIT_MS;

} // namespace

Startup::Startup(QQuickItem* parent) : VxPageBase(parent) {}

Startup::~Startup() = default;

void Startup::register_plugin(const QString& name, QObject* plugin) { plugins().insert(name, plugin); }

// An unknown name and a plugin destroyed since its registration both give nullptr, so callers need
// one test.
QObject* Startup::plugin(const QString& name) { return plugins().value(name).data(); }

void Startup::clear_plugins() { plugins().clear(); }

void Startup::set_consent_wait_ms(int ms) { g_consent_wait_ms = ms; }

double Startup::progress_value() const {
    return _progress_bar ? _progress_bar->property("value").toDouble() : 0.0;
}

// --- attach: the environment ---------------------------------------------------------------------

void Startup::on_attach() {
    _init_env();
    Env::init_app_lifecycle();
    VxPageBase::on_attach();
    // The 60 fps cap is left to vsync. The frame step runs from the preload on.
    set_frame_enabled(false);
}

// The context is loaded before anything else, since the language, the user agent and the login
// address below are taken from it. The preload and cache steps later use _context and _cache
// without a null test.
void Startup::_init_env() {
    _context = VxContext::inst();
    _context->load();
    _cache = VxCache::inst();
    VxDeviceInfo::inst();
    _pay_handler = PayHandler::inst();

    // A fresh install records its first-open time on its second start, once the first start's
    // preload has set the lock.
    if (_context->first_open_time == 0 && !_context->needs_scene_preload())
        _context->first_open_time = double(QDateTime::currentSecsSinceEpoch());
    // 1 makes the check-in treat the first day as a new day (0 offers nothing).
    if (!_context->guide_show && _context->last_checkin_time == 0) _context->last_checkin_time = 1;
    // Saved now so that the two times set above last even if the start ends before _on_main saves
    // again.
    _context->save();

    // The language code has to be settled before the user agent, which is built from it.
    _apply_locale();
    Env::USER_AGENT = Env::format_user_agent(VxDeviceInfo::os_name(), _context->app_version, _language_code);
    AccountHandler::inst()->change_url(_context->login_env);
}

void Startup::_load_cache() {
    // After the first frame: nothing on the page shows them, and they grow with the user's work.
    _cache->load();
    _context->image_dic = _cache->get_cache(VxCache::CREATE_IMAGE);
    _context->download_dic = _cache->get_cache(VxCache::DOWNLOAD_MODEL);
    _context->marks_dic = _cache->get_cache(VxCache::MARKS);
}

// An "automatic" or empty setting takes the system locale's part before the underscore, so "de_DE"
// gives "de"; a chosen language is used as stored.
void Startup::_apply_locale() {
    const QString language = _context ? _context->language : QStringLiteral("automatic");
    _language_code = language == QStringLiteral("automatic") || language.isEmpty()
                         ? QLocale::system().name().section(QLatin1Char('_'), 0, 0)
                         : language;
    VxTranslations::load(_language_code);
}

// --- ready ---------------------------------------------------------------------------------------

void Startup::on_ready() {
    VxPageBase::on_ready();
    _progress_bar = vx::find_node<QQuickItem>(this, QStringLiteral("ProgressLoading"));
    _preloader = vx::find_node<ScenePreloader>(this, QStringLiteral("ScenePreloader"));
    // Connected before _load_scene_preload can start the preloader, so a preload that ends at once
    // is still heard.
    if (_preloader)
        connect(_preloader, &ScenePreloader::all_scenes_preloaded, this, &Startup::_on_scene_preload_completed);
    // The offline view is built when it is first shown: nothing but this page's own layout
    // stands between the start and the first frame.
    if (auto* holder = vx::find_node<VxLayout>(this, QStringLiteral("NetErrView"))) {
        _net_err_holder = holder;
        holder->setVisible(false);
    }
    // On a start whose app version has been preloaded already the bar stays hidden.
    if (_progress_bar) _progress_bar->setVisible(_context && _context->needs_scene_preload());
    _on_start();
}

void Startup::_on_start() {
    if (QObject* apple = plugin(QStringLiteral("AppleCore")))
        QMetaObject::invokeMethod(apple, "enable_all_window_interactions");
    _apply_locale();
    QPointer<Startup> self(this);
    // Queued, so that on_ready returns to the event loop before the wait for frames begins.
    QMetaObject::invokeMethod(this, [self] {
        if (self) self->_wait_for_ui_render();
    }, Qt::QueuedConnection);
}

// Two frames pass first, which lets this page appear before the cache read and the preload take up
// the thread.
QCoro::Task<> Startup::_wait_for_ui_render() {
    QPointer<Startup> self(this);
    co_await VxFrameClock::inst().wait_frames(2);
    if (!self) co_return;
    _load_cache();
    _load_scene_preload();
    if (!self) co_return;
    // The terms are fetched while the preload may still be running; neither branch waits for the
    // other.
    _load_data();
}

// --- preload -------------------------------------------------------------------------------------

void Startup::_load_scene_preload() {
    // Stays empty when this app version is warmed already; the preloader is then still called,
    // with nothing to load.
    QStringList list;
    if (_context->needs_scene_preload()) {
        // A new app version: the router's first-open hints come again.
        _context->loaded_pages.clear();
        list = {PageContants::scene_path(PageContants::MAIN), kPlacementWarmup};
    }
    // on_frame moves the bar from here until _on_main turns the frame step off.
    set_frame_enabled(true);
    if (!list.isEmpty() && _progress_bar) _progress_bar->setVisible(true);
    ReportHandler::inst()->event_by_name(ReportHandler::START, kPreloadEvent);
    // Without a preloader node nothing would emit all_scenes_preloaded. The completion is then
    // called directly, or _scene_cache_ready would stay false and the page would not switch.
    if (_preloader) _preloader->preload_scenes(list);
    else _on_scene_preload_completed();
}

void Startup::_on_scene_preload_completed() {
    // The lock is written before the ready flag is set, because setting the flag can make the
    // switch at once.
    _context->update_scene_preload_lock();
    QPointer<Startup> self(this);
    _set_scene_cache_ready(true);
    if (!self) return;
    ReportHandler::inst()->event_by_name(ReportHandler::FINISH, kPreloadEvent);
}

// --- account terms -------------------------------------------------------------------------------

QCoro::Task<> Startup::_load_data() {
    // One run at a time: a retry tap while the fetches run would start three more beside them.
    if (_loading_data) co_return;
    // Set before the first suspension and cleared right after it, so a second call in between
    // meets the test above.
    _loading_data = true;
    if (_net_err) _net_err->set_busy(true);
    QPointer<Startup> self(this);
    PayHandler* pay = _pay_handler ? _pay_handler : PayHandler::inst();
    // With a token: up to three fetches, each after hiding a toast; without: the built-in terms.
    const bool held = co_await pay->ensure_entitlement(ENTITLEMENT_ATTEMPTS);
    if (!self) co_return;
    _loading_data = false;
    if (_net_err) _net_err->set_busy(false);
    // With the terms held, _net_ready is set at once, except before the guide is completed where a
    // consent interface exists: there the answer or its time limit sets it. Without the terms, the
    // offline view's retry runs this method again.
    if (held) {
        _show_net_err(false);
        if (!_context->guide_show && TrackingConsent::inst()->is_present()) {
            _ask_tracking_consent();
        } else {
            _set_net_ready(true);
            if (!self) co_return;
            _set_tracking_enable();
        }
    } else {
        _show_net_err(true);
    }
    ReportHandler::inst()->event_to_reddit(QStringLiteral("LaunchApp"));
}

// Does nothing once the view is built, so each failed attempt may call it. After a failed build
// _net_err stays null and the next failure tries again.
void Startup::_build_net_err() {
    auto* holder = qobject_cast<VxLayout*>(_net_err_holder.data());
    if (_net_err || !holder) return;
    holder->set_layout(QStringLiteral("widgets/common/vx_net_err"));
    _net_err = qobject_cast<VxNetErr*>(holder->item());
    if (!_net_err) {
        qWarning().noquote() << "Startup: the offline view cannot be built";
        return;
    }
    _net_err->set_is_global(false);
    QPointer<Startup> self(this);
    _net_err->on_retry = [self] {
        if (self) self->_load_data();
    };
}

// Hiding builds nothing, so a start that gets its terms at the first attempt leaves the holder
// empty.
void Startup::_show_net_err(bool show) {
    if (show) _build_net_err();
    if (_net_err_holder) _net_err_holder->setVisible(show);
}

void Startup::_ask_tracking_consent() {
    TrackingConsent* consent = TrackingConsent::inst();
    QPointer<Startup> self(this);
    // The answer is heard once, also after this page is gone (it answered after the bound): the
    // advertiser-tracking setting then follows the user's real choice.
    connect(consent, &TrackingConsent::tracking_permission_updated, consent, [self](int) {
        if (self) {
            self->_on_permission_status_updated();
            return;
        }
        _set_tracking_enable();
        ReportHandler::inst()->event_by_name(ReportHandler::EXIT, kTrackingDialog);
    }, Qt::SingleShotConnection);
    // The timer's receiver is this page, so it ends with the page; the answer's receiver is the
    // consent object, so that connection lasts longer.
    QTimer::singleShot(g_consent_wait_ms, this, &Startup::_on_consent_timeout);
    // Asked last, so an interface that answers inside this call finds the handler connected. Such
    // an answer can already make the switch, which is why the page is tested next.
    consent->request_permission();
    if (!self) return;
    ReportHandler::inst()->event_by_name(ReportHandler::ENTER, kTrackingDialog);
    ReportHandler::inst()->event_to_reddit(QStringLiteral("InstallApp"), {{QStringLiteral("skan_cv"), 1}});
}

// An answer after the time limit finds _net_ready true, so no second switch is tried, yet the
// tracking setting is still applied.
void Startup::_on_permission_status_updated() {
    QPointer<Startup> self(this);
    _set_net_ready(true);
    if (!self) return;
    _set_tracking_enable();
    ReportHandler::inst()->event_by_name(ReportHandler::EXIT, kTrackingDialog);
}

void Startup::_on_consent_timeout() {
    // An answer does not stop the timer; this flag tells that the answer came first.
    if (_net_ready) return;
    qWarning().noquote() << QStringLiteral("Startup: no tracking-consent answer in %1 ms; going on without it")
                                .arg(g_consent_wait_ms);
    QPointer<Startup> self(this);
    _set_net_ready(true);
    if (!self) return;
    _set_tracking_enable();
}

// Static, because a late answer calls it when the page is gone. Without the plugin it does
// nothing.
void Startup::_set_tracking_enable() {
    if (QObject* facebook = plugin(QStringLiteral("FacebookPlugin")))
        QMetaObject::invokeMethod(facebook, "apply_advertiser_tracking_from_system");
}

// --- the switch ----------------------------------------------------------------------------------

void Startup::_set_net_ready(bool ready) {
    if (_net_ready == ready) return;
    _net_ready = ready;
    _on_main();
}

void Startup::_set_scene_cache_ready(bool ready) {
    if (_scene_cache_ready == ready) return;
    _scene_cache_ready = ready;
    _on_main();
}

// Both ready setters call this on a change; it passes once, when both flags are true and _switched
// is still false.
void Startup::_on_main() {
    if (!_net_ready || !_scene_cache_ready || _switched) return;
    // Marked before the route is replaced, so a call that arrives during the replacement does not
    // switch again.
    _switched = true;
    set_frame_enabled(false);
    _set_progress(100);
    VxRoute::inst()->replace(_context->guide_show ? PageContants::MAIN : PageContants::GUIDE);
    _context->open_times += 1;
    _context->save();
    PayHandler* pay = _pay_handler ? _pay_handler : PayHandler::inst();
    pay->get_wallet();
    // Without a token ensure_entitlement was content with the built-in terms, so the real ones are
    // asked for now.
    if (_context->account_token.isEmpty()) pay->get_user_entitlement();
}

// --- progress ------------------------------------------------------------------------------------

void Startup::_set_progress(double value) {
    if (_progress_bar) _progress_bar->setProperty("value", value);
}

void Startup::on_frame(double dt) {
    Q_UNUSED(dt)
    if (_switched) return;
    // The preload fills the first half of the bar: a progress of 60 shows 30, and 4 gives 2, which
    // is raised to 5. A finished preload holds 50 until _on_main sets 100.
    double value = _scene_cache_ready ? 50.0 : (_preloader ? _preloader->get_progress() : 0.0) * 0.5;
    if (value < 5.0) value = 5.0;
    _set_progress(value);
}
