// The convex hull of the limit strains of a general cross-section, looked at
// along its current reference direction: every node of a group bounds the
// strain of a plane ε(y') = f + e·y' from below (the compressive limit of its
// law less its pre-strain) and, for two-sided laws, from above. The hull
// keeps the upper convex chain of the lower bounds, the lower convex chain of
// the upper bounds and the diagonal touching both; a parameter 0 … 33 then
// picks an ultimate plane (0 … 16 turning about the compressive bounds from
// the flattest plane to the diagonal, 16 … 33 about the tensile bounds back
// to a flat plane). Used for the ultimate planes when the section option
// 0x8000 is set. The construction prints "Convex_Hull: Druck > Zug !!!" and
// "Convex_Hull: Keine Diagonale gefunden !!!" on the console and goes on.
//
//   Convex_Hull, Convex_Hull_Safe, Check_Convex_Hull, Get_Huellen_Tangente,
//   Add_Knoten_to_Huelle, Add_Punkt_to_Huelle, Add_Gruppe_to_Huelle
#pragma once

#include "tarvextr/section/xsolmek.h"

struct Huellen_Punkt {
  double x;      // y' of the point
  double grenze; // limit strain less the pre-strain there
  const Querschnittsknoten* knoten;  // null for the pivot point
  const Querschnittsgruppe* gruppe;
};

// The cache block of a section: this record followed by its four arrays.
struct Huellen_Cache {
  double winkel;  // the reference angle the hull was built for
  Huellen_Punkt* druck;
  Huellen_Punkt* zug;
  double* s_druck;
  double* s_zug;
  double s_start, s_diag, s_end;
  int kapazitaet;
  int n_druck, n_zug;
  int i_druck_max, i_diag_druck, i_diag_zug, i_zug_max;
};

// Request {angle offset c, parameter d} of Get_Huellen_Tangente.
struct Huellen_Anfrage {
  double c, d;
};

// Builds the hull for the section's angle; sets 0x800; 1, or 0 when the block
// cannot be had or a list overflows.
int Convex_Hull(Querschnitt* q);
int Convex_Hull_Safe(Querschnitt* q);
// 1 when the cached hull fits the current angle, else the result of building it.
int Check_Convex_Hull(Querschnitt* q);
// The ultimate plane {c, f, e, 0} (polar form with κ = e along the turned y')
// for the parameter; without a hull the result is not written. 1, 0 for null.
int Get_Huellen_Tangente(Querschnitt* q, const Huellen_Anfrage* in, Dehnungsebene* out);

// Work state of one construction.
struct Huellen_Arbeit {
  const Querschnittsgruppe* gruppe;
  int seiten;            // 1 or 2
  double e0, ky, kz;     // pre-strain plane in the turned system
  double s_c, s_t;       // compressive and tensile bound
  double pivot;
  int ab_druck, ab_zug;  // duplicates are searched from here
  double x_min, x_max;
};
// Adds a node's bounds (once per group); 1, 0 when the list is full.
int Add_Knoten_to_Huelle(Huellen_Cache* h, Huellen_Arbeit* w, const Querschnittsknoten* k);
// The same for a bare point: 2 when only the compression list grew, 6 when
// both did, 0 when full.
int Add_Punkt_to_Huelle(Huellen_Cache* h, Huellen_Arbeit* w, double y, double z);
// The bounding edges of the work state's area group in one go: each edge's
// start node by its coordinates (the node stored with the new points), its
// end node as a node; every node once. 1, 0 when a list is full or the group
// is no area group.
int Add_Gruppe_to_Huelle(Huellen_Cache* h, Huellen_Arbeit* w);
