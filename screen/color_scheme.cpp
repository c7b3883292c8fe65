#include "screen/color_scheme.h"

#include "core/program.h"

namespace screen {

void ColorScheme::derive() {
  if (foreColor == backColor) {
    foreColor = 7;
    backColor = 0;
    highColor = 15;
  }
  // The background's bit 3 is dropped so that nothing ever blinks.
  normalAttr = uint8_t((backColor & 7) * 16 + foreColor);
  highlightAttr = uint8_t((backColor & 7) * 16 + highColor);
  reverseAttr = uint8_t((foreColor & 7) * 16 + backColor);
}

ColorScheme& colors(core::Program& p) { return p.data.get<ColorScheme>(); }

}  // namespace screen
