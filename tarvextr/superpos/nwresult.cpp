/*
 * Allocates the per-point result blocks of the verification calculation, hands out views into them
 * and folds one block into the next. A block is one flat array of doubles, cut into equal strides
 * per point; Make fixes the offsets of its parts once, and views, merges and visits go by them.
 * Values flow from collective, extreme set and group blocks into a verification result, and from
 * its node envelope into the group result of the run. Two markers steer this: holds_values tells
 * whether a component envelope is initialised or merged, and a point's flags word does the same
 * for its node envelope, so both must be updated only after the values. The origin switch and the
 * verification being stored sit in the run state shared through the context.
 */
#include "tarvextr/superpos/nwresult.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/superpos/nwcalc.h"
#include "tarvextr/superpos/nwerror.h"
#include "tarvextr/actions/tarvctx_internal.h"

namespace {

tarvextr_internal::Run_State& Nwresult_Run() { return tarvextr_internal::Ctx().run; }

struct Shape {
  int n_pnt = 0, n_lf = 0, n_nw = 0;
};

// The shape of a verification's blocks for the index; false without data
// or kind descriptor or for a variant that does not exist.
bool Shape_Of(const Nachweis* verification, int index, Shape* shape) {
  const Nachweis_Kind* kind = Get_Nachweis_Data_Descriptor(verification);
  if (!kind) return false;
  const Value_Source* source = nullptr;
  // Only the characteristic source takes node values, and only when the kind has node operations;
  // variants get n_nw 0, so their blocks have empty node parts.
  if (index < 0) {
    shape->n_pnt = kind->n_pnt;
    source = kind->source;
    shape->n_nw = kind->node_ops ? kind->node_ops->n_nw : 0;
  } else {
    if (index >= kind->variant_count || !kind->variants) return false;
    shape->n_pnt = kind->variants[index].n_pnt;
    source = kind->variants[index].source;
    shape->n_nw = 0;
  }
  // A missing source is no failure: the shape then has n_lf 0 and the block is created without
  // component values.
  shape->n_lf = source ? source->n_lf : 0;
  shape->n_pnt = std::max(shape->n_pnt, 0);
  shape->n_lf = std::max(shape->n_lf, 0);
  shape->n_nw = std::max(shape->n_nw, 0);
  return true;
}

// Also clears up a half-built block from Make, so data and flags may still be NULL here. The
// arrays come from calloc and the block from new, hence the two ways of release.
void Free_Result(Nw_Result* r) {
  if (!r) return;
  std::free(r->data);
  std::free(r->flags);
  Free_ExtrInfo(r->origins);
  Free_ExtrInfo(r->node_origins);
  delete r;
}

// A block of the kind with its offsets, zeroed, with origin records while
// the switch is on; NULL when memory runs out.
Nw_Result* Make(int kind, int n_pnt, int n_lf, int n_nw, int n_lk) {
  n_pnt = std::max(n_pnt, 0);
  n_lf = std::max(n_lf, 0);
  n_nw = std::max(n_nw, 0);
  n_lk = std::max(n_lk, 0);
  // Offsets start at -1, meaning that the block has no such part; the switch below sets the ones
  // its kind has, and the views return NULL data for the rest.
  auto* r = new (std::nothrow) Nw_Result{kind, n_pnt, n_lf, n_nw, n_lk, 0, 0, 0, -1, -1, -1, -1,
                                         nullptr, nullptr, nullptr, nullptr};
  if (!r) return nullptr;
  // An envelope over n components is n MIN rows followed by n MAX rows, each n long: for n_lf 3
  // that is 18 doubles, with the MAX rows from 9 on.
  const int lf_env = 2 * n_lf * n_lf;
  const int nw_env = 2 * n_nw * n_nw;
  bool slots = false;  // origins as one extra slot per point / value
  switch (kind) {
    case kResult_Lastkollektiv:
      r->rows = 0;
      r->node_rows = n_lf;
      r->stride = n_lf + n_nw;
      slots = true;
      break;
    // With n_lf 3 and n_nw 2: envelope at 0, the six node rows at 18, node envelope at 18 + 12 =
    // 30, stride 30 + 8 = 38.
    case kResult_Extremierung:
      r->envelope = 0;
      r->node_rows = lf_env;
      r->node_envelope = lf_env + 2 * n_lf * n_nw;
      r->stride = r->node_envelope + nw_env;
      break;
    case kResult_Nachweis:
      r->envelope = 0;
      r->node_envelope = lf_env;
      r->stride = lf_env + nw_env;
      break;
    // With n_lk 4, n_lf 3 and n_nw 2: envelope at 12, node rows at 30, node envelope at 38, stride
    // 46. With n_lk 0 the envelope falls to 0, the node envelope to 18 and the stride to 26,
    // exactly the verification layout; Take_LastkollektivGruppe_as_Nachweis_Result depends on this
    // match, so change both cases together.
    case kResult_Gruppe:
      r->rows = 0;
      r->envelope = n_lk * n_lf;
      r->node_rows = r->envelope + lf_env;
      r->node_envelope = r->node_rows + n_lk * n_nw;
      r->stride = r->node_envelope + nw_env;
      break;
    default:  // the group result: the values per point
      r->rows = 0;
      r->stride = n_lf;
      slots = true;
      break;
  }
  // The product is formed in 64 bits because stride times points can exceed an int. At least one
  // double and one flags word are requested, so an empty block still gets real pointers and a NULL
  // means that memory ran out.
  const long long doubles = std::max(1LL, static_cast<long long>(r->stride) * n_pnt);
  r->data = static_cast<double*>(std::calloc(static_cast<size_t>(doubles), sizeof(double)));
  r->flags = static_cast<int*>(std::calloc(static_cast<size_t>(std::max(n_pnt, 1)), sizeof(int)));
  bool ok = r->data && r->flags;
  if (ok && Nwresult_Run().origins) {
    // A collective is a single state, so one slot per point serves its component and node values
    // alike; the group result has one slot per value. Envelope blocks need a slot for each MIN and
    // MAX row instead, kept apart for components and node values.
    if (slots) {
      r->origins = Create_ExtrInfo(n_pnt, 0, kind == kResult_Lastkollektiv ? 1 : n_lf);
      ok = r->origins != nullptr;
    } else {
      r->origins = Create_ExtrInfo(n_pnt, n_lf, 0);
      r->node_origins = Create_ExtrInfo(n_pnt, n_nw, 0);
      ok = r->origins && r->node_origins;
    }
  }
  if (!ok) {
    Free_Result(r);
    return nullptr;
  }
  return r;
}

// The last two fields are the places of the MIN and MAX rows within a point's envelope, 0 and n *
// n. A NULL block or an offset of -1 gives a view with no data and no rows.
ExtremalMatrix Envelope_At(const Nw_Result* r, int offset, int n) {
  if (!r || offset < 0) return ExtremalMatrix{nullptr, 0, n, 0, 0, 0};
  return ExtremalMatrix{r->data + offset, r->n_pnt, n, r->stride, 0, n * n};
}

void Or_Flags(const Nw_Result* s, Nw_Result* t) {
  const int n = std::min(s->n_pnt, t->n_pnt);
  for (int i = 0; i < n; ++i) t->flags[i] |= s->flags[i];
}

// The node envelope of the source into the target's: initialised where the
// target's flags word is 0, merged elsewhere; only points whose source flags
// word is set.
void Node_Part(const Nw_Result* s, Nw_Result* t) {
  const int n_nw = std::min(s->n_nw, t->n_nw);
  if (n_nw > 0 && t->node_envelope >= 0) {
    ExtremalMatrix tn = Envelope_At(t, t->node_envelope, t->n_nw);
    // A collective has one node row per point, which is merged as a single state; its origins come
    // from the point's one slot, since Make gives such a block no node_origins. The other kinds
    // bring a node envelope.
    if (s->kind == kResult_Lastkollektiv) {
      ResultMatrix sn = Nw_Result_Node_Rows(s);
      // The view is cut to the points both blocks hold, so the merge does not run past the
      // target's last row.
      sn.rows = std::min(sn.rows, t->n_pnt);
      if (s->origins && t->node_origins)
        Merge_Lastfall_into_Extremal_Rows_Info(&sn, 0, n_nw, &tn, 0, 0, s->flags, t->flags, s->origins,
                                               t->node_origins);
      else
        Merge_Lastfall_into_Extremal_Rows(&sn, 0, n_nw, &tn, 0, 0, s->flags, t->flags);
    } else if (s->node_envelope >= 0) {
      ExtremalMatrix sn = Envelope_At(s, s->node_envelope, s->n_nw);
      sn.rows = std::min(sn.rows, t->n_pnt);
      if (s->node_origins && t->node_origins)
        Merge_Extremal_into_Extremal_Rows_Info(&sn, 0, n_nw, &tn, 0, 0, s->flags, t->flags, s->node_origins,
                                               t->node_origins);
      else
        Merge_Extremal_into_Extremal_Rows(&sn, 0, n_nw, &tn, 0, 0, s->flags, t->flags);
    }
  }
  // This must come last: the merges above read the target's flags word to choose between
  // initialising and merging. ORed in earlier, a first contribution would find the word set and be
  // merged with the zeros from calloc.
  Or_Flags(s, t);
}

// Shared by extreme sets, groups and verifications, which all carry an envelope. An empty source
// counts as success and leaves the target alone, so its zeros never enter as extremes.
int Add_Envelope_Block(const Nw_Result* s, Nw_Result* t) {
  if (!s || !t) return 0;
  if (!s->holds_values) return 1;
  const int n_lf = std::min(s->n_lf, t->n_lf);
  ExtremalMatrix se = Nw_Result_Envelope(s);
  se.rows = std::min(se.rows, t->n_pnt);
  const ExtremalMatrix te = Nw_Result_Envelope(t);
  const bool info = s->origins && t->origins;
  // The first contribution has to overwrite the zeroed envelope. Merging it would keep the zeros
  // as candidates: a smallest value of 5 would lose to the initial 0.
  if (!t->holds_values) {
    if (info)
      Init_Extremal_from_Extremal_Info(&se, 0, n_lf, &te, 0, 0, 1.0, 1.0, s->origins, t->origins);
    else
      Init_Extremal_from_Extremal(&se, 0, n_lf, &te, 0, 0, 1.0, 1.0);
  } else if (info) {
    Merge_Extremal_into_Extremal_Info(&se, 0, n_lf, &te, 0, 0, 1.0, 1.0, s->origins, t->origins);
  } else {
    Merge_Extremal_into_Extremal(&se, 0, n_lf, &te, 0, 0, 1.0, 1.0);
  }
  Node_Part(s, t);
  t->holds_values = 1;
  return 1;
}

}  // namespace

// --- Views ------------------------------------------------------------------

ResultMatrix Nw_Result_Rows(const Nw_Result* r) {
  if (!r || r->rows < 0) return ResultMatrix{nullptr, 0, 0, 0};
  // A group's collective rows are shown as one wide row per point: collective k starts at column k
  // * n_lf.
  const int columns = r->kind == kResult_Gruppe ? r->n_lk * r->n_lf : r->n_lf;
  return ResultMatrix{r->data + r->rows, r->n_pnt, columns, r->stride};
}

ExtremalMatrix Nw_Result_Envelope(const Nw_Result* r) { return Envelope_At(r, r ? r->envelope : -1, r ? r->n_lf : 0); }

ResultMatrix Nw_Result_Node_Rows(const Nw_Result* r) {
  if (!r || r->node_rows < 0) return ResultMatrix{nullptr, 0, 0, 0};
  return ResultMatrix{r->data + r->node_rows, r->n_pnt, r->n_nw, r->stride};
}

ExtremalMatrix Nw_Result_Node_Envelope(const Nw_Result* r) {
  return Envelope_At(r, r ? r->node_envelope : -1, r ? r->n_nw : 0);
}

// --- Switch and filter ------------------------------------------------------

void Set_Nachweis_Origin_Switch(int on) { Nwresult_Run().origins = on ? 1 : 0; }
int Get_Nachweis_Origin_Switch() { return Nwresult_Run().origins; }

bool Point_Passes_Filter(const NachweisDaten* data, int point) {
  const Nachweis_Kind* kind = data ? data->param : nullptr;
  if (!kind || !kind->member_map) return true;
  // The point is used as an index without a check, so it must lie within the kind's map.
  const int member = kind->member_map[point];
  if (member < 0 || member >= kind->member_count) return true;
  // A point that does belong to a member is computed only if the selection says so; without a
  // selection table it is left out.
  return data->objects && (data->objects[member] & 1);
}

// --- Creation ---------------------------------------------------------------

Nw_Result* Create_Lastkollektiv_Result(Nachweis* verification, int index) {
  Shape s;
  return Shape_Of(verification, index, &s) ? Make(kResult_Lastkollektiv, s.n_pnt, s.n_lf, s.n_nw, 0) : nullptr;
}

Nw_Result* Create_Extremierung_Result(Nachweis* verification, int index) {
  Shape s;
  return Shape_Of(verification, index, &s) ? Make(kResult_Extremierung, s.n_pnt, s.n_lf, s.n_nw, 0) : nullptr;
}

Nw_Result* Create_Nachweis_Result(Nachweis* verification, int index) {
  Shape s;
  return Shape_Of(verification, index, &s) ? Make(kResult_Nachweis, s.n_pnt, s.n_lf, s.n_nw, 0) : nullptr;
}

namespace {

// The group block, sized and refused as a whole; with `rows` false the
// generated collectives' rows are left out (n_lk 0).
Nw_Result* Nwresult_Gruppe(LastkollektivGruppe* group, int index, bool rows) {
  if (!group) return nullptr;
  Shape s;
  if (!Shape_Of(group->verification, index, &s)) return nullptr;
  const int flags = Get_Gruppe_Flags(group);
  // Bit 0 set: one row per generated collective. Otherwise the group keeps one row per extreme
  // state, MIN and MAX of each component.
  const int n_lk = flags & 1 ? Count_Gruppe_Lastkollektive(group) : 2 * s.n_lf;
  // Reckoned in floating point so that the size itself cannot overflow before it is tested. The
  // full n_lk counts even when the rows are left out, which makes both creators refuse the same
  // groups. With n_lk 1000, n_lf 6 and n_nw 10 a point takes 200 + 72 + 16000 = 16272 doubles, or
  // 130180 bytes with its flags word; 16496 points pass and 16497 are refused.
  const double doubles = 2.0 * s.n_nw * s.n_nw + 2.0 * s.n_lf * s.n_lf + static_cast<double>(n_lk) * (s.n_lf + s.n_nw);
  const double bytes = 8.0 * doubles + 4.0;
  const int v = group->verification ? group->verification->head.number : 0;
  Nw_Result* r = nullptr;
  if (bytes * s.n_pnt > 2147483640.0) {
    Log_Nachweis_Error("Create_LastkollektivGruppe_Result: Nachweis %d, LastkollektivGruppe %d: VUKMalloc: n_pnt = %d, n = %.0f",
                       v, group->head.number, s.n_pnt, doubles * s.n_pnt);
  } else {
    r = Make(kResult_Gruppe, s.n_pnt, s.n_lf, s.n_nw, rows ? n_lk : 0);
    if (!r)
      Log_Nachweis_Error("Create_LastkollektivGruppe_Result: Nachweis %d, LastkollektivGruppe %d: VUKMalloc: n_pnt = %d, n = %d",
                         v, group->head.number, s.n_pnt, static_cast<int>(doubles * s.n_pnt));
  }
  if (!r) {
    // Reached both by a refused size and by a failed allocation, so each failure leaves two
    // messages.
    Log_Nachweis_Error("Create_LastkollektivGruppe_Result: n_lk = %d, n_lf = %d, n_nw = %d", n_lk, s.n_lf, s.n_nw);
    return nullptr;
  }
  r->group_flags = flags;
  return r;
}

}  // namespace

Nw_Result* Create_LastkollektivGruppe_Result(LastkollektivGruppe* group, int index) {
  return Nwresult_Gruppe(group, index, true);
}

Nw_Result* Create_LastkollektivGruppe_Envelope(LastkollektivGruppe* group, int index) {
  return Nwresult_Gruppe(group, index, false);
}

Nw_Result* Create_NachweisGruppe_Result(int points, int values_per_point) {
  // The values per point travel in the n_lf argument; Make turns them into the stride and into one
  // origin slot per value.
  return Make(kResult_NachweisGruppe, points, values_per_point, 0, 0);
}

void Free_Lastkollektiv_Result(Nw_Result* result) { Free_Result(result); }
void Free_Extremierung_Result(Nw_Result* result) { Free_Result(result); }
void Free_Nachweis_Result(Nw_Result* result) { Free_Result(result); }
void Free_LastkollektivGruppe_Result(Nw_Result* result) { Free_Result(result); }
void Free_NachweisGruppe_Result(Nw_Result* result) { Free_Result(result); }

// --- Merging into a verification result -------------------------------------

int Add_Lastkollektiv_to_Nachweis_Result(const Nw_Result* s, Nw_Result* t) {
  if (!s || !t) return 0;
  if (!s->holds_values) return 1;
  const int n_lf = std::min(s->n_lf, t->n_lf);
  ResultMatrix rows = Nw_Result_Rows(s);
  rows.rows = std::min(rows.rows, t->n_pnt);
  const ExtremalMatrix te = Nw_Result_Envelope(t);
  const bool info = s->origins && t->origins;
  // Same rule as for envelope blocks: the first collective sets the envelope, later ones widen it.
  // holds_values is raised only after this choice and the node part are done.
  if (!t->holds_values) {
    if (info)
      Init_Extremal_from_Lastfall_Info(&rows, 0, n_lf, &te, 0, 0, 1.0, 1.0, s->origins, t->origins);
    else
      Init_Extremal_from_Lastfall(&rows, 0, n_lf, &te, 0, 0, 1.0, 1.0);
  } else if (info) {
    Merge_Lastfall_into_Extremal_Info(&rows, 0, n_lf, &te, 0, 0, 1.0, 1.0, s->origins, t->origins);
  } else {
    Merge_Lastfall_into_Extremal(&rows, 0, n_lf, &te, 0, 0, 1.0, 1.0);
  }
  Node_Part(s, t);
  t->holds_values = 1;
  return 1;
}

int Add_Extremierung_to_Nachweis_Result(const Nw_Result* s, Nw_Result* t) { return Add_Envelope_Block(s, t); }
int Add_LastkollektivGruppe_to_Nachweis_Result(const Nw_Result* s, Nw_Result* t) { return Add_Envelope_Block(s, t); }
int Merge_Nachweis_Result(const Nw_Result* s, Nw_Result* t) { return Add_Envelope_Block(s, t); }

Nw_Result* Take_LastkollektivGruppe_as_Nachweis_Result(Nachweis* verification, int index, Nw_Result** group) {
  if (!group || !*group) return nullptr;
  Nw_Result* r = *group;
  Shape s;
  const bool origins = Nwresult_Run().origins != 0;
  // Every condition guards the reuse of the memory: no collective rows, so that the layouts
  // coincide; values present; the same shape; and origin records present exactly when a newly
  // created result would have them. The shape is filled in before it is compared, by the order of
  // the && terms.
  const bool take = r->kind == kResult_Gruppe && r->n_lk == 0 && r->holds_values &&
                    Shape_Of(verification, index, &s) && s.n_pnt == r->n_pnt && s.n_lf == r->n_lf &&
                    s.n_nw == r->n_nw && (r->origins != nullptr) == origins &&
                    (r->node_origins != nullptr) == origins;
  // On this path the group block is only read and *group stays set, so the caller still has to
  // free it.
  if (!take) {
    Nw_Result* t = Create_Nachweis_Result(verification, index);
    if (t) Add_LastkollektivGruppe_to_Nachweis_Result(r, t);
    return t;
  }
  // Without collective rows the group's layout is the verification's. Adding
  // into an empty result copies the envelope with its origins as they are,
  // and the node envelope with its origins only where the flags word is set:
  // elsewhere the result keeps zeros and empty slots.
  const int n_nw = r->n_nw;
  for (int i = 0; i < r->n_pnt && n_nw > 0; ++i) {
    if (r->flags[i]) continue;
    std::fill_n(r->data + static_cast<long long>(i) * r->stride + r->node_envelope, 2 * n_nw * n_nw, 0.0);
    for (int k = 0; k < n_nw && r->node_origins; ++k) {
      Clear_ExtrInfo_Slot(Get_ExtrInfo_Slot(r->node_origins, i, k, 1));
      Clear_ExtrInfo_Slot(Get_ExtrInfo_Slot(r->node_origins, i, k, 0));
    }
  }
  // From here on the block is a verification result. Its stride and envelope offsets already fit;
  // the row offsets go to -1 so that the row views report no data instead of pointing into the
  // envelope.
  r->kind = kResult_Nachweis;
  r->rows = -1;
  r->node_rows = -1;
  r->group_flags = 0;
  *group = nullptr;
  return r;
}

// --- Storing into the group result ------------------------------------------

int Store_Nachweis_in_Gruppe_Result(NachweisDaten* data, Nachweis* verification, const Nw_Result* result,
                                    Nw_Result* group, Store_Node_Fn store) {
  if (!result || !group) return 0;
  if (!result->holds_values) return 1;
  // Names the verification for the length of this call, so that Add_Nachweis_Origin, when reached
  // from the store operation, can put its header in front of the origins. The destructor puts the
  // previous one back on return.
  struct Current {
    Nachweis* previous;
    explicit Current(Nachweis* v) : previous(Nwresult_Run().current_nachweis) { Nwresult_Run().current_nachweis = v; }
    ~Current() { Nwresult_Run().current_nachweis = previous; }
  } current(verification);
  const int n = std::min(result->n_pnt, group->n_pnt);
  const int n_nw = result->n_nw;
  for (int i = 0; i < n; ++i) {
    int bits = 0;
    if (store && Point_Passes_Filter(data, i) && result->node_envelope >= 0) {
      const double* block = result->data + static_cast<long long>(i) * result->stride + result->node_envelope;
      double* group_row = group->data + static_cast<long long>(i) * group->stride + group->rows;
      // Runs through the MIN rows and straight on into the MAX rows: with n_nw 3, j = 4 is MAX row
      // 1, at offset 12 of the node envelope.
      for (int j = 0; j < 2 * n_nw; ++j) {
        // Each point's row is its own: the first verification's first row
        // sets it, every later row folds into it.
        const int merge = j == 0 ? group->holds_values : 1;
        bits |= store(merge, data, i, block + static_cast<long long>(j) * n_nw, group_row, result->node_origins,
                      group->origins);
      }
    }
    // The result's own flags are carried over for each common point, also where the filter or a
    // missing store operation kept its values out.
    group->flags[i] |= bits | result->flags[i];
  }
  // Raised only after the loop: set inside it, the second point of the first verification would
  // already be folded into its zeroed row.
  group->holds_values = 1;
  return 1;
}

void Apply_Node_Post(NachweisDaten* data, int* flags, const ExtremalMatrix* node_envelope, Check_Row_Fn row_check,
                     Check_Point_Fn point_check) {
  if (!flags || !node_envelope || !node_envelope->data) return;
  const int n_nw = node_envelope->components;
  for (int i = 0; i < node_envelope->rows; ++i) {
    if (!Point_Passes_Filter(data, i)) continue;
    // Both blocks are n_nw by n_nw and are handed out writable, so a row rewritten by the row
    // check is what the point check sees afterwards.
    double* mn = Get_Extremal_Min_Rows(node_envelope, i);
    double* mx = Get_Extremal_Max_Rows(node_envelope, i);
    int bits = 0;
    if (row_check) {
      // The checks get the address of the live flags word, while their answers gather in bits and
      // reach the word only after the point check. A check therefore does not find the answers of
      // earlier checks in it.
      for (int j = 0; j < n_nw; ++j) bits |= row_check(data, i, &flags[i], mn + j * n_nw);
      for (int j = 0; j < n_nw; ++j) bits |= row_check(data, i, &flags[i], mx + j * n_nw);
    }
    if (point_check) bits |= point_check(data, i, &flags[i], n_nw, mn, mx);
    flags[i] |= bits;
  }
}

int Add_Nachweis_Origin(ExtrSlot* target, ExtrInfo* source, int point, int component) {
  if (!target || !source || !source->slots || point < 0 || point >= source->points || component < 0 ||
      component >= source->per_point)
    return 0;
  // Slots lie point after point. With three components and no extra slot per_point is 6, so MAX of
  // component 1 is slot 4, and for point 2 it is entry 2 * 6 + 4 = 16.
  const ExtrSlot* slot = &source->slots[static_cast<long long>(point) * source->per_point + component];
  // The header goes in first so that the appended origins stand behind the verification they
  // belong to. Outside a store call there may be no current verification, and the origins are then
  // appended without one.
  if (Nachweis* v = Nwresult_Run().current_nachweis) {
    const ExtrOrigin header{kOrigin_Nachweis, 1.0f, 1.0f, v, -1};
    if (!Add_ExtrInfo_Origin(&header, target)) return 0;
  }
  return Append_ExtrInfo_Slot(slot, target, 1.0);
}

namespace {

// Follows the state's chain of origins through the pool, from first over next. The first entry
// that names a collective decides the answer, and later ones are not looked at. The walk ends
// after count entries or at an index outside the pool; without such an entry the result is 0.
int Lastkollektiv_Bit(const ExtrSlot* state, int bit) {
  if (!state || !state->owner || !state->owner->pool) return 0;
  const ExtrInfo* info = state->owner;
  int index = state->first;
  for (int n = 0; n < state->count && index >= 0 && index < info->pool_size; ++n) {
    const ExtrOrigin& e = info->pool[index];
    if ((e.flags & (kOrigin_Lk_Header | kOrigin_Lastkollektiv)) && e.object)
      return static_cast<const Lastkollektiv*>(e.object)->head.type & bit ? 1 : 0;
    index = e.next;
  }
  return 0;
}

}  // namespace

int Is_Accidental_Lastkollektiv(const ExtrSlot* state) { return Lastkollektiv_Bit(state, kExtr_Accidental); }
int Is_Earthquake_Lastkollektiv(const ExtrSlot* state) { return Lastkollektiv_Bit(state, kExtr_Earthquake); }

// --- Row visits -------------------------------------------------------------

int Visit_Rows(Nw_Result* block, Row_Visit_Fn visit, void* user) {
  if (!block || !visit || !block->data) return 0;
  for (int i = 0; i < block->n_pnt; ++i) {
    double* row = block->data + static_cast<long long>(i) * block->stride;
    // The answer is ORed in, so bits from an earlier visit stay. A nonzero word also marks the
    // point's node values as present for the later merge into a verification result.
    block->flags[i] |= visit(block->data, i, row, block->kind, user);
  }
  block->holds_values = 1;
  return 1;
}

int Visit_Row_Pairs(Nw_Result* block, Nw_Result* other, int first, Row_Pair_Visit_Fn visit) {
  if (!block || !other || !visit || first < 0 || !block->data || !other->data) return 0;
  // Stops at whichever block ends first: with first 10, a block of 12 points and another of 5, the
  // pairs are 10/0 and 11/1. A first point beyond the block visits nothing and still returns 1.
  for (int k = 0; first + k < block->n_pnt && k < other->n_pnt; ++k) {
    double* row = block->data + static_cast<long long>(first + k) * block->stride;
    double* other_row = other->data + static_cast<long long>(k) * other->stride;
    // Only the other block's flags change. Unlike Visit_Rows this leaves holds_values as it was,
    // and a block without it is skipped by the Add_ functions.
    other->flags[k] |= visit(row, other_row, first + k, k, block->origins, other->origins);
  }
  return 1;
}
