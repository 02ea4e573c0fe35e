/*
 * Scales one design canvas to the window and wires the app's layers to it. The constructor and
 * each size change of the parent item run _fit(), which stores the result of fit_for(), applies it
 * to the root and the pages layer, then emits fit_changed(). VxCanvas relays that signal to
 * layouts, reading its values from the shell it follows. install() has to run before
 * launch_startup(), because it gives the router its root.
 */
#include "prefab/app_shell.h"

#include "addons/modal/vx_modal.h"
#include "prefab/vx_route.h"
#include "scripts/data/home_data.h"
#include "scripts/data/page_contants.h"
#include "widgets/common/vx_theme.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQuickWindow>

#include <algorithm>
#include <utility>

AppShell::AppShell(QQuickItem* parent) : QQuickItem(parent) {
    setObjectName(QStringLiteral("Root"));
    setTransformOrigin(QQuickItem::TopLeft);
    _pages = new QQuickItem(this);
    _pages->setObjectName(QStringLiteral("Pages"));
    _pages->setClip(true);
    // The parent is dereferenced here and must not be null; install() passes the window's content
    // item.
    connect(parent, &QQuickItem::widthChanged, this, &AppShell::_fit);
    connect(parent, &QQuickItem::heightChanged, this, &AppShell::_fit);
    // The signals fire on later changes only, so the first fit is made by hand.
    _fit();
}

AppShell::Fit AppShell::fit_for(const QSizeF& window_size) {
    Fit fit;
    const qreal w = window_size.width(), h = window_size.height();
    // A window without area keeps scale 1, which avoids a division by zero below.
    if (w <= 0 || h <= 0) {
        fit.size = QSizeF(CANVAS_WIDTH, std::max<qreal>(0, h));
        return fit;
    }
    // A 1600 by 1000 window gives min(2.13, 1) = 1, so the canvas is 750 by 1000, starts at x 425
    // and has 425 units on each side.
    fit.scale = std::min(w / CANVAS_WIDTH, h / MIN_CANVAS_HEIGHT);
    fit.size = QSizeF(CANVAS_WIDTH, h / fit.scale);
    fit.origin = QPointF((w - CANVAS_WIDTH * fit.scale) / 2, 0);
    fit.side = (w / fit.scale - CANVAS_WIDTH) / 2;
    return fit;
}

void AppShell::_fit() {
    QQuickItem* content = parentItem();
    if (!content) return;
    _fit_now = fit_for(content->size());
    setScale(_fit_now.scale);
    setPosition(_fit_now.origin);
    // The size stays in design units, since setScale() already maps it to window pixels.
    setSize(_fit_now.size);
    _pages->setSize(_fit_now.size);
    emit fit_changed();
}

AppShell* AppShell::install(QQuickWindow* window, QQmlEngine* engine) {
    auto* root = new AppShell(window->contentItem());
    // The sides beside the canvas show the page background.
    window->setColor(VxTheme::inst()->bg());
    // Layouts built under the root find the app's engine (and its layout loader) through it.
    if (engine) {
        // A context belongs to a single object and is not inherited by child items, so the root
        // and the pages layer each get it.
        QQmlEngine::setContextForObject(root, engine->rootContext());
        QQmlEngine::setContextForObject(root->_pages, engine->rootContext());
    }
    VxCanvas::inst()->follow(root);
    VxModal::inst()->attach_to(root, engine);
    VxRoute::inst()->set_root(root->_pages);
    HomeData::install();
    return root;
}

QQuickItem* AppShell::launch_startup() { return VxRoute::inst()->launch(PageContants::STARTUP); }

VxCanvas* VxCanvas::inst() {
    // One for the run, shared by C++ and every QML engine; the application owns it.
    static VxCanvas* canvas = [] {
        auto* c = new VxCanvas(QCoreApplication::instance());
        // Without this, an engine that is torn down could delete the instance the others still
        // use.
        QQmlEngine::setObjectOwnership(c, QQmlEngine::CppOwnership);
        return c;
    }();
    return canvas;
}

// Moves the relay to another shell, or to none for nullptr. The old connections go first, so a
// former shell no longer triggers changed(). When the followed shell is destroyed, the QPointer is
// already null, and the getters answer 0, 0 and 1.
void VxCanvas::follow(AppShell* shell) {
    for (const auto& c : std::exchange(_connections, {})) disconnect(c);
    _shell = shell;
    if (shell)
        _connections << connect(shell, &AppShell::fit_changed, this, &VxCanvas::changed)
                     << connect(shell, &QObject::destroyed, this, &VxCanvas::changed);
    emit changed();
}
