// choicegen: turns a weight list into a choice script on standard output.
#include <cstdio>
#include <cstring>
#include <ctime>

#include "choicegen.h"
#include "platform.h"
#include "reader.h"
#include "writer.h"

namespace {

choicegen::WeightList list;
choicegen::Script script;

}  // namespace

// On Windows the words come from the wide command line (wmain): the list
// opened is then the very word that is the first argument, whatever its
// characters.
#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
#else
int main(int argc, char** argv) {
#endif
    using namespace choicegen;
    // A caller may start the program with no words at all; with any,
    // argv[0] is the first.  (Linux from 5.18 gives such a program one
    // empty word instead, so no test here reaches the name below.)
    const char* program = argc > 0 ? narrow_word(argv, 0) : "choicegen";
    if (argc < 2) {
        std::fprintf(stderr, "Usage: %s file\n", program);
        return EXIT_USAGE;
    }
    const char* path = narrow_word(argv, 1);
    std::FILE* file = open_weight_list(argv[1]);
    if (file == nullptr) {
        std::fprintf(stderr, "Can't open file `%s'.\n", path);
        return EXIT_OPEN_FAILED;
    }
    // The script gathers its own bytes: a second buffer would only copy them.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    start_script(script, stdout);
    write_header(script, std::time(nullptr), program, path);
    int read_error = 0;
    ReadResult read = read_weight_list(file, list, read_error);
    std::fclose(file);
    if (read == ReadResult::failed) {
        // A script without the entries that could not be read would pass
        // for a whole one: only the header lines go out.
        finish_script(script);
        std::fprintf(stderr, "Can't read file `%s': %s.\n", path, std::strerror(read_error));
        return EXIT_READ_FAILED;
    }
    write_body(script, list);
    if (!finish_script(script)) {
        std::fprintf(stderr, "Can't write the choice script: %s.\n", std::strerror(script.error));
        return EXIT_WRITE_FAILED;
    }
    if (read == ReadResult::cut) {
        std::fprintf(stderr, "Weight list `%s' cut at %d entries.\n", path, static_cast<int>(MAX_ENTRIES));
        return EXIT_LIST_CUT;
    }
    return 0;
}
