#pragma once

// What the model-export tests share: a fresh data directory and fake service, a signed-in
// context, the 2-second waits of the task area moved onto the fake's task clock, and finished
// model tasks in the task store.

#include "../scripts/network/network_test_env.h"
#include "platform/secret_store/memory_secret_store.h"
#include "platform/secret_store/secret_store.h"
#include "scripts/data/task_info.h"
#include "scripts/manager/task_manager.h"
#include "scripts/network/task_network.h"
#include "scripts/vx_context.h"
#include "test_support.h"

#include <QCoroTimer>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTimer>
#include <QtTest/QTest>

#include <chrono>
#include <memory>

namespace quorb::test {

// Each wait of the task area moves the fake's clock on by as much and lets the loop run once.
inline fake::FakeService*& export_fake() {
    static fake::FakeService* fake = nullptr;
    return fake;
}

inline QCoro::Task<> task_clock_sleep(double seconds) {
    if (export_fake()) export_fake()->advance_tasks(seconds);
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
}

// Runs the event loop until `done` holds; false after `ms`.
template <typename F>
bool wait_until(F done, int ms = 15000) {
    QDeadlineTimer deadline(ms);
    QTimer tick;
    tick.start(20);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// A file of `size` bytes at `path`, its folders made.
inline void write_file(const QString& path, int size) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(size, 'x'));
}

class ExportEnv {
public:
    ExportEnv() {
        SecretStore::install(std::make_unique<MemorySecretStore>());
        data = std::make_unique<ScopedDataDir>();
        env = std::make_unique<FakeEnv>();
        env->sign_in();
        export_fake() = &env->fake;
        TaskInfo::set_sleeper(&task_clock_sleep);
        TaskManager::inst()->reset();
        VxContext* ctx = VxContext::inst();
        ctx->download_dic.clear();
        ctx->task_anim_cache.clear();
        ctx->task_dic.clear();
        ctx->loaded_dialog.clear();
    }
    ~ExportEnv() {
        TaskManager::inst()->reset();
        TaskInfo::set_sleeper(nullptr);
        export_fake() = nullptr;
        env.reset();
        data.reset();
    }

    fake::FakeService& fake() { return env->fake; }

    // A finished model task at the fake, loaded into the store (with its sub-task list).
    QString loaded_model(const QJsonObject& extra = {}) {
        QJsonObject body{{"task_type", "image_to_model"}, {"image", "https://img.example/a.jpg"}};
        for (auto it = extra.begin(); it != extra.end(); ++it) body.insert(it.key(), it.value());
        const QString id = fake().create_task(body);
        fake().set_task_status(id, QStringLiteral("success"));
        const VxResponse res = run(TaskNetwork().task_detail(id));
        TaskManager::inst()->load_data(res.json().value("data").toObject().value("tasks").toArray());
        return id;
    }
    TaskInfo* info(const QString& id) const { return TaskManager::inst()->get_info(id); }

    // POST "task" bodies of one task type that reached the fake.
    int creations(const QString& task_type) {
        int n = 0;
        for (const fake::Request& r : fake().requests_to("/api/task"))
            n += r.method == "POST" && r.json().value("task_type").toString() == task_type ? 1 : 0;
        return n;
    }
    int fetches(const QString& task_id) { return int(fake().requests_to("/api/task/" + task_id).size()); }
    int wallet_fetches() { return int(fake().requests_to("/api/user/wallet").size()); }
    QStringList toast_keys() const { return env->toast_keys(); }

    std::unique_ptr<ScopedDataDir> data;
    std::unique_ptr<FakeEnv> env;
};

} // namespace quorb::test
