/*
 * Keeps the prompt hidden until its card has been placed, then lets the base dialog start.
 * on_ready() wires the buttons and finds the card, and _start() finishes the work one frame later.
 * The base on_ready() is therefore called from _start() and not from on_ready().
 */
#include "widgets/account/dialog_reward_ad.h"

#include "engine/vx_frame_clock.h"
#include "widgets/common/vx_abstract_button.h"
#include "widgets/common/vx_label.h"

#include <QQuickWindow>

DialogRewardAd::DialogRewardAd(QQuickItem* parent)
    : FittedCardDialog(QSizeF(BASE_CARD_WIDTH, BASE_CARD_HEIGHT), parent) {}

void DialogRewardAd::on_ready() {
    setVisible(false);
    setOpacity(0.0);
    auto* watch = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnWatch"));
    auto* close = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnClose"));
    auto* no_thanks = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnNoThanks"));
    auto* mask = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnMask"));
    if (watch) connect(watch, &VxAbstractButton::pressed, this, [this] { _on_close(SUBMIT); });
    if (close) connect(close, &VxAbstractButton::pressed, this, [this] { _on_close(CANCEL); });
    if (no_thanks) connect(no_thanks, &VxAbstractButton::pressed, this, [this] { _on_close(CANCEL); });
    if (mask) {
        connect(mask, &VxAbstractButton::pressed, this, [this] {
            if (_info && _info->mask_closeable) on_dismiss();
        });
    }
    _start_fitting();
    if (auto* label = vx::find_node<VxLabel>(this, QStringLiteral("LabelNoThanks"))) {
        // The underline is written as a [u] tag, so BBCode has to be enabled for the label.
        label->set_bbcode(true);
        label->set_horizontal_alignment(Qt::AlignHCenter);
        label->set_text(QStringLiteral("[u]%1[/u]").arg(qtTrId("LOC_REWARD_AD_NO_THANKS")));
    }
    _start();
}

QCoro::Task<> DialogRewardAd::_start() {
    QPointer<DialogRewardAd> self(this);
    co_await VxFrameClock::inst().wait_frames(1);
    // During the awaited frame the dialog may have been destroyed, taken out of the tree or
    // closed; it must not appear then.
    if (!self || !is_inside_tree() || is_closing()) co_return;
    // The card is placed while still invisible, so it is not seen jumping into position.
    apply_layout();
    setVisible(true);
    setOpacity(1.0);
    VxDialogBase::on_ready();
}
