#pragma once

#include "engine/vx_node.h"

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QVariantAnimation>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class VxBox;
class VxOnScreenNotifier;

// A horizontal carousel of full-width pages that loops without end: swiped a page at a time,
// advancing by itself every few seconds, with a row of dots and a tap that calls the current
// page's on_click. It lives inside vertical lists and shares the pointer with them: it keeps a
// gesture only once it is clearly horizontal and long enough, and from then on the list around
// it sees none of its moves. Its layout is "widgets/common/banner_widget".
//
// The page contract: a page takes its entry through `set_data(entry)`, may hold its cover in a
// property `vx_cover` (a VxCover) and may have an operation `on_click()`.
class BannerWidget : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString item MEMBER item NOTIFY look_changed)
    Q_PROPERTY(QVariantList list READ list NOTIFY list_changed)
    Q_PROPERTY(double auto_scroll_interval MEMBER auto_scroll_interval NOTIFY look_changed)
    Q_PROPERTY(QColor dot_active_color MEMBER dot_active_color NOTIFY look_changed)
    Q_PROPERTY(QColor dot_inactive_color MEMBER dot_inactive_color NOTIFY look_changed)
    Q_PROPERTY(int current_index READ current_index NOTIFY page_changed)

public:
    static constexpr double CLICK_THRESHOLD = 10.0;
    static constexpr double DIRECTION_THRESHOLD = 8.0;
    static constexpr double SWIPE_SELECT_DISTANCE_FACTOR = 0.2;
    static constexpr double SWIPE_REVERSE_STEP_EPS = 2.0;
    static constexpr double GESTURE_CLAIM_THRESHOLD = 16.0;
    static constexpr double DOT_SIZE = 12.0;
    static constexpr int SNAP_MS = 300;
    static inline const QString DOT_LAYOUT = QStringLiteral("widgets/common/banner_dot");

    explicit BannerWidget(QQuickItem* parent = nullptr);
    ~BannerWidget() override;

    QString item;
    double auto_scroll_interval = 3.0;
    QColor dot_active_color = QColor(Qt::white);
    QColor dot_inactive_color = QColor(255, 255, 255, 128);

    QVariantList list() const { return _list; }
    // Stores the entries and builds the strip (once: a caller with a new list makes a new banner).
    Q_INVOKABLE void set_data(const QVariantList& list);

    // --- state, for the home section and the tests ---
    int current_index() const { return _current; }
    int entry_count() const { return _n; }
    // The pages of the strip, copies at both ends included.
    QList<QQuickItem*> pages() const;
    QList<QQuickItem*> dots() const;
    int lit_dot() const;
    double scroll_offset() const { return _offset; }
    bool is_dragging() const { return _dragging; }
    bool is_claimed() const { return _claimed; }
    bool is_snapping() const { return _snap && _snap->state() == QAbstractAnimation::Running; }
    bool is_waiting_for_layout() const { return _waiting_for_layout; }
    bool is_auto_scrolling() const { return _auto.isActive(); }
    // One tick of the auto-scroll timer.
    Q_INVOKABLE void auto_scroll_tick();

    void on_ready() override;
    void on_detach() override;
    bool on_input(const VxInputEvent& event) override;

signals:
    void look_changed();
    void list_changed();
    void page_changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double _width() const;
    void _build();
    void _tint_dots();
    void _jump_to(int index);
    void _snap_to(int index, bool animated);
    void _loop_check();
    void _set_offset(double offset);
    void _load_all_covers();
    void _start_auto();
    void _stop_auto();
    void _stop_snap();
    void _on_area_resized();
    void _on_screen_entered();
    void _on_screen_exited();
    void _cancel_drag();
    void _watch_releases(bool on);

    QPointer<QQuickItem> _area;
    QPointer<VxBox> _row;
    QPointer<QQuickItem> _dots_box;
    QPointer<VxOnScreenNotifier> _notifier;
    QVariantList _list;
    QList<QPointer<QQuickItem>> _pages;
    QList<QPointer<QQuickItem>> _dots;
    int _n = 0;
    int _current = 0;
    double _offset = 0;
    QTimer _auto;
    QPointer<QVariantAnimation> _snap;
    bool _waiting_for_layout = false;
    bool _built = false;

    // drag
    bool _dragging = false;
    int _pointer = -1;
    double _press_offset = 0;
    double _press_x = 0;
    QPointF _press_position;
    double _last_x = 0;
    double _total = 0;
    bool _direction_locked = false;
    bool _horizontal = false;
    int _press_index = 0;
    int _swipe_sign = 0;
    bool _turned_back = false;
    bool _claimed = false;
    bool _watching = false;
};
