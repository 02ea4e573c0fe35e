#pragma once

#include <QString>
#include <QTemporaryDir>

class QQuickWindow;
class VxAnimationDriver;

namespace quorb::test {

// The source tree (for fixtures under tests/fixtures).
QString source_dir();
QString fixture(const QString& relative);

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

} // namespace quorb::test
