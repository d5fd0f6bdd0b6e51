// Free-format number reading for the annex blocks (internal to nad/): every
// block reads its values as white-space separated words, so line breaks do
// not matter, and the first value that cannot be read ends the block. A
// Nad_Scan latches that failure: once a read failed, every later read fails
// too and stores nothing, which keeps each reader a plain list of reads. A
// number that is not finite (nan, inf) never reads.
#pragma once

#include <cmath>
#include <cstdio>

#include "nad/nadmaterial.h"

namespace nad_internal {

struct Nad_Scan {
  FILE* f;
  bool ok = true;

  explicit Nad_Scan(FILE* file) : f(file) {}

  // The range every real of the block must lie in.
  double low = -HUGE_VAL, high = HUGE_VAL;

  // Reads one real into *x; false (nothing stored) after a failure.
  bool D(double* x) { return D(x, low, high); }
  // Reads one real within [lo, hi] into *x. A word that reads as a number
  // that is not finite or lies outside fails as a word that does not read:
  // the stream is put back before it, where the read error names its line.
  bool D(double* x, double lo, double hi) {
    double v;
    const long at = ok ? std::ftell(f) : -1;
    if (ok && std::fscanf(f, "%lf", &v) == 1) {
      if (std::isfinite(v) && v >= lo && v <= hi) {
        *x = v;
        return true;
      }
      if (at >= 0) std::fseek(f, at, SEEK_SET);
    }
    ok = false;
    return false;
  }
  // Reads one real into *x, at least kNadMaterialFactorMin when the set's
  // list names it a material partial factor (is_factor(set, x)).
  template <class Set>
  bool D(const Set* set, double* x, bool (*is_factor)(const Set*, const double*)) {
    return D(x, is_factor(set, x) ? kNadMaterialFactorMin : low, high);
  }
  // Reads one integer into *x; false (nothing stored) after a failure.
  bool I(int* x) {
    int v;
    if (ok && std::fscanf(f, "%d", &v) == 1) {
      *x = v;
      return true;
    }
    ok = false;
    return false;
  }
  // Reads n reals into x.
  bool D(double* x, int n) {
    for (int i = 0; i < n; ++i)
      if (!D(&x[i])) return false;
    return true;
  }
  // Reads one real and throws it away.
  bool Skip_D() {
    double v;
    return D(&v);
  }
  // Reads one integer and throws it away.
  bool Skip_I() {
    int v;
    return I(&v);
  }
  // Reads one white-space delimited word of at most 63 characters (a longer
  // word is read whole and cut) into buf of 64 bytes.
  bool Word(char (&buf)[64]) {
    if (ok && std::fscanf(f, "%63s", buf) == 1) {
      int c;
      while ((c = std::fgetc(f)) != EOF && c != ' ' && c != '\t' && c != '\n' && c != '\r') {
      }
      if (c != EOF) std::ungetc(c, f);
      return true;
    }
    ok = false;
    return false;
  }
};

}  // namespace nad_internal
