// test-label: unit
#include "widgets/place/photo_frame.h"

#include <QtTest>

#include <set>

using namespace photo_frame;
// Checks the photo frame helpers from placing the frame, through cropping a grab and resampling
// the crop, to building the prompt and the stored record. Most checks are tables whose rows hold
// worked results, so a changed rounding or order of steps shows up under the name of its row. The
// tests share no state: each builds its own images, rectangles and maps, so they can run alone or
// in any order. AspectPreset is registered as a metatype here because the tables carry it as a
// column value.
Q_DECLARE_METATYPE(photo_frame::AspectPreset)

namespace {

// For these 32-bit formats fill() stores the number as the raw pixel, without converting it to the
// format. The caller must therefore pass a colour that is already premultiplied where the format
// needs it.
QImage flat(QSize size, QRgb colour, QImage::Format format) {
    QImage image(size, format);
    image.fill(colour);
    return image;
}

// A grey ramp from 0 to 255, left to right or top to bottom.
QImage ramp(QSize size, bool vertical) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // Integer division, so the last pixel is exactly 255: in a width of 1000, x = 999
            // gives 999 * 255 / 999. The side along the ramp must be at least 2, or the divisor is
            // zero; the other side may be 1.
            const int v = vertical ? y * 255 / (size.height() - 1) : x * 255 / (size.width() - 1);
            image.setPixel(x, y, qRgb(v, v, v));
        }
    return image;
}

}  // namespace

// QtTest calls a slot ending in _data first to fill the table, then runs its namesake once per
// row. The two names must stay paired, and each QFETCH must match its column in name and type.
class TestPhotoFrame : public QObject {
    Q_OBJECT
private slots:
    void frame_per_preset_and_area_data() {
        QTest::addColumn<AspectPreset>("preset");
        QTest::addColumn<QRectF>("area");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QRectF>("frame");
        // The origin is off zero and differs in x and y, so a result that drops or swaps the
        // offsets of the area fails.
        const QRectF square(10, 100, 640, 640);
        const QRectF wide(0, 0, 1600, 400);  // 16:9 at full width would be too high
        const QRectF tall(20, 40, 400, 1000);
        QTest::newRow("1:1 square") << AspectPreset::ASPECT_1_1 << square << 100 << square;
        // 1:1 returns the area itself, even when that is not square.
        QTest::newRow("1:1 ignores percent") << AspectPreset::ASPECT_1_1 << tall << 50 << tall;
        QTest::newRow("16:9 square") << AspectPreset::ASPECT_16_9 << square << 100
                                     << QRectF(10, 100 + (640 - 360) / 2.0, 640, 360);
        // Half of the full width of 640 is 320, and 320 * 9 / 16 = 180. The smaller frame is
        // centred both ways, which puts it at 170,330.
        QTest::newRow("16:9 square 50%") << AspectPreset::ASPECT_16_9 << square << 50
                                         << QRectF(10 + 160, 100 + (640 - 180) / 2.0, 320, 180);
        QTest::newRow("16:9 wide: height bound") << AspectPreset::ASPECT_16_9 << wide << 100
                                                 << QRectF(800 - 400 * 16 / 18.0, 0,
                                                           400 * 16 / 9.0, 400);
        // The percentage applies after the fit to the height: 400 becomes 200, and the width
        // follows as 355.56. Halving the width of 1600 first would give 800 x 450, which is still
        // too high and would end at the full 400.
        QTest::newRow("16:9 wide 50%: height bound")
            << AspectPreset::ASPECT_16_9 << wide << 50
            << QRectF(800 - 200 * 16 / 18.0, 100, 200 * 16 / 9.0, 200);
        QTest::newRow("16:9 tall") << AspectPreset::ASPECT_16_9 << tall << 100
                                   << QRectF(20, 40 + (1000 - 225) / 2.0, 400, 225);
        QTest::newRow("9:16 square: top aligned") << AspectPreset::ASPECT_9_16 << square << 100
                                                  << QRectF(10 + (640 - 360) / 2.0, 100, 360, 640);
        // Here the height alone sets the size: 1000 * 9 / 16 = 562.5, wider than the 400 on offer.
        // The frame starts at x = -61.25, left of the area at 20, and is expected unclipped.
        QTest::newRow("9:16 tall: wider than the area stays centred")
            << AspectPreset::ASPECT_9_16 << tall << 100
            << QRectF(220 - 562.5 / 2, 40, 562.5, 1000);
    }
    void frame_per_preset_and_area() {
        QFETCH(AspectPreset, preset);
        QFETCH(QRectF, area);
        QFETCH(int, percent);
        QFETCH(QRectF, frame);
        const QRectF got = frame_rect(preset, area, percent);
        // Sixteen ninths has no exact binary value, so each of the four numbers is compared within
        // a small absolute tolerance.
        QVERIFY2(qAbs(got.x() - frame.x()) < 1e-9 && qAbs(got.y() - frame.y()) < 1e-9 &&
                     qAbs(got.width() - frame.width()) < 1e-9 &&
                     qAbs(got.height() - frame.height()) < 1e-9,
                 qPrintable(QStringLiteral("got %1,%2 %3x%4").arg(got.x()).arg(got.y())
                                .arg(got.width()).arg(got.height())));
    }

    void labels() {
        QCOMPARE(aspect_label(AspectPreset::ASPECT_1_1), "1:1");
        QCOMPARE(aspect_label(AspectPreset::ASPECT_16_9), "16:9");
        QCOMPARE(aspect_label(AspectPreset::ASPECT_9_16), "9:16");
    }

    void fractions_of_the_viewport() {
        // The position is the centre of the frame, not its corner: (75 + 150 / 2) / 300 = 0.5,
        // where the corner would give 0.25.
        const FrameFractions f = frame_fractions(QRectF(75, 100, 150, 200), QSizeF(300, 400));
        QCOMPARE(f.position, QPointF(0.5, 0.5));
        QCOMPARE(f.size, QSizeF(0.5, 0.5));
        // An empty viewport gives the default QSizeF, which is -1 x -1 and so invalid, instead of
        // a division by zero.
        QCOMPARE(frame_fractions(QRectF(0, 0, 10, 10), QSizeF(0, 0)).size, QSizeF());
    }

    // The frame is in layout units of the viewport; the grab is in device pixels.
    void crop_at_any_pixel_ratio_data() {
        QTest::addColumn<qreal>("dpr");
        QTest::newRow("1") << 1.0;
        QTest::newRow("2") << 2.0;
        QTest::newRow("3") << 3.0;
        QTest::newRow("1.5") << 1.5;
    }
    void crop_at_any_pixel_ratio() {
        QFETCH(qreal, dpr);
        const QSizeF viewport(375, 667);
        const QRectF frame(20, 150, 335, 188.4375);
        // crop_rect is given no ratio, only the two sizes. At 1.5 the grab rounds to 563 x 1001,
        // so the real scale is about 1.5013 across. The crop still has to round to the nominal
        // 30,225 503x283.
        const QSize grab(qRound(375 * dpr), qRound(667 * dpr));
        const QRect crop = crop_rect(frame, viewport, grab);
        QCOMPARE(crop, QRect(qRound(20 * dpr), qRound(150 * dpr), qRound(335 * dpr),
                             qRound(188.4375 * dpr)));
    }

    void crop_clamped_data() {
        QTest::addColumn<QRectF>("frame");
        QTest::addColumn<QRect>("crop");
        // viewport 100 x 200, grab 200 x 400
        QTest::newRow("inside") << QRectF(10, 20, 50, 60) << QRect(20, 40, 100, 120);
        // Doubled, the frame starts at -20,-10. The origin moves to 0,0 and the size stays 100 x
        // 120; it is not cut to the visible 80 x 110.
        QTest::newRow("left and top raised to 0, size kept")
            << QRectF(-10, -5, 50, 60) << QRect(0, 0, 100, 120);
        // The far edges are cut instead: from x = 160 only 40 of the 100 columns remain, and from
        // y = 300 only 100 of the 200 rows.
        QTest::newRow("right and bottom cut") << QRectF(80, 150, 50, 100)
                                              << QRect(160, 300, 40, 100);
        QTest::newRow("whole grab") << QRectF(0, 0, 100, 200) << QRect(0, 0, 200, 400);
        // The frame starts at column 200, just past the last one. An empty result must equal
        // QRect() exactly, so a zero-width rectangle that kept its origin would fail.
        QTest::newRow("beyond the right edge: empty") << QRectF(100, 0, 20, 20) << QRect();
        QTest::newRow("zero width: empty") << QRectF(10, 10, 0, 20) << QRect();
    }
    void crop_clamped() {
        QFETCH(QRectF, frame);
        QFETCH(QRect, crop);
        QCOMPARE(crop_rect(frame, QSizeF(100, 200), QSize(200, 400)), crop);
    }

    void scale_to_long_edge_data() {
        QTest::addColumn<QSize>("crop");
        QTest::addColumn<QSize>("scaled");
        // The long edge becomes 1080 and the other side is rounded: 563 * 1080 / 1000 = 608.04, so
        // 608.
        QTest::newRow("16:9 enlarged") << QSize(1000, 563) << QSize(1080, 608);
        QTest::newRow("9:16 enlarged") << QSize(563, 1000) << QSize(608, 1080);
        QTest::newRow("square") << QSize(700, 700) << QSize(1080, 1080);
        QTest::newRow("reduced") << QSize(4000, 3000) << QSize(1080, 810);
        QTest::newRow("exact") << QSize(1080, 20) << QSize(1080, 20);
        // An empty crop gives the invalid QSize(), not 0 x 0.
        QTest::newRow("empty") << QSize(0, 50) << QSize();
    }
    void scale_to_long_edge() {
        QFETCH(QSize, crop);
        QFETCH(QSize, scaled);
        QCOMPARE(scaled_size(crop), scaled);
    }

    void flat_stays_flat_data() {
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        QTest::addColumn<int>("format");
        QTest::addColumn<uint>("colour");
        QTest::newRow("shrink opaque") << QSize(400, 300) << QSize(108, 81)
                                       << int(QImage::Format_RGB32) << uint(qRgb(200, 17, 90));
        QTest::newRow("grow opaque") << QSize(50, 30) << QSize(1080, 648)
                                     << int(QImage::Format_RGB32) << uint(qRgb(3, 250, 128));
        // Premultiplying by alpha 128 turns 200, 100, 50 into 100, 50, 25. The alpha channel has
        // to come through the filter unchanged as well.
        QTest::newRow("shrink premultiplied")
            << QSize(333, 222) << QSize(100, 67) << int(QImage::Format_ARGB32_Premultiplied)
            << uint(qPremultiply(qRgba(200, 100, 50, 128)));
        QTest::newRow("rgba8888 kept") << QSize(90, 90) << QSize(200, 200)
                                       << int(QImage::Format_RGBA8888_Premultiplied)
                                       << uint(qRgb(1, 2, 3));
    }
    void flat_stays_flat() {
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        QFETCH(int, format);
        QFETCH(uint, colour);
        const QImage src = flat(from, colour, QImage::Format(format));
        const QImage out = lanczos3_resize(src, src.rect(), to);
        QCOMPARE(out.size(), to);
        QCOMPARE(out.format(), QImage::Format(format));
        // Read back from the source instead of using the colour column, because pixel() converts
        // to ARGB order. On a little-endian machine the raw value in the RGBA8888 row reads back
        // with red and blue swapped.
        const QRgb expected = src.pixel(0, 0);
        // No tolerance is allowed. If the weights for any output pixel did not add up to one after
        // rounding, a flat colour would shift there.
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x)
                if (out.pixel(x, y) != expected)
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3, not %4")
                                         .arg(x).arg(y).arg(out.pixel(x, y), 8, 16)
                                         .arg(expected, 8, 16)));
    }

    // A ramp gives a ramp: no ringing turns it back anywhere, and its ends stay near the ends.
    void ramp_stays_monotone_data() {
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        QTest::addColumn<bool>("vertical");
        QTest::newRow("shrink across") << QSize(1000, 40) << QSize(270, 11) << false;
        QTest::newRow("grow across") << QSize(60, 8) << QSize(1080, 20) << false;
        QTest::newRow("shrink down") << QSize(30, 900) << QSize(9, 250) << true;
        QTest::newRow("grow down") << QSize(6, 40) << QSize(30, 700) << true;
    }
    void ramp_stays_monotone() {
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        QFETCH(bool, vertical);
        const QImage out = lanczos3_resize(ramp(from, vertical), QRect(QPoint(), from), to);
        QCOMPARE(out.size(), to);
        const int len = vertical ? to.height() : to.width();
        const int across = vertical ? to.width() : to.height();
        for (int j = 0; j < across; ++j) {
            // Starts below any channel value, so a first pixel of 0 passes. Equal neighbours pass
            // too, as they must when 60 columns are stretched to 1080.
            int last = -1;
            for (int i = 0; i < len; ++i) {
                const int v = qRed(vertical ? out.pixel(j, i) : out.pixel(i, j));
                QVERIFY2(v >= last, qPrintable(QStringLiteral("turns back at %1 (%2 < %3)")
                                                   .arg(i).arg(v).arg(last)));
                last = v;
            }
        }
        // Opposite corners are the two ends of the ramp in both directions. The slack of 16 is
        // needed because an end pixel blends several source pixels, and in the 40-row ramp each
        // step is already about 6.5.
        const QRgb first = out.pixel(0, 0);
        const QRgb end = out.pixel(to.width() - 1, to.height() - 1);
        QVERIFY(qRed(first) < 16);
        QVERIFY(qRed(end) > 239);
    }

    // Only the source rectangle is read: its neighbours do not bleed in.
    void reads_only_the_source_rect() {
        QImage src(200, 100, QImage::Format_RGB32);
        src.fill(qRgb(255, 0, 0));
        for (int y = 0; y < 100; ++y)
            for (int x = 100; x < 200; ++x) src.setPixel(x, y, qRgb(0, 0, 255));
        // The rectangle begins right on the seam between red and blue. A filter tap reaching left
        // of x = 100 would mix red into the first output columns, so taps must stop at the
        // rectangle, not at the image edge.
        const QImage out = lanczos3_resize(src, QRect(100, 0, 100, 100), QSize(37, 37));
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x) QCOMPARE(out.pixel(x, y), qRgb(0, 0, 255));
        // A rectangle wholly outside the image, or a null source, gives a null image.
        QVERIFY(lanczos3_resize(src, QRect(300, 0, 10, 10), QSize(5, 5)).isNull());
        QVERIFY(lanczos3_resize(QImage(), QRect(0, 0, 10, 10), QSize(5, 5)).isNull());
    }

    // A detailed picture comes out the same from the thread pool as in place, with the bands
    // of rows seamless.
    void off_thread_matches() {
        QImage src(1200, 900, QImage::Format_RGB32);
        for (int y = 0; y < src.height(); ++y)
            for (int x = 0; x < src.width(); ++x)
                src.setPixel(x, y, qRgb((x * 7) & 255, (y * 5) & 255, ((x ^ y) * 3) & 255));
        const QRect crop(100, 50, 1000, 563);
        QFuture<QImage> future = crop_and_scale_async(src, crop);
        // Blocks this thread until the work is done, so the test needs no event loop.
        future.waitForFinished();
        const QImage out = future.result();
        QCOMPARE(out.size(), QSize(1080, 608));
        // The copy starts at 0,0 while the crop starts at 100,50, so the exact comparison also
        // covers the handling of the source offset.
        const QImage shifted = src.copy(crop);
        QCOMPARE(lanczos3_resize(shifted, shifted.rect(), QSize(1080, 608)), out);
    }

    void prompt_data() {
        QTest::addColumn<QVariantMap>("style");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("prompt");
        const QVariantMap style{{"title", "LOC_IMG_STYLE_3D"},
                                {"prompt", "plain prompt"},
                                {"extra", "adjust the background to: %s"}};
        // With the switch off the typed text is ignored.
        QTest::newRow("switch off: prompt") << style << false << "beach" << "plain prompt";
        QTest::newRow("switch on: extra with text")
            << style << true << "beach" << "adjust the background to: beach";
        QTest::newRow("switch on, no text") << style << true << "" << "adjust the background to: ";
        // The text goes in with a single replacement. Scanning the result again would also expand
        // the %s that the user typed.
        QTest::newRow("typed %s stays") << style << true << "a %s b"
                                        << "adjust the background to: a %s b";
        QTest::newRow("typed %1 and %% stay") << style << true << "%1 %% %d"
                                              << "adjust the background to: %1 %% %d";
        QVariantMap no_extra = style;
        no_extra.remove("extra");
        QTest::newRow("no extra: text alone") << no_extra << true << "forest" << "forest";
        QVariantMap no_prompt = style;
        no_prompt.remove("prompt");
        // A style without "prompt" gives an empty string even with the switch on and both "extra"
        // and a text present.
        QTest::newRow("no prompt: empty") << no_prompt << true << "forest" << "";
    }
    void prompt() {
        QFETCH(QVariantMap, style);
        QFETCH(bool, on);
        QFETCH(QString, text);
        QFETCH(QString, prompt);
        QCOMPARE(restyle_prompt(style, on, text), prompt);
    }

    void only_the_first_placeholder_is_filled() {
        // Later placeholders stay as they are, and a format without one drops the text.
        QCOMPARE(fill_format("a %s b %s", "x"), "a x b %s");
        QCOMPARE(fill_format("none", "x"), "none");
    }

    void next_free_second_skips_taken() {
        std::set<qint64> taken{100, 101, 103};
        auto is_taken = [&](qint64 t) { return taken.count(t) > 0; };
        // The search includes its starting second: 100 and 101 are taken, so 102 is returned,
        // while a free start such as 99 comes back unchanged.
        QCOMPARE(next_free_second(100, is_taken), 102);
        QCOMPARE(next_free_second(99, is_taken), 99);
        QCOMPARE(next_free_second(103, is_taken), 104);
        QCOMPARE(photo_id(102), "photo_102");
        QCOMPARE(place_photo_task_id(102), "place_photo_102");
    }

    void place_photo_record_fields() {
        // One second before midnight UTC at the end of the year, so formatting in a local zone
        // east of UTC would show 2026.
        const QVariantMap r = place_photo_record(1767225599, "/data/cover/photo_1767225599.jpg");
        // Pins the number of fields, so adding or removing one fails here even if it is not among
        // those checked below.
        QCOMPARE(r.size(), 18);
        QCOMPARE(r["task_id"].toString(), "place_photo_1767225599");
        QCOMPARE(r["create_time"].toString(), "2025-12-31T23:59:59Z");
        QCOMPARE(r["status"].toString(), "success");
        QCOMPARE(r["type"].toString(), "place_photo");
        QCOMPARE(r["progress"].toInt(), 100);
        QCOMPARE(r["output"].toMap()["local_image"].toString(),
                 "/data/cover/photo_1767225599.jpg");
        QCOMPARE(r["input"].toMap()["task_type"].toString(), "place_photo");
        QCOMPARE(r["name"].toString(), "Place Photo");
        QCOMPARE(r["updata_time"].typeId(), QMetaType::Double);
        QCOMPARE(r["updata_time"].toDouble(), 1767225599.0);
        QCOMPARE(r["subs_loaded"].toBool(), false);
        QCOMPARE(place_photo_record(0, "")["create_time"].toString(), "1970-01-01T00:00:00Z");
    }
};

// The guiless main creates a QCoreApplication, so no display is needed; QImage works without one.
// The .moc include after it is required because a Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestPhotoFrame)
#include "tst_photo_frame.moc"
