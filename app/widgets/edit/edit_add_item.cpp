/*
 * Gives the tile its name, caption and press action according to its list type. In the background
 * role a press opens the gallery, and the pick comes back through the listener to _on_picked,
 * which decodes it and hands the image to EditBackGroundItem. The listener connections in _picks
 * end on detach or destruction.
 */
#include "widgets/edit/edit_add_item.h"

#include "prefab/img_picker_handler.h"
#include "scripts/data/vx_constants.h"
#include "widgets/edit/edit_back_ground_item.h"
#include "widgets/place/task_place_list.h"

#include <QBuffer>
#include <QImageReader>
#include <QQmlEngine>


EditAddItem::EditAddItem(QQuickItem* parent) : VxBtnBase(parent) {}

EditAddItem::~EditAddItem() { _stop_listening(); }

void EditAddItem::set_list_type(int type) {
    _list_type = type;
    // Before the tile is ready the type is only stored; on_ready then applies the role.
    if (is_ready()) _apply_role();
    emit settings_changed();
}

void EditAddItem::set_title(const QString& title) {
    if (_title == title) return;
    _title = title;
    emit settings_changed();
}

void EditAddItem::on_ready() { _apply_role(); }

void EditAddItem::on_detach() { _stop_listening(); }

void EditAddItem::_apply_role() {
    if (_list_type == VxConstants::BACKGROUND_IMAGE) {
        set_title(QString());
        set_btn_name(QStringLiteral("btn_edit_add"));
        // Only the picks this tile opened reach it (the picker routes them by requester).
        if (_picks.isEmpty())
            _picks = ImgPickerHandler::inst()->listen(this, [this](const QVariantList& imgs) { _on_picked(imgs); });
    } else if (_list_type == VxConstants::MY_TASK_PLACE) {
        _icon_min = SCENE_ICON_MIN;
        // A caption set beforehand is kept, whereas the background role clears it.
        if (_title.isEmpty()) set_title(QStringLiteral("LOC_TASK_PLACE_CREATE"));
        set_btn_name(QStringLiteral("btn_task_place_create"));
    }
    emit settings_changed();
}

void EditAddItem::on_press() {
    VxBtnBase::on_press();
    if (_list_type == VxConstants::BACKGROUND_IMAGE) {
        ImgPickerHandler::inst()->on_gallery(true, this);
    } else if (_list_type == VxConstants::MY_TASK_PLACE) {
        TaskPlaceList::open(qmlEngine(this));
    }
}

void EditAddItem::_stop_listening() {
    for (const auto& c : std::as_const(_picks)) disconnect(c);
    _picks.clear();
}

bool EditAddItem::is_picking() const { return ImgPickerHandler::inst()->is_open_for(this); }

void EditAddItem::_on_picked(const QVariantList& imgs) {
    // A pick nobody named as its own is not this tile's either.
    if (ImgPickerHandler::inst()->requester() != this || imgs.isEmpty()) return;
    const QVariantMap first = imgs.first().toMap();
    // An unsupported extension or undecodable bytes give a null image, and the current background
    // stays.
    const QImage image = decode_picked(first.value(QStringLiteral("data")).toByteArray(),
                                       first.value(QStringLiteral("ext")).toString());
    if (image.isNull()) return;
    EditBackGroundItem::use_background(image, from_task_detail, detail_task_id);
}

QImage EditAddItem::decode_picked(const QByteArray& bytes, const QString& ext, int box) {
    const QString e = ext.toLower();
    QByteArray format;
    if (e == QLatin1String("jpg") || e == QLatin1String("jpeg")) format = "jpeg";
    else if (e == QLatin1String("png")) format = "png";
    else if (e == QLatin1String("webp")) format = "webp";
    else return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!size.isValid()) return {};
    // Scaling is set before read(), so a large picture is decoded straight to the smaller size:
    // 8192 x 6144 becomes 4096 x 3072. The size is taken before the auto-transform, but a quarter
    // turn still fits because the box is square.
    if (size.width() > box || size.height() > box) reader.setScaledSize(size.scaled(box, box, Qt::KeepAspectRatio));
    return reader.read();
}

void EditAddItem::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
    // Reacting to width alone ends the recursion: the height change this causes comes back here
    // with the same width.
    VxBtnBase::geometryChange(new_geometry, old_geometry);
    // Square: as tall as it is wide.
    if (new_geometry.width() != old_geometry.width()) setImplicitHeight(new_geometry.width());
}
