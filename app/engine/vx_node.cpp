/*
 * Keeps a side table from items to their VxNode and drives the ready, attach and detach callbacks
 * over item trees, along with helpers that find items by name or by position. vx::add_child() and
 * vx::remove_child() change the parent and run the callbacks around that change. The walks pass
 * through plain items too, and per-node flags keep a repeated walk from calling a node again.
 */
#include "engine/vx_node.h"

#include <algorithm>

#include "engine/vx_frame_clock.h"
#include "engine/vx_input_blocker.h"
#include "engine/vx_input_router.h"

#include <QHash>
#include <QMetaObject>
#include <QQuickWindow>

namespace {

QHash<const QQuickItem*, VxNode*>& nodes() {
    static QHash<const QQuickItem*, VxNode*> map;
    return map;
}

} // namespace

// Tree walks need the private flags; kept here rather than as friends of every helper.
struct VxNodeTree {
    // Children first, then the item. For A with children B and C the order is B, C, A; attach()
    // gives A, B, C and detach() C, B, A.
    static void ready(QQuickItem* item) {
        const auto children = item->childItems();
        for (QQuickItem* child : children)
            ready(child);
        if (VxNode* node = VxNode::of(item); node && !node->_ready) {
            node->_ready = true;
            node->on_ready();
        }
    }
    static void attach(QQuickItem* item) {
        if (VxNode* node = VxNode::of(item); node && !node->_inside_tree) {
            node->_inside_tree = true;
            node->on_attach();
            if (node->_frame_enabled) VxFrameClock::inst().wake();
        }
        const auto children = item->childItems();
        for (QQuickItem* child : children)
            attach(child);
    }
    static void detach(QQuickItem* item) {
        const auto children = item->childItems();
        for (auto it = children.crbegin(); it != children.crend(); ++it)
            detach(*it);
        if (VxNode* node = VxNode::of(item); node && node->_inside_tree) {
            node->_inside_tree = false;
            node->on_detach();
        }
    }
};

VxNode::VxNode(QQuickItem* self) : _self(self) {
    nodes().insert(self, this);
}

VxNode::~VxNode() {
    if (_frame_enabled) VxFrameClock::inst().remove_node(this);
    nodes().remove(_self);
}

VxNode* VxNode::of(const QQuickItem* item) {
    return item ? nodes().value(item, nullptr) : nullptr;
}

void VxNode::set_processing_enabled(bool enabled) {
    if (_processing_enabled == enabled) return;
    _processing_enabled = enabled;
    if (!enabled && !_blocker) {
        _blocker = new VxInputBlocker(_self);
    } else if (enabled && _blocker) {
        // Leaves the item tree at once; deleteLater() alone would keep it there until the event
        // loop runs.
        _blocker->setParentItem(nullptr);
        _blocker->deleteLater();
        _blocker = nullptr;
        // Frame-enabled nodes and frame callbacks of the subtree run again.
        VxFrameClock::inst().wake();
    }
}

bool VxNode::is_processing() const {
    return is_item_processing(_self);
}

bool VxNode::is_item_processing(const QQuickItem* item) {
    // One disabled node stops its whole subtree; items without a node are passed over, and a null
    // item counts as processing.
    for (const QQuickItem* it = item; it; it = it->parentItem()) {
        if (const VxNode* node = of(it); node && !node->_processing_enabled) return false;
    }
    return true;
}

void VxNode::set_frame_enabled(bool enabled) {
    if (_frame_enabled == enabled) return;
    _frame_enabled = enabled;
    if (enabled)
        VxFrameClock::inst().add_node(this);
    else
        VxFrameClock::inst().remove_node(this);
}

void VxNode::set_input_enabled(bool enabled) {
    _input_enabled = enabled;
}

void VxNode::run_after_event(std::function<void()> work) {
    if (VxInputRouter* router = VxInputRouter::of(_self)) {
        router->run_after_event(_self, std::move(work));
        return;
    }
    // Reached when the item has no router, for instance without a window; _self as context drops
    // the work if the item is destroyed first.
    QMetaObject::invokeMethod(_self, std::move(work), Qt::QueuedConnection);
}

namespace vx {

void ready_tree(QQuickItem* root) {
    if (root) VxNodeTree::ready(root);
}

void attach_tree(QQuickItem* root) {
    if (root) VxNodeTree::attach(root);
}

void detach_tree(QQuickItem* root) {
    if (root) VxNodeTree::detach(root);
}

bool is_live(const QQuickItem* item) {
    return item && item->window() != nullptr;
}

void add_child(QQuickItem* parent, QQuickItem* child, QQuickItem* before) {
    if (!parent || !child) return;
    // Runs before the reparenting, so on_detach() still sees the old parent and window. A child
    // already under this parent is not detached, and the walks below then skip its attached and
    // readied nodes.
    if (is_live(child) && child->parentItem() != parent) detach_tree(child);
    child->setParentItem(parent);
    if (before && before->parentItem() == parent) child->stackBefore(before);
    // Under a parent without a window neither walk runs here, so the tree must be attached and
    // readied later. on_attach() comes before on_ready().
    if (is_live(parent)) {
        attach_tree(child);
        ready_tree(child);
    }
}

void remove_child(QQuickItem* child) {
    if (!child) return;
    // Must come first: is_live() asks for the window, which is lost with the parent.
    if (is_live(child)) detach_tree(child);
    child->setParentItem(nullptr);
}

void free_node(QQuickItem* node) {
    if (!node) return;
    remove_child(node);
    // Deferred, so a node may free itself from one of its own handlers.
    node->deleteLater();
}

QString class_name(const QObject* object) {
    if (!object) return QStringLiteral("(none)");
    const QMetaObject* mo = object->metaObject();
    // A QML document makes a type of its own ("startup_QMLTYPE_3"); name the C++ class below it.
    while (mo->superClass() && QByteArray(mo->className()).contains("_QML"))
        mo = mo->superClass();
    return QString::fromLatin1(mo->className());
}

namespace {

QObject* find_in_items(const QQuickItem* item, const QString& name, const QMetaObject& type) {
    const auto children = item->childItems();
    for (QQuickItem* child : children) {
        // A child is tested before its own subtree, and that before the next sibling; the item the
        // search starts from is not tested.
        if (child->objectName() == name && child->metaObject()->inherits(&type)) return child;
        if (QObject* found = find_in_items(child, name, type)) return found;
    }
    return nullptr;
}

} // namespace

QQuickItem* pointer_target_at(QQuickItem* root, const QPointF& scene_position) {
    if (!root || !root->isVisible() || !root->isEnabled()) return nullptr;
    QList<QQuickItem*> children = root->childItems();
    // Stable, so equal z keeps child order. With z 0, 1, 0 the sorted order is first, third,
    // second, and the reverse walk tests second, third, first.
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        if (QQuickItem* hit = pointer_target_at(*it, scene_position)) return hit;
    // Children were tried without checking this item's bounds, so one that sticks out of it is
    // still found. An item that accepts neither buttons nor touch lets the point through.
    const bool takes = root->acceptedMouseButtons() != Qt::NoButton || root->acceptTouchEvents();
    if (takes && root->contains(root->mapFromScene(scene_position))) return root;
    return nullptr;
}

QObject* find_node_object(const QObject* root, const QString& name, const QMetaObject& type) {
    if (!root) {
        qWarning().noquote() << QStringLiteral("(none): node '%1' not found").arg(name);
        return nullptr;
    }
    // QML children are QObject children as well; in-place layouts and nodes added by code may
    // hang only in the item tree, so that is searched second.
    const auto candidates = root->findChildren<QObject*>(name);
    for (QObject* candidate : candidates) {
        if (candidate->metaObject()->inherits(&type)) return candidate;
    }
    if (auto* item = qobject_cast<const QQuickItem*>(root)) {
        if (QObject* found = find_in_items(item, name, type)) return found;
    }
    qWarning().noquote() << QStringLiteral("%1: node '%2' not found").arg(class_name(root), name);
    return nullptr;
}

} // namespace vx
