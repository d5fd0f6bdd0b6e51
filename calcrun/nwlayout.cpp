/*
 * Lists which {block, index} pairs a verification result carries and reads single own values out
 * of an envelope matrix. A static table holds, per group of kinds, the own values as runs, once
 * for a single state and once for an envelope. The layout function looks up the kind's row and
 * puts the base components in front of it. Pairs come out in table order, so reordering the runs
 * changes the layout.
 */
#include "calcrun/nwlayout.h"

#include <initializer_list>

#include "calcrun/clcprep.h"
#include "tarvextr/actions/extrmat.h"

namespace {

using Pairs = std::vector<Nw_Component>;

// {block, first..last}
struct Run {
  int block, first, last;
};

// Both ends of a run count: {4, 11, 17} gives seven pairs and {1, 4, 4} gives one. Runs are
// appended as written, neither sorted nor merged.
Pairs Of(std::initializer_list<Run> runs) {
  Pairs p;
  for (const Run& r : runs)
    for (int i = r.first; i <= r.last; ++i) p.push_back({r.block, i});
  return p;
}

// Own_Envelope_Value splits this again with / and %, so b must stay within 0..65535. Packed(20,
// 17) is 1310737, which splits into value 20 and row 17.
constexpr int Packed(int a, int b) { return 65536 * a + b; }

struct Kind_Layout {
  std::vector<int> kinds;
  Pairs single;
  Pairs envelope;
};

// Built on the first call and kept until the program ends, so the pointers Row_Of returns into it
// stay valid.
const std::vector<Kind_Layout>& Table() {
  static const std::vector<Kind_Layout> table = {
      {{1, 9}, Of({{1, 0, 23}}), Of({{5, 0, 23}})},
      {{2}, Of({{1, 0, 13}}), Of({{5, 0, 13}})},
      {{7, 8, 37, 38, 47, 48, 67, 68, 72, 82}, Of({{1, 0, 20}}), Of({{5, 0, 10}, {4, 11, 17}, {5, 12, 20}})},
      {{11, 12, 211, 212},
       Of({{1, 0, 0}, {1, 1, 1}, {1, 4, 4}, {1, 2, 2}, {1, 3, 3}, {1, 5, 9}}),
       Of({{4, 0, 0}, {5, 1, 1}, {5, 4, 4}, {5, 2, 2}, {5, 3, 3}, {5, 5, 9}})},
      {{31, 39, 41, 49, 51, 61, 69, 71, 81},
       Of({{1, 0, 27}}),
       Of({{5, 0, 19},
           {12, Packed(20, 17), Packed(20, 17)},
           {12, Packed(21, 17), Packed(21, 17)},
           {12, Packed(22, 17), Packed(22, 17)},
           {5, 23, 23},
           {12, Packed(24, 18), Packed(24, 18)},
           {12, Packed(25, 18), Packed(25, 18)},
           {4, 26, 26},
           {5, 26, 27}})},
      {{32, 42, 62}, Of({{1, 0, 16}}), Of({{5, 0, 13}, {4, 14, 16}})},
      {{33, 43, 63}, Of({{1, 0, 26}}), Of({{5, 0, 14}, {4, 15, 18}, {5, 19, 26}})},
      {{34, 44, 64}, Of({{1, 0, 18}}), Of({{5, 0, 10}, {4, 11, 14}, {5, 15, 18}})},
      {{121, 125, 124}, Of({{1, 0, 8}}), Of({{5, 0, 0}, {12, Packed(1, 0), Packed(1, 0)}, {4, 2, 2}, {5, 3, 8}})},
      {{122},
       Of({{1, 0, 10}}),
       Of({{5, 0, 0}, {4, 1, 1}, {5, 1, 2}, {4, 3, 3}, {5, 3, 4}, {4, 5, 5}, {5, 5, 6}, {4, 7, 7}, {5, 7, 10}})},
      {{123}, Of({{1, 0, 8}}), Of({{5, 0, 0}, {4, 1, 1}, {5, 1, 1}, {4, 2, 3}, {5, 3, 3}, {4, 4, 4}, {5, 5, 8}})},
      {{222},
       Of({{1, 0, 16}}),
       Of({{5, 0, 0}, {4, 1, 1}, {5, 1, 2}, {4, 3, 3}, {5, 3, 4}, {4, 5, 5}, {5, 5, 6}, {4, 7, 7}, {5, 7, 8},
           {4, 9, 9}, {5, 9, 10}, {4, 11, 11}, {5, 11, 16}})},
  };
  return table;
}

// The kind's row; null for a kind with no own values.
const Kind_Layout* Row_Of(int kind) {
  // The timber kinds go through the kinds' mapping first (221 -> 121 ...).
  if ((kind >= 121 && kind <= 125) || kind == 221 || kind == 222 || kind == 224 || kind == 225)
    kind = Normalize_Nachweistyp(kind);
  for (const Kind_Layout& row : Table())
    for (int k : row.kinds)
      if (k == kind) return &row;
  return nullptr;
}

}  // namespace

std::vector<Nw_Component> Objekt_Component_Layout(int type, int kind) {
  // A null row leaves just the base components: 42 pairs for type 6, 84 for an envelope.
  const Kind_Layout* row = Row_Of(kind);
  Pairs out;
  switch (type) {
    case 6:
      for (int k = 0; k < kAchsComponents; ++k) out.push_back({0, k});
      if (row) out.insert(out.end(), row->single.begin(), row->single.end());
      break;
    case 7:
    case 14:
    case 15:
      // All of the MIN block precedes the MAX block, so {3, 0} stands at position 42 and the own
      // values start at 84.
      for (int b : {2, 3})
        for (int k = 0; k < kAchsComponents; ++k) out.push_back({b, k});
      if (row) out.insert(out.end(), row->envelope.begin(), row->envelope.end());
      break;
    case 8:
      for (int k = 0; k <= 14; ++k) out.push_back({1, k});
      break;
    default:
      break;
  }
  return out;
}

double Own_Envelope_Value(const ExtremalMatrix& own, int i, const Nw_Component& c) {
  const int n = own.components;
  int row = c.index, value = c.index;
  if (c.block == 12) row = c.index % 65536, value = c.index / 65536;
  // A negative index also ends here, because % and / keep its sign and make row or value negative.
  if ((c.block != 4 && c.block != 5 && c.block != 12) || row < 0 || row >= n || value < 0 || value >= n) return 0.0;
  const double* block = c.block == 4 ? Get_Extremal_Min_Rows(&own, i) : Get_Extremal_Max_Rows(&own, i);
  return block ? block[row * n + value] : 0.0;
}
