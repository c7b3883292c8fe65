#include "filemanager/file_manager.h"

#include "core/program.h"

namespace filemanager {

FileManagerState& fileManagerState(core::Program& p) { return p.data.get<FileManagerState>(); }

ListResult openFileManager(core::Program& p) { return {}; }
void readDirectory(core::Program& p) {}
std::string entryName(const core::Program& p) { return {}; }

}  // namespace filemanager
