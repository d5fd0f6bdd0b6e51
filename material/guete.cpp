/*
 * Fills, saves and loads records of concrete and reinforcing steel grades and computes the
 * coefficients that go with them. The Init functions copy constant tables into a caller's record;
 * those for concrete may add moduli and strains worked out from fck. The write and read pairs pass
 * the fields one by one through the typed stream functions, so both sides must keep the same field
 * order. Open_Record and Record_Level let the readers accept records with or without a leading
 * version. Strengths and moduli are held in kN/m², while several formulas work in MN/m² and
 * convert back.
 */
#include "material/guete.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "itools/rounding.h"
#include "itools/typdata.h"

namespace {

// Strengths are in kN/m², so C20/25 has fck = 20000. Concrete strains are negative throughout,
// unlike the positive steel strains below.
struct Concrete_Class {
  const char* name;
  const char* lightweight_name;
  double fck;
  double eps_c1, eps_c1u, eps_c2, eps_cu2, n;
};

// Rows must stay in ascending order of fck, because Interpoliere_Eps_c1 searches upwards and
// divides by the difference of neighbours. The row number is also the index callers pass to
// Init_Betonguete, so an inserted row shifts the later grades, and the last index 14 is written
// out in both functions.
constexpr Concrete_Class kClasses[15] = {
    {"C12/15", "LC12/13", 12000, -0.0018, -0.0035, -0.002, -0.0035, 2.0},
    {"C16/20", "LC16/18", 16000, -0.0019, -0.0035, -0.002, -0.0035, 2.0},
    {"C20/25", "LC20/22", 20000, -0.0021, -0.0035, -0.002, -0.0035, 2.0},
    {"C25/30", "LC25/28", 25000, -0.0022, -0.0035, -0.002, -0.0035, 2.0},
    {"C30/37", "LC30/33", 30000, -0.0023, -0.0035, -0.002, -0.0035, 2.0},
    {"C35/45", "LC35/38", 35000, -0.0024, -0.0035, -0.002, -0.0035, 2.0},
    {"C40/50", "LC40/44", 40000, -0.0025, -0.0035, -0.002, -0.0035, 2.0},
    {"C45/55", "LC45/50", 45000, -0.00255, -0.0035, -0.002, -0.0035, 2.0},
    {"C50/60", "LC50/55", 50000, -0.0026, -0.0035, -0.002, -0.0035, 2.0},
    {"C55/67", "LC55/60", 55000, -0.00265, -0.0034, -0.00203, -0.0031, 2.0},
    {"C60/75", "LC60/66", 60000, -0.0027, -0.0033, -0.00206, -0.0027, 1.9},
    {"C70/85", "", 70000, -0.0028, -0.0032, -0.0021, -0.0025, 1.8},
    {"C80/95", "", 80000, -0.0029, -0.0031, -0.00214, -0.0024, 1.7},
    {"C90/105", "", 90000, -0.00295, -0.003, -0.00217, -0.0023, 1.6},
    {"C100/115", "", 100000, -0.003, -0.003, -0.0022, -0.0022, 1.55},
};

struct Old_Concrete {
  const char* name;
  double beta_wn, beta_r, tau_011, tau_012, tau_02, tau_1_I, tau_1_II, e_b;
};

constexpr Old_Concrete kOldConcretes[5] = {
    {"B15", 15000, 10500, 250, 350, 1200, 1400, 700, 26000000},
    {"B25", 25000, 17500, 350, 500, 1800, 1800, 900, 30000000},
    {"B35", 35000, 23000, 400, 600, 2400, 2200, 1100, 34000000},
    {"B45", 45000, 27000, 500, 700, 2700, 2600, 1300, 37000000},
    {"B55", 55000, 30000, 550, 800, 3000, 3000, 1500, 39000000},
};

// second_strength reaches only the ftk set by Init_Betonstahl_DIN1045_alt, and faktor only the
// record of Init_Betonstahl_Alt.
struct Old_Steel {
  const char* name;
  double beta_s, second_strength, faktor;
};

constexpr Old_Steel kOldSteels[3] = {
    {"BSt 220/340", 220000, 340000, 1.01},
    {"BSt 420 S", 420000, 420000, 1.3},
    {"BSt 500 S", 500000, 500000, 1.4},
};

constexpr double kOldSteelEpsSu = 0.005;
constexpr double kOldSteelEs = 210000000.0;

constexpr const char* kNewSteelNames[2] = {"BSt 500 (A)", "BSt 500 (B)"};
constexpr double kNewSteelFyk = 500000.0;
constexpr double kNewSteelK = 1.05;
constexpr double kNewSteelEpsUk = 0.025;
constexpr double kNewSteelEs = 200000000.0;

// Reference for lightweight concrete: at this density the modulus factor (rho / 2200)² is 1.
// Calc_Eta1 repeats the number as a literal, so the two belong together.
constexpr double kNormalDensity = 2200.0;

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// snprintf cuts a name that is too long and still terminates it, provided size is not 0.
void Copy_Name(char* to, size_t size, const char* from) { std::snprintf(to, size, "%s", from); }

// Mean cylinder strength fck + 8 in MN/m² and Ec0m in kN/m².
double Fcm_Mpa(double fck) { return fck / 1000.0 + 8.0; }
// The factor already contains the step from MN/m² to kN/m². For fck = 20000 the mean strength is
// 28, its cube root 3.037 and the result about 28.85 million.
double Ec0m(double fck) { return 9500000.0 * std::cbrt(Fcm_Mpa(fck)); }

// Reads the leading name of a record and tells whether a structure version
// stood there: then the stream is back before it and the structure is open
// (1), else the record has no version and the name is read (0). -1 on a
// read error.
int Open_Record(char* name, size_t size, double newest) {
  // The position is taken before the first read, since only the text read shows whether a version
  // or the name comes first.
  const long start = Tell_Read_Position();
  char text[kTypedTextSize];
  if (Read_Typed_Field(text, 't', 0.0, 0.0)) return -1;
  // This works because the grade names in the tables start with a letter; a stored name starting
  // with a digit would be taken for a version.
  if (std::isdigit(static_cast<unsigned char>(text[0]))) {
    if (Seek_Read_Position(start) != 0) return -1;
    // The structure level is raised even when its version cannot be read.
    if (Begin_Read_Structure(newest) != 0 || Read_Typed_Field(text, 't', 0.0, 0.0)) {
      // On -1 the readers return without calling Set, so their Record_Level would not close this
      // level.
      End_Read_Structure();
      return -1;
    }
    Copy_Name(name, size, text);
    return 1;
  }
  Copy_Name(name, size, text);
  return 0;
}

// Puts the version of the enclosing level back after a record read as
// version 0, or closes the structure the record opened.
class Record_Level {
 public:
  // Has to be constructed before Open_Record, which may open a structure; only then is the saved
  // version that of the enclosing level.
  Record_Level() : saved_(Get_Read_Version()) {}
  void Set(int opened) {
    opened_ = opened;
    // Without this the fields of a record that has no version would be read under the version of
    // the enclosing level.
    if (!opened_) Set_Read_Version(0.0);
  }
  ~Record_Level() {
    // Still -1 when Open_Record failed: Set has changed nothing then, and Open_Record has closed
    // what it opened.
    if (opened_ < 0) return;
    if (opened_)
      End_Read_Structure();
    else
      Set_Read_Version(saved_);
  }

 private:
  double saved_;
  int opened_ = -1;
};

}  // namespace

// εc1 and εc1u interpolated in the class table on fck.
void Interpoliere_Eps_c1(double* eps_c1, double* eps_c1u, double fck) {
  if (!eps_c1 || !eps_c1u) return;
  // The end values repeat the first and last table rows, so a change there must be made here too.
  if (fck <= kClasses[0].fck) {
    *eps_c1 = -0.0018;
    *eps_c1u = -0.0035;
    return;
  }
  if (fck > kClasses[14].fck) {
    *eps_c1 = -0.003;
    *eps_c1u = -0.003;
    return;
  }
  // The two checks above leave fck between the first and last row, so the search stops at row 14
  // at the latest.
  int upper = 1;
  while (kClasses[upper].fck < fck) ++upper;
  const Concrete_Class& a = kClasses[upper - 1];
  const Concrete_Class& b = kClasses[upper];
  // For fck = 22500 the neighbours are 20000 and 25000, t is 0.5 and eps_c1 becomes -0.00215.
  const double t = (fck - a.fck) / (b.fck - a.fck);
  *eps_c1 = a.eps_c1 + t * (b.eps_c1 - a.eps_c1);
  *eps_c1u = a.eps_c1u + t * (b.eps_c1u - a.eps_c1u);
}


void Init_Betonguete(Betonguete_Satz* record, int index, int leichtbeton, double rho) {
  if (!record) return;
  record->leichtbeton = leichtbeton;
  // An index outside the table changes only leichtbeton and rho; name, strengths and strains keep
  // what the caller had in them.
  if (index < 0 || index > 14) {
    record->rho = rho;
    return;
  }
  const Concrete_Class& c = kClasses[index];
  if (leichtbeton) {
    record->rho = rho;
    Copy_Name(record->name, sizeof record->name, c.lightweight_name);
    record->alpha = 0.8;
  } else {
    record->rho = kNormalDensity;
    Copy_Name(record->name, sizeof record->name, c.name);
    record->alpha = 0.85;
  }
  record->fck = c.fck;
  record->eps_c2 = c.eps_c2;
  record->eps_cu2 = c.eps_cu2;
  record->n_exponent = c.n;
  record->kennung = 1;
  const double ec0m = Ec0m(c.fck);
  record->ecm = Calc_Ecm_DIN1045_1(c.fck);
  if (leichtbeton) {
    // The 1000 brings the mean strength to kN/m² like ec0m. For fck = 20000 this gives -1.2 ·
    // 28000 / 28.85 million, about -0.00116, for both strains.
    const double eps = std::fabs(ec0m) < 0.00001 ? 0.0 : -1.2 * 1000.0 * Fcm_Mpa(c.fck) / ec0m;
    record->eps_c1 = eps;
    record->eps_c1u = eps;
    // Scales the normal-weight modulus set just above; rho = 1600 leaves (1600/2200)², about 0.53
    // of it. Read_Betonguete applies the same factor and has to stay in step.
    record->ecm *= (rho / kNormalDensity) * (rho / kNormalDensity);
  } else {
    record->eps_c1 = c.eps_c1;
    record->eps_c1u = c.eps_c1u;
  }
}

// Unlike Init_Betonguete, an index out of range is moved to the nearest grade. The result is 0 for
// a null record as well, so it does not tell whether anything was filled.
int Init_Betonguete_DIN1045_alt(Betonguete_Satz* record, int index) {
  if (!record) return 0;
  const Old_Concrete& old = kOldConcretes[Clamp(index, 0, 4)];
  std::snprintf(record->name, sizeof record->name, "%s (nicht mehr genormt!)", old.name);
  record->fck = 0.78125 * old.beta_wn;
  record->alpha = 0.85;
  // Needs fck from above. B25 gives 19531.25, between C16/20 and C20/25, while B15 gives 11718.75
  // and gets the values of the first row.
  Interpoliere_Eps_c1(&record->eps_c1, &record->eps_c1u, record->fck);
  record->leichtbeton = 0;
  record->kennung = 1;
  record->eps_c2 = -0.002;
  record->eps_cu2 = -0.0035;
  record->n_exponent = 2.0;
  record->rho = kNormalDensity;
  // Taken from the old table, not from Calc_Ecm_DIN1045_1 as for the current classes.
  record->ecm = old.e_b;
  return 0;
}

// The two grades differ only in their name; any other index leaves the record untouched.
void Init_Betonstahl(Betonstahl_Satz* record, int index) {
  if (!record || index < 0 || index > 1) return;
  Copy_Name(record->name, sizeof record->name, kNewSteelNames[index]);
  record->fyk = kNewSteelFyk;
  record->ftk = kNewSteelK * kNewSteelFyk;
  record->eps_uk = kNewSteelEpsUk;
  record->es = kNewSteelEs;
}

void Init_Betonstahl_DIN1045_alt(Betonstahl_Satz* record, int index) {
  if (!record) return;
  const Old_Steel& old = kOldSteels[Clamp(index, 0, 2)];
  std::snprintf(record->name, sizeof record->name, "%s (nicht mehr genormt!)", old.name);
  record->fyk = old.beta_s;
  record->ftk = old.second_strength;
  record->eps_uk = kOldSteelEpsSu;
  record->es = kOldSteelEs;
}

// Returns the clamped grade plus 5, so 5 to 9, even when there is no record to fill.
int Init_Betonguete_Alt(Betonguete_Alt_Satz* record, int grade) {
  grade = Clamp(grade, 0, 4);
  if (!record) return grade + 5;
  const Old_Concrete& old = kOldConcretes[grade];
  Copy_Name(record->name, sizeof record->name, old.name);
  record->beta_wn = old.beta_wn;
  record->beta_r = old.beta_r;
  record->tau_011 = old.tau_011;
  record->tau_012 = old.tau_012;
  record->tau_02 = old.tau_02;
  record->tau_1_I = old.tau_1_I;
  record->tau_1_II = old.tau_1_II;
  record->e_b = old.e_b;
  return grade + 5;
}

void Init_Betonstahl_Alt(Betonstahl_Alt_Satz* record, int steel) {
  if (!record) return;
  const Old_Steel& old = kOldSteels[Clamp(steel, 0, 2)];
  Copy_Name(record->name, sizeof record->name, old.name);
  record->beta_s = old.beta_s;
  record->eps_su = kOldSteelEpsSu;
  record->faktor = old.faktor;
  record->es = kOldSteelEs;
}

// The reduction factor rises with strength and reaches 1 at a mean strength of 88, that is fck =
// 80000. For fck = 20000 it is 0.8 + 28/440 = 0.864, giving about 24.9 million kN/m².
double Calc_Ecm_DIN1045_1(double fck) {
  const double ratio = Fcm_Mpa(fck) / 440.0;
  const double alpha_i = ratio < 0.2 ? 0.8 + ratio : 1.0;
  return alpha_i * Ec0m(fck);
}

int Write_Betonguete(const Betonguete_Satz* record) {
  if (!record) return 1;
  const double reserved = 0.0;
  // Errors are collected rather than returned at once, so the structure is closed below even after
  // a failed write.
  int err = Write_Structure_Version(1.2);
  err |= Write_Typed_Field(record->name, 't');
  err |= Write_Typed_Field(&record->fck, 'd');
  err |= Write_Typed_Field(&record->alpha, 'd');
  err |= Write_Typed_Field(&record->eps_c2, 'd');
  err |= Write_Typed_Field(&record->eps_cu2, 'd');
  err |= Write_Typed_Field(&record->n_exponent, 'd');
  err |= Write_Typed_Field(&record->leichtbeton, 'i');
  err |= Write_Typed_Field(&record->rho, 'd');
  err |= Write_Typed_Field(&reserved, 'd');
  err |= Write_Typed_Field(&record->kennung, 'i');
  err |= Write_Typed_Field(&record->ecm, 'd');
  err |= End_Write_Line();
  End_Write_Structure();
  return err ? 1 : 0;
}

int Read_Betonguete(Betonguete_Satz* record) {
  if (!record) return 1;
  // Its destructor restores the level on every return below, including those after a failed field,
  // which leave the record partly filled.
  Record_Level level;
  const int opened = Open_Record(record->name, sizeof record->name, 1.2);
  if (opened < 0) return 1;
  level.Set(opened);
  double reserved = 0.0;
  if (Read_Typed_Field(&record->fck, 'd', 0.0, 0.0) ||
      Read_Typed_Field(&record->alpha, 'd', 0.0, 0.0) ||
      Read_Typed_Field(&record->eps_c2, 'd', 0.0, 0.0) ||
      Read_Typed_Field(&record->eps_cu2, 'd', 0.0, 0.0) ||
      Read_Typed_Field(&record->n_exponent, 'd', 0.0, 0.0) ||
      Read_Typed_Field(&record->leichtbeton, 'i', 0.0, 0.0) ||
      Read_Typed_Field(&record->rho, 'd', 0.0, 0.0))
    return 1;
  // For normal concrete the stored density is dropped, so rho always matches what Init_Betonguete
  // sets.
  if (!record->leichtbeton) record->rho = kNormalDensity;
  if (Read_Typed_Field(&reserved, 'd', 0.0, 0.0) ||
      Read_Typed_Field(&record->kennung, 'i', 1.2, 1.0))
    return 1;
  // Computed before the read because it is passed along as the value for ecm; it needs fck,
  // leichtbeton and rho, which therefore come earlier in the record.
  double ecm = Calc_Ecm_DIN1045_1(record->fck);
  if (record->leichtbeton) ecm *= (record->rho / kNormalDensity) * (record->rho / kNormalDensity);
  if (Read_Typed_Field(&record->ecm, 'd', 1.1, ecm)) return 1;
  return 0;
}

int Write_Betonstahl(const Betonstahl_Satz* record) {
  if (!record) return 1;
  const double reserved = 0.0;
  int err = Write_Structure_Version(1.0);
  err |= Write_Typed_Field(record->name, 't');
  err |= Write_Typed_Field(&record->fyk, 'd');
  err |= Write_Typed_Field(&record->ftk, 'd');
  err |= Write_Typed_Field(&record->eps_uk, 'd');
  err |= Write_Typed_Field(&record->es, 'd');
  err |= Write_Typed_Field(&reserved, 'd');
  err |= End_Write_Line();
  End_Write_Structure();
  return err ? 1 : 0;
}

// Follows the field order of Write_Betonstahl, including the reserved number at the end, which is
// read and discarded.
int Read_Betonstahl(Betonstahl_Satz* record) {
  if (!record) return 1;
  Record_Level level;
  const int opened = Open_Record(record->name, sizeof record->name, 1.0);
  if (opened < 0) return 1;
  level.Set(opened);
  double reserved = 0.0;
  if (Read_Typed_Field(&record->fyk, 'd', 0.0, 0.0) ||
      Read_Typed_Field(&record->ftk, 'd', 0.0, 0.0) ||
      Read_Typed_Field(&record->eps_uk, 'd', 0.0, 0.0) ||
      Read_Typed_Field(&record->es, 'd', 0.0, 0.0) || Read_Typed_Field(&reserved, 'd', 0.0, 0.0))
    return 1;
  return 0;
}

int Init_Betonguete_Alt_Frei(Betonguete_Alt_Satz* record) {
  std::printf("Freie Betondef. für %s nicht möglich!\nIntialiesierung mit %s.", "DIN 1045 (7.88)",
              "B25");
  // Row 1 is the B25 named in the message; both must change together. The result is 1 with or
  // without a record.
  if (record) Init_Betonguete_Alt(record, 1);
  return 1;
}

int Init_Betonstahl_Alt_Frei(Betonstahl_Alt_Satz* record) {
  std::printf("Freie Stahldef. für %s nicht möglich!\nIntialiesierung mit %s.", "DIN 1045 (7.88)",
              "BSt 500 S");
  // Row 2 is the BSt 500 S named in the message.
  if (record) Init_Betonstahl_Alt(record, 2);
  return 1;
}

int Write_Betonguete_Alt(const Betonguete_Alt_Satz*) { return 1; }
int Write_Betonstahl_Alt(const Betonstahl_Alt_Satz*) { return 1; }

// Gives 1 at a density of 2200 and 0.836 at 1600.
double Calc_Eta1(double rho) { return 0.4 + 0.6 * rho / 2200.0; }

namespace {
double Guete_Fctm_Mpa(double fck) {
  // Rounding to whole kN/m² first keeps a strength such as 54999.9999 from falling into the lower
  // branch. fck = 20000 gives 0.3 · 20^(2/3) = 2.21, fck = 55000 gives 2.12 · ln(7.3) = 4.21.
  const double f = std::floor(fck + 0.5) < 55000.0
                       ? 0.3 * std::pow(fck / 1000.0, 2.0 / 3.0)
                       : 2.12 * std::log(1.0 + (fck / 1000.0 + 8.0) / 10.0);
  // One decimal in MN/m², rounded before the density factor is applied, so 2.21 continues as 2.2.
  return Round_Value(f, 1);
}
}  // namespace

double Calc_fctm_Betonguete(double fck, double rho) {
  return Guete_Fctm_Mpa(fck) * Calc_Eta1(rho) * 1000.0;
}

// The 700 is 0.7 of the mean value times 1000 for kN/m²: fck = 20000 at density 2200 gives 1540,
// against 2200 from Calc_fctm_Betonguete.
double Calc_fctk005_Betonguete(double fck, double rho) {
  return Guete_Fctm_Mpa(fck) * Calc_Eta1(rho) * 700.0;
}

double Calc_Ec0m_Betonguete(double fck) { return Ec0m(fck); }

// At t = 28 the exponent is 0 and the result 1 whatever the zementtyp. For t = 7 and type 2 it is
// exp(0.25 · (1 - 2)), about 0.78.
double Calc_Beta_cc_Typ(double t, int zementtyp) {
  if (t <= 1.0) return 1.0;
  const double s = zementtyp == 1 ? 0.38 : zementtyp == 2 ? 0.25 : zementtyp == 3 ? 0.20 : 0.21;
  return std::exp(s * (1.0 - std::sqrt(28.0 / t)));
}

// The strength factor exceeds 1 only above fck = 50000, and max keeps lower strengths at the plain
// base value. For fck = 100000 it is 1/0.9, which turns 1.5 into 1.67.
double Calc_Gamma_c_Betonguete(double fck, int typ) {
  const double basis = typ == 1 ? 1.3 : typ == 4 ? 1.0 : 1.5;
  return basis * std::max(1.0 / (1.1 - 0.000002 * fck), 1.0);
}

double Get_Gamma_s_Betonstahl(int typ) { return typ == 1 ? 1.0 : 1.15; }

// A divisor smaller than 0.00001 in magnitude gives 0 instead of a huge quotient. Since the test
// asks for >=, a NaN divisor also ends at 0.
double Quotient_Negativ(double a, double b, double c) {
  return std::fabs(c) >= 0.00001 ? -a * b / c : 0.0;
}
