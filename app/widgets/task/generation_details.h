#pragma once

#include "scripts/data/task_info.h"
#include "widgets/common/vx_page_base.h"

#include <QCoroTask>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QAbstractAnimation;
class TaskInfo;
class VxImage;
class VxLabel;

// The generation details page (GENERATIONS, layout "widgets/task/generations"): how a model was
// made (its input picture or its prompt, name, creation time, format, file size, face limit and
// model version), with copying the prompt, reporting the model and deleting it.
//
// Nodes: `header`, `picture_section` with `img_input` (VxImage) and `shimmer` (its "alpha_mul"),
// `prompt_section` with `label_prompt` and `btn_copy`, the value labels `label_name`,
// `label_time`, `label_format`, `label_size`, `label_face_limit`, `label_model_title`,
// `label_model_version`, the report buttons `btn_report` and `btn_report_2`, and `row_delete`.
class GenerationDetails : public VxPageBase {
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr int PICTURE_ATTEMPTS = 3;
    static constexpr double PICTURE_RETRY_SEC = 2.0;
    static constexpr int NAME_LIMIT = 20;

    explicit GenerationDetails(QQuickItem* parent = nullptr);
    ~GenerationDetails() override;

    void set_params(const QVariantMap& params) override;

    TaskInfo* info() const { return _info; }
    QString picture_url() const { return _picture_url; }

    // The name shown for a task: its input's name, else "task_model_<id>", cut at 20 characters.
    static QString display_name(const TaskInfo* info);

    Q_INVOKABLE void on_copy_prompt();
    Q_INVOKABLE void on_report();
    Q_INVOKABLE void on_delete();

    void on_ready() override;

private:
    void _fill();
    QCoro::Task<> _load_picture(QString url);
    QCoro::Task<> _delete();
    void _tween(QObject* target, const char* property, double to, int ms, int delay_ms,
                QPointer<QAbstractAnimation>* keep);

    QPointer<TaskInfo> _info;
    bool _is_feature_item = false;
    QString _picture_url;
    QPointer<VxImage> _picture;
    QPointer<QQuickItem> _shimmer;
    QPointer<QAbstractAnimation> _shimmer_tween, _picture_tween;
};
