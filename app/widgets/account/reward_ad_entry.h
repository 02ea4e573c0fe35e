#pragma once

#include "widgets/common/vx_abstract_button.h"

#include <QCoroTask>
#include <QColor>
#include <QPointer>
#include <QSizeF>
#include <QVariantMap>

class VxLabel;
class RewardAdEntryCanvas;

// The home header's reward button: a yellow pill reading "AD +25", with a play badge on the left
// and a coin on the right, all drawn in code. Shown only where rewarded ads are offered. A press
// starts the watch flow directly (no prompt); with no view left it first syncs the quota with
// the service, then starts the flow or shows the daily-limit toast. Drawn at 40 % opacity while no
// view is left today, but it still takes presses. It follows the reward-state notification (the
// balance signal) while in the tree.
//
// Nodes: the reward text `LabelReward` (from "widgets/account/reward_ad_entry").
class RewardAdEntry : public VxAbstractButton {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString tooltip READ tooltip CONSTANT)
    Q_PROPERTY(bool pressing READ pressing NOTIFY look_changed)

public:
    static constexpr qreal BUTTON_WIDTH = 168.0;
    static constexpr qreal BUTTON_HEIGHT = 38.0;
    static constexpr qreal CORNER_RADIUS = 17.0;
    static constexpr qreal DIMMED_OPACITY = 0.4;
    static inline const QColor BG_COLOR = QColor(QStringLiteral("#F9B700"));
    static inline const QColor BG_PRESSED_COLOR = QColor(QStringLiteral("#EAA900"));
    static inline const QColor PLAY_BG_COLOR = QColor(QStringLiteral("#3E26D4"));
    static inline const QColor PLAY_ICON_COLOR = QColor(QStringLiteral("#F9CF00"));
    static inline const QColor COIN_SHADOW_COLOR = QColor::fromRgbF(0.62f, 0.2f, 0.02f, 0.24f);
    static inline const QColor COIN_OUTER_COLOR = QColor(QStringLiteral("#FF9A17"));
    static inline const QColor COIN_INNER_COLOR = QColor(QStringLiteral("#F9CF00"));
    static inline const QString SOURCE = QStringLiteral("home_entry");

    explicit RewardAdEntry(QQuickItem* parent = nullptr);
    ~RewardAdEntry() override;

    QString tooltip() const;
    bool pressing() const { return _pressing; }

    void on_ready() override;
    void on_attach() override;
    void on_detach() override;

    // Shows the entry as the remaining views say (once ready).
    void refresh();

signals:
    void look_changed();

protected:
    void on_press() override;

private:
    QCoro::Task<> _press();
    void _watch(const QVariantMap& params);
    void _set_pressing(bool pressing);

    QPointer<VxLabel> _label;
    QPointer<RewardAdEntryCanvas> _canvas;
    QMetaObject::Connection _wallet_connection;
    bool _pressing = false;
};
