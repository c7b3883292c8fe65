#include "core/load_state.h"

#include "core/program.h"

namespace core {

LoadState& loadState(Program& p) { return p.data.get<LoadState>(); }

}  // namespace core
