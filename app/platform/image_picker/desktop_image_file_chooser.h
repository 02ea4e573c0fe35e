#pragma once

#include "platform/image_picker/image_file_chooser.h"

#include <QPointer>

class QQmlComponent;
class QQuickItem;

// Qt Quick's FileDialog (QtQuick.Dialogs), built over `host` (the app's root node): the
// platform's native dialog where Qt has one, else Qt's own dialog in the window. One dialog at a
// time: an `open` while one shows brings nothing new up.
class DesktopImageFileChooser : public ImageFileChooser {
    Q_OBJECT
public:
    explicit DesktopImageFileChooser(QQuickItem* host);
    ~DesktopImageFileChooser() override;

    void open() override;

    // The dialog showing now (tests close it); nullptr when none shows.
    QObject* dialog() const { return _dialog; }

private slots:
    void _on_accepted() { _finish(true); }
    void _on_rejected() { _finish(false); }

private:
    void _finish(bool accepted);

    QPointer<QQuickItem> _host;
    QPointer<QQmlComponent> _component;
    QPointer<QObject> _dialog;
};
