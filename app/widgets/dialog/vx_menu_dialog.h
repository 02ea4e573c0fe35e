#pragma once

#include "widgets/dialog/vx_dialog_base.h"

#include <QPointer>

// A popover anchored to a button (`thumb_btn`): its custom content sits below or above the
// anchor, aligned to its left or right edge, `offset` pixels away, and the reveal grows from the
// anchor's corner. It positions itself once its content wrapper `ContentWrapper` has its size,
// then shows, and places itself again whenever that size changes. Its show and hide are its
// own: always animated, no start signal.
class VxMenuDialog : public VxDialogBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* thumb_btn READ thumb_btn WRITE set_thumb_btn NOTIFY menu_changed)
    Q_PROPERTY(ORIENTATION orientation READ orientation WRITE set_orientation NOTIFY menu_changed)
    Q_PROPERTY(qreal offset READ offset WRITE set_offset NOTIFY menu_changed)
    Q_PROPERTY(QPointF content_position READ content_position NOTIFY menu_changed)
    Q_PROPERTY(QPointF anchor_point READ anchor_point NOTIFY menu_changed)

public:
    enum ORIENTATION { TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT };
    Q_ENUM(ORIENTATION)

    explicit VxMenuDialog(QQuickItem* parent = nullptr);

    QQuickItem* thumb_btn() const { return _thumb_btn; }
    void set_thumb_btn(QQuickItem* button) { _thumb_btn = button; emit menu_changed(); }
    ORIENTATION orientation() const { return _orientation; }
    void set_orientation(ORIENTATION o) { _orientation = o; emit menu_changed(); }
    qreal offset() const { return _offset; }
    void set_offset(qreal offset) { _offset = offset; emit menu_changed(); }
    QPointF content_position() const { return _content_position; }
    QPointF anchor_point() const { return _anchor_point; }

    // Content position and anchor point for an anchor at `b` of size `s` and content of size `c`.
    static void place(ORIENTATION orientation, const QPointF& b, const QSizeF& s, const QSizeF& c, qreal offset,
                      QPointF* content_position, QPointF* anchor_point);

    void toggle_show(bool is_show) override;
    void on_ready() override;

signals:
    void menu_changed();

private:
    void _on_wrapper_resized();

    QPointer<QQuickItem> _thumb_btn;
    ORIENTATION _orientation = TOP_LEFT;
    qreal _offset = 0;
    QPointF _content_position;
    QPointF _anchor_point;
    QPointer<QQuickItem> _wrapper;
    bool _placed = false; // the show has been started
};
