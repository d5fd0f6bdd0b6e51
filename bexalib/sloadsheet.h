// The point-load sheet: creates a single load, edits one, or edits the
// first of several selected single loads whose values the caller then
// copies to the others. The user picks the kind (forces and moments along
// and about an axis, imposed deformations, deformation jumps), the anchor
// point and the distance from it, the side, the eccentricities, the two
// values and the angle, and the load case. Besides the record it writes the
// single load's auxiliary record (picture, side, values, offsets, angle).
//
// The sheet remembers, for the whole run, the values of the last load (they
// prefill a new one, also after cancel) and one store of values for loads
// and one for deformations, so that switching kinds loses nothing.
//
//   Edit_Einzellast_Sheet
#pragma once

struct Einzellast;

// mode >= 1 a new load, 0 one load, < 0 unify (with at least two single
// loads selected). 1: record and auxiliary record written, the record's
// load case and action name the chosen load case; 0: nothing stored; -1:
// delete (or a record without auxiliary record, refused with a message).
// 0 for null.
int Edit_Einzellast_Sheet(Einzellast* record, int mode);
