// The photo view's crop and scale of a 4000 x 3000 photo to its 1080 px long edge, through our
// Lanczos-3 resampler against QImage::scaled with Qt::SmoothTransformation on the same crop, in
// one run: the median of 15 runs each, and their ratio. Two frames: 16:9 (1080 x 608) and the
// whole 4:3 picture (1080 x 810).
//
// Run: build/bench/bench_photo_view

#include "widgets/place/photo_frame.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double median_ms(const std::function<QImage()>& run, QSize expected) {
    std::vector<double> times;
    for (int i = 0; i < 15; ++i) {
        QElapsedTimer timer;
        timer.start();
        const QImage out = run();
        times.push_back(timer.nsecsElapsed() / 1e6);
        if (out.size() != expected) {
            std::fprintf(stderr, "wrong size %dx%d\n", out.width(), out.height());
            std::exit(1);
        }
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // A photo with detail everywhere, opaque, as the viewport grab gives it.
    QImage photo(4000, 3000, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            line[x] = qRgb((x * 13 + y) & 255, (y * 7) & 255, ((x ^ y) * 5) & 255);
    }
    struct Case {
        const char* name;
        QRect crop;
    };
    const Case cases[] = {{"16:9 frame", QRect(0, 375, 4000, 2250)},
                          {"whole 4:3", QRect(0, 0, 4000, 3000)}};
    std::printf("%-12s %-11s %12s %12s %8s\n", "frame", "out", "lanczos3 ms", "scaled ms",
                "ratio");
    for (const Case& c : cases) {
        const QSize size = photo_frame::scaled_size(c.crop.size());
        const double ours = median_ms(
            [&] {
                auto future = photo_frame::crop_and_scale_async(photo, c.crop);
                future.waitForFinished();
                return future.result();
            },
            size);
        const double qt = median_ms(
            [&] {
                return photo.copy(c.crop).scaled(size, Qt::IgnoreAspectRatio,
                                                 Qt::SmoothTransformation);
            },
            size);
        std::printf("%-12s %4dx%-6d %12.2f %12.2f %8.2f\n", c.name, size.width(), size.height(),
                    ours, qt, ours / qt);
    }
    return 0;
}
