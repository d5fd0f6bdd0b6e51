// The system view's own bit patterns (load pictograms, support marks),
// written as rows of '#' (set) and '.' in the source; not for other folders.
#pragma once

#include <array>

template <int W, int H>
struct Pictogram {
  static constexpr int kWidth = W;
  static constexpr int kHeight = H;
  static constexpr int kBytes = (W + 7) / 8;
  std::array<unsigned char, kBytes * H> bits{};
  constexpr explicit Pictogram(const char* const (&rows)[H]) {
    for (int r = 0; r < H; ++r)
      for (int c = 0; c < W && rows[r][c]; ++c)
        if (rows[r][c] == '#') bits[r * kBytes + c / 8] |= static_cast<unsigned char>(0x80 >> (c % 8));
  }
};
