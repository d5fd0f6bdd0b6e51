#include "nachweise/nwtree.h"

#include "platform/treeview.h"
#include "platform/vukstate.h"

namespace {

Xnchw_Tree_State g_nwtree;
const int kNwtreeRegistered = Register_State_Reset([] { g_nwtree = Xnchw_Tree_State{}; });

}  // namespace

Xnchw_Tree_State& Xnchw_Tree() {
  (void)kNwtreeRegistered;
  return g_nwtree;
}

int Xnchw_Tree_Build(int) {
  if (!g_nwtree.aktiv) return 0;
  return 0;
}

void Xnchw_Tree_Clear(int) {
  if (!g_nwtree.aktiv) return;
}

void Xnchw_Tree_Redraw() {
  if (!g_nwtree.aktiv || !g_nwtree.tree) return;
  redrawTreeView(g_nwtree.tree);
}
