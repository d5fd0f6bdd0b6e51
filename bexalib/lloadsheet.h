// The line-load sheet: creates a line load, edits one, or edits the first
// of several selected line loads whose values the caller then copies to
// the others. The user picks the kind (loads along an axis, torsion, self
// weight, temperature) and its form (uniform, linear, triangles, spread,
// partial), the anchors and distances, the ordinates, eccentricities and
// angle, and the load case. Besides the record it writes the line load's
// auxiliary record (picture, ordinates, eccentricities, angle).
//
// The sheet remembers, for the whole run, the values of the last load (they
// prefill a new one) and one store of values per kind group, so that
// switching kinds back and forth loses nothing.
//
//   Edit_Linienlast_Sheet
#pragma once

struct Linienlast;

// mode >= 1 a new load, 0 one load, < 0 unify (with at least two line loads
// selected). 1: record and auxiliary record written, the record's load case
// and action name the chosen load case; 0: nothing stored; -1: delete (or a
// record without auxiliary record, refused with a message). 0 for null.
int Edit_Linienlast_Sheet(Linienlast* record, int mode);
