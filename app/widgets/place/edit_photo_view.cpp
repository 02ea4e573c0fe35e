/*
 * Lets the user frame the 3D stage, move its camera, and either save the framed picture or send it
 * to be restyled. The mask and the crop both start from frame_rect, so the picture taken is the
 * one the cutout shows. _internal_open remembers the camera and _internal_close puts it back.
 * _on_confirm starts _take_photo or _restyle; both await capture() and then check a QPointer,
 * because the view may have been destroyed meanwhile. _photo_busy and _lock keep each of the two
 * to one run at a time.
 */
#include "widgets/place/edit_photo_view.h"

#include "addons/Scenewright/vx_camera_controller.h"
#include "addons/Scenewright/vx_game_manager.h"
#include "addons/modal/vx_modal.h"
#include "engine/vx_3d.h"
#include "engine/vx_layout_loader.h"
#include "engine/vx_paths.h"
#include "engine/vx_view_capture.h"
#include "prefab/img_picker_handler.h"
#include "prefab/task/task_creator.h"
#include "scripts/data/task_info.h"
#include "scripts/data/vx_constants.h"
#include "scripts/manager/asset_manager.h"
#include "scripts/manager/task_manager.h"
#include "scripts/manager/vx_cache.h"
#include "scripts/vx_context.h"
#include "widgets/account/credit_view.h"
#include "widgets/common/vx_abstract_button.h"
#include "widgets/common/vx_button_group.h"
#include "widgets/common/vx_label.h"
#include "widgets/dialog/dialog_info.h"
#include "widgets/dialog/vx_dialog_base.h"
#include "widgets/place/img_input_widget.h"
#include "widgets/place/img_style_item.h"

#include <QBuffer>
#include <QCoroFuture>
#include <QDateTime>
#include <QEasingCurve>
#include <QFileInfo>
#include <QImageWriter>
#include <QMetaProperty>
#include <QPropertyAnimation>
#include <QQuaternion>
#include <QQuickWindow>

EditPhotoGesturePanel::EditPhotoGesturePanel(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {
    set_input_enabled(true);
}

QString EditPhotoView::layout_path(bool is_pad) {
    return is_pad ? QStringLiteral("widgets/place/edit_photo_view_pad")
                  : QStringLiteral("widgets/place/edit_photo_view");
}

EditPhotoView::EditPhotoView(QQuickItem* parent) : QQuickItem(parent), VxNode(this) {
    // Hidden from the start until the page opens it.
    setVisible(false);
}

EditPhotoView::~EditPhotoView() = default;

void EditPhotoView::set_cutout_width_percent(int percent) {
    // Keeps the percentage within 1 to 100: 0 becomes 1 and 250 becomes 100. Before the view is
    // ready there is no mask to redraw, and on_ready draws with the stored value.
    _cutout_width_percent = std::clamp(percent, 1, 100);
    emit settings_changed();
    if (is_ready()) _draw_frame(_aspect);
}

bool EditPhotoView::is_photo_selected() const {
    // Without a plain-photo item this is false, so confirming then goes to _restyle.
    return _btn_photo && _btn_photo->status() == ImgStyleItem::SELECTED;
}

// The plain-photo item is left out because its data holds a title and no prompt. An empty result
// makes _restyle stop with its failure toast.
QVariantMap EditPhotoView::selected_style() const {
    if (!_style_row) return {};
    for (QQuickItem* child : _style_row->childItems())
        if (auto* item = qobject_cast<ImgStyleItem*>(child);
            item && item != _btn_photo && item->status() == ImgStyleItem::SELECTED)
            return item->style_data();
    return {};
}

QObject* EditPhotoView::find_page() const {
    // The page is recognised by its members, not its type: capture() reads camera_3d, and
    // _take_photo() invokes the two methods by name. The nearest match wins, with QObject parents
    // searched before visual ones.
    const auto is_page = [](const QObject* o) {
        const QMetaObject* meta = o->metaObject();
        return meta->indexOfProperty("camera_3d") >= 0 &&
               meta->indexOfMethod("_has_valid_entities()") >= 0 &&
               meta->indexOfMethod("_show_flash_effect()") >= 0;
    };
    for (QObject* p = parent(); p; p = p->parent())
        if (is_page(p)) return p;
    // Items built into a page by a layout have the page among their visual parents only.
    for (QQuickItem* p = parentItem(); p; p = p->parentItem())
        if (is_page(p)) return p;
    return nullptr;
}

// --- building ---------------------------------------------------------------------------------

void EditPhotoView::on_attach() {
    // The creator is made once and survives a detach. The gesture recogniser does not, so it needs
    // the second test below; on the first attach it is left to on_ready.
    if (!_creator) _creator = new TaskCreator(this);
    // Back in the tree after a detach dropped it.
    if (is_ready() && !_gestures) _gestures = std::make_unique<GestureRecognizer>();
}

void EditPhotoView::on_ready() {
    _btn_close = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnClose"));
    _mask = vx::find_node<QQuickItem>(this, QStringLiteral("Mask"));
    _panel = vx::find_node<EditPhotoGesturePanel>(this, QStringLiteral("GesturePanel"));
    _btn_size = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnSize"));
    _size_label = vx::find_node<VxLabel>(this, QStringLiteral("SizeLabel"));
    _size_arrow = vx::find_node<QQuickItem>(this, QStringLiteral("SizeArrow"));
    _content = vx::find_node<QQuickItem>(this, QStringLiteral("ContentArea"));
    _style_row = vx::find_node<QQuickItem>(this, QStringLiteral("StyleRow"));
    _input = vx::find_node<ImgInputWidget>(this, QStringLiteral("InputWidget"));
    _btn_confirm = vx::find_node<VxAbstractButton>(this, QStringLiteral("BtnConfirm"));
    _texture_img = vx::find_node<QQuickItem>(this, QStringLiteral("TextureImg"));
    _loading = vx::find_node<QQuickItem>(this, QStringLiteral("Loading"));
    _credit = vx::find_node<CreditView>(this, QStringLiteral("CreditView"));

    connect(this, &QQuickItem::widthChanged, this, &EditPhotoView::_layout);
    connect(this, &QQuickItem::heightChanged, this, &EditPhotoView::_layout);
    if (_content) {
        // The cutout is computed from where the content area lies in the scene, so each move or
        // resize of that area needs new values on the mask.
        const auto redraw = [this] { _update_mask(); };
        connect(_content, &QQuickItem::widthChanged, this, redraw);
        connect(_content, &QQuickItem::heightChanged, this, redraw);
        connect(_content, &QQuickItem::xChanged, this, redraw);
        connect(_content, &QQuickItem::yChanged, this, redraw);
    }
    if (_btn_size) connect(_btn_size, &VxAbstractButton::pressed, this, &EditPhotoView::_open_aspect_dialog);
    if (_btn_confirm) connect(_btn_confirm, &VxAbstractButton::pressed, this, &EditPhotoView::_on_confirm);
    if (_btn_close) connect(_btn_close, &VxAbstractButton::pressed, this, &EditPhotoView::_internal_close);
    if (_credit) _credit->set_price(TaskManager::inst()->get_price(QStringLiteral("generate_image"), IMAGE_MODEL));
    // Has to precede _apply_lock_look, which asks whether the plain photo is selected and so needs
    // the items built here.
    _build_styles();
    if (_panel) _panel->handler = [this](const VxInputEvent& e) { return _on_gesture(e); };
    if (!_gestures) _gestures = std::make_unique<GestureRecognizer>();
    _layout();
    _apply_lock_look();
    _draw_frame(_aspect);
}

void EditPhotoView::on_detach() {
    if (_gestures) _gestures->cleanup();
    // Until on_attach makes a new recogniser, _on_gesture finds none and returns false.
    _gestures.reset();
}

void EditPhotoView::_layout() {
    setTransformOrigin(QQuickItem::Center);
    // A view 412 wide gives the content area a minimum height of 348.
    if (_content) _content->setProperty("minimum_height", width() - 64);
}

void EditPhotoView::_build_styles() {
    if (!_style_row) return;
    _group = new VxButtonGroup(this);
    // The row's children in the layout only show its look while designing it.
    for (QQuickItem* child : _style_row->childItems()) vx::free_node(child);
    VxLayoutLoader& loader = VxLayoutLoader::of(qmlEngine(this));
    // Builds one choice with its data and index as initial properties, joins it to the group and
    // adds it to the row. It returns null if the layout yields no ImgStyleItem, which is why the
    // callers test the result.
    const auto make = [&](const QVariantMap& data, int index) {
        auto* item = qobject_cast<ImgStyleItem*>(loader.instantiate(
            STYLE_LAYOUT, {{QStringLiteral("style_data"), data}, {QStringLiteral("index"), index}}));
        if (!item) return item;
        item->set_button_group(_group);
        vx::add_child(_style_row, item);
        return item;
    };
    const QVariantList styles = VxConstants::PlaceStyleList;
    for (int i = 0; i < styles.size(); ++i)
        if (ImgStyleItem* item = make(styles[i].toMap(), i); item && i == 0) item->set_button_pressed(true);
    // The plain photo comes last.
    _btn_photo = make({{QStringLiteral("title"), QStringLiteral("LOC_PLAIN_PHOTO")}}, int(styles.size()));
    if (_btn_photo) _btn_photo->setObjectName(QStringLiteral("BtnPhoto"));
    // Connected after the first style was pressed above, so that press does not reach
    // _on_style_pressed. The matching starting look comes from _apply_lock_look in on_ready.
    connect(_group, &VxButtonGroup::pressed, this, &EditPhotoView::_on_style_pressed);
    // The row may give each choice its width ("item_width"), which follows the row's size.
    const QMetaObject* meta = _style_row->metaObject();
    if (const int index = meta->indexOfProperty("item_width"); index >= 0) {
        const QMetaProperty width = meta->property(index);
        // The row's type is known only at run time, so its notify signal is connected through the
        // meta-object. That needs _fit_styles to be known to the meta-object as well; otherwise
        // the index is -1 and the widths are set just once, below.
        const int apply = metaObject()->indexOfMethod("_fit_styles()");
        if (width.hasNotifySignal() && apply >= 0)
            connect(_style_row, width.notifySignal(), this, metaObject()->method(apply));
        _fit_styles();
    }
}

void EditPhotoView::_fit_styles() {
    if (!_style_row) return;
    const qreal width = _style_row->property("item_width").toReal();
    // A row without the property, or one whose width is still zero, leaves the items' own widths
    // alone.
    if (width <= 0) return;
    for (QQuickItem* child : _style_row->childItems()) child->setWidth(width);
}

void EditPhotoView::_on_style_pressed(VxAbstractButton* button) {
    // A plain photo uses neither the text nor the task creator, so the input is switched off and
    // the price hidden. Going back to a style makes the input editable again but does not
    // reactivate it.
    if (button == _btn_photo) {
        if (_input) {
            _input->set_active(false);
            _input->set_editable(false);
        }
        if (_credit) _credit->setVisible(false);
    } else {
        if (_input) _input->set_editable(true);
        // The same rule as in _apply_lock_look: no price is shown while a restyle is running.
        if (_credit) _credit->setVisible(!_lock);
    }
}

// --- frame ------------------------------------------------------------------------------------

QRectF EditPhotoView::frame_rect() const {
    if (!_content) return {};
    // The result is in scene coordinates, and each user maps it to its own item: _update_mask to
    // the mask, capture() to the main view. Without a content area it is empty.
    const QRectF area = _content->mapRectToScene(QRectF(QPointF(), _content->size()));
    return photo_frame::frame_rect(_aspect, area, _cutout_width_percent);
}

void EditPhotoView::_draw_frame(AspectPreset preset) {
    _aspect = preset;
    // The aspect is stored even when there is no usable mask; only the label and the arrow are
    // then left as they are.
    if (!_update_mask()) return;
    if (_size_label)
        _size_label->set_text(qtTrId("LOC_SIZE") + QLatin1Char(' ') + photo_frame::aspect_label(preset));
    _turn_arrow(false);
}

bool EditPhotoView::_update_mask() {
    if (!_mask || _mask->metaObject()->indexOfProperty("cutout_position") < 0) return false;
    // The mask measures the frame against itself.
    const QRectF frame = _mask->mapRectFromScene(frame_rect());
    const auto f = photo_frame::frame_fractions(frame, _mask->size());
    _mask->setProperty("cutout_position", f.position);
    _mask->setProperty("cutout_size", f.size);
    return true;
}

void EditPhotoView::_turn_arrow(bool up) {
    if (!_size_arrow) return;
    const double target = up ? -90.0 : 90.0;
    // Stopping comes before the comparison. If the arrow stands at 90 and a tween to -90 has just
    // begun, a call for 90 would find the target already met and return, and the old tween would
    // still carry the arrow to -90. Stopping also deletes the tween, as it was started with
    // DeleteWhenStopped.
    if (_arrow_tween) _arrow_tween->stop();
    if (qFuzzyCompare(_size_arrow->rotation(), target)) return;
    _arrow_tween = new QPropertyAnimation(_size_arrow, "rotation", this);
    _arrow_tween->setEndValue(target);
    // The table holds seconds and Qt wants milliseconds; the fallback of 0.5 gives 500.
    _arrow_tween->setDuration(int(VxConstants::ANIM_TIME.value(QStringLiteral("SLIDE"), 0.5) * 1000));
    _arrow_tween->setEasingCurve(QEasingCurve::OutCubic);
    _arrow_tween->start(QAbstractAnimation::DeleteWhenStopped);
}

void EditPhotoView::_open_aspect_dialog() {
    _turn_arrow(true);
    auto info = std::make_shared<DialogInfo>();
    // The top left corner of the content area in scene coordinates, which the dialog maps into its
    // own panel's parent.
    info->params = {{QStringLiteral("position"),
                     _content ? _content->mapToScene(QPointF()) : QPointF()},
                    {QStringLiteral("aspect"), int(_aspect)}};
    // The callback is stored in the dialog's info and may be called after this view is gone, so it
    // holds a guarded pointer instead of `this`.
    QPointer<EditPhotoView> self(this);
    info->on_submit = [self](const QVariant& value) {
        const int v = value.toInt();
        // Only 0 to 2 are turned into a preset; any other number leaves the frame unchanged.
        if (self && v >= 0 && v <= 2) self->_draw_frame(AspectPreset(v));
    };
    VxLayoutLoader& loader = VxLayoutLoader::of(qmlEngine(this));
    auto* dialog = qobject_cast<VxDialogBase*>(loader.instantiate(ASPECT_LAYOUT, {}, false));
    if (!dialog) return;
    // The info has to be set before the dialog is shown, since the dialog reads position and
    // aspect from it in its on_ready.
    dialog->set_info(info);
    VxModal::inst()->show_dialog(dialog);
}

// --- open and close ---------------------------------------------------------------------------

void EditPhotoView::_internal_open() {
    if (VXCameraController* c = VXGameManager::get_instance()->current_camera_controller) {
        // Both the position and the point looked at are kept, because _internal_close derives the
        // rotation from the pair.
        _saved_position = c->target_position;
        _saved_look_at = c->target_look_at_target_position;
    }
    if (_credit) _credit->set_price(TaskManager::inst()->get_price(QStringLiteral("generate_image"), IMAGE_MODEL));
    setVisible(true);
    _draw_frame(_aspect);
}

void EditPhotoView::_internal_close() {
    VXCameraController* c = VXGameManager::get_instance()->current_camera_controller;
    if (c && c->main_camera()) {
        c->target_position = _saved_position;
        c->target_look_at_target_position = _saved_look_at;
        // Runs after both targets are back, since the rotation follows from them. The node's own
        // position is then set too, not just the controller's target.
        c->calculate_look_at_target_rotation(true);
        if (c->node()) vx3d::set_position(c->node(), _saved_position);
    }
    // Fingers still down at closing must not count as part of a gesture at the next opening.
    if (_gestures) _gestures->cleanup();
    setVisible(false);
    emit closed();
}

// --- gestures ---------------------------------------------------------------------------------

bool EditPhotoView::_on_gesture(const VxInputEvent& event) {
    // Gestures count only while the view is visible, no modal is open and the recogniser exists.
    // The result is true only when the event produced at least one gesture.
    if (!isVisible() || !VxModal::inst()->is_empty() || !_gestures || !_panel) return false;
    if (event.type == VxInputEvent::Cancel) {
        _gestures->cleanup();
        return false;
    }
    if (event.type == VxInputEvent::Release) {
        // Wherever it lifts, a finger that began a gesture here is forgotten.
        _gestures->process_input(event);
        // The controller's gesture ends with the last finger: lifting one of two leaves a count of
        // 1 and the gesture goes on.
        if (_gestures->point_count() == 0)
            if (VXCameraController* c = VXGameManager::get_instance()->current_camera_controller)
                c->end_gesture();
        return false;
    }
    const QRectF panel = _panel->mapRectToScene(QRectF(QPointF(), _panel->size()));
    // Presses and moves outside the panel never reach the recogniser. Both sides of the test are
    // in scene coordinates.
    if (!panel.contains(event.scene_position)) return false;
    const QList<VXGesture> gestures = _gestures->process_input(event);
    for (const VXGesture& g : gestures) _apply_gesture(g);
    return !gestures.isEmpty();
}

void EditPhotoView::_apply_gesture(const VXGesture& gesture) {
    VXCameraController* c = VXGameManager::get_instance()->current_camera_controller;
    if (!c) return;
    if (const auto* drag = std::get_if<VXInputEventSingleScreenDrag>(&gesture)) {
        c->_on_single_drag(*drag);
    } else if (const auto* pinch = std::get_if<VXInputEventScreenPinch>(&gesture)) {
        c->_on_pinch(*pinch);
    } else if (const auto* multi = std::get_if<VXInputEventMultiDrag>(&gesture)) {
        // Along the camera's own right and up axes; the controller's pan speed is per pixel
        // of its distance, as on the stage.
        const QPointF rel = multi->center_relative * c->relative_factor;
        const QQuaternion basis = QQuaternion::fromEulerAngles(c->target_rotation.x(), c->target_rotation.y(), 0);
        const QVector3D right = basis.rotatedVector(QVector3D(1, 0, 0));
        const QVector3D up = basis.rotatedVector(QVector3D(0, 1, 0));
        // The camera moves against the fingers so that the scene goes with them. With no rotation,
        // a movement of (10, 4) and a speed times distance of 0.01, the move is (-0.1, 0.04, 0):
        // the camera goes left and up, and the picture right and down.
        const QVector3D move = (-right * float(rel.x()) + up * float(rel.y())) *
                               float(c->pan_speed * c->target_distance);
        // Position and look-at point shift by the same vector, which keeps the viewing direction
        // and the distance.
        c->target_position += move;
        c->target_look_at_target_position += move;
        c->is_user_panning = true;
        c->calculate_look_at_target_rotation(false);
    }
}

// --- capture ----------------------------------------------------------------------------------

QCoro::Task<QImage> EditPhotoView::capture() {
    QPointer<EditPhotoView> self(this);
    QObject* page = find_page();
    auto* controller = page ? qobject_cast<VXCameraController*>(page->property("camera_3d").value<QObject*>())
                            : nullptr;
    VXGameManager* game = VXGameManager::get_instance();
    QQuickItem* view = game->view;
    if (!controller || !controller->main_camera() || !view || !window()) co_return QImage();
    const QRectF view_rect = view->mapRectToScene(QRectF(QPointF(), view->size()));
    const qreal dpr = window()->effectiveDevicePixelRatio();
    // The size is cut to whole device pixels: a view of 400.5 by 800 at a ratio of 2.5 gives 1001
    // by 2000.
    const QSize pixels(int(view_rect.width() * dpr), int(view_rect.height() * dpr));
    // The frame against the main view, so that the crop follows it at any pixel ratio.
    const QRectF frame = view->mapRectFromScene(frame_rect());
    // Frame and viewport are taken before the wait, so a layout change during the grab cannot
    // shift the crop, and nothing after the wait has to read the view's members.
    const QSizeF viewport = view->size();

    vx3d::CaptureRequest request;
    request.view = view;
    request.scene_root = game->current_scene_root();
    request.source_camera = controller->main_camera();
    request.host = this;
    request.pixel_size = pixels;
    request.frames = 2;
    const QImage grabbed = co_await vx3d::capture_view(request);
    if (!self || grabbed.isNull()) co_return QImage();
    // Uses the size of the image actually received, not the size requested, to turn the frame into
    // pixels.
    const QRect crop = photo_frame::crop_rect(frame, viewport, grabbed.size());
    if (crop.isEmpty()) co_return QImage();
    const QImage scaled = co_await photo_frame::crop_and_scale_async(grabbed, crop);
    co_return scaled;
}

// --- actions ----------------------------------------------------------------------------------

void EditPhotoView::_on_confirm() {
    // Neither call is waited for; the outcome arrives later through photo_done or restyle_done.
    if (is_photo_selected()) _take_photo();
    else _restyle();
}

QCoro::Task<> EditPhotoView::_take_photo() {
    QObject* page = find_page();
    if (!page) co_return;
    // One photo at a time: a second press while one is taken does nothing.
    if (_photo_busy) co_return;
    bool valid = false;
    // If the call fails, `valid` keeps its false and the user gets the same toast as for an empty
    // stage.
    QMetaObject::invokeMethod(page, "_has_valid_entities", Q_RETURN_ARG(bool, valid));
    if (!valid) {
        VxModal::inst()->show_toast(QStringLiteral("LOC_PLEASE_PLACE_ITEMS_FIRST"), VxToast::ERROR);
        co_return;
    }
    // Set only after the check above, so a refused press does not leave the flag on, and before
    // the wait, so a second press during the capture is turned away.
    _photo_busy = true;
    QMetaObject::invokeMethod(page, "_show_flash_effect");
    QPointer<EditPhotoView> self(this);
    const QImage image = co_await capture();
    if (!self) co_return;
    QString path;
    if (!image.isNull()) {
        // Never over an earlier photo: the first second whose file and task id are free.
        const QString folder = vx::data_path(AssetManager::type_folder(AssetManager::MY_TASK_COVER));
        const qint64 t = photo_frame::next_free_second(
            QDateTime::currentSecsSinceEpoch(), [&folder](qint64 s) {
                // True means the second is taken: by a file, by the task manager or by either
                // dictionary. At second 1000, with 1000 and 1001 taken, the photo gets 1002.
                const QString id = photo_frame::place_photo_task_id(s);
                return QFileInfo::exists(folder + QLatin1Char('/') + photo_frame::photo_id(s) + QStringLiteral(".jpg")) ||
                       TaskManager::inst()->get_info(id) || VxContext::inst()->task_dic.contains(id) ||
                       VxContext::inst()->image_dic.contains(id);
            });
        path = AssetManager::inst()->save_image(image, photo_frame::photo_id(t), AssetManager::MY_TASK_COVER);
        if (!path.isEmpty()) {
            ImgPickerHandler::inst()->download_img_to_gallery(path);
            _register_photo(t, path);
        }
    }
    // An empty path stands for both a failed capture and a failed save, so one message covers
    // them.
    if (path.isEmpty()) VxModal::inst()->show_toast(QStringLiteral("LOC_SAVE_FAILED"), VxToast::ERROR);
    _photo_busy = false;
    // Sent on failure too, then with an empty path, after the flag has been cleared so that a
    // listener can start another photo.
    emit photo_done(path);
}

void EditPhotoView::_register_photo(qint64 t, const QString& path) {
    if (path.isEmpty()) return;
    const QVariantMap record = photo_frame::place_photo_record(t, path);
    const QString id = record.value(QStringLiteral("task_id")).toString();
    auto* info = new TaskInfo();
    info->update_data(record);
    // The task manager and both dictionaries get the same record under one id. These are the
    // places _take_photo searches for a free second, so a later photo cannot reuse this id.
    TaskManager::inst()->store_info(info);
    VxContext* ctx = VxContext::inst();
    ctx->task_dic.insert(id, record);
    ctx->image_dic.insert(id, record);
    // Writes the whole dictionary, so the new record has to be inserted first.
    VxCache::inst()->save(CacheKeys::CREATE_IMAGE, ctx->image_dic);
    ctx->save();
}

QCoro::Task<> EditPhotoView::_restyle() {
    if (_lock) co_return;
    if (!_creator || _creator->is_submitting()) co_return;
    // Locked before the first wait, so a second press during the capture is refused. Each path
    // that ends while the view exists has to unlock: the failure branch below does, and so does
    // _on_restyle_result.
    _set_lock(true);
    QPointer<EditPhotoView> self(this);
    const QImage image = co_await capture();
    if (!self) co_return;
    // Read after the capture, so a style chosen during the wait is the one that counts.
    const QVariantMap style = selected_style();
    QByteArray bytes;
    if (!image.isNull() && !style.value(QStringLiteral("prompt")).toString().isEmpty()) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, QByteArrayLiteral("jpg"));
        writer.setQuality(75);
        // Clearing a partly written buffer sends a failed encoding down the same branch as a
        // missing image or an empty prompt.
        if (!writer.write(image)) bytes.clear();
    }
    if (bytes.isEmpty()) {
        VxModal::inst()->show_toast(QStringLiteral("LOC_FAIL_TO_CREATE"), VxToast::ERROR);
        _set_lock(false);
        emit restyle_done({});
        co_return;
    }
    const bool background = _input && _input->active();
    // The typed text is used only while the input is active; otherwise an empty string is passed.
    const QString prompt = photo_frame::restyle_prompt(style, background,
                                                       background ? _input->get_input_txt() : QString());
    const QString file_name = QStringLiteral("quorb_mobile_%1.%2")
                                  .arg(QString::number(QDateTime::currentMSecsSinceEpoch() / 1000.0, 'f', 3),
                                       QStringLiteral("jpeg"));
    co_await _creator->on_img_to_img(bytes, file_name, IMAGE_MODEL, prompt, false,
                                     [self](const QVariantMap& record) {
                                         // The result may come after the view is destroyed; it is
                                         // then dropped.
                                         if (self) self->_on_restyle_result(record);
                                     },
                                     true);
}

void EditPhotoView::_on_restyle_result(const QVariantMap& record) {
    // Unlocked first, for success and failure alike, so the view is usable again before any
    // listener runs. An empty record means failure: the view stays open and only restyle_done is
    // sent.
    _set_lock(false);
    if (!record.isEmpty()) {
        emit reimg_started(record);
        // The modal layer translates "LOC_" keys only.
        VxModal::inst()->show_toast(qtTrId("LOG_IMG_CREATE_START"), VxToast::DEFAULT);
        _internal_close();
    }
    emit restyle_done(record);
}

void EditPhotoView::_set_lock(bool locked) {
    // Stored before the redraw, which reads it.
    _lock = locked;
    _apply_lock_look();
}

void EditPhotoView::_apply_lock_look() {
    if (_texture_img) _texture_img->setProperty("tint", QColor(_lock ? QStringLiteral("#000") : QStringLiteral("#fff")));
    if (_loading) _loading->setVisible(_lock);
    // The price needs both conditions: no restyle running and a style, not the plain photo,
    // selected.
    if (_credit) _credit->setVisible(!_lock && !is_photo_selected());
}
