// test-label: unit
// Records and rules of the create side: the scene budget, the saved-scene record, the
// collection record's cache ids and the picture cache id.
#include "scenes/task_place/task_place.h"
#include "scripts/data/recommend_info.h"
#include "scripts/data/task_place_info.h"
#include "scripts/manager/asset_manager.h"
#include "scripts/utils/util_str.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QtTest>

// Runs the records of the create side through fixed inputs and compares the results with literal
// values. The score and picture id checks are data driven: a function ending in _data fills a
// table, and QtTest runs its partner once for each row. The scene record is fed successive updates
// while a signal spy counts which of them were real changes. The picture id is also passed on to
// the asset manager, so that id and cache folder are tested together.
class TestCreateRecords : public QObject {
    Q_OBJECT
private slots:
    void score_data();
    void score();
    void place_info_updates();
    void img_cache_id_data();
    void img_cache_id();
    void recommend_ids();
};

// The rows fit one point per 10,000 faces plus, with texture set, the square of texture size over
// 512. For 500,000 faces and 2048 that is 50 + 16 = 66, and without texture 50.
void TestCreateRecords::score_data() {
    QTest::addColumn<QJsonObject>("input");
    QTest::addColumn<bool>("texture");
    QTest::addColumn<int>("score");
    const QJsonObject half_million{{"face_limit", 500000}, {"texture_size", 2048}};
    QTest::newRow("500k faces, 2048") << half_million << true << 66;
    QTest::newRow("500k faces, another copy") << half_million << false << 50;
    // These two rows fix the rounding: 1.4999 goes down to 1 and 1.5 goes up to 2.
    QTest::newRow("14,999 faces without texture") << QJsonObject{{"face_limit", 14999}} << false << 1;
    QTest::newRow("15,000 faces rounds up") << QJsonObject{{"face_limit", 15000}} << false << 2;
    QTest::newRow("no faces, 512") << QJsonObject{{"face_limit", 0}, {"texture_size", 512}} << true << 1;
    // The quality wins over the stated size: 5 for the faces plus 16 gives 21, where a plain 1024
    // in the next row gives 5 + 4 = 9.
    QTest::newRow("detailed counts as 2048") << QJsonObject{{"face_limit", 50000}, {"texture_size", 1024}, {"texture_quality", "detailed"}} << true << 21;
    QTest::newRow("1024") << QJsonObject{{"face_limit", 50000}, {"texture_size", 1024}} << true << 9;
    // An empty input still scores 16, because a missing texture_size counts as 2048 and a missing
    // face_limit as 0.
    QTest::newRow("defaults: 2048, no faces") << QJsonObject{} << true << 16;
    QTest::newRow("faces as a real") << QJsonObject{{"face_limit", 50000.0}} << true << 21;
}

void TestCreateRecords::score() {
    QFETCH(QJsonObject, input);
    QFETCH(bool, texture);
    QFETCH(int, score);
    QCOMPARE(TaskPlace::calculate_score(input, texture), score);
}

void TestCreateRecords::place_info_updates() {
    TaskPlaceInfo info;
    QSignalSpy updates(&info, &TaskPlaceInfo::on_update);
    // Whole numbers arrive as reals through JSON.
    info.update_data({{"id", "1700000000"}, {"bg_index", 3.0}, {"light_index", 2.0}, {"cover", "c.jpg"},
                      {"list", QVariantList{1, 2}}, {"unknown", 5}});
    // One call sends one signal, however many fields it changes.
    QCOMPARE(updates.size(), 1);
    QCOMPARE(info.bg_index, 3);
    QCOMPARE(info.light_index, 2);
    // Integers equal to the stored values are no change, although those first came in as reals.
    info.update_data({{"bg_index", 3}, {"list", QVariantList{1, 2}}});
    QCOMPARE(updates.size(), 1);
    // Lists compare their size and first three entries only.
    info.update_data({{"list", QVariantList{1, 2}}, {"tasks", QVariantList{}}});
    QCOMPARE(updates.size(), 1);
    // A status change is signalled, yet status is not among the keys of to_dict() below. The
    // unknown key was dropped on the way in, while tasks is written even when empty. QVariantMap
    // sorts its keys, so the expected list is alphabetical.
    info.update_data({{"status", "delete"}});
    QCOMPARE(updates.size(), 2);
    const QVariantMap dict = info.to_dict();
    QCOMPARE(dict.keys(), (QStringList{"bg_index", "cover", "id", "light_index", "list", "tasks"}));
}

void TestCreateRecords::img_cache_id_data() {
    QTest::addColumn<QString>("url");
    QTest::newRow("plain") << "https://cdn.example.org/img/a_1.png";
    // The slashes and dots in this query would lead out of the cache folder if they reached the
    // file name unchanged.
    QTest::newRow("query and unicode") << QString::fromUtf8("https://cdn.example.org/img/ä b.webp?x=1&y=../..");
    // At 328 characters this URL tests that the id keeps to its length limit.
    QTest::newRow("long") << "https://cdn.example.org/" + QString(300, 'x') + ".png";
}

void TestCreateRecords::img_cache_id() {
    QFETCH(QString, url);
    // Has to live until the end of the test, since the save path is expected below this directory.
    quorb::test::ScopedDataDir dir;
    const QString id = UtilStr::img_cache_id(url);
    QVERIFY(id.startsWith("img_"));
    QCOMPARE(UtilStr::img_cache_id(url), id);
    QVERIFY(!id.contains('/'));
    // The 4 is the length of the img_ prefix, which the limit does not include.
    QVERIFY(id.size() <= 4 + UtilStr::IMG_ID_MAX_ENCODED);
    // The download cache accepts it: one file inside its type's folder.
    const AssetInfo info = AssetManager::inst()->get_info(url, id, AssetManager::RECOMMEND_COVER);
    QVERIFY2(!info.save_to.isEmpty(), qPrintable(id));
    // The x is a dummy file name: absolutePath() drops the last part on both sides, so only the
    // folders are compared.
    QCOMPARE(QFileInfo(info.save_to).absolutePath(), QFileInfo(dir.path() + "/recommend_cover/x").absolutePath());
}

void TestCreateRecords::recommend_ids() {
    const RecommendInfo info(QVariantMap{{"rid", "r1"}, {"title", "Cats"}, {"is_group", true},
                                         {"preview_video", "https://h/v/pre.mp4"},
                                         {"preview_video_poster", "https://h/p/poster.png?s=1"},
                                         {"detail_video", "/local/detail.mp4"},
                                         {"detail_video_poster", "https://h/p/head.jpg"},
                                         {"extra", 1}});
    // An id is a prefix, the rid and the file's base name with its dot. The extension and the
    // query ?s=1 are left out.
    QCOMPARE(info.card_poster_id(), QString("p_v_p_r1_poster."));
    QCOMPARE(info.card_video_id(), QString("p_v_r1_pre."));
    QCOMPARE(info.header_poster_id(), QString("d_v_p_r1_head."));
    // This id carries the title where the other three carry the rid. A local path gives an id just
    // as a URL does.
    QCOMPARE(info.header_video_id(), QString("d_v_Cats_detail."));
    QVERIFY(info.is_group);
    QVERIFY(RecommendInfo::is_url(info.preview_video));
    QVERIFY(!RecommendInfo::is_url(info.detail_video));
}

QTEST_MAIN(TestCreateRecords)
#include "tst_create_records.moc"
