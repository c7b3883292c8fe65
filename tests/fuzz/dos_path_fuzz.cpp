// DOS paths as a user might type them.  A path that parses has sane parts;
// applying "." and ".." never leaves the root and never keeps either of
// them; and the result, written out again, parses back to itself.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "pc/dos/dos_path.h"

namespace {

constexpr const char* kTarget = "dos path";

void checkNormalised(const std::vector<std::string>& parts, std::string_view text) {
  for (const std::string& part : parts) {
    if (part.empty() || part == "." || part == "..") fuzz::fail(kTarget, "normalised path keeps an empty, . or .. part", text);
    if (part.find_first_of("\\/") != std::string::npos) fuzz::fail(kTarget, "a part holds a separator", text);
  }
}

void run(std::string_view text) {
  auto p = machine::parseDosPath(text);
  if (!p) return;
  if (p->drive < -1 || p->drive > 25) fuzz::fail(kTarget, "a drive past Z:", text);
  for (const std::string& part : p->parts) {
    if (part.empty()) fuzz::fail(kTarget, "an empty part", text);
    if (part.back() == ' ') fuzz::fail(kTarget, "a part keeps its trailing blanks", text);
    for (char c : part)
      if (uint8_t(c) < 0x20 || c == '\\' || c == '/' || c == ':') fuzz::fail(kTarget, "a part holds a forbidden character", text);
  }
  const std::vector<std::string> base = {"DIR", "SUB"};
  std::vector<std::string> parts = machine::normalised(base, *p);
  checkNormalised(parts, text);
  if (parts.size() > (p->absolute ? 0 : base.size()) + p->parts.size()) fuzz::fail(kTarget, "normalising made the path longer", text);
  if (machine::normalised({}, *p).size() > p->parts.size()) fuzz::fail(kTarget, "more parts than typed from the root", text);

  std::string again = "\\";
  for (size_t i = 0; i < parts.size(); ++i) again += (i ? "\\" : "") + parts[i];
  auto q = machine::parseDosPath(again);
  if (!q) fuzz::fail(kTarget, "a normalised path does not parse again", text);
  if (!q->absolute || machine::normalised({"X"}, *q) != parts) fuzz::fail(kTarget, "a normalised path changes when read again", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  run(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
