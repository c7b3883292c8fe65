#pragma once
#include <string_view>

namespace core { struct Program; }

namespace files {

// The status line's file field (column 48, 27 characters): the name
// left-aligned, blank-padded or cut; "<NO NAME>" for "".
void showNameField(core::Program& p, std::string_view name);

}  // namespace files
