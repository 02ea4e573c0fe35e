#pragma once

#include "scripts/data/vx_constants.h"
#include "scripts/network/task_network.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

class TaskInfo;

// One conversion of a model task into a file of another format, as the download sheet, the share
// button and the AR dialog run it:
//   1. reuse the task's conversion sub-task of the format, or request a new one (an animated
//      model is always requested anew);
//   2. poll the sub-task every 2 s until it ends;
//   3. download its file through the download cache and, for a plain conversion, record the
//      format in the download dictionary.
// The callers differ only in the options below. A new sub-task's record is appended to the
// task's sub-task list, where the next caller finds it; one that ends "failed" is dropped
// from it, so that the next press asks for a new conversion.
//
// The job belongs to its owner (its QObject parent): freed with it, the job stops at its next
// step, records nothing and reports nothing; a download already under way still completes into
// the cache.
class ConversionJob : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        LOADED,           // the file is on disk: path()
        NO_ANIMATIONS,    // animation mode without animations: nothing was sent
        REQUEST_FAILED,   // the conversion request was refused or got no sub-task id
        UNSAFE_ID,        // the sub-task id names no safe file: nothing polled or downloaded
        SUB_TASK_FAILED,  // the sub-task ended "failed"; its record was dropped
        POLL_FAILED,      // a poll got no answer or no task (only with `end_on_poll_failure`)
        NO_URL,           // the finished sub-task names no file
        DOWNLOAD_FAILED,  // no file, or one under 1000 bytes
        TIMED_OUT,        // no answer for `silence_limit_ms`
    };
    Q_ENUM(Outcome)

    struct Options {
        QString task_id;
        VxConstants::DownloadType type = VxConstants::GLB;
        // Animation mode: one animated model carrying these animations.
        bool anim = false;
        QStringList anim_types;
        // The first poll at once, or after one interval.
        bool first_poll_at_once = true;
        // A poll without an answer or without a task ends the job instead of polling again.
        bool end_on_poll_failure = false;
        // A downloaded file under 1000 bytes is deleted (else kept on disk).
        bool delete_small_file = true;
        // A new sub-task refreshes the credits balance.
        bool refresh_balance = true;
        // Report progress on the 0..100 bar: the sub-task's progress x 0.2, then
        // 20 + downloaded x 80 / total.
        bool report_progress = true;
        // > 0: give up when nothing was answered for this long.
        int silence_limit_ms = 0;
    };

    // The callers' options.
    // The download sheet: first poll at once, polls retried without end, a small file deleted.
    static Options for_sheet(const QString& task_id, VxConstants::DownloadType type);
    // The sheet in animation mode: one animated model with these animations.
    static Options for_sheet_anim(const QString& task_id, VxConstants::DownloadType type, const QStringList& anim_types);
    // The share button (GLB): first poll after 2 s, a failed poll ends it, no balance refresh, no
    // progress, and it gives up after `SHARE_SILENCE_MS` without an answer (its overlay blocks
    // the page).
    static Options for_share(const QString& task_id);
    // The AR dialog (USDZ): first poll at once, polls retried, a small file kept on disk.
    static Options for_ar(const QString& task_id);

    static constexpr double POLL_INTERVAL = 2.0;
    static constexpr int SHARE_SILENCE_MS = 60000;
    // The share button's limit, shortened by tests.
    static void set_share_silence_ms(int ms);
    static int share_silence_ms();

    explicit ConversionJob(Options options, QObject* parent = nullptr);
    ~ConversionJob() override;

    // Starts the job once; `finished` follows (possibly before start returns).
    void start();
    bool is_running() const { return _running; }

    const Options& options() const { return _options; }
    QString format() const;
    // The sub-task being followed, once known.
    QString sub_task_id() const { return _sub_task_id; }
    // The file, once LOADED.
    QString path() const { return _path; }
    Outcome outcome() const { return _outcome; }

signals:
    void progress(double bar);
    void finished(ConversionJob::Outcome outcome);

private:
    QCoro::Task<> _run(quint64 generation);
    bool _alive(quint64 generation) const { return generation == _generation && _running; }
    void _finish(Outcome outcome);
    void _answered();
    TaskInfo* _task() const;

    Options _options;
    TaskNetwork _net;
    QTimer _silence;
    QSet<int> _reported_codes;
    quint64 _generation = 0;
    bool _running = false;
    bool _started = false;
    QString _sub_task_id;
    QString _path;
    Outcome _outcome = Outcome::REQUEST_FAILED;
};
