#include "test_support.h"

#include "engine/vx_paths.h"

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

ScopedDataDir::~ScopedDataDir() { vx::set_data_dir(QString()); }

} // namespace quorb::test
