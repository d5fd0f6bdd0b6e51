// The cross-section part of a member's design data: a rectangle, circle,
// ring or imported polygon, constant or tapered from the section's start
// to its end, with up to three openings and up to four reinforcement groups.
// Coordinates are section coordinates y (horizontal) and z (vertical) about
// the section's reference point, in m in a member's data; every position
// exists at the start and at the end and is interpolated between.
//
//   Init_Querschnitt, Init_Bewehrungsgruppe, Reset_Bewehrungsgruppe_Ergebnisse
//   Copy_Bewehrungsgruppe, Copy_Querschnitt_Skaliert, Release_Querschnitt
//   Update_Querschnitt_Geometrie    outline, openings and groups from the kind
//   Set_Rechteck_Querschnitt, Set_Kreis_Querschnitt, Set_Kreisring_Querschnitt
//   Get_Abschnitt_Querschnittswerte_At, Get_Abschnitt_Flaeche_At
//   Sum_Bewehrungsgruppen, Get_Linienlaenge_At, Count_Bewehrungsgruppen_Gesamt,
//   Compare_Querschnitt
//   Notify_Bewehrungsgruppen_Changed, Reset_Querschnitt_State
#pragma once

struct AbschnittData;

inline constexpr int kQuerschnittRechteck = 0;
inline constexpr int kQuerschnittKreis = 1;
inline constexpr int kQuerschnittKreisring = 2;
inline constexpr int kQuerschnittPolygon = 9;

inline constexpr int kMostOutlinePoints = 32;
inline constexpr int kMostOpenings = 3;
inline constexpr int kMostGroups = 4;
inline constexpr int kMostGroupPositions = 64;

struct Bewehrungsgruppe {
  int kind;                 // 0 bars at the positions, 1 lines (positions in pairs)
  int spare;
  char name[56];
  double area;              // m², -1 not determined
  double area_factor;       // relative to the first group's area
  double second_area;       // m², entered into the verification section
  int variable;             // 1: the reinforcement iteration may raise it
  int count;                // positions, at most 64
  double y_start[kMostGroupPositions], z_start[kMostGroupPositions];
  double y_end[kMostGroupPositions], z_end[kMostGroupPositions];
  int work;                 // not stored
  int diameter_index;
  int bundle;
  int bar_count;
  double selected_area;     // As,gew, m²
  int direct_entry;
  double result[8];
};

// One end of the section (start or end).
struct QuerschnittEnde {
  double dimension1;        // b, or D
  double dimension2;        // h, inner d of a ring, D of a circle
  double y[kMostOutlinePoints], z[kMostOutlinePoints];  // counter-clockwise
  double opening_y[kMostOpenings][kMostOutlinePoints];
  double opening_z[kMostOpenings][kMostOutlinePoints];
  double equivalent[3];     // b, h, 0 of the rectangle of equal area
};

struct AbschnittQuerschnitt {
  int kind;                 // kQuerschnitt*
  int previous_kind;        // kind at the last rebuild
  int tapered;              // 0: the end equals the start
  int outline_count;
  int spare;
  int opening_count;
  int opening_points[kMostOpenings];
  QuerschnittEnde start, end;
  int layout;               // 0 corners, 1 perimeter, 2 Y-Rand, 3 Z-Rand, 9 free
  int strengthened_corners;
  int group_count;
  Bewehrungsgruppe groups[kMostGroups];
  double a;                 // outer steel axis distance
  double ai;                // inner steel axis distance of a ring
  int exchange[2];
  void (*host_copy)(void** destination, void* source);
  void* host_data;
  void (*host_free)(void* data);  // releases host_data; none: not owned
};

// All defaults, the geometry rebuilt; returns the kind.
int Init_Querschnitt(AbschnittQuerschnitt* q);
void Init_Bewehrungsgruppe(Bewehrungsgruppe* g);
// Area and the eight result values back to -1 (not determined).
void Reset_Bewehrungsgruppe_Ergebnisse(Bewehrungsgruppe* g);
// Every stored field, the positions multiplied by factor (areas unscaled).
void Copy_Bewehrungsgruppe(Bewehrungsgruppe* destination, const Bewehrungsgruppe* source,
                           double factor);
// Outline, openings, equivalent dimensions and (layout 9 aside) the groups
// rebuilt from kind, dimensions and axis distances; returns the kind.
int Update_Querschnitt_Geometrie(AbschnittQuerschnitt* q);
// Copy with every length multiplied by factor; the spare and exchange
// integers keep the destination's values.
void Copy_Querschnitt_Skaliert(AbschnittQuerschnitt* destination,
                               const AbschnittQuerschnitt* source, double factor);
// Counts to 0, the host data released.
void Release_Querschnitt(AbschnittQuerschnitt* q);
void Set_Rechteck_Querschnitt(AbschnittQuerschnitt* q, double b, double h, double b_end,
                              double h_end);
void Set_Kreis_Querschnitt(AbschnittQuerschnitt* q, double d, double d_end);
void Set_Kreisring_Querschnitt(AbschnittQuerschnitt* q, double d_outer, double d_inner,
                               double d_outer_end, double d_inner_end);

// Area, Iy (∫z²) and Iz (∫y²) about the section origin at relative position
// t (clamped to 0..1); any output may be null. 0 without data, else 1.
int Get_Abschnitt_Querschnittswerte_At(const AbschnittData* data, double t, double* area,
                                       double* iy, double* iz);
// The area at t; 0 without data.
double Get_Abschnitt_Flaeche_At(const AbschnittData* data, double t);
// Sum of the groups' second areas; the line-group and point-group shares separately.
double Sum_Bewehrungsgruppen(const AbschnittData* data, double* line_sum, double* point_sum);
// Total length of a line group's lines at t; 0 for a point group.
double Get_Linienlaenge_At(const Bewehrungsgruppe* g, double t);
// The number of reinforcement groups over all sections of the chain that
// carry design data.
int Count_Bewehrungsgruppen_Gesamt();
// 0 when every stored field agrees (doubles to 4 decimals; the openings'
// points included), else 1.
int Compare_Querschnitt(const AbschnittQuerschnitt* a, const AbschnittQuerschnitt* b);
// The editor calls it after changing groups; nothing to do here.
void Notify_Bewehrungsgruppen_Changed();

// The last circle and ring diameters back to 50/50 and 30/30 (tests).
void Reset_Querschnitt_State();
