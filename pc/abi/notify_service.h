#pragma once
#include <cstdint>

// The notification device's service: a BIOS-style interrupt of this PC
// (one of the vectors left free for devices and programs), reached like
// the printer's INT 17h, one character at a time.
namespace machine::notify {

constexpr uint8_t kInterrupt = 0x60;
// Functions (AH).  A notice is a title and a text, each put character by
// character (AL); sending passes it on and starts the next one.
constexpr uint8_t kPutTitleCharacter = 0x00, kPutTextCharacter = 0x01, kSend = 0x02, kStatus = 0x03;
// Returned in AH by kSend and kStatus: the notice could not be passed on,
// or one passed on earlier has failed since the last status.  Anything
// without this bit (also AH as it went in, when no device answers) is no
// failure.
constexpr uint8_t kFailed = 0x80;
// Characters kept of a title and of a text; more are dropped.
constexpr int kLongestPart = 255;

}  // namespace machine::notify
