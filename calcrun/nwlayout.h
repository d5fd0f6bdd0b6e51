// The component layouts of the cross-section verifications: which values a
// result of a verification kind carries, as pairs {block, index} of the
// verification library's blocks. Every layout begins with the 42 base
// components of an axis point (a single state: block 0; an envelope: the
// MIN block 2 and the MAX block 3), followed by the kind's own values
// (block 1 of a single state; the library's own-envelope blocks 4, 5 and
// 12, where a pair of block 12 packs two own components a and b into
// 65536 a + b).
//
//   Nw_Component, Objekt_Component_Layout, Own_Envelope_Value
#pragma once

#include <vector>

struct ExtremalMatrix;

struct Nw_Component {
  int block;
  int index;
  bool operator==(const Nw_Component&) const = default;
};

inline constexpr int kAchsComponents = 42;

// The layout of result type (6 single state; 7, 14, 15 envelopes; 8 the
// kind's own values only; others none) for the verification kind.
std::vector<Nw_Component> Objekt_Component_Layout(int type, int kind);

// An own envelope component of point i from the kind's own envelope (n x n
// MIN and MAX blocks, row k the state in which value k is extreme): block
// 4 the smallest and block 5 the largest value j over the states; block 12
// (65536 a + b) value a of the state in which value b is largest. 0 for a
// value the envelope does not have.
double Own_Envelope_Value(const ExtremalMatrix& own, int i, const Nw_Component& c);
