// Wall clock and local calendar time.
#include "host/calendar.h"

#include <ctime>

namespace host {

// Reads the system's real-time clock and splits a moment into local date fields.
int64_t wallClockSeconds() {
  timespec ts {};
  clock_gettime(CLOCK_REALTIME, &ts);
  return ts.tv_sec;
}

bool localCalendarTime(int64_t seconds, CalendarTime& out) {
  time_t t = static_cast<time_t>(seconds);
  tm parts {};
  if (!localtime_r(&t, &parts)) return false;
  // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
  out.year = parts.tm_year + 1900;
  out.month = parts.tm_mon + 1;
  out.day = parts.tm_mday;
  out.hour = parts.tm_hour;
  out.minute = parts.tm_min;
  out.second = parts.tm_sec;
  out.weekday = parts.tm_wday;
  return true;
}

}  // namespace host
