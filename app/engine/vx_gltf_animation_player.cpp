/*
 * Turns a clip name and a running time into poses on live scene nodes. play() picks the clip and
 * registers a frame callback; each frame then goes through advance() and seek() to _apply(), which
 * samples the channels and writes the values to their nodes. The clip is remembered by name and
 * looked up again at each use, so no pointer into the scene is kept between calls. The shared
 * assets keep the read scene alive for the player, while the nodes may be freed at any time.
 */
#include "engine/vx_gltf_animation_player.h"

#include "engine/vx_3d.h"
#include "engine/vx_frame_clock.h"
#include "engine/vx_gltf_builder.h"

#include <QQmlListReference>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

namespace {

// Tries the root itself first, then takes the first node below it that holds a reference. In a
// tree with models of several files, the first one the walk meets decides.
std::shared_ptr<VxGltfAssets> assets_under(QObject* root) {
    if (auto assets = VxGltfAssets::of(root)) return assets;
    for (QObject* node : vx3d::walk(root))
        if (auto assets = VxGltfAssets::of(node)) return assets;
    return nullptr;
}

// glTF keeps the scalar last and QQuaternion takes it first: {0, 0, 0, 1} becomes the identity.
// The vector must hold four floats.
QQuaternion to_quaternion(const std::vector<float>& v) { return QQuaternion(v[3], v[0], v[1], v[2]); }

} // namespace

GltfAnimationPlayer::GltfAnimationPlayer(QObject* root, QObject* parent)
    : QObject(parent), _assets(assets_under(root)) {}

GltfAnimationPlayer::~GltfAnimationPlayer() {
    // The callback captures this, so it must not outlive the player; -1 means none is registered.
    if (_frame_callback >= 0) VxFrameClock::inst().remove_callback(_frame_callback);
}

QStringList GltfAnimationPlayer::animation_list() const {
    QStringList names;
    if (_assets)
        for (const auto& a : _assets->scene()->animations) names << a.name;
    return names;
}

QString GltfAnimationPlayer::preferred_clip(const QStringList& clips) {
    for (const QString& name : clips)
        if (name.contains(QLatin1String("walk"), Qt::CaseInsensitive)) return name;
    // value() gives an empty string for an empty list, where first() would assert.
    return clips.value(0);
}

bool GltfAnimationPlayer::has_animation(const QString& name) const { return animation_list().contains(name); }

double GltfAnimationPlayer::length(const QString& name) const {
    if (!_assets) return 0.0;
    for (const auto& a : _assets->scene()->animations)
        if (a.name == name) return a.duration;
    return 0.0;
}

const VxGltfScene::Animation* GltfAnimationPlayer::_animation() const {
    if (!_assets || _current.isEmpty()) return nullptr;
    for (const auto& a : _assets->scene()->animations)
        if (a.name == _current) return &a;
    return nullptr;
}

void GltfAnimationPlayer::play(const QString& name) {
    if (!has_animation(name)) return;
    // The time is reset only on a change of clip, which is what lets a paused clip go on from
    // where it was.
    if (name != _current || !_animation()) {
        _current = name;
        _time = 0.0;
    }
    // Sets the pose at once, before the next frame tick and before playing_changed() is emitted.
    _apply();
    _set_playing(true);
}

void GltfAnimationPlayer::pause() { _set_playing(false); }

void GltfAnimationPlayer::_set_playing(bool playing) {
    // Keeps the signal to real changes and the callback to one registration.
    if (_playing == playing) return;
    _playing = playing;
    VxFrameClock& clock = VxFrameClock::inst();
    if (playing && _frame_callback < 0) {
        _frame_callback = clock.add_callback(this, [this](double dt) { advance(dt); });
    } else if (!playing && _frame_callback >= 0) {
        clock.remove_callback(_frame_callback);
        _frame_callback = -1;
    }
    emit playing_changed();
}

void GltfAnimationPlayer::seek(double seconds) {
    const VxGltfScene::Animation* a = _animation();
    if (!a) return;
    const double length = a->duration;
    // Caught first, as fmod with a length of 0 gives NaN.
    if (length <= 0.0) _time = 0.0;
    else if (_looping) _time = std::fmod(std::max(0.0, seconds), length);
    else _time = std::clamp(seconds, 0.0, length);
    _apply();
}

void GltfAnimationPlayer::advance(double dt) {
    const VxGltfScene::Animation* a = _animation();
    if (!_playing || !a) return;
    const double end = _time + std::max(0.0, dt);
    // The time is set to the exact duration so the last pose is the last key's. Playing is
    // switched off before finished() is emitted, so a slot may call play() from there.
    if (!_looping && end >= a->duration) {
        _time = a->duration;
        _apply();
        _set_playing(false);
        emit finished();
        return;
    }
    seek(end);
}

void GltfAnimationPlayer::_apply() {
    const VxGltfScene::Animation* a = _animation();
    if (!a) return;
    for (const VxGltfScene::Channel& c : a->channels) {
        QObject* node = _assets->nodes.value(c.node);
        // Null for a node that was freed, never built, or lies outside the list.
        if (!node) continue;
        const std::vector<float> v = sample(c, _time);
        if (v.empty()) continue;
        switch (c.path) {
        case VxGltfScene::Channel::Translation: vx3d::set_position(node, {v[0], v[1], v[2]}); break;
        case VxGltfScene::Channel::Rotation: vx3d::set_rotation(node, to_quaternion(v)); break;
        case VxGltfScene::Channel::Scale: vx3d::set_scale(node, {v[0], v[1], v[2]}); break;
        case VxGltfScene::Channel::Weights: {
            // The weights go to the model's morph targets, where it has them.
            QQmlListReference targets(node, "morphTargets");
            if (!targets.isValid()) break;
            // The shorter side decides: three weights on a model with two targets set two.
            const qsizetype n = std::min<qsizetype>(targets.count(), qsizetype(v.size()));
            for (qsizetype i = 0; i < n; ++i) targets.at(i)->setProperty("weight", v[size_t(i)]);
            break;
        }
        }
    }
}

std::vector<float> GltfAnimationPlayer::sample(const VxGltfScene::Channel& c, double time) {
    const int w = c.width;
    const size_t keys = c.times.size();
    if (w <= 0 || keys == 0) return {};
    // A cubic key is (in-tangent, value, out-tangent).
    const int stride = c.cubic ? 3 * w : w;
    // A cubic key of width 3 takes nine floats with its value at float 3; other keys take three
    // with the value at 0.
    const int value_at = c.cubic ? w : 0;
    auto key_value = [&](size_t k) {
        const float* p = c.values.data() + k * size_t(stride) + size_t(value_at);
        return std::vector<float>(p, p + w);
    };
    // Blending a quaternion component by component changes its length, so rotations are normalised
    // on the way out.
    auto finish = [&](std::vector<float> v) {
        if (c.path == VxGltfScene::Channel::Rotation) {
            const QQuaternion q = to_quaternion(v).normalized();
            v = {q.x(), q.y(), q.z(), q.scalar()};
        }
        return v;
    };
    if (time <= c.times.front()) return finish(key_value(0));
    if (time >= c.times.back()) return finish(key_value(keys - 1));
    // The key at or before the time, and the next one.
    const size_t k1 = size_t(std::upper_bound(c.times.begin(), c.times.end(), float(time)) - c.times.begin());
    // A time just below the last key can round up to it as a float: that is the last key.
    if (k1 >= keys) return finish(key_value(keys - 1));
    // The checks above leave a time past the first key, so k1 is at least 1. With keys at 0, 1 and
    // 2 and time 1.25, k1 is 2, k0 is 1 and s is 0.25. The search needs ascending times.
    const size_t k0 = k1 - 1;
    if (c.step) return finish(key_value(k0));
    const double t0 = c.times[k0], t1 = c.times[k1];
    const double span = t1 - t0;
    const double s = span > 0.0 ? (time - t0) / span : 0.0;
    std::vector<float> out(static_cast<size_t>(w));
    if (c.cubic) {
        const float* p0 = c.values.data() + k0 * size_t(stride) + size_t(w);
        const float* b0 = p0 + w; // out-tangent of the first key
        const float* a1 = c.values.data() + k1 * size_t(stride); // in-tangent of the second
        const float* p1 = a1 + w;
        const double s2 = s * s, s3 = s2 * s;
        // Hermite weights: s = 0 leaves only p0 and s = 1 only p1, so the curve meets both keys.
        // Tangents are per second, hence the factor span below.
        const double h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
        for (int i = 0; i < w; ++i)
            out[size_t(i)] = float(h00 * p0[i] + h10 * span * b0[i] + h01 * p1[i] + h11 * span * a1[i]);
        return finish(out);
    }
    const std::vector<float> v0 = key_value(k0), v1 = key_value(k1);
    if (c.path == VxGltfScene::Channel::Rotation) {
        const QQuaternion q = QQuaternion::slerp(to_quaternion(v0), to_quaternion(v1), float(s));
        return finish({q.x(), q.y(), q.z(), q.scalar()});
    }
    for (int i = 0; i < w; ++i) out[size_t(i)] = float(v0[size_t(i)] + (v1[size_t(i)] - v0[size_t(i)]) * s);
    return out;
}
