#pragma once

#include "scripts/network/task_network.h"

#include <QByteArray>
#include <QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>

class TaskSettingsInfo;
class VxResponse;

// Turns a user's request into a server task: signs in when needed, tests the balance against the
// task's cost (offering a rewarded video when it is short), uploads the input image, builds the
// body from the generation settings, sends it, files the new task as "queued" with the task
// manager, announces it, refreshes the balance and reports it to analytics.
//
// Every page or widget that creates tasks owns its own creator (as a child), so `is_submitting`
// is that owner's busy state. A flow ends by calling `on_finish` with the new task's local record,
// or with an empty dictionary on any failure; it is not called when a flow was already running,
// nor after the creator is gone. Flows run on the main thread and may be left un-awaited.
class TaskCreator : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool is_submitting READ is_submitting WRITE set_is_submitting NOTIFY is_submitting_changed)
public:
    using FinishCallback = std::function<void(const QVariantMap& record)>;

    static constexpr double REWARD_PROMPT_AFTER_GENERATION_DELAY_SEC = 0.3;
    static constexpr double REWARD_PROMPT_INPUT_BLOCKER_SAFETY_RELEASE_SEC = 0.8;
    static inline const QString REWARD_PROMPT_INPUT_BLOCKER_NAME =
        QStringLiteral("reward_prompt_after_generation_input_blocker");

    explicit TaskCreator(QObject* parent = nullptr);
    // A creator freed while a texture flow shows the loading overlay takes the overlay down.
    ~TaskCreator() override;

    // Set while a flow runs. Setting it shows the loading overlay (clearing hides it) when the
    // flow started last asked for the overlay (the texture flows). Callers may set it themselves
    // to stay busy after the callback.
    bool is_submitting() const { return _is_submitting; }
    void set_is_submitting(bool value);

    // --- model and image flows (with the credit test) ---

    // A model from an uploaded image; only the file name's extension is used (the upload format).
    QCoro::Task<> on_img(QByteArray image, QString file_name, FinishCallback on_finish);
    // A model from an image URL.
    QCoro::Task<> on_url(QString url, FinishCallback on_finish, bool need_emit = true);
    // An image generated from an uploaded image.
    QCoro::Task<> on_img_to_img(QByteArray image, QString file_name, QString model_id, QString prompt,
                                bool t_pose, FinishCallback on_finish, bool need_emit = true);
    // An image generated from an image URL, or from the prompt alone when the URL is empty.
    QCoro::Task<> on_url_to_img(QString url, QString model_id, QString prompt, bool t_pose,
                                FinishCallback on_finish, bool need_emit = true);
    // A model from a text prompt.
    QCoro::Task<> on_prompt(QString prompt, FinishCallback on_finish);

    // --- flows without a credit test (the service refuses a short balance with 4017) ---

    // A new texture for a model from an uploaded reference image, or from its URL. The new task
    // is filed with the task manager but not announced: the caller (the texture page, the edit
    // header) announces it once it has what it shows, so each task gets one card.
    QCoro::Task<> on_texture_generation(QString model_task_id, QByteArray image, QString file_name,
                                        FinishCallback on_finish);
    QCoro::Task<> on_texture_generation_url(QString model_task_id, QString url,
                                            FinishCallback on_finish);
    // Mesh segmentation of a model: no credit test, not filed, not announced.
    QCoro::Task<> on_segmentation(QString model_task_id, FinishCallback on_finish);

    // Whether the caller must skip its own creation-failure toast (set by a short balance and by
    // a 4017 answer); reading clears it.
    bool consume_suppress_create_failure_toast();

    // Adds the generation-settings part to a model-generation body, from the task manager's
    // settings (its keys overwrite keys of the same name).
    QJsonObject format_body(QJsonObject body) const;
    static QJsonObject format_body(QJsonObject body, const TaskSettingsInfo& settings);

    // The analytics events of a created task.
    void on_success(const QString& task_id, const QString& task_type = QString());

    // The local record of a new task: "task_id", "input", "status" "queued", and "create_time"
    // (now, "%04d-%02d-%02dT%02d:%02d:%02dZ" UTC) when asked for.
    static QVariantMap local_record(const QString& task_id, const QVariantMap& input,
                                    bool with_create_time);
    // The first id of a successful task creation answer; empty when there is none.
    static QString created_task_id(const VxResponse& response);

signals:
    void is_submitting_changed();

private:
    enum class Source { UPLOAD, URL, PROMPT };
    enum class Cost { MODEL, IMAGE };

    // The busy guard: false while a flow runs (nothing happens); otherwise clears the
    // suppress-failure-toast flag and marks the creator busy.
    bool _begin(bool show_loading);
    // Clears the busy state and calls back (only while the creator exists).
    static void _finish(QPointer<TaskCreator> self, const FinishCallback& on_finish,
                        const QVariantMap& record);
    // Signs in silently; false (after finishing the flow when the sign-in failed) when the flow
    // must end because there is no sign-in or the creator is gone.
    static QCoro::Task<bool> _sign_in(QPointer<TaskCreator> self, FinishCallback on_finish);
    struct Upload {
        bool grant_ok = false;   // the grant came; an empty key then means the upload failed
        QString key;             // the object key; empty on failure
    };
    // The upload grant for the file name's extension, then the upload with its form.
    // Ends after the grant when the owner is gone meanwhile.
    static QCoro::Task<Upload> _upload(QPointer<TaskCreator> owner, QByteArray image,
                                       QString file_name);

    // What one model or image flow asks for.
    struct Generation {
        Cost cost = Cost::MODEL;
        QString task_type;           // "image_to_model", "text_to_model" or "generate_image"
        Source source = Source::URL;
        QByteArray image;            // UPLOAD
        QString file_name;           // UPLOAD: its extension is the upload format
        QString url;                 // URL (may be empty for an image generation)
        QString prompt;
        QString image_model;         // image generation: the image model id
        bool t_pose = false;
        bool need_emit = true;
        bool hide_loading_on_success = false;
        bool hide_loading_on_failure = false;
    };
    QCoro::Task<> _run_generation(Generation job, FinishCallback on_finish);
    QCoro::Task<> _run_texture(QString model_task_id, QByteArray image, QString file_name,
                               QString url, bool upload, FinishCallback on_finish);

    // The prompt after a task that used up exactly the balance; detached from the flow.
    static QCoro::Task<> _reward_prompt_after_generation(int cost, int balance_before);
    static void _send_created_events(const QString& task_id, const QString& task_type);

    TaskNetwork _net;
    bool _is_submitting = false;
    bool _show_loading = false;
    bool _suppress_create_failure_toast = false;
};
