// The tabulated fire design of the nonlinear verification (types 72 and 82
// with fire sub-method 4, the wall table, or 5, the column method): from
// the utilisation of a state, the section's dimensions and reinforcement,
// the admissible utilisation and the reached fire resistance class into the
// state's values, the worst state of the verification into its design list
// file, and the fire lines of the point's protocol.
//
//   Stb_Brand_Eingang, Get_Stb_Brand_Eingang   what a state's check uses
//   Calc_Stb_Brandschritt                      the check of one state
//   Print_Stb_Brand_Protokoll                  the point protocol's lines
//   Get_Brand_Klassenname                      " R 30  " … by index
#pragma once

#include <cstdio>

struct Querschnitt;
struct Stb_Nachweis;

// Class names by index 0 to 9 (R 30 … R 240, F 30-A … F 120-A); "" for any
// other index.
const char* Get_Brand_Klassenname(int index);

// The inputs of the tables for a state at a point.
struct Stb_Brand_Eingang {
  int code = 0, method = 0;  // 72 or 82; 4 or 5
  int section = 0;
  double x = 0.0;
  double b = 0, h = 0;     // cm
  double d = 0, dmax = 0;  // smallest and largest dimension, cm
  double ac = 0;           // cm²
  int circular = 0;
  double a = 0;  // axis distance, cm
  int bars = 4;
  int required = -1;  // class index
  double length = 0;  // lcol or l0,fi, m
  double fyd = 0, fcd = 0, alpha_cc = 0;  // column method, N/mm²
  double d_mm = 0, a_mm = 0;
};

// The point's inputs: geometry of its section at its position, the page's
// class and length, and for the column method the design strengths by the
// situation of the type word (0x100000 accidental, 0x200000 earthquake).
// 0 for a point in no section.
int Get_Stb_Brand_Eingang(const Stb_Nachweis* verification, int point, int type_word, Stb_Brand_Eingang* in);

// The fire step of one state: values (StateResultValues) 0 to 3, 18, 21
// and 22 from value 10 (U) and 7 to 9 (provided reinforcement); the
// reinforcement the tables take is that of the design section's groups
// that the law factor leaves alone (without a section: value 7). Writes
// the design list file's block when the state governs. 1, or 0 without
// inputs (nothing written).
int Calc_Stb_Brandschritt(const Stb_Nachweis* verification, int point, int collective, int type_word,
                          Querschnitt* design, double* values, const char* indent);

// The fire lines of a state in the point's protocol.
void Print_Stb_Brand_Protokoll(FILE* file, const char* indent, const Stb_Nachweis* verification, int point,
                               int type_word, const double* values);
