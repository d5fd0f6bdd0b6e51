/*
 * Supplies concrete and steel properties from constant tables and from formulas, without any
 * changeable state. A norm number selects the rules: 0 for the old DIN 1045, 1 for DIN 1045-1, 3
 * for ÖNORM, 4 or a negative number for EN 1992. A grade number selects the concrete: old grades
 * first, then the table grades from N_BETON_ALT on, then free grades from kBetonFrei on, which
 * norms 1 and 3 match to a table row by strength. Strains are in per mille and negative in
 * compression; strengths and moduli are in MN/m².
 */
#include "material/stbwerte.h"

#include <algorithm>
#include <cmath>

#include "material/stbmat.h"

namespace {

// The row order is the grade number minus N_BETON_ALT, so a row must not be moved or inserted. The
// names begin with a space, which Betonklassen_EN1992 skips by adding 1 to the pointer.
struct Grade_Row {
  const char* name;
  double fck, eps_c1, eps_c1u, eps_c2, eps_cu2, eps_c3, n, ecm, fctm;
};

// DIN 1045-1 Tab. 9 (rows 5..19) and the ÖNORM B 4700 grades (20..29).
constexpr Grade_Row kRows[25] = {
    {" C12/15", 12, -1.8, -3.5, -2.0, -3.5, -1.35, 2.0, 21800, 1.6},
    {" C16/20", 16, -1.9, -3.5, -2.0, -3.5, -1.35, 2.0, 23400, 1.9},
    {" C20/25", 20, -2.1, -3.5, -2.0, -3.5, -1.35, 2.0, 24900, 2.2},
    {" C25/30", 25, -2.2, -3.5, -2.0, -3.5, -1.35, 2.0, 26700, 2.6},
    {" C30/37", 30, -2.3, -3.5, -2.0, -3.5, -1.35, 2.0, 28300, 2.9},
    {" C35/45", 35, -2.4, -3.5, -2.0, -3.5, -1.35, 2.0, 29900, 3.2},
    {" C40/50", 40, -2.5, -3.5, -2.0, -3.5, -1.35, 2.0, 31400, 3.5},
    {" C45/55", 45, -2.55, -3.5, -2.0, -3.5, -1.35, 2.0, 32800, 3.8},
    {" C50/60", 50, -2.6, -3.5, -2.0, -3.5, -1.35, 2.0, 34300, 4.1},
    {" C55/67", 55, -2.65, -3.4, -2.03, -3.1, -1.35, 2.0, 35700, 4.2},
    {" C60/75", 60, -2.7, -3.3, -2.06, -2.7, -1.4, 1.9, 37000, 4.4},
    {" C70/85", 70, -2.8, -3.2, -2.1, -2.5, -1.5, 1.8, 39700, 4.6},
    {" C80/95", 80, -2.9, -3.1, -2.14, -2.4, -1.6, 1.7, 42300, 4.8},
    {" C90/105", 90, -2.95, -3.0, -2.17, -2.3, -1.65, 1.6, 43800, 5.0},
    {" C100/115", 100, -3.0, -3.0, -2.2, -2.2, -1.7, 1.55, 45200, 5.2},
    {" Ö-B15", 11.3, -2.0, -3.5, -2.0, -3.5, -2.0, 2.0, 26000, 1.6},
    {" Ö-B20", 15.0, -2.0, -3.5, -2.0, -3.5, -2.0, 2.0, 27500, 1.9},
    {" Ö-B25", 18.8, -2.0, -3.5, -2.0, -3.5, -2.0, 2.0, 29000, 2.2},
    {" Ö-B30", 22.5, -2.0, -3.5, -2.0, -3.5, -2.0, 2.0, 30500, 2.6},
    {" Ö-C30/37", 27.8, -2.0, -3.5, -2.0, -3.5, -2.0, 2.0, 32000, 2.9},
    {" Ö-B40", 30.0, -2.0, -3.5, -2.0, -3.5, -2.0, 2.0, 32500, 3.0},
    {" Ö-C35/45", 33.8, -2.0, -3.5, -2.0, -3.5, -2.0, 2.0, 34000, 3.3},
    {" Ö-B50", 37.5, -2.0, -3.5, -2.0, -3.5, -2.0, 2.0, 35000, 3.5},
    {" Ö-C45/55", 41.3, -2.0, -3.5, -2.0, -3.5, -2.0, 2.0, 36000, 3.8},
    {" Ö-B60", 45.0, -2.0, -3.5, -2.0, -3.5, -2.0, 2.0, 37000, 4.1},
};

// Each old grade has two strengths: beta_wn is used under the old norm, fck_neu under the newer
// ones. Grade 1 (B25) gives 25 or 20 in Get_fck.
struct Old_Grade {
  const char* name;
  double beta_wn, fck_neu, beta_r, ecm;
};
constexpr Old_Grade kOld[N_BETON_ALT] = {{" B15", 15, 12, 10.5, 26000},
                                         {" B25", 25, 20, 17.5, 30000},
                                         {" B35", 35, 28, 23, 34000},
                                         {" B45", 45, 33, 27, 37000},
                                         {" B55", 55, 36, 30, 39000}};

// k is the ratio of tensile strength to yield strength: B500B gives 1.08 · 500 = 540. Rows are
// addressed by kind minus N_STAHL_ALT.
struct Steel_Row {
  const char* name;
  double fyk, es, k, eps_uk;
};
constexpr Steel_Row kSteel[N_STAHL_NEU] = {
    {" B500A    ", 500, 200000, 1.05, 25}, {" B500B    ", 500, 200000, 1.08, 50},
    {" ComBAR GFK", 580, 60000, 1.0, 6.1}, {" Gitterträger", 420, 200000, 1.0, 25},
    {" B550A    ", 550, 200000, 1.05, 25}, {" B550B    ", 550, 200000, 1.08, 50},
    {" B600A    ", 600, 200000, 1.05, 25}, {" B600B    ", 600, 200000, 1.08, 50},
    {" Ö-BSt 550", 550, 200000, 1.0, 20},  {" Ö-BSt 600", 600, 200000, 1.0, 20}};
constexpr const char* kOldSteelNames[N_STAHL_ALT] = {" BSt 220/340", " BSt 420", " BSt 500"};
constexpr double kOldBetaS[N_STAHL_ALT] = {220, 420, 500};

bool Is_En(int norm) { return norm == 4 || norm < 0; }
bool Is_Old(int guete) { return guete >= 0 && guete < N_BETON_ALT; }
bool Is_Table(int guete) { return guete >= N_BETON_ALT && guete < kBetonFrei; }
// A density of exactly 2000 still counts as lightweight.
bool Is_Light(double rho) { return rho < 2001.0; }
// Reduction for lightweight concrete: 1800 kg/m³ gives 0.4 + 0.6 · 1800 / 2200 = 0.891.
double Eta1(double rho) { return 0.4 + 0.6 * rho / 2200.0; }
// The surcharge of 8 starts at fck = 12, so the result jumps there from just under 12 to 20.
double Fcm_Plain(double fck) { return fck < 12.0 ? fck : fck + 8.0; }
// Equals 1 at 2200 and is not capped above it; 1800 gives 0.669.
double Density_Factor(double rho) { return (rho / 2200.0) * (rho / 2200.0); }
// Ratio of secant to tangent modulus: fcm = 38 gives 0.886, and 1.0 is reached at fcm = 88.
double Alpha_i(double fcm) { return std::clamp(0.8 + fcm / 440.0, 0.8, 1.0); }

// The table row of a grade under norms 1 and 3: table grades themselves,
// free grades by their strength; null for old grades and "not found".
const Grade_Row* Table_Row(int guete, double fck) {
  if (Is_Table(guete)) return &kRows[guete - N_BETON_ALT];
  if (guete >= kBetonFrei) {
    // A strength between two rows takes the next higher one: 32 uses the row of C35/45. Above the
    // strongest class no row is found and the callers keep their defaults.
    const int pos = Get_fck_Index(fck);
    if (pos < 24) return &kRows[pos];
  }
  return nullptr;
}

// Ecm of the ÖNORM branch: old modulus, table, or the EN rule without the
// density factor for free grades.
double Ecm_Oenorm(int guete, double fck) {
  if (Is_Old(guete)) return kOld[guete].ecm;
  if (Is_Table(guete)) return kRows[guete - N_BETON_ALT].ecm;
  return 22000.0 * std::pow(Fcm_Plain(fck) / 10.0, 0.3);
}

// Magnitude of an ultimate strain never below that of the peak strain.
double Not_Below(double eps_u, double eps) { return std::min(eps_u, eps); }

}  // namespace

// Numbers outside both tables, negative ones included, give " frei". The pointer refers to
// constant text and must not be freed.
const char* Get_Beton_Name(int guete) {
  if (Is_Old(guete)) return kOld[guete].name;
  if (Is_Table(guete)) return kRows[guete - N_BETON_ALT].name;
  return " frei";
}

const char* Get_Stahl_Name(int art) {
  if (art >= 0 && art < N_STAHL_ALT) return kOldSteelNames[art];
  if (art >= N_STAHL_ALT && art < kStahlFrei) return kSteel[art - N_STAHL_ALT].name;
  return " frei";
}

// Free grades return 0, since their strength is an input and not a table value.
double Get_fck(int neue_norm, int guete) {
  if (!neue_norm) return Is_Old(guete) ? kOld[guete].beta_wn : 0.0;
  if (Is_Old(guete)) return kOld[guete].fck_neu;
  if (Is_Table(guete)) return kRows[guete - N_BETON_ALT].fck;
  return 0.0;
}

double Calc_fcm(int norm, double fck, double rho) {
  if (fck < 12.0) return fck;
  if (norm == 0) return fck + 5.0;
  // Lightweight concrete between 12 and 20 gets a surcharge rising from 5 to 8: fck = 16 gives d =
  // 4 and 16 + 5 + 0.5 + 0.5 = 22. At 20 it would be exactly 8, so it meets the general rule
  // without a step.
  if (Is_En(norm) && Is_Light(rho) && fck < 20.0) {
    const double d = fck - 12.0;
    return fck + 5.0 + 0.125 * d + 0.03125 * d * d;
  }
  return fck + 8.0;
}

// Returns the secant modulus and writes the tangent modulus to ec unless that is null. Norms 0 and
// 3 have one value for both. Under norm 1, fck = 30 at 2200 kg/m³ gives a tangent of about 31 939
// and, times 0.886, a secant of about 28 309.
double Calc_Ecm(int norm, int guete, double fck, double rho, double* ec) {
  double ecm = 0.0;
  double tangent = 0.0;
  if (Is_En(norm)) {
    ecm = 22000.0 * std::pow(Fcm_Plain(fck) / 10.0, 0.3) * Density_Factor(rho);
    tangent = 1.05 * ecm;
  } else if (norm == 0) {
    ecm = tangent = Is_Old(guete) ? kOld[guete].ecm : 0.0;
  } else if (norm == 3) {
    ecm = tangent = Ecm_Oenorm(guete, fck);
  } else {
    const double fcm = Fcm_Plain(fck);
    tangent = 9500.0 * std::cbrt(fcm) * Density_Factor(rho);
    ecm = Alpha_i(fcm) * tangent;
  }
  if (ec) *ec = tangent;
  return ecm;
}

double Calc_Ec_Tangente(int norm, int guete, double fck, double rho) {
  // 23100 is 1.05 · 22000, the same tangent that Calc_Ecm writes; the two functions must be
  // changed together.
  if (Is_En(norm)) return 23100.0 * std::pow(Fcm_Plain(fck) / 10.0, 0.3) * Density_Factor(rho);
  if (norm == 0) return Is_Old(guete) ? kOld[guete].ecm : 0.0;
  if (norm == 3) return Ecm_Oenorm(guete, fck);
  return 9500.0 * std::cbrt(Fcm_Plain(fck)) * Density_Factor(rho);
}

// Factor from tangent to secant modulus for norms 1 and 4. Norms 0 and 3 use 1 because their two
// moduli are equal.
double Get_Ecm_Faktor(int norm, double fcm) {
  if (norm == 1) return Alpha_i(fcm);
  if (norm == 4) return 1.0 / 1.05;
  return 1.0;
}

double Calc_Eps_c1(int norm, int guete, double fck, double rho, double* eps_c1u) {
  double eps = -2.0;
  double eps_u = -3.5;
  // Lightweight concrete is taken as linear up to failure, so peak and ultimate strain are both
  // fcm / E. Norm 1 with fck = 30 and 1800 kg/m³: 38 / 18 951 gives about -2.01.
  if (norm != 0 && Is_Light(rho)) {
    double e = 0.0;
    double fcm = Fcm_Plain(fck);
    if (Is_En(norm)) {
      fcm = Calc_fcm(norm, fck, rho);
      e = 22000.0 * std::pow(Fcm_Plain(fck) / 10.0, 0.3) * Density_Factor(rho);
    } else if (norm == 3) {
      e = Ecm_Oenorm(guete, fck);
    } else if (norm == 1) {
      e = Alpha_i(fcm) * 9500.0 * std::cbrt(fcm) * Density_Factor(rho);
    } else {
      e = 9500.0 * std::cbrt(fcm) * Density_Factor(rho);
    }
    // A density of 0 makes the modulus 0; the test avoids the division and falls back to -2.0.
    eps = eps_u = e > 0.0 ? -1000.0 * fcm / e : -2.0;
  } else if (norm != 0 && Is_En(norm)) {
    const double fcm = Fcm_Plain(fck);
    // The peak strain grows with strength and stops at 2.8: fcm = 38 gives -2.16.
    eps = -std::min(0.7 * std::pow(fcm, 0.31), 2.8);
    eps_u = fck <= 50.0 ? -3.5 : -(2.8 + 27.0 * std::pow((98.0 - fcm) / 100.0, 4));
    eps_u = Not_Below(eps_u, eps);
  } else if (norm != 0) {
    // Grades without a row, such as the old ones, keep -2.0 and -3.5.
    if (const Grade_Row* row = Table_Row(guete, fck)) {
      eps = row->eps_c1;
      eps_u = row->eps_c1u;
    }
  }
  if (eps_c1u) *eps_c1u = eps_u;
  return eps;
}

double Calc_Eps_c2(int norm, int guete, double fck, double rho, double* eps_cu2) {
  double eps = -2.0;
  double eps_u = -3.5;
  if (norm == 0) {
    // DIN 1045 (7.88): always the standard pair.
  } else if (Is_En(norm)) {
    // Above 50 the law gets stiffer and more brittle: fck = 60 gives -2.29 at the peak and -2.88
    // at failure.
    if (fck > 50.0) {
      eps = -(2.0 + std::min(0.085 * std::pow(fck - 50.0, 0.53), 0.6));
      eps_u = -(2.6 + 35.0 * std::pow((90.0 - fck) / 100.0, 4));
    }
    if (Is_Light(rho)) eps_u *= Eta1(rho);
  } else {
    if (const Grade_Row* row = Table_Row(guete, fck)) {
      eps = row->eps_c2;
      eps_u = row->eps_cu2;
    }
    // Both values are negative, so max takes the smaller strain. At 1800 kg/m³ the limit is -3.12:
    // it replaces the -3.5 of C30/37 but not the -2.7 of C60/75.
    if (Is_Light(rho)) eps_u = std::max(eps_u, -3.5 * Eta1(rho));
  }
  // Comes after the density reduction, which could otherwise leave the ultimate strain smaller
  // than the peak strain.
  eps_u = Not_Below(eps_u, eps);
  if (eps_cu2) *eps_cu2 = eps_u;
  return eps;
}

double Calc_Eps_c3(int norm, int guete, double fck, double rho, double* eps_cu3) {
  double eps = -1.35;
  double eps_u = -3.5;
  if (norm == 0) {
    // DIN 1045 (7.88): the standard pair.
  } else if (Is_En(norm)) {
    if (fck <= 50.0) {
      eps = -1.75;
    } else {
      const double add = 0.01375 * (fck - 50.0);
      // The increase is capped at 0.65; fck = 60 gives -1.89.
      eps = add > 0.65 ? -2.4 : -(1.75 + add);
      // The ultimate strain of the parabola-rectangle law, as in EN 1992-1-1
      // Table 3.1 (eps_cu3 = eps_cu2).
      eps_u = -(2.6 + 35.0 * std::pow((90.0 - fck) / 100.0, 4));
    }
    if (Is_Light(rho)) eps_u *= Eta1(rho);
  } else {
    if (const Grade_Row* row = Table_Row(guete, fck)) {
      eps = row->eps_c3;
      eps_u = row->eps_cu2;
    } else if (!Is_Old(guete)) {
      eps = -2.0;
    }
    if (Is_Light(rho)) eps_u = std::max(eps_u, -3.5 * Eta1(rho));
  }
  eps_u = Not_Below(eps_u, eps);
  if (eps_cu3) *eps_cu3 = eps_u;
  return eps;
}

double Calc_n_Exponent(int norm, int guete, double fck) {
  if (norm == 0) return 2.0;
  // fck = 60 gives 1.4 + 23.4 · 0.3^4 = 1.59.
  if (Is_En(norm)) return fck > 50.0 ? 1.4 + 23.4 * std::pow((90.0 - fck) / 100.0, 4) : 2.0;
  const Grade_Row* row = Table_Row(guete, fck);
  return row ? row->n : 2.0;
}

double Calc_fctm(int norm, int guete, double fck, double rho, double fctm_vorgabe) {
  double fctm = 0.0;
  // The order of the branches matters: old grades use their cube strength under norms 0 and 3, B25
  // giving 2.14, but pass on to the fck formulas under the other norms. Norm 0 has no rule for the
  // remaining grades and returns the caller's value.
  if ((norm == 0 || norm == 3) && Is_Old(guete)) {
    fctm = 0.25 * std::pow(kOld[guete].beta_wn, 2.0 / 3.0);
  } else if (norm == 0) {
    fctm = fctm_vorgabe;
  } else if (norm == 3 && Is_Table(guete)) {
    fctm = kRows[guete - N_BETON_ALT].fctm;
  } else if (fck >= 54.9) {
    fctm = 2.12 * std::log(1.0 + Fcm_Plain(fck) / 10.0);
  } else {
    fctm = 0.3 * std::pow(fck, 2.0 / 3.0);
  }
  // Applies to each branch above, including table values and the caller's own value.
  if (Is_Light(rho)) fctm *= Eta1(rho);
  return fctm;
}

double Calc_fctm_Erhoeht(int norm, int guete, double fck, double rho, double fctm_vorgabe) {
  return 1.575 * Calc_fctm(norm, guete, fck, rho, fctm_vorgabe);
}

// Compares the tangent modulus with the secant through the peak, fcm / eps_c1. For C30/37 under
// norm 1: 2.3 · 31 939 / 38 000 = 1.93. The lower bound keeps the start of the curve at least as
// steep as ecm allows.
double Calc_Plastizitaetszahl_k(int norm, double fcm, double ecm, double eps_c1) {
  double ec0 = ecm;
  double lower = 1.0;
  if (norm == 1) {
    const double alpha_i = Alpha_i(fcm);
    ec0 = ecm / alpha_i;
    lower = 1.0 / alpha_i;
  } else if (norm == 4) {
    ec0 = 1.05 * ecm;
    lower = 1.05;
  }
  // Returns before the division by fcm.
  if (fcm <= 0.0) return lower;
  return std::max(-eps_c1 * ec0 / (1000.0 * fcm), lower);
}

double Get_Tau_d(int guete, double fck) {
  constexpr double kOenorm[10] = {0.18, 0.22, 0.24, 0.26, 0.27, 0.28, 0.30, 0.31, 0.32, 0.33};
  // The ten values belong to the ÖNORM rows in the same order; other grades use the cube root, fck
  // = 30 giving 0.28.
  if (guete >= 20 && guete <= 29) return kOenorm[guete - 20];
  return 0.09 * std::cbrt(fck);
}

// Under the old norm the lightweight flag has no influence.
double Get_Betonbeiwert_k(int neue_norm, int leichtbeton) {
  if (!neue_norm) return 2.6749687014126984;
  return leichtbeton ? 2.5 : 3.0;
}

// Weight in kN/m³ from a density in kg/m³: 2400 gives 24, and reinforcement adds 1.
double Get_Wichte(int unbewehrt, int mit_dichte, double rho) {
  const double w = mit_dichte ? rho / 100.0 : 24.0;
  return unbewehrt ? w : w + 1.0;
}

int Get_fck_Index(double fck) {
  // The row after these, Ö-B60, is left out of the search; its strength of 45 matches C45/55 first
  // anyway. The count itself is the answer for "not found".
  constexpr int kCount = 24;  // C12/15 … Ö-C45/55, in index order
  // Exact matches go first over the whole range, so 22.5 finds its ÖNORM row; the second loop
  // would stop at C25/30.
  for (int i = 0; i < kCount; ++i)
    if (std::fabs(fck - kRows[i].fck) <= 0.001) return i;
  for (int i = 0; i < kCount; ++i)
    if (fck < kRows[i].fck + 0.1) return i;
  return kCount;
}

int Get_Guete_Alt_Index(double beta_wn) {
  for (int i = 0; i < 4; ++i)
    if (std::fabs(beta_wn - kOld[i].beta_wn) <= 0.001) return i;
  // Rounds up to the next grade, so 30 gives index 2 (B35). Everything above 45.1 ends at 4, so
  // the result is always a valid old grade.
  if (beta_wn < 15.1) return 0;
  if (beta_wn < 25.1) return 1;
  if (beta_wn < 35.1) return 2;
  if (beta_wn < 45.1) return 3;
  return 4;
}

double Get_Alt_Beta_R(int guete) { return Is_Old(guete) ? kOld[guete].beta_r : 0.0; }
double Get_Alt_Ecm(int guete) { return Is_Old(guete) ? kOld[guete].ecm : 0.0; }

double Get_fyk(int art) {
  if (art >= 0 && art < N_STAHL_ALT) return kOldBetaS[art];
  if (art >= N_STAHL_ALT && art < kStahlFrei) return kSteel[art - N_STAHL_ALT].fyk;
  return 0.0;
}

// For a free kind eps_uk is not written and fyk comes back unchanged, so the caller has to preset
// the strain.
double Get_ftk_epsuk(int art, double fyk, double* eps_uk) {
  if (art >= 0 && art < N_STAHL_ALT) {
    if (eps_uk) *eps_uk = 5.0;
    return fyk;
  }
  if (art >= N_STAHL_ALT && art < kStahlFrei) {
    if (eps_uk) *eps_uk = kSteel[art - N_STAHL_ALT].eps_uk;
    return kSteel[art - N_STAHL_ALT].k * fyk;
  }
  return fyk;
}

double Get_Es(int art) {
  if (art >= 0 && art < N_STAHL_ALT) return 210000.0;
  if (art >= N_STAHL_ALT && art < kStahlFrei) return kSteel[art - N_STAHL_ALT].es;
  return 0.0;
}
