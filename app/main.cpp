#include "engine/vx_paths.h"
#include "engine/vx_qml.h"
#include "engine/vx_translations.h"
#include "engine/vx_window.h"
#include "platform/analytics/analytics_registry.h"
#include "platform/device_id/desktop_device_id.h"
#include "platform/image_picker/desktop_image_file_chooser.h"
#include "platform/secret_store/keychain_secret_store.h"
#include "platform/secret_store/secret_store.h"
#include "prefab/app_shell.h"
#include "scripts/vx_context.h"
#include "widgets/account/dialog_checkin.h"
#include "widgets/common/vx_net_err.h"

#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>

#ifdef QUORB_STATIC_QML_PLUGINS
Q_IMPORT_QML_PLUGIN(QuorbPlugin)
Q_IMPORT_QML_PLUGIN(VxEnginePlugin)
#endif

namespace {

// The bundled Latin font becomes the app's default; other scripts fall back to the system's.
void load_app_fonts() {
    QString family;
    QDirIterator it(QStringLiteral(":/assets/fonts"), {QStringLiteral("*.otf")});
    while (it.hasNext()) {
        const int id = QFontDatabase::addApplicationFont(it.next());
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (family.isEmpty() && !families.isEmpty()) family = families.first();
    }
    if (!family.isEmpty()) QGuiApplication::setFont(QFont(family));
}

// For checking a run without a screen: QUORB_SCREENSHOT=<file.png> saves the window after
// QUORB_SCREENSHOT_AFTER seconds (default 8) and quits.
void schedule_screenshot(QQuickWindow* window) {
    const QString path = qEnvironmentVariable("QUORB_SCREENSHOT");
    if (path.isEmpty()) return;
    bool ok = false;
    double seconds = qEnvironmentVariable("QUORB_SCREENSHOT_AFTER").toDouble(&ok);
    if (!ok || seconds <= 0) seconds = 8;
    QTimer::singleShot(int(seconds * 1000), window, [window, path] {
        const bool saved = window->grabWindow().save(path);
        qInfo().noquote() << (saved ? QStringLiteral("screenshot saved: %1") : QStringLiteral("screenshot failed: %1")).arg(path);
        QGuiApplication::quit();
    });
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("quorb"));
    QGuiApplication::setOrganizationName(QStringLiteral("quorb"));

    // The sign-in token lives in the system's secret store; the context file never holds it.
    SecretStore::install(std::make_unique<KeychainSecretStore>(QStringLiteral("quorb")));
    // Asked now, on the store's own thread; the start-up page reads it well after.
    SecretStore::inst()->prefetch(VxContext::TOKEN_SECRET);
    // The sign-in's device identity; a machine without a unique id keeps its random one here.
    DeviceId::install(std::make_unique<DesktopDeviceId>(vx::data_path(QStringLiteral("device_id"))));
    // Analytics, attribution and trace plugins of this platform (none on desktops).
    AnalyticsRegistry::register_platform_services();

    load_app_fonts();
    // The first frame already shows translated texts; the start-up page loads the context and
    // applies the saved language again.
    VxTranslations::load(VxContext::inst()->language);

    QQmlEngine engine;
    vx::prepare_qml_engine(engine);

    VxWindow window;
    window.setTitle(QStringLiteral("Quorb"));
    window.resize(375, 667);
    // Layouts built asynchronously are incubated in the window's idle time between frames.
    engine.setIncubationController(window.incubationController());

    AppShell* root = AppShell::install(&window, &engine);
    // The gallery and the camera of a desktop open the system's (or Qt's) file dialog.
    ImageFileChooser::install(std::make_unique<DesktopImageFileChooser>(root));
    // A silent sign-in that fails shows the offline view with its retry button.
    VxNetErr::install_as_login_retry_view(&engine);
    // The daily check-in the account handler opens.
    DialogCheckin::install_as_checkin_dialog();
    AppShell::launch_startup();

    window.show();
    schedule_screenshot(&window);
    const int code = app.exec();
    // Token writes still under way reach the keychain while the application is still there (the
    // context file's last write is waited for as the application ends).
    SecretStore::install(nullptr);
    return code;
}
