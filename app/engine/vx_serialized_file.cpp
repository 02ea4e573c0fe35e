/*
 * A save travels through a queue to one worker thread, which serializes the map, checks its size,
 * compresses it and replaces the file. A read runs on the caller's thread, but first waits until
 * no save of that path is queued or running. One mutex guards the queue, the counts and the flags;
 * it is released while a job runs, so callers can queue work without waiting for the disk. The end
 * of each job signals `progress`, on which the waiting calls sleep.
 */
#include "engine/vx_serialized_file.h"

#include "engine/vx_compress.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHash>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace vx {

namespace {

// Marks our files so that a foreign or damaged file is told apart from an empty map.
constexpr quint32 kMagic = 0x56585346; // "VXSF"
// A read accepts exactly this number, so changing it makes files already written undecodable.
constexpr quint32 kFormat = 1;

QByteArray serialize(const QVariantMap& data) {
    QByteArray raw;
    QDataStream out(&raw, QIODevice::WriteOnly);
    // Must match the version set in read_serialized(); pinning it keeps the byte layout the same
    // when the Qt library is upgraded.
    out.setVersion(QDataStream::Qt_6_4);
    out << kMagic << kFormat << data;
    return raw;
}

// The file's bytes, or nullopt with the reason when the state cannot be written.
std::optional<QByteArray> encode(const QString& path, const QVariantMap& data, WriteStatus* status) {
    const QByteArray raw = serialize(data);
    // The limit applies to the size before compression, because that is what a read has to
    // inflate.
    if (raw.size() > kMaxSerializedSize) {
        *status = WriteStatus::TooLarge;
        // The shifts turn bytes into whole MiB, rounded down: 70000000 bytes are reported as 66.
        qWarning().noquote() << QStringLiteral("ERR: %1 not saved: its state is %2 MiB, over the %3 MiB "
                                               "a load reads; the previous file is kept")
                                    .arg(path)
                                    .arg(raw.size() >> 20)
                                    .arg(kMaxSerializedSize >> 20);
        return std::nullopt;
    }
    QByteArray packed = gzip(raw);
    if (packed.isEmpty()) {
        *status = WriteStatus::CannotWrite;
        qWarning().noquote() << QStringLiteral("ERR: cannot compress %1").arg(path);
        return std::nullopt;
    }
    return packed;
}

// Different spellings such as "a//b" and "a/./b" share one key. The cleaning is textual: a
// relative and an absolute path to one file stay two keys.
QString key_of(const QString& path) { return QDir::cleanPath(path); }

} // namespace

QByteArray gzip(const QByteArray& data, int level) { return deflate(data, ZlibFormat::Gzip, level); }

std::optional<QByteArray> gunzip(const QByteArray& data, qsizetype max_output) {
    return inflate(data, ZlibFormat::Gzip, max_output);
}

SerializedRead read_serialized(const QString& path) {
    SerializedWriter::inst().wait_for(path);
    SerializedRead result;
    QFile file(path);
    if (!file.exists()) return result;
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = SerializedStatus::CannotOpen;
        return result;
    }
    // Set ahead of the decoding steps, so each early return below reports it; only a complete
    // decode changes it to Ok.
    result.status = SerializedStatus::Undecodable;
    const auto raw = gunzip(file.readAll());
    if (!raw) return result;
    QDataStream in(*raw);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0, format = 0;
    QVariantMap data;
    in >> magic >> format;
    // Checked before the map is read, so the bytes of a foreign gzip file are not parsed as a map.
    if (magic != kMagic || format != kFormat) return result;
    in >> data;
    // A map cut short leaves the stream in an error state; the partly filled `data` is then
    // dropped.
    if (in.status() != QDataStream::Ok) return result;
    result.status = SerializedStatus::Ok;
    result.data = std::move(data);
    return result;
}

SerializedWrite write_serialized(const QString& path, const QVariantMap& data, Durability durability) {
    SerializedWrite result;
    const auto bytes = encode(path, data, &result.status);
    if (!bytes) return result;
    if (!write_file_atomic(path, *bytes, durability)) {
        result.status = WriteStatus::CannotWrite;
        qWarning().noquote() << QStringLiteral("ERR: cannot open %1").arg(path);
    }
    return result;
}

bool write_serialized_plain(const QString& path, const QVariantMap& data) {
    const QByteArray bytes = gzip(serialize(data));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(bytes) == bytes.size();
}

// --- the writer thread ---------------------------------------------------------------------------

struct SerializedWriter::State {
    struct Job {
        QString path; // empty for a sweep
        QVariantMap data;
        Durability durability = Durability::Synced;
        std::function<void(WriteStatus)> on_written;
        QString sweep_dir;
    };

    std::mutex mutex;
    std::condition_variable wake;     // work queued, or stopping
    std::condition_variable progress; // a job ended
    std::deque<Job> queue;
    // With one save running and one queued, a path counts 2, and wait_for() returns after both. An
    // entry is removed at zero, because waiters test only whether the key exists.
    QHash<QString, int> busy; // path -> queued or running jobs of it
    bool running = false;     // a job is under way
    bool stopping = false;
    std::thread thread;

    void run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            // Stopping ends the loop only when the queue is empty, so saves queued before the
            // shutdown are still written.
            if (queue.empty()) return; // stopping, and everything written
            Job job = std::move(queue.front());
            queue.pop_front();
            running = true;
            lock.unlock();
            if (job.path.isEmpty()) {
                sweep_stale_temp_files(job.sweep_dir);
            } else {
                const WriteStatus status = write_serialized(job.path, job.data, job.durability).status;
                job.data = QVariantMap(); // freed off the lock, before anyone is woken
                // Runs before the job is counted as ended, so waiters wait for the handler too.
                // The handler must not call wait_for() or read_serialized() on this path, nor
                // wait_idle(): the writer thread would wait for itself.
                if (job.on_written) job.on_written(status);
            }
            lock.lock();
            running = false;
            if (!job.path.isEmpty()) {
                const QString key = key_of(job.path);
                if (--busy[key] <= 0) busy.remove(key);
            }
            progress.notify_all();
        }
    }
};

SerializedWriter& SerializedWriter::inst() {
    static SerializedWriter writer;
    return writer;
}

SerializedWriter::SerializedWriter() : _state(new State) {
    // The application's end waits for the last write (the writer itself lives until exit).
    qAddPostRoutine([] { SerializedWriter::inst().wait_idle(); });
}

SerializedWriter::~SerializedWriter() {
    {
        std::lock_guard lock(_state->mutex);
        // Set under the mutex, so the thread cannot miss it between testing its condition and
        // going to sleep.
        _state->stopping = true;
    }
    _state->wake.notify_all();
    if (_state->thread.joinable()) _state->thread.join();
    delete _state;
}

void SerializedWriter::save(const QString& path, QVariantMap data, Durability durability,
                            std::function<void(WriteStatus)> on_written) {
    const QString key = key_of(path);
    {
        std::lock_guard lock(_state->mutex);
        // The thread starts with the first job; a process that queues nothing never has one.
        if (!_state->thread.joinable()) _state->thread = std::thread([s = _state] { s->run(); });
        // A queued save of the same path that has not started gives way to this one, in its place.
        for (State::Job& job : _state->queue) {
            if (job.path.isEmpty() || key_of(job.path) != key) continue;
            // Only the contents change. The job keeps its place, its count in `busy` and its
            // earlier wake-up, so the early return skips both steps below. A job already running
            // has left the queue and is not found here; the new save then queues behind it.
            job.data = std::move(data);
            job.durability = durability;
            job.on_written = std::move(on_written);
            return;
        }
        _state->queue.push_back({path, std::move(data), durability, std::move(on_written), {}});
        ++_state->busy[key];
    }
    _state->wake.notify_one();
}

void SerializedWriter::sweep(const QString& dir) {
    {
        std::lock_guard lock(_state->mutex);
        if (!_state->thread.joinable()) _state->thread = std::thread([s = _state] { s->run(); });
        // The empty path marks a sweep. It is not counted in `busy`, so wait_for() ignores it
        // while wait_idle() waits for it.
        _state->queue.push_back({QString(), {}, Durability::Synced, {}, dir});
    }
    _state->wake.notify_one();
}

void SerializedWriter::wait_for(const QString& path) {
    const QString key = key_of(path);
    std::unique_lock lock(_state->mutex);
    _state->progress.wait(lock, [&] { return !_state->busy.contains(key); });
}

void SerializedWriter::wait_idle() {
    std::unique_lock lock(_state->mutex);
    // The running job has already left the queue, so an empty queue alone would not mean that its
    // file is written.
    _state->progress.wait(lock, [&] { return _state->queue.empty() && !_state->running; });
}

} // namespace vx
