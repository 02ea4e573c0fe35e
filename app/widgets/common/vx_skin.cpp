/*
 * Creates a control's default QML look and makes it a child of the control. build_skin takes a
 * compiled component from a per-engine cache, begins the root object, parents it and only then
 * completes it; has_named_child searches the visual child tree.
 */
#include "widgets/common/vx_skin.h"

#include <QHash>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

namespace vx {

namespace {

QQmlComponent* skin_component(QQmlEngine* engine, const QString& path) {
    // One compiled skin per engine and path; the engine owns it.
    static QHash<QPair<QQmlEngine*, QString>, QPointer<QQmlComponent>> cache;
    auto& slot = cache[{engine, path}];
    // The QPointer turns null when the engine, and with it the component, is destroyed, so a new
    // engine at the same address compiles afresh.
    if (!slot) {
        slot = new QQmlComponent(engine, QUrl(QStringLiteral("qrc:/%1.qml").arg(path)),
                                 QQmlComponent::PreferSynchronous, engine);
    }
    return slot;
}

bool has_named(const QQuickItem* item, const QString& name) {
    for (const QQuickItem* child : item->childItems()) {
        if (child->objectName() == name || has_named(child, name)) return true;
    }
    return false;
}

} // namespace

bool has_named_child(const QQuickItem* owner, const QString& name) {
    return owner && has_named(owner, name);
}

QQuickItem* build_skin(QQuickItem* owner, const QString& path) {
    QQmlEngine* engine = owner ? qmlEngine(owner) : nullptr;
    if (!engine) return nullptr;
    QQmlComponent* component = skin_component(engine, path);
    if (!component->isReady()) {
        qWarning().noquote() << "skin" << path << "failed:" << component->errorString();
        return nullptr;
    }
    QQmlContext* context = qmlContext(owner) ? qmlContext(owner) : engine->rootContext();
    QObject* object = component->beginCreate(context);
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        // A creation that was begun must be completed, even for an object about to be deleted.
        if (object) component->completeCreate();
        delete object;
        qWarning().noquote() << "skin" << path << "has no item root";
        return nullptr;
    }
    // setParent ties the skin's lifetime to the owner; setParentItem places it in the scene.
    item->setParent(owner);
    item->setParentItem(owner);
    // Behind whatever the declaring QML put inside the control.
    item->setZ(-1);
    component->completeCreate();
    return item;
}

} // namespace vx
