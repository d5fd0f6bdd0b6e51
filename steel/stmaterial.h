// Material of the steel section library: the Eurocode grade list with its
// strengths by plate thickness, its mapping onto the grade tables, the
// material check that sets a record's strengths for the governing plate
// thickness and reports entered values that cannot be, and the plate
// record built on it. Strengths N/mm², thicknesses mm.
//
//   Clear_/Init_/Copy_/Compare_Stahlparameter, Copy_Stahlparameter_Dicke
//   Check_Stahlparameter
//   Get_EC_Stahlguete_Name, _Fy, _Fu, _Beta_w
//   Map_EC_Stahlguete_Code, Map_Stahlguete_Code_EC
//   Is_EC_S235 … Is_EC_S460, Is_EC_Wetterfest
//   Init_DIN_Stahlguete_Namen, Get_DIN_Stahlguete_Name
//   Calc_Schubfestigkeit, Calc_Bemessungsfestigkeit
//   Init_/Copy_/Compare_Blech, Check_Blech_Dicke, Check_Blech
#pragma once

#include <cstdio>

#include "steel/stbeschr.h"

inline constexpr int kEcStahlgueten = 26;  // indices 0..25; 26 is stainless "VA"
inline constexpr int kEcEdelstahl = 26;

// Every field 0, name 25 blanks.
void Clear_Stahlparameter(Stahlparameter* m);
// S235 of the Eurocode list. 0 for null, else 1.
int Init_Stahlparameter(Stahlparameter* m);
void Copy_Stahlparameter(const Stahlparameter* src, Stahlparameter* dst);
// The copy with fy, fu of the column for thickness t.
void Copy_Stahlparameter_Dicke(const Stahlparameter* src, Stahlparameter* dst, double t);
// 1 when equal within 0.01 (entered values: all columns), else 0.
int Compare_Stahlparameter(const Stahlparameter* a, const Stahlparameter* b);
// Sets the strengths for plate thickness t and checks entered values;
// messages into the paragraph stream list and, with boxes, as boxes, each
// after prefix. 0 valid (also for null), 1 invalid.
int Check_Stahlparameter(Stahlparameter* m, double t, FILE* list, int boxes, const char* prefix);

// The list name (one of ten rotating buffers); "" beyond 25.
const char* Get_EC_Stahlguete_Name(int index);
double Get_EC_Stahlguete_Fy(int index, double dflt, double t);
double Get_EC_Stahlguete_Fu(int index, double dflt, double t);
double Get_EC_Stahlguete_Beta_w(int index, double dflt);
// List index → grade code of the second table (−1 for stainless), and back.
int Map_EC_Stahlguete_Code(int index);
int Map_Stahlguete_Code_EC(int code);
int Is_EC_S235(int index);
int Is_EC_S275(int index);
int Is_EC_S355(int index);
int Is_EC_S420(int index);
int Is_EC_S460(int index);
int Is_EC_Wetterfest(int index);
// The twelve names of the grade-table list, filled once.
void Init_DIN_Stahlguete_Namen();
const char* Get_DIN_Stahlguete_Name(int position);

// f/(√3·γ) and f/γ.
double Calc_Schubfestigkeit(double f, double gamma);
double Calc_Bemessungsfestigkeit(double f, double gamma);

void Init_Blech(Blech* p);
void Copy_Blech(const Blech* src, Blech* dst);
int Compare_Blech(const Blech* a, const Blech* b);
// Above 80.1 mm: entered values needed (box, user := 1, 1); up to 80.1: 80.
int Check_Blech_Dicke(Blech* p, const char* prefix, int boxes);
// what: 0x40 thickness, 0x20 width, 0x10 length, 0x01 material.
int Check_Blech(Blech* p, FILE* list, int boxes, int what, const char* prefix);
