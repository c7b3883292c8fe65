/*
 * Serves the date and time calls from one reading of the machine's clock. A set call changes its
 * own half of that reading and carries the other half over, so setting the date keeps the time of
 * day. Any other function number leaves the registers alone.
 */
#include "pc/dos/dos_date_time.h"

#include "dates/gregorian.h"
#include "pc/hardware/clock.h"
#include "pc/abi/registers.h"

namespace machine {

namespace {

constexpr uint8_t kAccepted = 0x00, kRefused = 0xFF;

}  // namespace

void dosDateTimeCall(Clock& clock, Registers& r) {
  DateTime now = clock.now();
  switch (r.ah()) {
    case 0x2A:
      r.cx = uint16_t(now.year);
      r.setDh(uint8_t(now.month));
      r.setDl(uint8_t(now.day));
      r.setAl(uint8_t(now.weekday));
      break;
    case 0x2B: {
      int year = r.cx, month = r.dh(), day = r.dl();
      // The month is checked before the day's upper end, so daysInMonth is asked only about months
      // 1 to 12.
      if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1 ||
          day > dates::daysInMonth(year, month)) {
        r.setAl(kRefused);
        break;
      }
      DateTime t = now;
      t.year = year;
      t.month = month;
      t.day = day;
      clock.setNow(Clock::compose(t));
      r.setAl(kAccepted);
      break;
    }
    case 0x2C:
      r.setCh(uint8_t(now.hour));
      r.setCl(uint8_t(now.minute));
      r.setDh(uint8_t(now.second));
      // Whole hundredths, rounded down: 987 ms gives 98, which function 2Dh would turn back into
      // 980 ms.
      r.setDl(uint8_t(now.millisecond / 10));
      break;
    case 0x2D: {
      int hour = r.ch(), minute = r.cl(), second = r.dh(), hundredths = r.dl();
      if (hour > 23 || minute > 59 || second > 59 || hundredths > 99) {
        r.setAl(kRefused);
        break;
      }
      DateTime t = now;
      t.hour = hour;
      t.minute = minute;
      t.second = second;
      t.millisecond = hundredths * 10;
      clock.setNow(Clock::compose(t));
      r.setAl(kAccepted);
      break;
    }
    default:
      break;
  }
}

}  // namespace machine
