#pragma once

#include <cstddef>

// Live and peak heap bytes of the whole process, counted by replacing malloc and friends
// (glibc allows it). Linked into a benchmark, it measures what one decode holds at most.
namespace heapmeter {

std::ptrdiff_t live();
// Starts a new peak at the bytes live now; peak() is the most held since, above that start.
void resetPeak();
std::ptrdiff_t peak();

} // namespace heapmeter
