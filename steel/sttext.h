// Texts of the steel section library: name helpers, the line prefix,
// colour codes and result markers (empty in plain mode where said), the
// comparison signs of check lines, the verdict lines, the report of a
// material or plate and three plate resistances with their lines. Every
// text is code page 850 with the output list's format bytes.
//
//   Trim_Text, Compress_Text, Pad_Text, Upper_Text, Blank_To_Tilde, Tilde_To_Blank
//   Get_Stahl_Zeilenanfang, Get_Stahl_Malpunkt, Set_Stahl_Klartext
//   Get_Farbcode_Grau/_Blau/_Gruen/_Rot/_Aus
//   Get_Marke_Ok/_Fehler/_EC3_Bedingung/_Rot/_Blau, Mark_Text_Rot/_Blau/_Grau
//   Get_Nachweis_Erbracht, Get_Tragfaehigkeit_Nicht
//   Get_Vergleich_Kleiner, Get_Vergleich_Groesser, Get_Konstanten_18_24
//   Print_Nachweis_Nicht_Erbracht, Print_Fehler_Berechnung, Print_Fehler_Text,
//   Print_Berechnung_Nicht_Durchgefuehrt, Print_Fehler_Datencheck, Print_Hinweis_Text
//   Write_Stahlparameter_Text, Write_Stahlparameter_Dicken_Text, Write_Blech_Text
//   Calc_Blech_Schubtragfaehigkeit, Calc_Blech_Torsion, Calc_Blech_Zugtragfaehigkeit
#pragma once

#include <cstdio>

#include "steel/stbeschr.h"

int Trim_Text(char* text);
int Compress_Text(char* text);
int Pad_Text(char* text, int n);
void Upper_Text(char* text);
int Blank_To_Tilde(char* text);
int Tilde_To_Blank(char* text);

// The text at the start of every report line (empty).
const char* Get_Stahl_Zeilenanfang();
// The raised multiplication point of formulas.
const char* Get_Stahl_Malpunkt();
// Non-null: plain mode (markers empty).
void Set_Stahl_Klartext(const void* on);

const char* Get_Farbcode_Grau();
const char* Get_Farbcode_Blau();
const char* Get_Farbcode_Gruen();
const char* Get_Farbcode_Rot();
const char* Get_Farbcode_Aus();
const char* Get_Marke_Ok();
const char* Get_Marke_Fehler();
const char* Get_Marke_EC3_Bedingung();
const char* Get_Marke_Rot();
const char* Get_Marke_Blau();
const char* Mark_Text_Rot(const char* text);
const char* Mark_Text_Blau(const char* text);
const char* Mark_Text_Grau(const char* text);
const char* Get_Nachweis_Erbracht();
const char* Get_Tragfaehigkeit_Nicht();
// "<", "=" (within 0.001) or a red ">" for a value against its upper limit.
const char* Get_Vergleich_Kleiner(double a, double b);
// ">", "=" or a red "<" against a lower limit.
const char* Get_Vergleich_Groesser(double a, double b);
void Get_Konstanten_18_24(int ignored, double* a, double* b);

void Print_Nachweis_Nicht_Erbracht(FILE* stream, const char* reference);
void Print_Fehler_Berechnung(FILE* stream, const char* text);
void Print_Fehler_Text(FILE* stream, const char* text);
void Print_Berechnung_Nicht_Durchgefuehrt(FILE* stream, const char* text);
void Print_Fehler_Datencheck(FILE* stream, const char* text);
void Print_Hinweis_Text(FILE* stream, const char* text);

// flags 2 the line of βw, 4 the line of E; mode non-zero: the values of a
// list grade too. index: text put into the subscripts.
void Write_Stahlparameter_Text(FILE* stream, const Stahlparameter* m, int flags, int mode, const char* index);
void Write_Stahlparameter_Dicken_Text(FILE* stream, const Stahlparameter* m, int flags, int mode, const char* index);
// what: 0x40 thickness, 0x20 width, 0x10 length, 0x01 material.
void Write_Blech_Text(FILE* stream, const Blech* p, int what, int mode, const char* index);

// Resistances in N (report values kN); 0 when no factor exceeds 0.01.
double Calc_Blech_Schubtragfaehigkeit(double fy, double fu, double t, double h, double h_net, double gamma_M0,
                                      double gamma_M2, FILE* stream, int detail, const char* symbol);
double Calc_Blech_Torsion(double fy, double t, double h, double gamma_M0, FILE* stream, int detail,
                          const char* symbol);
double Calc_Blech_Zugtragfaehigkeit(double fy, double fu, double t, double b, double b_net, double gamma_M0,
                                    double gamma_M2, FILE* stream, int detail);
