// The records through which the result list offers result sets and the
// result pane draws them. A result set is the table of result windows'
// Result_Set_Record (bexalib/load_fenster.h): its index is the element
// within its result node, its title source its origin (below), its window
// its view list. A view list is the pane object of the main window
// (bexalib/sysview.h): its strips are the views (key = visible flag, size
// = height, start/end = extent in the pane, draw and height callbacks), its
// before-draw the prepare callback.
//
//   Result_Set_Record, ResultViewList, ResultView, ResultViewFilter,
//   ResultValueDescriptor, ResultSetOrigin, Result_Set_Origin_Of
#pragma once

#include <cstdint>

#include "bexalib/load_fenster.h"
#include "bexalib/sysview.h"

struct ResultNode;

using ResultViewList = Pane_Object;
using ResultView = Pane_Strip;

// One per view, in the order of the views.
struct ResultViewFilter {
  int key;              // output-selection key; negative: never shown
  int result_mask;      // one of these bits in the element's result flags; -1: no condition
  uint32_t excluded;    // hidden unless the options word has a bit outside; 0xFFFFFFFB: torsion only
  int content;          // model content that must be present; 0: none
};

// Which value of a result node a diagram shows.
struct ResultValueDescriptor {
  int component;            // value of a point; -1: not computed (draws nothing)
  int flags;                // for the curve plot: 0x6020, 0x6021, 0x6022
  int group;                // range group (one value span); -1: none
  const char* symbol;
  const char* description;  // or null
  const char* unit;         // or null for dimensionless values
  double factor;            // 1.0
};

// Where the values of a set lie.
struct ResultSetOrigin {
  int type;                  // 0 from result nodes, 1 a named table (the pile's checks)
  ResultNode* first_node;    // family 1 (the beam's points), or null
  ResultNode* second_node;   // family 2 (the supports), or null
  int element;               // within both nodes
  int value_count;
  const ResultValueDescriptor* values;  // shared by the sets of one kind and type group
  const void* object;        // type 0: the element object; type 1: the set's name
};

inline const ResultSetOrigin* Result_Set_Origin_Of(const Result_Set_Record* set) {
  return set ? static_cast<const ResultSetOrigin*>(set->title_source) : nullptr;
}
