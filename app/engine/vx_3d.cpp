/*
 * Creates Qt Quick 3D objects from C++ and handles them through plain QObject pointers, Qt's
 * property system and the 3D parent chain. Creation goes through a cache of compiled QML
 * components and hands the new object to the caller. Tree functions build on the 3D parent and
 * child links, and transform functions build on the position, rotation and scale properties,
 * composing them up the chain or splitting a matrix back into them. Most functions accept null and
 * answer with a neutral value.
 */
#include "engine/vx_3d.h"

#include "engine/vx_layout_loader.h"

#include <QHash>
#include <QMatrix3x3>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlListReference>
#include <QtQuick3D/qquick3dobject.h>

#include <cmath>

namespace vx3d {

namespace {

// One compiled component per engine and type.
QQmlComponent* component(QQmlEngine* engine, const QString& type) {
    // Components are children of their engine, and the QPointer turns null if one is deleted, so
    // the lookup below makes it anew.
    static QHash<QQmlEngine*, QHash<QString, QPointer<QQmlComponent>>> cache;
    auto& per_engine = cache[engine];
    if (per_engine.isEmpty()) {
        // Drops the engine's entry when it dies, so that a later engine at the same address does
        // not inherit it.
        QObject::connect(engine, &QObject::destroyed, [engine] { cache.remove(engine); });
    }
    QPointer<QQmlComponent>& c = per_engine[type];
    if (!c) {
        c = new QQmlComponent(engine, engine);
        // The source is the text given here; the URL serves as its base address and its name in
        // error messages.
        c->setData(QStringLiteral("import QtQuick3D\n%1 {}\n").arg(type).toUtf8(),
                   QUrl(QStringLiteral("qrc:/vx3d/%1.qml").arg(type)));
        if (c->isError()) qWarning().noquote() << "vx3d: cannot make" << type << c->errorString();
    }
    return c;
}

} // namespace

QObject* create(QQmlEngine* engine, const QString& type) {
    if (!engine) return nullptr;
    QQmlComponent* c = component(engine, type);
    if (!c || !c->isReady()) {
        qWarning().noquote() << "vx3d: cannot make" << type << (c ? c->errorString() : QString());
        return nullptr;
    }
    QObject* object = c->create();
    // Keeps the QML garbage collector from deleting the object. The caller must delete it or give
    // it a parent, as set_parent() does.
    if (object) QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
}

QQmlEngine* engine_of(const QObject* object) {
    if (object) {
        if (QQmlEngine* e = qmlEngine(object)) return e;
    }
    return VxLayoutLoader::inst().engine();
}

QQuick3DObject* as_3d(QObject* object) {
    return qobject_cast<QQuick3DObject*>(object);
}

bool is_node(const QObject* object) {
    return object && object->inherits("QQuick3DNode");
}

bool is_model(const QObject* object) {
    return object && object->inherits("QQuick3DModel");
}

void set_parent(QObject* child, QObject* parent) {
    QQuick3DObject* c = as_3d(child);
    if (!c) return;
    // Two links are needed: the parent item places the object in the 3D tree, the QObject parent
    // decides who deletes it. A null parent clears both and leaves the object to the caller.
    c->setParentItem(as_3d(parent));
    c->setParent(parent);
}

QObject* parent_of(const QObject* node) {
    const auto* n = qobject_cast<const QQuick3DObject*>(node);
    return n ? n->parentItem() : nullptr;
}

QList<QObject*> children(const QObject* node) {
    QList<QObject*> out;
    if (const auto* n = qobject_cast<const QQuick3DObject*>(node)) {
        const auto items = n->childItems();
        for (QQuick3DObject* c : items) out.append(c);
    }
    return out;
}

QList<QObject*> walk(QObject* root) {
    QList<QObject*> out;
    if (!root) return out;
    QList<QObject*> stack{root};
    while (!stack.isEmpty()) {
        QObject* n = stack.takeLast();
        out.append(n);
        const QList<QObject*> kids = children(n);
        // Children are pushed in reverse so that the first is popped first. A root with children A
        // and B, where A holds C, gives root, A, C, B.
        for (auto it = kids.crbegin(); it != kids.crend(); ++it) stack.append(*it);
    }
    return out;
}

QObject* find_child(QObject* root, const QString& name) {
    const QList<QObject*> all = walk(root);
    // Starts at 1 because walk() puts the root first, and the root itself is not a candidate. With
    // duplicate names the first in walk order wins.
    for (int i = 1; i < all.size(); ++i)
        if (all[i]->objectName() == name) return all[i];
    return nullptr;
}

QVector3D position(const QObject* node) { return node ? node->property("position").value<QVector3D>() : QVector3D(); }
QQuaternion rotation(const QObject* node) { return node ? node->property("rotation").value<QQuaternion>() : QQuaternion(); }
QVector3D scale(const QObject* node) { return node ? node->property("scale").value<QVector3D>() : QVector3D(1, 1, 1); }
bool visible(const QObject* node) { return node && node->property("visible").toBool(); }
void set_position(QObject* node, const QVector3D& p) { if (node) node->setProperty("position", QVariant::fromValue(p)); }
void set_rotation(QObject* node, const QQuaternion& r) { if (node) node->setProperty("rotation", QVariant::fromValue(r)); }
void set_scale(QObject* node, const QVector3D& s) { if (node) node->setProperty("scale", QVariant::fromValue(s)); }
void set_visible(QObject* node, bool v) { if (node) node->setProperty("visible", v); }

QMatrix4x4 local_transform(const QObject* node) {
    QMatrix4x4 m;
    if (!node) return m;
    // Points are scaled first, then rotated, then moved, because the last factor acts first.
    // decompose() assumes the same order.
    m.translate(position(node));
    m.rotate(rotation(node));
    m.scale(scale(node));
    return m;
}

QMatrix4x4 scene_transform(const QObject* node) {
    // Composed from the local transforms rather than read from "sceneTransform", which Quick 3D
    // refreshes lazily and not at all for nodes outside a scene.
    QMatrix4x4 m;
    // Each parent multiplies from the left. The climb ends at the first ancestor that is not a
    // node, and a null node gives the identity.
    for (const QObject* n = node; n && is_node(n); n = parent_of(n)) m = local_transform(n) * m;
    return m;
}

void decompose(const QMatrix4x4& m, QVector3D* position, QQuaternion* rotation, QVector3D* scale) {
    const QVector3D axes[3] = {m.column(0).toVector3D(), m.column(1).toVector3D(), m.column(2).toVector3D()};
    QVector3D s(axes[0].length(), axes[1].length(), axes[2].length());
    // A negative determinant means the matrix mirrors, which a rotation cannot express, so the x
    // scale takes the minus sign. A mirror along y thus returns as a negative x scale with a
    // different rotation, but the same matrix.
    if (QVector3D::dotProduct(QVector3D::crossProduct(axes[0], axes[1]), axes[2]) < 0) s.setX(-s.x());
    float r[9];
    for (int c = 0; c < 3; ++c) {
        // A zero scale would divide by zero; its column stays zero instead. The array is filled
        // row by row, as QMatrix3x3 expects.
        const float k = s[c] != 0.0f ? s[c] : 1.0f;
        r[0 + c] = axes[c].x() / k;
        r[3 + c] = axes[c].y() / k;
        r[6 + c] = axes[c].z() / k;
    }
    if (position) *position = m.column(3).toVector3D();
    if (rotation) *rotation = QQuaternion::fromRotationMatrix(QMatrix3x3(r)).normalized();
    if (scale) *scale = s;
}

void set_local_transform(QObject* node, const QMatrix4x4& matrix) {
    QVector3D p, s;
    QQuaternion r;
    decompose(matrix, &p, &r, &s);
    set_position(node, p);
    set_rotation(node, r);
    set_scale(node, s);
}

void reparent_keep_global(QObject* node, QObject* parent) {
    // Both transforms are read before the parent changes, since scene_transform() follows the
    // current chain. The parent's transform must be invertible, so none of its scales may be zero;
    // shear is lost in the split into position, rotation and scale.
    const QMatrix4x4 global = scene_transform(node);
    const QMatrix4x4 parent_global = scene_transform(parent);
    set_parent(node, parent);
    set_local_transform(node, parent_global.inverted() * global);
}

QList<QObject*> materials(QObject* model) {
    QList<QObject*> out;
    QQmlListReference list(model, "materials");
    if (!list.isValid()) return out;
    for (qsizetype i = 0; i < list.count(); ++i) out.append(list.at(i));
    return out;
}

void set_materials(QObject* model, const QList<QObject*>& materials) {
    QQmlListReference list(model, "materials");
    if (!list.isValid()) return;
    // The new list replaces the old one rather than extending it, and an empty list leaves the
    // model without materials.
    list.clear();
    for (QObject* m : materials) list.append(m);
}

} // namespace vx3d
