/*
 * Keeps a button's background, label and content row in step with its settings. Before the button
 * is ready the setters store and announce values; on_ready then finds the nodes, applies
 * everything and connects the press signals, and later setters re-run the steps they affect.
 * Press, toggle, style and size changes all reach _apply_style, which picks a texture and sets it
 * at once or reveals it. `_shown_texture` records the last texture chosen and is where the next
 * reveal starts.
 */
#include "widgets/vx_button/vx_button.h"

#include "engine/vx_layout_loader.h"
#include "widgets/common/vx_label.h"
#include "widgets/common/vx_skin.h"
#include "widgets/vx_button/vx_btn_base.h"

#include <QEasingCurve>
#include <QVariantAnimation>

using namespace VxBtnConstants;

VxButton::VxButton(QQuickItem* parent) : VxAbstractButton(parent) {
    setTransformOrigin(QQuickItem::Center);
}

VxButton::~VxButton() {
    // A stopped tween deletes itself, which clears its QPointer, so null here means that none is
    // running.
    if (_scale_tween) _scale_tween->stop();
    if (_reveal_tween) _reveal_tween->stop();
}

void VxButton::componentComplete() {
    VxAbstractButton::componentComplete();
    // The test is for `BtnBg` alone: a declared layout that has it must also bring the label and
    // the row, or the steps that need them do nothing.
    if (!vx::has_named_child(this, QStringLiteral("BtnBg"))) vx::build_skin(this, SKIN_RES);
}

void VxButton::_find_nodes() {
    if (!_bg) _bg = vx::find_node<QQuickItem>(this, QStringLiteral("BtnBg"));
    if (!_label) _label = vx::find_node<VxLabel>(this, QStringLiteral("LabelContent"));
    if (!_wrapper) _wrapper = vx::find_node<QQuickItem>(this, QStringLiteral("ContentWrapper"));
}

void VxButton::on_ready() {
    _find_nodes();
    _apply_content();
    _apply_size();
    _apply_style();
    _apply_font();
    // Comes after _apply_size because both set the implicit height, and this one can also count
    // the height of the content row.
    _apply_fit();
    // The press scale runs whatever `_btn_anim` is; SCALE affects just the way textures change.
    connect(this, &VxAbstractButton::button_down, this, [this] {
        _press_scale(PRESS_SCALE);
        _apply_style();
    });
    connect(this, &VxAbstractButton::button_up, this, [this] {
        _press_scale(1.0);
        _apply_style();
    });
    // _apply_fit may itself widen the button and so re-enter through this signal; the inner pass
    // finds the width already reached and does not widen it again.
    connect(this, &QQuickItem::widthChanged, this, &VxButton::_apply_fit);
    // Both moves are queued, so the icon and the spinner are placed first and the left view then
    // goes in front of them.
    if (_right_view) _move_view(_right_view, false);
    if (_left_view) _move_view(_left_view, true);
    _apply_left_icon();
    _apply_loading();
}

// --- settings ------------------------------------------------------------------------------

void VxButton::set_btn_size(BtnSize size) {
    if (_btn_size == size) return;
    _btn_size = size;
    // _apply_size ends in _apply_style, since the texture depends on the size too.
    if (is_ready()) _apply_size();
    emit look_changed();
}

void VxButton::set_btn_color(BtnColor color) {
    if (_btn_color == color) return;
    _btn_color = color;
    if (is_ready()) {
        _apply_style();
        // The spinner's colour depends on the style, so a spinner on show has to be recoloured.
        _apply_loading();
    }
    emit look_changed();
}

void VxButton::set_btn_anim(BtnAnim anim) {
    if (_btn_anim == anim) return;
    // Nothing is redrawn here; the next _apply_style reads the new value.
    _btn_anim = anim;
    emit look_changed();
}

void VxButton::set_content(const QString& val) {
    if (_content == val) return;
    _content = val;
    if (is_ready()) _apply_content();
    emit look_changed();
}

void VxButton::set_font_size(int val) {
    if (_font_size == val) return;
    _font_size = val;
    if (is_ready()) _apply_font();
    emit look_changed();
}

void VxButton::set_bold(bool val) {
    if (_bold == val) return;
    _bold = val;
    if (is_ready()) _apply_font();
    emit look_changed();
}

void VxButton::set_right_view(QQuickItem* view) {
    _right_view = view;
    // Handing over the same view again is harmless, as _move_view skips one that is already in the
    // row. Null moves nothing.
    if (is_ready() && view) _move_view(view, false);
    emit look_changed();
}

void VxButton::set_left_view(QQuickItem* view) {
    _left_view = view;
    if (is_ready() && view) _move_view(view, true);
    emit look_changed();
}

void VxButton::set_left_icon(const QUrl& icon) {
    if (_left_icon == icon) return;
    _left_icon = icon;
    if (is_ready()) _apply_left_icon();
    emit look_changed();
}

void VxButton::set_is_loading(bool loading) {
    if (_is_loading == loading) return;
    _is_loading = loading;
    if (is_ready()) _apply_loading();
    emit look_changed();
}

void VxButton::set_fit_content(bool fit) {
    if (_fit_content == fit) return;
    _fit_content = fit;
    if (is_ready()) _apply_fit();
    emit look_changed();
}

void VxButton::set_fit_min_size(const QSizeF& size) {
    if (_fit_min_size == size) return;
    _fit_min_size = size;
    if (is_ready()) _apply_fit();
    emit look_changed();
}

void VxButton::change_disabled(bool is_diable) {
    set_disabled(is_diable);
    _tint = is_diable ? QColor(QStringLiteral("#3D3C45")) : QColor(QStringLiteral("#ffffff"));
    emit look_changed();
}

// --- events --------------------------------------------------------------------------------

void VxButton::on_press() {
    if (!toggle_mode()) VxBtnBase::post_click(_btn_name, _event_args);
}

void VxButton::on_toggle(bool on) {
    // The state is read back through is_pressed_look in _apply_style, so the argument is not
    // needed. Unlike VxBtnBase, this override sends no switch event.
    Q_UNUSED(on)
    if (is_ready()) _apply_style();
}

// --- look ----------------------------------------------------------------------------------

void VxButton::_apply_content() {
    if (!_label) return;
    _label->set_text(_content);
    // A Row leaves out invisible children, so an empty text takes up neither width nor spacing
    // beside an icon.
    _label->setVisible(!_content.isEmpty());
}

void VxButton::_apply_font() {
    if (!_label) return;
    _label->set_font_size(_font_size);
    _label->set_bold(_bold);
}

void VxButton::_apply_size() {
    const Margin m = BtnMargin.value(_btn_size);
    if (_bg) {
        // A BorderImage exposes its margins as a grouped object; a background without such a
        // property yields null and keeps its look.
        if (QObject* border = _bg->property("border").value<QObject*>()) {
            border->setProperty("left", m.side);
            border->setProperty("right", m.side);
            border->setProperty("top", m.top);
            border->setProperty("bottom", m.bottom);
        }
    }
    const qreal min_h = m.top + m.bottom;
    setImplicitHeight(std::max(min_h, _fit_content ? _fit_min_size.height() : 0.0));
    // An explicit height overrides the implicit one, so it is raised by hand: at MIDDLE a height
    // of 60 becomes 36 + 36 = 72. It is not lowered again when a smaller size is chosen.
    if (heightValid() && height() < min_h) setHeight(min_h);
    _apply_style();
}

QString VxButton::style_texture() const {
    const bool pressed = is_pressed_look();
    // The table is chosen by style alone, not by size. Held RED_BORDER has no pressed row and uses
    // BgDic; held COLORFUL at SMALL has a row without that size, so the name is empty and the
    // background stays as it is.
    const auto& table = pressed && BgPressedDic.contains(_btn_color) ? BgPressedDic : BgDic;
    return table.value(_btn_color).value(_btn_size);
}

void VxButton::_set_texture(const QUrl& texture) {
    _shown_texture = texture;
    if (_bg) _bg->setProperty("source", texture);
    emit bg_texture_changed();
}

void VxButton::_apply_style() {
    const QString name = style_texture();
    const QUrl texture = texture_url(name);
    const bool scale = _btn_anim == SCALE;
    // With SCALE the reveal runs between resting looks only; a held button keeps its look.
    if (!name.isEmpty() && texture != _shown_texture && !(scale && is_pressed_look())) {
        // The first texture is set directly, as there is no earlier one to reveal from. This test
        // also guarantees _reveal_texture a background.
        if (scale && !_shown_texture.isEmpty() && _bg) _reveal_texture(texture);
        else _set_texture(texture);
    }
    if (_label) {
        // The label's colour is also its outline's, so bold keeps the style's colour.
        _label->set_color(text_color());
    }
    emit look_changed();
}

void VxButton::_reveal_texture(const QUrl& texture) {
    if (_reveal_tween) _reveal_tween->stop();
    // Must be read before _set_texture overwrites `_shown_texture`. That field already holds the
    // target of a running reveal, so a reveal that interrupts another starts from that target and
    // not from the half-mixed picture.
    _bg->setProperty("origin_tex", _shown_texture);
    _bg->setProperty("active_tex", texture);
    _bg->setProperty("btn_size", _bg->size());
    _bg->setProperty("progress", 0.0);
    _set_texture(texture);
    auto* tween = new QVariantAnimation(this);
    tween->setStartValue(0.0);
    tween->setEndValue(1.0);
    tween->setDuration(REVEAL_MS);
    // The background may be destroyed while the tween runs; the guarded pointer turns the
    // remaining steps into no-ops.
    QPointer<QQuickItem> bg(_bg);
    connect(tween, &QVariantAnimation::valueChanged, this, [bg](const QVariant& v) {
        if (bg) bg->setProperty("progress", v.toReal());
    });
    _reveal_tween = tween;
    tween->start(QAbstractAnimation::DeleteWhenStopped);
}

void VxButton::_press_scale(double to) {
    if (_scale_tween) _scale_tween->stop();
    auto* tween = new QVariantAnimation(this);
    // Starts from the scale of the moment, so a release halfway through a press, say at 1.01, goes
    // back from there without a jump. The duration is PRESS_MS either way.
    tween->setStartValue(scale());
    tween->setEndValue(to);
    tween->setDuration(PRESS_MS);
    connect(tween, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setScale(v.toReal()); });
    _scale_tween = tween;
    tween->start(QAbstractAnimation::DeleteWhenStopped);
}

void VxButton::_apply_left_icon() {
    if (_left_icon.isEmpty()) {
        // Clearing the URL removes the node; a later icon builds a new one.
        if (_icon) {
            vx::free_node(_icon);
            _icon = nullptr;
        }
        return;
    }
    if (!_wrapper) return;
    if (!_icon) {
        _icon = vx::build_skin(_wrapper, QStringLiteral("widgets/vx_button/vx_button_icon"));
        if (!_icon) return;
        _icon->setZ(0);
        _icon->setSize(QSizeF(ICON_SIZE, ICON_SIZE));
        const auto children = _wrapper->childItems();
        // A Row places its children in their stacking order, so the icon has to come first to
        // stand left of the text. An item cannot be stacked before itself, hence the check when it
        // is already first.
        if (!children.isEmpty() && children.first() != _icon) _icon->stackBefore(children.first());
        _wrapper->setProperty("spacing", ICON_GAP);
    }
    _icon->setProperty("source", _left_icon);
    _icon->setVisible(!_is_loading);
}

void VxButton::_apply_loading() {
    // Done ahead of the early return below, so the icon comes back when loading ends.
    if (_icon) _icon->setVisible(!_is_loading);
    if (!_is_loading) {
        if (_spinner) {
            vx::free_node(_spinner);
            _spinner = nullptr;
        }
        return;
    }
    if (!_wrapper) return;
    if (!_spinner) {
        _spinner = VxLayoutLoader::of(qmlEngine(this)).instantiate(LOADING_RES, {}, false);
        if (!_spinner) return;
        _spinner->setParent(this);
        const auto children = _wrapper->childItems();
        vx::add_child(_wrapper, _spinner, children.isEmpty() ? nullptr : children.first());
        // Runs last, when the spinner already has its owner and its place in the row.
        vx::ready_tree(_spinner);
        _wrapper->setProperty("spacing", ICON_GAP); // the spinner keeps the icon's gap to the text
    }
    // Also reached with an existing spinner, which is how a change of style recolours it.
    _spinner->setProperty("color", _btn_color == COLORFUL ? QColor(QStringLiteral("#65636C"))
                                                          : QColor(QStringLiteral("#ffffff")));
}

void VxButton::_move_view(QQuickItem* view, bool at_start) {
    // After the current call: the view may still be built by the page that hands it over.
    QPointer<QQuickItem> target(view);
    QMetaObject::invokeMethod(this, [this, target, at_start] {
        // Checked when the queued call runs: by then the view may be gone, or an earlier call may
        // have moved it already.
        if (!target || !_wrapper || target->parentItem() == _wrapper) return;
        const auto children = _wrapper->childItems();
        QQuickItem* before = at_start && !children.isEmpty() ? children.first() : nullptr;
        vx::add_child(_wrapper, target, before);
    }, Qt::QueuedConnection);
}

void VxButton::_apply_fit() {
    // Each pass connects anew, so the old connections go first or they would pile up with every
    // change of width. Doing it before the return below also stops the tracking once
    // `_fit_content` is off.
    if (_fit_w) disconnect(_fit_w);
    if (_fit_h) disconnect(_fit_h);
    const Margin m = BtnMargin.value(_btn_size);
    const qreal min_h = m.top + m.bottom;
    if (!_fit_content || !_wrapper) return;
    _fit_w = connect(_wrapper, &QQuickItem::widthChanged, this, &VxButton::_apply_fit);
    _fit_h = connect(_wrapper, &QQuickItem::heightChanged, this, &VxButton::_apply_fit);
    // With a minimum of 200 x 90, a row 150 wide needs 166, so 200 x 90 stands. A row of 250 x 40
    // gives 266 x 40, and at MIDDLE the height is then raised to 72.
    QSizeF min = _fit_min_size;
    if (_wrapper->width() + FIT_PADDING > _fit_min_size.width())
        min = QSizeF(_wrapper->width() + FIT_PADDING, _wrapper->height());
    const qreal min_height = std::max(min_h, min.height());
    setImplicitWidth(min.width());
    setImplicitHeight(min_height);
    // Explicit sizes just grow to the minimum, while the implicit size also shrinks with the
    // content.
    if (widthValid() && width() < min.width()) setWidth(min.width());
    if (heightValid() && height() < min_height) setHeight(min_height);
}
