/*
 * Places children from their implicit sizes, collecting changes first and laying out later. A
 * child's new implicit size or visibility, a new box size or a new setting calls _schedule(),
 * which marks the box, adds it to a set shared by all boxes and asks for a polish; updatePolish()
 * then runs the subclass's _layout() once for them all. Sizing a child can schedule a box further
 * in, and a new implicit size can schedule the box outside, so flush_all() works in rounds.
 */
#include "widgets/common/vx_box.h"

#include "engine/vx_on_screen_notifier.h"

#include <QSet>
#include <algorithm>

namespace {

// Boxes waiting for a layout, as raw pointers: the destructor takes a box out, so the set holds
// none that is gone.
QSet<VxLayoutBox*>& pending_boxes() {
    static QSet<VxLayoutBox*> boxes;
    return boxes;
}

int depth_of(const QQuickItem* item) {
    int d = 0;
    for (const QQuickItem* p = item->parentItem(); p; p = p->parentItem()) ++d;
    return d;
}

} // namespace

VxLayoutBox::VxLayoutBox(QQuickItem* parent) : QQuickItem(parent) {}

VxLayoutBox::~VxLayoutBox() {
    // The item's own teardown unparents the children, which then report size and visibility
    // changes: they must find no slot of this box any more.
    for (const auto& connections : std::as_const(_watched))
        for (const auto& c : connections) disconnect(c);
    _watched.clear();
    pending_boxes().remove(this);
}

// A layout can make more boxes pending, so the set is read afresh each round; the limit of 64
// rounds stops boxes that go on rescheduling each other from looping forever. Outer boxes go first
// because they set the sizes that nested boxes lay out in.
void VxLayoutBox::flush_all() {
    for (int round = 0; round < 64 && !pending_boxes().isEmpty(); ++round) {
        QList<VxLayoutBox*> boxes = pending_boxes().values();
        std::sort(boxes.begin(), boxes.end(),
                  [](const VxLayoutBox* a, const VxLayoutBox* b) { return depth_of(a) < depth_of(b); });
        for (VxLayoutBox* box : boxes) {
            // An earlier layout in this round may have laid out or destroyed this box; the lookup
            // uses only the address, so a destroyed box is not touched.
            if (pending_boxes().contains(box)) box->updatePolish();
        }
    }
}

// While _layout() runs, only the mark is set: updatePolish() sees it afterwards and asks for the
// next pass.
void VxLayoutBox::_schedule() {
    _pending = true;
    pending_boxes().insert(this);
    if (!_in_layout) polish();
}

void VxLayoutBox::relayout() {
    if (!_pending) return;
    updatePolish();
}

void VxLayoutBox::updatePolish() {
    if (_in_layout) return;
    // Cleared before _layout(), so that a mark found afterwards was set during the layout itself.
    _pending = false;
    pending_boxes().remove(this);
    _in_layout = true;
    _layout();
    _in_layout = false;
    // Children moved: whatever watches the screen looks again at the next frame.
    VxOnScreenNotifier::mark_moved();
    // A child that answered the layout with a new implicit size asks for another pass.
    if (_pending) {
        pending_boxes().insert(this);
        polish();
    }
}

// Culled children count as shown, since they must keep their room although they are invisible.
QList<QQuickItem*> VxLayoutBox::_shown_children() const {
    QList<QQuickItem*> out;
    const auto children = childItems();
    for (QQuickItem* c : children)
        if (c->isVisible() || is_culled(c)) out.append(c);
    return out;
}

namespace {
const char* kCulled = "vx_culled";
const char* kCulling = "vx_culling";
} // namespace

// kCulling is set around setVisible() because visibleChanged runs at once and its handler in
// _watch() reads it to skip the relayout. kCulled goes in first, so is_culled() is already right
// when that signal runs.
void VxLayoutBox::set_culled(QQuickItem* child, bool culled) {
    if (!child || is_culled(child) == culled) return;
    child->setProperty(kCulling, true);
    child->setProperty(kCulled, culled);
    child->setVisible(!culled);
    child->setProperty(kCulling, false);
}

bool VxLayoutBox::is_culled(const QQuickItem* child) { return child->property(kCulled).toBool(); }

void VxLayoutBox::_watch(QQuickItem* child) {
    if (_watched.contains(child)) return;
    _watched.insert(child, {connect(child, &QQuickItem::implicitWidthChanged, this, &VxLayoutBox::_schedule),
                            connect(child, &QQuickItem::implicitHeightChanged, this, &VxLayoutBox::_schedule),
                            connect(child, &QQuickItem::visibleChanged, this, [this, child] {
                                // Culling keeps the child's place: nothing to lay out again.
                                if (!child->property("vx_culling").toBool()) _schedule();
                            })});
}

void VxLayoutBox::_unwatch(QQuickItem* child) {
    for (const auto& c : _watched.take(child))
        disconnect(c);
}

void VxLayoutBox::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemChildAddedChange) {
        _watch(value.item);
        _schedule();
    } else if (change == ItemChildRemovedChange) {
        _unwatch(value.item);
        _schedule();
    } else if (change == ItemSceneChange && _pending) {
        // A polish is carried out by a window, so a box with a layout still pending asks again
        // when its window changes.
        polish();
    }
}

void VxLayoutBox::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
    QQuickItem::geometryChange(new_geometry, old_geometry);
    if (new_geometry.size() != old_geometry.size()) _schedule();
}

// --- VxBox -------------------------------------------------------------------------------------

void VxBox::set_mode(Mode m) {
    if (_mode == m) return;
    _mode = m;
    _schedule();
    emit box_changed();
}

void VxBox::set_spacing(qreal s) {
    if (_spacing == s) return;
    _spacing = s;
    _schedule();
    emit box_changed();
}

void VxBox::set_padding_left(qreal v) { set_paddings(v, _pt, _pr, _pb); }
void VxBox::set_padding_top(qreal v) { set_paddings(_pl, v, _pr, _pb); }
void VxBox::set_padding_right(qreal v) { set_paddings(_pl, _pt, v, _pb); }
void VxBox::set_padding_bottom(qreal v) { set_paddings(_pl, _pt, _pr, v); }

void VxBox::set_paddings(qreal left, qreal top, qreal right, qreal bottom) {
    if (_pl == left && _pt == top && _pr == right && _pb == bottom) return;
    _pl = left;
    _pt = top;
    _pr = right;
    _pb = bottom;
    _schedule();
    emit box_changed();
}

// Example for VERTICAL: top padding 4, bottom padding 6, spacing 5 and children 20 and 30 high.
// The first goes to y = 4, the second to 4 + 20 + 5 = 29, and the implicit height is 29 + 30 + 6 =
// 65.
void VxBox::_layout() {
    const QList<QQuickItem*> shown = _shown_children();
    const qreal inner_w = std::max<qreal>(0, width() - _pl - _pr);
    const qreal inner_h = std::max<qreal>(0, height() - _pt - _pb);
    qreal main = 0, cross = 0;
    if (_mode == STACK) {
        for (QQuickItem* c : shown) {
            c->setPosition(QPointF(_pl, _pt));
            c->setSize(QSizeF(inner_w, inner_h));
            main = std::max(main, c->implicitHeight());
            cross = std::max(cross, c->implicitWidth());
        }
        setImplicitSize(cross + _pl + _pr, main + _pt + _pb);
        return;
    }
    const bool vertical = _mode == VERTICAL;
    qreal at = vertical ? _pt : _pl;
    bool first = true;
    for (QQuickItem* c : shown) {
        if (!first) at += _spacing;
        first = false;
        if (vertical) {
            const qreal h = c->implicitHeight();
            c->setPosition(QPointF(_pl, at));
            c->setSize(QSizeF(inner_w, h));
            at += h;
            cross = std::max(cross, c->implicitWidth());
        } else {
            const qreal w = c->implicitWidth();
            c->setPosition(QPointF(at, _pt));
            c->setSize(QSizeF(w, inner_h));
            at += w;
            cross = std::max(cross, c->implicitHeight());
        }
    }
    if (vertical) setImplicitSize(cross + _pl + _pr, at + _pb);
    else setImplicitSize(at + _pr, cross + _pt + _pb);
}

// --- VxGrid -----------------------------------------------------------------------------------

void VxGrid::set_columns(int c) {
    // At least one column, since column_width() and _layout() divide by it.
    c = std::max(1, c);
    if (_columns == c) return;
    _columns = c;
    _schedule();
    emit grid_changed();
}

void VxGrid::set_h_separation(qreal v) {
    if (_h_sep == v) return;
    _h_sep = v;
    _schedule();
    emit grid_changed();
}

void VxGrid::set_v_separation(qreal v) {
    if (_v_sep == v) return;
    _v_sep = v;
    _schedule();
    emit grid_changed();
}

void VxGrid::set_expand_columns(bool on) {
    if (_expand == on) return;
    _expand = on;
    _schedule();
    emit grid_changed();
}

// A width of 100 with 3 columns and a separation of 5 leaves 90, so 30 for each column.
qreal VxGrid::column_width() const {
    return std::max<qreal>(0, (width() - (_columns - 1) * _h_sep) / _columns);
}

void VxGrid::_layout() {
    const QList<QQuickItem*> shown = _shown_children();
    const int cols = _columns;
    // Rounded up: 5 children in 2 columns give (5 + 1) / 2 = 3 rows. No children give 0 rows and
    // an implicit size of 0 by 0.
    const int rows = (int(shown.size()) + cols - 1) / cols;
    QList<qreal> col_w(cols, 0.0), row_h(rows, 0.0);
    for (int i = 0; i < shown.size(); ++i) {
        row_h[i / cols] = std::max(row_h[i / cols], shown[i]->implicitHeight());
        col_w[i % cols] = std::max(col_w[i % cols], shown[i]->implicitWidth());
    }
    if (_expand) std::fill(col_w.begin(), col_w.end(), column_width());
    QList<qreal> col_x(cols, 0.0);
    for (int c = 1; c < cols; ++c) col_x[c] = col_x[c - 1] + col_w[c - 1] + _h_sep;
    qreal y = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols && r * cols + c < shown.size(); ++c) {
            QQuickItem* item = shown[r * cols + c];
            item->setPosition(QPointF(col_x[c], y));
            item->setSize(QSizeF(col_w[c], row_h[r]));
        }
        y += row_h[r] + (r + 1 < rows ? _v_sep : 0);
    }
    qreal total_w = 0;
    const int used_cols = std::min<int>(cols, int(shown.size()));
    // Gaps lie only between columns, and columns beyond the child count add nothing: 2 children in
    // 3 columns count two widths and one gap.
    for (int c = 0; c < used_cols; ++c) total_w += col_w[c] + (c ? _h_sep : 0);
    setImplicitSize(total_w, y);
}
