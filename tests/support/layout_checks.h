#pragma once

// Layout checks of the page and dialog tests: named controls lie inside the canvas's safe area
// and do not overlap one another.

#include "engine/vx_node.h"

#include <QQuickItem>
#include <QRectF>
#include <QStringList>
#include <QVariantMap>
#include <QtTest>

namespace quorb::test {

// An item's rectangle in the coordinates of `root` (scale and position included).
inline QRectF rect_in(const QQuickItem* item, const QQuickItem* root) {
    return item->mapRectToItem(root, QRectF(0, 0, item->width(), item->height()));
}

// The safe area of a canvas of `size` with the offsets "l", "t", "r", "b".
inline QRectF safe_rect(const QSizeF& size, const QVariantMap& offsets) {
    const qreal l = offsets.value("l").toReal(), t = offsets.value("t").toReal();
    const qreal r = offsets.value("r").toReal(), b = offsets.value("b").toReal();
    return QRectF(l, t, size.width() - l - r, size.height() - t - b);
}

// Every named, visible control of `names` under `root`: inside `safe` and apart from each other.
// Returns an empty text when it holds, else what is wrong.
inline QString check_controls(const QQuickItem* root, const QStringList& names, const QRectF& safe,
                              const QQuickItem* space = nullptr) {
    if (!space) space = root;
    QList<QPair<QString, QRectF>> rects;
    for (const QString& name : names) {
        auto* item = root->findChild<QQuickItem*>(name);
        if (!item) return QStringLiteral("%1 missing").arg(name);
        if (!item->isVisible()) continue;
        const QRectF r = rect_in(item, space);
        if (r.isEmpty()) return QStringLiteral("%1 has no size").arg(name);
        // Half a pixel of rounding.
        if (!safe.adjusted(-0.5, -0.5, 0.5, 0.5).contains(r))
            return QStringLiteral("%1 %2,%3 %4x%5 leaves the safe area %6,%7 %8x%9")
                .arg(name).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                .arg(safe.x()).arg(safe.y()).arg(safe.width()).arg(safe.height());
        for (const auto& [other, o] : rects)
            if (r.adjusted(0.5, 0.5, -0.5, -0.5).intersects(o))
                return QStringLiteral("%1 overlaps %2").arg(name, other);
        rects.append({name, r});
    }
    return QString();
}

} // namespace quorb::test
