// What a page push costs on screen: the main page is current, a page with a typical amount of
// content is pushed over it and slides in from the right (the main page slides a third to the
// left), then it is popped again; the times between the frames shown during those slides give
// the 50th and 99th percentiles and the worst frame. The baseline, measured in the same window
// in the same run, is a plain rectangle sliding across for as long. The pushed page is built on
// each push (a pop destroys it), so its build counts in the first frame of its slide.
//
// Run it under a display with GL, e.g.: xvfb-run -a build/bench/bench_page_push [rounds]

#include "engine/vx_qml.h"
#include "engine/vx_window.h"
#include "prefab/app_shell.h"
#include "prefab/vx_route.h"
#include "scripts/data/page_contants.h"
#include "widgets/common/vx_page_base.h"
#include "bench_support.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QMutex>
#include <QQmlAbstractUrlInterceptor>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>
#include <cstdio>
#include <vector>

#ifdef QUORB_STATIC_QML_PLUGINS
Q_IMPORT_QML_PLUGIN(QuorbPlugin)
Q_IMPORT_QML_PLUGIN(VxEnginePlugin)
#endif

using namespace bench;

namespace {

// A page of the size of the app's list pages: a header, a dozen rows of text and pictures.
const char* kPage = R"(
import QtQuick
import Quorb

VxPageBase {
    width: 750
    height: 1334
    Rectangle { anchors.fill: parent; color: "#18161d" }
    Column {
        y: 120
        width: parent.width
        spacing: 16
        Repeater {
            model: 12
            Rectangle {
                x: 32; width: 686; height: 120; radius: 24
                color: "#24212b"; border.color: "#3a3645"; border.width: 2
                Rectangle { x: 16; y: 16; width: 88; height: 88; radius: 16; color: "#7b5cff" }
                Text { x: 124; y: 24; text: "Row " + index; color: "#f2f0f7"; font.pixelSize: 32 }
                Text { x: 124; y: 68; text: "A line of secondary text under the title"; color: "#9d98aa"; font.pixelSize: 24 }
            }
        }
    }
}
)";

const char* kBaseline = R"(
import QtQuick

Rectangle {
    width: 750
    height: 1334
    color: "#18161d"
    Rectangle {
        id: block
        width: 750; height: 1334; color: "#24212b"
        NumberAnimation on x { id: slide; running: false; from: 750; to: 0; duration: 500; easing.type: Easing.InOutCubic }
    }
    function play() { slide.restart() }
}
)";

template <class F> bool wait_until(F done, int max_ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > max_ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;

    Sandbox sandbox;
    const QString page_file = sandbox.dir.filePath("bench_page.qml");
    const QString baseline_file = sandbox.dir.filePath("bench_baseline.qml");
    for (const auto& [file, text] : {std::pair{page_file, kPage}, std::pair{baseline_file, kBaseline}}) {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        f.write(text);
    }

    QQmlEngine engine;
    Redirect redirect;
    redirect.serve(PageContants::scene_path(PageContants::PRIVACY), page_file);
    engine.addUrlInterceptor(&redirect);
    VxWindow window;
    AppShell* root = install_shell(engine, window, QSize(375, 667));
    window.show();
    FrameLog log(&window);
    VxRoute* route = VxRoute::inst();
    route->restart(PageContants::MAIN);
    wait_ms(800);
    if (!route->get_scene(PageContants::MAIN)) {
        std::fprintf(stderr, "the main page was not built\n");
        return 1;
    }

    // Baseline: a plain rectangle sliding across, above everything, as long as a page slide.
    QQmlComponent baseline_component(&engine, QUrl::fromLocalFile(baseline_file));
    auto* baseline = qobject_cast<QQuickItem*>(baseline_component.create());
    if (!baseline) {
        std::fprintf(stderr, "the baseline did not build: %s\n", qPrintable(baseline_component.errorString()));
        return 1;
    }
    baseline->setParentItem(root);
    baseline->setZ(5000);
    for (int i = 0; i < rounds; ++i) {
        log.record(true);
        QMetaObject::invokeMethod(baseline, "play");
        wait_ms(520);
        log.record(false);
        wait_ms(50);
    }
    const std::vector<double> base = log.take();
    delete baseline;
    wait_ms(100);

    auto playing = [route] {
        auto* page = qobject_cast<VxPageBase*>(route->get_current_scene());
        return page && page->is_playing();
    };
    for (int i = 0; i < rounds; ++i) {
        log.record(true);
        route->push(PageContants::PRIVACY);
        wait_until([&] { return route->is_current(PageContants::PRIVACY) && !playing(); });
        log.record(false);
        wait_ms(50);
        log.record(true);
        route->pop();
        wait_until([&] { return route->is_current(PageContants::MAIN) && !playing(); });
        log.record(false);
        wait_ms(50);
    }
    const std::vector<double> push = log.take();

    std::printf("page push and pop with their slides, %d rounds\n", rounds);
    report("baseline slide", base);
    report("page push / pop", push);
    const double b99 = percentile(base, 99);
    if (b99 > 0) std::printf("p99 ratio (push / baseline): %.2f\n", percentile(push, 99) / b99);
    VxRoute::reset();
    return 0;
}
