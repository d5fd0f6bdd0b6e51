#include "calcrun/clcrun.h"

#include <cmath>
#include <cstdlib>

#include "bexacalc/beamhand.h"
#include "bexacalc/beammember.h"
#include "bexacalc/clcbexa.h"
#include "bexacalc/clcextrem.h"
#include "bexacalc/grbcallback.h"
#include "bexacalc/grbinit.h"
#include "bexacalc/grbload.h"
#include "bexalib/framelink.h"
#include "bexalib/bondutil.h"
#include "bexalib/load.h"
#include "bexalib/load_fenster.h"
#include "bexalib/loadutil.h"
#include "bexalib/system0.h"
#include "calcrun/achslager.h"
#include "calcrun/calcload.h"
#include "calcrun/calcmsg.h"
#include "calcrun/lkcalc.h"
#include "calcrun/lkpass.h"
#include "calcrun/lkzugriff.h"
#include "calcrun/nwlauf.h"
#include "calcrun/nwstab.h"
#include "calcrun/nwtreiber.h"
#include "calcrun/clcprep.h"
#include "calcrun/pfhsumm.h"
#include "calcrun/resfind.h"
#include "tarvextr/exchange/einwedit.h"
#include "calcrun/stahltxt.h"
#include "itools/compfile.h"
#include "material/stbnamen.h"
#include "pfahl1/pfh_abschnitt.h"
#include "pfahl1/pfh_bettung.h"
#include "pfahl1/pfh_liste.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_nwclc.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "stbem/bemoli.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadcase_prep.h"
#include "tarvextr/superpos/nwinput.h"
#include "tarvextr/results/nwrun.h"
#include "tarvextr/results/pvw.h"
#include "tarvextr/results/resnode.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/tarvctx.h"
#include "vank/Stbnw/stbnw2a_brand.h"
#include "vank/bewiter.h"
#include "vank/calcwin.h"

namespace {

struct RunState {
  int active = 0;
  Grb_Callback_Table table{};
  Calc_Run_Step step = &Calc_Lastfall_Results;
  const Calc_Detail_Hooks* detail = nullptr;
  Calc_Frame_Hooks frame;
};
RunState& Clcrun_Run() {
  static RunState r;
  return r;
}
void Reset_Run() { Clcrun_Run() = RunState{}; }
const int kClcrunReset = Register_State_Reset(&Reset_Run);

// Marks the run active and installs the abort of a missing collective for
// its duration; a guard, so an abort cannot leave it set.
struct Active_Guard {
  Active_Guard() {
    Set_Calc_Run_Active(1);
    Set_LK2INFO_Abort_Hook(&Abort_Calc);
  }
  ~Active_Guard() {
    Set_Calc_Run_Active(0);
    Set_LK2INFO_Abort_Hook(nullptr);
  }
};

double Sum_Lengths() {
  double sum = 0.0;
  for (Abschnitt* a = First_Abschnitt(); a; a = a->next)
    if (a->next) sum += a->length;
  return sum;
}

// The run's files, by their exact suffixes: a pattern after the identifier
// ("P001" + "*.XTR") would also take the files of a component whose
// identifier merely begins with this one ("P0012sys2.xtr").
constexpr const char* kListFiles[] = {"NWLP.OLI", "NWLS.OLI", "_PVW.OLI"};
constexpr const char* kExchangeFiles[] = {"sys2.xtr", "sys4.xtr"};

void Remove_Run_Files() {
  for (const char* suffix : kListFiles) Remove_Component_List(suffix);
  Remove_Pvw_Files();
}

void Remove_Exchange_Files() {
  for (const char* suffix : kExchangeFiles) Remove_Component_File(suffix);
}

// A scratch file that failed leaves the run's results incomplete: the run
// ends as an aborted one, its lists removed (the file's box said why).
void Abort_On_Scratch_Failure() {
  if (!Scratch_Failure()) return;
  Add_Calc_Message(0, kCalcFehler, "Berechnung abgebrochen: eine Hilfsdatei wurde nicht geschrieben.");
  Abort_Calc();
}

// The engine's support callback: the support condition's stiffness in the
// engine's components, which under second-order theory the element library
// carries to the deformed node (a rigid component there a stiff spring).
int Support_Stiffness_Callback(ClcBexa_Interval_Data* data, double* values, double* matrix) {
  const int flags = BondCond_Node_Stiffness(data, Grb_Component_Index(), Grb_Dimension(), values, matrix);
  return Grb_Support_Matrix(data, flags, values, matrix);
}

// The engine carries what the global calculation flags select (torsion or
// not) and keeps their options (the deformations with the imperfection);
// without a frame that gives them, the start value.
int Engine_Flags() {
  const int word = Global_Option_Word();
  return word ? word : kGrbAxial | kGrbPlane1 | kGrbPlane2 | kGrbStVenant;
}

int Count_Loads() {
  int n = 0;
  For_Each_Lastfall(
      Current_Einwirkungen(),
      [](Lastfall* lc, int*, void* user) {
        *static_cast<int*>(user) += Count_Lastobjekte(lc);
        return 1;
      },
      &n);
  return n;
}

// The frame's self-weight setting (the pile sets it from its axis) into the
// load library, before the loads are converted.
void Copy_Self_Weight_Direction() {
  Gravity* g = Gravity_Direction();
  g->mode = Get_Self_Weight_Setting(g->g);
}

// Result types of the nodes a run makes again.
bool Clcrun_Rerun_Type(int type) {
  return type == 2 || type == 6 || type == 7 || type == 11 || type == 15 || type == 21;
}

// With the linear calculation (and without the nonlinear one) the other
// kinds' results go, without it those of the kinds with collective results.
int Remove_If_Made_Again(ResultNode* node, void* user) {
  const bool linear = *static_cast<const bool*>(user);
  if (node->kind != 1 && node->kind != 2) return 1;
  const int type = node->number % 100;
  if (type == 5) return -1;
  if (!Clcrun_Rerun_Type(type)) return 1;
  const bool collective_kind = Is_Lk_Nachweistyp(node->number / 100) != 0;
  return linear != collective_kind ? -1 : 1;
}

int Prepare_Calc_Run() {
  if (const auto derive = Clcrun_Run().frame.content_flags) derive();
  Set_Calc_Run_Flags(0);
  Copy_Self_Weight_Direction();
  Remove_Rerun_Result_Nodes();
  const Calc_Engine_Settings settings = Current_Engine_Settings();
  Grb_Callback_Table& table = Clcrun_Run().table;
  table = Grb_Default_Callback_Table();
  table.support_matrix = &Support_Stiffness_Callback;
  table.begin_iteration = &Calc_Progress_Callback;
  Grb_Init(Engine_Flags(), Sum_Lengths(), &table);
  Grb_Set_Subdivision_Factors(settings.factors);
  Read_Bop_Faktoren();
  // The rule groups' collectives come from the management's generation.
  Prepare_Generierte_Lastkollektive();
  return 1;
}

void Feed_Section(Abschnitt* a) {
  if (a->next && a->member) Grb_Define_Section(a->start_x, a->start_x + a->length, a->member);
}

void Feed_Supports(Abschnitt* a) {
  if (!a->member) return;
  BondCond_To_Solver(&a->member->support, a->start_x, 0);
  if (!a->next) return;
  const double xa = a->start_x, xe = a->start_x + a->length;
  if (a == Get_Pfahl_Abschnitt()) {
    for (int i = 0; i < Get_Bettung_Kopie_Count(); ++i) Grb_Define_Bettung(Get_Bettung_Kopie(i), xa, xe);
  } else {
    Grb_Define_Section_Springs(xa, xe, a->member);
  }
}

// Single loads of the pile's general pictures keep their parts out of the
// pile's plane only in a spatial calculation ("räumlich").
int Feed_Pile_Single_Load(const Einzellast* record, void* solver_case) {
  return Feed_Einzellast(record, solver_case, Current_PfhParam()->spatial);
}

// The window's hooks: the lists, the pile's result list (with the run's
// searches of its result nodes) and the summary, and the lists gone after a
// failed run.
void Open_Texts() {
  New_Calc_Texts();
  Reset_Calc_Texts();
}
const Pfh_Erdwiderlager* Erdwiderlager_Records(int* count) {
  *count = static_cast<int>(Lk_Erdwiderlager().size());
  return Lk_Erdwiderlager().data();
}
void After_Run() {
  Pfh_Ergebnis_Zugriff access;
  access.matrix = &Find_Result_Node_Matrix;
  access.lk_matrix = &Lk_Kollektiv_Matrix;
  access.with_value = &Find_Result_Node_With_Value;
  access.minimum_points = &Find_Result_Minimum_Points;
  access.maximum_points = &Find_Result_Maximum_Points;
  access.minimum_points_ex = &Find_Result_Minimum_Points_Ex;
  access.maximum_points_ex = &Find_Result_Maximum_Points_Ex;
  access.include_stp = &Include_Stp_Oli;
  access.erdwiderlager = &Erdwiderlager_Records;
  access.exzentrizitaet = &Lk_Exzentrizitaeten;
  access.lagerwerte = &Lk_Lagerwerte;
  Set_Pfh_Ergebnis_Zugriff(access);
  Pfh_Write_Ergebnisliste();
  // The window's error list names each check the list reports as failed.
  Show_Failed_Checks(Pfh_Liste_Fehlermeldungen());
}
void Failed() { Delete_Calc_Texts(); }
int Calc_Protocol_Row(int lists, int colour, const char* text) { return Show_Calc_Message(lists, colour, text); }
int Calc_Error_Rows() { return Count_Calc_Rows(2); }
void Calc_List_Active(int list, int on) { Change_Calc_Texts_Activity(list, on); }
void Calc_Redraw_Lists(int mode, int, int) {
  // The list of the shown page last.
  Redraw_Calc_Texts(mode == 1 ? 2 : 1);
  Redraw_Calc_Texts(mode == 1 ? 1 : 2);
}
void Calc_Place_Lists(int x, int y, int width, int height) { Activate_Calc_Texts(x, y, width, height); }
Abschnitt* Calc_Pile_Section() { return Get_Pfahl_Abschnitt(); }

}  // namespace

Calc_Engine_Settings Current_Engine_Settings() {
  Calc_Engine_Settings settings;
  Grb_Get_Iteration_Options(&settings.limits);
  if (const auto fill = Clcrun_Run().frame.engine_settings) fill(&settings);
  return settings;
}

void Remove_Rerun_Result_Nodes() {
  Forget_Lk_Nodes();
  bool linear = Is_Lineare_Berechnung() != 0;
  if (linear && Is_Nichtlineare_Berechnung()) {
    Free_All_Result_Nodes();
    return;
  }
  For_Each_Result_Node(&Remove_If_Made_Again, &linear);
}

int Calc_Progress_Callback(int step, int load_cases) {
  Show_Lk_Step(step);
  const auto own = Grb_Default_Callback_Table().begin_iteration;
  return own ? own(step, load_cases) : 1;
}

void Set_Calc_Detail_Hooks(const Calc_Detail_Hooks* hooks) {
  Clcrun_Run().detail = hooks;
  Set_Achs_Detailpunkte(hooks ? hooks->positions : nullptr);
  Set_Nachweis_Scope_Writer(hooks ? hooks->scope_blocks : nullptr);
}

void Set_Calc_Frame_Hooks(const Calc_Frame_Hooks& hooks) { Clcrun_Run().frame = hooks; }

void Set_Calc_Run_Step(Calc_Run_Step step) { Clcrun_Run().step = step ? step : &Calc_Lastfall_Results; }

int Calc_Run_Active() { return Clcrun_Run().active; }

void Set_Calc_Run_Active(int on) { Clcrun_Run().active = on ? 1 : 0; }

void Abort_Calc() {
  if (Clcrun_Run().active) throw Calc_Abort{999};
  PrintMessage("Kein Rücksprung nach fatalem Fehler möglich !!!");
  std::exit(999);
}

void Release_Solver_Results() { Free_ClcBexa_All(); }

int Run_Calculation() {
  if (!Prepare_Pile_Calculation()) return 0;
  // The iteration limits of the global options; a pass of the reinforcement
  // iteration loosens them for itself and puts these back.
  const Calc_Engine_Settings settings = Current_Engine_Settings();
  Grb_Set_Iteration_Options(&settings.limits);
  // Likewise the result points' distance of the global options.
  if (settings.result_spacing > 0.0) Calc_Result_Spacing() = settings.result_spacing;
  Clear_Lk_Pass();  // the collectives of the last run are no longer this model's
  Pfh_Design_Error_X() = -1.0;  // a failure of an earlier calculation is not offered again
  Calc_Window_Hooks hooks;
  hooks.open_texts = &Open_Texts;
  hooks.after_run = &After_Run;
  hooks.failed = &Failed;
  hooks.summary = &Show_Pfahl_Summary;
  hooks.protocol = &Calc_Protocol_Row;
  hooks.error_rows = &Calc_Error_Rows;
  hooks.list_active = &Calc_List_Active;
  hooks.redraw_lists = &Calc_Redraw_Lists;
  hooks.place_lists = &Calc_Place_Lists;
  hooks.end_autoscroll = &End_Calc_Autoscroll;
  const Calc_Frame_Hooks& frame = Clcrun_Run().frame;
  hooks.results_stale = frame.results_stale;
  hooks.set_results_stale = frame.set_results_stale;
  hooks.end_flags = frame.end_flags;
  Set_Calc_Window_Hooks(hooks);
  Bewiter_Dienste dienste;
  dienste.message = &Calc_Protocol_Row;
  dienste.clear_messages = &Clear_Calc_Message_List;
  dienste.pile_section = &Calc_Pile_Section;
  dienste.result_spacing = &Calc_Result_Spacing();
  dienste.collective_count = &Count_Lk_Results;
  dienste.collective_index = &Index_Of_Lk_Result;
  dienste.verification_count = [] { return Count_Nachweise(Current_Nachweise()); };
  dienste.rank_by_load = &Rank_Lastkollektive_By_Load;
  dienste.detail_points = frame.detail_points;
  Set_Bewiter_Dienste(dienste);
  int result = 0;
  Calc_Window(&Start_Calc_Run, &result);
  Offer_Detail_Point();
  return result;
}

int Start_Calc_Run(int, int) {
  Close_All_Files();
  Remove_Run_Files();
  Remove_Exchange_Files();
  Remove_Component_File("_HOT.oli");
  Free_Nw_Temperaturgitter();  // the fire graphics print this run's profiles only
  Delete_Bem_Olis();
  Forget_Stp_Oli();
  return Run_Calc_Guarded();
}

int Start_Calc_Run_For_Actions() { return Start_Calc_Run(0, 0); }

int Run_Calc_Guarded() {
  const Calc_Frame_Hooks& frame = Clcrun_Run().frame;
  Begin_Calc_Messages(frame.protocol_level ? frame.protocol_level() : 6);
  Set_Calc_Analysis_Options(frame.analysis_options ? frame.analysis_options() : 0xa0001);
  Clear_Scratch_Failure();
  ClcBexa_Set_Tolerance_Length(0.002 * Sum_Lengths());
  int result = 0;
  {
    Active_Guard active;
    Set_Lk_Factors(1.0, 1.0);
    try {
      result = Run_Calc_Body();
    } catch (const Calc_Abort&) {
      // An abort inside the library's run leaves its progress report open.
      Close_Progress();
      Close_All_Files();
      Release_Solver_Results();
      Remove_Run_Files();
      // A profile the aborted run computed may be incomplete.
      Clear_Temperaturprofile();
      if (Nachweis_Eingabe_Swapped()) Restore_Nachweis_Eingabe("NWIN.TMP");
      Remove_Component_File("NWIN.TMP");
      result = 0;
    }
  }
  Remove_Exchange_Files();
  // No collective's factors outlast the run, an aborted one's neither.
  Set_Lk_Factors(1.0, 1.0);
  End_Calc_Messages();
  // Also after a failed run: the windows must not point at freed results.
  if (frame.result_windows) frame.result_windows();
  Build_Ergebnisfenster_List();
  return result;
}

int Run_Calc_Body() {
  if (!Prepare_Calc_Run()) {
    Release_Solver_Results();
    return 0;
  }
  if (Sum_Lengths() <= 0.0 || Count_Loads() == 0) {
    // Nothing to compute: the user is told what is missing instead of
    // finding empty lists.
    if (Sum_Lengths() <= 0.0)
      Add_Calc_Message(0, kCalcFehler, "Keine Berechnung: das System hat keine Länge (kein Pfahlabschnitt).");
    else
      Add_Calc_Message(0, kCalcFehler, "Keine Berechnung: in keinem Lastfall ist eine Last definiert (Belastung).");
    Release_Solver_Results();
    Calc_Nachweise_Step();
    return 0;
  }
  for (Abschnitt* a = First_Abschnitt(); a; a = a->next) Feed_Section(a);
  for (Abschnitt* a = First_Abschnitt(); a; a = a->next) Feed_Supports(a);
  if (const Calc_Detail_Hooks* detail = Clcrun_Run().detail; detail && detail->define) detail->define();
  Prepare_All_Lastfaelle();
  // This program's runs do without the derived action of the permanent
  // loads: one left from elsewhere would stand in for the permanent actions
  // when the loads are fed, with none of their loads.
  Free_Sum_Einwirkung(Current_Einwirkungen());
  Normalize_Linienlasten();
  const Calc_Load_Feeders feeders = {&Feed_Linienlast, &Feed_Pile_Single_Load};
  Set_Calc_Load_Feeders(&feeders);
  For_Each_Lastobjekt(Current_Einwirkungen(), Feed_Lastobjekt_To_Calc, nullptr, 10);
  Install_Calc_Load_Feeders();
  Install_Lk_Lauf_Hooks();
  const int result = Clcrun_Run().step();
  Abort_On_Scratch_Failure();
  Calc_Nachweise_Step();
  Abort_On_Scratch_Failure();
  return result;
}
