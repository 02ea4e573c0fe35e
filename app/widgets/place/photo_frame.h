#pragma once

#include <QFuture>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QVariantMap>

#include <functional>

// The photo view's arithmetic, free of widgets: the frame of each aspect preset inside the
// content area, the frame as fractions of the viewport (for the mask and the crop), the crop of
// a grabbed picture, the 1080 px target size and the Lanczos-3 resampler that produces it, the
// restyle prompt and the plain photo's name and record.
namespace photo_frame {

enum class AspectPreset { ASPECT_1_1, ASPECT_16_9, ASPECT_9_16 };

// "1:1", "16:9" or "9:16".
QString aspect_label(AspectPreset preset);

// The frame inside `area` (the content area, screen coordinates). `cutout_width_percent` (1 to
// 100) is the 16:9 frame's width in percent of the area; the other presets ignore it.
QRectF frame_rect(AspectPreset preset, const QRectF& area, int cutout_width_percent);

// The frame's centre and size divided by the viewport size, per axis: what the mask's shader
// takes as "cutout_position" and "cutout_size".
struct FrameFractions {
    QPointF position;
    QSizeF size;
};
FrameFractions frame_fractions(const QRectF& frame, const QSizeF& viewport);

// The frame mapped onto a grabbed picture of `image` pixels, through fractions of the viewport
// so that a grab at any device pixel ratio crops the same region. Rounded to whole pixels, the
// origin raised to 0 and the size cut to the picture; an empty rectangle when nothing is left.
QRect crop_rect(const QRectF& frame, const QSizeF& viewport, const QSize& image);

// The size that gives `crop` a long edge of `long_edge` pixels (each side rounded); small crops
// grow, large ones shrink. An empty size for an empty crop.
constexpr int PHOTO_LONG_EDGE = 1080;
QSize scaled_size(const QSize& crop, int long_edge = PHOTO_LONG_EDGE);

// Lanczos-3 resampling of `source` (the region `source_rect` of `image`) to `size`, separable,
// with the kernel widened by the scale when shrinking. Pure and thread-safe: it reads only its
// arguments. A 32-bit picture keeps its format (premultiplied colours stay within alpha);
// others are converted to ARGB32_Premultiplied first. A null picture for empty input.
QImage lanczos3_resize(const QImage& image, const QRect& source_rect, const QSize& size);

// The crop and the scale to the photo size, run on the global thread pool.
QFuture<QImage> crop_and_scale_async(const QImage& image, const QRect& source_rect,
                                     int long_edge = PHOTO_LONG_EDGE);

// The one "%s" of `format` replaced by `text` as it stands (a typed "%s" or "%1" stays as
// typed); a format without "%s" comes back unchanged.
QString fill_format(const QString& format, const QString& text);

// The restyle prompt of a place style ("prompt", "extra"): the style's "prompt" without a
// background text, else its "extra" ("%s" when it has none) with the text put in. Empty when
// the style has no "prompt".
QString restyle_prompt(const QVariantMap& style, bool background_on, const QString& background);

// The first second from `now` on that `taken` does not report, so that a photo never lands
// on an earlier one's file name and task id.
qint64 next_free_second(qint64 now, const std::function<bool(qint64)>& taken);

// The file id of a plain photo ("photo_<t>") and the task id of its record ("place_photo_<t>").
QString photo_id(qint64 t);
QString place_photo_task_id(qint64 t);

// The place photo task record for a photo saved at `path` at Unix time `t`.
QVariantMap place_photo_record(qint64 t, const QString& path);

}  // namespace photo_frame
