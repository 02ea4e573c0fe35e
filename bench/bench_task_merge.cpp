// Merging a 1,000-task list answer into 1,000 live task records that already hold those tasks:
// the work of every list refresh of the mine tab. The answer is parsed once; each round groups
// its flat sub-task list by task, as the task manager does, and merges every record.
//
// Rounds: "unchanged" (the same answer again, the common case), "progress" (every task moved
// on), "fourth sub-task" (only the last entry of each sub-task list changed).

#include "scripts/data/task_info.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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

// The flat sub-task list grouped by task, as the task manager does before merging.
QHash<QString, QJsonArray> group(const QJsonObject& answer) {
    QHash<QString, QJsonArray> groups;
    for (const QJsonValue& v : answer.value("sub_tasks").toArray()) {
        const QJsonObject sub = v.toObject();
        groups[sub.value("original_task_id").toString()].append(sub);
    }
    return groups;
}

// Each task with its group merged into its live record.
void apply(const QJsonObject& answer, const QHash<QString, QJsonArray>& groups,
           QHash<QString, TaskInfo*>& store) {
    for (const QJsonValue& v : answer.value("tasks").toArray()) {
        QJsonObject record = v.toObject();
        const QString id = record.value("task_id").toString();
        record.insert("sub_tasks", groups.value(id));
        TaskInfo*& info = store[id];
        if (!info) info = new TaskInfo;
        info->update_data(record);
    }
}

void merge(const QJsonObject& answer, QHash<QString, TaskInfo*>& store) {
    apply(answer, group(answer), store);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);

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

    std::printf("merge of a %d-task list answer (%d sub-tasks each) into live records, "
                "median of %d rounds\n", TASKS, SUBS_PER_TASK, ROUNDS);
    for (const Round& round : rounds) {
        std::vector<double> parse_ms;
        std::vector<double> group_ms;
        std::vector<double> merge_ms;
        int changes = 0;
        for (int r = 0; r < ROUNDS; ++r) {
            QHash<QString, TaskInfo*> store;
            merge(QJsonDocument::fromJson(base_wire).object(), store);   // the records exist
            int changed = 0;
            for (TaskInfo* info : std::as_const(store))
                QObject::connect(info, &TaskInfo::on_changed, [&changed] { ++changed; });

            QElapsedTimer t;
            t.start();
            const QJsonObject answer = QJsonDocument::fromJson(*round.wire).object();
            parse_ms.push_back(t.nsecsElapsed() / 1e6);
            t.restart();
            const auto groups = group(answer);
            group_ms.push_back(t.nsecsElapsed() / 1e6);
            t.restart();
            apply(answer, groups, store);
            merge_ms.push_back(t.nsecsElapsed() / 1e6);
            changes = changed;
            qDeleteAll(store);
        }
        std::printf("  %-16s parse %6.2f ms   group %6.2f ms   merge %6.2f ms   (%d records changed)\n",
                    round.name, median(parse_ms), median(group_ms), median(merge_ms), changes);
    }
    return 0;
}
