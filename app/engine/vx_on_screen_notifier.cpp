/*
 * Many moves between two frames cost one check: mark_moved() registers a single frame callback,
 * and that callback runs one pass over every registered notifier. Each notifier recomputes whether
 * its rectangle shows and emits only when the answer differs from the stored one. The registry is
 * a static without a lock, so all calls must come from one thread.
 */
#include "engine/vx_on_screen_notifier.h"

#include "engine/vx_frame_clock.h"

#include <QPointer>
#include <QQuickWindow>
#include <QSet>

namespace {

struct Registry {
    QList<VxOnScreenNotifier*> notifiers;
    QSet<QQuickWindow*> windows; // whose resizes count as moves
    // Id of the pending frame callback; 0 means that none is pending and the next mark_moved()
    // registers one.
    int callback = 0;
    int passes = 0;
};

Registry& registry() {
    static Registry r;
    return r;
}

} // namespace

VxOnScreenNotifier::VxOnScreenNotifier(QQuickItem* parent) : QQuickItem(parent) {
    registry().notifiers.append(this);
    mark_moved();
}

VxOnScreenNotifier::~VxOnScreenNotifier() { registry().notifiers.removeAll(this); }

void VxOnScreenNotifier::mark_moved() {
    Registry& r = registry();
    if (r.callback) return;
    VxFrameClock& clock = VxFrameClock::inst();
    r.callback = clock.add_callback(nullptr, [](double) {
        Registry& reg = registry();
        // The callback runs once. It is cleared before the pass, so a handler that moves something
        // during check_all() schedules another pass instead of being ignored.
        VxFrameClock::inst().remove_callback(reg.callback);
        reg.callback = 0;
        check_all();
    });
}

int VxOnScreenNotifier::pass_count() { return registry().passes; }

void VxOnScreenNotifier::check_all() {
    Registry& r = registry();
    ++r.passes;
    // A handler may free notifiers or add new ones: walk a guarded copy.
    QList<QPointer<VxOnScreenNotifier>> all;
    all.reserve(r.notifiers.size());
    for (VxOnScreenNotifier* n : std::as_const(r.notifiers))
        all.append(n);
    for (const auto& n : all) {
        if (n) n->_check();
    }
}

bool VxOnScreenNotifier::_compute() const {
    QQuickWindow* w = window();
    if (!w || !isVisible() || width() <= 0 || height() <= 0) return false;
    QRectF visible(0, 0, w->width(), w->height());
    for (const QQuickItem* p = parentItem(); p; p = p->parentItem()) {
        if (!p->isVisible()) return false;
        // Each clipping ancestor narrows the area: in a 400 wide window, a clip covering x 0 to
        // 200 leaves a notifier at x 250 off screen.
        if (p->clip()) visible &= p->mapRectToScene(p->clipRect());
        if (visible.isEmpty()) return false;
    }
    return visible.intersects(mapRectToScene(QRectF(0, 0, width(), height())));
}

void VxOnScreenNotifier::_check() {
    const bool on = _compute();
    if (on == _on_screen) return;
    // Stored before the signals, so a handler reading on_screen gets the new value.
    _on_screen = on;
    emit on_screen_changed();
    if (on) emit screen_entered();
    else emit screen_exited();
}

void VxOnScreenNotifier::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    switch (change) {
    case ItemSceneChange:
        // Many notifiers share a window, so the set keeps its resize signals connected once. The
        // entry goes when the window is destroyed, since a later window could reuse the address.
        if (QQuickWindow* w = value.window; w && !registry().windows.contains(w)) {
            registry().windows.insert(w);
            connect(w, &QQuickWindow::widthChanged, w, [] { mark_moved(); });
            connect(w, &QQuickWindow::heightChanged, w, [] { mark_moved(); });
            connect(w, &QObject::destroyed, [w] { registry().windows.remove(w); });
        }
        mark_moved();
        break;
    case ItemVisibleHasChanged:
    case ItemParentHasChanged:
        mark_moved();
        break;
    default:
        break;
    }
}

void VxOnScreenNotifier::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
    QQuickItem::geometryChange(new_geometry, old_geometry);
    mark_moved();
}
