#pragma once

#include <QCoroTask>
#include <QString>

class FolderChoice;

// Keeping a file for the user on a desktop: ask for a folder, then copy the file there under its
// own name. The copy goes to a temporary file beside the target and replaces it only once
// complete, so a failed copy never leaves half a file where the user's file was.
namespace folder_save {

enum class Result {
    SAVED,     // `target` holds the copy
    CANCELLED, // the user chose no folder
    NO_SOURCE, // the file to keep does not exist
    FAILED,    // the folder or the copy could not be written
};

struct Saved {
    Result result = Result::FAILED;
    QString target;
};

// The title the folder dialog shows ("choose where to save the model").
inline const QString DIALOG_TITLE = QStringLiteral("选择保存模型的位置");
// The folder used when no dialog can be shown: "QuorbModels" in the user's documents.
inline const QString FALLBACK_FOLDER = QStringLiteral("QuorbModels");

// Asks `choice` for a folder (the fallback folder, created when missing, when it cannot ask) and
// copies `file_path` into it.
QCoro::Task<Saved> save_to_chosen_folder(FolderChoice* choice, QString file_path);

// Copies `source` over `target` through a temporary file in the target's folder. False, with the
// previous target untouched, when the copy cannot be completed.
bool copy_replacing(const QString& source, const QString& target);

// The fallback folder's path (not created).
QString fallback_folder();
// Where the fallback folder is made instead of the documents location (tests); empty: back to it.
void set_documents_dir(const QString& dir);
// Makes the next copies fail after this many bytes have been written (tests); -1: off.
void set_copy_fault_after(qint64 bytes);

} // namespace folder_save
