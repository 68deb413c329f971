// choicegen: turns a weight list into a choice script on standard output.
#include <cstdio>
#include <ctime>

#include "choicegen.h"
#include "platform.h"
#include "reader.h"
#include "writer.h"

namespace {

// The whole script normally fits, so it goes out in one write.
char output_buffer[1 << 16];

choicegen::WeightList list;

}  // namespace

int main(int argc, char** argv) {
    using namespace choicegen;
    // A caller may start the program with no words at all.
    const char* program = argc > 0 && argv[0] != nullptr ? argv[0] : "choicegen";
    if (argc < 2) {
        std::fprintf(stderr, "Usage: %s file\n", program);
        return EXIT_USAGE;
    }
    const char* path = argv[1];
    std::FILE* file = open_weight_list(path);
    if (file == nullptr) {
        std::fprintf(stderr, "Can't open file `%s'.\n", path);
        return EXIT_OPEN_FAILED;
    }
    std::setvbuf(stdout, output_buffer, _IOFBF, sizeof output_buffer);
    write_header(stdout, std::time(nullptr), program, path);
    ReadResult read = read_weight_list(file, list);
    std::fclose(file);
    if (read == ReadResult::failed) {
        // A script without the entries that could not be read would pass
        // for a whole one: none is written.
        std::fprintf(stderr, "Can't read file `%s'.\n", path);
        return EXIT_READ_FAILED;
    }
    write_body(stdout, list);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "Can't write the choice script.\n");
        return EXIT_WRITE_FAILED;
    }
    if (read == ReadResult::cut) {
        std::fprintf(stderr, "Weight list `%s' cut at %d entries.\n", path, static_cast<int>(MAX_ENTRIES));
        return EXIT_LIST_CUT;
    }
    return 0;
}
