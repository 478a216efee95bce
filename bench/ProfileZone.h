#pragma once
// Marks the measured part of a benchmark for callgrind: run it under
//   valgrind --tool=callgrind --instr-atstart=no build/release/bench_x
// and only the frames between Begin and End are counted, not the setup. Outside valgrind the
// calls do nothing.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define HD_PROFILE_BEGIN() CALLGRIND_START_INSTRUMENTATION
#define HD_PROFILE_END() CALLGRIND_STOP_INSTRUMENTATION
#else
#define HD_PROFILE_BEGIN() ((void)0)
#define HD_PROFILE_END() ((void)0)
#endif
