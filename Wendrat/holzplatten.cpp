/*
 * Looks up strengths and stiffnesses of wood-based panels in built-in tables. A caller passes a
 * material kind, a grade and, for most lookups, a direction code and a thickness; the code
 * branches on the kind and turns direction and thickness into table indices. Strengths and
 * stiffnesses go out through pointers, fc90 comes back as the return value. The tables hold N/mm²,
 * and results leave multiplied by 1000, as kN/m². A return value of 1 does not promise that an
 * output was written. No state is kept between calls.
 */
#include <cstddef>

#include "Wendrat/holzmaterial.h"
#include "Wendrat/holzmaterial_intern.h"

namespace {

// Table values in N/mm² become kN/m²: 18 is stored as 18000. A null pointer skips that output, so
// a caller may ask for single values.
void Platte_Setze(double* ziel, double wert) {
  if (ziel) *ziel = wert * 1000;
}

// f_m, f_t, f_c, f_v and the fifth output in N/mm².
struct Platte_F {
  double m, t, c, v, f5;
};

// With mit_5 false the fifth output stays untouched. Callers that have already written it by a
// rule of their own rely on this, since w.f5 is then a filler 0 that would overwrite their value.
void Platte_Schreibe(const Platte_F& w, double* f_m, double* f_t, double* f_c, double* f_v,
                     double* f_5, bool mit_5 = true) {
  Platte_Setze(f_m, w.m);
  Platte_Setze(f_t, w.t);
  Platte_Setze(f_c, w.c);
  Platte_Setze(f_v, w.v);
  if (mit_5) Platte_Setze(f_5, w.f5);
}

// Columns: 0 plate parallel, 1 plate perpendicular, 2 in-plane parallel,
// 3 in-plane perpendicular; -1 no values.
int Platte_Spalte_A(int direction) {  // OSB, plywood
  switch (direction) {
    // The meaning of a code depends on the material: 8 is the plate-parallel column here, but
    // counts as in-plane for gypsum and in Platte_Gruppe_B. Check the mapping of each kind before
    // a new code is passed through.
    case 0: case 8: return 0;
    case 1: case 4: case 9: return 1;
    case 2: return 2;
    case 3: case 5: return 3;
    default: return -1;
  }
}

// --- OSB ---------------------------------------------------------------------
constexpr double kOsbF[2][3][4][4] = {
    {{{18, 9.9, 15.9, 1.0}, {9.0, 7.2, 12.9, 1.0}, {9.9, 9.9, 15.9, 6.8}, {7.2, 7.2, 12.9, 6.8}},
     {{16.4, 9.4, 15.4, 1.0}, {8.2, 7.0, 12.7, 1.0}, {9.4, 9.4, 15.4, 6.8}, {7.0, 7.0, 12.7, 6.8}},
     {{14.8, 9.0, 14.8, 1.0}, {7.4, 6.8, 12.4, 1.0}, {9.0, 9.0, 14.8, 6.8}, {6.8, 6.8, 12.4, 6.8}}},
    {{{24.5, 11.9, 18.1, 1.1}, {13.0, 8.5, 14.3, 1.1}, {11.9, 11.9, 18.1, 6.9}, {8.5, 8.5, 14.3, 6.9}},
     {{23.0, 11.4, 17.6, 1.1}, {12.2, 8.2, 14.0, 1.1}, {11.4, 11.4, 17.6, 6.9}, {8.2, 8.2, 14.0, 6.9}},
     {{21.0, 10.9, 17.0, 1.1}, {11.4, 8.0, 13.7, 1.1}, {10.9, 10.9, 17.0, 6.9}, {8.0, 8.0, 13.7, 6.9}}}};

int Osb_Kennwerte(int grade, int dir, double t, double* f_m, double* f_t, double* f_c, double* f_v,
                  double* f_5) {
  if (grade < 0 || grade > 2) return 0;
  // Written ahead of the direction and thickness tests, so a valid grade yields 10000 here even
  // when the other four outputs stay unset.
  Platte_Setze(f_5, 10);
  const int s = Platte_Spalte_A(dir);
  // The windows exclude their lower and include their upper bound: 10 mm is step 0, 10.5 mm is
  // step 1, while 6 mm and thicknesses above 25 mm have none.
  const int stufe = t > 6 && t <= 10 ? 0 : t > 10 && t <= 18 ? 1 : t > 18 && t <= 25 ? 2 : -1;
  if (s < 0 || stufe < 0) return 1;
  // Grades 0 and 1 share one block. Grade 2 in direction 0 at 12 mm reads kOsbF[1][1][0], that is
  // 23.0, 11.4, 17.6 and 1.1.
  const double* w = kOsbF[grade == 2][stufe][s];
  Platte_Schreibe({w[0], w[1], w[2], w[3], 0}, f_m, f_t, f_c, f_v, nullptr, false);
  return 1;
}

// --- Gypsum plasterboard -------------------------------------------------------
int Gips_Kennwerte(int grade, int dir, double t, double* f_m, double* f_t, double* f_c, double* f_v,
                   double* f_5) {
  if (grade < 0 || grade > 2) return 0;
  int s;
  switch (dir) {
    case 0: case 9: s = 0; break;
    case 1: case 4: s = 1; break;
    case 2: case 8: s = 2; break;
    case 3: case 5: s = 3; break;
    default: return 1;
  }
  // Codes 0 and 9 take 12 mm itself into the first window.
  const bool erstes = (s == 0 ? t >= 12 : t > 12) && t <= 13;
  // The windows leave gaps: 14 mm falls into none of them, and the function then returns 1 with
  // nothing written, not even the fifth output.
  const int fenster = erstes                      ? 0
                      : t > 14.5 && t <= 15.5 ? 1
                      : t > 17.5 && t <= 18.5 ? 2
                                              : -1;
  if (fenster < 0) return 1;
  static constexpr double kFm[3][4] = {{6.5, 2.0, 4.0, 2.0}, {5.4, 1.8, 3.8, 1.7},
                                       {4.2, 1.5, 3.6, 1.4}};
  static constexpr double kFt[3][4] = {{1.7, 0.7, 1.7, 0.7}, {1.4, 0.7, 1.4, 0.7},
                                       {1.1, 0.7, 1.1, 0.7}};
  const bool parallel = s == 0 || s == 2;
  const bool platte = s < 2;
  // Compression depends on grade and direction but not on thickness. Grades 1 and 2 replace the
  // start values of grade 0, except for the in-plane fifth value, which stays 0.5.
  double fc = parallel ? 3.5 : 4.2;
  double f5 = platte ? 3.5 : 0.5;
  if (grade > 0) {
    fc = parallel ? 5.5 : 4.8;
    if (platte) f5 = 5.5;
  }
  // Plate directions write a real 0 to f_v. Grade 1 in direction 2 at 15 mm gives 3.8, 1.4, 5.5,
  // 1.0 and 0.5 N/mm².
  Platte_Schreibe({kFm[fenster][s], kFt[fenster][s], fc, platte ? 0.0 : 1.0, f5}, f_m, f_t, f_c,
                  f_v, f_5);
  return 1;
}

// --- Plywood -------------------------------------------------------------------
constexpr Platte_F kSperrholz[6][4] = {
    {{20, 15, 9, 0.9, 4}, {10, 7, 10, 0.6, 4}, {9, 9, 15, 3.5, 4}, {7, 7, 10, 3.5, 4}},
    {{20, 13, 8, 1.0, 4}, {15, 7, 13, 0.7, 4}, {8, 8, 13, 4, 4}, {7, 7, 13, 4, 4}},
    {{25, 18, 18, 1.1, 6.5}, {10, 9, 9, 0.65, 6.5}, {22, 18, 18, 8, 4}, {14, 9, 9, 8, 4}},
    {{40, 29, 21, 2.2, 9}, {30, 31, 22, 2.2, 9}, {29, 29, 21, 9.5, 9}, {31, 31, 22, 9.5, 9}},
    {{50, 36, 36, 2.2, 9}, {25, 24, 17, 2.5, 10}, {36, 36, 36, 9.5, 9}, {24, 24, 17, 11, 4}},
    {{60, 36, 36, 2.5, 10}, {10, 24, 18, 2.5, 10}, {36, 36, 26, 11, 10}, {24, 24, 18, 11, 10}}};

// --- Particleboard -------------------------------------------------------------
constexpr Platte_F kSpanPlatte[4][6] = {
    {{14.2, 8.9, 12, 1.8, 10}, {12.5, 7.9, 11.1, 1.6, 10}, {10.8, 6.9, 9.6, 1.4, 10},
     {9.2, 6.1, 9.0, 1.2, 8}, {7.5, 5.0, 7.6, 1.1, 6}, {5.8, 4.4, 6.1, 1.0, 6}},
    {{15, 9.4, 12.7, 1.9, 10}, {13.3, 8.5, 11.8, 1.7, 10}, {11.7, 7.4, 10.3, 1.5, 10},
     {10, 6.6, 9.8, 1.3, 8}, {8.3, 5.6, 8.5, 1.2, 6}, {7.5, 5.6, 7.8, 1.0, 6}},
    {{16.5, 10.5, 14.1, 1.9, 10}, {15, 9.5, 13.3, 1.7, 10}, {13.3, 8.5, 12.8, 1.7, 10},
     {12.5, 8.3, 12.2, 1.7, 8}, {11.7, 7.8, 11.9, 1.7, 6}, {10, 7.5, 10.4, 1.7, 6}},
    {{18.3, 11.5, 15.5, 2.4, 10}, {16.7, 10.6, 14.7, 2.2, 10}, {15.4, 9.8, 13.7, 2.0, 10},
     {14.2, 9.4, 13.5, 1.9, 8}, {13.3, 9.0, 13.2, 1.9, 6}, {12.5, 8.0, 13.0, 1.8, 6}}};
// In-plane: f_m = f_t, f_c = fifth output, f_v.
constexpr double kSpanScheibe[4][6][3] = {
    {{8.9, 12, 6.6}, {7.9, 11.1, 6.1}, {6.9, 9.6, 5.5}, {6.1, 9.0, 4.8}, {5.0, 7.6, 4.4},
     {4.4, 6.1, 4.2}},
    {{9.4, 12.7, 7.0}, {8.5, 11.8, 6.5}, {7.4, 10.3, 5.9}, {6.6, 9.8, 5.2}, {5.6, 8.5, 4.8},
     {5.6, 7.8, 4.4}},
    {{10.5, 14.1, 7.8}, {9.5, 13.3, 7.3}, {8.5, 12.8, 6.8}, {8.3, 12.2, 6.5}, {7.8, 11.9, 6.0},
     {7.5, 10.4, 5.5}},
    {{11.5, 15.5, 8.6}, {10.6, 14.7, 8.1}, {9.8, 13.7, 7.9}, {9.4, 13.5, 7.4}, {9.0, 13.2, 7.2},
     {8.0, 13.0, 7.0}}};
constexpr double kSpanEPlatte[4][6] = {{3200, 2900, 2700, 2400, 2100, 1800},
                                       {3500, 3300, 3000, 2600, 2400, 2100},
                                       {4400, 4100, 3500, 3300, 3100, 2800},
                                       {4600, 4200, 4000, 3900, 3500, 3200}};
constexpr double kSpanScheibeEG[4][6][2] = {
    {{1800, 860}, {1700, 830}, {1600, 770}, {1400, 680}, {1200, 600}, {1100, 550}},
    {{2000, 960}, {1900, 930}, {1800, 860}, {1500, 750}, {1400, 690}, {1300, 660}},
    {{2500, 1200}, {2400, 1150}, {2100, 1050}, {1900, 950}, {1800, 900}, {1700, 880}},
    {{2600, 1250}, {2500, 1200}, {2400, 1150}, {2300, 1100}, {2100, 1050}, {2000, 1000}}};

// Step i runs from above kGrenzen[i] up to and including kGrenzen[i + 1]: 13 mm is step 0, 13.5 mm
// is step 1. Up to 6 mm and above 50 mm the result is −1, which a caller must catch before using
// it as an index.
int Span_Stufe(double t) {
  constexpr double kGrenzen[7] = {6, 13, 20, 25, 32, 40, 50};
  for (int i = 0; i < 6; ++i)
    if (t > kGrenzen[i] && t <= kGrenzen[i + 1]) return i;
  return -1;
}

// --- Fibreboard ----------------------------------------------------------------
struct Faser_Stufe {
  Platte_F platte, scheibe;
  double e, g_platte, g_scheibe;
};
constexpr Faser_Stufe kFaserHart[2] = {
    {{32, 23, 24, 2.5, 12}, {23, 23, 24, 16, 12}, 4600, 200, 1900},
    {{35, 26, 27, 3.0, 12}, {26, 26, 27, 18, 12}, 4800, 200, 2000}};
constexpr Faser_Stufe kFaserMittel[2] = {
    {{17, 9, 9, 0.3, 8}, {9, 9, 9, 5.5, 8}, 3100, 100, 1300},
    {{15, 8, 8, 3.25, 8}, {8, 8, 8, 4.5, 8}, 2900, 100, 1200}};

// No thickness is refused: for grade 0, row 1 applies above 3.5 and up to 5.5 mm and row 0
// otherwise. A grade other than 0 ends in the second table, so callers check the grade range
// first.
const Faser_Stufe& Faser_Zeile(int grade, double t) {
  if (grade == 0) return kFaserHart[t > 3.5 && t <= 5.5 ? 1 : 0];
  return kFaserMittel[t <= 10 ? 0 : 1];
}

// Plate codes 0, 1, 4, 9 (1), in-plane codes 5, 8 (2), none (0).
int Platte_Gruppe_B(int dir) {
  switch (dir) {
    case 0: case 1: case 4: case 9: return 1;
    case 5: case 8: return 2;
    default: return 0;
  }
}

// --- Steico LVL ----------------------------------------------------------------
constexpr double kSteicoF[3][4][4] = {
    {{50, 36, 40, 2.6}, {0.00001, 0.9, 7.5, 0.00001}, {44, 36, 40, 4.6},
     {0.000001, 0.9, 7.5, 0.000001}},
    {{32, 18, 26, 1.1}, {7, 7, 9, 1.1}, {30, 18, 26, 4.6}, {10, 7, 9, 4.6}},
    {{36, 18, 30, 1.1}, {8, 5, 9, 1.1}, {32, 18, 30, 4.6}, {8, 5, 9, 4.6}}};
// E, G, E_05 of codes {2, 5, 6}, 3 and 4.
constexpr double kSteicoS[3][3][3] = {
    {{14000, 600, 12000}, {430, 600, 12000}, {14000, 560, 12000}},
    {{10000, 600, 9000}, {3500, 60, 9000}, {10000, 150, 9000}},
    {{10600, 600, 9000}, {3000, 600, 9000}, {10600, 150, 9000}}};

}  // namespace

// A return value of 0 means that the thickness lies outside the steps, while a direction or grade
// without values returns 1 and writes nothing. Direction and grade are tested first, so 0 also
// tells that both were valid.
int Get_Spanplatte_Kennwerte(int grade, int direction, double* f_m, double t, double* f_t,
                             double* f_c, double* f_v, double* f_5) {
  if (direction > 9) return 1;
  const int gruppe = Platte_Gruppe_B(direction);
  if (gruppe == 0) return 1;
  if (grade < 0 || grade > 3) return 1;
  const int stufe = Span_Stufe(t);
  if (stufe < 0) return 0;
  if (gruppe == 1) {
    Platte_Schreibe(kSpanPlatte[grade][stufe], f_m, f_t, f_c, f_v, f_5);
  } else {
    // Three numbers fill five outputs. Grade 1 at 19 mm gives 8500 for f_m and f_t, 11800 for f_c
    // and the fifth output and 6500 kN/m² for f_v.
    const double* w = kSpanScheibe[grade][stufe];
    Platte_Schreibe({w[0], w[0], w[1], w[2], w[1]}, f_m, f_t, f_c, f_v, f_5);
  }
  return 1;
}

// Returns −1 for an unknown kind, 0 for a grade out of range and 1 otherwise. Outputs keep their
// old contents when the direction or thickness has no entry, so a caller has to preset them. The
// service class is read for kind 18 alone.
int Holzplatten_Kennwerte(int kind, int grade, int service_class, int dir, double t, double* f_m,
                          double* f_t, double* f_c, double* f_v, double* f_5) {
  switch (kind) {
    case 4:
      return Osb_Kennwerte(grade, dir, t, f_m, f_t, f_c, f_v, f_5);
    case 5:
      return Gips_Kennwerte(grade, dir, t, f_m, f_t, f_c, f_v, f_5);
    case 6: {
      if (grade < 0 || grade > 5) return 0;
      const int s = Platte_Spalte_A(dir);
      if (s >= 0) Platte_Schreibe(kSperrholz[grade][s], f_m, f_t, f_c, f_v, f_5);
      return 1;
    }
    case 7:
      if (grade < 0 || grade > 3) return 0;
      Get_Spanplatte_Kennwerte(grade, dir, f_m, t, f_t, f_c, f_v, f_5);
      return 1;
    case 8: {
      if (grade < 0 || grade > 1) return 0;
      const int g = Platte_Gruppe_B(dir);
      if (g) {
        const Faser_Stufe& z = Faser_Zeile(grade, t);
        Platte_Schreibe(g == 1 ? z.platte : z.scheibe, f_m, f_t, f_c, f_v, f_5);
      }
      return 1;
    }
    case 9: {
      if (grade < 0 || grade > 4) return 0;
      static constexpr double kFmPlatte[5] = {4.6, 4.3, 4.0, 3.6, 3.0};
      static constexpr double kFvPlatte[5] = {1.9, 1.8, 1.7, 1.6, 1.4};
      static constexpr double kFmScheibe[5] = {4.3, 4.2, 4.1, 4.0, 3.8};
      static constexpr double kFtScheibe[5] = {2.5, 2.4, 2.4, 2.3, 2.1};
      static constexpr double kFvScheibe[5] = {3.7, 3.6, 3.5, 3.4, 3.2};
      // For this kind the fifth output is not written in either group. In the plate directions f_t
      // and f_c are set to 0, and Holzplatten_fc90 reads that f_c back.
      const int g = Platte_Gruppe_B(dir);
      if (g == 1)
        Platte_Schreibe({kFmPlatte[grade], 0, 0, kFvPlatte[grade], 0}, f_m, f_t, f_c, f_v, f_5,
                        false);
      else if (g == 2)
        Platte_Schreibe({kFmScheibe[grade], kFtScheibe[grade], 8.5, kFvScheibe[grade], 0}, f_m,
                        f_t, f_c, f_v, f_5, false);
      return 1;
    }
    case 10:
    case 11: {
      if (grade < 0 || grade > (kind == 10 ? 0 : 1)) return 0;
      Platte_Setze(f_5, kind == 10 ? 6 : 9);
      const double q_fm = grade == 1 ? 36 : 32;
      if (dir == 0 || dir == 2 || dir == 5 || dir == 8) {
        if (kind == 10)
          Platte_Schreibe({48, 38, 38, 4.4, 0}, f_m, f_t, f_c, f_v, f_5, false);
        else if (grade == 0)
          Platte_Schreibe({32, 20, 20, 4.8, 0}, f_m, f_t, f_c, f_v, f_5, false);
        else
          Platte_Schreibe({36, 27, 27, 4.8, 0}, f_m, f_t, f_c, f_v, f_5, false);
      } else if (dir == 1 || dir == 3) {
        if (kind == 10)
          Platte_Schreibe({48, 0.8, 6, 4.4, 0}, f_m, f_t, f_c, f_v, f_5, false);
        else
          Platte_Schreibe({q_fm, 6, 9, 4.8, 0}, f_m, f_t, f_c, f_v, f_5, false);
      }
      return 1;
    }
    case 18: {
      if (grade < 0 || grade > 2) return 0;
      // Service class 1 raises compression by the factor 1.2: 57.5 becomes 69, 57 becomes 68.4, 62
      // becomes 74.4 and 22 becomes 26.4. The 14 of grades 0 and 1 in direction 3 has no such
      // increase.
      const bool sk1 = service_class == 1;
      // Code 1 belongs to the same group as 0 and 2 here, so the perpendicular values come with
      // code 3 alone.
      const bool a = dir == 0 || dir == 1 || dir == 2 || dir == 5 || dir == 8;
      const bool b3 = dir == 3;
      if (grade <= 1) {
        Platte_Setze(f_5, 14);
        if (a)
          Platte_Schreibe({80, 60, sk1 ? 69 : 57.5, 8, 0}, f_m, f_t, f_c, f_v, f_5, false);
        else if (b3)
          Platte_Schreibe({75, 1.5, 14, 8, 0}, f_m, f_t, f_c, f_v, f_5, false);
        return 1;
      }
      Platte_Setze(f_5, sk1 ? 26.4 : 22);
      // f_v and the fifth output do not depend on the thickness and are written before the window
      // test. At 25 mm, between the two windows, they are the only values set.
      if (a) Platte_Setze(f_v, 3.8);
      if (b3) Platte_Setze(f_v, 7.8);
      const int fenster = t <= 24.1 ? 0 : t >= 26.9 && t <= 66.1 ? 1 : -1;
      if (fenster < 0) return 1;
      if (a) {
        if (fenster == 0) {
          Platte_Setze(f_m, 70); Platte_Setze(f_t, 46); Platte_Setze(f_c, sk1 ? 68.4 : 57);
        } else {
          Platte_Setze(f_m, 81); Platte_Setze(f_t, 49); Platte_Setze(f_c, sk1 ? 74.4 : 62);
        }
      } else if (b3) {
        if (fenster == 0) {
          Platte_Setze(f_m, 54); Platte_Setze(f_t, 15); Platte_Setze(f_c, sk1 ? 48 : 40);
        } else {
          Platte_Setze(f_m, 59); Platte_Setze(f_t, 8); Platte_Setze(f_c, sk1 ? 26.4 : 22);
        }
      }
      return 1;
    }
    case 19:
    case -11: {
      if (grade < 0 || grade > 2) return 0;
      // Written before the direction is looked at, so a code without a column, such as 4, still
      // gets this one value.
      Platte_Setze(f_5, grade == 0 ? 3.6 : 4.0);
      int s;
      switch (dir) {
        case 0: case 8: s = 0; break;
        case 1: s = 1; break;
        case 2: case 5: case 6: s = 2; break;
        case 3: s = 3; break;
        default: return 1;
      }
      const double* w = kSteicoF[grade][s];
      Platte_Schreibe({w[0], w[1], w[2], w[3], 0}, f_m, f_t, f_c, f_v, f_5, false);
      return 1;
    }
    default:
      return -1;
  }
}

// Return codes work as in Holzplatten_Kennwerte, but the useful direction codes differ. For kinds
// 7, 8 and 9 just 4 (plate) and 5 (in-plane) deliver values; code 0, which has strengths there,
// leaves the outputs untouched.
int Holzplatten_Steifigkeit(int kind, int grade, int dir, double t, double* e_mean,
                            double* g_mean, double* e_05, double* g_05) {
  (void)g_05;  // never written for the plate kinds
  // The third value is a fixed share of the mean for several kinds: 0.85 for OSB, 0.9 for gypsum,
  // 0.8 for plywood, particleboard and fibreboard. OSB with E = 4930 gives 4190.5 N/mm².
  auto schreibe = [&](double e, double g, double e05) {
    Platte_Setze(e_mean, e);
    Platte_Setze(g_mean, g);
    Platte_Setze(e_05, e05);
  };
  switch (kind) {
    case 4: {
      if (grade < 0 || grade > 2) return 0;
      const bool g4 = grade == 2;
      double e, g;
      switch (dir) {
        case 0: e = g4 ? 6780 : 4930; g = g4 ? 60 : 50; break;
        case 1: e = g4 ? 2680 : 1980; g = g4 ? 60 : 50; break;
        case 2: case 5: e = g4 ? 4300 : 3800; g = g4 ? 1090 : 1080; break;
        case 3: e = g4 ? 3200 : 3000; g = g4 ? 1090 : 1080; break;
        default: return 1;
      }
      schreibe(e, g, 0.85 * e);
      return 1;
    }
    case 5: {
      if (grade < 0 || grade > 2) return 0;
      double e;
      switch (dir) {
        case 0: e = 2800; break;
        case 1: e = 2200; break;
        case 2: e = 1200; break;
        case 3: case 5: e = 1000; break;
        default: return 1;
      }
      schreibe(e, 700, 0.9 * e);
      return 1;
    }
    case 6: {
      if (grade < 0 || grade > 5) return 0;
      static constexpr double kEG[6][4][2] = {
          {{4000, 35}, {2000, 25}, {4000, 350}, {3000, 350}},
          {{3000, 35}, {2500, 25}, {4000, 350}, {3000, 350}},
          {{5500, 25}, {1500, 25}, {4500, 500}, {2500, 500}},
          {{6000, 150}, {4000, 150}, {4400, 600}, {4700, 600}},
          {{7000, 150}, {2500, 200}, {5500, 600}, {3650, 700}},
          {{9000, 200}, {1000, 200}, {5500, 700}, {3700, 700}}};
      // Codes 0 to 3 are the columns themselves and 5 shares column 2; other codes write nothing.
      // Grade 0 with code 5 gives E 4000, G 350 and E_05 3200.
      const int s = dir == 5 ? 2 : dir >= 0 && dir <= 3 ? dir : -1;
      if (s >= 0) schreibe(kEG[grade][s][0], kEG[grade][s][1], 0.8 * kEG[grade][s][0]);
      return 1;
    }
    case 7: {
      if (grade < 0 || grade > 3) return 0;
      const int stufe = Span_Stufe(t);
      if (stufe < 0) return 1;
      if (dir == 4) {
        const double e = kSpanEPlatte[grade][stufe];
        // G drops from 200 to 100 above 25 mm, which is the upper end of step 2 of Span_Stufe.
        schreibe(e, t <= 25 ? 200 : 100, 0.8 * e);
      } else if (dir == 5) {
        const double* w = kSpanScheibeEG[grade][stufe];
        schreibe(w[0], w[1], 0.8 * w[0]);
      }
      return 1;
    }
    case 8: {
      if (grade < 0 || grade > 1) return 0;
      const Faser_Stufe& z = Faser_Zeile(grade, t);
      if (dir == 4) schreibe(z.e, z.g_platte, 0.8 * z.e);
      if (dir == 5) schreibe(z.e, z.g_scheibe, 0.8 * z.e);
      return 1;
    }
    case 9:
      if (grade < 0 || grade > 4) return 0;
      // The 0 reaches e_05 as a written value and replaces whatever the caller had preset.
      if (dir == 4 || dir == 5) schreibe(3800, 1600, 0);
      return 1;
    case 10:
    case 11: {
      if (grade < 0 || grade > (kind == 10 ? 0 : 1)) return 0;
      const double e = kind == 10 ? 13800 : grade == 0 ? 10000 : 10500;
      const double e05 = kind == 10 ? 11600 : 8500;
      if (dir == 2 || dir == 4 || dir == 5)
        schreibe(e, 500, e05);
      else if (dir == 3)
        schreibe(kind == 10 ? 300 : grade == 0 ? 1000 : 2500, 500, e05);
      return 1;
    }
    case 18: {
      if (grade < 0 || grade > 2) return 0;
      if (grade <= 1) {
        // The three tests exclude one another, so at most one write happens. Code 4 differs from 2
        // and 5 in G alone, 850 against 760.
        if (dir == 2 || dir == 5) schreibe(16800, 760, 14900);
        if (dir == 3) schreibe(470, 760, 14900);
        if (dir == 4) schreibe(16800, 850, 14900);
        return 1;
      }
      const int fenster = t <= 24.01 ? 0 : t >= 26.9 && t <= 66.1 ? 1 : -1;
      if (fenster < 0) return 1;
      const double e05 = fenster ? 11800 : 10900;
      if (dir == 2 || dir == 5) schreibe(fenster ? 12800 : 11800, 820, e05);
      if (dir == 3) schreibe(fenster ? 2000 : 3500, 820, e05);
      if (dir == 4) schreibe(fenster ? 12800 : 11800, 430, e05);
      return 1;
    }
    case 19:
    case -11: {
      if (grade < 0 || grade > 2) return 0;
      const int s = dir == 2 || dir == 5 || dir == 6 ? 0 : dir == 3 ? 1 : dir == 4 ? 2 : -1;
      if (s >= 0) {
        const double* w = kSteicoS[grade][s];
        schreibe(w[0], w[1], w[2]);
      }
      return 1;
    }
    default:
      return -1;
  }
}

// The numbers are already in kN/m² and do not pass through Platte_Setze: 10000 stands for 10
// N/mm². A result of 0 covers both a grade out of range and a kind without a value, −1 an unknown
// kind.
double Holzplatten_fc90(int kind, int grade, int service_class, int selector) {
  switch (kind) {
    case 4: return grade >= 0 && grade <= 2 ? 10000 : 0;
    case 5: case 7: return 0;
    case 6:
      if (grade < 0 || grade > 5) return 0;
      if (grade <= 2) return 4000;
      if (grade == 3) return 9000;
      if (grade == 4) return selector ? 10000 : 9000;
      return 10000;
    case 8: return grade == 0 ? 12000 : grade == 1 ? 8000 : 0;
    case 9: {
      // The f_c of code 4, which the table leaves at 0.
      double f_c = 0;
      // Kind 9 does not read the thickness, so 0 will do, and the null pointers are skipped. A
      // grade out of range leaves f_c at its start value, so the result is 0 then too.
      Holzplatten_Kennwerte(9, grade, service_class, 4, 0, nullptr, nullptr, &f_c, nullptr,
                            nullptr);
      return f_c;
    }
    case 10: return grade == 0 ? 6000 : 0;
    case 11: return grade >= 0 && grade <= 1 ? 9000 : 0;
    case 18:
      if (grade < 0 || grade > 2) return 0;
      if (grade <= 1) return 14000;
      return service_class == 1 ? 26400 : 22000;
    case 19:
    case -11: {
      if (grade < 0 || grade > 2) return 0;
      static constexpr double kMit[3] = {40000, 26000, 30000};
      static constexpr double kOhne[3] = {3600, 4000, 4000};
      // Selector 1 returns the f_c that kSteicoF holds for direction 2, 40 N/mm² for grade 0.
      // Other selectors return the fifth output of the strength lookup, 3.6 for grade 0 and 4.0
      // for grades 1 and 2.
      return selector == 1 ? kMit[grade] : kOhne[grade];
    }
    default:
      return -1;
  }
}
