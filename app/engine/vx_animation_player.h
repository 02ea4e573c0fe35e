#pragma once

#include <QEasingCurve>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlListProperty>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QAbstractAnimation;
class QParallelAnimationGroup;

// One property of one object moving over a stretch of a named animation: from `start` ms on,
// for `duration` ms, from `from` to `to` (from the value it has when the stretch begins when
// `from` is not set).
class VxTrack : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* target MEMBER target NOTIFY changed)
    Q_PROPERTY(QString property MEMBER property NOTIFY changed)
    Q_PROPERTY(QVariant from MEMBER from NOTIFY changed)
    Q_PROPERTY(QVariant to MEMBER to NOTIFY changed)
    Q_PROPERTY(int start MEMBER start NOTIFY changed)
    Q_PROPERTY(int duration MEMBER duration NOTIFY changed)
    // A QEasingCurve::Type (QML: Easing.OutCubic, ...).
    Q_PROPERTY(int easing MEMBER easing NOTIFY changed)
public:
    using QObject::QObject;
    QPointer<QObject> target;
    QString property;
    QVariant from;
    QVariant to;
    int start = 0;
    int duration = 0;
    int easing = QEasingCurve::Linear;
signals:
    void changed();
};

// A named animation of an animation player: its tracks, its length (at least the end of its
// last track) and its repetition (`loops` -1: for ever).
class VxAnimation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name MEMBER name NOTIFY changed)
    Q_PROPERTY(int duration MEMBER duration NOTIFY changed)
    Q_PROPERTY(int loops MEMBER loops NOTIFY changed)
    Q_PROPERTY(QQmlListProperty<VxTrack> tracks READ tracks)
    Q_CLASSINFO("DefaultProperty", "tracks")
public:
    using QObject::QObject;
    QString name;
    int duration = 0;
    int loops = 1;
    QQmlListProperty<VxTrack> tracks() { return {this, &_tracks}; }
    QList<VxTrack*> track_list() const { return _tracks; }
    // The end of the last track, or `duration` when that is longer.
    int length() const;
signals:
    void changed();
private:
    QList<VxTrack*> _tracks;
};

// Named animations that widgets play by name, one at a time, as Qt animations (so tests drive
// them with the hand-driven animation clock):
//
//   AnimationPlayer {
//       objectName: "AnimationPlayer"
//       VxAnimation { name: "show"; VxTrack { target: panel; property: "opacity"; to: 1; duration: 300 } }
//   }
//
// play() starts an animation from its beginning (stopping the one playing), seek() jumps inside
// the playing one, position() says where it is. A zero-length animation sets its end values at
// once ("RESET" poses).
class AnimationPlayer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlListProperty<VxAnimation> animations READ animations)
    Q_PROPERTY(QString current_animation READ current_animation NOTIFY current_changed)
    Q_PROPERTY(bool is_playing READ is_playing NOTIFY current_changed)
    Q_CLASSINFO("DefaultProperty", "animations")
public:
    explicit AnimationPlayer(QObject* parent = nullptr);
    ~AnimationPlayer() override;

    QQmlListProperty<VxAnimation> animations() { return {this, &_animations}; }
    bool has_animation(const QString& name) const { return find(name) != nullptr; }
    VxAnimation* find(const QString& name) const;

    // False (with a console line) for an unknown name.
    Q_INVOKABLE bool play(const QString& name);
    // Stops where it is: the values reached stay.
    Q_INVOKABLE void stop();
    // Jumps to `seconds` into the animation playing (or stopped last), applying its values.
    Q_INVOKABLE void seek(double seconds);
    // Seconds into the current loop of the animation playing; 0 when none plays.
    Q_INVOKABLE double position() const;
    // Seconds of one loop of a named animation; 0 for an unknown name.
    Q_INVOKABLE double length(const QString& name) const;

    QString current_animation() const { return _current; }
    bool is_playing() const;

signals:
    void animation_started(const QString& name);
    // A finite animation reached its end (not emitted for stop()).
    void animation_finished(const QString& name);
    void current_changed();

private:
    QAbstractAnimation* _build(VxAnimation* animation);
    void _drop();

    QList<VxAnimation*> _animations;
    QString _current;
    QPointer<QAbstractAnimation> _running;
    bool _stopping = false;
};
