#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// A picture drawn in one colour: the picture's shape (its alpha) filled with `color`, so an
// icon takes its state colour exactly instead of being dimmed. Without a `color` the picture
// keeps its own colours. SVG pictures are drawn at the item's pixel size; others are scaled.
// The picture keeps its aspect ratio, centred.
class VxIcon : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE set_source NOTIFY source_changed)
    Q_PROPERTY(QColor color READ color WRITE set_color NOTIFY color_changed)

public:
    explicit VxIcon(QQuickItem* parent = nullptr);

    QUrl source() const { return _source; }
    void set_source(const QUrl& source);
    QColor color() const { return _color; }
    void set_color(const QColor& color);

    void paint(QPainter* painter) override;

signals:
    void source_changed();
    void color_changed();

private:
    QUrl _source;
    QColor _color;
};
