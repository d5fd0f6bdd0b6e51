// Edge coverage for libFuzzer from GCC's instrumentation. GCC marks every
// basic block with a call of __sanitizer_cov_trace_pc; libFuzzer counts
// only the counters of clang's instrumentation. This file turns each call
// into a hit of an 8-bit counter chosen by the caller's address and hands
// the counters to libFuzzer. Comparisons (trace-cmp) reach libFuzzer as
// they are. Built without instrumentation.
#include <cstddef>
#include <cstdint>

extern "C" void __sanitizer_cov_8bit_counters_init(uint8_t* start, uint8_t* stop);

namespace {

constexpr size_t kCounters = size_t{1} << 18;
alignas(64) uint8_t g_counters[kCounters];

__attribute__((constructor)) void Register_Counters() {
  __sanitizer_cov_8bit_counters_init(g_counters, g_counters + kCounters);
}

}  // namespace

extern "C" void __sanitizer_cov_trace_pc() {
  const auto pc = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
  ++g_counters[(pc ^ (pc >> 18)) & (kCounters - 1)];
}

// GCC also traces floating-point comparisons, which libFuzzer has no use for.
extern "C" void __sanitizer_cov_trace_cmpf(float, float) {}
extern "C" void __sanitizer_cov_trace_cmpd(double, double) {}
