/*
 * Serves expanded memory calls on interrupt 67h. Each handle owns a list of page numbers in
 * store_, and frame_ says which handle's logical page shows in each page of the window. While a
 * page is mapped, its current bytes are in the machine's memory, so a change of mapping goes in a
 * fixed order: flush the window to the store, change frame_, then load the new pages.
 */
#include "pc/ems/ems.h"

#include <algorithm>

#include "pc/hardware/machine.h"
#include "pc/hardware/memory.h"

namespace machine {

namespace st = emsstatus;

namespace {
constexpr uint16_t kUnmap = 0xFFFF;
}

// free_ is used as a stack, so the numbers go in downwards: with 4 pages it holds 3, 2, 1, 0 and
// the first one handed out is 0.
Ems::Ems(Machine& m, const EmsSettings& s) : m_(m), total_(s.pages) {
  // A page takes memory only once something is written to it: a board of
  // many free pages costs nothing until they are used.
  store_.assign(total_, std::vector<uint8_t>());
  // Hand out the low pages first.
  for (uint16_t i = total_; i > 0; --i) free_.push_back(uint16_t(i - 1));
}

void Ems::install() {
  if (!present()) return;
  m_.setVector(0x67, m_.registerHandler("ems", [this](Registers& r) { service(r); }));
}

// The next calls of this one function return status without being carried out; other functions do
// not use up the count.
void Ems::failFunction(uint8_t function, uint8_t status, int calls) {
  failFunction_ = function;
  failStatus_ = status;
  failCalls_ = calls;
}

uint32_t Ems::frameAddress(int p) const { return Memory::linear(kFrameSegment, 0) + uint32_t(p) * kPageBytes; }

// The window's pages back to the store, so the store is up to date.
void Ems::flush() {
  for (int p = 0; p < kPhysicalPages; ++p)
    if (frame_[p]) {
      // at() throws for an unknown handle, so a handle must leave frame_ before it leaves
      // handles_.
      uint16_t page = handles_.at(frame_[p]->handle)[frame_[p]->logical];
      store_[page].resize(kPageBytes);
      m_.memory().copyOut(frameAddress(p), store_[page].data(), kPageBytes);
    }
}

void Ems::load(int p) {
  if (!frame_[p]) return;
  uint16_t page = handles_.at(frame_[p]->handle)[frame_[p]->logical];
  // A page never written is an empty vector; growing it fills it with zeros.
  store_[page].resize(kPageBytes);
  m_.memory().copyIn(frameAddress(p), store_[page].data(), kPageBytes);
}

std::vector<uint8_t> Ems::pageBytes(uint16_t handle, uint16_t logical) {
  auto h = handles_.find(handle);
  if (h == handles_.end() || logical >= h->second.size()) return {};
  // The program may have written through the window since the last flush.
  flush();
  std::vector<uint8_t> bytes = store_[h->second[logical]];
  bytes.resize(kPageBytes);
  return bytes;
}

void Ems::service(Registers& r) {
  uint8_t fn = r.ah();
  if (busyCalls_ > 0) {
    --busyCalls_;
    r.setAh(st::kBusy);
    return;
  }
  if (failCalls_ > 0 && fn == failFunction_) {
    --failCalls_;
    r.setAh(failStatus_);
    return;
  }
  // The status goes into AH last, so call can still read the function number there and set AL
  // beside it.
  r.setAh(call(r));
}

uint8_t Ems::call(Registers& r) {
  switch (r.ah()) {
    case 0x40:
      return st::kOk;
    case 0x41:
      r.bx = kFrameSegment;
      return st::kOk;
    case 0x42:
      r.bx = freePages();
      r.dx = total_;
      return st::kOk;
    case 0x43:
      return allocate(r);
    case 0x44:
      return map(r);
    case 0x45:
      return release(r.dx);
    case 0x46:
      r.setAl(kVersion);
      return st::kOk;
    case 0x47: {
      if (!handles_.count(r.dx)) return st::kBadHandle;
      if (saved_.count(r.dx)) return st::kAlreadySaved;
      if (saved_.size() >= kSaveSlots) return st::kSaveAreaFull;
      // Only the mapping is saved, not the bytes: writes made to these pages afterwards are still
      // there after the restore.
      saved_[r.dx] = frame_;
      return st::kOk;
    }
    case 0x48: {
      if (!handles_.count(r.dx)) return st::kBadHandle;
      auto s = saved_.find(r.dx);
      if (s == saved_.end()) return st::kNotSaved;
      // This must come before frame_ changes, or the window's bytes would be copied into the wrong
      // pages.
      flush();
      frame_ = s->second;
      saved_.erase(s);
      // A saved page whose handle has gone since stays out of the window.
      for (auto& f : frame_)
        if (f && (!handles_.count(f->handle) || f->logical >= handles_[f->handle].size())) f.reset();
      for (int p = 0; p < kPhysicalPages; ++p) load(p);
      return st::kOk;
    }
    case 0x4B:
      r.bx = uint16_t(handles_.size());
      return st::kOk;
    case 0x4C: {
      auto h = handles_.find(r.dx);
      if (h == handles_.end()) return st::kBadHandle;
      r.bx = uint16_t(h->second.size());
      return st::kOk;
    }
    default:
      return st::kBadFunction;
  }
}

uint8_t Ems::allocate(Registers& r) {
  uint16_t n = r.bx;
  if (n == 0) return st::kZeroPages;
  // With 64 pages in all and 10 free, asking for 65 fails here and asking for 11 fails on the next
  // line.
  if (n > total_) return st::kTooManyPages;
  if (n > free_.size()) return st::kNotEnoughFree;
  if (handles_.size() >= kMaxHandles) return st::kNoHandles;
  // The lowest unused number is taken: with 1 and 3 open, the new handle is 2.
  uint16_t handle = 1;
  while (handles_.count(handle)) ++handle;
  std::vector<uint16_t> pages;
  for (uint16_t i = 0; i < n; ++i) {
    pages.push_back(free_.back());
    free_.pop_back();
    store_[pages.back()].clear();  // reads as zeros again
  }
  handles_[handle] = std::move(pages);
  r.dx = handle;
  return st::kOk;
}

uint8_t Ems::map(Registers& r) {
  int physical = r.al();
  auto h = handles_.find(r.dx);
  if (h == handles_.end()) return st::kBadHandle;
  if (physical >= kPhysicalPages) return st::kBadPhysicalPage;
  if (r.bx != kUnmap && r.bx >= h->second.size()) return st::kBadLogicalPage;
  // All checks are done by now, so a refused call leaves the window as it was.
  flush();
  if (r.bx == kUnmap) frame_[physical].reset();
  else frame_[physical] = Mapping{r.dx, r.bx};
  load(physical);
  return st::kOk;
}

uint8_t Ems::release(uint16_t handle) {
  auto h = handles_.find(handle);
  if (h == handles_.end()) return st::kBadHandle;
  // A handle with a saved mapping cannot be released until function 48h has restored it.
  if (saved_.count(handle)) return st::kMappingInUse;
  flush();
  for (auto& f : frame_)
    if (f && f->handle == handle) f.reset();
  // The bytes stay until allocate clears the page for its next owner.
  for (uint16_t page : h->second) free_.push_back(page);
  handles_.erase(h);
  return st::kOk;
}

}  // namespace machine
