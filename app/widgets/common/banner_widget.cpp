/*
 * Lays the entries out as a strip of pages and scrolls by shifting the row's x. With more than one
 * entry, a copy of the last page stands in front and a copy of the first behind, so three entries
 * give pages 0 to 4 with the real ones at 1 to 3. _current is an index into that strip and _offset
 * its shift; _loop_check swaps a copy for its real page once a move has ended. Timer ticks and
 * swipes both move through _snap_to. A press stops the timer and any running snap, and the end of
 * the drag starts the timer again.
 */
#include "widgets/common/banner_widget.h"

#include "engine/vx_input_router.h"
#include "engine/vx_layout_loader.h"
#include "engine/vx_on_screen_notifier.h"
#include "widgets/common/vx_box.h"
#include "widgets/common/vx_cover.h"
#include "widgets/list/list_item_protocol.h"

#include <QEasingCurve>
#include <QLineF>
#include <QQmlEngine>
#include <QQuickWindow>
#include <cmath>

BannerWidget::BannerWidget(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {
    set_input_enabled(true);
    connect(&_auto, &QTimer::timeout, this, &BannerWidget::auto_scroll_tick);
}

BannerWidget::~BannerWidget() {
    _watch_releases(false);
    _stop_snap();
}

// --- ready and building --------------------------------------------------------------------

void BannerWidget::on_ready() {
    _area = vx::find_node<QQuickItem>(this, QStringLiteral("ScrollArea"));
    _row = vx::find_node<VxBox>(this, QStringLiteral("PageRow"));
    _dots_box = vx::find_node<QQuickItem>(this, QStringLiteral("DotsContainer"));
    _notifier = vx::find_node<VxOnScreenNotifier>(this, QStringLiteral("VisibleNotifier"));
    _auto.setInterval(int(std::lround(auto_scroll_interval * 1000.0)));
    if (_area) connect(_area, &QQuickItem::widthChanged, this, &BannerWidget::_on_area_resized);
    if (_notifier) {
        connect(_notifier, &VxOnScreenNotifier::screen_entered, this, &BannerWidget::_on_screen_entered);
        connect(_notifier, &VxOnScreenNotifier::screen_exited, this, &BannerWidget::_on_screen_exited);
    }
}

void BannerWidget::on_detach() {
    _watch_releases(false);
    _stop_auto();
}

double BannerWidget::_width() const { return _area ? _area->width() : 0.0; }

// Pages deleted elsewhere are skipped, so an index into this list matches a strip index only while
// all pages are alive.
QList<QQuickItem*> BannerWidget::pages() const {
    QList<QQuickItem*> out;
    for (const auto& p : _pages)
        if (p) out.append(p);
    return out;
}

QList<QQuickItem*> BannerWidget::dots() const {
    QList<QQuickItem*> out;
    for (const auto& d : _dots)
        if (d) out.append(d);
    return out;
}

void BannerWidget::set_data(const QVariantList& list) {
    _list = list;
    emit list_changed();
    _build();
    // The notifier may have reported the screen entry while there were no entries and _start_auto
    // refused to run, so it is handled again here.
    if (_notifier && _notifier->is_on_screen()) _on_screen_entered();
}

void BannerWidget::_build() {
    // Leaving early keeps _built false, so a later set_data can still build the strip.
    if (_built || _list.isEmpty() || item.isEmpty() || !_row) return;
    VxLayoutLoader& loader = VxLayoutLoader::of(qmlEngine(this));
    auto make = [&](const QVariant& entry) -> QQuickItem* {
        QQuickItem* page = loader.instantiate(item);
        if (!page) return nullptr;
        // The entry is handed over before the page joins the row, so the page has its data by the
        // time it is added.
        ListItemProtocol::set_field(page, "data", entry);
        page->setParent(_row);
        vx::add_child(_row, page);
        _pages.append(page);
        return page;
    };
    _n = int(_list.size());
    // This copy takes strip index 0 and pushes entry i to page i + 1. A single entry gets no
    // copies and stays at page 0.
    if (_n > 1 && !make(_list.last())) return;
    for (const QVariant& entry : std::as_const(_list)) {
        if (!make(entry)) return;
    }
    if (_n > 1) make(_list.first());
    _built = true;
    _current = _n > 1 ? 1 : 0;
    const double w = _width();
    for (QQuickItem* p : pages()) p->setImplicitWidth(w);

    for (QQuickItem* d : dots()) vx::free_node(d);
    _dots.clear();
    if (_dots_box) {
        for (int i = 0; i < _n; ++i) {
            QQuickItem* dot = loader.instantiate(DOT_LAYOUT);
            if (!dot) break;
            dot->setParent(_dots_box);
            vx::add_child(_dots_box, dot);
            _dots.append(dot);
        }
    }
    _tint_dots();
    // Without a width the offset of each page would be 0, so the first jump and the timer wait
    // until _on_area_resized sees a positive width.
    if (w <= 0) {
        _waiting_for_layout = true;
        return;
    }
    QPointer<BannerWidget> self(this);
    // Queued, so the jump runs on a later pass of the event loop and not inside set_data.
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (!self) return;
            self->_jump_to(self->_current);
            self->_load_all_covers();
            self->_start_auto();
        },
        Qt::QueuedConnection);
}

void BannerWidget::_load_all_covers() {
    for (QQuickItem* page : pages()) {
        auto* cover = qobject_cast<VxCover*>(page->property("vx_cover").value<QObject*>());
        if (!cover) continue;
        // The banner's pictures load together and are never released off screen.
        cover->disconnect_screen_handlers();
        if (cover->status() == VxCover::DEFAULT) cover->_on_enter_screen();
    }
}

void BannerWidget::_on_area_resized() {
    const double w = _width();
    for (QQuickItem* p : pages()) p->setImplicitWidth(w);
    if (w <= 0) return;
    if (_waiting_for_layout) {
        _waiting_for_layout = false;
        QPointer<BannerWidget> self(this);
        QMetaObject::invokeMethod(
            this,
            [self] {
                if (!self) return;
                self->_jump_to(self->_current);
                self->_start_auto();
            },
            Qt::QueuedConnection);
        return;
    }
    // An offset is index times width, so a new width needs a new offset: page 2 moves from 800 to
    // 1000 when the width grows from 400 to 500.
    _jump_to(_current);
}

// --- pages and dots --------------------------------------------------------------------------

int BannerWidget::lit_dot() const {
    // A copy lights the dot of the page it repeats. With three entries, page 0 gives dot 2, page 2
    // gives dot 1 and page 4 gives dot 0.
    if (_n <= 1) return 0;
    if (_current <= 0) return _n - 1;
    if (_current > _n) return 0;
    return _current - 1;
}

void BannerWidget::_tint_dots() {
    const int lit = lit_dot();
    for (int i = 0; i < _dots.size(); ++i) {
        if (_dots[i]) _dots[i]->setProperty("color", i == lit ? dot_active_color : dot_inactive_color);
    }
    // Sent on each call, even when _current has not changed, so a listener must not take it as
    // proof of a new page.
    emit page_changed();
}

void BannerWidget::_set_offset(double offset) {
    _offset = offset;
    if (_row) _row->setX(-offset);
    VxOnScreenNotifier::mark_moved();
}

// Moves at once and skips _loop_check, so the strip may rest on a copy; auto_scroll_tick depends
// on that.
void BannerWidget::_jump_to(int index) {
    _current = index;
    _set_offset(index * _width());
    _tint_dots();
}

void BannerWidget::_stop_snap() {
    if (!_snap) return;
    QVariantAnimation* s = _snap;
    // Cleared before stop(), because the handlers compare their animation with _snap and so ignore
    // whatever a stopped one still emits.
    _snap = nullptr;
    s->stop();
    s->deleteLater();
}

void BannerWidget::_snap_to(int index, bool animated) {
    // _current names the target as soon as the snap starts, while the dots follow only when it has
    // finished.
    _current = index;
    const double target = index * _width();
    if (!animated) {
        _set_offset(target);
        _loop_check();
        _tint_dots();
        return;
    }
    _stop_snap();
    auto* snap = new QVariantAnimation(this);
    _snap = snap;
    snap->setStartValue(_offset);
    snap->setEndValue(target);
    snap->setDuration(SNAP_MS);
    snap->setEasingCurve(QEasingCurve::OutCubic);
    connect(snap, &QVariantAnimation::valueChanged, this, [this, snap](const QVariant& v) {
        if (snap == _snap) _set_offset(v.toDouble());
    });
    connect(snap, &QAbstractAnimation::finished, this, [this, snap] {
        if (snap != _snap) return;
        _snap = nullptr;
        snap->deleteLater();
        _loop_check();
        _tint_dots();
    });
    snap->start();
}

// The swap is not seen because copy and original look the same. With three entries at width 400,
// page 4 at offset 1600 becomes page 1 at 400, and page 0 at offset 0 becomes page 3 at 1200.
void BannerWidget::_loop_check() {
    if (_n <= 1) return;
    if (_current <= 0) {
        _current = _n;
        _set_offset(_n * _width());
    } else if (_current > _n) {
        _current = 1;
        _set_offset(_width());
    }
}

// --- auto-scroll ------------------------------------------------------------------------------

void BannerWidget::_start_auto() {
    const bool allowed = !_waiting_for_layout && _notifier && _notifier->is_on_screen() && _n > 1;
    if (!allowed) return;
    // Reading the interval here lets a changed auto_scroll_interval take effect at the next start.
    // Starting a running timer begins its wait afresh, so a page gets its full time after a drag.
    _auto.setInterval(int(std::lround(auto_scroll_interval * 1000.0)));
    _auto.start();
}

void BannerWidget::_stop_auto() { _auto.stop(); }

void BannerWidget::auto_scroll_tick() {
    if (_dragging || _n <= 1) return;
    // From the last real page the strip first goes to its left end, so that the step to the first
    // entry still runs forward: with three entries, page 3, then 0, then a slide to 1.
    if (_current >= _n) {
        _jump_to(0); // the copy of the last entry, which looks the same
        _snap_to(1, true);
        return;
    }
    _snap_to(_current + 1, true);
}

void BannerWidget::_on_screen_entered() { _start_auto(); }

void BannerWidget::_on_screen_exited() {
    _dragging = false;
    _claimed = false;
    _watch_releases(false);
    _stop_snap();
    _stop_auto();
}

// --- the pointer --------------------------------------------------------------------------

void BannerWidget::_cancel_drag() {
    if (!_dragging) return;
    _dragging = false;
    _claimed = false;
    _watch_releases(false);
    // A drag leaves _current alone, so a cancelled one slides back to the page it started from.
    _snap_to(_current, true);
    _start_auto();
}

void BannerWidget::_watch_releases(bool on) {
    QQuickWindow* w = window();
    // Acts only on a change, so repeated calls are harmless. Without a window there is no filter
    // to handle, and switching off just clears the flag.
    if (on == _watching || !w) {
        if (!on) _watching = false;
        return;
    }
    _watching = on;
    if (on) w->installEventFilter(this);
    else w->removeEventFilter(this);
}

bool BannerWidget::eventFilter(QObject* watched, QEvent* event) {
    const auto t = event->type();
    if (_dragging && (t == QEvent::MouseButtonRelease || t == QEvent::TouchEnd || t == QEvent::TouchCancel)) {
        // A release the banner does not see (a node before it took it) must not leave the drag on.
        QPointer<BannerWidget> self(this);
        // The window's filter runs before the items get the event. Waiting until it has been
        // delivered lets on_input finish a normal release first; only a drag still on after that
        // is cancelled.
        run_after_event([self] {
            if (self && self->_dragging) self->_cancel_drag();
        });
    }
    return QQuickItem::eventFilter(watched, event);
}

bool BannerWidget::on_input(const VxInputEvent& event) {
    const bool on_screen = _notifier && _notifier->is_on_screen();
    if (!on_screen || _waiting_for_layout || _n < 1 || !_area) return false;
    const QPointF local = _area->mapFromScene(event.scene_position);
    // -1 stands for the mouse, while touches carry their own id. Moves, releases and cancels of a
    // pointer other than _pointer do not affect the drag.
    const int pointer = event.is_touch ? event.point_id : -1;

    if (event.type == VxInputEvent::Cancel) {
        if (_dragging && pointer == _pointer) _cancel_drag();
        return false;
    }
    if (event.type == VxInputEvent::Press) {
        if (!event.is_touch && event.button != Qt::LeftButton) return false;
        if (!QRectF(0, 0, _area->width(), _area->height()).contains(local)) return false;
        _dragging = true;
        _pointer = pointer;
        _press_offset = _offset;
        _press_x = local.x();
        _press_position = local;
        _last_x = local.x();
        _total = 0;
        _direction_locked = false;
        _horizontal = false;
        _swipe_sign = 0;
        _turned_back = false;
        _stop_auto();
        _stop_snap();
        // A snap stopped midway never gets to the _loop_check in its finished handler, so a copy
        // it was heading for is swapped here. That can move the strip, which is why _press_offset
        // is read again below.
        _loop_check();
        _press_offset = _offset;
        _press_index = _current;
        _claimed = false;
        _watch_releases(true);
        return false;
    }
    if (!_dragging || pointer != _pointer) return false;

    if (event.type == VxInputEvent::Move) {
        if (!_direction_locked) {
            const QPointF d = local - _press_position;
            // The direction is settled once, at the first move beyond 8 on either axis, and a tie
            // counts as horizontal: (9, 9) drags the banner, (5, 9) gives the gesture up.
            if (std::abs(d.x()) > DIRECTION_THRESHOLD || std::abs(d.y()) > DIRECTION_THRESHOLD) {
                _direction_locked = true;
                _horizontal = std::abs(d.x()) >= std::abs(d.y());
                if (!_horizontal) {
                    // Vertical: the list around scrolls; the banner goes back to its page.
                    _dragging = false;
                    _claimed = false;
                    _watch_releases(false);
                    _snap_to(_current, true);
                    _start_auto();
                    return false;
                }
            }
        }
        if (_direction_locked && _horizontal) {
            const double moved = _press_x - local.x();
            // Dragging left raises the offset: pressed at x 300 with offset 400, a pointer at 250
            // gives 450.
            _set_offset(std::round(_press_offset + moved));
            _total = std::abs(moved);
            if (_swipe_sign == 0 && _total >= DIRECTION_THRESHOLD) _swipe_sign = local.x() < _press_x ? -1 : 1;
            // One step of 2 or more against the swipe marks the whole gesture as turned back. In a
            // left swipe (sign -1), going from 200 to 203 gives 3 * -1 = -3, which is enough.
            if (_swipe_sign != 0 && (local.x() - _last_x) * _swipe_sign <= -SWIPE_REVERSE_STEP_EPS) _turned_back = true;
            // The claim comes later than the direction: between the two thresholds the strip
            // already moves, but the moves are still passed on. Once set, it holds until the drag
            // ends.
            if (_total >= GESTURE_CLAIM_THRESHOLD) _claimed = true;
        }
        _last_x = local.x();
        return _claimed;
    }

    // The release.
    _total = std::max(_total, QLineF(_press_position, local).length());
    _dragging = false;
    _watch_releases(false);
    const double w = _width();
    if (_total < CLICK_THRESHOLD) {
        const QList<QQuickItem*> all = pages();
        // The press ran _loop_check, so with several entries _current is a real page here and not
        // a copy.
        const int index = _n == 1 ? 0 : _current;
        if (index >= 0 && index < all.size()) ListItemProtocol::invoke_if_present(all[index], "on_click");
    } else {
        // A fifth of the width, but never less than the click distance: a width of 400 needs 80, a
        // width of 40 needs 10.
        const double threshold = w > 0 ? std::max(CLICK_THRESHOLD, w * SWIPE_SELECT_DISTANCE_FACTOR) : CLICK_THRESHOLD;
        if (_horizontal && _swipe_sign != 0 && !_turned_back && _total >= threshold) {
            // A left swipe has sign -1, so page 2 goes to page 3. However long the swipe, it turns
            // one page; if that is a copy, the end of the snap swaps it.
            _snap_to(_press_index - _swipe_sign, true);
        } else {
            const int last = int(pages().size()) - 1;
            // A swipe that was too short or turned back settles on the nearest page: offset 950 at
            // width 400 is 2.375, so page 2. The clamp below keeps a pull beyond either end on the
            // strip.
            const int nearest = w > 0 ? int(std::lround(_offset / w)) : 0;
            _snap_to(std::clamp(nearest, 0, std::max(0, last)), true);
        }
    }
    _start_auto();
    _claimed = false;
    return false;
}
