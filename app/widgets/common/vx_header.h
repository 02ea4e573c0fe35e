#pragma once

#include "engine/vx_node.h"

#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "widgets/common/vx_button_group.h"
#include "widgets/vx_button/vx_bg_button.h"

// The bar at the top of a page: title `LabelTitle` in the title area `BtnHeader`, back button
// `BtnBack` under its touch area `BtnBackFront`, optional left icon `TextureLeftIcon`, right
// icon button `BtnRight` in `RightWrapper`, an optional right view (a layout) and the line
// `ColorLine`. With `margin_top` the bar keeps below the device's top safe-area margin
// (`safe_top`), following its changes while the header is in the tree.
//
// The back press pops the router through set_router_pop(), which the page router installs
// (a seam: a header needs no router to be built or tested). A page can replace the back
// behaviour by disconnecting BtnBackFront's `pressed` from `_on_back` and connecting its own.
class VxHeader : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool margin_top READ margin_top WRITE set_margin_top NOTIFY settings_changed)
    Q_PROPERTY(QString title READ title WRITE set_title NOTIFY settings_changed)
    Q_PROPERTY(bool hide_back READ hide_back WRITE set_hide_back NOTIFY settings_changed)
    Q_PROPERTY(QUrl icon_left READ icon_left WRITE set_icon_left NOTIFY settings_changed)
    Q_PROPERTY(QUrl icon_right READ icon_right WRITE set_icon_right NOTIFY settings_changed)
    Q_PROPERTY(QString right_view READ right_view WRITE set_right_view NOTIFY settings_changed)
    Q_PROPERTY(bool show_line READ show_line WRITE set_show_line NOTIFY settings_changed)
    // BtnBackEventOptions
    Q_PROPERTY(int page READ page WRITE set_page NOTIFY settings_changed)
    Q_PROPERTY(bool report_event READ report_event WRITE set_report_event NOTIFY settings_changed)
    Q_PROPERTY(QVariantMap event_args READ event_args WRITE set_event_args NOTIFY settings_changed)
    // The top padding of the bar: the safe-area top margin with `margin_top`, else 0.
    Q_PROPERTY(qreal safe_top READ safe_top NOTIFY safe_top_changed)

public:
    static constexpr qreal BAR_HEIGHT = 96.0;
    static constexpr qreal SIDE_MARGIN = 24.0;

    explicit VxHeader(QQuickItem* parent = nullptr);
    ~VxHeader() override;

    bool margin_top() const { return _margin_top; }
    void set_margin_top(bool on);
    QString title() const { return _title; }
    Q_INVOKABLE void set_title(const QString& val);
    // Shows or hides the title (once the header is ready).
    Q_INVOKABLE void set_title_visible(bool val);
    bool hide_back() const { return _hide_back; }
    Q_INVOKABLE void set_hide_back(bool val);
    QUrl icon_left() const { return _icon_left; }
    Q_INVOKABLE void set_icon_left(const QUrl& val);
    QUrl icon_right() const { return _icon_right; }
    Q_INVOKABLE void set_icon_right(const QUrl& val);
    QString right_view() const { return _right_view_layout; }
    void set_right_view(const QString& layout);
    bool show_line() const { return _show_line; }
    void set_show_line(bool on);
    int page() const { return _page; }
    void set_page(int page);
    bool report_event() const { return _report_event; }
    void set_report_event(bool on);
    QVariantMap event_args() const { return _event_args; }
    void set_event_args(const QVariantMap& args);
    qreal safe_top() const { return _safe_top; }

    // Called on a press of the title area when set.
    std::function<void()> on_click_header;

    VxBgButton* btn_back() const { return _btn_back; }
    VxBgButton* btn_right() const { return _btn_right; }
    QQuickItem* right_view_item() const { return _right_view_item; }

    // How the back press pops the current page; the router sets it. Without one the press is
    // logged and the back button's own press still runs.
    static void set_router_pop(std::function<void()> pop);

    void on_attach() override;
    void on_ready() override;
    void on_detach() override;

public slots:
    // The back press: the router pops, then BtnBack's on_pressed runs (its press signal and
    // its click event when it is named).
    void _on_back();

signals:
    void settings_changed();
    void safe_top_changed();

private:
    void _on_header_press();
    void _apply_safe_offset(const QVariantMap& safe_offset);
    void _place_right_view();
    QQuickItem* _node(const char* name) const;

    bool _margin_top = false;
    QString _title;
    bool _hide_back = false;
    QUrl _icon_left;
    QUrl _icon_right;
    QString _right_view_layout;
    bool _show_line = true;
    int _page = 0;
    bool _report_event = false;
    QVariantMap _event_args;
    qreal _safe_top = 0.0;

    QPointer<VxBgButton> _btn_back;
    QPointer<VxBgButton> _btn_right;
    QPointer<QQuickItem> _right_view_item;
    QMetaObject::Connection _device_connection;
};
