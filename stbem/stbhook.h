// What the result lists ask of the design unit: the report of a failed
// result state as calculation warnings by its reason bits. Beside it a
// second set of result callbacks on the drivers' own result layout (slots
// 0-3 As1..As4, 4 ratio, 15 A_sT, 16 a_sbQ, 17 a_sbT, 18 shear zone, 30 strut
// angle); no verification kind registers them, the lists use those of the
// column verification.
//
//   Report_Stb_Fehler          the warnings of a failed state
//   Set_Stb_Meldungsausgabe    where the warnings go (the calculation run's list)
//   Print_Stb_Punktergebnis_2, Print_Stb_Gesamtergebnis_2,
//   Print_Stb_Ergebnis_Tabelle, Print_Stb_Ergebnis_Tabelle_2,
//   Refresh_Ergebnis_Ausgabemodus, Get_Ergebnis_Ausgabemodus,
//   Eval_Stb_Zustandsflags_2, Finish_Stb_Extremwerte_2,
//   Calc_Eckspannungen_2       the second set
#pragma once

#include <cstdint>
#include <cstdio>

struct SectionHeader;
struct Querschnitt;
struct ExtrInfo;

// A warning: its number and its text.
using Stb_Meldungsausgabe = int (*)(int number, const char* text);
void Set_Stb_Meldungsausgabe(Stb_Meldungsausgabe out);

// The warnings of a failed state at the point (its value there): by the
// 4-bit reason code (bit 1 maximum ratio, bit 2 shear, bit 4
// serviceability, bit 8 bending; 10 fatigue, 12 crack, 14 stress) one to
// three numbers of 6103 to 6110, each with the text "%d %s %d %d %.2f"
// (number, text, second number, point, value). 1.
int Report_Stb_Fehler(int point, double value, int reason, int number, const char* text, int second);

// Rows of a point's extreme values in the second set; value k of row j
// stands at k × stride + j.
inline constexpr int kStbExtremZeilen = 36;

// How a result dimension's results are written: as lines or as a table of
// the extreme values with their origins, and which columns (0 all).
inline constexpr unsigned kStbSpaltenBewehrung = 0x1;  // As1..As4
inline constexpr unsigned kStbSpaltenSchub = 0x2;      // a_sbQ, a_sbT, A_sT, strut angle
struct Stb_Ausgabemodus {
  int tabelle;
  unsigned spalten;
};
// Caches the mode of the dimension (ids 0 to 63; others are written as
// lines). 1 cached, 0 for an id out of range.
int Refresh_Ergebnis_Ausgabemodus(int dimension, int tabelle, unsigned spalten);
// The cached mode; lines for a dimension never refreshed.
Stb_Ausgabemodus Get_Ergebnis_Ausgabemodus(int dimension);

// A point's values (value k at k × stride) as a table of the extreme values
// with their origin labels: the columns As1..As4 (outer and inner face for
// a circle), with bits 0x3 a_sbQ, a_sbT, A_sT and, with bit 0x200, the strut
// angle; a shear value not determinable gives "Schubbewehrung nicht
// ermittelbar" after the table instead of the shear columns, a total not
// determinable the line of Print_Stb_Punktergebnis_2 instead of the table.
// 1 written, 0 without file, values or origins.
int Print_Stb_Ergebnis_Tabelle(FILE* file, const char* prefix, int point, const SectionHeader* header, uint32_t bits,
                               const double* values, int stride, ExtrInfo* origins, unsigned spalten);
// The same for the summary record As1..As4, ratio, A_sT, a_sbQ, a_sbT (the
// record's extra slots hold the origins).
int Print_Stb_Ergebnis_Tabelle_2(FILE* file, const char* prefix, int point, uint32_t bits, const double summary[8],
                                 ExtrInfo* origins, unsigned spalten);

// The text lines of a point's values (value k at k × stride): total
// reinforcement (As1..As4; top and bottom sums for the column-like member
// types 0, 1, 3 and 7; outer and inner face for a circle), with bits 0x3 the
// shear line (a_sbQ, a_sbT, A_sT, strut angle, shear zone), the ratio; a
// value not determinable gives "Gesamtbewehrung nicht ermittelbar" (with the
// maximum ratio named for reason bit 1). A dimension whose mode asks for
// tables gets the table (with the point and its origins). 1 when written.
int Print_Stb_Punktergebnis_2(FILE* file, const char* prefix, const SectionHeader* header, uint32_t bits,
                              const double* values, int stride, int dimension = -1, int point = 0,
                              ExtrInfo* origins = nullptr);
// The same for the summary record As1..As4, ratio, A_sT, a_sbQ, a_sbT.
int Print_Stb_Gesamtergebnis_2(FILE* file, const char* prefix, uint32_t bits, const double summary[8],
                               int dimension = -1, int point = 0, ExtrInfo* origins = nullptr);
// A failed state (0x80): -1.0 into the values its reason makes invalid
// (bending for reason 0 and bit 1, shear for bit 2, serviceability for bit
// 4). Bit 0x40: the compression-reinforcement warning 6123 (codes up to 30)
// or 6122, "%s %d %.2f" with the kind name, load case and value, once per
// process. 1.
int Eval_Stb_Zustandsflags_2(int code, uint32_t bits, double* values, int stride, int lastfall, double value);
// The point's extreme rows: the ratio again from As1..As4 (and A_sT with bits
// 0x3) over the area [m²]; for codes above 30 the shear and torsion
// companions either all -1.0 (bit 0x4000000 with a utilisation above 1) or
// the largest of the rows with the same stirrups. 1, 0 without an area.
int Finish_Stb_Extremwerte_2(int code, uint32_t bits, double* values, double area);

// The stresses [MN/m²] of the uncracked gross section for N [kN], My, Mz
// [kNm] at the corners of its bounding box, σ = N/A + My z/Iy − Mz y/Iz
// about the centroid, in the order (y_min, z_min), (y_max, z_min), (y_max,
// z_max), (y_min, z_max): rectangle, T and I by the point's value row
// (cm; z downwards, so the top corners come first), circle or ring by its
// radius in both directions, the general section (shape 5) by its concrete
// in its own axes [m]. 1 (all 0 without forces); 0 when the section values
// are degenerate or the shape has none.
int Calc_Eckspannungen_2(const SectionHeader* header, const float* row, Querschnitt* general, double N, double My,
                         double Mz, double sigma[4]);
