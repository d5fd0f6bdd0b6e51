// Support variants of a fire verification (thin: the pile program never
// switches the fire design on). For a member with intermediate supports
// every load collective is computed once per variant; in variant j the
// support at the (j + 1)-th position also clamps the member against
// rotation. Collectives are renumbered so that each copy carries its
// variant, and decoded back afterwards.
//
//   Brandfall_Lager, Brandfall_Varianten, Build_Brandfall_Varianten
//   Brandfall_Nummernfaktor, Encode_Brandfall_Number, Decode_Brandfall_Numbers
//   Print_Brandfall_System
#pragma once

#include <cstdio>
#include <vector>

// A chain element's support condition: whether it has one, and its seven
// values (< 0 rigid, 0 free, > 0 spring): X, Y, Z, rotations about X, Y, Z,
// warping.
struct Brandfall_Lager {
  int has_record = 0;
  double values[7] = {};
};

struct Brandfall_Varianten {
  std::vector<Brandfall_Lager> saved;   // the supports as they were
  std::vector<int> positions;           // chain indices of the qualifying supports (at most 26)
  std::vector<std::vector<Brandfall_Lager>> variants;  // empty with fewer than 2 positions
};

// The positions: elements after the first with a support whose two
// horizontal values are non-zero; the variant tables when there are at
// least two. The number of variants (0 when none are built).
int Build_Brandfall_Varianten(const std::vector<Brandfall_Lager>& supports, int last_unchanged,
                              Brandfall_Varianten* out);

// The number factor: the power of ten above the total number of
// collectives of all fire verifications, so that every running index
// decodes (0 without collectives).
int Brandfall_Nummernfaktor(int total_count);
// (base + l + old x factor) x 100 + variant.
int Encode_Brandfall_Number(int index, int old_number, int factor, int variant);
// Decodes a verification's collective numbers in place: the old number,
// -1 for a variant copy of the collective before it, -2 for a copy of a
// group-generated collective (its index equals group_index).
void Decode_Brandfall_Numbers(std::vector<int>& numbers, int factor, int group_index);

// The changed system of variant j. 1, 0 without file or variant.
int Print_Brandfall_System(FILE* file, const Brandfall_Varianten* v, int j);
