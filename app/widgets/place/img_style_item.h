#pragma once

#include "widgets/vx_button/vx_btn_base.h"

#include <QPointer>
#include <QVariantMap>

#include <functional>

class VxLabel;

// One restyle choice of the photo view (a place style, or the plain photo): a toggle whose
// background turns purple while it is the chosen one. The view sets `style_data` (a place style
// with its "title") and `index`. Nodes: `Bg` (a tinted nine-patch: `source`, `tint`), `Label`.
class ImgStyleItem : public VxBtnBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(StyleStatus status READ status WRITE set_status NOTIFY status_changed)
    Q_PROPERTY(int index READ index WRITE set_index NOTIFY index_changed)
    // "data" is the list property of every Qt Quick item, so the style goes by this name.
    Q_PROPERTY(QVariantMap style_data READ style_data WRITE set_style_data NOTIFY style_data_changed)

public:
    enum StyleStatus { DEFAULT, SELECTED };
    Q_ENUM(StyleStatus)

    explicit ImgStyleItem(QQuickItem* parent = nullptr);

    StyleStatus status() const { return _status; }
    void set_status(StyleStatus status);
    int index() const { return _index; }
    void set_index(int index);
    QVariantMap style_data() const { return _data; }
    void set_style_data(const QVariantMap& data);

    // Told the index when the item is switched on.
    std::function<void(int)> on_selected;

    void on_ready() override;

signals:
    void status_changed();
    void index_changed();
    void style_data_changed();

protected:
    void on_toggle(bool on) override;

private:
    void _apply_look();

    StyleStatus _status = DEFAULT;
    int _index = 0;
    QVariantMap _data;
    QPointer<QQuickItem> _bg;
    QPointer<VxLabel> _label;
};
