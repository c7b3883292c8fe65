#include "popup/type_into_dos.h"

namespace popup {

// Alt-5 is bound and leaves the text and the interrupted program as they are.
void typeIntoDos(core::Program&) {}

}  // namespace popup
