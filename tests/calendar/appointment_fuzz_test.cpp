#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/appointment_exercise.h"

namespace calendar {
namespace {

// Lines at the edges of the syntax, then many made of its own pieces: no
// reader may step outside its line, the page or the buffer (the test build
// checks every access).
TEST(AppointmentFuzz, NoLineLeadsAnyReaderAstray) {
  const std::vector<std::string> edges = {"",
                                          " ",
                                          "/",
                                          "//",
                                          "///////",
                                          "1",
                                          "1/",
                                          "1/1",
                                          "1/1/",
                                          "MON",
                                          "MON-",
                                          "MON-9",
                                          "MON-1=",
                                          "MON9=99 x",
                                          "MON-5=02 x",
                                          "SUN0 x",
                                          "SAT-0=12 x",
                                          "THU4=11",
                                          "THU4=11 ",
                                          "99/99/99 x",
                                          "00/00/00 x",
                                          "-1/-1 x",
                                          "1e9 x",
                                          "32767/32767/32767 x",
                                          "15 |",
                                          "15 |x",
                                          "15 _",
                                          "15 ______________________",
                                          "9:",
                                          "9:3 x",
                                          ":30 x",
                                          "1:",
                                          "12:30",
                                          "12:30 stuff:",
                                          std::string(200, '9'),
                                          std::string(80, ' ') + "1 x",
                                          "15 " + std::string(300, 'x'),
                                          "15 |" + std::string(300, 'x'),
                                          std::string("15 a\0b", 6)};
  for (const std::string& l : edges) testing_support::exerciseAppointmentLine(l);

  const std::vector<std::string> pieces = {"MON", "SUN", "SAT", "THU", "-",  "=",  "/",  ":", " ",      "|",  "_",
                                           "0",   "1",   "5",   "9",   "12", "31", "99", "x", "stuff:", "\r", "  "};
  std::mt19937 random(1989);
  for (int i = 0; i < 5000; ++i) {
    std::string l;
    const int n = int(random() % 12);
    for (int k = 0; k < n; ++k) l += pieces[random() % pieces.size()];
    testing_support::exerciseAppointmentLine(l);
  }
  SUCCEED();
}

}  // namespace
}  // namespace calendar
