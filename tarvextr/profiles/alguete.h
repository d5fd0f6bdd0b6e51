// Aluminium grades: one integer, the Aluguete_Code, names a wrought alloy in
// a temper with its thickness range, and this file answers its texts and
// material values (0.2 % proof strength f0, tensile strength, elastic
// constants, heat-affected-zone values, buckling class) for the aluminium
// checks after EN 1999-1-1.
//
// Only the low 16 bits of a code count: with bit 0x8000 they name a user row
// by its id (bits 0..14), otherwise the row 0..96 of the built-in table. A
// code that names nothing answers the fallback row (f0 180, "?????").
// Texts are code page 850; the byte 0xF3 stands for "not greater than".
//
//   Aluguete                                        one alloy/temper row
//   Get_Aluguete_Record                             the row (never null)
//   Get_Aluguete_F0, _Fu, _Tmin, _Tmax, _E_G        values
//   Get_Aluguete_Name, _Legierung, _Zustand         texts
//   Is_Aluguete_Klasse_B                            buckling class B
//   Put_User_Aluguete, Delete_User_Aluguete, Clear_User_Alugueten,
//   Count_User_Alugueten, Get_User_Aluguete, Get_Fallback_Aluguete
#pragma once

struct Aluguete {
  int id;              // row index 0..96 (97 the fallback); user rows: id | 0x8000
  const char* name;    // user rows own their three texts (except "?????")
  const char* alloy;
  const char* temper;
  double t_min, t_max;  // thickness range, mm
  double E, G, nu, alpha_T;
  double f0, fu;  // N/mm²
  double A50;     // minimum elongation, %
  double f0_haz, fu_haz;
  double rho_o_haz, rho_u_haz;
  const char* klasse;  // buckling class, the shared "A" or "B"
  double n_p;          // Ramberg-Osgood exponent
};

inline constexpr int kAlugueteRows = 97;

// The row of the code, the fallback row when it names nothing.
const Aluguete* Get_Aluguete_Record(int code);
// f0 in N/mm² (180 when the code names nothing).
double Get_Aluguete_F0(int code);
// fu in N/mm² (220 when the code names nothing).
double Get_Aluguete_Fu(int code);
// The thickness range in mm (0 and 10 when the code names nothing).
double Get_Aluguete_Tmin(int code);
double Get_Aluguete_Tmax(int code);
// E in N/mm²; writes G when g is given (70000 and 27000 for nothing).
double Get_Aluguete_E_G(int code, double* g);
// Name, alloy and temper; "?????" when the code names nothing.
const char* Get_Aluguete_Name(int code);
const char* Get_Aluguete_Legierung(int code);
const char* Get_Aluguete_Zustand(int code);
// 1 when the row's class is B, else 0 (codes naming nothing count as A).
int Is_Aluguete_Klasse_B(int code);

// Stores a user row under row->id & 0x7FFF (replacing a row of that id) with
// private copies of its texts ("?????" for none) and the shared class "B"
// when its class text is "b" in either case, else "A"; returns the code
// (id | 0x8000), 0 for a null row or when the array cannot grow.
int Put_User_Aluguete(const Aluguete* row);
// Removes the user row of the code: 1, or 0 when there is none.
int Delete_User_Aluguete(int code);
void Clear_User_Alugueten();
int Count_User_Alugueten();
// The i-th user row; the fallback row for i outside 0..count-1.
const Aluguete* Get_User_Aluguete(int i);
const Aluguete* Get_Fallback_Aluguete();
