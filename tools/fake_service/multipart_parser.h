#pragma once

#include "fake_service.h"

namespace fake {

// Fills request.form / file / file_name / file_field from a multipart/form-data body.
// Returns false when the content type has no boundary or the body is not well formed.
bool parse_multipart(Request& request);

} // namespace fake
