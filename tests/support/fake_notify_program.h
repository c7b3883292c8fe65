#pragma once
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testing_support {

// A notify program for tests: a shell script in a directory of the test
// that records the arguments of every run (each ends with a NUL, each run
// starts with the byte 01h, which no argument of a notice can hold), then
// runs the extra shell lines it was given.  A run's record is made aside
// and appended in one write, so runs at the same time do not interleave.
class FakeNotifyProgram {
 public:
  FakeNotifyProgram(const std::string& directory, const std::string& extraLines = "")
      : path_(directory + "/fake-notify"), record_(directory + "/fake-notify.record") {
    std::ofstream script(path_);
    script << "#!/bin/sh\n"
           << "run=\"" << record_ << ".$$\"\n"
           << "{ printf '\\001'; for a in \"$@\"; do printf '%s\\000' \"$a\"; done; } > \"$run\"\n"
           << "cat \"$run\" >> '" << record_ << "'; rm -f \"$run\"\n"
           << extraLines;
    script.close();
    chmod(path_.c_str(), 0755);
  }

  const std::string& path() const { return path_; }

  // The arguments of every run so far, in order.
  std::vector<std::vector<std::string>> calls() const {
    std::ifstream in(record_, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::vector<std::string>> runs;
    std::string word;
    for (char c : bytes) {
      if (c == '\x01') {
        runs.emplace_back();
      } else if (c == '\0') {
        if (!runs.empty()) runs.back().push_back(word);
        word.clear();
      } else {
        word += c;
      }
    }
    return runs;
  }

 private:
  std::string path_, record_;
};

}  // namespace testing_support
