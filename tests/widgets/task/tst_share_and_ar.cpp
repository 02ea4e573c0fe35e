// test-label: gui
// The share button and the AR dialog over the fake, with the platform's share plugins
// recorded: what each finds on disk, what it requests, what it hands over and what it records.
#include "addons/modal/vx_modal.h"
#include "engine/vx_animation_driver.h"
#include "engine/vx_layout_loader.h"
#include "engine/vx_paths.h"
#include "export_test_env.h"
#include "platform/ar_viewer/recording_ar_viewer.h"
#include "platform/folder_choice/recording_folder_choice.h"
#include "platform/share_sheet/recording_share_sheet.h"
#include "prefab/share_handler.h"
#include "scenes/task_detail/task_model.h"
#include "scripts/env.h"
#include "scripts/manager/converted_model_files.h"
#include "scripts/utils/util_io.h"
#include "widgets/task/dialog_ar.h"
#include "widgets/task/task_btn_share.h"
#include "widgets/vx_button/vx_button.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

using quorb::test::ExportEnv;
using quorb::test::wait_until;
using quorb::test::write_file;

// Each test seeds a model's conversion records and files, taps the share button or submits the AR
// dialog, and then reads back what was recorded. A fresh ExportEnv supplies the fake service, the
// model info, the toasts and the request counts, and the modal stage carries the overlay and the
// dialogs. Work finishes asynchronously, so tests wait on a condition with wait_until before they
// compare. Env::PLATFORM chooses the hand-over route and is global, so init sets it and cleanup
// puts it back.
class TestShareAndAr : public QObject {
    Q_OBJECT

    std::unique_ptr<ExportEnv> _env;
    quorb::test::ModalStage _stage;
    // Borrowed, like the two below: init moves the owner into install() and keeps only the
    // address, so the pointer must be taken again for each test.
    RecordingShareSheet* _sheet = nullptr;
    RecordingArViewer* _ar = nullptr;
    RecordingFolderChoice* _choice = nullptr;
    QTemporaryDir _out;
    // Declared before _button, so that even without cleanup the button, which holds a raw pointer
    // to the viewer, is destroyed first.
    std::unique_ptr<TaskModel> _viewer;
    std::unique_ptr<TaskBtnShare> _button;

    // Wires a button to a viewer whose model path lies in the data directory, with the info the
    // environment holds for that model. The fixture keeps ownership, so callers must not delete
    // the result.
    TaskBtnShare* button(const QString& model) {
        _viewer = std::make_unique<TaskModel>();
        _viewer->_model_path = vx::data_path("model/" + model + ".glb");
        _button = std::make_unique<TaskBtnShare>();
        _button->set_viewer(_viewer.get());
        _button->info = _env->info(model);
        return _button.get();
    }
    // Makes a sub-task on the fake in the given status and appends its record to the model's list,
    // without putting a file on disk. The order of calls is the order of the records, which the
    // "first" and "last" checks rest on. Seeding this way does not count in
    // creations("convert_model").
    QString listed_conversion(const QString& model, const QString& format, const QString& status = "success") {
        const QString sub = _env->fake().create_task(
            {{"task_type", "convert_model"}, {"original_model_task_id", model}, {"format", format}});
        _env->fake().set_task_status(sub, status);
        _env->info(model)->sub_tasks.append(ConvertedModelFiles::new_record(sub, format));
        return sub;
    }
    int handed_over() const { return int(_sheet->calls.size()); }
    // The info has to be set before the dialog is shown, as it carries the task id the dialog
    // works on. Gives null when the root of the layout is not a DialogAr.
    DialogAr* open_ar(const QString& model) {
        QQuickItem* item = VxLayoutLoader::inst().instantiate(DialogAr::LAYOUT, {}, false);
        auto* dialog = qobject_cast<DialogAr*>(item);
        if (!dialog) return nullptr;
        auto info = std::make_shared<DialogInfo>();
        info->params = {{"task_id", model}};
        dialog->set_info(info);
        UtilIO::show_dialog(dialog, DialogAr::DIALOG_NAME);
        return dialog;
    }
    // A missing node and a hidden one both give false. isVisible() also takes the parents into
    // account, so a node inside a hidden panel counts as not shown.
    static bool shown(DialogAr* d, const char* node) {
        auto* item = vx::find_node<QQuickItem>(d, QString::fromLatin1(node));
        return item && item->isVisible();
    }

private slots:
    void init() {
        _env = std::make_unique<ExportEnv>();
        QVERIFY(_stage.open(750, 1334));
        auto sheet = std::make_unique<RecordingShareSheet>();
        // Taken before the move, which leaves the local unique_ptr empty.
        _sheet = sheet.get();
        ShareSheet::install(std::move(sheet));
        auto ar = std::make_unique<RecordingArViewer>();
        _ar = ar.get();
        ArViewer::install(std::move(ar));
        auto choice = std::make_unique<RecordingFolderChoice>();
        _choice = choice.get();
        FolderChoice::install(std::move(choice));
        ShareHandler::reset();
        // The share sheet route: each hand-over is one recorded call.
        Env::PLATFORM = DevicePlatform::IOS;
    }
    void cleanup() {
        // The button goes before the viewer it points to, and the environment goes last, after
        // everything that uses it.
        _button.reset();
        _viewer.reset();
        _stage.close();
        Env::PLATFORM = DevicePlatform::OTHERS;
        // The limit is static, so the 100 ms set by the "silent" row of failures would otherwise
        // carry over into later tests.
        ConversionJob::set_share_silence_ms(ConversionJob::SHARE_SILENCE_MS);
        _env.reset();
    }

    // --- the share button ---

    // A GLB on disk goes without a request; the first GLTF record decides.
    void shares_a_file_on_disk() {
        const QString model = _env->loaded_model();
        const QString first = listed_conversion(model, "GLTF");
        listed_conversion(model, "GLTF");
        // Only the first record gets a file. Had the last record decided, a fetch would have been
        // needed and the request count below would not be 0. The 4000 bytes are well above the 999
        // that failures treats as short.
        write_file(ConvertedModelFiles::plain_path(first, "GLTF"), 4000);
        // Drops whatever the setup sent, so that the count covers the tap alone.
        _env->fake().clear_requests();
        button(model)->on_share();
        QVERIFY(wait_until([&] { return handed_over() == 1; }));
        // A recorded call is the method name and its arguments joined by bars.
        QCOMPARE(_sheet->calls.first(), "share_file|" + ConvertedModelFiles::plain_path(first, "GLTF") + "|subject");
        QCOMPARE(_env->fake().requests().size(), 0);
        // The overlay comes up once even when nothing has to be fetched, and it is gone after the
        // hand-over.
        QCOMPARE(VxModal::inst()->loading_shows(), 1);
        QVERIFY(!VxModal::inst()->is_loading());
    }

    // None on disk: the last GLTF record is polled, downloaded, recorded once, handed over.
    void converts_then_shares() {
        const QString model = _env->loaded_model();
        listed_conversion(model, "GLTF");
        const QString last = listed_conversion(model, "GLTF");
        TaskBtnShare* b = button(model);
        // The second round repeats the share with the file removed, so it is downloaded again,
        // while the list of downloads must still hold a single entry.
        for (int round = 1; round <= 2; ++round) {
            // In the first round there is no file yet and remove() merely returns false.
            QFile::remove(ConvertedModelFiles::plain_path(last, "GLTF"));
            b->on_share();
            // Checked before the event loop runs again: the tap itself marks the button busy and
            // raises the overlay.
            QVERIFY(b->sharing());
            QVERIFY(VxModal::inst()->is_loading());
            QVERIFY(wait_until([&] { return handed_over() == round; }));
            QVERIFY(!b->sharing());
            QVERIFY(!VxModal::inst()->is_loading());
        }
        QCOMPARE(_sheet->calls.last(), "share_file|" + ConvertedModelFiles::plain_path(last, "GLTF") + "|subject");
        // The listed sub-task is reused, so no new conversion is asked for.
        QCOMPARE(_env->creations("convert_model"), 0);
        QVERIFY(_env->fetches(last) > 0);
        // A conversion asked for as "GLTF" is recorded as GLB.
        QCOMPARE(ConvertedModelFiles::downloads(model), QList<int>{VxConstants::GLB});
        QVERIFY(_env->toast_keys().isEmpty());
    }

    // Nothing happens while the viewer has no model file, and a task without conversion support
    // gets the toast after the sign-in, with nothing sent.
    void refusals() {
        const QString model = _env->loaded_model();
        TaskBtnShare* b = button(model);
        _viewer->_model_path.clear();
        b->on_share();
        QVERIFY(!b->sharing());
        // Any path that is not empty passes the first check, so this tap gets as far as the check
        // of the supported sub-tasks.
        _viewer->_model_path = "x";
        _env->info(model)->supported_sub_task_type = QJsonArray();
        _env->fake().clear_requests();
        b->on_share();
        QVERIFY(wait_until([&] { return !_env->toast_keys().isEmpty(); }));
        QCOMPARE(_env->toast_keys(), QStringList{"LOC_FAIL_TO_LOAD_DATA"});
        QCOMPARE(_env->fake().requests().size(), 0);
        QCOMPARE(handed_over(), 0);
    }

    // Failures: the toast, the overlay gone, nothing handed over; a failed conversion is dropped
    // so the next share asks anew; a short file on disk is fetched again, never handed over; a
    // silent service ends the overlay.
    void failures_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("sub-task failed") << "failed";
        QTest::newRow("failing poll") << "poll";
        QTest::newRow("short file on disk") << "short";
        QTest::newRow("no answer") << "silent";
    }

    void failures() {
        QFETCH(QString, kind);
        const QString model = _env->loaded_model();
        TaskBtnShare* b = button(model);
        QString sub;
        if (kind == "failed") sub = listed_conversion(model, "GLTF", "failed");
        // No record is listed in this row, so the share has to create a conversion first, and the
        // 503 then meets the poll of that task.
        if (kind == "poll") _env->fake().script_reply("GET", "^/api/task/.*$", fake::Reply::http_error(503), 1);
        if (kind == "short") {
            sub = listed_conversion(model, "GLTF");
            // One byte under the 1000 that the re-fetched file must reach below.
            write_file(ConvertedModelFiles::plain_path(sub, "GLTF"), 999);
        }
        if (kind == "silent") {
            // Must be set before the tap. The held reply leaves the creation unanswered, so only
            // the silence limit can end the share.
            ConversionJob::set_share_silence_ms(100);
            _env->fake().script_reply("POST", "task", fake::Reply::held(fake::Reply::error(5000)), 1);
        }
        b->on_share();
        // The one row that ends well, so it leaves before the checks of the toast and the empty
        // hand-over.
        if (kind == "short") {
            // Fetched again and handed over whole.
            QVERIFY(wait_until([&] { return handed_over() == 1; }));
            QVERIFY(QFileInfo(ConvertedModelFiles::plain_path(sub, "GLTF")).size() >= 1000);
            QCOMPARE(_env->creations("convert_model"), 0);
            return;
        }
        QVERIFY(wait_until([&] { return !b->sharing(); }));
        QCOMPARE(_env->toast_keys(), QStringList{"LOC_FAIL_TO_LOAD_DATA"});
        QVERIFY(!VxModal::inst()->is_loading());
        QCOMPARE(handed_over(), 0);
        if (kind == "failed") {
            // With the failed record gone, the second tap finds nothing to poll and creates a
            // conversion. The count of 1 also shows that the first tap created none.
            QVERIFY(_env->info(model)->sub_tasks.isEmpty());
            b->on_share();
            QVERIFY(wait_until([&] { return handed_over() == 1; }));
            QCOMPARE(_env->creations("convert_model"), 1);
        }
        if (kind == "silent") _env->fake().release_held();
    }

    // --- the AR dialog ---

    // Opening: a USDZ converted before shows "view in AR" in grey at once, with the measuring
    // button on iOS only; a recorded entry whose file is gone (both look-ups) is forgotten.
    void ar_opening_data() {
        QTest::addColumn<int>("platform");
        QTest::addColumn<bool>("file_there");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("measuring");
        QTest::newRow("ios, converted") << int(DevicePlatform::IOS) << true << int(VxConstants::LOADED) << true;
        QTest::newRow("android, converted") << int(DevicePlatform::ANDROID) << true << int(VxConstants::LOADED) << false;
        QTest::newRow("ios, file gone") << int(DevicePlatform::IOS) << false << int(VxConstants::DEFAULT) << false;
    }

    void ar_opening() {
        QFETCH(int, platform);
        QFETCH(bool, file_there);
        QFETCH(int, status);
        QFETCH(bool, measuring);
        Env::PLATFORM = DevicePlatform(platform);
        const QString model = _env->loaded_model();
        const QString sub = listed_conversion(model, "USDZ");
        if (file_there) write_file(ConvertedModelFiles::plain_path(sub, "USDZ"), 2000);
        // Recorded in all rows, with or without a file. Without one the entry is stale, and the
        // dialog has to drop it, which has_download checks below.
        ConvertedModelFiles::add_download(model, VxConstants::USD);
        DialogAr* d = open_ar(model);
        QVERIFY(d);
        QVERIFY(wait_until([&] { return d->status() == status; }));
        QCOMPARE(shown(d, "btn_measuring"), measuring);
        QCOMPARE(ConvertedModelFiles::has_download(model, VxConstants::USD), file_there);
        auto* ar = vx::find_node<VxButton>(d, QStringLiteral("btn_ar"));
        QCOMPARE(ar->content(), QStringLiteral("LOC_TURN_ON_AR"));
        // The label is the same in both states, so the colour alone tells a ready file from one
        // still to be converted.
        QCOMPARE(ar->btn_color(), file_there ? VxBtnConstants::GRAY : VxBtnConstants::COLORFUL);
        if (!file_there) QCOMPARE(_env->fetches(sub), 1);
        // The measuring view opens only from LOADED.
        d->on_measuring();
        // One opening of the measuring view leaves two recorded calls. From DEFAULT the request is
        // ignored and leaves none.
        QCOMPARE(_ar->calls.size(), status == int(VxConstants::LOADED) ? 2 : 0);
    }

    // The conversion: USDZ requested once, recorded once, then handed to the quick look on iOS
    // and to the export elsewhere.
    void ar_converts_and_opens_data() {
        QTest::addColumn<int>("platform");
        QTest::addColumn<QString>("call");
        QTest::newRow("ios") << int(DevicePlatform::IOS) << "share_usd_file";
        QTest::newRow("android") << int(DevicePlatform::ANDROID) << "openFileLocation";
    }

    void ar_converts_and_opens() {
        QFETCH(int, platform);
        QFETCH(QString, call);
        Env::PLATFORM = DevicePlatform(platform);
        const QString model = _env->loaded_model();
        for (int round = 1; round <= 2; ++round) {
            DialogAr* d = open_ar(model);
            QVERIFY(wait_until([&] { return d->status() == VxConstants::DEFAULT; }));
            // The same button does both jobs: from DEFAULT it starts the conversion, and from
            // LOADED the second submit hands the file over at once, with no wait.
            d->on_submit();
            QVERIFY(wait_until([&] { return d->status() == VxConstants::LOADED; }));
            QVERIFY(d->current_file().endsWith(".usdz"));
            d->on_submit();
            QCOMPARE(_sheet->calls.last().section('|', 0, 0), call);
            // Sets up a stale entry for the second round: the file is gone but the download is
            // still recorded. Removing before adding keeps the list at one entry.
            QFile::remove(d->current_file());
            ConvertedModelFiles::remove_download(model, VxConstants::USD);
            ConvertedModelFiles::add_download(model, VxConstants::USD);
        }
        QCOMPARE(ConvertedModelFiles::downloads(model), QList<int>{VxConstants::USD});
        // The second opening found the listed sub-task and asked for nothing new.
        QCOMPARE(_env->creations("convert_model"), 1);
    }

    // A short file: "re-download" with the toast, the file left on disk.
    void ar_short_file() {
        // Has to precede the submit, since the fake uses this size for the file it serves.
        _env->fake().set_converted_size(999);
        const QString model = _env->loaded_model();
        DialogAr* d = open_ar(model);
        QVERIFY(wait_until([&] { return d->status() == VxConstants::DEFAULT; }));
        d->on_submit();
        QVERIFY(wait_until([&] { return d->status() == VxConstants::FAILED; }));
        QCOMPARE(_env->toast_keys(), QStringList{"LOC_FAIL_TO_LOAD_DATA"});
        // The dialog itself listed this sub-task when it started the conversion, so its id is read
        // from the last record.
        const QString sub = _env->info(model)->sub_tasks.last().toObject().value("task_id").toString();
        QCOMPARE(QFileInfo(ConvertedModelFiles::plain_path(sub, "USDZ")).size(), 999);
        QVERIFY(!ConvertedModelFiles::has_download(model, VxConstants::USD));
    }
};

QTEST_MAIN(TestShareAndAr)
#include "tst_share_and_ar.moc"
