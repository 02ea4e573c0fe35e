#include "widgets/dialog/vx_menu_dialog.h"

#include "engine/vx_layout_loader.h"


VxMenuDialog::VxMenuDialog(QQuickItem* parent) : VxDialogBase(parent) {}

void VxMenuDialog::place(ORIENTATION orientation, const QPointF& b, const QSizeF& s, const QSizeF& c,
                         qreal offset, QPointF* content_position, QPointF* anchor_point) {
    switch (orientation) {
    case TOP_LEFT:
        *content_position = QPointF(b.x(), b.y() + s.height() + offset);
        *anchor_point = QPointF(b.x(), b.y() + s.height());
        break;
    case TOP_RIGHT:
        *content_position = QPointF(b.x() + s.width() - c.width(), b.y() + s.height() + offset);
        *anchor_point = QPointF(b.x() + s.width(), b.y() + s.height());
        break;
    case BOTTOM_LEFT:
        *content_position = QPointF(b.x(), b.y() - c.height() - offset);
        *anchor_point = b;
        break;
    case BOTTOM_RIGHT:
        *content_position = QPointF(b.x() + s.width() - c.width(), b.y() - c.height() - offset);
        *anchor_point = QPointF(b.x() + s.width(), b.y());
        break;
    }
}

void VxMenuDialog::on_ready() {
    // Not the base's: the popover shows once it knows where it goes.
    set_backdrop_opacity(0.0);
    _wrapper = vx::find_node<QQuickItem>(this, QStringLiteral("ContentWrapper"));
    if (!_wrapper) {
        toggle_show(true);
        return;
    }
    connect(_wrapper, &QQuickItem::widthChanged, this, &VxMenuDialog::_on_wrapper_resized);
    connect(_wrapper, &QQuickItem::heightChanged, this, &VxMenuDialog::_on_wrapper_resized);
    if (_info && !_info->custom_content.isEmpty()) {
        if (QQuickItem* custom = VxLayoutLoader::of(qmlEngine(this)).instantiate(_info->custom_content, {}, false)) {
            custom->setParent(this);
            vx::add_child(_wrapper, custom);
            vx::ready_tree(custom);
            if (!_info->params.isEmpty()) call_set_params(custom, _info->params);
        }
    }
    _wrapper->setProperty("color", QColor(Qt::transparent));
    // A wrapper that already has its size sends no resize; place it after the current call.
    QPointer<VxMenuDialog> self(this);
    QMetaObject::invokeMethod(this, [self] {
        if (self && !self->_placed) self->_on_wrapper_resized();
    }, Qt::QueuedConnection);
}

void VxMenuDialog::_on_wrapper_resized() {
    if (!_wrapper) return;
    // Placed again at every size change of the content: Qt reports width and height apart, and
    // a positioner settles its size a frame later, so only the last size places it right.
    if (_thumb_btn) {
        const QPointF b = mapFromItem(_thumb_btn, QPointF(0, 0));
        place(_orientation, b, _thumb_btn->size(), _wrapper->size(), _offset, &_content_position, &_anchor_point);
        // In the layout's resting geometry: the reveal may be scaling the wrapper's parent now,
        // so the offset of the parent is its position alone, not its transform.
        QPointF parent_origin;
        for (QQuickItem* up = _wrapper->parentItem(); up && up != this; up = up->parentItem())
            parent_origin += up->position();
        _wrapper->setPosition(_content_position - parent_origin);
        emit menu_changed();
    }
    if (_placed) return;
    _placed = true;
    // A close before the placement has started the hide: a show now would undo it for good.
    if (!is_closing()) toggle_show(true);
}

void VxMenuDialog::toggle_show(bool is_show) {
    if (!anim_node()) {
        qWarning().noquote() << vx::class_name(this) << NO_ANIM_NODE;
        _on_finished(is_show);
        return;
    }
    const QPointF origin = to_anim_node(_anchor_point);
    _play_reveal(is_show, EXPAND, origin);
}
