/*
 * Splits a multipart/form-data body into the fields of a Request by walking from one boundary to
 * the next. Parts with a filename become the request's file, the others go into its form map.
 * Fields are filled during the walk, so a false result can leave some of them set.
 */
#include "multipart_parser.h"

namespace fake {

namespace {

// The value of a parameter (boundary=..., name="...") in a header value.
QByteArray header_param(const QByteArray& value, const QByteArray& name) {
    const QList<QByteArray> parts = value.split(';');
    for (const QByteArray& raw : parts) {
        const QByteArray p = raw.trimmed();
        const int eq = p.indexOf('=');
        if (eq <= 0 || p.left(eq).trimmed().toLower() != name)
            continue;
        QByteArray v = p.mid(eq + 1).trimmed();
        // The size check keeps a lone quote character from counting as both the opening and the
        // closing one.
        if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"'))
            v = v.mid(1, v.size() - 2);
        return v;
    }
    return {};
}

} // namespace

bool parse_multipart(Request& request) {
    const QByteArray type = request.header("content-type");
    if (!type.toLower().startsWith("multipart/form-data"))
        return false;
    const QByteArray boundary = header_param(type, "boundary");
    if (boundary.isEmpty())
        return false;
    const QByteArray delimiter = "--" + boundary;
    const QByteArray& body = request.body;

    // Anything before the first delimiter is skipped.
    qsizetype pos = body.indexOf(delimiter);
    if (pos < 0)
        return false;
    bool found_file_part = false;
    while (true) {
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--")
            return true;   // closing delimiter
        if (body.mid(pos, 2) != "\r\n")
            return false;
        pos += 2;
        const qsizetype head_end = body.indexOf("\r\n\r\n", pos);
        if (head_end < 0)
            return false;
        QByteArray disposition;
        for (const QByteArray& line : body.mid(pos, head_end - pos).split('\n')) {
            const QByteArray l = line.trimmed();
            const int colon = l.indexOf(':');
            if (colon > 0 && l.left(colon).trimmed().toLower() == "content-disposition")
                disposition = l.mid(colon + 1).trimmed();
        }
        const qsizetype content_start = head_end + 4;
        // The line break before a delimiter belongs to the delimiter, not to the content, so it is
        // part of the search and content keeps its own line breaks.
        const qsizetype next = body.indexOf("\r\n" + delimiter, content_start);
        if (next < 0)
            return false;
        const QByteArray content = body.mid(content_start, next - content_start);
        const QString name = QString::fromUtf8(header_param(disposition, "name"));
        const bool has_filename = disposition.contains("filename=");
        if (has_filename) {
            request.file = content;
            request.file_name = QString::fromUtf8(header_param(disposition, "filename"));
            request.file_field = name;
            found_file_part = true;
        } else {
            request.form.insert(name, content);
            // The file may also travel as a plain field named "file".
            if (name == QLatin1String("file") && !found_file_part) {
                request.file = content;
                request.file_field = name;
            }
        }
        // Skips just the line break, leaving pos on the delimiter, whose length the top of the
        // loop adds.
        pos = next + 2;
    }
}

} // namespace fake
