#pragma once

#include "engine/vx_node.h"

#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>
#include <functional>

class VxInputContextMenu;

// The multi-line text input of the app (a Qt Quick TextEdit inside, `editor()`), with its own
// floating edit menu VxInputContextMenu (copy, cut, paste, select all). The menu opens on a
// long press (held LONG_PRESS_MS and released within MAX_LONG_PRESS_MOVE), on a tap into an
// input that already had the focus, or when a tap or drag leaves a selection; it closes on a
// press inside the input, on focus loss and on any change of the text. The input sees presses
// and releases through the engine's input router, before the text edit handles them, and never
// takes them from it. With `in_dialog` the menu is shown through the modal layer, otherwise at
// the root of the scene.
class VxInput : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("widgets/common/vx_input_context_menu.h")
    Q_PROPERTY(QString text READ text WRITE set_text NOTIFY text_changed)
    Q_PROPERTY(QString placeholder_text READ placeholder_text WRITE set_placeholder_text NOTIFY look_changed)
    Q_PROPERTY(int font_size READ font_size WRITE set_font_size NOTIFY look_changed)
    Q_PROPERTY(QColor color READ color WRITE set_color NOTIFY look_changed)
    Q_PROPERTY(bool read_only READ read_only WRITE set_read_only NOTIFY look_changed)
    Q_PROPERTY(bool in_dialog READ in_dialog WRITE set_in_dialog NOTIFY look_changed)
    Q_PROPERTY(QQuickItem* editor READ editor CONSTANT)
    Q_PROPERTY(bool menu_open READ is_menu_open NOTIFY menu_changed)

public:
    static constexpr int LONG_PRESS_MS = 300;
    static constexpr double MAX_LONG_PRESS_MOVE = 20.0;
    static constexpr double DRAG_THRESHOLD = 10.0;
    static inline const QString MENU_LAYOUT = QStringLiteral("widgets/common/vx_input_context_menu");

    // A position in the text as the menu records it.
    struct Selection {
        int from_line = -1;
        int from_column = -1;
        int to_line = -1;
        int to_column = -1;
        bool is_valid() const { return from_line >= 0 && to_line >= 0; }
    };

    explicit VxInput(QQuickItem* parent = nullptr);
    ~VxInput() override;

    QString text() const;
    void set_text(const QString& text);
    QString placeholder_text() const { return _placeholder; }
    void set_placeholder_text(const QString& text);
    int font_size() const { return _font_size; }
    void set_font_size(int size);
    QColor color() const { return _color; }
    void set_color(const QColor& color);
    bool read_only() const { return _read_only; }
    void set_read_only(bool on);
    bool in_dialog() const { return _in_dialog; }
    void set_in_dialog(bool on) { _in_dialog = on; emit look_changed(); }
    QQuickItem* editor() const { return _editor; }

    // --- the edit menu ---
    // True when the menu is open and the scene point lies inside its rectangle.
    Q_INVOKABLE bool is_point_in_menu(const QPointF& scene_point) const;
    Q_INVOKABLE VxInputContextMenu* get_current_menu() const;
    // The menu reports that it closed itself.
    void notify_menu_closed(VxInputContextMenu* menu);
    bool is_menu_open() const { return _menu_open; }

    // --- the text edit, for the menu and for callers ---
    bool has_focus() const;
    Q_INVOKABLE void grab_focus();
    bool has_selection() const;
    QString selected_text() const;
    Selection selection() const;
    // Selects from (line, column) to (line, column).
    void select_lines(const Selection& selection);
    Q_INVOKABLE void select_all();
    Q_INVOKABLE void deselect();
    // The clipboard is the system's (QGuiApplication::clipboard()).
    Q_INVOKABLE void copy_selection();
    Q_INVOKABLE void cut_selection();
    Q_INVOKABLE void paste_clipboard();
    // The input's rectangle in scene coordinates.
    QRectF scene_rect() const;

    // Milliseconds since start-up; tests put a clock of their own here.
    static void set_clock(std::function<qint64()> clock);

    bool on_input(const VxInputEvent& event) override;
    void on_detach() override;

signals:
    void text_changed();
    void look_changed();
    void menu_changed();
    void focus_changed(bool has_focus);

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;

private:
    void _ensure_editor();
    void _open_menu();
    void _close_menu();
    void _menu_check();
    QQuickItem* _scene_root() const;
    int _position_of(int line, int column) const;

    QPointer<QQuickItem> _editor;
    QString _placeholder;
    int _font_size = 28;
    QColor _color;
    bool _read_only = false;
    bool _in_dialog = false;

    // press state
    bool _pressing = false;
    qint64 _press_time = 0;
    QPointF _press_pos;
    bool _focus_before_press = false;
    bool _pending_tap = false;
    // menu state
    bool _menu_open = false;
    QPointer<VxInputContextMenu> _menu;
    bool _press_closed_menu = false;
};
