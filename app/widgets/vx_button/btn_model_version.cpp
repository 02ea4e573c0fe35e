/*
 * Fills a version card from the constants table and recolours it by state. Texts and look are
 * refreshed separately: set_data leads to _apply_data, while toggles and changes of the disabled
 * state lead to _apply_look. on_ready runs both, which catches up on whatever was set before the
 * nodes were found.
 */
#include "widgets/vx_button/btn_model_version.h"

#include "scripts/data/vx_constants.h"
#include "widgets/common/vx_label.h"
#include "widgets/common/vx_skin.h"

BtnModelVersion::BtnModelVersion(QQuickItem* parent) : VxBtnBase(parent) {}

void BtnModelVersion::componentComplete() {
    VxBtnBase::componentComplete();
    if (!vx::has_named_child(this, QStringLiteral("TextureBg"))) vx::build_skin(this, SKIN_RES);
}

void BtnModelVersion::on_ready() {
    _bg = vx::find_node<QQuickItem>(this, QStringLiteral("TextureBg"));
    _mask = vx::find_node<QQuickItem>(this, QStringLiteral("TextureMask"));
    _version = vx::find_node<VxLabel>(this, QStringLiteral("LabelVersion"));
    _desc = vx::find_node<VxLabel>(this, QStringLiteral("LabelDesc"));
    _time = vx::find_node<VxLabel>(this, QStringLiteral("LabelTime"));
    connect(this, &VxAbstractButton::disabled_changed, this, &BtnModelVersion::_apply_look);
    _apply_data();
    _apply_look();
}

void BtnModelVersion::set_data(const QVariantMap& data) {
    _data = data;
    if (is_ready()) _apply_data();
    emit data_changed();
}

void BtnModelVersion::_apply_data() {
    const QString key = _data.value(QStringLiteral("model_version")).toString();
    const auto it = VxConstants::ModelVersions.constFind(key);
    // Only the key is read from the card's data, the texts come from the table. An unknown key
    // leaves the labels untouched.
    if (it == VxConstants::ModelVersions.constEnd()) return;
    const QVariantMap entry = it->toMap();
    if (_version) _version->set_text(entry.value(QStringLiteral("title")).toString());
    if (_time) _time->set_text(entry.value(QStringLiteral("speed")).toString());
    if (_desc) _desc->set_text(entry.value(QStringLiteral("desc")).toString());
}

void BtnModelVersion::on_toggle(bool on) {
    VxBtnBase::on_toggle(on);
    _apply_look();
}

// Disabled wins over pressed: a card that is both gets the grey background and no mask.
void BtnModelVersion::_apply_look() {
    const bool pressed = button_pressed();
    if (_mask) _mask->setVisible(!disabled() && pressed);
    if (_bg) _bg->setProperty("color", disabled() ? BG_DISABLED : pressed ? BG_PRESSED : BG_NORMAL);
}
