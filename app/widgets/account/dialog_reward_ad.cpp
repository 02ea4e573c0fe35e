#include "widgets/account/dialog_reward_ad.h"

#include "engine/vx_frame_clock.h"
#include "scripts/vx_device_info.h"
#include "widgets/common/vx_abstract_button.h"
#include "widgets/common/vx_label.h"

#include <QQuickWindow>
#include <algorithm>

DialogRewardAd::DialogRewardAd(QQuickItem* parent) : VxDialogBase(parent) {}

DialogRewardAd::~DialogRewardAd() { disconnect(_safe_connection); }

DialogRewardAd::CardLayout DialogRewardAd::card_layout(const QSizeF& viewport, const QVariantMap& safe_offset) {
    const qreal l = safe_offset.value(QStringLiteral("l"), 0).toReal();
    const qreal t = safe_offset.value(QStringLiteral("t"), 0).toReal();
    const qreal r = safe_offset.value(QStringLiteral("r"), 0).toReal();
    const qreal b = safe_offset.value(QStringLiteral("b"), 0).toReal();
    const qreal safe_w = std::max<qreal>(1.0, viewport.width() - l - r);
    const qreal safe_h = std::max<qreal>(1.0, viewport.height() - t - b);
    qreal scale = std::min({1.0, (safe_w - 2 * SAFE_MARGIN) / BASE_CARD_WIDTH,
                            (safe_h - 2 * SAFE_MARGIN) / BASE_CARD_HEIGHT});
    scale = std::max<qreal>(scale, 0.5);
    CardLayout layout;
    layout.scale = scale;
    layout.position = QPointF(l + (safe_w - BASE_CARD_WIDTH * scale) / 2.0,
                              t + (safe_h - BASE_CARD_HEIGHT * scale) / 2.0);
    return layout;
}

void DialogRewardAd::on_ready() {
    setVisible(false);
    setOpacity(0.0);
    _card = vx::find_node<QQuickItem>(this, QStringLiteral("Card"));
    _btn_watch = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnWatch"));
    _btn_close = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnClose"));
    _btn_no_thanks = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnNoThanks"));
    _btn_mask = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnMask"));
    _label_no_thanks = vx::find_node<VxLabel>(this, QStringLiteral("LabelNoThanks"));
    if (_btn_watch) connect(_btn_watch, &VxAbstractButton::pressed, this, [this] { _on_close(SUBMIT); });
    if (_btn_close) connect(_btn_close, &VxAbstractButton::pressed, this, [this] { _on_close(CANCEL); });
    if (_btn_no_thanks) connect(_btn_no_thanks, &VxAbstractButton::pressed, this, [this] { _on_close(CANCEL); });
    if (_btn_mask) {
        connect(_btn_mask, &VxAbstractButton::pressed, this, [this] {
            if (_info && _info->mask_closeable) on_dismiss();
        });
    }
    _safe_connection = connect(VxDeviceInfo::inst(), &VxDeviceInfo::safe_offset_changed, this,
                               [this] { _queue_layout(); });
    if (_label_no_thanks) {
        _label_no_thanks->set_rich(true);
        _label_no_thanks->set_horizontal_alignment(Qt::AlignHCenter);
        _label_no_thanks->set_text(QStringLiteral("<u>%1</u>").arg(qtTrId("LOC_REWARD_AD_NO_THANKS").toHtmlEscaped()));
    }
    _start();
}

QCoro::Task<> DialogRewardAd::_start() {
    QPointer<DialogRewardAd> self(this);
    co_await VxFrameClock::inst().wait_frames(1);
    if (!self || !is_inside_tree() || is_closing()) co_return;
    apply_layout();
    setVisible(true);
    setOpacity(1.0);
    VxDialogBase::on_ready();
}

void DialogRewardAd::on_detach() {
    VxDialogBase::on_detach();
    disconnect(_safe_connection);
}

void DialogRewardAd::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
    VxDialogBase::geometryChange(new_geometry, old_geometry);
    if (new_geometry.size() != old_geometry.size()) _queue_layout();
}

void DialogRewardAd::_queue_layout() {
    if (_layout_queued) return;
    _layout_queued = true;
    QMetaObject::invokeMethod(this, [this] {
        _layout_queued = false;
        apply_layout();
    }, Qt::QueuedConnection);
}

void DialogRewardAd::apply_layout() {
    if (!_card || !is_inside_tree() || !is_ready()) return;
    const CardLayout layout = card_layout(size(), VxDeviceInfo::inst()->safe_offset);
    _card->setTransformOrigin(QQuickItem::TopLeft);
    _card->setSize(QSizeF(BASE_CARD_WIDTH, BASE_CARD_HEIGHT));
    _card->setScale(layout.scale);
    _card->setPosition(layout.position);
}
