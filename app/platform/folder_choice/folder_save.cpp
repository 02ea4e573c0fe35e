#include "platform/folder_choice/folder_save.h"

#include "platform/folder_choice/folder_choice.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace folder_save {

namespace {

QString g_documents_dir;
qint64 g_fault_after = -1;

constexpr qint64 CHUNK = 1 << 20;

} // namespace

void set_documents_dir(const QString& dir) { g_documents_dir = dir; }
void set_copy_fault_after(qint64 bytes) { g_fault_after = bytes; }

QString fallback_folder() {
    const QString documents = g_documents_dir.isEmpty()
                                  ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                  : g_documents_dir;
    return QDir(documents).filePath(FALLBACK_FOLDER);
}

bool copy_replacing(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "save: cannot read" << source;
        return false;
    }
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        qWarning().noquote() << "save: cannot write in" << QFileInfo(target).absolutePath();
        return false;
    }
    qint64 written = 0;
    while (!in.atEnd()) {
        QByteArray chunk = in.read(CHUNK);
        if (chunk.isEmpty() && in.error() != QFile::NoError) break;
        if (g_fault_after >= 0 && written + chunk.size() > g_fault_after) {
            out.write(chunk.left(g_fault_after - written));
            out.cancelWriting();
            qWarning().noquote() << "save: copy failed (injected)";
            return false;
        }
        if (out.write(chunk) != chunk.size()) break;
        written += chunk.size();
    }
    if (!in.atEnd() || written != in.size()) {
        out.cancelWriting();
        qWarning().noquote() << "save: incomplete copy of" << source;
        return false;
    }
    if (!out.commit()) {
        qWarning().noquote() << "save: cannot replace" << target;
        return false;
    }
    return true;
}

QCoro::Task<Saved> save_to_chosen_folder(FolderChoice* choice, QString file_path) {
    if (!QFileInfo(file_path).isFile()) {
        qInfo().noquote() << "save: no file at" << file_path;
        co_return Saved{Result::NO_SOURCE, {}};
    }
    FolderChoice::Answer answer;
    if (choice) answer = co_await choice->choose_folder(DIALOG_TITLE);
    QString folder;
    switch (answer.outcome) {
    case FolderChoice::Outcome::CHOSEN:
        folder = answer.folder.trimmed();
        break;
    case FolderChoice::Outcome::CANCELLED:
        break;
    case FolderChoice::Outcome::CANNOT_SHOW:
        folder = fallback_folder();
        if (!QDir().mkpath(folder)) {
            qWarning().noquote() << "save: cannot create" << folder;
            co_return Saved{Result::FAILED, {}};
        }
        break;
    }
    if (folder.isEmpty()) co_return Saved{Result::CANCELLED, {}};
    const QString target = QDir(folder).filePath(QFileInfo(file_path).fileName());
    if (!copy_replacing(file_path, target)) co_return Saved{Result::FAILED, target};
    qInfo().noquote() << "save: copied to" << target;
    co_return Saved{Result::SAVED, target};
}

} // namespace folder_save
