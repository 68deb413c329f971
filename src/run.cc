#include "run.h"

#include <cstring>
#include <ctime>

#include "choicegen.h"
#include "exit_status.h"
#include "reader.h"
#include "text_input.h"
#include "writer.h"

namespace choicegen {

namespace {

// A run's buffers, some 27 KB: static, off the stack.  Each run starts
// them anew.
TextInput input;
WeightList list;
ScriptOutput script;

}  // namespace

int run(int argc, ArgumentChar* const* argv, std::FILE* out, std::FILE* err) {
    // A caller may start the program with no arguments at all; with any,
    // argv[0] is the first.  (Linux from 5.18 gives such a program one
    // empty argument instead: a test calls run() with none.)
    const char* program = argc > 0 ? narrow_argument(argv, Shown::program) : "choicegen";
    if (argc < 2) {
        std::fprintf(err, "Usage: %s file\n", program);
        return EXIT_USAGE;
    }
    const char* path = narrow_argument(argv, Shown::list);
    std::FILE* file = open_weight_list(argv[1]);
    if (file == nullptr) {
        std::fprintf(err, "Can't open file `%s'.\n", path);
        return EXIT_OPEN_FAILED;
    }
    start_script(script, out);
    write_header(script, current_time(), program, path);
    int read_error = 0;
    ReadResult read = read_weight_list(file, input, list, read_error);
    std::fclose(file);
    if (read == ReadResult::failed) {
        // A script without the entries that could not be read would pass
        // for a whole one: only the header lines go out.
        finish_script(script);
        std::fprintf(err, "Can't read file `%s': %s.\n", path, std::strerror(read_error));
        return EXIT_READ_FAILED;
    }
    write_body(script, list);
    if (!finish_script(script)) {
        std::fprintf(err, "Can't write the choice script: %s.\n", std::strerror(script.error));
        return EXIT_WRITE_FAILED;
    }
    if (read == ReadResult::cut) {
        std::fprintf(err, "Weight list `%s' cut at %d entries.\n", path, static_cast<int>(MAX_ENTRIES));
        return EXIT_LIST_CUT;
    }
    return 0;
}

}  // namespace choicegen
