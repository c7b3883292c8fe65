#include "editor/key_dispatch.h"

#include "core/program.h"

namespace editor {

void handleTypedKey(core::Program& p, uint8_t key) {}

void handleExtendedKey(core::Program& p, uint8_t scanCode) { p.editor.lastScanCode = scanCode; }

}  // namespace editor
