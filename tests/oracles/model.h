// A deliberately plain model of the whole program, for the tests and the
// run fuzz target to hold the program to: the weight list taken whole
// into a std::string, each text rule written out as it reads, the number
// rules of the exact reference.  It shares no code with the program.
#pragma once

#include <ctime>
#include <string>

namespace choicegen::model {

struct Run {
    std::string out;  // standard output
    std::string err;  // standard error
    int status;
};

// The program started as `program path`, path naming a weight list that
// holds list, its clock reading start.  Reading never fails here.
Run run(const std::string& list, const std::string& program, const std::string& path, std::time_t start);

}  // namespace choicegen::model
