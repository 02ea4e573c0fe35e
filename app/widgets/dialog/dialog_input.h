#pragma once

#include "widgets/dialog/vx_dialog_base.h"

#include <QPointer>

class VxAbstractButton;
class VxInput;
class VxLabel;

// A title, a multi-line text input and a confirm button; it returns the text. The info gives the
// title, the starting text (`content`) and, in `params`, an optional "placeholder" key. Confirm
// closes with CLOSE and hands the text to `on_submit` at once (not after the hide); the close
// button returns nothing. Nodes: `LabelTitle`, `Input` (VxInput), `BtnConfirm`, `BtnClose`.
class DialogInput : public VxDialogBase {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit DialogInput(QQuickItem* parent = nullptr);

    VxInput* input() const { return _input; }
    void on_ready() override;

private:
    void _focus_input();
    void _confirm();

    QPointer<VxLabel> _title;
    QPointer<VxInput> _input;
    QPointer<VxAbstractButton> _btn_confirm;
    QPointer<VxAbstractButton> _btn_close;
};
