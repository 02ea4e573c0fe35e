/*
 * Places and slides a coloured segment along a bar split into equal parts. componentComplete finds
 * the segment or creates one, and each change of size or total resizes it. change_pos records the
 * index and moves the segment, either at once or with a tween that replaces the one before.
 */
#include "widgets/vx_tab_view/tab_line.h"

#include "scripts/data/vx_constants.h"

#include <QEasingCurve>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QVariantAnimation>

TabLine::TabLine(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {}

TabLine::~TabLine() {
    if (_tween) _tween->stop();
}

void TabLine::componentComplete() {
    QQuickItem::componentComplete();
    _find_segment();
    _resize_segment();
}

void TabLine::_find_segment() {
    if (_segment) return;
    _segment = vx::find_node<QQuickItem>(this, QStringLiteral("LineColorful"));
    if (_segment) return;
    // No segment in the layout: a plain coloured one.
    QQuickItem* own = nullptr;
    if (QQmlEngine* engine = qmlEngine(this)) {
        QQmlComponent component(engine);
        component.setData("import QtQuick\nRectangle {}\n", QUrl(QStringLiteral("qrc:/widgets/vx_tab_view/tab_line_segment.qml")));
        own = qobject_cast<QQuickItem*>(component.create(qmlContext(this)));
    }
    // Used when there is no engine or the component fails: a bare item that is sized and moved but
    // paints nothing.
    if (!own) own = new QQuickItem();
    own->setObjectName(QStringLiteral("LineColorful"));
    // The QObject parent owns the segment and deletes it; the parent item makes it part of the
    // scene.
    own->setParent(this);
    own->setParentItem(this);
    own->setProperty("color", _color);
    _segment = own;
}

void TabLine::set_total(int total) {
    // Refusing totals below 1 keeps the divisions by `_total` valid.
    if (total < 1 || total == _total) return;
    _total = total;
    if (is_ready()) _resize_segment();
    emit line_changed();
}

void TabLine::set_color(const QColor& color) {
    if (color == _color) return;
    _color = color;
    if (_segment) _segment->setProperty("color", color);
    emit line_changed();
}

void TabLine::on_ready() { _resize_segment(); }

void TabLine::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
    QQuickItem::geometryChange(new_geometry, old_geometry);
    if (new_geometry.size() != old_geometry.size()) _resize_segment();
}

void TabLine::_resize_segment() {
    if (_segment) _segment->setSize(QSizeF(width() / _total, height() / _total));
}

// At width 300 with 3 tabs, index 2 gives 300 * 2 / 3 = 200.
qreal TabLine::_x_of(int index) const { return width() * index / _total; }

void TabLine::change_pos(int index, bool play_anim) {
    _current = index;
    emit line_changed();
    if (!_segment) return;
    const qreal target = _x_of(index);
    // Stopped before a jump as well, or the running slide would overwrite the new x.
    if (_tween) {
        _tween->stop();
        _tween->deleteLater();
    }
    if (!play_anim) {
        _segment->setX(target);
        return;
    }
    // qFuzzyCompare is unreliable near zero, and the first tab sits at x = 0, so both sides are
    // shifted by 1.
    if (qFuzzyCompare(_segment->x() + 1.0, target + 1.0)) return;
    auto* tween = new QVariantAnimation(this);
    tween->setStartValue(_segment->x());
    tween->setEndValue(target);
    // The table holds seconds; without a SLIDE entry the slide takes 500 ms.
    tween->setDuration(qRound(VxConstants::ANIM_TIME.value(QStringLiteral("SLIDE"), 0.5) * 1000.0));
    tween->setEasingCurve(QEasingCurve::InOutCubic);
    QPointer<QQuickItem> segment(_segment);
    connect(tween, &QVariantAnimation::valueChanged, this, [segment](const QVariant& v) {
        if (segment) segment->setX(v.toReal());
    });
    _tween = tween;
    tween->start(QAbstractAnimation::DeleteWhenStopped);
}
