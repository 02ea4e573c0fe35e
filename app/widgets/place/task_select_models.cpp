/*
 * Opens the model picker for a scene and switches between its two lists. `open_for_scene` checks
 * the budget, `open` packs the numbers into the dialog's info, and `on_ready` unpacks them for the
 * label and both lists. From then on `_current` decides which list `_show_current` makes visible,
 * first at the end of the show animation and later on a tab press.
 */
#include "widgets/place/task_select_models.h"

#include "addons/modal/vx_modal.h"
#include "engine/vx_layout_loader.h"
#include "scenes/task_place/task_place.h"
#include "scripts/utils/util_io.h"
#include "widgets/common/vx_abstract_button.h"
#include "widgets/common/vx_button_group.h"
#include "widgets/common/vx_label.h"
#include "widgets/list/vx_list_view.h"
#include "widgets/vx_button/header_tab_item.h"

TaskSelectModels::TaskSelectModels(QQuickItem* parent) : VxDialogBase(parent) {}

TaskSelectModels* TaskSelectModels::open(int current_score, int total_score, const QStringList& placed_task_ids) {
    if (!UtilIO::get_global_model()) return nullptr;
    QQuickItem* item = VxLayoutLoader::inst().instantiate(LAYOUT, {}, false);
    auto* dialog = qobject_cast<TaskSelectModels*>(item);
    if (!dialog) {
        qWarning().noquote() << "dialog layout did not build a TaskSelectModels:" << LAYOUT;
        delete item;
        return nullptr;
    }
    auto info = std::make_shared<DialogInfo>();
    info->params = {{QStringLiteral("current_score"), current_score},
                    {QStringLiteral("total_score"), total_score},
                    {QStringLiteral("placed_task_ids"), QVariant(placed_task_ids)}};
    // `on_ready` reads its values from this info; for what is missing it falls back to a score of
    // 0, the full budget and an empty list of placed tasks.
    dialog->set_info(info);
    UtilIO::show_dialog(dialog, DIALOG_NAME);
    return dialog;
}

TaskSelectModels* TaskSelectModels::open_for_scene(const QList<QPointer<VXEntity3D>>& entities) {
    const int score = TaskPlace::calculate_scene_score(entities);
    // With a budget of 200, a scene at 200 is refused, while one at 199 opens the picker with the
    // label "199/200".
    if (score >= TaskPlace::TOTAL_SCORE) {
        VxModal::inst()->show_toast(QStringLiteral("LOC_FACES_NOT_ENOUGH"), VxToast::ERROR);
        return nullptr;
    }
    return open(score, TaskPlace::TOTAL_SCORE, TaskPlace::placed_task_ids(entities));
}

void TaskSelectModels::on_ready() {
    const QVariantMap params = _info ? _info->params : QVariantMap();
    const int current = params.value(QStringLiteral("current_score"), 0).toInt();
    const int total = params.value(QStringLiteral("total_score"), TaskPlace::TOTAL_SCORE).toInt();
    const QVariantMap list_params{{QStringLiteral("placed_task_ids"), params.value(QStringLiteral("placed_task_ids"), QVariantList())},
                                  {QStringLiteral("current_score"), current},
                                  {QStringLiteral("total_score"), total}};

    _score = vx::find_node<VxLabel>(this, QStringLiteral("LabelScore"));
    if (_score) _score->set_text(QStringLiteral("%1/%2").arg(current).arg(total));

    _group = HeaderTabItem::make_group(this, {"TabModels", "TabMarks"}, _tabs);
    connect(_group, &VxButtonGroup::pressed, this, &TaskSelectModels::_on_tab_pressed);
    // The first tab's index equals the initial `_current`, so if this reaches `_on_tab_pressed` it
    // returns early and no list appears ahead of the animation.
    if (_tabs.first()) _tabs.first()->set_button_pressed(true);

    // Both lists stay hidden until the show has finished: a list loads when it is first shown,
    // and the cards would otherwise be laid out under the moving sheet.
    for (const char* name : {"ListModels", "ListMarks"}) {
        auto* list = vx::find_node<VxListView>(this, QString::fromLatin1(name));
        // A missing node is appended as null as well, which keeps positions in `_lists` equal to
        // the tab indexes.
        _lists << list;
        if (!list) continue;
        // Given ahead of the first showing, so that the load it starts already finds the
        // parameters.
        list->params = list_params;
        list->setVisible(false);
    }
    connect(this, &VxDialogBase::start_toggle_show, this, [this](bool is_show) {
        if (!is_show && models_list()) models_list()->setVisible(false);
    });
    connect(this, &VxDialogBase::on_anim_finished, this, [this](bool is_show) {
        if (is_show) _show_current();
    });

    if (auto* close = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnClose")))
        connect(close, &VxAbstractButton::pressed, this, [this] { _on_close(CLOSE); });
    // Called last, so whatever the base class does here finds the lists hidden and the handlers
    // connected.
    VxDialogBase::on_ready();
}

void TaskSelectModels::_on_tab_pressed(VxAbstractButton* button) {
    auto* tab = qobject_cast<HeaderTabItem*>(button);
    // Pressing the selected tab changes nothing, and a dialog on its way out must not show a list
    // again.
    if (!tab || tab->index() == _current || is_closing()) return;
    _current = tab->index();
    _show_current();
}

void TaskSelectModels::_show_current() {
    for (int i = 0; i < _lists.size(); ++i)
        if (_lists[i]) _lists[i]->setVisible(i == _current);
}
