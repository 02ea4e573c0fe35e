// test-label: unit
#include "addons/modal/vx_modal.h"
#include "engine/vx_translations.h"
#include "platform/image_picker/image_file_chooser.h"
#include "platform/image_picker/phone_picker_plugins.h"
#include "platform/image_picker/photo_library.h"
#include "platform/image_picker/recording_picker_plugins.h"
#include "prefab/img_picker_handler.h"
#include "scripts/env.h"
#include "test_support.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QSignalSpy>
#include <QtEndian>
#include <QtTest>
#include <zlib.h>

using namespace quorb::test;

namespace {

// Saves through an in-memory buffer, so no file is needed. The result of save() is not passed on:
// a format Qt has no writer for yields an empty array, so the webp rows depend on the WebP image
// plugin being present at run time.
QByteArray encode(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// One flat colour compresses to very little, so even 7680x4320, about 133 MB as RGB32 in memory,
// becomes a file small enough to pass the byte limit, and a row built on it tests dimensions
// alone.
QByteArray picture(int w, int h, const char* format = "png") {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    return encode(image, format);
}

// Builds one PNG chunk: a big-endian length that counts the data only, the four-letter type, the
// data, then a CRC. An empty IEND thus comes to 12 bytes: a zero length, the type and the CRC.
QByteArray chunk(const char* type, const QByteArray& data) {
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), out.data());
    const QByteArray body = QByteArray(type) + data;
    out += body;
    QByteArray crc(4, '\0');
    // The CRC runs over type and data but not over the length. With a wrong one the decoder could
    // refuse the file for damage, and the tests would no longer show that the declared size was
    // the reason.
    qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))), crc.data());
    return out + crc;
}

// A PNG of a few hundred bytes whose header declares w x h pixels: decoded, it would need
// w * h * 4 bytes.
QByteArray declared_png(quint32 w, quint32 h) {
    // IHDR is always 13 bytes: width at 0, height at 4, depth at 8, colour type at 9. The last
    // three stay zero, which selects the standard compression and filtering and no interlacing.
    QByteArray ihdr(13, '\0');
    qToBigEndian<quint32>(w, ihdr.data());
    qToBigEndian<quint32>(h, ihdr.data() + 4);
    ihdr[8] = 8;  // bit depth
    ihdr[9] = 2;  // RGB
    QByteArray row(64, '\0');
    QByteArray deflated(128, '\0');
    // compress() reads len as the room available and overwrites it with the length written. The
    // array is then cut to that length, so that the chunk's length and CRC cover the stream and
    // not the unused tail.
    uLongf len = uLongf(deflated.size());
    compress(reinterpret_cast<Bytef*>(deflated.data()), &len, reinterpret_cast<const Bytef*>(row.constData()), uLong(row.size()));
    deflated.resize(int(len));
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", deflated) + chunk("IEND", {});
}

// Creates or truncates the file, so repeated rounds may reuse a name. The parent directory must
// exist already. The file is closed on return, before the caller uses the path, which lets the
// call sit directly inside chooser->answer(...).
QString write_file(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// The handler's signals and the modal layer's toasts of one scenario.
struct Watch {
    // The spies attach to the handler that inst() returns at construction, so build a Watch after
    // ImgPickerHandler::reset(), not before it. Otherwise it stays tied to the earlier handler and
    // misses what the new one emits.
    QSignalSpy complete{ImgPickerHandler::inst(), &ImgPickerHandler::on_complete};
    QSignalSpy error{ImgPickerHandler::inst(), &ImgPickerHandler::on_error};
    QSignalSpy saved{ImgPickerHandler::inst(), &ImgPickerHandler::on_img_loaded};
    QStringList errors() const {
        QStringList out;
        for (const auto& args : error) out << args.at(0).toString();
        return out;
    }
    // The signal's first argument is a list of maps, one per picture; this reads the first picture
    // of the latest completion. Each value() step falls back to an empty variant, so an empty list
    // or a missing key gives an empty string and not a crash.
    QString ext() const { return complete.isEmpty() ? QString() : complete.last().at(0).toList().value(0).toMap().value("ext").toString(); }
    QByteArray data() const { return complete.isEmpty() ? QByteArray() : complete.last().at(0).toList().value(0).toMap().value("data").toByteArray(); }
};

} // namespace

// The platform, the plugins, the chooser, the library, the handler and the modal layer are shared
// by the whole process. Tests install their recording objects there and keep raw pointers to drive
// them. Where a test registers plugins, it does so first, then resets the handler, then builds its
// Watch. Any further global a test changes needs restoring in cleanup().
class TestImgPicker : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { VxTranslations::load("en"); }
    void init() {
        PickerPlugins::clear();
        ImgPickerHandler::reset();
        VxModal::reset();
    }
    // Runs after every test and data row, also when a failed QCOMPARE has left the function early,
    // so a platform such as IOS cannot leak into the next test.
    void cleanup() {
        Env::PLATFORM = DevicePlatform::OTHERS;
        PickerPlugins::clear();
        ImageFileChooser::install(nullptr);
        PhotoLibrary::install(nullptr);
        ImgPickerHandler::reset();
        VxModal::reset();
    }

    void validation_data();
    void validation();
    void declared_size_is_tested_before_decoding();
    void local_use_skips_dimensions_not_decoding();

    void desktop_routes_through_the_file_chooser();
    void android_routes_through_its_plugin();
    void apple_routes_through_picker_camera_and_resizer();
    void saving_to_the_photo_library();
    void desktop_library_never_overwrites();
    void picks_reach_their_requester_only();
};

// Some rows break two rules and so fix their order. 7681x100 is also far beyond 6:1 yet must
// report the width, and 31x500 is about 16 times as high as wide yet must report the small side:
// size limits come before the ratio. The ratio bound itself is inclusive, so 600x100 passes and
// 601x100 does not.
void TestImgPicker::validation_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("decoded_as");

    const QString large = ImgPickerHandler::TOO_LARGE_DIMENSIONS;
    const QString small = ImgPickerHandler::TOO_SMALL_DIMENSIONS;
    const QString ratio = ImgPickerHandler::BAD_RATIO;
    QTest::newRow("largest size passes") << picture(7680, 4320) << "png" << "" << "png";
    QTest::newRow("one column too wide") << picture(7681, 100) << "png" << large << "";
    QTest::newRow("portrait 4320x7680 is not swapped") << picture(4320, 7680) << "png" << large << "";
    QTest::newRow("32 px sides pass") << picture(32, 32) << "png" << "" << "png";
    QTest::newRow("31 px side") << picture(31, 500) << "png" << small << "";
    QTest::newRow("ratio exactly 6:1") << picture(600, 100) << "png" << "" << "png";
    QTest::newRow("ratio above 6:1") << picture(601, 100) << "png" << ratio << "";
    QTest::newRow("ratio below 1:6") << picture(100, 601) << "png" << ratio << "";
    QTest::newRow("empty") << QByteArray() << "png" << ImgPickerHandler::NO_IMAGE_DATA << "";
    // The bytes are no image at all, so getting the file-size error shows that the byte count is
    // tested before the content.
    QTest::newRow("over the size limit") << QByteArray(ImgPickerHandler::SIZE_LIMIT + 1, 'x') << "png"
                                         << ImgPickerHandler::TOO_LARGE_FILE << "";
    QTest::newRow("corrupt") << QByteArray(4096, '\x5a') << "png" << ImgPickerHandler::UNSUPPORTED << "";
    // A known extension picks the decoder and nothing else is tried, so JPEG bytes named png are
    // refused. Only an unknown extension, as in the heic row, falls back to trying the formats in
    // turn.
    QTest::newRow("decoded by the given extension") << picture(64, 64, "jpg") << "png" << ImgPickerHandler::UNSUPPORTED << "";
    QTest::newRow("jpeg by its extension") << picture(64, 64, "jpg") << "jpeg" << "" << "jpeg";
    // The extension is matched without regard to case and comes back in lower case.
    QTest::newRow("webp by its extension") << picture(64, 64, "webp") << "WEBP" << "" << "webp";
    QTest::newRow("unknown extension tries png, jpeg, webp") << picture(64, 64, "webp") << "heic" << "" << "webp";
    QTest::newRow("declared 60000 x 60000") << declared_png(60000, 60000) << "png" << large << "";
}

void TestImgPicker::validation() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, ext);
    QFETCH(QString, error);
    QFETCH(QString, decoded_as);
    const auto check = ImgPickerHandler::check_image(bytes, ext);
    QCOMPARE(check.error, error);
    // A refused image has an empty extension, so callers cannot take a format from a failed check.
    QCOMPARE(check.ext, decoded_as);
}

void TestImgPicker::declared_size_is_tested_before_decoding() {
    // 20000 x 20000 would take 1.6 GB decoded; the header alone refuses it, long before a decode
    // could start (a decode attempt of that size takes far longer).
    const QByteArray bomb = declared_png(20000, 20000);
    // The file must stay tiny, so that the refusal can only come from the declared dimensions and
    // not from the byte limit.
    QVERIFY(bomb.size() < 1000);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(ImgPickerHandler::check_image(bomb, "png").error, ImgPickerHandler::TOO_LARGE_DIMENSIONS);
    QVERIFY(timer.elapsed() < 500);
    // Without the dimension rules the same file is still refused, undecoded.
    QCOMPARE(ImgPickerHandler::check_image(bomb, "png", false).error, ImgPickerHandler::UNSUPPORTED);
}

// With the third argument false, a 10:1 picture and one of 8x8 pass although both break the
// dimension rules, while empty or undecodable bytes are still refused with the usual errors.
void TestImgPicker::local_use_skips_dimensions_not_decoding() {
    QCOMPARE(ImgPickerHandler::check_image(picture(1000, 100), "png", false).error, QString());
    QCOMPARE(ImgPickerHandler::check_image(picture(8, 8), "png", false).error, QString());
    QCOMPARE(ImgPickerHandler::check_image(QByteArray(), "png", false).error, ImgPickerHandler::NO_IMAGE_DATA);
    QCOMPARE(ImgPickerHandler::check_image(QByteArray(3000, 'x'), "png", false).error, ImgPickerHandler::UNSUPPORTED);
}

void TestImgPicker::desktop_routes_through_the_file_chooser() {
    ScopedDataDir dir;
    // Ownership passes to the chooser's install(); the raw pointer is kept only to count opens and
    // to play the user's answers.
    auto* chooser = new RecordingImageFileChooser;
    ImageFileChooser::install(std::unique_ptr<ImageFileChooser>(chooser));
    for (DevicePlatform platform : {DevicePlatform::OTHERS, DevicePlatform::WINDOWS, DevicePlatform::MAC}) {
        Env::PLATFORM = platform;
        ImgPickerHandler::reset();
        VxModal::reset();
        chooser->opens = 0;
        Watch watch;
        ImgPickerHandler::inst()->on_gallery();
        QCOMPARE(chooser->opens, 1);
        chooser->cancel();
        QCOMPARE(quorb::test::shown_toast_keys(), QStringList());
        QCOMPARE(watch.complete.size() + watch.error.size(), 0);

        // A chosen picture is validated by its extension.
        ImgPickerHandler::inst()->on_gallery();
        const QByteArray jpeg = picture(300, 200, "jpg");
        // The upper-case extension must come out as "jpg", and the data must be the file's own
        // bytes, not a re-encoded copy.
        chooser->answer(write_file(dir.file("photo.JPG"), jpeg));
        QCOMPARE(watch.complete.size(), 1);
        QCOMPARE(watch.ext(), QString("jpg"));
        QCOMPARE(watch.data(), jpeg);

        if (platform == DevicePlatform::MAC) continue; // its camera is the camera plugin's
        ImgPickerHandler::inst()->on_camera();
        // Two gallery picks, one cancelled and one answered, and now the camera, which on these
        // platforms opens the same chooser.
        QCOMPARE(chooser->opens, 3);
        chooser->answer(dir.file("missing.png"));
        ImgPickerHandler::inst()->on_camera();
        chooser->answer(write_file(dir.file("empty.png"), {}));
        QFile big(dir.file("big.png"));
        big.open(QIODevice::WriteOnly);
        // resize() makes a file one byte over the limit without building its content in memory.
        big.resize(ImgPickerHandler::SIZE_LIMIT + 1);
        big.close();
        ImgPickerHandler::inst()->on_camera();
        chooser->answer(big.fileName());
        const QStringList expected{"file not exist", "can not read the file", ImgPickerHandler::TOO_LARGE_FILE};
        QCOMPARE(watch.errors(), expected);
        // Each failure is both signalled and toasted, once and in the same order. The cancel and
        // the successful pick before them add nothing.
        QCOMPARE(quorb::test::shown_toast_keys(), expected);
        // An answer with no pick open reaches nothing.
        chooser->answer(dir.file("photo.JPG"));
        QCOMPARE(watch.complete.size(), 1);
    }
}

void TestImgPicker::android_routes_through_its_plugin() {
    Env::PLATFORM = DevicePlatform::ANDROID;
    {
        Watch watch;
        ImgPickerHandler::inst()->on_gallery();
        QCOMPARE(watch.errors(), QStringList{"android Image picker is not enabled"});
        QCOMPARE(quorb::test::shown_toast_keys(), QStringList{"android Image picker is not enabled"});
    }
    auto* android = new RecordingAndroidImagePicker;
    PickerPlugins::register_plugin(PickerPlugins::ANDROID_IMAGE_PICKER, std::unique_ptr<QObject>(android));
    ImgPickerHandler::reset();
    VxModal::reset();
    Watch watch;
    ImgPickerHandler::inst()->on_gallery(true);
    ImgPickerHandler::inst()->on_camera();
    QCOMPARE(android->gallery_requests, 1);
    QCOMPARE(android->camera_requests, 1);

    const QByteArray jpeg = picture(200, 200, "jpg");
    // The picture is found under the key "0"; "name" is not taken for one. The next emission has
    // only "name" and must therefore end as missing image data.
    emit android->image_request_completed({{"name", "x"}, {"0", jpeg}});
    QCOMPARE(watch.ext(), QString("jpg"));
    emit android->image_request_completed({{"name", "x"}});
    emit android->permission_not_granted_by_user("CAMERA");
    emit android->error("plugin broke");
    QCOMPARE(watch.errors(), (QStringList{"No image data received", "Permission deny: CAMERA", "plugin broke"}));
    QCOMPARE(quorb::test::shown_toast_keys().size(), 3);
    // The signal carries the plain English text, while the toast carries the translated one.
    QCOMPARE(quorb::test::shown_toast_keys().at(1), qtTrId("LOC_PERMISSION_DENY_WITH_PARAM").arg("CAMERA"));
    // Needed beside the comparison above: if the translation were missing, qtTrId() would return
    // the bare id on both sides and they would still match, but without the word CAMERA.
    QVERIFY(quorb::test::shown_toast_keys().at(1).contains("CAMERA"));
}

void TestImgPicker::apple_routes_through_picker_camera_and_resizer() {
    ScopedDataDir dir;
    Env::PLATFORM = DevicePlatform::IOS;
    {
        Watch watch;
        ImgPickerHandler::inst()->on_gallery();
        ImgPickerHandler::inst()->on_camera();
        QCOMPARE(watch.errors(), (QStringList{"Image picker is not enabled", "Camera is not enabled"}));
    }
    auto* picker = new RecordingPhotoPicker;
    auto* camera = new RecordingCamera;
    auto* resizer = new RecordingImageResizer;
    PickerPlugins::register_plugin(PickerPlugins::PHOTO_PICKER, std::unique_ptr<QObject>(picker));
    PickerPlugins::register_plugin(PickerPlugins::CAMERA, std::unique_ptr<QObject>(camera));
    PickerPlugins::register_plugin(PickerPlugins::IMAGE_RESIZER, std::unique_ptr<QObject>(resizer));
    ImgPickerHandler::reset();
    VxModal::reset();
    Watch watch;

    // A local gallery pick: no resizer, handed on as it is.
    ImgPickerHandler::inst()->on_gallery(true);
    QCOMPARE(picker->picks, 1);
    QCOMPARE(VxModal::inst()->loading_shows(), 1);
    // At 14:1 this picture breaks the ratio rule, so its arrival shows that a local pick skips the
    // dimension rules.
    const QByteArray wide = picture(1400, 100, "png");
    emit picker->picker_done(write_file(dir.file("wide.png"), wide));
    QVERIFY(!VxModal::inst()->is_loading());
    QCOMPARE(resizer->calls, 0);
    QCOMPARE(watch.data(), wide);

    // The camera after it: resized and validated (its result is the resizer's PNG).
    ImgPickerHandler::inst()->on_camera();
    QCOMPARE(camera->picks, 1);
    // The flag from the local gallery pick must not survive into the camera pick, or the photo
    // would skip the resizer and the dimension rules.
    QVERIFY(!ImgPickerHandler::inst()->is_local_use);
    const QByteArray resized = picture(400, 300, "png");
    resizer->result = [&](const QByteArray&) { return resized; };
    emit camera->camera_done(write_file(dir.file("cam.heic"), picture(800, 600, "jpg")));
    QCOMPARE(resizer->calls, 1);
    QCOMPARE(resizer->last_box, 2048);
    QCOMPARE(watch.data(), resized);
    QCOMPARE(watch.ext(), QString("png"));

    // A resizer that cannot: the bytes as read, as JPEG; a PNG then fails to decode.
    resizer->result = nullptr;
    ImgPickerHandler::inst()->on_gallery();
    emit picker->picker_done(write_file(dir.file("p.png"), picture(300, 300, "png")));
    ImgPickerHandler::inst()->on_gallery();
    emit picker->picker_done(write_file(dir.file("empty.jpg"), {}));
    // Three errors from two picks: the PNG read as JPEG gives the first, and the empty file gives
    // both others. The count of 3 checked further down therefore means that nothing was added.
    QCOMPARE(watch.errors(), (QStringList{ImgPickerHandler::UNSUPPORTED, "image is invalide", ImgPickerHandler::NO_IMAGE_DATA}));

    // Refusals, errors and cancels take the overlay down without a failure signal.
    VxModal::inst()->clear_records();
    ImgPickerHandler::inst()->on_gallery();
    emit picker->picker_permission_error(1);
    ImgPickerHandler::inst()->on_camera();
    emit camera->camera_error("broken");
    ImgPickerHandler::inst()->on_camera();
    emit camera->camera_cancel();
    // Polls, since the overlay may come down only after the event loop has run. Of the three
    // endings, only the permission refusal shows a toast.
    QTRY_VERIFY(!VxModal::inst()->is_loading());
    QCOMPARE(quorb::test::shown_toast_keys(), QStringList{"LOC_PERMISSION_DENY"});
    QCOMPARE(watch.error.size(), 3);

    // macOS without a picker plugin chooses a file.
    Env::PLATFORM = DevicePlatform::MAC;
    // Registering null takes the picker away again, leaving the file chooser as the gallery's
    // route.
    PickerPlugins::register_plugin(PickerPlugins::PHOTO_PICKER, nullptr);
    auto* chooser = new RecordingImageFileChooser;
    ImageFileChooser::install(std::unique_ptr<ImageFileChooser>(chooser));
    ImgPickerHandler::reset();
    ImgPickerHandler::inst()->on_gallery();
    QCOMPARE(chooser->opens, 1);
}

void TestImgPicker::saving_to_the_photo_library() {
    auto* library = new RecordingPhotoLibrary;
    PhotoLibrary::install(std::unique_ptr<PhotoLibrary>(library));
    Watch watch;
    ImgPickerHandler::inst()->download_img_to_gallery("relative/cover.webp");
    QCOMPARE(library->saved.size(), 1);
    // A relative path must be made absolute before it reaches the library.
    QVERIFY(QFileInfo(library->saved.first()).isAbsolute());
    library->answer(true);
    ImgPickerHandler::inst()->download_img_to_gallery("/tmp/x.png");
    library->answer(false);
    // The signal fires for a failed save as well as a good one; here only the toasts tell them
    // apart.
    QCOMPARE(watch.saved.size(), 2);
    QCOMPARE(quorb::test::shown_toast_keys(), (QStringList{"LOC_DOWNLOAD_SUCCESS", "LOC_DOWNLOAD_FAILED"}));

    // The phones' plugins save instead; iOS without its core plugin saves nowhere.
    Env::PLATFORM = DevicePlatform::IOS;
    ImgPickerHandler::inst()->download_img_to_gallery("/tmp/x.png");
    // The count stays at 2: without its plugin iOS does not fall back to the installed library.
    QCOMPARE(library->saved.size(), 2);
    auto* core = new RecordingAppleCore;
    PickerPlugins::register_plugin(PickerPlugins::APPLE_CORE, std::unique_ptr<QObject>(core));
    ImgPickerHandler::reset();
    Watch apple;
    ImgPickerHandler::inst()->download_img_to_gallery("/tmp/x.png");
    QCOMPARE(core->saved, QStringList{"/tmp/x.png"});
    emit core->image_saved_to_photos(true, {});
    QCOMPARE(apple.saved.size(), 1);
}

void TestImgPicker::desktop_library_never_overwrites() {
    ScopedDataDir dir;
    QDir().mkpath(dir.file("Pictures"));
    write_file(dir.file("Pictures/cover.png"), "kept");
    const QString source = write_file(dir.file("cover.png"), picture(40, 40));
    DesktopPhotoLibrary library(dir.file("Pictures"));
    QSignalSpy saved(&library, &PhotoLibrary::image_saved);
    library.save_image(source);
    // Called before the first save has been waited for, so the two must not settle on the same
    // free name. With cover.png taken, numbering starts at (2) and the second copy gets (3).
    library.save_image(source);
    QTRY_COMPARE(saved.size(), 2);
    QVERIFY(saved.at(0).at(0).toBool() && saved.at(1).at(0).toBool());
    QCOMPARE(saved.at(0).at(1).toString(), dir.file("Pictures/cover (2).png"));
    QCOMPARE(saved.at(1).at(1).toString(), dir.file("Pictures/cover (3).png"));
    QFile kept(dir.file("Pictures/cover.png"));
    kept.open(QIODevice::ReadOnly);
    QCOMPARE(kept.readAll(), QByteArray("kept"));
    // A missing source must still be answered, with false, so that a caller waiting for the signal
    // is not left hanging.
    library.save_image(dir.file("nothing.png"));
    QTRY_COMPARE(saved.size(), 3);
    QVERIFY(!saved.at(2).at(0).toBool());
}

// Two widgets listen; each pick goes to the one that opened it, its error too (toasted once, by
// the picker), a requester gone meanwhile takes its answer with it, and an unrouted pick reaches
// every listener.
void TestImgPicker::picks_reach_their_requester_only() {
    ScopedDataDir dir;
    auto* chooser = new RecordingImageFileChooser;
    ImageFileChooser::install(std::unique_ptr<ImageFileChooser>(chooser));
    const QString photo = write_file(dir.file("photo.png"), picture(300, 200));
    ImgPickerHandler* picker = ImgPickerHandler::inst();
    QObject a, b;
    // On the heap, unlike the other two, so that it can be deleted between opening a pick and its
    // answer.
    auto* gone = new QObject;
    QStringList heard;
    for (QObject* who : {&a, &b, gone}) {
        const QString name = who == &a ? "a" : who == &b ? "b" : "gone";
        // The name is captured by copy because it ends with the loop round; the list is captured
        // by reference so that all listeners write to one record.
        picker->listen(who, [&heard, name](const QVariantList& imgs) { heard << name + ":" + imgs.value(0).toMap().value("ext").toString(); },
                       [&heard, name](const QString& err) { heard << name + ":" + err; });
    }
    picker->on_gallery(false, &b);
    chooser->answer(photo);
    QCOMPARE(heard, QStringList{"b:png"});
    heard.clear();
    picker->on_gallery(true, &a);
    chooser->answer(dir.file("missing.png"));
    QCOMPARE(heard, QStringList{"a:file not exist"});
    // The successful pick before it shows no toast, so the single one belongs to the missing file.
    QCOMPARE(VxModal::inst()->shown_toasts().size(), 1);
    heard.clear();
    picker->on_camera(gone);
    delete gone;
    chooser->answer(photo);
    // The answer is dropped, not passed on to the listeners that remain.
    QCOMPARE(heard, QStringList());
    picker->on_gallery();
    chooser->answer(photo);
    // Without a requester, the remaining listeners hear the pick in the order they registered.
    QCOMPARE(heard, (QStringList{"a:png", "b:png"}));
}

QTEST_MAIN(TestImgPicker)
#include "tst_img_picker.moc"
