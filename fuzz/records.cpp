// The typed-data records of the soil, the codes and the materials: the
// soil profile, the DIN 1054 safety factors of every edition, the material
// factors, user-defined concrete and reinforcing steel, the import options
// and source, and the pile's load-case block. The first byte chooses the
// record, the rest is its data. What reads is written, read again and
// written again: both writings must be the same bytes.
#include <cstdint>
#include <cstdio>

#include "fuzz/support/fuzz_support.h"
#include "geotech/boden.h"
#include "geotech/din1054.h"
#include "geotech/din1054_1976.h"
#include "geotech/din1054_2005.h"
#include "itools/typdata.h"
#include "material/guete.h"
#include "pfahl1/pfh_lfstr.h"
#include "vank/tsbeiw.h"
#include "vuklib/importopt.h"

namespace {

// One kind of record: reads from and writes to the typed-data streams in
// use (after the data version line); 0 on success.
struct Record_Kind {
  const char* name;
  double version;  // of the data block around it
  int (*read)();
  int (*write)();
  void (*reset)();
};

BodenProfil g_soil;
Teilsicherheiten_DIN1054_2010 g_din2010;
Sicherheiten_DIN1054_1976 g_din1976;
Teilsicherheiten_DIN1054_2005 g_din2005;
Teilsicherheitsbeiwerte g_factors;
Betonguete_Satz g_concrete;
Betonstahl_Satz g_steel;
PfhLastfall* g_load_case = nullptr;

void Drop_Load_Case() { g_load_case = Free_PfhLastfall(g_load_case, &PfhLastfall_Ops); }

const Record_Kind kKinds[] = {
    {"soil profile", 17.0, [] { return Read_BodenProfil(1, &g_soil); },
     [] { return Write_BodenProfil(1, &g_soil); },
     [] {
       Free_BodenProfil_Schichten(&g_soil);
       g_soil = BodenProfil{};
       Init_BodenProfil(&g_soil);
     }},
    {"DIN 1054:2010", 1.0, [] { return Read_Teilsicherheiten_DIN1054_2010(&g_din2010); },
     [] { return Write_Teilsicherheiten_DIN1054_2010(&g_din2010); },
     [] { Init_Teilsicherheiten_DIN1054_2010(&g_din2010, 1, 1, 0); }},
    {"DIN 1054:2021", 1.0, [] { return Read_Teilsicherheiten_DIN1054_2021(&g_din2010); },
     [] { return Write_Teilsicherheiten_DIN1054_2021(&g_din2010); },
     [] { Init_Teilsicherheiten_DIN1054_2021(&g_din2010, 1, 1, 0); }},
    {"DIN 1054:1976", 1.0, [] { return Read_Sicherheiten_DIN1054_1976(&g_din1976); },
     [] { return Write_Sicherheiten_DIN1054_1976(&g_din1976); },
     [] { Init_Sicherheiten_DIN1054_1976(&g_din1976); }},
    {"DIN 1054:2005", 1.0, [] { return Read_Teilsicherheiten_DIN1054_2005(&g_din2005); },
     [] { return Write_Teilsicherheiten_DIN1054_2005(&g_din2005); },
     [] { Init_Teilsicherheiten_DIN1054_2005(&g_din2005, 1, 1, 0); }},
    {"material factors", 1.0, [] { return Read_Teilsicherheitsbeiwerte(&g_factors); },
     [] { return Write_Teilsicherheitsbeiwerte(&g_factors); },
     [] { Init_Teilsicherheitsbeiwerte(0, &g_factors); }},
    {"concrete", 1.0, [] { return Read_Betonguete(&g_concrete); },
     [] { return Write_Betonguete(&g_concrete); }, [] { g_concrete = Betonguete_Satz{}; }},
    {"reinforcing steel", 1.0, [] { return Read_Betonstahl(&g_steel); },
     [] { return Write_Betonstahl(&g_steel); }, [] { g_steel = Betonstahl_Satz{}; }},
    {"import options", 1.0, Read_Import_Optionen, Write_Import_Optionen, [] {}},
    {"import source", 1.0, Read_Import_Quelle, Write_Import_Quelle, [] {}},
    {"pile load case", 1.0,
     [] {
       Drop_Load_Case();
       g_load_case = Read_PfhLastfall(Get_Read_File(), nullptr);
       return g_load_case ? 0 : 1;
     },
     [] { return Write_PfhLastfall(Get_Write_File(), g_load_case, &PfhLastfall_Ops) == 1 ? 0 : 1; },
     Drop_Load_Case},
};

int Read(const Record_Kind& kind, FILE* f) {
  kind.reset();
  const int begun = Begin_Read_Data(f, kind.version);
  return begun == 0 ? kind.read() : 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  if (size == 0) return 0;
  const Record_Kind& kind = kKinds[data[0] % (sizeof kKinds / sizeof kKinds[0])];
  FILE* in = mora_fuzz::Bytes_Stream(data + 1, size - 1);
  const int read = Read(kind, in);
  std::fclose(in);
  if (read == 0)
    mora_fuzz::Check_Rewrite(
        kind.name, [&](FILE* f) { return Read(kind, f) == 0; },
        [&](FILE* f) { return Begin_Write_Data(f, kind.version) == 0 && kind.write() == 0; });
  Free_BodenProfil_Schichten(&g_soil);
  Drop_Load_Case();
  return 0;
}
