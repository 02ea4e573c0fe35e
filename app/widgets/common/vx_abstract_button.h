#pragma once

#include "engine/vx_node.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include "widgets/common/vx_button_group.h"

// The plain button every button kind of the app is built on: a node that takes the pointer
// press itself and reports it. A click is a release over the button after a press on it; a drag
// that the input router hands to a list cancels the press (the grab is cleared), so no click
// follows. As a toggle button, a click flips `button_pressed`; in a button group only one button
// is pressed, and a click on the pressed one does nothing unless the group allows unpressing.
//
// Subclasses react in on_press() and on_toggle(); the signals follow the virtuals.
class VxAbstractButton : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool toggle_mode READ toggle_mode WRITE set_toggle_mode NOTIFY toggle_mode_changed)
    Q_PROPERTY(bool button_pressed READ button_pressed WRITE set_button_pressed NOTIFY toggled)
    Q_PROPERTY(bool disabled READ disabled WRITE set_disabled NOTIFY disabled_changed)
    Q_PROPERTY(bool is_down READ is_down NOTIFY down_changed)
    Q_PROPERTY(VxButtonGroup* button_group READ button_group WRITE set_button_group NOTIFY button_group_changed)

public:
    explicit VxAbstractButton(QQuickItem* parent = nullptr);
    ~VxAbstractButton() override;

    bool toggle_mode() const { return _toggle_mode; }
    void set_toggle_mode(bool on);
    // The toggle state. Set from code it counts as a switch (on_toggle and `toggled` run) but not
    // as a click.
    bool button_pressed() const { return _button_pressed; }
    void set_button_pressed(bool on);
    bool disabled() const { return _disabled; }
    void set_disabled(bool disabled);
    // Held down right now.
    bool is_down() const { return _down; }
    // Shown pressed: held down, or switched on as a toggle button.
    bool is_pressed_look() const { return _down || (_toggle_mode && _button_pressed); }
    VxButtonGroup* button_group() const { return _group; }
    void set_button_group(VxButtonGroup* group);

    // What a click does, for code that acts like a tap (the radio group's change_active_index).
    Q_INVOKABLE void click();

signals:
    void button_down();
    void button_up();
    // A click (also on a toggle button, after its switch).
    void pressed();
    void toggled(bool on);
    void toggle_mode_changed();
    void disabled_changed();
    void down_changed();
    void button_group_changed();

protected:
    virtual void on_press() {}
    virtual void on_toggle(bool on) { Q_UNUSED(on) }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void touchUngrabEvent() override;

private:
    friend class VxButtonGroup;
    void _set_down(bool down);
    void _apply_toggle(bool on);

    bool _toggle_mode = false;
    bool _button_pressed = false;
    bool _disabled = false;
    bool _down = false;
    QPointer<VxButtonGroup> _group;
};
