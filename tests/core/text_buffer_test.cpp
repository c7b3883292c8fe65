#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/text_buffer.h"
#include "support/case_name.h"

namespace {

// 80 distinct characters, so a shift by one column shows everywhere.
std::string fullLine() {
  std::string s;
  for (int i = 0; i < core::TextBuffer::kFullWidth; ++i) s += char('!' + i);
  return s;
}

struct DeleteCase {
  const char* name;
  int column, width;
  std::string expected;
};

class DeleteChar : public ::testing::TestWithParam<DeleteCase> {
 protected:
  std::unique_ptr<core::TextBuffer> t = std::make_unique<core::TextBuffer>();
};

// Deleting pulls the rest of the width one column left and blanks the
// width's last column; the columns past the width (the screen beside a
// prompt field) are never touched.
TEST_P(DeleteChar, ShiftsLeftInsideTheWidthAndBlanksItsLastColumn) {
  const DeleteCase& c = GetParam();
  t->setLine(3, fullLine());
  t->setLine(4, "next line");
  t->deleteChar(3, c.column, c.width);
  EXPECT_EQ(std::string(t->line(3)), c.expected);
  EXPECT_EQ(std::string(t->line(4)).substr(0, 9), "next line");
}

std::string without(int column, int width) {
  std::string s = fullLine();
  s.erase(size_t(column - 1), 1);
  s.insert(size_t(width - 1), " ");
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteChar,
    ::testing::Values(DeleteCase{"FirstColumnOfAFullLine", 1, 80, without(1, 80)},
                      DeleteCase{"ColumnSeventyNine", 79, 80, without(79, 80)},
                      DeleteCase{"ColumnEighty", 80, 80, without(80, 80)},
                      DeleteCase{"FieldFirstColumn", 1, 38, without(1, 38)},
                      DeleteCase{"FieldLastColumn", 38, 38, without(38, 38)},
                      DeleteCase{"PastTheFieldChangesNothing", 39, 38, fullLine()},
                      DeleteCase{"ColumnZeroChangesNothing", 0, 80, fullLine()}),
    testing_support::CaseName());

}  // namespace
