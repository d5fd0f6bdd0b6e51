// The exchange file the cross-section program hands back ("XPRT.TMP"): read
// into an entry, then its values, line model, polygon model and printed
// pages, and a rename of its text. An entry read from a file without its
// head must stay empty.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "itools/compfile.h"
#include "tarvextr/profiles/qimport.h"
#include "tarvextr/profiles/qimport_print.h"
#include "tarvextr/profiles/qimport_text.h"
#include "tarvextr/profiles/qimport_xprt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  Set_Component_Id(mora_fuzz::Sandbox_Path("B1").c_str());
  mora_fuzz::Write_File(QImport_Exchange_Name(), std::string_view(reinterpret_cast<const char*>(data), size));
  QImport_Entry* e = New_QImport_Entry();
  Read_QImport_XPRT_File(e);
  if (Get_QImport_Kind(e) == 0 && (e->text || e->name[0])) {
    std::fprintf(stderr, "XPRT: an entry without head kept a name or text\n");
    std::abort();
  }
  double value = 0.0;
  Get_QImport_Value(e, ".EY_", &value);
  const int lines = Prepare_QImport_Line_Model(e);
  for (int i = 0; i < lines; ++i) {
    QImport_Vector v;
    Get_QImport_Line_Direction(e, i, 1, &v);
  }
  const int polygons = Prepare_QImport_Polygon_Model(e);
  for (int i = 0; i < polygons; ++i) {
    QImport_Vector v;
    Get_QImport_Polygon_Edge_Normal(e, i, 0, &v);
  }
  if (FILE* out = std::tmpfile()) {
    Print_QImport_Section_Ex(out, e, 0);
    std::fclose(out);
  }
  Rename_QImport_Entry(e, "Umbenannt");
  Free_All_QImport_Entries();
  return 0;
}
