// The run held to the model byte for byte, on lists and names made to
// reach its edges: the script, the messages and the exit status.  The
// name the program is started under is any word its caller gives (a
// shell's exec -a), and the header holds it, so its length moves every
// later line of the script.  The sweeps call the run that main() calls,
// with the name as the first argument; the longest names start the built
// program itself.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "oracles/model.h"
#include "run.h"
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

// A folder of the test's own, with the weight list in it.
class AgainstModel : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);  // the program's and the model's date alike
        std::string name = ::testing::TempDir() + "choicegen-XXXXXX";
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        folder_ = name;
        path_ = folder_ + "/list.txt";
    }
    void TearDown() override {
        for (const char* file : {"/list.txt", "/out", "/err"}) unlink((folder_ + file).c_str());
        rmdir(folder_.c_str());
    }

    enum class How { in_process, program };

    // Runs the program, started under name, on list; returns "" when it
    // wrote what the model writes and ended as it does, else where not.
    std::string difference(const std::string& list, const std::string& name, How how = How::in_process) {
        std::ofstream(path_, std::ios::binary) << list;
        std::time_t before = std::time(nullptr);
        model::Run ran = how == How::program ? run_program(name) : run_in_process(name);
        std::time_t after = std::time(nullptr);
        model::Run expected = model::run(list, name, path_, before);
        // The clock may have gone on to the next second during the run.
        if (ran.out != expected.out && after != before) expected = model::run(list, name, path_, after);
        std::string found = first_difference("standard output", ran.out, expected.out) +
                            first_difference("standard error", ran.err, expected.err);
        if (ran.status != expected.status) {
            found += "status " + std::to_string(ran.status) + ", not " + std::to_string(expected.status) + "\n";
        }
        return found;
    }

    // Each line of lines an item of a list under the name line, as many
    // in a list as it holds: each list run as above.
    void expect_items_as_model(const std::string& name_line, const std::vector<std::string>& lines) {
        std::string list = name_line, last;
        for (const std::string& line : lines) {
            if (model::run(list + line, "choicegen", path_, 0).status != 0) {
                ASSERT_EQ(difference(list, "choicegen"), "") << "the list after\n" << last;
                list = name_line;
            }
            list += line;
            last = line;
        }
        ASSERT_EQ(difference(list, "choicegen"), "") << "the list ending with\n" << last;
    }

    const std::string& path() const { return path_; }

private:
    // As main() starts the run: standard output unbuffered.
    model::Run run_in_process(const std::string& name) {
        std::FILE* out = testing::temporary_file();
        std::FILE* err = testing::temporary_file();
        if (out == nullptr || err == nullptr) return {"", "no temporary file", -1};
        std::setvbuf(out, nullptr, _IONBF, 0);
        std::string program = name, path = path_;
        char* argv[] = {program.data(), path.data(), nullptr};
        int status = run(2, argv, out, err);
        model::Run ran{testing::contents(out), testing::contents(err), status};
        std::fclose(out);
        std::fclose(err);
        return ran;
    }

    model::Run run_program(const std::string& name) {
        std::string out = folder_ + "/out", err = folder_ + "/err";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::string program = name, path = path_;
        char* argv[] = {program.data(), path.data(), nullptr};
        pid_t child;
        int failed = posix_spawn(&child, CHOICEGEN_PROGRAM, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        if (failed != 0 || waitpid(child, &status, 0) != child) {
            return {"", "could not start " CHOICEGEN_PROGRAM ": " + std::string(std::strerror(failed)), -1};
        }
        int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return {file_bytes(out), file_bytes(err), code};
    }

    static std::string first_difference(const char* what, const std::string& got, const std::string& expected) {
        if (got == expected) return "";
        std::size_t at = 0;
        while (at < got.size() && at < expected.size() && got[at] == expected[at]) ++at;
        std::size_t from = at < 40 ? 0 : at - 40;
        return std::string(what) + " differs at byte " + std::to_string(at) + " of " + std::to_string(got.size()) +
               " (the model's " + std::to_string(expected.size()) + "): ..." + got.substr(from, 80) +
               "\n  the model: ..." + expected.substr(from, 80) + "\n";
    }

    std::string folder_, path_;
};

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
            std::string found = difference(widest_list(entries), std::string(length, 'p'), How::program);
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
        std::string found = difference(widest_list(entries), std::string(longest, 'p'), How::program);
        EXPECT_EQ(found, "") << entries << " entries";
    }
}

TEST_F(AgainstModel, EveryAlternativeOfTheTextRules) {
    // The name: the first word after any white space, up to the next.
    for (std::string name_line :
         {"", "\n", "v\n", " \t\v\f\rv\n", "v w\n", "v\tw\n", "v\rw\n", "v\r\n", "  v  \n", "v"}) {
        ASSERT_EQ(difference(name_line + "1 t\n", "choicegen"), "") << name_line;
    }
    // A zero byte is a byte of the name like any other.
    ASSERT_EQ(difference(std::string("v\0w\n1 t\n", 8), "choicegen"), "");
    for (std::size_t length : {100, 101, 102, 202}) {
        std::string name_line = std::string(length, 'n') + "\n";
        ASSERT_EQ(difference(name_line + "1 t\n", "choicegen"), "") << length;
        ASSERT_EQ(difference(" " + name_line + "1 t\n", "choicegen"), "") << length;
    }

    // An item: white space or none, a word (a number or not), spaces and
    // tabs or none, a text, and a line's end; each with each.
    std::vector<std::string> lines;
    for (const char* lead : {"", " ", "  ", "\t", " \t", "\t "}) {
        for (const char* word : {"", "5", "-2.5e1", "+.5E+1", "5x", "x", "5\t5", "\r"}) {
            for (const char* gap : {"", " ", "  ", "\t", " \t ", "\t "}) {
                for (std::string text : {"", "t", "t u", "t\tu", "t ", "\"q\";", "t\r"}) {
                    for (const char* end : {"\n", "\r\n", "\r\r\n"})
                        lines.push_back(lead + (word + (gap + text)) + end);
                }
            }
        }
    }
    // Texts of every length about the field's size, and lines about a
    // piece's: every piece after the first is an entry of its own, and
    // the one after a line's first 101 characters begins with a number
    // right at its first byte.
    for (std::size_t length = 40; length <= 100; ++length) {
        lines.push_back("1 " + std::string(length, 't') + "\n");
        lines.push_back(" 1 " + std::string(length, 't') + "\r\n");
    }
    for (std::size_t length = 96; length <= 104; ++length) {
        lines.push_back(std::string(length, 'x') + "7 seven\n");
        lines.push_back(std::string(length, ' ') + "7 seven\n");
        lines.push_back("1 " + std::string(length, 't') + "-1.5e2 t\n");
        lines.push_back(std::string(length - 1, 'x') + "\r\n");
    }
    expect_items_as_model("v\n", lines);
    // A last line without its newline loses its last character.
    for (const char* last : {"1 ab", "1 a", "1 ", "1", " 1 ab", "1 ab\r"}) {
        ASSERT_EQ(difference("v\n2 t\n" + std::string(last), "choicegen"), "") << last;
    }
}

TEST_F(AgainstModel, RunsOfEachByteThatNeedsARuleAtEveryAlignment) {
    // The reader looks at eight bytes at a time while none needs a rule:
    // runs of each such byte, and of the bytes beside them in value, of
    // every length up to two words, at every offset from a piece's
    // start and up to its end.
    std::vector<std::string> lines;
    for (char c : {'\n', '\r', '\0', '\x19', '\x1b', '\t'}) {
        for (std::size_t length = 1; length <= 16; ++length) {
            for (std::size_t offset = 0; offset <= 100; offset += offset == 15 ? 70 : 1) {
                lines.push_back("1 " + std::string(offset, 'a') + std::string(length, c) + "z\n");
            }
        }
    }
    // And among bytes of 128 and above, whose top bit the test reads
    // too: lines of them with such a byte at each place of the first
    // words, where the scan of a piece begins.
    for (char c : {'\n', '\r', '\0', '\x19', '\x1b', '\t'}) {
        for (std::size_t offset = 0; offset <= 16; ++offset) {
            lines.push_back(std::string(offset, '\xe9') + c + std::string(16, '\x80') + "\n");
        }
    }
    expect_items_as_model("v\n", lines);
    // Byte 26 ends the list, wherever it stands.
    for (std::size_t length = 1; length <= 16; ++length) {
        for (std::size_t offset = 0; offset <= 100; offset += offset == 15 ? 70 : 1) {
            std::string list = "v\n1 " + std::string(offset, 'a') + std::string(length, '\x1a') + "z\n2 t\n";
            ASSERT_EQ(difference(list, "choicegen"), "") << length << " at " << offset;
        }
    }
}

}  // namespace
}  // namespace choicegen
