/*
 * Paints one picture file, SVG or raster, into an offscreen image and then draws that image over
 * the item. The setters store a changed value, request a repaint and emit their signal; paint
 * reads the stored values. The file is loaded again on each paint, since nothing is kept between
 * paints.
 */
#include "widgets/common/vx_icon.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// Turns a qrc URL into the resource path that Qt's file classes open: qrc:/icons/a.svg gives
// :/icons/a.svg.
QString local_path(const QUrl& url) {
    if (url.scheme() == QStringLiteral("qrc")) return QLatin1Char(':') + url.path();
    if (url.isLocalFile()) return url.toLocalFile();
    return url.toString(); // ":/..." or a plain path
}

} // namespace

VxIcon::VxIcon(QQuickItem* parent) : QQuickPaintedItem(parent) {}

void VxIcon::set_source(const QUrl& source) {
    if (source == _source) return;
    _source = source;
    update();
    emit source_changed();
}

void VxIcon::set_color(const QColor& color) {
    if (color == _color) return;
    _color = color;
    update();
    emit color_changed();
}

void VxIcon::paint(QPainter* painter) {
    if (_source.isEmpty() || width() <= 0 || height() <= 0) return;
    // Drawn into an image at the device's resolution, then tinted as a whole: the fill keeps
    // the picture's alpha (anti-aliased edges included) and takes the colour.
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // A 24 x 24 item at a ratio of 2 gets a 48 x 48 image.
    const QSize pixels = (size() * dpr).toSize();
    if (pixels.isEmpty()) return;
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the image is drawn onto the item.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QString path = local_path(_source);
        QSizeF natural;
        QSvgRenderer svg;
        QImage raster;
        if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive) && svg.load(path)) {
            natural = svg.defaultSize();
        } else if (raster.load(path)) {
            natural = raster.size();
        } else {
            return;
        }
        // A 24 x 12 picture in 48 x 48 pixels is fitted to 48 x 24, and its box starts at (0, 12).
        const QSizeF fitted = natural.scaled(QSizeF(pixels), Qt::KeepAspectRatio);
        const QRectF box(QPointF((pixels.width() - fitted.width()) / 2, (pixels.height() - fitted.height()) / 2), fitted);
        if (svg.isValid()) svg.render(&p, box);
        else p.drawImage(box, raster);
        if (_color.isValid()) {
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(image.rect(), _color);
        }
    }
    painter->drawImage(QRectF(0, 0, width(), height()), image);
}
