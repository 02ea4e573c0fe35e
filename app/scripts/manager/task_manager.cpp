/*
 * Keeps one live TaskInfo per task id in `_store` and mirrors loaded records as plain maps into
 * the context's dictionaries. A load updates the live record first, then the dictionaries, and
 * saves the created-image cache at most once. Deletion starts at the service; after its success
 * listeners are told, and clear_cache() then drops the record, dictionary entries, rigging
 * pipeline and files. Signals can run foreign code between these steps, so objects needed
 * afterwards are guarded by QPointer and checked again. Credit costs are found by a table name
 * derived from the generation settings.
 */
#include "scripts/manager/task_manager.h"

#include "engine/vx_paths.h"
#include "scripts/data/task_info.h"
#include "scripts/data/vx_constants.h"
#include "scripts/manager/asset_manager.h"
#include "scripts/manager/rigging_pipeline.h"
#include "scripts/manager/vx_cache.h"
#include "scripts/network/task_network.h"
#include "scripts/vx_context.h"
#include "scripts/vx_ui_signals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace {

// The type sits in the nested `input` object; a record without one yields an empty string and is
// not filed.
bool is_filed_as_created(const QJsonObject& record) {
    const QString task_type = record.value("input").toObject().value("task_type").toString();
    return task_type == QLatin1String("image_to_model") || task_type == QLatin1String("generate_image");
}

} // namespace

// Built on first use and never deleted, so the manager stays valid until the process ends.
TaskManager* TaskManager::inst() {
    static TaskManager* instance = new TaskManager();
    return instance;
}

TaskManager::TaskManager() : _rigging(new RiggingPipeline(this)) {}

TaskManager::~TaskManager() = default;

// --- the store and the dictionaries ---

QList<TaskInfo*> TaskManager::load_data(const QJsonArray& tasks, bool from_create,
                                        const std::optional<QJsonArray>& sub_tasks) {
    // One pass groups the flat list by parent id, so each task below finds its sub-tasks with a
    // single lookup. Sub-tasks of a parent that is not in `tasks` are ignored.
    QHash<QString, QJsonArray> groups;
    if (sub_tasks) {
        for (const QJsonValue& v : *sub_tasks) {
            const QJsonObject sub = v.toObject();
            groups[sub.value("original_task_id").toString()].append(sub);
        }
    }

    VxContext* ctx = VxContext::inst();
    bool images_changed = false;
    QList<TaskInfo*> loaded;
    loaded.reserve(tasks.size());
    for (const QJsonValue& v : tasks) {
        QJsonObject record = v.toObject();
        const QString id = record.value("task_id").toString();
        // A record without an id cannot be told apart from any other one.
        if (id.isEmpty()) continue;

        TaskInfo* info = _store.value(id);
        const bool live = info != nullptr;
        if (sub_tasks) {
            // A task without a group gets an empty array here, which is how a supplied list clears
            // old sub-tasks.
            record.insert("sub_tasks", groups.value(id));
        } else if (live) {
            // Not supplied is not "none": the live list stands, and the stored copy shows it.
            record.insert("sub_tasks", info->sub_tasks);
        } else if (!record.value("sub_tasks").isArray()) {
            record.insert("sub_tasks", QJsonArray());
        }
        if (!info) info = new TaskInfo(this);
        // A listener may delete a record during update_data(), as reset() does with stored ones.
        // The guard is then null, and the record is neither stored nor filed.
        QPointer<TaskInfo> guard(info);
        info->update_data(record);   // listeners run here
        if (!guard) continue;
        if (ctx->marks_dic.contains(id)) info->is_marked = true;
        _store.insert(id, info);

        const QVariantMap stored = record.toVariantMap();
        // This test has to come before the insert into `task_dic` below, or no task would ever
        // count as new. A task already known there is not added to the created images, even with
        // `from_create`.
        if (from_create && !ctx->task_dic.contains(id) && is_filed_as_created(record)) {
            ctx->image_dic.insert(id, stored);
            images_changed = true;
        }
        ctx->task_dic.insert(id, stored);
        // Comparing first avoids rewriting the cache file when a reload brings identical data. An
        // entry inserted just above is equal and passes through untouched.
        if (const auto it = ctx->image_dic.find(id); it != ctx->image_dic.end() && *it != QVariant(stored)) {
            *it = stored;
            images_changed = true;
        }
        loaded.append(info);
    }
    if (images_changed) VxCache::inst()->save(CacheKeys::CREATE_IMAGE, ctx->image_dic);
    return loaded;
}

// An absent sub-task list must stay absent through the conversion: turned into an empty array, it
// would wipe the lists of live records.
QList<TaskInfo*> TaskManager::load_data(const QVariantList& tasks, bool from_create,
                                        const std::optional<QVariantList>& sub_tasks) {
    std::optional<QJsonArray> subs;
    if (sub_tasks) subs = QJsonArray::fromVariantList(*sub_tasks);
    return load_data(QJsonArray::fromVariantList(tasks), from_create, subs);
}

TaskInfo* TaskManager::get_info(const QString& task_id) const {
    return _store.value(task_id);
}

// Callers must go on with the returned pointer, since the one passed in may be scheduled for
// deletion. Passing a record that is already stored is harmless: it is filed again under the same
// id.
TaskInfo* TaskManager::store_info(TaskInfo* info) {
    if (!info) return nullptr;
    if (TaskInfo* existing = _store.value(info->task_id); existing && existing != info) {
        info->deleteLater();
        return existing;
    }
    info->setParent(this);
    _store.insert(info->task_id, info);
    return info;
}

// The id is taken by value because the coroutine outlives the caller's argument once it suspends;
// `net` lives in the coroutine frame for the whole request.
QCoro::Task<VxResponse> TaskManager::delete_task_and_clear_cache(QString task_id) {
    QPointer<TaskManager> self(this);
    TaskNetwork net;
    VxResponse res = co_await net.delete_task(task_id);
    if (!self || !res.success) co_return res;

    emit VxUISignals::inst()->vx_delete_task_server(task_id);
    if (!self) co_return res;
    // The record is looked up only after the bus signal, because a listener may have removed it by
    // then.
    if (QPointer<TaskInfo> info = get_info(task_id)) {
        info->status = QStringLiteral("deleted");
        emit info->on_changed();
    }
    // Clearing comes last, so that listeners of both signals still find the record and its
    // dictionary entries.
    if (self) clear_cache(task_id);
    co_return res;
}

void TaskManager::clear_cache(const QString& task_id) {
    VxContext* ctx = VxContext::inst();
    ctx->task_dic.remove(task_id);
    ctx->image_dic.remove(task_id);
    ctx->download_dic.remove(task_id);
    ctx->marks_dic.remove(task_id);
    ctx->task_anim_cache.remove(task_id);
    // The task has left the device: its record stops following it and is freed once the current
    // event is over (whoever still shows it holds it through a QPointer). A later load of the id
    // makes a fresh record, the only live one.
    if (TaskInfo* info = _store.take(task_id)) {
        info->stop_polling();
        info->deleteLater();
    }
    // forget() changes the rigging cache without saving it, so it has to run before the
    // ctx->save() that ends this method.
    _rigging->forget(task_id);
    _remove_task_files(task_id);

    VxCache* cache = VxCache::inst();
    cache->save(CacheKeys::CREATE_IMAGE, ctx->image_dic);
    cache->save(CacheKeys::DOWNLOAD_MODEL, ctx->download_dic);
    cache->save(CacheKeys::MARKS, ctx->marks_dic);
    ctx->save();
}

void TaskManager::_remove_task_files(const QString& task_id) {
    // The id comes from server data: only a well-formed one names files here.
    if (!TaskNetwork::is_safe_task_id(task_id)) return;
    const QString sid = AssetManager::sanitize_id(task_id);
    if (!AssetManager::is_safe_id(sid)) return;
    for (const AssetManager::AssetType type : {AssetManager::COVER, AssetManager::MODEL}) {
        const QDir dir(vx::data_path(AssetManager::type_folder(type)));
        if (!dir.exists()) continue;
        const QFileInfoList files = dir.entryInfoList({sid + QStringLiteral(".*")}, QDir::Files);
        for (const QFileInfo& file : files) {
            // The wildcard also matches names with further dots. For the id `abc`, `abc.glb` has
            // the complete base name `abc` and is removed, while `abc.x.glb` has `abc.x` and
            // stays.
            if (file.completeBaseName() == sid) QFile::remove(file.absoluteFilePath());
        }
    }
}

void TaskManager::set_task_marked(const QString& task_id, bool marked) {
    VxContext* ctx = VxContext::inst();
    const QVariantMap record = ctx->task_dic.value(task_id).toMap();
    if (marked) {
        // Without a record nothing is saved or signalled. Removing a bookmark needs no record, so
        // it also works for a task the dictionary no longer holds.
        if (record.isEmpty()) return;
        ctx->marks_dic.insert(task_id, record);
    } else {
        ctx->marks_dic.remove(task_id);
    }
    VxCache::inst()->save(CacheKeys::MARKS, ctx->marks_dic);
    // The signal is sent only on a real change, so marking a task twice does not notify twice.
    if (TaskInfo* info = get_info(task_id); info && info->is_marked != marked) {
        info->is_marked = marked;
        emit info->on_changed();
    }
}

// --- credit costs ---

TaskManager::PriceDic TaskManager::format_price_dic(const QVariantList& entries) {
    PriceDic dic;
    for (const QVariant& entry : entries) {
        const PriceInfo price = PriceInfo::from_dict(entry.toMap());
        dic.insert(price.category, price);
    }
    return dic;
}

// A missing key converts to an empty list and so to an empty table; reset() relies on this by
// passing an empty map.
void TaskManager::deal_price(const QVariantMap& price) {
    other_price_dic = format_price_dic(price.value(QStringLiteral("other")).toList());
    task_price_dic = format_price_dic(price.value(QStringLiteral("task")).toList());
    task_hd_price_dic = format_price_dic(price.value(QStringLiteral("task_hd")).toList());
    task_ultra_price_dic = format_price_dic(price.value(QStringLiteral("task_ultra")).toList());
    task_hd_ultra_price_dic = format_price_dic(price.value(QStringLiteral("task_hd_ultra")).toList());
    generate_img_dic = format_price_dic(price.value(QStringLiteral("generate_image")).toList());
}

void TaskManager::deal_price(const QJsonObject& price) {
    deal_price(price.toVariantMap());
}

const TaskManager::PriceDic* TaskManager::_table(const QString& name) const {
    if (name == QLatin1String("other")) return &other_price_dic;
    if (name == QLatin1String("task")) return &task_price_dic;
    if (name == QLatin1String("task_hd")) return &task_hd_price_dic;
    if (name == QLatin1String("task_ultra")) return &task_ultra_price_dic;
    if (name == QLatin1String("task_hd_ultra")) return &task_hd_ultra_price_dic;
    if (name == QLatin1String("generate_image")) return &generate_img_dic;
    return nullptr;
}

int TaskManager::get_price(const QString& table, const QString& category) const {
    const PriceDic* dic = _table(table);
    if (!dic) return 0;
    const auto it = dic->constFind(category);
    return it == dic->constEnd() ? 0 : it->cost();
}

QString TaskManager::model_price_table(const TaskSettingsInfo& settings) {
    // The combined case is tested first, since either flag alone would match one of the lines
    // below.
    if (settings.hd_texture && settings.is_ultra) return QStringLiteral("task_hd_ultra");
    if (settings.hd_texture) return QStringLiteral("task_hd");
    if (settings.is_ultra) return QStringLiteral("task_ultra");
    return QStringLiteral("task");
}

int TaskManager::get_model_price() const {
    return get_price(model_price_table(task_setting), QStringLiteral("image_to_model"));
}

// --- generation settings ---

int TaskManager::get_current_face_limit() const {
    // A stored 0 means no limit was chosen: the result is then 5000 for this model version and
    // 50000 for the others. The setting itself is left at 0.
    if (task_setting.model_version == VxConstants::Z8_MODEL_VERSION)
        return task_setting.z8_face_limit == 0 ? 5000 : task_setting.z8_face_limit;
    return task_setting.face_limit == 0 ? 50000 : task_setting.face_limit;
}

QString TaskManager::get_current_texture_label() {
    if (task_setting.hd_texture) return QStringLiteral("LOC_HD_TEXTURES");
    // Unlike the face limit, the default is written back to the settings, so asking for the label
    // can change them. A size of 1024 gives `1024x1024`, and 0 gives `2048x2048`.
    if (task_setting.texture_size <= 0) task_setting.texture_size = 2048;
    const QString size = QString::number(task_setting.texture_size);
    return QStringLiteral("%1x%2").arg(size, size);
}

// --- rigging ---

void TaskManager::start_pre_rig(const QString& task_id) {
    _rigging->start_pre_rig(task_id);
}

void TaskManager::restore_rigging_tasks() {
    _rigging->restore_rigging_tasks();
}

// The pipelines go first, while the manager and the records they work with still exist. The store
// is emptied before its records are deleted, so a lookup made during their destruction finds
// nothing instead of a dying record.
void TaskManager::reset() {
    delete _rigging;
    _rigging = new RiggingPipeline(this);
    const QList<TaskInfo*> records = _store.values();
    _store.clear();
    qDeleteAll(records);
    task_setting_config.clear();
    deal_price(QVariantMap());
}
