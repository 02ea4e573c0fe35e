#pragma once

#include "scripts/manager/conversion_job.h"
#include "widgets/dialog/vx_dialog_base.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QAbstractAnimation;
class TaskInfo;
class VxButton;
class VxLabel;

// The augmented-reality dialog: the model converted to USDZ by the service, downloaded, and
// opened in the platform's AR quick look (iOS) or, elsewhere, handed to the platform's export.
// On iOS a second button opens the measuring view. Shown under the name "dialog_ar" with
// {"task_id"} in its info's parameters.
//
// Nodes of "widgets/task/dialog_ar": `label_title`, `btn_ar` (VxButton) with `progress_bar`
// (`value` 0..100), `btn_measuring` and `label_measuring_hint`, `hint_area`, `loading_view`,
// `btn_close`.
class DialogAr : public VxDialogBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int status READ status NOTIFY status_changed)

public:
    static inline const QString LAYOUT = QStringLiteral("widgets/task/dialog_ar");
    static inline const QString DIALOG_NAME = QStringLiteral("dialog_ar");

    explicit DialogAr(QQuickItem* parent = nullptr);
    ~DialogAr() override;

    int status() const { return _status; }
    QString current_file() const { return _current_file; }

    // Applies a state's look (also when unchanged); LOADING starts the conversion.
    void change_download_status(int state);

    Q_INVOKABLE void on_submit();
    Q_INVOKABLE void on_measuring();

    void on_ready() override;
    void on_detach() override;

signals:
    void status_changed();

private:
    QCoro::Task<> _init_data();
    QCoro::Task<> _submit();
    void _on_job_finished(ConversionJob::Outcome outcome);
    void _rebuild_format_map();
    void _fade_hint(bool in, int delay_ms);

    QString _task_id;
    QPointer<TaskInfo> _task;
    QHash<QString, QJsonObject> _format_map;
    QString _current_file;
    int _status = -1;
    bool _subs_loading = false;
    QPointer<ConversionJob> _job;

    QPointer<VxLabel> _title;
    QPointer<VxButton> _btn_ar;
    QPointer<QQuickItem> _progress;
    QPointer<VxButton> _btn_measuring;
    QPointer<QQuickItem> _measuring_hint;
    QPointer<QQuickItem> _hint_area;
    QPointer<QQuickItem> _loading_view;
    QPointer<QAbstractAnimation> _hint_fade;
};
