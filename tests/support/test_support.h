#pragma once

#include <QString>
#include <QTemporaryDir>

namespace quorb::test {

// The source tree (for fixtures under tests/fixtures).
QString source_dir();
QString fixture(const QString& relative);

// A fresh data directory for the app, removed at the end of the scope.
class ScopedDataDir {
public:
    ScopedDataDir();
    ~ScopedDataDir();
    QString path() const { return _dir.path(); }
    QString file(const QString& name) const { return _dir.filePath(name); }

private:
    QTemporaryDir _dir;
};

} // namespace quorb::test
