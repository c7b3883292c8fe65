#include "filemanager/directory_commands.h"

#include "core/program.h"

namespace filemanager {

void changeDirectory(core::Program& p, bool byAltC) {}
void moveEntry(core::Program& p) {}
void renameEntry(core::Program& p) {}
void deleteEntry(core::Program& p) {}

}  // namespace filemanager
