// What differs between platforms, kept in one place.
#pragma once

#include <cstdio>

namespace choicegen {

// Opens the weight list for reading, as bytes: the text rules are the
// program's own, the same everywhere.  Null when it can't be opened or is
// a directory (which some systems open and only fail to read).
std::FILE* open_weight_list(const char* path);

}  // namespace choicegen
