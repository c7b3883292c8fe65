#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "pc/dos/dos_path.h"
#include "pc/dos/short_names.h"

namespace {

namespace sn = machine::shortnames;

TEST(ShortNames, TellsDosNamesFromOthers) {
  struct Case {
    const char* name;
    bool shortName;
  } cases[] = {
      {"README", true},        {"readme.txt", true},      {"A.B", true},         {"12345678.123", true},
      {"123456789", false},    {"NAME.TEXT", false},      {".bashrc", false},    {"a b.txt", false},
      {"x.tar.gz", false},     {"trailing.", false},      {"plus+.txt", false},  {"", false},
      {"~$WORD.DOC", true},    {"(1).{}", true},
  };
  for (const Case& c : cases) EXPECT_EQ(sn::isShortName(c.name), c.shortName) << c.name;
}

TEST(ShortNames, GivesAliasesToNamesThatDoNotFit) {
  std::map<std::string, std::string> kept;
  auto got = sn::assign({"longname file.txt", "longname other.txt", "README", "readme", ".bashrc",
                         "My Document.html", "a b.c", "x.tar.gz", "notes.txt", "caf\xC3\xA9.txt"},
                        kept);
  std::map<std::string, std::string> expected = {
      {"longname file.txt", "LONGNA~1.TXT"}, {"longname other.txt", "LONGNA~2.TXT"},
      {"README", "README"},                  {"readme", "README~1"},
      {".bashrc", "BASHRC~1"},               {"My Document.html", "MYDOCU~1.HTM"},
      {"a b.c", "AB~1.C"},                   {"x.tar.gz", "XTAR~1.GZ"},
      {"notes.txt", "NOTES.TXT"},            {"caf\xC3\xA9.txt", "CAF__~1.TXT"},
  };
  EXPECT_EQ(got, expected);
}

TEST(ShortNames, AliasesStayWhenOtherNamesArrive) {
  std::map<std::string, std::string> kept;
  auto first = sn::assign({"longname_b.txt"}, kept);
  EXPECT_EQ(first["longname_b.txt"], "LONGNA~1.TXT");
  auto second = sn::assign({"longname_a.txt", "longname_b.txt"}, kept);
  EXPECT_EQ(second["longname_b.txt"], "LONGNA~1.TXT");
  EXPECT_EQ(second["longname_a.txt"], "LONGNA~2.TXT");
  // A real name that arrives takes its own name back from an alias.
  auto third = sn::assign({"longname_b.txt", "LONGNA~1.TXT"}, kept);
  EXPECT_EQ(third["LONGNA~1.TXT"], "LONGNA~1.TXT");
  EXPECT_EQ(third["longname_b.txt"], "LONGNA~2.TXT");
  // Many alike: the number grows into the name.
  std::vector<std::string> many;
  for (int i = 0; i < 12; ++i) many.push_back("documentation " + std::to_string(100 + i) + ".txt");
  std::map<std::string, std::string> k2;
  auto lots = sn::assign(many, k2);
  EXPECT_EQ(lots["documentation 100.txt"], "DOCUME~1.TXT");
  EXPECT_EQ(lots["documentation 109.txt"], "DOCUM~10.TXT");
}

// A real short name no other name matches but for case keeps its name
// whatever its siblings are and whatever aliases were kept before: what
// lets one name be answered without naming a whole folder.  Random
// folders from parts that collide: case twins, names with ~N already,
// device names, names DOS cannot hold, long names whose alias would be
// the short name's.
TEST(ShortNames, ARealShortNameWithoutACaseTwinIsItsOwnWhateverTheOthers) {
  const std::vector<std::string> pool = {
      "veldrix", "VELDRIX", "Veldrix", "veldri~1", "VELDRI~1", "veldrix.exe", "VELDRIX.EXE", "veldrix~1",
      "veldrix binary", "veldrix.tar.gz", "Veldrix Long Name", "veldri~2.exe", "nul", "NUL.TXT", "con.c",
      "readme", "README", "read me", "readme.md", "READ~1", "a", "A", "a b", "caf\xC3\xA9", "CAF_~1",
      ".hidden", "x.y.z", "12345678.123", "123456789", "trailing.", "~1", "_~1", "file~1.txt", "FILE~1.TXT",
      "file 1.txt", "file 2.txt", "FILE.TXT", "file.txt", "fILE.txt", "data", "DATA~1", "data.tar"};
  uint32_t seed = 2027;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 8); };
  auto folder = [&] {
    std::vector<std::string> names;
    for (const std::string& n : pool)
      if (next() % 3 == 0) names.push_back(n);
    return names;
  };
  int answered = 0;
  for (int round = 0; round < 3000; ++round) {
    std::map<std::string, std::string> kept;
    sn::assign(folder(), kept);  // aliases kept from what the folder held before
    const std::vector<std::string> names = folder();
    const auto assigned = sn::assign(names, kept);
    for (const std::string& h : names) {
      if (!sn::isRealShortName(h)) continue;
      bool twin = std::any_of(names.begin(), names.end(),
                              [&](const std::string& g) { return g != h && sn::sameButForCase(g, h); });
      EXPECT_EQ(twin, std::any_of(names.begin(), names.end(), [&](const std::string& g) {
                  return g != h && sn::upper(g) == sn::upper(h);
                })) << h;
      if (twin) continue;
      ++answered;
      EXPECT_EQ(assigned.at(h), sn::upper(h)) << h << " in round " << round;
    }
  }
  EXPECT_GT(answered, 3000);  // the rule was put to the test, not skipped
}

// The assignment as first written (sets and maps throughout), kept as the
// oracle of the faster one.
std::map<std::string, std::string> referenceAssign(std::vector<std::string> hostNames,
                                                   std::map<std::string, std::string>& kept) {
  std::sort(hostNames.begin(), hostNames.end());
  std::map<std::string, std::string> result;
  std::set<std::string> taken;
  for (const std::string& h : hostNames) {
    if (!sn::isRealShortName(h)) continue;
    std::string u = sn::upper(h);
    if (taken.insert(u).second) result[h] = u;
  }
  for (const std::string& h : hostNames) {
    if (result.count(h)) continue;
    auto k = kept.find(h);
    if (k != kept.end() && taken.insert(k->second).second) result[h] = k->second;
  }
  std::map<std::string, int> tried;
  for (const std::string& h : hostNames) {
    if (result.count(h)) continue;
    int& n = tried[sn::aliasOf(h, 1)];
    for (n = std::max(n, 1);; ++n) {
      std::string a = sn::aliasOf(h, n);
      if (taken.insert(a).second) {
        result[h] = a;
        ++n;
        break;
      }
    }
  }
  kept.clear();
  for (const auto& [h, s] : result)
    if (s != sn::upper(h)) kept[h] = s;
  return result;
}

// The same names and the same aliases kept as the oracle gives, over random
// folders that follow each other (so kept aliases carry over), with
// many names of one stem and a name that comes twice.
TEST(ShortNames, TheAssignmentIsTheOraclesOverRandomFolders) {
  std::vector<std::string> pool = {
      "veldrix", "VELDRIX", "Veldrix", "veldri~1", "VELDRI~1", "veldrix binary", "Veldrix Long Name", "nul",
      "NUL.TXT", "readme", "README", "read me", "READ~1", "a b", "caf\xC3\xA9", "CAF_~1", ".hidden", "x.y.z",
      "123456789", "trailing.", "~1", "file~1.txt", "FILE~1.TXT", "file 1.txt", "FILE.TXT", "file.txt"};
  for (int i = 0; i < 14; ++i) pool.push_back("documentation " + std::to_string(100 + i) + ".txt");
  uint32_t seed = 1980;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 8); };
  std::map<std::string, std::string> kept, keptByOracle;
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::string> names;
    for (const std::string& n : pool)
      if (next() % 2 == 0) names.push_back(n);
    if (!names.empty() && next() % 8 == 0) names.push_back(names.front());
    std::shuffle(names.begin(), names.end(), std::minstd_rand(next()));
    ASSERT_EQ(sn::assign(names, kept), referenceAssign(names, keptByOracle)) << "round " << round;
    ASSERT_EQ(kept, keptByOracle) << "round " << round;
  }
}

TEST(ShortNames, MatchesPatternsTheDosWay) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.*", "README", true},      {"*.*", "NOTES.TXT", true},  {"*.TXT", "NOTES.TXT", true},
      {"*.TXT", "NOTES", false},    {"?????.TXT", "NOTES.TXT", true}, {"????.TXT", "NOTES.TXT", false},
      {"N*", "NOTES", true},        {"N*", "NOTES.TXT", false},  {"n*.t?t", "NOTES.TXT", true},
      {"*", "README", true},        {"*.*", ".", true},          {"*.*", "..", true},
      {"NOTES.TXT", "NOTES.TXT", true}, {"A*B.*", "AXB.C", true},
  };
  for (const Case& c : cases) {
    std::string t;
    ASSERT_TRUE(sn::toTemplate(c.pattern, t)) << c.pattern;
    EXPECT_EQ(sn::matches(t, c.name), c.match) << c.pattern << " " << c.name;
  }
  std::string t;
  EXPECT_FALSE(sn::toTemplate("a.b.c", t));
  EXPECT_FALSE(sn::toTemplate("toolongname.txt", t));
}

TEST(DosPaths, TakesPathsApartAndHoldsDotDotAtTheRoot) {
  auto p = machine::parseDosPath("C:\\..\\..");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->drive, 2);
  EXPECT_TRUE(machine::normalised({"WORK"}, *p).empty());
  auto rel = machine::parseDosPath("..\\SUB/./X.TXT");
  ASSERT_TRUE(rel);
  EXPECT_EQ(rel->drive, -1);
  EXPECT_FALSE(rel->absolute);
  EXPECT_EQ(machine::normalised({"A", "B"}, *rel), (std::vector<std::string>{"A", "SUB", "X.TXT"}));
  for (const char* bad : {"1:\\X", "C:\\A\\\\B", "C:\\A|B", "C:\\A<B", "x\"y"})
    EXPECT_FALSE(machine::parseDosPath(bad)) << bad;
}

}  // namespace
