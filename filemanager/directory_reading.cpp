#include "filemanager/directory_reading.h"

#include "core/program.h"

namespace filemanager {

std::optional<std::string> systemDirectory(core::Program& p) { return std::nullopt; }
std::optional<std::string> systemDirectoryOf(core::Program& p, uint8_t drive) { return std::nullopt; }
void readDirectory(core::Program& p) {}

}  // namespace filemanager
