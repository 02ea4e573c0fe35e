// Merging a 1,000-task list answer into a task manager that already holds those tasks: the work
// of every list refresh of the mine tab. Each round parses the answer once and hands its tasks
// and flat sub-task list to `TaskManager::load_data`, which groups the sub-tasks by task, merges
// every live record and files every record in the task dictionary.
//
// Rounds: "unchanged" (the same answer again, the common case), "progress" (every task moved
// on), "fourth sub-task" (only the last entry of each sub-task list changed).

#include "engine/vx_paths.h"
#include "scripts/data/task_info.h"
#include "scripts/manager/task_manager.h"
#include "scripts/vx_context.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int TASKS = 1000;
constexpr int SUBS_PER_TASK = 4;
constexpr int ROUNDS = 15;

QJsonObject list_answer(int progress, const QString& last_sub_status) {
    QJsonArray tasks;
    QJsonArray subs;
    for (int i = 0; i < TASKS; ++i) {
        const QString id = QStringLiteral("task-%1").arg(i, 6, 10, QChar('0'));
        tasks.append(QJsonObject{
            {"task_id", id},
            {"status", progress >= 100 ? "success" : "running"},
            {"create_time", "2026-03-01T10:00:00Z"},
            {"type", "image_to_model"},
            {"model_version", "v3.1-20260211"},
            {"progress", progress},
            {"output", QJsonObject{{"model", "https://cdn.example/" + id + ".glb"},
                                   {"rendered_image", "https://cdn.example/" + id + ".webp"},
                                   {"thumb_hash", QJsonObject{{"hash", QJsonArray{1, 2, 3, 4, 5, 6, 7, 8}},
                                                              {"width", 32}, {"height", 32}}}}},
            {"running_left_time", 0},
            {"input", QJsonObject{{"task_type", "image_to_model"}, {"image", "up/" + id + ".jpeg"},
                                  {"model", "v3.1-20260211"}, {"face_limit", 50000}}},
            {"model_size", 1234567},
            {"name", "model " + id},
            {"queuing_num", 0},
            {"model", ""},
            {"pbr_model", ""},
            {"updata_time", 1772359200.5},
            {"supported_sub_task_type", QJsonArray{"convert_model", "texture_model"}}});
        for (int s = 0; s < SUBS_PER_TASK; ++s) {
            subs.append(QJsonObject{
                {"task_id", QStringLiteral("%1-sub-%2").arg(id).arg(s)},
                {"sub_type", "convert_model"},
                {"original_task_id", id},
                {"status", s == SUBS_PER_TASK - 1 ? last_sub_status : QStringLiteral("success")},
                {"output", QJsonObject{{"model", "https://cdn.example/" + id + ".usdz"}}},
                {"extra", QJsonObject{{"format", "USDZ"}, {"type", "convert_model"}}}});
        }
    }
    return {{"tasks", tasks}, {"sub_tasks", subs}, {"has_more", false}};
}

// The answer's tasks with their sub-tasks into the manager.
void load(const QJsonObject& answer) {
    TaskManager::inst()->load_data(answer.value("tasks").toArray(), false,
                                   answer.value("sub_tasks").toArray());
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The manager files records into the context; keep its files away from the user's.
    QTemporaryDir data;
    vx::set_data_dir(data.path());

    // Answers as they arrive: parsed from the wire once per answer.
    const QByteArray base_wire = QJsonDocument(list_answer(50, "running")).toJson(QJsonDocument::Compact);
    const QByteArray progress_wire = QJsonDocument(list_answer(60, "running")).toJson(QJsonDocument::Compact);
    const QByteArray fourth_wire = QJsonDocument(list_answer(50, "success")).toJson(QJsonDocument::Compact);

    struct Round {
        const char* name;
        const QByteArray* wire;
    };
    const Round rounds[] = {{"unchanged", &base_wire}, {"progress", &progress_wire},
                            {"fourth sub-task", &fourth_wire}};

    TaskManager* manager = TaskManager::inst();
    // Unmeasured rounds first: the earliest ones pay for growing the heap, which would otherwise
    // be charged to whichever case runs first.
    for (int r = 0; r < 5; ++r) {
        manager->reset();
        VxContext::inst()->task_dic.clear();
        load(QJsonDocument::fromJson(base_wire).object());
        load(QJsonDocument::fromJson(base_wire).object());
    }
    std::printf("load_data of a %d-task list answer (%d sub-tasks each) into a manager holding "
                "them, median of %d rounds\n", TASKS, SUBS_PER_TASK, ROUNDS);
    for (const Round& round : rounds) {
        std::vector<double> parse_ms;
        std::vector<double> load_ms;
        int changes = 0;
        for (int r = 0; r < ROUNDS; ++r) {
            manager->reset();
            VxContext::inst()->task_dic.clear();
            load(QJsonDocument::fromJson(base_wire).object());   // the records exist
            int changed = 0;
            for (int i = 0; i < TASKS; ++i) {
                TaskInfo* info = manager->get_info(QStringLiteral("task-%1").arg(i, 6, 10, QChar('0')));
                QObject::connect(info, &TaskInfo::on_changed, [&changed] { ++changed; });
            }

            QElapsedTimer t;
            t.start();
            const QJsonObject answer = QJsonDocument::fromJson(*round.wire).object();
            parse_ms.push_back(t.nsecsElapsed() / 1e6);
            t.restart();
            load(answer);
            load_ms.push_back(t.nsecsElapsed() / 1e6);
            changes = changed;
        }
        std::printf("  %-16s parse %6.2f ms   load_data %6.2f ms   (%d records changed)\n",
                    round.name, median(parse_ms), median(load_ms), changes);
    }
    manager->reset();
    return 0;
}
