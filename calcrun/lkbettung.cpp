/*
 * Decides whether a collective's bedding holds, raising the reinforcement factor for state II
 * kinds until it does, and sets the pile foot's support and the state II record used while a
 * collective is computed. Adapt_Lk_Bettung chooses the check and runs it once or hands it to the
 * search. Trial factors travel through shared state: Set_Lk_Bewehrungsfaktor stores each one
 * before the check runs, and the built-in pile check ignores its factor argument. A
 * Lk_Zustand2_Guard made before the search shares the record those factors are written to. Scope
 * guards put the changed settings back on every return path.
 */
#include "calcrun/lkbettung.h"

#include <algorithm>
#include <cmath>

#include "bexacalc/grbinit.h"
#include "bexalib/bondutil.h"
#include "bexalib/system0.h"
#include "calcrun/calcmsg.h"
#include "calcrun/nwarten.h"
#include "itools/olimsg.h"
#include "itools/rounding.h"
#include "pfahl1/pfh_bettung.h"
#include "pfahl1/pfh_bettungcheck.h"
#include "pfahl1/pfh_abschnitt.h"
#include "pfahl1/pfh_kollektiv.h"
#include "pfahl1/pfh_liste.h"
#include "pfahl1/pfahl.h"
#include "platform/vukstate.h"
#include "stbem/stbfr_15.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"
#include "vank/Stbnw/stbnw2a.h"
#include "vank/bewiter.h"

namespace {

struct LkBettungState {
  double factor = 1.0;
  // The state II collective being computed (its verification's type data
  // beside it); active while a guard holds it.
  bool zustand2 = false;
  // Kept here beside the record because record.type_data points to it; a local copy in the guard's
  // constructor would leave that pointer dangling.
  Stb_Nachweis type{};
  Zustand2_Kollektiv record{};
};

LkBettungState& Lkbettung_State() {
  static LkBettungState s;
  return s;
}

const int kLkbettungReset = Register_State_Reset([] { Lkbettung_State() = LkBettungState{}; });

// Relaxed engine iteration settings and protocol rows off for the search's
// own checks; both back as they were when it ends.
class SearchSettingsGuard {
 public:
  // The protocol row setting is saved even with relax false, since the destructor writes it back
  // in either case.
  explicit SearchSettingsGuard(bool relax) : relax_(relax), protocol_rows_(Calc_Protocol_Rows()) {
    if (relax_) {
      Grb_Get_Iteration_Options(&saved_);
      Grb_Iteration_Options relaxed = saved_;
      Relax_Iteration_Options(&relaxed, 20, 10.0, 10.0);
      Grb_Set_Iteration_Options(&relaxed);
    }
    if (!Calc_Debug_Output()) Set_Calc_Protocol_Rows(0);
  }
  ~SearchSettingsGuard() {
    if (relax_) Grb_Set_Iteration_Options(&saved_);
    Set_Calc_Protocol_Rows(protocol_rows_);
  }
  SearchSettingsGuard(const SearchSettingsGuard&) = delete;
  SearchSettingsGuard& operator=(const SearchSettingsGuard&) = delete;

 private:
  bool relax_;
  Grb_Iteration_Options saved_{};
  int protocol_rows_;
};

// The current factor back to 1 when the adaptation ends.
struct FactorGuard {
  // Runs on return from Adapt_Lk_Bettung, so a caller that needs the found factor must take it
  // from the lk2info entry, not from Lk_Bewehrungsfaktor().
  ~FactorGuard() { Set_Lk_Bewehrungsfaktor(1.0); }
};

struct PileCheck {
  Lastkollektiv* collective;
  void* context;
};

// Maps the solver's flags to the search's contract: no flag gives 0, kBettungNichtAngepasst alone
// gives 1 so that a higher factor is tried, and any other flag gives -1 even if that one is set
// too.
int Pile_Check(double /*factor*/, void* user) {
  auto* c = static_cast<PileCheck*>(user);
  // Every factor is checked from the start bedding, not from the springs
  // the check before it lowered.
  Restore_Bettung();
  ClcBexa_Status status{};
  int iterations = 0;
  status = Pfh_Check_CharakBettung2D_LASTKOLLEKTIV(&status, c->collective, c->context, &iterations);
  if (status.flags & ~kBettungNichtAngepasst) return -1;  // the solver failed
  return status.flags != 0 ? 1 : 0;
}

// An index outside the entries, such as -1 for a collective without one, stores nothing and leaves
// max_factor alone.
void Store_Factor(int lk2info_index, double factor) {
  Bewehrungsiteration_State& it = Bewiter_State();
  if (lk2info_index < 0 || lk2info_index >= static_cast<int>(it.entries.size())) return;
  it.entries[static_cast<size_t>(lk2info_index)].bedding_factor = factor;
  it.max_factor = std::max(it.max_factor, factor);
}

}  // namespace

Lk_Faktor_Suche Search_Lk_Bewehrungsfaktor(double start, Lk_Status_Fn check, void* user, bool relax) {
  SearchSettingsGuard guard(relax);
  double lower = start, upper = 1e100, factor = start;
  // Counts finished checks. From start 1.0, a collective that never holds is checked 31 times, at
  // 1.0, 1.5 and so on up to 16.0, and comes back with factor 16.5 and steps 31.
  int steps = 0;
  for (bool first = true;; first = false) {
    Set_Lk_Bewehrungsfaktor(factor);
    const int status = check(factor, user);
    if (status < 0) return {factor, steps, kLkSucheFehlgeschlagen};
    if (status == 0) {
      // The width is tested before this factor becomes the new upper bound, and only for a factor
      // that holds, so a found factor has itself passed the check. With 1.0 failing and 1.5
      // holding the width starts at 0.5 and halves per check; at 0.0039 the difference is about
      // -0.001 and the search ends.
      if (first || Round_Value(upper - lower - 0.005, 3) < 0.0) return {factor, steps + 1, kLkSucheGefunden};
      upper = std::min(upper, factor);
      factor -= std::min(std::fabs((upper + lower) / 2.0 - factor), 0.5);
    } else {
      lower = std::max(lower, factor);
      // While nothing has held, upper is 1e100 and the midpoint is useless, so the cap of 0.5 sets
      // the step. After the first factor that holds, the bounds lie 0.5 apart and the midpoint
      // rules: 1.0 fails, 1.5 holds, 1.25 is next.
      factor += std::min(std::fabs((upper + lower) / 2.0 - factor), 0.5);
    }
    // A step taken after kLkSucheMaxSchritte steps ends the search (with a
    // factor not tried). Bounded in both directions: a collective that never
    // holds would otherwise raise the factor by 0.5 per step for ever.
    if (steps++ >= kLkSucheMaxSchritte) return {factor, steps, kLkSucheZuVieleSchritte};
  }
}

int Adapt_Lk_Bettung(Lastkollektiv* collective, const char* verification, int kind, int lk2info_index,
                     void* context, Lk_Status_Fn check, void* user) {
  FactorGuard factor_back;
  // Lives on the stack for this call only; with a null check it replaces whatever user pointer was
  // passed.
  PileCheck pile{collective, context};
  if (!check) {
    check = &Pile_Check;
    user = &pile;
  }
  int outcome;
  if (Is_Zustand2_Nachweistyp(kind)) {
    const Lk_Faktor_Suche found = Search_Lk_Bewehrungsfaktor(1.0, check, user);
    Store_Factor(lk2info_index, found.factor);
    outcome = found.outcome;
  } else {
    // This single check runs outside the search, so the engine keeps its normal iteration settings
    // and the protocol rows stay on.
    outcome = check(1.0, user);
  }
  if (outcome != kLkSucheGefunden) {
    const int number = collective ? collective->head.number : 0;
    Add_Calc_Message(0, kCalcFehler,
                     "Anpassung der Bettung im LK %d nicht möglich -> Berechnung mit voller Startbettung!",
                     number);
    Oli_Add_Message(1, "Anpassung der Bettung in Nachweis '%s', LK %d nicht möglich",
                    verification ? verification : "", number);
    Pfh_Liste_Lauf_Fehler_Art(kind);
    Restore_Bettung();
  }
  return outcome;
}

// A pulling collective gives the values 0, 0, -1, 0, 0, -1, any other -1, -1, -1, 0, 0, -1. All
// are overwritten, so nothing remains from the collective before.
void Set_Lk_Fusslager(const Lastkollektiv* collective, BondCond* foot) {
  if (!foot) return;
  const double horizontal = Is_Zug_Lastkollektiv(collective) ? 0.0 : -1.0;
  for (double& v : foot->values) v = 0.0;
  foot->values[0] = foot->values[1] = horizontal;
  foot->values[2] = foot->values[5] = -1.0;
}

Abschnitt* Pfahl_Fuss_Abschnitt() {
  Abschnitt* a = Get_Pfahl_Abschnitt();
  while (a && a->next) a = a->next;
  return a;
}

int Apply_Lk_Fusslager(const Lastkollektiv* collective) {
  const PfahlDaten* pile = Current_Pfahl();
  Abschnitt* foot = Pfahl_Fuss_Abschnitt();
  if (!pile || !pile->foot_fixed || !foot || !foot->member) return 0;
  Set_Lk_Fusslager(collective, &foot->member->support);
  // The engine keeps the record itself; a foot that was free had none yet.
  BondCond_To_Solver(&foot->member->support, foot->start_x, 0);
  return 1;
}

// Keeps a pointer into the section chain, so the foot's member must outlive the guard. Without a
// foot the guard does nothing.
Fusslager_Guard::Fusslager_Guard() {
  Abschnitt* foot = Pfahl_Fuss_Abschnitt();
  foot_ = foot && foot->member ? &foot->member->support : nullptr;
  if (!foot_) return;
  type_ = foot_->type;
  std::copy(std::begin(foot_->values), std::end(foot_->values), values_);
}

Fusslager_Guard::~Fusslager_Guard() {
  if (!foot_) return;
  foot_->type = type_;
  std::copy(std::begin(values_), std::end(values_), foot_->values);
}

double Lk_Bewehrungsfaktor() { return Lkbettung_State().factor; }

// Three places hold the factor and must agree: the state behind Lk_Bewehrungsfaktor, the state II
// collective record and the section setup.
void Set_Lk_Bewehrungsfaktor(double factor) {
  LkBettungState& s = Lkbettung_State();
  s.factor = factor;
  s.record.reinforcement_factor = factor;
  Stbnw_Setup_State().factor = factor;
}

void Reset_Lk_Bettung() { Set_Lk_Bewehrungsfaktor(1.0); }

Lk_Zustand2_Guard::Lk_Zustand2_Guard(const Lastkollektiv* collective) {
  const Nachweis* verification = collective ? collective->verification : nullptr;
  const NachweisDaten* data = verification ? Get_Nachweis_Data(verification) : nullptr;
  if (!data || !Is_Zustand2_Nachweistyp(Get_Nachweis_Data_Kind(verification))) return;
  LkBettungState& s = Lkbettung_State();
  // A nested guard stays inactive, so its destructor cannot clear the flag or replace the
  // collective while the outer guard still needs them.
  if (s.zustand2) return;  // the outer collective stays
  active_ = true;
  before_ = Current_Zustand2_Kollektiv();
  s.zustand2 = true;
  s.type = Rc_Typdaten(data);
  Zustand2_Kollektiv& r = s.record;
  r = Zustand2_Kollektiv{};
  r.number = collective->head.number;
  r.type_word = collective->head.type;
  r.verification = verification->head.number;
  r.kind = s.type.code;
  r.type_data = &s.type;
  // Clearing the record above also wiped its factor, so the current one is copied back in.
  r.reinforcement_factor = s.factor;
  Set_Zustand2_Kollektiv(&r);
}

Lk_Zustand2_Guard::~Lk_Zustand2_Guard() {
  if (!active_) return;
  Lkbettung_State().zustand2 = false;
  Set_Zustand2_Kollektiv(before_);
}
