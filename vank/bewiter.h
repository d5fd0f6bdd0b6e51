// The reinforcement iteration of the column verification: the whole
// calculation run once or pass by pass, raising the variable reinforcement
// of the sections until the system and its verifications hold. Beside it
// its run state, the table of the load collectives of a run (LK2INFO) with
// their analysis status, the calculation switches with their test messages
// and the scaling of the engine's nonlinear iteration limits.
//
//   Bewehrungsiteration_Settings, Bewehrungsiteration_State, LK2INFO
//   Bewiter_Settings, Bewiter_State, Reset_Bewiter
//   Init_LK2INFO, Init_LK2INFO_Entry(_Full), Find_LK2INFO_Index,
//   Check_LK2INFO_Complete, Factor_Pair, Init_Factor_Pair,
//   Skip_Lastkollektiv, Is_Lastkollektiv_Computed
//   Set_/Get_Factor_Iteration_Switch, Set_/Get_Nachweis_Switch,
//   Set_/Get_Instability_Switch, Set_/Get_Linear_Switch,
//   Set_/Get_Nonlinear_Switch, Set_Test_Messages, Test_Messages
//   Is_Lineare_Berechnung, Is_Nichtlineare_Berechnung, Is_Berechnung_Nachweise,
//   Is_Nachweise_Bei_Instabilitaet, Is_Iteration_Bew_Faktor, Calc_Debug_Output,
//   Set_Bewiter_Switch                  the run's older names of the switches
//   Is_Zustand2_Nachweistyp, Scale_Nonlinear_Limits, Relax_Iteration_Options
//   Set_LK2INFO_Abort_Hook
//   Bewiter_Dienste, Set_Bewiter_Dienste   what the run supplies
//   Init_Iteration_Start_Values, Init_Abschnitt_Start_Values
//   Run_Reinforcement_Iteration, Compute_Reinforcement_Increase,
//   Reset_Section_Entries, Limit_Required_Reinforcement
#pragma once

#include <vector>

#include "vank/itereinst.h"

struct Grb_Iteration_Options;
struct AbschnittData;
struct Abschnitt;
struct Lastkollektiv;

// The calculation window's settings are the program's iteration settings.
using Bewehrungsiteration_Settings = IterationSettings;

// One load collective of a run.
struct LK2INFO {
  int kind = -1;        // verification kind
  int collective = -1;  // the collective's number
  int status[30] = {};  // the engine's status record of its analysis
  // The pile section's reinforcement must grow by bedding_factor, the
  // variable reinforcement by solution_factor for the system to hold.
  double bedding_factor = 1.0;
  double solution_factor = 1.0;
  int displaceable = 0;           // the system is displaceable under it
  double stiffness_factor = 1.0;  // product of the factors of its repeated solutions
  int tries = 0;                  // repeated solutions
  int not_held = 0;
  int complete = 0;
  int steps_exceeded = 0;  // not converged within the allowed repetitions
  int error = 0;           // the strain state was not determinable
  int set = 0;             // 1 once the entry was filled
  // What the selection of a reduced pass reads: the system was unstable
  // under the collective, the first real value of the solver's status (the
  // ranking of the unstable ones), the largest reciprocal safety of the
  // collective's nonlinear verification.
  int unstable = 0;
  double status_value = 0.0;
  double inv_safety_max = 0.0;
  double safety_min = 1e100;  // smallest safety of its nonlinear verification
  // Two values of the collective calculation that survive from pass to pass.
  double kept[2] = {-1.0, -1.0};
};

// An entry for a new pass: everything back but the values kept from pass
// to pass; the full form also clears those (a new iteration).
void Init_LK2INFO_Entry(LK2INFO* entry);
void Init_LK2INFO_Entry_Full(LK2INFO* entry);

// A record of four words, a factor and a flag: 0, 0, 0, 0, 1.0, 0.
struct Factor_Pair {
  int words[4];
  double factor;
  int flag;
};
void Init_Factor_Pair(Factor_Pair* record);

struct Bewehrungsiteration_State {
  int mode;              // the iteration's mode of this run (0 one pass)
  int not_held;          // collectives of the pass that did not hold
  double max_factor;     // largest reinforcement factor of the pass
  int unstable;          // the linear system was unstable
  std::vector<LK2INFO> entries;
  std::vector<int> computed;  // 1: to be computed
  // The iteration's own run state.
  int pass;                  // "%d.Rechengang", from 0
  int system_displaceable;   // a collective showed a kinematic system
  int proposal_check;        // the pass tests the reinforcement found
  int run_flags[2];          // reset at every pass
  int reduced_pass_active;   // the pass runs on a selection of collectives
  double linear_required;    // m², largest dAs1,erf at the last increase
  int instability_rounds;
  int run_counter;           // raised at every end of an iteration
  int entry_counter;         // verification entry of the driver
  int second_run;            // the window's second run flag
};

Bewehrungsiteration_Settings& Bewiter_Settings();
Bewehrungsiteration_State& Bewiter_State();
// Settings, state, switches and the abort hook back to their start values.
void Reset_Bewiter();

// n empty entries (collective numbers given later, fully initialised), all
// to be computed; a table of n entries keeps what its entries keep from
// pass to pass.
void Init_LK2INFO(int n);
// The collective's entry: its place among the collectives of the
// reinforced-concrete kinds, in the table's order (the run's
// collective_index service; numbers restart in every verification, so a
// number names no entry). -1 without a table or that service, and for a
// collective not among them; a place at or beyond the table's end shows
// "Fehler bei Ermittlung des Indices fuer LK2INFO -> Programmabbruch!" and
// stops the run through the abort hook (never returns then; -1 without a
// hook).
int Find_LK2INFO_Index(const Lastkollektiv* collective);
// 1 when every entry is set and, with a selection of a reduced pass
// (lk2auswahl), every collective is selected.
int Check_LK2INFO_Complete();
void Skip_Lastkollektiv(int index);
int Is_Lastkollektiv_Computed(int index);

// The calculation switches. A setter stores its value and, while test
// messages are on, writes "TEST MSG: <name>: TRUE|FALSE" into the protocol.
// Initially factor iteration 0, the others 1; test messages on (the
// iteration switches them off when it starts).
void Set_Factor_Iteration_Switch(int on);
int Get_Factor_Iteration_Switch();
void Set_Nachweis_Switch(int on);
int Get_Nachweis_Switch();
void Set_Instability_Switch(int on);
int Get_Instability_Switch();
// Stays 1 while sections carry detail points (their linear results are
// needed); the getter is 1 in the first pass of an iteration in any case.
void Set_Linear_Switch(int on);
int Get_Linear_Switch();
void Set_Nonlinear_Switch(int on);
int Get_Nonlinear_Switch();
void Set_Test_Messages(int on);
int Test_Messages();

// The run's names of the switches.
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
// The engine's nonlinear iteration limits in force: step limit = min(n,
// current); every displacement tolerance times a, every force tolerance
// times b. Relax_Iteration_Options does the same to a given record.
void Scale_Nonlinear_Limits(int n, double a, double b);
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

// What the calculation run supplies to the iteration (each may be null).
struct Bewiter_Dienste {
  // A row into the window's lists (bit 1 protocol, bit 2 errors) in a
  // colour code; the calculation message list emptied.
  int (*message)(int lists, int colour, const char* text) = nullptr;
  void (*clear_messages)() = nullptr;
  // Detail points lying on sections (their linear results are needed).
  int (*detail_points)() = nullptr;
  // Load collectives of the reinforced-concrete kinds; verifications of
  // the tree.
  int (*collective_count)() = nullptr;
  // A collective's place among those, in the verification tree's order; -1
  // when it is not among them.
  int (*collective_index)(const Lastkollektiv* collective) = nullptr;
  int (*verification_count)() = nullptr;
  // Marks the most heavily loaded collectives of every verification
  // (Mark_LK_Compute); null: a first pass over all collectives.
  void (*rank_by_load)() = nullptr;
  // The pile's section (null: the first section).
  Abschnitt* (*pile_section)() = nullptr;
  // The distance of the result points (m), changed for reduced passes.
  double* result_spacing = nullptr;
};
void Set_Bewiter_Dienste(const Bewiter_Dienste& dienste);
const Bewiter_Dienste& Get_Bewiter_Dienste();

// Runs the calculation (run(0, 0), nonzero on success) once (mode 0, or
// without variable reinforcement) or pass by pass raising the variable
// reinforcement (mode 1). A pass whose system is displaceable while a
// section's variable reinforcement falls short of its first-order
// requirement gives that section the requirement and runs again (mode 1,
// once). The last run's result, or 0 when a run failed, the maximum ratio
// was exceeded or the system is displaceable.
int Run_Reinforcement_Iteration(int (*run)(int, int), int mode);
// Turns the findings of the pass (result points, LK2INFO) into each
// section's chosen increase and the groups' shares; 2 when some section
// needs more reinforcement, else 0.
int Compute_Reinforcement_Increase();
// Every section's verification entries sized to the verifications of the
// tree and initialised (the saved ones only when keep_saved is 0).
void Reset_Section_Entries(int keep_saved);
// The mean when it lies above the current reinforcement (7 decimals), else
// the maximum.
double Limit_Required_Reinforcement(double current, double mean, double maximum);
