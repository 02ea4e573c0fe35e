/*
 * Fills two version cards from one constants table and lets the user adopt the newer entry or
 * decline it. on_ready binds the nodes and both buttons before it hands over to the base. _change
 * and _cancel end alike: they raise the context's flag, save it and close, so declining is
 * recorded just as accepting is. Both return early on is_closing(), so a second tap during the
 * hide repeats none of this.
 */
#include "widgets/dialog/dialog_img_model_upgrade.h"

#include "addons/modal/vx_modal.h"
#include "scripts/data/vx_constants.h"
#include "scripts/manager/task_manager.h"
#include "scripts/vx_context.h"
#include "widgets/common/vx_abstract_button.h"
#include "widgets/common/vx_label.h"
#include "widgets/vx_button/btn_model_version.h"

DialogImgModelUpgrade::DialogImgModelUpgrade(QQuickItem* parent) : VxDialogBase(parent) {}

void DialogImgModelUpgrade::on_ready() {
    auto* old_card = vx::find_node<BtnModelVersion>(this, QStringLiteral("BtnVersionOld"));
    auto* new_card = vx::find_node<BtnModelVersion>(this, QStringLiteral("BtnVersionNew"));
    // A version with no entry in the table gives an empty map, and the card receives that.
    if (old_card) old_card->set_data(VxConstants::ModelVersions.value(OLD_VERSION).toMap());
    if (new_card) new_card->set_data(VxConstants::ModelVersions.value(NEW_VERSION).toMap());
    _btn_change = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnChange"));
    _btn_close = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnClose"));
    if (_btn_close) {
        if (auto* label = vx::find_node<VxLabel>(_btn_close, QStringLiteral("LabelContent"))) {
            // BBCode goes on before the text is set, because the text carries centring and
            // underline tags.
            label->set_bbcode(true);
            label->set_text(QStringLiteral("[center][u]%1[/u][/center]").arg(qtTrId("LOC_CANCEL")));
        }
        connect(_btn_close, &VxAbstractButton::pressed, this, &DialogImgModelUpgrade::_cancel);
    }
    if (_btn_change) connect(_btn_change, &VxAbstractButton::pressed, this, &DialogImgModelUpgrade::_change);
    VxDialogBase::on_ready();
}

void DialogImgModelUpgrade::_change() {
    if (is_closing()) return;
    TaskManager::inst()->task_setting.model_version = NEW_VERSION;
    VxContext* context = VxContext::inst();
    context->model_change_dialog_show = true;
    context->save();
    VxModal::inst()->show_toast(QStringLiteral("LOC_SWITCH_MODEL_SUCCESS_HINT"), VxToast::SUCCESS);
    _on_close(CLOSE);
}

void DialogImgModelUpgrade::_cancel() {
    if (is_closing()) return;
    VxContext* context = VxContext::inst();
    context->model_change_dialog_show = true;
    context->save();
    _on_close(CLOSE);
}
