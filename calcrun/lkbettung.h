// Bedding adaptation of one load collective in the collective pass.
//
// Before a collective is solved for its results, the pile's bedding may be
// lowered until the characteristic bedding stress stays below the passive
// earth resistance. For a state II verification kind the collective's
// reinforcement factor is searched by bisection at the same time. The
// search is bounded: a collective that never holds ends after 30 steps,
// like one whose bisection does not close, with outcome 2. The bedding check
// solves with relaxed iteration settings and without protocol rows; both
// are put back when the search ends, however it ends. A collective that
// cannot be adapted is computed with the full start bedding, and says so
// once in the message list and once in output-list message list 1.
//
//   Lk_Faktor_Suche, Lk_Status_Fn
//   Search_Lk_Bewehrungsfaktor, Adapt_Lk_Bettung
//   Set_Lk_Fusslager, Apply_Lk_Fusslager, Fusslager_Guard
//   Lk_Bewehrungsfaktor, Set_Lk_Bewehrungsfaktor, Reset_Lk_Bettung
//   Lk_Zustand2_Guard
#pragma once

#include "bexacalc/beammember.h"

struct Abschnitt;
struct Lastkollektiv;
struct Zustand2_Kollektiv;

// Outcomes of the search.
inline constexpr int kLkSucheGefunden = 0;
inline constexpr int kLkSucheZuVieleSchritte = 2;
inline constexpr int kLkSucheFehlgeschlagen = 4;
// Steps after which the search gives up: the next step ends it.
inline constexpr int kLkSucheMaxSchritte = 30;

struct Lk_Faktor_Suche {
  double factor;  // the last factor the search reached
  int steps;
  int outcome;    // kLkSuche*
};

// The bedding check of a collective at the given reinforcement factor:
// negative when the analysis failed, 0 when the collective holds, positive
// when it does not hold yet.
using Lk_Status_Fn = int (*)(double factor, void* user);

// Bisects the reinforcement factor upward from start (the first factor
// tried): a factor that does not hold raises the lower bound, one that holds
// the upper; it ends when the first factor holds, when the bounds are closer
// than 0.005, at the step after kLkSucheMaxSchritte steps (outcome 2) or at a failed
// analysis (outcome 4). The engine's iteration settings (step limit at most
// 20, tolerances x 10; not with relax false) and the protocol rows (off
// unless the debug output is on) are changed for the checks only.
Lk_Faktor_Suche Search_Lk_Bewehrungsfaktor(double start, Lk_Status_Fn check, void* user, bool relax = true);

// The adaptation of one collective of a verification (name, kind): the
// search for a state II kind, otherwise one check at factor 1; check null
// takes the pile's bedding check, which starts each factor from the start
// bedding. A non-zero outcome is reported (the
// collective's number in both messages) and the start bedding restored.
// lk2info_index >= 0: the search's factor goes into that entry and raises
// the run's largest factor. Returns 0 when the bedding holds or was adapted,
// else the search's outcome (state II) or the check's status.
int Adapt_Lk_Bettung(Lastkollektiv* collective, const char* verification, int kind, int lk2info_index,
                     void* context, Lk_Status_Fn check = nullptr, void* user = nullptr);

// The foot's support for a collective of a pile held horizontally at its
// foot: both horizontal values -1 (held), or 0 (free) when the collective
// pulls the pile; the axial value and the torsion -1; the others free.
void Set_Lk_Fusslager(const Lastkollektiv* collective, BondCond* foot);
// The same on the closing record of the pile's section chain, handed to the
// engine, when the pile's foot is held horizontally; 1 when set, else 0.
int Apply_Lk_Fusslager(const Lastkollektiv* collective);
// The closing record of the pile's section chain (its foot), null without.
Abschnitt* Pfahl_Fuss_Abschnitt();

// Keeps the pile foot's support as it was when made and puts it back, so
// that no collective's foot stays in the model after the pass.
class Fusslager_Guard {
 public:
  Fusslager_Guard();
  ~Fusslager_Guard();
  Fusslager_Guard(const Fusslager_Guard&) = delete;
  Fusslager_Guard& operator=(const Fusslager_Guard&) = delete;

 private:
  BondCond* foot_;
  int type_ = 0;
  double values_[kBeamDofs] = {};
};

// The reinforcement factor of the current collective (1.0 outside a search).
double Lk_Bewehrungsfaktor();
// Sets it, and with it the factor by which the state II sections' variable
// reinforcement is scaled and that of the current state II collective.
void Set_Lk_Bewehrungsfaktor(double factor);
void Reset_Lk_Bettung();

// While a collective of a state II kind is computed, the member calculation
// of the engine's nonlinear mode builds its cracked sections for it: its
// number and type word, its verification's number, kind and type data, and
// the current reinforcement factor. Other kinds set nothing. The collective
// current before comes back at the end.
class Lk_Zustand2_Guard {
 public:
  explicit Lk_Zustand2_Guard(const Lastkollektiv* collective);
  ~Lk_Zustand2_Guard();
  Lk_Zustand2_Guard(const Lk_Zustand2_Guard&) = delete;
  Lk_Zustand2_Guard& operator=(const Lk_Zustand2_Guard&) = delete;

 private:
  bool active_ = false;
  const Zustand2_Kollektiv* before_ = nullptr;
};
