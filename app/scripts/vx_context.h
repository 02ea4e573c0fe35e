#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class AccountInfo;
class TaskInfo;

// The app state that survives a restart, written whole to "global_context.data" in the data
// directory on every save, plus a few run-time members shared across the app that are never
// written to that file. A save returns at once: the shared writer thread writes the file
// (atomically, so a kill leaves the previous file or the new one), the newest state winning.
//
// The sign-in token is a secret: it lives in the installed SecretStore, and the file's "token"
// key is always written empty.
class VxContext : public QObject {
    Q_OBJECT
public:
    static inline const QString FILE_NAME = QStringLiteral("global_context.data");
    // The name of the token in the secret store.
    static inline const QString TOKEN_SECRET = QStringLiteral("token");

    static VxContext* inst();

    // The app uses inst(); tests build fresh contexts.
    explicit VxContext(QObject* parent = nullptr);

    // Persisted, in the order of the file.
    QString account_token; // the sign-in token (kept in the secret store)
    QVariantMap task_dic;  // task id -> task record
    QString language = QStringLiteral("automatic");
    bool guide_show = false;
    QString scene_preload_lock; // the app version whose layouts were warmed
    int open_times = 0;
    int optimize_guide_times = 0;
    QString login_env; // "Sandbox" or empty
    QString last_transaction_id;
    bool home_entered = false;
    double first_open_time = 0.0;
    double last_checkin_time = 0.0;
    QVariantMap checkin_data;
    int rewarded_ad_watch_count = 0;
    double rewarded_ad_watch_time = 0.0;
    double last_app_open_reward_ad_time = 0.0;
    QStringList loaded_pages;
    QStringList loaded_dialog;
    QStringList collect_imgs;
    QStringList uncollect_imgs;
    QString img_create_model;
    bool t_pose = false; // always written as false
    QVariantMap task_anim_cache;
    QVariantMap rigging_tasks_cache;
    bool model_change_dialog_show = false;
    int model_generate_count = 0;
    // ("task_setting" is the task manager's `task_setting`.)

    // Run-time only.
    QVariantMap image_dic;    // created images, kept in the cache
    QVariantMap download_dic; // downloads, kept in the cache
    QVariantMap marks_dic;    // bookmarks, kept in the cache
    AccountInfo* account_info = nullptr;
    QString app_version;
    bool optimize_guide_shown_this_session = false;
    QHash<QString, QPointer<TaskInfo>> recommend_loading_task; // image URL -> the task making a model of it
    QString gallery_path;

    // Reads the context file and the token (start-up only). A missing, unreadable or
    // undecodable file leaves the defaults. Always sets `app_version`. Also clears, off the GUI
    // thread, the temporary files that killed saves of earlier runs left in the data directory.
    void load();

    // Hands the state to the writer thread, and the token to the secret store when it changed;
    // waits for neither.
    void save();

    bool needs_scene_preload() const;
    void update_scene_preload_lock();

    // The app version of a platform: the phone platforms' versions from Env, else the project's.
    static QString app_version_for(int platform);

    static QString file_path();

private:
    QVariantMap to_dict() const;
    void read_dict(const QVariantMap& data);
    void read_token(const QString& file_token);

    QString _stored_token; // what the secret store holds, so unchanged tokens are not rewritten
};
