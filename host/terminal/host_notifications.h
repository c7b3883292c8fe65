#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/terminal/notification_escape.h"
#include "host/terminal/notify_command.h"
#include "pc/bios/notifier.h"

namespace host::terminal {

// The notification device's end on the host, as its setting connects it:
// each notice runs the notify program, and goes to the terminal as the
// terminal's own notification where the terminal has said which one it
// shows.  Title and text reach both as UTF-8, every PC character as its
// glyph.  A host makes one, connects it to the PC's notifier and keeps
// it told what the terminal answers.
class HostNotifications : public machine::NotifyLine {
 public:
  using Write = std::function<void(std::string_view)>;

  HostNotifications(const machine::NotifySetting& setting, TerminalClues clues, Write toTerminal);

  // What to ask the terminal at the start: XTVERSION, when its answer may
  // choose the escape; empty otherwise.
  std::string startQuery() const;
  // The terminal's answer to XTVERSION.
  void versionReply(std::string_view text) { clues_.versionReply = std::string(text); }
  NotificationEscape escape() const { return notificationEscapeFor(clues_); }
  // Collects notify programs that have ended.
  void reap();
  // Notify programs started and not yet collected.
  size_t running() const { return command_ ? command_->running() : 0; }

  bool send(std::string_view title, std::string_view text) override;
  bool takeFailure() override;

 private:
  std::optional<NotifyCommand> command_;
  bool terminal_;
  TerminalClues clues_;
  Write write_;
  int notices_ = 0;
};

}  // namespace host::terminal
