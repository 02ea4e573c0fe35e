#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// A layout inside a layout: `VxLayout { layout: "widgets/common/header" }` builds that layout
// in place, as its child, through the engine's VxLayoutLoader. Built during the outer layout's
// creation, the inner tree is readied with the outer one; a layout set later is built, readied
// and (when live) attached at once, and the previous one is freed.
class VxLayout : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString layout READ layout WRITE set_layout NOTIFY layout_changed)
    Q_PROPERTY(QQuickItem* item READ item NOTIFY item_changed)
public:
    explicit VxLayout(QQuickItem* parent = nullptr);

    QString layout() const { return _layout; }
    void set_layout(const QString& layout);
    QQuickItem* item() const { return _item; }

signals:
    void layout_changed();
    void item_changed();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;

private:
    void build(bool ready);
    void fit();

    QString _layout;
    QPointer<QQuickItem> _item;
};
