#pragma once

// The block commands the key table runs.
#include "tools/blocks/block_copy.h"    // Alt-K, Alt-M, Alt-O
#include "tools/blocks/block_delete.h"  // Alt-E
#include "tools/blocks/block_fill.h"    // Alt-F
#include "tools/blocks/block_marks.h"   // Alt-L, Alt-B, Alt-U
#include "tools/blocks/block_sum.h"     // Alt-A
#include "tools/blocks/centring.h"      // Alt-6
#include "tools/blocks/line_drawing.h"  // Alt-1 to Alt-4
