/*
 * Looks up the dialog's nodes, fills in texts and the input image from the dialog's parameters,
 * and then runs as a small state machine over _status. A show signal leads to the entry animation
 * of the current mode; in GUIDE, the copied button or the submit button switches to OPTIMIZE,
 * where a style button leads to _choose. _choose and _cancel share the _chosen flag, so the first
 * of them locks out the other. Both play the hide animations, wait for them, and go on only if the
 * dialog still exists and is not already closing.
 */
#include "widgets/create/dialog_optimize.h"

#include "engine/vx_animation_player.h"
#include "scripts/data/task_info.h"
#include "scripts/data/vx_constants.h"
#include "scripts/manager/task_manager.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/common/vx_abstract_button.h"
#include "widgets/common/vx_label.h"
#include "widgets/create/btn_for_optimize.h"

namespace {

// The "center_point" of a decoration's material: its centre on screen.
void centre_material(QQuickItem* item) {
    if (!item) return;
    // mapToScene gives the position of this moment, not a binding, so the three properties must be
    // set again whenever the item moves or changes size.
    item->setProperty("center_point", item->mapToScene(QPointF(item->width() / 2.0, item->height() / 2.0)));
    item->setProperty("origin", item->mapToScene(QPointF(0, 0)));
    item->setProperty("size", item->size());
}

} // namespace

DialogOptimize::DialogOptimize(QQuickItem* parent) : VxDialogBase(parent) {}

// Leaves out buttons that were not found or are gone, so a position in this list need not be the
// style's index. Code that needs the index goes through _styles itself.
QList<BtnForOptimize*> DialogOptimize::style_buttons() const {
    QList<BtnForOptimize*> out;
    for (const auto& b : _styles)
        if (b) out << b;
    return out;
}

void DialogOptimize::on_ready() {
    _guide = vx::find_node<QQuickItem>(this, QStringLiteral("WrapperGuide"));
    _optimize = vx::find_node<QQuickItem>(this, QStringLiteral("WrapperOptimize"));
    _empty = vx::find_node<QQuickItem>(this, QStringLiteral("EmptyControl"));
    _copy_wrapper = vx::find_node<QQuickItem>(this, QStringLiteral("BtnOptimizeWrapper"));
    _copy = vx::find_node<BtnForOptimize>(this, QStringLiteral("BtnOptimize"));
    _pointer = vx::find_node<QQuickItem>(this, QStringLiteral("TrangleWrapper"));
    _hint = vx::find_node<VxLabel>(this, QStringLiteral("LabelHint"));
    _desc = vx::find_node<VxLabel>(this, QStringLiteral("LabelDesc"));
    _desc_wrapper = vx::find_node<QQuickItem>(this, QStringLiteral("WrapperLabelDesc"));
    _tex_left = vx::find_node<QQuickItem>(this, QStringLiteral("TexLeft"));
    _tex_right = vx::find_node<QQuickItem>(this, QStringLiteral("TexRight"));
    _player = findChild<AnimationPlayer*>(QStringLiteral("AnimationPlayer"), Qt::FindDirectChildrenOnly);
    // A button that is not found is still appended, as null, which keeps position and style in
    // step: BtnStyle3 is at index 2 whether or not BtnStyle2 exists.
    for (int k = 1; k <= 7; ++k) _styles << vx::find_node<BtnForOptimize>(this, QStringLiteral("BtnStyle%1").arg(k));

    if (!show_anim()) {
        // The warm-up instance: its show ends at once, then one pass through both modes.
        VxDialogBase::on_ready();
        // The warm-up is queued and so runs from the event loop after on_ready has returned; the
        // dialog may be freed before that, hence the guard.
        QPointer<DialogOptimize> self(this);
        QMetaObject::invokeMethod(this, [self] { if (self) self->_warm_up(); }, Qt::QueuedConnection);
        return;
    }

    // 1.
    connect(this, &VxDialogBase::start_toggle_show, this, [this](bool is_show) {
        if (is_show) _play_after_show();
    });
    // 2.
    if (_hint) {
        // The texts are nested: the price goes into the credits text, that is coloured, and the
        // result goes into the cost sentence, which is centred.
        const int price = TaskManager::inst()->get_price(QStringLiteral("generate_image"), PRICE_MODEL);
        const QString credits = QStringLiteral("[color=#F9CF00]%1[/color]").arg(qtTrId("LOC_OPTIMIZE_COST_CREDITS").arg(price));
        _hint->set_bbcode(true);
        _hint->set_text(QStringLiteral("[center]%1[/center]").arg(qtTrId("LOC_OPTIMIZE_COST").arg(credits)));
    }
    if (auto* close_label = vx::find_node<VxLabel>(this, QStringLiteral("LabelClose"))) {
        close_label->set_bbcode(true);
        close_label->set_text(QStringLiteral("[center][u]%1[/u][/center]").arg(qtTrId("LOC_CANCEL")));
    }
    // 3.
    for (int i = 0; i < _styles.size(); ++i) {
        if (!_styles[i]) continue;
        // The button's position i is what _choose later sends as the style's index.
        connect(_styles[i], &VxAbstractButton::pressed, this, [this, i] { _choose(i); });
    }
    // 4.
    ACTION_STATUS mode = OPTIMIZE;
    if (_info && !_info->params.isEmpty()) {
        const QVariantMap& p = _info->params;
        const QString type = p.value(QStringLiteral("type"), QStringLiteral("url")).toString();
        const QString url = p.value(QStringLiteral("url")).toString();
        // A missing type counts as "url". Only that type fills uploaded_path; for another type it
        // stays empty.
        _image_data = {{QStringLiteral("type"), type},
                       {QStringLiteral("url"), url},
                       {QStringLiteral("img_data"), p.value(QStringLiteral("img_data")).toByteArray()},
                       {QStringLiteral("uploaded_path"), type == QLatin1String("url") ? url : QString()}};
        if (p.value(QStringLiteral("is_guide")).toBool()) {
            const QPointF position = p.value(QStringLiteral("position")).toPointF();
            // Lines the guide up with the given position: the spacer's height is its y, while the
            // button copy and the pointer are shifted left by fixed offsets. With x = 300 the
            // copy's wrapper lands at 252 and the pointer at 284.
            if (_empty) _empty->setHeight(position.y());
            if (_copy_wrapper) _copy_wrapper->setX(position.x() - 48);
            if (_pointer) _pointer->setX(position.x() - 16);
            mode = GUIDE;
        }
    }
    // Sets visibility only. The entry animation belongs to _play_after_show, which the show signal
    // starts.
    _set_mode(mode, false);
    // 5.
    VxDialogBase::on_ready();
    // 6.
    if (auto* cancel = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnClose")))
        connect(cancel, &VxAbstractButton::pressed, this, [this] { _cancel(); });
    if (auto* mask = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnBg")))
        connect(mask, &VxAbstractButton::pressed, this, [this] {
            if (_info && _info->mask_closeable) _on_close(CLOSE);
        });
    // Shared by the copied button and the submit button. The check for GUIDE makes a second press
    // do nothing instead of starting the style animation again.
    auto to_optimize = [this] {
        if (_status == GUIDE && !is_closing()) _set_mode(OPTIMIZE, true);
    };
    if (_copy) connect(_copy, &VxAbstractButton::pressed, this, to_optimize);
    if (auto* submit = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnSubmit")))
        connect(submit, &VxAbstractButton::pressed, this, to_optimize);
    // 7.
    _play(QStringLiteral("RESET"));
    _update_decorations();
    // Text and layout can settle after on_ready, so each size change of these items computes the
    // wrapper height and the centres again.
    for (QQuickItem* item : std::initializer_list<QQuickItem*>{_desc.data(), _tex_left.data(), _tex_right.data()}) {
        if (!item) continue;
        connect(item, &QQuickItem::widthChanged, this, &DialogOptimize::_update_decorations);
        connect(item, &QQuickItem::heightChanged, this, &DialogOptimize::_update_decorations);
    }
}

void DialogOptimize::_play(const QString& name) {
    if (_player) _player->play(name);
}

// Shows the wrapper of the given mode and hides the other. Only a switch to OPTIMIZE with
// `animate` set plays anything here.
void DialogOptimize::_set_mode(ACTION_STATUS mode, bool animate) {
    _status = mode;
    if (_guide) _guide->setVisible(mode == GUIDE);
    if (_optimize) _optimize->setVisible(mode == OPTIMIZE);
    if (!animate || mode != OPTIMIZE) return;
    _play(QStringLiteral("show_optimize"));
    for (BtnForOptimize* b : style_buttons()) b->play_show_anim();
}

// Waits SHOW_DELAY before the entry animation. _status is read after the wait, so a mode switched
// in the meantime decides which animation plays.
QCoro::Task<> DialogOptimize::_play_after_show() {
    QPointer<DialogOptimize> self(this);
    co_await TaskInfo::sleep_for(SHOW_DELAY);
    if (!self || is_closing()) co_return;
    if (_status == GUIDE) {
        _play(QStringLiteral("show_guide"));
    } else {
        _play(QStringLiteral("show_optimize"));
        for (BtnForOptimize* b : style_buttons()) b->play_show_anim();
    }
}

// Sends the chosen style after the hide animations have had CHOOSE_WAIT seconds to play. In GUIDE
// a press on a style button has no effect.
QCoro::Task<> DialogOptimize::_choose(int index) {
    // One choice, and none once the dialog is on its way out.
    if (_chosen || is_closing() || _status != OPTIMIZE) co_return;
    // Checked before _chosen is set, so a button with no entry in ImageStyles leaves the dialog
    // open for another choice.
    if (index < 0 || index >= int(VxConstants::ImageStyles.size())) co_return;
    _chosen = true;
    // Walks _styles rather than style_buttons(), since i has to be comparable with index; only the
    // chosen button gets true.
    for (int i = 0; i < _styles.size(); ++i)
        if (_styles[i]) _styles[i]->play_hide_anim(i == index);
    _play(QStringLiteral("hide_anim"));
    QPointer<DialogOptimize> self(this);
    co_await TaskInfo::sleep_for(CHOOSE_WAIT);
    // Closed meanwhile (a tap beside the dialog) or freed: nothing is sent.
    if (!self || is_closing()) co_return;
    // Copied before _on_close, so that the emit after it needs no member of the dialog, whatever
    // closing does to it.
    const QVariantMap image = _image_data;
    _on_close(CLOSE);
    emit VxUISignals::inst()->vx_optimize_image_to_image(index, image);
}

// Same course as _choose with the shorter CANCEL_WAIT, but no button is marked as chosen and no
// signal is sent.
QCoro::Task<> DialogOptimize::_cancel() {
    if (_chosen || is_closing()) co_return;
    _chosen = true;
    for (BtnForOptimize* b : style_buttons()) b->play_hide_anim(false);
    _play(QStringLiteral("hide_anim"));
    QPointer<DialogOptimize> self(this);
    co_await TaskInfo::sleep_for(CANCEL_WAIT);
    if (!self || is_closing()) co_return;
    _on_close(CLOSE);
}

void DialogOptimize::_update_decorations() {
    // The wrapper takes its height from the label, so this must run after the label's text has
    // been laid out; the size connections in on_ready see to that.
    if (_desc && _desc_wrapper) _desc_wrapper->setHeight(_desc->height());
    centre_material(_tex_left);
    centre_material(_tex_right);
    if (_copy) _copy->update_center();
    for (BtnForOptimize* b : style_buttons()) b->update_center();
}

// Shows each mode in turn and seeks into its animation rather than waiting for it to play, then
// hides both wrappers again. _status is not touched.
void DialogOptimize::_warm_up() {
    if (_guide) _guide->setVisible(true);
    _play(QStringLiteral("show_guide"));
    if (_player) _player->seek(0.9);
    _update_decorations();
    if (_optimize) _optimize->setVisible(true);
    _play(QStringLiteral("show_optimize"));
    if (_player) _player->seek(0.3);
    for (BtnForOptimize* b : style_buttons()) b->play_show_anim();
    _update_decorations();
    if (_guide) _guide->setVisible(false);
    if (_optimize) _optimize->setVisible(false);
}
