// The reinforcement iteration of the column verification as far as the
// calculation run needs it: its settings and run state, the table of the
// load collectives of a run (LK2INFO) with their analysis status, the
// switches of the calculation window and the relaxing of the engine's
// iteration options. The calculation window itself (calcwin) runs one pass:
// the iteration with a variable reinforcement comes with the column
// verification.
//
//   Bewehrungsiteration_Settings, Bewehrungsiteration_State, LK2INFO
//   Bewiter_Settings, Bewiter_State, Reset_Bewiter
//   Init_LK2INFO, Find_LK2INFO_Index, Check_LK2INFO_Complete,
//   Skip_Lastkollektiv, Is_Lastkollektiv_Computed
//   Is_Lineare_Berechnung, Is_Nichtlineare_Berechnung, Is_Berechnung_Nachweise,
//   Is_Nachweise_Bei_Instabilitaet, Is_Iteration_Bew_Faktor, Calc_Debug_Output,
//   Set_Bewiter_Switch
//   Is_Zustand2_Nachweistyp, Relax_Iteration_Options
//   Set_LK2INFO_Abort_Hook
//   Init_Iteration_Start_Values, Init_Abschnitt_Start_Values
#pragma once

#include <vector>

struct Grb_Iteration_Options;
struct AbschnittData;

struct Bewehrungsiteration_Settings {
  int mode;            // 0 off, 1 on
  int second;
  double tolerance;
  int ninth;
  int step_limit;
  double limit_value;
};

// One load collective of a run.
struct LK2INFO {
  int kind;              // verification kind
  int collective;        // the collective's number
  int status[30];        // the engine's status record of its analysis
  double bedding_factor;
  double solution_factor;
  int not_held;
  int complete;
  int steps_exceeded;
  int error;
  int set;               // 1 once the entry was filled
  // What the selection of a reduced pass reads: the system was unstable
  // under the collective, the first real value of the solver's status (the
  // ranking of the unstable ones), the largest reciprocal safety of the
  // collective's nonlinear verification.
  int unstable;
  double status_value;
  double inv_safety_max;
};

struct Bewehrungsiteration_State {
  int mode;              // first word of the settings
  int not_held;          // collectives that did not hold
  double max_factor;     // largest reinforcement factor of the run
  int unstable;
  std::vector<LK2INFO> entries;
  std::vector<int> computed;  // 1: to be computed
};

Bewehrungsiteration_Settings& Bewiter_Settings();
Bewehrungsiteration_State& Bewiter_State();
// Settings, state, switches and the abort hook back to their start values.
void Reset_Bewiter();

// n empty entries (collective numbers given later), all to be computed.
void Init_LK2INFO(int n);
// The entry's index of the collective (by its number); an entry not in the
// table shows "Fehler bei Ermittlung des Indices fuer LK2INFO ->
// Programmabbruch!" and stops the run through the abort hook (never
// returns then; -1 without a hook).
int Find_LK2INFO_Index(int collective);
// 1 when every entry is set and, with a selection of a reduced pass
// (lk2auswahl), every collective is selected.
int Check_LK2INFO_Complete();
void Skip_Lastkollektiv(int index);
int Is_Lastkollektiv_Computed(int index);

// The window's switches (all on at start); debug output 0.
enum Bewiter_Switch {
  kLineareBerechnung,
  kNichtlineareBerechnung,
  kBerechnungNachweise,
  kNachweiseBeiInstabilitaet,
  kIterationBewFaktor,
};
void Set_Bewiter_Switch(Bewiter_Switch which, int on);
int Is_Lineare_Berechnung();
int Is_Nichtlineare_Berechnung();
int Is_Berechnung_Nachweise();
int Is_Nachweise_Bei_Instabilitaet();
int Is_Iteration_Bew_Faktor();
int Calc_Debug_Output();

// 1 for the state II kinds 7, 8, 37, 38, 47, 48, 67, 68, 72, 82.
int Is_Zustand2_Nachweistyp(int kind);
// Step limit = min(limit, current); every displacement tolerance times f1,
// every force tolerance times f2.
void Relax_Iteration_Options(Grb_Iteration_Options* options, int limit, double f1, double f2);

// What stops the run when a collective is not in the table (the run installs
// its abort); without a hook the lookup gives -1.
void Set_LK2INFO_Abort_Hook(void (*abort)());

// The start of an iteration: every group of every section calculates with
// its selected area (a group whose area the document leaves undetermined
// starts from what was chosen, 0 for none), the area ratio to the first
// group and the start area follow it, and each section's iteration block
// starts from its variable and constant sums. 1 when the model has variable
// reinforcement (at least 1e-8 m² in all), else 0.
int Init_Iteration_Start_Values();
// The same for one section; its variable sum (m²).
double Init_Abschnitt_Start_Values(AbschnittData* data);
