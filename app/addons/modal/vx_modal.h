#pragma once

#include "addons/modal/vx_toast.h"

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlComponent;
class QQmlEngine;
class VxLoadingMask;

// The modal layer: one item above every page for the whole run, holding the toast, the
// full-window loading overlay, the stack of dialogs (each optionally named) and full-window
// blockers. Code reaches it as VxModal::inst(); the dialog utilities find the same item as the
// node "VxModalLayer" directly under the scene root, where attach_to() puts it.
//
// Without a window (headless runs) the layer works the same and records what it showed
// (shown_toasts(), shown_dialogs(), loading_shows()), so tests assert on the real layer.
//
// What the layer needs of a dialog node:
// - it is a QQuickItem; show_dialog() makes it a child of the layer (visual and owning), sized to
//   the layer;
// - it leaves the stack when it is destroyed (a dialog frees itself at the end of its hide) or
//   when it is given another parent item;
// - close_dialog() asks it to close by calling its invokable `on_dismiss()` when it has one (it
//   then hides and frees itself); a node without one is taken out and freed at once.
class VxModal : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool is_empty READ is_empty NOTIFY on_dialog_changed)
    Q_PROPERTY(bool is_loading READ is_loading NOTIFY loading_changed)

public:
    struct ToastRecord {
        QString text; // as shown, translated
        QString key;  // the "LOC_" key given, empty for a ready text
        VxToast::ToastType type = VxToast::DEFAULT;
        QString icon;
        int extra = 0;
    };

    static inline const QString LAYER_NAME = QStringLiteral("VxModalLayer");
    static inline const QString TOAST_LAYOUT = QStringLiteral("qrc:/addons/modal/vx_toast.qml");
    static constexpr int TOAST_MS = 2000;
    static constexpr int TOAST_LONG_MS = 3500;

    static VxModal* inst();
    // QML's view of the same instance.
    static VxModal* create(QQmlEngine* engine, QJSEngine* script_engine);
    // Back to a fresh layer: frees its dialogs and toast, hides the overlay, lets go of added
    // nodes and of the window, clears the records. Listeners stay connected. For tests.
    static void reset();

    ~VxModal() override;

    // Puts the layer directly under the scene root, covering it, above the pages. Layouts of
    // toasts are built with the engine (or the root's own engine when none is given).
    void attach_to(QQuickItem* root, QQmlEngine* engine = nullptr);

    // A new toast replaces the one showing. A text that is a bare "LOC_" key is translated now.
    Q_INVOKABLE void show_toast(const QString& text, VxToast::ToastType type = VxToast::DEFAULT,
                                const QString& icon = QString(), int extra = 0);
    Q_INVOKABLE void hide_toast();
    Q_INVOKABLE bool is_toast_showing() const { return !_toast.isNull(); }
    // What the toast's timer calls when its time is up; tests call it instead of waiting.
    Q_INVOKABLE void expire_toast();
    // How long the toast showing stays up in all, -1 without one.
    int toast_duration_ms() const;
    VxToast* current_toast() const { return _toast; }

    // Not counted: a second show while shown does nothing, one hide removes it.
    Q_INVOKABLE void show_loading();
    Q_INVOKABLE void hide_loading();
    bool is_loading() const { return _loading; }

    Q_INVOKABLE void show_dialog(QQuickItem* dialog, const QString& name = QString());
    // The top dialog of that name; without a name the top dialog. Nothing when there is none.
    Q_INVOKABLE void close_dialog(const QString& name = QString());
    Q_INVOKABLE bool is_dialog_show(const QString& name) const;
    bool is_empty() const { return _dialogs.isEmpty(); }
    QQuickItem* top_dialog() const;
    // Names of the stacked dialogs, bottom first ("" for an unnamed one).
    QStringList dialog_names() const;

    // A full-window node (an input blocker) above the dialogs; its owner removes it.
    Q_INVOKABLE void add_child(QQuickItem* node);

    // Records of what was shown since the last reset or clear.
    QList<ToastRecord> shown_toasts() const { return _toast_log; }
    QStringList shown_dialogs() const { return _dialog_log; }
    int loading_shows() const { return _loading_shows; }
    void clear_records();

signals:
    // After a dialog was added to the stack or has left it.
    void on_dialog_changed();
    // When the last dialog has left the stack.
    void on_all_dialog_closed();
    void loading_changed();
    void toast_changed();

protected:
    void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;

private:
    struct DialogEntry {
        QObject* id = nullptr; // identity only: still valid as a key while being destroyed
        QPointer<QQuickItem> node;
        QString name;
    };

    VxModal();
    void _clear();
    int _find_dialog(const QString& name) const;
    void _on_dialog_left(QObject* id);
    void _remove_at_once(int index);
    void _dialogs_changed();
    VxToast* _make_toast();
    void _drop_toast();
    void _fit(QQuickItem* item) const;
    void _follow_root();

    static inline QPointer<VxModal> _inst;

    QList<DialogEntry> _dialogs;
    QList<QPointer<QQuickItem>> _children;
    QPointer<VxToast> _toast;
    QTimer _toast_timer;
    VxLoadingMask* _mask = nullptr;
    bool _loading = false;
    QPointer<QQuickItem> _root;
    QList<QMetaObject::Connection> _root_connections;
    QPointer<QQmlEngine> _engine;
    QPointer<QQmlComponent> _toast_component;

    QList<ToastRecord> _toast_log;
    QStringList _dialog_log;
    int _loading_shows = 0;
};
