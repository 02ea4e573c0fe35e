#pragma once

#include "engine/vx_node.h"

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QVariantAnimation;
class VxAbstractButton;
class VxButtonGroup;

// A segmented choice: one option per entry of its list, built from the layout `item_res` (a
// VxBtnBase whose `item_data` property takes the entry), as toggle buttons in one group, with an
// indicator `SliderBg` that slides under the pressed option. Nodes: the background `BgTexture`,
// the indicator `SliderBg`, the row of options `ListView`.
//
// A new list is compared with the current one in full: any difference rebuilds the options.
class RadioGroup : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor bg_color READ bg_color WRITE set_bg_color NOTIFY colors_changed)
    Q_PROPERTY(QColor slider_color READ slider_color WRITE set_slider_color NOTIFY colors_changed)
    Q_PROPERTY(QString item_res READ item_res WRITE set_item_res NOTIFY item_res_changed)
    Q_PROPERTY(QVariantList data_list READ data_list WRITE set_data NOTIFY data_changed)
    Q_PROPERTY(qreal slider_width READ slider_width NOTIFY layout_changed)

public:
    static inline const QString SKIN_RES = QStringLiteral("widgets/vx_button/radio_group_skin");
    static inline const char* DATA_PROPERTY = "item_data";

    explicit RadioGroup(QQuickItem* parent = nullptr);
    ~RadioGroup() override;

    QColor bg_color() const { return _bg_color; }
    void set_bg_color(const QColor& color);
    QColor slider_color() const { return _slider_color; }
    void set_slider_color(const QColor& color);
    QString item_res() const { return _item_res; }
    void set_item_res(const QString& res) { _item_res = res; emit item_res_changed(); }
    QVariantList data_list() const { return _list; }
    qreal slider_width() const { return _slider_width; }

    Q_INVOKABLE void set_data(const QVariantList& list);
    // Presses the option at `index` as a tap would (nothing for an option already pressed).
    Q_INVOKABLE void change_active_index(int index);
    Q_INVOKABLE void toggle_disable(bool is_disable);

    QList<VxAbstractButton*> options() const;
    VxButtonGroup* group() const { return _group; }
    QQuickItem* slider() const { return _slider; }

    void on_ready() override;

signals:
    void item_pressed(const QVariant& data);
    void colors_changed();
    void item_res_changed();
    void data_changed();
    void layout_changed();

protected:
    void componentComplete() override;

private:
    void _rebuild();
    void _refresh_layout();
    void _apply_slider_width(qreal width);
    void _on_option_pressed(VxAbstractButton* button);
    void _emit_and_slide(VxAbstractButton* button);
    void _apply_colors();
    int _index_of(const VxAbstractButton* button) const;

    QColor _bg_color = QColor(QStringLiteral("#29282f"));
    QColor _slider_color = QColor(QStringLiteral("#503BE3"));
    QString _item_res;
    QVariantList _list;
    qreal _slider_width = 0;

    QPointer<QQuickItem> _bg;
    QPointer<QQuickItem> _slider;
    QPointer<QQuickItem> _row;
    QPointer<VxButtonGroup> _group;
    QPointer<VxAbstractButton> _pending_press;
    QPointer<QVariantAnimation> _tween;
};
