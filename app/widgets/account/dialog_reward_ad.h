#pragma once

#include "widgets/account/fitted_card_dialog.h"

#include <QCoroTask>
#include <QPointer>

class VxAbstractButton;
class VxLabel;

// The reward prompt: a card offering a rewarded video for credits, opened by the rewarded-ad
// handler under the modal name "dialog_reward_ad". The watch button closes it with SUBMIT (the
// handler's submit action then starts the watch flow, once the hide has ended); the close
// button and the decline label close it with CANCEL; a tap on the dim mask dismisses it (CLOSE)
// when its info allows. It reads none of its parameters. It shows itself one frame after it is
// ready, with its card laid out in the safe area.
//
// Nodes: the card `Card`, its animation node `Panel`, `BtnWatch`, `BtnClose`, `BtnNoThanks`
// around the decline label `LabelNoThanks`, the dim mask `BtnMask`.
class DialogRewardAd : public FittedCardDialog {
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr qreal BASE_CARD_WIDTH = 613.0;
    static constexpr qreal BASE_CARD_HEIGHT = 851.0;

    static CardLayout card_layout(const QSizeF& viewport, const QVariantMap& safe_offset) {
        return FittedCardDialog::card_layout(viewport, safe_offset, QSizeF(BASE_CARD_WIDTH, BASE_CARD_HEIGHT));
    }

    explicit DialogRewardAd(QQuickItem* parent = nullptr);

    void on_ready() override;

private:
    QCoro::Task<> _start();
};
