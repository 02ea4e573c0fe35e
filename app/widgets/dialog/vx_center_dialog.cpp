/*
 * Builds an alert or confirmation from its DialogInfo and fits its margins, text height and
 * buttons to the space it has. on_ready fills the nodes and leaves the first layout pass and the
 * show to the next frame-clock tick; later passes follow changes of size or safe area. metrics_for
 * and scaled_margin only calculate, while layout_pass reads the current sizes and writes the
 * results to the nodes. The buttons just hand a close type to _on_close; no info callback is run
 * here.
 */
#include "widgets/dialog/vx_center_dialog.h"

#include "engine/vx_frame_clock.h"
#include "engine/vx_layout_loader.h"
#include "scripts/vx_device_info.h"
#include "widgets/common/vx_label.h"
#include "widgets/vx_button/vx_bg_button.h"
#include "widgets/vx_button/vx_button.h"

#include <QQuickWindow>

#include <cmath>

VxCenterDialog::VxCenterDialog(QQuickItem* parent) : VxDialogBase(parent) {}

// Shrinks a margin in proportion below the design width, but not under its minimum, and does not
// enlarge it above. With 50 and a minimum of 24, a safe width of 600 gives 40, 300 gives 20 raised
// to 24, and 900 gives 50.
int VxCenterDialog::scaled_margin(int default_margin, int min_margin, double safe_width) {
    const double factor = std::min(safe_width / DESIGN_WIDTH, 1.0);
    return std::max(min_margin, static_cast<int>(std::lround(default_margin * factor)));
}

// A 700 x 1200 window with 20 unsafe on each side has a safe width of 660: not compact, side
// margin 44, inner margin 43 * 0.88 = 37.84, rounded to 38.
VxCenterDialog::Metrics VxCenterDialog::metrics_for(double window_width, double window_height,
                                                    double safe_left, double safe_right) {
    Metrics m{};
    // The floor of 1 keeps the width positive when the safe margins are wider than the window.
    m.safe_width = std::max(1.0, window_width - safe_left - safe_right);
    // Either limit is enough: a 1000 x 700 window takes the compact gap and font while its margins
    // stay at full size. Exactly 560 wide or 760 high is not compact.
    m.compact = m.safe_width < COMPACT_WIDTH || window_height < COMPACT_HEIGHT;
    m.side_margin = scaled_margin(DEFAULT_SIDE_MARGIN, MIN_SIDE_MARGIN, m.safe_width);
    m.inner_margin = scaled_margin(DEFAULT_INNER_SIDE_MARGIN, MIN_INNER_SIDE_MARGIN, m.safe_width);
    m.text_min_height = m.compact ? 64 : 100;
    m.action_separation = m.compact ? MIN_ACTION_SEPARATION : DEFAULT_ACTION_SEPARATION;
    m.button_font_size = m.compact ? 24 : 28;
    return m;
}

void VxCenterDialog::on_ready() {
    // Not the base's: the dialog lays itself out before its show starts.
    set_backdrop_opacity(0.0);
    _outer = vx::find_node<QQuickItem>(this, QStringLiteral("MarginOuter"));
    _inner = vx::find_node<QQuickItem>(this, QStringLiteral("MarginInner"));
    _column = vx::find_node<QQuickItem>(this, QStringLiteral("ContentWrapper"));
    _title = vx::find_node<VxLabel>(this, QStringLiteral("LabelTitle"));
    _content = vx::find_node<VxLabel>(this, QStringLiteral("LabelContent"));
    _actions = vx::find_node<QQuickItem>(this, QStringLiteral("ActionsWrapper"));
    _btn_cancel = vx::find_node<VxButton>(this, QStringLiteral("BtnCancel"));
    _btn_submit = vx::find_node<VxButton>(this, QStringLiteral("BtnSubmit"));
    _btn_close = vx::find_node<VxBgButton>(this, QStringLiteral("BtnClose"));
    if (_btn_close) connect(_btn_close, &VxAbstractButton::pressed, this, [this] { _on_close(CLOSE); });
    if (_btn_submit) connect(_btn_submit, &VxAbstractButton::pressed, this, [this] { _on_close(SUBMIT); });
    if (_btn_cancel) connect(_btn_cancel, &VxAbstractButton::pressed, this, [this] { _on_close(CANCEL); });
    _build_content();
    _prepare_narrow();
    connect(this, &QQuickItem::widthChanged, this, &VxCenterDialog::layout_pass);
    connect(this, &QQuickItem::heightChanged, this, &VxCenterDialog::layout_pass);
    // Queued, so the pass runs after the signal's emission has returned, not inside it. The handle
    // is kept for on_detach to disconnect.
    _safe_area = connect(VxDeviceInfo::inst(), &VxDeviceInfo::safe_offset_changed, this,
                         &VxCenterDialog::layout_pass, Qt::QueuedConnection);
    _start_after_layout();
}

void VxCenterDialog::_start_after_layout() {
    // One frame later: the layout pass, then the show, if the dialog is still in the tree.
    auto id = std::make_shared<int>(0);
    // The id is known only once add_callback returns, yet the callback needs it to remove itself.
    // Both sides therefore share one int, filled in by the assignment below.
    QPointer<VxCenterDialog> self(this);
    *id = VxFrameClock::inst().add_callback(this, [self, id](double) {
        // Removed before the checks, so the callback runs for one frame only, even when the dialog
        // is gone or closing.
        VxFrameClock::inst().remove_callback(*id);
        if (!self) return;
        self->layout_pass();
        // A close meanwhile has started the hide: a show now would undo it for good.
        if (self->is_inside_tree() && !self->is_closing()) self->toggle_show(true);
    });
}

void VxCenterDialog::on_detach() {
    // The signal belongs to an object shared beyond this dialog, so the connection is cut here and
    // does not wait for the dialog's destruction.
    if (_safe_area) disconnect(_safe_area);
    VxDialogBase::on_detach();
}

// Treats every node as optional. An empty title or text hides its label, while an empty button
// text keeps the caption from the layout.
void VxCenterDialog::_build_content() {
    if (!_info) return;
    const DialogInfo& info = *_info;
    if (_title) {
        _title->set_text(info.title);
        _title->setVisible(!info.title.isEmpty());
    }
    if (_btn_close) _btn_close->setVisible(!info.hide_close);
    if (_content) {
        _content->set_text(info.content);
        _content->setVisible(!info.content.isEmpty());
    }
    if (!info.custom_content.isEmpty() && _column) {
        if (QQuickItem* custom = VxLayoutLoader::of(qmlEngine(this)).instantiate(info.custom_content, {}, false)) {
            custom->setParent(this);
            // Third child of the column, after the title and the text.
            const auto children = _column->childItems();
            // The child now at index 2 is passed as the sibling for the new item's place; a column
            // with two children or fewer has none, and null is passed.
            vx::add_child(_column, custom, children.size() > 2 ? children.at(2) : nullptr);
            vx::ready_tree(custom);
            _custom = custom;
            // Comes after ready_tree, so the content must accept parameters when it is already set
            // up.
            if (!info.params.isEmpty()) call_set_params(custom, info.params);
        }
    }
    // The row goes only when both buttons are hidden; with one left it must stay visible to show
    // it.
    if (_actions) _actions->setVisible(!(info.hide_cancel && info.hide_submit));
    if (_btn_cancel) {
        _btn_cancel->setVisible(!info.hide_cancel);
        if (!info.txt_cancel.isEmpty()) _btn_cancel->set_content(info.txt_cancel);
    }
    if (_btn_submit) {
        _btn_submit->setVisible(!info.hide_submit);
        if (!info.txt_submit.isEmpty()) _btn_submit->set_content(info.txt_submit);
    }
}

// Sets what holds at any width, once from on_ready; whatever depends on the size belongs in
// layout_pass.
void VxCenterDialog::_prepare_narrow() {
    if (_title) _title->set_wrap(true);
    if (_content) _content->set_wrap(true);
    for (VxButton* button : {_btn_cancel.data(), _btn_submit.data()}) {
        // Either button may be missing from the layout, which leaves a null in the list.
        if (!button) continue;
        button->setClip(true);
        if (auto* label = vx::find_node<VxLabel>(button, QStringLiteral("LabelContent"))) label->set_wrap(true);
        if (auto* row = vx::find_node<QQuickItem>(button, QStringLiteral("ContentWrapper")))
            row->setProperty("inset", BUTTON_INSET);
    }
}

void VxCenterDialog::layout_pass() {
    // Setting margins or fonts can change the dialog's own size and call this again through
    // widthChanged or heightChanged. The flag drops such a nested call; it is not queued for
    // later.
    if (!is_ready() || !is_inside_tree() || _in_layout) return;
    _in_layout = true;
    const QVariantMap safe = VxDeviceInfo::inst()->safe_offset;
    // A key missing from the map reads as 0, meaning no unsafe strip on that side.
    const double safe_left = safe.value(QStringLiteral("l")).toDouble();
    const double safe_right = safe.value(QStringLiteral("r")).toDouble();
    const Metrics m = metrics_for(width(), height(), safe_left, safe_right);
    if (_outer) {
        // The safe margin is added to the side margin: 20 unsafe and a margin of 44 give 64. Each
        // side uses its own value, so a strip on one side shifts the card away from it.
        _outer->setProperty("margin_left", safe_left + m.side_margin);
        _outer->setProperty("margin_right", safe_right + m.side_margin);
    }
    if (_inner) {
        _inner->setProperty("margin_left", m.inner_margin);
        _inner->setProperty("margin_right", m.inner_margin);
    }
    if (_content) _content->set_minimum_height(m.text_min_height);
    if (_actions) _actions->setProperty("spacing", m.action_separation);
    if (_btn_cancel) _btn_cancel->set_font_size(m.button_font_size);
    if (_btn_submit) _btn_submit->set_font_size(m.button_font_size);
    _in_layout = false;
}
