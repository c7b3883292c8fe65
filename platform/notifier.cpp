#include "platform/notifier.h"

#include "pc/abi/notify_service.h"
#include "pc/calls/bios_calls.h"

namespace platform {

bool Notifier::send(std::string_view title, std::string_view text) {
  for (char c : title) machine::bios::putNoticeTitleCharacter(m_, uint8_t(c));
  for (char c : text) machine::bios::putNoticeTextCharacter(m_, uint8_t(c));
  return !(machine::bios::sendNotice(m_) & machine::notify::kFailed);
}

bool Notifier::failed() { return machine::bios::noticeStatus(m_) & machine::notify::kFailed; }

}  // namespace platform
