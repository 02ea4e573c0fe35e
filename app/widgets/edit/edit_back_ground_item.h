#pragma once

#include "widgets/vx_button/vx_btn_base.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "scripts/data/task_place_info.h"
#include "widgets/common/vx_material.h"
class VxImage;

// The picture tile of the edit lists, kept square: a built-in background (its thumbnail; a
// press uses the full-size picture), a ground preset of a new scene (a press opens the scene
// page on that ground), or a saved scene (its cover, else its ground's cover; a press reopens
// it). A saved scene's tile follows its record: a deletion frees it, a new cover reloads it.
//
// Pictures are read only from the app's resources or its data folder, decoded off the GUI
// thread into a box no larger than the tile needs, and a later path drops an earlier decode.
//
// Node: `Cover` (VxImage).
class EditBackGroundItem : public VxBtnBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int list_type READ list_type WRITE set_list_type NOTIFY settings_changed)
    Q_PROPERTY(bool from_task_detail MEMBER from_task_detail NOTIFY settings_changed)
    Q_PROPERTY(QString detail_task_id MEMBER detail_task_id NOTIFY settings_changed)
    Q_PROPERTY(QString image_path READ image_path WRITE set_image_path NOTIFY image_changed)

public:
    // The largest side a tile's picture is decoded to.
    static constexpr int DECODE_BOX = 512;
    static constexpr qreal PRESET_RADIUS = 12;
    static constexpr qreal SCENE_RADIUS = 60;

    explicit EditBackGroundItem(QQuickItem* parent = nullptr);
    ~EditBackGroundItem() override;

    int list_type() const { return _list_type; }
    void set_list_type(int type);
    QString image_path() const { return _image_path; }
    void set_image_path(const QString& path);
    bool from_task_detail = false;
    QString detail_task_id;

    // A TaskPlaceInfo (saved scene), a dictionary (ground preset), or nothing.
    Q_INVOKABLE void set_data(const QVariant& data);
    TaskPlaceInfo* place_info() const { return _place; }
    QVariantMap preset() const { return _preset; }
    // The picture shown, null until decoded.
    QImage image() const { return _image; }
    // Shows a picture at once (nothing in the lists calls it).
    Q_INVOKABLE void change_img(const QImage& image);

    // The file a tile shows for a saved scene: its cover when the app may read it (resources or
    // the data folder), else its ground preset's cover, else empty.
    static QString scene_picture(const QString& cover, int bg_index);
    // The resource or data-folder file a picture path names, empty for anything else (an app
    // resource may be written "assets/...", ":/assets/..." or "qrc:/assets/...").
    static QString readable_file(const QString& path);
    // The full-size picture of a background thumbnail: "thumbnail" -> "task", ".png" -> ".jpg".
    static QString full_picture_of(const QString& thumbnail);
    // A background picture for the viewer: into the live detail page of `task_id` (then the
    // list page pops) when asked from there, else announced on the bus.
    static void use_background(const QImage& image, bool from_task_detail, const QString& detail_task_id);

    void on_ready() override;
    void on_detach() override;

signals:
    void settings_changed();
    void image_changed();

protected:
    void on_press() override;
    void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;

private:
    void _apply_role();
    void _load_picture();
    void _decode();
    void _on_place_update();
    void _shown(const QImage& image, int generation);

    int _list_type = -1;
    QString _image_path;
    QPointer<TaskPlaceInfo> _place;
    QVariantMap _preset;
    QImage _image;
    QPointer<VxImage> _cover;
    QPointer<VxMaterial> _rounded;
    int _generation = 0;
    QMetaObject::Connection _update;
};
