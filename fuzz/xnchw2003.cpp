// The verification management's block NACHWEISE-2003 read into its model
// against a small definitions file; what reads is written, read again and
// written again: both writings must be the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/support/fuzz_support.h"
#include "nachweise/nwblock.h"
#include "nachweise/xnchw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  // Types 31 (options with ids 1 to 3 and an object kind) and 41.
  static const char kDefinitionen[] =
      "«»\n"
      "31 1 1 1 1 1 7 1 1 1 1 «D» «» «» 0 0 0\n"
      " 1 L 1 # 0 «a» 2 A 1 1 0 ( 1 0 ) 20 «b» 3 L 0 # 0 «c»\n"
      " -1 1 7 2 «S» 1.0\n"
      "41 1 1 1 3 1 7 4 3 2 1 «E» «» «» 0 0 0 -1 0 1.0\n"
      "#COLORS\n#STRUCTURE\n#\n";
  if (!mora_fuzz::Write_File(mora_fuzz::Sandbox_Path("nachweis.def"), kDefinitionen)) return 0;
  ::setenv("VUK_CUROB_PRIVAT_DATAPATH", mora_fuzz::Sandbox_Path("").c_str(), 1);
  Set_Nachweis_Def_Datei("nachweis.def");
  const auto read = [](FILE* f) { return Read_Nachweise_2003(f) == 1; };
  const auto write = [](FILE* f) { return Write_Nachweise_2003(f) == 1; };
  mora_fuzz::Check_Input_Rewrite("NACHWEISE-2003", data, size, read, write);
  return 0;
}
