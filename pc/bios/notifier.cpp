/*
 * Collects a title and a text one character at a time through an interrupt, then passes both to
 * the connected line on request.
 */
#include "pc/bios/notifier.h"

#include "pc/abi/notify_service.h"
#include "pc/hardware/machine.h"

namespace machine {

namespace {

void putCharacter(std::string& into, uint8_t c) {
  if (into.size() < size_t(notify::kLongestPart)) into.push_back(char(c));
}

}  // namespace

Notifier::Notifier(Machine& m, NotifySetting s) : m_(m), setting_(std::move(s)) {}

void Notifier::install() {
  m_.setVector(notify::kInterrupt, m_.registerHandler("notification device", [this](Registers& r) { service(r); }));
}

void Notifier::service(Registers& r) {
  switch (r.ah()) {
    case notify::kPutTitleCharacter: putCharacter(title_, r.al()); break;
    case notify::kPutTextCharacter: putCharacter(text_, r.al()); break;
    case notify::kSend: r.setAh(send() ? 0 : notify::kFailed); break;
    case notify::kStatus: r.setAh(line_ && setting_.connected() && line_->takeFailure() ? notify::kFailed : 0); break;
    default: break;
  }
}

bool Notifier::send() {
  ++sent_;
  // The swap keeps this notice for lastTitle() and lastText(); clearing then drops the one before
  // it, so the next notice starts empty.
  lastTitle_.swap(title_);
  lastText_.swap(text_);
  title_.clear();
  text_.clear();
  // With nothing connected, sending counts as success.
  return !line_ || !setting_.connected() || line_->send(lastTitle_, lastText_);
}

}  // namespace machine
