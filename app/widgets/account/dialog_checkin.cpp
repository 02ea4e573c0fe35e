/*
 * Presents a check-in record on the day tiles and claims the current day when the button is
 * pressed. on_ready() collects the nodes, lays out the card and shows the record passed in the
 * dialog's info without animation. A press runs _checkin(), a coroutine that may wait for sign-in
 * and then for the server, and feeds the returned record back through show_record(), this time
 * animated. Because the dialog can be destroyed during either wait, the coroutine checks a guarded
 * pointer before touching members again.
 */
#include "widgets/account/dialog_checkin.h"

#include "addons/modal/vx_modal.h"
#include "engine/vx_layout_loader.h"
#include "prefab/checkin_dialog_factory.h"
#include "prefab/account_handler.h"
#include "prefab/pay_handler.h"
#include "scripts/network/user_network.h"
#include "scripts/utils/util_time.h"
#include "scripts/vx_context.h"
#include "widgets/account/checkin_item.h"
#include "widgets/vx_button/vx_bg_button.h"
#include "widgets/vx_button/vx_button.h"

#include <QJsonObject>
#include <QTimer>

DialogCheckin::DialogCheckin(QQuickItem* parent)
    : FittedCardDialog(QSizeF(BASE_CARD_WIDTH, BASE_CARD_HEIGHT), parent) {}

DialogCheckin::~DialogCheckin() = default;

namespace {

class LayoutCheckinDialogFactory : public CheckinDialogFactory {
public:
    // Returns null when the layout does not load or its root is another type. A null item passes
    // through both the cast and the delete without harm.
    QQuickItem* build(const DialogInfoPtr& info) override {
        QQuickItem* item = VxLayoutLoader::inst().instantiate(LAYOUT, {}, false);
        auto* dialog = qobject_cast<DialogCheckin*>(item);
        if (!dialog) {
            qWarning().noquote() << "the check-in dialog did not build:" << LAYOUT;
            delete item;
            return nullptr;
        }
        dialog->set_info(info);
        return dialog;
    }
};

} // namespace

void DialogCheckin::install_as_checkin_dialog() {
    CheckinDialogFactory::install(std::make_unique<LayoutCheckinDialogFactory>());
}

void DialogCheckin::on_ready() {
    _btn_close = vx::find_node<VxBgButton>(this, QStringLiteral("BtnClose"));
    _btn_checkin = vx::find_node<VxButton>(this, QStringLiteral("BtnCheckin"));
    _mark = vx::find_node<QQuickItem>(this, QStringLiteral("StatusMark"));
    _loading = vx::find_node<QQuickItem>(this, QStringLiteral("TextureLoading"));
    _checked = vx::find_node<QQuickItem>(this, QStringLiteral("TextureChecked"));
    _counts = vx::find_node<QQuickItem>(this, QStringLiteral("TextureCounts"));
    for (const char* name : {"TextureBg", "TexturePanel", "TextureIcon", "TextureCounts"})
        _decorations << vx::find_node<QQuickItem>(this, QString::fromLatin1(name));
    if (auto* wrapper = vx::find_node<QQuickItem>(this, QStringLiteral("ItemsWrapper"))) {
        // Day order: the tiles' order in the layout, row by row.
        QList<QQuickItem*> pending = wrapper->childItems();
        // Walks the tree depth first, putting a container's children in front of what is still
        // pending. With rows R1(a, b) and R2(c), the list goes from R1, R2 to a, b, R2 and ends in
        // the order a, b, c. The children of a tile are not searched.
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeFirst();
            if (auto* tile = qobject_cast<CheckinItem*>(item)) _items << tile;
            else pending = item->childItems() + pending;
        }
    }

    // Connected before the base on_ready() runs, so the end of a show animation started from there
    // is not missed.
    connect(this, &VxDialogBase::on_anim_finished, this, [this](bool is_show) {
        if (is_show) _use_parent_material(false);
    });
    _start_fitting();
    apply_layout();
    VxDialogBase::on_ready();
    if (_btn_close) connect(_btn_close, &VxAbstractButton::pressed, this, &DialogCheckin::close);
    if (_btn_checkin) {
        connect(_btn_checkin, &VxAbstractButton::pressed, this, [this] { _checkin(); });
        if (_mark) _btn_checkin->set_left_view(_mark);
    }
    if (_counts) {
        connect(_counts, &QQuickItem::widthChanged, this, &DialogCheckin::_update_shader_center);
        connect(_counts, &QQuickItem::heightChanged, this, &DialogCheckin::_update_shader_center);
    }
    show_record(_info ? _info->params : QVariantMap(), false);
    _update_shader_center();
    // Repeats the centring once the layout has had time to settle. With the dialog as context, the
    // timer does nothing if the dialog is gone by then.
    QTimer::singleShot(SHADER_RECENTRE_MS, this, &DialogCheckin::_update_shader_center);
}

VxButton* DialogCheckin::checkin_button() const { return _btn_checkin; }

QList<CheckinItem*> DialogCheckin::items() const {
    QList<CheckinItem*> out;
    // Tiles destroyed since on_ready() are left out, so callers can use each pointer without a
    // null check.
    for (const auto& tile : _items)
        if (tile) out << tile;
    return out;
}

void DialogCheckin::show_record(const QVariantMap& record, bool animate) {
    const QList<CheckinItem*> tiles = items();
    // Without a record the first day is offered and the other tiles keep the status they have.
    if (record.isEmpty()) {
        if (!tiles.isEmpty()) tiles.first()->set_status(CheckinItem::SELECTED);
        _set_btn_status(DEFAULT);
        return;
    }
    const bool done = record.value(QStringLiteral("today_checkin")).toBool();
    const int num = record.value(QStringLiteral("num")).toInt();
    // `num` counts the claimed days, so it is also the index of the next tile. With num 3 and
    // today claimed, today is tile 2, tiles 0 to 2 are checked and nothing is selected; with num 3
    // and today unclaimed, today is tile 3, which becomes selected.
    const int today = done ? num - 1 : num;
    for (int i = 0; i < tiles.size() && i < DAYS; ++i) {
        CheckinItem* tile = tiles[i];
        // CheckinItem plays its burst only when going from SELECTED to CHECKED, so the starting
        // statuses are forced first. For num 3 with today claimed, tiles 0 and 1 pass through
        // DEFAULT and get their mask at once, while tile 2 passes through SELECTED and animates.
        if (animate) {
            // Only today's tile goes from SELECTED to CHECKED below.
            if (i < today) tile->set_status(CheckinItem::DEFAULT);
            else if (i == today) tile->set_status(CheckinItem::SELECTED);
        }
        if (i < num) tile->set_status(CheckinItem::CHECKED);
        else if (i == num) tile->set_status(done ? CheckinItem::DEFAULT : CheckinItem::SELECTED);
        else tile->set_status(CheckinItem::DEFAULT);
    }
    // A full cycle of seven also disables the button, since no tile is left to select even if
    // today is not marked as claimed.
    if (done || num == DAYS) {
        if (_btn_checkin) {
            _btn_checkin->set_btn_color(VxBtnConstants::GRAY_BORDER);
            _btn_checkin->change_disabled(true);
            if (QQuickItem* content = vx::find_node<QQuickItem>(_btn_checkin, QStringLiteral("ContentWrapper")))
                content->setOpacity(CONTENT_DIMMED.alphaF());
        }
        _set_btn_status(CHECKED);
    } else {
        _set_btn_status(DEFAULT);
    }
}

void DialogCheckin::_set_btn_status(BtnStatus status) {
    _btn_status = status;
    // The mark holds both the spinner and the tick, so it must be visible for either of them to
    // show.
    if (_mark) _mark->setVisible(status != DEFAULT);
    if (_loading) _loading->setVisible(status == LOADING);
    if (_checked) _checked->setVisible(status == CHECKED);
}

QCoro::Task<> DialogCheckin::_checkin() {
    // The flag is set before the first wait, so further presses return here while a claim is
    // running.
    if (_submitting || is_closing()) co_return;
    QPointer<DialogCheckin> self(this);
    _submitting = true;
    _set_btn_status(LOADING);
    if (AccountHandler::is_not_login()) {
        const bool signed_in = co_await AccountHandler::inst()->on_login(false, false);
        if (!self) co_return;
        if (!signed_in) {
            _set_btn_status(DEFAULT);
            // The flag is released here too, otherwise the button would ignore presses after a
            // cancelled sign-in.
            _submitting = false;
            co_return;
        }
    }
    const VxResponse response = co_await UserNetwork::user_checkin();
    if (self) _submitting = false;
    // A successful reply with an empty body counts as a failure and ends in the toast below.
    if (response.success && !response.json().isEmpty()) {
        const QVariantMap record = response.json()
                                       .value(QStringLiteral("data"))
                                       .toObject()
                                       .value(QStringLiteral("checkin"))
                                       .toObject()
                                       .toVariantMap();
        // The claim is the service's: it is kept even when the dialog has closed meanwhile.
        if (self && !is_closing()) show_record(record, true);
        VxContext* context = VxContext::inst();
        context->last_checkin_time = double(UtilTime::now_unix_seconds());
        context->checkin_data = record;
        // Saved after both fields are set, so the stored time and record belong together.
        context->save();
        PayHandler::inst()->get_wallet();
        co_return;
    }
    // A failure leaves nothing to keep, so a destroyed dialog ends silently here.
    if (!self) co_return;
    _set_btn_status(DEFAULT);
    VxModal::inst()->show_toast(QStringLiteral("LOC_TOAST_UNKNOWN_ERROR"), VxToast::DEFAULT);
}

void DialogCheckin::close() {
    // Switched on before the close starts, so the pictures already follow the dialog's material
    // when it begins to fade.
    _use_parent_material(true);
    _on_close(CLOSE);
}

void DialogCheckin::_use_parent_material(bool on) {
    QList<QPointer<QQuickItem>> nodes = _decorations;
    // The spinner is not among the decorations, so it is added to this local copy; missing nodes
    // are skipped in the loop.
    nodes << _loading;
    for (const auto& node : nodes)
        if (node) node->setProperty("use_parent_material", on);
}

void DialogCheckin::_update_shader_center() {
    if (!_counts) return;
    QObject* material = _counts->property("material").value<QObject*>();
    if (!material) return;
    // The picture's position in the dialog, moved up by half its height, in the picture's pixels.
    const QPointF global = _counts->mapToItem(this, QPointF(0, 0)) - QPointF(0, _counts->height() / 2.0);
    material->setProperty("center_point", _counts->mapFromItem(this, global));
}
