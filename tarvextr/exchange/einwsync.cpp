/*
 * Hands the current actions to the tree graphic by way of a scratch file: the actions are written
 * there as a block, read back into the editor model and drawn, and the model is freed afterwards.
 * Writing the block can give ids to actions and load cases that had none.
 */
#include "tarvextr/exchange/einwsync.h"

#include "einwedit/einwmodel.h"
#include "itools/compfile.h"
#include "platform/vukstate.h"
#include "tarvextr/exchange/einwgraf.h"
#include "tarvextr/exchange/einwxchg.h"

namespace {

struct Einwsync_State {
  // Kept here because the graphic's callback receives an id and no context; it is set just around
  // the drawing call.
  int (*filter)(const int* key) = nullptr;
  void Reset() { *this = Einwsync_State{}; }
};
Einwsync_State g_einwsync;
const int kEinwsyncRegistered = Register_State_Reset([] { g_einwsync.Reset(); });

int Einwsync_Filter(int id) {
  const int key[1] = {id};
  return g_einwsync.filter(key);
}

}  // namespace

int Write_Einwirkung_Tree(FILE* file, int mode, int (*filter)(const int* key)) {
  (void)kEinwsyncRegistered;
  if (!file) return 0;
  FILE* scratch = Open_Scratch_File();
  if (!scratch) return 0;
  const bool ok = Write_Einwirkungen_2003(scratch) && std::fflush(scratch) == 0;
  std::fseek(scratch, 0, SEEK_SET);  // keeps a write error for the close
  if (ok) Read_Einwirk_Block(scratch);
  if (!Close_Scratch_File(scratch) || !ok) {
    if (ok) Free_Einwirk_Model();  // read back cut short
    return 0;
  }
  g_einwsync.filter = filter;
  Write_Einwirk_Tree_Graphic(file, mode, filter ? Einwsync_Filter : nullptr);
  g_einwsync.filter = nullptr;
  Free_Einwirk_Model();
  return 1;
}
