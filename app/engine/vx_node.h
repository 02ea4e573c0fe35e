#pragma once

#include "engine/vx_input_event.h"

#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <functional>

class VxInputBlocker;

// The engine's node mix-in for QQuickItem subclasses (pages, dialogs, widgets):
//   class MyPage : public QQuickItem, public VxNode {
//       MyPage(QQuickItem* parent = nullptr) : QQuickItem(parent), VxNode(this) {}
//   };
// It adds the lifecycle callbacks, the per-frame and input callbacks and the inherited
// "processing" flag. The callbacks are driven explicitly by the tree helpers below (vx::ready_tree,
// vx::add_child, vx::free_node), by VxFrameClock and by VxInputRouter; Qt's own parent changes
// call nothing, so every order is deterministic.
class VxNode {
public:
    explicit VxNode(QQuickItem* self);
    virtual ~VxNode();
    VxNode(const VxNode&) = delete;
    VxNode& operator=(const VxNode&) = delete;

    // The node of an item, or nullptr when the item does not carry the mix-in.
    static VxNode* of(const QQuickItem* item);

    QQuickItem* node_item() const { return _self; }

    // The node entered the live tree (pre-order: parents before children).
    virtual void on_attach() {}
    // Once per node, after its children are ready (post-order). The layout loader calls it on
    // the whole built tree right after creation.
    virtual void on_ready() {}
    // The node leaves the live tree: last child first, children before their parent.
    virtual void on_detach() {}
    // Every frame while frame processing is on and the node is processing; dt in seconds.
    virtual void on_frame(double dt) { Q_UNUSED(dt) }
    // A pointer step, before Qt's delivery to the controls. Return true when handled: the event
    // then reaches no other node and no control, and a control that held the press is cancelled.
    virtual bool on_input(const VxInputEvent& event) {
        Q_UNUSED(event)
        return false;
    }

    bool is_ready() const { return _ready; }
    bool is_inside_tree() const { return _inside_tree; }

    // "Processing": when switched off, the whole subtree stops its frame step, the input router
    // skips its nodes and an input-eating item covers this node so the controls get nothing.
    // Qt's `enabled` keeps its own meaning (the disabled look) and is not touched.
    void set_processing_enabled(bool enabled);
    bool is_processing_enabled() const { return _processing_enabled; }
    // Effective state: this node and every node around it have processing on.
    bool is_processing() const;
    static bool is_item_processing(const QQuickItem* item);

    // Opt in to on_frame / on_input.
    void set_frame_enabled(bool enabled);
    bool is_frame_enabled() const { return _frame_enabled; }
    void set_input_enabled(bool enabled);
    bool is_input_enabled() const { return _input_enabled; }

    // Work to run once the current input event, Qt's delivery included, is over (queued on the
    // window's input router; a queued call when there is no router or no event in progress).
    void run_after_event(std::function<void()> work);

private:
    friend struct VxNodeTree;
    QQuickItem* _self;
    QPointer<VxInputBlocker> _blocker;
    bool _ready = false;
    bool _inside_tree = false;
    bool _processing_enabled = true;
    bool _frame_enabled = false;
    bool _input_enabled = false;
};

namespace vx {

// Calls on_ready, children first, on every node of the subtree not yet ready.
void ready_tree(QQuickItem* root);
// Calls on_attach in pre-order on every node of the subtree not yet inside the tree.
void attach_tree(QQuickItem* root);
// Calls on_detach, last child first and children before parents, on every node inside the tree.
void detach_tree(QQuickItem* root);

// Whether an item belongs to the live tree (it is shown in a window).
bool is_live(const QQuickItem* item);

// Puts `child` under `parent` (as the last child, or before `before`). When the parent is live,
// the subtree is attached (pre-order) and then any node never readied is readied.
void add_child(QQuickItem* parent, QQuickItem* child, QQuickItem* before = nullptr);
// Takes a subtree out of the tree: detached when it was live, unparented; the caller owns it.
void remove_child(QQuickItem* child);
// Detaches (when live), unparents and deleteLater()s a subtree.
void free_node(QQuickItem* node);

// The topmost visible, enabled item under a scene position that takes pointer input of its own
// (mouse buttons or touches), searched from `root` in paint order; nullptr when none does.
QQuickItem* pointer_target_at(QQuickItem* root, const QPointF& scene_position);

// The class name of an object's C++ type (QML document types are skipped), for log lines.
QString class_name(const QObject* object);

// The named descendant of `root` of type T (by objectName), or nullptr with the console line
// "<class of root>: node '<name>' not found". Pages and widgets find their layout nodes here.
QObject* find_node_object(const QObject* root, const QString& name, const QMetaObject& type);
template <class T> T* find_node(const QObject* root, const QString& name) {
    return static_cast<T*>(find_node_object(root, name, T::staticMetaObject));
}

} // namespace vx
