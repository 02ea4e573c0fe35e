#pragma once

#include "widgets/vx_button/vx_btn_base.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// The add tile of the edit lists: a plus icon and a caption, kept square. Built here in its
// plain role (the event entry form's add tile, whose press the form handles); the background
// list's and the saved-scene grid's roles come with the edit tab.
class EditAddItem : public VxBtnBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int list_type READ list_type WRITE set_list_type NOTIFY settings_changed)
    Q_PROPERTY(QString title READ title WRITE set_title NOTIFY settings_changed)
    Q_PROPERTY(bool from_task_detail MEMBER from_task_detail NOTIFY settings_changed)
    Q_PROPERTY(QString detail_task_id MEMBER detail_task_id NOTIFY settings_changed)

public:
    explicit EditAddItem(QQuickItem* parent = nullptr);

    int list_type() const { return _list_type; }
    void set_list_type(int type);
    QString title() const { return _title; }
    void set_title(const QString& title);
    bool from_task_detail = false;
    QString detail_task_id;

signals:
    void settings_changed();

protected:
    void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;

private:
    int _list_type = -1;
    QString _title;
};
