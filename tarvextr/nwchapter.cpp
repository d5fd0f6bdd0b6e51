/*
 * Reads, merges and writes the chapter of verifications for the current tree. Definitions are
 * loaded before any reading, and the actions are synchronised after a successful one.
 */
#include "tarvextr/nwchapter.h"

#include "tarvextr/einwedit.h"
#include "tarvextr/loadnchw.h"
#include "tarvextr/loadnchw_text.h"
#include "tarvextr/tarvctx.h"

int Read_Nachweise_Chapter(FILE* file) {
  Load_Nachweis_Definitions_Once();
  // The old tree goes first, so a failed read leaves no current tree.
  Free_Nachweise(Set_Current_Nachweise(nullptr));
  if (!file) return 0;
  Nachweise* tree = Read_Nachweise(file, Current_Einwirkungen());
  Set_Current_Nachweise(tree);
  if (!tree) return 0;
  Sync_Einwirkungen_Nachweise();
  return 1;
}

int Merge_Nachweise_Chapter(FILE* file) {
  Nachweise* tree = Current_Nachweise();
  if (!tree) return Read_Nachweise_Chapter(file);
  Load_Nachweis_Definitions_Once();
  if (!file || !Read_Nachweise_Into(file, Current_Einwirkungen(), tree)) return 0;
  Sync_Einwirkungen_Nachweise();
  return 1;
}

int Write_Nachweise_Chapter(FILE* file) {
  if (!file) return 0;
  if (const Nachweise* tree = Current_Nachweise()) return Write_Nachweise(file, tree);
  // Without a current tree the chapter is still written, from a temporary empty one.
  Nachweise* empty = New_Nachweise();
  const int ok = empty ? Write_Nachweise(file, empty) : 0;
  Free_Nachweise(empty);
  return ok;
}
