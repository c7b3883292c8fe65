#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace machine {

// DOS 8.3 names and the short aliases of host names that are not.
namespace shortnames {

// A character DOS allows in a file name (upper case, digits, the symbols
// ! # $ % & ' ( ) - @ ^ _ ` { } ~).  Lower-case letters are allowed and
// mean their capitals.
bool validCharacter(char c);

// Whether name is a DOS name as it stands: 1-8 characters, optionally a
// dot and 1-3 more, all valid.  Lower case counts as upper.
bool isShortName(std::string_view name);

// Whether a new host file may be given name exactly as typed, as the
// long-name functions of later DOS versions do it: not an 8.3 name, but up
// to 255 characters a DOS name holds (letters, digits, the symbols above)
// with any number of dots, none of them last, bytes below 128 only.
bool isLongName(std::string_view name);

// Whether assign gives a host name itself as its DOS name, upper-cased,
// ahead of every alias: a short name in ASCII that names no device.
bool isRealShortName(std::string_view hostName);
// Whether two names are the same but for the case of ASCII letters.
bool sameButForCase(std::string_view a, std::string_view b);

std::string upper(std::string_view s);
std::string lower(std::string_view s);

// The 11-byte blank-padded form ("NAME    EXT") of a pattern, with "*"
// filling its part with "?"; false when the pattern is no DOS name.
bool toTemplate(std::string_view pattern, std::string& out);
// Whether a short name matches an 11-byte template ("?" matches anything,
// also the padding).
bool matches(std::string_view templ, std::string_view shortName);

// What DOS does with a name typed too long: each part cut to 8 and 3.
std::string truncated(std::string_view name);

// The alias NAME~N.EXT of a host name with the number n.
std::string aliasOf(std::string_view hostName, int n);

// Gives every host name of one directory its DOS name.  Host names that
// are short names keep them (upper-cased); others get NAME~N.EXT aliases.
// kept holds the aliases given before and is updated: an alias stays the
// same as long as its host name is there and no real name takes it.
// Names are processed in byte order so that the result does not depend
// on the order a directory is read in.  So a real short name that no
// other name of the directory matches but for case is its own DOS name
// whatever its siblings are called: it can be answered without them.
std::map<std::string, std::string> assign(std::vector<std::string> hostNames,
                                          std::map<std::string, std::string>& kept);

}  // namespace shortnames

}  // namespace machine
