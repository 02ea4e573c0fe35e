#pragma once

#include "widgets/dialog/vx_dialog_base.h"

#include <QPointer>

class VxBgButton;
class VxButton;
class VxLabel;

// The centred alert or confirmation built from a DialogInfo: title, text, an optional custom
// content, cancel and submit buttons and a close button. Its margins, text height, button gap
// and button font follow the safe width of small screens. It lays itself out one frame after it
// is ready and only then starts its show (not at all when it has left the tree by then).
//
// Nodes: `MarginOuter` and `MarginInner` (margin containers with "margin_left" and
// "margin_right"), the column `ContentWrapper` with `LabelTitle` and `LabelContent`, the row
// `ActionsWrapper` with `BtnCancel` and `BtnSubmit`, and `BtnClose`.
class VxCenterDialog : public VxDialogBase {
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr double DESIGN_WIDTH = 750.0;
    static constexpr int DEFAULT_SIDE_MARGIN = 50;
    static constexpr int DEFAULT_INNER_SIDE_MARGIN = 43;
    static constexpr int DEFAULT_ACTION_SEPARATION = 40;
    static constexpr int MIN_SIDE_MARGIN = 24;
    static constexpr int MIN_INNER_SIDE_MARGIN = 24;
    static constexpr int MIN_ACTION_SEPARATION = 16;
    static constexpr double COMPACT_WIDTH = 560.0;
    static constexpr double COMPACT_HEIGHT = 760.0;
    static constexpr int BUTTON_INSET = 12;

    // What the layout pass computes for a window size and safe margins.
    struct Metrics {
        double safe_width;
        bool compact;
        int side_margin;
        int inner_margin;
        int text_min_height;
        int action_separation;
        int button_font_size;
    };
    static Metrics metrics_for(double window_width, double window_height, double safe_left, double safe_right);
    static int scaled_margin(int default_margin, int min_margin, double safe_width);

    explicit VxCenterDialog(QQuickItem* parent = nullptr);

    void on_ready() override;
    void on_detach() override;

    // Runs the layout pass now (skipped before ready, outside the tree, or inside itself).
    void layout_pass();
    QQuickItem* custom_content() const { return _custom; }

private:
    void _build_content();
    void _prepare_narrow();
    void _start_after_layout();

    QPointer<QQuickItem> _outer;
    QPointer<QQuickItem> _inner;
    QPointer<QQuickItem> _column;
    QPointer<VxLabel> _title;
    QPointer<VxLabel> _content;
    QPointer<QQuickItem> _actions;
    QPointer<VxButton> _btn_cancel;
    QPointer<VxButton> _btn_submit;
    QPointer<VxBgButton> _btn_close;
    QPointer<QQuickItem> _custom;
    QMetaObject::Connection _safe_area;
    bool _in_layout = false;
};
