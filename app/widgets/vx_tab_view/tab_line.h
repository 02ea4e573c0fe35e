#pragma once

#include "engine/vx_node.h"

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QVariantAnimation;

// A sliding underline for a row of tabs: a bar whose coloured segment `LineColorful` is the
// bar's size divided by `total` (both ways) and sits under tab `current`. change_pos moves it,
// sliding over the SLIDE animation time with cubic easing in and out. The layout supplies the
// segment (any item named "LineColorful"); without one the bar draws a segment of its own in
// `color`.
class TabLine : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int total READ total WRITE set_total NOTIFY line_changed)
    Q_PROPERTY(int current READ current NOTIFY line_changed)
    Q_PROPERTY(QColor color READ color WRITE set_color NOTIFY line_changed)

public:
    explicit TabLine(QQuickItem* parent = nullptr);
    ~TabLine() override;

    int total() const { return _total; }
    void set_total(int total);
    int current() const { return _current; }
    QColor color() const { return _color; }
    void set_color(const QColor& color);
    QQuickItem* segment() const { return _segment; }

    Q_INVOKABLE void change_pos(int index, bool play_anim = true);

    void on_ready() override;

signals:
    void line_changed();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;

private:
    void _find_segment();
    void _resize_segment();
    qreal _x_of(int index) const;

    int _total = 1;
    int _current = 0;
    QColor _color{QStringLiteral("#503BE3")};
    QPointer<QQuickItem> _segment;
    QPointer<QVariantAnimation> _tween;
};
