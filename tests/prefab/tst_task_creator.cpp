// test-label: unit
#include "../scripts/network/network_test_env.h"
#include "platform/analytics/analytics_registry.h"
#include "platform/analytics/recording_analytics_service.h"
#include "platform/device_id/fixed_device_id.h"
#include "platform/secret_store/memory_secret_store.h"
#include "prefab/account_handler.h"
#include "prefab/report_handler.h"
#include "prefab/task/task_creator.h"
#include "scripts/data/account_info.h"
#include "scripts/data/task_info.h"
#include "scripts/data/task_settings_info.h"
#include "scripts/manager/max_ad_handler.h"
#include "scripts/manager/task_manager.h"
#include "scripts/network/aio_network.h"
#include "scripts/vx_context.h"
#include "scripts/vx_ui_signals.h"
#include "test_support.h"

#include <QBuffer>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QtTest>

#include <chrono>

using namespace quorb::test;
using Reason = MaxAdHandler::RewardPromptReason;

namespace {

// Shared by the URL flows and by the "$URL" placeholder, so the address sent and the address
// expected come from one constant.
const QString URL = QStringLiteral("https://images.example/cat.png");

// A literal that does not parse gives an empty object instead of an error, so a typo in a row's
// JSON surfaces later as a failed comparison against {}.
QJsonObject obj(const char* json) { return QJsonDocument::fromJson(json).object(); }

// Stands in for the ad handler and keeps two lists: `asked` for the question whether an offer may
// be made, `shown` for offers that were accepted. A refused offer therefore appears in the first
// list only.
class RecordingAdHandler : public MaxAdHandler {
public:
    // One switch answers both overrides. A test must set it before it starts the flow, because the
    // handler is consulted while the flow runs.
    bool allow = true;
    QStringList asked;
    QStringList shown;
    // The reason is recorded before the answer is given, so a test can prove that nobody even
    // asked, which an empty `shown` alone would not tell.
    bool should_show_reward_prompt(Reason reason) override {
        asked << reason_name(reason);
        return allow;
    }
    // Returns before recording when offers are off, so `shown` stays empty in the rows where the
    // offer is refused.
    bool show_rewarded_ad_prompt(Reason reason, const QString&) override {
        if (!allow) return false;
        shown << reason_name(reason);
        return true;
    }
};

// What a flow handed its callback.
struct Outcome {
    // A counter and not a flag: a callback that fires twice fails a comparison with 1, and the
    // re-entry and freed-owner tests rely on it staying 0.
    int calls = 0;
    QVariantMap record;
    // Sampled inside the callback. A check made after the flow has ended could not tell whether
    // the creator became idle before or after it called back.
    bool busy_at_callback = false;
};

// The callback may run after the test has deleted the creator, so it holds a QPointer, which turns
// null on deletion, and shares ownership of the outcome instead of referring to a local variable.
// With the creator gone, `busy_at_callback` is recorded as false.
TaskCreator::FinishCallback recorder(std::shared_ptr<Outcome> out, QPointer<TaskCreator> creator) {
    return [out, creator](const QVariantMap& record) {
        ++out->calls;
        out->record = record;
        out->busy_at_callback = creator && creator->is_submitting();
    };
}

// Encodes the same plain picture on each call, so `flows` can call it again to get the bytes it
// expects in the upload. The data is JPEG whatever file name a flow passes along with it.
QByteArray photo_bytes() {
    QImage image(48, 32, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// Each flow by name, with fixed arguments.
QCoro::Task<> start(TaskCreator& c, const QString& flow, const QString& model_id,
                    TaskCreator::FinishCallback cb, bool need_emit = true) {
    // The upper-case extension is deliberate input: the matching row expects a grant for "png",
    // which shows that the format comes from the lower-cased file name and not from the JPEG
    // content.
    if (flow == "on_img") return c.on_img(photo_bytes(), "photo.PNG", cb);
    if (flow == "on_url") return c.on_url(URL, cb, need_emit);
    if (flow == "on_img_to_img")
        return c.on_img_to_img(photo_bytes(), "x.jpeg", "flux.1_kontext_pro", "a red fox", true, cb, need_emit);
    if (flow == "on_url_to_img") return c.on_url_to_img(URL, "gpt_4o", "", false, cb, need_emit);
    // An empty address with a prompt is the text-only case, where the request body must have no
    // image key at all.
    if (flow == "on_url_to_img prompt only") return c.on_url_to_img("", "flux.1_dev", "a cat", false, cb, need_emit);
    if (flow == "on_prompt") return c.on_prompt("a robot", cb);
    if (flow == "on_prompt empty") return c.on_prompt("", cb);
    if (flow == "on_texture_generation")
        return c.on_texture_generation(model_id, photo_bytes(), "ref.jpeg", cb);
    if (flow == "on_texture_generation_url") return c.on_texture_generation_url(model_id, URL, cb);
    if (flow == "on_segmentation") return c.on_segmentation(model_id, cb);
    // qFatal aborts the program, so a misspelt flow name in a row cannot pass as some other flow.
    // The return after it only gives the function a value on that path.
    qFatal("unknown flow");
    return c.on_url(URL, cb);
}

// "$KEY" (the uploaded object key), "$MODEL" (the model task) and "$URL" stand for values that
// are only known while the test runs.
QVariant resolve(const QVariant& v, const QString& key, const QString& model) {
    // Only a string that equals a placeholder as a whole is replaced; one embedded in longer text
    // passes through unchanged.
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString();
        if (s == "$KEY") return key;
        if (s == "$MODEL") return model;
        if (s == "$URL") return URL;
        return s;
    }
    // Nested maps are resolved recursively on a copy, so the row's own data stays as written.
    // Lists are not entered: a placeholder inside an array would be left as it is.
    if (v.typeId() == QMetaType::QVariantMap) {
        QVariantMap m = v.toMap();
        for (auto it = m.begin(); it != m.end(); ++it) it.value() = resolve(it.value(), key, model);
        return m;
    }
    return v;
}

// Gives the price tables as the variant map that `deal_price` takes. Amounts in the rows are
// negative, so -25 is a cost of 25 credits.
QVariantMap prices(const char* json) { return obj(json).toVariantMap(); }

// The scaled clock: waits run at once.
QCoro::Task<> instant_sleep(double) {
    // The requested length is ignored, but the coroutine still suspends for a millisecond and
    // resumes through the event loop, so code after a wait does not run inside the call that
    // started it.
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
}

// A clock the test opens by hand, one wait at a time.
class Gate : public QObject {
    Q_OBJECT
signals:
    // Awaited by `gated_sleep` and emitted by `open_wait`; it carries no data, since the wake-up
    // itself is the message.
    void opened();
};
// The length in seconds is what identifies a wait to the test. The QPointer becomes null if the
// gate is deleted, and `open_wait` skips such an entry.
struct PendingWait {
    double seconds;
    QPointer<Gate> gate;
};
// Filled by `gated_sleep` and emptied by `open_wait`. Being global, it outlives a single test,
// which is why `cleanup` opens what is left and `init` starts with a clear list.
QList<PendingWait> g_waits;

// Sleeper that ends only when the test says so. The wait is listed before the coroutine suspends,
// so a test can find it as soon as the flow has reached it. The gate has no parent, hence the
// waiter disposes of it after waking.
QCoro::Task<> gated_sleep(double seconds) {
    QPointer<Gate> gate = new Gate;
    g_waits.append({seconds, gate});
    co_await qCoro(gate.data(), &Gate::opened);
    if (gate) gate->deleteLater();
}

// Opens the oldest wait of the given length and reports whether there was one, so a QVERIFY around
// it also proves that the flow asked for exactly that delay. The effects of waking may come later
// through the event loop; callers poll for them with the QTRY macros.
bool open_wait(double seconds) {
    for (int i = 0; i < g_waits.size(); ++i) {
        if (qFuzzyCompare(g_waits[i].seconds, seconds) && g_waits[i].gate) {
            // The entry leaves the list before the signal goes out, because a woken flow may start
            // another wait and append to the same list. The function then returns at once and does
            // not use the index again.
            QPointer<Gate> gate = g_waits.takeAt(i).gate;
            emit gate->opened();
            return true;
        }
    }
    return false;
}

} // namespace

// Slot bodies are defined below the class: moc (Qt 6.4) loses its way in raw string literals.
class TestTaskCreator : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopedDataDir> _dir;
    // Holds the fake service that the flows talk to. It is created after the data directory and
    // destroyed before it, so it lives wholly within the directory's lifetime.
    std::unique_ptr<FakeEnv> _env;
    // Ownership is shared with the registry, so the test can still read the recorded events while
    // the registry hands the same object to the code under test.
    std::shared_ptr<RecordingAnalyticsService> _firebase;
    std::shared_ptr<RecordingAnalyticsService> _facebook;
    // Non-owning: `init` passes ownership to `MaxAdHandler::install`, and this pointer is meant
    // for use only between `init` and `cleanup`.
    RecordingAdHandler* _ads = nullptr;
    // Created anew by `init` for each row, so it is also the first task the fake service knows in
    // that row.
    QString _model_id;

    fake::FakeService& fake() { return _env->fake; }
    // Counts requests to the task endpoint itself; upload grants go to a longer path and are
    // looked up separately.
    int task_posts() { return int(fake().requests_to("/api/task").size()); }

private slots:
    // Qt Test calls this once before everything else, then `init` and `cleanup` around each data
    // row, not just around each test function. State set up in `init` is therefore fresh for every
    // row.
    void initTestCase();
    void init();
    void cleanup();

    // The generation-settings part of a model body, as the service receives it: every key
    // compared, so a key that must be absent fails its row.
    void format_body_data();
    void format_body();

    // Every flow end to end against the fake: the request body from the settings, the upload
    // under a grant for the file's extension, the local record, where it is filed, whether it is
    // announced (with its record already in the store), and the analytics of a created task.
    void flows_data();
    void flows();

    // The loading overlay a caller put up before a model flow: `on_url` takes it down once the
    // task is made; the other flows leave it to their callers.
    void caller_overlay_after_success_data();
    void caller_overlay_after_success();

    // The credit test against the balance: short balances send nothing, offer the reward prompt
    // (or tell Facebook) and ask the caller to keep its own failure toast to itself.
    void credit_test_data();
    void credit_test();

    // A task that uses up exactly the balance: touches are blocked for the short wait, then the
    // offer comes; the blocker goes at the offer or at its safety release, whichever is first.
    void reward_prompt_after_generation_data();
    void reward_prompt_after_generation();

    // Every way a flow fails: the callback gets an empty dictionary, the creator is idle, the
    // overlay is down, nothing is filed or announced, and the caller keeps its own toast unless
    // the balance was the problem.
    void failures_data();
    void failures();

    // A second call while a flow runs returns at once: no request, no callback, no change.
    void busy_reentry();

    // The page that owns the creator is freed while the flow waits: nothing crashes, the
    // callback is not called, the overlay does not stay up, and a task the service has already
    // made (and charged for) is still filed and announced.
    void freed_mid_flow_data();
    void freed_mid_flow();
};

void TestTaskCreator::initTestCase() {
    SecretStore::install(std::make_unique<MemorySecretStore>());
    DeviceId::install(std::make_unique<FixedDeviceId>("device-creator"));
}

// Rebuilds the environment and wipes the process-wide singletons. Without this, records, images,
// prices or counters from one row would be seen by the next, and checks such as an empty
// `image_dic` would depend on the order of rows.
void TestTaskCreator::init() {
    _dir = std::make_unique<ScopedDataDir>();
    _env = std::make_unique<FakeEnv>();
    _env->sign_in();
    // Drops the services of an earlier row before new ones are registered, so each row reads
    // recorders that start empty.
    AnalyticsRegistry::clear();
    _firebase = std::make_shared<RecordingAnalyticsService>();
    _facebook = std::make_shared<RecordingAnalyticsService>();
    AnalyticsRegistry::register_analytics("Firebase", _firebase);
    AnalyticsRegistry::register_analytics("FacebookPlugin", _facebook);
    ReportHandler::reset();
    auto ads = std::make_unique<RecordingAdHandler>();
    // The raw pointer has to be taken before the move, which leaves `ads` null.
    _ads = ads.get();
    MaxAdHandler::install(std::move(ads));
    // The default for all tests; only the reward prompt test swaps in the gated sleeper, after
    // `init` has run.
    TaskInfo::set_sleeper(&instant_sleep);
    g_waits.clear();

    TaskManager::inst()->reset();
    TaskManager::inst()->task_setting = TaskSettingsInfo();
    VxContext* c = VxContext::inst();
    c->task_dic.clear();
    c->image_dic.clear();
    c->marks_dic.clear();
    c->model_generate_count = 0;
    // More than any price used in the rows, so the balance plays a part only in tests that set
    // their own.
    c->account_info->set_credits(1000);
    AccountHandler::inst()->is_submitting = false;

    // The model that texture and segmentation flows work on.
    _model_id = fake().create_task(obj(R"({"task_type":"image_to_model","image":"https://images.example/m.png"})"));
    // The texture and segmentation rows put this id into their expected bodies, so an empty one
    // would make those comparisons meaningless.
    QVERIFY(!_model_id.isEmpty());
    // Requests left by the setup must not count: the tests compare exact numbers of requests.
    fake().clear_requests();
}

void TestTaskCreator::cleanup() {
    // Waits left open end now, so no flow outlives its test.
    while (!g_waits.isEmpty()) open_wait(g_waits.first().seconds);
    TaskInfo::set_sleeper(nullptr);
    MaxAdHandler::install(nullptr);
    AnalyticsRegistry::clear();
    ReportHandler::reset();
    TaskManager::inst()->reset();
    VxContext::inst()->account_info->set_credits(0);
    _env.reset();
    _dir.reset();
}

// Each row builds the settings from a partial dictionary, and keys left out take their defaults,
// as the first row spells out: a face limit of 50000, no PBR, a standard texture of size 2048.
void TestTaskCreator::format_body_data() {
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<QJsonObject>("body");
    QTest::newRow("defaults") << QVariantMap()
        << obj(R"({"task_type":"image_to_model","model_version":"v3.1-20260211","face_limit":50000,"pbr":false,"texture_quality":"standard","texture_size":2048})");
    QTest::newRow("empty model version") << QVariantMap{{"model_version", ""}, {"texture_size", 1024}}
        << obj(R"({"task_type":"image_to_model","model_version":"v3.1-20260211","face_limit":50000,"pbr":false,"texture_quality":"standard","texture_size":1024})");
    // A face limit of 0 drops the key from the body instead of sending 0.
    QTest::newRow("face limit 0, PBR") << QVariantMap{{"face_limit", 0}, {"pbr", true}}
        << obj(R"({"task_type":"image_to_model","model_version":"v3.1-20260211","pbr":true,"texture_quality":"standard","texture_size":2048})");
    // The detailed texture quality replaces the size: `texture_size` disappears although its
    // default is 2048.
    QTest::newRow("HD texture: no size") << QVariantMap{{"hd_texture", true}}
        << obj(R"({"task_type":"image_to_model","model_version":"v3.1-20260211","face_limit":50000,"pbr":false,"texture_quality":"detailed"})");
    // Ultra only adds `geometry_quality`; the texture keys stay as in the default row, so the two
    // options are independent of each other.
    QTest::newRow("ultra geometry") << QVariantMap{{"is_ultra", true}}
        << obj(R"({"task_type":"image_to_model","model_version":"v3.1-20260211","face_limit":50000,"pbr":false,"texture_quality":"standard","texture_size":2048,"geometry_quality":"detailed"})");
    // The HD, ultra and PBR settings are all on, yet none reaches the body. The limit comes from
    // `z8_face_limit` (8000), not from `face_limit`, whose default of 50000 would show up here
    // otherwise.
    QTest::newRow("Z8: face limit only") << QVariantMap{{"model_version", "Z8-20260311"}, {"z8_face_limit", 8000}, {"hd_texture", true}, {"is_ultra", true}, {"pbr", true}}
        << obj(R"({"task_type":"image_to_model","model_version":"Z8-20260311","face_limit":8000})");
    // Unlike `face_limit`, where 0 removes the key, a zero here is replaced by 5000 and still
    // sent.
    QTest::newRow("Z8 face limit 0 reads 5000") << QVariantMap{{"model_version", "Z8-20260311"}, {"z8_face_limit", 0}}
        << obj(R"({"task_type":"image_to_model","model_version":"Z8-20260311","face_limit":5000})");
}

void TestTaskCreator::format_body() {
    QFETCH(QVariantMap, settings);
    QFETCH(QJsonObject, body);
    // A caller's key of the same name is overwritten.
    const QJsonObject in{{"task_type", "image_to_model"}, {"model_version", "stale"}};
    // The caller's `task_type` has to come through untouched, while the stale version must give
    // way to the one from the settings.
    QCOMPARE(TaskCreator::format_body(in, TaskSettingsInfo::from_dict(settings)), body);
}

// The rows use placeholders for run-time ids, which `flows` resolves before comparing. The columns
// for storing, announcing and the image list are kept apart because the flows combine them
// differently.
void TestTaskCreator::flows_data() {
    QTest::addColumn<QString>("flow");
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<bool>("need_emit");
    QTest::addColumn<int>("count_before");     // model generations on this device so far
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<QString>("grant");        // format of the upload grant; empty: none
    QTest::addColumn<QVariantMap>("input");
    QTest::addColumn<bool>("create_time");
    QTest::addColumn<bool>("in_store");
    QTest::addColumn<bool>("created_image");   // filed among the created images
    QTest::addColumn<int>("announced");
    QTest::addColumn<bool>("model_id_reported"); // FINISH "create_task" with the model's id
    QTest::addColumn<QStringList>("facebook");

    // The count goes from 0 to 1, so Facebook also gets the numbered event "generate_model_1".
    QTest::newRow("on_img, defaults") << "on_img" << QVariantMap() << true << 0
        << obj(R"({"task_type":"image_to_model","image":"$KEY","model_version":"v3.1-20260211","face_limit":50000,"pbr":false,"texture_quality":"standard","texture_size":2048})")
        << "png" << QVariantMap{{"task_type", "image_to_model"}} << true << true << true << 1 << false
        << QStringList{"generate_model", "generate_model_1"};
    // The count goes from 3 to 4 and no numbered event is expected. With `need_emit` off the task
    // is still stored and filed among the images; only the announcement is missing. The face limit
    // of 0 leaves no key in the body.
    QTest::newRow("on_url, HD + ultra, silent, 4th generation") << "on_url"
        << QVariantMap{{"hd_texture", true}, {"is_ultra", true}, {"pbr", true}, {"face_limit", 0}} << false << 3
        << obj(R"({"task_type":"image_to_model","image":"$URL","model_version":"v3.1-20260211","pbr":true,"texture_quality":"detailed","geometry_quality":"detailed"})")
        << "" << QVariantMap{{"task_type", "image_to_model"}} << true << true << true << 0 << false
        << QStringList{"generate_model"};
    QTest::newRow("on_url, Z8") << "on_url" << QVariantMap{{"model_version", "Z8-20260311"}, {"z8_face_limit", 0}} << true << 1
        << obj(R"({"task_type":"image_to_model","image":"$URL","model_version":"Z8-20260311","face_limit":5000})")
        << "" << QVariantMap{{"task_type", "image_to_model"}} << true << true << true << 1 << false
        << QStringList{"generate_model", "generate_model_2"};
    // There is no picture, so nothing is filed among the created images, and the local record
    // keeps the prompt as part of its input.
    QTest::newRow("on_prompt") << "on_prompt" << QVariantMap() << true << 0
        << obj(R"({"task_type":"text_to_model","prompt":"a robot","model_version":"v3.1-20260211","face_limit":50000,"pbr":false,"texture_quality":"standard","texture_size":2048})")
        << "" << QVariantMap{{"task_type", "text_to_model"}, {"prompt", "a robot"}} << true << true << false << 1 << false
        << QStringList{"generate_model", "generate_model_1"};
    // Image generation names its own model and takes nothing from the generation settings. The
    // local input holds only the task type, although the request also carries a prompt.
    QTest::newRow("on_img_to_img") << "on_img_to_img" << QVariantMap() << true << 0
        << obj(R"({"model_version":"flux.1_kontext_pro","task_type":"generate_image","prompt":"a red fox","t_pose":true,"sketch_to_render":false,"image":"$KEY"})")
        << "jpeg" << QVariantMap{{"task_type", "generate_image"}} << true << true << true << 1 << false
        << QStringList{"generate_image"};
    // The empty prompt is sent as an empty string. An empty address is treated differently: in the
    // next row its key is left out.
    QTest::newRow("on_url_to_img") << "on_url_to_img" << QVariantMap() << true << 0
        << obj(R"({"model_version":"gpt_4o","task_type":"generate_image","prompt":"","t_pose":false,"sketch_to_render":false,"image":"$URL"})")
        << "" << QVariantMap{{"task_type", "generate_image"}} << true << true << true << 1 << false
        << QStringList{"generate_image"};
    QTest::newRow("on_url_to_img, prompt only: no image key") << "on_url_to_img prompt only" << QVariantMap() << true << 0
        << obj(R"({"model_version":"flux.1_dev","task_type":"generate_image","prompt":"a cat","t_pose":false,"sketch_to_render":false})")
        << "" << QVariantMap{{"task_type", "generate_image"}} << true << true << true << 1 << false
        << QStringList{"generate_image"};
    // The texture flows file the task and leave announcing it to their callers (one card each).
    QTest::newRow("on_texture_generation: filed, not announced") << "on_texture_generation" << QVariantMap() << true << 0
        << obj(R"({"task_type":"texture_model","original_model_task_id":"$MODEL","image":"$KEY"})")
        << "jpeg" << QVariantMap{{"task_type", "texture_model"}, {"original_model_task_id", "$MODEL"}, {"image", "$KEY"}}
        << false << true << false << 0 << true << QStringList();
    // Texture records carry no `create_time`, and the analytics event names the model that was
    // textured instead of the new task.
    QTest::newRow("on_texture_generation_url: filed, not announced") << "on_texture_generation_url" << QVariantMap() << true << 0
        << obj(R"({"task_type":"texture_model","original_model_task_id":"$MODEL","image":"$URL"})")
        << "" << QVariantMap{{"task_type", "texture_model"}, {"original_model_task_id", "$MODEL"}, {"image", "$URL"}}
        << false << true << false << 0 << true << QStringList();
    // The request has a fixed model version, independent of the settings, and the analytics event
    // names the new task, unlike the texture flows.
    QTest::newRow("on_segmentation: neither filed nor announced") << "on_segmentation" << QVariantMap() << true << 0
        << obj(R"({"task_type":"mesh_segmentation","original_model_task_id":"$MODEL","model_version":"v1.0-20250506"})")
        << "" << QVariantMap{{"task_type", "mesh_segmentation"}, {"original_model_task_id", "$MODEL"}}
        << false << false << false << 0 << false << QStringList();
}

void TestTaskCreator::flows() {
    QFETCH(QString, flow);
    QFETCH(QVariantMap, settings);
    QFETCH(bool, need_emit);
    QFETCH(int, count_before);
    QFETCH(QJsonObject, body);
    QFETCH(QString, grant);
    QFETCH(QVariantMap, input);
    QFETCH(bool, create_time);
    QFETCH(bool, in_store);
    QFETCH(bool, created_image);
    QFETCH(int, announced);
    QFETCH(bool, model_id_reported);
    QFETCH(QStringList, facebook);

    // The flows take their settings from the task manager and not from an argument, so both values
    // must be in place before `start`.
    TaskManager::inst()->task_setting = TaskSettingsInfo::from_dict(settings);
    VxContext::inst()->model_generate_count = count_before;
    QStringList announced_ids;
    int found_at_announce = 0;
    // Connected before the flow starts, since the announcement comes while it runs. The lookup
    // happens inside the slot because only there does it prove that the record was stored before
    // the signal; after the run it would succeed in either order.
    const auto connection = connect(VxUISignals::inst(), &VxUISignals::vx_task_created, this,
                                    [&](const QVariantMap& data) {
                                        announced_ids << data.value("task_id").toString();
                                        if (TaskManager::inst()->get_info(data.value("task_id").toString()))
                                            ++found_at_announce;
                                    });

    TaskCreator creator;
    auto out = std::make_shared<Outcome>();
    run(start(creator, flow, _model_id, recorder(out, &creator), need_emit));
    // The lambda refers to local variables but is tied to `this`, which lives on for later rows,
    // so the connection has to be cut before this function returns.
    disconnect(connection);

    QCOMPARE(out->calls, 1);
    QVERIFY(!out->busy_at_callback);
    QVERIFY(!creator.is_submitting());
    // After a success no request to hold back the caller's toast may be left over.
    QVERIFY(!creator.consume_suppress_create_failure_toast());

    // The request: one grant for the extension (lower-cased), the bytes under its key.
    const auto grants = fake().requests_to("/api/task/tmp_token/oss");
    // Stays empty for flows without an upload; the "$KEY" placeholder is used only in rows that
    // expect a grant.
    QString key;
    QCOMPARE(grants.size(), grant.isEmpty() ? 0 : 1);
    if (!grant.isEmpty()) {
        QCOMPARE(grants.first().query.queryItemValue("format"), grant);
        QCOMPARE(fake().uploads().size(), 1);
        key = fake().uploads().firstKey();
        QCOMPARE(fake().uploads().value(key), photo_bytes());
    }
    const auto posts = fake().requests_to("/api/task");
    QCOMPARE(posts.size(), 1);
    // The expected body goes through a variant map so that the placeholders can be replaced, then
    // back to JSON, where a missing or an extra key makes the objects differ.
    QCOMPARE(posts.first().json(),
             QJsonObject::fromVariantMap(resolve(body.toVariantMap(), key, _model_id).toMap()));

    // The local record.
    const QString id = fake().task_ids().last();
    QCOMPARE(out->record.value("task_id").toString(), id);
    QCOMPARE(out->record.value("status").toString(), QString("queued"));
    QCOMPARE(out->record.value("input").toMap(), resolve(input, key, _model_id).toMap());
    QCOMPARE(out->record.contains("create_time"), create_time);
    if (create_time) {
        // Accepts UTC with whole seconds only; milliseconds or an offset in place of the Z would
        // not match.
        static const QRegularExpression iso("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ$");
        QVERIFY(iso.match(out->record.value("create_time").toString()).hasMatch());
    }

    // Filed and announced: a listener of the bus finds the live record.
    QCOMPARE(TaskManager::inst()->get_info(id) != nullptr, in_store);
    QCOMPARE(VxContext::inst()->task_dic.contains(id), in_store);
    QCOMPARE(VxContext::inst()->image_dic.contains(id), created_image);
    QCOMPARE(announced_ids, announced ? QStringList{id} : QStringList());
    // Equal counts mean that the record was found at each announcement, and that there were no
    // announcements beyond the expected one.
    QCOMPARE(found_at_announce, announced);

    // Analytics and the balance.
    QCOMPARE(_firebase->names(), QStringList{"finish_create_task"});
    QCOMPARE(_firebase->events.first().params.value("task_id").toString(), model_id_reported ? _model_id : id);
    // The order matters: the common event comes first, then those specific to the flow. A plain
    // `contains` would miss a duplicate or a swapped order.
    QCOMPARE(_facebook->names(), QStringList{"finish_create_task"} + facebook);
    // Derived from the expected events, so the counter has to rise by one for model generations (3
    // becomes 4 in the silent row) and stay as it was for images, textures and segmentation.
    const bool model_flow = facebook.contains("generate_model");
    QCOMPARE(VxContext::inst()->model_generate_count, count_before + (model_flow ? 1 : 0));
    // The balance refresh may still be on its way when the callback has run, so this polls instead
    // of checking once.
    if (flow != "on_segmentation") QTRY_COMPARE(fake().requests_to("/api/user/wallet").size(), 1);

    // Only the texture flows cover the screen while they run.
    const bool texture = flow.startsWith("on_texture");
    // The number of shows stays up after the overlay is hidden, so it can tell a flow that never
    // covered the screen from one that did and cleaned up.
    QCOMPARE(VxModal::inst()->loading_shows() > 0, texture);
    QVERIFY(!VxModal::inst()->is_loading());
    QVERIFY(_ads->asked.isEmpty());   // no cost: no offer before or after
}

void TestTaskCreator::caller_overlay_after_success_data() {
    QTest::addColumn<QString>("flow");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("on_url hides it") << "on_url" << true;
    QTest::newRow("on_url_to_img keeps it") << "on_url_to_img" << false;
    QTest::newRow("on_img keeps it") << "on_img" << false;
}

// Plays the caller's part by raising the overlay before the flow begins. Both checks on the
// outcome come first, so the overlay state is judged only after a task was really made.
void TestTaskCreator::caller_overlay_after_success() {
    QFETCH(QString, flow);
    QFETCH(bool, hidden);
    VxModal::inst()->show_loading();
    TaskCreator creator;
    auto out = std::make_shared<Outcome>();
    run(start(creator, flow, _model_id, recorder(out, &creator)));
    QCOMPARE(out->calls, 1);
    QVERIFY(!out->record.value("task_id").toString().isEmpty());
    QCOMPARE(VxModal::inst()->is_loading(), !hidden);
    // Lowers the overlay again so that it does not leak into the next test; in the `on_url` row it
    // is already down.
    VxModal::inst()->hide_loading();
}

// Each row pairs a balance with price tables. Where several prices are given, they are chosen so
// that reading the wrong one would reverse the result.
void TestTaskCreator::credit_test_data() {
    QTest::addColumn<QString>("flow");
    QTest::addColumn<QVariantMap>("price");
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<double>("balance");
    QTest::addColumn<bool>("offer_allowed");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("exhausted_event");

    const QVariantMap task25 = prices(R"({"task":[{"price_id":"p1","amount":-25,"category":"image_to_model"}]})");
    QTest::newRow("24 of 25, offer allowed") << "on_url" << task25 << QVariantMap() << 24.0 << true
        << false << QStringList{"insufficient_credits"} << false;
    QTest::newRow("24 of 25, offer refused") << "on_url" << task25 << QVariantMap() << 24.0 << false
        << false << QStringList() << true;
    // Rounding 24.9 up to 25 would meet the price and send the task, so this row guards against
    // rounding to the nearest credit.
    QTest::newRow("24.9 counts as 24") << "on_img" << task25 << QVariantMap() << 24.9 << false
        << false << QStringList() << true;
    // 40 credits would cover the plain price of 25 but not the 50 from the combined table, so a
    // refusal proves that the combined table was read.
    QTest::newRow("HD + ultra table") << "on_url"
        << prices(R"({"task":[{"amount":-25,"category":"image_to_model"}],"task_hd_ultra":[{"amount":-50,"category":"image_to_model"}]})")
        << QVariantMap{{"hd_texture", true}, {"is_ultra", true}} << 40.0 << true
        << false << QStringList{"insufficient_credits"} << false;
    // The reverse case: 40 covers the HD price of 35, whereas the plain price of 60 would have
    // stopped the task.
    QTest::newRow("HD only table") << "on_url"
        << prices(R"({"task":[{"amount":-60,"category":"image_to_model"}],"task_hd":[{"amount":-35,"category":"image_to_model"}]})")
        << QVariantMap{{"hd_texture", true}} << 40.0 << true << true << QStringList() << false;
    // With no price to compare, even a balance of 0 does not hold the request back.
    QTest::newRow("no price tables: the service decides") << "on_url" << QVariantMap() << QVariantMap() << 0.0 << true
        << true << QStringList() << false;
    // Image prices are found under the image model's name. 9 credits fall short of 10, while the
    // unrelated price of 1 would have let the task through.
    QTest::newRow("image model price") << "on_url_to_img prompt only"
        << prices(R"({"generate_image":[{"amount":-10,"category":"flux.1_dev"}],"task":[{"amount":-1,"category":"image_to_model"}]})")
        << QVariantMap() << 9.0 << true << false << QStringList{"insufficient_credits"} << false;
    // 5 credits remain after the task, and only a balance that is used up brings the later offer.
    QTest::newRow("30 of 25: sent, no offer after") << "on_url" << task25 << QVariantMap() << 30.0 << true
        << true << QStringList() << false;
}

void TestTaskCreator::credit_test() {
    QFETCH(QString, flow);
    QFETCH(QVariantMap, price);
    QFETCH(QVariantMap, settings);
    QFETCH(double, balance);
    QFETCH(bool, offer_allowed);
    QFETCH(bool, sent);
    QFETCH(QStringList, shown);
    QFETCH(bool, exhausted_event);

    // Prices, settings and balance all feed the credit test, which runs at the start of a flow, so
    // they are set before the creator is used.
    TaskManager::inst()->deal_price(price);
    TaskManager::inst()->task_setting = TaskSettingsInfo::from_dict(settings);
    VxContext::inst()->account_info->set_credits(balance);
    _ads->allow = offer_allowed;

    TaskCreator creator;
    auto out = std::make_shared<Outcome>();
    run(start(creator, flow, _model_id, recorder(out, &creator)));

    QCOMPARE(out->calls, 1);
    QCOMPARE(out->record.isEmpty(), !sent);
    QCOMPARE(task_posts(), sent ? 1 : 0);
    // Stricter than the line above: the whole request log must be empty, so a photo flow may not
    // ask for an upload grant either.
    if (!sent) QCOMPARE(fake::request_lines(fake().requests()), QStringList());
    QCOMPARE(_ads->shown, shown);
    QCOMPARE(_facebook->names().contains("credits_exhausted"), exhausted_event);
    // Reading the flag also clears it. The second call must return false, or a later, unrelated
    // failure would lose its toast as well.
    QCOMPARE(creator.consume_suppress_create_failure_toast(), !sent);
    QVERIFY(!creator.consume_suppress_create_failure_toast());
    QVERIFY(!creator.is_submitting());
}

// The two switches cover the order in which the waits end and whether the offer is granted.
void TestTaskCreator::reward_prompt_after_generation_data() {
    QTest::addColumn<bool>("offer_allowed");
    QTest::addColumn<bool>("safety_first");
    QTest::newRow("offer after the wait") << true << false;
    QTest::newRow("safety release first") << true << true;
    QTest::newRow("offer refused") << false << false;
}

void TestTaskCreator::reward_prompt_after_generation() {
    QFETCH(bool, offer_allowed);
    QFETCH(bool, safety_first);
    // Replaces the instant sleeper before the flow starts, so both the offer delay and the
    // blocker's release stand still until the test opens them.
    TaskInfo::set_sleeper(&gated_sleep);
    TaskManager::inst()->deal_price(prices(R"({"task":[{"amount":-25,"category":"image_to_model"}]})"));
    // Price and balance are both 25: enough to send the task, with nothing left afterwards, which
    // is the condition for the offer.
    VxContext::inst()->account_info->set_credits(25);
    _ads->allow = offer_allowed;

    TaskCreator creator;
    auto out = std::make_shared<Outcome>();
    // The flow completes and calls back although no wait has been opened, so the caller does not
    // have to sit out the delay.
    run(creator.on_url(URL, recorder(out, &creator)));
    QCOMPARE(out->calls, 1);
    QVERIFY(!out->record.isEmpty());

    const QString name = TaskCreator::REWARD_PROMPT_INPUT_BLOCKER_NAME;
    // Found by object name among the children of the modal layer. The QPointer turns null when the
    // item is deleted, which is how the checks below see it go.
    QPointer<QQuickItem> blocker = VxModal::inst()->findChild<QQuickItem*>(name);
    QVERIFY(blocker);
    QCOMPARE(blocker->parentItem(), VxModal::inst());
    // Without this the item would lie on top and still let touches pass through to the page.
    QVERIFY(blocker->acceptTouchEvents());
    QVERIFY(_ads->asked.isEmpty());   // not before the wait

    // Opening the longer wait first takes the blocker away early. The offer must nevertheless come
    // once its own delay is opened.
    if (safety_first) {
        QVERIFY(open_wait(TaskCreator::REWARD_PROMPT_INPUT_BLOCKER_SAFETY_RELEASE_SEC));
        QTRY_VERIFY(!blocker);
    }
    QVERIFY(open_wait(TaskCreator::REWARD_PROMPT_AFTER_GENERATION_DELAY_SEC));
    // The handler is asked in the refused row too; only `shown` differs between the rows.
    QTRY_COMPARE(_ads->asked, QStringList{"credits_exhausted_after_generation"});
    QCOMPARE(_ads->shown, offer_allowed ? QStringList{"credits_exhausted_after_generation"} : QStringList());
    QVERIFY(!blocker);
    // The safety release that comes afterwards finds nothing left to do.
    while (!g_waits.isEmpty()) open_wait(g_waits.first().seconds);
}

// The `failure` names select the set-up in `failures`, so the strings must match there; an empty
// one sets up nothing. A `posts` value of 0 means that the flow stopped before the task request.
void TestTaskCreator::failures_data() {
    QTest::addColumn<QString>("flow");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QStringList>("toasts");
    QTest::addColumn<bool>("suppress");
    QTest::addColumn<int>("posts");

    QTest::newRow("grant refused") << "on_img" << "grant" << QStringList{"LOC_TOAST_UNKNOWN_SERVER_ERROR"} << false << 0;
    // No toast comes from the creator here, so the caller's own is the only message. The texture
    // flow in the next row reports a failed upload itself.
    QTest::newRow("upload refused") << "on_img_to_img" << "upload" << QStringList() << false << 0;
    QTest::newRow("texture, upload refused") << "on_texture_generation" << "upload"
        << QStringList{"LOC_UPLOAD_ERROR"} << false << 0;
    QTest::newRow("texture, grant refused") << "on_texture_generation" << "grant"
        << QStringList{"LOC_TOAST_UNKNOWN_SERVER_ERROR"} << false << 0;
    // The request does go out, since the local balance gave no reason to stop it. The balance
    // toast is shown by then, hence the caller is asked to stay quiet.
    QTest::newRow("4017 from the service") << "on_url" << "4017"
        << QStringList{"LOC_TOAST_INSUFFICIENT_USER_BALANCE"} << true << 1;
    QTest::newRow("texture, 4017 from the service") << "on_texture_generation_url" << "4017"
        << QStringList{"LOC_TOAST_INSUFFICIENT_USER_BALANCE"} << true << 1;
    QTest::newRow("4202 concurrent limit") << "on_url_to_img" << "4202"
        << QStringList{"LOC_TOAST_CONCURRENT_TASK_LIMIT_REACHED"} << false << 1;
    // A well-formed answer with an empty id list counts as a failure: the callback still gets an
    // empty record, and nothing is stored.
    QTest::newRow("answer without task ids") << "on_prompt" << "no ids" << QStringList() << false << 1;
    QTest::newRow("sign-in fails") << "on_url" << "sign-in" << QStringList{"LOC_TOAST_UNKNOWN_SERVER_ERROR"} << false << 0;
    QTest::newRow("texture, sign-in fails") << "on_texture_generation_url" << "sign-in"
        << QStringList{"LOC_TOAST_UNKNOWN_SERVER_ERROR"} << false << 0;
    // Turned down locally, before any task request is made.
    QTest::newRow("empty prompt") << "on_prompt empty" << "" << QStringList{"LOC_PROMPT_SHOULD_NOT_BE_EMPTY"} << false << 0;
}

void TestTaskCreator::failures() {
    QFETCH(QString, flow);
    QFETCH(QString, failure);
    QFETCH(QStringList, toasts);
    QFETCH(bool, suppress);
    QFETCH(int, posts);

    if (failure == "grant") fake().script_reply("GET", "task/tmp_token/oss", fake::Reply::error(5000));
    if (failure == "upload") fake().script_reply("POST", "/oss", fake::Reply::http_error(403));
    // Changes the balance held by the fake service, while the local account keeps its 1000
    // credits. That difference lets the flow pass its own test and be refused by the service.
    if (failure == "4017") fake().set_balance("user-1", 10);
    if (failure == "4202") fake().set_concurrent_task_limit(1);   // the model task is active
    if (failure == "no ids") fake().script_reply("POST", "task", fake::Reply::ok(obj(R"({"task_ids":[]})")));
    // Clearing the token forces the flow to sign in before anything else, and the scripted login
    // error then stops it there.
    if (failure == "sign-in") {
        VxContext::inst()->account_token.clear();
        fake().script_reply("POST", "user/login", fake::Reply::error(5000));
    }
    QSignalSpy announced(VxUISignals::inst(), &VxUISignals::vx_task_created);
    // `init` may leave records behind, so the size is compared before and after instead of with
    // zero.
    const int stored = TaskManager::inst()->store_size();

    TaskCreator creator;
    auto out = std::make_shared<Outcome>();
    run(start(creator, flow, _model_id, recorder(out, &creator)));

    QCOMPARE(out->calls, 1);
    QCOMPARE(out->record, QVariantMap());
    QVERIFY(!out->busy_at_callback);
    // Compares the full list in order, so an extra toast fails the row as much as a missing one.
    QCOMPARE(_env->toast_keys(), toasts);
    QCOMPARE(creator.consume_suppress_create_failure_toast(), suppress);
    QCOMPARE(task_posts(), posts);
    QCOMPARE(announced.count(), 0);
    QCOMPARE(TaskManager::inst()->store_size(), stored);
    QVERIFY(VxContext::inst()->image_dic.isEmpty());
    QVERIFY(!VxModal::inst()->is_loading());
    if (failure == "upload") QVERIFY(fake().uploads().isEmpty());
}

// Holds the first flow at its task request, tries the other entry points in the meantime, then
// lets the first one finish normally.
void TestTaskCreator::busy_reentry() {
    // Made in advance so that the held answer can name a task that the fake service really has;
    // its request is then cleared from the log.
    const QString id = fake().create_task(obj(R"({"task_type":"image_to_model","image":"https://images.example/h.png"})"));
    fake().clear_requests();
    fake().script_reply("POST", "task",
                        fake::Reply::held(fake::Reply::ok(QJsonObject{{"task_ids", QJsonArray{id}}})), 1);

    TaskCreator creator;
    auto first = std::make_shared<Outcome>();
    // QCoro coroutines start running when called, so the request is already under way. The handle
    // is kept in order to wait for the end of the flow later.
    QCoro::Task<> running = creator.on_url(URL, recorder(first, &creator));
    // From here on the request has reached the service and its answer is withheld, so the flow is
    // known to be suspended in the middle.
    QTRY_COMPARE(fake().held_count(), 1);
    QVERIFY(creator.is_submitting());

    auto second = std::make_shared<Outcome>();
    for (const QString flow : {"on_img", "on_url", "on_url_to_img", "on_prompt", "on_texture_generation",
                               "on_texture_generation_url", "on_segmentation"}) {
        QCoro::Task<> again = start(creator, flow, _model_id, recorder(second, &creator));
        // A task that is ready straight after the call has finished without suspending, so the
        // busy check has to come before the first wait in each flow.
        QVERIFY2(again.isReady(), qPrintable(flow));
    }
    QCOMPARE(fake().requests().size(), 1);
    QVERIFY(creator.is_submitting());
    // The texture flows normally raise the overlay, so a count of zero shows that they were turned
    // away before reaching that step.
    QCOMPARE(VxModal::inst()->loading_shows(), 0);

    QCOMPARE(fake().release_held(), 1);
    run(std::move(running));
    QCOMPARE(first->calls, 1);
    QCOMPARE(first->record.value("task_id").toString(), id);
    // A rejected call does not report a failure through its callback; it is simply dropped.
    QCOMPARE(second->calls, 0);
    QCOMPARE(task_posts(), 1);
    QVERIFY(fake().requests_to("/api/task/tmp_token/oss").isEmpty());
}

// `held` names the step at which the creator is deleted. Only the rows held at the task request
// expect a record, because only there has the service been asked to make a task.
void TestTaskCreator::freed_mid_flow_data() {
    QTest::addColumn<QString>("flow");
    QTest::addColumn<QString>("held");   // the request the flow waits for
    QTest::addColumn<int>("posts");
    QTest::addColumn<bool>("filed");
    QTest::newRow("at sign-in") << "on_url" << "sign-in" << 0 << false;
    QTest::newRow("at the grant") << "on_img" << "grant" << 0 << false;
    QTest::newRow("texture, at the upload") << "on_texture_generation" << "upload" << 0 << false;
    QTest::newRow("at the task request") << "on_url" << "task" << 1 << true;
    QTest::newRow("texture, at the task request") << "on_texture_generation_url" << "task" << 1 << true;
}

void TestTaskCreator::freed_mid_flow() {
    QFETCH(QString, flow);
    QFETCH(QString, held);
    QFETCH(int, posts);
    QFETCH(bool, filed);

    const QString id = fake().create_task(obj(R"({"task_type":"image_to_model","image":"https://images.example/f.png"})"));
    fake().clear_requests();
    // The released login answer carries a token issued by the fake service itself, so the sign-in
    // succeeds and the flow goes on with its creator already gone.
    if (held == "sign-in") {
        VxContext::inst()->account_token.clear();
        const QString token = fake().issue_token();
        fake().script_reply("POST", "user/login",
                            fake::Reply::held(fake::Reply::ok(QJsonObject{{"token", QJsonObject{{"token_str", token}}}})), 1);
    }
    if (held == "grant")
        fake().script_reply("GET", "task/tmp_token/oss", fake::Reply::held(fake::Reply::ok(obj(R"({"oss_token":{}})"))), 1);
    if (held == "upload") fake().script_reply("POST", "/oss", fake::Reply::held(fake::Reply::raw({}, {}, 200)), 1);
    if (held == "task")
        fake().script_reply("POST", "task", fake::Reply::held(fake::Reply::ok(QJsonObject{{"task_ids", QJsonArray{id}}})), 1);
    QSignalSpy announced(VxUISignals::inst(), &VxUISignals::vx_task_created);

    // Allocated by hand because the test has to delete it while the flow is suspended.
    auto* creator = new TaskCreator;
    auto out = std::make_shared<Outcome>();
    // The returned task is dropped on purpose: a QCoro coroutine keeps running without its handle,
    // just as when a page starts a flow and does not wait for it.
    start(*creator, flow, _model_id, recorder(out, creator));
    QTRY_COMPARE(fake().held_count(), 1);
    // Deleted only after the answer is known to be held, so each row stops at the step it names
    // and not at some earlier one.
    delete creator;
    // (A sign-in under way keeps its own overlay until its answer.)
    if (held != "sign-in") QVERIFY(!VxModal::inst()->is_loading());

    QCOMPARE(fake().release_held(), 1);
    if (filed) {
        // Filed (and, but for a texture task, announced) right together.
        QTRY_VERIFY(TaskManager::inst()->get_info(id));
        // Compared without polling, directly after the record has appeared, so the announcement
        // may not lag behind the filing.
        QCOMPARE(announced.count(), flow.startsWith("on_texture") ? 0 : 1);
    } else {
        // One more round trip lets the released answer reach the flow first.
        run(AioNetwork::api_get_request("user/wallet"));
        QCoreApplication::processEvents();
        QCOMPARE(announced.count(), 0);
        // In the upload row the one upload was sent before the deletion; in the other rows no
        // upload may start after the answer is released.
        QVERIFY(fake().requests_to("/oss").size() <= (held == "upload" ? 1 : 0));
    }
    // The outcome is owned jointly with the callback, so it can be read here, and it must show
    // that nobody was called.
    QCOMPARE(out->calls, 0);
    QCOMPARE(task_posts(), posts);
    QVERIFY(!VxModal::inst()->is_loading());
}


// Supplies the main function and the application object with its event loop. The moc output is
// included below because the classes with Q_OBJECT are defined in this source file and not in a
// header.
QTEST_MAIN(TestTaskCreator)
#include "tst_task_creator.moc"
