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

constexpr const char* kViewSource = R"(
import QtQuick
import QtQuick3D
View3D { renderMode: View3D.Offscreen }
)";

// Every plain writable property of `from` onto `to` (lists and the object name left alone).
void copy_properties(const QObject* from, QObject* to) {
    const QMetaObject* meta = from->metaObject();
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        if (!p.isWritable() || !p.isReadable()) continue;
        if (QByteArray(p.typeName()).startsWith("QQmlListProperty")) continue;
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
    QColor clear = env->property("clearColor").value<QColor>();
    clear.setAlphaF(1.0);
    env->setProperty("clearColor", clear);
    return env;
}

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
        const QVariant value = source->property(name);
        if (value.isValid() && camera->metaObject()->indexOfProperty(name) >= 0)
            camera->setProperty(name, value);
    }
    return camera;
}

} // namespace

namespace vx3d {

QCoro::Task<QImage> capture_view(CaptureRequest request) {
    if (!request.view || !request.scene_root || !request.source_camera || !request.host ||
        request.pixel_size.isEmpty() || !request.view->inherits("QQuick3DViewport"))
        co_return QImage();
    QQmlEngine* engine = qmlEngine(request.view);
    if (!engine) engine = vx3d::engine_of(request.source_camera);
    if (!engine) co_return QImage();

    QQmlComponent component(engine);
    component.setData(kViewSource, QUrl());
    QPointer<QQuickItem> sub(qobject_cast<QQuickItem*>(component.create()));
    if (!sub) co_return QImage();
    QPointer<QQuickItem> host(request.host);
    // Under the host's other children, over the main view: for its few frames it shows what
    // the main view shows.
    sub->setParentItem(host);
    sub->setParent(host);
    sub->setZ(-1);
    const QRectF rect = request.rect.isEmpty()
                            ? host->mapRectFromItem(request.view, QRectF(QPointF(), request.view->size()))
                            : request.rect;
    sub->setPosition(rect.topLeft());
    sub->setSize(rect.size());

    QObject* env = copy_environment(engine, request.view->property("environment").value<QObject*>());
    if (env) {
        if (request.clear_color.isValid()) {
            QColor clear = request.clear_color;
            clear.setAlphaF(1.0);
            env->setProperty("backgroundMode", 1);
            env->setProperty("clearColor", clear);
        }
        env->setParent(sub);
        sub->setProperty("environment", QVariant::fromValue(env));
    }
    sub->setProperty("importScene", QVariant::fromValue(request.scene_root));
    QObject* camera = copy_camera(engine, request.source_camera);
    QObject* root = sub->property("scene").value<QObject*>();
    if (!camera || !root) {
        delete camera;
        sub->deleteLater();
        co_return QImage();
    }
    vx3d::set_parent(camera, root);
    if (request.place_camera) {
        request.place_camera(camera);
    } else {
        vx3d::set_local_transform(camera, vx3d::scene_transform(request.source_camera));
    }
    sub->setProperty("camera", QVariant::fromValue(camera));

    const QSize size = request.pixel_size;
    co_await VxFrameClock::inst().wait_frames(std::max(request.frames, 1));
    if (!sub || !host) co_return QImage();
    QSharedPointer<QQuickItemGrabResult> grab = sub->grabToImage(size);
    QImage image;
    if (grab) {
        auto ready = std::make_shared<bool>(false);
        QObject::connect(grab.data(), &QQuickItemGrabResult::ready, grab.data(), [ready] { *ready = true; });
        for (int i = 0; !*ready && i < request.grab_frames && sub && host; ++i)
            co_await VxFrameClock::inst().wait_frames(1);
        if (*ready) image = grab->image();
    }
    // The render thread may still hold the view's target: freed at the end of the frame.
    if (sub) {
        sub->setVisible(false);
        sub->deleteLater();
    }
    co_return image;
}

} // namespace vx3d
