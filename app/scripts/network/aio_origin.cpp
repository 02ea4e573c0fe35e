/*
 * Matches two URLs by origin, then narrows that match by transport, user info and path prefix to
 * decide whether a token may go along.
 */
#include "scripts/network/aio_origin.h"

#include <QHostAddress>

namespace aio_origin {

namespace {

bool is_loopback_host(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

int effective_port(const QUrl& url) {
    return url.port(url.scheme().toLower() == QLatin1String("https") ? 443 : 80);
}

} // namespace

bool same_origin(const QUrl& a, const QUrl& b) {
    // An empty host in `b` needs no check, as it fails the comparison below.
    if (!a.isValid() || !b.isValid() || a.host().isEmpty()) return false;
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
        && effective_port(a) == effective_port(b);
}

bool is_api_origin(const QUrl& url, const QUrl& api_base) {
    if (!same_origin(url, api_base)) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && !(scheme == QLatin1String("http") && is_loopback_host(url.host())))
        return false;
    if (!url.userInfo().isEmpty()) return false;
    // Compare normalised paths, so "/api/../admin" is not taken for a path below "/api".
    QString prefix = api_base.adjusted(QUrl::NormalizePathSegments).path();
    while (prefix.endsWith(QLatin1Char('/'))) prefix.chop(1);
    const QString path = url.adjusted(QUrl::NormalizePathSegments).path();
    if (prefix.isEmpty()) return true;
    // The added slash keeps siblings out: with prefix "/api", "/api/users" matches but "/apiv2"
    // does not.
    return path == prefix || path.startsWith(prefix + QLatin1Char('/'));
}

} // namespace aio_origin
