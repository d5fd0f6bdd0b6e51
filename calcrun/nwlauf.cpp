/*
 * Runs the verification step of a calculation: decides whether it is due, writes the input file,
 * reads the actions back from it, runs the two drivers and links the resulting rows to the
 * program's objects. Writing sets the program's actions and verifications aside, and a guard puts
 * them back before the linking starts, because the linking searches the current tree. The run
 * flags, the actions-read flag, the slot table and the scope writer live in one static state that
 * a registered reset clears.
 */
#include "calcrun/nwlauf.h"

#include <cstdio>

#include "bexacalc/clcbexa.h"
#include "calcrun/calcmsg.h"
#include "calcrun/nwtreiber.h"
#include "itools/compfile.h"
#include "itools/rounding.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/superpos/nwinput.h"
#include "tarvextr/results/pvw.h"
#include "tarvextr/results/resnode.h"
#include "tarvextr/actions/tarvctx.h"
#include "vank/bewiter.h"

namespace {

// The slot table is borrowed: only its pointer is kept, so the publisher has to keep the table
// alive until it sets another one or null.
struct NwLaufState {
  int einwirkungen_gelesen = 0;
  int run_flags = 0;
  const Nachweis_Slot_Tabelle* slots = nullptr;
  int (*scope_writer)(FILE* file) = nullptr;
};

NwLaufState& State() {
  static NwLaufState s;
  return s;
}

const int kReset = Register_State_Reset([] { State() = NwLaufState{}; });

}  // namespace

int Is_Nachweis_Schritt_Faellig() {
  const Bewehrungsiteration_State& it = Bewiter_State();
  if (it.mode == 0) return 1;
  if (it.unstable || !Is_Berechnung_Nachweise()) return 0;
  if (Is_Nachweise_Bei_Instabilitaet()) return 1;
  // The excess over 1 is rounded to five decimals: a factor of 1.000004 leaves 0 and the step is
  // due, while 1.00001 leaves 0.00001 and it is not.
  return it.not_held <= 0 && Round_Value(it.max_factor - 1.0, 5) <= 0.0 ? 1 : 0;
}

int Read_Nwin_Einwirkungen() {
  // Set before the file is opened, so the flag also stands after a failed read;
  // Begin_Nachweis_Library clears it again in that case.
  State().einwirkungen_gelesen = 1;
  FILE* f = Open_Component_File("NWIN.TMP", "r");
  int ok = 0;
  if (f) {
    Einwirkungen* actions = Current_Einwirkungen();
    ok = Read_Einwirk_Sections(f, &actions);
    // The reader freed the container it replaced; the new one is current.
    Set_Current_Einwirkungen(actions);
    std::fclose(f);
  }
  if (!ok) Add_Calc_Message(0, kCalcFehler, "Fehler beim Lesen der Einwirkungen !!!");
  return ok;
}

int Nwin_Einwirkungen_Gelesen() { return State().einwirkungen_gelesen; }

void Clear_Nwin_Einwirkungen_Gelesen() { State().einwirkungen_gelesen = 0; }

void Set_Nachweis_Scope_Writer(int (*writer)(FILE* file)) { State().scope_writer = writer; }

void Set_Nachweis_Slot_Tabelle(const Nachweis_Slot_Tabelle* table) { State().slots = table; }

int Get_Nachweis_Slot_Value(int kind, int index) {
  const Nachweis_Slot_Tabelle* t = State().slots;
  if (!t || !t->values || index < 1 || index > t->count) return 0;
  if (t->kinds && t->kinds[index - 1] != kind) return 0;
  return t->values[index - 1];
}

int Calc_Run_Flags() { return State().run_flags; }
void Set_Calc_Run_Flags(int flags) { State().run_flags = flags; }

int Calc_Nachweise_Step() {
  if (Is_Nachweis_Schritt_Faellig()) {
    Run_Nachweis_Library(State().run_flags | 0x2);
    // Set after the run, so the first run still passes flags without 0x10000 and
    // Begin_Nachweis_Library starts the result-tree files afresh; the next one passes the bit and
    // goes on counting.
    State().run_flags |= 0x10000;
  } else if (Calc_Debug_Output()) {
    Print_Calc_Message(1, 0, "TEST MSG: Berechnung der Nachweise übersrpringen");
  }
  return 1;
}

void Reset_Lastfall_Result_Map() {
  // The rows were read for the actions read back; with those gone they
  // name nothing.
  Free_Lastfall_Result_Arrays();
  Clear_Nwin_Einwirkungen_Gelesen();
}

int Begin_Nachweis_Library(int flags) {
  Set_Nachweis_Run_Flags(flags);
  // The first library run of a calculation writes the result-tree files
  // afresh under the names counted from 0; later ones go on counting.
  if (!(flags & 0x10000)) Reset_Pvw_Output(1);
  if (Read_Nwin_Einwirkungen()) return 1;
  // Takes back the flags stored above, so a caller that gets 0 need not call the end itself.
  End_Nachweis_Library();
  return 0;
}

int Run_Nachweis_Library_Driver(int type) {
  switch (type) {
    case kNachweisTreiberObjekte: return Run_Objekt_Nachweise(Nachweis_Run_Flags());
    case kNachweisTreiberLastfaelle: return Run_Lastfall_Nachweise(Nachweis_Run_Flags());
    default: return 0;
  }
}

void End_Nachweis_Library() {
  Set_Nachweis_Run_Flags(0);
  Reset_Lastfall_Result_Map();
}

namespace {

// Puts the program's actions and verifications back and removes the input
// file, also when an abort unwinds the run.
struct Nwin_Guard {
  ~Nwin_Guard() {
    // The load-case rows belong to the actions read back, so they go before the program's actions
    // return.
    End_Nachweis_Library();
    if (Nachweis_Eingabe_Swapped()) Restore_Nachweis_Eingabe("NWIN.TMP");
    Remove_Component_File("NWIN.TMP");
  }
};

}  // namespace

namespace {

// The solver's load cases: the input file lists these (an entry of another
// load case has no results to read and is left out); without a solver
// problem every load case.
Lastfall* Solver_Lastfall(void*, int index) { return static_cast<Lastfall*>(Get_ClcBexa_Loadcase(index)); }
int Solver_Lastfall_Index(void*, const Lastfall* load_case) {
  const int index = Get_ClcBexa_Loadcase_Index(load_case);
  int count = 0;
  void* const* all = nullptr;
  Get_ClcBexa_Loadcases(&count, &all);
  return index >= 0 && index < count ? index : -1;
}

}  // namespace

int Write_Nwin_File() {
  int count = 0;
  void* const* all = nullptr;
  Get_ClcBexa_Loadcases(&count, &all);
  const Nw_Eingabe_Options solver{count, &Solver_Lastfall, &Solver_Lastfall_Index, nullptr};
  // Timber verifications with their modification factors and the creep
  // form of kind 222.
  const Nw_Eingabe_Flags timber{1 | 2, nullptr};
  return Write_Nachweis_Eingabe("NWIN.TMP", count > 0 ? &solver : nullptr, State().scope_writer, &timber);
}

int Run_Nachweis_Library(int flags) {
  // Without an input file the drivers are skipped, but the rows of existing nodes are still
  // linked.
  if (!Write_Nwin_File()) return For_Each_Result_Node(&Relink_Result_Node, nullptr);
  {
    // The inner block ends the guard's life before the linking below, which needs the program's
    // own tree to be current again.
    Nwin_Guard guard;
    if (Begin_Nachweis_Library(flags)) {
      Run_Nachweis_Library_Driver(kNachweisTreiberObjekte);
      Run_Nachweis_Library_Driver(kNachweisTreiberLastfaelle);
    }
  }
  return For_Each_Result_Node(&Relink_Result_Node, nullptr);
}

int Relink_Result_Node(ResultNode* node, void*) {
  if (!node || (node->kind != 1 && node->kind != 2) || !node->row_objects) return 1;
  // The last two digits give the result type: 9990011 is type 11.
  const int type = node->number % 100;
  if (type != 3 && type != 7 && type != 11 && type != 15 && type != 21) return 1;
  const Nachweise* tree = Current_Nachweise();
  for (int r = 0; r < node->rows; ++r) {
    // A linked row has already had the group stripped from its number, so decoding it again would
    // lose the group; skipping it lets the linking run repeatedly over the same nodes.
    if (node->row_objects[r]) continue;
    Nachweis* v = Find_Nachweis_By_Number(tree, node->row_flags[r]);
    if (!v) continue;
    // A row number of 500003 means collective 3 of group 5; a plain 3 gives group 0 and is looked
    // up directly in the verification.
    const int group = node->row_numbers[r] / 100000, number = node->row_numbers[r] % 100000;
    void* object = nullptr;
    switch (type) {
      case 3:
      case 11:
        if (group > 0) {
          LastkollektivGruppe* g = Find_LastkollektivGruppe_By_Number(v, group);
          object = g ? Find_Gruppe_Lastkollektiv_By_Number(g, number) : nullptr;
        } else {
          object = Find_Lastkollektiv_By_Number(v, number);
        }
        break;
      case 7: object = Find_Extremierung_By_Number(v, number); break;
      case 15: object = v; break;
      default: object = Find_LastkollektivGruppe_By_Number(v, number); break;
    }
    if (!object) continue;
    node->row_objects[r] = object;
    node->row_numbers[r] = number;
  }
  return 1;
}

int Nachweis_Numbers_From_One(Nachweis* verification) {
  static constexpr int kKinds[] = {7,   8,   9,   11,  12,  31,  32,  34,  37,  38,  39,  41,  42,  44,
                                   47,  48,  49,  67,  68,  69,  72,  82,  125, 211, 212, 225, 405, 406,
                                   435, 436, 452, 472, 998};
  if (!verification) return 0;
  for (int kind : kKinds)
    if (verification->type_id == kind) return 1;
  return 0;
}
