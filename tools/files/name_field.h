#pragma once
#include <string_view>

namespace core { struct Program; }

namespace files {

// The status line's file field (column 48, 27 characters) for a file's
// name (screen::setFileField); "<NO NAME>" for "".
void showNameField(core::Program& p, std::string_view name);

}  // namespace files
