/*
 * Sets up the panel from the dialog info, then answers with the aspect of the pressed item and
 * closes.
 */
#include "widgets/place/dialog_aspect_list.h"

#include "widgets/common/vx_button_group.h"
#include "widgets/place/aspect_item.h"

DialogAspectList::DialogAspectList(QQuickItem* parent) : VxDialogBase(parent) {}

void DialogAspectList::on_ready() {
    VxDialogBase::on_ready();
    _group = new VxButtonGroup(this);
    // A press on the selected item reports too; the group must let it through.
    _group->set_allow_unpress(true);
    QList<AspectItem*> items;
    for (const char* name : {"Aspect11", "Aspect169", "Aspect916"})
        if (auto* item = vx::find_node<AspectItem>(this, QString::fromLatin1(name))) {
            item->set_button_group(_group);
            items << item;
        }
    if (info() && !info()->params.isEmpty()) {
        const QVariantMap& params = info()->params;
        if (auto* wrapper = vx::find_node<QQuickItem>(this, QStringLiteral("Wrapper"));
            wrapper && params.contains(QStringLiteral("position"))) {
            const QPointF scene = params.value(QStringLiteral("position")).toPointF();
            QQuickItem* parent = wrapper->parentItem();
            // An item's position is relative to its parent, so the scene point is mapped first:
            // with an unscaled parent at (0, 100), scene point (40, 300) becomes (40, 200).
            wrapper->setPosition(parent ? parent->mapFromScene(scene) : scene);
        }
        // A missing "aspect" reads as 0, which selects the 1:1 item.
        const int aspect = params.value(QStringLiteral("aspect")).toInt();
        for (AspectItem* item : items)
            if (item->aspect() == aspect) item->set_button_pressed(true);
    }
    // Connected only now: the first selection above reports nothing.
    connect(_group, &VxButtonGroup::pressed, this, &DialogAspectList::_on_item_pressed);
}

void DialogAspectList::_on_item_pressed(VxAbstractButton* button) {
    auto* item = qobject_cast<AspectItem*>(button);
    if (!item) return;
    if (!item->button_pressed()) item->set_button_pressed(true);  // the chosen one stays lit
    if (_answered || is_closing()) return;
    // Set before the callback runs, so that further presses, even during the callback or the
    // closing, cannot submit a second answer.
    _answered = true;
    if (info()) info()->run_submit(item->aspect());
    _on_close(CLOSE);
}
