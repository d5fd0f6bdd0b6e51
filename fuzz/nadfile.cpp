// A national-annex file: header and the sections of every parameter set.
// What reads is written; once written (values rounded as the sections store
// them), writing what is read again gives the same bytes; cut before its
// last section, it is refused; its EN 1992 parameters lie in their range.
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
// reduction factors α of the strengths in (0, 1]. A set read otherwise
// would design with it.
void Check_EC2_Model(const EC2_Params& s) {
  const double* first = &s.c_min_dur[0];
  const double* last = &s.r_inf_post;
  for (const double* d = first; d <= last; ++d) {
    bool alpha = false;
    for (const double* a : {&s.alpha_cc, &s.alpha_ct, &s.alpha_cc_pl, &s.alpha_ct_pl, &s.alpha_lcc, &s.alpha_lct,
                            &s.alpha_cc_br, &s.alpha_ct_br})
      alpha = alpha || d == a;
    const bool in_range = std::isfinite(*d) && (alpha ? *d > 0.0 && *d <= 1.0 : *d >= 0.0 && *d <= 1000.0);
    if (!in_range) {
      std::fprintf(stderr, "NAD-Datei: EN 1992 parameter %d read as %g\n", static_cast<int>(d - first), *d);
      std::abort();
    }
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
  // The first writing rounds what the input held more exactly.
  FILE* once = std::tmpfile();
  if (!once) return 0;
  Write(once);
  std::rewind(once);
  const bool read_once = Read(once);
  std::fclose(once);
  if (!read_once) return 0;
  mora_fuzz::Check_Rewrite("NAD-Datei", Read, Write);
  // Cut before its last section, the file lacks a section.
  const std::string whole = mora_fuzz::Written("NAD-Datei", Write);
  const size_t last = whole.rfind("\n#");
  if (last != std::string::npos) mora_fuzz::Check_Cuts_Refused("NAD-Datei", data, size, Read, Write, 0, last + 1);
  return 0;
}
