#pragma once

#include "engine/vx_node.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The licence picker: one button, `BtnCco`, which logs the licence type "cco" and closes the
// dialog "dialog_licenses". No page opens it.
class DialogLicenses : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit DialogLicenses(QQuickItem* parent = nullptr);
    void on_ready() override;
};
