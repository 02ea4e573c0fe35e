/*
 * Copies the header's stored values into the named nodes of its layout and turns a press of the
 * more button into a route push. The setters store a value and emit changed at once, but leave the
 * nodes alone until the header is ready; on_ready then wires the button and applies what was set
 * before.
 */
#include "widgets/home/home_section_header.h"

#include "prefab/vx_route.h"
#include "widgets/common/vx_label.h"
#include "widgets/vx_button/vx_btn_base.h"

HomeSectionHeader::HomeSectionHeader(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {}

void HomeSectionHeader::set_left_icon(const QUrl& texture) {
    _left_icon = texture;
    emit changed();
    if (is_ready()) _apply();
}

void HomeSectionHeader::set_title(const QString& text) {
    _title = text;
    emit changed();
    if (is_ready()) _apply();
}

void HomeSectionHeader::set_subtitle(const QString& text) {
    _subtitle = text;
    emit changed();
    if (is_ready()) _apply();
}

void HomeSectionHeader::set_show_right(bool on) {
    _show_right = on;
    emit changed();
    if (is_ready()) _apply();
}

QString HomeSectionHeader::more_text() { return qtTrId("LOC_MORE").remove(QStringLiteral("...")); }

void HomeSectionHeader::on_ready() {
    _btn = findChild<VxBtnBase*>(QStringLiteral("BtnMore"));
    if (_btn) {
        // The name is copied here, once, so it has to be set before the header becomes ready.
        _btn->set_btn_name(right_btn_name);
        connect(_btn, &VxAbstractButton::pressed, this, &HomeSectionHeader::on_more);
    }
    if (auto* more = findChild<VxLabel*>(QStringLiteral("LabelMore"))) more->set_text(more_text());
    _apply();
}

// Writes the whole state, whichever setter made the call. Nodes are looked up by name and a
// missing one is skipped; an empty icon URL or subtitle hides its node.
void HomeSectionHeader::_apply() {
    if (QObject* icon = findChild<QObject*>(QStringLiteral("TextureLeftIcon"))) {
        icon->setProperty("source", _left_icon);
        icon->setProperty("visible", !_left_icon.isEmpty());
    }
    if (auto* t = findChild<VxLabel*>(QStringLiteral("LabelTitle"))) t->set_text(_title);
    if (auto* s = findChild<VxLabel*>(QStringLiteral("LabelSubtitle"))) {
        s->set_text(_subtitle);
        s->setVisible(!_subtitle.isEmpty());
    }
    if (_btn) _btn->setVisible(_show_right);
}

void HomeSectionHeader::on_more() {
    if (need_params) {
        if (right_btn_params.isEmpty()) return;
        VxRoute::inst()->push(page, right_btn_params);
        return;
    }
    VxRoute::inst()->push(page, {{QStringLiteral("origin_data"), origin_data}});
}
