/*
 * Spreads items over side-by-side column boxes and asks for more data near the end of the list. A
 * height change of the wrapper leads to _on_list_resize, which moves the load trigger, and on to
 * _count_size, which sets the filler and the resting limit. _frame_step watches the offset cross
 * the trigger, latches it in _is_ended and emits on_load_more after a delay. What the list was
 * doing at that moment is remembered until on_data_loaded_after_load_more uses it.
 */
#include "widgets/list/water_flow.h"

#include "engine/vx_frame_clock.h"

#include <QQuickWindow>
#include "engine/vx_on_screen_notifier.h"
#include "scripts/data/task_info.h"

#include <QCoroTask>

WaterFlow::WaterFlow(QQuickItem* parent) : BaseList(parent) {}

void WaterFlow::_connect_layout() {
    // Only the content's size is followed; the grid's and the list's own are not.
    connect(_wrapper, &QQuickItem::heightChanged, this, &WaterFlow::_on_list_resize);
    // Looked up once and allowed to be missing; _change_status checks it before use.
    _loading_more_view = vx::find_node<QQuickItem>(this, QStringLiteral("LoadingMoreView"));
}

void WaterFlow::_apply_settings() {
    // Rebuilds the column boxes, so items already in them go too.
    set_columns(columns());
    _grid->set_h_separation(h_separation());
    set_empty_hint(empty_hint());
    set_empty_icon(empty_icon());
    toggle_anim(show_anim());
    set_margins();
    set_hint_color(hint_color());
}

QList<VxBox*> WaterFlow::column_boxes() const {
    QList<VxBox*> out;
    if (!_grid) return out;
    const auto children = _grid->childItems();
    for (QQuickItem* c : children)
        if (auto* box = qobject_cast<VxBox*>(c)) out.append(box);
    return out;
}

void WaterFlow::set_columns(int count) {
    BaseList::set_colums(std::max(1, count));
    if (!_grid) return;
    for (VxBox* box : column_boxes()) {
        // Disconnected first, so emptying a box on its way out doesn't reach _on_children_changed.
        // Items are QObject children of their box and are deleted along with it.
        disconnect(box, nullptr, this, nullptr);
        box->setVisible(false);
        vx::free_node(box);
    }
    for (int i = 0; i < count; ++i) {
        auto* box = new VxBox(_grid);
        box->setObjectName(QString::number(i));
        box->set_mode(VxBox::VERTICAL);
        box->set_spacing(v_separation());
        box->setParentItem(_grid);
        connect(box, &QQuickItem::childrenChanged, this, &WaterFlow::_on_children_changed);
    }
    _grid->set_columns(std::max(1, count));
    _grid->set_expand_columns(true);
}

void WaterFlow::toggle_has_more(bool has_more) {
    _set_has_more(has_more);
    _show_loading_more_area();
    // has_more is one of the conditions in _wants_frames, so the need for frames is worked out
    // again.
    _update_frames();
    emit status_changed();
}

void WaterFlow::_show_loading_more_area() {
    if (_loading_more) _loading_more->setVisible(has_more());
}

void WaterFlow::_change_status(ListStatus status) {
    BaseList::_change_status(status);
    _show_loading_more_area();
    if (_loading_more_view) _loading_more_view->setVisible(status == LOADING_MORE);
}

void WaterFlow::add_list_item(QQuickItem* item) {
    const QList<VxBox*> boxes = column_boxes();
    if (!item || boxes.isEmpty()) return;
    // Compares item counts, not heights. The strict test keeps the leftmost of equals: counts 3,
    // 2, 2 choose column 1.
    int best = 0;
    for (int i = 1; i < boxes.size(); ++i)
        if (boxes[i]->childItems().size() < boxes[best]->childItems().size()) best = i;
    add_to_column(best, item);
}

void WaterFlow::add_to_column(int column, QQuickItem* item) {
    const QList<VxBox*> boxes = column_boxes();
    if (!item || column < 0 || column >= boxes.size()) return;
    // The box becomes the owner, which is what lets set_columns discard items together with their
    // column.
    item->setParent(boxes[column]);
    vx::add_child(boxes[column], item);
    if (!_grid->isVisible()) _change_status(LIST);
}

void WaterFlow::unshift_child(QQuickItem* item) {
    const QList<VxBox*> boxes = column_boxes();
    if (!item || boxes.isEmpty()) return;
    add_to_column(0, item);
    const QList<QQuickItem*> children = boxes[0]->childItems();
    // The item was appended, so it is moved in front of the former first one. Alone in the column
    // it would be stacked before itself.
    if (children.size() > 1) item->stackBefore(children.first());
    boxes[0]->invalidate();
}

void WaterFlow::clear_list() {
    // Setting the same count again swaps the filled boxes for empty ones.
    set_columns(columns());
    _change_status(EMPTY);
}

QList<QQuickItem*> WaterFlow::get_list_children() const {
    QList<QQuickItem*> out;
    // Goes column by column, not in order of adding: items 1 to 4 dealt over two empty columns
    // come back as 1, 3, 2, 4.
    for (VxBox* box : column_boxes()) out += box->childItems();
    return out;
}

int WaterFlow::get_item_count() const {
    int n = 0;
    for (VxBox* box : column_boxes()) n += int(box->childItems().size());
    return n;
}

// Coasting counts as dragging here, so _moving_at_trigger also covers a fling.
bool WaterFlow::is_dragging() const { return _physics.is_dragging() || _physics.is_inertia(); }

bool WaterFlow::is_at_bottom() const {
    if (!content() || !_grid) return false;
    return scroll_vertical() >= max_scroll() - BOTTOM_SLACK;
}

void WaterFlow::on_data_loaded_after_load_more() {
    // Stops only a list that was resting at the bottom when the trigger fired. The flags are used
    // once, so a load without a trigger stops nothing.
    if (_remembered && _bottom_at_trigger && !_moving_at_trigger) stop_scroll();
    _remembered = false;
    _bottom_at_trigger = false;
    _moving_at_trigger = false;
}

// --- sizes ----------------------------------------------------------------------------------

void WaterFlow::_on_list_resize() {
    if (!_layout_ready) return;
    const double inner = _wrapper->height() - bottom_slider_height;
    // With a wrapper of 3000, a bottom spacer of 360 and a height of 800 this is 1840 less the
    // gap. A result of 0 or below makes the viewport's height the trigger.
    const double more = inner - height() - LOAD_MORE_GAP;
    const double earlier = load_more_offset();
    const double trigger = more > 0 ? more : height();
    if (trigger != earlier) {
        _set_load_more_offset(trigger);
    }
    // The content grew past the old trigger: the next crossing asks again.
    if (earlier < more && _is_ended) _is_ended = false;
    // Content shorter than the viewport may never be scrolled to the trigger, so more is requested
    // directly, without latch or delay.
    if (_wrapper->height() < height() && has_more() && !is_loading()) {
        stop_scroll();
        emit on_load_more();
    }
    _count_size();
}

void WaterFlow::_count_size() {
    if (!_layout_ready) return;
    if (parentItem() && !parentItem()->isVisible()) return;
    const double header_h = header_view() ? header_view()->height() : 0.0;
    const double footer_h = footer_view() ? footer_view()->height() : 0.0;
    double fill = 0.0;
    if (_grid->isVisible()) {
        fill = std::max(0.0, height() + top_slider_height + bottom_slider_height - _grid->height() - margin_top -
                                 margin_bottom - LOAD_MORE_GAP - header_h - footer_h);
        // The filler is taken out so that it can't make a short list scrollable. A real length of
        // 3000 with the sizes above rests at up to 1840; one that fits the viewport gets the
        // leading spacer as its limit, hence no range.
        const double real = _wrapper->height() - fill;
        if (real <= height()) set_max_offset(int(top_slider_height));
        else set_max_offset(std::max(int(top_slider_height), int(real - bottom_slider_height - height())));
    } else {
        set_max_offset(int(top_slider_height));
        _status_wrapper->setImplicitHeight(std::max(
            0.0, height() - margin_bottom - margin_top - _fill->height() - header_h - footer_h));
    }
    _fill->setImplicitHeight(fill);
    if (scroll_vertical() < top_slider_height) _reset_to_leading_later();
    _update_frames();
}

// --- the trigger ----------------------------------------------------------------------------

bool WaterFlow::_wants_frames() const {
    // Offset and latch have to disagree for frames to run: past the trigger and not latched, or
    // back before it and still latched.
    if (!has_more() || !isVisible() || is_loading()) return false;
    // A trigger or a release of the latch is due.
    return (scroll_vertical() > load_more_offset()) != _is_ended;
}

void WaterFlow::_frame_step(double) {
    if (!has_more() || !isVisible() || is_loading()) return;
    if (VxFrameClock::inst().frame_number() % TRIGGER_FRAME_INTERVAL != 0) return;
    if (scroll_vertical() > load_more_offset()) {
        if (_is_ended) return;
        // Latched before the status changes, so one crossing asks once. Scrolling back to the
        // trigger or growing content releases it.
        _is_ended = true;
        _change_status(LOADING_MORE);
        _trigger_later();
    } else {
        _is_ended = false;
    }
}

void WaterFlow::_trigger_later() {
    // The list is passed as a parameter, which the coroutine frame copies; a capture would die
    // with the temporary lambda at the first suspension. The QPointer turns null if the list is
    // deleted during the wait.
    [](QPointer<WaterFlow> self) -> QCoro::Task<> {
        co_await TaskInfo::sleep_for(TRIGGER_DELAY);
        if (!self) co_return;
        // Sampled after the delay, right before the request, so it reflects the list as the load
        // begins.
        self->_bottom_at_trigger = self->is_at_bottom();
        self->_moving_at_trigger = self->is_dragging();
        self->_remembered = true;
        emit self->on_load_more();
    }(QPointer<WaterFlow>(this));
}
