// The imperfection figure sheet: creates one imperfection figure, edits
// one, or edits the first of several selected figures so that the others
// take over its values. The user sets where the figure lies (two anchors and
// the distances from them), its plane, its description and unit form, the
// values in a small table, the angle of the imperfection plane and the
// imperfection it belongs to; the sheet shows a picture of the description
// and the deformation figure.
//
// The figure's values live in the current figure (bexalib/imperf.h) while
// the sheet is open; it keeps the last state, also after cancel, so the
// next new figure starts with that kind.
//
//   Imperfektion_Tool_Context, Imperfektion_Figure_Sheet
#pragma once

struct Linienlast;

// The methods the imperfection tool may offer (the frame passes 0..3, the
// DIN 1045-1 and EN 1992-1-1 methods).
struct Imperfektion_Tool_Context {
  const int* methods;
  int count;
};

// mode > 0 a new figure, 0 one figure, < 0 unify (with more than one figure
// selected). 1: the record holds location, kind, values and load case; -1:
// the figure is to be deleted; 0: nothing changed (cancelled, a new figure
// without values, or zero values whose deletion was declined). 0 for null.
int Imperfektion_Figure_Sheet(Linienlast* record, int mode, const Imperfektion_Tool_Context* context);
