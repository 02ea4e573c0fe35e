#include "engine/vx_atomic_file.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace vx {

namespace {

// "<name>.<8 hex digits>.part" beside the target.
constexpr QLatin1StringView kTempSuffix(".part");

// When this process started, give or take a file system's coarse time stamps (some keep two
// seconds): a temporary file older than this belongs to an earlier run.
const QDateTime kStartedAt = QDateTime::currentDateTimeUtc().addSecs(-2);

QString temp_path_for(const QString& path) {
    return path + QLatin1Char('.')
           + QString::number(QRandomGenerator::global()->generate(), 16).rightJustified(8, QLatin1Char('0'))
           + kTempSuffix;
}

bool sync_to_disk(QFile& file) {
    if (!file.flush()) return false;
#ifdef Q_OS_WIN
    return ::_commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

} // namespace

bool is_temp_file_name(const QString& file_name) {
    if (!file_name.endsWith(kTempSuffix)) return false;
    const qsizetype end = file_name.size() - kTempSuffix.size();
    if (end < 10 || file_name.at(end - 9) != QLatin1Char('.')) return false;
    for (qsizetype i = end - 8; i < end; ++i) {
        const char16_t c = file_name.at(i).unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) return false;
    }
    return true;
}

bool write_file_atomic(const QString& path, const QByteArray& bytes, Durability durability) {
    QString temp;
    QFile file;
    // A name taken by another write (or a leftover) is never reused.
    for (int attempt = 0; attempt < 4 && !file.isOpen(); ++attempt) {
        temp = temp_path_for(path);
        file.setFileName(temp);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) continue;
    }
    if (!file.isOpen()) return false;
    bool ok = file.write(bytes) == bytes.size();
    if (ok && durability == Durability::Synced) ok = sync_to_disk(file);
    file.close();
    ok = ok && file.error() == QFileDevice::NoError;
    if (ok) {
        // Replaces the target in one step on every platform (rename(2), MoveFileEx).
        std::error_code error;
        std::filesystem::rename(std::filesystem::path(temp.toStdU16String()),
                                std::filesystem::path(path.toStdU16String()), error);
        ok = !error;
    }
    if (!ok) QFile::remove(temp);
    return ok;
}

int sweep_stale_temp_files(const QString& dir) {
    int removed = 0;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (!is_temp_file_name(info.fileName())) continue;
        if (info.lastModified().toUTC() >= kStartedAt) continue;
        if (QFile::remove(info.absoluteFilePath())) ++removed;
    }
    return removed;
}

} // namespace vx
