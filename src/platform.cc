#include "platform.h"

#ifdef _WIN32
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>
#include <stdlib.h>
#else
#include <sys/stat.h>
#include <sys/types.h>
#endif

namespace choicegen {

#ifdef _WIN32

std::FILE* open_weight_list(const char* path, int argument_index) {
    // The wide command line, split by the rules the C run-time splits
    // the narrow one by: when it gives as many arguments, the one at
    // argument_index is the wide form of path.  Should the two ever
    // disagree, path is opened as it is.
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::FILE* file = arguments != nullptr && count == __argc
                          ? _wfopen(arguments[argument_index], L"rb")
                          : std::fopen(path, "rb");
    LocalFree(arguments);
    return file;
}

#else

// A list of 2 GiB or more opens too (_FILE_OFFSET_BITS=64 on 32-bit glibc).
static_assert(sizeof(off_t) >= 8, "off_t must be 64 bits: larger lists would not open");

std::FILE* open_weight_list(const char* path, int) {
    std::FILE* file = std::fopen(path, "rb");
    struct stat status;
    // fstat of a stream just opened fails only for an offset beyond off_t,
    // which the assertion above rules out: the file is then opened as is.
    if (file != nullptr && fstat(fileno(file), &status) == 0 && S_ISDIR(status.st_mode)) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

#endif

}  // namespace choicegen
