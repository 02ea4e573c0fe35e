/*
 * Gives a tile its picture and its press action according to the list it sits in. Data, a path,
 * the list type and readiness may arrive in different orders, so the setters store their value and
 * act at once only when the node is ready; on_ready catches up on the rest. Picture changes end in
 * _decode, which hands the reading to the global thread pool and gets the result back in _shown on
 * the GUI thread. The _generation counter links the two: a result is taken only if it carries the
 * latest number.
 */
#include "widgets/edit/edit_back_ground_item.h"

#include "addons/modal/vx_modal.h"
#include "prefab/report_handler.h"
#include "prefab/vx_route.h"
#include "scenes/task_detail/task_detail.h"
#include "scenes/task_detail/task_model.h"
#include "scripts/data/page_contants.h"
#include "scripts/data/task_info.h"
#include "scripts/data/task_place_info.h"
#include "scripts/data/vx_constants.h"
#include "scripts/utils/util_io.h"
#include "scripts/vx_ui_signals.h"
#include "widgets/common/vx_image.h"
#include "widgets/common/vx_texture.h"
#include "widgets/place/task_place_list.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QThreadPool>

namespace {

// The size is asked for before reading, so the reader can scale while it decodes and the full
// picture need not be kept. With a box of 512, a 2048x1024 picture comes out as 512x256, while a
// 300x200 one keeps its size. When the reader can't tell the size beforehand, the picture is read
// unscaled.
QImage decode_in_box(const QString& file, int box) {
    QImageReader reader(file);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > box || size.height() > box))
        reader.setScaledSize(size.scaled(box, box, Qt::KeepAspectRatio));
    return reader.read();
}

} // namespace

EditBackGroundItem::EditBackGroundItem(QQuickItem* parent) : VxBtnBase(parent) {}

EditBackGroundItem::~EditBackGroundItem() { disconnect(_update); }

void EditBackGroundItem::set_list_type(int type) {
    _list_type = type;
    if (is_ready()) _apply_role();
    emit settings_changed();
}

// Runs again from set_list_type, set_data and on_ready, so it must bear a missing cover and
// repeated calls. The material is made once, and later calls only change its radius.
void EditBackGroundItem::_apply_role() {
    // Until the list gives the tile its type, nothing is decided.
    if (_list_type < 0) return;
    if (_cover && _list_type != VxConstants::BACKGROUND_IMAGE) {
        // The tile's own rounded material: its radius is the tile's alone.
        if (!_rounded) {
            _rounded = new VxMaterial(this);
            _rounded->set_shader(VxMaterial::ROUNDED);
            _cover->set_material(_rounded);
            // The view takes a material given after its ready only at its next picture.
            _cover->texture_layer()->set_material(_rounded);
        }
        const qreal radius = _list_type == VxConstants::TASK_PLACE_LIST ? PRESET_RADIUS : SCENE_RADIUS;
        _rounded->set_corner_radius(radius);
        _cover->set_corner_radius(radius);
    }
    // The name follows the preset's index, so index 3 gives btn_task_place_scene_3, and a preset
    // without an index counts as 0. set_data calls this method again so that the name keeps up
    // with new data.
    if (_list_type == VxConstants::TASK_PLACE_LIST)
        set_btn_name(QStringLiteral("btn_task_place_scene_%1").arg(_preset.value(QStringLiteral("index"), 0).toInt()));
}

// An unchanged path neither signals nor decodes. _load_picture therefore calls _decode itself when
// it wants the same path read again.
void EditBackGroundItem::set_image_path(const QString& path) {
    if (_image_path == path) return;
    _image_path = path;
    emit image_changed();
    if (is_ready()) _decode();
}

// The old record is disconnected first, or its updates would go on driving a tile that now shows
// something else. A value that is no TaskPlaceInfo is read as a dictionary, so at most one of
// _place and _preset is filled.
void EditBackGroundItem::set_data(const QVariant& data) {
    disconnect(_update);
    _place = qobject_cast<TaskPlaceInfo*>(data.value<QObject*>());
    _preset = _place ? QVariantMap() : data.toMap();
    if (_place) _update = connect(_place, &TaskPlaceInfo::on_update, this, &EditBackGroundItem::_on_place_update);
    if (!is_ready()) return;
    _apply_role();
    _load_picture();
}

QString EditBackGroundItem::readable_file(const QString& path) {
    if (path.startsWith(QLatin1String("assets/"))) return UtilIO::app_file(QStringLiteral(":/") + path);
    return UtilIO::app_file(path);
}

// The cover is returned as it was given, not as the resolved file, because _decode resolves it
// again. Among the presets the first one with a matching index wins.
QString EditBackGroundItem::scene_picture(const QString& cover, int bg_index) {
    if (!cover.isEmpty() && !readable_file(cover).isEmpty()) return cover;
    for (const QVariant& v : VxConstants::TaskPlaces) {
        const QVariantMap preset = v.toMap();
        if (preset.value(QStringLiteral("index")).toInt() == bg_index) return preset.value(QStringLiteral("cover")).toString();
    }
    return {};
}

// Only the file name changes: "assets/thumbnail/thumbnail_2.png" becomes
// "assets/thumbnail/task_2.jpg", with the folder left alone.
QString EditBackGroundItem::full_picture_of(const QString& thumbnail) {
    const QFileInfo info(thumbnail);
    QString name = info.fileName();
    name.replace(QLatin1String("thumbnail"), QLatin1String("task")).replace(QLatin1String(".png"), QLatin1String(".jpg"));
    return info.path() + QLatin1Char('/') + name;
}

void EditBackGroundItem::on_ready() {
    _cover = vx::find_node<VxImage>(this, QStringLiteral("Cover"));
    _apply_role();
    setImplicitHeight(width());
    _load_picture();
}

void EditBackGroundItem::on_detach() {
    disconnect(_update);
    _place = nullptr;
    _preset.clear();
    // Makes a decode still running stale, so its picture does not land on a detached tile.
    ++_generation;
}

void EditBackGroundItem::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
    // Comparing widths keeps the height change that follows from this call from setting the height
    // again.
    VxBtnBase::geometryChange(new_geometry, old_geometry);
    // Square: as tall as it is wide.
    if (new_geometry.width() != old_geometry.width()) setImplicitHeight(new_geometry.width());
}

void EditBackGroundItem::_on_place_update() {
    if (!_place) return;
    if (_place->status == QLatin1String("delete")) {
        // The tile is given up here, so the method returns without touching a member again.
        vx::free_node(this);
        return;
    }
    // An update that leaves the cover path unchanged still decodes again, so a file rewritten
    // under the same name is picked up. An empty cover keeps the present picture.
    if (!_place->cover.isEmpty()) _load_picture();
}

void EditBackGroundItem::_load_picture() {
    QString path = _image_path;
    if (_place) path = scene_picture(_place->cover, _place->bg_index);
    else if (_preset.contains(QStringLiteral("cover"))) path = _preset.value(QStringLiteral("cover")).toString();
    if (path != _image_path) set_image_path(path);
    else _decode();
}

void EditBackGroundItem::_decode() {
    // Raised before the path is checked, so even a path that resolves to no file cancels the
    // decode before it.
    const int generation = ++_generation;
    const QString file = readable_file(_image_path);
    if (file.isEmpty()) return;
    if (_cover) _cover->set_status(VxImage::LOADING);
    QPointer<EditBackGroundItem> self(this);
    QThreadPool::globalInstance()->start([self, file, generation] {
        QImage image = decode_in_box(file, DECODE_BOX);
        // The result is posted to qApp and not to the tile, which may be deleted while the worker
        // runs. The guarded pointer is only carried through the worker and is tested on the GUI
        // thread, where the tile lives.
        QMetaObject::invokeMethod(
            qApp, [self, image = std::move(image), generation] {
                if (self) self->_shown(image, generation);
            },
            Qt::QueuedConnection);
    });
}

void EditBackGroundItem::_shown(const QImage& image, int generation) {
    // If path A started as 4 and path B as 5, A's late result finds 5 here and is dropped,
    // failures included.
    if (generation != _generation) return;
    if (image.isNull()) {
        if (_cover) _cover->set_status(VxImage::FAILED);
        return;
    }
    change_img(image);
}

void EditBackGroundItem::change_img(const QImage& image) {
    _image = image;
    if (_cover) {
        _cover->change_img(image);
        _cover->set_status(VxImage::LOADED);
    }
    emit image_changed();
}

void EditBackGroundItem::on_press() {
    VxBtnBase::on_press();
    switch (_list_type) {
    case VxConstants::BACKGROUND_IMAGE: {
        const QString file = readable_file(full_picture_of(_image_path));
        // Read at full size and on the GUI thread, unlike the tile's own picture. If the file is
        // missing or can't be decoded, the press does nothing more.
        const QImage image = file.isEmpty() ? QImage() : QImage(file);
        if (image.isNull()) return;
        use_background(image, from_task_detail, detail_task_id);
        break;
    }
    case VxConstants::TASK_PLACE_LIST: {
        const int index = _preset.value(QStringLiteral("index")).toInt();
        VxModal::inst()->close_dialog(TaskPlaceList::DIALOG_NAME);
        VxRoute::inst()->push(PageContants::TASK_PLACE, {{QStringLiteral("index"), index}});
        ReportHandler::inst()->event_to_facebook(QStringLiteral("create_new_scene"), {{QStringLiteral("index"), index}});
        break;
    }
    case VxConstants::MY_TASK_PLACE:
        if (_place)
            VxRoute::inst()->push(PageContants::TASK_PLACE,
                                  {{QStringLiteral("data"), QVariant::fromValue(static_cast<QObject*>(_place.data()))}});
        break;
    default: break;
    }
}

void EditBackGroundItem::use_background(const QImage& image, bool from_task_detail, const QString& detail_task_id) {
    if (image.isNull()) return;
    VxRoute* route = VxRoute::inst();
    if (from_task_detail && !detail_task_id.isEmpty()) {
        auto* page = qobject_cast<TaskDetail*>(route->get_scene(PageContants::TASK_DETAIL));
        TaskModel* viewer = page ? page->task_model() : nullptr;
        // The open page may show another model by now, so the picture goes in only if the task ids
        // match. The pop below happens either way.
        if (page && page->_info && page->_info->task_id == detail_task_id && viewer) {
            viewer->set_image_bg_tex(image);
            if (viewer->_mesh_instance) viewer->_set_reflection(viewer->_mesh_instance);
        }
        route->pop();
        return;
    }
    // EditHeader listens for this signal and opens the detail page with the picture if it has a
    // model chosen.
    emit VxUISignals::inst()->vx_on_background_pick(image);
}
