#pragma once

#include "widgets/vx_button/vx_btn_base.h"

#include <QPointer>
#include <QUrl>

class VxLabel;

// A small button of a picture above a text. It takes the size of its content column
// `ContentWrapper` (picture `TextureImg`, label `LabelTxt`) as its least size; while the column
// has no width yet it keeps its own width and takes the column's height.
class BtnImgWithTxt : public VxBtnBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl img READ img WRITE set_img NOTIFY content_changed)
    Q_PROPERTY(QString txt READ txt WRITE set_txt NOTIFY content_changed)

public:
    static inline const QString SKIN_RES = QStringLiteral("widgets/vx_button/btn_img_with_txt_skin");

    explicit BtnImgWithTxt(QQuickItem* parent = nullptr);
    QUrl img() const { return _img; }
    void set_img(const QUrl& img);
    QString txt() const { return _txt; }
    void set_txt(const QString& txt);

    void on_ready() override;

signals:
    void content_changed();

protected:
    void componentComplete() override;

private:
    void _apply();
    void _fit();

    QUrl _img;
    QString _txt;
    QPointer<QQuickItem> _column;
    QPointer<QQuickItem> _image;
    QPointer<VxLabel> _label;
};
