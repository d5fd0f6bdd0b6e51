/*
 * Stores, reads, compares and copies the timber parameter set as a block of numbers led by its
 * version. The layout only grows: the reader runs through the version steps in ascending order,
 * each taking the values that version added, so their order must match Write_EC5_Params exactly.
 * The writer puts out the newest layout, including values the reader skips because a later step
 * holds them again. After a successful read, Apply_Variant_Defaults fills switches an older block
 * lacks, which needs the variant read from the body.
 */
#include "nad/nadec5.h"

#include "nad/nadfile.h"
#include "nad/nadscan.h"

using nad_internal::Nad_Scan;

namespace {

// Stops writing at the first failed write.
struct Writer {
  FILE* f;
  // Once false it stays false, so the output breaks off at the failure instead of going on with a
  // gap.
  bool ok = true;
  template <typename... A>
  void operator()(const char* fmt, A... args) {
    if (ok && std::fprintf(f, fmt, args...) < 0) ok = false;
  }
};

// The material partial factors γM of the set.
constexpr double EC5_Params::*kNadec5Factors[] = {
    &EC5_Params::gamma_m_lvl,      &EC5_Params::gamma_m_particle,    &EC5_Params::gamma_m_hard_fibre,
    &EC5_Params::gamma_m_medium_fibre, &EC5_Params::gamma_m_mdf,     &EC5_Params::gamma_m_soft_fibre,
    &EC5_Params::gamma_m_connections, &EC5_Params::gamma_m_nail_plates, &EC5_Params::gamma_m_steel,
    &EC5_Params::gamma_m_gypsum,   &EC5_Params::gamma_m_solid,       &EC5_Params::gamma_m_glulam,
    &EC5_Params::gamma_m_accidental, &EC5_Params::gamma_m_fire,      &EC5_Params::gamma_m_clt};

// Reads the body behind the version; false when a value failed.
bool Nadec5_Read_Body(Nad_Scan& in, EC5_Params* s, int v) {
  // A real of the set, a material factor not below the least one.
  const auto D = [&](double* d) { return in.D(s, d, Is_EC5_Material_Factor); };
  // The values are not tested one by one; in.ok at the end stands for the whole body. The steps
  // add up: a version 5 block passes through steps 1 to 5 and stops there.
  in.I(&s->variant);
  // Only version 0 has this real; from version 1 on, other values stand in its place.
  if (v == 0) in.Skip_D();
  if (v >= 1) {
    in.I(&s->na1);
    // The integer and three reals are an earlier form of the crack rule and its factors, which
    // step 8 reads in full. Blocks of versions 1 to 7 therefore keep the defaults for them.
    in.Skip_I();
    for (int i = 0; i < 3; ++i) in.Skip_D();
  }
  if (v >= 2) in.I(&s->na11);
  if (v >= 3) {
    // The factors for solid timber and glulam, and further down the accidental one, are passed
    // over because step 7 holds them again. In versions 3 to 6 these three stay at their defaults.
    in.Skip_D();
    in.Skip_D();
    for (double* d : {&s->gamma_m_lvl, &s->gamma_m_particle, &s->gamma_m_hard_fibre,
                      &s->gamma_m_medium_fibre, &s->gamma_m_mdf, &s->gamma_m_soft_fibre,
                      &s->gamma_m_connections, &s->gamma_m_nail_plates})
      D(d);
    in.Skip_D();
    D(&s->gamma_m_steel);
    D(&s->gamma_m_gypsum);
    in.I(&s->na4);
  }
  if (v >= 4) in.I(&s->na15);
  if (v >= 5) in.I(&s->threaded_rods);
  if (v >= 6) {
    in.I(&s->ltb_na);
    in.I(&s->simplified_fasteners);
  }
  if (v >= 7) {
    in.I(&s->na1_index_b);
    D(&s->gamma_m_solid);
    D(&s->gamma_m_glulam);
    D(&s->gamma_m_accidental);
    // The service class is the outer loop although it is the second index: the block has one line
    // per class with its duration values side by side.
    for (int sc = 0; sc < kEc5ServiceClasses; ++sc)
      for (int d = 0; d < kEc5DurationClasses; ++d) D(&s->kmod[d][sc]);
    for (double& k : s->kdef) D(&k);
    // Stored by column: the three rows of column 0, then those of column 1.
    for (int col = 0; col < 2; ++col)
      for (int row = 0; row < 3; ++row) D(&s->deflection_limits[row][col]);
  }
  if (v >= 8) {
    in.I(&s->crack_rule);
    D(&s->kcr_solid);
    D(&s->kcr_other);
  }
  if (v >= 9) in.I(&s->w_inst_combination);
  if (v >= 10) {
    in.I(&s->option);
    D(&s->gamma_m_fire);
  }
  if (v >= 11) in.I(&s->na21);
  if (v >= 12) in.I(&s->na20);
  if (v >= 13) in.I(&s->na_tension_connections);
  if (v >= 14) in.I(&s->na7);
  if (v >= 15) {
    D(&s->kshape_factor);
    D(&s->kshape_max);
  }
  if (v >= 16) D(&s->ltb_glulam_factor);
  if (v >= 17) D(&s->gamma_m_clt);
  return in.ok;
}

// The switches a block of version v does not hold take the defaults of the
// block's variant: the German annex's rules are on under a variant.
void Apply_Variant_Defaults(EC5_Params* s, int v) {
  // Each bound is the counterpart of a step in Nadec5_Read_Body. A version 12 block of variant 1
  // keeps its own na21 and na20, while na_tension_connections and na7 become 1 and the shape
  // values 0.05 and 1.3. The glulam factor and the γM of step 17 do not depend on the variant and
  // keep the defaults of the struct.
  const bool german = s->variant != 0;
  if (v <= 10) s->na21 = german;
  if (v <= 11) s->na20 = german;
  if (v <= 12) s->na_tension_connections = german;
  if (v <= 13) s->na7 = german;
  if (v <= 14) {
    s->kshape_factor = german ? 0.05 : 0.15;
    s->kshape_max = german ? 1.3 : 2.0;
  }
}

}  // namespace

bool Is_EC5_Material_Factor(const EC5_Params* set, const double* d) {
  // Compares addresses, not values: another field that happens to hold the same number is no
  // material factor. A NULL set gives false.
  for (double EC5_Params::*m : kNadec5Factors)
    if (set && d == &(set->*m)) return true;
  return false;
}


EC5_Params* Init_EC5_Params(EC5_Params* set) {
  if (set) *set = EC5_Params{};
  return set;
}

void Write_EC5_Params(FILE* f, const EC5_Params* s) {
  if (!f || !s) return;
  Writer w{f};
  // Writes the current block version, not s->version, since the full layout follows even for a set
  // read from an older block.
  w(" %d\n", kEc5BlockVersion);
  w(" %d\n", s->variant);
  w(" %d\n", s->na1);
  // Fills the places the reader skips: the integer is 1 for crack_rule 0, else 0, and kcr_solid
  // stands twice.
  w(" %d %lf %lf %lf\n", s->crack_rule == 0 ? 1 : 0, s->kcr_solid, s->kcr_solid, s->kcr_other);
  w(" %d\n", s->na11);
  w(" %lf %lf %lf %lf %lf %lf\n", s->gamma_m_solid, s->gamma_m_glulam, s->gamma_m_lvl,
    s->gamma_m_particle, s->gamma_m_hard_fibre, s->gamma_m_medium_fibre);
  w(" %lf %lf %lf %lf %lf\n", s->gamma_m_mdf, s->gamma_m_soft_fibre, s->gamma_m_connections,
    s->gamma_m_nail_plates, s->gamma_m_accidental);
  w(" %lf %lf\n", s->gamma_m_steel, s->gamma_m_gypsum);
  w(" %d\n", s->na4);
  w(" %d\n", s->na15);
  w(" %d\n", s->threaded_rods);
  w(" %d %d\n", s->ltb_na, s->simplified_fasteners);
  // These copies are the ones read back, so the three factors keep two decimals: 1.234 returns as
  // 1.23.
  w(" %d %.2f %.2f %.2f\n", s->na1_index_b, s->gamma_m_solid, s->gamma_m_glulam,
    s->gamma_m_accidental);
  for (int sc = 0; sc < kEc5ServiceClasses; ++sc)
    w(" %.2f %.2f %.2f %.2f %.2f\n", s->kmod[0][sc], s->kmod[1][sc], s->kmod[2][sc],
      s->kmod[3][sc], s->kmod[4][sc]);
  w(" %.2f %.2f %.2f\n", s->kdef[0], s->kdef[1], s->kdef[2]);
  const double(*l)[2] = s->deflection_limits;
  // Limits are written as whole numbers, column by column as the reader expects them.
  w(" %.0f %.0f %.0f", l[0][0], l[1][0], l[2][0]);
  w(" %.0f %.0f %.0f", l[0][1], l[1][1], l[2][1]);
  w(" %d %.2f %.2f", s->crack_rule, s->kcr_solid, s->kcr_other);
  w(" %d", s->w_inst_combination);
  w(" %d %.2f\n", s->option, s->gamma_m_fire);
  w(" %d  \n", s->na21);
  w(" %d  \n", s->na20);
  w(" %d  \n", s->na_tension_connections);
  w(" %d  \n", s->na7);
  // Holds the values of two steps, 15 and 16; a line of the block need not match a version.
  w(" %f %f %f\n", s->kshape_factor, s->kshape_max, s->ltb_glulam_factor);
  w(" %lf \n", s->gamma_m_clt);
}

// Returns 1 only after a complete read. Without a stream just the version changes, to 0; with one,
// the set is first put to its defaults, so a header not found leaves those.
int Read_EC5_Params(FILE* f, EC5_Params* set, int positioned) {
  if (!set) return 0;
  if (!f) {
    set->version = 0;
    return 0;
  }
  Init_EC5_Params(set);
  // A nonzero positioned means the stream already stands at the version number, so no header is
  // searched.
  if (!positioned && Seek_NAD_Header(f, " EC5 Parameter", "#NAD", nullptr) != 1) return 0;
  Nad_Scan in(f);
  int v = 0;
  if (!in.I(&v)) return 0;
  // Set before the body is read: when a value fails, the set keeps this version and what was read
  // so far, without the variant's defaults.
  set->version = v;
  if (!Nadec5_Read_Body(in, set, v)) return 0;
  Apply_Variant_Defaults(set, v);
  return 1;
}

void Set_EC5_Params_Variant(EC5_Params* set, int variant) {
  if (set) set->variant = variant;
}

int Compare_EC5_Params(const EC5_Params* a, const EC5_Params* b) {
  // A missing set counts as different, even when both are missing.
  if (!a || !b) return 1;
  // One block older than version 10 is enough: version 9 against version 17 gives 0 whatever the
  // fields hold.
  if (a->version < 10 || b->version < 10) return 0;
  // Every field but version, option and γM fire, without tolerance.
  const EC5_Params& x = *a;
  const EC5_Params& y = *b;
  auto same = [](const auto& p, const auto& q) { return p == q; };
  const bool equal =
      same(x.variant, y.variant) && same(x.na1, y.na1) && same(x.na11, y.na11) &&
      same(x.gamma_m_lvl, y.gamma_m_lvl) && same(x.gamma_m_particle, y.gamma_m_particle) &&
      same(x.gamma_m_hard_fibre, y.gamma_m_hard_fibre) &&
      same(x.gamma_m_medium_fibre, y.gamma_m_medium_fibre) && same(x.gamma_m_mdf, y.gamma_m_mdf) &&
      same(x.gamma_m_soft_fibre, y.gamma_m_soft_fibre) &&
      same(x.gamma_m_connections, y.gamma_m_connections) &&
      same(x.gamma_m_nail_plates, y.gamma_m_nail_plates) &&
      same(x.gamma_m_steel, y.gamma_m_steel) && same(x.gamma_m_gypsum, y.gamma_m_gypsum) &&
      same(x.na4, y.na4) && same(x.na15, y.na15) && same(x.threaded_rods, y.threaded_rods) &&
      same(x.ltb_na, y.ltb_na) && same(x.simplified_fasteners, y.simplified_fasteners) &&
      same(x.na1_index_b, y.na1_index_b) && same(x.gamma_m_solid, y.gamma_m_solid) &&
      same(x.gamma_m_glulam, y.gamma_m_glulam) && same(x.gamma_m_accidental, y.gamma_m_accidental) &&
      same(x.crack_rule, y.crack_rule) && same(x.w_inst_combination, y.w_inst_combination) &&
      same(x.kcr_solid, y.kcr_solid) && same(x.kcr_other, y.kcr_other) && same(x.na20, y.na20) &&
      same(x.na21, y.na21) && same(x.na_tension_connections, y.na_tension_connections) &&
      same(x.na7, y.na7) && same(x.kshape_factor, y.kshape_factor) &&
      same(x.kshape_max, y.kshape_max) && same(x.ltb_glulam_factor, y.ltb_glulam_factor) &&
      same(x.gamma_m_clt, y.gamma_m_clt);
  if (!equal) return 1;
  // Arrays need a comparison element by element, as == on them would compare addresses.
  for (int d = 0; d < kEc5DurationClasses; ++d)
    for (int sc = 0; sc < kEc5ServiceClasses; ++sc)
      if (x.kmod[d][sc] != y.kmod[d][sc]) return 1;
  for (int sc = 0; sc < kEc5ServiceClasses; ++sc)
    if (x.kdef[sc] != y.kdef[sc]) return 1;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 2; ++c)
      if (x.deflection_limits[r][c] != y.deflection_limits[r][c]) return 1;
  return 0;
}

void Copy_EC5_Params(EC5_Params* to, const EC5_Params* from) {
  if (!to || !from) return;
  // The assignment overwrites the whole struct, so the target's version is put aside and restored.
  // The variant is copied, unlike in Copy_EC3_Params.
  const int version = to->version;
  *to = *from;
  to->version = version;
}

int EC5_Params_Reserved() { return 0; }
