// test-label: unit
#include "scripts/manager/asset_manager.h"

#include "engine/vx_paths.h"
#include "scripts/data/task_info.h"
#include "fake_service.h"
#include "test_support.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QScopeGuard>
#include <QtTest>

#include <cstdio>
#include <memory>

// Drives AssetManager against a local FakeService and checks the paths it returns, the files it
// leaves on disk and the requests it sends. A typical case scripts a reply with serve(), asks for
// the matching cdn() URL and runs the coroutine to its end with QCoro::waitFor. The service and
// AssetManager::inst() live through the whole run, so init() clears the service and makes a new
// data directory, and cleanup() requires that the shared manager has nothing in flight. The same
// executable is also the child process of the kill test, where it runs download_child. Reply is
// declared a metatype because failed_download_data() uses it as a column type.
Q_DECLARE_METATYPE(fake::Reply)

namespace {

// Repeatable binary body: byte i is seed + (i * 31) % 97, so the offsets run 0, 31, 62, 93, 27 and
// repeat after 97 bytes. Bodies with different seeds differ from the first byte on, which lets a
// test tell which of two bodies ended up in a file.
QByteArray blob(int size, char seed) {
    QByteArray out(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i) out[i] = char(seed + (i * 31) % 97);
    return out;
}

// Gives an empty array for a file that cannot be opened as well as for an empty one, so comparing
// it with a non-empty body also fails when the file is missing.
QByteArray read_all(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write_file(const QString& path, const QByteArray& bytes) {
    // QFile::open does not create missing folders, and the data directory starts anew for each
    // case.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failed QVERIFY returns from this helper only: the failure is recorded, but the calling
    // test runs on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Cuts off the data directory, which changes from case to case, so that expected paths can be
// written as fixed strings.
QString relative(const QString& path) {
    return QDir(vx::data_dir()).relativeFilePath(path);
}

// Progress reports as a listener sees them.
struct ProgressLog {
    // Stays 0 when no report arrived; the -1 in the two fields below likewise means "none yet", as
    // 0 bytes could be a real report.
    int calls = 0;
    qint64 last_received = -1;
    qint64 last_total = -1;
};

// Pairs a callback with the object it depends on; progress_listeners() shows that no report comes
// once that object is deleted. The lambda holds its own reference to the log, so the log lasts as
// long as the callback does.
AssetManager::Progress listen(QObject* owner, const std::shared_ptr<ProgressLog>& log) {
    return {owner, [log](qint64 received, qint64 total) {
                ++log->calls;
                log->last_received = received;
                log->last_total = total;
            }};
}

// A body of a few megabytes: a kill has time to land while it is written.
QByteArray big_model() { return blob(8 << 20, 'm'); }

// The child of the kill test ("<exe> --child <data dir> <url>"): downloads the URL as model
// "k1", "k2", ... one after another, printing "stored N" after each.
int download_child(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // argv[1] is the --child flag, so the directory and the URL are arguments 2 and 3. Exit code 2
    // means missing arguments, 3 a download that gave no path.
    if (argc < 4) return 2;
    vx::set_data_dir(QString::fromLocal8Bit(argv[2]));
    const QString url = QString::fromLocal8Bit(argv[3]);
    // Each round needs a new id: with a repeated one the second call would find an intact file and
    // answer without downloading, and there would be no write left to interrupt.
    for (int n = 1; n < 1000000; ++n) {
        const QString path =
            QCoro::waitFor(AssetManager::inst()->aio_download(url, QStringLiteral("k%1").arg(n), AssetManager::MODEL));
        if (path.isEmpty()) return 3;
        std::printf("stored %d\n", n);
        // Output to a pipe is buffered in blocks, and a killed process loses what it has not
        // flushed.
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

// Qt Test runs each private slot by itself: initTestCase() once, init() and cleanup() around each
// test or data row, and a slot ending in _data to supply the rows of its namesake. Helpers
// therefore stay outside that section.
class TestAssetManager : public QObject {
    Q_OBJECT

    fake::FakeService _fake;
    // Held by pointer so that init() can make a directory for each case and cleanup() can end it;
    // the kill test hands its path to the child.
    std::unique_ptr<quorb::test::ScopedDataDir> _data;

    QString cdn(const QString& path) const { return _fake.cdn_base() + path; }
    // The path of cdn(path) as the service matches and records it. The prefix has to agree with
    // cdn_base(), or scripts would not match and requests_to() would count nothing.
    static QString cdn_path(const QString& path) { return QStringLiteral("/cdn/v1") + path; }

    // Scripts are matched by path alone, so a query in the requested URL does not matter here.
    // With the default count one script answers repeated requests; a positive count limits it, as
    // download_retrying() does for its failures.
    void serve(const QString& path, const fake::Reply& reply, int times = -1) {
        _fake.script_reply("GET", cdn_path(path), reply, times);
    }

private slots:
    void initTestCase() { QVERIFY(_fake.start()); }

    void init() {
        _data = std::make_unique<quorb::test::ScopedDataDir>();
        // Without this, replies scripted by an earlier case could answer this one, and request
        // counts would include earlier traffic.
        _fake.clear_scripts();
        _fake.clear_requests();
    }

    void cleanup() {
        // A download left in the shared manager could be joined or waited for by the next case
        // that uses the same file.
        QCOMPARE(AssetManager::inst()->in_flight_count(), 0);
        // A request the service had no answer for fails the case, even one that expected its
        // download to fail and would otherwise pass for the wrong reason.
        QVERIFY(_fake.unrouted().isEmpty());
        _data.reset();
    }

    // Folder, file name, extension and request URL for each kind of asset.
    void naming_data() {
        // save_to is relative to the data directory; request is the URL that goes to the server,
        // which differs from url when the type asks for an image conversion.
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("save_to");
        QTest::addColumn<QString>("request");

        // The dot in the folder a.b is deliberate bait: the extension has to come from the last
        // path segment.
        const QString png = QStringLiteral("https://cdn.test/a.b/pic.png");
        const QString webp_query = png + QStringLiteral("?x-oss-process=image/format,webp");
        QTest::newRow("input image converted to webp")
            << png << "t1" << int(AssetManager::INPUT_IMG) << "input_img/t1.webp" << webp_query;
        // The URL already has a ?, so the conversion is added with &; a second ? would become part
        // of the value of v.
        QTest::newRow("conversion joins an existing query")
            << png + "?v=2" << "t1" << int(AssetManager::INPUT_IMG) << "input_img/t1.webp"
            << png + "?v=2&x-oss-process=image/format,webp";
        QTest::newRow("event image converted to webp")
            << png << "e1" << int(AssetManager::EVENT_IMAGE) << "event_image/e1.webp" << webp_query;
        QTest::newRow("featured cover converted to jpg")
            << png << "f1" << int(AssetManager::FEATURED_COVER) << "featured_cover/f1.jpg"
            << png + "?x-oss-process=image/format,jpg";
        // This type has no conversion, so the URL is sent unchanged, while the extension is read
        // with the query cut off: pic.png?sig=1 gives png.
        QTest::newRow("cover keeps url, extension from url without query")
            << png + "?sig=1" << "task-1" << int(AssetManager::COVER) << "cover/task-1.png"
            << png + "?sig=1";
        QTest::newRow("same id, other type, other folder")
            << "https://cdn.test/m/model.glb" << "task-1" << int(AssetManager::MODEL)
            << "model/task-1.glb" << "https://cdn.test/m/model.glb";
        QTest::newRow("dots become underscores")
            << "https://cdn.test/m/model.glb" << "a.b" << int(AssetManager::MODEL)
            << "model/a_b.glb" << "https://cdn.test/m/model.glb";
        QTest::newRow("plain converted model")
            << "https://cdn.test/c/out.fbx" << "sub1" << int(AssetManager::CONVERT_MODEL)
            << "convert_model/sub1.fbx" << "https://cdn.test/c/out.fbx";
        // An underscore in the id selects the anim folder; the plain id sub1 in the row above goes
        // to convert_model.
        QTest::newRow("animated converted model")
            << "https://cdn.test/c/out.fbx" << "sub1_fbx_walk_run" << int(AssetManager::CONVERT_MODEL)
            << "anim/convert_model/sub1_fbx_walk_run.fbx" << "https://cdn.test/c/out.fbx";
        // sub1.v2 holds no underscore until its dot is replaced. Landing in the anim folder shows
        // that the choice is made on the sanitised id, sub1_v2.
        QTest::newRow("underscore made from a dot")
            << "https://cdn.test/c/out.zip" << "sub1.v2" << int(AssetManager::CONVERT_MODEL)
            << "anim/convert_model/sub1_v2.zip" << "https://cdn.test/c/out.zip";
        QTest::newRow("biped video")
            << "https://cdn.test/anim/biped/walk.mp4" << "anim_video_walk." << int(AssetManager::ANIM_BIPED_VIDEO)
            << "anim/biped/anim_video_walk_.mp4" << "https://cdn.test/anim/biped/walk.mp4";
        QTest::newRow("biped cover")
            << "https://cdn.test/anim/biped/walk.png" << "anim_cover_walk." << int(AssetManager::ANIM_BIPED_COVER)
            << "anim/biped/anim_cover_walk_.png" << "https://cdn.test/anim/biped/walk.png";
        // The host, the folder and the query all contain dots, but the segment "file" does not, so
        // the extension is empty and the name ends in the separator dot.
        QTest::newRow("no dot in last segment: bare dot")
            << "https://cdn.test/a.b/file?x=y.z" << "i1" << int(AssetManager::ICON) << "icon/i1."
            << "https://cdn.test/a.b/file?x=y.z";
        QTest::newRow("slash makes a sub-folder")
            << "https://cdn.test/p.jpg" << "p/q" << int(AssetManager::RECOMMEND_COVER)
            << "recommend_cover/p/q.jpg" << "https://cdn.test/p.jpg";
        // Dots are replaced before the path is built, so ../q becomes __/q and stays below the
        // gallery folder. The slash is kept, as in the row above.
        QTest::newRow("dot-dot is only a name after sanitising")
            << "https://cdn.test/p.jpg" << "../q" << int(AssetManager::GALLERY) << "gallery/__/q.jpg"
            << "https://cdn.test/p.jpg";
        QTest::newRow("preview video folder")
            << "https://cdn.test/v.mp4" << "p_v_1_v_" << int(AssetManager::RECOMMEND_PREVIEW_VIDEO)
            << "recommend_preview_video/p_v_1_v_.mp4" << "https://cdn.test/v.mp4";
    }

    void naming() {
        QFETCH(QString, url);
        QFETCH(QString, id);
        QFETCH(int, type);
        QFETCH(QString, save_to);
        QFETCH(QString, request);

        const AssetInfo info = AssetManager::inst()->get_info(url, id, AssetManager::AssetType(type));
        QCOMPARE(relative(info.save_to), save_to);
        QCOMPARE(info.url, request);
        QCOMPARE(info.origin_url, url);
        // For icon/i1. nothing follows the last dot, so the expected extension is empty.
        QCOMPARE(info.extension, save_to.mid(save_to.lastIndexOf('.') + 1));
        // The extension gives way to _url: model/task-1.glb goes with model/task-1_url. Dots in
        // ids are already underscores, so the last dot is the one before the extension.
        QCOMPARE(relative(info.url_path), save_to.left(save_to.lastIndexOf('.')) + "_url");
        // get_info() leaves the folder ready for writing, including the sub-folder that an id such
        // as p/q brings with it.
        QVERIFY(QFileInfo(info.save_to).dir().exists());
    }

    // Pins the numeric values at several points of the enumeration. A value inserted or removed
    // before one of them shifts it and fails here; one added after EVENT_IMAGE does not.
    void enumeration_order() {
        QCOMPARE(int(AssetManager::INPUT_IMG), 0);
        QCOMPARE(int(AssetManager::MODEL), 4);
        QCOMPARE(int(AssetManager::CONVERT_MODEL), 7);
        QCOMPARE(int(AssetManager::MY_TASK_COVER), 14);
        QCOMPARE(int(AssetManager::EVENT_IMAGE), 17);
        QCOMPARE(AssetManager::type_folder(AssetManager::RECOMMEND_COVER_BIG),
                 QStringLiteral("recommend_cover_big"));
    }

    // Ids and extensions from server data that would leave the asset folder: no request, no file.
    void unsafe_refused_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("id");
        QTest::newRow("absolute id") << "/f.glb" << "/etc/x";
        QTest::newRow("empty part") << "/f.glb" << "a//b";
        QTest::newRow("trailing slash") << "/f.glb" << "a/";
        // On Windows a backslash separates folders too, so replacing the dots alone would not make
        // this a plain name.
        QTest::newRow("backslash") << "/f.glb" << "..\\..\\x";
        QTest::newRow("drive") << "/f.glb" << "C:/x";
        QTest::newRow("control character") << "/f.glb" << QString("a\nb");
        QTest::newRow("empty id") << "/f.glb" << "";
        // Nine characters. The longest extension accepted in naming_data() is webp, so these rows
        // do not fix the exact limit.
        QTest::newRow("extension too long") << "/f.abcdefghi" << "ok";
        // %2F is an encoded slash; the extension must be refused as it stands, before anything
        // decodes it.
        QTest::newRow("extension with symbols") << "/f.gl%2Fb" << "ok";
        QTest::newRow("extension with fragment") << "/f.glb#x" << "ok";
        // In a regular expression $ also matches just before a final newline, so a pattern ending
        // in $ would accept this one.
        QTest::newRow("extension with a trailing newline") << "/f.glb\n" << "ok";
    }

    void unsafe_refused() {
        QFETCH(QString, path);
        QFETCH(QString, id);
        const QString url = cdn(path);
        // An empty save_to is how get_info() reports a refusal; aio_download() reports the same
        // one as an empty path.
        QVERIFY(AssetManager::inst()->get_info(url, id, AssetManager::MODEL).save_to.isEmpty());
        const QString got = QCoro::waitFor(AssetManager::inst()->aio_download(url, id, AssetManager::MODEL));
        QCOMPARE(got, QString());
        // Counts requests to any path, since a malformed URL might reach the service under a path
        // other than the one written here.
        QCOMPARE(_fake.requests().size(), 0);
        // The folder may have been made, but must then be empty. Without NoDotAndDotDot the
        // entries . and .. would count as content.
        QVERIFY(!QDir(vx::data_path("model")).exists()
                || QDir(vx::data_path("model")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
    }

    // The converted form is what goes on the wire, and the file holds the body as sent.
    void download_stores_file() {
        const QByteArray body = blob(4000, 'a');
        serve("/img/a.png", fake::Reply::raw(body, "image/webp"));
        const QString path = QCoro::waitFor(AssetManager::inst()->aio_download(
            cdn("/img/a.png?v=2"), "t.1", AssetManager::INPUT_IMG));
        QCOMPARE(relative(path), QStringLiteral("input_img/t_1.webp"));
        QCOMPARE(read_all(path), body);
        const auto requests = _fake.requests_to(cdn_path("/img/a.png"));
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].query.queryItemValue("v"), QStringLiteral("2"));
        // Slash and comma may be percent-encoded on the wire; full decoding makes the comparison
        // independent of that.
        QCOMPARE(requests[0].query.queryItemValue("x-oss-process", QUrl::FullyDecoded),
                 QStringLiteral("image/format,webp"));
        // identity asks the server not to compress. The next test covers a server that compresses
        // all the same.
        QCOMPARE(requests[0].header("accept-encoding"), QByteArray("identity"));
    }

    // A compressed transfer is decoded before it is written.
    void compressed_transfer_decoded_data() {
        QTest::addColumn<int>("encoding");
        QTest::newRow("gzip") << int(fake::Reply::Encoding::gzip);
        QTest::newRow("deflate") << int(fake::Reply::Encoding::deflate);
        QTest::newRow("br") << int(fake::Reply::Encoding::br);
    }

    void compressed_transfer_decoded() {
        QFETCH(int, encoding);
        // 12000 bytes of one repeated word shrink a lot, so a file stored without decoding would
        // differ in both size and content.
        const QByteArray body = QByteArray("glTF").repeated(3000);
        serve("/m/model.glb",
              fake::Reply::raw(body, "model/gltf-binary").with_encoding(fake::Reply::Encoding(encoding)));
        const QString path = QCoro::waitFor(AssetManager::inst()->aio_download(
            cdn("/m/model.glb"), "task-z", AssetManager::MODEL));
        QVERIFY(!path.isEmpty());
        QCOMPARE(read_all(path), body);
    }

    // Two calls for the same file while it downloads share one request and one path; a private
    // instance keeps its own table.
    void shared_in_flight() {
        const QByteArray body = blob(5000, 'b');
        // The held reply keeps the download open until release_held(), so the second call is
        // certain to come while the first is under way.
        serve("/m/shared.glb", fake::Reply::held(fake::Reply::raw(body, "model/gltf-binary")));
        QObject owner;
        auto log1 = std::make_shared<ProgressLog>();
        auto log2 = std::make_shared<ProgressLog>();
        AssetManager* shared = AssetManager::inst();
        // A QCoro task starts running when it is called, not when it is awaited, so both calls are
        // already under way before the first waitFor.
        auto first = shared->aio_download(cdn("/m/shared.glb"), "s1", AssetManager::MODEL,
                                          listen(&owner, log1));
        auto second = shared->aio_download(cdn("/m/shared.glb"), "s1", AssetManager::MODEL,
                                           listen(&owner, log2));
        QTRY_COMPARE(_fake.held_count(), 1);
        // Counts downloads, not callers: two calls wait on one entry.
        QCOMPARE(shared->in_flight_count(), 1);

        AssetManager mine;
        // A separate in-flight table but the same data directory, which is why its request is its
        // own while its path equals the shared one.
        auto third = mine.aio_download(cdn("/m/shared.glb"), "s1", AssetManager::MODEL);
        QTRY_COMPARE(_fake.held_count(), 2);

        QCOMPARE(_fake.release_held(), 2);
        const QString a = QCoro::waitFor(first);
        const QString b = QCoro::waitFor(second);
        const QString c = QCoro::waitFor(third);
        QVERIFY(!a.isEmpty());
        QCOMPARE(b, a);
        QCOMPARE(c, a);
        QCOMPARE(read_all(a), body);
        // One request for the two calls on the shared manager and one for the private instance.
        QCOMPARE(_fake.requests_to(cdn_path("/m/shared.glb")).size(), 2);
        QCOMPARE(shared->in_flight_count(), 0);
        QCOMPARE(mine.in_flight_count(), 0);
        // Both listeners saw the one shared request to its end.
        for (const auto& log : {log1, log2}) {
            QVERIFY(log->calls > 0);
            // The last report carries the full size on both sides, 5000 of 5000, and it reaches
            // the caller that joined as well as the one that started the download.
            QCOMPARE(log->last_received, qint64(body.size()));
            QCOMPARE(log->last_total, qint64(body.size()));
        }
    }

    // Another address for a file that is downloading (a record whose picture changed) does not
    // join that download: it waits for it and then fetches its own over it.
    void other_address_same_file() {
        const QByteArray old_body = blob(3000, 'o');
        const QByteArray new_body = blob(4000, 'n');
        serve("/c/old.webp", fake::Reply::held(fake::Reply::raw(old_body, "image/webp")));
        serve("/c/new.webp", fake::Reply::raw(new_body, "image/webp"));
        AssetManager* shared = AssetManager::inst();
        auto first = shared->aio_download(cdn("/c/old.webp"), "t1", AssetManager::COVER);
        QTRY_COMPARE(_fake.held_count(), 1);
        // Same id and type, so the target file is the same; only the address differs, and joining
        // the first download would return the old picture.
        auto second = shared->aio_download(cdn("/c/new.webp"), "t1", AssetManager::COVER);
        QCOMPARE(_fake.requests_to(cdn_path("/c/new.webp")).size(), 0); // waits its turn
        QCOMPARE(_fake.release_held(), 1);
        const QString a = QCoro::waitFor(first);
        const QString b = QCoro::waitFor(second);
        QCOMPARE(b, a);
        QCOMPARE(_fake.requests_to(cdn_path("/c/new.webp")).size(), 1);
        // When the second call gets its turn, the 3000-byte old body is already in place and large
        // enough to count as intact. It must still be replaced, because it came from another
        // address.
        QCOMPARE(read_all(b), new_body);
    }

    // An intact file answers at once without a request; a small one is fetched again.
    void present_file_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("requests");
        QTest::newRow("999 bytes: corrupted") << 999 << 1;
        QTest::newRow("1000 bytes: intact") << 1000 << 0;
    }

    void present_file() {
        QFETCH(int, size);
        QFETCH(int, requests);
        const QByteArray served = blob(3000, 'c');
        serve("/icons/i.png", fake::Reply::raw(served, "image/png"));
        const QString url = cdn("/icons/i.png");
        // get_info() gives the target path without sending a request, so a file can be put there
        // beforehand.
        const QString target = AssetManager::inst()->get_info(url, "n1", AssetManager::ICON).save_to;
        const QByteArray present = blob(size, 'p');
        // Only the file itself is written, with no _url file beside it; at 1000 bytes it is
        // accepted nevertheless. The seed differs from that of the served body, so the content
        // shows which one was kept.
        write_file(target, present);

        auto log = std::make_shared<ProgressLog>();
        QObject owner;
        auto task = AssetManager::inst()->aio_download(url, "n1", AssetManager::ICON, listen(&owner, log));
        if (requests == 0) QVERIFY(task.isReady());   // straight from disk, no wait
        const QString path = QCoro::waitFor(task);
        QCOMPARE(path, target);
        QCOMPARE(_fake.requests_to(cdn_path("/icons/i.png")).size(), requests);
        QCOMPARE(read_all(path), requests ? served : present);
        // A file answered from disk sends no progress report at all, so a caller cannot rely on
        // one to learn that it is done.
        if (requests == 0) QCOMPARE(log->calls, 0);
    }

    // A failed or cut-off download stores nothing: no file at the target (or the old one left
    // as it was) and no temporary file beside it.
    void failed_download_data() {
        QTest::addColumn<fake::Reply>("reply");
        QTest::addColumn<bool>("old_file");
        // The bodies here and the cut at 1500 bytes are all above the 1000-byte limit, so a size
        // check alone would take the leftovers for an intact file.
        const QByteArray big = blob(3000, 'e');
        QTest::newRow("http error") << fake::Reply::http_error(500, big) << false;
        QTest::newRow("http error keeps old file") << fake::Reply::http_error(404, big) << true;
        QTest::newRow("connection dropped") << fake::Reply::dropped() << false;
        QTest::newRow("body cut off mid-transfer")
            << fake::Reply::raw(big, "model/gltf-binary").with_cut_after(1500) << false;
        // Reported complete but shorter than its announced length (a chunked body that also
        // carries a Content-Length, which the transfer never delivers).
        const QByteArray chunked = QByteArray::number(1500, 16) + "\r\n" + big.left(1500) + "\r\n0\r\n\r\n";
        // 1500 is 5dc in hex, so the framed body is 3 + 2 + 1500 + 7 = 1512 bytes and decodes to
        // 1500. The closing zero chunk ends the transfer without a network error, leaving the
        // length as the only sign of trouble.
        QTest::newRow("shorter than announced")
            << fake::Reply::raw(chunked, "model/gltf-binary").with_header("Transfer-Encoding", "chunked") << false;
        fake::Reply cut = fake::Reply::raw(big, "model/gltf-binary");
        cut.wrong_encoding = "gzip";   // labelled compressed, but not: the body does not decode
        QTest::newRow("undecodable body") << cut << false;
    }

    void failed_download() {
        QFETCH(fake::Reply, reply);
        QFETCH(bool, old_file);
        serve("/m/broken.glb", reply);
        const QString url = cdn("/m/broken.glb");
        const QString target = AssetManager::inst()->get_info(url, "b1", AssetManager::MODEL).save_to;
        // 500 bytes is below the intact limit, so the old file does not stop the request from
        // being sent. A file of 1000 bytes or more would be returned from disk and the failure
        // never reached.
        const QByteArray old = blob(500, 'o');
        if (old_file) write_file(target, old);

        const QString path = QCoro::waitFor(AssetManager::inst()->aio_download(url, "b1", AssetManager::MODEL));
        QCOMPARE(path, QString());
        QCOMPARE(QFileInfo::exists(target), old_file);
        if (old_file) QCOMPARE(read_all(target), old);
        // Hidden files are listed too, so that a temporary file whose name starts with a dot is
        // noticed.
        const QStringList entries = QDir(QFileInfo(target).absolutePath())
                                        .entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(entries, old_file ? QStringList{QFileInfo(target).fileName()} : QStringList{});
    }

    // Retrying: failures are tried again (a quick clock stands in for the 2 s waits) up to the
    // number of attempts; a caller that stops wanting the file ends the tries at once.
    void download_retrying_data() {
        QTest::addColumn<int>("failures");
        QTest::addColumn<int>("wanted_for"); // downloads after which the caller gives up; -1 never
        // Whether a path is returned. In the last row the body does arrive, yet the caller no
        // longer wants it and gets an empty path.
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("requests");
        QTest::newRow("first try") << 0 << -1 << true << 1;
        QTest::newRow("third try") << 2 << -1 << true << 3;
        // Three attempts are the limit: after three failures no fourth request follows, although
        // the good reply is next in line.
        QTest::newRow("three failures") << 3 << -1 << false << 3;
        QTest::newRow("given up after one failure") << 3 << 1 << false << 1;
        QTest::newRow("given up as the file arrives") << 0 << 1 << false << 1;
    }
    void download_retrying() {
        QFETCH(int, failures);
        QFETCH(int, wanted_for);
        QFETCH(bool, stored);
        QFETCH(int, requests);
        // Replaces the waits between attempts. The requested seconds are ignored, but the
        // coroutine still suspends briefly, as a real wait would.
        TaskInfo::set_sleeper([](double) -> QCoro::Task<> { co_await QCoro::sleepFor(std::chrono::milliseconds(1)); });
        // A failed QCOMPARE returns from the test at once; the guard restores the sleeper on that
        // way out too, so later cases do not inherit it.
        const auto restore = qScopeGuard([] { TaskInfo::set_sleeper(nullptr); });
        serve("/img/r.png", fake::Reply::raw(blob(2000, 'r'), "image/webp"));
        // With failures = 2 the first two requests get a 503 and the third falls through to the
        // image scripted above.
        if (failures > 0) serve("/img/r.png", fake::Reply::http_error(503), failures); // newest first
        int asked = 0;
        const QString path = QCoro::waitFor(AssetManager::inst()->download_retrying(
            cdn("/img/r.png"), "r1", AssetManager::COVER, [&] {
                ++asked;
                // Decides by the requests the service has seen: with wanted_for = 1 it holds while
                // there are none and fails after the first.
                return wanted_for < 0 || int(_fake.requests_to(cdn_path("/img/r.png")).size()) < wanted_for;
            }));
        QCOMPARE(!path.isEmpty(), stored);
        QCOMPARE(int(_fake.requests_to(cdn_path("/img/r.png")).size()), requests);
        // The predicate is consulted even when the first attempt succeeds.
        QVERIFY(asked > 0);
    }

    // What a kill mid-write leaves is a temporary file beside the target; it never counts as the
    // file, and the next call downloads and replaces properly.
    void stale_temp_file_ignored() {
        const QByteArray body = blob(2500, 'f');
        serve("/m/k.glb", fake::Reply::raw(body, "model/gltf-binary"));
        const QString url = cdn("/m/k.glb");
        const QString target = AssetManager::inst()->get_info(url, "k1", AssetManager::MODEL).save_to;
        // At 2000 bytes the leftover is large enough to pass for an intact file, so only its name
        // keeps it from being used.
        write_file(target + ".Xa12Bc", blob(2000, 'x'));   // the cut-off body of a killed run

        const QString path = QCoro::waitFor(AssetManager::inst()->aio_download(url, "k1", AssetManager::MODEL));
        QCOMPARE(path, target);
        QCOMPARE(_fake.requests_to(cdn_path("/m/k.glb")).size(), 1);
        QCOMPARE(read_all(target), body);
    }

    // A kill in the middle of real downloads leaves every file under its own name whole; the
    // one being written is absent or complete, and the next start fetches what is missing.
    void killed_mid_download_leaves_whole_files_data() {
        QTest::addColumn<int>("delay_us");
        // The delays move the kill to different depths of the write, from its first sign to 3 ms
        // later.
        for (const int us : {0, 300, 3000})
            QTest::newRow(qPrintable(QStringLiteral("%1 us into a write").arg(us))) << us;
    }

    void killed_mid_download_leaves_whole_files() {
        QFETCH(int, delay_us);
        const QByteArray body = big_model();
        serve("/m/big.glb", fake::Reply::raw(body, "model/gltf-binary"));
        const QString url = cdn("/m/big.glb");
        const QString folder = vx::data_path("model");
        // The child would only make this folder with its first download, but the helper is given
        // it before the child starts.
        QVERIFY(QDir().mkpath(folder));
        // The two arguments become argv[2] and argv[3] of download_child. The child works in this
        // test's data directory, so what it leaves can be inspected here.
        const auto child = quorb::test::kill_child_mid_write({_data->path(), url}, folder, 1, delay_us);
        // A kill that fell between two writes would prove nothing, so it counts as a failure.
        QVERIFY(child.killed_mid_write);
        // The filter takes names that end in .glb; a temporary file such as k2.glb.Xa12Bc is left
        // out.
        const QStringList models = QDir(folder).entryList({"*.glb"}, QDir::Files);
        QVERIFY(models.size() >= 1);
        // Compared inside QVERIFY2 so that a failure names the file concerned.
        for (const QString& name : models) QVERIFY2(read_all(folder + "/" + name) == body, qPrintable(name));
        // What the kill cut short is fetched again, whole.
        const int next = int(models.size()) + 1;
        const QString path = QCoro::waitFor(
            AssetManager::inst()->aio_download(url, QStringLiteral("k%1").arg(next), AssetManager::MODEL));
        QCOMPARE(read_all(path), body);
    }

    void progress_listeners() {
        const QByteArray body = blob(200000, 'g');
        serve("/v/p.mp4", fake::Reply::raw(body, "video/mp4"));
        auto alive = std::make_shared<ProgressLog>();
        auto freed = std::make_shared<ProgressLog>();
        QObject owner;
        auto* gone = new QObject;
        // The listener is made while its owner lives and used after the owner is gone, so the
        // manager has to notice the deletion through the Progress value itself.
        AssetManager::Progress freed_listener = listen(gone, freed);
        delete gone;   // freed before the call: not connected; the download still runs

        auto first = AssetManager::inst()->aio_download(cdn("/v/p.mp4"), "p1",
                                                        AssetManager::RECOMMEND_VIDEO, listen(&owner, alive));
        // Joins the first download. A dead listener must neither end the shared transfer nor
        // silence the living one.
        auto second = AssetManager::inst()->aio_download(cdn("/v/p.mp4"), "p1",
                                                         AssetManager::RECOMMEND_VIDEO, freed_listener);
        QVERIFY(!QCoro::waitFor(first).isEmpty());
        QVERIFY(!QCoro::waitFor(second).isEmpty());
        // How many reports come depends on how the transfer is split into reads, so only the last
        // one has fixed values.
        QVERIFY(alive->calls >= 1);
        QCOMPARE(alive->last_received, qint64(body.size()));
        QCOMPARE(alive->last_total, qint64(body.size()));
        QCOMPARE(freed->calls, 0);
    }

    // A private cache freed while its downloads wait: every waiting call ends, with no path,
    // and nothing touches the freed object.
    void owner_freed_mid_download() {
        serve("/m/o.glb", fake::Reply::held(fake::Reply::raw(blob(3000, 'h'), "model/gltf-binary")));
        auto* mine = new AssetManager;
        auto first = mine->aio_download(cdn("/m/o.glb"), "o1", AssetManager::MODEL);
        auto second = mine->aio_download(cdn("/m/o.glb"), "o1", AssetManager::MODEL);
        QTRY_COMPARE(_fake.held_count(), 1);
        // Both calls are suspended inside this object at this point; when they resume they may not
        // use its members and have to end with an empty path.
        delete mine;
        // Released only after the deletion, so that a late answer meets the freed owner. The count
        // is not checked, since the request may have ended along with it.
        _fake.release_held();
        QCOMPARE(QCoro::waitFor(first), QString());
        QCOMPARE(QCoro::waitFor(second), QString());
    }

    void save_image_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("id");
        // Relative to the data directory; empty means the save is refused.
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("scene photo as jpeg")
            << int(AssetManager::MY_TASK_COVER) << "photo_1700000000" << "my_task_cover/photo_1700000000.jpg"
            << QByteArray("jpeg");
        QTest::newRow("biped cover folder")
            << int(AssetManager::ANIM_BIPED_COVER) << "c.1" << "anim/biped/c_1.png" << QByteArray("png");
        QTest::newRow("other types as png")
            << int(AssetManager::GALLERY) << "g1" << "gallery/g1.png" << QByteArray("png");
        QTest::newRow("unsafe id") << int(AssetManager::GALLERY) << "/abs" << "" << QByteArray();
    }

    void save_image() {
        QFETCH(int, type);
        QFETCH(QString, id);
        QFETCH(QString, expected);
        QFETCH(QByteArray, format);
        // Unequal sides reveal a swapped width and height, and the alpha channel is one that JPEG
        // cannot store.
        QImage image(40, 30, QImage::Format_RGBA8888);
        image.fill(QColor(200, 100, 50));
        AssetManager* cache = AssetManager::inst();
        const auto asset_type = AssetManager::AssetType(type);
        // Puts a file at the target first, so the checks below fail if saving keeps what is there.
        // The refused row has no target and skips this.
        if (!expected.isEmpty()) write_file(vx::data_path(expected), "old");   // replaced
        const QString path = cache->save_image(image, id, asset_type);
        if (expected.isEmpty()) {
            QCOMPARE(path, QString());
            return;
        }
        QCOMPARE(relative(path), expected);
        QImageReader reader(path);
        // Qt confirms the format from the file's data, so PNG bytes saved under a .jpg name would
        // show up here.
        QCOMPARE(reader.format(), format);
        QCOMPARE(reader.read().size(), QSize(40, 30));
        // A null image is refused with an empty path even though the id and type have just worked.
        QCOMPARE(cache->save_image(QImage(), id, asset_type), QString());
    }
};

QUORB_TEST_MAIN_WITH_CHILD(TestAssetManager, download_child)
#include "tst_asset_manager.moc"
