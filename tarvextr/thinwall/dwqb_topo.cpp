// Winged-edge topology: the lines at every node in angular order, the faces
// walked with the face on the left, closed cells and outer faces, parts, and
// Euler's check.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "tarvextr/thinwall/dwqb_internal.h"

using namespace dwqb_internal;

namespace {

// The low four bits of a walk code hold one side bit and one turn bit. Bits 0x20 and 0x10 above
// them record whether the walk set out on the left or the right side of its first line. So 0x29
// means left, clockwise, begun on the left, and 0x16 means right, counter-clockwise, begun on the
// right.
constexpr uint32_t kSideLeft = 0x1, kSideRight = 0x2, kTurnCcw = 0x4, kTurnCw = 0x8;
constexpr uint32_t kCell = 0x10000, kOuter = 0x20000;

// Direction in which the line leaves the node, in radians from 0 up to 2π. On an arc the end
// tangents deviate from the chord by half_angle, in opposite senses: direction 0 with half_angle
// 0.5 gives 0.5 at the start and π − 0.5 at the end.
double Outgoing_Angle(const DWQB_Line* l, bool at_start) {
  const double two_pi = 2.0 * std::numbers::pi;
  double a = at_start ? l->outline.direction + l->outline.half_angle
                      : l->outline.direction + std::numbers::pi - l->outline.half_angle;
  a = std::fmod(a, two_pi);
  // fmod keeps the sign of its argument, so −π/2 has to be lifted to 3π/2 or the line would sort
  // ahead of one at angle 0.
  if (a < 0) a += two_pi;
  return a;
}

void Order_Node(DWQB_Node* node) {
  struct Item {
    DWQB_Line* line;
    double angle;
    bool at_start;
  };
  Item items[kDwqbMaxArray];
  int n = 0;
  for (DWQB_Line* l = Dwqb_Ctx().line_head; l && n < kDwqbMaxArray; l = l->next) {
    // A line is linked at most 100 times at one node; further lines stay unlinked.
    if (l->start == node) items[n++] = {l, Outgoing_Angle(l, true), true};
    else if (l->end == node) items[n++] = {l, Outgoing_Angle(l, false), false};
  }
  // Lines leaving at the same angle keep their order in the line list, so the links are
  // reproducible.
  std::stable_sort(items, items + n, [](const Item& a, const Item& b) { return a.angle < b.angle; });
  for (int j = 0; j < n; ++j) {
    // The order is cyclic. With lines at 0°, 90° and 180°, the one at 0° gets 180° as its previous
    // and 90° as its next; with two lines both wings name the other line.
    DWQB_Line* prev = items[(j + n - 1) % n].line;
    DWQB_Line* next = items[(j + 1) % n].line;
    DWQB_Line* l = items[j].line;
    if (items[j].at_start) {
      l->wings[kWingStartPrev] = prev;
      l->wings[kWingStartNext] = next;
    } else {
      l->wings[kWingEndPrev] = prev;
      l->wings[kWingEndNext] = next;
    }
  }
}

// The null checks keep two lines with unset nodes from counting as joined.
bool Shares_Node(const DWQB_Line* a, const DWQB_Line* b) {
  return (a->start && (a->start == b->start || a->start == b->end)) ||
         (a->end && (a->end == b->start || a->end == b->end));
}

// One step of the walk: the line and code that follow (line, code) at the
// arrival node; false, with its message, when the links are broken.
bool _Next_Winged_Outline_Line(DWQB_Line* line, uint32_t code, DWQB_Line** next_line, uint32_t* next_code) {
  // On its left side a line is walked from start to end, on its right side from end to start. The
  // face therefore stays on the left hand, and the side bit alone tells the arrival node.
  const bool left = (code & kSideLeft) != 0;
  DWQB_Line* next = nullptr;
  if (left && (code & kTurnCw)) next = line->wings[kWingEndPrev];
  else if (left && (code & kTurnCcw)) next = line->wings[kWingEndNext];
  else if (!left && (code & kTurnCw)) next = line->wings[kWingStartNext];
  else if (!left && (code & kTurnCcw)) next = line->wings[kWingStartPrev];
  else {
    std::printf("Fehler in _Next_Winged_Outline_Line: line %d, flags = 0x%x\n", line->number, code);
    return false;
  }
  const DWQB_Node* arrive = left ? line->end : line->start;
  // The origin bits 0x10 and 0x20 must survive each step, because they later tell which side of
  // the first line holds the face's classification.
  const uint32_t high = code & ~0xFu;
  // The turn bit is relative to the side: left with kTurnCw and right with kTurnCcw both follow
  // the previous wing, so the turn bit flips whenever the side does. Code 0x29 entering the next
  // line at its end becomes 0x26.
  const bool clockwise = (left && (code & kTurnCw)) || (!left && (code & kTurnCcw));
  if (!next) {
    // A dead end turns the walk round onto the other side of the line.
    *next_line = line;
    *next_code = high | (left ? kSideRight : kSideLeft) | ((code & kTurnCw) ? kTurnCcw : kTurnCw);
  } else if (next->end == arrive) {
    *next_line = next;
    *next_code = high | kSideRight | (clockwise ? kTurnCcw : kTurnCw);
  } else if (next->start == arrive) {
    *next_line = next;
    *next_code = high | kSideLeft | (clockwise ? kTurnCw : kTurnCcw);
  } else {
    std::printf("Fehler in _Next_Winged_Outline_Line: line %d, flags = 0x%x\n", line->number, code);
    return false;
  }
  return true;
}

}  // namespace

// Walks one face from side c0 of line l0 and enters l0 as the face of each side passed. Every step
// either claims a free side or stops, so the walk ends even on broken links; it then leaves the
// sides already claimed without a classification.
void _Winged_Edge_Outline(DWQB_Line* l0, uint32_t c0) {
  DWQB_Line* line = l0;
  uint32_t code = c0;
  double area = 0.0;
  int bridge = 0;
  for (;;) {
    const bool left = (code & kSideLeft) != 0;
    if (left) {
      if (line->left_face) {
        std::printf("Fehler in _Winged_Edge_Outline: line %d\n", l0->number);
        return;
      }
      line->left_flags = code;
      line->left_face = l0;
      // A line passed on both sides in one walk cancels out of the count. Comparing the origin
      // bits is necessary because l0 can stand for two faces, one begun on each of its sides; on a
      // closed ring these are the inside and the outside.
      if (line->right_face == l0 && (line->right_flags & 0x30) == (code & 0x30)) --bridge;
      else ++bridge;
    } else if (code & kSideRight) {
      if (line->right_face) {
        std::printf("Fehler in _Winged_Edge_Outline: line %d\n", l0->number);
        return;
      }
      line->right_flags = code;
      line->right_face = l0;
      if (line->left_face == l0 && (line->left_flags & 0x30) == (code & 0x30)) --bridge;
      else ++bridge;
    } else {
      std::printf("Fehler in _Winged_Edge_Outline: line %d\n", l0->number);
      return;
    }
    // Signed area of the walk, the line as chords.
    const DWQB_Line_Geometry& g = line->outline;
    const int n = std::max(1, static_cast<int>(g.subdivisions));
    double py = g.y1, pz = g.z1, edges = 0.0;
    for (int i = 1; i <= n; ++i) {
      double y = g.y2, z = g.z2;
      if (i < n) Line_Point_At(&g, 2.0 * i / n - 1.0, &y, &z);
      edges += Edge_Area_Moment(0, 0, py, pz, y, z);
      py = y, pz = z;
    }
    // The chords run from start to end, so a side walked backwards counts with the opposite sign.
    area += left ? edges : -edges;

    // Next step at the arrival node.
    DWQB_Line* next_line;
    uint32_t next_code;
    if (!_Next_Winged_Outline_Line(line, code, &next_line, &next_code)) {
      std::printf("Fehler in _Winged_Edge_Outline: line %d\n", l0->number);
      return;
    }
    // Line and code must both match, since the walk may pass l0 on its other side before it
    // closes.
    if (next_line == l0 && next_code == c0) {
      // A count of 0 means that each line was walked on both sides, as in an open tree of walls,
      // which encloses nothing whatever rounding leaves in the area.
      const uint32_t kind = (bridge == 0 || area < 0.0) ? kOuter : kCell;
      if (c0 & kSideLeft) l0->left_flags |= kind;
      else l0->right_flags |= kind;
      return;
    }
    line = next_line;
    code = next_code;
  }
}

int _Winged_Edge_Structure() {
  Context& c = Dwqb_Ctx();
  int n_lines = 0, n_nodes = 0, n_parts = 0, n_cells = 0;
  for (DWQB_Line* l = c.line_head; l; l = l->next, ++n_lines) {
    for (DWQB_Line*& w : l->wings) w = nullptr;
    // The walks take a non-null face as a side already used, so old results have to be cleared
    // first.
    l->left_face = l->right_face = l->part_leader = nullptr;
    l->left_flags = l->right_flags = 0;
  }
  for (DWQB_Node* n = c.node_head; n; n = n->next) {
    ++n_nodes;
    // A node with fewer than two lines leaves its wings null, which the walk reads as a dead end.
    if (n->line_count >= 2) Order_Node(n);
  }
  // Parts: connected components in the order of their first line.
  for (DWQB_Line* l = c.line_head; l; l = l->next) {
    if (l->part_leader) continue;
    ++n_parts;
    l->part_leader = l;
    // The passes repeat until none adds a line, because a line early in the list may connect only
    // through one found later.
    for (bool grown = true; grown;) {
      grown = false;
      for (DWQB_Line* m = c.line_head; m; m = m->next) {
        if (m->part_leader) continue;
        for (DWQB_Line* k = c.line_head; k; k = k->next) {
          if (k->part_leader == l && Shares_Node(k, m)) {
            m->part_leader = l;
            grown = true;
            break;
          }
        }
      }
    }
  }
  // Faces.
  for (DWQB_Line* l = c.line_head; l; l = l->next) {
    if (!l->left_face) {
      _Winged_Edge_Outline(l, 0x29);
      if (l->left_face == l && (l->left_flags & kCell)) ++n_cells;
    }
    // Tested after the left walk, which may already have come back along this line's right side.
    if (!l->right_face) {
      _Winged_Edge_Outline(l, 0x16);
      if (l->right_face == l && (l->right_flags & kCell)) ++n_cells;
    }
  }
  // Every side takes the classification of its face.
  for (DWQB_Line* l = c.line_head; l; l = l->next) {
    for (int side = 0; side < 2; ++side) {
      DWQB_Line* rep = side == 0 ? l->right_face : l->left_face;
      uint32_t& flags = side == 0 ? l->right_flags : l->left_flags;
      if (!rep) {
        std::printf("_Winged_Edge_Structure: Line[%d,%s] nicht verknuepft.\n", l->number,
                    side == 0 ? "rechts" : "links");
        continue;
      }
      // The origin bits choose the side of the first line on which the walk stored its result.
      uint32_t src = 0;
      if (flags & 0x20) src = rep->left_flags;
      else if (flags & 0x10) src = rep->right_flags;
      flags |= src & (kCell | kOuter);
    }
  }
  // A single square cell gives 4 + 1 − 4 − 1 = 0; two cells sharing a wall give 6 + 2 − 7 − 1 = 0.
  const int euler = n_nodes + n_cells - n_lines - n_parts;
  if (euler != 0) {
    return std::printf(
        "_Winged_Edge_Structure: n_nodes + n_cells - n_lines - n_parts = %d + %d - %d - %d = %d "
        "!= 0\n",
        n_nodes, n_cells, n_lines, n_parts, euler);
  }
  return n_parts;
}
