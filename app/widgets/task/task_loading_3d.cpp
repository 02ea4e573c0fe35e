/*
 * Drives one loading effect from two clocks: Qt animations run the opening loop and the tweens,
 * while a frame callback advances the particle time, the tape's progress and its turn to the
 * camera. componentComplete() has to cache the nodes and materials before on_ready() starts the
 * loop. From then on set_visible() goes through _run(), which halts or resumes both the loop and
 * the frame callback. loading_done() is a one-way end: it stops the loop, tweens the material
 * parameters to 1 and finally deletes the whole layout.
 */
#include "widgets/task/task_loading_3d.h"

#include "engine/vx_3d.h"
#include "engine/vx_after.h"
#include "engine/vx_frame_clock.h"
#include "engine/vx_mesh_geometry.h"

#include <QDebug>
#include <QPauseAnimation>
#include <QQuickWindow>
#include <QVariantAnimation>
#include <QtQuick3D/qquick3dtexturedata.h>

#include <cmath>

TaskLoading3D::TaskLoading3D(QObject* parent) : QObject(parent) {}

// The callback captures this object, so it has to be gone before the object is.
TaskLoading3D::~TaskLoading3D() {
    if (_frame_callback) VxFrameClock::inst().remove_callback(_frame_callback);
}

// The search starts at the parent because this object is only a controller inside the layout's
// root. A name that is not found leaves a null pointer, which _set_param() and _tween() skip, so
// the rest of the effect still runs.
void TaskLoading3D::componentComplete() {
    _node = parent();
    if (!_node) return;
    _particle = vx3d::find_child(_node, QStringLiteral("loading_particle"));
    _mesh = vx3d::find_child(_node, QStringLiteral("loading_mesh"));
    _tape = vx3d::find_child(_node, QStringLiteral("loading_tape"));
    _cell = vx3d::find_child(_node, QStringLiteral("sphere_cell_001"));
    _ring = vx3d::find_child(_node, QStringLiteral("ring_01"));
    _particle_material = _material_of(_particle);
    _mesh_material = _material_of(_mesh);
    _tape_material = _material_of(_tape);
    _cell_material = _material_of(_cell);
    _ring_material = _material_of(_ring);
    for (const char* name : {"loading_particle", "loading_mesh", "loading_tape", "sphere_cell_001", "ring_01"})
        if (!vx3d::find_child(_node, QString::fromLatin1(name))) qWarning() << "TaskLoading3D: node" << name << "not found";
}

QObject* TaskLoading3D::_material_of(QObject* model) const {
    return model ? vx3d::materials(model).value(0) : nullptr;
}

void TaskLoading3D::_set_param(QObject* material, const char* name, const QVariant& value) {
    if (material) material->setProperty(name, value);
}

void TaskLoading3D::on_ready() {
    if (_ready) return;
    _ready = true;
    // Each instance of the layout has materials of its own, so two effects never share
    // parameters. The particle count is the same on every platform.
    if (_particle) {
        if (QObject* instancing = _particle->property("instancing").value<QObject*>())
            instancing->setProperty("count", PARTICLE_AMOUNT);
    }
    _set_param(_particle_material, "total_num", double(PARTICLE_AMOUNT));
    _set_param(_particle_material, "timer", 0.0);
    _set_param(_particle_material, "albedo_mul", 0.14);
    _set_param(_particle_material, "loading_done", false);

    // The opening animation ("loading_begin"): the loading model turns and breathes, for ever.
    QObject* model = vx3d::find_child(_node, QStringLiteral("loading_model"));
    auto* opening = new QVariantAnimation(this);
    opening->setStartValue(0.0);
    opening->setEndValue(1.0);
    opening->setDuration(4000);
    opening->setLoopCount(-1);
    // One loop is a full turn and two breaths, with the scale moving between 0.94 and 1.06. The
    // pose at t = 1 equals the one at t = 0, so the repeat shows no jump.
    connect(opening, &QVariantAnimation::valueChanged, this, [model = QPointer<QObject>(model)](const QVariant& v) {
        const double t = v.toDouble();
        vx3d::set_rotation(model, QQuaternion::fromEulerAngles(0, float(t * 360.0), 0));
        const float breath = 1.0f + 0.06f * float(std::sin(t * 4.0 * M_PI));
        vx3d::set_scale(model, QVector3D(breath, breath, breath));
    });
    opening->start();
    _opening = opening;
    // The seek has to follow start(), which rewinds a stopped animation to 0. At 600 of 4000 ms t
    // is 0.15, so the model begins turned by 54 degrees at a scale of about 1.057.
    if (need_skip) {
        opening->setCurrentTime(600);
        _set_param(_particle_material, "loading_done", false);
        _set_param(_particle_material, "albedo_mul", 0.14);
    }
    set_progress_value(0.0);
    // A set_visible() made before this point only touched the node, so the node's current state
    // decides whether the loop just started goes on running.
    _run(visible());
}

void TaskLoading3D::_run(bool on) {
    // Hidden, the effect costs nothing: its loop pauses and it takes no frame step.
    if (_opening && !_done) {
        if (on && _opening->state() == QAbstractAnimation::Paused) _opening->resume();
        else if (!on && _opening->state() == QAbstractAnimation::Running) _opening->pause();
    }
    // An id of 0 means that no callback is registered. Testing it makes repeated calls with the
    // same state harmless and keeps the step from being registered twice.
    if (on && !_frame_callback) {
        _frame_callback = VxFrameClock::inst().add_callback(this, [this](double dt) { on_frame(dt); });
    } else if (!on && _frame_callback) {
        VxFrameClock::inst().remove_callback(_frame_callback);
        _frame_callback = 0;
    }
}

void TaskLoading3D::on_frame(double dt) {
    // Time adds up only while the effect is shown, so the particles continue where they stopped
    // instead of jumping ahead.
    _time += dt;
    _set_param(_particle_material, "time", _time);
    // The rate is 0 until loading_done() raises it, so before the finish this step leaves the
    // value as it is. Past 2.0 the progress is no longer advanced.
    if (_loading_progress < 2.0) set_progress_value(_loading_progress + dt * rate);
    if (need_face_camera && camera && _tape) {
        const QVector3D to_camera = vx3d::scene_transform(camera).column(3).toVector3D() -
                                    vx3d::scene_transform(_tape).column(3).toVector3D();
        const QVector3D flat(to_camera.x(), 0, to_camera.z());
        // With the camera almost straight above or below the tape there is no usable direction,
        // and the tape keeps its last turn.
        if (flat.lengthSquared() > 0.001f) {
            const QVector3D d = flat.normalized();
            // The yaw is measured from +Z towards +X: a camera on the +Z side gives 0 degrees, one
            // on the +X side gives 90.
            const float yaw = float(std::atan2(d.x(), d.z()) * 180.0 / M_PI);
            // The tape's own parent is the effect's root, which does not turn.
            vx3d::set_rotation(_tape, QQuaternion::fromEulerAngles(0, yaw, 0));
        }
    }
}

void TaskLoading3D::set_progress_value(double value) {
    _loading_progress = value;
    _set_param(_tape_material, "progress", value);
    emit progress_changed();
}

void TaskLoading3D::set_loading_progress(double value) {
    // Stopping comes before the comparison, so asking for the value shown right now also freezes a
    // running tween. Shown 0.4 on its way to 0.9, a call with 0.4 stays at 0.4.
    if (_progress_tween) _progress_tween->stop();
    if (value == _loading_progress) return;
    auto* tween = new QVariantAnimation(this);
    tween->setStartValue(_loading_progress);
    tween->setEndValue(value);
    tween->setDuration(300);
    connect(tween, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { set_progress_value(v.toDouble()); });
    tween->start(QAbstractAnimation::DeleteWhenStopped);
    _progress_tween = tween;
}

// On a missing or empty mesh it returns before touching anything, so points gathered earlier stay
// in use.
void TaskLoading3D::extract_vertices_to_material(QObject* mesh, const QMatrix4x4& transform) {
    const auto data = VxMeshGeometry::data_of(mesh);
    if (!data) {
        qWarning() << "TaskLoading3D: no mesh to gather on";
        return;
    }
    const int count = data->vertex_count;
    if (count <= 0) {
        qWarning() << "TaskLoading3D: the mesh has no vertices";
        return;
    }
    _points.clear();
    for (int i = 0; i < TARGET_POINTS; ++i) {
        // A small mesh repeats its vertices and a large one is sampled evenly. With 50 vertices
        // point 50 is vertex 0 again; with 1000 the last point, 127, is vertex 992. The product is
        // formed in double so that a huge vertex count cannot overflow an int.
        const int vertex = count <= TARGET_POINTS ? i % count : int(double(i) * count / TARGET_POINTS);
        _points.append(transform.map(data->position(vertex)));
    }
    // The texture data is created once, and later calls only replace its bytes. It is one row of
    // 128 texels, each holding a position in three floats and 1.0 in the fourth.
    if (!_vertex_texture) {
        _vertex_texture = new QQuick3DTextureData();
        _vertex_texture->setParent(this);
        _vertex_texture->setSize(QSize(TARGET_POINTS, 1));
        _vertex_texture->setFormat(QQuick3DTextureData::RGBA32F);
    }
    QByteArray pixels(TARGET_POINTS * 4 * qsizetype(sizeof(float)), Qt::Uninitialized);
    auto* f = reinterpret_cast<float*>(pixels.data());
    for (int i = 0; i < TARGET_POINTS; ++i) {
        f[i * 4 + 0] = _points[i].x();
        f[i * 4 + 1] = _points[i].y();
        f[i * 4 + 2] = _points[i].z();
        f[i * 4 + 3] = 1.0f;
    }
    _vertex_texture->setTextureData(pixels);
    if (_particle_material) {
        QObject* input = _particle_material->property("vertex_pos").value<QObject*>();
        if (input) {
            QObject* texture = input->property("texture").value<QObject*>();
            if (!texture) {
                texture = vx3d::create(vx3d::engine_of(_node), QStringLiteral("Texture"));
                if (texture) {
                    texture->setParent(this);
                    texture->setProperty("textureData", QVariant::fromValue(_vertex_texture.data()));
                    // Filtering between texels would mix the positions of two unrelated points, so
                    // each texel has to be read exactly.
                    texture->setProperty("minFilter", QStringLiteral("Nearest"));
                    texture->setProperty("magFilter", QStringLiteral("Nearest"));
                    texture->setProperty("mipFilter", QStringLiteral("None"));
                    input->setProperty("texture", QVariant::fromValue(texture));
                }
            }
        }
    }
}

void TaskLoading3D::_tween(QObject* target, const char* name, double to, double seconds) {
    if (!target) return;
    auto* tween = new QVariantAnimation(this);
    // The start is read here, at the call, so a parameter that must begin elsewhere has to be set
    // before its tween is made.
    tween->setStartValue(target->property(name).toDouble());
    tween->setEndValue(to);
    // Adding 0.5 rounds to the nearest millisecond, as the bare cast would cut 2799.9999 down to
    // 2799.
    tween->setDuration(int(seconds * 1000.0 + 0.5));
    const QPointer<QObject> guard(target);
    const QByteArray property(name);
    connect(tween, &QVariantAnimation::valueChanged, this, [guard, property](const QVariant& v) {
        if (guard) guard->setProperty(property.constData(), v);
    });
    tween->start(QAbstractAnimation::DeleteWhenStopped);
    _finish.append(tween);
}

void TaskLoading3D::loading_done(double delay) {
    if (_done) return;
    _done = true;
    if (_opening) _opening->stop();
    // Reset before the tweens below, because _tween() takes the present value as its start.
    _set_param(_particle_material, "timer", 0.0);
    _set_param(_particle_material, "loading_done", true);
    _set_param(_particle_material, "shape_time", delay);
    // A delay of 1.0 gives a span of 2.8 s for the particles, cell and ring, while the mesh timer
    // takes 1 s whatever the delay is.
    const double span = delay + 1.8;
    _tween(_mesh_material, "timer", 1.0, 1.0);
    _tween(_particle_material, "timer", 1.0, span);
    _tween(_cell_material, "progress", 1.0, span);
    _tween(_ring_material, "progress", 1.0, span);
    _tween(_particle_material, "albedo_mul", 1.0, span);
    // From now on on_frame() moves the tape by itself: from 1.0 it reaches 2.0 in 1.25 s.
    rate = 0.8;
    vx::after(this, span, [this] {
        // Hiding also drops the frame callback through _run(). The signal goes out before the
        // deletion is requested, so listeners still find a live object.
        set_visible(false);
        emit finished();
        if (_node) {
            vx3d::set_parent(_node, nullptr);
            _node->deleteLater(); // this object goes with it
        } else {
            deleteLater();
        }
    });
}

void TaskLoading3D::set_visible(bool visible) {
    vx3d::set_visible(_node, visible);
    if (_ready) _run(visible);
}

bool TaskLoading3D::visible() const {
    return vx3d::visible(_node);
}

void TaskLoading3D::set_tape_visible(bool visible) {
    vx3d::set_visible(_tape, visible);
}

bool TaskLoading3D::tape_visible() const {
    return vx3d::visible(_tape);
}
