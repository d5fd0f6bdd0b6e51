// The solver's definitions on the axis (sections, supports, springs, loads,
// support displacements) and its load-case registry.
#include "bexacalc/clcbexa_internal.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>
#include <vector>

#include "bexacalc/clcbexa_texts.h"
#include "bexacalc/grbcalc.h"
#include "bexacalc/grbcallback.h"
#include "bexacalc/grbiter.h"
#include "bexacalc/grbload.h"
#include "bexacalc/grbspring.h"
#include "bexacalc/grbstiff.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"

namespace clcbexa_internal {

namespace {

// Counts one refusal per call, whatever number of lines the caller printed before. Definitions
// that return 0 for a null argument or a too short range do not come through here and stay
// uncounted.
void Refuse(const char* text) {
  Print_Line(text);
  ++g_state.refused;
}

// A special load case is recognised by its address inside g_state.specials, and its index comes
// from its own field rather than from a registry position.
int Special_Index(const void* loadcase) {
  for (const Special_Loadcase& s : g_state.specials)
    if (loadcase == &s) return s.index;
  return -1;
}

}  // namespace

int Registry_Find(const void* loadcase) {
  if (!loadcase) return -1;
  for (int i = 0; i < g_state.registry_count; ++i)
    if (g_state.registry[i] == loadcase) return i;
  return -1;
}

namespace {

// Whether a definition for the load case can be stored; prints the refusal
// lines (registry full, then `no_loadcase`) when it cannot.
bool Loadcase_Acceptable(const void* loadcase, const char* no_loadcase) {
  if (!loadcase) {
    Refuse(no_loadcase);
    return false;
  }
  // A full registry turns away new load cases only; one that is already registered can still take
  // further loads.
  if (Registry_Find(loadcase) < 0 && g_state.registry_count >= kClcBexa_Max_Loadcases) {
    Print_Line(clcbexa_texts::kRegistryFull.c_str());
    Refuse(no_loadcase);
    return false;
  }
  return true;
}

// Indices follow the order of first registration, and a repeated load case gets its old index
// back. The limit is merely asserted here, so callers run Loadcase_Acceptable first.
int Registry_Add(void* loadcase) {
  const int i = Registry_Find(loadcase);
  if (i >= 0) return i;
  assert(g_state.registry_count < kClcBexa_Max_Loadcases);
  g_state.registry[g_state.registry_count] = loadcase;
  return g_state.registry_count++;
}

// Whether x lies on the axis (within the grid tolerance), without inserting.
bool On_Axis(double x) {
  // Without a first record there is no axis, and End_Record must not be used.
  if (!g_state.first) return false;
  const int c = Grid(x);
  const ClcBexa_Interval* end = End_Record();
  return c >= -g_state.grid_tolerance && c <= end->end + g_state.grid_tolerance;
}

}  // namespace

}  // namespace clcbexa_internal

using namespace clcbexa_internal;

int ClcBexa_DefineSection_Ex(double xa, double xe, void* member) {
  // Both ends are tested before either is inserted, so a range that leaves the axis does not split
  // any interval.
  if (!On_Axis(xa) || !On_Axis(xe)) {
    Refuse(clcbexa_texts::kSectionRange);
    return 0;
  }
  ClcBexa_Interval* a = ClcBexa_InsertPoint(xa);
  ClcBexa_Interval* b = ClcBexa_InsertPoint(xe);
  // Two different coordinates can still end up at the same record, which would leave no interval
  // to carry the member.
  if (!a || !b || a == b) {
    Refuse(clcbexa_texts::kSectionRange);
    return 0;
  }
  if (b->data.xa < a->data.xa) std::swap(a, b);
  // The swap only makes the walk run forward; f keeps the sign of xe - xa, so a section given
  // backwards has falling local coordinates. With xa = 10 and xe = 4, the interval from 4 to 7
  // gets local_a = 1 and local_e = 0.5.
  const double f = 1.0 / (xe - xa);
  int result = 1;
  for (ClcBexa_Interval* iv = a; iv && iv != b; iv = iv->next) {
    iv->data.member = member;
    iv->data.local_a = (iv->data.xa - xa) * f;
    iv->data.local_e = (iv->data.xe - xa) * f;
    result = Call_Init_Element(&iv->data);
  }
  return result;
}

int ClcBexa_DefineBoundCond(double x, void* support) {
  if (!support) return 0;
  ClcBexa_Interval* iv = ClcBexa_InsertPoint(x);
  if (!iv) {
    Refuse(clcbexa_texts::kBoundCondRange);
    return 0;
  }
  // A point holds one support: a later call replaces the earlier one, including the marker set by
  // ClcBexa_DefineSpring.
  iv->data.support = support;
  return 1;
}

int ClcBexa_DefineSpringCond(double x, void* spring_cond) {
  if (!spring_cond) return 0;
  ClcBexa_Interval* iv = ClcBexa_InsertPoint(x);
  if (!iv) {
    Refuse(clcbexa_texts::kSpringCondRange);
    return 0;
  }
  iv->data.spring_cond = spring_cond;
  return 1;
}

// With xa != xe the spring is spread over each interval between the two points; with xa == xe it
// is a point spring attached to one end of one interval. Types 2 and 4 belong to the start of an
// interval, 3 and 5 to its end.
int ClcBexa_DefineSpring(int type, void* spring, double xa, double xe) {
  if (!On_Axis(xa)) {
    Refuse(clcbexa_texts::kSpringXaRange);
    return 0;
  }
  if (xe != xa && !On_Axis(xe)) {
    Refuse(clcbexa_texts::kSpringXeRange);
    return 0;
  }
  ClcBexa_Interval* a = ClcBexa_InsertPoint(xa);
  if (!a) {
    Refuse(clcbexa_texts::kSpringXaRange);
    return 0;
  }
  struct Target {
    ClcBexa_Interval* iv;
    int type;
  };
  std::vector<Target> targets;
  double f = 0.0;
  if (xe != xa) {
    ClcBexa_Interval* b = ClcBexa_InsertPoint(xe);
    if (!b) {
      Refuse(clcbexa_texts::kSpringXeRange);
      return 0;
    }
    if (b == a) {
      Refuse(clcbexa_texts::kSpringSamePoint);
      return 0;
    }
    if (b->data.xa < a->data.xa) std::swap(a, b);
    f = 1.0 / (xe - xa);
    for (ClcBexa_Interval* iv = a; iv && iv != b; iv = iv->next) targets.push_back({iv, type});
  } else {
    // A support already defined at the point is kept; otherwise the marker makes the field
    // non-null.
    if (!a->data.support) a->data.support = kMarker;
    // The end types belong to the interval before the point. The first record has none, so the
    // spring moves to the start of its own interval and 3 becomes 2, 5 becomes 4.
    if (type == 3 || type == 5) {
      if (a->previous)
        targets.push_back({a->previous, type});
      else
        targets.push_back({a, type == 3 ? 2 : 4});
    } else if ((type == 2 || type == 4) && Is_End(a) && a->previous) {
      // The assembly visits no spring of the end record: a spring at the end
      // of the axis acts at the end of the last interval.
      targets.push_back({a->previous, type == 2 ? 3 : 5});
    } else {
      targets.push_back({a, type});
    }
  }
  // ra and re are fractions of the spring's full range: for a spring from 2 to 6, the interval
  // from 2 to 3 gets 0 and 0.25. For a point spring f is 0, so both are 0.
  const double x0 = xe != xa ? xa : 0.0;
  for (const Target& t : targets) {
    ClcBexa_Spring_Item* item = New_Spring_Item();
    item->type = t.type;
    item->interval = &t.iv->data;
    item->spring = spring;
    item->ra = (t.iv->data.xa - x0) * f;
    item->re = (t.iv->data.xe - x0) * f;
    Clcbexa_Append(&t.iv->springs, item);
    // The callback runs last, when the item is filled in and already linked to its interval.
    if (g_state.cb.attach_spring) g_state.cb.attach_spring(item);
  }
  return targets.empty() ? 0 : 1;
}

int ClcBexa_DefineBedding(double xa, double xe, void* spring) {
  // Ranges shorter than three grid steps are ignored without a refusal; fabs lets a range given
  // backwards through.
  if (!spring || std::fabs(xe - xa) < 3.0 * g_state.grid_step) return 0;
  return ClcBexa_DefineSpring(1, spring, xa, xe);
}

int ClcBexa_DefinePointSpring(double x, int side, void* spring) {
  if (!spring) return 0;
  return ClcBexa_DefineSpring(side == 2 ? 3 : 2, spring, x, x);
}

int ClcBexa_DefineCouplingSpring(double x, int side, int end, void* spring) {
  if (!spring) return 0;
  // For end 1 the type is 5 and for end 2 it is 4, whichever side is given; the side decides only
  // for other values of end.
  int type;
  if (side == 2)
    type = end == 1 ? 5 : 4;
  else
    type = end == 2 ? 4 : 5;
  return ClcBexa_DefineSpring(type, spring, x, x);
}

int ClcBexa_DefineLoad(void* loadcase, int kind, int side, double xa, double xe, void* load) {
  const int special = Special_Index(loadcase);
  // A refused load case leaves the axis untouched: test it before any point
  // is inserted.
  if (special < 0 && !Loadcase_Acceptable(loadcase, clcbexa_texts::kLoadNoLoadcase)) return 0;
  // Special load cases take the nearest existing interval and so never split the axis, which is
  // why the range checks below apply to the others alone.
  auto locate = [special](double x) {
    return special >= 0 ? ClcBexa_NearestInterval(x) : ClcBexa_InsertPoint(x);
  };
  if (special < 0) {
    if (!On_Axis(xa)) {
      Refuse(clcbexa_texts::kLoadXaRange);
      return 0;
    }
    if (xe != xa && !On_Axis(xe)) {
      Refuse(clcbexa_texts::kLoadXeRange);
      return 0;
    }
  }
  ClcBexa_Interval* a = locate(xa);
  if (!a) {
    Refuse(clcbexa_texts::kLoadXaRange);
    return 0;
  }
  std::vector<ClcBexa_Interval*> targets;
  double f = 0.0;
  double x0 = 0.0;
  if (xe != xa) {
    ClcBexa_Interval* b = locate(xe);
    if (!b) {
      Refuse(clcbexa_texts::kLoadXeRange);
      return 0;
    }
    if (b == a) {
      Refuse(clcbexa_texts::kLoadSamePoint);
      return 0;
    }
    if (b->data.xa < a->data.xa) std::swap(a, b);
    f = 1.0 / (xe - xa);
    x0 = xa;
    for (ClcBexa_Interval* iv = a; iv && iv != b; iv = iv->next) targets.push_back(iv);
  } else if (side == 2) {
    if (a->previous) {
      targets.push_back(a->previous);
    } else if (kind != 3) {
      targets.push_back(a);
      side = 1;
    }
  } else {
    side = 1;
    // The end record carries no load itself, so the load goes to side 2 of the last interval; kind
    // 3 is again dropped.
    if (!Is_End(a)) {
      targets.push_back(a);
    } else if (kind != 3 && a->previous) {
      targets.push_back(a->previous);
      side = 2;
    }
  }
  // The load case is registered even when its load is dropped at an end of
  // the axis: it still has a result row (of zeros).
  const int index = special >= 0 ? special : Registry_Add(loadcase);
  // A dropped load returns 0 but does not raise the refusal count.
  if (targets.empty()) return 0;
  for (ClcBexa_Interval* iv : targets) {
    ClcBexa_Load_Item* item = New_Load_Item();
    item->loadcase = loadcase;
    item->kind = kind;
    item->side = side;
    item->index = index;
    item->interval = &iv->data;
    item->load = load;
    item->ra = (iv->data.xa - x0) * f;
    item->re = (iv->data.xe - x0) * f;
    Clcbexa_Append(&iv->loads, item);
    if (g_state.cb.attach_load) g_state.cb.attach_load(item);
  }
  return 1;
}

int ClcBexa_DefineLineLoad(void* loadcase, double xa, double xe, void* load) {
  if (!load || std::fabs(xe - xa) < 3.0 * g_state.grid_step) return 0;
  return ClcBexa_DefineLoad(loadcase, 1, 1, xa, xe, load);
}

int ClcBexa_DefinePointLoad(void* loadcase, double x, int side, void* load) {
  if (!load) return 0;
  return ClcBexa_DefineLoad(loadcase, 2, side, x, x, load);
}

int ClcBexa_DefineJump(void* loadcase, double x, int side, void* load) {
  if (!load) return 0;
  return ClcBexa_DefineLoad(loadcase, 3, side, x, x, load);
}

int ClcBexa_DefineStuev(void* loadcase, double x, void* load) {
  if (!load) return 0;
  // Stores a jump on each side of the point, then a displacement item at the point itself. The two
  // results are ignored because at either end of the axis one jump is dropped as a matter of
  // course. Each step makes its own checks, so an x off the axis raises the refusal count by three
  // for an ordinary load case.
  ClcBexa_DefineLoad(loadcase, 3, 1, x, x, load);
  ClcBexa_DefineLoad(loadcase, 3, 2, x, x, load);
  const int special = Special_Index(loadcase);
  ClcBexa_Interval* iv = nullptr;
  int index = special;
  if (special >= 0) {
    iv = ClcBexa_NearestInterval(x);
  } else {
    if (!On_Axis(x)) {
      Refuse(clcbexa_texts::kStuevRange);
      return 0;
    }
    if (!Loadcase_Acceptable(loadcase, clcbexa_texts::kStuevNoLoadcase)) return 0;
    iv = ClcBexa_InsertPoint(x);
    if (!iv) {
      Refuse(clcbexa_texts::kStuevRange);
      return 0;
    }
    index = Registry_Add(loadcase);
  }
  if (!iv) return 0;
  const int n = g_state.n;
  // One block holds the item and, right behind it, its n values, so values points into the same
  // allocation and must not be freed separately. The max keeps room for at least one double.
  const size_t size = sizeof(ClcBexa_Displacement_Item) + sizeof(double) * static_cast<size_t>(std::max(n, 1));
  auto* item = static_cast<ClcBexa_Displacement_Item*>(Alloc_Or_Abort(size));
  item->loadcase = loadcase;
  item->kind = 2;
  item->index = index;
  item->values = reinterpret_cast<double*>(item + 1);
  Clcbexa_Append(&iv->displacements, item);
  if (g_state.cb.add_stuev) g_state.cb.add_stuev(2, load, item->values);
  return 1;
}

void* Get_ClcBexa_Loadcase(int index) {
  if (index < 0 || index >= g_state.registry_count) return nullptr;
  return g_state.registry[index];
}

// Hands out the registry array itself, not a copy; only the first count entries are valid, and
// later definitions can add to it. Either output pointer may be null.
void Get_ClcBexa_Loadcases(int* count, void* const** loadcases) {
  if (count) *count = g_state.registry_count;
  if (loadcases) *loadcases = g_state.registry;
}

// Returns -1 for null or an unknown load case, and never registers one.
int Get_ClcBexa_Loadcase_Index(const void* loadcase) {
  if (!loadcase) return -1;
  const int special = Special_Index(loadcase);
  if (special >= 0) return special;
  return Registry_Find(loadcase);
}

int Get_ClcBexa_Refused_Definitions() { return g_state.refused; }
