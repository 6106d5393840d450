#pragma once
// Internal to the platform: the temporary files that new files are written
// through, beside them, named ".NAME.tmp-XXXXXX" (mkstemp's six letters and
// digits). The dot keeps them off every listing of logs and routes.
#include <string>
#include <string_view>

namespace platform {

// The template for mkstemp of a temporary file beside path.
std::string temporary_path_template(const std::string& path);

// Whether a file name is one that temporary_path_template and mkstemp make.
bool is_temporary_name(std::string_view name);

} // namespace platform
