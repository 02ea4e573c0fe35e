/*
 * Keeps a card of fixed design size centred in the safe area, scaling it down when space is short.
 * Size and safe-area changes go through _queue_layout(), which merges them into one deferred
 * apply_layout(). Subclasses call _start_fitting() first, because without the card apply_layout()
 * does nothing.
 */
#include "widgets/account/fitted_card_dialog.h"

#include "scripts/vx_device_info.h"

#include <algorithm>

FittedCardDialog::FittedCardDialog(const QSizeF& base, QQuickItem* parent) : VxDialogBase(parent), _base(base) {}

FittedCardDialog::~FittedCardDialog() { disconnect(_safe_connection); }

FittedCardDialog::CardLayout FittedCardDialog::card_layout(const QSizeF& viewport, const QVariantMap& safe_offset,
                                                           const QSizeF& base) {
    const qreal l = safe_offset.value(QStringLiteral("l"), 0).toReal();
    const qreal t = safe_offset.value(QStringLiteral("t"), 0).toReal();
    const qreal r = safe_offset.value(QStringLiteral("r"), 0).toReal();
    const qreal b = safe_offset.value(QStringLiteral("b"), 0).toReal();
    // The minimum of 1 keeps the safe size positive when the insets exceed the viewport.
    const qreal safe_w = std::max<qreal>(1.0, viewport.width() - l - r);
    const qreal safe_h = std::max<qreal>(1.0, viewport.height() - t - b);
    qreal scale = std::min({1.0, (safe_w - 2 * SAFE_MARGIN) / base.width(), (safe_h - 2 * SAFE_MARGIN) / base.height()});
    // The scale stays between 0.5 and 1, so on a very small viewport the card may extend past the
    // safe area.
    scale = std::max<qreal>(scale, 0.5);
    CardLayout layout;
    layout.scale = scale;
    // For a 750 by 1334 viewport with a top inset of 44, a 654 by 900 card at scale 1 lands at x =
    // 48 and y = 44 + 195 = 239.
    layout.position = QPointF(l + (safe_w - base.width() * scale) / 2.0, t + (safe_h - base.height() * scale) / 2.0);
    return layout;
}

void FittedCardDialog::_start_fitting() {
    _card = vx::find_node<QQuickItem>(this, QStringLiteral("Card"));
    // Dropping the earlier connection first means a repeated call does not lead to two handlers.
    disconnect(_safe_connection);
    _safe_connection = connect(VxDeviceInfo::inst(), &VxDeviceInfo::safe_offset_changed, this,
                               [this] { _queue_layout(); });
}

void FittedCardDialog::on_detach() {
    VxDialogBase::on_detach();
    disconnect(_safe_connection);
}

void FittedCardDialog::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
    VxDialogBase::geometryChange(new_geometry, old_geometry);
    if (new_geometry.size() != old_geometry.size()) _queue_layout();
}

void FittedCardDialog::_queue_layout() {
    if (_layout_queued) return;
    _layout_queued = true;
    QMetaObject::invokeMethod(this, [this] {
        // Cleared before the layout runs, so a change caused by the layout itself can queue
        // another pass.
        _layout_queued = false;
        apply_layout();
    }, Qt::QueuedConnection);
}

void FittedCardDialog::apply_layout() {
    if (!_card || !is_inside_tree() || !is_ready()) return;
    const CardLayout layout = card_layout(size(), VxDeviceInfo::inst()->safe_offset, _base);
    // The position is computed for the scaled top-left corner; scaling about the centre would
    // shift a 654-wide card by 163.5 at scale 0.5.
    _card->setTransformOrigin(QQuickItem::TopLeft);
    _card->setSize(_base);
    _card->setScale(layout.scale);
    _card->setPosition(layout.position);
}
