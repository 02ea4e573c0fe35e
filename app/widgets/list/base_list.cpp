/*
 * Binds the list to its layout, sizes its content, switches its states and drives paging and
 * snapping. Setters store a value and pass it to the node if that exists; on_ready finds the nodes
 * and applies what was stored. From then on size and status changes lead to _count_size, which
 * sets the scroll limits, the filler and the load-more trigger. Scrolling leads to _cull and
 * _update_frames, and _frame_step does the work that needs time: asking for the next page and
 * settling a centred row. Offsets include the leading spacer, so a list at rest stands at
 * _leading(), not at 0.
 */
#include "widgets/list/base_list.h"

#include "engine/vx_on_screen_notifier.h"
#include "scripts/data/task_info.h"
#include "widgets/common/vx_box.h"

#include <QCoroTask>
#include <QEasingCurve>
#include <cmath>

BaseList::BaseList(QQuickItem* parent) : VXScrollContainer(parent) {}

// --- settings ---------------------------------------------------------------------------------

void BaseList::set_colums(int val) {
    // The grid gets at least one column: 0 or a negative value becomes 1.
    _columns = std::max(1, val);
    if (_grid) _grid->set_columns(_columns);
    emit look_changed();
}

void BaseList::set_h_separation(int v) {
    _h_separation = v;
    if (_grid) _grid->set_h_separation(v);
    emit look_changed();
}

void BaseList::set_v_separation(int v) {
    _v_separation = v;
    if (_grid) _grid->set_v_separation(v);
    emit look_changed();
}

void BaseList::toggle_anim(bool show) {
    _show_anim = show;
    // The still icon gives way to the animation and also needs a non-empty path. set_empty_icon
    // keeps the same rule, so the two have to change together.
    if (_texture_empty) _texture_empty->setVisible(!show && !_empty_icon.isEmpty());
    emit look_changed();
}

void BaseList::set_hint_color(const QColor& color) {
    _hint_color = color;
    if (_label_empty) _label_empty->setProperty("color", color);
    emit look_changed();
}

void BaseList::set_empty_hint(const QString& hint) {
    _empty_hint = hint;
    if (_label_empty) _label_empty->setProperty("text", hint);
    emit look_changed();
}

void BaseList::set_empty_icon(const QString& icon) {
    _empty_icon = icon;
    if (_texture_empty) {
        _texture_empty->setProperty("source", icon);
        _texture_empty->setVisible(!_show_anim && !icon.isEmpty());
    }
    emit look_changed();
}

void BaseList::set_empty_view(QQuickItem* view) {
    _empty_view = view;
    // Applying the current status again shows or hides the new view at once and hides the default
    // wrapper if a view was given. The status itself stays the same, so status_changed is not
    // emitted.
    if (_layout_ready) _change_status(_status);
    emit look_changed();
}

void BaseList::set_margins() {
    if (_wrapper)
        _wrapper->set_paddings(std::round(margin_left), std::round(margin_top), std::round(margin_right),
                               std::round(margin_bottom));
}

void BaseList::set_header_view(QQuickItem* view) {
    _header_view = view;
    // Before the list is ready there is no box to hold the view; it is just stored, and on_ready
    // places it.
    if (is_ready() && view) _place_view(view, true);
    emit look_changed();
}

void BaseList::set_footer_view(QQuickItem* view) {
    _footer_view = view;
    if (is_ready() && view) _place_view(view, false);
    emit look_changed();
}

void BaseList::_place_view(QQuickItem* view, bool header) {
    // The placing runs later and the view may be destroyed by then. The QPointer turns null in
    // that case and the callback does nothing.
    QPointer<QQuickItem> guarded(view);
    run_after_event([this, guarded, header] {
        QQuickItem* box = _box();
        if (!guarded || !box) return;
        QQuickItem* v = guarded;
        // Straight from its holder into the box: a view whose bindings read its parent never
        // sees a null parent on the way.
        if (v->parentItem() != box) vx::add_child(box, v);
        const QList<QQuickItem*> children = box->childItems();
        // A header goes to index 1, right behind the box's first child: with H just appended, [S,
        // G, F, H] becomes [S, H, G, F].
        const int target = header ? 1 : int(children.size()) - 2;
        if (target >= 0 && target < children.size() && children[target] != v) {
            if (header) v->stackBefore(children[target]);
            else v->stackAfter(children[target]);
        }
        // The same view can be placed more than once; UniqueConnection keeps a single connection,
        // so one resize does not count the sizes several times.
        connect(v, &QQuickItem::heightChanged, this, &BaseList::_count_size, Qt::UniqueConnection);
        connect(v, &QQuickItem::widthChanged, this, &BaseList::_count_size, Qt::UniqueConnection);
        static_cast<VxBox*>(box)->invalidate();
        _count_size();
    });
}

void BaseList::set_snap_mode(SnapMode mode) {
    _snap_mode = mode;
    _set_step_mode(mode == SnapMode::STEP);
    _center_watch = mode == SnapMode::CENTER;
    // _wants_frames reads the snap mode and _center_watch, so the frame request is renewed after
    // both are set.
    _update_frames();
    emit look_changed();
}

void BaseList::set_orientation(ListOrientation val) {
    VXScrollContainer::set_orientation(val);
    if (!_layout_ready) return;
    if (val == HORIZONTAL && _hcontainer) {
        // Reparenting takes an item out of childItems(), hence the walk over a copy. Moving the
        // children from first to last keeps their order in the row.
        const QList<QQuickItem*> children = _vcontainer->childItems();
        for (QQuickItem* c : children) {
            c->setParentItem(_hcontainer);
        }
        _vcontainer->setVisible(false);
        _hcontainer->setVisible(true);
        _grid->set_expand_columns(false);
    } else {
        _grid->set_expand_columns(true);
    }
    _count_size();
}

QQuickItem* BaseList::_box() const {
    return orientation() == HORIZONTAL ? static_cast<QQuickItem*>(_hcontainer) : static_cast<QQuickItem*>(_vcontainer);
}

// The offset at rest. With a 360 px spacer in front, offset 360 brings the content behind it to
// the viewport's edge, and a smaller offset shows part of the spacer.
double BaseList::_leading() const { return orientation() == HORIZONTAL ? left_slider_width : top_slider_height; }

// --- ready -----------------------------------------------------------------------------------

void BaseList::on_ready() {
    VXScrollContainer::on_ready();
    _wrapper = vx::find_node<VxBox>(this, QStringLiteral("ListWrapper"));
    _vcontainer = vx::find_node<VxBox>(this, QStringLiteral("VContainer"));
    if (_has_horizontal_box()) _hcontainer = vx::find_node<VxBox>(this, QStringLiteral("HContainer"));
    _grid = vx::find_node<VxGrid>(this, QStringLiteral("ListView"));
    _slider_header = vx::find_node<QQuickItem>(this, QStringLiteral("SliderHeader"));
    _slider_footer = vx::find_node<QQuickItem>(this, QStringLiteral("SliderFooter"));
    _status_wrapper = vx::find_node<QQuickItem>(this, QStringLiteral("StatusWrapper"));
    _center_loading = vx::find_node<QQuickItem>(this, QStringLiteral("CenterLoadingWrapper"));
    _empty_wrapper = vx::find_node<QQuickItem>(this, QStringLiteral("EmptyWrapper"));
    _texture_empty = vx::find_node<QQuickItem>(this, QStringLiteral("TextureEmpty"));
    _label_empty = vx::find_node<QQuickItem>(this, QStringLiteral("LabelEmpty"));
    _loading_more = vx::find_node<QQuickItem>(this, QStringLiteral("LoadinMoreWrapper"));
    _fill = vx::find_node<QQuickItem>(this, QStringLiteral("FillControl"));
    // These seven nodes are required, and later code uses them without a null check once the flag
    // is true. The other nodes are optional and tested where they are used. If a required one is
    // missing, nothing below is connected and the setters go on storing values.
    _layout_ready = _wrapper && _vcontainer && _grid && _slider_header && _slider_footer && _status_wrapper && _fill;
    if (!_layout_ready) return;
    // Connected before the settings are applied, so that size changes caused by the settings are
    // counted too.
    _connect_layout();
    // The grid's implicit height changes when its rows are laid out anew. That can move items
    // without any scrolling, so the culling has to be worked out again.
    connect(_grid, &QQuickItem::implicitHeightChanged, this, [this] {
        _cull();
        VxOnScreenNotifier::mark_moved();
    });
    connect(this, &VXScrollContainer::spacers_changed, this, [this] {
        _size_spacers();
        _count_size();
    });
    _apply_settings();
    _change_status(EMPTY);
    _size_spacers();
    _drag_start_scroll = _leading();
    if (_header_view) _place_view(_header_view, true);
    if (_footer_view) _place_view(_footer_view, false);
}

void BaseList::_connect_layout() {
    connect(_wrapper, &QQuickItem::heightChanged, this, &BaseList::_on_list_resize);
    connect(_wrapper, &QQuickItem::widthChanged, this, &BaseList::_on_list_resize);
    connect(_grid, &QQuickItem::heightChanged, this, &BaseList::_count_size);
    connect(_grid, &QQuickItem::widthChanged, this, &BaseList::_count_size);
    connect(_grid, &QQuickItem::childrenChanged, this, &BaseList::_on_children_changed);
}

void BaseList::_size_spacers() {
    _slider_header->setImplicitWidth(left_slider_width);
    _slider_header->setImplicitHeight(top_slider_height);
    _slider_footer->setImplicitWidth(right_slider_width);
    _slider_footer->setImplicitHeight(bottom_slider_height);
}

// Runs the setters again with the values they stored, now that the nodes exist. set_orientation
// returns early while _layout_ready is false, so on_ready raises the flag before this call.
void BaseList::_apply_settings() {
    _grid->set_columns(_columns);
    _grid->set_h_separation(_h_separation);
    _grid->set_v_separation(_v_separation);
    set_empty_hint(_empty_hint);
    set_orientation(orientation());
    set_empty_icon(_empty_icon);
    toggle_anim(_show_anim);
    set_margins();
    set_hint_color(_hint_color);
}

void BaseList::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
    VXScrollContainer::geometryChange(new_geometry, old_geometry);
    // A move without a resize changes neither the limits nor the range of drawn items.
    if (new_geometry.size() != old_geometry.size()) {
        _count_size();
        _cull();
    }
}

// --- states and sizes ------------------------------------------------------------------------

void BaseList::_change_status(ListStatus status) {
    const bool changed = _status != status;
    _status = status;
    // Without the layout the status is stored and no signal is sent.
    if (!_layout_ready) return;
    QQuickItem* empty = _empty_view ? _empty_view.data() : _empty_wrapper.data();
    if (_empty_view && _empty_wrapper) _empty_wrapper->setVisible(false);
    _status_wrapper->setVisible(status == LOADING || status == EMPTY);
    if (_center_loading) _center_loading->setVisible(status == LOADING);
    if (empty) empty->setVisible(status == EMPTY);
    _grid->setVisible(status == LIST || status == LOADING_MORE);
    if (_loading_more) _loading_more->setVisible(status == LOADING_MORE);
    // Has to follow the visibility changes above, because _count_size picks its branch by whether
    // the grid is visible.
    _count_size();
    if (changed) emit status_changed();
}

void BaseList::toggle_loading(bool loading) {
    _is_loading = loading;
    // Whether the grid is visible decides the state: loading over shown items gives LOADING_MORE
    // and keeps them on screen, while loading with the grid hidden gives LOADING. The end of
    // loading gives LIST or EMPTY by the same test.
    const bool shown = _grid && _grid->isVisible();
    if (loading) _change_status(shown ? LOADING_MORE : LOADING);
    else _change_status(shown ? LIST : EMPTY);
    _update_frames();
    // Sent even if _change_status has just sent it, because is_loading shares the signal and can
    // change alone: an item added during LOADING already switches to LIST, and the later
    // toggle_loading(false) leaves the status at LIST.
    emit status_changed();
}

void BaseList::toggle_has_more(bool has_more) {
    _has_more = has_more;
    _count_size();
    _update_frames();
    emit status_changed();
}

void BaseList::_on_list_resize() { _count_size(); }

void BaseList::_count_size() {
    // Setting the implicit sizes below can resize the wrapper or the grid, whose signals call this
    // method again; _in_count cuts that recursion off.
    if (!_layout_ready || _in_count) return;
    if (parentItem() && !parentItem()->isVisible()) return;
    _in_count = true;
    const bool vertical = orientation() == VERTICAL;
    const bool grid_shown = _grid->isVisible();
    const double header_h = _header_view ? _header_view->height() : 0.0;
    const double footer_h = _footer_view ? _footer_view->height() : 0.0;
    const double header_w = _header_view ? _header_view->width() : 0.0;
    const double footer_w = _footer_view ? _footer_view->width() : 0.0;
    double fill = 0.0;
    if (vertical) {
        if (grid_shown) {
            // A wrapper 3000 high with a 360 trailing spacer in a viewport of 1000 gives a limit
            // of 1640, where the end of the content meets the end of the viewport. If the result
            // is below the leading spacer, the spacer's height is the limit and the list rests
            // there.
            set_max_offset(std::max(int(top_slider_height),
                                    int(_wrapper->height() - bottom_slider_height - height())));
            // The filler stretches short content to the viewport: a height of 1000 with a grid of
            // 300, two margins of 32 and a header of 100 leaves 536. Longer content gives 0.
            fill = std::max(0.0, height() - _grid->height() - margin_top - margin_bottom - header_h - footer_h);
        } else {
            set_max_offset(int(top_slider_height));
            _status_wrapper->setImplicitHeight(std::max(0.0, height() - margin_bottom - margin_top));
        }
        _fill->setImplicitHeight(fill);
    } else {
        if (grid_shown) {
            const double content_w = _grid->width() + margin_left + margin_right + header_w + footer_w;
            // The sum leaves the spacers out, so the leading one is added back: content 1500 wide
            // in a viewport of 1000 behind a spacer of 360 gives a limit of 860.
            if (content_w > width())
                set_max_horizontal_offset(std::max(int(left_slider_width), int(content_w - width() + left_slider_width)));
            else set_max_horizontal_offset(int(left_slider_width));
            fill = content_w < width() ? width() - content_w : 0.0;
        } else {
            set_max_horizontal_offset(int(left_slider_width));
            _status_wrapper->setImplicitWidth(std::max(0.0, width() - margin_right - margin_left));
        }
        _fill->setImplicitWidth(fill);
    }
    if ((vertical ? scroll_vertical() : scroll_horizontal()) < _leading()) _reset_to_leading_later();

    // The trigger: the inner length less the viewport and a 56 px gap. The inner length stops
    // before the trailing spacer on both axes (a horizontal row would otherwise ask for its next
    // page only deep inside its rubber band).
    const double inner = vertical ? _wrapper->height() - bottom_slider_height : _wrapper->width() - right_slider_width;
    const double length = vertical ? height() : width();
    // With a wrapper of 3000, a trailing spacer of 360 and a viewport of 1000 this is 1584, which
    // is 56 px before the scroll limit of 1640. A result of 0 or less is replaced by the
    // viewport's length.
    const double more = inner - length - LOAD_MORE_GAP;
    const double trigger = more > 0 ? more : length;
    if (trigger != _load_more_offset) {
        _load_more_offset = trigger;
        emit limits_changed();
    }
    _in_count = false;
    _update_frames();
}

void BaseList::_reset_to_leading_later() {
    // _count_size can run many times during the wait; one pending reset serves them all.
    if (_leading_reset_pending) return;
    _leading_reset_pending = true;
    // The list is passed as a parameter because a coroutine keeps its parameters in its own frame,
    // whereas the captures of this temporary lambda would be gone after the first suspension. The
    // QPointer shows whether the list outlived the wait.
    [](QPointer<BaseList> self) -> QCoro::Task<> {
        co_await TaskInfo::sleep_for(LEADING_RESET_SECONDS);
        if (!self) co_return;
        // Cleared ahead of the checks, so that an early return below does not block later resets.
        self->_leading_reset_pending = false;
        // Checked again after the wait, and never under a finger, a fling or an animation: the
        // content would jump under them.
        const bool vertical = self->orientation() == VERTICAL;
        const double offset = vertical ? self->scroll_vertical() : self->scroll_horizontal();
        if (offset >= self->_leading()) co_return;
        if (self->_physics.is_dragging() || self->_physics.is_inertia() || self->is_animating() ||
            self->_is_snapping)
            co_return;
        self->_set_offset(!vertical, self->_leading());
    }(QPointer<BaseList>(this));
}

void BaseList::_on_children_changed() {
    const int n = get_item_count();
    emit on_list_size_changed(n);
    // An emptied grid switches the state here. The way back to LIST leads through add_list_item or
    // toggle_loading.
    if (n == 0) _change_status(EMPTY);
    VxOnScreenNotifier::mark_moved();
}

// --- items ---------------------------------------------------------------------------------

void BaseList::add_list_item(QQuickItem* item) {
    if (!item || !_grid) return;
    // The grid becomes the QObject parent as well as the visual one, so the item is destroyed
    // together with the grid.
    item->setParent(_grid);
    vx::add_child(_grid, item);
    // A horizontal list is one row, with as many columns as items; the count is right because the
    // item has already been added.
    if (orientation() == HORIZONTAL) _grid->set_columns(std::max(1, get_item_count()));
    if (!_grid->isVisible()) _change_status(LIST);
}

void BaseList::unshift_child(QQuickItem* item) {
    add_list_item(item);
    move_child_index(item, 0);
}

void BaseList::move_child_index(QQuickItem* item, int index) {
    if (!item || !_grid || item->parentItem() != _grid) return;
    const QList<QQuickItem*> children = _grid->childItems();
    // The item is one of the children, so the list is not empty and the clamp has a valid range.
    // Among four items, index 99 means 3 and -1 means 0.
    index = std::clamp(index, 0, int(children.size()) - 1);
    const int at = int(children.indexOf(item));
    if (at == index) return;
    // The side depends on the direction, since taking the item out shifts those behind it. In [A,
    // B, C, D], moving D to 1 stacks it before B and gives [A, D, B, C]; moving A to 2 stacks it
    // after C and gives [B, C, A, D].
    if (index < at) item->stackBefore(children[index]);
    else item->stackAfter(children[index]);
    _grid->invalidate();
    // Restacking keeps the same set of children, so the listeners are told by hand.
    _on_children_changed();
}

void BaseList::clear_list() {
    if (_grid) {
        // Walks over a copy of the children, because freeing them changes the grid's own list.
        const QList<QQuickItem*> children = _grid->childItems();
        for (QQuickItem* c : children) {
            c->setVisible(false);
            vx::free_node(c);
        }
    }
    _change_status(EMPTY);
    // The index referred to the removed items. At -1 the next step snap starts from the item
    // nearest to the centre.
    _current_snapped_index = -1;
}

QList<QQuickItem*> BaseList::get_list_children() const { return _grid ? _grid->childItems() : QList<QQuickItem*>(); }

int BaseList::get_item_count() const { return _grid ? int(_grid->childItems().size()) : 0; }

// An index outside the list, negative ones included, gives null.
QQuickItem* BaseList::_get_item(int index) const { return get_list_children().value(index, nullptr); }

void BaseList::scorll_top() {
    if (orientation() == HORIZONTAL) _set_offset(true, left_slider_width);
    else _set_offset(false, top_slider_height);
}

double BaseList::get_scroll_offset() const {
    return orientation() == HORIZONTAL ? scroll_horizontal() : scroll_vertical();
}

void BaseList::on_scroll_diff(int diff) {
    // The upper bound lies 30 px past the trigger, because loading needs an offset greater than
    // the trigger: with a trigger of 1584 this can reach 1614 and so still ask for the next page.
    const double next = std::clamp(get_scroll_offset() + diff, 0.0, _load_more_offset + 30.0);
    _set_offset(orientation() == HORIZONTAL, next);
}

// --- frames --------------------------------------------------------------------------------

bool BaseList::_wants_frames() const {
    // Must match the condition in _frame_step. If this one were narrower, the frames could stop
    // before the work is done; if wider, they would run for nothing.
    const bool load_more = _has_more && isVisible() && !_is_loading && get_scroll_offset() > _load_more_offset;
    const bool centre = _snap_mode == SnapMode::CENTER && orientation() == HORIZONTAL && _center_watch;
    return load_more || centre;
}

void BaseList::_on_scrolled() {
    // A movement can leave the row between two items, so the centre check is armed again.
    if (_snap_mode == SnapMode::CENTER) _center_watch = true;
    _cull();
    _update_frames();
}

void BaseList::_cull() {
    // A vertical list draws only the items within a screen's length of what it shows; a long
    // list would otherwise draw all of them in every frame of a fling.
    QQuickItem* c = content();
    if (!_layout_ready || orientation() != VERTICAL || !c || height() <= 0) return;
    // The drawn range is three viewports long: at offset 1000 with a height of 800 it runs from
    // 200 to 2600. An item from 100 to 190 is culled, one from 150 to 210 is kept.
    const double top = scroll_vertical() - height();
    const double bottom = scroll_vertical() + 2 * height();
    for (QQuickItem* item : get_list_children()) {
        double y = item->y();
        // y() is relative to the parent, so the positions are added up as far as the scrolled
        // content, which shares its origin with the offset.
        for (QQuickItem* p = item->parentItem(); p && p != c; p = p->parentItem()) y += p->y();
        const bool inside = y + item->height() >= top && y <= bottom;
        VxLayoutBox::set_culled(item, !inside);
    }
}

void BaseList::_frame_step(double dt) {
    if (_has_more && isVisible() && !_is_loading && get_scroll_offset() > _load_more_offset) {
        stop_scroll();
        emit on_load_more();
    }
    if (_snap_mode == SnapMode::CENTER && orientation() == HORIZONTAL) {
        // Idle time adds up while there is neither a drag nor a snap, and either of them sets it
        // back to 0. With steps of 0.016 s the row is centred on the 32nd.
        if (!_physics.is_dragging() && !_is_snapping) {
            _snap_timer += dt;
            if (_snap_timer > SNAP_IDLE_SECONDS) {
                _snap_timer = 0.0;
                _snap_to_center();
            }
        } else {
            _snap_timer = 0.0;
        }
    }
}

// --- snapping ------------------------------------------------------------------------------

void BaseList::_before_start_drag() {
    // Recorded before the finger moves the row; _after_end_drag measures the drag from here.
    _drag_start_scroll = get_scroll_offset();
    _stop_snap();
    _center_watch = _snap_mode == SnapMode::CENTER;
}

void BaseList::_before_update_drag() { _stop_snap(); }

void BaseList::_after_end_drag() {
    if (_snap_mode != SnapMode::STEP || orientation() != HORIZONTAL) return;
    const double diff = scroll_horizontal() - _drag_start_scroll;
    // A drag of 12 px goes on to the neighbour in its direction, while one of 8 px falls through
    // and returns to the current item.
    if (std::abs(diff) > STEP_DISTANCE) {
        _scroll_direction = diff > 0 ? 1 : -1;
        _step_snap();
        return;
    }
    const QList<QQuickItem*> items = _visible_items();
    // Before the first step the index is -1 and a short drag leaves the row where it is. The upper
    // check covers items hidden or removed since the index was set.
    if (_current_snapped_index >= 0 && _current_snapped_index < items.size())
        _snap_to_item(items[_current_snapped_index]);
}

void BaseList::_stop_snap() {
    if (_snap_tween) {
        QVariantAnimation* t = _snap_tween;
        // The member is cleared before stop(), so the tween's callbacks, which compare themselves
        // with it, ignore whatever the old tween still sends.
        _snap_tween = nullptr;
        t->stop();
        t->deleteLater();
    }
    _is_snapping = false;
}

QList<QQuickItem*> BaseList::_visible_items() const {
    QList<QQuickItem*> out;
    const auto children = get_list_children();
    for (QQuickItem* c : children)
        if (c->isVisible()) out.append(c);
    return out;
}

double BaseList::_anchor_of(const QQuickItem* item) const {
    // Scene coordinates already contain the scroll offset and the nesting, so the result can be
    // compared with the viewport's centre in _nearest_to_center.
    const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    switch (item_align) {
    case ItemAlign::LEFT: return r.left();
    case ItemAlign::RIGHT: return r.right();
    default: return r.center().x();
    }
}

// Returns an index into the given list, or -1 if it is empty; both callers rule that out first. On
// a tie the earlier item wins: with the centre at 500, anchors at 400 and 600 give the first.
int BaseList::_nearest_to_center(const QList<QQuickItem*>& items) const {
    const QRectF me = mapRectToScene(QRectF(0, 0, width(), height()));
    const double centre = me.left() + me.width() / 2.0;
    int best = -1;
    double best_d = 0;
    for (int i = 0; i < items.size(); ++i) {
        const double d = std::abs(_anchor_of(items[i]) - centre);
        if (best < 0 || d < best_d) {
            best = i;
            best_d = d;
        }
    }
    return best;
}

void BaseList::_snap_to_center() {
    _stop_snap();
    const QList<QQuickItem*> items = _visible_items();
    if (items.isEmpty()) {
        // With nothing to centre, the watch ends and no longer asks for frames until the next
        // scroll or drag.
        _center_watch = false;
        _update_frames();
        return;
    }
    _current_snapped_index = _nearest_to_center(items);
    _snap_to_item(items[_current_snapped_index]);
}

void BaseList::_snap_to_item(QQuickItem* item) {
    _stop_snap();
    if (!item) return;
    // Brings the item's left edge to the viewport's, within the scroll limits: an item at x 400
    // behind a spacer of 360 has its target at 760, or at 700 if that is the limit. The inner max
    // keeps the upper bound from falling below the lower one.
    const double target = std::clamp(item->x() + left_slider_width, left_slider_width,
                                     std::max(left_slider_width, double(max_horizontal_offset())));
    if (std::abs(target - scroll_horizontal()) <= SNAP_EPSILON) {
        _is_snapping = false;
        _center_watch = false; // settled: nothing to check until the next movement
        _update_frames();
        return;
    }
    _is_snapping = true;
    auto* tween = new QVariantAnimation(this);
    _snap_tween = tween;
    tween->setStartValue(scroll_horizontal());
    tween->setEndValue(target);
    tween->setDuration(int(SNAP_SECONDS * 1000));
    tween->setEasingCurve(QEasingCurve::OutQuint);
    connect(tween, &QVariantAnimation::valueChanged, this, [this, tween](const QVariant& v) {
        if (tween == _snap_tween) _set_offset(true, std::round(v.toDouble()));
    });
    connect(tween, &QAbstractAnimation::finished, this, [this, tween] {
        if (tween != _snap_tween) return;
        _snap_tween = nullptr;
        tween->deleteLater();
        // _center_watch is not cleared here. In CENTER mode another idle check follows and ends
        // the watch once the row is close enough to its target.
        _is_snapping = false;
        _update_frames();
    });
    tween->start();
    stop_scroll();
}

void BaseList::_step_snap() {
    _stop_snap();
    const QList<QQuickItem*> items = _visible_items();
    if (items.isEmpty()) return;
    // The first step has no item to count from and takes the one nearest to the centre.
    if (_current_snapped_index == -1) _current_snapped_index = _nearest_to_center(items);
    // The ends hold: with five items, a step forward from 4 stays at 4 and a step back from 0
    // stays at 0.
    const int target = std::clamp(_current_snapped_index + _scroll_direction, 0, int(items.size()) - 1);
    _current_snapped_index = target;
    _snap_to_item(items[target]);
}
