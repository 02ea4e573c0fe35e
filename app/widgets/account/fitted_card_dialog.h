#pragma once

#include "widgets/dialog/vx_dialog_base.h"

#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QVariantMap>

// A dialog whose card (`Card`) keeps its design size and is scaled uniformly into the safe
// area, at most to its design size and at least to half of it, keeping SAFE_MARGIN from the safe
// area's edges, centred there. It lays the card out again when the dialog's size or the safe area
// changes (the latter at the next idle moment).
class FittedCardDialog : public VxDialogBase {
    Q_OBJECT

public:
    static constexpr qreal SAFE_MARGIN = 32.0;

    struct CardLayout {
        qreal scale = 1.0;
        QPointF position;
    };
    // Where a card of `base` size goes in a viewport with safe-area offsets ("l", "t", "r", "b";
    // missing ones count as 0).
    static CardLayout card_layout(const QSizeF& viewport, const QVariantMap& safe_offset, const QSizeF& base);

    FittedCardDialog(const QSizeF& base, QQuickItem* parent);
    ~FittedCardDialog() override;

    QSizeF base_card_size() const { return _base; }
    // Lays the card out now (only while in the tree and ready).
    void apply_layout();

    void on_detach() override;

protected:
    // Finds the card and starts following the safe area (from on_ready).
    void _start_fitting();
    void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;

private:
    void _queue_layout();

    QSizeF _base;
    QPointer<QQuickItem> _card;
    QMetaObject::Connection _safe_connection;
    bool _layout_queued = false;
};
