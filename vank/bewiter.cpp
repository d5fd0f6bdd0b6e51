#include "vank/bewiter.h"

#include <algorithm>

#include "bexacalc/grbinit.h"
#include "bexalib/system0.h"
#include "itools/rounding.h"
#include "vank/vankbeam.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "vank/lk2auswahl.h"

namespace {

struct BewiterModule {
  Bewehrungsiteration_Settings settings{};
  Bewehrungsiteration_State state{};
  int switches[5] = {1, 1, 1, 1, 1};
  void (*abort)() = nullptr;
};
BewiterModule& Module() {
  static BewiterModule m;
  return m;
}
const int kBewiterReset = Register_State_Reset(&Reset_Bewiter);

}  // namespace

Bewehrungsiteration_Settings& Bewiter_Settings() { return Module().settings; }
Bewehrungsiteration_State& Bewiter_State() { return Module().state; }
void Reset_Bewiter() { Module() = BewiterModule{}; }

void Init_LK2INFO(int n) {
  Bewehrungsiteration_State& s = Bewiter_State();
  s.entries.assign(std::max(n, 0), LK2INFO{});
  s.computed.assign(std::max(n, 0), 1);
}

int Find_LK2INFO_Index(int collective) {
  const std::vector<LK2INFO>& e = Bewiter_State().entries;
  for (size_t i = 0; i < e.size(); ++i)
    if (e[i].collective == collective) return static_cast<int>(i);
  if (Module().abort) {
    PrintMessage("Fehler bei Ermittlung des Indices fuer LK2INFO -> Programmabbruch!");
    Module().abort();
  }
  return -1;
}

int Check_LK2INFO_Complete() {
  const std::vector<LK2INFO>& e = Bewiter_State().entries;
  for (size_t i = 0; i < e.size(); ++i)
    if (!e[i].set || !Is_LK_Selected(static_cast<int>(i))) return 0;
  return 1;
}

void Skip_Lastkollektiv(int index) {
  std::vector<int>& c = Bewiter_State().computed;
  if (index >= 0 && index < static_cast<int>(c.size())) c[index] = 0;
}

int Is_Lastkollektiv_Computed(int index) {
  const std::vector<int>& c = Bewiter_State().computed;
  return index >= 0 && index < static_cast<int>(c.size()) ? c[index] : 0;
}

void Set_Bewiter_Switch(Bewiter_Switch which, int on) { Module().switches[which] = on ? 1 : 0; }
int Is_Lineare_Berechnung() { return Module().switches[kLineareBerechnung]; }
int Is_Nichtlineare_Berechnung() { return Module().switches[kNichtlineareBerechnung]; }
int Is_Berechnung_Nachweise() { return Module().switches[kBerechnungNachweise]; }
int Is_Nachweise_Bei_Instabilitaet() { return Module().switches[kNachweiseBeiInstabilitaet]; }
int Is_Iteration_Bew_Faktor() { return Module().switches[kIterationBewFaktor]; }
int Calc_Debug_Output() { return 0; }

int Is_Zustand2_Nachweistyp(int kind) {
  switch (kind) {
    case 7: case 8: case 37: case 38: case 47: case 48: case 67: case 68: case 72: case 82:
      return 1;
    default:
      return 0;
  }
}

void Relax_Iteration_Options(Grb_Iteration_Options* options, int limit, double f1, double f2) {
  if (!options) return;
  options->max_iterations = std::min(limit, options->max_iterations);
  for (double& t : options->tol_displacement) t *= f1;
  for (double& t : options->tol_force) t *= f2;
}

void Set_LK2INFO_Abort_Hook(void (*abort)()) { Module().abort = abort; }

double Init_Abschnitt_Start_Values(AbschnittData* data) {
  if (!data) return 0.0;
  AbschnittQuerschnitt& q = data->querschnitt;
  const int n = std::clamp(q.group_count, 0, kMostGroups);
  const double first = n > 0 ? q.groups[0].selected_area : 0.0;
  double variable = 0.0, constant = 0.0;
  for (int i = 0; i < n; ++i) {
    Bewehrungsgruppe& g = q.groups[i];
    g.area = g.selected_area;
    g.area_factor = Round_Value(first, 7) > 0.0 ? g.selected_area / first : 0.0;
    g.second_area = g.selected_area;
    (g.variable ? variable : constant) += g.selected_area;
  }
  Init_Bewehrungszustand(&data->zustand, variable, constant);
  return variable;
}

int Init_Iteration_Start_Values() {
  double total = 0.0;
  for (Abschnitt* a = First_Abschnitt(); a; a = a->next) total += Init_Abschnitt_Start_Values(Get_Abschnitt_Data(a));
  return total >= 1e-8 ? 1 : 0;
}
