#pragma once

#include "engine/vx_node.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class VxAbstractButton;
class VxButtonGroup;

// A column of three buttons that locks the model's drag rotation to one axis: `btn_x`, `btn_y`
// and `btn_z` of one radio group. A pressed button stays pressed when pressed again; the view
// reset releases it.
class AxisActions : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit AxisActions(QQuickItem* parent = nullptr);

    VxAbstractButton* button(int index) const;

    // Releases the pressed button, without a signal.
    Q_INVOKABLE void on_reset();

    void on_ready() override;

signals:
    // TaskController::LockType: X, Y or Z for the first, second or third button, NONE released.
    void change_lock_type(int type);

private:
    QPointer<VxAbstractButton> _buttons[3];
    bool _resetting = false;
};
