#include "tools/files/name_field.h"

#include <string>

#include "screen/status_line.h"

namespace files {

void showNameField(core::Program& p, std::string_view name) {
  std::string field(name.empty() ? std::string_view("<NO NAME>") : name);
  field.resize(screen::status::kFileFieldWidth, ' ');
  screen::setStatusField(p, screen::status::kFileField, field);
}

}  // namespace files
