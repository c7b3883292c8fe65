#pragma once
#include <string>
#include <string_view>

#include "pc/bios/notify_setting.h"

namespace machine {

class Machine;
struct Registers;

// The host's end of the notification device: the notify program and the
// terminal the setting names (host/terminal connects one).
class NotifyLine {
 public:
  virtual ~NotifyLine() = default;
  // Passes a notice on, title and text as the PC has them (code page
  // 437); false when it could not be (the program is missing).
  virtual bool send(std::string_view title, std::string_view text) = 0;
  // Whether a notice passed on earlier has failed since the last call
  // (its program ended with a failure).
  virtual bool takeFailure() = 0;
};

// The notification device of the simulated PC and its service
// (notify_service.h): a program puts a notice's title and text into it
// and sends it; the device hands it to the host's end, if the setting
// connects one.  It never waits for what the host does with it.
class Notifier {
 public:
  Notifier(Machine& m, NotifySetting s);
  Notifier(const Notifier&) = delete;
  Notifier& operator=(const Notifier&) = delete;

  void install();
  void service(Registers& r);

  const NotifySetting& setting() const { return setting_; }
  // nullptr: notices go nowhere.
  void connect(NotifyLine* line) { line_ = line; }

  // Notices sent so far, and the last one, whatever they reached.
  int noticesSent() const { return sent_; }
  const std::string& lastTitle() const { return lastTitle_; }
  const std::string& lastText() const { return lastText_; }

 private:
  bool send();

  Machine& m_;
  NotifySetting setting_;
  NotifyLine* line_ = nullptr;
  std::string title_, text_;
  int sent_ = 0;
  std::string lastTitle_, lastText_;
};

}  // namespace machine
