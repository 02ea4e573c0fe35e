#pragma once

#include "widgets/vx_button/vx_btn_base.h"

#include <QPointer>
#include <QPropertyAnimation>
#include <QVariantMap>

class VxLabel;

// A row of the image-model picker: one entry of the image model table ("model_version",
// "title", "desc") as a toggle button. Switched on, its selection mask `SelectedMask` fades in
// over the fade time; off, it fades out. Nodes: `LabelTitle`, `LabelDesc`, `SelectedMask`.
class ImgModelItem : public VxBtnBase {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit ImgModelItem(QQuickItem* parent = nullptr);

    QVariantMap data() const { return _data; }
    Q_INVOKABLE void set_data(const QVariantMap& data);

    void on_ready() override;

protected:
    void on_toggle(bool on) override;

private:
    void _apply_look(bool animate);

    QVariantMap _data;
    QPointer<QQuickItem> _mask;
    QPointer<QPropertyAnimation> _fade;
};
