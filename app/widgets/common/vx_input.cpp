/*
 * Wraps a QML TextEdit, reached by property and method names, and decides when the floating edit
 * menu opens and closes. Setters keep their value in a member as well, so it survives until
 * _ensure_editor builds the edit and applies it. on_input watches presses and releases before the
 * edit does; a long press opens the menu at once, while other releases defer to _menu_check, when
 * the edit's focus and selection are up to date. The menu and the input hold guarded pointers to
 * one another, and either side can end the menu: _close_menu from here, notify_menu_closed from
 * there.
 */
#include "widgets/common/vx_input.h"

#include "addons/modal/vx_modal.h"
#include "engine/vx_layout_loader.h"
#include "widgets/common/vx_input_context_menu.h"
#include "widgets/common/vx_theme.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QLineF>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

namespace {

// persistentSelection keeps the selection when the focus leaves the edit, for instance while the
// menu is used. The placeholder also hides during input-method composition, when length is still 0
// but preeditText is not.
const char* kEditor = R"(
import QtQuick
TextEdit {
    property string placeholder_text
    property color placeholder_color
    textFormat: TextEdit.PlainText
    wrapMode: TextEdit.Wrap
    selectByMouse: true
    persistentSelection: true
    Text {
        anchors.fill: parent
        text: parent.placeholder_text
        visible: parent.length === 0 && parent.preeditText.length === 0
        color: parent.placeholder_color
        font: parent.font
        wrapMode: Text.Wrap
    }
}
)";

// Holds the replaceable clock behind set_clock. The default timer starts at the first call; that
// is enough, because the readings are used for differences alone.
std::function<qint64()>& clock_fn() {
    static std::function<qint64()> fn = [] {
        static QElapsedTimer since_start = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }();
        return since_start.elapsed();
    };
    return fn;
}

// TextEdit.remove returns nothing: a return argument would make the call fail.
void remove_selection(QQuickItem* editor) {
    QMetaObject::invokeMethod(editor, "remove", Q_ARG(int, editor->property("selectionStart").toInt()),
                              Q_ARG(int, editor->property("selectionEnd").toInt()));
}

// Compiles the editor's QML once per engine. The component is a child of its engine and dies with
// it; the QPointer then reads null, so a new engine at the same address gets a component of its
// own.
QQmlComponent* editor_component(QQmlEngine* engine) {
    static QHash<QQmlEngine*, QPointer<QQmlComponent>> cache;
    auto& slot = cache[engine];
    if (!slot) {
        slot = new QQmlComponent(engine, engine);
        slot->setData(kEditor, QUrl(QStringLiteral("qrc:/widgets/common/vx_input_editor.qml")));
    }
    return slot;
}

} // namespace

VxInput::VxInput(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {
    _color = VxTheme::inst()->text();
    setFlag(ItemIsFocusScope, true);
    set_input_enabled(true);
}

VxInput::~VxInput() {
    // Qt Quick unparents the child items after this body has run, and the text edit then loses
    // the focus: nothing of that may reach this half-destroyed input.
    if (_editor) QObject::disconnect(_editor, nullptr, this, nullptr);
    // Silences this input's own signals too, so that dismissing the menu below cannot call
    // listeners.
    QObject::disconnect(this, nullptr, this, nullptr);
    _menu_open = false;
    if (_menu) _menu->dismiss();
    _menu = nullptr;
}

void VxInput::set_clock(std::function<qint64()> clock) {
    // An empty function is ignored and the current clock stays, since calling an empty
    // std::function throws.
    if (clock) clock_fn() = std::move(clock);
}

// By now QML has assigned the initial properties, so the edit starts with them.
void VxInput::componentComplete() {
    QQuickItem::componentComplete();
    _ensure_editor();
}

// Safe to call repeatedly: it returns at once when the edit exists. Inputs made from C++ may get
// here through set_text or grab_focus instead of componentComplete. If building fails, _editor
// stays null, the accessors return empty values, and the next call tries again.
void VxInput::_ensure_editor() {
    if (_editor) return;
    QQmlEngine* engine = qmlEngine(this);
    if (!engine) engine = VxLayoutLoader::inst().engine();
    QQmlComponent* component = editor_component(engine);
    QObject* object = component->create(qmlContext(this) ? qmlContext(this) : engine->rootContext());
    _editor = qobject_cast<QQuickItem*>(object);
    if (!_editor) {
        delete object;
        qWarning().noquote() << "VxInput: the text edit cannot be built:" << component->errorString();
        return;
    }
    // The edit's lifetime belongs to the QObject parent set below, not to the JavaScript garbage
    // collector.
    QQmlEngine::setObjectOwnership(_editor, QQmlEngine::CppOwnership);
    _editor->setParent(this);
    _editor->setParentItem(this);
    _editor->setSize(size());
    // Everything set before the edit existed is handed over from here on.
    QFont font(VxTheme::inst()->font_family());
    font.setPixelSize(_font_size);
    _editor->setProperty("font", font);
    _editor->setProperty("color", _color);
    _editor->setProperty("selectionColor", VxTheme::inst()->accent_soft());
    _editor->setProperty("selectedTextColor", VxTheme::inst()->text());
    _editor->setProperty("placeholder_color", VxTheme::inst()->text_disabled());
    _editor->setProperty("placeholder_text", _placeholder);
    _editor->setProperty("readOnly", _read_only);
    // The edit is known here just as a QQuickItem, so its textChanged signal has to be connected
    // by name.
    connect(_editor, SIGNAL(textChanged()), this, SIGNAL(text_changed()));
    // Typing, pasting or any other change of the text closes the menu.
    connect(this, &VxInput::text_changed, this, &VxInput::_close_menu);
    connect(_editor, &QQuickItem::activeFocusChanged, this, [this](bool focused) {
        if (!focused) _close_menu();
        emit focus_changed(focused);
    });
}

// --- properties ------------------------------------------------------------------------------------

QString VxInput::text() const { return _editor ? _editor->property("text").toString() : QString(); }

void VxInput::set_text(const QString& text) {
    _ensure_editor();
    // An equal text is not written again.
    if (_editor && text != this->text()) _editor->setProperty("text", text);
}

void VxInput::set_placeholder_text(const QString& text) {
    _placeholder = text;
    if (_editor) _editor->setProperty("placeholder_text", text);
    emit look_changed();
}

void VxInput::set_font_size(int size) {
    // QFont needs a pixel size above zero, so other values leave the old size in place.
    if (size <= 0) return;
    _font_size = size;
    if (_editor) {
        QFont font = _editor->property("font").value<QFont>();
        font.setPixelSize(size);
        _editor->setProperty("font", font);
    }
    emit look_changed();
}

void VxInput::set_color(const QColor& color) {
    _color = color;
    if (_editor) _editor->setProperty("color", color);
    emit look_changed();
}

void VxInput::set_read_only(bool on) {
    _read_only = on;
    if (_editor) _editor->setProperty("readOnly", on);
    emit look_changed();
}

void VxInput::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
    QQuickItem::geometryChange(new_geometry, old_geometry);
    // The edit has no anchors and follows the input's size through this call. Geometry can change
    // before the edit is built.
    if (_editor) _editor->setSize(new_geometry.size());
}

// --- the text edit ---------------------------------------------------------------------------------

bool VxInput::has_focus() const { return _editor && _editor->hasActiveFocus(); }

void VxInput::grab_focus() {
    _ensure_editor();
    if (_editor) _editor->forceActiveFocus();
}

// Without a selection both properties hold the same position.
bool VxInput::has_selection() const {
    return _editor && _editor->property("selectionStart").toInt() != _editor->property("selectionEnd").toInt();
}

QString VxInput::selected_text() const { return _editor ? _editor->property("selectedText").toString() : QString(); }

VxInput::Selection VxInput::selection() const {
    Selection s;
    if (!has_selection()) return s;
    const QString t = text();
    auto to_line_column = [&t](int pos, int& line, int& column) {
        pos = qBound(0, pos, int(t.size()));
        const int before = int(t.left(pos).count(QLatin1Char('\n')));
        // (lastIndexOf from -1 would search from the end of the text.)
        const int line_start = pos > 0 ? int(t.lastIndexOf(QLatin1Char('\n'), pos - 1)) + 1 : 0;
        line = before;
        column = pos - line_start;
    };
    to_line_column(_editor->property("selectionStart").toInt(), s.from_line, s.from_column);
    to_line_column(_editor->property("selectionEnd").toInt(), s.to_line, s.to_column);
    return s;
}

int VxInput::_position_of(int line, int column) const {
    const QString t = text();
    int pos = 0;
    for (int l = 0; l < line; ++l) {
        const int next = t.indexOf(QLatin1Char('\n'), pos);
        if (next < 0) return int(t.size());
        pos = next + 1;
    }
    int line_end = t.indexOf(QLatin1Char('\n'), pos);
    if (line_end < 0) line_end = int(t.size());
    return qMin(pos + qMax(0, column), line_end);
}

void VxInput::select_lines(const Selection& s) {
    // An invalid selection leaves the present one alone.
    if (!_editor || !s.is_valid()) return;
    QMetaObject::invokeMethod(_editor, "select", Q_ARG(int, _position_of(s.from_line, s.from_column)),
                              Q_ARG(int, _position_of(s.to_line, s.to_column)));
}

void VxInput::select_all() {
    if (_editor) QMetaObject::invokeMethod(_editor, "selectAll");
}

void VxInput::deselect() {
    if (_editor) QMetaObject::invokeMethod(_editor, "deselect");
}

void VxInput::copy_selection() {
    if (has_selection()) QGuiApplication::clipboard()->setText(selected_text());
}

void VxInput::cut_selection() {
    // readOnly stops the user's typing but not a call to remove, so it is checked here.
    if (!has_selection() || _read_only) return;
    // Copied first, because the selected text is gone after the removal.
    QGuiApplication::clipboard()->setText(selected_text());
    remove_selection(_editor);
}

void VxInput::paste_clipboard() {
    if (!_editor || _read_only) return;
    const QString pasted = QGuiApplication::clipboard()->text();
    // Returning here keeps the selection when the clipboard has no text to replace it with.
    if (pasted.isEmpty()) return;
    if (has_selection()) remove_selection(_editor);
    // The cursor is read after the removal, which has moved it. Pasting "X" over offsets 1 to 4 of
    // "hello" leaves "ho" with the cursor at 1, then gives "hXo".
    QMetaObject::invokeMethod(_editor, "insert", Q_ARG(int, _editor->property("cursorPosition").toInt()),
                              Q_ARG(QString, pasted));
}

QRectF VxInput::scene_rect() const { return mapRectToScene(QRectF(0, 0, width(), height())); }

// --- pointer ---------------------------------------------------------------------------------------

bool VxInput::on_input(const VxInputEvent& event) {
    if (event.type == VxInputEvent::Cancel) {
        _pressing = false;
        _press_closed_menu = false;
        return false;
    }
    if (event.type != VxInputEvent::Press && event.type != VxInputEvent::Release) return false;
    if (!event.is_touch && event.button != Qt::LeftButton) return false;
    if (!scene_rect().contains(event.scene_position)) return false; // a release outside included

    if (event.type == VxInputEvent::Press) {
        // Remembering that this press closed the menu keeps its release from opening it again as a
        // tap or long press.
        if (_menu_open) {
            _close_menu();
            _press_closed_menu = true;
        }
        // The router runs before the text edit sees the press, so this is the focus before it.
        _focus_before_press = has_focus();
        _pressing = true;
        _press_time = clock_fn()();
        _press_pos = event.scene_position;
        return false;
    }

    // A release counts only after a press seen inside the input and not cancelled since.
    if (!_pressing) return false;
    // The distance is in scene units. A release after 350 ms and 12 units is a long press; after
    // 350 ms and 25 units it goes to _menu_check instead. DRAG_THRESHOLD matters just when the
    // press closed a menu: a drag past it may reopen the menu for the selection, a plain tap may
    // not.
    const double moved = QLineF(_press_pos, event.scene_position).length();
    const bool drag = moved > DRAG_THRESHOLD;
    if (_press_closed_menu) {
        if (drag && has_selection()) {
            _pending_tap = false;
            // Deferred until the edit has handled the release and updated its selection. The
            // guarded pointer covers an input destroyed in the meantime.
            run_after_event([self = QPointer<VxInput>(this)] {
                if (self) self->_menu_check();
            });
        }
    } else if (moved <= MAX_LONG_PRESS_MOVE && clock_fn()() - _press_time >= LONG_PRESS_MS) {
        if (!_menu_open) _open_menu();
    } else {
        // The first tap into an unfocused input thus just gives it the focus.
        _pending_tap = _focus_before_press;
        run_after_event([self = QPointer<VxInput>(this)] {
            if (self) self->_menu_check();
        });
    }
    _pressing = false;
    _press_closed_menu = false;
    return false;
}

// Runs after the release. A tap into an already focused input opens the menu even with nothing
// selected; otherwise a selection is required. The focus is tested again because it may have gone
// since the press. _pending_tap is cleared on each path, so it serves one release.
void VxInput::_menu_check() {
    if (_menu_open) {
        _pending_tap = false;
        return;
    }
    if (_pending_tap && has_focus()) _open_menu();
    else if (selection().is_valid()) _open_menu();
    _pending_tap = false;
}

// --- the menu --------------------------------------------------------------------------------------

QQuickItem* VxInput::_scene_root() const {
    // Prefers the parent of the modal layer when that layer is in the same window, then the
    // window's content item. Without a window it climbs to the topmost ancestor.
    QQuickWindow* w = window();
    VxModal* modal = VxModal::inst();
    if (w && modal->window() == w && modal->parentItem()) return modal->parentItem();
    if (w) return w->contentItem();
    QQuickItem* top = const_cast<VxInput*>(this);
    while (top->parentItem()) top = top->parentItem();
    return top;
}

void VxInput::_open_menu() {
    if (_menu) {
        _menu->dismiss();
        _menu = nullptr;
    }
    // Taken before the menu is shown, so that the menu can restore this selection if using it
    // disturbs the focus.
    const bool selected = has_selection();
    const Selection s = selection();
    QQuickItem* built = VxLayoutLoader::of(qmlEngine(this)).instantiate(MENU_LAYOUT);
    auto* menu = qobject_cast<VxInputContextMenu*>(built);
    if (!menu) {
        // The layout may have produced an item of another type, which nobody else would free.
        delete built;
        qWarning().noquote() << "VxInput: the edit menu cannot be built";
        return;
    }
    menu->setup(this, selected, !text().isEmpty(), s.from_line, s.from_column, s.to_line, s.to_column);
    _menu = menu;
    _menu_open = true;
    if (_in_dialog) {
        // The modal layer sizes what it shows to itself; the menu sits in a holder that takes
        // no input, so only the menu stops presses.
        auto* holder = new QQuickItem();
        holder->setObjectName(QStringLiteral("VxInputMenuHolder"));
        menu->setParent(holder); // freed with the holder
        vx::add_child(holder, menu);
        menu->set_host(holder);
        VxModal::inst()->show_dialog(holder);
    } else {
        vx::add_child(_scene_root(), menu);
    }
    // The menu has its parent by now, which it needs to convert this rectangle to its own units.
    menu->position_above(scene_rect());
    emit menu_changed();
}

void VxInput::_close_menu() {
    if (!_menu_open) return;
    // Cleared before dismissing, so a nested call, for example from a focus change, stops at the
    // guard above. dismiss does not report back, so menu_changed is emitted here.
    _menu_open = false;
    if (_menu) _menu->dismiss();
    _menu = nullptr;
    emit menu_changed();
}

void VxInput::notify_menu_closed(VxInputContextMenu* menu) {
    // A late report from a menu that has since been replaced must not clear the current one.
    if (menu != _menu) return;
    _menu_open = false;
    _menu = nullptr;
    emit menu_changed();
}

bool VxInput::is_point_in_menu(const QPointF& scene_point) const {
    if (!_menu_open || !_menu) return false;
    return _menu->mapRectToScene(QRectF(0, 0, _menu->width(), _menu->height())).contains(scene_point);
}

VxInputContextMenu* VxInput::get_current_menu() const { return _menu; }

// The menu hangs under the scene root or the modal layer, not under this input, so it would not
// leave along with it.
void VxInput::on_detach() { _close_menu(); }
