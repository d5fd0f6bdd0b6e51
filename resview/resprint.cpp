#include "resview/resprint.h"

#include "platform/vukstate.h"

namespace {
std::vector<Printed_Result_View> g_printed;
void Reset_State() { g_printed.clear(); }
const int kResetRegistered = Register_State_Reset(&Reset_State);
}  // namespace

int Print_Result_View(FILE* file, const Result_View* view) {
  if (!file || !view) return 0;
  Printed_Result_View p{view->number, view->point, view->support_kind, view->title, {}};
  if (view->selection) p.selection.assign(view->selection, view->selection + view->components);
  g_printed.push_back(std::move(p));
  return 1;
}

const std::vector<Printed_Result_View>& Printed_Result_Views() { return g_printed; }
