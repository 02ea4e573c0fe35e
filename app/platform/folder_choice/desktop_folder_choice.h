#pragma once

#include "platform/folder_choice/folder_choice.h"

#include <QPointer>

class QQuickWindow;

// Turns the dialog's answer (a QML signal) into a C++ signal that a coroutine can await.
class FolderDialogAnswer : public QObject {
    Q_OBJECT
public slots:
    void on_answered(bool accepted) { emit done(accepted); }
signals:
    void done(bool accepted);
};

// The desktop's folder dialog: QtQuick.Dialogs' FolderDialog over the app's window (native where
// the platform theme offers one, Qt Quick's own otherwise). Without a window to show it in, or
// without the dialogs module, it answers CANNOT_SHOW at once.
class DesktopFolderChoice : public FolderChoice {
    Q_OBJECT
public:
    using FolderChoice::FolderChoice;

    QCoro::Task<Answer> choose_folder(QString title) override;

    // The dialog being shown, or nullptr (tests answer it in place of a user).
    QObject* open_dialog() const { return _dialog; }

private:
    static QQuickWindow* _window();

    QPointer<QObject> _dialog;
};
