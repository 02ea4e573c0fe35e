#pragma once

#include <QUrl>

// Origin rules of the network layer: where the bearer token may go and where a redirect may lead.
namespace aio_origin {

// Same scheme, host (any case) and port (the scheme's default when none is given).
bool same_origin(const QUrl& a, const QUrl& b);

// Whether a request to `url` may carry the bearer token of the API at `api_base`: the scheme,
// host, port and path prefix of the base (dot segments resolved first), no user info, and only
// over https or to a loopback host.
bool is_api_origin(const QUrl& url, const QUrl& api_base);

} // namespace aio_origin
