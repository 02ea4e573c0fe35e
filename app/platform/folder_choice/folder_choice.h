#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <memory>

// Asks the user for a folder to save a file in. On the desktops this is the system's folder
// dialog (see DesktopFolderChoice); the phones have no such facility and never ask.
class FolderChoice : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        CHOSEN,      // `folder` holds the chosen folder
        CANCELLED,   // the user closed the dialog without a choice
        CANNOT_SHOW, // no dialog could be shown here
    };
    struct Answer {
        Outcome outcome = Outcome::CANNOT_SHOW;
        QString folder; // a local path; empty unless CHOSEN
    };

    using QObject::QObject;

    // Shows the folder dialog with this title and waits for the user's answer.
    virtual QCoro::Task<Answer> choose_folder(QString title) = 0;

    // The installed facility (the desktop one until something else is installed).
    static FolderChoice* inst();
    // Replaces the installed facility (the previous one is destroyed).
    static void install(std::unique_ptr<FolderChoice> choice);
};
