/*
 * Runs toasts, a loading overlay, a stack of dialogs and input blockers inside one scene item that
 * is built on first use. attach_to() ties that item to the window's root, and a resize of the root
 * passes through _follow_root() and geometryChange() to the full-size items. A dialog's entry
 * leaves the stack on the dialog's own signals or through _remove_at_once(), and both end in
 * _dialogs_changed(). reset() empties the layer but keeps the item, so pointers to it stay valid.
 */
#include "addons/modal/vx_modal.h"

#include "addons/modal/vx_loading_mask.h"
#include "engine/vx_node.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRegularExpression>

#include <utility>

namespace {

// Stacking inside the layer: dialogs, then blockers, then the loading overlay, the toast on top.
constexpr qreal DIALOG_Z = 0;
constexpr qreal CHILD_Z = 10;
constexpr qreal LOADING_Z = 20;
constexpr qreal TOAST_Z = 30;
// Above any page the router puts under the same root.
constexpr qreal LAYER_Z = 1000;

// At least one letter, digit or underscore must follow the prefix, and nothing else may:
// LOC_save_ok is a key, while LOC_ alone is shown as it stands.
bool is_translation_key(const QString& text) {
    static const QRegularExpression key(QStringLiteral("^LOC_[A-Za-z0-9_]+$"));
    return key.match(text).hasMatch();
}

// The item leaves the scene at once but is freed from the event loop, so a handler of its own that
// is still running can finish.
void take_out(QQuickItem* item) {
    item->setVisible(false);
    item->setParentItem(nullptr);
    item->deleteLater();
}

} // namespace

VxModal* VxModal::inst() {
    // _inst is a QPointer: once the application object has freed the layer it reads null, and a
    // later call builds a new one.
    if (!_inst) _inst = new VxModal();
    return _inst;
}

VxModal* VxModal::create(QQmlEngine*, QJSEngine*) {
    VxModal* modal = inst();
    // Without this the QML engine would take the singleton as its own and delete it with itself,
    // while C++ code still uses it.
    QJSEngine::setObjectOwnership(modal, QJSEngine::CppOwnership);
    return modal;
}

void VxModal::reset() {
    if (_inst) _inst->_clear();
}

VxModal::VxModal() : QQuickItem(nullptr) {
    setObjectName(LAYER_NAME);
    setZ(LAYER_Z);
    // The app object frees the layer at exit; the window's root only holds it visually.
    setParent(QCoreApplication::instance());
    _toast_timer.setSingleShot(true);
    connect(&_toast_timer, &QTimer::timeout, this, &VxModal::expire_toast);
}

VxModal::~VxModal() {
    // Our children are freed after this body; none of their last signals may reach us.
    for (const auto& entry : _dialogs)
        if (entry.node) disconnect(entry.node, nullptr, this, nullptr);
    for (const auto& child : _children)
        if (child) disconnect(child, nullptr, this, nullptr);
    for (const auto& c : _root_connections) disconnect(c);
}

void VxModal::_clear() {
    const bool had_dialogs = !_dialogs.isEmpty();
    const auto entries = std::exchange(_dialogs, {});
    for (const auto& entry : entries) {
        if (!entry.node) continue;
        disconnect(entry.node, nullptr, this, nullptr);
        delete entry.node.data();
    }
    for (const auto& child : std::exchange(_children, {})) {
        if (!child) continue;
        disconnect(child, nullptr, this, nullptr);
        // Added nodes belong to their owners, so they are only taken out, not freed.
        child->setParentItem(nullptr);
    }
    const bool had_toast = is_toast_showing();
    _toast_timer.stop();
    delete _toast.data();
    const bool had_loading = _loading;
    _loading = false;
    if (_mask) _mask->setVisible(false);

    for (const auto& c : std::exchange(_root_connections, {})) disconnect(c);
    _root = nullptr;
    vx::remove_child(this);
    _engine = nullptr;
    _toast_component = nullptr;
    clear_records();

    // Signals go out last, when the whole state is already reset; a stack of three dialogs gives
    // one on_dialog_changed, not three.
    if (had_dialogs) {
        emit on_dialog_changed();
        emit on_all_dialog_closed();
    }
    if (had_toast) emit toast_changed();
    if (had_loading) emit loading_changed();
}

void VxModal::clear_records() {
    _toast_log.clear();
    _dialog_log.clear();
    _loading_shows = 0;
}

// --- window ------------------------------------------------------------------------------------

void VxModal::attach_to(QQuickItem* root, QQmlEngine* engine) {
    for (const auto& c : std::exchange(_root_connections, {})) disconnect(c);
    _root = root;
    // A component is tied to the engine it was made with, so another engine needs a new one. The
    // old one stays its engine's child and goes with it.
    if (engine != _engine) _toast_component = nullptr;
    _engine = engine ? engine : (root ? qmlEngine(root) : nullptr);
    if (!root) {
        vx::remove_child(this);
        return;
    }
    // Entering a live root attaches whatever the layer already holds.
    vx::add_child(root, this);
    _root_connections << connect(root, &QQuickItem::widthChanged, this, &VxModal::_follow_root)
                      << connect(root, &QQuickItem::heightChanged, this, &VxModal::_follow_root);
    _follow_root();
}

void VxModal::_follow_root() {
    if (_root) setSize(_root->size());
}

void VxModal::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
    QQuickItem::geometryChange(new_geometry, old_geometry);
    for (const auto& entry : _dialogs)
        if (entry.node) _fit(entry.node);
    for (const auto& child : _children)
        if (child) _fit(child);
    if (_mask) _fit(_mask);
}

void VxModal::_fit(QQuickItem* item) const {
    item->setPosition(QPointF(0, 0));
    item->setSize(size());
}

// --- toasts ------------------------------------------------------------------------------------

void VxModal::show_toast(const QString& text, VxToast::ToastType type, const QString& icon, int extra) {
    // A blank toast would only show an empty dark bar.
    if (text.isEmpty()) return;
    ToastRecord record;
    // The key is kept beside the translated text. With no translation installed, qtTrId() gives
    // back the key itself, and that is shown.
    record.key = is_translation_key(text) ? text : QString();
    // Translated at the moment of showing, so a language switch since the call is honoured.
    record.text = record.key.isEmpty() ? text : qtTrId(record.key.toUtf8().constData());
    record.type = type;
    record.icon = icon;
    record.extra = extra;

    // Dropped without a signal or a timer stop: the restart below replaces the old countdown, and
    // listeners get one toast_changed for the swap.
    _drop_toast();
    VxToast* toast = _make_toast();
    toast->setParent(this);
    toast->setZ(TOAST_Z);
    toast->set_text(record.text);
    toast->set_key(record.key);
    toast->set_type(record.type);
    toast->set_icon(record.icon);
    toast->set_extra(record.extra);
    if (!toast->parentItem()) toast->setParentItem(this);
    _toast = toast;
    _toast_log << record;
    _toast_timer.start(extra ? TOAST_LONG_MS : TOAST_MS);
    emit toast_changed();
}

// Builds the toast from the layout when an engine is set and otherwise falls back to a bare
// VxToast, so the log, the timer and the signals work the same. The component is made once and
// reused. One that failed is kept too, so each later toast warns again and comes out bare.
VxToast* VxModal::_make_toast() {
    if (_engine && !_toast_component)
        _toast_component = new QQmlComponent(_engine, QUrl(TOAST_LAYOUT), QQmlComponent::PreferSynchronous, _engine);
    if (_toast_component && _toast_component->isReady()) {
        QObject* object = _toast_component->beginCreate(_engine->rootContext());
        if (auto* toast = qobject_cast<VxToast*>(object)) {
            // Parent first, so the layout's placement bindings see the layer from the start.
            toast->setParentItem(this);
            _toast_component->completeCreate();
            return toast;
        }
        if (object) {
            // beginCreate() must be matched by completeCreate(), even for an object that is thrown
            // away.
            _toast_component->completeCreate();
            delete object;
        }
        qWarning() << "toast layout's root is not a VxToast:" << TOAST_LAYOUT;
    } else if (_toast_component && _toast_component->isError()) {
        qWarning() << "toast layout failed:" << _toast_component->errorString();
    }
    return new VxToast();
}

void VxModal::_drop_toast() {
    if (!_toast) return;
    take_out(_toast);
    // Cleared by hand, since the item lives on until the event loop deletes it and the QPointer
    // would still report a toast.
    _toast = nullptr;
}

void VxModal::hide_toast() {
    _toast_timer.stop();
    if (!_toast) return;
    _drop_toast();
    emit toast_changed();
}

void VxModal::expire_toast() { hide_toast(); }

int VxModal::toast_duration_ms() const { return _toast && _toast_timer.isActive() ? _toast_timer.interval() : -1; }

// --- loading -----------------------------------------------------------------------------------

void VxModal::show_loading() {
    if (_loading) return;
    if (!_mask) {
        _mask = new VxLoadingMask(this);
        _mask->setParent(this);
        _mask->setZ(LOADING_Z);
    }
    _fit(_mask);
    _mask->setVisible(true);
    _loading = true;
    // Counts changes from hidden to shown: show, show, hide, show gives 2.
    ++_loading_shows;
    emit loading_changed();
}

void VxModal::hide_loading() {
    if (!_loading) return;
    _mask->setVisible(false);
    _loading = false;
    emit loading_changed();
}

// --- dialogs -----------------------------------------------------------------------------------

void VxModal::show_dialog(QQuickItem* dialog, const QString& name) {
    if (!dialog) {
        qWarning() << "show_dialog without a dialog, name:" << name;
        return;
    }
    for (const auto& entry : _dialogs)
        if (entry.id == dialog) return; // a dialog is shown once

    // The layer owns it from now on, so a reset or the end of the run frees it too. Entering a
    // live layer attaches and readies it, and a dialog starts its show when it is ready.
    dialog->setParent(this);
    // Z and size are set before the dialog enters, since its show may start inside
    // vx::add_child().
    dialog->setZ(DIALOG_Z);
    _fit(dialog);
    vx::add_child(this, dialog);

    QObject* id = dialog;
    // Leaving the layer and being destroyed can both fire for one dialog; the first drops the
    // entry and the second finds none.
    connect(dialog, &QObject::destroyed, this, [this, id] { _on_dialog_left(id); });
    connect(dialog, &QQuickItem::parentChanged, this, [this, id, dialog](QQuickItem* parent) {
        if (parent == this) return;
        // Moved under another item: that item's owner takes it over.
        if (parent && dialog->parent() == this) dialog->setParent(parent);
        _on_dialog_left(id);
    });
    _dialogs.append({id, dialog, name});
    _dialog_log << name;
    _dialogs_changed();
}

// Searches from the top down, and an empty name matches any entry. With a, b, a on the stack, a
// gives 2, b gives 1, an empty name gives 2 and an unknown name gives -1.
int VxModal::_find_dialog(const QString& name) const {
    for (int i = _dialogs.size() - 1; i >= 0; --i)
        if (name.isEmpty() || _dialogs[i].name == name) return i;
    return -1;
}

void VxModal::close_dialog(const QString& name) {
    const int index = _find_dialog(name);
    if (index < 0) return;
    QQuickItem* node = _dialogs[index].node;
    if (!node) {
        _on_dialog_left(_dialogs[index].id);
        return;
    }
    if (node->metaObject()->indexOfMethod("on_dismiss()") >= 0) {
        // It animates out and frees itself; the stack follows when it is gone.
        QMetaObject::invokeMethod(node, "on_dismiss", Qt::DirectConnection);
        // Until it is gone the dialog still counts as shown, and dialog_names() still lists it.
        return;
    }
    _remove_at_once(index);
}

void VxModal::_remove_at_once(int index) {
    // Taken off the stack and disconnected before it is freed, so its last signals do not notify a
    // second time.
    const DialogEntry entry = _dialogs.takeAt(index);
    if (entry.node) {
        disconnect(entry.node, nullptr, this, nullptr);
        // Freed later: the close may come from one of the dialog's own handlers.
        entry.node->setVisible(false);
        vx::free_node(entry.node);
    }
    _dialogs_changed();
}

void VxModal::_on_dialog_left(QObject* id) {
    for (int i = 0; i < _dialogs.size(); ++i) {
        if (_dialogs[i].id != id) continue;
        const DialogEntry entry = _dialogs.takeAt(i);
        if (entry.node) disconnect(entry.node, nullptr, this, nullptr);
        _dialogs_changed();
        return;
    }
}

void VxModal::_dialogs_changed() {
    emit on_dialog_changed();
    // Read after the first signal: if a listener opens another dialog there, the stack is filled
    // again and this one is not emitted.
    if (_dialogs.isEmpty()) emit on_all_dialog_closed();
}

// An empty name here matches unnamed dialogs only, unlike in close_dialog(), where it means the
// top one.
bool VxModal::is_dialog_show(const QString& name) const {
    for (const auto& entry : _dialogs)
        if (entry.name == name) return true;
    return false;
}

QQuickItem* VxModal::top_dialog() const { return _dialogs.isEmpty() ? nullptr : _dialogs.last().node.data(); }

QStringList VxModal::dialog_names() const {
    QStringList names;
    for (const auto& entry : _dialogs) names << entry.name;
    return names;
}

// --- blockers ----------------------------------------------------------------------------------

void VxModal::add_child(QQuickItem* node) {
    if (!node) return;
    _children.removeAll(nullptr);
    // A node added again is not listed or connected twice, but its z and size are set anew.
    if (!_children.contains(node)) {
        _children << node;
        // Forgotten once its owner moves it elsewhere or frees it.
        connect(node, &QQuickItem::parentChanged, this, [this, node](QQuickItem* parent) {
            if (parent == this) return;
            disconnect(node, nullptr, this, nullptr);
            _children.removeAll(node);
        });
    }
    node->setZ(CHILD_Z);
    _fit(node);
    if (node->parentItem() != this) vx::add_child(this, node);
}
