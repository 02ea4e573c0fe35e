// Cold start of the app against an empty Qt Quick window started the same way.
//
// Each round spawns this executable again as a child process and times, from the spawn, the
// lines the child prints:
// - "app": the app's start as main.cpp runs it (bundled font, translations, QML engine, the
//   canvas root with the modal layer and the router, the start-up page), against the in-process
//   loopback fake: the first frame of the start-up page, then the main page being current. The
//   data directory says that the guide was completed and the warm-up of this version was done
//   (a usual start), and holds a sign-in token, so the account's terms are fetched.
// - "empty": a QQuickWindow subclass with nothing in it, shown the same way: its first frame.
// A first frame is told from the render thread as it is swapped to the screen.
// The child quits at once after its last line. Reported: medians over the rounds (and their
// spread), and the app's times over the empty window's first frame.
//
// The token lives in an in-memory secret store: the system's secret store may wait seconds
// for a keyring that a headless machine does not have, which is not what is measured here.
//
//     bench_startup [rounds]        (run under a display, e.g. xvfb-run -a)

#include "engine/vx_qml.h"
#include "engine/vx_translations.h"
#include "engine/vx_window.h"
#include "fake_service.h"
#include "platform/secret_store/memory_secret_store.h"
#include "platform/secret_store/secret_store.h"
#include "prefab/app_shell.h"
#include "prefab/vx_route.h"
#include "scenes/main/main.h"
#include "scripts/vx_context.h"
#include "widgets/vx_tab_view/vx_tab_view.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <vector>

#ifdef QUORB_STATIC_QML_PLUGINS
Q_IMPORT_QML_PLUGIN(QuorbPlugin)
Q_IMPORT_QML_PLUGIN(VxEnginePlugin)
#endif

namespace {

constexpr int DEFAULT_ROUNDS = 7;

void say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// The first frame, with the processor time the whole process has used until then (every
// thread): a figure that a busy machine inflates far less than the wall clock.
void say_first_frame() {
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    std::printf("first_frame %.3f\n", cpu.tv_sec * 1e3 + cpu.tv_nsec / 1e6);
    std::fflush(stdout);
}

// --- the children ------------------------------------------------------------------------------

int run_empty(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    VxWindow window;
    window.setColor(QColor(0x11, 0x10, 0x15));
    window.resize(375, 667);
    // Said from the render thread as the frame is swapped: the GUI thread may be busy with the
    // next frame by the time a queued signal would reach it.
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &app,
        [] {
            static std::once_flag once;
            std::call_once(once, [] {
                say_first_frame();
                QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
            });
        },
        Qt::DirectConnection);
    window.show();
    return app.exec();
}

int run_app(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("quorb"));
    QGuiApplication::setOrganizationName(QStringLiteral("quorb"));
    auto store = std::make_unique<MemorySecretStore>();
    store->write(VxContext::TOKEN_SECRET, qEnvironmentVariable("QUORB_BENCH_TOKEN"));
    SecretStore::install(std::move(store));

    QString family;
    QDirIterator it(QStringLiteral(":/assets/fonts"), {QStringLiteral("*.otf")});
    while (it.hasNext()) {
        const QStringList families =
            QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(it.next()));
        if (family.isEmpty() && !families.isEmpty()) family = families.first();
    }
    if (!family.isEmpty()) QGuiApplication::setFont(QFont(family));
    VxTranslations::load(VxContext::inst()->language);

    QQmlEngine engine;
    vx::prepare_qml_engine(engine);
    VxWindow window;
    window.setColor(QColor(0x11, 0x10, 0x15));
    window.resize(375, 667);
    engine.setIncubationController(window.incubationController());
    AppShell::install(&window, &engine);
    AppShell::launch_startup();

    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &app,
        [] {
            static std::once_flag once;
            std::call_once(once, [] { say_first_frame(); });
        },
        Qt::DirectConnection);
    QObject::connect(VxRoute::inst(), &VxRoute::current_scene_changed, &app, [] {
        if (!qobject_cast<Main*>(VxRoute::inst()->get_current_scene())) return;
        say("main_current");
        QGuiApplication::quit();
    });
    window.show();
    return app.exec();
}

// --- the parent --------------------------------------------------------------------------------

struct Times {
    double first_frame = -1;
    double first_frame_cpu = -1; // the child's processor time until then
    double main_current = -1;
};

// Spawns the child and times its lines from the spawn, in milliseconds. The parent's event loop
// keeps running meanwhile: the fake service answers on it.
Times spawn(const QString& mode, const QProcessEnvironment& env) {
    Times out;
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QEventLoop loop;
    QElapsedTimer clock;
    QObject::connect(&child, &QProcess::readyReadStandardOutput, &loop, [&] {
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        while (child.canReadLine()) {
            const QByteArray line = child.readLine().trimmed();
            if (line.startsWith("first_frame ") && out.first_frame < 0) {
                out.first_frame = ms;
                out.first_frame_cpu = line.mid(12).toDouble();
            }
            if (line == "main_current") out.main_current = ms;
        }
    });
    QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, [&] {
        std::fprintf(stderr, "the %s child gave no answer within 30 s\n", qPrintable(mode));
        child.kill();
    });
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), mode});
    loop.exec();
    return out;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void report(const char* what, const std::vector<double>& v) {
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    std::printf("  %-40s median %8.1f ms   (min %.1f, max %.1f)\n", what, median(v), *lo, *hi);
}

// The data directory of a usual start: the guide completed, this version warmed already.
void prepare_data_dir(const QString& dir, const QString& api_base) {
    qputenv("QUORB_DATA_DIR", dir.toUtf8());
    qputenv("QUORB_API_BASE", api_base.toUtf8());
    VxContext* context = VxContext::inst();
    context->load();
    context->guide_show = true;
    context->open_times = 5;
    context->scene_preload_lock = context->app_version;
    context->account_token.clear(); // the child's secret store holds it
    context->save();
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && qstrcmp(argv[1], "--child") == 0) {
        if (qstrcmp(argv[2], "empty") == 0) return run_empty(argc, argv);
        return run_app(argc, argv);
    }

    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : DEFAULT_ROUNDS;
    SecretStore::install(std::make_unique<MemorySecretStore>());

    // The fake answers on its own thread, so it serves the children while this one waits.
    fake::FakeService fake;
    if (!fake.start()) {
        std::fprintf(stderr, "the fake service did not start\n");
        return 1;
    }
    QTemporaryDir data;
    prepare_data_dir(data.path(), fake.api_base());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUORB_DATA_DIR"), data.path());
    env.insert(QStringLiteral("QUORB_API_BASE"), fake.api_base());
    env.insert(QStringLiteral("QUORB_STAGING_API_BASE"), fake.api_base());
    env.insert(QStringLiteral("QUORB_CDN_BASE"), fake.cdn_base());
    env.insert(QStringLiteral("QUORB_STATIC_BASE"), fake.static_base());
    env.insert(QStringLiteral("QUORB_BENCH_TOKEN"), fake.issue_token());
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.info=false;*.debug=false"));

    std::vector<double> empty_first, app_first, app_main, empty_cpu, app_cpu;
    // One start of each, untimed, so that the disk cache is as warm for the first timed round as
    // for the others.
    spawn(QStringLiteral("empty"), env);
    spawn(QStringLiteral("app"), env);
    for (int round = 0; round < rounds; ++round) {
        const Times e = spawn(QStringLiteral("empty"), env);
        const Times a = spawn(QStringLiteral("app"), env);
        if (e.first_frame < 0 || a.first_frame < 0 || a.main_current < 0) {
            std::fprintf(stderr, "round %d: a child did not report (empty %.1f, app %.1f / %.1f)\n", round,
                         e.first_frame, a.first_frame, a.main_current);
            return 1;
        }
        empty_first.push_back(e.first_frame);
        app_first.push_back(a.first_frame);
        empty_cpu.push_back(e.first_frame_cpu);
        app_cpu.push_back(a.first_frame_cpu);
        app_main.push_back(a.main_current);
    }
    const int entitlement_calls = int(fake.requests_to(QStringLiteral("/api/user/entitlement")).size());

    std::printf("cold start, %d rounds (spawn to line, this machine's display):\n", rounds);
    report("empty Qt Quick window: first frame", empty_first);
    report("app: first frame of the start-up page", app_first);
    report("app: main page current", app_main);
    std::printf("  ratio first frame / empty first frame   %.2f\n", median(app_first) / median(empty_first));
    std::printf("  ratio main page / empty first frame     %.2f\n", median(app_main) / median(empty_first));
    std::printf("processor time of the child until its first frame (all threads):\n");
    report("empty Qt Quick window", empty_cpu);
    report("app", app_cpu);
    std::printf("  ratio                                   %.2f\n", median(app_cpu) / median(empty_cpu));
    std::printf("  (account terms fetched %d times, once per app start)\n", entitlement_calls);
    return 0;
}
