/*
 * Works out the photo frame's geometry, cuts and resamples pictures, and builds the prompts and
 * records that go with them. For a picture, crop_rect turns a frame in view coordinates into image
 * pixels, scaled_size picks the output size, and crop_and_scale_async runs the Lanczos resize on a
 * pool thread. The resize filters rows first and columns second, in bands that share read-only
 * tables and write separate rows. The functions keep no state between calls.
 */
#include "widgets/place/photo_frame.h"

#include <QDateTime>
#include <QPromise>
#include <QThreadPool>
#include <QVariantList>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <thread>
#include <vector>

namespace photo_frame {

QString aspect_label(AspectPreset preset) {
    switch (preset) {
    case AspectPreset::ASPECT_16_9: return QStringLiteral("16:9");
    case AspectPreset::ASPECT_9_16: return QStringLiteral("9:16");
    case AspectPreset::ASPECT_1_1: break;
    }
    return QStringLiteral("1:1");
}

// Fits the preset's frame into the area. The percentage affects 16:9 alone; 1:1 returns the area
// unchanged, so it is square only if the area is.
QRectF frame_rect(AspectPreset preset, const QRectF& area, int cutout_width_percent) {
    switch (preset) {
    case AspectPreset::ASPECT_1_1: return area;
    case AspectPreset::ASPECT_16_9: {
        const qreal p = std::clamp(cutout_width_percent, 1, 100) / 100.0;
        qreal width = area.width() * p;
        qreal height = width / (16.0 / 9.0);
        // Too tall for the area, so the height leads instead and the percentage applies to it. An
        // area of 1600x300 at 50% first gives 800x450, then 150 high and about 267 wide.
        if (height > area.height()) {
            height = area.height() * p;
            width = height * 16.0 / 9.0;
        }
        return {area.center().x() - width / 2, area.center().y() - height / 2, width, height};
    }
    case AspectPreset::ASPECT_9_16: {
        // Takes the full height and derives the width from it: 1600 high gives 900 wide, centred
        // across the area.
        const qreal height = area.height();
        const qreal width = height * 9.0 / 16.0;
        return {area.center().x() - width / 2, area.top(), width, height};
    }
    }
    return area;
}

// Gives the frame's centre and size as shares of the viewport, so they hold at any render
// resolution. An empty viewport yields the default value instead of a division by zero.
FrameFractions frame_fractions(const QRectF& frame, const QSizeF& viewport) {
    if (viewport.width() <= 0 || viewport.height() <= 0) return {};
    return {QPointF(frame.center().x() / viewport.width(), frame.center().y() / viewport.height()),
            QSizeF(frame.width() / viewport.width(), frame.height() / viewport.height())};
}

// Scales each axis on its own: a 200x100 frame at (100, 50) in a 400x200 viewport becomes 400x200
// at (200, 100) in an 800x400 image.
QRect crop_rect(const QRectF& frame, const QSizeF& viewport, const QSize& image) {
    if (viewport.width() <= 0 || viewport.height() <= 0 || image.isEmpty()) return {};
    const qreal fx = image.width() / viewport.width();
    const qreal fy = image.height() / viewport.height();
    int x = qRound(frame.x() * fx);
    int y = qRound(frame.y() * fy);
    int w = qRound(frame.width() * fx);
    int h = qRound(frame.height() * fy);
    // The origin is clamped before the size, because the room left for the size is counted from
    // it. A frame that starts past the right or bottom edge has none and gives a null rectangle.
    x = std::max(x, 0);
    y = std::max(y, 0);
    w = std::min(w, image.width() - x);
    h = std::min(h, image.height() - y);
    if (w <= 0 || h <= 0) return {};
    return {x, y, w, h};
}

// Brings the longer side to long_edge, enlarging too if needed: 1600x900 with 1024 gives 1024x576.
// A very thin crop keeps at least one pixel; bad input gives an invalid size, which
// lanczos3_resize answers with a null picture.
QSize scaled_size(const QSize& crop, int long_edge) {
    if (crop.width() <= 0 || crop.height() <= 0 || long_edge <= 0) return {};
    const double factor = double(long_edge) / std::max(crop.width(), crop.height());
    return {std::max(1, int(std::lround(crop.width() * factor))),
            std::max(1, int(std::lround(crop.height() * factor)))};
}

// --- Lanczos-3 -----------------------------------------------------------------------------------

namespace {

constexpr double kLobes = 3.0;

// The product sinc(x) * sinc(x / 3), written as one fraction. Zero is handled apart, since the
// fraction would be 0/0 there.
double lanczos(double x) {
    x = std::abs(x);
    if (x < 1e-9) return 1.0;
    if (x >= kLobes) return 0.0;
    const double px = std::numbers::pi * x;
    return kLobes * std::sin(px) * std::sin(px / kLobes) / (px * px);
}

// The taps of every output position along one axis: first source index and normalised weights.
struct Taps {
    std::vector<int> first;
    // Fewer than `width` where the window is cut off at an edge; the unused weights stay zero.
    std::vector<int> count;
    std::vector<float> weights;  // `width` per output position
    int width = 0;
};

Taps make_taps(int src_len, int dst_len) {
    Taps taps;
    const double scale = double(src_len) / dst_len;
    // When shrinking, the filter widens with the scale so that no source pixel is skipped; when
    // enlarging it stays at three lobes. Halving gives a support of 6 and 13 slots, enlarging 3
    // and 7.
    const double filter_scale = std::max(scale, 1.0);
    const double support = kLobes * filter_scale;
    taps.width = int(std::ceil(support)) * 2 + 1;
    taps.first.resize(dst_len);
    taps.count.resize(dst_len);
    taps.weights.assign(size_t(dst_len) * taps.width, 0.0f);
    std::vector<double> w(taps.width);
    for (int i = 0; i < dst_len; ++i) {
        // Positions are measured between pixel centres, hence the halves. From 100 to 50 pixels,
        // output 10 has its centre at 21 and reads sources 15 to 26.
        const double centre = (i + 0.5) * scale;
        const int lo = std::max(0, int(std::floor(centre - support)));
        const int hi = std::min(src_len, int(std::ceil(centre + support)));
        const int n = std::min(hi - lo, taps.width);
        double sum = 0;
        for (int k = 0; k < n; ++k) {
            w[k] = lanczos((lo + k + 0.5 - centre) / filter_scale);
            sum += w[k];
        }
        taps.first[i] = lo;
        taps.count[i] = n;
        float* out = &taps.weights[size_t(i) * taps.width];
        if (sum == 0) {  // cannot happen with the centre inside the source; keep it defined
            out[0] = 1.0f;
            taps.count[i] = std::max(n, 1);
            continue;
        }
        // Dividing by the sum makes the weights add up to 1, so flat colours stay flat, also at
        // the edges where part of the window is missing.
        for (int k = 0; k < n; ++k) out[k] = float(w[k] / sum);
    }
    return taps;
}

// What all bands share. The pointers are borrowed: both pictures and both tap tables must outlive
// the threads.
struct Job {
    const uchar* src_bits;
    qsizetype src_stride;
    int src_x;  // first source column, in pixels
    int src_y;  // first source row
    uchar* dst_bits;
    qsizetype dst_stride;
    int dst_w;
    const Taps* tx;
    const Taps* ty;
    bool premultiplied;
    // Where alpha sits among a pixel's four bytes.
    int alpha_byte;
};

// Output rows [y0, y1): each needs a window of horizontally filtered source rows, which moves
// forward monotonically, so a ring of the widest window holds them.
void resample_rows(const Job& job, int y0, int y1) {
    const Taps& tx = *job.tx;
    const Taps& ty = *job.ty;
    // A window never has more than `ty.width` rows, so no two of its rows share a slot. With 7
    // slots, source rows 5 to 11 land in 5, 6, 0, 1, 2, 3, 4.
    const int ring_rows = ty.width;
    const int row_floats = job.dst_w * 4;
    std::vector<float> ring(size_t(ring_rows) * row_floats);
    int next_row = ty.first[y0];  // the next source row to filter
    std::vector<float> acc(row_floats);

    // Filters one source row across into its slot. The result stays in floats, so nothing is
    // rounded or clipped between the two passes.
    auto filter_row = [&](int r) {
        const uchar* src = job.src_bits + (job.src_y + r) * job.src_stride + job.src_x * 4;
        float* out = &ring[size_t(r % ring_rows) * row_floats];
        for (int x = 0; x < job.dst_w; ++x) {
            const float* w = &tx.weights[size_t(x) * tx.width];
            const uchar* p = src + tx.first[x] * 4;
            float c0 = 0, c1 = 0, c2 = 0, c3 = 0;
            for (int k = 0, n = tx.count[x]; k < n; ++k, p += 4) {
                c0 += w[k] * p[0];
                c1 += w[k] * p[1];
                c2 += w[k] * p[2];
                c3 += w[k] * p[3];
            }
            out[x * 4 + 0] = c0;
            out[x * 4 + 1] = c1;
            out[x * 4 + 2] = c2;
            out[x * 4 + 3] = c3;
        }
    };

    for (int y = y0; y < y1; ++y) {
        const int first = ty.first[y];
        const int n = ty.count[y];
        // Rows filtered for an earlier output row are still in the ring, so just the new ones are
        // added.
        next_row = std::max(next_row, first);
        for (; next_row < first + n; ++next_row) filter_row(next_row);
        std::fill(acc.begin(), acc.end(), 0.0f);
        const float* w = &ty.weights[size_t(y) * ty.width];
        for (int k = 0; k < n; ++k) {
            const float* row = &ring[size_t((first + k) % ring_rows) * row_floats];
            const float wk = w[k];
            for (int i = 0; i < row_floats; ++i) acc[i] += wk * row[i];
        }
        uchar* dst = job.dst_bits + y * job.dst_stride;
        // The filter has negative lobes, so sums near sharp edges can fall below 0 or exceed 255
        // and must be clamped before the cast.
        for (int i = 0; i < row_floats; ++i)
            dst[i] = uchar(std::clamp(int(std::lround(acc[i])), 0, 255));
        // In premultiplied formats no colour may exceed its alpha, yet ringing can push it over: a
        // colour of 104 with alpha 100 is cut to 100.
        if (job.premultiplied) {
            for (int x = 0; x < job.dst_w; ++x) {
                uchar* px = dst + x * 4;
                const uchar a = px[job.alpha_byte];
                for (int c = 0; c < 4; ++c)
                    if (c != job.alpha_byte) px[c] = std::min(px[c], a);
            }
        }
    }
}

// Four-byte formats whose bytes can be averaged as they are. Straight alpha isn't among them, as
// the colour of transparent pixels would bleed into their neighbours.
bool keeps_format(QImage::Format f) {
    switch (f) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888_Premultiplied:
        return true;
    default:
        return false;
    }
}

}  // namespace

QImage lanczos3_resize(const QImage& image, const QRect& source_rect, const QSize& size) {
    const QRect rect = source_rect.intersected(image.rect());
    if (image.isNull() || rect.isEmpty() || size.isEmpty()) return {};
    const QImage src = keeps_format(image.format())
                           ? image
                           : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage dst(size, src.format());
    if (dst.isNull()) return {};

    const Taps tx = make_taps(rect.width(), size.width());
    const Taps ty = make_taps(rect.height(), size.height());
    // These formats are 32-bit words in host order, so alpha is the last byte on little-endian
    // machines and the first on big-endian ones; the RGBA formats have it last on both.
    const bool argb = src.format() == QImage::Format_RGB32 ||
                      src.format() == QImage::Format_ARGB32_Premultiplied;
    const Job job{src.constBits(),
                  src.bytesPerLine(),
                  rect.x(),
                  rect.y(),
                  dst.bits(),
                  dst.bytesPerLine(),
                  size.width(),
                  &tx,
                  &ty,
                  src.format() == QImage::Format_ARGB32_Premultiplied ||
                      src.format() == QImage::Format_RGBA8888_Premultiplied,
                  (argb && Q_BYTE_ORDER == Q_BIG_ENDIAN) ? 0 : 3};

    // Bands of output rows on their own threads; a band of under 64 rows isn't worth one.
    const int hw = int(std::max(1u, std::thread::hardware_concurrency()));
    // With enough cores, 200 rows make 3 bands of 67, 67 and 66 rows. There are at most 8, and the
    // calling thread takes the first itself.
    const int bands = std::clamp(size.height() / 64, 1, std::min(hw, 8));
    if (bands == 1) {
        resample_rows(job, 0, size.height());
        return dst;
    }
    std::vector<std::jthread> workers;
    workers.reserve(bands - 1);
    const int per = (size.height() + bands - 1) / bands;
    for (int b = 1; b < bands; ++b) {
        const int y0 = b * per, y1 = std::min(size.height(), y0 + per);
        // The bounds are copied because they change with each turn of the loop; the job outlives
        // the workers and can be shared.
        if (y0 < y1) workers.emplace_back([&job, y0, y1] { resample_rows(job, y0, y1); });
    }
    resample_rows(job, 0, std::min(per, size.height()));
    return dst;  // the workers join as they go out of scope, before the picture is returned
}

QFuture<QImage> crop_and_scale_async(const QImage& image, const QRect& source_rect, int long_edge) {
    // The pool takes copyable work only, so the promise is shared with it.
    auto promise = std::make_shared<QPromise<QImage>>();
    QFuture<QImage> future = promise->future();
    promise->start();
    // The task holds its own copy of the picture, which shares the pixels, so the caller may let
    // go of its one at once. A rectangle outside the picture still finishes the future, with a
    // null image.
    QThreadPool::globalInstance()->start([promise, image, source_rect, long_edge] {
        const QRect rect = source_rect.intersected(image.rect());
        promise->addResult(rect.isEmpty()
                               ? QImage()
                               : lanczos3_resize(image, rect, scaled_size(rect.size(), long_edge)));
        promise->finish();
    });
    return future;
}

// --- prompt and photo records ----------------------------------------------------------------------

QString fill_format(const QString& format, const QString& text) {
    // Replaces the first "%s" only and inserts the text literally, so percent signs in it do no
    // harm. A format without "%s" comes back unchanged.
    const qsizetype at = format.indexOf(QLatin1String("%s"));
    if (at < 0) return format;
    return format.left(at) + text + format.mid(at + 2);
}

QString restyle_prompt(const QVariantMap& style, bool background_on, const QString& background) {
    const QString prompt = style.value(QStringLiteral("prompt")).toString();
    // A style without a prompt gives an empty result whatever the background.
    if (prompt.isEmpty() || !background_on) return prompt;
    // The filled "extra" takes the place of the prompt: "in %s" with "a forest" gives "in a
    // forest". Without an "extra" the background text alone is the result.
    QString extra = style.value(QStringLiteral("extra")).toString();
    if (extra.isEmpty()) extra = QStringLiteral("%s");
    return fill_format(extra, background);
}

// Steps forward to the first second not in use, so that ids built from it stay unique: with 100
// and 101 taken, 100 gives 102. Without a check, `now` is returned.
qint64 next_free_second(qint64 now, const std::function<bool(qint64)>& taken) {
    qint64 t = now;
    while (taken && taken(t)) ++t;
    return t;
}

QString photo_id(qint64 t) { return QStringLiteral("photo_%1").arg(t); }

QString place_photo_task_id(qint64 t) { return QStringLiteral("place_photo_%1").arg(t); }

QVariantMap place_photo_record(qint64 t, const QString& path) {
    // The time is written in UTC to match the closing Z; t = 0 gives 1970-01-01T00:00:00Z.
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(t, Qt::UTC);
    const QDate d = utc.date();
    const QTime tm = utc.time();
    const QString create_time = QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02dZ", d.year(),
                                                  d.month(), d.day(), tm.hour(), tm.minute(),
                                                  tm.second());
    // Shaped like a task that has already succeeded, with full progress, nothing queued and no
    // sub-tasks. The id and both times come from the same t, and the picture is found under
    // output.local_image.
    return {
        {QStringLiteral("task_id"), place_photo_task_id(t)},
        {QStringLiteral("status"), QStringLiteral("success")},
        {QStringLiteral("create_time"), create_time},
        {QStringLiteral("type"), QStringLiteral("place_photo")},
        {QStringLiteral("model_version"), QString()},
        {QStringLiteral("progress"), 100},
        {QStringLiteral("output"), QVariantMap{{QStringLiteral("local_image"), path}}},
        {QStringLiteral("running_left_time"), 0},
        {QStringLiteral("input"), QVariantMap{{QStringLiteral("task_type"),
                                               QStringLiteral("place_photo")}}},
        {QStringLiteral("model_size"), 0},
        {QStringLiteral("name"), QStringLiteral("Place Photo")},
        {QStringLiteral("queuing_num"), 0},
        {QStringLiteral("model"), QString()},
        {QStringLiteral("pbr_model"), QString()},
        {QStringLiteral("updata_time"), double(t)},
        {QStringLiteral("supported_sub_task_type"), QVariantList()},
        {QStringLiteral("sub_tasks"), QVariantList()},
        {QStringLiteral("subs_loaded"), false},
    };
}

}  // namespace photo_frame
