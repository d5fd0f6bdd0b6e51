// Fastener product tables of the timber library: the first byte chooses the
// product family, the rest is its file in the private data path. Every
// accessor then runs over every fastener kind; a table holds at most 30
// rows of at most 30 lengths, and a file that is refused leaves its table
// empty.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Wendrat/vmart.h"
#include "Wendrat/vmtabelle.h"
#include "fuzz/support/fuzz_support.h"

namespace {

struct Family {
  const char* file;
  int (*read)();
  int kind;  // a fastener kind the table serves, -1 for none
};

constexpr Family kFamilies[] = {
    {"ec5_nagel.dat", Read_VM_Nagel, 0},
    {"ec5_klammer.dat", Read_VM_Klammer, 1},
    {"ec5_schraube.dat", Read_VM_Schraube, 2},
    {"ec5_assy_plus_vg_z.dat", Read_VM_Assy_Vg_Z, 14},
    {"ec5_assy_plus_vg_s.dat", Read_VM_Assy_Vg_S, 15},
    {"ec5_spax_s_vg.dat", Read_VM_Spax_S_Vg, 13},
    {"ec5_spax_s_tg.dat", Read_VM_Spax_S_Tg, 11},
    {"ec5_spax_t_tg.dat", Read_VM_Spax_T_Tg, 12},
    {"ec5_sondernagel.dat", Read_VM_Sondernagel, 16},
    {"ec5_simpson_cna.dat", Read_VM_Simpson_Cna, -1},
    {"ec5_simpson_csa.dat", Read_VM_Simpson_Csa, -1},
    {"ec5_ringduebel_a1.dat", Read_VM_Ringduebel_A1, 25},
    {"ec5_schduebel_c1.dat", Read_VM_Duebel_C1, 26},
    {"ec5_schduebel_c5.dat", Read_VM_Duebel_C5, 27},
    {"ec5_schduebel_c10.dat", Read_VM_Duebel_C10, 28},
    {"ec5_schduebel_B1.dat", Read_VM_Duebel_B1, 31},
    {"ec5_schduebel_c2.dat", Read_VM_Duebel_C2, 32},
    {"ec5_schduebel_c11.dat", Read_VM_Duebel_C11, 33},
};
constexpr unsigned kFamilyCount = sizeof kFamilies / sizeof kFamilies[0];

constexpr const char* kColumns[] = {"d", "d1", "dk", "ds", "fak_lef", "k", "xLE100", "xLE200", "xGT200", "n_l"};
constexpr const char* kConnectorColumns[] = {"dc", "hc", "he", "t", "r", "t1", "a1", "a2", "d1", "d2",
                                             "d3", "d4", "d5", "h1", "h2", "h3", "db_min", "db_max", "F"};

void Fail(const char* family, const char* what) {
  std::fprintf(stderr, "product table %s: %s\n", family, what);
  std::abort();
}

void Check_Table(const char* family, const Fastener_Table* t) {
  if (!t) return;
  if (t->count < 0 || t->count > kVmTabellenZeilen) Fail(family, "row count out of range");
  for (int i = 0; i < t->count; ++i)
    if (t->rows[i].n_l < 0 || t->rows[i].n_l > kVmLaengen) Fail(family, "length count out of range");
}

// Every accessor over every kind and every row it has, and a bit beyond.
void Use_Every_Kind() {
  for (int kind = -2; kind <= kVmArten; ++kind) {
    const int rows = Get_VM_Anzahl(kind);
    for (int row = -1; row <= rows; ++row) {
      const int lengths = Get_VM_Laengenanzahl(kind, row);
      const double d = Get_VM_Durchmesser(kind, row);
      Find_VM_Zeile(kind, d);
      for (int l = -1; l <= lengths; ++l) {
        const double length = Get_VM_Laenge(kind, l, row);
        Get_VM_Lef(kind, l, row);
        Find_VM_Laenge(kind, row, length);
      }
      for (const char* c : kColumns) Get_VM_Wert(kind, row, c);
      for (const char* c : kConnectorColumns) Get_Duebel_Wert(kind, row, c);
    }
    int count = 0;
    Make_Durchmesser_Liste(kind, 1, &count);
    Make_Durchmesser_Liste_2(kind, 2, &count);
    Check_Table("of a kind", Get_VM_Tabelle(kind));
  }
  Check_Table("Simpson CNA", Get_VM_Simpson_Cna_Tabelle());
  Check_Table("Simpson CSA", Get_VM_Simpson_Csa_Tabelle());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  if (size == 0) return 0;
  const Family& family = kFamilies[data[0] % kFamilyCount];
  const std::string dir = mora_fuzz::Sandbox_Path("data");
  ::setenv("VUK_CUROB_PRIVAT_DATAPATH", dir.c_str(), 1);
  if (!mora_fuzz::Write_File(dir + "/" + family.file,
                             std::string_view(reinterpret_cast<const char*>(data + 1), size - 1)))
    std::abort();
  const int read = family.read();
  if (!read && family.kind >= 0 && Get_VM_Anzahl(family.kind) != 0)
    Fail(family.file, "a refused file left rows in its table");
  Init_VM_Stabduebel_Bolzen();
  Use_Every_Kind();
  return 0;
}
