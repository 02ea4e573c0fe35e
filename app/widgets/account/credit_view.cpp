/*
 * Shows either the wallet balance or a fixed price as a whole number beside a coin. Both modes end
 * in _show(), which writes the label and announces the new text. The wallet connection lives from
 * attach to detach, while on_ready() does the first display itself, so a balance that changed
 * before the label was found is not lost. The mode is read when attaching, so it has to be set
 * before that.
 */
#include "widgets/account/credit_view.h"

#include "scripts/data/account_info.h"
#include "scripts/vx_context.h"
#include "widgets/common/vx_label.h"
#include "widgets/common/vx_skin.h"

#include <cmath>

CreditView::CreditView(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {}

void CreditView::componentComplete() {
    QQuickItem::componentComplete();
    if (!vx::has_named_child(this, QStringLiteral("LabelAmount"))) vx::build_skin(this, SKIN_RES);
}

// "%.0f" rounds instead of cutting off: 12.7 would print as "13".
QString CreditView::format_amount(double amount) { return QString::asprintf("%.0f", amount); }

QString CreditView::shown_text() const { return _label ? _label->text() : QString(); }

void CreditView::set_price(int amount) {
    _price = amount;
    // In wallet mode the price is stored but not shown, so it cannot replace the balance on the
    // label.
    if (is_ready() && is_price) _show(amount);
    emit settings_changed();
}

void CreditView::set_coin_color(const QColor& color) {
    _coin_color = color;
    if (is_ready() && _coin) _coin->setProperty("color", color);
    emit settings_changed();
}

void CreditView::set_label_color(const QColor& color) {
    _label_color = color;
    if (is_ready() && _label) _label->set_color(color);
    emit settings_changed();
}

void CreditView::set_font_size(int size) {
    _font_size = size;
    // Before ready the label keeps the size of the layout.
    if (is_ready() && _label) _label->set_font_size(size);
    emit settings_changed();
}

void CreditView::on_attach() {
    if (is_price) return;
    AccountInfo* account = VxContext::inst()->account_info;
    if (account) _wallet = connect(account, &AccountInfo::on_wallet_changed, this, &CreditView::_show_balance);
}

// In price mode the handle is empty and disconnecting it does nothing.
void CreditView::on_detach() { disconnect(_wallet); }

void CreditView::on_ready() {
    _coin = vx::find_node<QQuickItem>(this, QStringLiteral("TextureCoin"));
    _label = vx::find_node<VxLabel>(this, QStringLiteral("LabelAmount"));
    if (_label) {
        _label->set_bold(bold);
        _label->set_color(_label_color);
    }
    if (_coin) _coin->setProperty("color", _coin_color);
    if (is_price)
        _show(_price);
    else
        _show_balance();
}

void CreditView::_show_balance() {
    AccountInfo* account = VxContext::inst()->account_info;
    // Truncating first keeps a balance of 12.7 at "12", so the view does not show a credit the
    // user lacks; without an account it shows 0.
    _show(account ? std::trunc(account->credits()) : 0.0);
}

void CreditView::_show(double amount) {
    if (!_label) return;
    _label->set_text(format_amount(amount));
    emit shown_text_changed();
}
