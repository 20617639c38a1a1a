#pragma once

#include <cstddef>

// Live and peak heap bytes of the whole process, counted by replacing malloc and friends
// (glibc allows it). Linked into a benchmark, it measures what one decode holds at most.
namespace heapmeter {

std::ptrdiff_t live();
// Starts a new peak at the bytes live now; peak() is the most held since, above that start.
void resetPeak();
std::ptrdiff_t peak();
// Counting costs time: a benchmark that times something may turn it off meanwhile (on at
// start). While off nothing is counted, and live() and peak() are no longer exact.
void setCounting(bool on);
// Blocks handed out so far (malloc, calloc, realloc and the aligned ones).
long long allocations();

} // namespace heapmeter
