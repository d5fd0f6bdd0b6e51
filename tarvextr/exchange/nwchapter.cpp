#include "tarvextr/exchange/nwchapter.h"

#include "tarvextr/exchange/einwedit.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/loadnchw_text.h"
#include "tarvextr/actions/tarvctx.h"

int Read_Nachweise_Chapter(FILE* file) {
  Load_Nachweis_Definitions_Once();
  Free_Nachweise(Set_Current_Nachweise(nullptr));
  if (!file) return 0;
  Nachweise* tree = Read_Nachweise(file, Current_Einwirkungen());
  Set_Current_Nachweise(tree);
  // Not brought in line with the actions here yet: writing the actions for
  // it gives them default subclasses and ids, so the document read would no
  // longer write back as it was read.
  return tree ? 1 : 0;
}

int Merge_Nachweise_Chapter(FILE* file) {
  Nachweise* tree = Current_Nachweise();
  if (!tree) return Read_Nachweise_Chapter(file);
  Load_Nachweis_Definitions_Once();
  return file && Read_Nachweise_Into(file, Current_Einwirkungen(), tree) ? 1 : 0;
}

int Write_Nachweise_Chapter(FILE* file) {
  if (!file) return 0;
  if (const Nachweise* tree = Current_Nachweise()) return Write_Nachweise(file, tree);
  Nachweise* empty = New_Nachweise();
  const int ok = empty ? Write_Nachweise(file, empty) : 0;
  Free_Nachweise(empty);
  return ok;
}
