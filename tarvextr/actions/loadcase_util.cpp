/*
 * Works on whole containers of actions and load cases: removing entries, checking and renumbering,
 * collecting load-case numbers by class, counting permanent and special load cases, estimating the
 * number of combinations and testing the text form through a temporary file. Most functions walk
 * the container with a callback, and some always use the current container instead of one passed
 * in. Collected numbers and recorded ids live in the context's utility state, so a result stays
 * there for later calls. Renumber_Lastfall_Ids has to run before Restore_Lastfall_Ids, with the
 * order of the load cases unchanged in between.
 */
#include "tarvextr/actions/loadcase_util.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "itools/compfile.h"
#include "tarvextr/actions/loadcase_text.h"
#include "tarvextr/actions/tarvctx.h"
#include "tarvextr/actions/tarvctx_internal.h"

using tarvextr_internal::Ctx;

namespace {

constexpr const char* kCopySuffix = "_EINWCPY.TMP";
// Both ends belong to the range. Is_Special_Einwirkung_Low takes 1000000 to 1000004, and
// Is_Special_Einwirkung_Last takes 1000005 alone.
constexpr int kSpecialFirst = 1000000;
constexpr int kSpecialLast = 1000005;
// The + 1 makes room for both end types, so that category - kLastfallAlternativA is a valid index
// for the whole range.
constexpr int kGroups = kLastfallAlternativZ - kLastfallAlternativA + 1;

tarvextr_internal::Util_State& U() { return Ctx().util; }

// Decided by the action's header type 0, not by its action_class, which Combination_Count_Estimate
// uses. A load case without an action is not permanent.
bool Permanent(const Lastfall* lf) { return lf->action && lf->action->head.type == 0; }

// Calls visit(load case) for every load case of the container in iteration
// order.
template <typename Visit>
void Each_Case(Einwirkungen* container, Visit visit) {
  // The walk takes a plain function and a user pointer, so the visitor travels as that pointer. It
  // is a local of this function and must not be kept after the walk.
  For_Each_Lastfall(
      container,
      [](Lastfall* lf, int*, void* user) {
        (*static_cast<Visit*>(user))(lf);
        return 1;
      },
      &visit);
}

template <typename Match>
int Collect(Einwirkungen* container, Match match) {
  // The list is shared by the collecting functions: each run discards the previous result. It
  // receives load-case numbers, not ids, and skips load cases without an action.
  std::vector<int>& list = U().collected;
  list.clear();
  list.reserve(static_cast<size_t>(Count_Lastfaelle(container)));
  Each_Case(container, [&](Lastfall* lf) {
    if (lf->action && match(lf->action)) list.push_back(lf->head.number);
  });
  return static_cast<int>(list.size());
}

bool Has_Duplicate(const std::vector<int>& numbers) {
  // Compares each number with those before it: for 3, 5, 3 the match is found at i = 2, j = 0.
  // Empty and single-entry lists have no duplicate.
  for (size_t i = 0; i < numbers.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (numbers[i] == numbers[j]) return true;
  return false;
}

}  // namespace

int Remove_Einwirkung_From_Current(Einwirkung* action) {
  // The entry is matched by address, not by id or number; answering -1 marks it for removal, and 1
  // keeps the others.
  return For_Each_Einwirkung(
      Current_Einwirkungen(), [](Einwirkung* a, int*, void* target) { return a == target ? -1 : 1; }, action);
}

int Remove_Lastfall_From_Current(Lastfall* load_case) {
  return For_Each_Lastfall(
      Current_Einwirkungen(), [](Lastfall* lf, int*, void* target) { return lf == target ? -1 : 1; }, load_case);
}

Einwirkung* Find_Einwirkung_With_Id(const Einwirkungen* container, int id) {
  return Find_Einwirkung_By_Id(container, id);
}

// Actions and load cases are checked separately, so action 1 and load case 1 do not clash.
// Load-case numbers must differ across the whole container, not just within one action.
int Has_Duplicate_Numbers(Einwirkungen* container) {
  std::vector<int> actions;
  for (int i = 0; i < Count_Einwirkungen(container); ++i)
    if (const Einwirkung* a = Get_Einwirkung(container, i)) actions.push_back(a->head.number);
  if (Has_Duplicate(actions)) return 1;
  std::vector<int> cases;
  Each_Case(container, [&](Lastfall* lf) { cases.push_back(lf->head.number); });
  return Has_Duplicate(cases) ? 1 : 0;
}

// Actions and load cases get separate sequences starting at 1. The load-case sequence runs on
// across actions: with two and three load cases they become 1, 2 and 3, 4, 5. The result is that
// of the load-case walk alone.
int Renumber_Einwirkungen_And_Lastfaelle(Einwirkungen* container) {
  int next = 0;
  For_Each_Einwirkung(
      container, [](Einwirkung* a, int*, void* n) { return a->head.number = ++*static_cast<int*>(n), 1; }, &next);
  next = 0;
  return For_Each_Lastfall(
      container, [](Lastfall* lf, int*, void* n) { return lf->head.number = ++*static_cast<int*>(n), 1; }, &next);
}

int Renumber_Lastfall_Ids(Einwirkungen* container) {
  // A recording still waiting to be restored is kept. Ids 7 and 9 are recorded and become 1 and 2;
  // a second call renumbers again but leaves 7 and 9 recorded. The answer is saved here because
  // the flag changes before the walk starts.
  const bool record = !U().recording;
  if (record) {
    U().recorded_ids.clear();
    U().recorded_numbers.clear();
    U().restored = 0;
    // With no load cases nothing is pending, so the next call may record.
    U().recording = Count_Lastfaelle(container) > 0;
  }
  struct Pass {
    bool record;
    int next;
  } pass{record, 0};
  return For_Each_Lastfall(
      container,
      [](Lastfall* lf, int*, void* user) {
        auto* p = static_cast<Pass*>(user);
        if (p->record) {
          U().recorded_ids.push_back(lf->head.id);
          U().recorded_numbers.push_back(lf->head.number);
        }
        lf->head.id = ++p->next;
        return 1;
      },
      &pass);
}

// The index is the position in the recorded walk, which is the temporary id minus 1. Outside the
// list the answer is -1, also after a complete restore, since that empties the list.
int Recorded_Lastfall_Number(int index) {
  const std::vector<int>& numbers = U().recorded_numbers;
  return index >= 0 && index < static_cast<int>(numbers.size()) ? numbers[static_cast<size_t>(index)] : -1;
}

int Restore_Lastfall_Ids(Einwirkungen* container) {
  return For_Each_Lastfall(
      container,
      [](Lastfall* lf, int*, void*) {
        auto& u = U();
        // Ids are given back by position, not by looking up the temporary id. The position is kept
        // in the shared state, so if the container runs out first, the next call continues with
        // the next recorded id.
        if (!u.recording || u.restored >= static_cast<int>(u.recorded_ids.size())) return 1;
        lf->head.id = u.recorded_ids[static_cast<size_t>(u.restored++)];
        // Once the last id is handed out the recording ends; further load cases in the same walk
        // keep their ids, and the next renumbering records afresh.
        if (u.restored >= static_cast<int>(u.recorded_ids.size())) {
          u.recording = false;
          u.recorded_ids.clear();
          u.recorded_numbers.clear();
          u.restored = 0;
        }
        return 1;
      },
      nullptr);
}

namespace {

const Lastfall* First_Permanent() {
  const Lastfall* found = nullptr;
  For_Each_Lastfall(
      Current_Einwirkungen(),
      [](Lastfall* lf, int*, void* user) {
        // Passes over load cases of other actions and those with types from kLastfallAlternativA
        // up; the 0 below ends the walk at the first hit.
        if (!Permanent(lf) || lf->head.type >= kLastfallAlternativA) return 1;
        *static_cast<const Lastfall**>(user) = lf;
        return 0;
      },
      &found);
  return found;
}

int Count_Permanent(bool grouped_too) {
  int n = 0;
  Each_Case(Current_Einwirkungen(), [&](Lastfall* lf) {
    // Load cases of special actions are left out in both modes; grouped_too only decides whether
    // types from kLastfallAlternativA up count.
    if (Permanent(lf) && !Is_Special_Einwirkung(lf->action) && (grouped_too || lf->head.type < kLastfallAlternativA))
      ++n;
  });
  return n;
}

}  // namespace

int First_Permanent_Lastfall_Id() {
  const Lastfall* lf = First_Permanent();
  // The id is shifted to start at 0, so id 1 gives 0, while First_Permanent_Lastfall_Number
  // returns the number unshifted.
  return lf ? lf->head.id - 1 : -1;
}

int First_Permanent_Lastfall_Number() {
  const Lastfall* lf = First_Permanent();
  return lf ? lf->head.number : -1;
}

int Count_Permanent_Lastfaelle() { return Count_Permanent(true); }
// Passes false, so load cases with types from kLastfallAlternativA up are not counted.
int Count_Permanent_Lastfaelle_Grouped() { return Count_Permanent(false); }

int Collect_Lastfaelle_Of_Class(Einwirkungen* container, int action_class) {
  return Collect(container, [&](const Einwirkung* a) { return a->action_class == action_class; });
}
// Answers by collecting, so it also replaces the shared list and its count.
int Has_Lastfaelle_Of_Class(Einwirkungen* container, int action_class) {
  return Collect_Lastfaelle_Of_Class(container, action_class) > 0 ? 1 : 0;
}
int Collect_Accidental_Lastfaelle(Einwirkungen* container) {
  return Collect_Lastfaelle_Of_Class(container, kKlasseAussergewoehnlich);
}
int Has_Accidental_Lastfaelle(Einwirkungen* container) {
  return Has_Lastfaelle_Of_Class(container, kKlasseAussergewoehnlich);
}
int Collect_Earthquake_Lastfaelle(Einwirkungen* container) {
  return Collect_Lastfaelle_Of_Class(container, kKlasseErdbeben);
}
int Has_Earthquake_Lastfaelle(Einwirkungen* container) { return Has_Lastfaelle_Of_Class(container, kKlasseErdbeben); }
int Collect_Variable_Lastfaelle_Of_Subclass(Einwirkungen* container, int subclass) {
  return Collect(container,
                 [&](const Einwirkung* a) { return a->action_class == kKlasseVeraenderlich && a->subclass == subclass; });
}
// The pointer leads into the shared list and holds only until the next collecting call, including
// the Has_ functions built on it.
const int* Collected_Lastfall_Numbers() { return U().collected.empty() ? nullptr : U().collected.data(); }
int Collected_Lastfall_Count() { return static_cast<int>(U().collected.size()); }

int Is_Special_Code(int code) { return code >= kSpecialFirst && code <= kSpecialLast ? 1 : 0; }
int Is_Special_Einwirkung_Low(const Einwirkung* a) {
  return a && a->subclass >= kSpecialFirst && a->subclass < kSpecialLast ? 1 : 0;
}
int Is_Special_Einwirkung_Last(const Einwirkung* a) { return a && a->subclass == kSpecialLast ? 1 : 0; }
int Is_Special_Einwirkung(const Einwirkung* a) { return a ? Is_Special_Code(a->subclass) : 0; }

int Count_Special_Lastfaelle() {
  int n = 0;
  Each_Case(Current_Einwirkungen(), [&](Lastfall* lf) { n += Is_Special_Einwirkung(lf->action); });
  return n;
}

// Multiplies the choices per action and then by the number of non-permanent actions. A permanent
// action with one load case gives 2; a variable one with two additive load cases and a group of
// three gives 2 * 2 * (3 + 1) = 16; the result is 1 * 2 * 16 = 32. Without a non-permanent action
// it is 0.
double Combination_Count_Estimate(const Einwirkungen* container) {
  int variable = 0;
  double product = 1.0;
  for (int i = 0; i < Count_Einwirkungen(container); ++i) {
    const Einwirkung* a = Get_Einwirkung(container, i);
    if (!a || a->action_class < kKlasseStaendig || a->action_class > 5) continue;
    const bool permanent = a->action_class == kKlasseStaendig;
    if (!permanent) ++variable;
    int additive = 0;
    int groups[kGroups] = {};
    for (int l = 0; l < Count_Lastfaelle_Of_Einwirkung(a); ++l) {
      const Lastfall* lf = Get_Lastfall(a, l);
      if (!lf) continue;
      const int category = lf->head.type;
      // In a permanent action the load-case type does not matter: each load case counts as
      // additive.
      if (permanent || category == kLastfallAdditiv)
        ++additive;
      else if (category >= kLastfallAlternativA && category <= kLastfallAlternativZ)
        ++groups[category - kLastfallAlternativA];
    }
    double factor = std::pow(2.0, additive);
    for (int g : groups)
      if (g > 0) factor *= g + 1;
    product *= factor;
  }
  return variable * product;
}

// Answers 0 when the text could be read back, 1 when the file cannot be opened for writing or
// reading, and 2 when reading fails. The container read back is freed without being compared with
// the original.
int Roundtrip_Einwirkungen_Via_File(const Einwirkungen* container) {
  FILE* out = Open_Component_File(kCopySuffix, "w");
  if (!out) return 1;
  Write_Einwirkungen(out, container);
  // Closing flushes the buffered text; it has to happen before the same file is opened for
  // reading.
  std::fclose(out);
  FILE* in = Open_Component_File(kCopySuffix, "r");
  if (!in) return 1;
  Einwirkungen* back = Read_Einwirkungen(in);
  std::fclose(in);
  if (!back) return 2;
  Free_Einwirkungen(back);
  Remove_Component_File(kCopySuffix);
  return 0;
}
