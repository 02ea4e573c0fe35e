/*
 * Runs a dialog from its first show to its deletion. Becoming ready starts the show, a close
 * starts the hide, and both go through toggle_show and end in _on_finished, either when the
 * progress tween finishes or directly when nothing is animated. Two tweens of equal length drive
 * the node's progress and the backdrop, and the progress tween alone reports the end. A subclass
 * may replace toggle_show, but it has to reach _on_finished after a hide, because the callback and
 * the freeing happen there.
 */
#include "widgets/dialog/vx_dialog_base.h"

#include "prefab/report_handler.h"
#include "scripts/data/vx_constants.h"

#include <QEasingCurve>
#include <QVariantAnimation>

VxDialogBase::VxDialogBase(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {
    // In seconds; _play_reveal turns it into milliseconds. The 0.3 applies when the table has no
    // DIALOG entry.
    _anim_time = VxConstants::ANIM_TIME.value(QStringLiteral("DIALOG"), 0.3);
}

VxDialogBase::~VxDialogBase() { _stop_reveal(); }

void VxDialogBase::set_backdrop_opacity(qreal opacity) {
    // The comparison is relative, so against 0 just an exact 0 counts as equal: a last step from
    // 0.001 to 0 still gets through and is announced.
    if (qFuzzyCompare(_backdrop_opacity, opacity)) return;
    _backdrop_opacity = opacity;
    emit backdrop_opacity_changed();
}

void VxDialogBase::on_attach() {
    if (_post_enter && !_event_name.isEmpty())
        ReportHandler::inst()->event_by_name(ReportHandler::ENTER, _event_name);
}

void VxDialogBase::on_detach() { _post_exit_event(); }

void VxDialogBase::_post_exit_event() {
    if (_post_exit && !_event_name.isEmpty())
        ReportHandler::inst()->event_by_name(ReportHandler::EXIT, _event_name);
}

void VxDialogBase::on_ready() { toggle_show(true); }

void VxDialogBase::on_dismiss() { _on_close(CLOSE); }

void VxDialogBase::_on_close(int type) {
    if (_closing) return;
    _closing = true;
    // Stored before toggle_show, since a hide without an animation reaches _on_finished within
    // that call and reads the type there.
    _close_type = static_cast<CLOSE_TYPE>(type);
    emit closing_changed();
    toggle_show(false);
}

bool VxDialogBase::call_set_params(QObject* content, const QVariantMap& params) {
    if (!content) return false;
    const QMetaObject* mo = content->metaObject();
    // The lookup needs the exact signature. An untyped QML function parameter appears as QVariant,
    // hence the second form below.
    if (mo->indexOfMethod("set_params(QVariantMap)") >= 0)
        return QMetaObject::invokeMethod(content, "set_params", Q_ARG(QVariantMap, params));
    if (mo->indexOfMethod("set_params(QVariant)") >= 0)
        return QMetaObject::invokeMethod(content, "set_params", Q_ARG(QVariant, QVariant(params)));
    return false;
}

QPointF VxDialogBase::to_anim_node(const QPointF& point) const {
    // By positions only: the node's own reveal transform must not move the point it grows from.
    QPointF offset;
    // With the node at (20, 100) inside a panel at (0, 50), the offset is (20, 150), so the
    // dialog's point (0, 800) becomes (-20, 650). Without a node the point comes back unchanged.
    for (const QQuickItem* it = _anim_node; it && it != this; it = it->parentItem()) offset += it->position();
    return point - offset;
}

QPointF VxDialogBase::reveal_origin() const {
    switch (_anim_type) {
    case CENTER_EXPAND: return QPointF(width() / 2.0, height() / 2.0);
    case EXPAND: return QPointF(0, 0);
    case BOTTOM_SLIDE:
        // The dialog's bottom-left corner, seen from the animation node.
        return to_anim_node(QPointF(0, height()));
    }
    return {};
}

void VxDialogBase::toggle_show(bool is_show) {
    emit start_toggle_show(is_show);
    if (!_anim_node) {
        // Not silently stuck: a dialog that can never hide would keep the modal stack non-empty.
        qWarning().noquote() << vx::class_name(this) << NO_ANIM_NODE;
        _on_finished(is_show);
        return;
    }
    if (!_show_anim) {
        // A false show_anim skips a single animation and is then switched back on, so a dialog
        // that appeared at once still animates its hide.
        _show_anim = true;
        _on_finished(is_show);
        return;
    }
    _play_reveal(is_show, static_cast<int>(_anim_type), reveal_origin());
}

void VxDialogBase::_stop_reveal() {
    for (QVariantAnimation* tween : {_progress_tween.data(), _backdrop_tween.data()}) {
        if (!tween) continue;
        // Cut first, so that stopping cannot call _on_finished. The deletion is deferred because
        // this also runs from inside the progress tween's own finished signal.
        tween->disconnect(this);
        tween->stop();
        tween->deleteLater();
    }
    _progress_tween = nullptr;
    _backdrop_tween = nullptr;
}

void VxDialogBase::_play_reveal(bool is_show, int dialog_type, const QPointF& origin) {
    // A hide that interrupts a show runs back from where the show got to.
    const bool interrupted = _progress_tween && _progress_tween->state() == QAbstractAnimation::Running;
    // Clears both tween pointers, so `interrupted` has to be worked out before it.
    _stop_reveal();
    QQuickItem* node = _anim_node;
    if (!node) {
        _on_finished(is_show);
        return;
    }
    node->setProperty("origin_pos", origin);
    node->setProperty("dialog_type", dialog_type);
    // A hide that interrupts a show at 0.4 runs from 0.4 to 0, still over the full duration.
    // Uninterrupted, a show starts at 0 and a hide at 1.
    const qreal from = interrupted ? node->property("progress").toReal() : (is_show ? 0.0 : 1.0);
    const qreal backdrop_from = interrupted ? _backdrop_opacity : (is_show ? 0.0 : 1.0);
    node->setProperty("progress", from);
    set_backdrop_opacity(backdrop_from);

    const int ms = qRound(_anim_time * 1000.0);
    auto* progress = new QVariantAnimation(this);
    progress->setStartValue(from);
    progress->setEndValue(is_show ? 1.0 : 0.0);
    progress->setDuration(ms);
    progress->setEasingCurve(QEasingCurve::InOutCubic);
    // The node belongs to the layout and may be destroyed while the tween runs; the tween then
    // writes nothing but still finishes.
    QPointer<QQuickItem> target(node);
    connect(progress, &QVariantAnimation::valueChanged, this, [target](const QVariant& v) {
        if (target) target->setProperty("progress", v.toReal());
    });
    connect(progress, &QVariantAnimation::finished, this, [this, is_show] { _on_finished(is_show); });

    auto* backdrop = new QVariantAnimation(this);
    backdrop->setStartValue(backdrop_from);
    backdrop->setEndValue(is_show ? 1.0 : 0.0);
    backdrop->setDuration(ms);
    connect(backdrop, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { set_backdrop_opacity(v.toReal()); });

    // Stored before the start: with a duration of 0 the tween finishes inside start(), and
    // _on_finished already needs these pointers.
    _progress_tween = progress;
    _backdrop_tween = backdrop;
    backdrop->start();
    progress->start();
}

void VxDialogBase::_on_finished(bool is_show) {
    // Listeners of the signal and the callbacks below may delete the dialog, so it is checked
    // again after each of them.
    QPointer<VxDialogBase> self(this);
    if (_progress_tween && _progress_tween->state() != QAbstractAnimation::Running) {
        // The tweens end on separate updates; this brings the backdrop to its end value before the
        // end is announced.
        if (_backdrop_tween && _backdrop_tween->state() == QAbstractAnimation::Running)
            _backdrop_tween->setCurrentTime(_backdrop_tween->duration());
    }
    emit on_anim_finished(is_show);
    // A show stops here. `_finished` lets one hide through, so the callback and the freeing cannot
    // happen twice.
    if (!self || is_show || _finished) return;
    _finished = true;
    _stop_reveal();
    // Freed at the end: hidden now, the callback runs while the dialog is still in the tree,
    // then it leaves (exit event, the modal layer drops it) and is deleted later.
    setVisible(false);
    // A copy of its own keeps the info alive during the callback, even if the dialog is deleted in
    // it. CLOSE runs neither callback.
    const DialogInfoPtr info = _info;
    if (info) {
        if (_close_type == CANCEL)
            info->run_cancel();
        else if (_close_type == SUBMIT)
            info->run_submit();
    }
    if (self) vx::free_node(this);
}
