#pragma once

#include "widgets/dialog/vx_dialog_base.h"

#include <QCoroTask>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QVariantMap>

class VxAbstractButton;
class VxLabel;

// The reward prompt: a card offering a rewarded video for credits, opened by the rewarded-ad
// handler under the modal name "dialog_reward_ad". The watch button closes it with SUBMIT (the
// handler's submit action then starts the watch flow, once the hide has ended); the close
// button and the decline label close it with CANCEL; a tap on the dim mask dismisses it (CLOSE)
// when its info allows. It reads none of its parameters.
//
// The card keeps its design size and is scaled uniformly into the safe area (see `card_layout`),
// laid out again whenever the dialog or the safe area changes.
//
// Nodes: the card `Card` (scaled and placed), its animation node `Panel`, `BtnWatch`,
// `BtnClose`, `BtnNoThanks` around the decline label `LabelNoThanks`, the dim mask `BtnMask`.
class DialogRewardAd : public VxDialogBase {
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr qreal BASE_CARD_WIDTH = 613.0;
    static constexpr qreal BASE_CARD_HEIGHT = 851.0;
    static constexpr qreal SAFE_MARGIN = 32.0;

    // Where the card goes in a viewport with safe-area offsets ("l", "t", "r", "b").
    struct CardLayout {
        qreal scale = 1.0;
        QPointF position;
    };
    static CardLayout card_layout(const QSizeF& viewport, const QVariantMap& safe_offset);

    explicit DialogRewardAd(QQuickItem* parent = nullptr);
    ~DialogRewardAd() override;

    void on_ready() override;
    void on_detach() override;

    // Lays the card out now (only while in the tree and ready).
    void apply_layout();

protected:
    void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;

private:
    QCoro::Task<> _start();
    void _queue_layout();

    QPointer<QQuickItem> _card;
    QPointer<VxAbstractButton> _btn_watch;
    QPointer<VxAbstractButton> _btn_close;
    QPointer<VxAbstractButton> _btn_no_thanks;
    QPointer<VxAbstractButton> _btn_mask;
    QPointer<VxLabel> _label_no_thanks;
    QMetaObject::Connection _safe_connection;
    bool _layout_queued = false;
};
