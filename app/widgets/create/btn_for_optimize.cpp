/*
 * Feeds a button's caption and runs its reveal and hide animations. Setters may be called before
 * the layout is ready: the values are stored, and on_ready passes the text and size to the label.
 */
#include "widgets/create/btn_for_optimize.h"

#include "engine/vx_animation_player.h"
#include "scripts/data/task_info.h"
#include "widgets/common/vx_label.h"

#include <QRandomGenerator>

BtnForOptimize::BtnForOptimize(QQuickItem* parent) : VxBtnBase(parent) {}

void BtnForOptimize::set_txt(const QString& text) {
    _txt = text;
    if (_label) _label->set_text(text);
    emit look_changed();
}

void BtnForOptimize::set_label_size(int size) {
    _label_size = size;
    if (_label) _label->set_font_size(size);
    emit look_changed();
}

void BtnForOptimize::set_texture(const QUrl& texture) {
    _texture = texture;
    emit look_changed();
}

void BtnForOptimize::on_ready() {
    _label = vx::find_node<VxLabel>(this, QStringLiteral("LabelContent"));
    _material = findChild<QQuickItem*>(QStringLiteral("Material"));
    _player = findChild<AnimationPlayer*>(QStringLiteral("AnimationPlayer"));
    if (_label) {
        _label->set_text(_txt);
        _label->set_font_size(_label_size);
    }
    // Read once here, so show_anim has to be set before the button is ready to start transparent.
    setOpacity(show_anim ? 0.0 : 1.0);
    update_center();
}

void BtnForOptimize::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
    VxBtnBase::geometryChange(new_geometry, old_geometry);
    if (is_ready()) update_center();
}

void BtnForOptimize::update_center() {
    if (!show_anim || !_material) return;
    // Origin and centre are both in scene coordinates, so the material can relate one to the
    // other.
    const QPointF origin = _material->mapToScene(QPointF(0, 0));
    _material->setProperty("origin", origin);
    _material->setProperty("size", _material->size());
    _material->setProperty("center_point", mapToScene(QPointF(width() / 2.0, height() / 2.0)));
}

void BtnForOptimize::play_show_anim() { _show_after_delay(); }

QCoro::Task<> BtnForOptimize::_show_after_delay() {
    // The button can be destroyed during the wait; the guard is checked before any member is
    // touched.
    QPointer<BtnForOptimize> self(this);
    // A draw of 0.4 gives 0.15 s, so buttons started together appear one after another.
    const double delay = 0.05 + QRandomGenerator::global()->generateDouble() * 0.25;
    co_await TaskInfo::sleep_for(delay);
    if (!self) co_return;
    // An ancestor may have moved the button meanwhile without changing its geometry.
    update_center();
    if (_player) _player->play(QStringLiteral("show_anim"));
}

void BtnForOptimize::play_hide_anim(bool hide_scale) {
    if (_player) _player->play(hide_scale ? QStringLiteral("hide_anim_scale") : QStringLiteral("hide_anim_fade"));
}
