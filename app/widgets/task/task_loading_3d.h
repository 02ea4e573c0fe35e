#pragma once

#include <QList>
#include <QMatrix4x4>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVector3D>
#include <QtQml/qqmlregistration.h>

class QAbstractAnimation;
class QQuick3DTextureData;
class QVariantAnimation;

// The 3D loading effect of the viewer: a cloud of particles round a small loading model, and a
// progress tape. When the model is ready the particles fly to points sampled from the model's
// vertices while the model is revealed by its shader, and the effect frees itself.
//
// Like the model wrapper, it is the controller inside the root Node of its layout
// ("widgets/task/task_loading"); node() is that Node, named "TaskLoading". Its timings run on
// Qt's animation clock and its frame step on the frame clock, so tests drive both by hand.
class TaskLoading3D : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool need_face_camera MEMBER need_face_camera NOTIFY settings_changed)
    Q_PROPERTY(bool need_skip MEMBER need_skip NOTIFY settings_changed)
    Q_PROPERTY(double loading_progress READ loading_progress WRITE set_progress_value NOTIFY progress_changed)
    // The camera the tape turns to (with need_face_camera).
    Q_PROPERTY(QObject* camera MEMBER camera NOTIFY settings_changed)

public:
    static constexpr int PARTICLE_AMOUNT = 2048;
    static constexpr int TARGET_POINTS = 128;
    static inline const QString LAYOUT = QStringLiteral("widgets/task/task_loading");
    static inline const QString NODE_NAME = QStringLiteral("TaskLoading");

    explicit TaskLoading3D(QObject* parent = nullptr);
    ~TaskLoading3D() override;

    bool need_face_camera = false;
    bool need_skip = false;
    QPointer<QObject> camera;
    double rate = 0.0;

    QObject* node() const { return _node; }
    // The layout's nodes and materials.
    QObject* loading_particle() const { return _particle; }
    QObject* loading_mesh() const { return _mesh; }
    QObject* loading_tape() const { return _tape; }
    QObject* particle_material() const { return _particle_material; }

    double loading_progress() const { return _loading_progress; }
    void set_progress_value(double value);

    // Tweens the shown progress to `value` in 0.3 s (nothing when it is the shown value).
    Q_INVOKABLE void set_loading_progress(double value);
    // 128 target points of the mesh, moved by `transform`, for the particles.
    void extract_vertices_to_material(QObject* mesh, const QMatrix4x4& transform);
    QList<QVector3D> target_points() const { return _points; }
    // The finish: particles gather on the model over D + 1.8 s, then the effect frees itself.
    Q_INVOKABLE void loading_done(double delay);
    bool is_done() const { return _done; }

    // Shows or hides the effect (its root node), and its tape.
    void set_visible(bool visible);
    bool visible() const;
    void set_tape_visible(bool visible);
    bool tape_visible() const;

    // Runs the start (called once the layout is built).
    void on_ready();
    void on_frame(double dt);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void settings_changed();
    void progress_changed();
    // The finish ended; the effect is about to be freed.
    void finished();

private:
    void _set_param(QObject* material, const char* name, const QVariant& value);
    QObject* _material_of(QObject* model) const;
    void _tween(QObject* target, const char* name, double to, double seconds);
    void _run(bool on);

    QPointer<QObject> _node;
    QPointer<QObject> _particle, _mesh, _tape, _cell, _ring;
    QPointer<QObject> _particle_material, _mesh_material, _tape_material, _cell_material, _ring_material;
    QPointer<QQuick3DTextureData> _vertex_texture;
    QPointer<QVariantAnimation> _progress_tween;
    QPointer<QAbstractAnimation> _opening;
    QList<QPointer<QAbstractAnimation>> _finish;
    QList<QVector3D> _points;
    double _loading_progress = 0.0;
    double _time = 0.0;
    bool _ready = false;
    bool _done = false;
    int _frame_callback = 0;
};
