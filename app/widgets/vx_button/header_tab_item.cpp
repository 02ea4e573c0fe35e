/*
 * Draws a header tab whose colours follow its pressed state, and ties several tabs into one
 * exclusive group. Content and state are applied separately: the setters refresh icon and title
 * once the tab is ready, a toggle refreshes only colours.
 */
#include "widgets/vx_button/header_tab_item.h"

#include "widgets/common/vx_label.h"
#include "widgets/common/vx_skin.h"
#include "widgets/common/vx_button_group.h"
#include "widgets/vx_button/bg_border.h"

HeaderTabItem::HeaderTabItem(QQuickItem* parent) : VxBtnBase(parent) {}

void HeaderTabItem::componentComplete() {
    VxBtnBase::componentComplete();
    if (!vx::has_named_child(this, QStringLiteral("LabelTitle"))) vx::build_skin(this, SKIN_RES);
}

void HeaderTabItem::on_ready() {
    _border = vx::find_node<BgBorder>(this, QStringLiteral("BgBorder"));
    _icon = vx::find_node<QQuickItem>(this, QStringLiteral("TextureIcon"));
    _title = vx::find_node<VxLabel>(this, QStringLiteral("LabelTitle"));
    _apply();
    _apply_state();
}

void HeaderTabItem::set_icon_img(const QUrl& img) {
    _icon_img = img;
    if (is_ready()) _apply();
    emit content_changed();
}

void HeaderTabItem::set_content(const QString& content) {
    _content = content;
    if (is_ready()) _apply();
    emit content_changed();
}

void HeaderTabItem::_apply() {
    if (_icon) _icon->setProperty("source", _icon_img);
    if (_title) _title->set_text(_content);
}

void HeaderTabItem::on_toggle(bool on) {
    Q_UNUSED(on)
    _apply_state();
}

// Reads the state from the button, not from a parameter, so on_ready can use it for a tab pressed
// earlier.
void HeaderTabItem::_apply_state() {
    const bool on = button_pressed();
    if (_border) _border->set_color(on ? BORDER_ON : BORDER_OFF);
    if (_title) _title->set_color(on ? TITLE_ON : TITLE_OFF);
    if (_icon) _icon->setProperty("color", icon_color());
    // icon_color is computed from the pressed state and has no setter, so bindings to it learn of
    // a change only here.
    emit look_changed();
}

VxButtonGroup* HeaderTabItem::make_group(QQuickItem* root, std::initializer_list<const char*> names,
                                         QList<QPointer<HeaderTabItem>>& tabs) {
    auto* group = new VxButtonGroup(root);
    for (const char* name : names) {
        auto* tab = vx::find_node<HeaderTabItem>(root, QString::fromLatin1(name));
        // The null is kept so that positions match `names`: if the second of three tabs is
        // missing, the third still stands at index 2 of a list that began empty.
        tabs << tab;
        if (!tab) continue;
        tab->set_toggle_mode(true);
        tab->set_button_group(group);
    }
    return group;
}
