#pragma once

#include "widgets/dialog/vx_dialog_base.h"

#include <QHash>
#include <QPointF>
#include <QPointer>

class VxAbstractButton;
class VxLabel;

// The bottom sheet built from a DialogInfo, most often around a custom content. A tap on the
// backdrop `BtnBg` closes it only when `mask_closeable` is set. Whenever it leaves the tree,
// whatever the close type (also when the modal layer removes it), it runs `on_close` of its info
// after its exit event. Drags that reach the sheet stop there, so nothing below scrolls.
//
// Nodes: `LabelTitle` (styled text), `BtnClose`, `BtnBg`, `ContentWrapper`, and `LabelContent`
// inside its row `LabelWrapper`.
class VxBottomDialog : public VxDialogBase {
    Q_OBJECT
    QML_ELEMENT

public:
    // Pixels a pointer moves from its press before its motion counts as a drag.
    static constexpr qreal DRAG_THRESHOLD = 10.0;

    explicit VxBottomDialog(QQuickItem* parent = nullptr);

    QQuickItem* custom_content() const { return _custom; }

    void on_ready() override;
    void on_detach() override;
    bool on_input(const VxInputEvent& event) override;

private:
    void _build_content();

    QPointer<VxLabel> _title;
    QPointer<VxAbstractButton> _btn_close;
    QPointer<VxAbstractButton> _btn_bg;
    QPointer<QQuickItem> _column;
    QPointer<QQuickItem> _label_row;
    QPointer<VxLabel> _content;
    QPointer<QQuickItem> _custom;
    bool _closed_notified = false;
    QHash<int, QPointF> _press_positions;
};
