#pragma once

#include "addons/Scenewright/gesture_recognizer.h"
#include "engine/vx_node.h"
#include "widgets/place/photo_frame.h"

#include <QCoroTask>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>
#include <QVector3D>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class CreditView;
class ImgInputWidget;
class ImgStyleItem;
class QPropertyAnimation;
class TaskCreator;
class VxAbstractButton;
class VxButtonGroup;
class VxLabel;

// The area of the photo view in which gestures move the scene's camera. It is an input node
// of its own, inside the view that the scene page adds over its stage, so the input router
// asks it before the page's placement input; it hands the steps to its view, which takes those
// that fall inside it.
class EditPhotoGesturePanel : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit EditPhotoGesturePanel(QQuickItem* parent = nullptr);
    std::function<bool(const VxInputEvent&)> handler;
    bool on_input(const VxInputEvent& event) override {
        return handler ? handler(event) : false;
    }
};

// The scene page's photo view: a frame of one of three aspects over the stage, in which
// gestures move the camera; a row of restyle choices with the plain photo last; the background
// text and the confirm button. A plain photo is saved, copied to the photo library and listed
// among the created images (the view stays open); a restyle sends the framed picture with the
// style's prompt as an image generation, reports the new task and closes.
//
// The view finds its page by walking up its parents to the first object with a `camera_3d`
// property (the page's camera controller) and the invokable `_has_valid_entities()` and
// `_show_flash_effect()`. Nodes: `BtnClose`, `Mask` (shader: `cutout_position`,
// `cutout_size`), `GesturePanel`, `BtnSize`, `SizeLabel`, `SizeArrow`, `ContentArea`,
// `StyleRow` (its `item_width` the width of each choice; the choices and the plain photo
// button `BtnPhoto` are built into it), `InputWidget`, `BtnConfirm`, `TextureImg` (`tint`),
// `Loading`, `CreditView`.
class EditPhotoView : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int cutout_width_percent READ cutout_width_percent WRITE set_cutout_width_percent
                   NOTIFY settings_changed)

public:
    using AspectPreset = photo_frame::AspectPreset;
    static inline const QString IMAGE_MODEL = QStringLiteral("gemini_2.5_flash_image_preview");
    static inline const QString STYLE_LAYOUT = QStringLiteral("widgets/place/img_style_item");
    static inline const QString ASPECT_LAYOUT = QStringLiteral("widgets/place/dialog_aspect_list");
    // The view's layouts: phones and tablets.
    static QString layout_path(bool is_pad);

    explicit EditPhotoView(QQuickItem* parent = nullptr);
    ~EditPhotoView() override;

    int cutout_width_percent() const { return _cutout_width_percent; }
    void set_cutout_width_percent(int percent);
    AspectPreset current_aspect() const { return _aspect; }
    bool is_restyle_locked() const { return _lock; }
    // The plain photo button is the selected choice.
    bool is_photo_selected() const;
    // The selected style's data (empty for the plain photo).
    QVariantMap selected_style() const;

    // The frame in scene coordinates.
    QRectF frame_rect() const;

    Q_INVOKABLE void _internal_open();
    Q_INVOKABLE void _internal_close();
    // Redraws the frame for `preset` (the aspect dialog's answer).
    void _draw_frame(AspectPreset preset);
    // The confirm button.
    void _on_confirm();

    // The framed view at the photo size; a null picture when it cannot be had.
    QCoro::Task<QImage> capture();

    void on_attach() override;
    void on_ready() override;
    void on_detach() override;

    // The page the view belongs to, or nullptr.
    QObject* find_page() const;

signals:
    void reimg_started(const QVariantMap& task_data);
    void closed();
    void settings_changed();
    // A plain photo or a restyle attempt is over (tests wait for it).
    void photo_done(const QString& path);
    void restyle_done(const QVariantMap& task_data);

private slots:
    void _fit_styles();

private:
    bool _on_gesture(const VxInputEvent& event);
    void _apply_gesture(const VXGesture& gesture);
    void _layout();
    // The mask's cutout for the current frame; false when the mask has no cutout to set.
    bool _update_mask();
    void _turn_arrow(bool up);
    void _open_aspect_dialog();
    void _build_styles();
    void _on_style_pressed(VxAbstractButton* button);
    void _apply_lock_look();
    void _set_lock(bool locked);
    QCoro::Task<> _take_photo();
    QCoro::Task<> _restyle();
    void _on_restyle_result(const QVariantMap& record);
    static void _register_photo(qint64 t, const QString& path);

    int _cutout_width_percent = 100;
    AspectPreset _aspect = AspectPreset::ASPECT_1_1;
    bool _lock = false;
    bool _photo_busy = false;
    QVector3D _saved_position;
    QVector3D _saved_look_at;
    std::unique_ptr<GestureRecognizer> _gestures;
    QPointer<TaskCreator> _creator;
    QPointer<VxButtonGroup> _group;
    QPointer<VxAbstractButton> _btn_close;
    QPointer<QQuickItem> _mask;
    QPointer<EditPhotoGesturePanel> _panel;
    QPointer<VxAbstractButton> _btn_size;
    QPointer<VxLabel> _size_label;
    QPointer<QQuickItem> _size_arrow;
    QPointer<QQuickItem> _content;
    QPointer<QQuickItem> _style_row;
    QPointer<ImgStyleItem> _btn_photo;
    QPointer<ImgInputWidget> _input;
    QPointer<VxAbstractButton> _btn_confirm;
    QPointer<QQuickItem> _texture_img;
    QPointer<QQuickItem> _loading;
    QPointer<CreditView> _credit;
    QPointer<QPropertyAnimation> _arrow_tween;
};
