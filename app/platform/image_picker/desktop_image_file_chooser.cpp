#include "platform/image_picker/desktop_image_file_chooser.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>

namespace {

// The dialog's own look comes from Qt; only the title and the filter are ours.
const char* kDialogQml = R"(
import QtQuick
import QtQuick.Dialogs
FileDialog {
    fileMode: FileDialog.OpenFile
}
)";

} // namespace

DesktopImageFileChooser::DesktopImageFileChooser(QQuickItem* host) : _host(host) {}

DesktopImageFileChooser::~DesktopImageFileChooser() {
    if (_dialog) delete _dialog.data();
}

void DesktopImageFileChooser::open() {
    if (_dialog) return;
    QQmlEngine* engine = _host ? qmlEngine(_host) : nullptr;
    if (!engine) {
        qWarning() << "ImageFileChooser: no window to show the file dialog in";
        emit cancelled();
        return;
    }
    if (!_component) {
        _component = new QQmlComponent(engine, this);
        _component->setData(kDialogQml, QUrl(QStringLiteral("memory:/image_file_chooser.qml")));
    }
    QObject* dialog = _component->beginCreate(engine->rootContext());
    if (!dialog) {
        qWarning().noquote() << "ImageFileChooser: the file dialog cannot be built:" << _component->errorString();
        emit cancelled();
        return;
    }
    dialog->setParent(_host);
    dialog->setProperty("title", TITLE);
    dialog->setProperty("nameFilters", QStringList{FILTER});
    // The dialog finds its window through the item it belongs to.
    dialog->setProperty("parentWindow", QVariant::fromValue(_host->window()));
    _component->completeCreate();
    _dialog = dialog;
    // accepted() and rejected() are signals of the dialog's QML type.
    connect(dialog, SIGNAL(accepted()), this, SLOT(_on_accepted()));
    connect(dialog, SIGNAL(rejected()), this, SLOT(_on_rejected()));
    QMetaObject::invokeMethod(dialog, "open");
}

void DesktopImageFileChooser::_finish(bool accepted) {
    QObject* dialog = _dialog;
    _dialog = nullptr;
    QString path;
    if (accepted && dialog) path = dialog->property("selectedFile").toUrl().toLocalFile();
    if (dialog) dialog->deleteLater();
    if (accepted && !path.isEmpty())
        emit file_chosen(path);
    else
        emit cancelled();
}
