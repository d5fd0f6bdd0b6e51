// Steel grades: every structural steel and bolt material of the program is
// one integer, the Stahlguete_Code, and this file answers its values: name,
// elastic constants, yield strength by plate thickness, tensile strength and
// the weld factor.
//
// A code with bit 0x8000 names a user-defined grade by its id (bits 0..14).
// Otherwise its low 16 bits are the row (0..43) and its upper 16 bits choose
// the table: 1 the Eurocode yield strengths, any other value the DIN 18800
// ones (the tables differ in the old DIN grades and in three names). A code
// that names nothing answers the fallback row of the table its upper half
// chooses, so no lookup fails.
//
//   Stahlguete                         one grade row
//   Get_Stahlguete_Record              the row of a code (never null)
//   Get_Stahlguete_Fy                  yield strength for a plate thickness
//   Get_Stahlguete_E_G                 E and G
//   Get_Stahlguete_Name                the grade's name
//   Get_Stahlguete_Bemessungswerte     four design strengths
//   Put_User_Stahlguete, Delete_User_Stahlguete, Clear_User_Stahlgueten,
//   Count_User_Stahlgueten, Get_User_Stahlguete, Get_Fallback_Stahlguete
//   Fill_Stahlguete_List, Get_Stahlguete_Code_At   grade lists of a sheet
#pragma once

struct Stahlguete {
  int id;            // row index; user rows: user id | 0x8000
  const char* name;  // user rows own their copy (except the shared "?????")
  double E;          // N/mm²
  double G;          // N/mm²
  double nu;
  double alpha_T;  // 1/K
  double fy_1;     // N/mm², t <= t_lim
  double fy_2;     // N/mm², t > t_lim
  double t_lim;    // mm
  double t_max;    // mm, largest thickness the row holds for (not consulted)
  double fu;       // N/mm²
  double alpha_w;  // weld factor
};

inline constexpr int kStahlgueteUser = 0x8000;
inline constexpr int kStahlgueteRows = 44;

// The row of the code; the fallback row of the chosen table when the code
// names nothing. Never null.
const Stahlguete* Get_Stahlguete_Record(int code);
// Yield strength in N/mm² for the plate thickness t in mm (t equal to the
// row's limit takes fy_1).
double Get_Stahlguete_Fy(int code, double t);
// Modulus of elasticity in N/mm²; writes G when g is given.
double Get_Stahlguete_E_G(int code, double* g);
// The grade's name; "?????" when the code names nothing.
const char* Get_Stahlguete_Name(int code);
// out: f_y/γ, f_y/γ, f_y/(γ·√3), f_y/γ for the thickness t (mm); all 0 for
// γ 0. 0 for a null out (nothing written) and for a built-in index above 43,
// else 1 (user codes count, found or not).
int Get_Stahlguete_Bemessungswerte(int code, double t, double gamma, double out[4]);

// Stores a user grade under row->id & 0x7FFF (replacing a row of that id)
// with a private copy of its name ("?????" for none); returns its code
// (id | 0x8000), 0 for a null row or when the array cannot grow.
int Put_User_Stahlguete(const Stahlguete* row);
// Removes the user grade of the code: 1, or 0 when there is none.
int Delete_User_Stahlguete(int code);
// Forgets every user grade (the array keeps its room).
void Clear_User_Stahlgueten();
int Count_User_Stahlgueten();
// The i-th user row; the EC fallback row for i outside 0..count-1.
const Stahlguete* Get_User_Stahlguete(int i);
// The fallback row of the EC table for variant 1, else of the DIN table.
const Stahlguete* Get_Fallback_Stahlguete(int variant);

// Appends the names of codes[0..n-1] to the sheet's string list in black;
// returns the last position whose code equals key, 0 when none does or for
// null codes or n <= 0.
int Fill_Stahlguete_List(int list_control, const int* codes, int n, int key);
// codes[position], or 5 ("S235 (St37)") outside 0..n-1.
int Get_Stahlguete_Code_At(int position, const int* codes, int n);
