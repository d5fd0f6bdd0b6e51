// The verification section of a reinforced-concrete verification point: the
// member's cross-section at the point's relative position turned into an
// outline record and a reinforcement record of line groups (per metre) and
// bar groups, with the group table that splits results back onto the
// member's reinforcement groups.
//
//   VerificationOutline, VerificationReinforcement   the two records
//   Reset_VerificationOutline, Reset_VerificationReinforcement
//   Convert_Nachweisquerschnitt      member section at x -> the records
//   Nw_Gruppentabelle, Reset_Nw_Gruppentabelle       the group table
#pragma once

struct AbschnittQuerschnitt;

inline constexpr int kNwMostOutlinePoints = 32;
inline constexpr int kNwMostOpenings = 3;
inline constexpr int kNwMostLineGroups = 16;
inline constexpr int kNwMostLines = 32;
inline constexpr int kNwMostBarGroups = 64;
inline constexpr int kNwMostBars = 64;

// Section kind codes of the outline.
inline constexpr int kNwRechteck = 0;
inline constexpr int kNwKreis = 2;
inline constexpr int kNwKreisring = 3;
inline constexpr int kNwPolygon = 99;

struct VerificationOutline {
  int kind;
  int count;
  double y[kNwMostOutlinePoints], z[kNwMostOutlinePoints];  // m
  double side1, side2;  // rectangle: the sides; circle, ring: inner and outer diameter
  int opening_count;
  int opening_points[kNwMostOpenings];
  // The openings' points one opening after the other.
  double opening_y[kNwMostOpenings * kNwMostOutlinePoints];
  double opening_z[kNwMostOpenings * kNwMostOutlinePoints];
  double equivalent[3];  // the substitute rectangle for shear
  int layout_code;       // 1 perimeter, 9 free, else 0
  int arrangement;       // free layout: the positions of all groups
};

struct NwLinienGruppe {
  int count;  // lines
  double ys[kNwMostLines], zs[kNwMostLines], ye[kNwMostLines], ze[kNwMostLines];
  double diameter;
  double area_per;  // per metre of line
  double area;
  double second_area;
  int variable;
};

struct NwStabGruppe {
  int count;  // bars
  double y[kNwMostBars], z[kNwMostBars];
  double diameter;
  double area_per;  // per bar
  double area;
  double second_area;
  int variable;
};

struct VerificationReinforcement {
  int line_count;
  NwLinienGruppe lines[kNwMostLineGroups];
  int bar_count;
  NwStabGruppe bars[kNwMostBarGroups];
  double total_variable;  // m²
  double edge[4];         // axis distances at the four faces, m
};

// Which part of the reinforcement an entry describes; line groups' values
// are per metre.
struct NwGruppenEintrag {
  int line_a, line_b;  // 1 for a line group
  int index;           // -1 after a reset
  double share;
};
inline constexpr int kNwGruppentabelle = 4;
struct NwGruppentabelle {
  int count;
  NwGruppenEintrag entries[kNwGruppentabelle];
};

// A 0.5 m square, sides 0.5, no openings, equivalent 0.5, 0.5, 0.
void Reset_VerificationOutline(VerificationOutline* outline);
// No groups (their diameters 0.02 m), edge distances 0.05 m.
void Reset_VerificationReinforcement(VerificationReinforcement* reinforcement);

// The process-wide group table of the last conversion.
NwGruppentabelle* Nw_Gruppentabelle();
void Reset_Nw_Gruppentabelle();

// The texts with which a section whose reinforcement cannot be converted is
// refused (verification number, section number).
inline constexpr const char* kBewehrungsbildWarnung =
    "Nachweis %d: Abschnitt %d: Bewehrungsbild nicht möglich -> Nachweis wird nicht geführt.";
inline constexpr const char* kBewehrungsbildMeldung = "Bewehrungsbild nicht möglich";

// Rebuilds the member section's geometry and converts it at relative
// position x in the mode (0 one group per member group, 1 corners or sides
// of a rectangle, 2 groups merged by kind and variable flag, 3 every line
// and bar a group). 0, or 1 when mode 3 would need more than 16 line groups
// or 64 bar groups: the section is refused with the texts above.
int Convert_Nachweisquerschnitt(AbschnittQuerschnitt* q, double x, int mode, VerificationOutline* outline,
                                VerificationReinforcement* reinforcement);
