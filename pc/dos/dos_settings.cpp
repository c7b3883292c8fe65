/*
 * Builds a DosSettings by asking the supplied lookup for one variable after another, so the values
 * need not come from the process environment. A drive variable that is unset or empty, or a
 * version out of range, leaves the default standing. The drives come back sorted by letter, one
 * entry for each.
 */
#include "pc/dos/dos_settings.h"

#include <algorithm>
#include <cstdlib>

namespace machine {

DosSettings DosSettings::fromEnvironment(const Lookup& getenv) {
  DosSettings s;
  s.text = charset::TextSetting::fromEnvironment(getenv);
  if (const char* v = getenv("VELDRIX_DOS_VERSION")) {
    char* end = nullptr;
    long major = std::strtol(v, &end, 10);
    // "3.30" gives 3 and 30, "3.3" gives 3 and 3, and a bare "4" gives minor 0.
    long minor = (end && *end == '.') ? std::strtol(end + 1, nullptr, 10) : 0;
    if (major >= 2 && major <= 9 && minor >= 0 && minor <= 99) {
      s.versionMajor = uint8_t(major);
      s.versionMinor = uint8_t(minor);
    }
  }
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::string name = std::string("VELDRIX_DRIVE_") + letter;
    const char* v = getenv(name.c_str());
    if (!v || !*v) continue;
    DriveSetting d;
    d.letter = letter;
    d.hostDirectory = v;
    const std::string ro = ",ro";
    // "/data,ro" becomes "/data" and read-only; ",ro" alone stays a directory name.
    if (d.hostDirectory.size() > ro.size() &&
        d.hostDirectory.compare(d.hostDirectory.size() - ro.size(), ro.size(), ro) == 0) {
      d.hostDirectory.resize(d.hostDirectory.size() - ro.size());
      d.readOnly = true;
    }
    auto same = [&](const DriveSetting& x) { return x.letter == letter; };
    // The list starts with the default C:, which a setting for C must replace rather than join.
    s.drives.erase(std::remove_if(s.drives.begin(), s.drives.end(), same), s.drives.end());
    s.drives.push_back(d);
  }
  std::sort(s.drives.begin(), s.drives.end(),
            [](const DriveSetting& a, const DriveSetting& b) { return a.letter < b.letter; });
  return s;
}

}  // namespace machine
