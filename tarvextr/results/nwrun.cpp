/*
 * Runs a calculation from start to end: it opens the progress display and the detail files,
 * calculates the current verifications for the selected window, and has the result list and the
 * export assembled. Switches, set number and built flags live in the Run_State of the calculation
 * context, which the document writers read too. Begin_Nachweis_Run comes first, because the window
 * step writes detail texts for a side just when its file is open and its built flag is set.
 * End_Nachweis_Run comes after the last window.
 */
#include "tarvextr/results/nwrun.h"

#include <memory>

#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/apphooks.h"
#include "tarvextr/actions/libhooks.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/superpos/nwcalc.h"
#include "tarvextr/results/nwdp.h"
#include "tarvextr/superpos/nwerror.h"
#include "tarvextr/results/nwpoints.h"
#include "tarvextr/superpos/nwresult.h"
#include "tarvextr/results/nwsect.h"
#include "tarvextr/results/pvw.h"
#include "tarvextr/actions/tarvctx.h"
#include "tarvextr/actions/tarvctx_internal.h"

namespace {

tarvextr_internal::Run_State& Nwrun_Run() { return tarvextr_internal::Ctx().run; }

// The closers of both sides, also run at process exit.
void Close_NW_Side() { Assemble_NW_Result_List(); }
void Close_EX_Side() { Assemble_EX2_Export(); }

void Result_List_Texts(const App_Hooks& h) {
  for (int i = 0; i < Window_Point_Count(); ++i) {
    // The index counts within the current window, while the block is keyed by the NW number. A
    // negative number keeps the point out of the list.
    const int nw = Get_Point_NW_Number(i);
    if (nw < 0) continue;
    Write_NW_Point_Text(i);
    if (Current_NWDP_File() && h.Point_Block_NW) {
      // Write_NW_Point_Text may leave without opening the block when there is neither title nor
      // comment, so it is opened here for the hook's own lines.
      Begin_NWDP_Block(nw, 0, kNwdpDetailPoint);
      h.Point_Block_NW(i);
    }
    if (h.After_Point_NW) h.After_Point_NW(i);
  }
  for (int i = 0; i < Window_Node_Count(); ++i) {
    const int nw = Get_Node_NW_Number(i);
    if (nw < 0) continue;
    Write_NW_Node_Text(i);
    if (Current_NWDP_File() && h.Node_Block_NW) {
      Begin_NWDP_Block(nw, 0, kNwdpDetailNode);
      h.Node_Block_NW(i);
    }
    if (h.After_Node_NW) h.After_Node_NW(i);
  }
}

void Export_Texts(const App_Hooks& h) {
  const int set = Nwrun_Run().ex_set;
  for (int i = 0; i < Window_Point_Count(); ++i) {
    const int ex = Get_Point_EX_Number(i);
    if (ex < 0) continue;
    if (h.Write_Point_EX)
      h.Write_Point_EX(i);
    else
      Write_EX_Point_Record(i);
    if (Key_List_Enabled()) {
      // -3 is the key under which Write_EX_Point_Record files its records; the second key is the
      // point's own block.
      Add_Key(-3, set, kNwdpDetailPoint, 1);
      Add_Key(ex, set, kNwdpDetailPoint, 0);
    }
    // Here the after hook runs before the point's own block; on the result-list side it runs
    // behind it.
    if (h.After_Point_EX) h.After_Point_EX(i);
    if (Get_Nwep_File() && h.Point_Block_EX) {
      Open_Nwep_Block_Current(ex, set, kNwdpDetailPoint);
      h.Point_Block_EX(i);
    }
  }
  for (int i = 0; i < Window_Node_Count(); ++i) {
    const int ex = Get_Node_EX_Number(i);
    if (ex < 0) continue;
    Write_EX_Node_Record(i);
    if (h.After_Node_EX) h.After_Node_EX(i);
    if (Get_Nwep_File() && h.Node_Block_EX) {
      Open_Nwep_Block_Current(ex, set, kNwdpDetailNode);
      h.Node_Block_EX(i);
    }
  }
}

}  // namespace

void Set_NW_Switches(int switches) { Nwrun_Run().nw_switches = switches; }
void Set_EX_Switches(int switches) { Nwrun_Run().ex_switches = switches; }
int NW_Switches() { return Nwrun_Run().nw_switches; }
int EX_Switches() { return Nwrun_Run().ex_switches; }
void Set_EX_Set_Number(int number) { Nwrun_Run().ex_set = number; }
int EX_Set_Number() { return Nwrun_Run().ex_set; }
void Set_Gruppe_Values_Per_Point(int n) { Nwrun_Run().gruppe_values = n < 0 ? 0 : n; }
int Gruppe_Values_Per_Point() { return Nwrun_Run().gruppe_values; }
// The pointer itself is kept, so the string must live until the list is written. A non-null name
// also makes the list writer append.
void Set_NW_List_File(const char* suffix) { Nwrun_Run().nw_list_file = suffix; }
void Set_Append_Lists(int append) { Nwrun_Run().append_lists = append != 0; }

int Begin_Nachweis_Run(int windows) {
  if (!Progress_Open()) Open_Progress_Untitled();
  // Three verifications and two windows give (3 + 1) * 2 = 8.
  Call_Progress_Count(0, 0, static_cast<double>(Count_Nachweise(Current_Nachweise()) + 1) * windows);
  Call_Progress_Count(1, 0, 1.0);
  Call_Progress_Count(2, 0, 1.0);
  // Calc_NachweisGruppe_Result puts these counters back first, so that the windows start from the
  // same file counters.
  Save_Pvw_Counters();
  Build_Run_Number_Lists();
  if (Run_NW_Count() > 0) {
    // A failed open on this side costs the list texts but not the run; on the export side it ends
    // the run with 0.
    Nwrun_Run().nw_built = Current_NWDP_File() || Open_NWDP(nullptr);
    if (Nwrun_Run().nw_built) VUK_At_Exit(Close_NW_Side);
  }
  if (Run_EX_Count() > 0) {
    Nwrun_Run().ex_built = Get_Nwep_File() || Open_Nwep_File(nullptr);
    if (!Nwrun_Run().ex_built) return 0;
    VUK_At_Exit(Close_EX_Side);
  }
  return 1;
}

int Calc_NachweisGruppe_Result() {
  const App_Hooks& h = Get_App_Hooks();
  Nw_Result* group = Create_NachweisGruppe_Result(Window_Point_Count(), Nwrun_Run().gruppe_values);
  // An aborted calculation unwinds through the run: the group result goes
  // with it.
  struct Free_Group {
    void operator()(Nw_Result* r) const { Free_NachweisGruppe_Result(r); }
  };
  std::unique_ptr<Nw_Result, Free_Group> owned(group);
  Restore_Pvw_Counters();
  if (h.Begin_Gruppe_Result) h.Begin_Gruppe_Result(group);
  // The texts come before the calculation, so that a point's own text stands ahead of the protocol
  // the verification adds to its block.
  if (!(Nwrun_Run().nw_switches & 1) && Current_NWDP_File() && Nwrun_Run().nw_built) Result_List_Texts(h);
  if (!(Nwrun_Run().ex_switches & 1) && Get_Nwep_File() && Nwrun_Run().ex_built) Export_Texts(h);
  const int ok = Calc_Nachweis_Result(Current_Nachweise(), group, -1, Call_Nachweis_Filter, nullptr);
  if (!ok) {
    if (Nachweis_Errors_Usable())
      Log_Nachweis_Error("Calc_NachweisGruppe_Result: Fehler beim Berechnen der Nachweisergebnisse !!!");
    else
      PrintMessage("Calc_NachweisGruppe_Result: Fehler beim Berechnen der Nachweisergebnisse !!!");
  }
  // Reached after a failed calculation as well, so the group result is still handed on.
  if (h.End_Gruppe_Result)
    h.End_Gruppe_Result(group);
  else
    Write_Gruppe_Result_Default(group);
  owned.reset();
  return ok;
}

void End_Nachweis_Run() {
  // A side held open here is left to the closer registered for process exit.
  if (!(Nwrun_Run().nw_switches & 2)) Close_NW_Side();
  if (!(Nwrun_Run().ex_switches & 2)) Close_EX_Side();
  Select_Point_Window(0, Run_Point_Count());
  Select_Node_Window(0, Run_Node_Count());
}

int Open_Progress(const char* title) {
  // A second open keeps the first title and does not start the display again.
  if (Nwrun_Run().progress_open) return 1;
  Nwrun_Run().progress_title = title ? title : "";
  Nwrun_Run().progress_open = true;
  Call_Progress_Start(title);
  return 1;
}

int Open_Progress_Untitled() { return Open_Progress(nullptr); }

void Close_Progress() {
  if (!Nwrun_Run().progress_open) return;
  Call_Progress_End();
  Nwrun_Run().progress_open = false;
  Nwrun_Run().progress_title.clear();
}

int Progress_Open() { return Nwrun_Run().progress_open ? 1 : 0; }

int Write_Gruppe_Result_Default(Nw_Result* group) {
  if (!group || !group->holds_values) return 0;
  Write_Bems_Pvw(group);
  return 1;
}

int Write_NW_List() {
  if (!Current_NWDP_File() || !Nwrun_Run().nw_built) return 0;
  const bool ok = tarvextr_internal::Write_NW_Document();
  // Closed and marked unbuilt even if writing failed, so a repeated call returns 0.
  Close_NWDP();
  Nwrun_Run().nw_built = false;
  return ok ? 1 : 0;
}

int Write_EX_File() {
  if (!Get_Nwep_File()) return 0;
  const bool built = Nwrun_Run().ex_built;
  const bool ok = tarvextr_internal::Write_EX_Document();
  Close_Nwep_File();
  Nwrun_Run().ex_built = false;
  return built && ok ? 1 : 0;
}
