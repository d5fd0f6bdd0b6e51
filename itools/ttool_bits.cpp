/*
 * Reads and changes single bits through one shared mask, and folds angles into one turn with fmod,
 * correcting negative remainders. Put_Bit hands its pointer on to Set_Bit or Clear_Bit, so flags
 * must not be null there either.
 */
#include "itools/ttool_bits.h"

#include <cassert>
#include <cmath>
#include <utility>

namespace {

// Worked on unsigned so that bit 31 needs no signed shift.
unsigned Mask_Of(unsigned bit) { return 1u << (bit % 32u); }

}  // namespace

int Test_Bit(int flags, unsigned bit) {
  return (static_cast<unsigned>(flags) & Mask_Of(bit)) != 0 ? 1 : 0;
}

int Set_Bit(int* flags, unsigned bit) {
  assert(flags != nullptr);
  *flags = static_cast<int>(static_cast<unsigned>(*flags) | Mask_Of(bit));
  return 1;
}

int Clear_Bit(int* flags, unsigned bit) {
  assert(flags != nullptr);
  *flags = static_cast<int>(static_cast<unsigned>(*flags) & ~Mask_Of(bit));
  return 1;
}

int Put_Bit(int on, int* flags, unsigned bit) {
  if (on != 0) {
    Set_Bit(flags, bit);
  } else {
    Clear_Bit(flags, bit);
  }
  return *flags;
}

double Normalize_Degrees_360(double angle) {
  double r = std::fmod(angle, 360.0);
  if (r < 0.0) r += 360.0;
  // A tiny negative remainder plus 360 rounds to 360 itself.
  if (r >= 360.0) r = 0.0;
  return r;
}

// Adding half a turn first moves the cut to -180: 190 becomes 370, the remainder is 10, and the
// result is -170.
double Normalize_Degrees_180(double angle) {
  double r = std::fmod(angle + 180.0, 360.0);
  if (r < 0.0) r += 360.0;
  if (r >= 360.0) r = 0.0;
  return r - 180.0;
}

void Exchange_Doubles(double* a, double* b) {
  assert(a != nullptr && b != nullptr);
  std::swap(*a, *b);
}
