// The DOS names given to the host names of one directory ('/'-separated in
// the input).  Every name gets a valid, upper-case, ASCII 8.3 name that no
// other takes and that is no device; the names do not change when the
// directory is read again, nor for the names left when some go (but for
// a host name that fits 8.3 freed of a clash); and each
// name matches its own template.
#include <cctype>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "pc/dos/dos_devices.h"
#include "pc/dos/short_names.h"

namespace {

namespace sn = machine::shortnames;
constexpr const char* kTarget = "short names";

std::vector<std::string> hostNames(std::string_view text) {
  std::set<std::string> names;
  while (!text.empty()) {
    size_t cut = text.find('/');
    std::string name(text.substr(0, cut));
    // What a host directory can hold: no NUL, no "/", not "." or "..".
    if (!name.empty() && name != "." && name != ".." && name.find('\0') == std::string::npos) names.insert(name);
    if (cut == std::string_view::npos) break;
    text.remove_prefix(cut + 1);
  }
  return {names.begin(), names.end()};
}

void checkAssigned(const std::vector<std::string>& hosts, const std::map<std::string, std::string>& got) {
  std::set<std::string> seen;
  for (const std::string& h : hosts) {
    auto it = got.find(h);
    if (it == got.end()) fuzz::fail(kTarget, "a host name without a DOS name", h);
    const std::string& dos = it->second;
    if (!sn::isShortName(dos)) fuzz::fail(kTarget, "not an 8.3 name", dos);
    for (char c : dos)
      if (uint8_t(c) >= 0x80 || std::islower(uint8_t(c))) fuzz::fail(kTarget, "not upper-case ASCII", dos);
    if (!seen.insert(dos).second) fuzz::fail(kTarget, "two host names share a DOS name", dos);
    if (machine::deviceNamed(dos, true)) fuzz::fail(kTarget, "a file takes a device's name", dos);
    std::string templ;
    if (!sn::toTemplate(dos, templ) || templ.size() != 11 || !sn::matches(templ, dos))
      fuzz::fail(kTarget, "a name does not match its own template", dos);
    if (sn::truncated(dos) != dos) fuzz::fail(kTarget, "cutting an 8.3 name to 8.3 changes it", dos);
  }
  if (got.size() != hosts.size()) fuzz::fail(kTarget, "names for host names that are not there");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> hosts = hostNames(text);
  std::map<std::string, std::string> kept;
  auto first = sn::assign(hosts, kept);
  checkAssigned(hosts, first);
  // Read again: the same names.
  if (sn::assign(hosts, kept) != first) fuzz::fail(kTarget, "a second reading gives other names");
  // Every other name goes: those left keep theirs, or take their own when
  // it was a name that went that had it.
  std::vector<std::string> left;
  for (size_t i = 0; i < hosts.size(); i += 2) left.push_back(hosts[i]);
  auto after = sn::assign(left, kept);
  checkAssigned(left, after);
  for (const std::string& h : left)
    if (after[h] != first[h] && after[h] != sn::upper(h)) fuzz::fail(kTarget, "a name changed when others went", h);

  // The whole input as a pattern: a template is 11 bytes and matches
  // every name when it is all "?".
  std::string templ;
  if (sn::toTemplate(text, templ) && templ.size() != 11) fuzz::fail(kTarget, "a template not 11 bytes long");
  for (const auto& [h, dos] : first)
    if (!sn::matches("???????????", dos)) fuzz::fail(kTarget, "*.* misses a name", dos);
  return 0;
}
