#include "test_support.h"

#include "addons/modal/vx_modal.h"
#include "engine/vx_animation_driver.h"
#include "engine/vx_paths.h"
#include "engine/vx_serialized_file.h"

#include <QQuickWindow>
#include <QtTest>

#include <QtQml/QQmlExtensionPlugin>

// Every test links the app's QML modules, so layouts can be built in any of them.
Q_IMPORT_QML_PLUGIN(QuorbPlugin)
Q_IMPORT_QML_PLUGIN(VxEnginePlugin)
Q_IMPORT_QML_PLUGIN(QuorbTestFixturesPlugin)

namespace quorb::test {

QString source_dir() {
    const QByteArray dir = qgetenv("QUORB_TEST_SOURCE_DIR");
    return dir.isEmpty() ? QStringLiteral(QUORB_SOURCE_DIR) : QString::fromUtf8(dir);
}

QString fixture(const QString& relative) {
    return source_dir() + QStringLiteral("/tests/fixtures/") + relative;
}

ScopedDataDir::ScopedDataDir() { vx::set_data_dir(_dir.path()); }

ScopedDataDir::~ScopedDataDir() {
    // Saves handed to the writer thread land before the directory goes.
    vx::SerializedWriter::inst().wait_idle();
    vx::set_data_dir(QString());
}

bool ModalStage::open(int width, int height) {
    close();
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
    VxModal::reset();
    delete window;
    window = nullptr;
    delete driver;
    driver = nullptr;
}

} // namespace quorb::test
