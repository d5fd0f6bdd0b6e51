// The verification type definitions ("nachweis.def") and, behind a line
// "=====" of the input, the partial-factor file ("nachweis.val"), both
// installation files in the private data path. Whatever they hold, the
// types read (a record cut after its number stays in the list) keep their
// counts inside their arrays and their texts closed, are found by their
// numbers, and the tree of "#STRUCTURE" is linked both ways.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "nachweise/nwdef.h"
#include "nachweise/nwmodel.h"
#include "nachweise/xnchw.h"

namespace {

void Nachweisdef_Fail(const char* what) {
  std::fprintf(stderr, "verification definitions: %s\n", what);
  std::abort();
}

template <size_t N>
bool Closed(const char (&text)[N]) {
  return ::strnlen(text, N) < N;
}

void Nachweisdef_Check_Tree(const Xnchw_Strukturknoten* node, const Xnchw_Strukturknoten* parent, int depth) {
  for (int n = 0; node; node = node->next) {
    if (++n > 100000 || depth > 1000) Nachweisdef_Fail("the structure does not end");
    if (node->parent != parent) Nachweisdef_Fail("a node of the structure names another parent");
    if (node->definition < 0 || !Closed(node->titel)) Nachweisdef_Fail("a node of the structure is damaged");
    Nachweisdef_Check_Tree(node->child, node, depth + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t cut = input.find("\n=====\n");
  mora_fuzz::Write_File(mora_fuzz::Sandbox_Path("nachweis.def"), input.substr(0, cut));
  if (cut != std::string::npos) mora_fuzz::Write_File(mora_fuzz::Sandbox_Path("nachweis.val"), input.substr(cut + 7));
  ::setenv("VUK_CUROB_PRIVAT_DATAPATH", mora_fuzz::Sandbox_Path("").c_str(), 1);
  Set_Nachweis_Def_Datei("nachweis.def");
  Set_Nachweis_Val_Datei("nachweis.val");
  if (!Load_Nachweis_Def()) return 0;
  const Xnchw_Modul& m = Xnchw();
  int count = 0;
  for (const Xnchw_Nachweistyp* t = m.typen_head; t; t = t->next) {
    if (++count > 100000) Nachweisdef_Fail("the types do not end");
    if (t->n_optionen < 0 || t->n_optionen > kXnchwMaxOptionen || t->n_objektarten < 0 ||
        t->n_objektarten > kXnchwMaxObjektarten)
      Nachweisdef_Fail("a type's count runs past its array");
    if (!Closed(t->bezeichnung) || !Closed(t->beschreibung) || !Closed(t->hilfe))
      Nachweisdef_Fail("a type's text is not closed");
    if (t->next && t->next->prev != t) Nachweisdef_Fail("the types are not linked both ways");
    if (Xnchw_Find_Typ(t->kennung) == nullptr) Nachweisdef_Fail("a type read is not found by its number");
  }
  Nachweisdef_Check_Tree(m.struktur, nullptr, 0);
  return 0;
}
