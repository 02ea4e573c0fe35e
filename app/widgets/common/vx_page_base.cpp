/*
 * Slides a full-screen page in and out while its 3D node moves alongside. toggle_show starts
 * _start_slide at once or stores the request for on_ready; _start_slide works out both paths, runs
 * two tweens and ends in _on_animated_finish, which hides a leaving page and frees it when asked.
 * A slide without animation takes the same finish path inside the call. Holds from hold_free put
 * that free off through _holds and _free_pending.
 */
#include "widgets/common/vx_page_base.h"

#include "prefab/report_handler.h"
#include "scripts/data/vx_constants.h"

#include <QEasingCurve>
#include <QVariantAnimation>

VxPageBase::VxPageBase(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {}

VxPageBase::~VxPageBase() { _stop_tweens(); }

// For a show the flag only picks the side: true enters from a third of a width on the left, false
// from a full width on the right.
VxPageBase::AnimType VxPageBase::anim_type_of(bool is_show, bool need_destory) {
    if (is_show) return need_destory ? RIGHT_SHOW : LEFT_SHOW;
    return need_destory ? RIGHT_HIDE : LEFT_HIDE;
}

void VxPageBase::set_params(const QVariantMap& params) {
    _params = params;
    emit params_changed();
}

void VxPageBase::on_attach() {
    // The event carries _params as they are at this moment, so parameters set after attaching are
    // not in it.
    if (_post_enter) ReportHandler::inst()->event_by_page(ReportHandler::ENTER, _page, _params);
}

void VxPageBase::on_detach() {
    if (_post_exit) ReportHandler::inst()->event_by_page(ReportHandler::EXIT, _page, _params);
}

void VxPageBase::on_ready() {
    if (!_default_show) {
        _resize_connection = connect(this, &QQuickItem::widthChanged, this, &VxPageBase::_on_resized);
        _on_resized();
    }
    // Must follow the parking above: a first show sets its own start position, which parking
    // afterwards would overwrite.
    if (_has_pending) {
        _has_pending = false;
        _start_slide(_pending_show, _pending_destroy);
    }
}

void VxPageBase::_on_resized() { setPosition(QPointF(width(), 0)); }

void VxPageBase::_set_playing(bool playing) {
    if (_is_playing == playing) return;
    _is_playing = playing;
    emit is_playing_changed();
}

void VxPageBase::toggle_show(bool is_show, bool need_destory) {
    // The wait for on_ready already counts as playing. A second call before then replaces the
    // stored request.
    _set_playing(true);
    if (!is_ready()) {
        // The router shows a page it has just built before it enters the tree.
        _has_pending = true;
        _pending_show = is_show;
        _pending_destroy = need_destory;
        return;
    }
    _start_slide(is_show, need_destory);
}

QObject* VxPageBase::_node_3d() const {
    if (_camera) return _camera;
    return _spring_arm;
}

QVector3D VxPageBase::_world_position(QObject* node) {
    const QVariant scene = node->property("scenePosition");
    if (scene.isValid()) return scene.value<QVector3D>();
    return node->property("position").value<QVector3D>();
}

void VxPageBase::_set_world_position(QObject* node, const QVector3D& world) {
    // Moved by the difference of world positions, which is exact for a node whose parents are
    // neither rotated nor scaled (the pages' camera rigs).
    const QVector3D local = node->property("position").value<QVector3D>();
    node->setProperty("position", local + (world - _world_position(node)));
}

void VxPageBase::_stop_tweens() {
    if (_page_tween) {
        // Cut before stopping, so an interrupted slide does not reach _on_animated_finish through
        // this tween and emits no on_anim_finished.
        _page_tween->disconnect(this);
        _page_tween->stop();
        _page_tween->deleteLater();
    }
    if (_node_tween) {
        _node_tween->stop();
        _node_tween->deleteLater();
    }
}

void VxPageBase::_start_slide(bool is_show, bool need_destory) {
    emit on_anim_start(is_show);
    const AnimType kind = anim_type_of(is_show, need_destory);
    const qreal w = width();

    QObject* node = _node_3d();
    QVector3D start, end;
    if (node) {
        const QVector3D p = _world_position(node);
        const QVector3D dx(PARALLAX, 0, 0);
        switch (kind) {
        // The four moves cancel out over a page's life. With the node at x = 5, the first show
        // runs 3 to 5, being covered 5 to 7, coming back 7 to 5 and leaving 5 to 3.
        case LEFT_SHOW: start = p - dx; end = p; break;
        case LEFT_HIDE: start = p; end = p + dx; break;
        case RIGHT_SHOW: start = p; end = p - dx; break;
        case RIGHT_HIDE: start = p; end = p - dx; break;
        }
    }

    if (is_show) {
        // Parking ends for good with the first show.
        if (_resize_connection) disconnect(_resize_connection);
        setVisible(true);
        set_processing_enabled(true);
        // With a width of 900 the page starts at x = 900 or x = -300. A hide sets no start and
        // leaves from where the page stands.
        setPosition(QPointF(kind == LEFT_SHOW ? w : -w / 3.0, 0));
    }
    QPointF target;
    switch (kind) {
    case LEFT_SHOW:
    case RIGHT_SHOW: target = QPointF(0, 0); break;
    case LEFT_HIDE: target = QPointF(-w / 3.0, 0); break;
    case RIGHT_HIDE: target = QPointF(w, 0); break;
    }

    _stop_tweens();
    if (!_show_anim) {
        // Skipping lasts for one slide: the flag goes back to true and the next slide is animated.
        _show_anim = true;
        if (node) {
            _set_world_position(node, start);
            _set_world_position(node, end);
        }
        setPosition(target);
        _on_animated_finish(is_show, need_destory);
        return;
    }

    const int ms = qRound(VxConstants::ANIM_TIME.value(QStringLiteral("SLIDE"), 0.5) * 1000.0);
    if (node) {
        _set_world_position(node, start);
        auto* tween = new QVariantAnimation(this);
        tween->setStartValue(start);
        tween->setEndValue(end);
        tween->setDuration(ms);
        tween->setEasingCurve(QEasingCurve::InOutCubic);
        // The node may be destroyed during the slide; the remaining ticks then do nothing.
        QPointer<QObject> target_node(node);
        connect(tween, &QVariantAnimation::valueChanged, this, [target_node](const QVariant& v) {
            if (target_node) _set_world_position(target_node, v.value<QVector3D>());
        });
        _node_tween = tween;
    }
    auto* tween = new QVariantAnimation(this);
    tween->setStartValue(position());
    tween->setEndValue(target);
    tween->setDuration(ms);
    tween->setEasingCurve(QEasingCurve::InOutCubic);
    connect(tween, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { setPosition(v.toPointF()); });
    connect(tween, &QVariantAnimation::finished, this,
            [this, is_show, need_destory] { _on_animated_finish(is_show, need_destory); });
    _page_tween = tween;
    if (_node_tween) _node_tween->start();
    tween->start();
}

void VxPageBase::_on_animated_finish(bool is_show, bool need_destory) {
    _set_playing(false);
    // A handler of on_anim_finished may delete the page, and the lines below touch its members.
    QPointer<VxPageBase> self(this);
    emit on_anim_finished(is_show);
    if (!self) return;
    if (_page_tween) {
        _page_tween->disconnect(this);
        // This can run inside the tween's own finished signal, so the tween must not be deleted
        // directly.
        _page_tween->deleteLater();
        _page_tween = nullptr;
    }
    if (_node_tween) {
        // Both tweens end on the same tick; the 3D node takes its end point whatever their order.
        if (_node_tween->state() == QAbstractAnimation::Running)
            _node_tween->setCurrentTime(_node_tween->duration());
        _node_tween->deleteLater();
        _node_tween = nullptr;
    }
    if (!is_show) {
        // Covered pages keep their state but take no frame time and no input.
        setVisible(false);
        set_processing_enabled(false);
        if (need_destory) {
            if (_holds > 0) _free_pending = true;
            else vx::free_node(this);
        }
    }
}

std::shared_ptr<void> VxPageBase::hold_free() {
    ++_holds;
    const QPointer<VxPageBase> self(this);
    // The deleter runs when the last copy goes even though the pointer is null, but the hold
    // itself tests as false. With two holds at the end of a slide-out, the first release takes
    // _holds from 2 to 1 and returns; the second reaches 0 and frees the page.
    return std::shared_ptr<void>(nullptr, [self](void*) {
        if (!self || --self->_holds > 0 || !self->_free_pending) return;
        self->_free_pending = false;
        vx::free_node(self);
    });
}
