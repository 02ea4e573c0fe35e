/*
 * Holds the settings of a page header and writes them into nodes looked up by name in its layout.
 * Settings given before the layout is ready are stored, and on_ready replays them through the same
 * setters that serve later changes. Safe-area changes arrive over a connection that lives from
 * on_attach to on_detach. A back press runs one pop function shared by all headers, then the back
 * button's own press.
 */
#include "widgets/common/vx_header.h"

#include "engine/vx_layout_loader.h"
#include "scripts/data/page_contants.h"
#include "scripts/vx_device_info.h"
#include "widgets/common/vx_button_group.h"
#include "widgets/vx_button/vx_bg_button.h"

#include <QQmlEngine>

namespace {

// The function-local static is built on first use, so the pop function can be installed before any
// header exists. Returning a reference lets the same accessor serve both installing and calling.
std::function<void()>& router_pop() {
    static std::function<void()> pop;
    return pop;
}

} // namespace

VxHeader::VxHeader(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {}

VxHeader::~VxHeader() = default;

// A later call replaces the earlier function, and an empty one makes _on_back log a warning
// instead of popping.
void VxHeader::set_router_pop(std::function<void()> pop) { router_pop() = std::move(pop); }

// Callers take a null result to mean that the layout has no such node, and skip it.
QQuickItem* VxHeader::_node(const char* name) const {
    return vx::find_node<QQuickItem>(this, QString::fromLatin1(name));
}

// --- settings --------------------------------------------------------------------------------------

void VxHeader::set_margin_top(bool on) {
    if (on == _margin_top) return;
    _margin_top = on;
    if (is_ready()) _apply_safe_offset(VxDeviceInfo::inst()->safe_offset);
    emit settings_changed();
}

void VxHeader::set_title(const QString& val) {
    _title = val;
    if (is_ready())
        if (QQuickItem* label = _node("LabelTitle")) label->setProperty("text", val);
    emit settings_changed();
}

// The value isn't stored, so a call before the header is ready is dropped and on_ready can't
// replay it.
void VxHeader::set_title_visible(bool val) {
    if (!is_ready()) return;
    if (QQuickItem* label = _node("LabelTitle")) label->setVisible(val);
}

void VxHeader::set_hide_back(bool val) {
    _hide_back = val;
    if (is_ready()) {
        // The touch area goes with the button, so nothing can pop from a header without one.
        if (_btn_back) _btn_back->setVisible(!val);
        if (QQuickItem* front = _node("BtnBackFront")) front->setVisible(!val);
    }
    emit settings_changed();
}

void VxHeader::set_icon_left(const QUrl& val) {
    _icon_left = val;
    if (is_ready()) {
        if (QQuickItem* icon = _node("TextureLeftIcon")) {
            icon->setProperty("source", val);
            icon->setVisible(!val.isEmpty());
        }
    }
    emit settings_changed();
}

// The icon also decides whether the right button shows: an empty URL hides its whole wrapper.
void VxHeader::set_icon_right(const QUrl& val) {
    _icon_right = val;
    if (is_ready()) {
        if (_btn_right) {
            _btn_right->set_texture(val);
            _btn_right->change_pressed_texture(val);
        }
        if (QQuickItem* wrapper = _node("RightWrapper")) wrapper->setVisible(!val.isEmpty());
        // Must come after the visibility change, because the view's position depends on whether
        // the wrapper is visible.
        _place_right_view();
    }
    emit settings_changed();
}

// The layout is instantiated only in on_ready, so it has to be set before then to have an effect.
void VxHeader::set_right_view(const QString& layout) {
    _right_view_layout = layout;
    emit settings_changed();
}

void VxHeader::set_show_line(bool on) {
    _show_line = on;
    if (is_ready())
        if (QQuickItem* line = _node("ColorLine")) line->setVisible(on);
    emit settings_changed();
}

// The page goes into the back button's name, which on_ready builds once; set it and report_event
// before that.
void VxHeader::set_page(int page) {
    _page = page;
    emit settings_changed();
}

void VxHeader::set_report_event(bool on) {
    _report_event = on;
    emit settings_changed();
}

void VxHeader::set_event_args(const QVariantMap& args) {
    _event_args = args;
    if (is_ready() && _btn_back) _btn_back->set_event_args(args);
    emit settings_changed();
}

// --- lifecycle -------------------------------------------------------------------------------------

void VxHeader::on_attach() {
    // A second attach without a detach between would otherwise connect twice and run the slot
    // twice per change.
    if (_device_connection) return;
    _device_connection = connect(VxDeviceInfo::inst(), &VxDeviceInfo::safe_offset_changed, this,
                                 &VxHeader::_apply_safe_offset);
}

void VxHeader::on_detach() {
    disconnect(_device_connection);
    _device_connection = {};
}

// The two buttons are looked up first because the setters called further down use them. Those
// setters touch nodes only if is_ready() already holds during this call.
void VxHeader::on_ready() {
    _btn_back = vx::find_node<VxBgButton>(this, QStringLiteral("BtnBack"));
    _btn_right = vx::find_node<VxBgButton>(this, QStringLiteral("BtnRight"));

    // 1. The right view, at the end of the bar.
    if (!_right_view_layout.isEmpty()) {
        if (QQuickItem* view = VxLayoutLoader::of(qmlEngine(this)).instantiate(_right_view_layout)) {
            // The QObject parent ties the view's lifetime to the header; its place in the scene is
            // chosen separately below.
            view->setParent(this);
            QQuickItem* wrapper = _node("RightWrapper");
            // Sharing RightWrapper's parent puts both in one coordinate system, which
            // _place_right_view needs to read the wrapper's x.
            vx::add_child(wrapper && wrapper->parentItem() ? wrapper->parentItem() : this, view);
            _right_view_item = view;
            // The position is computed from the sizes of the view and its host, so a change in
            // either has to place the view again.
            connect(view, &QQuickItem::widthChanged, this, &VxHeader::_place_right_view);
            connect(view, &QQuickItem::heightChanged, this, &VxHeader::_place_right_view);
            if (QQuickItem* host = view->parentItem()) {
                connect(host, &QQuickItem::widthChanged, this, &VxHeader::_place_right_view);
                connect(host, &QQuickItem::heightChanged, this, &VxHeader::_place_right_view);
            }
        }
    }
    // 2. The safe-area top margin.
    _apply_safe_offset(VxDeviceInfo::inst()->safe_offset);
    // 3.
    set_title(_title);
    set_hide_back(_hide_back);
    set_icon_left(_icon_left);
    // This also gives the right view its first position, as set_icon_right ends in
    // _place_right_view; the connections above act only on later size changes.
    set_icon_right(_icon_right);
    // 4.
    if (auto* title_area = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnHeader")))
        connect(title_area, &VxAbstractButton::pressed, this, &VxHeader::_on_header_press);
    if (auto* front = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnBackFront")))
        connect(front, &VxAbstractButton::pressed, this, &VxHeader::_on_back);
    // 5.
    set_show_line(_show_line);
    // 6. The back click is reported as "click_<page>_btn_back".
    if (_btn_back) {
        if (_report_event) _btn_back->set_btn_name(PageContants::page_name(_page) + QStringLiteral("_btn_back"));
        // Empty arguments are skipped, so whatever the button already has stays in place.
        if (!_event_args.isEmpty()) _btn_back->set_event_args(_event_args);
    }
}

// A map without "t" counts as 0. qFuzzyCompare scales its tolerance to the smaller value and is
// far too strict near 0, so 1 is added to both sides.
void VxHeader::_apply_safe_offset(const QVariantMap& safe_offset) {
    const qreal top = _margin_top ? safe_offset.value(QStringLiteral("t")).toReal() : 0.0;
    if (qFuzzyCompare(top + 1.0, _safe_top + 1.0)) return;
    _safe_top = top;
    emit safe_top_changed();
}

// In a host 1080 wide and 96 high, a view of 200 by 40 gets x = 1080 - 24 - 200 = 856 and y = 28.
// With a visible wrapper at x = 960 its right edge is 948, so x = 748.
void VxHeader::_place_right_view() {
    QQuickItem* view = _right_view_item;
    if (!view || !view->parentItem()) return;
    QQuickItem* host = view->parentItem();
    qreal right = host->width() - SIDE_MARGIN;
    QQuickItem* wrapper = _node("RightWrapper");
    if (wrapper && wrapper->isVisible() && wrapper->parentItem() == host) right = wrapper->x() - SIDE_MARGIN / 2;
    view->setPosition(QPointF(right - view->width(), (host->height() - view->height()) / 2));
}

// --- presses ---------------------------------------------------------------------------------------

void VxHeader::_on_header_press() {
    // Calling an empty std::function throws, hence the check.
    if (on_click_header) on_click_header();
}

// Connected to the touch area, which takes the press in place of BtnBack, so the button's own
// press has to be run by hand. The pop may destroy the button; its QPointer then reads null and
// that step is skipped.
void VxHeader::_on_back() {
    if (router_pop()) router_pop()();
    else qWarning().noquote() << "VxHeader: no page router to pop";
    // Listeners of the back button hear of it after the pop has started.
    if (_btn_back) _btn_back->on_pressed();
}
