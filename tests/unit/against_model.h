// The run held to the model byte for byte: the script, the messages and
// the exit status, on a weight list in a file of the test's own.  The
// run is the one main() calls, in this process, with the name the
// program is started under as its first argument (the header holds it);
// a test may start the program another way.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "oracles/model.h"
#include "platform.h"
#include "run.h"
#include "test_files.h"
#include "time_zone.h"

namespace choicegen::testing {

class AgainstModel : public ::testing::Test {
protected:
    // How a run is started under a name, on the list at a path.
    using Start = std::function<model::Run(const std::string& name, const std::string& path)>;

    void SetUp() override {
        set_time_zone("UTC");  // the program's and the model's date alike
        path_ = file_name_of_its_own();
        ASSERT_NE(path_, "") << "no file for the list";
    }
    void TearDown() override { std::remove(path_.c_str()); }

    // Runs the program, started under name, on list; returns "" when it
    // wrote what the model writes and ended as it does, else where not.
    std::string difference(const std::string& list, const std::string& name, const Start& start = run_in_process) {
        if (std::FILE* file = std::fopen(path_.c_str(), "wb")) {
            std::fwrite(list.data(), 1, list.size(), file);
            std::fclose(file);
        }
        std::time_t before = std::time(nullptr);
        model::Run ran = start(name, path_);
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
    // As main() starts the run: standard output unbuffered, and on Windows
    // the arguments wide (the names here are ASCII).
    static model::Run run_in_process(const std::string& name, const std::string& path) {
        std::FILE* out = temporary_file();
        std::FILE* err = temporary_file();
        if (out == nullptr || err == nullptr) return {"", "no temporary file", -1};
        std::setvbuf(out, nullptr, _IONBF, 0);
        std::basic_string<ArgumentChar> program(name.begin(), name.end()), list(path.begin(), path.end());
        ArgumentChar* argv[] = {program.data(), list.data(), nullptr};
        int status = run(2, argv, out, err);
        model::Run ran{contents(out), contents(err), status};
        std::fclose(out);
        std::fclose(err);
        return ran;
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

    std::string path_;
};

}  // namespace choicegen::testing
