/*
 * Gives the tests their paths, window shapes, picture checks, a data directory, a dialog stage and
 * a way to kill a process while it writes. The picture helpers build on one another: folders are
 * made on demand, and an image is saved only once it has passed the blank check. The data
 * directory and the dialog stage are scopes over app-wide state, so their teardown order matters.
 * The kill helper runs this same executable as a child, reads its printed lines, then compares
 * snapshots of a directory until one differs.
 */
#include "test_support.h"

#include "addons/modal/vx_modal.h"
#include "engine/vx_animation_driver.h"
#include "engine/vx_paths.h"
#include "engine/vx_serialized_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QQuickWindow>
#include <QSet>
#include <QtTest>

#include <QtQml/QQmlExtensionPlugin>

// Every test links the app's QML modules, so layouts can be built in any of them.
#ifdef QUORB_STATIC_QML_PLUGINS
Q_IMPORT_QML_PLUGIN(QuorbPlugin)
Q_IMPORT_QML_PLUGIN(VxEnginePlugin)
#endif
Q_IMPORT_QML_PLUGIN(QuorbTestFixturesPlugin)

namespace quorb::test {

QString source_dir() {
    const QByteArray dir = qgetenv("QUORB_TEST_SOURCE_DIR");
    // An empty variable counts as unset, so the compiled-in path is used.
    return dir.isEmpty() ? QStringLiteral(QUORB_SOURCE_DIR) : QString::fromUtf8(dir);
}

QString fixture(const QString& relative) {
    return source_dir() + QStringLiteral("/tests/fixtures/") + relative;
}

QPointingDevice* touch_device() {
    static QPointingDevice* device = QTest::createTouchDevice();
    return device;
}

void add_window_size_rows() {
    QTest::addColumn<QSize>("size");
    for (const QSize size : {QSize(375, 667), QSize(390, 844), QSize(768, 1024), QSize(1280, 800)})
        QTest::newRow(qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()))) << size;
}

QSize window_size() {
    // Needs the global rows from add_window_size_rows(); without a "size" column the fetch aborts
    // the test.
    QFETCH_GLOBAL(QSize, size);
    return size;
}

QString screenshot_root() {
    const QString dir = qEnvironmentVariableIsSet("QUORB_SCREENSHOT_DIR")
                            ? qEnvironmentVariable("QUORB_SCREENSHOT_DIR")
                            : QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

QString screenshot_dir(QSize size) {
    const QString dir = screenshot_root() + QStringLiteral("/%1x%2").arg(size.width()).arg(size.height());
    QDir().mkpath(dir);
    return dir;
}

// A failed qVerify records the failure but cannot leave the calling test function, so callers that
// must stop have to look at the result.
bool verify_not_blank(const QImage& image, const QString& name, int min_colours, int step) {
    if (!QTest::qVerify(!image.isNull(), "!image.isNull()", qPrintable(name), __FILE__, __LINE__)) return false;
    QSet<QRgb> colours;
    // Both loops end as soon as enough colours are found. With step 7 a 375x667 image gives at
    // most 54 x 96 samples; step must be above zero or the loops may not end.
    for (int y = 0; y < image.height() && colours.size() < min_colours; y += step)
        for (int x = 0; x < image.width() && colours.size() < min_colours; x += step) colours.insert(image.pixel(x, y));
    return QTest::qVerify(colours.size() >= min_colours, "colours.size() >= min_colours",
                          qPrintable(name + QStringLiteral(" is blank")), __FILE__, __LINE__);
}

bool save_screenshot(const QImage& image, const QString& path) {
    if (!QTest::qVerify(image.save(path), "image.save(path)", qPrintable(path), __FILE__, __LINE__)) return false;
    qInfo().noquote() << "screenshot:" << path;
    return true;
}

void verify_and_save_screenshot(const QImage& image, const QString& name, const QString& path, int min_colours,
                                int step) {
    if (verify_not_blank(image, name, min_colours, step)) save_screenshot(image, path);
}

QStringList shown_toast_keys() {
    QStringList keys;
    for (const auto& t : VxModal::inst()->shown_toasts()) keys << (t.key.isEmpty() ? t.text : t.key);
    return keys;
}

ScopedDataDir::ScopedDataDir() { vx::set_data_dir(_dir.path()); }

// This body runs before _dir is destroyed, so the directory still exists while the writer
// finishes.
ScopedDataDir::~ScopedDataDir() {
    // Saves handed to the writer thread land before the directory goes.
    vx::SerializedWriter::inst().wait_idle();
    vx::set_data_dir(QString());
}

bool ModalStage::open(int width, int height) {
    close();
    // close() returns early when this stage holds nothing, so the modal layer is reset here too,
    // whatever an earlier test left in it.
    VxModal::reset();
    driver = new VxAnimationDriver();
    driver->install();
    window = new QQuickWindow();
    window->resize(width, height);
    VxModal::inst()->attach_to(window->contentItem());
    window->show();
    return QTest::qWaitForWindowExposed(window);
}

void ModalStage::close() {
    if (!window && !driver) return;
    // The modal layer was attached to the window's content item, so it is reset while that item
    // still exists. The null pointers afterwards make a second close() harmless.
    VxModal::reset();
    delete window;
    window = nullptr;
    delete driver;
    driver = nullptr;
}

namespace {

// Every file below `dir` with its size and time stamp.
QHash<QString, QPair<qint64, qint64>> files_below(const QString& dir) {
    QHash<QString, QPair<qint64, qint64>> out;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // Time stamps catch a rewrite that keeps the size: 100 bytes replaced by 100 others still
        // differ if the millisecond does.
        out.insert(info.filePath(), {info.size(), info.lastModified().toMSecsSinceEpoch()});
    }
    return out;
}

void busy_wait_us(int us) {
    QElapsedTimer t;
    t.start();
    // Spins instead of sleeping, as a sleep may overshoot by more than the delay itself. The cast
    // comes before the multiplication because 2147484 us or more would overflow an int in
    // nanoseconds.
    while (t.nsecsElapsed() < qint64(us) * 1000) {
    }
}

} // namespace

KilledChild kill_child_mid_write(const QStringList& args, const QString& dir, int ready_lines,
                                 int delay_us) {
    KilledChild result;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // "--child" goes first because QUORB_TEST_MAIN_WITH_CHILD looks only at argv[1].
    child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + args);
    if (!child.waitForStarted(10000)) {
        qWarning("the child did not start");
        return result;
    }
    auto take_lines = [&] {
        while (child.canReadLine()) result.lines << QString::fromUtf8(child.readLine()).trimmed();
    };
    QElapsedTimer clock;
    clock.start();
    // This thread's events keep running meanwhile: an in-process fake service answers the child.
    while (result.lines.size() < ready_lines && clock.elapsed() < 20000
           && child.state() == QProcess::Running) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        take_lines();
    }
    if (result.lines.size() >= ready_lines) {
        // Polled as fast as the file system answers: a write under way shows as a new, grown
        // or changed file.
        const auto before = files_below(dir);
        // The 40 s run from the child's start, so time spent waiting for its lines counts. A child
        // that exits by itself ends the loop with killed_mid_write still false.
        while (clock.elapsed() < 40000 && child.state() == QProcess::Running) {
            QCoreApplication::processEvents();
            if (files_below(dir) != before) {
                if (delay_us > 0) busy_wait_us(delay_us);
                child.kill();
                result.killed_mid_write = true;
                break;
            }
        }
    }
    if (!result.killed_mid_write) child.kill();
    child.waitForFinished(10000);
    // Picks up lines printed between the last read and the child's end; a line cut off before its
    // newline is left out.
    take_lines();
    return result;
}

} // namespace quorb::test
