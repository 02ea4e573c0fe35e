#include "prefab/app_shell.h"

#include "addons/modal/vx_modal.h"
#include "prefab/vx_route.h"
#include "scripts/data/page_contants.h"

#include <QQmlEngine>
#include <QQuickWindow>

AppShell::AppShell(QQuickItem* parent) : QQuickItem(parent) {
    setObjectName(QStringLiteral("Root"));
    setTransformOrigin(QQuickItem::TopLeft);
    setClip(true);
    connect(parent, &QQuickItem::widthChanged, this, &AppShell::_fit);
    connect(parent, &QQuickItem::heightChanged, this, &AppShell::_fit);
    _fit();
}

QSizeF AppShell::canvas_size(const QSizeF& window_size) {
    if (window_size.width() <= 0) return {CANVAS_WIDTH, 0};
    const qreal scale = window_size.width() / CANVAS_WIDTH;
    return {CANVAS_WIDTH, window_size.height() / scale};
}

void AppShell::_fit() {
    QQuickItem* content = parentItem();
    if (!content) return;
    const QSizeF size = canvas_size(content->size());
    setSize(size);
    setScale(content->width() > 0 ? content->width() / CANVAS_WIDTH : 1.0);
}

AppShell* AppShell::install(QQuickWindow* window, QQmlEngine* engine) {
    auto* root = new AppShell(window->contentItem());
    // Layouts built under the root find the app's engine (and its layout loader) through it.
    if (engine) QQmlEngine::setContextForObject(root, engine->rootContext());
    VxModal::inst()->attach_to(root, engine);
    VxRoute::inst()->set_root(root);
    return root;
}

QQuickItem* AppShell::launch_startup() { return VxRoute::inst()->launch(PageContants::STARTUP); }
