/*
 * Shows the edit buttons above a VxInput and carries out their actions on it. The input calls
 * setup with a snapshot of its selection, adds the menu to the scene and then calls
 * position_above, which places it a frame later. Copy, cut and paste first restore that snapshot,
 * act through the input and close; select all keeps the menu open with a new snapshot. close_menu
 * tells the input and then dismisses, while dismiss alone is for an input that already knows.
 */
#include "widgets/common/vx_input_context_menu.h"

#include <QQuickWindow>

#include "engine/vx_frame_clock.h"
#include "widgets/common/vx_abstract_button.h"
#include "widgets/common/vx_button_group.h"

#include <QMouseEvent>
#include <QTouchEvent>

VxInputContextMenu::VxInputContextMenu(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {
    setZ(100);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
    setActiveFocusOnTab(false);
    // The menu stands on its lower edge, so a change of height has to move its top.
    connect(this, &QQuickItem::heightChanged, this, &VxInputContextMenu::_place);
}

VxInputContextMenu::~VxInputContextMenu() {
    // The callback captures this and must not outlive the menu.
    if (_place_callback) VxFrameClock::inst().remove_callback(_place_callback);
}

VxAbstractButton* VxInputContextMenu::_button(const char* name) const {
    return vx::find_node<VxAbstractButton>(this, QString::fromLatin1(name));
}

void VxInputContextMenu::setup(VxInput* input, bool has_selection, bool has_text, int from_line,
                               int from_column, int to_line, int to_column) {
    _target = input;
    _has_selection = has_selection;
    _has_text = has_text;
    _selection = {from_line, from_column, to_line, to_column};
    // Before the menu is ready the values are just stored, and on_ready updates the buttons from
    // them.
    if (is_ready()) _update_buttons();
}

void VxInputContextMenu::on_ready() {
    struct Action {
        const char* name;
        void (VxInputContextMenu::*slot)();
    };
    for (const Action& a : {Action{"BtnCopy", &VxInputContextMenu::on_copy}, Action{"BtnCut", &VxInputContextMenu::on_cut},
                            Action{"BtnPaste", &VxInputContextMenu::on_paste},
                            Action{"BtnSelectAll", &VxInputContextMenu::on_select_all}}) {
        // A button that the layout does not have is skipped.
        if (VxAbstractButton* button = _button(a.name)) connect(button, &VxAbstractButton::pressed, this, a.slot);
    }
    _update_buttons();
}

void VxInputContextMenu::_update_buttons() {
    if (VxAbstractButton* b = _button("BtnCopy")) b->setVisible(_has_selection);
    if (VxAbstractButton* b = _button("BtnCut")) b->setVisible(_has_selection);
    if (VxAbstractButton* b = _button("BtnPaste")) b->setVisible(true);
    if (VxAbstractButton* b = _button("BtnSelectAll")) b->setVisible(_has_text);
}

void VxInputContextMenu::position_above(const QRectF& input_scene_rect) {
    // A newer request replaces one still waiting for its frame.
    if (_place_callback) VxFrameClock::inst().remove_callback(_place_callback);
    // One frame on, the row has laid out its buttons and the menu knows its size.
    _place_callback = VxFrameClock::inst().add_callback(this, [this, input_scene_rect](double) {
        // Removes itself, so it runs once; an id of 0 means that no placement is waiting.
        VxFrameClock::inst().remove_callback(_place_callback);
        _place_callback = 0;
        // The input's corner in the parent's units (the canvas's design units); the menu's
        // height and the gap are in those same units.
        _corner = parentItem() ? parentItem()->mapFromScene(input_scene_rect.topLeft()) : input_scene_rect.topLeft();
        _placed = true;
        _place();
    });
    VxFrameClock::inst().wake();
}

void VxInputContextMenu::_place() {
    // Until the first placement _corner means nothing, so height changes are ignored. With the
    // corner at y = 200 and a height of 60, the top goes to 140 - GAP.
    if (_placed) setPosition(_corner - QPointF(0, height() + GAP));
}

// Pressing a button may have cost the input its focus or selection. The focus comes back first,
// then the recorded lines, if there were any.
void VxInputContextMenu::_restore_selection() {
    if (!_target) return;
    _target->grab_focus();
    if (_selection.is_valid()) _target->select_lines(_selection);
}

void VxInputContextMenu::on_copy() {
    _restore_selection();
    if (_target && _target->has_selection()) _target->copy_selection();
    close_menu();
}

void VxInputContextMenu::on_cut() {
    _restore_selection();
    // The cut changes the text, which already makes the input dismiss this menu; close_menu below
    // then returns at once.
    if (_target && _target->has_selection()) _target->cut_selection();
    close_menu();
}

void VxInputContextMenu::on_paste() {
    _restore_selection();
    if (_target) _target->paste_clipboard();
    close_menu();
}

void VxInputContextMenu::on_select_all() {
    if (!_target) return;
    _target->grab_focus();
    _target->select_all();
    // An empty text leaves nothing selected, which hides copy, cut and select all.
    const bool selected = !_target->selected_text().isEmpty();
    _has_selection = selected;
    _has_text = selected;
    _selection = selected ? _target->selection() : VxInput::Selection{};
    _update_buttons();
    // Other buttons may be visible now, so the menu is placed again after the next layout.
    position_above(_target->scene_rect());
}

void VxInputContextMenu::close_menu() {
    if (_closed) return;
    // Reported first, so the input drops its pointer before the menu is taken down.
    if (_target) _target->notify_menu_closed(this);
    dismiss();
}

void VxInputContextMenu::dismiss() {
    if (_closed && !host()->parentItem()) return;
    _closed = true;
    // In a dialog the input has set the holder as host; the menu is its child and goes with it.
    QQuickItem* carrier = host();
    carrier->setVisible(false);
    vx::free_node(carrier);
}

// Takes a point in the menu's own coordinates. Releases within the button row are left to the
// buttons, gaps between them included.
void VxInputContextMenu::_release_at(const QPointF& local) {
    QQuickItem* row = vx::find_node<QQuickItem>(this, QStringLiteral("Buttons"));
    const bool on_buttons = row && row->mapRectToItem(this, QRectF(0, 0, row->width(), row->height())).contains(local);
    if (on_buttons) return;
    // A tap beside the buttons: the selection goes and the menu closes.
    if (_target) _target->deselect();
    close_menu();
}

// Accepting the press brings the matching release to this item.
void VxInputContextMenu::mousePressEvent(QMouseEvent* event) { event->accept(); }

void VxInputContextMenu::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    _release_at(event->position());
}

void VxInputContextMenu::touchEvent(QTouchEvent* event) {
    event->accept();
    // Acts when the last finger lifts, not for a finger lifted while others stay down.
    if (event->type() != QEvent::TouchEnd) return;
    for (const QEventPoint& point : event->points())
        if (point.state() == QEventPoint::Released) {
            _release_at(point.position());
            // One point is enough, as handling it may already have closed the menu.
            break;
        }
}
