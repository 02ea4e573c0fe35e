#pragma once

#include "engine/vx_gltf_scene.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <vector>

class VxGltfAssets;

// Plays the clips of a model built by VxGltfBuilder on its built nodes: each channel of the
// clip (translation, rotation with slerp, scale, morph weights) is sampled with its own
// interpolation (STEP, LINEAR, CUBICSPLINE) and set on its node once a frame of the frame clock
// while the player plays. A paused or stopped player costs no frame work.
class GltfAnimationPlayer : public QObject {
    Q_OBJECT
public:
    // The player of the file that `root` (the builder's root or any node built from the file)
    // came from; it plays nothing when no assets are found.
    explicit GltfAnimationPlayer(QObject* root, QObject* parent = nullptr);
    ~GltfAnimationPlayer() override;

    // The clips in the file's order.
    QStringList animation_list() const;
    // The clip a model plays first: the first whose name holds "walk" in any case, else the
    // first; empty without clips.
    static QString preferred_clip(const QStringList& clips);
    bool has_animation(const QString& name) const;
    // Seconds of a clip (0 for an unknown one).
    double length(const QString& name) const;

    QString current_animation() const { return _current; }
    bool is_playing() const { return _playing; }
    // Seconds into the current clip.
    double position() const { return _time; }
    // A looping clip starts again at its end; else it stops on its last pose.
    bool looping() const { return _looping; }
    void set_looping(bool looping) { _looping = looping; }

    // Plays a clip from its start; the current clip, when paused, resumes where it stopped.
    void play(const QString& name);
    void pause();
    // Puts the current clip's pose at a time (wrapped into the clip when looping).
    void seek(double seconds);
    // One frame of `dt` seconds (the frame clock calls it while playing).
    void advance(double dt);

    // The value of a channel at a time, `channel.width` floats (a rotation as x, y, z, w,
    // normalised); before the first key the first value, after the last the last.
    static std::vector<float> sample(const VxGltfScene::Channel& channel, double time);

signals:
    void playing_changed();
    // A clip that does not loop reached its end.
    void finished();

private:
    const VxGltfScene::Animation* _animation() const;
    void _apply();
    void _set_playing(bool playing);

    std::shared_ptr<VxGltfAssets> _assets;
    QString _current;
    double _time = 0.0;
    bool _playing = false;
    bool _looping = true;
    int _frame_callback = -1;
};
