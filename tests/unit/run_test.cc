// The run as a function: what only a caller in the same process sees.  A
// process starts with no arguments only where its parent asks for it
// (Linux from 5.18 gives it one empty argument instead); and a run that
// leaves a file open, or a failure behind it, passes any single run of
// the program but not the runs of a fuzzer or a test.
#include "run.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "exit_status.h"
#include "test_files.h"

namespace choicegen {
namespace {

int open_files() {
    int count = 0;
    if (DIR* folder = opendir("/proc/self/fd")) {
        while (readdir(folder) != nullptr) ++count;
        closedir(folder);
    }
    return count;
}

struct Ran {
    std::string out, err;
    int status;
};

Ran run_with(std::initializer_list<const char*> words) {
    std::FILE* out = testing::temporary_file();
    std::FILE* err = testing::temporary_file();
    std::vector<std::string> kept(words.begin(), words.end());
    std::vector<char*> argv;
    for (std::string& word : kept) argv.push_back(word.data());
    argv.push_back(nullptr);
    int status = run(static_cast<int>(kept.size()), argv.data(), out, err);
    Ran ran{testing::contents(out), testing::contents(err), status};
    std::fclose(out);
    std::fclose(err);
    return ran;
}

// A weight list of one entry, in a file of the test's own.
std::string one_entry_list() {
    std::string path = ::testing::TempDir() + "choicegen-run-test.txt";
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fputs("v\n1 t\n", file);
        std::fclose(file);
    }
    return path;
}

TEST(Run, NoArgumentsAtAll) {
    Ran ran = run_with({});
    EXPECT_EQ(ran.status, EXIT_USAGE);
    EXPECT_EQ(ran.out, "");
    EXPECT_EQ(ran.err, "Usage: choicegen file\n");
}

TEST(Run, LeavesNoFileOpen) {
    std::string list = one_entry_list();
    // A list, a folder, a file that fails as it is read, none at all.
    for (std::string path : {list, ::testing::TempDir(), std::string("/proc/self/mem"), list + ".missing"}) {
        int before = open_files();
        run_with({"choicegen", path.c_str()});
        EXPECT_EQ(open_files(), before) << path;
    }
    std::remove(list.c_str());
}

TEST(Run, ARunAfterAFailedReadStartsAnew) {
    Ran failed = run_with({"choicegen", "/proc/self/mem"});
    ASSERT_EQ(failed.status, EXIT_READ_FAILED);
    std::string list = one_entry_list();
    Ran ran = run_with({"choicegen", list.c_str()});
    EXPECT_EQ(ran.status, 0);
    EXPECT_EQ(ran.err, "");
    EXPECT_NE(ran.out.find("\nv = \\rr1\nif v < 2 then \"t;v=3\"\n"), std::string::npos) << ran.out;
    std::remove(list.c_str());
}

}  // namespace
}  // namespace choicegen
