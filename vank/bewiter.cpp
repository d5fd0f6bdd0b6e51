/*
 * Runs the calculation pass after pass, raising the variable reinforcement of the pile's sections
 * until a pass asks for no more or the step limit ends it. Run_Reinforcement_Iteration drives
 * this: it takes over the chosen areas, clears the results of the last pass, picks accuracy and
 * collectives, calls the given run function and lets Compute_Reinforcement_Increase turn its
 * results into an increase per section. That increase goes into the group areas at once and into
 * the section state when the next pass starts. Switches, collective entries, pass counters and
 * services sit in one module object shared by all functions here.
 */
#include "vank/bewiter.h"

#include <algorithm>
#include <cstdio>

#include "bexacalc/grbinit.h"
#include "bexalib/system0.h"
#include "itools/ombu.h"
#include "itools/rounding.h"
#include "vank/bewahl.h"
#include "vank/vankbeam.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "vank/lk2auswahl.h"
#include "vank/stbnwpkt.h"

namespace {

// The module's whole state in one object, so that a reset is a single assignment of a fresh value.
struct BewiterModule {
  Bewehrungsiteration_State state{};
  // Linear, nonlinear, verifications, at instability, factor iteration.
  int switches[5] = {1, 1, 1, 1, 0};
  int test_messages = 1;
  void (*abort)() = nullptr;
  // Services supplied from outside. Each pointer may be null and is tested before use, so the
  // iteration also works with some or none of them set.
  Bewiter_Dienste dienste{};
};
// A function-local static is built on first use, so the reset registration and other static
// initialisers can reach it in whatever order they run.
BewiterModule& Module() {
  static BewiterModule m;
  return m;
}
// The constant exists for its initialiser, which registers the reset when the program starts.
const int kBewiterReset = Register_State_Reset(&Reset_Bewiter);

}  // namespace

// The settings are not held in the module, so Reset_Bewiter itself leaves them as they are.
Bewehrungsiteration_Settings& Bewiter_Settings() { return *Current_Iteration_Settings(); }
Bewehrungsiteration_State& Bewiter_State() { return Module().state; }
// Drops the abort hook and the services along with the state, so both must be set again
// afterwards.
void Reset_Bewiter() { Module() = BewiterModule{}; }

// Clears an entry but carries its two kept values over. The iteration uses this from the second
// pass on, so that they survive from pass to pass.
void Init_LK2INFO_Entry(LK2INFO* entry) {
  if (!entry) return;
  const double kept[2] = {entry->kept[0], entry->kept[1]};
  *entry = LK2INFO{};
  entry->kept[0] = kept[0], entry->kept[1] = kept[1];
}

// Clears the kept values too, as the first pass needs, because nothing from an earlier calculation
// may carry over.
void Init_LK2INFO_Entry_Full(LK2INFO* entry) {
  if (entry) *entry = LK2INFO{};
}

void Init_Factor_Pair(Factor_Pair* record) {
  if (record) *record = Factor_Pair{{0, 0, 0, 0}, 1.0, 0};
}

// With an unchanged count the entries keep their kept values; any other count replaces the list
// and loses them. Every collective counts as computed afterwards, and a negative n gives an empty
// list.
void Init_LK2INFO(int n) {
  Bewehrungsiteration_State& s = Bewiter_State();
  const size_t count = static_cast<size_t>(std::max(n, 0));
  if (s.entries.size() == count) {
    for (LK2INFO& e : s.entries) Init_LK2INFO_Entry(&e);
  } else {
    s.entries.assign(count, LK2INFO{});
  }
  s.computed.assign(count, 1);
}

// Returns -1 without entries, without the index service or for a negative index. An index past the
// end means that the list and the collectives no longer match, so the abort hook runs if one is
// set; if that hook returns, the result is still -1.
int Find_LK2INFO_Index(const Lastkollektiv* collective) {
  const std::vector<LK2INFO>& e = Bewiter_State().entries;
  const Bewiter_Dienste& d = Module().dienste;
  if (e.empty() || !d.collective_index) return -1;
  const int i = d.collective_index(collective);
  if (i < static_cast<int>(e.size())) return i < 0 ? -1 : i;
  if (Module().abort) {
    PrintMessage("Fehler bei Ermittlung des Indices fuer LK2INFO -> Programmabbruch!");
    Module().abort();
  }
  return -1;
}

// An entry counts only if it is set and its collective is selected, so a pass over part of the
// collectives is not complete. An empty list is complete.
int Check_LK2INFO_Complete() {
  const std::vector<LK2INFO>& e = Bewiter_State().entries;
  for (size_t i = 0; i < e.size(); ++i)
    if (!e[i].set || !Is_LK_Selected(static_cast<int>(i))) return 0;
  return 1;
}

// The mark lasts until the next Init_LK2INFO, which sets all flags back to 1. An index outside the
// list is ignored.
void Skip_Lastkollektiv(int index) {
  std::vector<int>& c = Bewiter_State().computed;
  if (index >= 0 && index < static_cast<int>(c.size())) c[index] = 0;
}

int Is_Lastkollektiv_Computed(int index) {
  const std::vector<int>& c = Bewiter_State().computed;
  return index >= 0 && index < static_cast<int>(c.size()) ? c[index] : 0;
}

namespace {

int Bewiter_Message(int lists, int colour, const char* text) {
  const Bewiter_Dienste& d = Module().dienste;
  return d.message ? d.message(lists, colour, text) : 0;
}

// The value is stored before the message flag is looked at, so silent switching works the same.
// The stored and the shown value are separate because Set_Linear_Switch may store something other
// than what was asked for.
void Bewiter_Switch_Set(Bewiter_Switch which, int on, const char* name, int shown) {
  Module().switches[which] = on;
  if (!Module().test_messages) return;
  char text[128];
  std::snprintf(text, sizeof text, "TEST MSG: %s: %s", name, shown ? "TRUE" : "FALSE");
  Bewiter_Message(1, 0, text);
}

int Bewiter_Detail_Points() {
  const Bewiter_Dienste& d = Module().dienste;
  return d.detail_points ? d.detail_points() : 0;
}

}  // namespace

void Set_Factor_Iteration_Switch(int on) {
  Bewiter_Switch_Set(kIterationBewFaktor, on, "Iteration des Bew. Faktors", on);
}
int Get_Factor_Iteration_Switch() { return Module().switches[kIterationBewFaktor]; }
void Set_Nachweis_Switch(int on) { Bewiter_Switch_Set(kBerechnungNachweise, on, "Berechnung der Nachweise", on); }
int Get_Nachweis_Switch() { return Module().switches[kBerechnungNachweise]; }
void Set_Instability_Switch(int on) {
  Bewiter_Switch_Set(kNachweiseBeiInstabilitaet, on, "Berechnung der Nachweise bei Instabilität", on);
}
int Get_Instability_Switch() { return Module().switches[kNachweiseBeiInstabilitaet]; }
// Detail points force the linear calculation on whatever the caller asks, while the message still
// shows the requested value.
void Set_Linear_Switch(int on) {
  Bewiter_Switch_Set(kLineareBerechnung, Bewiter_Detail_Points() > 0 ? 1 : on, "lineare Berechnung", on);
}
// Pass 0 reports the linear calculation as on even if the switch is off; the switch counts from
// pass 1.
int Get_Linear_Switch() {
  return Module().state.pass == 0 || Module().switches[kLineareBerechnung] ? 1 : 0;
}
void Set_Nonlinear_Switch(int on) {
  Bewiter_Switch_Set(kNichtlineareBerechnung, on, "nichtlin. Berechnung", on);
}
int Get_Nonlinear_Switch() { return Module().switches[kNichtlineareBerechnung]; }
void Set_Test_Messages(int on) { Module().test_messages = on; }
int Test_Messages() { return Module().test_messages; }

// Goes through the single setters, so the rule for detail points holds here as well, and reduces
// any nonzero value to 1.
void Set_Bewiter_Switch(Bewiter_Switch which, int on) {
  switch (which) {
    case kLineareBerechnung: Set_Linear_Switch(on ? 1 : 0); break;
    case kNichtlineareBerechnung: Set_Nonlinear_Switch(on ? 1 : 0); break;
    case kBerechnungNachweise: Set_Nachweis_Switch(on ? 1 : 0); break;
    case kNachweiseBeiInstabilitaet: Set_Instability_Switch(on ? 1 : 0); break;
    case kIterationBewFaktor: Set_Factor_Iteration_Switch(on ? 1 : 0); break;
  }
}
int Is_Lineare_Berechnung() { return Get_Linear_Switch(); }
int Is_Nichtlineare_Berechnung() { return Get_Nonlinear_Switch(); }
int Is_Berechnung_Nachweise() { return Get_Nachweis_Switch(); }
int Is_Nachweise_Bei_Instabilitaet() { return Get_Instability_Switch(); }
int Is_Iteration_Bew_Faktor() { return Get_Factor_Iteration_Switch(); }
// The debug output is the test-message flag, which every iteration clears
// at its start.
int Calc_Debug_Output() { return Test_Messages(); }

int Is_Zustand2_Nachweistyp(int kind) {
  switch (kind) {
    case 7: case 8: case 37: case 38: case 47: case 48: case 67: case 68: case 72: case 82:
      return 1;
    default:
      return 0;
  }
}

// Only ever lowers the iteration count: a limit of 15 turns 40 into 15 but leaves 10 alone. The
// tolerances are multiplied, so a factor of 10 makes 0.001 into 0.01.
void Relax_Iteration_Options(Grb_Iteration_Options* options, int limit, double f1, double f2) {
  if (!options) return;
  options->max_iterations = std::min(limit, options->max_iterations);
  for (double& t : options->tol_displacement) t *= f1;
  for (double& t : options->tol_force) t *= f2;
}

// Works on the engine's current options, so two calls in a row multiply the tolerances twice. The
// iteration therefore restores the saved options after each run.
void Scale_Nonlinear_Limits(int n, double a, double b) {
  Grb_Iteration_Options o{};
  Grb_Get_Iteration_Options(&o);
  Relax_Iteration_Options(&o, n, a, b);
  Grb_Set_Iteration_Options(&o);
}

void Set_LK2INFO_Abort_Hook(void (*abort)()) { Module().abort = abort; }

// Takes the selected areas over as the areas to calculate with and returns the variable part. The
// factors refer to the first group: selected areas of 4 and 6 give 1.0 and 1.5. If the first area
// rounds to zero, all factors become 0 instead of dividing by it.
double Init_Abschnitt_Start_Values(AbschnittData* data) {
  if (!data) return 0.0;
  AbschnittQuerschnitt& q = data->querschnitt;
  // The count is held within the array, so a negative or too large group_count cannot lead outside
  // it.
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

// Returns 1 only if the sections together hold some variable reinforcement. Increases are shared
// out in proportion to existing areas, so with nothing variable there is nothing to iterate on.
int Init_Iteration_Start_Values() {
  double total = 0.0;
  for (Abschnitt* a = First_Abschnitt(); a; a = a->next) total += Init_Abschnitt_Start_Values(Get_Abschnitt_Data(a));
  return total >= 1e-8 ? 1 : 0;
}

void Set_Bewiter_Dienste(const Bewiter_Dienste& dienste) { Module().dienste = dienste; }
const Bewiter_Dienste& Get_Bewiter_Dienste() { return Module().dienste; }

// Takes the mean if it exceeds the present area, else the maximum. With mean 12 and maximum 15, a
// present area of 10 gives 12 and one of 13 gives 15. Bewiter_Close applies the same rule to
// as2b_erf.
double Limit_Required_Reinforcement(double current, double mean, double maximum) {
  return Round_Value(mean - current, 7) > 0.0 ? mean : maximum;
}

// Empties the message entries of all sections and fits both arrays to the current number of
// verifications. With keep_saved the saved entries that still fit keep their contents. Texts are
// released before the arrays shrink or go, since their pointers would be lost with the entries.
void Reset_Section_Entries(int keep_saved) {
  const Bewiter_Dienste& d = Module().dienste;
  for (Abschnitt* a = First_Abschnitt(); a; a = a->next) {
    AbschnittData* data = Get_Abschnitt_Data(a);
    if (!data) continue;
    const int old = data->message_count;
    for (int i = 0; i < old; ++i) {
      if (data->messages) Free_Punktmeldungen_Texte(&data->messages[i]);
      if (!keep_saved && data->saved_messages) Free_Punktmeldungen_Texte(&data->saved_messages[i]);
    }
    // Without the tree's count the entries the drivers made stay.
    const int n = d.verification_count ? std::max(d.verification_count(), 0) : old;
    if (n == 0) {
      if (keep_saved && data->saved_messages)
        for (int i = 0; i < old; ++i) Free_Punktmeldungen_Texte(&data->saved_messages[i]);
      Tool_Free(&data->messages);
      Tool_Free(&data->saved_messages);
      data->message_count = 0;
      continue;
    }
    // Saved entries beyond the new count are about to be cut off, so their texts must go first.
    if (keep_saved && data->saved_messages)
      for (int i = n; i < old; ++i) Free_Punktmeldungen_Texte(&data->saved_messages[i]);
    const long bytes = static_cast<long>(sizeof(Punktmeldungen)) * n;
    auto* current = static_cast<Punktmeldungen*>(Tool_Realloc(data->messages, bytes, 0));
    auto* saved = static_cast<Punktmeldungen*>(Tool_Realloc(data->saved_messages, bytes, 0));
    if (!current || !saved) {
      // Nothing half-sized stays behind.
      if (current) data->messages = current;
      if (saved) data->saved_messages = saved;
      continue;
    }
    data->messages = current;
    data->saved_messages = saved;
    for (int i = 0; i < n; ++i) {
      Init_Punktmeldungen(&data->messages[i]);
      // Entries from the old count upwards are new memory without valid contents and need
      // initialising even when the saved ones are kept.
      if (!keep_saved || i >= old) Init_Punktmeldungen(&data->saved_messages[i]);
    }
    data->message_count = n;
  }
}

namespace {

struct Bewiter_Abschnitt {
  Abschnitt* section;
  AbschnittData* data;
};

// Collects the sections that have data, in list order. The result holds plain pointers, so the
// section list must not be rebuilt while it is in use; the iteration keeps one such list for all
// its passes.
std::vector<Bewiter_Abschnitt> Bewiter_Abschnitte() {
  std::vector<Bewiter_Abschnitt> out;
  for (Abschnitt* a = First_Abschnitt(); a; a = a->next)
    if (AbschnittData* data = Get_Abschnitt_Data(a)) out.push_back({a, data});
  return out;
}

// Closes a section's trapezoidal sums at its change.
void Bewiter_Close(Abschnitt* a, double& sum_req, double& sum_inv) {
  AbschnittData* data = a ? Get_Abschnitt_Data(a) : nullptr;
  if (data && a->length > 0.0) {
    Bewehrungszustand& z = data->zustand;
    z.as_req_mean = sum_req / a->length;
    z.as2b_erf = Round_Value(z.as_req_mean - z.as_vor, 7) > 0.0 ? z.as_req_mean : z.as_req_max;
    z.inv_safety_mean = sum_inv / a->length;
  }
  sum_req = sum_inv = 0.0;
}

// A group's share of a section value: proportional for a positive value,
// else the value itself (a marker) less the constant part.
double Bewiter_Share(double u, double value, double constant) {
  return value > 0.0 ? u * (value - constant) : value - constant;
}

}  // namespace

// Needs the results of a finished run: the result points and the collective entries. It writes
// targets and increases to the sections and shares to the groups, but leaves the group areas
// alone; Bewiter_Distribute changes those. Returns 2 if more reinforcement is needed, else 0.
int Compute_Reinforcement_Increase() {
  Bewehrungsiteration_State& it = Module().state;
  IterationSettings& st = *Current_Iteration_Settings();
  const Bewiter_Dienste& d = Module().dienste;
  const std::vector<Bewiter_Abschnitt> sections = Bewiter_Abschnitte();
  bool increase = false, system = false;

  // 1. The result points, along the member.
  if (Result_Point_Table_Valid()) {
    const int n = Count_Result_Points();
    double sum_req = 0.0, sum_inv = 0.0;
    Abschnitt* previous = nullptr;
    double previous_x = 0.0;
    bool first = true;
    int last_with_section = -1;
    // The last point that counts has no following interval. Knowing it beforehand spares the
    // search for a next point there.
    for (int k = 0; k < n; ++k)
      if (Get_Result_Point(k)->section && Get_Abschnitt_Data(Get_Result_Point(k)->section)) last_with_section = k;
    for (int k = 0; k < n; ++k) {
      const Stb_Ergebnispunkt& p = *Get_Result_Point(k);
      AbschnittData* data = p.section ? Get_Abschnitt_Data(p.section) : nullptr;
      if (!data) continue;
      Bewehrungszustand& z = data->zustand;
      z.as_req_max = std::max(z.as_req_max, p.as_req);
      // A safety of 0.8 gives 1.25. One that rounds to zero or is negative gives 999 instead of a
      // division by zero, so it still ranks as the worst.
      const double inv = Round_Value(p.safety_min, 3) > 0.0 ? 1.0 / p.safety_min : 999.0;
      z.inv_safety_max = std::max(z.inv_safety_max, inv);
      // This marks the section but does not by itself ask for another pass; of the checks at the
      // points only the one against as_req sets increase.
      if (Round_Value(z.as_vor - p.as1b, 7) < 0.0) z.q_versagen = z.needs_increase = 1;
      if (Round_Value(z.as_vor - p.as_req, 7) < 0.0) {
        z.as_short = z.needs_increase = 1;
        increase = true;
      }
      if (Round_Value(p.das1, 7) > 0.0) z.as_extra = z.needs_increase = 1;
      // The sums are shared between sections, so the finished one must be closed before the first
      // point of the next is added.
      if (previous && previous != p.section) Bewiter_Close(previous, sum_req, sum_inv);
      double dx_next = 0.0;
      // Points without a section or its data are skipped, so the interval reaches to the next
      // point that counts.
      for (int j = k + 1; j < n && k != last_with_section; ++j) {
        const Stb_Ergebnispunkt& q = *Get_Result_Point(j);
        if (q.section && Get_Abschnitt_Data(q.section)) {
          dx_next = q.x - p.x;
          break;
        }
      }
      const double dx_prev = first ? 0.0 : p.x - previous_x;
      // Each point carries half of the interval on either side, which adds up to the trapezoidal
      // rule. Points at 0, 1 and 3 with 4, 6 and 8 give 4 * 0.5 + 6 * 1.5 + 8 * 1 = 19.
      sum_req += p.as_req * (dx_prev + dx_next) / 2.0;
      sum_inv += p.inv_safety * (dx_prev + dx_next) / 2.0;
      previous = p.section;
      previous_x = p.x;
      first = false;
    }
    if (previous) Bewiter_Close(previous, sum_req, sum_inv);
  }

  // 2. Collectives that need more reinforcement in the pile's section.
  Abschnitt* pile = d.pile_section ? d.pile_section() : nullptr;
  // Without a pile section from the service the first section with data stands in.
  if (!pile)
    for (const Bewiter_Abschnitt& s : sections) {
      pile = s.section;
      break;
    }
  for (const LK2INFO& e : it.entries) {
    AbschnittData* data = pile ? Get_Abschnitt_Data(pile) : nullptr;
    if (!data || Round_Value(e.bedding_factor - 1.0, 3) <= 0.0) continue;
    Bewehrungszustand& z = data->zustand;
    z.needs_increase = 1;
    // The factor applies to the whole present area: 1.2 on 10 asks for 12. Taking the maximum lets
    // the most demanding collective decide.
    z.as2k_erf = std::max({e.bedding_factor * z.as_vor, z.as2k_erf, 0.0});
    increase = system = true;
  }
  // 3. Collectives under which the system needs more or is unstable.
  for (const LK2INFO& e : it.entries) {
    if (Round_Value(e.solution_factor - 1.0, 3) > 0.0) {
      for (const Bewiter_Abschnitt& s : sections) {
        Bewehrungszustand& z = s.data->zustand;
        z.needs_increase = 1;
        // Only the variable part is scaled, since the constant part cannot grow. With a factor of
        // 1.1, a multiplier of 1.0, 20 variable and 5 constant the section needs 27.
        z.as2k_erf = std::max({e.solution_factor * st.fak_z2_mult * z.as_var + z.as_const, z.as2k_erf, 0.0});
      }
      increase = system = true;
    } else if (e.unstable) {
      for (const Bewiter_Abschnitt& s : sections) {
        Bewehrungszustand& z = s.data->zustand;
        z.needs_increase = 1;
        // An unstable collective gives no factor, so the step is held between 1 and 5 percent of
        // the variable part. With 20 variable and 5 constant the bounds are 25.2 and 26, and an
        // as2b_erf of 30 yields 26. A larger demand from another collective stays.
        z.as2k_erf = std::max(std::min(std::max({1.01 * z.as_var + z.as_const, z.as2b_erf, 0.0}),
                                       std::max(1.05 * z.as_var + z.as_const, 0.0)),
                              z.as2k_erf);
      }
      increase = system = true;
    }
  }
  // 4./5. The collective-level increase shared out by the sections' mean
  // utilisation, at most twice per iteration.
  Set_Instability_Switch(0);
  if (sections.size() >= 2 && system) {
    // Pass 0 must clear the counter before it is used, as the state outlives a single iteration.
    if (it.pass == 0) it.instability_rounds = 0;
    if (it.pass == 0 || it.instability_rounds <= 1) {
      double largest = 0.0;
      for (const Bewiter_Abschnitt& s : sections) largest = std::max(largest, s.data->zustand.inv_safety_mean);
      if (Round_Value(largest, 3) > 0.0)
        for (const Bewiter_Abschnitt& s : sections) {
          Bewehrungszustand& z = s.data->zustand;
          // The most used section keeps its full demand and the others get less: with means of 0.9
          // and 0.6 a common demand of 30 becomes 30 and 20.
          z.as2k_erf = z.inv_safety_mean * z.as2k_erf / largest;
        }
      // Only the first such round switches the verifications at instability on; otherwise they
      // stay off as set above.
      if (++it.instability_rounds == 1) Set_Instability_Switch(1);
    }
  }
  // 6./7. Target and chosen increase per section.
  it.linear_required = 0.0;
  for (const Bewiter_Abschnitt& s : sections) {
    Bewehrungszustand& z = s.data->zustand;
    if (!increase) {
      z.as_target = 0.0;
      z.das_gew = 0.0;
      continue;
    }
    if (system) {
      z.as_target = std::max(0.0, z.as2k_erf);
    } else {
      // Present area R, mean M and maximum X of the requirement. If R is below 80 percent of M the
      // target jumps to M: 10 against 13 gives 13. Otherwise f places it between mean and maximum:
      // R = 10, M = 11, X = 15, f = 0.5 gives 13. The target is at least 1.01 * R so that each
      // step makes progress, but not above X.
      const double R = z.as_vor, M = z.as_req_mean, X = z.as_req_max, f = st.acc_current;
      if (0.8 * M > R) {
        z.as_target = std::max(0.0, M);
      } else {
        const double e = M > R ? M + f * (X - M) : R < X ? R + f * (X - R) : 0.0;
        z.as_target = std::max(0.0, std::min(std::max(1.01 * R, e), X));
      }
      // The factor moves on with every section handled here, not once per pass, so the order of
      // the sections matters. It stops at 1, where the target is the maximum itself.
      st.acc_current = std::min(1.0, f + st.acc_step);
    }
    z.das_min = 0.0;
    z.das_max = 9.999999;
    if (z.needs_increase) {
      // A target below the present area gives no increase; reinforcement is not taken away here.
      z.das_res_erf = std::max(0.0, z.as_target - z.as_vor);
      z.das_gew = std::min(z.das_res_erf, z.das_max);
    } else {
      z.das_res_erf = 0.0;
      z.das_gew = 0.0;
    }
    it.linear_required = std::max(it.linear_required, z.das1_erf);
  }
  // 9. The groups' shares.
  for (const Bewiter_Abschnitt& s : sections) {
    Bewehrungszustand& z = s.data->zustand;
    AbschnittQuerschnitt& q = s.data->querschnitt;
    z.as_target = 0.0;
    const int groups = std::clamp(q.group_count, 0, kMostGroups);
    for (int i = 0; i < groups; ++i) {
      Bewehrungsgruppe& g = q.groups[i];
      double* r = g.result;  // as_nxt, dAs min/max share, as_req, as1b, das1, as2b, as2k shares
      if (g.variable && z.as_var > 0.0) {
        const double u = g.area / z.as_var;
        r[4] = Bewiter_Share(u, z.as1b_erf, z.as_const);
        r[5] = z.das1_erf > 0.0 ? u * z.das1_erf : z.das1_erf;
        double v = r[4];
        // If the group needs an addition, its present area plus that addition counts when it is
        // more than the first-order share.
        if (Round_Value(r[5], 7) > 0.0) v = std::max(v, g.area + r[5]);
        r[6] = Bewiter_Share(u, z.as2b_erf, z.as_const);
        r[7] = Bewiter_Share(u, z.as2k_erf, z.as_const);
        r[3] = std::max({v, r[6], r[7]});
        r[1] = z.das_min > 0.0 ? u * z.das_min : z.das_min;
        r[2] = z.das_max > 0.0 ? u * z.das_max : z.das_max;
        // A group with 6 of 20 variable and an increase of 2 gets 0.3 * 22 = 6.6, the same as
        // Bewiter_Distribute arrives at.
        r[0] = u * (z.as_var + z.das_gew);
      } else {
        for (int j = 1; j < 8; ++j) r[j] = -2.0;
        r[0] = g.selected_area;
      }
      z.as_target += r[3];
    }
  }
  return increase ? 2 : 0;
}

namespace {

// A full pass works with the engine's own limits unless the settings ask for coarse work. The
// other kinds relax the limits, and kReducedSpacing also widens the spacing of the result points.
enum class Bewiter_Pass { kFull, kReduced, kReducedSpacing };

// Without the service the present number of entries counts, so Init_LK2INFO then keeps its list at
// the same size.
int Bewiter_Collectives() {
  const Bewiter_Dienste& d = Module().dienste;
  return d.collective_count ? d.collective_count() : static_cast<int>(Module().state.entries.size());
}

bool Bewiter_All_Selected() {
  const int n = Bewiter_Collectives();
  for (int i = 0; i < n; ++i)
    if (!Is_LK_Selected(i)) return false;
  return true;
}

// Which kind of pass k is (mode 1); the selection of its collectives.
Bewiter_Pass Bewiter_Choose_Pass(int k, bool checking, int unstable_before) {
  Bewehrungsiteration_State& it = Module().state;
  const IterationSettings& st = *Current_Iteration_Settings();
  const Bewiter_Dienste& d = Module().dienste;
  auto full = [&] {
    Release_LK_Selection();
    it.reduced_pass_active = 0;
    return Bewiter_Pass::kFull;
  };
  // From the step limit on every pass is full, so the iteration does not end on a coarse result.
  if (k >= st.max_steps) return full();
  if (k == 0) {
    // Without a ranking of the collectives the first pass takes them all.
    if (Bewiter_Collectives() < 4 || !d.rank_by_load) return full();
    Mark_No_LK_Compute();
    d.rank_by_load();
    it.reduced_pass_active = 1;
    return Bewiter_Pass::kReducedSpacing;
  }
  // A first pass that found enough reinforcement is confirmed at once with all collectives and
  // full accuracy.
  if (k == 1 && checking) return full();
  if (it.reduced_pass_active == 0 || unstable_before < 1) {
    // Unstable collectives come first and are calculated without verifications; failed ones are
    // taken only if none is unstable. If neither kind exists, all are calculated in full.
    if (Select_Unstable_Lastkollektive()) {
      Set_Nachweis_Switch(0);
    } else if (!Select_Failed_Lastkollektive()) {
      return full();
    }
    it.reduced_pass_active = 1;
    return Bewiter_Pass::kReducedSpacing;
  }
  // Reached when the previous pass was a reduced one and counted something as not held. All
  // collectives are calculated again without factor iteration; five or fewer get a full pass, more
  // a coarse one.
  const int n = Bewiter_Collectives();
  Release_LK_Selection();
  Set_Factor_Iteration_Switch(0);
  it.reduced_pass_active = 0;
  return n < 6 ? Bewiter_Pass::kFull : Bewiter_Pass::kReducedSpacing;
}

// At most 15 iterations with tenfold tolerances. It builds on the current limits and so may run
// only once between two restores.
void Bewiter_Reduce() { Scale_Nonlinear_Limits(15, 10.0, 10.0); }

// Puts the engine's limits and the result spacing back as they were.
struct Bewiter_Limits_Guard {
  Grb_Iteration_Options limits{};
  double spacing = 0.0;
  Bewiter_Limits_Guard() {
    Grb_Get_Iteration_Options(&limits);
    if (const double* s = Module().dienste.result_spacing) spacing = *s;
  }
  void Restore() {
    Grb_Set_Iteration_Options(&limits);
    if (double* s = Module().dienste.result_spacing) *s = spacing;
  }
  ~Bewiter_Limits_Guard() {
    Restore();
    ++Module().state.run_counter;
  }
};

// Adds the increase to the present area itself, so it must be printed before the step is applied
// to the sections.
void Bewiter_Increase_Table(const std::vector<Bewiter_Abschnitt>& sections) {
  char text[128];
  if (sections.size() == 1) {
    Bewiter_Message(1, 0, "    \243As     As,cal");
    const Bewehrungszustand& z = sections[0].data->zustand;
    std::snprintf(text, sizeof text, "%8.2f  %8.2f", z.das_gew * 1e4, (z.as_vor + z.das_gew) * 1e4);
    Bewiter_Message(1, 0, text);
    return;
  }
  Bewiter_Message(1, 0, "Abschnitt   \243As     As,cal");
  for (const Bewiter_Abschnitt& s : sections) {
    const Bewehrungszustand& z = s.data->zustand;
    std::snprintf(text, sizeof text, "%5d   %8.2f  %8.2f", s.section->number, z.das_gew * 1e4,
                  (z.as_vor + z.das_gew) * 1e4);
    Bewiter_Message(1, 0, text);
  }
}

// The increase spread over a section's variable groups by their areas. A
// section whose variable groups hold nothing receives nothing.
void Bewiter_Distribute(const std::vector<Bewiter_Abschnitt>& sections) {
  for (const Bewiter_Abschnitt& s : sections) {
    Bewehrungszustand& z = s.data->zustand;
    AbschnittQuerschnitt& q = s.data->querschnitt;
    if (!z.needs_increase || q.group_count < 1 || z.as_vor <= 0.0 || z.as_var <= 0.0) continue;
    const int groups = std::min(q.group_count, kMostGroups);
    for (int i = 0; i < groups; ++i) {
      Bewehrungsgruppe& g = q.groups[i];
      // An increase of 2 on groups of 5 and 15 adds 0.5 and 1.5. as_var stays unchanged in the
      // loop, so the shares do not depend on the order of the groups.
      if (g.variable) g.area += z.das_gew * g.area / z.as_var;
    }
  }
}

// Without reinforcement a cracked section carries no tension: a pile pulled
// by a state II collective then has no axial stiffness, and the multiplying
// increases of the iteration never lift an area of 0. A section whose
// variable reinforcement stays below its first-order requirement (the
// design run in the same pass) starts from that requirement, shared over
// its variable groups by their areas, or evenly while they hold none.
// Whether some section was raised.
bool Bewiter_Start_From_First_Order(const std::vector<Bewiter_Abschnitt>& sections) {
  bool raised = false;
  for (const Bewiter_Abschnitt& s : sections) {
    Bewehrungszustand& z = s.data->zustand;
    AbschnittQuerschnitt& q = s.data->querschnitt;
    // Cleared for all sections, including those skipped below, because the next pass applies
    // das_gew to each of them and an old increase must not count again.
    z.das_gew = 0.0;
    const int groups = std::clamp(q.group_count, 0, kMostGroups);
    int variable = 0;
    for (int i = 0; i < groups; ++i) variable += q.groups[i].variable ? 1 : 0;
    const double missing = z.as1b_erf - z.as_const - z.as_var;
    if (variable == 0 || !(z.as1b_erf > 0.0) || Round_Value(missing, 7) <= 0.0) continue;
    z.das_gew = missing;
    z.needs_increase = 1;
    for (int i = 0; i < groups; ++i) {
      Bewehrungsgruppe& g = q.groups[i];
      // With 12 required, 2 constant and groups of 1 and 3, the missing 6 is added as 1.5 and 4.5.
      // If both groups are empty, each gets half of the missing 10.
      if (g.variable) g.area += z.as_var > 0.0 ? missing * g.area / z.as_var : missing / variable;
    }
    raised = true;
  }
  return raised;
}

}  // namespace

// Returns the result of the last run, or 0 if the run fails, a section exceeds its maximum
// reinforcement or the system stays displaceable. With mode 0 there is a single full pass that
// only evaluates the increase.
int Run_Reinforcement_Iteration(int (*run)(int, int), int mode) {
  Bewehrungsiteration_State& it = Module().state;
  IterationSettings& st = *Current_Iteration_Settings();
  const Bewiter_Dienste& d = Module().dienste;
  Set_Test_Messages(0);
  // Without variable reinforcement the mode falls back to 0, as there is nothing to raise.
  const int iterate = Init_Iteration_Start_Values() ? mode : 0;
  it.mode = iterate;
  Init_LK2INFO(Bewiter_Collectives());
  std::vector<Bewiter_Abschnitt> sections = Bewiter_Abschnitte();
  Set_Instability_Switch(sections.size() == 1 ? 0 : 1);
  Release_LK_Selection();
  Bewiter_Limits_Guard guard;
  st.acc_current = st.acc_start;
  it.pass = 0;
  int linear_first = 1, increases = 0;
  bool adapted = false, intro = true, another = true, first_order_start = false;
  int result = 0;
  char text[256];
  while (another) {
    another = false;
    const int k = it.pass;
    // This and not_held belong to the previous pass and must be read before both are cleared
    // below.
    const bool checking = it.proposal_check != 0;
    const int unstable_before = it.not_held;
    if (k >= 1) {
      if (adapted) {
        std::snprintf(text, sizeof text, "%d.Rechengang: gewählte Bewehrung wird angepasst und System nochmal berechnet", k);
      } else if (checking) {
        std::snprintf(text, sizeof text, "%d.Rechengang: prüfen, ob ermittelte Bewehrung aussreichend", k);
        intro = false;
      } else {
        if (intro) {
          Bewiter_Message(1, 3, "Gewählte Bewehrung reicht nicht aus!");
          Bewiter_Message(1, 3, "Start der iterativen Berechnung zur Ermittlung eines Bewehrungsvorschlages:");
          intro = false;
        }
        std::snprintf(text, sizeof text, "%d.Rechengang: neue Berechnung mit erhöhter Bewehrung", k);
      }
      Bewiter_Message(1, 3, text);
      if (!adapted) Bewiter_Increase_Table(sections);
      // Here the increase found by the previous pass enters the section state; the group areas
      // already contain it.
      for (const Bewiter_Abschnitt& s : sections) Apply_Bewehrungsschritt(&s.data->zustand);
    }
    // The largest admissible reinforcement of every section.
    for (const Bewiter_Abschnitt& s : sections) {
      Bewehrungszustand& z = s.data->zustand;
      // The smaller of the two end areas decides: a ratio of 0.09 with areas of 0.8 and 0.5 allows
      // 0.045. The check follows the increase, so a section that is too full ends the iteration
      // before another run.
      z.as_maxmue = st.rho_max * std::min(Get_Abschnitt_Flaeche_At(s.data, 0.0), Get_Abschnitt_Flaeche_At(s.data, 1.0));
      if (Round_Value(z.as_vor - z.as_maxmue, 7) > 0.0) {
        Bewiter_Message(3, 1, "Maximaler Bewehrungsgrad überschritten!");
        Bewiter_Message(3, 2, "Abbruch der Berechnung !!!");
        return 0;
      }
    }
    // The pass starts clean.
    Invalidate_Result_Point_Table();
    it.system_displaceable = it.run_flags[0] = it.run_flags[1] = 0;
    it.not_held = it.proposal_check = it.unstable = 0;
    it.max_factor = 1.0;
    // The pass number serves as keep_saved: pass 0 drops the saved messages, later passes keep
    // those stored from pass 0.
    Reset_Section_Entries(k);
    it.entry_counter = 0;
    if (d.clear_messages) d.clear_messages();
    for (LK2INFO& e : it.entries) {
      if (k >= 1)
        Init_LK2INFO_Entry(&e);
      else
        Init_LK2INFO_Entry_Full(&e);
    }
    // The switches go back on before the pass is chosen, because that choice may turn the factor
    // iteration or the verifications off for this pass.
    Set_Factor_Iteration_Switch(1);
    Set_Nachweis_Switch(1);
    Set_Linear_Switch(1);
    Stb_Punkt_Umgebung& u = Stb_Punkt_Umgebung_State();
    u.counters[0] = it.run_counter;
    u.counters[1] = k;
    // The accuracy of the pass.
    Bewiter_Pass kind = iterate ? Bewiter_Choose_Pass(k, checking, unstable_before) : Bewiter_Pass::kFull;
    if (kind == Bewiter_Pass::kFull && st.ungenau) {
      Bewiter_Reduce();
    } else if (kind == Bewiter_Pass::kFull) {
      // The linear calculation runs in the first accurate full pass and again only if the last
      // evaluation left a linear requirement.
      if (linear_first == 0 && Round_Value(it.linear_required, 7) != 0.0) linear_first = 1;
      Set_Linear_Switch(linear_first);
      linear_first = 0;
    } else {
      Bewiter_Reduce();
      if (kind == Bewiter_Pass::kReducedSpacing) {
        if (double* spacing = d.result_spacing)
          *spacing = std::max(0.3, std::min(10.0 * *spacing, Sum_Abschnitt_Laengen() / 10.0));
        if (k >= 1) Set_Linear_Switch(0);
      }
    }
    result = run ? run(0, 0) : 0;
    // Comes before every exit and the next pass, so each pass widens the original values.
    guard.Restore();
    if (result == 0) return 0;
    for (const Bewiter_Abschnitt& s : sections)
      if (s.data->zustand.lin_error) Bewiter_Message(3, 2, "Fehler bei den linearen Nachweisen.");
    if (it.system_displaceable) {
      // The start from the first-order requirement is tried once. If the system is still
      // displaceable afterwards, or no section could be raised, the supports are reported.
      if (!iterate || first_order_start || !Bewiter_Start_From_First_Order(sections)) {
        Bewiter_Message(3, 3, "Das System ist verschieblich!");
        Bewiter_Message(3, 3, "Überprüfen sie die Lagerbedingungen.");
        return 0;
      }
      first_order_start = true;
      ++increases;
      another = true;
    } else if (!iterate) {
      Compute_Reinforcement_Increase();
    } else {
      // Assumes that the reinforcement suffices and is taken back if an increase is found. The
      // next pass reads it to choose its accuracy and its message.
      it.proposal_check = 1;
      if (Compute_Reinforcement_Increase() == 2) {
        it.proposal_check = 0;
        // After the bars have been fitted there is no further increase, so a remaining shortage
        // ends the iteration with a message.
        if (adapted) {
          Bewiter_Message(3, 3, "Automatische Anpassung der Bewehrung fehlgeschlagen!");
        } else {
          Bewiter_Distribute(sections);
          ++increases;
          another = true;
        }
      } else if (kind == Bewiter_Pass::kReducedSpacing && !st.ungenau) {
        // A coarse pass without a shortage proves nothing yet, so another one follows.
        another = true;
      } else if (Has_LK_Selection() && !Bewiter_All_Selected()) {
        // Likewise, a result for only some of the collectives does not count as the end.
        another = true;
      } else if (increases == 0 || !st.auto_adapt || adapted) {
        // the last pass
      } else if (Fit_All_Group_Bars() == 0) {
        // Takes the selected areas over again, so the extra pass checks these and not the areas
        // the iteration had calculated.
        Init_Iteration_Start_Values();
        adapted = true;
        another = true;
      } else {
        Bewiter_Message(1, 3, " ");
        Bewiter_Message(1, 3, "Achtung: Der Bewehrungsvorschlag konnte nicht umgesetzt werden, da die vorhandenen");
        Bewiter_Message(1, 3, "Bewehrungspositionen die ermittelte Bewehrung nicht aufnehmen können!");
        Bewiter_Message(1, 3, st.bundles ? "Führen Sie neue Bewehrungspositionen ein."
                                         : "Führen Sie neue Bewehrungspositionen ein oder lassen Sie Bündelung zu.");
      }
    }
    // Keeps the messages for the originally chosen reinforcement, since later passes overwrite the
    // current ones. The old texts are released before the copy replaces them.
    if (k == 0)
      for (const Bewiter_Abschnitt& s : sections)
        for (int i = 0; i < s.data->message_count; ++i)
          if (s.data->messages && s.data->saved_messages) {
            Free_Punktmeldungen_Texte(&s.data->saved_messages[i]);
            Copy_Punktmeldungen(&s.data->saved_messages[i], &s.data->messages[i]);
          }
    // Automatic fitting gets one extra pass. With 10 steps the iteration ends after pass 10, or
    // after pass 11 with fitting allowed, and returns the last result even if more was needed.
    if (iterate && k >= st.max_steps + (st.auto_adapt ? 1 : 0)) {
      std::snprintf(text, sizeof text, "Max. Anzahl an Erhöhungsschritten (%d) erreicht ==> Abbruch", st.max_steps);
      Bewiter_Message(3, 3, text);
      ++it.pass;
      return result;
    }
    // Both regular exits leave the number of completed passes in pass.
    ++it.pass;
  }
  return result;
}
