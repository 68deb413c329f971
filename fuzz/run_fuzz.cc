// Any bytes as a weight list, run through the program's own run() and
// held to the plain model of the tests: any difference in standard
// output, standard error or status is a finding.  The list is a file in
// memory that run() opens by its /proc path; its standard streams are
// files in memory too.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "oracles/model.h"
#include "run.h"

namespace {

// The run's standard output or standard error: a file in memory, written
// unbuffered as the program's standard output is (a memory stream would
// need its buffer).
struct Capture {
    std::FILE* stream;

    explicit Capture(int file) {
        if (ftruncate(file, 0) != 0 || lseek(file, 0, SEEK_SET) != 0) std::abort();
        stream = fdopen(dup(file), "w");
        if (stream == nullptr || std::setvbuf(stream, nullptr, _IONBF, 0) != 0) std::abort();
    }

    std::string taken(int file) {
        std::fclose(stream);
        std::string text(static_cast<std::size_t>(lseek(file, 0, SEEK_END)), '\0');
        if (pread(file, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) std::abort();
        return text;
    }
};

void report(const char* what, const std::string& program, const std::string& model) {
    std::fprintf(stderr, "%s differs:\n--- program\n%s\n--- model\n%s\n", what, program.c_str(), model.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int file = memfd_create("list", 0), out_file = memfd_create("out", 0), err_file = memfd_create("err", 0);
    static std::string path = "/proc/self/fd/" + std::to_string(file);
    if (file < 0 || ftruncate(file, 0) != 0 || pwrite(file, data, size, 0) != static_cast<ssize_t>(size)) std::abort();

    char program[] = "choicegen";
    std::string path_word = path;
    char* argv[] = {program, path_word.data(), nullptr};
    Capture out(out_file), err(err_file);
    std::time_t before = std::time(nullptr);
    int status = choicegen::run(2, argv, out.stream, err.stream);
    std::time_t after = std::time(nullptr);
    std::string out_text = out.taken(out_file), err_text = err.taken(err_file);

    std::string bytes(reinterpret_cast<const char*>(data), size);
    choicegen::model::Run model = choicegen::model::run(bytes, program, path, before);
    // The clock may have gone on to the next second during the run.
    if (out_text != model.out && after != before) model = choicegen::model::run(bytes, program, path, after);
    if (out_text != model.out) report("standard output", out_text, model.out);
    if (err_text != model.err) report("standard error", err_text, model.err);
    if (status != model.status) report("status", std::to_string(status), std::to_string(model.status));
    return 0;
}
