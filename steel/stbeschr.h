// The steel section description: one steel cross-section of the steel
// section library as a kind (parametric, table profile, values only), a
// shape code, up to eight dimensions in mm, the fillet radii of a rolled
// profile or the fillet welds of a welded one, the section values computed
// from them, the material and a profile name. The pile keeps one such
// description for its steel section and rebuilds it before every drawing
// and check. Units: mm, mm², mm³, mm⁴, mm⁶, degrees.
//
//   Querschnittsbeschreibung, Querschnittsform codes, Stahlparameter, Blech
//   Init_/Copy_/Compare_Querschnittsbeschreibung
//   Get_Querschnitt_Ausrundungen, Get_Querschnitt_Neigung
//   Calc_Torsion_Rechteck_Stahl   torsion constant of a solid rectangle
//   Is_Querschnittsfamilie, Is_I_Querschnitt, Get_Querschnittsform_Name
//   Get_Querschnitt_Blechdicke, Get_Querschnitt_Stahlguete_Code
//   Normalize_Profilname, Set_Querschnitt_Profil, Is_Profil_Querschnittsform
//   Init_Querschnitt_Blech, Calc_Nettoflaeche, Calc_Querschnitt_Umfang,
//   Calc_Trapezflaeche, Set_Gleiche_Flansche
//   Init_Beispiel_Flachstahl, _T100, _HE280A, _L150X100X10, _L120X10, _L100X10
#pragma once

#include <cstdint>

// Shape codes (Querschnittsform).
enum Querschnittsform : uint32_t {
  kQfDefault = 0, kQfFlach = 1, kQfRund = 2, kQfL = 3, kQfI = 4, kQfH = 5, kQfC = 6, kQfDIL = 7,
  kQfRechteck = 8, kQfRohr = 9, kQfS = 10, kQfT = 11, kQfU = 12, kQfW = 13, kQfZ = 14, kQfHalbI = 15,
  kQfHohlkasten = 16, kQfTrapez = 17,
};
inline constexpr uint32_t kQfMax = 17;

// Material of a section or plate (strengths N/mm², thicknesses mm).
struct Stahlparameter {
  int32_t index;  // kind 0/1: position in the Eurocode list (26 stainless "VA"); kind 2: Aluguete_Code
  char name[28];  // the user's name of entered values: 25 characters, blank-padded
  int32_t user;   // 1 entered by the user
  double fy_40, fu_40, fy_80, fu_80, fy_over80, fu_over80;
  double E;
  double beta_w;
  int32_t index2;
  int32_t kind;  // 0 Eurocode list, 1 grade tables, 2 aluminium
  double fy, fu;  // for the thickness of the last material check
  double G, nu, alpha_T;
};

// A loose plate: material, thickness, width, length (mm).
struct Blech {
  Stahlparameter material;
  double t, b, l;
};

struct Querschnittsbeschreibung {
  int32_t kind;    // 0 parametric, 1 table profile, 2 values only
  uint32_t shape;  // Querschnittsform
  double h, tw, bo, to, bu, tu, ueo, ueu;
  int32_t rolled;  // 1 rolled (fillet radii), 0 welded (fillet welds)
  double r, r2;
  double ao, au;
  int32_t through_o, through_u;  // joint welded through (no fillet weld)
  double dw, cfo, cfu;
  double Avy, Avz;
  double A, ys, zs, yM, zM;
  double Iy, Iz, Iyz, IT, Iw;
  double alpha;
  double Wply, Wplz;
  int32_t symmetric;
  int32_t database;
  Stahlparameter material;
  char name[40];  // kind 1: profile name, blank-padded to 39
};

// k = 2·(1 − π/4): twice the spandrel area of a fillet of radius 1.
inline constexpr double kSpandrelK = 0.42920367320510344;
// Distance of a spandrel's centroid from its corner, per unit radius.
inline constexpr double kSpandrelE = 0.22337;

// 1 for the I family (4, 5, 7, 10, 13).
int Is_I_Querschnitt(uint32_t shape);
// The shape's name as printed ("Flachstahl" ...), "" beyond 17.
const char* Get_Querschnittsform_Name(uint32_t shape);

// Clears everything, the material too, and sets the database field to the
// current profile-database switch and the name to 39 blanks. 0 for null.
int Init_Querschnittsbeschreibung(Querschnittsbeschreibung* d);
// Initialises dst and copies every field of src (the database field keeps
// the current switch). Nothing for a null dst.
void Copy_Querschnittsbeschreibung(const Querschnittsbeschreibung* src, Querschnittsbeschreibung* dst);
// 1 when the two describe the same section and material (value fields are
// not compared), else 0 (also for null).
int Compare_Querschnittsbeschreibung(const Querschnittsbeschreibung* a, const Querschnittsbeschreibung* b);
// Corner sizes at the web-to-flange junctions (fillet radius or weld
// a·√2) and the second radius, 0 where a shape has none or it does not fit.
int Get_Querschnitt_Ausrundungen(const Querschnittsbeschreibung* d, double* top, double* bottom, double* second);
// Web inclination (radians) of a box girder or trough, else 0.
double Get_Querschnitt_Neigung(const Querschnittsbeschreibung* d);
// Torsion constant of a solid a × b rectangle by the tabulated α, β; its
// torsional modulus into Wt when given. 0 when a side is below 0.001.
double Calc_Torsion_Rechteck_Stahl(double a, double b, double* Wt);
// 1 when the shape belongs to the family code (4 I, 11 tees, 12 channels,
// 9 hollow; every other shape only its own code).
int Is_Querschnittsfamilie(uint32_t family, uint32_t shape);
// The largest plate thickness (governs the strength); 0 without geometry.
double Get_Querschnitt_Blechdicke(const Querschnittsbeschreibung* d);
// The grade-table code of a material (−1 when it names none).
int Get_Querschnitt_Stahlguete_Code(const Stahlparameter* m);
// "HEA280" → "HE280A" in place (upper case); other names unchanged.
void Normalize_Profilname(char* name);
// The named table profile with its values, checked. 0 set, 1 for null or
// a name of no known shape family (then kind 1, shape 0, material cleared).
int Set_Querschnitt_Profil(Querschnittsbeschreibung* d, const char* name);
// 1 when *shape admits the name's family (shape 0: set to the family's
// default shape), 0 for an unknown family.
int Is_Profil_Querschnittsform(const char* name, uint32_t* shape);
// A flat bar of the plate's width and thickness and its material, checked.
int Init_Querschnitt_Blech(const Blech* plate, Querschnittsbeschreibung* d);
// A − n·d0·t (unequal angles: of the leg on that side, 0 or 1); 0 for null.
double Calc_Nettoflaeche(const Querschnittsbeschreibung* d, int side, double n, double d0, double t);
// An outline sum per shape; 0 for null or kind 2.
double Calc_Querschnitt_Umfang(const Querschnittsbeschreibung* d);
// a·b, or a·(b + c)/2 when c > b + 0.001.
double Calc_Trapezflaeche(double a, double b, double c);
// Bottom flange := top flange (I family, 16); to, tu := tw (3, 17).
void Set_Gleiche_Flansche(Querschnittsbeschreibung* d);

// Samples, S235, checked; the check's result.
int Init_Beispiel_Flachstahl(Querschnittsbeschreibung* d);
int Init_Beispiel_T100(Querschnittsbeschreibung* d);
int Init_Beispiel_HE280A(Querschnittsbeschreibung* d);
int Init_Beispiel_L150X100X10(Querschnittsbeschreibung* d);
int Init_Beispiel_L120X10(Querschnittsbeschreibung* d);
int Init_Beispiel_L100X10(Querschnittsbeschreibung* d);
