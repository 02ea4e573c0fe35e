#pragma once

#include "widgets/vx_button/vx_btn_base.h"

#include <QPointer>

class VxLabel;

// One aspect preset of the photo frame as a toggle: `aspect` is a photo_frame::AspectPreset
// (0 1:1, 1 16:9, 2 9:16), set by the layout. Nodes: `SelectedBg`, `SelectedBorder`, `Label`.
class AspectItem : public VxBtnBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int aspect READ aspect WRITE set_aspect NOTIFY aspect_changed)

public:
    explicit AspectItem(QQuickItem* parent = nullptr);

    int aspect() const { return _aspect; }
    void set_aspect(int aspect);

    void on_ready() override;

signals:
    void aspect_changed();

protected:
    void on_toggle(bool on) override;

private:
    void _apply_look(bool on);

    int _aspect = 0;
    QPointer<QQuickItem> _selected_bg;
    QPointer<QQuickItem> _selected_border;
    QPointer<VxLabel> _label;
};
