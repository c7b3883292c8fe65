#include "config/function_keys.h"

namespace config {

// The function keys are bound and leave the text as it is.
void functionKeyCommand(core::Program&, uint8_t) {}

}  // namespace config
