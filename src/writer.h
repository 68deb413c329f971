// The choice script writer: two header lines before the weight list is
// read, the assignment line and one threshold line per entry after.
#pragma once

#include <cstddef>
#include <cstdio>
#include <ctime>

#include "choicegen.h"

namespace choicegen {

// "Fri Jan 05 14:03:09 2007\n" and a zero.
constexpr std::size_t DATE_SIZE = 40;

// Writes the local date and time of t into out and returns the length;
// with no time (the conversion failed) each field is question marks.
std::size_t format_date(const std::tm* t, char* out);

void write_header(std::FILE* out, std::time_t start, const char* program, const char* path);
void write_body(std::FILE* out, const WeightList& list);

}  // namespace choicegen
