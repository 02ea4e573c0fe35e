/*
 * Draws the entry in code and turns a press into a request for a rewarded ad. on_ready finds the
 * label, makes the canvas and calls refresh, which does nothing until the entry is ready; wallet
 * changes call refresh again between on_attach and on_detach. A press runs the coroutine _press,
 * which settles whether a view is left, reports the click, then calls _watch or shows a toast. The
 * canvas keeps no look of its own: it reads pressing() from the entry, so _set_pressing has to ask
 * it to repaint.
 */
#include "widgets/account/reward_ad_entry.h"

#include "addons/modal/vx_modal.h"
#include "prefab/report_handler.h"
#include "scripts/data/account_info.h"
#include "scripts/manager/max_ad_handler.h"
#include "scripts/vx_context.h"
#include "widgets/common/vx_label.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickPaintedItem>

// The entry's drawing: background, play badge and coin, below the layout's label.
class RewardAdEntryCanvas : public QQuickPaintedItem {
public:
    explicit RewardAdEntryCanvas(RewardAdEntry* entry) : QQuickPaintedItem(entry), _entry(entry) {
        setAntialiasing(true);
        setZ(-1);
    }

    void paint(QPainter* painter) override {
        if (!_entry) return;
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        const qreal w = width();
        const qreal h = height();
        const qreal y = h / 2.0;

        painter->setBrush(_entry->pressing() ? RewardAdEntry::BG_PRESSED_COLOR : RewardAdEntry::BG_COLOR);
        painter->drawRoundedRect(QRectF(0, 0, w, h), RewardAdEntry::CORNER_RADIUS, RewardAdEntry::CORNER_RADIUS);

        // Badge and coin have fixed sizes and only their centres follow the item. At 168 x 38, y
        // is 19, the badge spans 6 to 34 across, and the coin's centre is at x 149, its outer ring
        // ending 3.5 short of the right edge.
        painter->setBrush(RewardAdEntry::PLAY_BG_COLOR);
        painter->drawEllipse(QPointF(20, y), 14, 14);
        painter->setBrush(RewardAdEntry::PLAY_ICON_COLOR);
        painter->drawPolygon(QPolygonF({QPointF(16, y - 8), QPointF(16, y + 8), QPointF(28, y)}));

        const qreal x = w - 19;
        painter->setBrush(RewardAdEntry::COIN_SHADOW_COLOR);
        painter->drawEllipse(QPointF(x + 2, y + 2), 15, 15);
        painter->setBrush(RewardAdEntry::COIN_OUTER_COLOR);
        painter->drawEllipse(QPointF(x, y), 15.5, 15.5);
        painter->setBrush(RewardAdEntry::COIN_INNER_COLOR);
        painter->drawEllipse(QPointF(x, y), 12.5, 12.5);
        painter->setBrush(Qt::white);
        painter->drawPolygon(QPolygonF({QPointF(x + 1, y - 10), QPointF(x - 8, y + 1), QPointF(x - 2, y + 1),
                                        QPointF(x - 5, y + 10), QPointF(x + 8, y - 3), QPointF(x + 2, y - 3)}));
    }

private:
    QPointer<RewardAdEntry> _entry;
};

RewardAdEntry::RewardAdEntry(QQuickItem* parent) : VxAbstractButton(parent) {}

RewardAdEntry::~RewardAdEntry() { disconnect(_wallet_connection); }

QString RewardAdEntry::tooltip() const { return qtTrId("LOC_REWARD_AD_ENTRY"); }

void RewardAdEntry::on_ready() {
    setImplicitSize(BUTTON_WIDTH, BUTTON_HEIGHT);
    setSize(QSizeF(BUTTON_WIDTH, BUTTON_HEIGHT));
    setActiveFocusOnTab(false);
    _label = vx::find_node<VxLabel>(this, QStringLiteral("LabelReward"));
    _canvas = new RewardAdEntryCanvas(this);
    _canvas->setSize(size());
    // The canvas is the context object, so these two connections end with it and the lambdas never
    // run on a deleted canvas.
    connect(this, &QQuickItem::widthChanged, _canvas, [this] { _canvas->setWidth(width()); });
    connect(this, &QQuickItem::heightChanged, _canvas, [this] { _canvas->setHeight(height()); });
    connect(this, &VxAbstractButton::button_down, this, [this] { _set_pressing(true); });
    connect(this, &VxAbstractButton::button_up, this, [this] { _set_pressing(false); });
    refresh();
}

void RewardAdEntry::on_attach() {
    // A second attach without a detach between must not connect twice, or each wallet change would
    // refresh the entry twice. With no account yet the handle stays empty and the next attach
    // tries again.
    if (_wallet_connection) return;
    if (AccountInfo* account = VxContext::inst()->account_info)
        _wallet_connection = connect(account, &AccountInfo::on_wallet_changed, this, &RewardAdEntry::refresh);
}

void RewardAdEntry::on_detach() {
    disconnect(_wallet_connection);
    // The emptied handle is what lets the next on_attach connect again.
    _wallet_connection = {};
}

void RewardAdEntry::_set_pressing(bool pressing) {
    if (_pressing == pressing) return;
    _pressing = pressing;
    emit look_changed();
    if (_canvas) _canvas->update();
}

void RewardAdEntry::refresh() {
    if (!is_ready()) return;
    const bool supported = MaxAdHandler::is_rewarded_ads_supported();
    setVisible(supported);
    if (!supported) return;
    if (_label) _label->set_text(QStringLiteral("AD +%1").arg(MaxAdHandler::REWARD_CREDITS));
    // The entry stays enabled with no view left, since a press is what triggers the quota sync;
    // only the opacity shows the state.
    set_disabled(false);
    setOpacity(MaxAdHandler::inst()->get_remaining_rewarded_ad_count() == 0 ? DIMMED_OPACITY : 1.0);
}

// The returned task is dropped: the coroutine runs at once up to its first suspension and finishes
// by itself later.
void RewardAdEntry::on_press() { _press(); }

QCoro::Task<> RewardAdEntry::_press() {
    QPointer<RewardAdEntry> self(this);
    MaxAdHandler* ads = MaxAdHandler::inst();
    // Both counts are read before the sync, which may change them, so the report can tell the
    // state before from the state after.
    const int count_before = ads->get_rewarded_ad_watch_count();
    const int remaining_before = ads->get_remaining_rewarded_ad_count();
    const bool has_quota_before = remaining_before > 0;
    bool synced = false;
    bool left = has_quota_before;
    if (!has_quota_before) {
        synced = true;
        left = co_await ads->sync_reward_quota_when_local_exhausted();
        // The entry may have been destroyed during the wait, so no member may be touched before
        // this check.
        if (!self) co_return;
        ads = MaxAdHandler::inst();
        refresh();
    }
    // A function rather than a stored map: each call reads remaining_after afresh, and the
    // references stay valid because the locals live in the coroutine's frame.
    auto params = [&] {
        return QVariantMap{
            {QStringLiteral("reason"), MaxAdHandler::reason_name(MaxAdHandler::RewardPromptReason::MANUAL)},
            {QStringLiteral("placement"), MaxAdHandler::REWARD_PLACEMENT},
            {QStringLiteral("reward_credits"), MaxAdHandler::REWARD_CREDITS},
            {QStringLiteral("watch_count_before"), count_before},
            {QStringLiteral("remaining_before"), remaining_before},
            {QStringLiteral("remaining_after"), ads->get_remaining_rewarded_ad_count()},
            {QStringLiteral("has_quota_before"), has_quota_before},
            {QStringLiteral("has_quota_after_sync"), left},
            {QStringLiteral("can_watch_ad"), left},
            {QStringLiteral("quota_synced"), synced},
            {QStringLiteral("source"), SOURCE},
        };
    };
    ReportHandler::inst()->event_by_name(ReportHandler::CLICK, QStringLiteral("reward_ad_entry"), params());
    if (left) {
        _watch(params());
    } else if (!VxModal::inst()->is_toast_showing()) {
        VxModal::inst()->show_toast(QStringLiteral("LOC_REWARD_AD_DAILY_LIMIT"), VxToast::ERROR);
    }
}

void RewardAdEntry::_watch(const QVariantMap& params) {
    ReportHandler::inst()->event_by_name(ReportHandler::CLICK, QStringLiteral("reward_ad_prompt_watch"), params);
    MaxAdHandler::inst()->watch_rewarded_ad_for_credits(MaxAdHandler::RewardPromptReason::MANUAL);
}
