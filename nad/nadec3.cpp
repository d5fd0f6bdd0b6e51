/*
 * Sets up, writes, reads, compares and copies the EN 1993-1-1 and EN 1993-1-8 parameter records of
 * a national annex. Each record is a text block that starts with a version number, and the readers
 * use it to decide which later fields to expect; fields that an older block lacks keep their
 * defaults. Read_EC3_Params finds the blocks by their keyword lines and passes them to the two
 * record readers. The version left in a record also steers the comparison, where a record with too
 * low a version counts as equal.
 */
#include "nad/nadec3.h"

#include <cmath>

#include "nad/nadfile.h"
#include "nad/nadscan.h"

namespace {

// Written at the head of both blocks. The readers test it in steps (v > 0 to v > 3), so a new
// field belongs at the end of its block, with a higher number here and a test of its own in the
// reader.
constexpr int kNadec3BlockVersion = 4;

bool Differ(double a, double b) { return std::fabs(a - b) > 0.0001; }

// Finds the record's keyword line before the next "#NAD" line.
bool Seek(FILE* f, const char* keyword) { return Seek_NAD_Header(f, keyword, "#NAD", nullptr) == 1; }

// The material partial factors γM of each record.
constexpr double EC3_1_Params::*kNadec3Factors1[] = {
    &EC3_1_Params::gamma_m0,     &EC3_1_Params::gamma_m1,     &EC3_1_Params::gamma_m2,   &EC3_1_Params::gamma_m0_acc,
    &EC3_1_Params::gamma_m1_acc, &EC3_1_Params::gamma_m2_acc, &EC3_1_Params::gamma_m_fi};
// eta is not in this list, so it is not treated as a material factor; Read_EC3_8_Params reads it
// separately.
constexpr double EC3_8_Params::*kNadec3Factors8[] = {
    &EC3_8_Params::gamma_m3,          &EC3_8_Params::gamma_m4,           &EC3_8_Params::gamma_m5,
    &EC3_8_Params::gamma_m6_ser,      &EC3_8_Params::gamma_m7,           &EC3_8_Params::gamma_m3_ser,
    &EC3_8_Params::gamma_mf_tol_low,  &EC3_8_Params::gamma_mf_life_low,  &EC3_8_Params::gamma_mf_tol_high,
    &EC3_8_Params::gamma_mf_life_high, &EC3_8_Params::gamma_m_ser};

// Compares addresses, not values: d matches only if it points at a listed member of this same set.
// A pointer into a copy of the set, or a null set, gives false.
template <class Set, size_t N>
bool Nadec3_Listed(const Set* s, const double* d, double Set::* const (&list)[N]) {
  for (double Set::*m : list)
    if (s && d == &(s->*m)) return true;
  return false;
}

// Reads one real of the record; false when none could be read or a
// material factor lies below the least one (the stream then before it).
bool Nadec3_Real(FILE* f, const EC3_1_Params* s, double* x) {
  return nad_internal::Nad_Scan(f).D(s, x, Is_EC3_1_Material_Factor);
}
bool Nadec3_Real(FILE* f, const EC3_8_Params* s, double* x) {
  return nad_internal::Nad_Scan(f).D(s, x, Is_EC3_8_Material_Factor);
}

}  // namespace

bool Is_EC3_1_Material_Factor(const EC3_1_Params* set, const double* d) {
  return Nadec3_Listed(set, d, kNadec3Factors1);
}

bool Is_EC3_8_Material_Factor(const EC3_8_Params* set, const double* d) {
  return Nadec3_Listed(set, d, kNadec3Factors8);
}

EC3_1_Params* Init_EC3_1_Params(EC3_1_Params* set) {
  if (set) *set = EC3_1_Params{};
  return set;
}

// Variant 1 differs from the defaults in three fields only; the assignment before them clears
// whatever the set held.
EC3_1_Params* Init_EC3_1_Params_Variant1(EC3_1_Params* set) {
  if (!set) return set;
  *set = EC3_1_Params{};
  set->gamma_m1 = 1.1;
  set->gamma_m2_acc = 1.15;
  set->ltb_f_general = 1;
  return set;
}

EC3_8_Params* Init_EC3_8_Params(EC3_8_Params* set) {
  if (set) *set = EC3_8_Params{};
  return set;
}

// Variant 1 has no connection values of its own, so both variants start from the same record.
EC3_8_Params* Init_EC3_8_Params_Variant1(EC3_8_Params* set) { return Init_EC3_8_Params(set); }

void Init_EC3_Params(EC3_Params* set) {
  if (!set) return;
  set->variant = 0;
  Init_EC3_1_Params(&set->ec3_1);
  Init_EC3_8_Params(&set->ec3_8);
}

void Init_EC3_Params_Variant1(EC3_Params* set) {
  if (!set) return;
  set->variant = 1;
  Init_EC3_1_Params_Variant1(&set->ec3_1);
  Init_EC3_8_Params_Variant1(&set->ec3_8);
}

// Changes the number alone. The parameters stay as they are, unlike in Init_EC3_Params_Variant1,
// which sets both.
void Set_EC3_Params_Variant(EC3_Params* set, int variant) {
  if (set) set->variant = variant;
}

void Write_EC3_1_Params(FILE* f, const EC3_1_Params* s) {
  if (!f || !s) return;
  // The order is that of the version steps in Read_EC3_1_Params: three factors in any version, the
  // accidental ones from 1, ltb_f_general from 2, gamma_m_fi from 3 and the second line from 4.
  std::fprintf(f, " %d %lf %lf %lf %lf %lf %lf %d %lf\n", kNadec3BlockVersion, s->gamma_m0, s->gamma_m1,
               s->gamma_m2, s->gamma_m0_acc, s->gamma_m1_acc, s->gamma_m2_acc, s->ltb_f_general,
               s->gamma_m_fi);
  std::fprintf(f, " %lf %lf %d %lf %d %lf\n", s->lambda_lt0, s->beta_lt, s->f_given, s->f_value,
               s->kc_from_table, s->kc_value);
}

void Write_EC3_8_Params(FILE* f, const EC3_8_Params* s) {
  if (!f || !s) return;
  std::fprintf(f, " %d %lf %lf %lf %lf %lf %lf\n", kNadec3BlockVersion, s->gamma_m3, s->gamma_m4,
               s->gamma_m5, s->gamma_m6_ser, s->gamma_m7, s->gamma_m3_ser);
  std::fprintf(f, " %d %lf\n", s->shear_lag_note, s->eta);
  std::fprintf(f, " %lf %lf %lf %lf\n", s->gamma_mf_tol_low, s->gamma_mf_life_low,
               s->gamma_mf_tol_high, s->gamma_mf_life_high);
  std::fprintf(f, " %lf\n", s->gamma_m_ser);
}

void Write_EC3_Params(FILE* f, const EC3_Params* set) {
  if (!f || !set) return;
  std::fprintf(f, " EC3-1 Parameter\n");
  Write_EC3_1_Params(f, &set->ec3_1);
  std::fprintf(f, " EC3-8 Parameter\n");
  Write_EC3_8_Params(f, &set->ec3_8);
}

// Returns 0 on success and 1 on failure. The version is stored before the factors are read, so
// after a failure further on the set keeps its version and the values read so far, with defaults
// for the rest.
int Read_EC3_1_Params(FILE* f, EC3_1_Params* s) {
  if (!s) return 1;
  Init_EC3_1_Params(s);
  s->version = 0;
  int v = 0;
  if (!f || std::fscanf(f, "%d", &v) != 1) return 1;
  s->version = v;
  if (!Nadec3_Real(f, s, &s->gamma_m0) || !Nadec3_Real(f, s, &s->gamma_m1) || !Nadec3_Real(f, s, &s->gamma_m2))
    return 1;
  // A version 2 block, for example, holds seven values after its number: three factors, three
  // accidental factors and ltb_f_general. gamma_m_fi and the second line then keep their defaults.
  if (v > 0 && (!Nadec3_Real(f, s, &s->gamma_m0_acc) || !Nadec3_Real(f, s, &s->gamma_m1_acc) ||
                !Nadec3_Real(f, s, &s->gamma_m2_acc)))
    return 1;
  if (v > 1 && std::fscanf(f, "%d", &s->ltb_f_general) != 1) return 1;
  if (v > 2 && !Nadec3_Real(f, s, &s->gamma_m_fi)) return 1;
  // Only the end of the file counts as a failure here; what matches is kept.
  // A real that reads but is not finite is none: the stream is put back
  // before it, where the read error names its line.
  if (v > 3) {
    // The two arrays run in parallel in the order of the second written line; at each index
    // exactly one of them is non-null and so gives the type to read.
    double* const reals[] = {&s->lambda_lt0, &s->beta_lt, nullptr, &s->f_value, nullptr, &s->kc_value};
    int* const ints[] = {nullptr, nullptr, &s->f_given, nullptr, &s->kc_from_table, nullptr};
    for (int i = 0; i < 6; ++i) {
      const long at = std::ftell(f);
      double d = 0.0;
      const int n = reals[i] ? std::fscanf(f, "%lf", &d) : std::fscanf(f, "%d", ints[i]);
      // Only an end of file before the first value fails. With "0.4 0.75 x" the first two values
      // are kept, the loop stops at x, the other four keep their defaults and the result is 0.
      if (n == EOF && i == 0) return 1;
      if (n != 1) break;
      if (!reals[i]) continue;
      if (!std::isfinite(d)) {
        if (at >= 0) std::fseek(f, at, SEEK_SET);
        return 1;
      }
      *reals[i] = d;
    }
  }
  return 0;
}

// Unlike Read_EC3_1_Params, this stores the version last. A block that breaks off leaves version
// 0, which Compare_EC3_8_Params takes as equal to any other record.
int Read_EC3_8_Params(FILE* f, EC3_8_Params* s) {
  if (!s) return 1;
  Init_EC3_8_Params(s);
  s->version = 0;
  int v = 0;
  if (!f || std::fscanf(f, "%d", &v) != 1) return 1;
  for (double* d : {&s->gamma_m3, &s->gamma_m4, &s->gamma_m5, &s->gamma_m6_ser, &s->gamma_m7,
                    &s->gamma_m3_ser})
    if (!Nadec3_Real(f, s, d)) return 1;
  if (v > 1) {
    if (std::fscanf(f, "%d", &s->shear_lag_note) != 1) return 1;
    // The position is kept so that an infinite or NaN eta can be put back; the set then still
    // holds the default eta.
    const long at = std::ftell(f);
    double eta = 0.0;
    if (std::fscanf(f, "%lf", &eta) != 1) return 1;
    if (!std::isfinite(eta)) {
      if (at >= 0) std::fseek(f, at, SEEK_SET);
      return 1;
    }
    s->eta = eta;
  }
  if (v > 2)
    for (double* d : {&s->gamma_mf_tol_low, &s->gamma_mf_life_low, &s->gamma_mf_tol_high,
                      &s->gamma_mf_life_high})
      if (!Nadec3_Real(f, s, d)) return 1;
  if (v > 3 && !Nadec3_Real(f, s, &s->gamma_m_ser)) return 1;
  s->version = v;
  return 0;
}

// With current nonzero the search for the variant is skipped and variant stays 0. Both versions
// are set to 0 first, so any early return leaves the records not reached marked as unread.
void Read_EC3_Params(FILE* f, EC3_Params* set, int current) {
  if (!f || !set) return;
  set->variant = 0;
  Init_EC3_1_Params(&set->ec3_1);
  Init_EC3_8_Params(&set->ec3_8);
  set->ec3_1.version = 0;
  set->ec3_8.version = 0;
  if (!current) {
    if (Seek(f, " EC3 Parameter")) {
      if (std::fscanf(f, "%d", &set->variant) != 1) return;
    } else {
      // The oldest records: the variant and the connection factors behind
      // " EC3-8 Parameter", the EN 1993-1-1 record in between.
      if (!Seek(f, " EC3-8 Parameter") || std::fscanf(f, "%d", &set->variant) != 1) return;
      // The connection factors follow directly behind this record, so they can be read only if it
      // was read to its end.
      if (Read_EC3_1_Params(f, &set->ec3_1) != 0) return;
      EC3_8_Params& c = set->ec3_8;
      // In this layout the connection factors carry no version number, so ec3_8.version stays 0
      // here.
      for (double* d : {&c.gamma_m3, &c.gamma_m4, &c.gamma_m5, &c.gamma_m6_ser, &c.gamma_m7,
                        &c.gamma_m3_ser})
        if (!Nadec3_Real(f, &c, d)) return;
      return;
    }
  }
  if (!Seek(f, " EC3-1 Parameter") || Read_EC3_1_Params(f, &set->ec3_1) != 0) return;
  if (!Seek(f, " EC3-8 Parameter")) return;
  // The result is dropped; a failure shows only in ec3_8.version, which is then 0.
  Read_EC3_8_Params(f, &set->ec3_8);
}

// Returns 1 for different and 0 for equal; a missing set counts as different, even if both are
// null. The versions themselves are not compared.
int Compare_EC3_1_Params(const EC3_1_Params* a, const EC3_1_Params* b) {
  if (!a || !b) return 1;
  // A record below version 2 has no ltb_f_general from its file, and an unread one has version 0;
  // neither is reported as a difference.
  if (a->version < 2 || b->version < 2) return 0;
  return Differ(a->gamma_m0, b->gamma_m0) || Differ(a->gamma_m1, b->gamma_m1) ||
         Differ(a->gamma_m2, b->gamma_m2) || Differ(a->gamma_m0_acc, b->gamma_m0_acc) ||
         Differ(a->gamma_m1_acc, b->gamma_m1_acc) || Differ(a->gamma_m2_acc, b->gamma_m2_acc) ||
         a->ltb_f_general != b->ltb_f_general || Differ(a->gamma_m_fi, b->gamma_m_fi) ||
         Differ(a->lambda_lt0, b->lambda_lt0) || Differ(a->beta_lt, b->beta_lt) ||
         a->f_given != b->f_given || Differ(a->f_value, b->f_value) ||
         a->kc_from_table != b->kc_from_table || Differ(a->kc_value, b->kc_value);
}

int Compare_EC3_8_Params(const EC3_8_Params* a, const EC3_8_Params* b) {
  if (!a || !b) return 1;
  // Any version from 1 up is compared here, so fields that an older block lacked take part with
  // their defaults.
  if (a->version <= 0 || b->version <= 0) return 0;
  return Differ(a->gamma_m3, b->gamma_m3) || Differ(a->gamma_m4, b->gamma_m4) ||
         Differ(a->gamma_m5, b->gamma_m5) || Differ(a->gamma_m6_ser, b->gamma_m6_ser) ||
         Differ(a->gamma_m7, b->gamma_m7) || Differ(a->gamma_m3_ser, b->gamma_m3_ser) ||
         a->shear_lag_note != b->shear_lag_note || Differ(a->eta, b->eta) ||
         Differ(a->gamma_mf_tol_low, b->gamma_mf_tol_low) ||
         Differ(a->gamma_mf_life_low, b->gamma_mf_life_low) ||
         Differ(a->gamma_mf_tol_high, b->gamma_mf_tol_high) ||
         Differ(a->gamma_mf_life_high, b->gamma_mf_life_high) || Differ(a->gamma_m_ser, b->gamma_m_ser);
}

// The variant is compared whatever the versions are, so two unread sets can still differ by it.
int Compare_EC3_Params(const EC3_Params* a, const EC3_Params* b) {
  if (!a || !b) return 1;
  return Compare_EC3_1_Params(&a->ec3_1, &b->ec3_1) || a->variant != b->variant ||
         Compare_EC3_8_Params(&a->ec3_8, &b->ec3_8);
}

void Copy_EC3_1_Params(EC3_1_Params* to, const EC3_1_Params* from) {
  if (!to || !from) return;
  // The version tells what was read into the target, not where its values come from, so it
  // outlasts the copy. A target with version 0 still compares as equal afterwards.
  const int version = to->version;
  *to = *from;
  to->version = version;
}

void Copy_EC3_8_Params(EC3_8_Params* to, const EC3_8_Params* from) {
  if (!to || !from) return;
  const int version = to->version;
  *to = *from;
  to->version = version;
}

// Copies the two records only; to->variant stays as it was, and Set_EC3_Params_Variant changes it
// where needed.
void Copy_EC3_Params(EC3_Params* to, const EC3_Params* from) {
  if (!to || !from) return;
  Copy_EC3_1_Params(&to->ec3_1, &from->ec3_1);
  Copy_EC3_8_Params(&to->ec3_8, &from->ec3_8);
}

int EC3_Params_Reserved() { return 0; }
int EC3_1_Params_Reserved() { return 0; }
int EC3_8_Params_Reserved() { return 0; }
