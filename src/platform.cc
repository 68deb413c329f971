#include "platform.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace choicegen {

std::FILE* open_weight_list(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
#ifndef _WIN32
    struct stat status;
    if (file != nullptr && fstat(fileno(file), &status) == 0 && S_ISDIR(status.st_mode)) {
        std::fclose(file);
        return nullptr;
    }
#endif
    return file;
}

}  // namespace choicegen
