#pragma once

#include "engine/vx_node.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The text label of every page, dialog and widget: a Qt Quick Text inside, with the app's font,
// sizes and colours as settings that apply the moment they are assigned. Texts that are bare
// "LOC_" keys are shown translated. Bold is drawn as a 1-pixel outline in the text's colour.
//
// With `adaptive_font_size`, the font shrinks in steps of 2 from `adaptive_font_size_max`,
// staying above `adaptive_font_size_min` (which is never tried itself), until the text fits the
// width of the label's parent; when nothing fits the size is left alone. The fitting runs on
// every resize and once after the label is ready. A `material` (a shader effect or any object
// with a "label_width" property) is told the label's width.
class VxLabel : public QQuickItem, public VxNode {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE set_text NOTIFY text_changed)
    Q_PROPERTY(int font_size READ font_size WRITE set_font_size NOTIFY font_size_changed)
    Q_PROPERTY(bool bold READ bold WRITE set_bold NOTIFY bold_changed)
    Q_PROPERTY(QColor color READ color WRITE set_color NOTIFY color_changed)
    Q_PROPERTY(bool adaptive_font_size READ adaptive_font_size WRITE set_adaptive_font_size NOTIFY fitting_changed)
    Q_PROPERTY(int adaptive_font_size_min READ adaptive_font_size_min WRITE set_adaptive_font_size_min NOTIFY fitting_changed)
    Q_PROPERTY(int adaptive_font_size_max READ adaptive_font_size_max WRITE set_adaptive_font_size_max NOTIFY fitting_changed)
    // Layout of the text inside the label (not part of the fitting).
    Q_PROPERTY(bool wrap READ wrap WRITE set_wrap NOTIFY look_changed)
    Q_PROPERTY(int horizontal_alignment READ horizontal_alignment WRITE set_horizontal_alignment NOTIFY look_changed)
    Q_PROPERTY(int vertical_alignment READ vertical_alignment WRITE set_vertical_alignment NOTIFY look_changed)
    // The text is BBCode ([b], [i], [u], [s], [color=...], [center]); it is escaped first and
    // then shown as styled text, so markup of any other kind in it stays text. Otherwise the
    // text is plain.
    Q_PROPERTY(bool bbcode READ bbcode WRITE set_bbcode NOTIFY look_changed)
    Q_PROPERTY(bool elide READ elide WRITE set_elide NOTIFY look_changed)
    Q_PROPERTY(int max_lines READ max_lines WRITE set_max_lines NOTIFY look_changed)
    Q_PROPERTY(int font_weight READ font_weight WRITE set_font_weight NOTIFY look_changed)
    // The least height the label takes (0: its text's height).
    Q_PROPERTY(qreal minimum_height READ minimum_height WRITE set_minimum_height NOTIFY look_changed)
    Q_PROPERTY(QObject* material READ material WRITE set_material NOTIFY material_changed)
    // The text as shown (translated).
    Q_PROPERTY(QString shown_text READ shown_text NOTIFY text_changed)

public:
    static constexpr int DEFAULT_FONT_SIZE = 28;

    explicit VxLabel(QQuickItem* parent = nullptr);

    QString text() const { return _text; }
    void set_text(const QString& text);
    QString shown_text() const;
    int font_size() const { return _font_size; }
    void set_font_size(int size);
    bool bold() const { return _bold; }
    void set_bold(bool bold);
    QColor color() const { return _color; }
    void set_color(const QColor& color);
    bool adaptive_font_size() const { return _adaptive; }
    void set_adaptive_font_size(bool on);
    int adaptive_font_size_min() const { return _adaptive_min; }
    void set_adaptive_font_size_min(int size);
    int adaptive_font_size_max() const { return _adaptive_max; }
    void set_adaptive_font_size_max(int size);
    bool wrap() const { return _wrap; }
    void set_wrap(bool wrap);
    int horizontal_alignment() const { return _h_align; }
    void set_horizontal_alignment(int align);
    int vertical_alignment() const { return _v_align; }
    void set_vertical_alignment(int align);
    bool bbcode() const { return _bbcode; }
    void set_bbcode(bool on);
    // The styled-text form of a BBCode text: the text is escaped first, so markup in it stays text.
    static QString bbcode_to_styled(const QString& text);
    bool elide() const { return _elide; }
    void set_elide(bool elide);
    int max_lines() const { return _max_lines; }
    void set_max_lines(int lines);
    int font_weight() const { return _font_weight; }
    void set_font_weight(int weight);
    qreal minimum_height() const { return _minimum_height; }
    void set_minimum_height(qreal height);
    QObject* material() const { return _material; }
    void set_material(QObject* material);

    // The label's font at a pixel size (the theme's family).
    QFont font_at(int pixel_size) const;
    // The width the fitting measures for the text at a size: the smaller of its width on one
    // line and the width of its widest line.
    qreal measure_width(int pixel_size) const;
    // Runs the fitting now (it also runs on every resize).
    Q_INVOKABLE void fit();

    void on_ready() override;

signals:
    void text_changed();
    void font_size_changed();
    void bold_changed();
    void color_changed();
    void fitting_changed();
    void look_changed();
    void material_changed();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;

private:
    void _ensure_text_item();
    void _apply_text();
    void _apply_font();
    void _apply_color();
    void _apply_look();
    void _update_implicit_size();
    void _place_text();
    void _pass_width_to_material();

    QString _text;
    int _font_size = DEFAULT_FONT_SIZE;
    bool _bold = false;
    QColor _color = QColor(0xff, 0xff, 0xff);
    bool _adaptive = false;
    int _adaptive_min = 16;
    int _adaptive_max = 40;
    bool _wrap = false;
    int _h_align = Qt::AlignLeft;
    int _v_align = Qt::AlignVCenter;
    bool _elide = false;
    bool _bbcode = false;
    int _max_lines = 0;
    int _font_weight = QFont::Normal;
    qreal _minimum_height = 0;
    QPointer<QObject> _material;
    QPointer<QQuickItem> _text_item;
};
