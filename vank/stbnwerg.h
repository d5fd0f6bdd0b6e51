// What becomes of the reinforced-concrete results of a verification point
// after the point driver: the merge of the point's states into its result
// row (a value not determinable, once in, stays), the turning of the
// point's result bits into -1.0 markers and section messages, the ratio
// and shear rows of the point's two extreme blocks, and the result texts of
// a point and of the summary of all verifications; beside them the provided
// reinforcement of the current design section.
//
//   Merge_Stb_Zustand, Eval_Stb_Zustandsflags, Finish_Stb_Extremwerte
//   Print_Stb_Punktergebnis, Print_Stb_Gesamtergebnis
//   Get_Querschnitt_Bewehrungssumme, Get_DesignSection_Werte,
//   Split_Punkt_Bewehrung, Compare_Vorhandene_Bewehrung
//   Get_Stb_Komponentenname
#pragma once

#include <cstdint>
#include <cstdio>

struct AbschnittData;
struct Stb_Nachweis;

// Point result row: provided total, point and line reinforcement, values
// 0..3 of the states, values 17..19 (31, 41) or 24 (33, 43), value 10.
inline constexpr int kStbPunktZeile = 11;

// Folds the envelope row E (n values) into the point's result row R; merge
// 0 for the point's first row. 1, or 3 for a state II kind whose point
// store holds a nonlinear requirement. origins (when given) receives the
// indices of R, as bits 1 << r, whose value this row set or replaced and
// which therefore take the row's origin: at the first row 3, 4, 5 and the
// kind's further values, at later rows (and at a state II kind's first,
// which starts from the store) those replaced, but not R10 of 31 and 41.
int Merge_Stb_Zustand(int merge, const Stb_Nachweis* verification, int point, const double* E, int n, double* R,
                      unsigned* origins = nullptr);

// Rewrites the values of an envelope row (n values) by the point's result
// bits, with the section messages and the warning 6122/6123 once per run. 0.
int Eval_Stb_Zustandsflags(const Stb_Nachweis* verification, int point, uint32_t bits, double* E, int n);

// The ratio row and (shear) the strut rows of the two blocks of n rows of n
// values (minima, maxima) of a point whose section area there is area (m²). 0.
int Finish_Stb_Extremwerte(const Stb_Nachweis* verification, int point, uint32_t bits, int n, double* minima,
                           double* maxima, double area);

// The result lines of a point: the values of the point component-major,
// value k at k × a. Nothing without a file.
void Print_Stb_Punktergebnis(FILE* file, const char* prefix, const Stb_Nachweis* verification, uint32_t bits,
                             int a, const double* values);
// The same from a point result row, in the summary of all verifications.
void Print_Stb_Gesamtergebnis(FILE* file, const char* prefix, const Stb_Nachweis* verification, uint32_t bits,
                              const double* row);

// Area (m²) and provided reinforcement (total, point-group share, line-group share per
// metre; cm²) of the current design section; 1, or 0 and zeros without one.
int Get_Querschnitt_Bewehrungssumme(double out[4]);
// The first k of: area (m²), the first four entries' reinforcement (cm²),
// 0, the basic shear reinforcement (cm²/m). 1 with a design section.
int Get_DesignSection_Werte(double* out, int k);

// The point's stored required reinforcement split over the groups of the
// group table by their shares (an entry without a group passes its share on
// to the next), each raised to the design section's provided entry: out
// 0..3 (the first k of them), from k 5 on out 4 = the stored torsion
// longitudinal reinforcement, from k 6 on out 5 = the stored stirrups. All 0
// without a design section. 1.
int Split_Punkt_Bewehrung(int point, double* out, int k);

// Provided against required reinforcement of a state's values: 7, 8, 9 the
// member's provided total, point-group share and line-group share (times factor); 4, 5, 6
// what is missing of values 0, 1, 2 (-1 when not determinable, 0 below
// 0.001). A shortfall sets the run flag of a section needing more. 1.
int Compare_Vorhandene_Bewehrung(const AbschnittData* data, double* values, double factor);

// The name of component k of a point's results while the reinforced-concrete
// design runs (the headings of its extreme sets): the axis point's
// displacements and internal forces 0..15; null for every other k.
const char* Get_Stb_Komponentenname(int k);
