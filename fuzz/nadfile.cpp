// A national-annex file: header and the sections of every parameter set.
// What reads is written; once written (values rounded as the sections store
// them), writing what is read again gives the same bytes; without its
// EN 1992 section it still reads, that set at its defaults; its EN 1992
// parameters and every material partial factor lie in their range.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "nad/nadec2.h"
#include "nad/nadfile.h"

namespace {

NadRecord g_record;

bool Read(FILE* f) {
  Init_NAD_Record_Sets(&g_record);
  return Read_NAD_File(f, &g_record) == 1;
}

bool Write(FILE* f) { return Write_NAD_File(f, &g_record) >= 0; }

// What an annex can give: every EN 1992 parameter finite, none negative nor
// beyond 1000 (the largest cover or factor of an annex is 200), the
// reduction factors α of the strengths in (0, 1], the material partial
// factors γc, γs, γcE not below 1. A set read otherwise would design with it.
void Check_EC2_Model(const EC2_Params& s) {
  const double* first = &s.c_min_dur[0];
  const double* last = &s.r_inf_post;
  for (const double* d = first; d <= last; ++d) {
    bool alpha = false;
    for (const double* a : {&s.alpha_cc, &s.alpha_ct, &s.alpha_cc_pl, &s.alpha_ct_pl, &s.alpha_lcc, &s.alpha_lct,
                            &s.alpha_cc_br, &s.alpha_ct_br})
      alpha = alpha || d == a;
    bool factor = d == &s.gamma_c_sls || d == &s.gamma_s_sls || d == &s.gamma_ce;
    for (int i = 0; i < 4; ++i)
      factor = factor || d == &s.gamma_c[i] || d == &s.gamma_s[i] || d == &s.gamma_c_br[i] || d == &s.gamma_s_br[i];
    const double low = alpha ? 1e-9 : factor ? 1.0 : 0.0;
    const bool in_range = std::isfinite(*d) && *d >= low && *d <= (alpha ? 1.0 : 1000.0);
    if (!in_range) {
      std::fprintf(stderr, "NAD-Datei: EN 1992 parameter %d read as %g\n", static_cast<int>(d - first), *d);
      std::abort();
    }
  }
}

// The material partial factors γM of steel, timber, masonry and aluminium
// are not below 1 either.
void Check_Factors_Model(const NadRecord& r) {
  const EC3_1_Params& a = r.ec3.ec3_1;
  const EC3_8_Params& b = r.ec3.ec3_8;
  const EC5_Params& t = r.ec5;
  const EC6_Params& m = r.ec6;
  const EC9_Params& al = r.ec9;
  int i = 0;
  for (double g : {a.gamma_m0, a.gamma_m1, a.gamma_m2, a.gamma_m0_acc, a.gamma_m1_acc, a.gamma_m2_acc, a.gamma_m_fi,
                   b.gamma_m3, b.gamma_m4, b.gamma_m5, b.gamma_m6_ser, b.gamma_m7, b.gamma_m3_ser, b.gamma_mf_tol_low,
                   b.gamma_mf_life_low, b.gamma_mf_tol_high, b.gamma_mf_life_high, b.gamma_m_ser, t.gamma_m_lvl,
                   t.gamma_m_particle, t.gamma_m_hard_fibre, t.gamma_m_medium_fibre, t.gamma_m_mdf,
                   t.gamma_m_soft_fibre, t.gamma_m_connections, t.gamma_m_nail_plates, t.gamma_m_steel,
                   t.gamma_m_gypsum, t.gamma_m_solid, t.gamma_m_glulam, t.gamma_m_accidental, t.gamma_m_fire,
                   t.gamma_m_clt, m.gamma_m_persistent, m.gamma_m_accidental, m.gamma_m_seismic, m.gamma_m_sls,
                   al.gamma_m1, al.gamma_m2, al.gamma_mp, al.gamma_mw, al.gamma_ms_ser, al.gamma_ms_ult, al.gamma_ma,
                   al.gamma_mp_ser}) {
    if (!(g >= 1.0)) {
      std::fprintf(stderr, "NAD-Datei: material factor %d of EN 1993, 1995, 1996, 1999 read as %g\n", i, g);
      std::abort();
    }
    ++i;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  FILE* in = mora_fuzz::Bytes_Stream(data, size);
  const bool read = Read(in);
  std::fclose(in);
  if (!read) return 0;
  Check_EC2_Model(g_record.ec2);
  Check_Factors_Model(g_record);
  // The first writing rounds what the input held more exactly.
  FILE* once = std::tmpfile();
  if (!once) return 0;
  Write(once);
  std::rewind(once);
  const bool read_once = Read(once);
  std::fclose(once);
  if (!read_once) return 0;
  mora_fuzz::Check_Rewrite("NAD-Datei", Read, Write);
  // A section the file lacks keeps its set as it was.
  const std::string whole = mora_fuzz::Written("NAD-Datei", Write);
  const size_t from = whole.find("\n\n#EC2\n"), to = whole.find("\n\n#EC3\n");
  if (from == std::string::npos || to == std::string::npos || to < from) return 0;
  FILE* without = mora_fuzz::Bytes_Stream(whole.substr(0, from) + whole.substr(to));
  const bool read_without = Read(without);
  std::fclose(without);
  EC2_Params defaults;
  Init_EC2_Params(&defaults);
  if (!read_without || Compare_EC2_Params(&g_record.ec2, &defaults) != 0) {
    std::fprintf(stderr, "NAD-Datei: without its EN 1992 section it %s\n",
                 read_without ? "reads other EN 1992 values than the defaults" : "does not read");
    std::abort();
  }
  return 0;
}
