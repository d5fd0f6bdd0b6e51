// Tabulated fire design of reinforced-concrete members: the fire resistance
// of a column by the formula of EN 1992-1-2 (5.7), the admissible load level
// for a wanted class, and the minimum dimensions and axis distances of the
// code tables per fire resistance class (R/REI 30 … 240, F 30-A … 180-A).
//
// Units: section dimensions in cm (the tables in mm), l0,fi in m, areas in
// cm², strengths in N/mm², durations in minutes.
//
// Table codes: 521/522 EN 1992-1-2 Table 5.2a (columns, method A; the
// narrower and the wider combination of a cell), 541/542 Table 5.4 (walls,
// one/two sides exposed), 58 Table 5.8, 59 Table 5.9, 31, 35, 36, 912 DIN
// 4102-22 tables (only the rows listed in the README are typed in), 57 none.
//
//   Get_Brand_Tabellenwerte          b_min/a_min per class of a table code
//   Calc_Brand_Mindestmasse          the same lookup for the checks
//   Calc_Feuerwiderstand_Stuetze     R of a column by (5.7), with its text
//   Calc_Zul_Ausnutzung_Brand        largest μfi reaching a class by (5.7)
//   Calc_Feuerwiderstandsklasse_Wand largest class whose table values are met
//   Calc_Brand_Ausnutzung            largest μfi for which a class is met
//   Get_Brand_Klassendauer           duration of a class index
#pragma once

#include <cstdio>

inline constexpr int kBrandKlassen = 6;

// Minutes of class index 0..5; 0 for any other index.
double Get_Brand_Klassendauer(int klasse);

// Fills b_min and a_min (mm) of the first n_klassen classes of the table of
// `code` at the load level mu_fi; p1 l0,fi in m (column tables) or the
// parameter of code 31, p2 As and p3 Ac in cm², variante 1 the alternative
// set of code 31, kind 0 rectangle / 1 circle (not distinguished by the
// tables). Classes a table does not have get 1000/1000. 0 on success, 1
// for an unknown code or an input outside the table.
int Get_Brand_Tabellenwerte(int variante, int code, int kind, double mu_fi, double p1, double p2,
                            double p3, int n_staebe, double* b_min, double* a_min, int n_klassen);

// The lookup above; 1 also for a load level below -0.001.
int Calc_Brand_Mindestmasse(int variante, int code, double mu_fi, int kind, double l0_fi,
                            double as, double ac, int n_staebe, double* b_min, double* a_min,
                            int n_klassen);

// Fire resistance R (minutes) of a rectangular (kreis 0, b × h) or circular
// (kreis 1, diameter b) column by EN 1992-1-2 (5.7): a the axis distance in
// cm, l0_fi in m, as in cm². -1 when a precondition fails. *klasse (when
// given) receives the largest class reached, -1 for none. With a file the
// explanatory lines are written there, each starting with einrueckung.
double Calc_Feuerwiderstand_Stuetze(int kreis, double b, double h, double a, double l0_fi,
                                    int n_staebe, double as, double fyd, double fcd,
                                    double alpha_cc, double mu_fi, int* klasse, FILE* datei,
                                    const char* einrueckung);

// The largest μfi (three decimals) at which (5.7) reaches class `klasse`;
// 0.7 for an index above 5, 0.72 for a negative one, -1 when no level does.
double Calc_Zul_Ausnutzung_Brand(int kreis, double b, double h, double a, double l0_fi,
                                 int n_staebe, double as, double fyd, double fcd, double alpha_cc,
                                 int klasse);

// The largest class index whose table values the member (thickness b and
// axis distance a in mm) meets, with that class's required values rounded
// to whole mm and its name (at least 8 characters, may be null). -1 when
// none (then the values of the first class) or the table does not apply.
int Calc_Feuerwiderstandsklasse_Wand(int variante, int code, double mu_fi, int kind,
                                     double l0_fi, double as, double ac, int n_staebe, double b,
                                     double a, double* b_erf, double* a_erf, char* klassenname);

// The largest load level (two decimals) at which the member still meets
// class `klasse` of a table with load levels; -1 when none or the code has
// no levels (57, 58, 59, 912).
double Calc_Brand_Ausnutzung(int variante, int code, int kind, double l0_fi, double as,
                             double ac, int n_staebe, double b, double a, int klasse);
