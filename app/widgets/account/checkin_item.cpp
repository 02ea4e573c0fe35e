/*
 * Drives a check-in tile whose title, credits, reward size and status may be set before or after
 * its nodes exist. Each setter stores its value and touches the nodes only once the tile is ready;
 * on_ready() then looks the nodes up and applies everything stored so far. Status changes also
 * carry the previous status, because that decides whether the mask fades in or appears at once.
 * The reward size should be set before the status, since the active background is picked at the
 * moment the status is applied.
 */
#include "widgets/account/checkin_item.h"

#include "widgets/common/vx_label.h"
#include "widgets/common/vx_skin.h"

#include <QVariantAnimation>

CheckinItem::CheckinItem(QQuickItem* parent) : VxAbstractButton(parent) {}

// Only the fade is stopped by hand; the nodes are held through QPointer and are not owned here.
CheckinItem::~CheckinItem() { _stop_fade(); }

void CheckinItem::componentComplete() {
    VxAbstractButton::componentComplete();
    // The default skin is built only when the declaring QML brought no background of its own, so
    // custom nodes are not doubled.
    if (!vx::has_named_child(this, QStringLiteral("TextureBg"))) vx::build_skin(this, SKIN_RES);
}

void CheckinItem::on_ready() {
    _bg = vx::find_node<QQuickItem>(this, QStringLiteral("TextureBg"));
    _label_title = vx::find_node<VxLabel>(this, QStringLiteral("LabelTitle"));
    _label_credits = vx::find_node<VxLabel>(this, QStringLiteral("LabelCredits"));
    _coin = vx::find_node<QQuickItem>(this, QStringLiteral("TextureCoin"));
    _mask = vx::find_node<QQuickItem>(this, QStringLiteral("TextureMask"));
    _particles = vx::find_node<QQuickItem>(this, QStringLiteral("CoinParticles"));
    _anim_scale = findChild<QObject*>(QStringLiteral("Anim_Scale"));
    if (!_anim_scale) qWarning().noquote() << "CheckinItem: animation 'Anim_Scale' not found";
    _apply_title();
    _apply_credits();
    // Passing the current status as the previous one means a tile that starts out CHECKED takes
    // the immediate branch and plays no burst.
    _apply_status(_status);
    _apply_more();
    _on_resized();
}

void CheckinItem::set_title(const QString& title) {
    _title = title;
    if (is_ready()) _apply_title();
    emit changed();
}

void CheckinItem::set_credits(int credits) {
    _credits = credits;
    if (is_ready()) _apply_credits();
    emit changed();
}

void CheckinItem::set_is_more(bool more) {
    _is_more = more;
    if (is_ready()) _apply_more();
    emit changed();
}

void CheckinItem::set_status(CheckStatus status) {
    // The old status must be read before it is overwritten, as _apply_status() compares the two.
    const CheckStatus from = _status;
    _status = status;
    if (is_ready()) _apply_status(from);
    emit changed();
}

void CheckinItem::_apply_title() {
    if (_label_title) _label_title->set_text(_title);
}

void CheckinItem::_apply_credits() {
    if (_label_credits) _label_credits->set_text(QString::number(_credits));
}

void CheckinItem::_apply_more() {
    if (_is_more && _coin) _coin->setProperty("source", COINS);
}

void CheckinItem::_stop_fade() {
    // Clearing the pointer at once lets a new fade be stored while the old one still waits for its
    // deferred deletion.
    if (!_mask_fade) return;
    _mask_fade->stop();
    _mask_fade->deleteLater();
    _mask_fade = nullptr;
}

void CheckinItem::_apply_status(CheckStatus from) {
    // A running fade has to end first, or its next step would overwrite the mask colour set below.
    _stop_fade();
    switch (_status) {
    case DEFAULT:
        if (_bg) {
            _bg->setProperty("source", BG_NORMAL);
            _bg->setProperty("modulate", QColor(Qt::white));
        }
        if (_mask) _mask->setVisible(false);
        return;
    case SELECTED:
        if (_bg) {
            _bg->setProperty("source", _is_more ? BG_ACTIVE_MORE : BG_ACTIVE);
            _bg->setProperty("modulate", QColor(Qt::white));
        }
        if (_mask) _mask->setVisible(false);
        return;
    case CHECKED:
        if (_bg) {
            _bg->setProperty("source", BG_NORMAL);
            _bg->setProperty("modulate", CHECKED_TINT);
        }
        if (!_mask) return;
        _mask->setVisible(true);
        if (from == SELECTED) {
            if (_particles) QMetaObject::invokeMethod(_particles, "burst");
            auto* fade = new QVariantAnimation(this);
            fade->setStartValue(QColor(0, 0, 0, 0));
            fade->setEndValue(MASK_COLOR);
            fade->setDuration(MASK_FADE_MS);
            // The animation belongs to the tile, not to the mask, so the lambda checks that the
            // mask still exists at each step.
            QPointer<QQuickItem> mask(_mask);
            connect(fade, &QVariantAnimation::valueChanged, this, [mask](const QVariant& v) {
                if (mask) mask->setProperty("modulate", v.value<QColor>());
            });
            // The mask is already visible here, so it is made transparent before the fade's first
            // step.
            _mask->setProperty("modulate", QColor(0, 0, 0, 0));
            _mask_fade = fade;
            fade->start();
            if (_anim_scale) QMetaObject::invokeMethod(_anim_scale, "restart");
        } else {
            _mask->setProperty("modulate", MASK_COLOR);
            _mask->setProperty("source", MASK);
        }
        return;
    }
}

void CheckinItem::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
    VxAbstractButton::geometryChange(new_geometry, old_geometry);
    if (is_ready() && new_geometry.size() != old_geometry.size()) _on_resized();
}

void CheckinItem::_on_resized() {
    // The tile grows from its centre in the scale animation.
    setTransformOrigin(QQuickItem::Center);
    if (!_coin || !_particles) return;
    // The burst is designed for a coin 32 wide: a coin of 48 gives a scale of 1.5.
    _particles->setScale(_coin->width() / COIN_BASE_SIZE);
    const QPointF centre = _coin->mapToItem(_particles->parentItem(),
                                            QPointF(_coin->width() / 2.0, _coin->height() / 2.0));
    // Half of the unscaled size is subtracted, which centres the burst on the coin as long as it
    // scales about its own centre, the Qt default.
    _particles->setPosition(centre - QPointF(_particles->width() / 2.0, _particles->height() / 2.0));
}
