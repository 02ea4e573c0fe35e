#include "widgets/edit/edit_add_item.h"

#include "prefab/img_picker_handler.h"
#include "scripts/data/vx_constants.h"
#include "widgets/edit/edit_back_ground_item.h"
#include "widgets/place/task_place_list.h"

#include <QBuffer>
#include <QImageReader>
#include <QPointer>
#include <QQmlEngine>

namespace {

// The tile whose gallery pick is the latest asked for; a pick belongs to it alone.
QPointer<EditAddItem>& pick_owner() {
    static QPointer<EditAddItem> owner;
    return owner;
}

} // namespace

EditAddItem::EditAddItem(QQuickItem* parent) : VxBtnBase(parent) {}

EditAddItem::~EditAddItem() { _stop_picking(); }

void EditAddItem::set_list_type(int type) {
    _list_type = type;
    if (is_ready()) _apply_role();
    emit settings_changed();
}

void EditAddItem::set_title(const QString& title) {
    if (_title == title) return;
    _title = title;
    emit settings_changed();
}

void EditAddItem::on_ready() { _apply_role(); }

void EditAddItem::on_detach() { _stop_picking(); }

void EditAddItem::_apply_role() {
    if (_list_type == VxConstants::BACKGROUND_IMAGE) {
        set_title(QString());
        set_btn_name(QStringLiteral("btn_edit_add"));
    } else if (_list_type == VxConstants::MY_TASK_PLACE) {
        _icon_min = SCENE_ICON_MIN;
        if (_title.isEmpty()) set_title(QStringLiteral("LOC_TASK_PLACE_CREATE"));
        set_btn_name(QStringLiteral("btn_task_place_create"));
    }
    emit settings_changed();
}

void EditAddItem::on_press() {
    VxBtnBase::on_press();
    if (_list_type == VxConstants::BACKGROUND_IMAGE) {
        ImgPickerHandler* picker = ImgPickerHandler::inst();
        // The latest request owns the next pick: an earlier tile stops waiting.
        if (pick_owner() && pick_owner() != this) pick_owner()->_stop_picking();
        _stop_picking();
        pick_owner() = this;
        _pick = connect(picker, &ImgPickerHandler::on_complete, this, &EditAddItem::_on_picked);
        // The picker shows its own error; the tile only stops waiting.
        _pick_error = connect(picker, &ImgPickerHandler::on_error, this, [this](const QString&) { _stop_picking(); });
        picker->on_gallery(true);
    } else if (_list_type == VxConstants::MY_TASK_PLACE) {
        TaskPlaceList::open(qmlEngine(this));
    }
}

void EditAddItem::_stop_picking() {
    disconnect(_pick);
    disconnect(_pick_error);
    _pick = _pick_error = {};
    if (pick_owner() == this) pick_owner() = nullptr;
}

void EditAddItem::_on_picked(const QVariantList& imgs) {
    const bool ours = pick_owner() == this;
    _stop_picking();
    if (!ours || imgs.isEmpty()) return;
    const QVariantMap first = imgs.first().toMap();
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
    if (size.width() > box || size.height() > box) reader.setScaledSize(size.scaled(box, box, Qt::KeepAspectRatio));
    return reader.read();
}

void EditAddItem::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
    VxBtnBase::geometryChange(new_geometry, old_geometry);
    // Square: as tall as it is wide.
    if (new_geometry.width() != old_geometry.width()) setImplicitHeight(new_geometry.width());
}
