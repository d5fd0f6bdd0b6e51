// The texts of collective groups in the verification chapter: an explicit
// group's list of load collectives (against actions with load cases 1 to 3
// and imperfection 1) and a rule group's generation record. The first byte
// chooses the text, the rest is it. What reads is written, read again and
// written again: both writings must be the same bytes.
#include <cstdint>
#include <cstdio>

#include "fuzz/support/fuzz_support.h"
#include "tarvextr/actions/lkgruppe.h"
#include "tarvextr/actions/loadcase.h"

namespace {

bool Explicit(FILE* in) {
  Einwirkungen* actions = New_Einwirkungen();
  for (int a = 1; a <= 2; ++a) Add_New_Einwirkung(actions, a - 1, a, 1, a, a, nullptr, 0, nullptr);
  Einwirkung* q = Get_Einwirkung(actions, 1);
  for (int n : {1, 2, 3, 50001}) Add_New_Lastfall(q, 1, n, n, nullptr, 0, nullptr, nullptr);
  LastkollektivGruppe* group = Create_LastkollektivGruppe(0, 1, 1, nullptr, kGruppe_Liste, nullptr);
  const auto read = [&](FILE* f) {
    void* data = Read_Lk_Gruppe_Liste(f, group, actions);
    if (!data) return false;
    Free_Lk_Gruppe_Liste_Op(group->data, group->ops);
    group->data = data;
    return true;
  };
  const auto write = [&](FILE* f) { return Write_Lk_Gruppe_Liste(f, group) == 1; };
  if (read(in)) mora_fuzz::Check_Rewrite("explicit group", read, write);
  Free_LastkollektivGruppe(group);
  Free_Einwirkungen(actions);
  return true;
}

bool Rules(FILE* in) {
  Lk_Generierungsregel* record = nullptr;
  const auto read = [&](FILE* f) {
    auto* r = static_cast<Lk_Generierungsregel*>(Read_Lk_Generierungsregel(f, nullptr, nullptr));
    if (!r) return false;
    Free_Lk_Generierungsregel(record);
    record = r;
    return true;
  };
  const auto write = [&](FILE* f) { return Write_Lk_Generierungsregel(f, record) == 1; };
  if (read(in)) mora_fuzz::Check_Rewrite("rule record", read, write);
  Free_Lk_Generierungsregel(record);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  mora_fuzz::Input_Scope scope;
  FILE* in = mora_fuzz::Bytes_Stream(data + 1, size - 1);
  if (!in) return 0;
  if (data[0] % 2 == 0)
    Explicit(in);
  else
    Rules(in);
  std::fclose(in);
  return 0;
}
