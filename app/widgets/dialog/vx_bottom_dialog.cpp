/*
 * Builds a sheet from its DialogInfo, shows it, holds back drags over it and reports when it
 * leaves the tree. on_ready does not call the base's: it binds nodes and buttons, fills the
 * content and only then starts the show itself. on_input keeps a press position for each pointer,
 * to tell a drag from a tap.
 */
#include "widgets/dialog/vx_bottom_dialog.h"

#include "engine/vx_layout_loader.h"
#include "scripts/utils/util_comm.h"
#include "widgets/common/vx_abstract_button.h"
#include "widgets/common/vx_label.h"

#include <QLineF>

VxBottomDialog::VxBottomDialog(QQuickItem* parent) : VxDialogBase(parent) {
    set_input_enabled(true);
}

void VxBottomDialog::on_ready() {
    _title = vx::find_node<VxLabel>(this, QStringLiteral("LabelTitle"));
    _btn_close = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnClose"));
    _btn_bg = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnBg"));
    _column = vx::find_node<QQuickItem>(this, QStringLiteral("ContentWrapper"));
    _label_row = vx::find_node<QQuickItem>(this, QStringLiteral("LabelWrapper"));
    _content = vx::find_node<VxLabel>(this, QStringLiteral("LabelContent"));
    if (_btn_close) connect(_btn_close, &VxAbstractButton::pressed, this, [this] { _on_close(CLOSE); });
    if (_btn_bg) {
        connect(_btn_bg, &VxAbstractButton::pressed, this, [this] {
            // Read at each tap, so a caller that changes the shared info later also changes what
            // the backdrop does.
            if (_info && _info->mask_closeable) _on_close(CLOSE);
        });
    }
    _build_content();
    toggle_show(true);
}

void VxBottomDialog::_build_content() {
    if (!_info) return;
    const DialogInfo& info = *_info;
    if (_title) _title->set_text(info.title);
    if (_btn_close) _btn_close->setVisible(!info.hide_close);
    if (!info.custom_content.isEmpty() && _column) {
        // A layout that cannot be built gives null, and the sheet then shows without custom
        // content.
        if (QQuickItem* custom = VxLayoutLoader::of(qmlEngine(this)).instantiate(info.custom_content, {}, false)) {
            custom->setParent(this);
            // Revealed with the sheet, by the sheet's own reveal.
            UtilComm::set_use_parent_material_recursive(custom);
            // Given its parameters before it enters the tree.
            if (!info.params.isEmpty()) call_set_params(custom, info.params);
            // The order is parameters, tree, ready_tree. The centre dialog hands the parameters
            // over last, so content used in both must cope with either order.
            vx::add_child(_column, custom);
            vx::ready_tree(custom);
            _custom = custom;
        }
    }
    const bool has_text = !info.content.isEmpty();
    // Without text the whole row is hidden, not just the label.
    if (_label_row) _label_row->setVisible(has_text);
    if (_content && has_text) _content->set_text(info.content);
}

void VxBottomDialog::on_detach() {
    VxDialogBase::on_detach();
    if (_closed_notified) return;
    // Set before the callback runs, so a detach caused by the callback cannot run it again. A
    // sheet that enters the tree again and leaves once more does not report a second time.
    _closed_notified = true;
    if (_info) _info->run_close();
}

bool VxBottomDialog::on_input(const VxInputEvent& event) {
    // A drag over the sheet stops here, so no list below scrolls. A press, its release and the
    // jitter of a tap go on to the sheet's controls, so its buttons still get their clicks.
    if (!isVisible()) return false;
    switch (event.type) {
    case VxInputEvent::Press:
        _press_positions.insert(event.point_id, event.scene_position);
        return false;
    case VxInputEvent::Move: {
        const auto it = _press_positions.constFind(event.point_id);
        // A move whose press was not recorded here counts as a drag and is consumed.
        if (it == _press_positions.constEnd()) return true;
        // Measures the straight line from the press, not the path travelled. An offset of (6, 8)
        // is exactly 10 and still passes on; (9, 8) is about 12 and is consumed. A pointer that
        // comes back within the threshold passes on again.
        return QLineF(*it, event.scene_position).length() > DRAG_THRESHOLD;
    }
    case VxInputEvent::Release:
    case VxInputEvent::Cancel:
        _press_positions.remove(event.point_id);
        return false;
    }
    return false;
}
