#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class QImage;
class QPointingDevice;
class QQuickWindow;
class QSize;
class VxAnimationDriver;

namespace quorb::test {

// The source tree (for fixtures under tests/fixtures).
QString source_dir();
QString fixture(const QString& relative);

// The touch screen the tests' touches come from (one for the whole run).
QPointingDevice* touch_device();

// The window shapes the screenshot tests draw at, as the global rows of a "size" column
// ("375x667", "390x844", "768x1024", "1280x800"); for an initTestCase_data().
void add_window_size_rows();
// The running case's window shape, from its global row.
QSize window_size();

// Where the screenshot tests put their pictures for a person to look at: QUORB_SCREENSHOT_DIR,
// by default "screenshots" in the build directory; made when missing.
QString screenshot_root();
// Its folder for one window size ("375x667"), made when missing.
QString screenshot_dir(QSize size);
// Fails the test unless `image` is a picture with at least `min_colours` colours on a grid of
// every `step`th pixel (a blank window has one or two); true when it passes.
bool verify_not_blank(const QImage& image, const QString& name, int min_colours = 16, int step = 7);
// Saves `image` at `path`, failing the test when it can't, and logs where; true when saved.
bool save_screenshot(const QImage& image, const QString& path);
// The picture of a screenshot test: checked not blank, then saved.
void verify_and_save_screenshot(const QImage& image, const QString& name, const QString& path, int min_colours = 16,
                                int step = 7);

// What the toasts the modal layer showed say, in order: each one's "LOC_" key, or its text where
// it came ready-made (a service's message stands for itself).
QStringList shown_toast_keys();

// A fresh data directory for the app, removed at the end of the scope (once the writer thread
// has written what was saved into it).
class ScopedDataDir {
public:
    ScopedDataDir();
    ~ScopedDataDir();
    QString path() const { return _dir.path(); }
    QString file(const QString& name) const { return _dir.filePath(name); }

private:
    QTemporaryDir _dir;
};

// The stage of the dialog tests: the hand-driven animation clock, then a shown window of the
// design size with the modal layer on it.
class ModalStage {
public:
    ~ModalStage() { close(); }
    // False when the window never became exposed.
    bool open(int width = 750, int height = 1334);
    // The modal layer reset, then the window and the clock freed.
    void close();

    QQuickWindow* window = nullptr;
    VxAnimationDriver* driver = nullptr;
};

// The kill tests: the test executable runs again as a child that saves for real, and is killed
// in the middle of a write.
//
// A test file whose main is QUORB_TEST_MAIN_WITH_CHILD(TestClass, child) runs `child(argc,
// argv)` instead of its cases when started as "<exe> --child ...".
//
// kill_child_mid_write starts "<exe> --child <args>", waits until the child has printed
// `ready_lines` lines, then watches every file below `dir` (names, sizes, times) and kills the
// child (SIGKILL) `delay_us` microseconds after the first change it sees, that is while a write
// is under way. Returns the lines the child printed, and whether it was killed so (false when
// nothing changed within 40 s).
struct KilledChild {
    bool killed_mid_write = false;
    QStringList lines;
};
KilledChild kill_child_mid_write(const QStringList& args, const QString& dir, int ready_lines,
                                 int delay_us);

} // namespace quorb::test

#define QUORB_TEST_MAIN_WITH_CHILD(TestClass, child)                                               \
    int main(int argc, char** argv) {                                                              \
        if (argc > 1 && qstrcmp(argv[1], "--child") == 0) return child(argc, argv);               \
        QCoreApplication app(argc, argv);                                                          \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestClass tc;                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
