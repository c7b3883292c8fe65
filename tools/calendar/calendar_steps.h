#pragma once
#include <cstdint>

namespace calendar::step {

// Failures while the calendar reads its own files have no restart rule:
// the report leads to the quit dialogue, with the page as far as it got.
constexpr int16_t kReadTemplate = 6710;
constexpr int16_t kReadEntries = 6720;
constexpr int16_t kCreateHolidays = 6730;

}  // namespace calendar::step
