// The wall clock and the calendar: dates for saved data, in seconds since
// 1 January 1970 (UTC), shown in the local time zone.
#pragma once

#include <cstdint>

namespace host {

int64_t wallClockSeconds();

struct CalendarTime {
  int32_t year = 1970, month = 1, day = 1;   // month 1 to 12, day 1 to 31
  int32_t hour = 0, minute = 0, second = 0;
  int32_t weekday = 4;                       // 0 Sunday to 6 Saturday
};

// The local date and time of a moment; false when it has none.
bool localCalendarTime(int64_t seconds, CalendarTime& out);

}  // namespace host
