/*
 * Paints a faint ring with a bright arc over it and makes it spin by animating the item's rotation
 * property. The turning therefore needs no repainting; a new colour or line width asks for one
 * through update(). Changes of window or visibility all lead to _update_spin, which starts or
 * stops the animation.
 */
#include "addons/modal/vx_loading.h"

#include <QPainter>
#include <QPen>

namespace {
constexpr int SPIN_MS = 900;
constexpr qreal DEFAULT_SIZE = 56;
constexpr int ARC_DEGREES = 270;
} // namespace

VXLoading::VXLoading(QQuickItem* parent) : QQuickPaintedItem(parent), _spin(this, "rotation") {
    setImplicitSize(DEFAULT_SIZE, DEFAULT_SIZE);
    setAntialiasing(true);
    setTransformOrigin(QQuickItem::Center);
    _spin.setStartValue(0.0);
    _spin.setEndValue(360.0);
    _spin.setDuration(SPIN_MS);
    // Repeats until stopped; 0 and 360 degrees look the same, so the wrap doesn't show.
    _spin.setLoopCount(-1);
    // Built by code under a live parent: no scene change will tell us about the window.
    _update_spin(window());
}

void VXLoading::set_color(const QColor& color) {
    if (_color == color) return;
    _color = color;
    update();
    emit color_changed();
}

void VXLoading::set_line_width(qreal width) {
    if (qFuzzyCompare(_line_width, width)) return;
    _line_width = width;
    update();
    emit line_width_changed();
}

bool VXLoading::is_spinning() const { return _spin.state() == QAbstractAnimation::Running; }

void VXLoading::paint(QPainter* painter) {
    // A pen is centred on its outline, so half the width falls outside, plus one pixel for the
    // soft edge. At size 56 and width 5 the inset is 3.5 and the box 49; at size 7 nothing is left
    // to draw.
    const qreal inset = _line_width / 2 + 1;
    const QRectF box = boundingRect().adjusted(inset, inset, -inset, -inset);
    if (box.width() <= 0 || box.height() <= 0) return;
    painter->setRenderHint(QPainter::Antialiasing);
    QColor track = _color;
    track.setAlphaF(_color.alphaF() * 0.2);
    painter->setPen(QPen(track, _line_width, Qt::SolidLine, Qt::RoundCap));
    painter->drawEllipse(box);
    // The arc starts at twelve o'clock, and its negative span runs 270 degrees clockwise to nine
    // o'clock.
    painter->setPen(QPen(_color, _line_width, Qt::SolidLine, Qt::RoundCap));
    // QPainter angles are in 1/16 degree, counter-clockwise from three o'clock.
    painter->drawArc(box, 90 * 16, -ARC_DEGREES * 16);
}

void VXLoading::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickPaintedItem::itemChange(change, data);
    // The change data carries the new window, or null when the item leaves its scene.
    if (change == ItemSceneChange)
        _update_spin(data.window);
    else if (change == ItemVisibleHasChanged)
        _update_spin(window());
}

void VXLoading::_update_spin(QQuickWindow* win) {
    // A hidden or window-less indicator costs nothing: no animation ticks.
    const bool want = isVisible() && win != nullptr;
    // Repeated notices of the same state neither restart the turn nor emit the signal.
    if (want == is_spinning()) return;
    if (want)
        _spin.start();
    else
        _spin.stop();
    emit spinning_changed();
}
