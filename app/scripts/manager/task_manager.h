#pragma once

#include "scripts/data/price_info.h"
#include "scripts/data/task_settings_info.h"
#include "scripts/network/vx_response.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

class RiggingPipeline;
class TaskInfo;

// The one place where tasks live on the device: the store of live task records (one shared
// TaskInfo per task id), the filing of records into the task, created-image and bookmark
// dictionaries of the context, the credit-cost tables, the generation settings, deletion with
// every local trace, bookmarks, and the rigging pipelines.
class TaskManager : public QObject {
    Q_OBJECT
public:
    using PriceDic = QHash<QString, PriceInfo>;   // category -> cost

    static TaskManager* inst();
    ~TaskManager() override;

    // The generation settings in force: the defaults until the context file hands over the
    // stored record.
    TaskSettingsInfo task_setting;
    // The limits of the generation settings as the settings page loaded them; never persisted.
    QVariantMap task_setting_config;

    // The six credit-cost tables, named after the keys of the credit-cost answer ("other",
    // "task", "task_hd", "task_ultra", "task_hd_ultra", "generate_image").
    PriceDic other_price_dic;
    PriceDic task_price_dic;
    PriceDic task_hd_price_dic;
    PriceDic task_ultra_price_dic;
    PriceDic task_hd_ultra_price_dic;
    PriceDic generate_img_dic;

    // --- the store and the dictionaries ---

    // Merges task records into the store and files them: every record lands in the task
    // dictionary; with `from_create`, a new "image_to_model" or "generate_image" task is also
    // filed among the created images, whose entries every later load refreshes. `sub_tasks` is
    // the flat sub-task list of these tasks (grouped by "original_task_id"); when it is not
    // supplied, a live record keeps the sub-task list it has, while a supplied list (even an
    // empty one) replaces it. Records without a task id are skipped. Returns the live records,
    // in order.
    QList<TaskInfo*> load_data(const QJsonArray& tasks, bool from_create = false,
                               const std::optional<QJsonArray>& sub_tasks = std::nullopt);
    QList<TaskInfo*> load_data(const QVariantList& tasks, bool from_create = false,
                               const std::optional<QVariantList>& sub_tasks = std::nullopt);

    // The live record of a task, or nullptr.
    TaskInfo* get_info(const QString& task_id) const;
    // Puts a record made elsewhere (a place photo, a task restored from a saved scene) into the
    // store under its task id; the manager takes ownership. A record already stored under that
    // id stays the one handed out, and the new one is freed.
    TaskInfo* store_info(TaskInfo* info);
    int store_size() const { return int(_store.size()); }

    // Deletes the task at the service. On success: announces it on the bus
    // (`vx_delete_task_server`), marks a live record "deleted" (its on_changed tells the cards),
    // then clears every local trace. A failure changes nothing. Returns the response either way.
    QCoro::Task<VxResponse> delete_task_and_clear_cache(QString task_id);

    // Removes every local trace of a task without telling the service: its entries in the task,
    // created-image, download and bookmark dictionaries, the store, its rigging pipeline and
    // animation cache entry, and its downloaded cover and model files; then rewrites the
    // created-image, download and bookmark cache files and the context file. Its live record
    // stops polling and is freed at the end of the current event.
    void clear_cache(const QString& task_id);

    // Bookmarks (the record the task dictionary holds) or unbookmarks a task and rewrites the
    // bookmark cache file. A task with no record there cannot be bookmarked.
    void set_task_marked(const QString& task_id, bool marked);

    // --- credit costs ---

    // Rebuilds the six tables from the credit-cost object; missing keys leave their tables empty.
    void deal_price(const QVariantMap& price);
    void deal_price(const QJsonObject& price);
    // One PriceInfo per entry, by category; a later entry of a category replaces an earlier one.
    static PriceDic format_price_dic(const QVariantList& entries);
    // The cost in credits of a category in the named table; 0 for an unknown table or category.
    int get_price(const QString& table, const QString& category) const;

    // The table of a model generation under these settings: "task_hd_ultra", "task_hd",
    // "task_ultra" or "task" (the model version does not matter).
    static QString model_price_table(const TaskSettingsInfo& settings);
    // The cost of a model generation (category "image_to_model") under the current settings.
    int get_model_price() const;

    // --- generation settings ---

    // The face count the next model generation asks for.
    int get_current_face_limit() const;
    // "LOC_HD_TEXTURES" with HD texture on, else "<size>x<size>"; a size of 0 or less is first
    // set to 2048 in the settings.
    QString get_current_texture_label();

    // --- rigging ---

    // Starts rigging a model task that the store holds; a model whose pipeline runs is left to
    // that pipeline (rigging is paid).
    void start_pre_rig(const QString& task_id);
    // Resumes every pipeline of the context's rigging cache.
    void restore_rigging_tasks();
    RiggingPipeline* rigging() const { return _rigging; }

    // Back to the state of a fresh start: the store, the price tables, the settings limits and
    // the running pipelines are dropped (waiting flows end at their next step); the context and
    // the cache are left as they are. For tests that restart the app in-process.
    void reset();

private:
    TaskManager();

    const PriceDic* _table(const QString& name) const;
    // Deletes the downloaded files that the cache keeps under the task's id.
    static void _remove_task_files(const QString& task_id);

    QHash<QString, TaskInfo*> _store;
    RiggingPipeline* _rigging = nullptr;
};
