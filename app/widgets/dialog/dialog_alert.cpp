#include "widgets/dialog/dialog_alert.h"

#include "widgets/common/vx_label.h"

#include <functional>

namespace {

// Runs a function once when the signal connected to fire() arrives, then goes.
class AnimationRelay : public QObject {
    Q_OBJECT
public:
    AnimationRelay(QObject* parent, std::function<void()> fn) : QObject(parent), _fn(std::move(fn)) {}
public slots:
    void fire() {
        auto fn = std::move(_fn);
        deleteLater();
        if (fn) fn();
    }

private:
    std::function<void()> _fn;
};

} // namespace

DialogAlert::DialogAlert(QQuickItem* parent) : VxDialogBase(parent) {}

QObject* DialogAlert::_animation(const QString& name) const {
    return findChild<QObject*>(name);
}

void DialogAlert::on_ready() {
    _label = vx::find_node<VxLabel>(this, QStringLiteral("LabelContent"));
    _bubble = vx::find_node<QQuickItem>(this, QStringLiteral("MarginContainer2"));
    _icon = vx::find_node<QQuickItem>(this, QStringLiteral("MarginContainerSmallIcon"));
    if (_label && _info && !_info->content.isEmpty()) _label->set_text(_info->content);
    if (_bubble) {
        connect(_bubble, &QQuickItem::widthChanged, this, &DialogAlert::_on_bubble_resized);
        connect(_bubble, &QQuickItem::heightChanged, this, &DialogAlert::_on_bubble_resized);
        _on_bubble_resized();
    }
    // The show animation grows the bubble from nothing; set before the show starts, so that a
    // show without its animation (which puts the bubble at full size) is not undone.
    if (_bubble) _bubble->setScale(0);
    VxDialogBase::on_ready();
}

void DialogAlert::_on_bubble_resized() {
    if (!_bubble) return;
    _bubble->setTransformOrigin(QQuickItem::Center);
    if (_icon) {
        _icon->setTransformOrigin(QQuickItem::Center);
        // In the bubble's own coordinates: its corner is (0, 0) whatever its scale.
        _icon->setPosition(QPointF(0, -_bubble->height() * ICON_RISE));
    }
}

void DialogAlert::toggle_show(bool is_show) {
    if (!is_show) {
        if (_hiding) return;
        _hiding = true;
    }
    QObject* animation = _animation(is_show ? SHOW_ANIM : HIDE_ANIM);
    QPointer<DialogAlert> self(this);
    auto finish = [self, is_show] {
        if (!self) return;
        if (is_show) {
            emit self->on_anim_finished(true);
        } else {
            self->setVisible(false);
            vx::free_node(self);
        }
    };
    const int signal_index = animation ? animation->metaObject()->indexOfSignal("finished()") : -1;
    if (signal_index < 0) {
        qWarning().noquote() << vx::class_name(this) << NO_ANIM_NODE;
        if (is_show && _bubble) _bubble->setScale(1);
        // Deferred: the caller connects to on_anim_finished right after showing.
        QMetaObject::invokeMethod(this, finish, Qt::QueuedConnection);
        return;
    }
    if (QObject* other = _animation(is_show ? HIDE_ANIM : SHOW_ANIM)) QMetaObject::invokeMethod(other, "stop");
    // QML animations have no C++ header; their "finished" signal is reached by name, once.
    auto* relay = new AnimationRelay(this, std::move(finish));
    QObject::connect(animation, animation->metaObject()->method(signal_index), relay,
                     relay->metaObject()->method(relay->metaObject()->indexOfSlot("fire()")));
    QMetaObject::invokeMethod(animation, "start");
}

#include "dialog_alert.moc"
