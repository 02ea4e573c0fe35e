#pragma once

#include "widgets/vx_button/vx_btn_base.h"

#include <QColor>
#include <QUrl>

// The tile button of the create widgets (the gallery and camera tiles): an icon over a caption
// on a grey card whose height is 0.6 of its width. Held down it lights up.
class ImageCreateItem : public VxBtnBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl icon_img MEMBER icon_img NOTIFY look_changed)
    Q_PROPERTY(QString content MEMBER content NOTIFY look_changed)
    Q_PROPERTY(QColor bg_color READ bg_color NOTIFY look_changed)
    Q_PROPERTY(QColor fg_color READ fg_color NOTIFY look_changed)

public:
    static inline const QColor BG_DOWN = QColor(QStringLiteral("#686774"));
    static inline const QColor BG_UP = QColor(QStringLiteral("#3D3C45"));
    static inline const QColor FG_DOWN = QColor(QStringLiteral("#ffffff"));
    static inline const QColor FG_UP = QColor(QStringLiteral("#65636C"));

    explicit ImageCreateItem(QQuickItem* parent = nullptr);

    QUrl icon_img;
    QString content;

    QColor bg_color() const { return is_down() ? BG_DOWN : BG_UP; }
    QColor fg_color() const { return is_down() ? FG_DOWN : FG_UP; }

signals:
    void look_changed();

protected:
    void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;
};
