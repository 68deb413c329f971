// Setting the time zone that local time conversions in this process use.
#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

namespace choicegen::testing {

// zone is a POSIX TZ value: a name, an offset west of UTC, and for daylight
// saving time a second name and its rules ("EST5EDT,M3.2.0,M11.1.0").
// The Windows C library reads only a three-letter name, the offset and the
// second name, and applies the US rules of the year (from 2007: second
// Sunday of March to first Sunday of November, at 2 a.m.), so it is handed
// the zone without the rules: give it only zones whose rules are those.
inline void set_time_zone(const std::string& zone) {
#ifdef _WIN32
    _putenv_s("TZ", zone.substr(0, zone.find(',')).c_str());
    _tzset();
#elif defined(__wasi__)
    // The program's own conversion reads TZ each time (wasi-libc has no tzset).
    setenv("TZ", zone.c_str(), 1);
#else
    setenv("TZ", zone.c_str(), 1);
    tzset();
#endif
}

#ifdef _WIN32
// Wine's C library keeps the daylight saving rules of the first conversion
// in the process: made with no TZ, they are the system zone's, whatever
// zone is set later.  So a zone is set before any test runs.
inline const bool zone_set_before_any_conversion = (set_time_zone("UTC"), true);
#endif

}  // namespace choicegen::testing
