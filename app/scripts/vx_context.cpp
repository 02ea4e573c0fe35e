/*
 * Keeps the app's lasting state in memory and moves it to and from one file, with the sign-in
 * token going to the secret store. load fills the members through read_dict and read_token; save
 * compares the token with the last one handed over, then queues a snapshot from to_dict. Task
 * settings live in TaskManager but travel in the same file. Run load before the first save, since
 * a save replaces the whole file and would otherwise write defaults over the earlier state.
 */
#include "scripts/vx_context.h"

#include "engine/vx_paths.h"
#include "engine/vx_serialized_file.h"
#include "platform/secret_store/secret_store.h"
#include "scripts/data/account_info.h"
#include "scripts/env.h"
#include "scripts/manager/task_manager.h"
#include "scripts/vx_device_info.h"

#include <QDebug>

#ifndef QUORB_APP_VERSION
#define QUORB_APP_VERSION "0.0.0"
#endif

// Created on first use and not deleted, so it stays valid during shutdown.
VxContext* VxContext::inst() {
    static VxContext* instance = new VxContext();
    return instance;
}

VxContext::VxContext(QObject* parent) : QObject(parent), account_info(new AccountInfo(this)) {}

QString VxContext::file_path() {
    return vx::data_path(FILE_NAME);
}

// Platforms other than iOS and Android share the version set at build time, or "0.0.0" when the
// build defines none.
QString VxContext::app_version_for(int platform) {
    switch (DevicePlatform(platform)) {
    case DevicePlatform::IOS:
        return Env::IOS_VERSION;
    case DevicePlatform::ANDROID:
        return Env::ANDROID_VERSION;
    default:
        return QStringLiteral(QUORB_APP_VERSION);
    }
}

void VxContext::load() {
    const QString path = file_path();
    // What earlier runs left of the saves a kill cut short (this run has written nothing yet).
    vx::SerializedWriter::inst().sweep(vx::data_dir());
    // The two failures are logged apart but end alike: the members keep their defaults and
    // start-up goes on. An empty map that was read without error takes the same path, without a
    // log line.
    const vx::SerializedRead read = vx::read_serialized(path);
    if (read.status == vx::SerializedStatus::CannotOpen)
        qWarning().noquote() << QStringLiteral("ERR: cannot open %1").arg(path);
    else if (read.status == vx::SerializedStatus::Undecodable)
        qWarning().noquote() << QStringLiteral("ERR: cannot decode %1").arg(path);
    // Without a readable file only the token is taken, from the secret store.
    if (read.status == vx::SerializedStatus::Ok && !read.data.isEmpty())
        read_dict(read.data);
    else
        read_token(QString());
    // Outside the branches above, so the version is set even when the file could not be read;
    // needs_scene_preload compares against it.
    app_version = app_version_for(int(VxDeviceInfo::platform_from_os_name(VxDeviceInfo::os_name())));
}

void VxContext::read_token(const QString& file_token) {
    QString token = SecretStore::inst()->read(TOKEN_SECRET);
    // Records what the store returned, before the fallback below. A token taken from the file
    // therefore differs from it, and that difference is what makes the next save write the token
    // to the store.
    _stored_token = token;
    // A token that an earlier build kept in the file moves to the secret store at the next save.
    if (token.isEmpty()) token = file_token;
    account_token = token;
}

// Assigns every persisted member, so a key missing from the map resets its member to a default
// instead of leaving the old value. The key names must match those in to_dict: a field added to
// one function and not the other is lost at the next restart.
void VxContext::read_dict(const QVariantMap& d) {
    auto text = [&d](const char* key, const QString& fallback = QString()) {
        const auto it = d.constFind(QLatin1String(key));
        // The fallback stands in for a missing key only; a key stored with empty text stays empty.
        return it == d.constEnd() ? fallback : it->toString();
    };
    auto flag = [&d](const char* key) { return d.value(QLatin1String(key), false).toBool(); };
    auto whole = [&d](const char* key) { return d.value(QLatin1String(key), 0).toInt(); };
    auto real = [&d](const char* key) { return d.value(QLatin1String(key), 0.0).toDouble(); };
    auto dict = [&d](const char* key) { return d.value(QLatin1String(key)).toMap(); };
    auto list = [&d](const char* key) { return d.value(QLatin1String(key)).toStringList(); };

    read_token(text("token"));
    task_dic = dict("task_dic");

    // Starts from default settings, so a file without this key still replaces the task manager's
    // settings, with defaults.
    TaskSettingsInfo settings;
    if (const auto it = d.constFind(QStringLiteral("task_setting")); it != d.constEnd())
        settings = TaskSettingsInfo::from_dict(it->toMap());
    // Zero is treated as not set, whether it came from the file or from the defaults, so a stored
    // 0 comes back as 5000.
    if (settings.z8_face_limit == 0) settings.z8_face_limit = 5000;
    TaskManager::inst()->task_setting = settings;

    guide_show = flag("guide_show");
    scene_preload_lock = text("scene_preload_lock");
    open_times = whole("open_times");
    optimize_guide_times = whole("optimize_guide_times");
    login_env = text("login_env");
    last_transaction_id = text("last_transaction_id");
    home_entered = flag("home_entered");
    first_open_time = real("first_open_time");
    last_checkin_time = real("last_checkin_time");
    checkin_data = dict("checkin_data");
    rewarded_ad_watch_count = whole("rewarded_ad_watch_count");
    rewarded_ad_watch_time = real("rewarded_ad_watch_time");
    last_app_open_reward_ad_time = real("last_app_open_reward_ad_time");
    loaded_pages = list("loaded_pages");
    loaded_dialog = list("loaded_dialog");
    collect_imgs = list("collect_imgs");
    uncollect_imgs = list("uncollect_imgs");
    img_create_model = text("img_create_model");
    t_pose = flag("t_pose");
    task_anim_cache = dict("task_anim_cache");
    rigging_tasks_cache = dict("rigging_tasks_cache");
    model_change_dialog_show = flag("model_change_dialog_show");
    model_generate_count = whole("model_generate_count");
    // Files without this key get "automatic", the same value a fresh context starts with.
    language = text("language", QStringLiteral("automatic"));
}

// The token is written empty to keep the secret out of the file, and t_pose is written false
// whatever its current value, so that flag does not outlast the run.
QVariantMap VxContext::to_dict() const {
    // QVariantMap orders its keys itself; readers look keys up by name.
    return {
        {QStringLiteral("token"), QString()},
        {QStringLiteral("task_dic"), task_dic},
        {QStringLiteral("task_setting"), TaskManager::inst()->task_setting.to_dict()},
        {QStringLiteral("language"), language},
        {QStringLiteral("guide_show"), guide_show},
        {QStringLiteral("scene_preload_lock"), scene_preload_lock},
        {QStringLiteral("open_times"), open_times},
        {QStringLiteral("optimize_guide_times"), optimize_guide_times},
        {QStringLiteral("login_env"), login_env},
        {QStringLiteral("last_transaction_id"), last_transaction_id},
        {QStringLiteral("home_entered"), home_entered},
        {QStringLiteral("first_open_time"), first_open_time},
        {QStringLiteral("last_checkin_time"), last_checkin_time},
        {QStringLiteral("checkin_data"), checkin_data},
        {QStringLiteral("rewarded_ad_watch_count"), rewarded_ad_watch_count},
        {QStringLiteral("rewarded_ad_watch_time"), rewarded_ad_watch_time},
        {QStringLiteral("last_app_open_reward_ad_time"), last_app_open_reward_ad_time},
        {QStringLiteral("loaded_pages"), loaded_pages},
        {QStringLiteral("loaded_dialog"), loaded_dialog},
        {QStringLiteral("collect_imgs"), collect_imgs},
        {QStringLiteral("uncollect_imgs"), uncollect_imgs},
        {QStringLiteral("img_create_model"), img_create_model},
        {QStringLiteral("t_pose"), false},
        {QStringLiteral("task_anim_cache"), task_anim_cache},
        {QStringLiteral("rigging_tasks_cache"), rigging_tasks_cache},
        {QStringLiteral("model_change_dialog_show"), model_change_dialog_show},
        {QStringLiteral("model_generate_count"), model_generate_count},
    };
}

void VxContext::save() {
    // Clearing the token is a change too: going from "abc" to empty writes the empty text to the
    // store.
    if (account_token != _stored_token) {
        // The store answers later; one that cannot make the token durable still holds it for
        // this run: said once per change.
        SecretStore::inst()->write(TOKEN_SECRET, account_token, [](bool durable) {
            if (!durable) qWarning().noquote() << "ERR: the sign-in token is kept for this run only";
        });
        // Set without waiting for the store's answer, so further saves in the meantime do not send
        // the same token again.
        _stored_token = account_token;
    }
    // A snapshot (the members are implicitly shared: copying costs reference counts), written on
    // the writer thread.
    vx::SerializedWriter::inst().save(file_path(), to_dict());
}

bool VxContext::needs_scene_preload() const {
    // The empty check matters when app_version is empty as well, as it is before load: the two
    // would compare equal and the preload would be skipped. A lock of "1.2.0" under version
    // "1.3.0" asks for a new preload.
    return scene_preload_lock.isEmpty() || scene_preload_lock != app_version;
}

void VxContext::update_scene_preload_lock() {
    // Saved at once, so the next start under the same version finds the lock and skips the
    // preload.
    scene_preload_lock = app_version;
    save();
}
