#pragma once

#include "engine/vx_node.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QPropertyAnimation;
class VxAbstractButton;
class VxInput;
class VxLabel;

// The restyle's own background text: a switch, and under it a text field that unfolds while the
// switch is on (on a tablet it just shows). A tap on the field opens the text dialog. Nodes:
// `Bg` (tinted nine-patch: `source`, `tint`), `SwitchIcon` (`source`), `SwitchLabel`,
// `BtnSwitch` (toggle), `BtnInput`, `GreyLine`, `InputBox` (folds by its `minimum_height`),
// `Input` (VxInput).
class ImgInputWidget : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool is_ipad READ is_ipad WRITE set_is_ipad NOTIFY settings_changed)
    Q_PROPERTY(bool editable READ editable WRITE set_editable NOTIFY settings_changed)
    Q_PROPERTY(bool active READ active WRITE set_active NOTIFY active_changed)

public:
    explicit ImgInputWidget(QQuickItem* parent = nullptr);

    bool is_ipad() const { return _is_ipad; }
    void set_is_ipad(bool on) { _is_ipad = on; emit settings_changed(); }
    bool editable() const { return _editable; }
    void set_editable(bool on);
    bool active() const { return _active; }
    // From outside too (the photo view switches it off for a plain photo); the switch button
    // keeps its own state.
    void set_active(bool on);

    Q_INVOKABLE QString get_input_txt() const;
    // Puts text into the field (what the text dialog confirms).
    void set_input_txt(const QString& text);

    void on_ready() override;

signals:
    void settings_changed();
    void active_changed();

private:
    void _apply_look();
    void _update_input_visibility(bool animated);
    void _open_input_dialog();

    bool _is_ipad = false;
    bool _editable = true;
    bool _active = false;
    QPointer<QQuickItem> _bg;
    QPointer<QQuickItem> _switch_icon;
    QPointer<VxLabel> _switch_label;
    QPointer<VxAbstractButton> _btn_switch;
    QPointer<VxAbstractButton> _btn_input;
    QPointer<QQuickItem> _grey_line;
    QPointer<QQuickItem> _input_box;
    QPointer<VxInput> _input;
    QPointer<QPropertyAnimation> _tween;
};
