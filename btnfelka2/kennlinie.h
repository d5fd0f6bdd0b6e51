// User-defined material laws: the blocks that show the law of a free
// reinforcing steel (fyk, ftk, eps_su, Es) or a free concrete (fck, eps_c2,
// eps_c2u, n, Ecm, fctm, density) in a view area with a picture of the law,
// and the small sheet that edits one law on its own. The blocks keep the
// law in process-wide values of their own; the sheet copies a law in and
// out. The pile program offers no path to the sheet; the member programs
// that share the library do.
//
//   Kennlinie_Werte, Kennlinie        the blocks' values
//   Define_Bewehrungs_Kennlinie       steel block
//   Define_Beton_Kennlinie            concrete block
//   Add_Kennlinie_Block               colours, fonts and one of the blocks
//   Add_Bild_Schalter                 an 18 x 18 picture button
//   Edit_Kennlinie_Sheet              the sheet
#pragma once

#include <cstdint>

struct Kennlinie_Werte {
  double fyk = 0, ftk = 0, eps_su = 0, es = 0;  // MN/m², per mille
  // Concrete: strains shown as magnitudes.
  double fck = 0, eps_c2 = 0, eps_c2u = 0, n = 0, ecm = 0, fctm = 0, rohdichte = 0;
  int norm = 0;  // design code of the computations
};
Kennlinie_Werte& Kennlinie();

// Add the block from row *y on (advanced past it); editable: the fields
// can be edited (the density never).
void Define_Bewehrungs_Kennlinie(int area, int width, int x, int* y, int editable);
void Define_Beton_Kennlinie(int area, int width, int x, int* y, int editable);
// Kind 0 the steel block, any other the concrete block.
void Add_Kennlinie_Block(int kind, int area, int width, int x, int* y, int editable);
// A white 18 x 18 frame with the compute picture from (x, y - 18) and a
// button over it of the state; a press stores 1 in *pressed.
void Add_Bild_Schalter(int area, int x, int y, int state, int32_t* pressed);

// Edits one law: kind 0 steel with values[4] = fyk, ftk, eps_su, Es; any
// other kind concrete with values[7] = fck, eps_c2, eps_c2u, n, Ecm, fctm,
// density (strains negative) under the design code. 1 after OK (values
// written back, the density excepted), 0 after cancel (values untouched).
int Edit_Kennlinie_Sheet(int kind, int code, double* values);
