#include "files/file_load.h"

#include "core/program.h"

namespace files {

void loadTextFile(core::Program&, std::string_view) {}
void readLines(core::Program&) {}

}  // namespace files
