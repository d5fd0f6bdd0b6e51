/*
 * Prints the kind-1 result nodes through the result viewer, one view per row that has an object.
 * Print_Node splits the node's number into type and kind, Select_Result_Graph_Groups picks a chain
 * of groups for them, and Evaluate_Result_Graph_Selection turns the groups' records into one
 * display value per slot. The option word and the settings in g_settings are read while printing,
 * so they must be set before the walk starts. The graphics and the pages share this path and
 * differ only in what follows a node's views.
 */
#include "calcrun/resgraph.h"

#include <algorithm>
#include <string>

#include "calcrun/nwstab.h"
#include "platform/vukstate.h"
#include "resview/resprint.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/results/resnode.h"

namespace {

// A record: display mask, the bits of the option word it needs (0: any),
// the content flags it needs (-1: none).
struct Rec {
  // -1 shows the record whatever the view flags are; other masks are cut down to the bits set in
  // them.
  int mask;
  int opt;
  int content;
};

using G = Result_Graph_Group;

Result_Graphics_Settings g_settings;
void Resgraph_Reset_State() { g_settings = Result_Graphics_Settings{}; }
// The constant exists for its initializer, which registers the reset at program start. A state
// reset therefore drops the callbacks and view flags, and they have to be set again.
const int kResgraphResetRegistered = Register_State_Reset(&Resgraph_Reset_State);

// k is the position within a block of 42 records. Only positions 6 and 24 depend on combination:
// there they need option bit 0x10.
Rec Base_Rec(int k, bool combination) {
  switch (k) {
    case 3: case 10: case 23: case 30: return {-1, 0x4, -1};
    case 13: case 14: case 15: case 31: case 38: return {-1, 0x10, -1};
    case 16: case 17: return {-1, 0x10000000, -1};
    case 32: case 33: case 34: case 36: case 37: case 39: case 40: case 41: return {-1, 0, 4};
    case 35: return {-1, 0x4, 4};
    case 6: case 24: return {-1, combination ? 0x10 : 0, -1};
    default: return {-1, 0, -1};
  }
}

// The order of the records is the order of the values in a node's point: record n of the whole
// chain governs component n. Adding, removing or moving one shifts every slot after it, so the
// lists must stay in step with the component layout of the nodes.
std::vector<Rec> Records(G group) {
  const Rec o4{2, 0x4, -1};
  auto m = [](int mask, int content = -1) { return Rec{mask, 0, content}; };
  switch (group) {
    case G::Envelope_Base: {
      std::vector<Rec> r;
      // The same 42 records twice, first for the maxima and then for the minima, so component 3
      // has its counterpart in slot 45. A combination has a single block.
      for (int half = 0; half < 2; ++half)
        for (int k = 0; k < 42; ++k) r.push_back(Base_Rec(k, false));
      return r;
    }
    case G::Combination_Base: {
      std::vector<Rec> r;
      for (int k = 0; k < 42; ++k) r.push_back(Base_Rec(k, true));
      return r;
    }
    case G::Summary: return {m(61, 16), m(61, 17), m(61, 18), m(61), m(61, 1), m(61, 2), m(61), m(2), o4, o4, m(16400)};
    case G::Common_A:
      return {m(61), m(61, 1), m(61, 2), m(61), m(61, 8), m(61, 9), m(61, 10), m(61, 16), m(61, 17), m(61, 18), m(16400)};
    case G::B: return {m(1), m(1, 1), m(1, 2), m(64), m(64, 1), m(64, 2), m(2), o4, o4};
    case G::C1: return {m(2), m(2), m(2), o4};
    case G::C2: return {m(2), m(2), m(2), m(2), o4, o4, m(2), m(2), m(2)};
    case G::C3: return {m(2), m(2), m(2), m(2), o4, o4, m(2), m(2)};
    case G::D: return {m(4), m(4, 1), m(4, 2)};
    case G::D2: return {m(4), m(4, 1), m(4, 2), m(4), m(4, 1), m(4, 2)};
    case G::E: return {m(512), m(512, 1), m(512, 2), m(1024), m(1024, 1), m(1024, 2)};
    case G::E2:
      return {m(512), m(512, 1), m(512, 2), m(1024), m(512), m(512, 1), m(512, 2), m(1024),
              m(512), m(512, 1), m(512, 2), m(1024), m(2),   m(2),      m(2),      m(2)};
    case G::F: return {m(32), m(32, 1), m(32, 2), m(32), m(32), m(32, 1), m(32, 2), m(32)};
    case G::G: {
      // Mask 0 is never shown, yet the record must stay: it holds the slot of the first value and
      // keeps the following ones aligned.
      std::vector<Rec> r{m(0)};
      for (int i = 0; i < 12; ++i) r.push_back(m(16));
      r.insert(r.end(), {m(1), m(1, 1), m(1, 2)});
      return r;
    }
    case G::G2: {
      std::vector<Rec> r{m(0)};
      for (int i = 0; i < 6; ++i) r.push_back(m(16));
      r.insert(r.end(), {m(1), m(1, 1), m(1, 2)});
      return r;
    }
    case G::H: return {m(8), m(8, 1), m(8, 2)};
  }
  return {};
}

bool Counts(const Rec& r) {
  // The complement is undone below, so a record with option bits needs at least one of them, and
  // one without needs any bit at all. With the word 0x1, a record needing 0x4 fails and one
  // needing 0 passes; with the word 0 every record fails.
  const int excluded = r.opt ? ~r.opt : 0;
  if ((Global_Option_Word() & ~excluded) == 0) return false;
  // Without a content check, a record that needs a content flag does not count.
  if (r.content >= 0) return g_settings.has_content && g_settings.has_content(r.content);
  return true;
}

bool Resgraph_In(int kind, std::initializer_list<int> kinds) { return std::find(kinds.begin(), kinds.end(), kind) != kinds.end(); }

}  // namespace

Result_Graphics_Settings& Get_Result_Graphics_Settings() { return g_settings; }

int Result_Graph_Group_Size(Result_Graph_Group group) { return static_cast<int>(Records(group).size()); }

std::vector<Result_Graph_Group> Select_Result_Graph_Groups(int type, int kind, bool* fire) {
  if (fire) *fire = false;
  if (type == 5) return {G::Summary};
  const bool combination = type == 11;
  if (!combination && type != 7 && type != 15 && type != 21) return {};
  // The base group comes first in each chain because its components are the first ones of a point.
  std::vector<G> chain{combination ? G::Combination_Base : G::Envelope_Base};
  auto add = [&](std::initializer_list<G> groups) { chain.insert(chain.end(), groups); };
  // Kinds 3, 33, 43 and 63 get more than the base only for type 15, and a kind in none of the
  // lists keeps the base alone. Type 15 with kind 31 gives 84 + 11 + 9 + 9 = 113 slots.
  if (kind == 1) add({G::Common_A, G::B, G::C1});
  else if (kind == 2) add({G::Common_A, G::D});
  else if (kind == 3) { if (type == 15) add({G::Common_A, G::H}); }
  else if (Resgraph_In(kind, {7, 37, 47, 67, 72, 82, 8, 38, 48, 68})) add({G::Common_A, combination ? G::G2 : G::G});
  else if (Resgraph_In(kind, {11, 12, 34, 44, 64, 211, 212})) add({G::Common_A, G::F});
  else if (Resgraph_In(kind, {31, 39, 41, 49, 61, 69, 71, 81})) add({G::Common_A, G::B, combination ? G::C3 : G::C2});
  else if (Resgraph_In(kind, {32, 42, 62})) add({G::Common_A, combination ? G::D2 : G::E});
  else if (Resgraph_In(kind, {33, 43, 63})) { if (type == 15) add({G::Common_A, G::E2}); }
  if (fire && type == 15 && Resgraph_In(kind, {71, 72, 81, 82})) *fire = true;
  return chain;
}

int Evaluate_Result_Graph_Selection(const std::vector<Result_Graph_Group>& groups, int components, int* selection) {
  std::fill(selection, selection + kResultGraphSlots, 0);
  if (components > kResultGraphSlots) return -1;
  int used = 0;
  bool any = false;
  for (G group : groups) {
    const std::vector<Rec> records = Records(group);
    // Checked before the group is written, so nothing lands past the array. Earlier groups may
    // already be filled in by then, so the selection is meaningful only when the result is not -1.
    if (used + static_cast<int>(records.size()) > kResultGraphSlots) return -1;
    for (const Rec& r : records) {
      int value = 0;
      // With view flags of -1 a mask of 61 stays 61; with flags of 2 it becomes 0 and the record
      // is hidden.
      if (Counts(r)) value = r.mask == -1 ? -1 : (r.mask & g_settings.view_flags);
      // A hidden record uses up its slot too, otherwise the later values would move to the wrong
      // components.
      selection[used++] = value;
      any = any || value != 0;
    }
  }
  // Slots beyond the chosen records up to the node's components stay 0.
  return any ? 1 : 0;
}

// The supports' node of the same level (number) and object: the load cases'
// and collectives' nodes hold rows of the same numbers, whose values are no
// reaction of the set.
int Match_Support_Node(ResultNode* node, void* user) {
  Result_View* view = static_cast<Result_View*>(user);
  // The range check on the point has to precede the reads of row_numbers and row_objects below.
  if (!node || node->kind != 2 || node->number != view->number || view->point < 0 || view->point >= node->rows)
    return 1;
  if (!node->row_numbers || node->row_numbers[view->point] != view->id) return 1;
  // A view without an object is matched by number and id alone.
  if (view->object && (!node->row_objects || node->row_objects[view->point] != view->object)) return 1;
  view->support_kind = 2;
  // row_stride leads to the row and layer_stride, passed on below, from point to point within it.
  // The view borrows the node's storage and does not own it.
  view->support_row = node->row_values + static_cast<ptrdiff_t>(view->point) * node->row_stride;
  view->support_points = node->components;
  view->support_components = node->layers;
  view->support_stride = node->layer_stride;
  return 0;
}

// A node holds per row (an object: combination, extreme set, verification)
// the values of its points; the diagram groups cover the values of a point
// (the node's layers), whatever the number of points.
namespace {

struct Node_Print {
  FILE* file;
  // True follows a node's views with the fire graphics, false with the design list.
  bool fire_graphics;
};

int Print_Node(ResultNode* node, const Node_Print& print) {
  FILE* file = print.file;
  // Each path returns 1 so that the walk reaches all nodes. Kind-2 nodes are not printed
  // themselves; their values enter through Match_Support_Node.
  if (!node || node->kind != 1) return 1;
  // Number 3115 splits into type 15 and kind 31.
  const int type = node->number % 100, kind = node->number / 100;
  if (type != 5 && type != 7 && type != 11 && type != 15 && type != 21) return 1;
  bool fire = false;
  const std::vector<G> groups = Select_Result_Graph_Groups(type, kind, &fire);
  for (int p = 0; p < node->rows; ++p) {
    void* object = node->row_objects ? node->row_objects[p] : nullptr;
    if (!object) continue;
    Result_View view;
    view.number = node->number;
    view.points = node->components;
    view.point = p;
    view.id = node->row_numbers ? node->row_numbers[p] : 0;
    view.object = object;
    view.row = node->row_values + static_cast<ptrdiff_t>(p) * node->row_stride;
    view.components = node->layers;
    view.stride = node->layer_stride;
    // A second walk inside the outer one, run for each row. It compares number, point, id and
    // object, so those must be set before it.
    For_Each_Result_Node(Match_Support_Node, &view);
    int selection[kResultGraphSlots];
    // Covers both 0 (nothing to show) and -1 (too many slots). Only this row is skipped; what
    // follows the rows still runs.
    if (Evaluate_Result_Graph_Selection(groups, node->layers, selection) != 1) continue;
    char label[201] = "";
    // For type 15 the title gets a prefix of 16 characters, and 16 + 185 = 201, the size of the
    // label buffer.
    if (type != 5) Format_Result_Node_Label(label, type == 15 ? 185 : sizeof label, 7, node->number, object);
    view.title = type == 5 ? "Zusammenfassung" : type == 15 ? std::string("Zusammenfassung ") + label : label;
    // The view points at this iteration's local array and is good only until the iteration ends.
    view.selection = selection;
    Print_Result_View(file, &view);
  }
  // The follow-up output comes once per node, after all its rows, and takes the object of the
  // first row.
  void* first = node->rows > 0 && node->row_objects ? node->row_objects[0] : nullptr;
  if (print.fire_graphics && fire && first && g_settings.fire_graphics) g_settings.fire_graphics(file, first);
  // The cast relies on the row objects of a type 15 node being verifications.
  if (!print.fire_graphics && type == 15 && first && g_settings.design_list)
    g_settings.design_list(file, static_cast<const Nachweis*>(first)->head.number);
  return 1;
}

}  // namespace

int Print_Result_Node(ResultNode* node, void* context) {
  return Print_Node(node, Node_Print{static_cast<FILE*>(context), true});
}

int Print_Result_Graphics(FILE* file) {
  if (!file) return 0;
  For_Each_Result_Node(Print_Result_Node, file);
  return 1;
}

int Print_Result_Pages(FILE* file) {
  if (!file) return 0;
  // The walk passes on only one pointer, which the file takes, so the choice against fire graphics
  // is fixed inside the lambda.
  For_Each_Result_Node(
      [](ResultNode* node, void* context) { return Print_Node(node, Node_Print{static_cast<FILE*>(context), false}); },
      file);
  return 1;
}
