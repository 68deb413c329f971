#include "platform.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <sys/types.h>
#endif
#ifdef __wasi__
#include <wasi/api.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#endif

namespace choicegen {

#ifdef _WIN32

const char* narrow_argument(wchar_t* const* argv, Shown shown) {
    // A command line holds at most 32767 UTF-16 units; a code page takes
    // at most three bytes for one (UTF-8), and a zero ends the argument.
    static char narrow[2][3 * 32767 + 1];
    const int index = static_cast<int>(shown);
    char* out = narrow[index];
    if (WideCharToMultiByte(CP_ACP, 0, argv[index], -1, out, static_cast<int>(sizeof narrow[index]), nullptr,
                            nullptr) == 0)
        out[0] = '\0';
    return out;
}

std::FILE* open_weight_list(const wchar_t* argument) { return _wfopen(argument, L"rb"); }

int write_failure_reason() {
    // The C run-time has just set errno from the failed WriteFile's error:
    // Windows gives ERROR_NO_DATA for a pipe being closed, Wine
    // ERROR_PIPE_NOT_CONNECTED, and neither has an errno of its own.
    const DWORD error = GetLastError();
    const bool pipe_closed = error == ERROR_NO_DATA || error == ERROR_PIPE_NOT_CONNECTED || error == ERROR_BROKEN_PIPE;
    return errno == EINVAL && pipe_closed ? EPIPE : failure_reason();
}

#else

// A list of 2 GiB or more opens too (_FILE_OFFSET_BITS=64 on 32-bit glibc).
static_assert(sizeof(off_t) >= 8, "off_t must be 64 bits: larger lists would not open");

const char* narrow_argument(char* const* argv, Shown shown) { return argv[static_cast<int>(shown)]; }

int write_failure_reason() { return failure_reason(); }

std::FILE* open_weight_list(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    struct stat status;
    // fstat fails (EOVERFLOW) for a file whose size, block count or serial
    // number its struct can't hold, which the 64-bit file interface (off_t
    // as asserted above) rules out; should it fail, the file is opened as is.
    if (file != nullptr && fstat(fileno(file), &status) == 0 && S_ISDIR(status.st_mode)) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

#endif

#ifdef __wasi__

namespace {

// Seconds west of UTC in a POSIX zone's fixed form: a name (letters, or
// anything between < and >), then [+|-]hh[:mm[:ss]].  Rules for daylight
// saving time after it are not applied; a zone without an offset is UTC.
long seconds_west(const char* zone) {
    const char* p = zone;
    if (*p == '<') {
        while (*p != '\0' && *p++ != '>') {
        }
    } else {
        while (std::isalpha(static_cast<unsigned char>(*p))) ++p;
    }
    const long sign = *p == '-' ? -1 : 1;
    if (*p == '+' || *p == '-') ++p;
    long seconds = 0;
    for (long unit = 3600; unit >= 1; unit /= 60) {
        long field = 0;
        for (int digits = 0; digits < 2 && std::isdigit(static_cast<unsigned char>(*p)); ++digits)
            field = field * 10 + (*p++ - '0');
        seconds += field * unit;
        if (*p != ':') break;
        ++p;
    }
    return sign * seconds;
}

}  // namespace

std::time_t current_time() {
    __wasi_timestamp_t now = 0;
    if (__wasi_clock_time_get(__WASI_CLOCKID_REALTIME, 1, &now) != 0) return -1;
    const std::int64_t nanoseconds = static_cast<std::int64_t>(now);
    const std::int64_t second = 1000000000;
    return static_cast<std::time_t>(nanoseconds / second - (nanoseconds % second < 0 ? 1 : 0));
}

std::tm* local_time(std::time_t t) {
    const char* zone = std::getenv("TZ");
    std::time_t local = t - (zone != nullptr ? seconds_west(zone) : 0);
    return std::gmtime(&local);
}

#else

std::time_t current_time() { return std::time(nullptr); }

std::tm* local_time(std::time_t t) { return std::localtime(&t); }

#endif

}  // namespace choicegen
