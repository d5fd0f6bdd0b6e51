// The readers of internal forces from outside: the text file of the text
// import (either kind, 3, 5 or 6 values, with or without the keyword) and
// the result files of the section-force selection tool (single and multi
// import). The first byte chooses the reader and its settings. Whatever is
// read must fit the import state's arrays.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "vuklib/beamcut.h"
#include "vuklib/forceimport.h"
#include "vuklib/importopt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  if (size < 1) return 0;
  const unsigned op = data[0];
  FILE* f = mora_fuzz::Bytes_Stream(data + 1, size - 1);
  switch (op % 3) {
    case 0: {
      const int collectives = op & 0x10;
      Init_Forces_Import(collectives, 3 + (op >> 5) % 4, 1 + (op >> 2) % 40);
      SchnittgroessenImport& s = Forces_Import_State();
      if (op & 0x08) std::snprintf(s.keyword, sizeof s.keyword, "%s", collectives ? "#LASTKOLLEKTIVE" : "#LASTFAELLE");
      const int m = Read_Forces_Text_File(f, s.value_count, s.name_length);
      if (m != s.set_count || s.values.size() != static_cast<size_t>(m) * s.value_count ||
          s.designations.size() != static_cast<size_t>(m) * s.name_length) {
        std::fprintf(stderr, "the sets read do not fit the import state\n");
        std::abort();
      }
      for (int i = 0; i < m; ++i)
        if (std::strlen(s.Designation(i)) >= static_cast<size_t>(s.name_length)) {
          std::fprintf(stderr, "a designation is not ended in its slot\n");
          std::abort();
        }
      break;
    }
    case 1: {
      const int m = Read_BeamCut_Result_File(f);
      const int k = Get_BeamCutResult_Value_Count();
      float values[64];
      for (int i = -1; i <= m; ++i) {
        if (k <= 64) Get_BeamCutResult_Values(i, values);
        (void)Get_BeamCutResult_Info5(i);
        (void)Get_BeamCutResult_Text2(i);
      }
      break;
    }
    case 2: {
      const int n = 1 + (op >> 2) % 10;
      const int m = Read_BeamCut_Multi_Result_File(f, n);
      for (int i = -1; i <= n; ++i) (void)Get_BeamCutMulti_Count(i), (void)Get_BeamCutMulti_Cut(i);
      (void)m;
      break;
    }
  }
  std::fclose(f);
  Clear_BeamCutResults();
  return 0;
}
