#pragma once

#include <QColor>
#include <QPropertyAnimation>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The loading indicator: a spinning arc that layouts place where something loads (pages, the
// load-more row of lists, the layer's loading overlay). Code only shows and hides it; it spins
// only while it is visible in a window.
class VXLoading : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE set_color NOTIFY color_changed)
    Q_PROPERTY(qreal line_width READ line_width WRITE set_line_width NOTIFY line_width_changed)
    Q_PROPERTY(bool spinning READ is_spinning NOTIFY spinning_changed)

public:
    explicit VXLoading(QQuickItem* parent = nullptr);

    QColor color() const { return _color; }
    void set_color(const QColor& color);
    qreal line_width() const { return _line_width; }
    void set_line_width(qreal width);
    bool is_spinning() const;

    void paint(QPainter* painter) override;

signals:
    void color_changed();
    void line_width_changed();
    void spinning_changed();

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    void _update_spin(QQuickWindow* win);

    QColor _color = QColor(0xFF, 0xFF, 0xFF);
    qreal _line_width = 5;
    QPropertyAnimation _spin;
};
