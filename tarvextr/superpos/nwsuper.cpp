#include "tarvextr/superpos/nwsuper.h"

#include <algorithm>
#include <cstdlib>

#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"

namespace {

bool Is_Alternative(int category) { return category >= kLastfallAlternativA && category <= kLastfallImAlternativOrdner; }

bool Is_Variable(const Einwirkung* action) { return action && action->head.type != 0; }

double* Zeroed(long long count) {
  if (count < 1) count = 1;
  return static_cast<double*>(std::calloc(static_cast<size_t>(count), sizeof(double)));
}

void Reset_Origins(ExtrInfo* origins) {
  if (origins) Reset_ExtrInfo(origins);
}

// --- Targets ----------------------------------------------------------------

bool Alloc_Envelope(ExtremalMatrix* target, double** owned) {
  if (target->data) return true;
  const int r = std::max(target->rows, 0);
  const int n = std::max(target->components, 0);
  double* data = Zeroed(static_cast<long long>(r) * 2 * n * n);
  if (!data) return false;
  std::free(*owned);
  *owned = data;
  *target = ExtremalMatrix{data, r, n, 2 * n * n, 0, n * n};
  return true;
}

bool Alloc_Target(Contribution_Context* t) {
  if (t->target.data) return true;
  if (!Alloc_Envelope(&t->target, &t->owned)) return false;
  t->contributed = 0;
  Reset_Origins(t->origins);
  return true;
}

bool Alloc_Target(Lastkollektiv_Context* t) {
  if (t->target.data) return true;
  const int r = std::max(t->target.rows, 0);
  const int n = std::max(t->target.columns, 0);
  double* data = Zeroed(static_cast<long long>(r) * n);
  if (!data) return false;
  std::free(t->owned);
  t->owned = data;
  t->target = ResultMatrix{data, r, n, n};
  t->contributed = 0;
  Reset_Origins(t->origins);
  return true;
}

// A view limited to the rows the target holds.
template <typename View>
View Clamped(View v, int rows) {
  if (v.rows > rows) v.rows = rows;
  return v;
}

// A scratch context of the same shape as the one it serves, with an origin
// record of its own when that has one; allocated on first use, freed with
// the object.
class Scratch {
 public:
  explicit Scratch(const Contribution_Context* of) : of_(of) {}
  ~Scratch() {
    std::free(context_.owned);
    Free_ExtrInfo(context_.origins);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  // NULL when memory runs out.
  Contribution_Context* Get() {
    if (made_) return &context_;
    context_ = Contribution_Context{0, of_->lastfall, of_->einwirkung, of_->source, {}, nullptr, nullptr};
    context_.target.rows = of_->target.rows;
    context_.target.components = of_->target.components;
    if (!Alloc_Envelope(&context_.target, &context_.owned)) return nullptr;
    if (of_->origins) {
      context_.origins = Create_ExtrInfo(of_->origins->points, of_->origins->components, of_->origins->extra);
      if (!context_.origins) return nullptr;
    }
    made_ = true;
    return &context_;
  }

 private:
  const Contribution_Context* of_;
  Contribution_Context context_{};
  bool made_ = false;
};

enum class Combine_Mode { Add, Merge };

// Brings a scratch envelope into the target with factors (1, 1): the first
// contribution initialises, later ones add or merge.
bool Combine(Contribution_Context* t, Contribution_Context* s, Combine_Mode mode) {
  if (!s->contributed) return true;
  if (!Alloc_Target(t)) return false;
  const int n = std::min(s->target.components, t->target.components);
  const ExtremalMatrix v = Clamped(s->target, t->target.rows);
  const bool info = t->origins && s->origins;
  if (!t->contributed) {
    if (info)
      Init_Extremal_from_Extremal_Info(&v, 0, n, &t->target, 0, 0, 1.0, 1.0, s->origins, t->origins);
    else
      Init_Extremal_from_Extremal(&v, 0, n, &t->target, 0, 0, 1.0, 1.0);
    t->contributed = 1;
  } else if (mode == Combine_Mode::Add) {
    if (info)
      Add_Extremal_to_Extremal_Info(&v, 0, n, &t->target, 0, 0, 1.0, 1.0, s->origins, t->origins);
    else
      Add_Extremal_to_Extremal(&v, 0, n, &t->target, 0, 0, 1.0, 1.0);
  } else {
    if (info)
      Merge_Extremal_into_Extremal_Info(&v, 0, n, &t->target, 0, 0, 1.0, 1.0, s->origins, t->origins);
    else
      Merge_Extremal_into_Extremal(&v, 0, n, &t->target, 0, 0, 1.0, 1.0);
  }
  return true;
}

void Begin(Contribution_Context* t) {
  t->contributed = 0;
  Reset_Origins(t->origins);
}

// --- Entries of an extreme set ----------------------------------------------

// One entry as the walk sees it; nested actions of per-section load cases
// are walked as entries made up here.
struct Term {
  int kind;
  void* target;
  double f1, f2, f3, f4;
  const int* key;  // handed to the folder classification
};

Term Term_Of(const Extremierung_Entry* e) { return {e->kind, e->target, e->f1, e->f2, e->f3, e->f4, &e->kind}; }

Einwirkung* Action_Of(const Extremierung_Entry* e) {
  if (e->kind == kLastkollektiv_Einwirkung) return static_cast<Einwirkung*>(e->target);
  if (e->kind == kLastkollektiv_Lastfall) return Lastfall_Einwirkung(static_cast<Lastfall*>(e->target));
  return nullptr;
}

// The walk of one entry. `owner` is the action whose lead decides the
// multiplier: the entry's own, or for the load cases of a nested action
// the action of the load case that holds it.
struct Entry_Walk {
  Contribution_Context* t;
  const Einwirkung* lead;
  int category;
  const Lastfallordner* folder;

  bool Action(const Term& e, Einwirkung* action, bool action_getter, const Einwirkung* owner, bool any_folder);
  bool Load_Case(const Term& e, Lastfall* x, const Einwirkung* owner, bool any_folder);
};

bool Entry_Walk::Action(const Term& e, Einwirkung* action, bool action_getter, const Einwirkung* owner,
                        bool any_folder) {
  if (action_getter && t->einwirkung) {
    // The whole action's envelope counts once per variant: in the pass of
    // the top level outside the alternative categories.
    if (category != -1 || folder) return true;
    ExtremalMatrix v{};
    if (!t->einwirkung(action, t->source, &v)) return true;
    const double m = lead && owner == lead ? e.f4 : e.f3;
    const int n = std::min(v.components, t->target.components);
    const ExtremalMatrix c = Clamped(v, t->target.rows);
    if (!t->contributed) {
      Init_Extremal_from_Extremal(&c, 0, n, &t->target, 0, 0, m * e.f2, m * e.f1);
      t->contributed = 1;
    } else {
      Add_Extremal_to_Extremal(&c, 0, n, &t->target, 0, 0, m * e.f2, m * e.f1);
    }
    return true;
  }
  if (!t->lastfall) return true;
  for (int i = 0; i < Count_Lastfaelle_Of_Einwirkung(action); ++i)
    if (!Load_Case(e, Get_Lastfall(action, i), owner, any_folder)) return false;
  return true;
}

bool Entry_Walk::Load_Case(const Term& e, Lastfall* x, const Einwirkung* owner, bool any_folder) {
  if (!x || (!any_folder && x->folder != folder)) return true;
  const int c = Lastfall_Category_For(x, e.key);
  if (c != category && (Is_Alternative(c) || category >= 0)) return true;
  if (c == kLastfallGeteilt && x->nested) return Action(e, x->nested, false, owner, true);
  if (!t->lastfall) return true;
  ResultMatrix v{};
  if (!t->lastfall(x, t->source, &v)) return true;
  const bool leads = lead && owner == lead;
  const double m = leads ? e.f4 : e.f3;
  const double c1 = m * e.f2;
  const double d1 = m * e.f1;
  const int n = std::min(v.columns, t->target.components);
  const ResultMatrix s = Clamped(v, t->target.rows);
  if (t->origins) {
    const ExtrOrigin first{leads ? 0x2003u : 0x2001u, static_cast<float>(e.f2), static_cast<float>(m), x, -1};
    const ExtrOrigin second{kOrigin_Lastfall, static_cast<float>(e.f1), static_cast<float>(m), x, -1};
    if (!t->contributed)
      Init_Extremal_from_Lastfall_Origin(&s, 0, n, &t->target, 0, 0, c1, d1, &first, &second, t->origins);
    else if (Is_Alternative(c))
      Merge_Lastfall_into_Extremal_Origin(&s, 0, n, &t->target, 0, 0, c1, d1, &first, &second, t->origins);
    else
      Add_Lastfall_to_Extremal_Origin(&s, 0, n, &t->target, 0, 0, c1, d1, &first, &second, t->origins);
  } else if (!t->contributed) {
    Init_Extremal_from_Lastfall(&s, 0, n, &t->target, 0, 0, c1, d1);
  } else if (Is_Alternative(c)) {
    Merge_Lastfall_into_Extremal(&s, 0, n, &t->target, 0, 0, c1, d1);
  } else {
    Add_Lastfall_to_Extremal(&s, 0, n, &t->target, 0, 0, c1, d1);
  }
  t->contributed = 1;
  return true;
}

int Walk_Entry(Extremierung_Entry* entry, Contribution_Context* t, const Einwirkung* lead, int category,
               const Lastfallordner* folder) {
  if (!Alloc_Target(t)) return 0;
  Entry_Walk w{t, lead, category, folder};
  const Term e = Term_Of(entry);
  if (e.kind == kLastkollektiv_Einwirkung) {
    auto* action = static_cast<Einwirkung*>(e.target);
    return w.Action(e, action, true, action, false) ? 1 : 0;
  }
  if (e.kind == kLastkollektiv_Lastfall) {
    auto* x = static_cast<Lastfall*>(e.target);
    return w.Load_Case(e, x, Lastfall_Einwirkung(x), false) ? 1 : 0;
  }
  return 1;
}

// Under bit 0x10000 and a leader only permanent actions and the leader.
bool Left_Out(const Extremierung* set, const Extremierung_Entry* e, const Einwirkung* lead) {
  if (!lead || !(set->head.type & kExtr_Leitend_Only)) return false;
  const Einwirkung* action = Action_Of(e);
  if (e->kind == kLastkollektiv_Lastfall && !action) return true;
  return Is_Variable(action) && action != lead;
}

// Counts a load case under its alternative category.
void Count_Category(const Lastfall* x, const int* key, int counts[27]) {
  const int c = Lastfall_Category_For(x, key);
  if (Is_Alternative(c)) ++counts[c - kLastfallAlternativA];
}

bool Has_Action_Entry(const Extremierung* set) {
  for (int i = 0; i < Count_Extremierung_Entries(set); ++i)
    if (Get_Extremierung_Entry(set, i)->kind == kLastkollektiv_Einwirkung) return true;
  return false;
}

bool Has_Lastfall_In(const Extremierung* set, const Lastfallordner* folder) {
  for (int i = 0; i < Count_Extremierung_Entries(set); ++i) {
    const Extremierung_Entry* e = Get_Extremierung_Entry(set, i);
    const Einwirkung* action = Action_Of(e);
    if (!action) {
      if (e->kind == kLastkollektiv_Lastfall && static_cast<Lastfall*>(e->target)->folder == folder) return true;
      continue;
    }
    for (int j = 0; j < Count_Lastfaelle_Of_Einwirkung(action); ++j)
      if (Get_Lastfall(action, j)->folder == folder) return true;
  }
  return false;
}

}  // namespace

// --- Extreme sets -----------------------------------------------------------

int Superpose_Extremierung_Entry(Extremierung_Entry* entry, Contribution_Context* context, Einwirkung* lead,
                                 int category, Lastfallordner* folder) {
  if (!entry || !context) return 0;
  return Walk_Entry(entry, context, lead, category, folder);
}

int Superpose_Extremierung_Folder(Extremierung* set, Contribution_Context* t, Einwirkung* lead,
                                  Lastfallordner* folder) {
  if (!set || !t) return 0;
  Begin(t);
  const int n = Count_Extremierung_Entries(set);
  int counts[27] = {};
  bool any = false;
  for (int i = 0; i < n; ++i) {
    Extremierung_Entry* e = Get_Extremierung_Entry(set, i);
    if (!e || Left_Out(set, e, lead)) continue;
    if (!Walk_Entry(e, t, lead, -1, folder)) return 0;
    if (e->kind == kLastkollektiv_Lastfall && t->lastfall) {
      Count_Category(static_cast<Lastfall*>(e->target), &e->kind, counts);
    } else if (e->kind == kLastkollektiv_Einwirkung && !t->einwirkung && t->lastfall) {
      const auto* action = static_cast<const Einwirkung*>(e->target);
      for (int j = 0; j < Count_Lastfaelle_Of_Einwirkung(action); ++j)
        Count_Category(Get_Lastfall(action, j), &e->kind, counts);
    }
  }
  for (int c : counts) any = any || c > 0;
  if (!any) return 1;
  Scratch scratch(t);
  for (int j = 0; j < 27; ++j) {
    if (!counts[j]) continue;
    Contribution_Context* acc = t;
    if (t->contributed) {
      acc = scratch.Get();
      if (!acc) return 0;
      Begin(acc);
    }
    for (int i = 0; i < n; ++i) {
      Extremierung_Entry* e = Get_Extremierung_Entry(set, i);
      if (!e || Left_Out(set, e, lead)) continue;
      if (!Walk_Entry(e, acc, lead, kLastfallAlternativA + j, folder)) return 0;
    }
    if (acc != t && !Combine(t, acc, Combine_Mode::Add)) return 0;
  }
  return 1;
}

int Superpose_Extremierung_Tree(Extremierung* set, Contribution_Context* t, Einwirkung* lead,
                                Lastfallordner* folder) {
  if (!set || !t) return 0;
  Begin(t);
  const int n = Count_Extremierung_Entries(set);
  if (n == 0) return 1;
  if ((Has_Lastfall_In(set, folder) || (!folder && t->einwirkung && Has_Action_Entry(set))) &&
      !Superpose_Extremierung_Folder(set, t, lead, folder))
    return 0;
  Scratch scratch(t);
  bool use_target = !t->contributed;
  const Combine_Mode mode =
      folder && Lastfallordner_Category(folder, 0) == kLastfallAlternativA ? Combine_Mode::Merge : Combine_Mode::Add;
  for (int i = 0; i < n; ++i) {
    Einwirkung* action = Action_Of(Get_Extremierung_Entry(set, i));
    if (!action) continue;
    bool earlier = false;
    for (int j = 0; j < i && !earlier; ++j) earlier = Action_Of(Get_Extremierung_Entry(set, j)) == action;
    if (earlier) continue;
    for (int k = 0; k < Count_Lastfallordner(action); ++k) {
      Lastfallordner* sub = Get_Lastfallordner(action, k);
      if (!sub || sub->parent != folder) continue;
      Contribution_Context* acc = use_target ? t : scratch.Get();
      if (!acc) return 0;
      if (!Superpose_Extremierung_Tree(set, acc, lead, sub)) return 0;
      if (acc == t)
        use_target = false;
      else if (!Combine(t, acc, mode))
        return 0;
    }
  }
  return 1;
}

int Superpose_Extremierung_With_Lead(Extremierung* set, Contribution_Context* context, Einwirkung* lead) {
  return Superpose_Extremierung_Tree(set, context, lead, nullptr);
}

int Superpose_Extremierung_Variants(Extremierung* set, Contribution_Context* t) {
  if (!set || !t) return 0;
  Begin(t);
  Scratch scratch(t);
  // One variant into the target while it is empty, else through the
  // scratch context, merged.
  const auto variant = [&](Einwirkung* lead, bool* wrote) {
    Contribution_Context* acc = t->contributed ? scratch.Get() : t;
    if (!acc || !Superpose_Extremierung_With_Lead(set, acc, lead)) return false;
    *wrote = acc->contributed != 0;
    return acc == t || Combine(t, acc, Combine_Mode::Merge);
  };
  int formed = 0;
  int without_lead = set->head.type & kExtr_Leitend_Only ? 1 : 0;
  const int n = Count_Extremierung_Entries(set);
  for (int i = 0; i < n; ++i) {
    const Extremierung_Entry* e = Get_Extremierung_Entry(set, i);
    Einwirkung* action = Action_Of(e);
    if (!Is_Variable(action)) continue;
    if (e->f3 == e->f4) {
      ++without_lead;
      continue;
    }
    bool earlier = false;
    for (int j = 0; j < i && !earlier; ++j) {
      const Extremierung_Entry* p = Get_Extremierung_Entry(set, j);
      earlier = Action_Of(p) == action && p->f3 != p->f4;
    }
    if (earlier) continue;
    bool wrote = false;
    if (!variant(action, &wrote)) return 0;
    if (wrote) ++formed;
  }
  if (formed == 0 || without_lead > 0) {
    bool wrote = false;
    if (!variant(nullptr, &wrote)) return 0;
  }
  return 1;
}

int Superpose_Extremierung(Extremierung* set, Contribution_Context* t) {
  if (!set || !t) return 0;
  const int subsets = Count_Unterextremierungen(set);
  if (subsets == 0) return Superpose_Extremierung_Variants(set, t);
  Begin(t);
  Scratch scratch(t);
  for (int i = 0; i < subsets; ++i) {
    Contribution_Context* acc = t->contributed ? scratch.Get() : t;
    if (!acc || !Superpose_Extremierung(Get_Unterextremierung(set, i), acc)) return 0;
    if (acc != t && !Combine(t, acc, Combine_Mode::Merge)) return 0;
  }
  return 1;
}

// --- Load collectives -------------------------------------------------------

namespace {

bool Lk_Load_Case(Lastfall* x, double f1, double f2, Lastkollektiv_Context* t, int depth);

bool Lk_Action(Einwirkung* action, double f1, double f2, Lastkollektiv_Context* t, int depth) {
  for (int i = 0; i < Count_Lastfaelle_Of_Einwirkung(action); ++i)
    if (!Lk_Load_Case(Get_Lastfall(action, i), f1, f2, t, depth)) return false;
  return true;
}

bool Lk_Load_Case(Lastfall* x, double f1, double f2, Lastkollektiv_Context* t, int depth) {
  if (!x) return true;
  if (Lastfall_Category(x) == kLastfallGeteilt && x->nested && depth < 8)
    return Lk_Action(x->nested, f1, f2, t, depth + 1);
  ResultMatrix v{};
  if (!t->lastfall(x, t->source, &v)) return true;
  const double f = f1 * f2;
  const int n = std::min(v.columns, t->target.columns);
  const ResultMatrix s = Clamped(v, t->target.rows);
  const ExtrOrigin origin{kOrigin_Lastfall, static_cast<float>(f1), static_cast<float>(f2), x, -1};
  if (!t->contributed) {
    if (t->origins)
      Init_Result_from_Lastfall_Origin(&s, 0, n, &t->target, 0, 0, f, &origin, t->origins);
    else
      Init_Result_from_Lastfall(&s, 0, n, &t->target, 0, 0, f);
    t->contributed = 1;
  } else if (t->origins) {
    Add_Lastfall_to_Result_Origin(&s, 0, n, &t->target, 0, 0, f, &origin, t->origins);
  } else {
    Add_Lastfall_to_Result(&s, 0, n, &t->target, 0, 0, f);
  }
  return true;
}

}  // namespace

int Superpose_Lastkollektiv_Entry(Lastkollektiv_Entry* entry, Lastkollektiv_Context* t) {
  if (!entry || !t) return 0;
  if (!Alloc_Target(t)) return 0;
  if (!t->lastfall) return 1;
  if (entry->kind == kLastkollektiv_Einwirkung)
    return Lk_Action(static_cast<Einwirkung*>(entry->target), entry->f1, entry->f2, t, 0) ? 1 : 0;
  if (entry->kind == kLastkollektiv_Lastfall)
    return Lk_Load_Case(static_cast<Lastfall*>(entry->target), entry->f1, entry->f2, t, 0) ? 1 : 0;
  return 1;
}

int Superpose_Lastkollektiv(Lastkollektiv* collective, Lastkollektiv_Context* t) {
  if (!collective || !t) return 0;
  if (!Alloc_Target(t)) return 0;
  t->contributed = 0;
  Reset_Origins(t->origins);
  if (t->lastfall) {
    for (int i = 0; i < Count_Lastkollektiv_Entries(collective); ++i)
      if (!Superpose_Lastkollektiv_Entry(Get_Lastkollektiv_Entry(collective, i), t)) return 0;
    return 1;
  }
  if (!t->lastkollektiv) return 1;
  ResultMatrix v{};
  if (!t->lastkollektiv(collective, t->source, &v)) return 1;
  const int n = std::min(v.columns, t->target.columns);
  const ResultMatrix s = Clamped(v, t->target.rows);
  if (t->origins) {
    const ExtrTreeOrigin tree{nullptr, 0, -1, collective, nullptr, nullptr, nullptr};
    const ExtrOrigin origin{kOrigin_Tree | kOrigin_Tree_Entries | kOrigin_Tree_No_Lk, 1.0f, 1.0f, &tree, -1};
    Init_Result_from_Lastfall_Origin(&s, 0, n, &t->target, 0, 0, 1.0, &origin, t->origins);
  } else {
    Init_Result_from_Lastfall(&s, 0, n, &t->target, 0, 0, 1.0);
  }
  t->contributed = 1;
  return 1;
}

// --- Collective groups ------------------------------------------------------

namespace {

// One combined state into an envelope as a whole, factors (1, 1): the
// first initialises, later ones merge; origin: the template of both rows.
void Take_State(const ResultMatrix& state, int n_lf, ExtremalMatrix* target, ExtrInfo* origins,
                const ExtrOrigin* origin, int* contributed) {
  const int n = std::min(n_lf, target->components);
  const ResultMatrix s = Clamped(state, target->rows);
  if (origins) {
    if (!*contributed)
      Init_Extremal_from_Lastfall_Origin(&s, 0, n, target, 0, 0, 1.0, 1.0, origin, origin, origins);
    else
      Merge_Lastfall_into_Extremal_Origin(&s, 0, n, target, 0, 0, 1.0, 1.0, origin, origin, origins);
  } else if (!*contributed) {
    Init_Extremal_from_Lastfall(&s, 0, n, target, 0, 0, 1.0, 1.0);
  } else {
    Merge_Lastfall_into_Extremal(&s, 0, n, target, 0, 0, 1.0, 1.0);
  }
  *contributed = 1;
}

}  // namespace

int Superpose_LastkollektivGruppe(LastkollektivGruppe* group, Gruppe_Context* t) {
  if (!group || !t) return 0;
  const int count = Count_Gruppe_Lastkollektive(group);
  t->contributed = 0;
  Reset_Origins(t->origins);
  if (count == 0 && !t->origins) return 1;
  const int r = std::max(t->target.rows, 0);
  const int n_lf = std::max(t->target.components, 0);
  Lastkollektiv_Context lk{0, t->lastfall, t->lastkollektiv, t->source, ResultMatrix{nullptr, r, n_lf, n_lf},
                           nullptr, nullptr};
  struct Free_Scratch {
    Lastkollektiv_Context* c;
    ~Free_Scratch() { std::free(c->owned); }
  } free_scratch{&lk};
  const bool each = (t->flags & 1) && t->each;
  for (int i = 0; i < count; ++i) {
    Lastkollektiv* collective = Get_Gruppe_Lastkollektiv(group, i);
    if (collective && !Superpose_Lastkollektiv(collective, &lk)) return 0;
    if (!collective || !lk.contributed) {
      if (each && !t->each(i, nullptr, t->each_user)) return 0;
      continue;
    }
    if (each) {
      if (!t->each(i, &lk.target, t->each_user)) return 0;
    } else if (t->flags & 1) {
      if (!t->rows.data) {
        const int columns = n_lf * count;
        double* data = Zeroed(static_cast<long long>(r) * columns);
        if (!data) return 0;
        std::free(t->owned_rows);
        t->owned_rows = data;
        t->rows = ResultMatrix{data, r, columns, columns};
      }
      const ResultMatrix rows = Clamped(lk.target, t->rows.rows);
      Init_Result_from_Lastfall(&rows, 0, n_lf, &t->rows, 0, i * n_lf, 1.0);
    }
    if (!t->target.data) {
      if (!Alloc_Envelope(&t->target, &t->owned)) return 0;
      Reset_Origins(t->origins);
    }
    const ExtrTreeOrigin tree{nullptr, i, -1, collective, nullptr, group, nullptr};
    const ExtrOrigin origin{kOrigin_Tree | kOrigin_Tree_Entries | kOrigin_Tree_No_Lk, 1.0f, 1.0f, &tree, -1};
    Take_State(lk.target, n_lf, &t->target, t->origins, &origin, &t->contributed);
  }
  return 1;
}

// --- Verifications ----------------------------------------------------------

int Superpose_Nachweis(Nachweis* verification, Contribution_Context* t, int flags) {
  if (!verification || !t) return 0;
  Begin(t);
  const int r = std::max(t->target.rows, 0);
  const int n_lf = std::max(t->target.components, 0);
  if (flags & kSuperpose_Extremierungen) {
    Scratch scratch(t);
    for (int i = 0; i < Count_Extremierungen(verification); ++i) {
      Contribution_Context* acc = t->contributed ? scratch.Get() : t;
      if (!acc || !Superpose_Extremierung(Get_Extremierung(verification, i), acc)) return 0;
      if (acc != t && !Combine(t, acc, Combine_Mode::Merge)) return 0;
    }
  }
  if (flags & kSuperpose_Lastkollektive) {
    Lastkollektiv_Context lk{0, t->lastfall, nullptr, t->source, ResultMatrix{nullptr, r, n_lf, n_lf}, nullptr, nullptr};
    struct Free_Scratch {
      Lastkollektiv_Context* c;
      ~Free_Scratch() {
        std::free(c->owned);
        Free_ExtrInfo(c->origins);
      }
    } free_scratch{&lk};
    if (t->origins && !(lk.origins = Create_ExtrInfo(r, 0, 1))) return 0;
    for (int i = 0; i < Count_Lastkollektive(verification); ++i) {
      Lastkollektiv* collective = Get_Lastkollektiv(verification, i);
      if (!Superpose_Lastkollektiv(collective, &lk)) return 0;
      if (!lk.contributed) continue;
      if (!Alloc_Target(t)) return 0;
      const ExtrTreeOrigin tree{nullptr, 0, -1, collective, nullptr, nullptr, nullptr};
      const ExtrOrigin origin{kOrigin_Tree | kOrigin_Tree_Entries, 1.0f, 1.0f, &tree, -1};
      Take_State(lk.target, n_lf, &t->target, t->origins, &origin, &t->contributed);
    }
  }
  if (flags & kSuperpose_Gruppen) {
    Scratch scratch(t);
    Contribution_Context* s = scratch.Get();
    if (!s) return 0;
    for (int i = 0; i < Count_LastkollektivGruppen(verification); ++i) {
      Gruppe_Context g{0, 0, t->lastfall, t->einwirkung, nullptr, t->source, ResultMatrix{},
                       s->target, s->origins, nullptr, nullptr};
      const int ok = Superpose_LastkollektivGruppe(Get_LastkollektivGruppe(verification, i), &g);
      Release_Context_Targets(&g);
      if (!ok) return 0;
      s->contributed = g.contributed;
      if (!Combine(t, s, Combine_Mode::Merge)) return 0;
    }
  }
  return 1;
}

int Superpose_Extremierung_Ex(Extremierung* set, Contribution_Context* context, int mode) {
  if (!set || !context) return 0;
  if (mode & kSuperpose_Extremierungen) return Superpose_Extremierung(set, context);
  Begin(context);
  return 1;
}

// --- Release ----------------------------------------------------------------

void Release_Context_Targets(Contribution_Context* context) {
  if (!context || !context->owned) return;
  if (context->target.data == context->owned) context->target.data = nullptr;
  std::free(context->owned);
  context->owned = nullptr;
}

void Release_Context_Targets(Lastkollektiv_Context* context) {
  if (!context || !context->owned) return;
  if (context->target.data == context->owned) context->target.data = nullptr;
  std::free(context->owned);
  context->owned = nullptr;
}

void Release_Context_Targets(Gruppe_Context* context) {
  if (!context) return;
  if (context->owned && context->target.data == context->owned) context->target.data = nullptr;
  if (context->owned_rows && context->rows.data == context->owned_rows) context->rows.data = nullptr;
  std::free(context->owned);
  std::free(context->owned_rows);
  context->owned = nullptr;
  context->owned_rows = nullptr;
}
