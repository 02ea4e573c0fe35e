/*
 * Builds a row of option buttons from a list and slides an indicator under the pressed one.
 * set_data stores the list, _rebuild turns it into buttons, and the width per option is applied on
 * a later pass of the event loop. A press goes from the group through _on_option_pressed to
 * _emit_and_slide, which reports the entry and starts the tween. The option layout must be set
 * before the options are built, since changing it alone rebuilds nothing.
 */
#include "widgets/vx_button/radio_group.h"

#include "engine/vx_layout_loader.h"
#include "scripts/data/vx_constants.h"
#include "widgets/common/vx_abstract_button.h"
#include "widgets/common/vx_button_group.h"
#include "widgets/common/vx_skin.h"

#include <QEasingCurve>
#include <QVariantAnimation>

RadioGroup::RadioGroup(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {}

RadioGroup::~RadioGroup() {
    if (_tween) _tween->stop();
}

void RadioGroup::componentComplete() {
    QQuickItem::componentComplete();
    if (!vx::has_named_child(this, QStringLiteral("ListView"))) vx::build_skin(this, SKIN_RES);
}

void RadioGroup::on_ready() {
    _bg = vx::find_node<QQuickItem>(this, QStringLiteral("BgTexture"));
    _slider = vx::find_node<QQuickItem>(this, QStringLiteral("SliderBg"));
    _row = vx::find_node<QQuickItem>(this, QStringLiteral("ListView"));
    _apply_colors();
    if (_row) connect(_row, &QQuickItem::widthChanged, this, &RadioGroup::_refresh_layout);
    if (!_list.isEmpty()) _rebuild();
}

void RadioGroup::set_bg_color(const QColor& color) {
    _bg_color = color;
    _apply_colors();
    emit colors_changed();
}

void RadioGroup::set_slider_color(const QColor& color) {
    _slider_color = color;
    _apply_colors();
    emit colors_changed();
}

void RadioGroup::_apply_colors() {
    if (_bg) _bg->setProperty("color", _bg_color);
    if (_slider) _slider->setProperty("color", _slider_color);
}

void RadioGroup::set_data(const QVariantList& list) {
    // Every entry counts: two lists that differ anywhere are different option sets.
    if (list == _list) return;
    _list = list;
    emit data_changed();
    // Before the node is ready the list is only stored; on_ready builds the options from it.
    if (is_ready()) _rebuild();
}

// The order of the row's child items defines the option indices used for the indicator and by
// change_active_index; children that are not buttons don't count.
QList<VxAbstractButton*> RadioGroup::options() const {
    QList<VxAbstractButton*> out;
    if (!_row) return out;
    for (QQuickItem* child : _row->childItems())
        if (auto* button = qobject_cast<VxAbstractButton*>(child)) out << button;
    return out;
}

int RadioGroup::_index_of(const VxAbstractButton* button) const {
    return button ? options().indexOf(const_cast<VxAbstractButton*>(button)) : -1;
}

void RadioGroup::_rebuild() {
    if (_item_res.isEmpty() || !_row) return;
    if (_group) {
        // deleteLater keeps the old group alive until the event loop runs, so it is disconnected
        // at once and can't report presses of options being freed.
        _group->disconnect(this);
        _group->deleteLater();
    }
    _group = new VxButtonGroup(this);
    connect(_group, &VxButtonGroup::pressed, this, &RadioGroup::_on_option_pressed);
    for (QQuickItem* child : _row->childItems()) vx::free_node(child);
    // A held press belongs to an option of the old list and must not be played out for the new
    // one.
    _pending_press = nullptr;

    VxLayoutLoader& loader = VxLayoutLoader::of(qmlEngine(this));
    bool first = true;
    for (const QVariant& entry : _list) {
        QQuickItem* item = loader.instantiate(_item_res, {}, false);
        auto* option = qobject_cast<VxAbstractButton*>(item);
        if (!option) {
            qWarning().noquote() << "RadioGroup: option layout is not a button:" << _item_res;
            delete item;
            continue;
        }
        option->setParent(this);
        // Entry, toggle mode, group and first press are set before ready_tree, so the option finds
        // them in place when it becomes ready.
        option->setProperty(DATA_PROPERTY, entry);
        option->set_toggle_mode(true);
        option->set_button_group(_group);
        // `first` stays true past skipped entries, so the first entry that yields a button starts
        // pressed.
        if (first) option->set_button_pressed(true);
        first = false;
        vx::add_child(_row, option);
        vx::ready_tree(option);
    }
    _refresh_layout();
}

void RadioGroup::_refresh_layout() {
    if (!_row || _list.isEmpty()) return;
    // A row 300 wide with three options gives 100 each. The minimum of 1 avoids a division by zero
    // when no entry yielded a button.
    const int count = std::max<qsizetype>(1, options().size());
    const qreal width = _row->width() / count;
    // Applied after the current call: the row may be mid-layout when it reports its width.
    QPointer<RadioGroup> self(this);
    QMetaObject::invokeMethod(this, [self, width] {
        if (self) self->_apply_slider_width(width);
    }, Qt::QueuedConnection);
}

void RadioGroup::_apply_slider_width(qreal width) {
    _slider_width = width;
    if (_slider) {
        _slider->setWidth(width);
        // With nothing pressed the index is -1, raised to 0, so the indicator rests under the
        // first option. While a tween exists, the position is left to it.
        const int index = std::max(0, _index_of(_group ? _group->pressed_button() : nullptr));
        if (!_tween) _slider->setX(index * width);
    }
    emit layout_changed();
    if (_pending_press && width > 0) {
        VxAbstractButton* button = _pending_press;
        // Cleared before the signal goes out, so a handler that causes another layout doesn't
        // replay the press.
        _pending_press = nullptr;
        _emit_and_slide(button);
    }
}

// Only one press is held: a later one replaces it while the width is still unknown.
void RadioGroup::_on_option_pressed(VxAbstractButton* button) {
    if (_slider_width <= 0) {
        // The indicator's width comes with the row's first layout; the press waits for it.
        _pending_press = button;
        return;
    }
    _emit_and_slide(button);
}

void RadioGroup::_emit_and_slide(VxAbstractButton* button) {
    // Taken before the signal, because a handler may replace the list or delete this group; the
    // latter is checked right after. Index 2 at a width of 100 slides to x = 200.
    const int index = _index_of(button);
    if (index < 0) return;
    QPointer<RadioGroup> self(this);
    emit item_pressed(button->property(DATA_PROPERTY));
    if (!self || !_slider) return;
    if (_tween) _tween->stop();
    auto* tween = new QVariantAnimation(this);
    tween->setStartValue(_slider->x());
    tween->setEndValue(index * _slider_width);
    // The time is in seconds: the fallback of 0.4 gives 400 ms.
    tween->setDuration(qRound(VxConstants::ANIM_TIME.value(QStringLiteral("SLIDE_BUTTON"), 0.4) * 1000.0));
    tween->setEasingCurve(QEasingCurve::InOutCubic);
    connect(tween, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        if (_slider) _slider->setX(v.toReal());
    });
    _tween = tween;
    tween->start(QAbstractAnimation::DeleteWhenStopped);
}

void RadioGroup::change_active_index(int index) {
    const auto buttons = options();
    if (index < 0 || index >= buttons.size()) return;
    VxAbstractButton* button = buttons[index];
    if (button->button_pressed()) return;
    button->click();
    // Runs after the click, so the jump overrides a tween started by that press. Without a width,
    // positioning is left to _apply_slider_width.
    if (index > 0 && _slider && _slider_width > 0 && !_pending_press) {
        // Only a change back to the first option is seen sliding.
        if (_tween) _tween->stop();
        _slider->setX(index * _slider_width);
    }
}

// The state isn't stored: options built later start without it, so it has to be applied again
// after a new list.
void RadioGroup::toggle_disable(bool is_disable) {
    if (_group) _group->set_allow_unpress(is_disable);
    if (_row) _row->setOpacity(is_disable ? 0.4 : 1.0);
    if (_slider) _slider->setVisible(!is_disable);
    for (VxAbstractButton* option : options()) option->set_disabled(is_disable);
}
