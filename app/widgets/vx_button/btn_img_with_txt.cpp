/*
 * Shows a picture with a text and takes its implicit size from the column that holds them. The
 * setters may run before the nodes exist, so until the button is ready they only store the value;
 * on_ready finds the nodes, applies both values and then follows the column's size.
 */
#include "widgets/vx_button/btn_img_with_txt.h"

#include "widgets/common/vx_label.h"
#include "widgets/common/vx_skin.h"

BtnImgWithTxt::BtnImgWithTxt(QQuickItem* parent) : VxBtnBase(parent) {}

void BtnImgWithTxt::componentComplete() {
    VxBtnBase::componentComplete();
    // A layout that already brings its own content column keeps it.
    if (!vx::has_named_child(this, QStringLiteral("ContentWrapper"))) vx::build_skin(this, SKIN_RES);
}

void BtnImgWithTxt::on_ready() {
    _column = vx::find_node<QQuickItem>(this, QStringLiteral("ContentWrapper"));
    _image = vx::find_node<QQuickItem>(this, QStringLiteral("TextureImg"));
    _label = vx::find_node<VxLabel>(this, QStringLiteral("LabelTxt"));
    _apply();
    if (_column) {
        connect(_column, &QQuickItem::widthChanged, this, &BtnImgWithTxt::_fit);
        connect(_column, &QQuickItem::heightChanged, this, &BtnImgWithTxt::_fit);
    }
    connect(this, &QQuickItem::widthChanged, this, &BtnImgWithTxt::_fit);
    _fit();
}

void BtnImgWithTxt::set_img(const QUrl& img) {
    _img = img;
    if (is_ready()) _apply();
    emit content_changed();
}

void BtnImgWithTxt::set_txt(const QString& txt) {
    _txt = txt;
    if (is_ready()) _apply();
    emit content_changed();
}

void BtnImgWithTxt::_apply() {
    if (_image) _image->setProperty("source", _img);
    if (_label) _label->set_text(_txt);
}

// A column of 0 by 40 leaves the implicit width alone and sets the implicit height to 40.
void BtnImgWithTxt::_fit() {
    if (!_column) return;
    if (_column->width() > 0) setImplicitWidth(_column->width());
    setImplicitHeight(_column->height());
}
