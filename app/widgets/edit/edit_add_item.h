#pragma once

#include "widgets/vx_button/vx_btn_base.h"

#include <QImage>
#include <QList>
#include <QMetaObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The add tile of the edit lists: a plus icon and a caption, kept square. Its role follows its
// list type: in the background list (BACKGROUND_IMAGE) a press picks a picture from the gallery
// as the background, in a saved-scene grid (MY_TASK_PLACE) it opens the ground picker; in any
// other list (the event entry form) its press is its owner's.
//
// A gallery pick reaches only the tile that asked for it (the picker routes each pick to its
// requester). The picture is decoded into a 4096 px box at most.
class EditAddItem : public VxBtnBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int list_type READ list_type WRITE set_list_type NOTIFY settings_changed)
    Q_PROPERTY(QString title READ title WRITE set_title NOTIFY settings_changed)
    Q_PROPERTY(bool from_task_detail MEMBER from_task_detail NOTIFY settings_changed)
    Q_PROPERTY(QString detail_task_id MEMBER detail_task_id NOTIFY settings_changed)
    Q_PROPERTY(int icon_min_size READ icon_min_size NOTIFY settings_changed)

public:
    static constexpr int DECODE_BOX = 4096;
    static constexpr int SCENE_ICON_MIN = 60;

    explicit EditAddItem(QQuickItem* parent = nullptr);
    ~EditAddItem() override;

    int list_type() const { return _list_type; }
    void set_list_type(int type);
    QString title() const { return _title; }
    void set_title(const QString& title);
    int icon_min_size() const { return _icon_min; }
    bool from_task_detail = false;
    QString detail_task_id;

    // The picked picture's bytes decoded by their extension ("jpg"/"jpeg", "png", "webp"), at
    // most `box` pixels a side; null for any other extension or bytes that do not decode.
    static QImage decode_picked(const QByteArray& bytes, const QString& ext, int box = DECODE_BOX);
    // Whether the tile waits for a gallery pick it asked for.
    bool is_picking() const;

    void on_ready() override;
    void on_detach() override;

signals:
    void settings_changed();

protected:
    void on_press() override;
    void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;

private:
    void _apply_role();
    void _on_picked(const QVariantList& imgs);
    void _stop_listening();

    int _list_type = -1;
    QString _title;
    int _icon_min = 0;
    QList<QMetaObject::Connection> _picks;
};
