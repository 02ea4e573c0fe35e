#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QPointF>
#include <QQuaternion>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

// The model wrapper of the viewer: the Quick 3D node that adopts an imported model's meshes,
// turns the model with one-finger drags (optionally locked to one axis) and builds the
// untextured and wireframe copies of the model.
//
// Quick 3D's Node is not a type C++ can derive from in Qt 6.4, so the wrapper is a Node of the
// viewer's layout with this object inside it: `node()` is that Node, and everything the wrapper
// does is done to it.
class TaskController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int lock_type MEMBER lock_type NOTIFY settings_changed)
    Q_PROPERTY(double mouse_sensitivity MEMBER mouse_sensitivity NOTIFY settings_changed)
    Q_PROPERTY(double min_yaw MEMBER min_yaw NOTIFY settings_changed)
    Q_PROPERTY(double max_yaw MEMBER max_yaw NOTIFY settings_changed)
    Q_PROPERTY(double min_pitch MEMBER min_pitch NOTIFY settings_changed)
    Q_PROPERTY(double max_pitch MEMBER max_pitch NOTIFY settings_changed)
    Q_PROPERTY(bool auto_rotate MEMBER auto_rotate NOTIFY settings_changed)

public:
    enum LockType { NONE, X, Y, Z };
    Q_ENUM(LockType)
    enum ModelType { DEFAULT, WIREFRAME, UNTEXTURED };
    Q_ENUM(ModelType)

    static inline const QString WIREFRAME_MATERIAL = QStringLiteral("prefab/task/m_wireframe");
    static inline const QString Z8_PREFIX = QStringLiteral("Quorb_App_Z8_");

    explicit TaskController(QObject* parent = nullptr);
    ~TaskController() override;

    // --- settings ---
    int lock_type = NONE;            // the lock a reset restores
    double mouse_sensitivity = 0.2;  // degrees of turn per pixel of drag
    double min_yaw = 0.0, max_yaw = 360.0;
    double min_pitch = -89.9, max_pitch = 50.0;
    int model_type = DEFAULT;        // not used

    // --- state ---
    bool auto_rotate = true;
    int _current_lock_type = NONE;
    QList<QPointer<QObject>> _origin_nodes;
    QPointer<QObject> _origin_model;
    QHash<QObject*, QPointer<QObject>> _whitemodel_nodes;
    QHash<QObject*, QPointer<QObject>> _wireframe_nodes;
    QPointer<QObject> m_wireframe;

    // The wrapper node: the Node this object sits in, or the one given.
    QObject* node() const { return _node; }
    void set_node(QObject* node);
    // The wrapper's start orientation: (0, -90 degrees, 0).
    static QQuaternion start_rotation();

    // Adopts a model: an earlier model, its copies and overlays are freed first; every mesh of
    // the scene becomes a direct child of the wrapper keeping its place in the scene; Z8 models
    // (`add_wireframe`) get their overlay lines. Returns the model node (for the service's
    // single-mesh files, the mesh itself).
    Q_INVOKABLE QObject* add_model(QObject* scene, bool add_wireframe);
    Q_INVOKABLE void on_reset();
    Q_INVOKABLE void change_lock_type(int type);
    Q_INVOKABLE void toggle_wireframe(bool on);
    Q_INVOKABLE void toggle_untextured(bool on);
    // A one-finger drag no control and no gesture took, by its motion in layout pixels.
    void on_drag(const QPointF& relative);

    // The adopted meshes still alive, in adoption order.
    QList<QObject*> origin_nodes() const;

    void classBegin() override {}
    void componentComplete() override;

signals:
    void settings_changed();

private:
    void _free_model();
    QList<QObject*> _copy_roots() const;
    QObject* _untextured_material();

    QPointer<QObject> _node;
    QPointer<QObject> _white_material;
};
