/*
 * Turns a path held in a host variable into the editor's current file, loading it only when it
 * exists.
 */
#include "tools/files/start_file.h"

#include <string>

#include "core/host_variables.h"
#include "core/program.h"
#include "tools/files/file_load.h"
#include "tools/files/name_field.h"

namespace files {

bool loadStartFile(core::Program& p) {
  const std::string path = p.platform.process.environmentVariable(core::host_variable::kStartFile);
  if (path.empty()) return false;
  if (p.platform.files.exists(path))
    loadTextFile(p, path);
  else
    p.editor.fileName = path;
  // Reads the name back from the editor, so the field shows what it holds rather than the raw
  // path.
  showNameField(p, p.editor.fileName.view());
  return true;
}

}  // namespace files
