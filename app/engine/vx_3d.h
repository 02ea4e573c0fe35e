#pragma once

#include <QList>
#include <QMatrix4x4>
#include <QObject>
#include <QQuaternion>
#include <QString>
#include <QVector3D>

class QQmlEngine;
class QQuick3DObject;

// Small helpers over Quick 3D's nodes through its public API (Qt 6.4 exposes the scene types to
// C++ only as QObjects with properties): creating objects of a QtQuick3D QML type, the tree, the
// transforms and the materials of a model.
namespace vx3d {

// A new object of a QtQuick3D type ("Node", "Model", "PrincipledMaterial", "DefaultMaterial",
// "Texture", "Skin", ...), owned by the caller; nullptr when the engine cannot make it.
QObject* create(QQmlEngine* engine, const QString& type);
// The engine of a QML-made object, else the app's layout engine.
QQmlEngine* engine_of(const QObject* object);

QQuick3DObject* as_3d(QObject* object);
bool is_node(const QObject* object);
bool is_model(const QObject* object);

// Puts `child` under `parent` in the scene and as its QObject child, so freeing the parent frees
// it. nullptr takes it out of the scene (the caller owns it then).
void set_parent(QObject* child, QObject* parent);
QObject* parent_of(const QObject* node);
QList<QObject*> children(const QObject* node);
// Depth-first, parents before children, `root` first.
QList<QObject*> walk(QObject* root);
// The first node named `name` below `root` (root excluded), depth-first.
QObject* find_child(QObject* root, const QString& name);

QVector3D position(const QObject* node);
QQuaternion rotation(const QObject* node);
QVector3D scale(const QObject* node);
bool visible(const QObject* node);
void set_position(QObject* node, const QVector3D& position);
void set_rotation(QObject* node, const QQuaternion& rotation);
void set_scale(QObject* node, const QVector3D& scale);
void set_visible(QObject* node, bool visible);

// The node's transform in its parent, and in the scene.
QMatrix4x4 local_transform(const QObject* node);
QMatrix4x4 scene_transform(const QObject* node);
// Sets position, rotation and scale from a matrix (shear is dropped).
void set_local_transform(QObject* node, const QMatrix4x4& matrix);
void decompose(const QMatrix4x4& matrix, QVector3D* position, QQuaternion* rotation, QVector3D* scale);
// Moves `node` under `parent` keeping its transform in the scene.
void reparent_keep_global(QObject* node, QObject* parent);

// A model's materials, in surface order.
QList<QObject*> materials(QObject* model);
void set_materials(QObject* model, const QList<QObject*>& materials);

} // namespace vx3d
