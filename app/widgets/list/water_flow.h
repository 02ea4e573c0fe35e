#pragma once

#include "widgets/list/base_list.h"

#include <QPointer>

// The masonry list: a vertical list whose items of different heights stand in side-by-side
// columns, each new item going to the column holding the fewest. It shares the base list's
// spacers, states, header and footer; its grid ("ListView") holds one row of column boxes named
// "0", "1", ... The load-more trigger is latched: one request per crossing of the trigger
// offset, checked every fifth frame. Its layout is "widgets/list/water_flow".
class WaterFlow : public BaseList {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool enable_even_distribution MEMBER enable_even_distribution NOTIFY look_changed)
    Q_PROPERTY(bool is_ended READ is_ended NOTIFY status_changed)

public:
    static constexpr int TRIGGER_FRAME_INTERVAL = 5;
    static constexpr double TRIGGER_DELAY = 0.05;
    static constexpr double BOTTOM_SLACK = 2.0;

    explicit WaterFlow(QQuickItem* parent = nullptr);

    // Stored for the flow view; no rule here reads it.
    bool enable_even_distribution = false;

    Q_INVOKABLE void set_columns(int count);
    void set_colums(int val) override { set_columns(val); }
    void toggle_has_more(bool has_more) override;
    void add_list_item(QQuickItem* item) override;
    void unshift_child(QQuickItem* item) override;
    void clear_list() override;
    QList<QQuickItem*> get_list_children() const override;
    int get_item_count() const override;
    bool is_dragging() const override;
    // A page asked for by on_load_more has been added.
    Q_INVOKABLE void on_data_loaded_after_load_more();
    // The column boxes, in order.
    QList<VxBox*> column_boxes() const;
    // Adds an item at the end of a column box (the flow view's even distribution).
    void add_to_column(int column, QQuickItem* item);
    Q_INVOKABLE void change_status(int status) { _change_status(ListStatus(status)); }
    bool is_ended() const { return _is_ended; }
    bool is_at_bottom() const;

protected:
    void _connect_layout() override;
    void _apply_settings() override;
    bool _has_horizontal_box() const override { return false; }
    void _change_status(ListStatus status) override;
    void _count_size() override;
    void _on_list_resize() override;
    void _frame_step(double dt) override;
    bool _wants_frames() const override;

private:
    void _show_loading_more_area();
    void _trigger_later();

    QPointer<QQuickItem> _loading_more_view;
    bool _is_ended = false;
    bool _bottom_at_trigger = false;
    bool _moving_at_trigger = false;
    bool _remembered = false;
};
