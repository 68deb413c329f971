// The choice script writer: two header lines before the weight list is
// read, the assignment line and one threshold line per entry after.
#pragma once

#include <cstddef>
#include <cstdio>
#include <ctime>

#include "choicegen.h"

namespace choicegen {

// A date line such as "Fri Jan 05 14:03:09 2007\n" and a zero: 20
// characters before the year, which takes up to 11 (a sign and the 10
// digits of 1900 + an int tm_year), the newline and the zero.
constexpr std::size_t DATE_SIZE = 20 + 11 + 1 + 1;

// Writes the local date and time of t into out and returns the length;
// with no time (the conversion failed) each field is question marks.
std::size_t format_date(const std::tm* t, char* out);

// The choice script on its way to a file: gathered here and handed out a
// buffer at a time, so that most scripts go out in one write (a wide one
// takes several, and a command word longer than the buffer goes out by
// itself).
constexpr std::size_t SCRIPT_BUFFER_SIZE = 16384;

struct ScriptOutput {
    std::FILE* file;
    std::size_t pending;  // bytes gathered in buffer, not yet handed to file
    char buffer[SCRIPT_BUFFER_SIZE];
    int error;  // the system's reason (errno) from the first write that failed, 0 while none has
};

void start_script(ScriptOutput& script, std::FILE* file);
void write_header(ScriptOutput& script, std::time_t start, const char* program, const char* path);
void write_body(ScriptOutput& script, const WeightList& list);
// Hands the rest of the script to the file and flushes it.  Returns false
// when any of it could not be written; script.error then says why.
bool finish_script(ScriptOutput& script);

}  // namespace choicegen
