/*
 * Passes the name on, putting the status line's placeholder for an empty one.
 */
#include "tools/files/name_field.h"

#include "screen/status_line.h"

namespace files {

void showNameField(core::Program& p, std::string_view name) {
  screen::setFileField(p, name.empty() ? screen::status::kNoName : name);
}

}  // namespace files
