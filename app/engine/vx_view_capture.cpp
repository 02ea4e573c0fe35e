/*
 * Renders a scene through a second, hidden-between-uses View3D and returns the grabbed picture
 * from a coroutine. Each capture finds or creates that view, lays it over the wanted rectangle,
 * and gives it a fresh environment and camera built from the main view's current ones. It then
 * waits for frames to be drawn, asks for the grab, and polls for its result frame by frame. Items
 * can be destroyed during those waits, so past the first one the code touches the view and the
 * host through guarded pointers only.
 */
#include "engine/vx_view_capture.h"

#include "engine/vx_3d.h"
#include "engine/vx_frame_clock.h"

#include <QColor>
#include <QMetaProperty>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QVariant>

#include <memory>

namespace {

constexpr const char* kCaptureViewName = "vx_capture_view";

// Offscreen mode draws the scene into a texture of the item, which is what lets an item grab
// contain it.
constexpr const char* kViewSource = R"(
import QtQuick
import QtQuick3D
View3D { renderMode: View3D.Offscreen }
)";

// Every plain writable property of `from` onto `to` (lists and the object name left alone).
void copy_properties(const QObject* from, QObject* to) {
    // Starting past QObject's own properties is what skips the object name. Object-valued
    // properties are copied as pointers, so both sides then refer to the same object.
    const QMetaObject* meta = from->metaObject();
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        if (!p.isWritable() || !p.isReadable()) continue;
        if (QByteArray(p.typeName()).startsWith("QQmlListProperty")) continue;
        // Looked up by name because the two classes may differ; setProperty with an undeclared
        // name would add a dynamic property instead.
        const int target = to->metaObject()->indexOfProperty(p.name());
        if (target < 0 || !to->metaObject()->property(target).isWritable()) continue;
        to->setProperty(p.name(), p.read(from));
    }
}

// The environment of the off-screen view: the main view's settings on an opaque background.
QObject* copy_environment(QQmlEngine* engine, const QObject* source) {
    QObject* env = vx3d::create(engine, QStringLiteral("SceneEnvironment"));
    if (!env) return nullptr;
    if (source) copy_properties(source, env);
    // SceneEnvironment.Transparent is 0, Color 1.
    if (env->property("backgroundMode").toInt() == 0) env->setProperty("backgroundMode", 1);
    // Only the alpha changes: a half-transparent red becomes the same red at full opacity.
    QColor clear = env->property("clearColor").value<QColor>();
    clear.setAlphaF(1.0);
    env->setProperty("clearColor", clear);
    return env;
}

// Makes a camera of the source's kind, perspective when it is neither orthographic nor frustum,
// and copies its lens settings but not its position. The result has no parent yet; the caller
// places it or deletes it.
QObject* copy_camera(QQmlEngine* engine, const QObject* source) {
    const bool ortho = source->inherits("QQuick3DOrthographicCamera");
    const bool frustum = source->inherits("QQuick3DFrustumCamera");
    QObject* camera = vx3d::create(engine, ortho ? QStringLiteral("OrthographicCamera")
                                           : frustum ? QStringLiteral("FrustumCamera")
                                                     : QStringLiteral("PerspectiveCamera"));
    if (!camera) return nullptr;
    for (const char* name : {"fieldOfView", "fieldOfViewOrientation", "clipNear", "clipFar",
                             "horizontalMagnification", "verticalMagnification", "top", "bottom",
                             "left", "right", "frustumCullingEnabled"}) {
        // One list serves all three kinds: a property the source lacks reads as an invalid value,
        // and one the new camera lacks is skipped.
        const QVariant value = source->property(name);
        if (value.isValid() && camera->metaObject()->indexOfProperty(name) >= 0)
            camera->setProperty(name, value);
    }
    return camera;
}

} // namespace

namespace vx3d {

QCoro::Task<QImage> capture_view(CaptureRequest request) {
    // An empty size means a width or height of zero or less. The request is taken by value, so its
    // fields last across the waits, though the objects it points to may not.
    if (!request.view || !request.scene_root || !request.source_camera || !request.host ||
        request.pixel_size.isEmpty() || !request.view->inherits("QQuick3DViewport"))
        co_return QImage();
    QQmlEngine* engine = qmlEngine(request.view);
    if (!engine) engine = vx3d::engine_of(request.source_camera);
    if (!engine) co_return QImage();

    // The off-screen view of this scene: made at its first capture and kept, hidden, for the next
    // ones, beside the main view and as long as it. Freeing a view that imports a scene while the
    // scene is still drawn leaves Qt Quick 3D's render data pointing at freed memory (crashes on
    // the render thread, a corrupted heap), so it goes only with the main view's parent.
    QQuickItem* parent = request.view->parentItem() ? request.view->parentItem() : request.host;
    QPointer<QQuickItem> sub;
    for (QQuickItem* child : parent->childItems()) {
        // Both the name and the scene must match, so different scenes under one parent each get a
        // view of their own.
        if (child->objectName() == QLatin1String(kCaptureViewName) &&
            child->property("importScene").value<QObject*>() == request.scene_root) {
            sub = child;
            break;
        }
    }
    if (!sub) {
        QQmlComponent component(engine);
        component.setData(kViewSource, QUrl());
        sub = qobject_cast<QQuickItem*>(component.create());
        if (!sub) co_return QImage();
        sub->setObjectName(QLatin1String(kCaptureViewName));
        // The item parent places the view in the visual tree; the object parent on the next line
        // ties its lifetime to the same item.
        sub->setParentItem(parent);
        sub->setParent(parent);
        sub->setProperty("importScene", QVariant::fromValue(request.scene_root));
    }
    QPointer<QQuickItem> host(request.host);
    // Under the main view: for its few frames it draws unseen.
    sub->setZ(request.view->z() - 1);
    // Either rectangle is first expressed in the host's coordinates, then mapped into the
    // parent's, because the view's position is relative to its parent item.
    const QRectF in_host = request.rect.isEmpty()
                               ? host->mapRectFromItem(request.view, QRectF(QPointF(), request.view->size()))
                               : request.rect;
    const QRectF rect = parent->mapRectFromItem(host, in_host);
    sub->setPosition(rect.topLeft());
    sub->setSize(rect.size());

    // Built anew for each capture, so changes to the main view's settings since the last one are
    // picked up. If none can be created, the view keeps the environment it has.
    QObject* env = copy_environment(engine, request.view->property("environment").value<QObject*>());
    if (env) {
        if (request.clear_color.isValid()) {
            QColor clear = request.clear_color;
            clear.setAlphaF(1.0);
            env->setProperty("backgroundMode", 1);
            env->setProperty("clearColor", clear);
        }
        // The old environment is read before the swap and deleted only if this view is its parent,
        // so repeated captures don't pile them up.
        QObject* old_env = sub->property("environment").value<QObject*>();
        env->setParent(sub);
        sub->setProperty("environment", QVariant::fromValue(env));
        if (old_env && old_env->parent() == sub) old_env->deleteLater();
    }
    QObject* camera = copy_camera(engine, request.source_camera);
    QObject* root = sub->property("scene").value<QObject*>();
    if (!camera || !root) {
        delete camera;
        sub->setVisible(false);
        co_return QImage();
    }
    // The camera goes under the view's own root, not into the imported scene, so the source's
    // scene transform can serve as its local one.
    vx3d::set_parent(camera, root);
    if (request.place_camera) {
        request.place_camera(camera);
    } else {
        vx3d::set_local_transform(camera, vx3d::scene_transform(request.source_camera));
    }
    // The previous capture's camera is released only after the view has switched to the new one.
    QObject* old_camera = sub->property("camera").value<QObject*>();
    sub->setProperty("camera", QVariant::fromValue(camera));
    if (old_camera) old_camera->deleteLater();
    sub->setVisible(true);

    const QSize size = request.pixel_size;
    // Even a request for zero frames waits for one, so the view gets a frame with its new settings
    // before the grab.
    co_await VxFrameClock::inst().wait_frames(std::max(request.frames, 1));
    if (!sub || !host) {
        if (sub) sub->setVisible(false);
        co_return QImage();
    }
    // The grab is asynchronous: the result object comes back at once and its image is there only
    // after the ready signal. A null result leaves the picture null.
    QSharedPointer<QQuickItemGrabResult> grab = sub->grabToImage(size);
    QImage image;
    if (grab) {
        // The flag is shared with the lambda, so it stays valid for as long as the connection can
        // still write to it.
        auto ready = std::make_shared<bool>(false);
        QObject::connect(grab.data(), &QQuickItemGrabResult::ready, grab.data(), [ready] { *ready = true; });
        // Waits one frame at a time, at most grab_frames times, and stops early once the picture
        // is ready or either item is gone.
        for (int i = 0; !*ready && i < request.grab_frames && sub && host; ++i)
            co_await VxFrameClock::inst().wait_frames(1);
        if (*ready) image = grab->image();
    }
    if (sub) sub->setVisible(false);
    co_return image;
}

} // namespace vx3d
