/*
 * Turns a named description into a fresh tree of Qt animations on each play(), runs it and reports
 * its start and end by signals. `_running` keeps the tree last built, even after it ends or is
 * stopped, so seek() can still move it; the next successful play() or the destructor frees it.
 * `_stopping` is set while this class stops the tree itself, which keeps the finished handler
 * quiet.
 */
#include "engine/vx_animation_player.h"

#include <QDebug>
#include <QParallelAnimationGroup>
#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

#include <algorithm>

int VxAnimation::length() const {
    int end = duration;
    // With `duration` 200, a track starting at 100 and lasting 300 gives 400.
    for (const VxTrack* track : _tracks) end = std::max(end, track->start + track->duration);
    return end;
}

AnimationPlayer::AnimationPlayer(QObject* parent) : QObject(parent) {}

AnimationPlayer::~AnimationPlayer() { _drop(); }

VxAnimation* AnimationPlayer::find(const QString& name) const {
    for (VxAnimation* animation : _animations)
        if (animation->name == name) return animation;
    return nullptr;
}

double AnimationPlayer::length(const QString& name) const {
    const VxAnimation* animation = find(name);
    return animation ? animation->length() / 1000.0 : 0.0;
}

QAbstractAnimation* AnimationPlayer::_build(VxAnimation* animation) {
    auto* group = new QParallelAnimationGroup(this);
    for (VxTrack* track : animation->track_list()) {
        if (!track->target || track->property.isEmpty()) continue;
        auto* tween = new QPropertyAnimation(track->target, track->property.toLatin1());
        tween->setDuration(track->duration);
        if (track->from.isValid()) tween->setStartValue(track->from);
        tween->setEndValue(track->to);
        tween->setEasingCurve(QEasingCurve::Type(track->easing));
        // The pause in front delays the tween's own start, so a track without `from` picks up the
        // property's value after `start` ms, not when the group begins.
        if (track->start > 0) {
            auto* line = new QSequentialAnimationGroup;
            line->addPause(track->start);
            line->addAnimation(tween);
            group->addAnimation(line);
        } else {
            group->addAnimation(tween);
        }
    }
    // The animation lasts its whole length even when its tracks end earlier.
    group->addAnimation(new QPauseAnimation(animation->length()));
    group->setLoopCount(animation->loops);
    return group;
}

void AnimationPlayer::_drop() {
    if (!_running) return;
    QAbstractAnimation* old = _running;
    // Cleared before stop(), since stopping an endless animation can emit finished; the handler
    // must not take that for a natural end.
    _running = nullptr;
    _stopping = true;
    old->stop();
    _stopping = false;
    delete old;
}

bool AnimationPlayer::play(const QString& name) {
    VxAnimation* animation = find(name);
    if (!animation) {
        qWarning().noquote() << QStringLiteral("AnimationPlayer: no animation \"%1\"").arg(name);
        return false;
    }
    _drop();
    QAbstractAnimation* running = _build(animation);
    _running = running;
    _current = name;
    connect(running, &QAbstractAnimation::finished, this, [this, running, name] {
        if (_stopping || _running != running) return;
        emit animation_finished(name);
        emit current_changed();
    });
    emit animation_started(name);
    running->start();
    // A zero-length animation ends inside start(): its values are set.
    emit current_changed();
    return true;
}

void AnimationPlayer::stop() {
    if (!_running) return;
    _stopping = true;
    _running->stop();
    _stopping = false;
    emit current_changed();
}

void AnimationPlayer::seek(double seconds) {
    if (!_running) return;
    const int total = _running->totalDuration();
    int ms = int(seconds * 1000.0);
    // The time runs over all loops: with two loops of 300 ms, 0.4 s lands 100 ms into the second
    // and 0.9 s is cut to 600 ms. An endless animation reports -1 and gets no upper limit.
    if (total >= 0) ms = std::min(ms, total);
    _running->setCurrentTime(std::max(0, ms));
}

double AnimationPlayer::position() const {
    if (!_running || _running->state() != QAbstractAnimation::Running) return 0.0;
    return _running->currentLoopTime() / 1000.0;
}

bool AnimationPlayer::is_playing() const {
    return _running && _running->state() == QAbstractAnimation::Running;
}
