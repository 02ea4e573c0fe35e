#pragma once

#include <QQuickItem>

// An item that eats every pointer, hover and wheel event over its parent's area. A node whose
// processing is off puts one above its children, so controls inside a frozen subtree stay quiet.
class VxInputBlocker : public QQuickItem {
    Q_OBJECT
public:
    explicit VxInputBlocker(QQuickItem* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void touchEvent(QTouchEvent* event) override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverMoveEvent(QHoverEvent* event) override;
#if QT_CONFIG(wheelevent)
    void wheelEvent(QWheelEvent* event) override;
#endif

private:
    void fit();
};
