// The fuzz target's model against what the suite holds the program to:
// a finding of the fuzzer must be the program's fault, not the model's.
#include "model.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace choicegen {
namespace {

std::string file_bytes(const std::filesystem::path& path, const std::string& otherwise = "") {
    std::ifstream in(path, std::ios::binary);
    if (!in) return otherwise;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The overview's run (tests/e2e/golden/overview.*) with its header lines.
TEST(Model, OverviewRunWithItsHeader) {
    setenv("TZ", "UTC", 1);
    std::filesystem::path golden = CHOICEGEN_GOLDEN_DIR;
    std::string body = file_bytes(golden / "overview.out");
    ASSERT_FALSE(body.empty());
    model::Run run = model::run(file_bytes(golden / "overview.list"), "prog", "list.txt", 1168005789);
    EXPECT_EQ(run.out, "%% Generated Fri Jan 05 14:03:09 2007\n%% with command line: prog list.txt\n" + body);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

TEST(Model, GoldenFiles) {
    int lists = 0;
    for (const auto& entry : std::filesystem::directory_iterator(CHOICEGEN_GOLDEN_DIR)) {
        std::filesystem::path path = entry.path();
        if (path.extension() != ".list") continue;
        ++lists;
        std::string name = path.filename().string();
        model::Run run = model::run(file_bytes(path), "choicegen", name, 0);
        std::size_t body = run.out.find('\n', run.out.find('\n') + 1) + 1;  // after the two header lines
        EXPECT_EQ(run.out.substr(body), file_bytes(path.replace_extension(".out"))) << name;
        EXPECT_EQ(run.err, file_bytes(path.replace_extension(".err"))) << name;
        EXPECT_EQ(run.status, std::atoi(file_bytes(path.replace_extension(".status"), "0").c_str())) << name;
    }
    EXPECT_GT(lists, 0) << "no golden list in " << CHOICEGEN_GOLDEN_DIR;
}

}  // namespace
}  // namespace choicegen
