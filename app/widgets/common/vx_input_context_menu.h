#pragma once

#include "engine/vx_node.h"
#include "widgets/common/vx_input.h"

#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

class VxAbstractButton;

// The floating edit menu of a VxInput (layout "widgets/common/vx_input_context_menu": a row
// `Buttons` of `BtnCopy`, `BtnCut`, `BtnPaste`, `BtnSelectAll`). Drawn above other content;
// neither it nor its buttons take the focus, so the input keeps it. It restores the selection
// it was opened for before it acts. Each opening builds a new menu; it frees itself when done.
class VxInputContextMenu : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr qreal GAP = 8.0;

    explicit VxInputContextMenu(QQuickItem* parent = nullptr);
    ~VxInputContextMenu() override;

    // Records the input and its state when the menu opened; the buttons follow once ready.
    void setup(VxInput* input, bool has_selection, bool has_text, int from_line = -1, int from_column = -1,
               int to_line = -1, int to_column = -1);
    // Places the menu above the input's scene rectangle, one frame later (when it has its size):
    // its left at the input's left edge, its bottom GAP above its top, and keeps its bottom
    // there when its height settles later. Not kept inside the screen.
    void position_above(const QRectF& input_scene_rect);

    VxInput* target() const { return _target; }
    bool has_selection() const { return _has_selection; }
    bool has_text() const { return _has_text; }
    VxInput::Selection recorded_selection() const { return _selection; }
    // The item that carries the menu in the scene: a holder shown by the modal layer, or the
    // menu itself. Freed when the menu closes.
    void set_host(QQuickItem* host) { _host = host; }
    QQuickItem* host() const { return _host ? _host.data() : const_cast<VxInputContextMenu*>(this); }

    Q_INVOKABLE void on_copy();
    Q_INVOKABLE void on_cut();
    Q_INVOKABLE void on_paste();
    Q_INVOKABLE void on_select_all();
    // Closes: tells the input and frees itself at the end of the frame.
    Q_INVOKABLE void close_menu();
    // Freed by the input (which has already forgotten it).
    void dismiss();

    void on_ready() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void touchEvent(QTouchEvent* event) override;

private:
    void _update_buttons();
    void _place();
    void _restore_selection();
    void _release_at(const QPointF& local);
    VxAbstractButton* _button(const char* name) const;

    QPointer<VxInput> _target;
    bool _has_selection = false;
    bool _has_text = false;
    VxInput::Selection _selection;
    QPointer<QQuickItem> _host;
    bool _closed = false;
    int _place_callback = 0;
    bool _placed = false;
    QPointF _corner; // the input's top-left corner, in the parent's units
};
