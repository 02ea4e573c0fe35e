// test-label: unit
// Converted-model files and one conversion as each of its callers runs it, against the fake:
// the outcome, what the task's sub-task list, the download dictionary and the disk hold
// afterwards, and which requests went out when.
#include "engine/vx_paths.h"
#include "export_test_env.h"
#include "scripts/manager/asset_manager.h"
#include "scripts/manager/conversion_job.h"
#include "scripts/manager/converted_model_files.h"
#include "scripts/manager/vx_cache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

using quorb::test::ExportEnv;
using quorb::test::wait_until;
using quorb::test::write_file;
using Outcome = ConversionJob::Outcome;

// Lets an outcome travel through QTest::addColumn and QFETCH, which look a column's type up in
// Qt's meta-type system. The macro specialises a Qt template, so it has to stand at global scope,
// ahead of the anonymous namespace.
Q_DECLARE_METATYPE(ConversionJob::Outcome)

namespace {

// Cuts the data folder off a path, so that expected values can be written as literals. The folder
// is asked for on each call and not cached, because every test works in a new environment.
QString relative(const QString& path) { return QDir(vx::data_dir()).relativeFilePath(path); }

// One entry of a task's sub-task list. The sub_type key is left out altogether when none is given,
// so that tests can list records that carry their kind in extra.type alone.
QJsonObject record(const QString& id, const QString& format, const QString& type, const QString& sub_type = {}) {
    QJsonObject r{{"task_id", id}, {"extra", QJsonObject{{"format", format}, {"type", type}}}};
    if (!sub_type.isEmpty()) r.insert("sub_type", sub_type);
    return r;
}

} // namespace

// Each test builds a ConversionJob from the options of one caller, attaches its spies, calls
// start() and waits for finished; then it compares the job's outcome with what the environment
// counted and what is left in the sub-task list, the dictionary and the folder. Spies have to be
// attached before start(), since a job can finish inside that call, as the one without animations
// does.
class TestConversionJob : public QObject {
    Q_OBJECT

    std::unique_ptr<ExportEnv> _env;

private slots:
    // Qt Test runs this before every test function and every data row, so each starts with a new
    // fake and with task numbering from the beginning. The tests that match "fa4e0002" need that:
    // the loaded model is the first task, its conversion the second.
    void init() { _env = std::make_unique<ExportEnv>(); }
    void cleanup() {
        // The limit is static and would otherwise stay at the 80 ms of silence_and_owner for the
        // tests after it. Restoring it here also works when that test fails, because a failed
        // check returns from the test function at once.
        ConversionJob::set_share_silence_ms(ConversionJob::SHARE_SILENCE_MS);
        _env.reset();
    }

    void names_of_files() {
        const QString id = "fa4e0002-0000-4000-8000-000000000002";
        // The extension follows the file that is delivered, not the format's name: GLTF is stored
        // as .glb and OBJ as a .zip.
        QCOMPARE(relative(ConvertedModelFiles::plain_path(id, "GLTF")), "convert_model/" + id + ".glb");
        QCOMPARE(relative(ConvertedModelFiles::plain_path(id, "OBJ")), "convert_model/" + id + ".zip");
        QCOMPARE(relative(ConvertedModelFiles::plain_path(id, "3MF")), "convert_model/" + id + ".3mf");
        // The name is the task id, the format in lower case and the last colon-separated part of
        // each animation, in the order given: "preset:biped:walk" adds "_walk". Without animations
        // it ends after the format.
        QCOMPARE(ConvertedModelFiles::anim_file_id(id, "FBX", {"preset:biped:walk", "preset:biped:run"}),
                 id + "_fbx_walk_run");
        QCOMPARE(ConvertedModelFiles::anim_file_id(id, "GLTF", {}), id + "_gltf");
        QCOMPARE(ConvertedModelFiles::anim_name("preset:quadruped:trot"), QStringLiteral("trot"));
        QCOMPARE(ConvertedModelFiles::anim_name("preset:press-up"), QStringLiteral("press-up"));
        // The asset manager works out the save path by itself, so this ties its result to the name
        // built above: a converted model with such an id belongs under anim/.
        const AssetInfo animated = AssetManager::inst()->get_info("https://cdn.example/a.fbx", id + "_fbx_walk_run",
                                                                  AssetManager::CONVERT_MODEL);
        QCOMPARE(relative(animated.save_to), "anim/convert_model/" + id + "_fbx_walk_run.fbx");
        // Server data that would leave the folder, or land among the animated files, names nothing.
        for (const QString& bad : {QStringLiteral("../../context"), QStringLiteral("a/b"), QStringLiteral("a_b"),
                                   QStringLiteral("a.b"), QString()})
            QVERIFY2(ConvertedModelFiles::plain_path(bad, "GLTF").isEmpty(), qPrintable(bad));
        // One unusable animation empties the whole name; it is not skipped. Path characters are
        // refused, and so is a capital letter, as in "Walk".
        QVERIFY(ConvertedModelFiles::anim_file_id(id, "GLTF", {"preset:biped:../../x"}).isEmpty());
        QVERIFY(ConvertedModelFiles::anim_file_id(id, "GLTF", {"preset:biped:Walk"}).isEmpty());
    }

    // Conversion records only, the later of a format winning.
    void format_map() {
        // The records are ordered to catch a wrong filter. "anim" and "anim2" come last for GLTF
        // and FBX, so they would replace "b" and "c" if retarget records counted. "c" and "anim2"
        // both lack a sub_type, so extra.type has to tell them apart.
        const QJsonArray subs{record("a", "GLTF", "convert_model"), record("rig", "", "", "animate_rig"),
                              record("b", "GLTF", "convert_model", "convert_model"), record("c", "FBX", "convert_model"),
                              record("anim", "GLTF", "animate_retarget", "animate_retarget"),
                              record("anim2", "FBX", "animate_retarget")};
        const auto map = ConvertedModelFiles::format_map(subs);
        QCOMPARE(map.keys().size(), 2);
        QCOMPARE(map.value("GLTF").value("task_id").toString(), QStringLiteral("b"));
        QCOMPARE(map.value("FBX").value("task_id").toString(), QStringLiteral("c"));
        // The opposite choice from the map: for the same two GLTF records this lookup gives the
        // earliest, "a", where the map holds "b". Swapping one for the other changes which
        // conversion is found.
        QCOMPARE(ConvertedModelFiles::first_record(subs, "GLTF").value("task_id").toString(), QStringLiteral("a"));
    }

    void download_dictionary() {
        // Adding returns true only when the type was new for the task, and removing only when it
        // was there; a repeated call returns false and leaves the list as it was.
        QVERIFY(ConvertedModelFiles::add_download("t1", VxConstants::GLB));
        QVERIFY(!ConvertedModelFiles::add_download("t1", VxConstants::GLB));
        QVERIFY(ConvertedModelFiles::add_download("t1", VxConstants::USD));
        QCOMPARE(ConvertedModelFiles::downloads("t1"), (QList<int>{VxConstants::GLB, VxConstants::USD}));
        // Saved at once under its cache key.
        QCOMPARE(VxCache::inst()->get_cache(VxCache::DOWNLOAD_MODEL).value("t1").toList().size(), 2);
        QVERIFY(ConvertedModelFiles::remove_download("t1", VxConstants::GLB));
        QVERIFY(!ConvertedModelFiles::remove_download("t1", VxConstants::GLB));
        QCOMPARE(VxCache::inst()->get_cache(VxCache::DOWNLOAD_MODEL).value("t1").toList(), QVariantList{int(VxConstants::USD)});
    }

    void caller_and_outcome_data() {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("outcome_case");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<int>("posts");          // conversion requests
        QTest::addColumn<bool>("recorded");      // the format in the download dictionary
        QTest::addColumn<bool>("file_kept");     // a file at the expected path afterwards
        QTest::addColumn<bool>("record_kept");   // the sub-task's record in the task's list
        const QString sheet = "sheet", share = "share", ar = "ar";
        for (const QString& caller : {sheet, share, ar}) {
            // Starts a row with its first two columns, the caller and the case. The values
            // streamed after it have to follow the remaining columns in order: outcome, posts,
            // recorded, file_kept, record_kept.
            auto row = [&](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(caller + ": " + name)) << caller << QString::fromLatin1(name);
            };
            row("success") << Outcome::LOADED << 1 << true << true << true;
            // A failed sub-task loses its record, whereas one that succeeds without a URL keeps
            // it.
            row("failed") << Outcome::SUB_TASK_FAILED << 1 << false << false << false;
            row("no URL") << Outcome::NO_URL << 1 << false << false << true;
            // A small file: deleted (so it is fetched again), except by the AR dialog.
            row("small file") << Outcome::DOWNLOAD_FAILED << 1 << false << (caller == ar) << true;
            row("cut body") << Outcome::DOWNLOAD_FAILED << 1 << false << false << true;
            // No request goes out because the listed record already matches the format. The job
            // takes it, finds that its id gives no path, and stops with the record left in place.
            row("unsafe id") << Outcome::UNSAFE_ID << 0 << false << false << true;
            // A retarget record with the format stands for no plain download: a new request.
            row("retarget record listed") << Outcome::LOADED << 1 << true << true << true;
            // With no task id handed back there is nothing to list and no path to expect, so the
            // last two columns are false although the request was sent.
            row("request refused") << Outcome::REQUEST_FAILED << 1 << false << false << false;
            row("no task ids") << Outcome::REQUEST_FAILED << 1 << false << false << false;
        }
        // A poll without an answer: polled on, or (the share button) the end of it.
        QTest::newRow("sheet: failing poll") << sheet << "failing poll" << Outcome::LOADED << 1 << true << true << true;
        QTest::newRow("ar: failing poll") << ar << "failing poll" << Outcome::LOADED << 1 << true << true << true;
        QTest::newRow("share: failing poll") << share << "failing poll" << Outcome::POLL_FAILED << 1 << false << false << true;
    }

    // Runs one row: the case decides how the fake or the task's list is prepared, the job runs to
    // its end, and the checks after it are the same for all cases, with the row's columns as the
    // expected values.
    void caller_and_outcome() {
        QFETCH(QString, caller);
        QFETCH(QString, outcome_case);
        QFETCH(Outcome, outcome);
        QFETCH(int, posts);
        QFETCH(bool, recorded);
        QFETCH(bool, file_kept);
        QFETCH(bool, record_kept);
        fake::FakeService& fake = _env->fake();
        const QString task_id = _env->loaded_model();
        TaskInfo* task = _env->info(task_id);
        QVERIFY(task);
        ConversionJob::Options options = caller == "sheet" ? ConversionJob::for_sheet(task_id, VxConstants::GLB)
                                         : caller == "share" ? ConversionJob::for_share(task_id)
                                                             : ConversionJob::for_ar(task_id);
        // Taken from the options and not written out, because the share and AR callers choose
        // their model type themselves; the prepared records have to carry the same format to be
        // considered.
        const QString format = ConvertedModelFiles::server_format(options.type);

        QString reused_id;
        if (outcome_case == "failed") {
            fake::TaskScript s;
            s.steps = {{"queued", 2}, {"failed", 0}};
            fake.set_type_script("convert_model", s);
        } else if (outcome_case == "no URL") {
            fake::TaskScript s;
            // The status says success while both model addresses are empty, so polling ends
            // normally and the job has nothing to download.
            s.steps = {{"running", 2}, {"success", 0}};
            s.output = {{"model", ""}, {"pbr_model", ""}};
            fake.set_type_script("convert_model", s);
        } else if (outcome_case == "small file") {
            fake.set_converted_size(999);
        } else if (outcome_case == "cut body") {
            QByteArray body(20000, 'c');
            // The body is long enough not to count as a small file; what makes the download fail
            // is the connection ending after 5000 of its 20000 bytes.
            fake.script_reply("GET", "^/cdn/v1/files/.*$", fake::Reply::raw(body, "application/octet-stream").with_cut_after(5000));
        } else if (outcome_case == "unsafe id") {
            reused_id = "../../global_context";
            task->sub_tasks.append(record(reused_id, format, "convert_model"));
        } else if (outcome_case == "retarget record listed") {
            task->sub_tasks.append(record("fa4e9999-0000-4000-8000-000000009999", format, "animate_retarget", "animate_retarget"));
        } else if (outcome_case == "request refused") {
            fake.script_reply("POST", "task", fake::Reply::error(4000, "bad"), 1);
        } else if (outcome_case == "no task ids") {
            fake.script_reply("POST", "task", fake::Reply::ok(QJsonObject{{"task_ids", QJsonArray()}}), 1);
        } else if (outcome_case == "failing poll") {
            // Two polls of the conversion get a 503 and later ones the normal answer. The sheet
            // and the AR dialog poll on until the file is loaded, while the share button's job
            // ends with POLL_FAILED.
            fake.script_reply("GET", "^/api/task/fa4e0002.*$", fake::Reply::http_error(503), 2);
        }
        // A file planted where an unsafe id would point must survive.
        const QString planted = vx::data_path("global_context.data");
        write_file(planted, 1200);

        // When each poll of the conversion came, on the task clock.
        QList<double> poll_times;
        // Requests that end in the model's own id are left out, so that only polls of the sub-task
        // are timed.
        connect(&fake, &fake::FakeService::request_received, this, [&](const fake::Request& r) {
            if (r.method == "GET" && r.path.startsWith("/api/task/") && !r.path.endsWith(task_id))
                poll_times << fake.task_clock();
        });
        // The clock and the wallet count are read before start(), because the checks further down
        // compare differences: the delay of the first poll and the number of balance refreshes
        // this job caused.
        const double start_clock = fake.task_clock();
        const int wallets_before = _env->wallet_fetches();

        ConversionJob job(options);
        QSignalSpy finished(&job, &ConversionJob::finished);
        QList<double> bars;
        connect(&job, &ConversionJob::progress, this, [&](double bar) { bars << bar; });
        job.start();
        QVERIFY(wait_until([&] { return finished.size() == 1; }));
        QCOMPARE(job.outcome(), outcome);
        QCOMPARE(_env->creations("convert_model"), posts);

        const QString sub_id = job.sub_task_id();
        QCOMPARE(ConvertedModelFiles::has_download(task_id, options.type), recorded);
        // After a refused request the sub-task id is empty, and so is the path built from it; the
        // check below then counts the file as absent without asking the disk.
        const QString expected = ConvertedModelFiles::plain_path(sub_id, format);
        QCOMPARE(!expected.isEmpty() && QFileInfo::exists(expected), file_kept);
        if (outcome == Outcome::LOADED) QCOMPARE(job.path(), expected);
        bool listed = false;
        for (const QJsonValue& v : task->sub_tasks) listed |= v.toObject().value("task_id").toString() == sub_id;
        // An empty id must not count as listed: a record without a task_id reads as an empty
        // string and would match it.
        QCOMPARE(listed && !sub_id.isEmpty(), record_kept);
        QVERIFY(QFileInfo::exists(planted));
        if (outcome_case == "unsafe id") QCOMPARE(_env->fetches(reused_id), 0);

        // The first poll: at once, or 2 s after the request for the share button.
        if (!poll_times.isEmpty()) QCOMPARE(poll_times.first() - start_clock, caller == "share" ? 2.0 : 0.0);
        // A new conversion refreshes the balance, except from the share button.
        if (posts && outcome != Outcome::REQUEST_FAILED)
            QVERIFY(wait_until([&] { return _env->wallet_fetches() == wallets_before + (caller == "share" ? 0 : 1); }, 2000));
        // The bar has to end full on success for the callers that show one. The share button gets
        // no progress signal at all, whatever the outcome.
        if (outcome == Outcome::LOADED && caller != "share") {
            QVERIFY(!bars.isEmpty());
            QCOMPARE(bars.last(), 100.0);
        }
        if (caller == "share") QVERIFY(bars.isEmpty());
    }

    // The progress bar: the sub-task's progress fills the first fifth, the file the rest.
    void progress_bar() {
        fake::FakeService& fake = _env->fake();
        const QString task_id = _env->loaded_model();
        fake.set_converted_size(40000);
        ConversionJob job(ConversionJob::for_sheet(task_id, VxConstants::FBX));
        QList<double> bars;
        connect(&job, &ConversionJob::progress, this, [&](double bar) { bars << bar; });
        // The fake's status is driven by the job's own polls: the sub-task stays at 50 % until a
        // first bar value has arrived, and the next poll then sees success. The size check keeps
        // at(1) valid, index 0 being the loaded model.
        connect(&fake, &fake::FakeService::request_received, this, [&](const fake::Request& r) {
            // The conversion at 50 %.
            if (r.path.startsWith("/api/task/fa4e0002") && fake.task_ids().size() > 1)
                fake.set_task_status(fake.task_ids().at(1), bars.isEmpty() ? "running" : "success", 50);
        });
        fake.script("GET", "^/cdn/v1/files/.*$", [](const fake::Request&) {
            // Qt reports a download's progress at most every 100 ms: the halves come slower.
            return fake::Reply::raw(QByteArray(40000, 'f'), "application/octet-stream").with_delay(150).with_trickle(20000, 150);
        });
        QSignalSpy finished(&job, &ConversionJob::finished);
        job.start();
        QVERIFY(wait_until([&] { return finished.size() == 1; }));
        QCOMPARE(job.outcome(), Outcome::LOADED);
        // Half of the sub-task's progress fills half of the first fifth: 50 * 0.2 = 10.
        QCOMPARE(bars.first(), 10.0);
        QStringList shown;
        for (double b : bars) shown << QString::number(b);
        // Half of the file gives 20 + 0.5 * 80 = 60. It is searched for among the values and not
        // expected at a fixed place, since the number of reports before it can vary; a failure
        // prints the whole list.
        QVERIFY2(bars.contains(60.0), qPrintable(shown.join(' ')));
        QCOMPARE(bars.last(), 100.0);
    }

    // Animation mode: always a new request with every animation, the file among the animated
    // ones, nothing in the download dictionary.
    void animated_model() {
        const QString task_id = _env->loaded_model();
        TaskInfo* task = _env->info(task_id);
        ConversionJob empty(ConversionJob::for_sheet_anim(task_id, VxConstants::FBX, {}));
        QSignalSpy ended(&empty, &ConversionJob::finished);
        empty.start();
        // Checked right after start() without waiting: an empty animation list ends the job inside
        // the call, before any request.
        QCOMPARE(ended.size(), 1);
        QCOMPARE(empty.outcome(), Outcome::NO_ANIMATIONS);
        QCOMPARE(_env->creations("animate_retarget"), 0);

        // The second round finds the first one's record in the task's list and still has to send a
        // request, which is why the count is expected to equal the round.
        for (int round = 1; round <= 2; ++round) {
            ConversionJob job(ConversionJob::for_sheet_anim(task_id, VxConstants::FBX, {"preset:biped:walk", "preset:biped:run"}));
            QSignalSpy finished(&job, &ConversionJob::finished);
            job.start();
            QVERIFY(wait_until([&] { return finished.size() == 1; }));
            QCOMPARE(job.outcome(), Outcome::LOADED);
            QCOMPARE(_env->creations("animate_retarget"), round);
            QCOMPARE(relative(job.path()), "anim/convert_model/" + job.sub_task_id() + "_fbx_walk_run.fbx");
        }
        const QJsonObject body = _env->fake().requests_to("/api/task").last().json();
        // The service gets the full preset names; the shortened ones serve for the file name
        // alone.
        QCOMPARE(body.value("animations").toArray(), (QJsonArray{"preset:biped:walk", "preset:biped:run"}));
        QCOMPARE(body.value("format").toString(), QStringLiteral("FBX"));
        QCOMPARE(body.value("animate_in_place").toBool(), true);
        QVERIFY(ConvertedModelFiles::downloads(task_id).isEmpty());
        // This type is what keeps the record from being taken for a plain FBX conversion later.
        QCOMPARE(task->sub_tasks.last().toObject().value("extra").toObject().value("type").toString(),
                 QStringLiteral("animate_retarget"));
    }

    // Reuse: a listed conversion is polled, nothing is requested.
    void reuses_a_listed_conversion() {
        const QString task_id = _env->loaded_model();
        // Made directly in the fake, so it does not add to the creations counted below. The app
        // knows nothing of it until its record is appended by hand.
        const QString sub = _env->fake().create_task(
            {{"task_type", "convert_model"}, {"original_model_task_id", task_id}, {"format", "STL"}});
        _env->info(task_id)->sub_tasks.append(record(sub, "STL", "convert_model"));
        ConversionJob job(ConversionJob::for_sheet(task_id, VxConstants::STL));
        QSignalSpy finished(&job, &ConversionJob::finished);
        job.start();
        QVERIFY(wait_until([&] { return finished.size() == 1; }));
        QCOMPARE(job.outcome(), Outcome::LOADED);
        QCOMPARE(job.sub_task_id(), sub);
        QCOMPARE(_env->creations("convert_model"), 0);
        // A reused conversion enters the download dictionary just as a newly requested one does.
        QVERIFY(ConvertedModelFiles::has_download(task_id, VxConstants::STL));
    }

    // The share button gives up when nothing answers; the job's owner going away ends it quietly.
    void silence_and_owner() {
        const QString task_id = _env->loaded_model();
        // The answer is held back and not refused, so the job sees neither a reply nor an error
        // and only its silence limit can end it.
        _env->fake().script_reply("POST", "task", fake::Reply::held(fake::Reply::ok(QJsonObject{{"task_ids", QJsonArray{"x"}}})));
        ConversionJob::set_share_silence_ms(80);
        ConversionJob job(ConversionJob::for_share(task_id));
        QSignalSpy finished(&job, &ConversionJob::finished);
        job.start();
        QVERIFY(wait_until([&] { return finished.size() == 1; }, 3000));
        QCOMPARE(job.outcome(), Outcome::TIMED_OUT);

        auto* owned = new ConversionJob(ConversionJob::for_sheet(task_id, VxConstants::GLB));
        owned->start();
        // Two, because the timed-out job's request is still being held beside this one. Waiting
        // for it makes sure that the job is deleted while its own request is under way.
        QVERIFY(wait_until([&] { return _env->fake().held_count() == 2; }, 3000));
        delete owned;
        _env->fake().release_held();
        QVERIFY(wait_until([&] { return AioNetwork::inst()->in_flight() == 0; }, 3000));
        // Answers may be counted as done before everything they queued has run. This short turn of
        // the event loop gives a late handler the chance to add a record for "x", which the checks
        // below would then find.
        QTest::qWait(20);
        QVERIFY(_env->info(task_id)->sub_tasks.isEmpty());
        QVERIFY(ConvertedModelFiles::downloads(task_id).isEmpty());
    }
};

// The test class with its Q_OBJECT lives in this source file, so moc's output has to be included
// after it.
QTEST_MAIN(TestConversionJob)
#include "tst_conversion_job.moc"
