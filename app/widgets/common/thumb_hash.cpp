/*
 * Turns a ThumbHash, a few bytes of cosine coefficients, into a small blurred image. A record's
 * list of numbers goes through hash_bytes, then read_header unpacks the bit fields and checks the
 * length, and decode sums the cosines for each pixel. Brightness, two colour differences and alpha
 * share one stream of nibbles, so ac_count and the loops in decode must agree on the number and
 * order of terms. Bad input gives an empty image, false or an aspect of 0.
 */
#include "widgets/common/thumb_hash.h"

#include <QtMath>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct Header {
    double l_dc, p_dc, q_dc, l_scale, p_scale, q_scale, a_dc = 1.0, a_scale = 0.0;
    bool has_alpha, landscape;
    int lx, ly;
    int ac_start;
};

// Counts the terms of a triangle of frequencies, leaving out (0, 0), which the header holds as the
// channel's constant part. For 3 x 3 the rows give 2, 2 and 1, so 5; for 5 x 5 the sum is 14.
int ac_count(int nx, int ny) {
    int n = 0;
    for (int cy = 0; cy < ny; ++cy)
        for (int cx = cy ? 0 : 1; cx * ny < nx * (ny - cy); ++cx) ++n;
    return n;
}

bool read_header(const QByteArray& hash, Header* h) {
    if (hash.size() < 5) return false;
    // char may be signed, so without the uchar step a byte above 127 would turn negative and spoil
    // the shifts.
    auto b = [&](int i) { return int(uchar(hash[i])); };
    const int header24 = b(0) | (b(1) << 8) | (b(2) << 16);
    const int header16 = b(3) | (b(4) << 8);
    h->l_dc = (header24 & 63) / 63.0;
    // Six bits mapped to -1 to 1: 0 gives -1 and 63 gives 1. Brightness above is mapped to 0 to 1
    // instead.
    h->p_dc = ((header24 >> 6) & 63) / 31.5 - 1.0;
    h->q_dc = ((header24 >> 12) & 63) / 31.5 - 1.0;
    h->l_scale = ((header24 >> 18) & 31) / 31.0;
    h->has_alpha = (header24 >> 23) != 0;
    h->p_scale = ((header16 >> 3) & 63) / 63.0;
    h->q_scale = ((header16 >> 9) & 63) / 63.0;
    h->landscape = (header16 >> 15) != 0;
    h->lx = std::max(3, h->landscape ? (h->has_alpha ? 5 : 7) : header16 & 7);
    h->ly = std::max(3, h->landscape ? header16 & 7 : (h->has_alpha ? 5 : 7));
    h->ac_start = h->has_alpha ? 6 : 5;
    if (h->has_alpha) {
        // The alpha byte is a sixth one, which the check for 5 at the top does not cover.
        if (hash.size() < 6) return false;
        h->a_dc = (b(5) & 15) / 15.0;
        h->a_scale = (b(5) >> 4) / 15.0;
    }
    // Every cosine term takes a nibble; the hash must hold all of them.
    const int terms = ac_count(h->lx, h->ly) + 2 * ac_count(3, 3) + (h->has_alpha ? ac_count(5, 5) : 0);
    // Rounds an odd number of nibbles up to a whole byte. With lx 7, ly 5 and no alpha there are
    // 22 + 10 = 32 terms, so 16 bytes after the first 5 and at least 21 in all. decode indexes the
    // hash without further checks because of this.
    return hash.size() >= h->ac_start + (terms + 1) / 2;
}

} // namespace

bool ThumbHash::hash_bytes(const QVariant& hash, QByteArray* out) {
    out->clear();
    if (!hash.isValid()) return false;
    const QVariantList list = hash.toList();
    if (list.isEmpty()) return false;
    out->reserve(list.size());
    for (const QVariant& v : list) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        // Only whole numbers from 0 to 255 pass. NaN fails the last comparison, as it differs from
        // itself, and one bad element rejects the whole list.
        if (!ok || d < 0 || d > 255 || d != std::floor(d)) {
            out->clear();
            return false;
        }
        out->append(char(int(d)));
    }
    return true;
}

// Tells only that a non-empty list is there; its numbers may still fail in hash_bytes or decode.
bool ThumbHash::has_hash(const QVariantMap& record) {
    const QVariant h = record.value(QStringLiteral("hash"));
    return h.isValid() && !h.toList().isEmpty();
}

QSize ThumbHash::placeholder_size(const QVariantMap& record) {
    const double w = record.value(QStringLiteral("width")).toDouble();
    const double h = record.value(QStringLiteral("height")).toDouble();
    // Written as negations so that NaN also falls back to the default size, like a missing or zero
    // side.
    if (!(w > 0) || !(h > 0)) return {DEFAULT_SIZE, DEFAULT_SIZE};
    // Sizes are only ever reduced, both sides by the same factor. The minimum of 1 below keeps a
    // very thin picture from losing a side.
    const double scale = std::min(1.0, double(MAX_SIDE) / std::max(w, h));
    return {std::max(1, int(std::lround(w * scale))), std::max(1, int(std::lround(h * scale)))};
}

QImage ThumbHash::decode_record(const QVariantMap& record) {
    QByteArray bytes;
    if (!hash_bytes(record.value(QStringLiteral("hash")), &bytes)) return {};
    return decode(bytes, placeholder_size(record));
}

double ThumbHash::approximate_aspect(const QByteArray& hash) {
    Header h;
    if (!read_header(hash, &h)) return 0.0;
    // The encoded sizes before the minimum of 3 the decoder applies.
    const int header = uchar(hash[3]);
    // The side stored in the low three bits may be 0, hence the test before dividing. A landscape
    // hash without alpha and with 5 there gives 7 / 5 = 1.4.
    const int lx = h.landscape ? (h.has_alpha ? 5 : 7) : header & 7;
    const int ly = h.landscape ? header & 7 : (h.has_alpha ? 5 : 7);
    return ly > 0 ? double(lx) / ly : 0.0;
}

QImage ThumbHash::decode(const QByteArray& hash, QSize size) {
    Header h;
    if (!read_header(hash, &h)) return {};
    if (size.width() <= 0 || size.height() <= 0) return {};
    // Each side is capped by itself, so a size beyond the cap may lose its proportions.
    const int w = std::min(size.width(), MAX_SIDE * 4);
    const int ht = std::min(size.height(), MAX_SIDE * 4);

    // Shared by all calls of channel: each one goes on where the last stopped, so the order
    // brightness, p, q, alpha must stay.
    int ac_index = 0;
    auto channel = [&](int nx, int ny, double scale) {
        std::vector<double> ac;
        for (int cy = 0; cy < ny; ++cy) {
            for (int cx = cy ? 0 : 1; cx * ny < nx * (ny - cy); ++cx) {
                const int byte = uchar(hash[h.ac_start + (ac_index >> 1)]);
                // The low nibble comes first: term 0 is the lower half of the first byte, term 1
                // its upper half. The values 0 to 15 then become -1 to 1 times the scale.
                const int nibble = (byte >> ((ac_index & 1) << 2)) & 15;
                ++ac_index;
                ac.push_back((nibble / 7.5 - 1.0) * scale);
            }
        }
        return ac;
    };
    // Colour terms are boosted by 1.25 against the loss of saturation in quantisation.
    const std::vector<double> l_ac = channel(h.lx, h.ly, h.l_scale);
    const std::vector<double> p_ac = channel(3, 3, h.p_scale * 1.25);
    const std::vector<double> q_ac = channel(3, 3, h.q_scale * 1.25);
    const std::vector<double> a_ac = h.has_alpha ? channel(5, 5, h.a_scale) : std::vector<double>();

    // The tables must reach the highest frequency of any channel: alpha needs 5 columns and rows,
    // the colours 3.
    const int nx = std::max(h.lx, h.has_alpha ? 5 : 3);
    const int ny = std::max(h.ly, h.has_alpha ? 5 : 3);
    std::vector<double> fx(size_t(w) * nx), fy(size_t(ht) * ny);
    // The cosines depend only on the column or the row, so they are computed once here and not for
    // each pixel. The 0.5 samples at pixel centres.
    for (int x = 0; x < w; ++x)
        for (int cx = 0; cx < nx; ++cx) fx[size_t(x) * nx + cx] = std::cos(M_PI / w * (x + 0.5) * cx);
    for (int y = 0; y < ht; ++y)
        for (int cy = 0; cy < ny; ++cy) fy[size_t(y) * ny + cy] = std::cos(M_PI / ht * (y + 0.5) * cy);

    // The cosine sums are separable: per row, fold the vertical factors into one coefficient per
    // column term, so that each pixel costs one short sum per channel.
    auto fold = [&](const std::vector<double>& ac, int cols, int rows, bool triangle, const double* fyr,
                    std::vector<double>& out) {
        std::fill(out.begin(), out.end(), 0.0);
        // j has to visit the coefficients in the order channel stored them. For equal sides, cx *
        // n < n * (n - cy) is the same as cx < n - cy, so the shorter triangle test matches.
        for (int cy = 0, j = 0; cy < rows; ++cy) {
            const double fy2 = fyr[cy] * 2;
            for (int cx = cy ? 0 : 1; triangle ? cx < cols - cy : cx * rows < cols * (rows - cy); ++cx, ++j)
                out[size_t(cx)] += ac[size_t(j)] * fy2;
        }
    };
    std::vector<double> lc(size_t(h.lx), 0.0), pc(3, 0.0), qc(3, 0.0), acoef(5, 0.0);
    QImage image(w, ht, h.has_alpha ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888);
    // The sums can overshoot 0 to 1, and converting such a value to uchar unclamped would give a
    // wrong colour. Fractions are cut off: 0.5 gives 127.
    auto byte = [](double v) { return uchar(std::clamp(v, 0.0, 1.0) * 255.0); };
    for (int y = 0; y < ht; ++y) {
        uchar* row = image.scanLine(y);
        const double* fyr = &fy[size_t(y) * ny];
        fold(l_ac, h.lx, h.ly, false, fyr, lc);
        fold(p_ac, 3, 3, true, fyr, pc);
        fold(q_ac, 3, 3, true, fyr, qc);
        if (h.has_alpha) fold(a_ac, 5, 5, true, fyr, acoef);
        for (int x = 0; x < w; ++x) {
            const double* fxr = &fx[size_t(x) * nx];
            double l = h.l_dc, p = h.p_dc, q = h.q_dc, a = h.a_dc;
            for (int cx = 0; cx < h.lx; ++cx) l += lc[size_t(cx)] * fxr[cx];
            for (int cx = 0; cx < 3; ++cx) {
                p += pc[size_t(cx)] * fxr[cx];
                q += qc[size_t(cx)] * fxr[cx];
            }
            if (h.has_alpha)
                for (int cx = 0; cx < 5; ++cx) a += acoef[size_t(cx)] * fxr[cx];
            // Undoes l = (r + g + b) / 3, p = (r + g) / 2 - b and q = r - g. With l 0.5, p 0.3 and
            // q 0.2, b is 0.3, r is (1.5 - 0.3 + 0.2) / 2 = 0.7 and g is 0.5.
            const double b = l - 2.0 / 3.0 * p;
            const double r = (3.0 * l - b + q) / 2.0;
            const double g = r - q;
            row[x * 4 + 0] = byte(r);
            row[x * 4 + 1] = byte(g);
            row[x * 4 + 2] = byte(b);
            // The RGBX format expects its fourth byte to be 255.
            row[x * 4 + 3] = h.has_alpha ? byte(a) : 255;
        }
    }
    return image;
}
