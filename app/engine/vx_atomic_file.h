#pragma once

#include <QByteArray>
#include <QString>

namespace vx {

// How far a replaced file must survive. Both kinds are atomic against a kill: the bytes go to a
// temporary file beside the target, which takes the target's name only once complete, so a
// reader sees either the previous file or the new one, never a cut-off one.
enum class Durability {
    // Also synced to the disk before the rename, so a power cut keeps one of the two whole:
    // for state that cannot be made again (the context file, saved scenes).
    Synced,
    // No sync: for files that can be fetched again (the download cache).
    Replaceable,
};

// Writes `bytes` to `path` atomically. False when it cannot be written; the previous file is
// then untouched and no temporary file is left.
bool write_file_atomic(const QString& path, const QByteArray& bytes, Durability durability);

// True for the name of a temporary file that write_file_atomic makes.
bool is_temp_file_name(const QString& file_name);

// Deletes the temporary files of writes that a kill cut short: every file below `dir` (with its
// sub-folders) named as write_file_atomic names them and last changed before this process
// started, so a write under way in this run is never touched. Returns how many went.
int sweep_stale_temp_files(const QString& dir);

} // namespace vx
