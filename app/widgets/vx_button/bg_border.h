/*
 * Holds a border's colour and corner radius as bindable properties, with a skin built onto the
 * item at completion.
 */
#pragma once

#include <QColor>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// A tinted rounded border; its `color` is one of the five border tints of the look.
class BgBorder : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE set_color NOTIFY color_changed)
    Q_PROPERTY(qreal radius READ radius WRITE set_radius NOTIFY color_changed)

public:
    // Qt reads eight hex digits as alpha first, so "#4D000000" is black at 77 of 255, about 30%
    // opaque.
    static inline const QList<QColor> COLORS = {QColor("#29282F"), QColor("#201E2F"), QColor("#3D3C45"),
                                                QColor("#4D000000"), QColor("#251D60")};
    static inline const QString SKIN_RES = QStringLiteral("widgets/vx_button/bg_border_skin");

    explicit BgBorder(QQuickItem* parent = nullptr);
    QColor color() const { return _color; }
    void set_color(const QColor& color);
    qreal radius() const { return _radius; }
    // Shares the colour's notify signal, so bindings to either property are evaluated again; an
    // equal radius signals too.
    void set_radius(qreal radius) { _radius = radius; emit color_changed(); }

signals:
    void color_changed();

protected:
    void componentComplete() override;

private:
    QColor _color = QColor(QStringLiteral("#29282f"));
    qreal _radius = 20;
};
