/*
 * Keeps the per-collective data of a run in one static state object that the accessors share. An
 * entry is opened with Begin_Lk_Entry, filled through the returned pointer and copied into the
 * list by Commit_Lk_Entry, in that order. Clear_Lk_Pass replaces the whole state and is also
 * registered as a state reset.
 */
#include "calcrun/lkpass.h"

#include <algorithm>
#include <array>
#include <deque>

#include "platform/vukstate.h"
#include "tarvextr/actions/loadnchw.h"

namespace {

struct Summary {
  int kind, id;
  std::array<int, 10> words{};
};

struct LkPassState {
  std::vector<Lk_Entry> entries;
  Lk_Entry pending;
  bool has_pending = false;
  std::deque<Summary> summary;  // a deque keeps the words where they are
  double result_factor = 1.0;
  double load_factor = 1.0;
};

// Built on the first call, so static initialisers of other files can use it in whatever order they
// run.
LkPassState& Lkpass_State() {
  static LkPassState s;
  return s;
}

const int kLkpassReset = Register_State_Reset(&Clear_Lk_Pass);

constexpr int kLkKinds[] = {7,  8,  9,  11, 12, 31, 32, 34,  37,  38,  39,  41,  42,  44,  47,  48,  49, 67,
                            68, 69, 72, 82, 125, 211, 212, 225, 405, 406, 435, 436, 452, 472, 998};

}  // namespace

int Is_Lk_Nachweistyp(int kind) { return std::find(std::begin(kLkKinds), std::end(kLkKinds), kind) != std::end(kLkKinds); }

int Is_Lk_Record(const Nachweis* verification) { return verification ? Is_Lk_Nachweistyp(verification->type_id) : 0; }

// The pointer is the same on each call: a second begin overwrites an uncommitted entry, and writes
// after the commit no longer reach the list.
Lk_Entry* Begin_Lk_Entry(int kind, int number) {
  LkPassState& s = Lkpass_State();
  s.pending = Lk_Entry{};
  s.pending.kind = kind;
  s.pending.number = number;
  s.has_pending = true;
  return &s.pending;
}

void Commit_Lk_Entry() {
  LkPassState& s = Lkpass_State();
  if (!s.has_pending) return;
  s.entries.push_back(s.pending);
  s.has_pending = false;
}

const std::vector<Lk_Entry>& Lk_Entries() { return Lkpass_State().entries; }

// A lookup of an unknown pair adds it, so reading also raises Lk_Summary_Count.
int* Find_Lk_Summary(int kind, int id) {
  std::deque<Summary>& summary = Lkpass_State().summary;
  for (Summary& e : summary)
    if (e.kind == kind && e.id == id) return e.words.data();
  summary.push_back(Summary{kind, id, {}});
  return summary.back().words.data();
}

int Lk_Summary_Count() { return static_cast<int>(Lkpass_State().summary.size()); }

double Lk_Result_Factor() { return Lkpass_State().result_factor; }
double Lk_Load_Factor() { return Lkpass_State().load_factor; }

void Set_Lk_Factors(double result, double load) {
  Lkpass_State().result_factor = result;
  Lkpass_State().load_factor = load;
}

void Clear_Lk_Pass() { Lkpass_State() = LkPassState{}; }
