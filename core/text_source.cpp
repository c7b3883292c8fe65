#include "core/text_source.h"

#include "core/program.h"

namespace core {

TextSource& textSource(Program& p) { return p.data.get<TextSource>(); }

}  // namespace core
