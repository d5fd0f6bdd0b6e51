/*
 * Holds the life cycle of the aluminium set: defaults, section body, comparison, copy and printed
 * chapter. Writing, reading, comparing and recognising factors go through Reals, so a single list
 * fixes the order of the values for all of them. The version matters to the file format alone: it
 * tells the reader how many reals to expect, while comparing and copying leave it out. The chapter
 * prints the active annex's set after asking the application's profile which rules to show.
 */
#include "nad/nadec9.h"

#include <array>
#include <cmath>

#include "nad/nadactive.h"
#include "nad/nadprofile.h"
#include "nad/nadscan.h"
#include "nad/normtitle.h"
#include "platform/olilayout.h"

namespace {

// Far wider than the loss from storing: the body has six decimals, so a value that was written and
// read back still compares equal.
constexpr double kNadec9Tolerance = 0.0001;
constexpr int kAluminiumNorm = 29;

// The nine reals in the order of the file.
template <class Set>
auto Reals(Set* s) {
  // The position is the file format: older versions carry the first three or the first eight
  // entries, so a new real may only go at the end. A const set yields pointers to const, a mutable
  // one yields pointers the reader can store through; they are valid only while the set lives.
  return std::array{&s->gamma_m1, &s->gamma_m2,     &s->gamma_mp,     &s->gamma_mw,
                    &s->gamma_ms_ser, &s->gamma_ms_ult, &s->gamma_ma, &s->gamma_mp_ser,
                    &s->c_const};
}

// Rule 0: the member factors of 6.1.3(1) (with rule 2 also the connection
// factors); rule 1: the γM2 row; rule 2: the connection block.
struct Ec9_Rules {
  bool shown[3] = {true, true, true};
};

// Without rule strings every rule stays shown, which is the default of the struct.
Ec9_Rules Shown_Rules() {
  Ec9_Rules r;
  if (Use_Rule_Strings()) {
    for (int i = 0; i < 3; ++i) r.shown[i] = Is_Rule_Shown(9, i) != 0;
  }
  return r;
}

// The precision cuts the label at 11 bytes. With one byte per sign, the label for "Ms,ser" fills
// them exactly; a longer index would lose its closing signs.
void Factor_Row(FILE* f, const char* index, double value, const char* text) {
  char label[32];
  std::snprintf(label, sizeof label, "└╬\\%s╬r", index);
  std::fprintf(f, "              %-11.11s = %-5.2lf               %-40s\n", label, value, text);
}

}  // namespace

EC9_Params* Init_EC9_Params(EC9_Params* set) {
  if (set) *set = EC9_Params{};
  return set;
}

EC9_Params* Init_EC9_Params_Variant1(EC9_Params* set) {
  if (set) {
    *set = EC9_Params{};
    // Only the number differs from variant 0; the factors are the same defaults.
    set->variant = 1;
  }
  return set;
}

void Set_EC9_Params_Variant(EC9_Params* set, int variant) {
  if (set) set->variant = variant;
}

int Write_EC9_Params(FILE* f, const EC9_Params* set) {
  if (!f || !set) return 0;
  const auto reals = Reals(set);
  // The version written is the constant 3, not the set's own, because all nine reals follow. A set
  // read from a version 1 body is thus stored as version 3.
  if (std::fprintf(f, " %d\n", 3) < 0 || std::fprintf(f, " %d\n", set->variant) < 0) return -1;
  for (int i = 0; i < 9; ++i) {
    // Line breaks follow the eighth and the ninth real, which puts the constant C on its own line.
    const char* format = i < 7 ? " %lf" : " %lf\n";
    if (std::fprintf(f, format, *reals[i]) < 0) return -1;
  }
  // The stream's error flag persists, so a failure in a section written earlier to the same file
  // is reported here too.
  return std::ferror(f) ? -1 : 0;
}

void Read_EC9_Params(FILE* f, EC9_Params* set) {
  if (!f || !set) return;
  // Resetting first is what gives missing values their defaults; each early return below relies on
  // it.
  Init_EC9_Params(set);
  int version = 0, variant = 0;
  if (std::fscanf(f, "%d", &version) != 1) return;
  if (std::fscanf(f, "%d", &variant) != 1) return;
  set->variant = variant;
  set->version = version;
  // The variant is already stored here, so a version 0 body still sets it while its reals are
  // ignored.
  if (version <= 0) return;
  const auto reals = Reals(set);
  // Version 1 carries the first three reals, version 2 eight, 3 all nine.
  const int count = version == 1 ? 3 : version == 2 ? 8 : 9;
  nad_internal::Nad_Scan in(f);
  // The first real that fails ends the reading, and those after it keep their defaults.
  for (int i = 0; i < count; ++i)
    if (!in.D(set, reals[i], Is_EC9_Material_Factor)) return;
}

// Compares addresses, not values: several factors are 1.25 and would otherwise be confused. A
// pointer into another set gives false.
bool Is_EC9_Material_Factor(const EC9_Params* set, const double* d) {
  if (!set || d == &set->c_const) return false;
  for (const double* r : Reals(set))
    if (d == r) return true;
  return false;
}

int Equal_EC9_Params(const EC9_Params* a, const EC9_Params* b) {
  if (!a || !b || a->variant != b->variant) return 0;
  const auto ra = Reals(a), rb = Reals(b);
  for (int i = 0; i < 9; ++i) {
    if (std::fabs(*ra[i] - *rb[i]) > kNadec9Tolerance) return 0;
  }
  return 1;
}

void Copy_EC9_Params(EC9_Params* to, const EC9_Params* from) {
  if (!to || !from) return;
  // The whole-struct assignment would overwrite the target's version, so it is saved and put back.
  const int version = to->version;
  *to = *from;
  to->version = version;
}

void Write_NAD_EC9_Oli(FILE* f) {
  const EC9_Params* set = f ? Get_NAD_EC9() : nullptr;
  if (!set) return;
  const Ec9_Rules r = Shown_Rules();
  OLI_setFlags(f, 896);
  OLI_reserveSpaceCM(f, 6.0f);
  std::fprintf(f, "#SHOWTABLE\n0 0 1\n");
  std::fprintf(f, " %s\n", Get_Norm_Title(kAluminiumNorm, 0, 0));
  std::fprintf(f, "0 0 -1 -1\n#END_OF_TEXT\n");
  OLI_setYPositionCM(f, 1, -0.5f);
  std::fprintf(f, "#SHOWTABLE\n0 0 0\n1 0 -1 -1 2\n 12 42\n");
  std::fprintf(f, " Kapitel      Wert                          Bedeutung\n");
  // Rule 0 governs more than its own rows: when it is hidden, the M2 row and the connection block
  // disappear too, whatever rules 1 and 2 say. The row for C depends on no rule.
  if (r.shown[0]) {
    std::fprintf(f, " 6.1.3(1)     Teilsicherheitsbeiwerte für   Grenzzustände der Tragfähigkeit \n");
    Factor_Row(f, "M1", set->gamma_m1, "Querschnittsversagen");
    if (r.shown[1]) Factor_Row(f, "M2", set->gamma_m2, "Bruchversagen infolge Zug");
  }
  std::fprintf(f, " 6.2.1(5)     Beanspruchbark. d. Querschn.\n");
  std::fprintf(f, "              %-7.7s = %-5.2lf               %-40s\n", "C", set->c_const,
               "Konstante, ANMERKUNG 2");
  if (r.shown[0] && r.shown[2]) {
    std::fprintf(f, " 8.1.1(2)     Teilsicherheitsbeiwerte für   Anschlüsse\n");
    Factor_Row(f, "Mp", set->gamma_mp, "Bolzenverbindungen");
    Factor_Row(f, "Mw", set->gamma_mw, "Schweißverbindungen");
    Factor_Row(f, "Ms,ser", set->gamma_ms_ser, "Gleitwiderstand im GZ d. Gebrauchst.");
    Factor_Row(f, "Ms,ult", set->gamma_ms_ult, "Gleitwiderstand im GZ d. Tragf.");
    Factor_Row(f, "Ma", set->gamma_ma, "Geklebte Verbindungen");
    Factor_Row(f, "Mp,ser", set->gamma_mp_ser, "Bolzen im GZ d. Gebrauchst.");
  }
  // Closes the table opened above, so it has to be written even when all rules are hidden.
  std::fprintf(f, "\n#END_OF_TEXT\n");
}
