#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/files/data_file.h"

namespace {

struct Case {
  const char* programDir;
  std::vector<std::string> expected;
};

// An installed program finds its files in PREFIX\SHARE\VELDRIX before the
// folder it runs from; a program at a drive's root has only that root.
TEST(ShippedDataDirectories, ShareFolderBesideTheBinFolderThenTheProgramsOwn) {
  const Case cases[] = {
      {"C:\\USR\\LOCAL\\BIN\\", {"C:\\USR\\LOCAL\\SHARE\\VELDRIX\\", "C:\\USR\\LOCAL\\BIN\\"}},
      {"C:\\BUILD\\", {"C:\\SHARE\\VELDRIX\\", "C:\\BUILD\\"}},
      {"C:\\", {"C:\\"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(files::shippedDataDirectories(c.programDir), c.expected) << c.programDir;
}

}  // namespace
