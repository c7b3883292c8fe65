#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "search_session.h"

namespace search_tests {
namespace {

using Position = std::pair<int, int>;

// Alt-S, the search text, and F (Enter) for find only.
void askToFind(Session& s, const std::string& text) { s.keys.alt('s').type(text).enter().enter(); }

// Alt-S, the search text, R, the replacement and the answer to
// "Prompt for each replace? (Y/n) ".
void askToReplace(Session& s, const std::string& text, const std::string& with, bool askEach) {
  s.keys.alt('s').type(text).enter().type("r").type(with).enter().type(askEach ? "y" : "n");
}

// The text of row 25 from where askKey centres `message`.
std::string centredMessage(const ScreenShot& shot, const std::string& message) {
  int column = 41 - int(message.size()) / 2;
  return shot.cells(25, column, column + int(message.size()) - 1);
}

struct FindCase {
  const char* name;
  std::vector<std::string> lines;
  Position cursor;
  std::string text;
  std::vector<Position> expected;  // the occurrences shown, in order
};

// Answers N at every "Find Next or Quit? (N/q) " and checks the occurrence
// highlighted at each, the closing message and where the cursor ends.
TEST(SearchAndReplace, FindsEachOccurrenceInOrderAroundTheText) {
  const FindCase cases[] = {
      {"left of the cursor first, the line above last",
       {"nothing here", "the word above", "a word left of cursor", "nothing", "word again at start and word"},
       {3, 15},
       "word",
       {{3, 3}, {5, 1}, {5, 25}, {2, 5}}},
      {"upper and lower case differ", {"Word WORD word"}, {1, 1}, "word", {{1, 11}}},
      {"trailing blanks of the search text count", {"ab abc", "xab c"}, {1, 1}, "ab ", {{1, 1}, {2, 2}}},
      {"from line 1 the round ends at lineCount", {"x", "yx", "zzx"}, {1, 1}, "x", {{1, 1}, {2, 2}, {3, 3}}},
      {"cursor just below the text", {"one x", "two", "three x"}, {4, 1}, "x", {{1, 5}, {3, 7}}},
      {"cursor two or more lines below the text", {"one x", "two", "three x"}, {9, 4}, "x", {{1, 5}, {3, 7}}},
      {"nothing found far below the text", {"a", "b"}, {20, 7}, "zzz", {}},
      {"on from the cursor line, then from line 1", {"abc", "defabc"}, {2, 1}, "abc", {{2, 4}, {1, 1}}},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.name);
    Session s(c.lines, c.cursor.first, c.cursor.second);
    askToFind(s, c.text);
    for (size_t i = 0; i < c.expected.size(); ++i) s.keys.type("n");
    s.keys.enter();
    s.run();
    std::vector<ScreenShot> asked = s.screensShowing("Find Next or Quit? (N/q)");
    ASSERT_EQ(asked.size(), c.expected.size());
    for (size_t i = 0; i < asked.size(); ++i) {
      EXPECT_EQ(s.highlights(asked[i]), std::vector<Position>{c.expected[i]}) << "occurrence " << i + 1;
      const auto& [row, column] = c.expected[i];
      EXPECT_EQ(asked[i].cells(row, column, column + int(c.text.size()) - 1), c.text);
    }
    ASSERT_EQ(s.timesShown(c.text + " NOT FOUND."), 1);
    EXPECT_EQ(s.highlights(s.f.screen()), std::vector<Position>{}) << "every highlight is drawn over";
    Position end = c.expected.empty() ? c.cursor : c.expected.back();
    EXPECT_EQ(Position(s.e.cursorLine, s.e.cursorColumn), end);
    EXPECT_EQ(s.text(), c.lines);
    EXPECT_FALSE(s.e.fileChanged);
  }
}

// An empty search text matches column 1 and then every further column of
// every line: after k times N and then Q the cursor stands on the k+1st.
TEST(SearchAndReplace, EmptySearchTextMatchesEveryColumn) {
  const std::pair<int, Position> cases[] = {
      {0, {1, 1}}, {1, {1, 2}}, {2, {1, 3}}, {79, {1, 80}}, {80, {2, 1}}, {81, {2, 2}}, {159, {2, 80}}};
  for (const auto& [nexts, position] : cases) {
    SCOPED_TRACE(nexts);
    Session s({"abc", "def"}, 1, 7);
    askToFind(s, "");
    for (int i = 0; i < nexts; ++i) s.keys.type("n");
    s.keys.type("q");
    s.run();
    EXPECT_EQ(s.timesShown(" NOT FOUND."), 0) << "Q ends without a message";
    EXPECT_EQ(Position(s.e.cursorLine, s.e.cursorColumn), position);
  }
  Session s({"abc", "def"}, 1, 7);
  askToFind(s, "");
  for (int i = 0; i < 160; ++i) s.keys.type("n");
  s.keys.enter();
  s.run();
  EXPECT_EQ(s.timesShown(" NOT FOUND."), 1);
  EXPECT_EQ(Position(s.e.cursorLine, s.e.cursorColumn), Position(2, 80));
}

// An empty text, lineCount 0 after the only line was deleted: the search
// still ends.
TEST(SearchAndReplace, EndsOnAnEmptyText) {
  for (int cursorLine : {1, 2, 5}) {
    SCOPED_TRACE(cursorLine);
    Session s({}, cursorLine, 3);
    askToFind(s, "x");
    s.keys.enter();
    s.run();
    EXPECT_EQ(s.timesShown("x NOT FOUND."), 1);
    EXPECT_EQ(Position(s.e.cursorLine, s.e.cursorColumn), Position(cursorLine, 3));
  }
}

// "a" replaced by "aa" without questions: each replacement is found again
// one column on, until the line is full and the next one does not fit.
TEST(SearchAndReplace, ReplacementContainingTheSearchTextFillsTheLine) {
  Session s({"a", "b"}, 1, 1);
  askToReplace(s, "a", "aa", false);
  s.keys.enter().enter();
  s.run();
  EXPECT_EQ(s.line(1), std::string(80, 'a'));
  EXPECT_EQ(s.line(2), "b");
  std::vector<ScreenShot> refused = s.screensShowing("Insufficient space for replacement.");
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(s.highlights(refused[0]), std::vector<Position>({{1, 80}}));
  std::vector<ScreenShot> done = s.screensShowing("changes made.");
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(centredMessage(done[0], " 79 changes made."), " 79 changes made.");
  EXPECT_TRUE(s.e.fileChanged);
  EXPECT_EQ(s.f.screen().row(1), std::string(80, 'a'));
}

// A line whose text reaches column 78 has no room for 3 more characters;
// the search goes on and replaces where there is room.
TEST(SearchAndReplace, RefusesAReplacementThatDoesNotFit) {
  struct Case {
    int used;
    bool replaced;
  } cases[] = {{77, true}, {78, false}, {80, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.used);
    std::string first = std::string(size_t(c.used - 4), 'x') + " cat";
    Session s({first, "cat"}, 1, 1);
    askToReplace(s, "cat", "tiger!", true);
    s.keys.enter().type("n");  // Y, or the message; then Find Next
    s.keys.enter().type("n");  // line 2: Y, then Find Next
    s.keys.enter();            // NOT FOUND.
    s.run();
    EXPECT_EQ(s.line(1), c.replaced ? first.substr(0, size_t(c.used - 3)) + "tiger!" : first);
    EXPECT_EQ(s.line(2), "tiger!");
    std::vector<ScreenShot> refused = s.screensShowing("Insufficient space for replacement.");
    ASSERT_EQ(refused.size(), c.replaced ? 0u : 1u);
    if (!c.replaced) {
      EXPECT_EQ(centredMessage(refused[0], "Insufficient space for replacement."),
                "Insufficient space for replacement.");
      EXPECT_EQ(s.highlights(refused[0]), std::vector<Position>({{1, c.used - 2}}));
    }
    EXPECT_EQ(s.timesShown("Replace with tiger!? (Y/n)"), c.replaced ? 2 : 1);
    EXPECT_EQ(s.timesShown("cat NOT FOUND."), 1);
    EXPECT_EQ(Position(s.e.cursorLine, s.e.cursorColumn), Position(2, 1));
  }
}

// Without questions the count closes the search, 0 included.
TEST(SearchAndReplace, ReportsTheNumberOfChangesWithoutQuestions) {
  struct Case {
    std::vector<std::string> lines;
    Position cursor;
    std::string text, with;
    std::vector<std::string> after;
    std::string message;
  } cases[] = {
      {{"no dogs here", "none"}, {1, 1}, "cat", "dog", {"no dogs here", "none"}, " 0 changes made."},
      {{"cat", "a cat and a cat", "x"}, {3, 1}, "cat", "dog", {"dog", "a dog and a dog", "x"}, " 3 changes made."},
      {{"one two", "two one"}, {2, 1}, "one", "1", {"1 two", "two 1"}, " 2 changes made."},
      // The second abc moves to column 1, behind the place the search goes on from.
      {{"abcabc"}, {1, 1}, "abc", "", {"abc"}, " 1 changes made."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Session s(c.lines, c.cursor.first, c.cursor.second);
    askToReplace(s, c.text, c.with, false);
    s.keys.enter();
    s.run();
    EXPECT_EQ(s.text(), c.after);
    std::vector<ScreenShot> done = s.screensShowing("changes made.");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(centredMessage(done[0], c.message), c.message);
    EXPECT_EQ(s.timesShown("NOT FOUND."), 0);
    EXPECT_EQ(s.e.fileChanged, c.message != " 0 changes made.");
  }
}

// Escape at either text cancels; Escape at a replacement question and Q at
// "Find Next" end the search without a message; N skips one occurrence.
TEST(SearchAndReplace, AnswersThatCancelSkipOrStop) {
  struct Case {
    const char* name;
    std::string script;  // after Alt-S; \x1b is Escape, \r Enter
    std::vector<std::string> after;
    std::vector<std::string> messages;
    Position cursor;
  } cases[] = {
      {"Escape at the search text", "cat\x1b", {"cat cat", "cat"}, {}, {1, 2}},
      {"Escape at the replacement", "cat\rrdog\x1b", {"cat cat", "cat"}, {"Find or replace? (F/r)"}, {1, 2}},
      {"Escape at the second replacement question",
       "cat\rrdog\r\r\rn\x1b",
       {"dog cat", "cat"},
       {"Find or replace? (F/r)", "Prompt for each replace? (Y/n)", "Replace with dog? (Y/n)",
        "Find Next or Quit? (N/q)", "Replace with dog? (Y/n)"},
       {1, 5}},
      {"N skips one occurrence",
       "cat\rrdog\r\rnn\rn\rn\r",
       {"cat dog", "dog"},
       {"Find or replace? (F/r)", "Prompt for each replace? (Y/n)", "Replace with dog? (Y/n)",
        "Find Next or Quit? (N/q)", "Replace with dog? (Y/n)", "Find Next or Quit? (N/q)",
        "Replace with dog? (Y/n)", "Find Next or Quit? (N/q)", "cat NOT FOUND."},
       {2, 1}},
      {"Q at Find Next", "cat\r\rnq", {"cat cat", "cat"},
       {"Find or replace? (F/r)", "Find Next or Quit? (N/q)", "Find Next or Quit? (N/q)"}, {1, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s({"cat cat", "cat"}, 1, 2);
    s.keys.alt('s').type(c.script);
    s.run();
    EXPECT_EQ(s.text(), c.after);
    // The questions asked with one key, leaving out the two text fields.
    std::vector<std::string> asked;
    for (const std::string& m : s.messages())
      if (m.rfind("Search for:", 0) != 0 && m.rfind("Replace with:", 0) != 0) asked.push_back(m);
    EXPECT_EQ(asked, c.messages);
    EXPECT_EQ(Position(s.e.cursorLine, s.e.cursorColumn), c.cursor);
  }
}

// An occurrence outside the window moves the window to 12 lines above it
// (the window never runs past the limit marker line); the cursor follows.
TEST(SearchAndReplace, MovesTheWindowToAnOccurrenceOutsideIt) {
  struct Case {
    int line;
    int topLine;
  } cases[] = {{5, 1}, {24, 1}, {25, 13}, {100, 88}, {490, 478}, {499, 478}, {500, 478}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<std::string> lines(500, "filler");
    lines[size_t(c.line - 1)] = "the target";
    Session s(lines, 1, 1);
    askToFind(s, "target");
    s.keys.type("q");
    s.run();
    EXPECT_EQ(s.e.topLine, c.topLine);
    EXPECT_EQ(s.e.bottomLine, c.topLine + 23);
    std::vector<ScreenShot> asked = s.screensShowing("Find Next or Quit? (N/q)");
    ASSERT_EQ(asked.size(), 1u);
    int row = c.line - c.topLine + 1;
    EXPECT_EQ(s.highlights(asked[0]), std::vector<Position>({{row, 5}}));
    EXPECT_EQ(asked[0].row(row), "the target");
    EXPECT_EQ(Position(s.e.cursorLine, s.e.cursorColumn), Position(c.line, 5));
  }
}

}  // namespace
}  // namespace search_tests
