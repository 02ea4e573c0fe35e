#pragma once

#include <QString>
#include <QtGlobal>

// File names of URLs and numbers shown to the user.
class UtilStr {
public:
    UtilStr() = delete;

    // The last path segment without its query and without its trailing extension, keeping the
    // dot ("a/b/cover.png?x=1" gives "cover."); a segment without an extension is returned whole.
    // Only the trailing extension goes, so "png.png" gives "png." and distinct files keep
    // distinct names.
    static QString get_file_name(const QString& url);

    // The text after the last dot of the last path segment, the query removed first; empty when
    // that segment has no dot.
    static QString get_file_extension(const QString& url);

    // "1023 B", "1.5 KB", "1.0 MB", ... in powers of 1024.
    static QString format_file_size(qint64 bytes);

    // Digits grouped in threes from the right with ",".
    static QString format_number(qint64 number);

    // The last path segment with the query removed.
    static QString last_segment(const QString& url);
    // The MD5 of the text's UTF-8 bytes in lower-case hex (32 characters).
    static QString md5_hex(const QString& text);
    // The download-cache id of a picture by its URL: "img_" and the URL percent-encoded as one
    // path component (so it stays one file name), or the URL's MD5 in hex when that encoding
    // is longer than IMG_ID_MAX_ENCODED bytes. One URL always gives the same id.
    static QString img_cache_id(const QString& url);
    // The same rule under another prefix ("tex_" for texture references).
    static QString cache_id(const QString& prefix, const QString& url);
    static constexpr int IMG_ID_MAX_ENCODED = 200;
};
