#pragma once

#include "widgets/vx_button/vx_btn_base.h"

#include <QPointer>

class VxLabel;

// One texture size of the settings page's size choice: `data` is the size; the label reads
// "<size> x <size>" and the switch event is named "btn_texture_size_<size>". Nodes: `TextureBg`,
// `LabelSize`. The size choice hands its entry over as `item_data`.
class BtnTextureSize : public VxBtnBase {
    Q_OBJECT
    QML_ELEMENT
    // "data" is the list property of every Qt Quick item: the size goes through set_data.
    Q_PROPERTY(int size READ data WRITE set_data NOTIFY data_changed)
    Q_PROPERTY(QVariant item_data READ item_data WRITE set_item_data NOTIFY data_changed)

public:
    explicit BtnTextureSize(QQuickItem* parent = nullptr);

    int data() const { return _size; }
    Q_INVOKABLE void set_data(int size);
    QVariant item_data() const { return _size; }
    void set_item_data(const QVariant& value) { set_data(value.toInt()); }

    void on_ready() override;

signals:
    void data_changed();

protected:
    void on_toggle(bool on) override;

private:
    void _apply_look();

    int _size = 0;
    QPointer<QQuickItem> _bg;
    QPointer<VxLabel> _label;
};
