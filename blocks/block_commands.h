#pragma once

// The block commands the key table runs.
#include "blocks/block_copy.h"    // Alt-K, Alt-M, Alt-O
#include "blocks/block_delete.h"  // Alt-E
#include "blocks/block_fill.h"    // Alt-F
#include "blocks/block_marks.h"   // Alt-L, Alt-B, Alt-U
#include "blocks/block_sum.h"     // Alt-A
#include "blocks/centring.h"      // Alt-6
#include "blocks/line_drawing.h"  // Alt-1 to Alt-4
