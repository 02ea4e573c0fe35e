#pragma once

#include "engine/vx_input_blocker.h"

#include <QColor>
#include <QQuickItem>

class VXLoading;

// The modal layer's full-window loading overlay: a dimmed backdrop (reaching the window's sides
// beside the canvas) with a spinner in the middle.
// While visible it takes every press, touch and wheel event, so nothing below it reacts.
class VxLoadingMask : public VxInputBlocker {
    Q_OBJECT

public:
    explicit VxLoadingMask(QQuickItem* parent);

    VXLoading* spinner() const { return _spinner; }

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;

private:
    void _place_spinner();

    VXLoading* _spinner = nullptr;
    QColor _dim = QColor(0, 0, 0, 0x73);
};
