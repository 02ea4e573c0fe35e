// The built-in home feed: 36 works, each with its packaged cover and a normal map at half its
// size, a placeholder hash of 23 bytes (85 x 100) or 21 bytes (65 x 100) that decodes, cover
// addresses on the configured content base, and the featured answer's shape.
#include "scripts/data/home_data.h"
#include "scripts/env.h"
#include "widgets/common/thumb_hash.h"

#include <QImage>
#include <QSet>
#include <QtTest>

// One pass over the feed collects fids and task ids, and a second pass over the task ids checks
// the packaged pictures against what was collected.
class TestHomeData : public QObject {
    Q_OBJECT

private slots:
    void builtin_feed() {
        // Set before the feed is asked for, because the cover addresses checked below must begin
        // with this base.
        Env::CDN_URL = QStringLiteral("https://content.example/v9");
        const QVariantMap answer = HomeData::FaturedList();
        QCOMPARE(answer.value("code").toInt(), 0);
        const QVariantMap data = answer.value("data").toMap();
        QCOMPARE(data.value("has_more").toBool(), false);
        const QVariantList featured = data.value("featured").toList();
        QCOMPARE(featured.size(), 36);

        const QStringList& ids = HomeData::FaturedTaskIds();
        QCOMPARE(ids.size(), 36);
        // A set drops duplicates, so an equal size proves that the ids are distinct; the fids are
        // checked the same way after the loop.
        QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()).size(), 36);
        QSet<QString> covered;
        QSet<QString> fids;
        for (const QVariant& v : featured) {
            const QVariantMap e = v.toMap();
            fids.insert(e.value("fid").toString());
            QVERIFY2(e.value("cover").toString().startsWith(QStringLiteral("https://content.example/v9/")),
                     qPrintable(e.value("cover").toString()));
            const QVariantMap hash = e.value("thumb_hash").toMap();
            QByteArray bytes;
            QVERIFY(ThumbHash::hash_bytes(hash.value("hash"), &bytes));
            const int w = hash.value("width").toInt();
            QCOMPARE(hash.value("height").toInt(), 100);
            // Width and byte count must agree as a pair: an 85-wide record with 21 bytes fails
            // although both numbers are allowed.
            QVERIFY2((w == 85 && bytes.size() == 23) || (w == 65 && bytes.size() == 21),
                     qPrintable(QStringLiteral("%1 x 100 in %2 bytes").arg(w).arg(bytes.size())));
            QVERIFY(!ThumbHash::decode_record(hash).isNull());
            for (const QVariant& t : e.value("tasks").toList()) covered.insert(t.toString());
        }
        QCOMPARE(fids.size(), 36);
        for (const QString& id : ids) {
            // Every listed id must occur in the tasks of some feed entry, or its packaged cover
            // would belong to no work shown.
            QVERIFY2(covered.contains(id), qPrintable(id));
            QVERIFY(HomeData::has_local_cover(id));
            const QImage cover(HomeData::cover_resource(id));
            const QImage normal(HomeData::normal_resource(id));
            QVERIFY2(!cover.isNull() && !normal.isNull(), qPrintable(id));
            // Integer division rounds down, so a cover 101 pixels wide needs a normal map 50 wide.
            QCOMPARE(normal.size(), QSize(cover.width() / 2, cover.height() / 2)); // a smooth light needs no finer normals
        }
        // The counter-check: an id outside the list has no cover, so has_local_cover does not
        // simply answer true.
        QVERIFY(!HomeData::has_local_cover(QStringLiteral("00000000-0000-4000-8000-000000000001")));
    }
};

QTEST_GUILESS_MAIN(TestHomeData)
#include "tst_home_data.moc"
