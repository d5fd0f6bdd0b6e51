// The two profile files of the DATA directory, as they come: the fixed
// profile table PROFIL (160-byte records sorted by name) and the profile
// manager's database Vestrano.bin (200-byte records sorted by key name).
// The first byte chooses the file, a name follows, the rest is the file;
// the lookups search it for the name and for a few names of every shape.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "tarvextr/profiles/profil.h"
#include "tarvextr/profiles/profildb.h"

namespace {

const char* const kNames[] = {"IPE300", "HE300B", "R114.3X5", "MSH100X100X5", "A", "ZZZZZZZZ", ""};

void Look_Up_Table(const std::string& name) {
  float values[kProfilWerte];
  char code[5];
  Find_Profil(name.c_str(), values, code);
  Get_Steel_Profil_Values(name.c_str());
  for (const char* n : kNames) {
    Find_Profil(n, values, code);
    Get_Profil_Form(n);
  }
}

void Look_Up_Database(const std::string& name) {
  double web, flange, shear;
  if (Profil_DB_Record* r = Read_Profil_DB_Record(name.c_str())) {
    Get_Profil_Shear_Areas(r, &web, &flange, &shear);
    Free_Profil_DB_Record(r);
  }
  for (const char* n : kNames) {
    if (Profil_DB_Record* r = Get_Profil_DB_Record(n)) Get_Profil_Shear_Areas(r, &web, &flange, &shear);
  }
  // Record after record from the start.
  FILE* f = std::fopen(mora_fuzz::Sandbox_Path("data/Vestrano.bin").c_str(), "rb");
  if (!f) return;
  Profil_DB_Record r{};
  for (int i = 0; i < 64 && Read_Profil_DB_Entry(f, &r); ++i) {
    Get_Profil_Shear_Areas(&r, &web, &flange, &shear);
    std::free(r.key);
    std::free(r.designation);
    r = Profil_DB_Record{};
  }
  std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  mora_fuzz::Byte_Cutter cut(data, size);
  const bool database = cut.Choice(2) == 1;
  const std::string name = cut.Text(40);
  const std::string file = cut.Rest();
  if (database) {
    if (!mora_fuzz::Write_File(mora_fuzz::Sandbox_Path("data/Vestrano.bin"), file)) return 0;
    Look_Up_Database(name);
  } else {
    if (!mora_fuzz::Write_File(mora_fuzz::Sandbox_Path("data/PROFIL"), file)) return 0;
    Look_Up_Table(name);
  }
  return 0;
}
