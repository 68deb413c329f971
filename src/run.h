// The whole run of the program, from its command line to its exit status.
#pragma once

#include <cstdio>

#include "platform.h"

namespace choicegen {

// Writes the choice script of the weight list that argv[1] names to out,
// tells on err why it could not, and returns the exit status.  argc and
// argv are the command line as main (wmain on Windows) is given it.
int run(int argc, ArgumentChar* const* argv, std::FILE* out, std::FILE* err);

}  // namespace choicegen
