#pragma once

#include <QString>

namespace vx {

// The app's private data directory: QUORB_DATA_DIR when set, else the platform's app data
// location. Created on first use. Tests point it at a temporary directory.
QString data_dir();
void set_data_dir(const QString& dir);

// `name` inside the data directory.
QString data_path(const QString& name);

} // namespace vx
