// test-label: unit
#include "../scripts/network/network_test_env.h"
#include "platform/device_id/fixed_device_id.h"
#include "platform/secret_store/memory_secret_store.h"
#include "prefab/account_handler.h"
#include "prefab/login_retry_view.h"
#include "prefab/task/task_creator.h"
#include "scripts/data/account_info.h"
#include "scripts/data/task_info.h"
#include "scripts/manager/asset_manager.h"
#include "scripts/manager/max_ad_handler.h"
#include "scripts/manager/rigging_pipeline.h"
#include "scripts/manager/task_manager.h"
#include "scripts/vx_context.h"
#include "test_support.h"

#include <QBuffer>
#include <QCoroTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QtTest>

#include <tiny_gltf.h>

#include <chrono>

using namespace quorb::test;

namespace {

// The task clock of the fake moves on by every wait the app makes, so 2-second polls run at once.
fake::FakeService* g_fake = nullptr;
// Sum in seconds of the waits requested through the sleeper, not real time. The test zeroes it
// before installing the sleeper and later checks it against the scripted task duration.
double g_waited = 0;

// Installed with TaskInfo::set_sleeper. It moves the fake's task clock by the full wait but really
// sleeps 1 ms, so a 2-second wait adds 2.0 to g_waited. The co_await still suspends, which lets
// the event loop deliver replies between polls.
QCoro::Task<> task_clock_sleep(double seconds) {
    g_waited += seconds;
    if (g_fake) g_fake->advance_tasks(seconds);
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
}

// Encodes a gradient with an ellipse as a real JPEG in memory. The test encodes it once and keeps
// the bytes, because the upload is later compared with them byte for byte.
QByteArray photo_jpeg() {
    QImage image(256, 192, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 256, 192);
    gradient.setColorAt(0, QColor(250, 200, 80));
    gradient.setColorAt(1, QColor(30, 60, 160));
    painter.fillRect(image.rect(), gradient);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPoint(128, 96), 50, 70);
    // Painting has to be finished before the image is encoded below.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

// A GLB file read back: its meshes and skins.
struct Glb {
    // Stays false when the file cannot be opened; error is then empty too, since the loader never
    // ran.
    bool ok = false;
    std::string error;
    size_t meshes = 0;
    size_t skins = 0;
    size_t animations = 0;
};

// Parses the whole file from memory. The counts are filled in even if parsing fails, so callers
// check ok before relying on them.
Glb read_glb(const QString& path) {
    QFile file(path);
    Glb out;
    if (!file.open(QIODevice::ReadOnly)) return out;
    const QByteArray bytes = file.readAll();
    tinygltf::TinyGLTF loader;
    tinygltf::Model model;
    std::string warn;
    out.ok = loader.LoadBinaryFromMemory(&model, &out.error, &warn,
                                         reinterpret_cast<const unsigned char*>(bytes.constData()),
                                         unsigned(bytes.size()));
    out.meshes = model.meshes.size();
    out.skins = model.skins.size();
    out.animations = model.animations.size();
    return out;
}

// Returns the first sub-task of the given type, or an empty object if there is none, so isEmpty()
// on the result tells whether it exists.
QJsonObject sub_task_of(const TaskInfo& info, const QString& sub_type) {
    for (const QJsonValue& v : info.sub_tasks)
        if (v.toObject().value("sub_type").toString() == sub_type) return v.toObject();
    return {};
}

} // namespace

class TestMainRoad : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    // A photo becomes a rigged model: silent sign-in, grant, upload, task, followed to
    // "success", its model file in the download cache, rig-checked and rigged.
    void photo_to_rigged_model();
};

// Qt Test runs this after each test function, also when a failed check returned early, so the
// process-wide singletons don't keep the sleeper, tasks or credits.
void TestMainRoad::cleanup() {
    TaskInfo::set_sleeper(nullptr);
    g_fake = nullptr;
    TaskManager::inst()->reset();
    VxContext::inst()->account_info->set_credits(0);
}

void TestMainRoad::photo_to_rigged_model() {
    // Declared before env, so the data directory is destroyed after the fake environment.
    ScopedDataDir dir;
    FakeEnv env;
    fake::FakeService& fake = env.fake;
    SecretStore::install(std::make_unique<MemorySecretStore>());
    DeviceId::install(std::make_unique<FixedDeviceId>("device-main-road"));
    MaxAdHandler::install(nullptr);
    TaskManager::inst()->reset();
    VxContext* context = VxContext::inst();
    context->task_dic.clear();
    context->image_dic.clear();
    context->rigging_tasks_cache.clear();
    context->account_info->set_credits(0);
    g_fake = &fake;
    g_waited = 0;
    TaskInfo::set_sleeper(&task_clock_sleep);

    // --- photo -> sign-in -> grant -> upload -> task ---
    const QByteArray photo = photo_jpeg();
    // Milliseconds become seconds with three decimals: 1700000000123 gives
    // quorb_mobile_1700000000.123.jpeg.
    const QString file_name =
        QStringLiteral("quorb_mobile_%1.jpeg").arg(double(QDateTime::currentMSecsSinceEpoch()) / 1000.0, 0, 'f', 3);
    TaskCreator creator;
    QVariantMap record;
    int callbacks = 0;
    run(creator.on_img(photo, file_name, [&](const QVariantMap& r) {
        ++callbacks;
        record = r;
    }));
    QCOMPARE(callbacks, 1);
    QVERIFY2(!record.isEmpty(), qPrintable(env.toast_keys().join(',')));
    // The test never signs in itself, so this single login must come from on_img.
    QCOMPARE(fake.requests_to("/api/user/login").size(), 1);
    QVERIFY(!context->account_token.isEmpty());
    QCOMPARE(TaskManager::inst()->get_model_price(), 25);   // the account's terms came with it

    QCOMPARE(fake.grants().size(), 1);
    QCOMPARE(fake.requests_to("/api/task/tmp_token/oss").first().query.queryItemValue("format"), QString("jpeg"));
    const QString key = fake.grants().first().value("key").toString();
    // The granted key ties the steps together: the only upload is stored under it, and the task's
    // "image" field names it.
    QCOMPARE(fake.uploads().keys(), QStringList{key});
    QCOMPARE(fake.uploads().value(key), photo);
    const auto posts = fake.requests_to("/api/task");
    QCOMPARE(posts.size(), 1);
    QCOMPARE(posts.first().json().value("image").toString(), key);
    QCOMPARE(posts.first().json().value("task_type").toString(), QString("image_to_model"));

    const QString id = record.value("task_id").toString();
    QCOMPARE(fake.task_ids().last(), id);
    // The task's price is charged exactly once: 1000 - 25 leaves 975.
    QCOMPARE(fake.balance("user-1"), 1000 - 25);
    QVERIFY(context->image_dic.contains(id));

    // --- polled to "success", progress never going back ---
    TaskInfo* info = TaskManager::inst()->get_info(id);
    QVERIFY(info);
    QCOMPARE(info->status, QString("queued"));
    QStringList statuses;
    QList<int> progress;
    // Connected before polling starts so that no change is missed. Repeated statuses collapse
    // (queued, queued, running becomes queued, running), while every progress value is kept.
    connect(info, &TaskInfo::on_changed, this, [&] {
        if (statuses.isEmpty() || statuses.last() != info->status) statuses << info->status;
        progress << info->progress;
    });
    run(info->start_polling(2.0));
    QCOMPARE(info->status, QString("success"));
    QVERIFY(info->is_success());
    QCOMPARE(info->progress, 100);
    QCOMPARE(statuses.last(), QString("success"));
    QVERIFY2(statuses.contains("running"), qPrintable(statuses.join(',')));
    // Equal neighbours count as sorted: 0, 40, 40, 100 passes and 40, 30 fails.
    QVERIFY(std::is_sorted(progress.begin(), progress.end()));
    // 2 s queued plus 6 s running makes 8 s, which is four waits of 2 s; it is a lower bound, as
    // further waits may add to it.
    QVERIFY(g_waited >= 8.0);   // the default script: queued 2 s, running 6 s
    QVERIFY(!info->is_polling());

    // --- its model file in the download cache, once ---
    const QString model_url = info->output.value("model").toString();
    QVERIFY(!model_url.isEmpty());
    const QString path = run(AssetManager::inst()->aio_download(model_url, id, AssetManager::MODEL));
    QVERIFY(!path.isEmpty());
    // The appended slash keeps a sibling directory out: /tmp/ab/x does not pass for /tmp/a.
    QVERIFY(QFileInfo(path).absoluteFilePath().startsWith(QFileInfo(dir.path()).absoluteFilePath() + '/'));
    QVERIFY(QFileInfo(path).size() >= AssetManager::min_file_size);
    const Glb model = read_glb(path);
    QVERIFY2(model.ok, model.error.c_str());
    QCOMPARE(model.meshes, size_t(1));
    QCOMPARE(model.skins, size_t(0));
    // requests_to matches on the path alone, so host and query are dropped from the URL.
    const QString model_path = QUrl(model_url).path();
    // The second download must give the same path, and the request count stays at one, which
    // proves it came from the cache.
    QCOMPARE(run(AssetManager::inst()->aio_download(model_url, id, AssetManager::MODEL)), path);
    QCOMPARE(fake.requests_to(model_path).size(), 1);

    // --- rig-checked and rigged, progress 0..100 ---
    QList<int> rig_progress;
    // Connected before start_pre_rig, since the status is already "loading" when that call
    // returns.
    connect(info, &TaskInfo::on_anim_changed, this, [&] { rig_progress << info->rig_progress; });
    TaskManager::inst()->start_pre_rig(id);
    QCOMPARE(info->rig_status, QString("loading"));
    QVERIFY(context->rigging_tasks_cache.contains(id) || TaskManager::inst()->rigging()->is_running(id));
    // Spins the event loop for up to 20 real seconds. Any status other than "loading" ends the
    // wait, so a failed rig shows at the next check instead of timing out.
    QTRY_VERIFY_WITH_TIMEOUT(info->rig_status != QLatin1String("loading"), 20000);
    QCOMPARE(info->rig_status, QString("success"));
    QCOMPARE(info->rig_progress, 100);
    QVERIFY(std::is_sorted(rig_progress.begin(), rig_progress.end()));
    // Progress must show values strictly inside both halves, such as 25 and 75; a plain jump 0,
    // 50, 100 fails here.
    QVERIFY(std::any_of(rig_progress.begin(), rig_progress.end(), [](int p) { return p > 0 && p < 50; }));
    QVERIFY(std::any_of(rig_progress.begin(), rig_progress.end(), [](int p) { return p >= 50 && p < 100; }));

    QStringList stage_bodies;
    for (const auto& r : fake.requests_to("/api/task")) {
        const QJsonObject body = r.json();
        // Keeps only tasks derived from this model, which leaves out the original image_to_model
        // post.
        if (body.value("original_model_task_id").toString() == id)
            stage_bodies << body.value("task_type").toString() + ':' + body.value("rig_type").toString();
    }
    // Order and count both matter: one check, then one rig. The check sends no rig_type, hence the
    // bare colon.
    QCOMPARE(stage_bodies, (QStringList{"animate_prerigcheck:", "animate_rig:biped"}));
    QVERIFY(info->subs_loaded);
    const QJsonObject rig = sub_task_of(*info, "animate_rig");
    QCOMPARE(rig.value("status").toString(), QString("success"));
    QVERIFY(!sub_task_of(*info, "animate_prerigcheck").isEmpty());
    QVERIFY(!context->rigging_tasks_cache.contains(id));
    QVERIFY(!TaskManager::inst()->rigging()->is_running(id));

    // The rigged model, too, comes through the cache: a skinned mesh with an animation.
    const QString rigged_url = rig.value("output").toObject().value("model").toString();
    QVERIFY(!rigged_url.isEmpty());
    // Cached under the rig sub-task's own id, not the id of the original model.
    const QString rigged_path = run(AssetManager::inst()->aio_download(rigged_url, rig.value("task_id").toString(),
                                                                       AssetManager::MODEL));
    const Glb rigged = read_glb(rigged_path);
    QVERIFY2(rigged.ok, rigged.error.c_str());
    // The unrigged model had no skin, so this one shows that the rigged file was fetched and not
    // the earlier one.
    QCOMPARE(rigged.skins, size_t(1));
    QVERIFY(rigged.animations >= 1);

    // Checked last so that it covers the requests of the whole run, rigging and downloads
    // included.
    QCOMPARE(fake.unrouted(), QStringList());
    QVERIFY(!VxModal::inst()->is_loading());
}

// Supplies main() for this class. The .moc include after it is needed because a Q_OBJECT class is
// defined in a .cpp file.
QTEST_MAIN(TestMainRoad)
#include "tst_main_road.moc"
