/*
 * Wires the button `BtnCco`: a press logs a line and closes the dialog named "dialog_licenses". If
 * the layout lacks that node, nothing is connected.
 */
#include "widgets/task/dialog_licenses.h"

#include "addons/modal/vx_modal.h"
#include "widgets/common/vx_abstract_button.h"

#include <QDebug>

DialogLicenses::DialogLicenses(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {}

void DialogLicenses::on_ready() {
    if (auto* cco = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnCco"))) {
        connect(cco, &VxAbstractButton::pressed, this, [] {
            qDebug() << "cco";
            VxModal::inst()->close_dialog(QStringLiteral("dialog_licenses"));
        });
    }
}
