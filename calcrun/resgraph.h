// Result diagrams of the verification runs in the output list: every
// cross-section result node of a verification level (group summary, extreme
// set, combination, verification, combination group) is printed point by
// point through the result viewer, its components chosen by diagram groups
// that fit the verification kind. The selection has 184 slots; a node or a
// choice of groups beyond them prints nothing for that point.
//
//   Result_Graphics_Settings, Get_Result_Graphics_Settings
//   Result_Graph_Groups, Select_Result_Graph_Groups, Evaluate_Result_Graph_Selection
//   Print_Result_Graphics, Print_Result_Pages, Print_Result_Node, Match_Support_Node
#pragma once

#include <cstdio>
#include <vector>

struct ResultNode;
struct Result_View;

inline constexpr int kResultGraphSlots = 184;

// What decides whether a record counts: the global calculation-option word
// (Global_Option_Word), the view's flag word and the content-flag check of
// the program frame (NULL: no content flag is present). The fire graphics
// of a fire verification's node go to fire_graphics (NULL: none). In the
// result pages, design_list follows the tables of a verification's node
// with the design list the verification wrote, given its number (NULL:
// none).
struct Result_Graphics_Settings {
  int view_flags = -1;
  int (*has_content)(int flags) = nullptr;
  int (*fire_graphics)(FILE* file, void* verification) = nullptr;
  int (*design_list)(FILE* file, int verification) = nullptr;
};
Result_Graphics_Settings& Get_Result_Graphics_Settings();

// The diagram groups, by their names in the design.
enum class Result_Graph_Group {
  Envelope_Base, Combination_Base, Summary, Common_A, B, C1, C2, C3, D, D2, E, E2, F, G, G2, H
};
// The number of slots (records) of a group.
int Result_Graph_Group_Size(Result_Graph_Group group);
// The chain of groups for a node of result type and verification kind;
// *fire set for the fire kinds' verification node.
std::vector<Result_Graph_Group> Select_Result_Graph_Groups(int type, int kind, bool* fire = nullptr);
// Fills selection (kResultGraphSlots entries) for a node of that many
// components: 1 when a group has a shown record, 0 when none has, -1 when
// the node or the chosen groups need more than the slots (nothing printed).
int Evaluate_Result_Graph_Selection(const std::vector<Result_Graph_Group>& groups, int components, int* selection);

// Prints every node of the verification levels into file. 0 for a NULL file.
int Print_Result_Graphics(FILE* file);
// The same without the fire graphics: the result pages of the nodes, as
// the 3D result file holds them.
int Print_Result_Pages(FILE* file);
// Prints one node (file in context): a diagram per row with an object
// (the node's points with their values), then the fire graphics of its
// first object for a fire verification. 1.
int Print_Result_Node(ResultNode* node, void* context);
// For the kind-2 node of the view's number holding the view's point with
// the view's id and object: fills the view's support part and answers 0
// (stop); 1 otherwise.
int Match_Support_Node(ResultNode* node, void* view);
