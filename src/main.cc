// choicegen: turns a weight list into a choice script on standard output.
#include <cstdio>

#include "run.h"

// On Windows the arguments come from the wide command line (wmain): the
// list opened is then the very first argument, whatever its characters.
#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
#else
int main(int argc, char** argv) {
#endif
    // The script gathers its own bytes: a second buffer would only copy them.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    return choicegen::run(argc, argv, stdout, stderr);
}
