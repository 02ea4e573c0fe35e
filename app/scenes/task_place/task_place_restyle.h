#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

class TaskInfo;

// The scene page's restyle hand-off: once the photo view's image task is accepted, the page
// follows it (polled every 2 s) with its photo button reading "LOC_CHECK" and refuses another
// photo; when the task ends the button reads "LOC_RENDERING" again. Any ended status other than
// "success" ends as a failure, so no status the page does not know keeps the button blocked.
class TaskPlaceRestyle : public QObject {
    Q_OBJECT
public:
    static inline const QString TEXT_CHECK = QStringLiteral("LOC_CHECK");
    static inline const QString TEXT_RENDERING = QStringLiteral("LOC_RENDERING");
    static constexpr double POLL_SECONDS = 2.0;

    explicit TaskPlaceRestyle(QObject* parent = nullptr) : QObject(parent) {}

    // From the view's reimg_started: false (and nothing followed) without a "task_id" the task
    // store knows.
    bool start(const QVariantMap& task_data);
    bool is_pending() const { return _task != nullptr; }
    QString button_text() const { return _text; }
    TaskInfo* task() const { return _task; }

signals:
    void button_text_changed(const QString& text);
    // The task ended other than with success (the page toasts "LOC_FAIL_TO_CREATE").
    void failed();
    // The task ended with success.
    void succeeded();

private:
    void on_task_changed();
    void set_text(const QString& text);
    void forget();

    QPointer<TaskInfo> _task;
    QString _text = TEXT_RENDERING;
};
