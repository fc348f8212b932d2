#pragma once
// Appends one JSON record per line to a file in the data folder (the local stand-ins
// of the analytics and attribution services keep what they were sent this way).
#include <string>

#include "engine/json.h"

namespace services {

// <data folder>/services/<name>
std::string ServiceFilePath(const std::string& name);
// Appends `record` and a newline; a failure is logged, never thrown.
void AppendJsonLine(const std::string& path, const engine::Json& record);

}  // namespace services
