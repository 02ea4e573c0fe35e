#pragma once

#include "engine/vx_atomic_file.h"
#include "engine/vx_compress.h"

#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace vx {

// A serialized file: one QVariantMap written with QDataStream and compressed with gzip.
// Records are stored as maps of their named fields and rebuilt by their own code.
enum class SerializedStatus { Ok, Missing, CannotOpen, Undecodable };

struct SerializedRead {
    SerializedStatus status = SerializedStatus::Missing;
    QVariantMap data;
};

// The largest state a file may hold: what a read inflates at most. A writer refuses more, since
// such a file would load as defaults and the next save would overwrite it.
inline constexpr qsizetype kMaxSerializedSize = kMaxInflatedSize;

enum class WriteStatus { Ok, TooLarge, CannotWrite };

struct SerializedWrite {
    WriteStatus status = WriteStatus::Ok;
    explicit operator bool() const { return status == WriteStatus::Ok; }
};

// Reads a serialized file. A missing file, a file that cannot be opened, a truncated or
// otherwise undecodable one each give their status and an empty map; nothing throws. A write of
// the same path queued on the writer thread is waited for first, so a read sees the last save.
SerializedRead read_serialized(const QString& path);

// Writes atomically and at once, on the calling thread: the data goes to a temporary file
// beside the target that replaces it only once complete, so a kill mid-save leaves the previous
// file. A refused or failed write leaves the previous file untouched, and says so on the
// console.
SerializedWrite write_serialized(const QString& path, const QVariantMap& data,
                                 Durability durability = Durability::Synced);

// The same without the atomic rename: for measuring what atomicity costs.
bool write_serialized_plain(const QString& path, const QVariantMap& data);

// The one thread that writes serialized files off the GUI thread. A save hands over the state
// (a copy of an implicitly shared map costs a reference count, and the caller's next change
// copies what it changes) and returns at once; the thread serializes, compresses and replaces
// the file. Writes never overlap. A save of a path whose earlier save has not started yet takes
// that one's place: the newest state wins and older ones are never written after it. Quitting
// the application waits for the last write.
class SerializedWriter {
public:
    static SerializedWriter& inst();

    // Queues the state of `path`. `on_written`, when given, runs on the writer thread once the
    // file is written or refused (a save replaced before it started reports nothing).
    void save(const QString& path, QVariantMap data, Durability durability = Durability::Synced,
              std::function<void(WriteStatus)> on_written = {});

    // Queues the removal of stale temporary files below `dir` (vx::sweep_stale_temp_files).
    void sweep(const QString& dir);

    // Blocks until nothing is queued or being written for `path` / for any path.
    void wait_for(const QString& path);
    void wait_idle();

    SerializedWriter(const SerializedWriter&) = delete;
    SerializedWriter& operator=(const SerializedWriter&) = delete;
    ~SerializedWriter();

private:
    SerializedWriter();
    struct State;
    State* _state;
};

// gzip helpers shared with the serialized files. `gunzip` stops at `max_output` bytes of
// output and then fails.
QByteArray gzip(const QByteArray& data, int level = 6);
std::optional<QByteArray> gunzip(const QByteArray& data, qsizetype max_output = kMaxInflatedSize);

} // namespace vx
