/*
 * Shows host directories as DOS drives and translates names both ways. start builds the drive
 * table that the other calls work on. A DOS path is walked by resolve one part at a time: lookup
 * asks names for the listing of each directory, and names checks its cached copy against the
 * directory's stat and has it read again when it may be out of date. Host paths become DOS paths
 * over the same listings, through dosPartsOf. Changes made by the callers are announced with
 * forgetDirectories or forgetEntryOf, which mark listings and leave the reading to the next use.
 */
#include <sys/statvfs.h>
#include "pc/dos/dos_file_system.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <stdexcept>
#include <unordered_map>
#include <sys/stat.h>
#include <unistd.h>

#include "pc/abi/dos_errors.h"
#include "pc/dos/dos_path.h"
#include "pc/dos/short_names.h"

namespace machine {

namespace {

constexpr uint16_t kFirstDate = (0 << 9) | (1 << 5) | 1;  // 1 January 1980
constexpr int kFirstYear = 1980, kLastYear = 2107;

// Gives nothing when any part of the path is missing, so callers choose their own fallback for a
// directory not made yet.
std::optional<std::string> realPath(const std::string& p) {
  char buf[PATH_MAX];
  if (!::realpath(p.c_str(), buf)) return std::nullopt;
  return std::string(buf);
}

// Whether a change after a directory's stamp would show in the stamp.
bool settled(const timespec& stamp) {
  timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  // A stamp without nanoseconds may come from a file system that keeps only whole seconds, so it
  // has to be older before it counts.
  if (stamp.tv_nsec == 0) return now.tv_sec - stamp.tv_sec >= DosFileSystem::kUntrustedSeconds;
  // The nanosecond difference may be negative and borrows from the seconds: from 10.950 s to
  // 12.100 s is 2000 - 850 = 1150 ms.
  const int64_t ms = (int64_t(now.tv_sec) - stamp.tv_sec) * 1000 + (now.tv_nsec - stamp.tv_nsec) / 1000000;
  return ms >= DosFileSystem::kFineTickMs;
}

bool asciiOnly(std::string_view s) {
  return std::none_of(s.begin(), s.end(), [](char c) { return uint8_t(c) >= 0x80; });
}

}  // namespace

// The root already ends in a slash and gets no second one; an empty directory gives the bare name.
std::string joinHostPath(const std::string& directory, const std::string& name) {
  if (directory.empty() || directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

DosFileSystem::DosFileSystem(const DosSettings& s) : settings_(s) {}

void DosFileSystem::start() {
  drives_.clear();
  for (const DriveSetting& s : settings_.drives) {
    if (s.letter < 'A' || s.letter > 'Z') continue;
    Drive d;
    d.setting = s;
    // A drive whose directory cannot be resolved stays in the table but not present, so
    // deviceFault reports it as not ready and its letter remains taken.
    if (auto r = realPath(s.hostDirectory)) {
      struct stat st {};
      d.present = ::stat(r->c_str(), &st) == 0 && S_ISDIR(st.st_mode);
      d.root = *r;
    } else {
      d.root = s.hostDirectory;
    }
    drives_.push_back(std::move(d));
  }
  std::sort(drives_.begin(), drives_.end(),
            [](const Drive& a, const Drive& b) { return a.setting.letter < b.setting.letter; });
  // The table is sorted, so its front is the lowest letter. Drive C is preferred when mapped, and
  // is also the number kept when there are no drives at all.
  current_ = drives_.empty() ? 2 : uint8_t(drives_.front().setting.letter - 'A');
  if (hasDrive(2)) current_ = 2;

  std::string start = settings_.startDirectory;
  if (start.empty()) {
    char buf[PATH_MAX];
    if (::getcwd(buf, sizeof buf)) start = buf;
  }
  auto real = realPath(start);
  // With no usable start directory the default drive stays current, at its root.
  if (!real) return;
  // The drive whose root holds the directory most closely.
  Drive* best = nullptr;
  for (Drive& d : drives_)
    if (d.present && insideDrive(d, *real) && (!best || d.root.size() > best->root.size())) best = &d;
  if (!best) return;
  current_ = uint8_t(best->setting.letter - 'A');
  // An empty result is right only for the drive's own root; for any other directory it means the
  // path has no DOS form, which the next test catches.
  best->current = dosPartsOf(*best, *real);
  if (best->current.empty() && *real != best->root) mapDriveOnto(*real, best->setting);
}

// A start directory whose DOS path does not fit DOS's 64 characters gets a
// drive of its own, so the program works where it was started, never
// silently somewhere else.
void DosFileSystem::mapDriveOnto(const std::string& real, const DriveSetting& like) {
  // The new drive starts with an empty current directory, so its root is the directory the program
  // was started in.
  Drive* d = addDrive(real, like);
  if (!d)
    throw std::runtime_error("the current directory's DOS path is longer than 64 characters and no drive letter is free for it");
  current_ = uint8_t(d->setting.letter - 'A');
}

// Returns null when no letter is free. Adding and sorting move the elements of drives_, so Drive
// pointers taken before this call must not be used after it.
DosFileSystem::Drive* DosFileSystem::addDrive(const std::string& real, const DriveSetting& like) {
  char letter = like.letter;
  // The wanted letter is kept when it is free and from D to Z, else the first free one from D is
  // taken: asked for C with C and D in use, the drive becomes E.
  if (letter < 'D' || letter > 'Z' || hasDrive(uint8_t(letter - 'A'))) {
    letter = 'D';
    while (letter <= 'Z' && hasDrive(uint8_t(letter - 'A'))) ++letter;
  }
  if (letter > 'Z') return nullptr;
  Drive d;
  // like may refer to a setting inside drives_, so it is copied before push_back can move that
  // storage.
  d.setting = like;
  d.setting.letter = letter;
  d.setting.hostDirectory = real;
  d.root = real;
  d.present = true;
  drives_.push_back(std::move(d));
  std::sort(drives_.begin(), drives_.end(),
            [](const Drive& a, const Drive& b) { return a.setting.letter < b.setting.letter; });
  // Looked up again by letter, since the sort may have put it anywhere.
  return drive(uint8_t(letter - 'A'));
}

std::optional<std::string> DosFileSystem::mapDrive(const std::string& hostDirectory, const DriveSetting& like) {
  // A directory that does not resolve is mapped under the path as given, and addDrive marks it
  // present without looking.
  const Drive* d = addDrive(realPath(hostDirectory).value_or(hostDirectory), like);
  if (!d) return std::nullopt;
  return std::string(1, d->setting.letter) + ":\\";
}

uint16_t DosFileSystem::makeDriveDirectory(uint8_t n) {
  Drive* d = drive(n);
  // Returns 0 for other drives too, since there is nothing to make and the create may go on.
  if (!d || !d->setting.madeOnFirstWrite) return 0;
  struct stat st {};
  // When the root exists there is nothing left to do, unless something other than a directory
  // holds its name.
  if (::stat(d->root.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : doserr::kPathNotFound;
  // Each missing folder on the way, private as a folder of the user's data.
  for (size_t cut = d->root.find('/', 1);; cut = d->root.find('/', cut + 1)) {
    // For a root of /a/b/c this makes /a, then /a/b, then /a/b/c; the search starts at 1 to pass
    // the leading slash, and the last round takes the whole path.
    const std::string part = d->root.substr(0, cut);
    // A folder that is already there is no failure, so the loop can start from the top of the
    // path.
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return doserr::kAccessDenied;
    if (cut == std::string::npos) break;
  }
  forgetDirectories();
  return 0;
}

// Gives a DOS path ending in a backslash for an existing host directory, mapping a new drive when
// no present one can express it. Callers must allow for the drive table changing.
std::optional<std::string> DosFileSystem::reachDirectory(const std::string& hostDirectory) {
  auto real = realPath(hostDirectory);
  struct stat st {};
  if (!real || ::stat(real->c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  Drive* best = nullptr;
  for (Drive& d : drives_)
    if (d.present && insideDrive(d, *real) && (!best || d.root.size() > best->root.size())) best = &d;
  if (best) {
    std::vector<std::string> parts = dosPartsOf(*best, *real);
    // An empty list is either the drive's root or a path without DOS names; comparing with the
    // root tells them apart.
    if (!parts.empty() || *real == best->root) {
      std::string path = std::string(1, best->setting.letter) + ":\\";
      for (const std::string& part : parts) path += part + "\\";
      return path;
    }
  }
  return mapDrive(*real, DriveSetting{'D', *real});
}

// Works for files that do not exist yet, but their directory must. reachDirectory runs first, so a
// drive may be mapped even when the answer is nothing.
std::optional<std::string> DosFileSystem::reachFile(const std::string& hostPath) {
  size_t slash = hostPath.rfind('/');
  if (slash == std::string::npos) return std::nullopt;
  const std::string file = hostPath.substr(slash + 1);
  auto directory = reachDirectory(slash == 0 ? "/" : hostPath.substr(0, slash));
  if (!directory || file.empty()) return std::nullopt;
  struct stat st {};
  // An existing file goes by the name its directory listing gives it, which may be an alias that
  // cannot be worked out from the host name alone.
  if (::stat(hostPath.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? std::nullopt : dosPathOf(hostPath);
  // Not there yet: the name it will be made with.
  if (shortnames::isShortName(file) && asciiOnly(file)) return *directory + shortnames::upper(file);
  if (shortnames::isLongName(file)) return *directory + file;
  return std::nullopt;
}

// Finds only files, and maps no drive. Just the directory is resolved, not the last part, so a
// linked file is looked up under the link's own name.
std::optional<std::string> DosFileSystem::dosPathOf(const std::string& hostPath) {
  size_t slash = hostPath.rfind('/');
  if (slash == std::string::npos) return std::nullopt;
  auto directory = realPath(slash == 0 ? "/" : hostPath.substr(0, slash));
  if (!directory) return std::nullopt;
  std::string file = hostPath.substr(slash + 1);
  Drive* best = nullptr;
  for (Drive& d : drives_)
    if (d.present && insideDrive(d, *directory) && (!best || d.root.size() > best->root.size())) best = &d;
  if (!best) return std::nullopt;
  std::vector<std::string> parts = dosPartsOf(*best, *directory);
  if (parts.empty() && *directory != best->root) return std::nullopt;
  std::string path = std::string(1, best->setting.letter) + ":";
  for (const std::string& part : parts) path += "\\" + part;
  const Listing& l = names(*best, *directory);
  auto it = l.byHost.find(file);
  if (it == l.byHost.end() || l.names[it->second].directory) return std::nullopt;
  return path + "\\" + l.names[it->second].dos;
}

// The DOS names of the directories from a drive's root down to realPath;
// the root when one of them has no DOS name or the text gets too long.
std::vector<std::string> DosFileSystem::dosPartsOf(Drive& d, const std::string& real) {
  std::vector<std::string> parts;
  // What remains starts with a slash, except under the root "/": with the root /home/u,
  // /home/u/docs/x leaves /docs/x and gives two parts.
  std::string rest = real.substr(d.root == "/" ? 1 : d.root.size());
  std::string host = d.root;
  size_t length = 0;
  while (!rest.empty()) {
    if (rest.front() == '/') rest.erase(0, 1);
    size_t cut = rest.find('/');
    std::string part = rest.substr(0, cut);
    rest = cut == std::string::npos ? "" : rest.substr(cut);
    if (part.empty()) continue;
    const Listing& l = names(d, host);
    auto it = l.byHost.find(part);
    if (it == l.byHost.end() || !l.names[it->second].directory) return {};
    const Name* found = &l.names[it->second];
    // Each name counts with one backslash, so GAMES and SAVE add up to 6 + 5 = 11.
    length += found->dos.size() + 1;
    if (length > kDirectoryTextLimit - 1) return {};
    parts.push_back(found->dos);
    host = joinHostPath(host, part);
  }
  return parts;
}

// Drive numbers count from 0 for A. The pointer is null for an unmapped letter, and holds only
// until drives_ changes.
DosFileSystem::Drive* DosFileSystem::drive(uint8_t n) {
  for (Drive& d : drives_)
    if (d.setting.letter - 'A' == n) return &d;
  return nullptr;
}

const DosFileSystem::Drive* DosFileSystem::drive(uint8_t n) const {
  for (const Drive& d : drives_)
    if (d.setting.letter - 'A' == n) return &d;
  return nullptr;
}

bool DosFileSystem::hasDrive(uint8_t d) const { return drive(d) != nullptr; }

void DosFileSystem::setCurrentDrive(uint8_t d) {
  if (hasDrive(d)) current_ = d;
}

uint8_t DosFileSystem::driveLetters() const {
  uint8_t last = 5;  // LASTDRIVE=E, as DOS has it unless told
  // A count and not an index: a highest drive of G gives 7.
  for (const Drive& d : drives_) last = std::max<uint8_t>(last, uint8_t(d.setting.letter - 'A' + 1));
  return last;
}

// The text has no drive letter or leading backslash; it is empty for the root and for an unknown
// drive alike.
std::string DosFileSystem::currentDirectory(uint8_t n) const {
  const Drive* d = drive(n);
  std::string out;
  if (!d) return out;
  for (const std::string& p : d->current) out += (out.empty() ? "" : "\\") + p;
  return out;
}

DriveSetting* DosFileSystem::driveSetting(uint8_t n) {
  Drive* d = drive(n);
  return d ? &d->setting : nullptr;
}

// Gives the INT 24h code, where 0 is itself an error, so "no fault" has to be an empty optional.
// Not ready outranks write-protected, and an unknown drive has no fault here because callers check
// for it first.
std::optional<uint8_t> DosFileSystem::deviceFault(uint8_t n, bool writing) const {
  const Drive* d = drive(n);
  if (!d) return std::nullopt;
  if (d->setting.notReady || !d->present) return uint8_t(2);
  if (writing && d->setting.readOnly) return uint8_t(0);
  return std::nullopt;
}

// Charges a write against the drive's byte allowance before it is made. With 100 bytes left a
// request for 512 gets 100 and the next gets 0; a drive without an allowance grants all.
uint64_t DosFileSystem::takeSpace(uint8_t n, uint64_t want) {
  Drive* d = drive(n);
  if (!d || !d->setting.fullAfterBytes) return want;
  uint64_t& left = *d->setting.fullAfterBytes;
  uint64_t given = std::min(left, want);
  left -= given;
  return given;
}

uint64_t DosFileSystem::freeBytes(uint8_t n) {
  Drive* d = drive(n);
  if (!d) return 0;
  struct statvfs st {};
  uint64_t free = ::statvfs(d->root.c_str(), &st) == 0 ? uint64_t(st.f_bavail) * st.f_frsize : 0;
  // The smaller of the host's free space and the allowance, so a program is not promised more than
  // takeSpace will grant.
  if (d->setting.fullAfterBytes) free = std::min(free, *d->setting.fullAfterBytes);
  return free;
}

bool DosFileSystem::insideDrive(const Drive& d, const std::string& real) const {
  if (d.root == "/") return !real.empty() && real.front() == '/';
  // The character after the root must be a slash, or /data2 would count as inside /data.
  return real == d.root || (real.size() > d.root.size() && real.compare(0, d.root.size(), d.root) == 0 &&
                            real[d.root.size()] == '/');
}

// Listings are marked and not erased, so read can still compare the old entries and keep their DOS
// names.
void DosFileSystem::forgetDirectories() {
  for (auto& [path, l] : cache_) l.stale = true;
}

void DosFileSystem::forgetEntryOf(const std::string& hostPath) {
  // The new count makes the other listings forget sizes and times but keep their names, as the
  // same file may be seen through a link elsewhere. The file's own directory is marked stale and
  // read again.
  ++descriptions_;
  const size_t cut = hostPath.find_last_of('/');
  const std::string directory = cut == 0 ? "/" : hostPath.substr(0, cut);
  // Its listing on every drive that maps the directory.
  for (auto& [key, l] : cache_)
    if (key.size() == directory.size() + 2 && key.compare(0, directory.size(), directory) == 0) l.stale = true;
}

// Returns the cached listing, read again first if needed. The reference is to shared storage: a
// later call for the same directory may refill or erase it, and the empty listing is shared by all
// failures.
DosFileSystem::Listing& DosFileSystem::names(const Drive& d, const std::string& hostDirectory) {
  static Listing kEmpty;
  kEmpty = Listing{};
  struct stat st {};
  if (::stat(hostDirectory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    // The slash-separated path, a line feed and the drive letter form the key, so a key is two
    // characters longer than its directory.
    cache_.erase(hostDirectory + '\n' + d.setting.letter);
    return kEmpty;
  }
  int64_t modified = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  // One listing per drive: a link that stays on one drive may lead off
  // another that maps the same directory, and is named only where it stays.
  auto [it, added] = cache_.try_emplace(hostDirectory + '\n' + d.setting.letter);
  Listing& l = it->second;
  // Device and inode catch another directory put in this place with the same time. An untrusted
  // listing was read so soon after a change that a further one might not alter the stamp, so it is
  // read on each use until the stamp has settled.
  if (added || l.stale || !l.trusted || l.modifiedNs != modified || l.device != st.st_dev || l.inode != st.st_ino) {
    read(d, hostDirectory, l);
    // This stamp was taken before the entries were read, so a change made during the reading shows
    // as a difference next time.
    l.modifiedNs = modified;
    l.device = st.st_dev;
    l.inode = st.st_ino;
    l.stale = false;
    l.trusted = settled(st.st_mtim);
    l.descriptions = descriptions_;
  } else if (l.descriptions != descriptions_) {
    // The names still hold; clearing the flag only makes the next full listing stat each entry
    // again.
    for (Name& n : l.names) n.described = false;
    l.descriptions = descriptions_;
  }
  return l;
}

std::vector<DosFileSystem::Name> DosFileSystem::readEntries(const Drive& d, const std::string& hostDirectory) {
  std::vector<Name> seen;
  DIR* dir = ::opendir(hostDirectory.c_str());
  // A directory that cannot be opened looks empty.
  if (!dir) return seen;
  while (dirent* e = ::readdir(dir)) {
    std::string n = e->d_name;
    // The unfinished files that carry the temporary prefix are kept out of sight, along with the
    // host's own dot entries.
    if (n == "." || n == ".." || n.rfind(kTemporaryPrefix, 0) == 0) continue;
    // Plain files and directories need no stat to be named; sizes and
    // times wait until a listing wants them.
    if (e->d_type == DT_REG || e->d_type == DT_DIR) {
      seen.push_back(Name{std::move(n), "", e->d_type == DT_DIR});
      continue;
    }
    std::string path = joinHostPath(hostDirectory, n);
    struct stat st {};
    // Reached by links, and by all entries on file systems that report no type. lstat is needed to
    // see the link itself and not its target.
    if (::lstat(path.c_str(), &st) != 0) continue;
    if (S_ISLNK(st.st_mode)) {
      // A link is followed only when it stays on the drive.
      auto target = realPath(path);
      // A broken link is dropped like one leading off the drive; for a good one st now describes
      // the target, whose type and size are listed.
      if (!target || !insideDrive(d, *target) || ::stat(target->c_str(), &st) != 0) continue;
    }
    // Sockets, pipes and device nodes have no DOS counterpart.
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) continue;
    seen.push_back(Name{std::move(n), "", S_ISDIR(st.st_mode), true, (st.st_mode & S_IWUSR) != 0,
                        uint64_t(st.st_size), st.st_mtime});
  }
  ::closedir(dir);
  return seen;
}

// Refills a listing, giving out DOS names anew only if the entries, their types or the order in
// which the host returns them have changed.
void DosFileSystem::read(const Drive& d, const std::string& hostDirectory, Listing& out) {
  ++directoryReads_;
  std::vector<Name> seen = readEntries(d, hostDirectory);
  auto sameEntry = [&](size_t k) {
    const Name& had = out.names[out.readOrder[k]];
    return had.host == seen[k].host && had.directory == seen[k].directory;
  };
  bool same = seen.size() == out.readOrder.size();
  for (size_t k = 0; same && k < seen.size(); ++k) same = sameEntry(k);
  if (same) {
    // The same entries name the same way: only what a stat gave is new.
    for (size_t k = 0; k < seen.size(); ++k) {
      Name& n = out.names[out.readOrder[k]];
      // The move below replaces the whole entry, and a freshly read one has no DOS name yet.
      std::string dos = std::move(n.dos);
      n = std::move(seen[k]);
      n.dos = std::move(dos);
    }
    return;
  }
  ++directoryNamings_;
  std::vector<std::string> hostNames;
  hostNames.reserve(seen.size());
  for (const Name& n : seen) hostNames.push_back(n.host);
  // The aliases are kept by host directory and not by drive, so two drives on one directory draw
  // on the same store.
  auto assigned = shortnames::assign(std::move(hostNames), aliases_[hostDirectory]);
  // The entries in host-name order, as assign gives its names, each
  // remembering where the host directory gave it.
  std::vector<size_t> byName(seen.size());
  for (size_t k = 0; k < byName.size(); ++k) byName[k] = k;
  // Positions are sorted and not the entries, because readOrder needs to know where each one
  // stood. If the host gives b then a, a becomes entry 0 and b entry 1, and readOrder holds 1, 0.
  std::sort(byName.begin(), byName.end(), [&](size_t a, size_t b) { return seen[a].host < seen[b].host; });
  out.names.clear();
  out.byDos.clear();
  out.byHost.clear();
  out.byLowerHost.clear();
  out.names.reserve(seen.size());
  out.readOrder.assign(seen.size(), 0);
  auto next = byName.begin();
  for (const auto& [h, s] : assigned) {
    // Every host name is assigned once, in the same order.
    Name n = std::move(seen[*next]);
    n.dos = s;
    size_t i = out.names.size();
    out.readOrder[*next++] = i;
    out.byDos.emplace(n.dos, i);
    out.byHost.emplace(n.host, i);
    // emplace keeps the first of equal keys, so of two host names that differ only in case the
    // earlier in the order is found.
    out.byLowerHost.emplace(shortnames::lower(n.host), i);
    out.names.push_back(std::move(n));
  }
}

// The DOS name is tried first, so an alias wins over a long host name with the same text. The
// result is a copy and outlives later changes to the listing.
std::optional<DosFileSystem::Name> DosFileSystem::lookup(const Drive& d, const std::string& hostDirectory,
                                                         std::string_view part) {
  const Listing& l = names(d, hostDirectory);
  auto at = [&](const std::unordered_map<std::string, size_t>& index,
                const std::string& key) -> std::optional<Name> {
    auto it = index.find(key);
    if (it == index.end()) return std::nullopt;
    return l.names[it->second];
  };
  if (auto n = at(l.byDos, shortnames::upper(part))) return n;
  // A long host name typed in full; a name that could be a long one means
  // only that, else what DOS makes of a name too long.
  if (auto n = at(l.byLowerHost, shortnames::lower(part))) return n;
  if (shortnames::isLongName(part)) return std::nullopt;
  return at(l.byDos, shortnames::upper(shortnames::truncated(part)));
}

// Turns a DOS path into a host path, existing or not. error means the way there is wrong; a
// missing last part is no error, only exists left false, so open and create can each decide.
ResolvedPath DosFileSystem::resolve(std::string_view text) {
  ResolvedPath r;
  auto p = parseDosPath(text);
  uint8_t n = p && p->drive >= 0 ? uint8_t(p->drive) : current_;
  Drive* d = p ? drive(n) : nullptr;
  if (!d) {
    r.error = doserr::kPathNotFound;
    return r;
  }
  r.drive = n;
  std::vector<std::string> parts = normalised(d->current, *p);
  std::string host = d->root;
  // The root needs no lookup and has no name of its own in a listing.
  if (parts.empty()) {
    r.exists = r.directory = r.root = true;
    r.hostPath = r.hostParent = host;
    return r;
  }
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    // Wildcards may stand only in the last part, so in a directory on the way they count as a
    // wrong path.
    auto found = hasWildcard(parts[i]) ? std::nullopt : lookup(*d, host, parts[i]);
    if (!found || !found->directory) {
      r.error = doserr::kPathNotFound;
      return r;
    }
    host = joinHostPath(host, found->host);
  }
  const std::string& last = parts.back();
  r.hostParent = host;
  if (auto found = hasWildcard(last) ? std::nullopt : lookup(*d, host, last)) {
    r.exists = true;
    r.directory = found->directory;
    // Built from the host's spelling, not from what was typed, since host names are
    // case-sensitive.
    r.hostPath = joinHostPath(host, found->host);
    r.shortName = found->dos;
    return r;
  }
  if (!hasWildcard(last) && shortnames::isLongName(last)) {
    // Made as typed; listed afterwards under its alias.
    r.hostPath = joinHostPath(host, last);
    return r;
  }
  std::string name = shortnames::truncated(last);
  r.shortName = shortnames::upper(name);
  // New files are lower case on the host unless the drive's setting keeps the typed case.
  r.hostPath = joinHostPath(host, d->setting.namesAsTyped ? name : shortnames::lower(name));
  // Kept apart from error because it matters only for making the name: an open of the same text
  // should still say file not found.
  if (hasWildcard(last) || !shortnames::isShortName(name) || name.find(' ') != std::string::npos)
    r.newNameError = doserr::kPathNotFound;
  else if (!asciiOnly(name))
    r.newNameError = doserr::kAccessDenied;
  return r;
}

// The stored directory changes only after all checks have passed, so a failed call leaves the old
// one in force.
uint16_t DosFileSystem::changeDirectory(std::string_view text) {
  auto p = parseDosPath(text);
  if (!p) return doserr::kPathNotFound;
  uint8_t n = p->drive >= 0 ? uint8_t(p->drive) : current_;
  Drive* d = drive(n);
  if (!d) return doserr::kPathNotFound;
  ResolvedPath r = resolve(text);
  if (r.error || !r.exists || !r.directory) return doserr::kPathNotFound;
  // Links are resolved here once more, so the directory cannot lie outside the drive's root.
  auto real = realPath(r.hostPath);
  if (!real || !insideDrive(*d, *real)) return doserr::kPathNotFound;
  // Walk the DOS names again so the stored directory is the canonical one.
  std::vector<std::string> parts = normalised(d->current, *p);
  std::vector<std::string> canonical;
  std::string host = d->root;
  size_t length = 0;
  for (const std::string& part : parts) {
    auto found = lookup(*d, host, part);
    if (!found || !found->directory) return doserr::kPathNotFound;
    // The listed DOS name is stored, so a directory entered by its long name is reported by its
    // alias.
    canonical.push_back(found->dos);
    length += found->dos.size() + 1;
    host = joinHostPath(host, found->host);
  }
  // Measured on the DOS names, which may be shorter or longer than what was typed.
  if (length > kDirectoryTextLimit - 1) return doserr::kPathNotFound;
  d->current = canonical;
  return 0;
}

// Looks at the current directories of all drives, not just the current drive. A drive that stands
// at its root matches the root itself, as its list of parts is empty.
bool DosFileSystem::isCurrentDirectory(const std::string& hostPath) {
  for (Drive& d : drives_) {
    std::string host = d.root;
    bool ok = true;
    for (const std::string& part : d.current) {
      auto found = lookup(d, host, part);
      if (!found) {
        ok = false;
        break;
      }
      host = joinHostPath(host, found->host);
    }
    if (ok && host == hostPath) return true;
  }
  return false;
}

std::optional<DosEntry> DosFileSystem::describe(const std::string& hostPath, const std::string& shortName) {
  struct stat st {};
  if (::stat(hostPath.c_str(), &st) != 0) return std::nullopt;
  DosEntry e;
  size_t cut = hostPath.find_last_of('/');
  e.hostName = cut == std::string::npos ? hostPath : hostPath.substr(cut + 1);
  e.shortName = shortName;
  e.directory = S_ISDIR(st.st_mode);
  if (e.directory) {
    e.attributes |= dosattr::kDirectory;
  } else {
    e.attributes |= dosattr::kArchive;
    if (!(st.st_mode & S_IWUSR)) e.attributes |= dosattr::kReadOnly;
    // The DOS size field has 32 bits, so larger files show as FFFFFFFFh.
    e.size = st.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu : uint32_t(st.st_size);
  }
  // For "." and ".." the host name is that of the real directory, which may start with a dot; the
  // short name keeps those two from being hidden.
  if (!e.hostName.empty() && e.hostName.front() == '.' && shortName != "." && shortName != "..")
    e.attributes |= dosattr::kHidden;
  e.date = packedDate(st.st_mtime);
  e.time = packedTime(st.st_mtime);
  return e;
}

// The dots come first and skip the template, so the caller has to match them itself. With lazy,
// entries not yet looked at come without size and time, to be completed by describeEntry.
std::vector<DosEntry> DosFileSystem::list(uint8_t drive, const std::string& hostDirectory, bool withDots,
                                          bool lazy, std::string_view nameTemplate) {
  std::vector<DosEntry> out;
  const Drive* owner = this->drive(drive);
  if (!owner) return out;
  if (withDots) {
    if (auto e = describe(hostDirectory, ".")) out.push_back(*e);
    size_t cut = hostDirectory.find_last_of('/');
    std::string parent = cut == 0 ? "/" : hostDirectory.substr(0, cut);
    if (auto e = describe(parent, "..")) out.push_back(*e);
  }
  Listing& l = names(*owner, hostDirectory);
  if (nameTemplate.empty()) out.reserve(out.size() + l.names.size());
  // A template without wildcards names one entry: found by its name.
  std::optional<size_t> only;
  // The template is the padded 8 + 3 form: "README  TXT" becomes "README.TXT" and is found in the
  // index without a walk through the listing.
  if (nameTemplate.size() == 11 && nameTemplate.find('?') == std::string_view::npos) {
    auto trimmed = [](std::string_view part) { return part.substr(0, part.find_last_not_of(' ') + 1); };
    std::string name(trimmed(nameTemplate.substr(0, 8)));
    std::string_view ext = trimmed(nameTemplate.substr(8));
    if (!ext.empty()) name += "." + std::string(ext);
    auto it = l.byDos.find(name);
    if (it == l.byDos.end()) return out;
    only = it->second;
  }
  // With a single entry found the loop runs once, for that index; otherwise it covers the whole
  // listing.
  for (size_t i = only.value_or(0); i < (only ? *only + 1 : l.names.size()); ++i) {
    Name& n = l.names[i];
    if (!nameTemplate.empty() && !shortnames::matches(nameTemplate, n.dos)) continue;
    if (!n.described && lazy) {
      DosEntry e = entryOf(n);
      e.described = false;
      // Only what the name and type tell is kept; the read-only and archive bits wait for the
      // stat.
      e.attributes &= uint8_t(dosattr::kDirectory | dosattr::kHidden);
      out.push_back(std::move(e));
      continue;
    }
    if (!n.described) {
      struct stat st {};
      // Gone since the directory was read: not listed.
      if (::stat(joinHostPath(hostDirectory, n.host).c_str(), &st) != 0) continue;
      // Noted in the cached listing itself, so the next call needs no stat for this entry until
      // the listing is marked or read again.
      n.described = true;
      n.writable = (st.st_mode & S_IWUSR) != 0;
      n.size = uint64_t(st.st_size);
      n.modified = st.st_mtime;
    }
    out.push_back(entryOf(n));
  }
  return out;
}

// False means the file has gone since it was listed, and e is left as it was.
bool DosFileSystem::describeEntry(const std::string& hostDirectory, DosEntry& e) {
  if (e.described) return true;
  auto full = describe(joinHostPath(hostDirectory, e.hostName), e.shortName);
  if (!full) return false;
  e = *full;
  return true;
}

DosEntry DosFileSystem::entryOf(const Name& n) const {
  // As describe would have it, from what the listing read.
  DosEntry e;
  e.hostName = n.host;
  e.shortName = n.dos;
  e.directory = n.directory;
  if (e.directory) {
    e.attributes |= dosattr::kDirectory;
  } else {
    e.attributes |= dosattr::kArchive;
    if (!n.writable) e.attributes |= dosattr::kReadOnly;
    e.size = n.size > 0xFFFFFFFF ? 0xFFFFFFFFu : uint32_t(n.size);
  }
  if (!e.hostName.empty() && e.hostName.front() == '.') e.attributes |= dosattr::kHidden;
  e.date = packedDate(n.modified);
  e.time = packedTime(n.modified);
  return e;
}

// 1 January 2025 gives 45 << 9 | 1 << 5 | 1 = 5A21h. The year has seven bits, so dates outside
// 1980 to 2107 are moved to the nearest end.
uint16_t DosFileSystem::packedDate(time_t t) {
  std::tm tm{};
  if (!localtime_r(&t, &tm) || tm.tm_year + 1900 < kFirstYear) return kFirstDate;
  if (tm.tm_year + 1900 > kLastYear) return uint16_t(((kLastYear - kFirstYear) << 9) | (12 << 5) | 31);
  return uint16_t(((tm.tm_year + 1900 - kFirstYear) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
}

// Seconds are halved to fit five bits: 13:45:30 gives 6DAFh. Outside the years DOS can hold, the
// time goes to the same end as the date, midnight or 23:59:58.
uint16_t DosFileSystem::packedTime(time_t t) {
  std::tm tm{};
  if (!localtime_r(&t, &tm) || tm.tm_year + 1900 < kFirstYear) return 0;
  if (tm.tm_year + 1900 > kLastYear) return uint16_t((23 << 11) | (59 << 5) | 29);
  return uint16_t((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
}

}  // namespace machine
