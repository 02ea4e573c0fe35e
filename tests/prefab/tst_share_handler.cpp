// test-label: gui
// Share and export: the desktop save through the folder dialog (cancel, a folder, a copy that
// fails, no dialog), the phones' routes through the share plugins, and the measuring view's
// labels. The desktop folder dialog itself is opened in a window and answered.
#include "addons/modal/vx_modal.h"
#include "engine/vx_paths.h"
#include "platform/ar_viewer/ar_viewer.h"
#include "platform/ar_viewer/desktop_ar_viewer.h"
#include "platform/ar_viewer/recording_ar_viewer.h"
#include "platform/folder_choice/desktop_folder_choice.h"
#include "platform/folder_choice/folder_save.h"
#include "platform/folder_choice/recording_folder_choice.h"
#include "platform/share_sheet/desktop_share_sheet.h"
#include "platform/share_sheet/recording_share_sheet.h"
#include "prefab/share_handler.h"
#include "scripts/env.h"
#include "test_support.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Runs ShareHandler against recording doubles and compares what they logged, which signals the
// handler emitted and which files ended up on disk. install_doubles() gives each double to its
// platform interface and keeps a raw pointer for scripting answers and reading calls; init()
// repeats this before each test, so no calls carry over. Env::PLATFORM selects the route and has
// to be set before the handler is called. read() yields an empty array for a file it cannot open,
// so comparing with known bytes also proves that the file exists.
QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates missing parent folders and replaces earlier content. A failed open marks the test as
// failed but returns only from this helper, so the caller carries on.
void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestShareHandler : public QObject {
    Q_OBJECT

    std::unique_ptr<quorb::test::ScopedDataDir> _data;
    // Lives as long as the test object, unlike _data: files written by one test or data row are
    // still there for the next.
    QTemporaryDir _out;
    // The three doubles are owned by their interfaces after install(); these pointers only observe
    // and go stale when another implementation is installed.
    RecordingFolderChoice* _choice = nullptr;
    RecordingShareSheet* _sheet = nullptr;
    RecordingArViewer* _ar = nullptr;
    QString _model;   // the file handed over

    void install_doubles() {
        auto choice = std::make_unique<RecordingFolderChoice>();
        // Taken before the move, since the unique_ptr is null afterwards.
        _choice = choice.get();
        FolderChoice::install(std::move(choice));
        auto sheet = std::make_unique<RecordingShareSheet>();
        _sheet = sheet.get();
        ShareSheet::install(std::move(sheet));
        auto ar = std::make_unique<RecordingArViewer>();
        _ar = ar.get();
        ArViewer::install(std::move(ar));
        // The handler is renewed after the doubles are in place, so that the new instance works
        // with them: answers() emits from _sheet and expects this handler to react.
        ShareHandler::reset();
        ShareHandler::inst();
    }

private slots:
    void init() {
        _data = std::make_unique<quorb::test::ScopedDataDir>();
        Env::PLATFORM = DevicePlatform::WINDOWS;
        VxModal::reset();
        install_doubles();
        _model = vx::data_path("convert_model/abc.glb");
        // The size matters to the failing copy: its fault is set at 1000, well inside these 4096
        // bytes, so the copy breaks off partway.
        write(_model, QByteArray(4096, 'm'));
        // Keeps the fallback folder of the "no dialog" row inside the temporary directory instead
        // of the user's own documents.
        folder_save::set_documents_dir(_out.filePath("documents"));
    }
    void cleanup() {
        // The fault, the documents folder and the platform are global settings that outlive a
        // test, so each is put back here; otherwise a fault set by one row would break the copies
        // of the next.
        folder_save::set_copy_fault_after(-1);
        folder_save::set_documents_dir(QString());
        Env::PLATFORM = DevicePlatform::OTHERS;
        _data.reset();
    }

    // The desktop save: a chosen folder, a cancel, no dialog, a copy over an older copy, and a
    // copy that fails after part of the file and leaves the older copy whole.
    void desktop_save_data() {
        QTest::addColumn<int>("outcome");         // FolderChoice::Outcome
        QTest::addColumn<bool>("fault");
        QTest::addColumn<bool>("older_copy");
        QTest::addColumn<QString>("folder");      // where the copy lands ("" none)
        QTest::addColumn<int>("successes");
        QTest::addColumn<int>("cancels");
        QTest::addColumn<QStringList>("toasts");
        const int chosen = int(FolderChoice::Outcome::CHOSEN);
        QTest::newRow("a folder") << chosen << false << false << "chosen" << 1 << 0 << QStringList();
        QTest::newRow("over an older copy") << chosen << false << true << "chosen" << 1 << 0 << QStringList();
        QTest::newRow("cancelled") << int(FolderChoice::Outcome::CANCELLED) << false << false << "" << 0 << 1
                                   << QStringList();
        // A dialog that cannot be shown is no failure: the file goes to a folder under the
        // documents directory, and the row expects one success.
        QTest::newRow("no dialog") << int(FolderChoice::Outcome::CANNOT_SHOW) << false << false
                                   << "documents/QuorbModels" << 1 << 0 << QStringList();
        QTest::newRow("failing copy") << chosen << true << true << "chosen" << 0 << 0 << QStringList{"LOC_SAVE_FAILED"};
    }

    void desktop_save() {
        QFETCH(int, outcome);
        QFETCH(bool, fault);
        QFETCH(bool, older_copy);
        QFETCH(QString, folder);
        QFETCH(int, successes);
        QFETCH(int, cancels);
        QFETCH(QStringList, toasts);
        const QString chosen = _out.filePath("chosen");
        QDir().mkpath(chosen);
        // Only CHOSEN comes with a folder; the other outcomes leave it empty.
        _choice->answer = {FolderChoice::Outcome(outcome), outcome == int(FolderChoice::Outcome::CHOSEN) ? chosen : QString()};
        // A cancelled row has no folder of its own, so its target points into the chosen folder,
        // where the test then checks that nothing was written.
        const QString target = _out.filePath((folder.isEmpty() ? QStringLiteral("chosen") : folder) + "/abc.glb");
        // Rows share _out, so the copy left by an earlier row has to go before this one starts.
        QFile::remove(target);
        if (older_copy) write(target, "the user's older copy");
        if (fault) folder_save::set_copy_fault_after(1000);

        ShareHandler* share = ShareHandler::inst();
        QSignalSpy success(share, &ShareHandler::on_success);
        QSignalSpy cancel(share, &ShareHandler::on_cancel);
        QSignalSpy saved(share, &ShareHandler::saved);
        // Given relative to the data directory, as downloads are named.
        share->on_download("convert_model/abc.glb");
        // The save ends asynchronously, and any of the three signals ends the wait. The failing
        // row expects neither success nor cancel, so there it is saved that ends it.
        QTRY_COMPARE(success.size() + cancel.size() + saved.size() > 0, true);
        // Gives a surplus signal time to arrive, so that the exact counts below would catch it.
        QTest::qWait(10);
        QCOMPARE(success.size(), successes);
        QCOMPARE(cancel.size(), cancels);
        // A list with one title means that the dialog was asked for exactly once, also in the rows
        // where it is cancelled or cannot be shown.
        QCOMPARE(_choice->titles, QStringList{folder_save::DIALOG_TITLE});
        if (fault)
            QCOMPARE(read(target), QByteArray("the user's older copy"));
        else if (!folder.isEmpty())
            QCOMPARE(read(target), read(_model));
        else
            QVERIFY(!QFile::exists(target));
        // Nothing else is left in the folder (no temporary file beside the target).
        if (!folder.isEmpty())
            QCOMPARE(QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files).size(), older_copy || !fault ? 1 : 0);
        QStringList keys;
        for (const auto& t : VxModal::inst()->shown_toasts()) keys << t.key;
        QCOMPARE(keys, toasts);
        QVERIFY(_sheet->calls.isEmpty());
    }

    // The phones: Android opens the file's location, iOS and macOS the share sheet, the quick
    // look and the measuring view take the absolute path.
    void platform_routes_data() {
        QTest::addColumn<int>("platform");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("sheet_calls");
        QTest::addColumn<QStringList>("ar_calls");
        // QtTest calls the data function before init(), when _model is not yet set for the row, so
        // a marker stands here and platform_routes() swaps in the real path.
        const QString file = "<file>";
        QTest::newRow("android download") << int(DevicePlatform::ANDROID) << "download"
                                          << QStringList{"openFileLocation|" + file} << QStringList();
        QTest::newRow("ios download") << int(DevicePlatform::IOS) << "download"
                                      << QStringList{"share_file|" + file + "|subject"} << QStringList();
        QTest::newRow("macos download") << int(DevicePlatform::MAC) << "download"
                                        << QStringList{"share_file|" + file + "|subject"} << QStringList();
        QTest::newRow("android share") << int(DevicePlatform::ANDROID) << "share"
                                       << QStringList{"shareFile|" + file + "|model/gltf-binary|s"} << QStringList();
        QTest::newRow("ios share: nothing") << int(DevicePlatform::IOS) << "share" << QStringList() << QStringList();
        QTest::newRow("ios quick look") << int(DevicePlatform::IOS) << "ar"
                                        << QStringList{"share_usd_file|" + file + "|title"} << QStringList();
        // The order in the list is part of the check: the labels must reach the viewer before the
        // view is shown.
        QTest::newRow("ios measuring") << int(DevicePlatform::IOS) << "measuring" << QStringList()
                                       << QStringList{"set_ar_texts", "show_ar_view|" + file};
    }

    void platform_routes() {
        QFETCH(int, platform);
        QFETCH(QString, operation);
        QFETCH(QStringList, sheet_calls);
        QFETCH(QStringList, ar_calls);
        Env::PLATFORM = DevicePlatform(platform);
        ShareHandler* share = ShareHandler::inst();
        // The path goes in relative to the data directory, while the expected calls hold the
        // absolute _model, so the handler has to resolve it.
        if (operation == "download") share->on_download("convert_model/abc.glb");
        if (operation == "share") share->share_file("convert_model/abc.glb", "model/gltf-binary", "s");
        if (operation == "ar") share->on_ar("convert_model/abc.glb", "title");
        if (operation == "measuring") share->on_measuring("convert_model/abc.glb");
        sheet_calls.replaceInStrings("<file>", _model);
        ar_calls.replaceInStrings("<file>", _model);
        // Compared without waiting: the route must reach the plugin within the call.
        QCOMPARE(_sheet->calls, sheet_calls);
        QCOMPARE(_ar->calls, ar_calls);
        QVERIFY(_choice->titles.isEmpty());
    }

    // The measuring view's six labels, translated, in the order it takes them.
    void measuring_labels() {
        // Passed as an absolute path here, which the handler must accept as well as the relative
        // form.
        ShareHandler::inst()->on_measuring(_model);
        QStringList expected;
        for (const char* key : {"LOC_ROTATION_ANGLE", "LOC_AR_LENGTH", "LOC_AR_WIDTH", "LOC_AR_HEIGHT",
                                "LOC_AR_PLACE_HINT", "LOC_AR_PLACE_ERROR_HINT"})
            expected << qtTrId(key);
        QCOMPARE(_ar->texts, expected);
    }

    // The Android answer hides the toast showing and tells success from the rest; both Apple
    // answers count as a cancel.
    void answers() {
        ShareHandler* share = ShareHandler::inst();
        QSignalSpy success(share, &ShareHandler::on_success);
        QSignalSpy cancel(share, &ShareHandler::on_cancel);
        VxModal::inst()->show_toast("LOC_FAIL_TO_LOAD_DATA");
        emit _sheet->shareCompleted(true, "model/gltf-binary", QString());
        QVERIFY(!VxModal::inst()->is_toast_showing());
        emit _sheet->shareCompleted(false, QString(), "denied");
        emit _sheet->share_done();
        emit _sheet->share_cancel();
        // Of the four answers only the first is a success; the denied Android answer, share_done
        // and share_cancel make up the three cancels.
        QCOMPARE(success.size(), 1);
        QCOMPARE(cancel.size(), 3);
    }

    // The desktop AR viewer says AR needs a phone, then keeps the file as the desktop save does.
    void desktop_ar_viewer() {
        ArViewer::install(std::make_unique<DesktopArViewer>());
        // init() has already created a handler with the recording viewer in place, so it is
        // renewed after the exchange.
        ShareHandler::reset();
        // The iOS route is the one that platform_routes() shows leading on_measuring() to the AR
        // viewer; here the desktop viewer answers it.
        Env::PLATFORM = DevicePlatform::IOS;
        const QString chosen = _out.filePath("ar");
        QDir().mkpath(chosen);
        _choice->answer = {FolderChoice::Outcome::CHOSEN, chosen};
        ShareHandler::inst()->on_measuring(_model);
        QTRY_VERIFY(QFile::exists(chosen + "/abc.glb"));
        QCOMPARE(VxModal::inst()->shown_toasts().value(0).key, QStringLiteral("LOC_AR_NEEDS_PHONE"));
    }

    // Qt's folder dialog over a window: shown with its title, and its answer becomes the folder;
    // without a window it cannot be shown.
    void desktop_folder_dialog() {
        DesktopFolderChoice choice;
        auto none = choice.choose_folder("t");
        // Spins the event loop until the coroutine ends. No window exists yet, which is what makes
        // the answer CANNOT_SHOW.
        const FolderChoice::Answer no_window = QCoro::waitFor(std::move(none));
        QCOMPARE(no_window.outcome, FolderChoice::Outcome::CANNOT_SHOW);

        QQuickWindow window;
        QQmlEngine engine;
        QQmlComponent root(&engine);
        root.setData("import QtQuick\nItem { anchors.fill: parent }", QUrl());
        auto* item = qobject_cast<QQuickItem*>(root.create());
        QVERIFY(item);
        item->setParentItem(window.contentItem());
        window.resize(750, 1000);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        for (const bool accept : {true, false}) {
            FolderChoice::Answer answer;
            bool done = false;
            // The pointers are parameters, not captures, because a coroutine copies its parameters
            // into its frame, while captures stay in the lambda object. What they point to must
            // live until done is true.
            auto flow = [](DesktopFolderChoice* c, FolderChoice::Answer* out, bool* finished) -> QCoro::Task<> {
                *out = co_await c->choose_folder(QStringLiteral("choose a folder"));
                *finished = true;
            };
            // The task is not kept: it starts at once and goes on by itself, and done reports its
            // end.
            flow(&choice, &answer, &done);
            QTRY_VERIFY(choice.open_dialog());
            QObject* dialog = choice.open_dialog();
            QCOMPARE(dialog->property("title").toString(), QStringLiteral("choose a folder"));
            if (accept) {
                // Set before accept, so that the folder is in place when the dialog gives its
                // answer.
                dialog->setProperty("selectedFolder", QUrl::fromLocalFile(_out.path()));
                QMetaObject::invokeMethod(dialog, "accept");
            } else {
                QMetaObject::invokeMethod(dialog, "reject");
            }
            QTRY_VERIFY(done);
            QCOMPARE(answer.outcome, accept ? FolderChoice::Outcome::CHOSEN : FolderChoice::Outcome::CANCELLED);
            if (accept) QCOMPARE(QDir(answer.folder).absolutePath(), QDir(_out.path()).absolutePath());
            // The old dialog must be gone before the next round, or that round's wait for an open
            // dialog could find this one.
            QTRY_VERIFY(!choice.open_dialog());
        }
        // create() leaves the object to the caller, and setParentItem() sets only the visual
        // parent, so it is deleted by hand while the engine and the window still exist.
        delete item;
    }
};

QTEST_MAIN(TestShareHandler)
#include "tst_share_handler.moc"
