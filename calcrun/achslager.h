// Result nodes of the pile's axis points and support points, made from the
// beam engine's tables right after the load cases are solved, and the node
// that takes the results of every load collective.
//
// An axis point carries 42 values (displacements in mm and mrad, internal
// forces in the section's axes, the engine's raw values, the bedding
// stresses per unit width, the lateral bedding moduli at the point's level); a support point 14 (displacements and support
// forces with Z along the pile). Nodes are laid out as the result library
// lays them: one row per state (load case, action, collective), the points
// as the node's components and the values of a point as its layers; the
// points' descriptions (axis: x; support: x, 0, 0 and the six support
// values of a section start) are its extra rows.
//
//   kAchsWerte, kLagerWerte
//   Store_Achs_Results, Store_Lager_Results      nodes (1, 2), (1, 6), (2, 2), (2, 6)
//   Create_Achs_Point_Node, Create_Lager_Point_Node   the collective nodes
//   Achs_Lk_Node, Lager_Lk_Node, Forget_Lk_Nodes
//   Set_Achs_Kollektiv, Set_Lager_Kollektiv      the current collective
//   Achs_Kollektiv_Source, Lager_Kollektiv_Source its values, per point
//   Achs_Xtr_Point, Lager_Xtr_Point              a point's id and values
//   Reset_Achs_Lager
//   Loadcase_Result_Node, Action_Result_Node, Loadcase_Support_Node,
//   Action_Support_Node                          the nodes the result pane reads
#pragma once

#include "tarvextr/results/xtrfile.h"

struct Lastkollektiv;

inline constexpr int kAchsWerte = 42;
inline constexpr int kAchsHuelleWerte = 39;  // per block of the engine's envelope
inline constexpr int kLagerWerte = 14;

// Builds the load-case node (1, 2) and the envelope node (1, 6) over the
// engine's actions; nonzero when (1, 6) was built. A node of the same kind
// and number from an earlier run is freed first.
int Store_Achs_Results();
// The same for the supports: (2, 2) and (2, 6).
int Store_Lager_Results();

// The collectives' node of the axis points (kind 1) and of the support
// points (kind 2) with that number, one empty row per collective; kept as
// the run's collective nodes. Null when storage fails. The axis node is
// stored by layers: its rows and cells are read through
// Get_Result_Node_Row / _Cell.
ResultNode* Create_Achs_Point_Node(int number, int values_per_state, int components, int states);
ResultNode* Create_Lager_Point_Node(int number, int values_per_state, int components, int states);
ResultNode* Achs_Lk_Node();
ResultNode* Lager_Lk_Node();
// Forgets both collective nodes (a run's preparation, before the nodes of
// the last run go).
void Forget_Lk_Nodes();

// The collective whose solution the engine holds (null: none); its values
// are the engine's single right-hand side times Lk_Result_Factor.
void Set_Achs_Kollektiv(Lastkollektiv* collective);
void Set_Lager_Kollektiv(Lastkollektiv* collective);
// Sources of one block (the current collective) with one row per point;
// a row is null without a current collective.
const XtrBlockSource* Achs_Kollektiv_Source();
const XtrBlockSource* Lager_Kollektiv_Source();

// The exchange record of axis point i: id +s inside section s, -s at its
// ends and where it coincides with a neighbour; the value is x.
int Achs_Xtr_Point(int i, XtrPoint* out);
// Support point i: id -s at the start of section s, else -(i + 100 s) - 1;
// x, 0, 0 and the six support values of a section start (0 elsewhere).
int Lager_Xtr_Point(int i, XtrPoint* out);
// The number of the chain node support point i lies at; 0 between nodes.
int Lager_Point_Node(int i);

// Forgets the nodes (they belong to the result list) and the collective.
void Reset_Achs_Lager();

// The run's load-case and action nodes of the axis points ((1, 2), (1, 6))
// and of the supports ((2, 2), (2, 6)); null before a calculation.
ResultNode* Loadcase_Result_Node();
ResultNode* Action_Result_Node();
ResultNode* Loadcase_Support_Node();
ResultNode* Action_Support_Node();
