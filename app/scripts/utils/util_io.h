#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// File access and the corruption test of downloaded files.
class UtilIO {
public:
    UtilIO() = delete;

    // The whole file as text; empty when it cannot be read.
    static QString read_content(const QString& path);

    // The whole file as bytes; empty (with a console line) when it is missing or cannot be opened.
    static QByteArray get_file_data(const QString& path);

    // Replaces the file with the text, atomically: a failed or interrupted write leaves the
    // previous file. False when the file cannot be written.
    static bool write_content(const QString& path, const QString& text);

    // The file's length in bytes; 0 when it cannot be opened.
    static qint64 get_size(const QString& path);

    // True when the file is shorter than 1000 bytes (a missing file counts as 0 bytes).
    static bool is_corrupted(const QString& path);
};
