// The run held to the model byte for byte (against_model.h) on names
// made to reach its edges.  The name the program is started under is any
// word its caller gives (a shell's exec -a), and the header holds it, so
// its length moves every later line of the script.  The sweep calls the
// run that main() calls; the longest names start the built program
// itself.  The lists that walk the text rules are text_rules_test.cc's.
#include "against_model.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "oracles/model.h"
#include "test_files.h"
#include "writer.h"

extern char** environ;

// g++ tells of AddressSanitizer one way, clang++ another.
#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ADDRESS_SANITIZER
#endif
#endif

namespace choicegen {
namespace {

std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

using testing::AgainstModel;

// The built program started under name on the list at path, its standard
// output and error to files of its own.
model::Run run_program(const std::string& name, const std::string& path) {
    std::string out = testing::file_name_of_its_own(), err = testing::file_name_of_its_own();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_TRUNC, 0);
    std::string program = name, list = path;
    char* argv[] = {program.data(), list.data(), nullptr};
    pid_t child;
    int failed = posix_spawn(&child, CHOICEGEN_PROGRAM, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    model::Run ran{"", "could not start " CHOICEGEN_PROGRAM ": " + std::string(std::strerror(failed)), -1};
    if (failed == 0 && waitpid(child, &status, 0) == child) {
        int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        ran = {file_bytes(out), file_bytes(err), code};
    }
    std::remove(out.c_str());
    std::remove(err.c_str());
    return ran;
}

// The widest script: the longest name (a whole piece, the rest of its
// line the first entry), the longest texts, and every number 310 bytes
// (-10^308, each sum and each sum plus 1 or 2 the same).
std::string widest_list(int entries) {
    std::string list = std::string(101, 'n') + "-1e308 " + std::string(47, 't') + "\n";
    for (int i = 1; i < entries; ++i) list += "0 " + std::string(47, 't') + "\n";
    return list;
}

TEST_F(AgainstModel, NamesOfEveryLengthAcrossTheScriptBuffersEdge) {
    // Names a byte apart, from the one that puts the buffer's end a widest
    // line past the assignment line to the one that fills the buffer and
    // more: the header, the assignment line and a threshold line each meet
    // the buffer's end at every byte of their own, and then a name longer
    // than the buffer goes out by itself.
    const std::string list = widest_list(102);
    std::istringstream script(model::run(list, "p", path(), 0).out);
    std::vector<std::size_t> widths;
    for (std::string line; std::getline(script, line);) widths.push_back(line.size() + 1);
    ASSERT_EQ(widths.size(), 2 + 1 + 102u);
    std::size_t header = widths[0] + widths[1] - 1, assignment = widths[2], widest = widths[3];
    ASSERT_EQ(widest, 3 + 101 + 3 + 310 + 7 + 47 + 1 + 101 + 1 + 310 + 2);  // the longest there can be
    for (std::size_t length = SCRIPT_BUFFER_SIZE - header - assignment - widest; length <= SCRIPT_BUFFER_SIZE + 2;
         ++length) {
        std::string found = difference(list, std::string(length, 'p'));
        ASSERT_EQ(found, "") << "a name of " << length << " bytes";
    }
}

TEST_F(AgainstModel, TheBuiltProgramUnderLongNames) {
    // The program itself, started under names about the buffer's size and
    // past it, on the widest list and on one cut at the table's end.
    for (int entries : {102, 103}) {
        for (std::size_t length : {std::size_t{1}, SCRIPT_BUFFER_SIZE - 1, SCRIPT_BUFFER_SIZE, SCRIPT_BUFFER_SIZE + 1,
                                   3 * SCRIPT_BUFFER_SIZE}) {
            std::string found = difference(widest_list(entries), std::string(length, 'p'), run_program);
            EXPECT_EQ(found, "") << "a name of " << length << " bytes, " << entries << " entries";
        }
    }
}

TEST_F(AgainstModel, TheBuiltProgramUnderTheLongestNameLinuxPasses) {
#ifdef UNDER_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer's runtime fails as it starts under a name of 32 pages";
#endif
    // An argument of 32 pages, its zero included.
    const std::size_t longest = 32 * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) - 1;
    for (int entries : {102, 103}) {
        std::string found = difference(widest_list(entries), std::string(longest, 'p'), run_program);
        EXPECT_EQ(found, "") << entries << " entries";
    }
}

}  // namespace
}  // namespace choicegen
