// The loads of the actions as the output list reads them: the single loads
// and line loads of the load objects with their values in the list's terms
// (kinds of the beam convention, anchors, offsets, values, eccentricities,
// angle), and the positions along the beam.
//
//   Oli_Punktlast, Oli_Linienlast, Read_Oli_Punktlasten, Read_Oli_Linienlast,
//   Oli_Lastfall_Label
#pragma once

struct Lastfall;
struct Lastobjekt;

struct Oli_Punktlast {
  const Lastfall* load_case;
  int anchor;        // section index, letter 'A' + index
  double u;          // m from the anchor's node
  int kind;          // 7..12, 16..18 listed; 7, 8, 9 drawn
  int side;          // 0 "R", else "L"
  double value1;     // F (kN) or a displacement
  double value2;     // M (kNm) or a rotation
  double ex, ey;     // m
  double angle;      // degrees
};

struct Oli_Linienlast {
  const Lastfall* load_case;
  int start_anchor, end_anchor;
  double u, o;       // m after the start anchor's node, before the end anchor's node
  int kind;          // 23..45 loads, 42 self weight, 43/44 temperature, 46..63 imperfections
  double qu, qo;     // the first and second value
  double ex, ey;     // m
  double angle;      // degrees
  double p[4];       // imperfection figure: wa, phia, we, phie as stored
  double x[4];       // support abscissae of description type 4
  double rotation[2];  // rotations of description type 5 (degrees)
};

// A single load as listed: one entry, or for a load of all six components
// one per kind that carries a part of it (at most three); 0 for another
// type, or without load case or record.
inline constexpr int kOliPunktlastTeile = 3;
int Read_Oli_Punktlasten(const Lastobjekt* object, Oli_Punktlast loads[kOliPunktlastTeile]);
// Filled from a load object of that type with its load record; false for
// another type, or without load case or record.
bool Read_Oli_Linienlast(const Lastobjekt* object, Oli_Linienlast* load);

// The first part of a table row naming the load case: "  Imp.%2d     "
// with the index of an imperfection case, else "%6d       " with the load
// case's number.
void Oli_Lastfall_Label(const Lastfall* load_case, char* buffer, int size);
