#include "editor/line_buffer.h"

#include <cstring>

#include "core/program.h"

namespace editor {

void LineBuffer::clear() { std::memset(slots, ' ', sizeof slots); }

bool LineBuffer::slotBlank(int n) const { return slot(n).find_first_not_of(' ') == std::string_view::npos; }

LineBuffer& lineBuffer(core::Program& p) { return p.data.get<LineBuffer>(); }

void pushLine(core::Program& p, std::string_view line) {}
void pasteLine(core::Program& p) {}

}  // namespace editor
