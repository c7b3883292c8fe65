#include "host/terminal/host_notifications.h"

#include <unistd.h>

#include "charset/pc_glyphs.h"

namespace host::terminal {

HostNotifications::HostNotifications(const machine::NotifySetting& setting, TerminalClues clues, Write toTerminal)
    : terminal_(setting.terminal), clues_(std::move(clues)), write_(std::move(toTerminal)) {
  if (!setting.command.empty()) command_.emplace(setting.command);
}

std::string HostNotifications::startQuery() const {
  // Inside a multiplexer the answer would be the multiplexer's.
  if (!terminal_ || insideMultiplexer(clues_)) return "";
  return kVersionQuery;
}

void HostNotifications::reap() {
  if (command_) command_->reap();
}

bool HostNotifications::send(std::string_view title, std::string_view text) {
  const std::string t = charset::glyphText(title), body = charset::glyphText(text);
  ++notices_;
  if (terminal_ && write_) {
    const std::string id = "veldrix-" + std::to_string(::getpid()) + "-" + std::to_string(notices_);
    const std::string sequence = notificationSequence(escape(), t, body, id);
    if (!sequence.empty()) write_(sequence);
  }
  return !command_ || command_->start(t, body);
}

bool HostNotifications::takeFailure() { return command_ && command_->takeFailure(); }

}  // namespace host::terminal
