// Built for the target and started by the configure (runs_here.cmake):
// whether this machine runs the target's programs.
#include <cstdio>

int main() { return std::puts("runs") < 0; }
