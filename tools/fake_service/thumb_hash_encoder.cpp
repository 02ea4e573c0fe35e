/*
 * Turns a picture into a ThumbHash: colours become one lightness and two colour-difference
 * channels, plus alpha where needed, and each keeps just a few low cosine frequencies. The
 * averages and scales go into a fixed header, followed by the remaining coefficients at four bits
 * each. Both public functions shrink the picture through the same helper, so the recorded size
 * matches the pixels that were hashed.
 */
#include "thumb_hash_encoder.h"

#include <QJsonArray>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <vector>

namespace fake {

namespace {

// RGBA8888 fixes the byte order the loops below index by, with alpha at offset 3. Pictures are
// only shrunk, with their proportions kept: 200 by 50 becomes 100 by 25.
QImage fitted(const QImage& image) {
    QImage img = image.convertToFormat(QImage::Format_RGBA8888);
    if (img.width() > 100 || img.height() > 100)
        img = img.scaled(100, 100, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return img;
}

} // namespace

QByteArray thumb_hash_encode(const QImage& source) {
    const QImage img = fitted(source);
    const int w = img.width(), h = img.height();
    if (w <= 0 || h <= 0) return {};
    const int n = w * h;
    std::vector<double> r(n), g(n), b(n), a(n);
    double avg_r = 0, avg_g = 0, avg_b = 0, avg_a = 0;
    for (int y = 0; y < h; ++y) {
        const uchar* row = img.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            const double alpha = row[x * 4 + 3] / 255.0;
            avg_r += alpha / 255.0 * row[x * 4];
            avg_g += alpha / 255.0 * row[x * 4 + 1];
            avg_b += alpha / 255.0 * row[x * 4 + 2];
            avg_a += alpha;
        }
    }
    // Colours were summed weighted by alpha, so this gives the mean visible colour. A fully
    // transparent picture skips the division by zero and keeps black.
    if (avg_a > 0) {
        avg_r /= avg_a;
        avg_g /= avg_a;
        avg_b /= avg_a;
    }
    // avg_a is still a sum here, and equals n only when each pixel is opaque.
    const bool has_alpha = avg_a < n;
    const int l_limit = has_alpha ? 5 : 7;
    // The longer side gets the full limit and the other its share, at least 1. An opaque 100 by 50
    // picture gives 7 and 4.
    const int lx = std::max(1, int(std::lround(double(l_limit) * w / std::max(w, h))));
    const int ly = std::max(1, int(std::lround(double(l_limit) * h / std::max(w, h))));
    std::vector<double> l(n), p(n), q(n);
    for (int y = 0; y < h; ++y) {
        const uchar* row = img.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            const int i = x + y * w;
            const double alpha = row[x * 4 + 3] / 255.0;
            // Transparent pixels are blended over the mean colour, so their hidden colours don't
            // disturb the hash.
            const double rr = avg_r * (1 - alpha) + alpha / 255.0 * row[x * 4];
            const double gg = avg_g * (1 - alpha) + alpha / 255.0 * row[x * 4 + 1];
            const double bb = avg_b * (1 - alpha) + alpha / 255.0 * row[x * 4 + 2];
            l[i] = (rr + gg + bb) / 3;
            p[i] = (rr + gg) / 2 - bb;
            q[i] = rr - gg;
            a[i] = alpha;
        }
    }
    struct Channel {
        double dc = 0, scale = 0;
        std::vector<double> ac;
    };
    auto encode = [&](const std::vector<double>& ch, int nx, int ny) {
        Channel c;
        std::vector<double> fx(w);
        for (int cy = 0; cy < ny; ++cy) {
            // Keeps a triangle of low frequencies. For 3 by 3 the rows hold 3, 2 and 1 terms; the
            // first is the average, which leaves 5.
            for (int cx = 0; cx * ny < nx * (ny - cy); ++cx) {
                for (int x = 0; x < w; ++x) fx[x] = std::cos(M_PI / w * cx * (x + 0.5));
                double f = 0;
                for (int y = 0; y < h; ++y) {
                    const double fy = std::cos(M_PI / h * cy * (y + 0.5));
                    for (int x = 0; x < w; ++x) f += ch[x + y * w] * fx[x] * fy;
                }
                f /= n;
                if (cx || cy) {
                    c.ac.push_back(f);
                    c.scale = std::max(c.scale, std::abs(f));
                } else {
                    c.dc = f;
                }
            }
        }
        // Maps coefficients from -scale..scale to 0..1. A flat channel has scale 0 and is left
        // alone to avoid dividing by it.
        if (c.scale > 0)
            for (double& v : c.ac) v = 0.5 + 0.5 / c.scale * v;
        return c;
    };
    const Channel lc = encode(l, std::max(3, lx), std::max(3, ly));
    const Channel pc = encode(p, 3, 3);
    const Channel qc = encode(q, 3, 3);
    const Channel ac = has_alpha ? encode(a, 5, 5) : Channel();

    const bool landscape = w > h;
    // Packs 24 bits: lightness, then the two colour averages at 6 bits each, the lightness scale
    // at 5 and the alpha flag on top.
    const long header24 = std::lround(63 * lc.dc) | (std::lround(31.5 + 31.5 * pc.dc) << 6) |
                          (std::lround(31.5 + 31.5 * qc.dc) << 12) | (std::lround(31 * lc.scale) << 18) |
                          (long(has_alpha) << 23);
    // Only the shorter side's count is stored; the landscape bit tells which side that is.
    const long header16 = (landscape ? ly : lx) | (std::lround(63 * pc.scale) << 3) |
                          (std::lround(63 * qc.scale) << 9) | (long(landscape) << 15);
    QByteArray hash;
    hash.append(char(header24 & 255));
    hash.append(char((header24 >> 8) & 255));
    hash.append(char((header24 >> 16) & 255));
    hash.append(char(header16 & 255));
    hash.append(char((header16 >> 8) & 255));
    if (has_alpha) hash.append(char(std::lround(15 * ac.dc) | (std::lround(15 * ac.scale) << 4)));
    const int ac_start = hash.size();
    int index = 0;
    for (const Channel* c : {&lc, &pc, &qc, &ac}) {
        if (c == &ac && !has_alpha) break;
        // Two coefficients share a byte, the first in the low half: 3 then 12 gives 3 + 12 * 16 =
        // 195. The index runs on across channels, so a channel may start in the middle of a byte.
        for (double f : c->ac) {
            const int pos = ac_start + (index >> 1);
            if (pos >= hash.size()) hash.append(char(0));
            hash[pos] = char(uchar(hash[pos]) | (int(std::lround(15 * f)) << ((index & 1) << 2)));
            ++index;
        }
    }
    return hash;
}

QJsonObject thumb_hash_record(const QImage& image) {
    const QImage img = fitted(image);
    QJsonArray bytes;
    for (char c : thumb_hash_encode(image)) bytes.append(int(uchar(c)));
    return QJsonObject{{"hash", bytes}, {"width", img.width()}, {"height", img.height()}};
}

} // namespace fake
