// Section values of a steel section description: the section is built as
// a thin-walled model of nodes and wall lines (with stiffeners, openings
// and stress points when given) and analysed; compact flat and round bars
// take closed formulas. The description check that follows every change
// tests and corrects the dimensions, sets the minimum weld throat and
// recomputes the values that closed formulas give (area, shear areas,
// centroid, second moments, welded plastic modulus), then checks the
// material for the governing plate thickness.
//
//   Steifenblock, Oeffnungsblock, Spannungspunkt (stiffened sections)
//   Add_DWQB_Line_mm, Add_Steife_Lines, Steife_Geometry, Trapez_Geometry,
//   Steife_Two_Feet, Steife_Foot_Thickness, Steife_Foot_Width,
//   Set_/Get_Steife_Width_Outer, Set_Name_Suffix_Number, Name_Suffix_Text
//   Update_Querschnittswerte, Calc_Stahl_Querschnittswerte, Build_Querschnitt_Modell
//   Check_Querschnittsbeschreibung, Validate_Querschnittsbeschreibung,
//   Calc_Querschnitt_Avz, Calc_Querschnitt_cf, Calc_Querschnitt_Iy, Calc_Querschnitt_Iz
#pragma once

#include <cstdint>
#include <cstdio>

#include "steel/stbeschr.h"
#include "tarvextr/thinwall/dwqb.h"

inline constexpr int kSteifenMax = 30;
inline constexpr int kOeffnungenMax = 21;  // fields before stiffener 0..20 and after the last
inline constexpr int kSpannungspunkteMax = 50;

// Stiffeners of one plate: spacing i from the previous one (the first from
// the plate's reference edge), mm.
struct Steifenblock {
  int32_t count;
  Querschnittsbeschreibung profile;
  double spacing[kSteifenMax];
  int32_t unused;
  int32_t side;  // web: 0 direction −1, 1 direction +1, 2 both
};

// Openings of one plate: entry i lies in the field before stiffener i.
struct Oeffnungsblock {
  double width[kOeffnungenMax];
  double position[kOeffnungenMax];
};

// Plate flags of a stress point.
inline constexpr int32_t kPunktOben = 0x20, kPunktUnten = 0x40, kPunktSteg = 0x80, kPunktSteg2 = 0x100;

struct Spannungspunkt {
  int32_t number;  // negative: not in use
  int32_t flags;
  int32_t line;    // set by the model builder, 0 none
  double y, z;     // mm, model coordinates
  double sigma, tau, sigma_v;
};

// ---- Stiffener walls ----

// All nine values ×0.1, then Add_DWQB_Line (type 0).
DWQB_Line* Add_DWQB_Line_mm(int32_t number, int32_t start, int32_t end, const double values[9]);
// The stiffener's nodes and walls at attachment node A, point (y0, z0) mm,
// direction s (±1), orientation 0 along y, else along z; counters advance.
void Add_Steife_Lines(double values[9], const Querschnittsbeschreibung* stiffener, int32_t* next_node, double x,
                      int32_t* next_line, int32_t A, double y0, double z0, double s, int orientation);
// Channels: V9 = (h − tf)/2; troughs: α, te, V10, V9 for carrier thickness x.
void Steife_Geometry(const Querschnittsbeschreibung* d, double x, double* alpha, double* te, double* V10, double* V9);
void Trapez_Geometry(const Querschnittsbeschreibung* d, double x, double* alpha, double* te, double* V10, double* V9);
int Steife_Two_Feet(const Querschnittsbeschreibung* d);
double Steife_Foot_Thickness(const Querschnittsbeschreibung* d);
double Steife_Foot_Width(const Querschnittsbeschreibung* d, double x);
void Set_Steife_Width_Outer(int flag);
int Get_Steife_Width_Outer();
int Set_Name_Suffix_Number(int n);
const char* Name_Suffix_Text();

// ---- Section values ----

// 0 at once for kind 2, else Calc_Stahl_Querschnittswerte.
int Update_Querschnittswerte(Querschnittsbeschreibung* d, const Steifenblock* stiffeners,
                             const Oeffnungsblock* openings, int turned, int point_count, Spannungspunkt* points);
// Computes and stores A … Wplz; 0 on success, else the analysis status or 1.
int Calc_Stahl_Querschnittswerte(Querschnittsbeschreibung* d, const Steifenblock* stiffeners,
                                 const Oeffnungsblock* openings, int turned, int point_count, Spannungspunkt* points);
// The thin-walled model of the description (nothing for kind 2 or a shape
// above 17).
void Build_Querschnitt_Modell(const Querschnittsbeschreibung* d, const Steifenblock* stiffeners,
                              const Oeffnungsblock* openings, int turned, int point_count, Spannungspunkt* points);

// ---- Check ----

// Validate unless null, kind 2 or shape 0 (then 0).
int Check_Querschnittsbeschreibung(Querschnittsbeschreibung* d, FILE* list, int boxes, const char* prefix);
// 0 valid and values computed; 1 dimensions or material invalid.
int Validate_Querschnittsbeschreibung(Querschnittsbeschreibung* d, FILE* list, int boxes, const char* prefix);
double Calc_Querschnitt_Avz(const Querschnittsbeschreibung* d);
double Calc_Querschnitt_cf(const Querschnittsbeschreibung* d, int top);
double Calc_Querschnitt_Iy(const Querschnittsbeschreibung* d);
double Calc_Querschnitt_Iz(const Querschnittsbeschreibung* d);
