// test-label: gui
// The download sheet over the fake: what it shows at opening (recorded files of 999 and 1000
// bytes, a sub-task list still being fetched or not loadable), the conversion behind the button
// and its states, reopening mid-conversion, animation mode, and a sheet closed mid-download.
#include "addons/modal/vx_modal.h"
#include "engine/vx_animation_driver.h"
#include "engine/vx_paths.h"
#include "export_test_env.h"
#include "platform/folder_choice/recording_folder_choice.h"
#include "prefab/share_handler.h"
#include "scripts/manager/converted_model_files.h"
#include "scripts/utils/util_io.h"
#include "widgets/dialog/vx_bottom_dialog.h"
#include "widgets/task/dialog_download.h"
#include "widgets/task/download_item.h"
#include "widgets/vx_button/vx_button.h"

#include <QDir>
#include <QFile>
#include <QQuickWindow>
#include <QSignalSpy>

using quorb::test::ExportEnv;
using quorb::test::wait_until;
using quorb::test::write_file;

class TestDialogDownload : public QObject {
    Q_OBJECT

    std::unique_ptr<ExportEnv> _env;
    quorb::test::ModalStage _stage;
    RecordingFolderChoice* _choice = nullptr;

    // The sheet, once its sub-task list has arrived unless `settle` is false.
    DialogDownload* open(const QVariantMap& params, bool settle = true) {
        auto info = std::make_shared<DialogInfo>();
        info->title = QStringLiteral("LOC_MODEL_FORMAT_RICHTXT");
        info->custom_content = DialogDownload::LAYOUT;
        info->params = params;
        auto* sheet = qobject_cast<VxBottomDialog*>(UtilIO::show_bottom_dialog(info, DialogDownload::DIALOG_NAME));
        auto* d = sheet ? qobject_cast<DialogDownload*>(sheet->custom_content()) : nullptr;
        if (d && settle && !wait_until([&] { return !d->is_subs_loading(); })) return nullptr;
        return d;
    }
    static QString button_text(DialogDownload* d) {
        auto* b = vx::find_node<VxButton>(d, QStringLiteral("btn_download"));
        return b ? b->content() : QString();
    }
    // A conversion of the model that the fake has finished, listed in the task's sub-tasks.
    QString listed_conversion(const QString& model, const QString& format) {
        const QString sub = _env->fake().create_task(
            {{"task_type", "convert_model"}, {"original_model_task_id", model}, {"format", format}});
        _env->fake().set_task_status(sub, "success");
        _env->info(model)->sub_tasks.append(ConvertedModelFiles::new_record(sub, format));
        return sub;
    }
    bool settled(DialogDownload* d, int status) {
        return wait_until([&] { return d->status() == status; });
    }
    // Runs the hand-driven animation clock until `done` holds (dialogs close by their hide).
    template <typename F>
    bool animate_until(F done) {
        return wait_until([&] {
            _stage.driver->advance_by(50);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return done();
        });
    }

private slots:
    void init() {
        _env = std::make_unique<ExportEnv>();
        QVERIFY(_stage.open(750, 1334));
        auto choice = std::make_unique<RecordingFolderChoice>();
        _choice = choice.get();
        FolderChoice::install(std::move(choice));
        ShareHandler::reset();
    }
    void cleanup() {
        _stage.close();
        _env.reset();
    }

    // A recorded GLB download: an intact file shows "check" at once; one under 1000 bytes is
    // deleted and forgotten.
    void opening_with_a_recorded_file_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("999 bytes") << 999 << int(VxConstants::DEFAULT) << "LOC_DOWNLOAD";
        QTest::newRow("1000 bytes") << 1000 << int(VxConstants::LOADED) << "LOC_CHECK";
    }

    void opening_with_a_recorded_file() {
        QFETCH(int, size);
        QFETCH(int, status);
        QFETCH(QString, text);
        const QString model = _env->loaded_model();
        const QString sub = listed_conversion(model, "GLTF");
        const QString path = ConvertedModelFiles::plain_path(sub, "GLTF");
        write_file(path, size);
        ConvertedModelFiles::add_download(model, VxConstants::GLB);
        DialogDownload* d = open({{"task_id", model}});
        QVERIFY(d);
        QCOMPARE(d->tiles().size(), 6);
        QCOMPARE(d->status(), status);
        QCOMPARE(button_text(d), text);
        const bool intact = size >= 1000;
        QCOMPARE(QFile::exists(path), intact);
        QCOMPARE(ConvertedModelFiles::has_download(model, VxConstants::GLB), intact);
        QCOMPARE(d->tile(VxConstants::GLB)->is_loaded(), intact);
        QVERIFY(d->tile(VxConstants::GLB)->button_pressed());
        QCOMPARE(_env->creations("convert_model"), 0);
    }

    // The sub-task list is fetched first: the recorded file is found once the answer is in; a
    // list that cannot be fetched closes the sheet.
    void opening_while_sub_tasks_load_data() {
        QTest::addColumn<bool>("fetch_fails");
        QTest::newRow("fetched") << false;
        QTest::newRow("not loadable") << true;
    }

    void opening_while_sub_tasks_load() {
        QFETCH(bool, fetch_fails);
        const QString model = _env->loaded_model();
        const QString sub = listed_conversion(model, "GLTF");
        write_file(ConvertedModelFiles::plain_path(sub, "GLTF"), 5000);
        ConvertedModelFiles::add_download(model, VxConstants::GLB);
        TaskInfo* task = _env->info(model);
        task->sub_tasks = QJsonArray();
        task->subs_loaded = false;
        if (fetch_fails) _env->fake().script_reply("GET", "task/" + model, fake::Reply::http_error(503));
        QPointer<DialogDownload> d = open({{"task_id", model}}, false);
        QVERIFY(d && d->is_subs_loading());
        if (fetch_fails) {
            QVERIFY(animate_until([&] { return !VxModal::inst()->is_dialog_show(DialogDownload::DIALOG_NAME); }));
            QCOMPARE(_env->toast_keys(), QStringList{"LOC_FAIL_TO_LOAD_DATA"});
            QVERIFY(ConvertedModelFiles::has_download(model, VxConstants::GLB));
            return;
        }
        QVERIFY(settled(d, VxConstants::LOADED));
        QVERIFY(task->subs_loaded);
        QCOMPARE(task->sub_tasks.size(), 1);
        QVERIFY(ConvertedModelFiles::has_download(model, VxConstants::GLB));
    }

    // The whole road of one format: converted, downloaded, recorded, then opened through the
    // folder dialog.
    void converts_downloads_and_saves() {
        const QString model = _env->loaded_model();
        DialogDownload* d = open({{"task_id", model}});
        d->tile(VxConstants::OBJ)->click();
        QCOMPARE(d->selected_type(), int(VxConstants::OBJ));
        d->on_submit();
        QCOMPARE(d->status(), int(VxConstants::LOADING));
        auto* mask = vx::find_node<QQuickItem>(d, QStringLiteral("btn_mask"));
        QVERIFY(mask->isVisible());
        QVERIFY(settled(d, VxConstants::LOADED));
        QVERIFY(!mask->isVisible());
        QCOMPARE(button_text(d), QStringLiteral("LOC_CHECK"));
        QVERIFY(d->current_file().endsWith(".zip"));
        QVERIFY(QDir(vx::data_dir()).relativeFilePath(d->current_file()).startsWith("convert_model/"));
        QVERIFY(ConvertedModelFiles::has_download(model, VxConstants::OBJ));
        QVERIFY(d->tile(VxConstants::OBJ)->is_loaded());
        QVERIFY(!d->tile(VxConstants::GLB)->is_loaded());
        QCOMPARE(_env->creations("convert_model"), 1);
        QCOMPARE(_env->fake().requests_to("/api/task").last().json().value("format").toString(), QStringLiteral("OBJ"));

        QTemporaryDir out;
        _choice->answer = {FolderChoice::Outcome::CHOSEN, out.path()};
        QSignalSpy saved(ShareHandler::inst(), &ShareHandler::saved);
        d->on_submit();
        QVERIFY(wait_until([&] { return saved.size() == 1; }));
        QCOMPARE(QFileInfo(saved.first().first().toString()).dir().absolutePath(), QDir(out.path()).absolutePath());
        QCOMPARE(_env->creations("convert_model"), 1);
    }

    // A task without conversion support offers GLB alone, still converted ("GLTF").
    void task_without_conversion() {
        const QString model = _env->loaded_model();
        _env->info(model)->supported_sub_task_type = QJsonArray{"texture_model"};
        DialogDownload* d = open({{"task_id", model}});
        QCOMPARE(d->tiles().size(), 1);
        d->on_submit();
        QVERIFY(settled(d, VxConstants::LOADED));
        QCOMPARE(_env->fake().requests_to("/api/task").last().json().value("format").toString(), QStringLiteral("GLTF"));
    }

    // A conversion that fails: "re-download" without a toast, and the next press asks anew.
    void failed_conversion() {
        fake::TaskScript failed;
        failed.steps = {{"queued", 2}, {"failed", 0}};
        _env->fake().set_type_script("convert_model", failed);
        const QString model = _env->loaded_model();
        DialogDownload* d = open({{"task_id", model}});
        d->on_submit();
        QVERIFY(settled(d, VxConstants::FAILED));
        QCOMPARE(button_text(d), QStringLiteral("LOC_RE_DOWNLOAD"));
        QVERIFY(_env->toast_keys().isEmpty());
        QVERIFY(_env->info(model)->sub_tasks.isEmpty());
        _env->fake().set_type_script("convert_model", fake::TaskScript{});
        d->on_submit();
        QVERIFY(settled(d, VxConstants::LOADED));
        QCOMPARE(_env->creations("convert_model"), 2);
    }

    // Closed mid-conversion and opened again: the same sub-task is polled, nothing new asked.
    // Closed mid-download: the file still lands in the cache, nothing is recorded.
    void closed_and_reopened() {
        const QString model = _env->loaded_model();
        QPointer<DialogDownload> d = open({{"task_id", model}}, false);
        // A press while the sub-task list is fetched does nothing: the list may hold the
        // conversion, and its answer would drop one asked for meanwhile.
        QVERIFY(d->is_subs_loading());
        d->on_submit();
        QCOMPARE(d->status(), int(VxConstants::DEFAULT));
        QVERIFY(wait_until([&] { return !d->is_subs_loading(); }));
        _env->fake().script_reply("GET", "^/cdn/v1/files/.*$", fake::Reply::held(fake::Reply::raw(QByteArray(3000, 'g'))), 1);
        d->on_submit();
        QVERIFY(wait_until([&] { return _env->fake().held_count() == 1; }));
        UtilIO::close_dialog(DialogDownload::DIALOG_NAME);
        QVERIFY(animate_until([&] { return d.isNull(); }));
        _env->fake().release_held();
        const QString sub = _env->info(model)->sub_tasks.last().toObject().value("task_id").toString();
        const QString file = ConvertedModelFiles::plain_path(sub, "GLTF");
        QVERIFY(wait_until([&] { return QFile::exists(file); }));
        QVERIFY(!ConvertedModelFiles::has_download(model, VxConstants::GLB));

        d = open({{"task_id", model}});
        QCOMPARE(d->status(), int(VxConstants::DEFAULT));
        d->on_submit();
        QVERIFY(settled(d, VxConstants::LOADED));
        QCOMPARE(_env->creations("convert_model"), 1);
        QCOMPARE(d->current_file(), file);
        QVERIFY(ConvertedModelFiles::has_download(model, VxConstants::GLB));
    }

    // Animation mode: GLB and FBX, one animated model per press with every animation; the file
    // of a format shows again when its tile is selected again; nothing is recorded.
    void animation_mode() {
        const QString model = _env->loaded_model();
        const QStringList types{"preset:biped:walk", "preset:biped:run"};
        DialogDownload* d = open({{"task_id", model}, {"is_anim_download", true}, {"anim_types", types}});
        QCOMPARE(d->tiles().size(), 2);
        d->tile(VxConstants::FBX)->click();
        d->on_submit();
        QVERIFY(settled(d, VxConstants::LOADED));
        const QString fbx = d->current_file();
        QVERIFY(fbx.endsWith("_fbx_walk_run.fbx"));
        QVERIFY(QDir(vx::data_dir()).relativeFilePath(fbx).startsWith("anim/convert_model/"));
        QVERIFY(d->tile(VxConstants::FBX)->is_loaded());
        d->tile(VxConstants::GLB)->click();
        QCOMPARE(d->status(), int(VxConstants::DEFAULT));
        d->tile(VxConstants::FBX)->click();
        QCOMPARE(d->status(), int(VxConstants::LOADED));
        QCOMPARE(d->current_file(), fbx);
        QCOMPARE(_env->creations("animate_retarget"), 1);
        QVERIFY(ConvertedModelFiles::downloads(model).isEmpty());

        DialogDownload* none = open({{"task_id", model}, {"is_anim_download", true}});
        none->on_submit();
        QVERIFY(settled(none, VxConstants::FAILED));
        QCOMPARE(_env->creations("animate_retarget"), 1);
    }

    // The tiles: labels, the analytics name of a selection, and the check mark set before ready.
    void tiles() {
        const QString model = _env->loaded_model();
        ConvertedModelFiles::add_download(model, VxConstants::MF3);
        DialogDownload* d = open({{"task_id", model}});
        QStringList labels;
        for (DownloadItem* t : d->tiles()) labels << t->label();
        QCOMPARE(labels, (QStringList{"GLB", "USD", "FBX", "OBJ", "STL", "3MF"}));
        QCOMPARE(d->tile(VxConstants::MF3)->btn_name(), QStringLiteral("btn_format_3MF"));
        // 3MF is listed but has no file: the tile is unmarked once selected.
        QVERIFY(d->tile(VxConstants::MF3)->is_loaded());
        d->tile(VxConstants::MF3)->click();
        QVERIFY(!d->tile(VxConstants::MF3)->is_loaded());
        QVERIFY(d->tile(VxConstants::MF3)->height() > d->tile(VxConstants::MF3)->width());
    }
};

QTEST_MAIN(TestDialogDownload)
#include "tst_dialog_download.moc"
