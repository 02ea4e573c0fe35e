// test-label: unit
// Our ThumbHash decoder against the published formulas, a round trip through the fake's own
// encoder, and the records that must give no placeholder.
#include "thumb_hash_encoder.h"
#include "widgets/common/thumb_hash.h"

#include <QJsonArray>
#include <QtTest>

namespace {

// A hash of the average colour only: all scales 0, so every cosine term is zero.
QByteArray dc_only(int l, int p, int q) {
    const int header24 = l | (p << 6) | (q << 12);
    const int header16 = 7; // portrait, lx 7
    QByteArray h;
    h.append(char(header24 & 255));
    h.append(char((header24 >> 8) & 255));
    h.append(char((header24 >> 16) & 255));
    h.append(char(header16 & 255));
    h.append(char((header16 >> 8) & 255));
    h.append(QByteArray(19, char(0x77))); // 27 + 5 + 5 terms of luminance and colour
    return h;
}

QVariantList as_list(const QByteArray& bytes) {
    QVariantList out;
    for (char c : bytes) out.append(int(uchar(c)));
    return out;
}

QVariantMap record_of(const QJsonObject& json) { return json.toVariantMap(); }

} // namespace

class TestThumbHash : public QObject {
    Q_OBJECT
private slots:
    // A DC-only hash decodes to one colour everywhere, the one the formulas give:
    // b = l - 2/3 p, r = (3l - b + q) / 2, g = r - q.
    void dc_only_colour() {
        const int L = 40, P = 40, Q = 20;
        const double l = L / 63.0, p = P / 31.5 - 1, q = Q / 31.5 - 1;
        const double b = l - 2.0 / 3.0 * p;
        const double r = (3 * l - b + q) / 2;
        const double g = r - q;
        const QImage image = ThumbHash::decode(dc_only(L, P, Q), QSize(20, 30));
        QCOMPARE(image.size(), QSize(20, 30));
        for (QPoint at : {QPoint(0, 0), QPoint(10, 15), QPoint(19, 29)}) {
            const QColor c = image.pixelColor(at);
            QVERIFY(std::abs(c.red() - int(r * 255)) <= 1);
            QVERIFY(std::abs(c.green() - int(g * 255)) <= 1);
            QVERIFY(std::abs(c.blue() - int(b * 255)) <= 1);
            QCOMPARE(c.alpha(), 255);
        }
    }

    // The fake's encoder and our decoder agree on the colour and the aspect.
    void round_trip_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("landscape orange") << QSize(100, 50) << QColor(200, 80, 40);
        QTest::newRow("portrait teal") << QSize(40, 90) << QColor(30, 150, 140);
        QTest::newRow("square grey") << QSize(64, 64) << QColor(128, 128, 128);
    }
    void round_trip() {
        QFETCH(QSize, size);
        QFETCH(QColor, colour);
        QImage source(size, QImage::Format_RGB32);
        source.fill(colour);
        const QVariantMap record = record_of(fake::thumb_hash_record(source));
        QCOMPARE(record.value("width").toInt(), size.width());
        QCOMPARE(record.value("height").toInt(), size.height());
        const QImage image = ThumbHash::decode_record(record);
        QCOMPARE(image.size(), size);
        const QColor c = image.pixelColor(size.width() / 2, size.height() / 2);
        QVERIFY2(std::abs(c.red() - colour.red()) <= 8 && std::abs(c.green() - colour.green()) <= 8 &&
                     std::abs(c.blue() - colour.blue()) <= 8,
                 qPrintable(c.name()));
        QByteArray bytes;
        QVERIFY(ThumbHash::hash_bytes(record.value("hash"), &bytes));
        const double aspect = double(size.width()) / size.height();
        QVERIFY(std::abs(ThumbHash::approximate_aspect(bytes) - aspect) / aspect < 0.25);
    }

    // A gradient keeps its direction: the left of a red-to-blue picture is redder.
    void round_trip_keeps_the_picture() {
        QImage source(80, 40, QImage::Format_RGB32);
        for (int x = 0; x < 80; ++x)
            for (int y = 0; y < 40; ++y) source.setPixelColor(x, y, QColor(255 - x * 3, 40, x * 3));
        const QImage image = ThumbHash::decode_record(record_of(fake::thumb_hash_record(source)));
        QVERIFY(image.pixelColor(5, 20).red() > image.pixelColor(74, 20).red() + 60);
        QVERIFY(image.pixelColor(74, 20).blue() > image.pixelColor(5, 20).blue() + 60);
    }

    // Records are outside input: a short hash or a value that is no byte gives no picture.
    void bad_records_data() {
        QTest::addColumn<QVariant>("hash");
        const QByteArray good = dc_only(40, 40, 20);
        QTest::newRow("missing") << QVariant();
        QTest::newRow("empty") << QVariant(QVariantList());
        QTest::newRow("header only") << QVariant(as_list(good.left(5)));
        QTest::newRow("one term short") << QVariant(as_list(good.left(good.size() - 1)));
        QVariantList big = as_list(good);
        big[7] = 300;
        QTest::newRow("a value above 255") << QVariant(big);
        QVariantList negative = as_list(good);
        negative[7] = -1;
        QTest::newRow("a negative value") << QVariant(negative);
        QVariantList fraction = as_list(good);
        fraction[7] = 3.5;
        QTest::newRow("a fraction") << QVariant(fraction);
        QVariantList text = as_list(good);
        text[7] = "ab";
        QTest::newRow("a text") << QVariant(text);
        QByteArray alpha = good;
        alpha[2] = char(uchar(alpha[2]) | 0x80); // claims alpha: one byte and more terms
        QTest::newRow("alpha without its terms") << QVariant(as_list(alpha));
    }
    void bad_records() {
        QFETCH(QVariant, hash);
        QVariantMap record{{"width", 40}, {"height", 40}};
        if (hash.isValid()) record.insert("hash", hash);
        QVERIFY(ThumbHash::decode_record(record).isNull());
    }

    // Sizes: both must be positive (else 10 by 10), the longer side at most 128.
    void placeholder_sizes_data() {
        QTest::addColumn<QVariant>("width");
        QTest::addColumn<QVariant>("height");
        QTest::addColumn<QSize>("size");
        QTest::newRow("given") << QVariant(85) << QVariant(100) << QSize(85, 100);
        QTest::newRow("absent") << QVariant() << QVariant() << QSize(10, 10);
        QTest::newRow("zero") << QVariant(0) << QVariant(0) << QSize(10, 10);
        QTest::newRow("negative") << QVariant(-20) << QVariant(30) << QSize(10, 10);
        QTest::newRow("capped, aspect kept") << QVariant(400) << QVariant(200) << QSize(128, 64);
        QTest::newRow("tall capped") << QVariant(1000) << QVariant(4000) << QSize(32, 128);
    }
    void placeholder_sizes() {
        QFETCH(QVariant, width);
        QFETCH(QVariant, height);
        QFETCH(QSize, size);
        QVariantMap record{{"hash", as_list(dc_only(40, 40, 20))}};
        if (width.isValid()) record.insert("width", width);
        if (height.isValid()) record.insert("height", height);
        QCOMPARE(ThumbHash::placeholder_size(record), size);
        QCOMPARE(ThumbHash::decode_record(record).size(), size);
    }
};

QTEST_GUILESS_MAIN(TestThumbHash)
#include "tst_thumb_hash.moc"
