#pragma once
#include <cstdint>

namespace core { struct Program; }

namespace blocks {

// Which of the three keys ran the shared copy/move/overlay operation.
enum class BlockCopyKind : uint8_t { Copy, Move, Overlay };

void markLineBlock(core::Program& p);    // Alt-L
void markColumnBlock(core::Program& p);  // Alt-B
void unmarkBlock(core::Program& p);      // Alt-U
void copyMoveOverlay(core::Program& p, BlockCopyKind kind);  // Alt-K, Alt-M, Alt-O
void deleteBlock(core::Program& p);      // Alt-E
void fillBlock(core::Program& p);        // Alt-F
// Alt-1 to Alt-4 (scan codes 120-123): line drawing on, another set, or off.
void lineDrawKey(core::Program& p, uint8_t scanCode);
void blockSum(core::Program& p);         // Alt-A
void centreCommand(core::Program& p);    // Alt-6

}  // namespace blocks
