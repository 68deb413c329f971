// Files for the unit tests, made from bytes and read back as bytes.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#ifdef _WIN32
#include <process.h>
#elif !defined(__wasi__)
#include <unistd.h>
#endif
#ifdef __wasi__
#include <cerrno>
#endif

namespace choicegen::testing {

// A new temporary file, open for reading and writing bytes.  Under Wine,
// tmpfile() fails now and then ("permission denied") while other
// processes make and delete files too, as the tests run side by side:
// there each file gets a name of its own in the working folder, and is
// deleted when closed.  WASI has no tmpfile(): each file is made in the
// working folder under a name no other test process holds (the first
// free one), and its name is removed at once.
inline std::FILE* temporary_file() {
#ifdef _WIN32
    static int count = 0;
    char name[64];
    std::snprintf(name, sizeof name, "choicegen-test-%d-%d.tmp", _getpid(), ++count);
    return std::fopen(name, "w+bD");
#elif defined(__wasi__)
    for (int count = 0;; ++count) {
        char name[64];
        std::snprintf(name, sizeof name, "choicegen-test-%d.tmp", count);
        std::FILE* file = std::fopen(name, "w+xb");
        if (file != nullptr) std::remove(name);
        if (file != nullptr || errno != EEXIST) return file;
    }
#else
    return std::tmpfile();
#endif
}

// The name of a new, empty file of the caller's own in the working
// folder, which the caller removes; "" when none could be made.  The
// tests run side by side: the name holds the process's id, or under WASI,
// which has none, it is the first one free, made exclusively.
inline std::string file_name_of_its_own() {
#ifdef __wasi__
    for (int count = 0;; ++count) {
        std::string name = "choicegen-test-file-" + std::to_string(count);
        if (std::FILE* file = std::fopen(name.c_str(), "wxb")) {
            std::fclose(file);
            return name;
        }
        if (errno != EEXIST) return "";
    }
#else
#ifdef _WIN32
    const int process = _getpid();
#else
    const int process = static_cast<int>(getpid());
#endif
    static int count = 0;
    std::string name = "choicegen-test-file-" + std::to_string(process) + "-" + std::to_string(++count);
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (file == nullptr) return "";
    std::fclose(file);
    return name;
#endif
}

// A temporary file holding bytes, positioned at its start.
inline std::FILE* file_holding(std::string_view bytes) {
    std::FILE* file = temporary_file();
    if (file != nullptr) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::rewind(file);
    }
    return file;
}

// Everything written to file so far.
inline std::string contents(std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    std::string bytes;
    char chunk[4096];
    while (std::size_t got = std::fread(chunk, 1, sizeof chunk, file)) bytes.append(chunk, got);
    return bytes;
}

}  // namespace choicegen::testing
