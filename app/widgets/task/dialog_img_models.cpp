/*
 * Builds the picker's rows from the image model table and turns a press on one into the app's
 * current image model. on_ready joins the rows in one button group, marks the entry in use and
 * runs the base class's on_ready last; _on_row handles the choice.
 */
#include "widgets/task/dialog_img_models.h"

#include "engine/vx_layout_loader.h"
#include "scripts/data/vx_constants.h"
#include "scripts/vx_context.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/common/vx_abstract_button.h"
#include "widgets/common/vx_button_group.h"
#include "widgets/task/img_model_item.h"

DialogImgModels::DialogImgModels(QQuickItem* parent) : VxDialogBase(parent) {}

// Before on_ready has found the list the result is empty. Children of other types are passed over.
QList<ImgModelItem*> DialogImgModels::rows() const {
    QList<ImgModelItem*> out;
    if (!_list) return out;
    for (QQuickItem* child : _list->childItems())
        if (auto* row = qobject_cast<ImgModelItem*>(child)) out << row;
    return out;
}

void DialogImgModels::on_ready() {
    _list = vx::find_node<QQuickItem>(this, QStringLiteral("ListView"));
    // A press on the selected row counts as well: the group lets it through, and the row keeps
    // its selected look.
    _group = new VxButtonGroup(this);
    _group->set_allow_unpress(true);
    QVariantMap selected = VxConstants::ImageModels.value(0).toMap();
    if (_info && _info->params.contains(QStringLiteral("data")))
        selected = _info->params.value(QStringLiteral("data")).toMap();
    const QString selected_version = selected.value(QStringLiteral("model_version")).toString();
    VxLayoutLoader& loader = VxLayoutLoader::of(qmlEngine(this));
    for (const QVariant& entry : VxConstants::ImageModels) {
        const QVariantMap row_data = entry.toMap();
        auto* row = qobject_cast<ImgModelItem*>(loader.instantiate(ITEM_RES, {}, false));
        // Without a list the new row would have no owner, so it is deleted here; deleting null
        // does nothing.
        if (!row || !_list) {
            delete row;
            continue;
        }
        row->setParent(this);
        row->set_toggle_mode(true);
        row->set_button_group(_group);
        row->set_data(row_data);
        // Set before the press handler is connected below, so marking the initial row cannot count
        // as a choice.
        row->set_button_pressed(row_data.value(QStringLiteral("model_version")).toString() == selected_version);
        vx::add_child(_list, row);
        vx::ready_tree(row);
        // In toggle mode a press on the selected row switches it off, so it is switched on again
        // before _on_row runs.
        connect(row, &VxAbstractButton::pressed, this, [this, row] {
            if (!row->button_pressed()) row->set_button_pressed(true);
            _on_row(row);
        });
    }
    if (auto* close = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnClose")))
        connect(close, &VxAbstractButton::pressed, this, [this] { _on_close(CLOSE); });
    VxDialogBase::on_ready();
}

void DialogImgModels::_on_row(ImgModelItem* row) {
    // Ignores further presses while the picker is closing, so only one choice is stored.
    if (is_closing()) return;
    const QVariantMap entry = row->data();
    _on_close(CLOSE);
    VxContext* context = VxContext::inst();
    context->img_create_model = entry.value(QStringLiteral("model_version")).toString();
    // Saved before the signal, so listeners find the new model already in the context.
    context->save();
    emit VxUISignals::inst()->vx_change_img_model(entry);
}
