/*
 * Prefills a text field from the shared info, focuses it once the event loop runs again and
 * returns the text through the info's submit callback. The nodes are filled before the base's
 * on_ready runs, and the buttons are connected after it.
 */
#include "widgets/dialog/dialog_input.h"

#include "widgets/common/vx_abstract_button.h"
#include "widgets/common/vx_input.h"
#include "widgets/common/vx_label.h"

DialogInput::DialogInput(QQuickItem* parent) : VxDialogBase(parent) {}

void DialogInput::on_ready() {
    _title = vx::find_node<VxLabel>(this, QStringLiteral("LabelTitle"));
    _input = vx::find_node<VxInput>(this, QStringLiteral("Input"));
    _btn_confirm = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnConfirm"));
    _btn_close = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnClose"));
    if (_info) {
        if (_title) _title->set_text(_info->title);
        if (_input) {
            _input->set_text(_info->content);
            if (!_info->params.isEmpty()) {
                // The parameter is a translation id, not the text to show. A missing one clears
                // the placeholder; with no params at all, the layout's own placeholder stays.
                const QString key = _info->params.value(QStringLiteral("placeholder")).toString();
                _input->set_placeholder_text(key.isEmpty() ? QString() : qtTrId(key.toUtf8().constData()));
            }
        }
    }
    VxDialogBase::on_ready();
    if (_btn_confirm) connect(_btn_confirm, &VxAbstractButton::pressed, this, &DialogInput::_confirm);
    if (_btn_close) connect(_btn_close, &VxAbstractButton::pressed, this, [this] { _on_close(CLOSE); });
    QPointer<DialogInput> self(this);
    QMetaObject::invokeMethod(this, [self] {
        if (self) self->_focus_input();
    }, Qt::QueuedConnection);
}

void DialogInput::_focus_input() {
    if (!_input) return;
    _input->grab_focus();
    _input->deselect();
    // The caret at the end of the last line.
    if (QQuickItem* editor = _input->editor()) editor->setProperty("cursorPosition", _input->text().size());
}

void DialogInput::_confirm() {
    if (is_closing()) return;
    // Read before the close starts, so the callback gets the text as it stood at the tap. Without
    // an input node it gets an empty string.
    const QString text = _input ? _input->text() : QString();
    _on_close(CLOSE);
    if (_info) _info->run_submit(text);
}
