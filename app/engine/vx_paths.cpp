/*
 * Resolves the data directory on first use and keeps it in a static string that set_data_dir() can
 * replace; data_path() builds on the result.
 */
#include "engine/vx_paths.h"

#include <QDir>
#include <QStandardPaths>

namespace vx {

namespace {
QString& current_dir() {
    static QString dir;
    return dir;
}
} // namespace

QString data_dir() {
    QString& dir = current_dir();
    if (dir.isEmpty()) {
        const QByteArray env = qgetenv("QUORB_DATA_DIR");
        dir = env.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                            : QString::fromUtf8(env);
        if (dir.isEmpty()) dir = QDir::homePath() + QStringLiteral("/.quorb");
        QDir().mkpath(dir);
    }
    return dir;
}

// An empty `dir` clears the kept value, so the next data_dir() call reads the environment again.
void set_data_dir(const QString& dir) {
    current_dir() = dir;
    if (!dir.isEmpty()) QDir().mkpath(dir);
}

QString data_path(const QString& name) {
    return data_dir() + QLatin1Char('/') + name;
}

} // namespace vx
