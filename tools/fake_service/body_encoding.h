#pragma once

#include "fake_service.h"

namespace fake {

// Compresses an answer body the way the service's front end does ("gzip", "deflate" = zlib
// stream, "br"). identity returns the body unchanged.
QByteArray encode_body(const QByteArray& body, Reply::Encoding encoding);
QByteArray encoding_name(Reply::Encoding encoding);

} // namespace fake
