/*
 * Cuts names out of URLs, formats sizes and counts, and builds cache ids. The name and extension
 * functions both start from last_segment, so they agree on where the query and the path end; the
 * functions share no state.
 */
#include "scripts/utils/util_str.h"

#include <QCryptographicHash>
#include <QUrl>

QString UtilStr::last_segment(const QString& url) {
    QString path = url;
    // The query goes first because it may hold slashes itself: "a/b.png?u=x/y" must give "b.png",
    // not "y".
    const qsizetype query = path.indexOf(QLatin1Char('?'));
    if (query >= 0) path.truncate(query);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash >= 0 ? path.mid(slash + 1) : path;
}

QString UtilStr::get_file_extension(const QString& url) {
    const QString segment = last_segment(url);
    const qsizetype dot = segment.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 ? segment.mid(dot + 1) : QString();
}

QString UtilStr::get_file_name(const QString& url) {
    const QString segment = last_segment(url);
    const qsizetype dot = segment.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 ? segment.left(dot + 1) : segment;
}

QString UtilStr::format_file_size(qint64 bytes) {
    constexpr double k = 1024.0;
    const double b = double(bytes);
    if (b < k) return QString::asprintf("%lld B", static_cast<long long>(bytes));
    if (b < k * k) return QString::asprintf("%.1f KB", b / k);
    if (b < k * k * k) return QString::asprintf("%.1f MB", b / (k * k));
    if (b < k * k * k * k) return QString::asprintf("%.1f GB", b / (k * k * k));
    return QString::asprintf("%.1f TB", b / (k * k * k * k));
}

QString UtilStr::format_number(qint64 number) {
    const bool negative = number < 0;
    QString digits = QString::number(number);
    // The sign is cut from the text instead of negating the number, which would overflow for the
    // smallest qint64.
    if (negative) digits.remove(0, 1);
    // Works from the right, so earlier insertions do not shift later positions: 1234567 gets
    // commas at 4, then 1. Stopping at 0 keeps "123" free of a leading comma.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return negative ? QLatin1Char('-') + digits : digits;
}

QString UtilStr::md5_hex(const QString& text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString UtilStr::img_cache_id(const QString& url) { return cache_id(QStringLiteral("img_"), url); }

QString UtilStr::cache_id(const QString& prefix, const QString& url) {
    const QByteArray encoded = QUrl::toPercentEncoding(url);
    // The limit excludes the prefix.
    if (encoded.size() <= IMG_ID_MAX_ENCODED) return prefix + QString::fromLatin1(encoded);
    return prefix + md5_hex(url);
}
