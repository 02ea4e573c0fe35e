/*
 * Draws the selected look of a format tile from one number between 0 and 1. A toggle starts a
 * tween that moves this number, each step emits look_changed, and the layout's bindings then read
 * the blended colours again. The icon pulse runs beside it through icon_size. Type, loaded flag
 * and pressed state may be set before the tile is ready: they are stored, and on_ready() applies
 * them in one go without animation.
 */
#include "widgets/task/download_item.h"

#include "scripts/manager/converted_model_files.h"
#include "widgets/common/vx_label.h"

#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QVariantAnimation>

namespace {

// Blends each channel on its own, alpha included: t = 0 gives `from`, 1 gives `to`. An alpha going
// from 0x0D (13) to 255 stands at 134 when t is 0.5.
QColor mix(const QColor& from, const QColor& to, qreal t) {
    auto lerp = [t](float a, float b) { return a + (b - a) * float(t); };
    return QColor::fromRgbF(lerp(from.redF(), to.redF()), lerp(from.greenF(), to.greenF()),
                            lerp(from.blueF(), to.blueF()), lerp(from.alphaF(), to.alphaF()));
}

// "#RRGGBBAA" as the look tables write it.
QColor rgba(const char* hex) {
    const QString s = QString::fromLatin1(hex);
    // Qt reads a nine-character colour as #AARRGGBB, so the trailing alpha is split off by hand:
    // "#503BE333" becomes #503BE3 with alpha 0x33 = 51.
    if (s.size() == 9) {
        QColor c(s.left(7));
        c.setAlpha(s.mid(7, 2).toInt(nullptr, 16));
        return c;
    }
    return QColor(s);
}

} // namespace

DownloadItem::DownloadItem(QQuickItem* parent) : VxBtnBase(parent) {
    set_toggle_mode(true);
}

DownloadItem::~DownloadItem() = default;

void DownloadItem::set_type(int type) {
    _type = type;
    emit type_changed();
}

QString DownloadItem::label() const {
    return ConvertedModelFiles::label(VxConstants::DownloadType(_type));
}

void DownloadItem::set_is_loaded(bool value) {
    _is_loaded = value;
    if (is_ready()) _apply_check();
    emit loaded_changed();
}

void DownloadItem::_apply_check() {
    if (_check) _check->setVisible(_is_loaded);
}

void DownloadItem::set_select_progress(qreal progress) {
    _progress = progress;
    emit look_changed();
}

QColor DownloadItem::bg_tint() const { return mix(QColor(0x1B, 0x19, 0x28), rgba("#503BE333"), _progress); }
QColor DownloadItem::icon_tint() const { return mix(QColor(0x46, 0x44, 0x50), QColor(0xff, 0xff, 0xff), _progress); }
QColor DownloadItem::frame_tint() const { return mix(rgba("#FFFFFF0D"), QColor(0x50, 0x3b, 0xe3), _progress); }
QColor DownloadItem::label_tint() const { return mix(rgba("#ffffff33"), QColor(0xff, 0xff, 0xff), _progress); }
QColor DownloadItem::small_label_color() const { return mix(QColor(0x13, 0x12, 0x1D), QColor(0, 0, 0), _progress); }

void DownloadItem::set_icon_size(qreal size) {
    _icon_size = size;
    emit icon_size_changed();
}

void DownloadItem::on_ready() {
    const QString name = label();
    for (const char* node : {"LabelLarge", "LabelSmall"})
        if (auto* l = vx::find_node<VxLabel>(this, QString::fromLatin1(node))) l->set_text(name);
    // The button base sends its switch event under this name when the tile is selected.
    set_btn_name(QStringLiteral("btn_format_%1").arg(name));
    _check = vx::find_node<QQuickItem>(this, QStringLiteral("IconCheck"));
    // The height comes from the width alone: 100 wide asks for 150 high. The geometry change this
    // causes keeps the width, so geometryChange() does not set it again.
    setImplicitHeight(width() + 50);
    set_select_progress(button_pressed() ? 1.0 : 0.0);
    _apply_check();
}

void DownloadItem::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
    VxBtnBase::geometryChange(new_geometry, old_geometry);
    // Tiles stay a little taller than wide.
    if (new_geometry.width() != old_geometry.width()) setImplicitHeight(new_geometry.width() + 50);
}

void DownloadItem::on_toggle(bool on) {
    VxBtnBase::on_toggle(on);
    if (is_ready()) _tween_look(on);
}

void DownloadItem::_tween_look(bool selected) {
    if (_look_tween) _look_tween->stop();
    auto* tween = new QVariantAnimation(this);
    // Starting from the present progress lets a toggle in mid-fade turn round without a jump:
    // stopped at 0.4, it runs from 0.4 back to 0.
    tween->setStartValue(_progress);
    tween->setEndValue(selected ? 1.0 : 0.0);
    tween->setDuration(LOOK_MS);
    connect(tween, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { set_select_progress(v.toReal()); });
    tween->start(QAbstractAnimation::DeleteWhenStopped);
    _look_tween = tween;
    if (!selected) return;
    // The file icon pulses: in a little, a pause, then back out.
    if (_pulse) _pulse->stop();
    auto* pulse = new QSequentialAnimationGroup(this);
    // Neither half has a start value, so each begins at the size the icon has then: 104 to 98 in
    // 60 ms, 80 ms of rest, back to 104 in 140 ms.
    auto* in = new QPropertyAnimation(this, "icon_size", pulse);
    in->setDuration(60);
    in->setEndValue(98.0);
    pulse->addAnimation(in);
    pulse->addPause(80);
    auto* out = new QPropertyAnimation(this, "icon_size", pulse);
    out->setDuration(140);
    out->setEndValue(ICON_SIZE);
    pulse->addAnimation(out);
    pulse->start(QAbstractAnimation::DeleteWhenStopped);
    _pulse = pulse;
}
