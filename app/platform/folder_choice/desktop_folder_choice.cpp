#include "platform/folder_choice/desktop_folder_choice.h"

#include <QCoroSignal>
#include <QDebug>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>

namespace {

// Built from text so that no layout of the app is needed; the window's own engine builds it.
constexpr auto DIALOG_QML = R"(import QtQuick
import QtQuick.Dialogs
FolderDialog {
    signal answered(bool accepted)
    onAccepted: answered(true)
    onRejected: answered(false)
})";

QQmlEngine* engine_of(QQuickWindow* window) {
    QList<QQuickItem*> items{window->contentItem()};
    while (!items.isEmpty()) {
        QQuickItem* item = items.takeFirst();
        if (QQmlEngine* engine = qmlEngine(item)) return engine;
        items.append(item->childItems());
    }
    return nullptr;
}

} // namespace

QQuickWindow* DesktopFolderChoice::_window() {
    QQuickWindow* fallback = nullptr;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        auto* quick = qobject_cast<QQuickWindow*>(window);
        if (!quick || !quick->isVisible()) continue;
        if (quick->isActive()) return quick;
        if (!fallback) fallback = quick;
    }
    return fallback;
}

QCoro::Task<FolderChoice::Answer> DesktopFolderChoice::choose_folder(QString title) {
    QQuickWindow* window = _window();
    QQmlEngine* engine = window ? engine_of(window) : nullptr;
    if (!engine || _dialog) {
        qInfo().noquote() << "folder dialog: cannot be shown here";
        co_return Answer{};
    }
    QQmlComponent component(engine);
    component.setData(DIALOG_QML, QUrl(QStringLiteral("qrc:/platform/folder_choice/folder_dialog.qml")));
    QObject* dialog = component.create();
    if (!dialog) {
        qInfo().noquote() << "folder dialog: cannot be built:" << component.errorString().trimmed();
        co_return Answer{};
    }
    dialog->setProperty("title", title);
    dialog->setProperty("parentWindow", QVariant::fromValue(static_cast<QWindow*>(window)));
    // The dialog goes with the window when the window goes first.
    dialog->setParent(window);
    _dialog = dialog;
    QPointer<DesktopFolderChoice> self(this);
    QPointer<QObject> guard(dialog);
    // Lives in this coroutine's frame, so it outlasts the wait; the dialog's end (with its
    // window) counts as a cancel, so the wait always ends once the dialog is gone.
    FolderDialogAnswer answer;
    QObject::connect(dialog, SIGNAL(answered(bool)), &answer, SLOT(on_answered(bool)));
    QObject::connect(dialog, &QObject::destroyed, &answer, [&answer] { emit answer.done(false); });
    QMetaObject::invokeMethod(dialog, "open");

    const bool accepted = co_await qCoro(&answer, &FolderDialogAnswer::done);
    Answer result;
    result.outcome = Outcome::CANCELLED;
    if (guard) {
        if (accepted) {
            const QString folder = guard->property("selectedFolder").toUrl().toLocalFile();
            if (!folder.isEmpty()) result = Answer{Outcome::CHOSEN, folder};
        }
        QObject::disconnect(guard, nullptr, &answer, nullptr);
        guard->deleteLater();
    }
    if (self) self->_dialog = nullptr;
    co_return result;
}
