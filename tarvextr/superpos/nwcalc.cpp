/*
 * Runs the superposition for verifications and gathers each one's contributions into a single
 * result block. Control goes from the tree loop to one verification, then to its extreme sets,
 * load collectives and collective groups; each of these steps wraps a superposition call between
 * an optional init phase and an exit phase. A step gets its values through getters handed over in
 * a context struct, has the kind's node operations turn the state rows into node values, and adds
 * its block to the target. The steps share the per-point flags word, where 0 means that nothing
 * has been folded yet, so node values are folded before their bits are set.
 */
#include "tarvextr/superpos/nwcalc.h"

#include <algorithm>
#include <vector>

#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/superpos/nwerror.h"
#include "tarvextr/superpos/nwnode.h"
#include "tarvextr/superpos/nwsuper.h"
#include "tarvextr/superpos/nwcalc_internal.h"

using nwcalc_internal::Number;
using nwcalc_internal::Phases;
using nwcalc_internal::Fold_Node;
using nwcalc_internal::Generated_Phases;
using nwcalc_internal::Generated_Rows_Kept;
using nwcalc_internal::Point_Data;
using nwcalc_internal::Mark_Slots;

namespace {

// The node values of every extreme state of a block (an extreme-set or a
// group result over 2 n_lf node rows): folded into its node envelope.
void Extreme_State_Nodes(const Phases& ph, const Node_Ops* nodes, Nw_Result* r, Extremierung* set) {
  // The envelope holds n_lf rows for state 0 followed by n_lf rows for state 1, each row n_lf
  // values long. With n_lf = 3, component 1 in state 1 is read at envelope + 9 + 3 = envelope +
  // 12, and its node values go to node row 1 * 3 + 1 = 4, that is node_rows + 4 * n_nw.
  const int n_lf = r->n_lf;
  const int node_rows = r->node_rows;
  for (int i = 0; i < r->n_pnt; ++i) {
    if (!Point_Passes_Filter(ph.data, i)) continue;
    for (int j = 0; j < n_lf; ++j) {
      for (int state = 0; state < 2; ++state) {
        const double* row = Point_Data(r, i, r->envelope + (state ? n_lf * n_lf : 0) + j * n_lf);
        double* node_row = Point_Data(r, i, node_rows + (state * n_lf + j) * r->n_nw);
        const ExtrSlot* origin = Get_ExtrInfo_Slot(r->origins, i, j, state);
        const int bits = nodes->Extremierung_Node(ph.data, i, j, state, row, node_row, set, origin);
        // An answer of 0 means the state yields no node values that count: it is neither folded
        // nor flagged, so a point whose states all answer 0 keeps its flags word unchanged.
        if (!bits) continue;
        // The origin carries the component and the state in its two float members, so a node
        // extreme can be traced back to the state of the set it came from.
        const ExtrOrigin named{kOrigin_Extremierung, static_cast<float>(j), static_cast<float>(state), set, -1};
        Fold_Node(r, i, node_row, &named);
        // Must follow the fold: Fold_Node takes a flags word of 0 as the sign to initialise. Were
        // the bits set first, the first state would be merged into an envelope that had never been
        // initialised.
        r->flags[i] |= bits;
      }
    }
  }
}

}  // namespace

namespace nwcalc_internal {

// Folds a node row into point i of the block's node envelope: initialised
// while the point's flags word is 0, merged afterwards.
void Fold_Node(Nw_Result* r, int i, const double* node_row, const ExtrOrigin* origin) {
  // Kinds without node values, or blocks without a node envelope (negative offset), have nothing
  // to fold into, so callers need not test for this.
  if (r->n_nw <= 0 || r->node_envelope < 0) return;
  // Wraps the single node row as a matrix of one row so the general load case routines can be
  // used: source row 0 goes into envelope point i with both factors 1.0. The view takes a
  // non-const pointer, hence the cast.
  const ResultMatrix one{const_cast<double*>(node_row), 1, r->n_nw, r->n_nw};
  const ExtremalMatrix ne = Nw_Result_Node_Envelope(r);
  // Origins are recorded only when the block has node origin slots and the caller names an origin;
  // otherwise the plain variants below do the same init or merge without them. The same origin is
  // passed for both sides because one row supplies both the minimum and the maximum.
  if (r->node_origins && origin) {
    if (r->flags[i] == 0)
      Init_Extremal_from_Lastfall_Origin(&one, 0, r->n_nw, &ne, i, 0, 1.0, 1.0, origin, origin, r->node_origins);
    else
      Merge_Lastfall_into_Extremal_Origin(&one, 0, r->n_nw, &ne, i, 0, 1.0, 1.0, origin, origin, r->node_origins);
  } else if (r->flags[i] == 0) {
    Init_Extremal_from_Lastfall(&one, 0, r->n_nw, &ne, i, 0, 1.0, 1.0);
  } else {
    Merge_Lastfall_into_Extremal(&one, 0, r->n_nw, &ne, i, 0, 1.0, 1.0);
  }
}

// Address of a value within point i's stretch of the block, where offset counts doubles from the
// start of that stretch. The offsets kept in the block (rows, envelope, node_rows) are meant to be
// passed here.
double* Point_Data(const Nw_Result* r, int i, int offset) {
  // Widened before multiplying, since the product can exceed an int: 50000 points with a stride of
  // 50000 give 2500000000, above 2147483647.
  return r->data + static_cast<long long>(i) * r->stride + offset;
}

// Puts a tree-position header in front of every MIN and MAX slot.
void Mark_Slots(ExtrInfo* origins, const Extremierung* set, const LastkollektivGruppe* group) {
  // Blocks made without origin tracking have no slots to mark. Callers pass either a set or a
  // group and NULL for the other, which tells the two kinds of tree position apart.
  if (!origins) return;
  for (int i = 0; i < origins->points; ++i) {
    for (int k = 0; k < origins->components; ++k) {
      for (int state = 0; state < 2; ++state) {
        const ExtrTreeOrigin tree{nullptr, k, state, nullptr, set, group, nullptr};
        const ExtrOrigin mark{kOrigin_Tree, 1.0f, 1.0f, &tree, -1};
        Insert_ExtrInfo_Origin(&mark, Get_ExtrInfo_Slot(origins, i, k, state));
      }
    }
  }
}

}  // namespace nwcalc_internal

// --- Value sources and getters ----------------------------------------------

Value_Source* Nachweis_Value_Source(const Nachweis_Kind* kind, int index) {
  if (!kind) return nullptr;
  // Every negative index selects the characteristic source, not just -1. For variants the valid
  // range is 0 to variant_count - 1: with three variants, index 2 is found and index 3 answers
  // NULL.
  if (index < 0) return kind->source;
  if (index >= kind->variant_count || !kind->variants) return nullptr;
  return kind->variants[index].source;
}

// The source comes in as void* because the superposition contexts take these getters as callbacks
// with one untyped argument. A missing object, source or function is answered with 0, the same as
// a failed fetch, so a caller can't tell these apart.
int Get_Lastfall_Values(Lastfall* x, void* source, ResultMatrix* out) {
  auto* s = static_cast<Value_Source*>(source);
  return x && s && s->Lastfall_Values ? s->Lastfall_Values(x->head.number, x->head.id, s->user, out) : 0;
}
int Get_Lastkollektiv_Values(Lastkollektiv* k, void* source, ResultMatrix* out) {
  auto* s = static_cast<Value_Source*>(source);
  return k && s && s->Lastkollektiv_Values ? s->Lastkollektiv_Values(k->head.number, k->head.id, s->user, out) : 0;
}
int Get_Einwirkung_Values(Einwirkung* a, void* source, ExtremalMatrix* out) {
  auto* s = static_cast<Value_Source*>(source);
  return a && s && s->Einwirkung_Values ? s->Einwirkung_Values(a->head.number, a->head.id, s->user, out) : 0;
}
int Get_Lastfall_Row_Values(Lastfall* x, void* slot, ResultMatrix* out) {
  // The callback has room for only one untyped argument, so row and source travel together in the
  // slot. A NULL slot leaves s NULL and ends in the answer 0, without r->row being read.
  auto* r = static_cast<Value_Row_Slot*>(slot);
  Value_Source* s = r ? r->source : nullptr;
  return x && s && s->Lastfall_Row_Values ? s->Lastfall_Row_Values(x->head.number, x->head.id, r->row, s->user, out)
                                          : 0;
}
int Get_Lastkollektiv_Row_Values(Lastkollektiv* k, void* slot, ResultMatrix* out) {
  auto* r = static_cast<Value_Row_Slot*>(slot);
  Value_Source* s = r ? r->source : nullptr;
  return k && s && s->Lastkollektiv_Row_Values
             ? s->Lastkollektiv_Row_Values(k->head.number, k->head.id, r->row, s->user, out)
             : 0;
}
int Get_Einwirkung_Row_Values(Einwirkung* a, void* slot, ExtremalMatrix* out) {
  auto* r = static_cast<Value_Row_Slot*>(slot);
  Value_Source* s = r ? r->source : nullptr;
  return a && s && s->Einwirkung_Row_Values
             ? s->Einwirkung_Row_Values(a->head.number, a->head.id, r->row, s->user, out)
             : 0;
}

// --- Extreme sets -----------------------------------------------------------

int Calc_Extremierung_Result(Nachweis* v, Extremierung* set, Nw_Result* target, Nw_Result** result, int index) {
  // *result is read further down, so the caller must set it to NULL or to an existing block
  // beforehand. The target may be NULL, in which case the block is filled but merged nowhere.
  if (!v || !set || !result) return 0;
  const Phases ph(v);
  const int nv = Number(v);
  const int ns = Number(set);
  // A veto here returns before anything is created and without running the exit phase; *result
  // stays as the caller passed it.
  if (ph.ops && ph.ops->Init_Extremierung && !ph.ops->Init_Extremierung(ph.data, v, set, ph.user, index)) {
    Log_Nachweis_Error("Init_Extremierung: Nachweis %d, Extremierung %d", nv, ns);
    return 0;
  }
  Value_Source* source = Nachweis_Value_Source(ph.kind, index);
  int ok = 1;
  // Created only if the caller brought no block. Either way the block belongs to the caller, who
  // also has to free it when this function answers 0.
  if (source && !*result) *result = Create_Extremierung_Result(v, index);
  Nw_Result* r = *result;
  if (!source || !r) {
    ok = 0;
  } else {
    // A getter is passed only if the source implements the matching function, so the superposition
    // sees NULL for a kind of value the source can't supply.
    Contribution_Context ctx{0,
                             source->Lastfall_Values ? Get_Lastfall_Values : nullptr,
                             source->Einwirkung_Values ? Get_Einwirkung_Values : nullptr,
                             source,
                             Nw_Result_Envelope(r),
                             r->origins,
                             nullptr};
    if (!Superpose_Extremierung(set, &ctx)) {
      // A failed superposition leaves holds_values untouched. A successful one that contributed
      // nothing does so too, but keeps ok at 1: an empty set is not an error.
      ok = 0;
    } else if (ctx.contributed) {
      const Node_Ops* nodes = ph.Nodes(index);
      if (nodes && nodes->Extremierung_Node) {
        Extreme_State_Nodes(ph, nodes, r, set);
        const ExtremalMatrix ne = Nw_Result_Node_Envelope(r);
        // Runs after all states of all points are folded, because the row and point checks work on
        // the finished node envelope.
        Apply_Node_Post(ph.data, r->flags, &ne, nodes->Check_Row, nodes->Check_Point);
      }
      r->holds_values = 1;
    }
    Release_Context_Targets(&ctx);
  }
  // Runs even when the source or block was missing or the superposition failed, so an
  // application's Exit_Extremierung must cope with a NULL result.
  if (ph.ops && ph.ops->Exit_Extremierung && !ph.ops->Exit_Extremierung(ph.data, v, set, r, ph.user, index)) {
    Log_Nachweis_Error("Exit_Extremierung: Nachweis %d, Extremierung %d", nv, ns);
    ok = 0;
  }
  // Decided by holds_values and not by ok, so a 0 from the exit phase changes the answer but does
  // not keep the values out of the target. The slots are marked first so that the headers are in
  // place when the block is added.
  if (target && r && r->holds_values) {
    Mark_Slots(r->origins, set, nullptr);
    Add_Extremierung_to_Nachweis_Result(r, target);
  }
  return ok;
}

int Calc_Extremierung_Nachweis_Result(Nachweis* v, Extremierung* set, Nw_Result* target, int index) {
  if (!v || !set) return 0;
  // A set without sub-sets goes straight into the target. The Total phases below are run only for
  // sets that have sub-sets.
  if (Count_Unterextremierungen(set) == 0) {
    Nw_Result* r = nullptr;
    const int ok = Calc_Extremierung_Result(v, set, target, &r, index);
    Free_Extremierung_Result(r);
    return ok;
  }
  const Phases ph(v);
  // The sub-sets are collected in a block of their own, so that Exit_ExtremierungTotal sees the
  // envelope over just these sub-sets, without what the target already holds from other
  // contributions.
  Nw_Result* total = Create_Nachweis_Result(v, index);
  if (!total) return 0;
  if (ph.ops && ph.ops->Init_ExtremierungTotal && !ph.ops->Init_ExtremierungTotal(ph.data, v, set, ph.user, index)) {
    Log_Nachweis_Error("Init_ExtremierungTotal: Nachweis %d, Extremierung %d", Number(v), Number(set));
    Free_Nachweis_Result(total);
    return 0;
  }
  int ok = 1;
  // Stops at the first sub-set that fails. Each sub-set gets a fresh block, freed at once, so only
  // one of them exists beside the total at a time.
  for (int i = 0; i < Count_Unterextremierungen(set) && ok; ++i) {
    Nw_Result* r = nullptr;
    ok = Calc_Extremierung_Result(v, Get_Unterextremierung(set, i), total, &r, index);
    Free_Extremierung_Result(r);
  }
  if (ph.ops && ph.ops->Exit_ExtremierungTotal &&
      !ph.ops->Exit_ExtremierungTotal(ph.data, v, set, total, ph.user, index)) {
    Log_Nachweis_Error("Exit_ExtremierungTotal: Nachweis %d, Extremierung %d", Number(v), Number(set));
    ok = 0;
  }
  // Comes after the exit phase, so changes the phase makes to the total reach the target. It is
  // also done when ok is 0, with whatever the sub-sets had added by then.
  Merge_Nachweis_Result(total, target);
  Free_Nachweis_Result(total);
  return ok;
}

// --- Load collectives -------------------------------------------------------

int Calc_Lastkollektiv_Nachweis_Result(Nachweis* v, Lastkollektiv* lk, Nw_Result* target, int index) {
  if (!v || !lk) return 0;
  const Phases ph(v);
  const int nv = Number(v);
  const int nk = Number(lk);
  if (ph.ops && ph.ops->Init_Lastkollektiv && !ph.ops->Init_Lastkollektiv(ph.data, v, lk, ph.user, index)) {
    Log_Nachweis_Error("Init_Lastkollektiv: Nachweis %d, Lastkollektiv %d", nv, nk);
    return 0;
  }
  Value_Source* source = Nachweis_Value_Source(ph.kind, index);
  Nw_Result* r = source ? Create_Lastkollektiv_Result(v, index) : nullptr;
  // Starts at 0, so that a missing source or a block that could not be created counts as failure
  // without a branch of its own.
  int ok = 0;
  if (r) {
    // A source that knows whole collectives is asked for them directly; otherwise the collective
    // is built up from its load cases. Exactly one of the two getters in the context is set.
    const bool whole = source->Lastkollektiv_Values != nullptr;
    Lastkollektiv_Context ctx{0,       whole ? nullptr : Get_Lastfall_Values, whole ? Get_Lastkollektiv_Values : nullptr,
                              source,  Nw_Result_Rows(r),                      r->origins,
                              nullptr};
    // Unlike an extreme set or a group, a collective that contributes nothing answers 0 here,
    // which the verification loop treats as a failure.
    ok = Superpose_Lastkollektiv(lk, &ctx) && ctx.contributed ? 1 : 0;
    Release_Context_Targets(&ctx);
    if (ok) {
      const Node_Ops* nodes = ph.Nodes(index);
      if (nodes && nodes->Lastkollektiv_Node) {
        for (int i = 0; i < r->n_pnt; ++i) {
          if (!Point_Passes_Filter(ph.data, i)) continue;
          const double* row = Point_Data(r, i, r->rows);
          double* node_row = Point_Data(r, i, r->node_rows);
          // A collective has one state per point, so its node row is written directly into the
          // block and not folded into an envelope. The bits of the node operation and of the
          // optional row check are combined before they go into the flags word.
          int bits = nodes->Lastkollektiv_Node(ph.data, i, row, node_row, lk, Get_ExtrInfo_Extra_Slot(r->origins, i, 0));
          if (nodes->Check_Row) bits |= nodes->Check_Row(ph.data, i, &r->flags[i], node_row);
          r->flags[i] |= bits;
        }
      }
      r->holds_values = 1;
    }
  }
  if (ph.ops && ph.ops->Exit_Lastkollektiv && !ph.ops->Exit_Lastkollektiv(ph.data, v, lk, r, ph.user, index)) {
    Log_Nachweis_Error("Exit_Lastkollektiv: Nachweis %d, Lastkollektiv %d", nv, nk);
    ok = 0;
  }
  if (r && r->holds_values) {
    // The collective's header is added only when its values were put together from load cases.
    // Reading source is possible here because a block exists only if there was a source.
    if (r->origins && !source->Lastkollektiv_Values) {
      const ExtrOrigin header{kOrigin_Lk_Header, 1.0f, 1.0f, lk, -1};
      for (int i = 0; i < r->n_pnt; ++i) Insert_ExtrInfo_Origin(&header, Get_ExtrInfo_Extra_Slot(r->origins, i, 0));
    }
    if (target) Add_Lastkollektiv_to_Nachweis_Result(r, target);
  }
  Free_Lastkollektiv_Result(r);
  return ok;
}

// --- Collective groups ------------------------------------------------------

namespace {

// The node values of generated collective k at point i from its row,
// folded into the group's node envelope when they count; the node and check
// bits.
int Generated_Node_At(const Phases& ph, const Node_Ops* nodes, Nw_Result* r, int i, const double* row,
                      double* node_row, Lastkollektiv* k, const ExtrOrigin* named) {
  // No origin slot is passed for a generated collective; its origin is named through the tree
  // position in `named` when the row is folded.
  int bits = nodes->Lastkollektiv_Node(ph.data, i, row, node_row, k, nullptr);
  if (bits) {
    Fold_Node(r, i, node_row, named);
    r->flags[i] |= bits;
  }
  // The check runs even if the node operation answered 0, and after the fold, so Check_Row sees
  // the flags word with this collective's bits already in it. The combined bits are returned for
  // the copy in the per-collective block.
  if (nodes->Check_Row) {
    const int checked = nodes->Check_Row(ph.data, i, &r->flags[i], node_row);
    r->flags[i] |= checked;
    bits |= checked;
  }
  return bits;
}

// The node values of the group's generated collectives (group flag bit 0).
int Generated_Nodes(const Phases& ph, const Node_Ops* nodes, Nachweis* v, LastkollektivGruppe* g, Nw_Result* r,
                    int index) {
  // ph.ops is used without a test wherever per_collective is true, so Generated_Phases may answer
  // true only when the operations exist.
  const bool per_collective = Generated_Phases(ph, r->group_flags);
  const bool with_exit = per_collective && ph.ops->Exit_LastkollektivGruppenLastkollektiv;
  Nw_Result* lk_result = nullptr;
  int ok = 1;
  for (int c = 0; c < r->n_lk; ++c) {
    Lastkollektiv* k = Get_Gruppe_Lastkollektiv(g, c);
    if (with_exit) {
      // One block is made for the first collective and reused for all later ones, hence the rows
      // copied in and the flags reset to 0 on each pass.
      if (!lk_result) lk_result = Create_Lastkollektiv_Result(v, index);
      if (!lk_result) {
        Log_Nachweis_Error("Create_Lastkollektiv_Result: Nachweis %d: lk_result == NULL", Number(v));
        ok = 0;
        break;
      }
      for (int i = 0; i < r->n_pnt; ++i) {
        std::copy_n(Point_Data(r, i, r->rows + c * r->n_lf), r->n_lf, Point_Data(lk_result, i, lk_result->rows));
        lk_result->flags[i] = 0;
      }
      lk_result->holds_values = 1;
    }
    // A 0 skips the collective: no node values, no fold and no exit phase, and ok is unaffected.
    // These phases get index -1 whatever index the group is calculated for.
    if (per_collective && ph.ops->Init_LastkollektivGruppenLastkollektiv &&
        !ph.ops->Init_LastkollektivGruppenLastkollektiv(ph.data, v, g, k, ph.user, -1))
      continue;
    const ExtrTreeOrigin tree{nullptr, c, -1, k, nullptr, g, nullptr};
    const ExtrOrigin named{kOrigin_Tree | kOrigin_Tree_Entries | kOrigin_Tree_No_Lk, 1.0f, 1.0f, &tree, -1};
    for (int i = 0; i < r->n_pnt; ++i) {
      if (!Point_Passes_Filter(ph.data, i)) continue;
      // Rows lie one after another per collective. With n_lf = 6 and n_nw = 4, collective 2 reads
      // at rows + 12 and writes at node_rows + 8.
      const double* row = Point_Data(r, i, r->rows + c * r->n_lf);
      double* node_row = Point_Data(r, i, r->node_rows + c * r->n_nw);
      const int bits = Generated_Node_At(ph, nodes, r, i, row, node_row, k, &named);
      if (lk_result) {
        std::copy_n(node_row, r->n_nw, Point_Data(lk_result, i, lk_result->node_rows));
        lk_result->flags[i] |= bits;
      }
    }
    // A failing exit phase is logged and remembered, but the remaining collectives are still
    // worked through.
    if (with_exit && !ph.ops->Exit_LastkollektivGruppenLastkollektiv(ph.data, v, g, k, lk_result, ph.user, -1)) {
      Log_Nachweis_Error("Exit_LastkollektivGruppenLastkollektiv: Nachweis %d, LastkollektivGruppe %d, Lastkollektiv %d",
                         Number(v), Number(g), Number(k));
      ok = 0;
    }
  }
  Free_Lastkollektiv_Result(lk_result);
  return ok;
}

// Generated_Nodes for one collective while the group is superposed, for a
// group whose rows are not kept: the same node values, folded alike.
// In per-collective mode each collective's init phase comes first; its 0
// leaves that collective's node values out.
struct Generated_Fold {
  // The pointers are borrowed from Group_Into, where this struct also lives on the stack, so it is
  // usable only while that call's superposition runs.
  const Phases* ph;
  const Node_Ops* nodes;
  Nachweis* v;
  LastkollektivGruppe* g;
  Nw_Result* r;
  bool per_collective;
  // Scratch rows sized once per group: zero_row stands in for a point without values, node_row
  // takes one point's node values at a time.
  std::vector<double> zero_row, node_row;
};

// Callback for the superposition with the collective's position c and its rows. It answers 1 on
// every path, so neither a missing node operation nor an init veto is reported as a failure.
int Fold_Generated(int c, const ResultMatrix* rows, void* user) {
  auto* f = static_cast<Generated_Fold*>(user);
  if (!f->nodes || !f->nodes->Lastkollektiv_Node) return 1;
  Nw_Result* r = f->r;
  Lastkollektiv* k = Get_Gruppe_Lastkollektiv(f->g, c);
  const Phases& ph = *f->ph;
  if (f->per_collective && ph.ops->Init_LastkollektivGruppenLastkollektiv &&
      !ph.ops->Init_LastkollektivGruppenLastkollektiv(ph.data, f->v, f->g, k, ph.user, -1))
    return 1;
  const ExtrTreeOrigin tree{nullptr, c, -1, k, nullptr, f->g, nullptr};
  const ExtrOrigin named{kOrigin_Tree | kOrigin_Tree_Entries | kOrigin_Tree_No_Lk, 1.0f, 1.0f, &tree, -1};
  for (int i = 0; i < r->n_pnt; ++i) {
    if (!Point_Passes_Filter(f->ph->data, i)) continue;
    // A missing view, a view without data or one with too few rows gives a row of zeros, so the
    // node operation runs for every point that passes the filter.
    const double* row = rows && rows->data && i < rows->rows ? Get_Result_Row(rows, i) : f->zero_row.data();
    // The buffer is shared by all points and collectives; without clearing it, values the node
    // operation leaves unset would carry over from the previous point.
    std::fill(f->node_row.begin(), f->node_row.end(), 0.0);
    Generated_Node_At(*f->ph, f->nodes, r, i, row, f->node_row.data(), k, &named);
  }
  return 1;
}

// The group into the target, or, with `taken` and no target, its block made
// the verification's result (*taken, NULL when the group adds nothing).
int Group_Into(Nachweis* v, LastkollektivGruppe* g, Nw_Result* target, Nw_Result** taken, int index) {
  if (!v) {
    Log_Nachweis_Error("Calc_LastkollektivGruppe_Nachweis_Result: nachw == NULL");
    return 0;
  }
  const int nv = Number(v);
  if (!g) {
    Log_Nachweis_Error("Calc_LastkollektivGruppe_Nachweis_Result: Nachweis %d: lgrp == NULL", nv);
    return 0;
  }
  const Phases ph(v);
  if (!ph.data) {
    Log_Nachweis_Error("Calc_LastkollektivGruppe_Nachweis_Result: Nachweis %d: nwdata == NULL", nv);
    return 0;
  }
  if (!ph.kind) {
    Log_Nachweis_Error("Calc_LastkollektivGruppe_Nachweis_Result: Nachweis %d: nwdata->param == NULL", nv);
    return 0;
  }
  const int ng = Number(g);
  if (ph.ops && ph.ops->Init_LastkollektivGruppe && !ph.ops->Init_LastkollektivGruppe(ph.data, v, g, ph.user, index)) {
    Log_Nachweis_Error("Init_LastkollektivGruppe: Nachweis %d, LastkollektivGruppe %d", nv, ng);
    return 0;
  }
  // Once the init phase has passed, every path out of this function calls this exactly once, with
  // NULL when there is no block. A new early return below must do the same to keep the phases
  // paired.
  const auto exit = [&](Nw_Result* r) {
    if (ph.ops && ph.ops->Exit_LastkollektivGruppe && !ph.ops->Exit_LastkollektivGruppe(ph.data, v, g, r, ph.user, index)) {
      Log_Nachweis_Error("Exit_LastkollektivGruppe: Nachweis %d, LastkollektivGruppe %d", nv, ng);
      return false;
    }
    return true;
  };
  Value_Source* source = Nachweis_Value_Source(ph.kind, index);
  if (!source) {
    Log_Nachweis_Error("Calc_LastkollektivGruppe_Nachweis_Result: Nachweis %d: get_result == NULL", nv);
    exit(nullptr);
    return 0;
  }
  // Without a per-collective exit phase the generated collectives' node
  // values are folded as each collective is superposed, and the group keeps
  // no rows (with hundreds of collectives they were most of the run's memory).
  const Node_Ops* group_nodes = ph.Nodes(index);
  const int group_flags = Get_Gruppe_Flags(g);
  // Folding during the walk applies only to generated collectives (bit 0 set) whose rows need not
  // be kept. The choice decides the kind of block, whether the callback is set and whether
  // Generated_Nodes runs later, so these must stay in step.
  const bool fold = (group_flags & 1) && !Generated_Rows_Kept(ph, group_flags);
  Nw_Result* r = fold ? Create_LastkollektivGruppe_Envelope(g, index) : Create_LastkollektivGruppe_Result(g, index);
  if (!r) {
    Log_Nachweis_Error("Calc_LastkollektivGruppe_Nachweis_Result: Create_LastkollektivGruppe_Result == NULL");
    exit(nullptr);
    return 0;
  }
  // Built after the block, since it holds the block's pointer and sizes its buffers from n_lf and
  // n_nw; the minimum of 1 keeps the buffers from being empty.
  Generated_Fold folding{&ph,
                         group_nodes,
                         v,
                         g,
                         r,
                         Generated_Phases(ph, group_flags),
                         std::vector<double>(static_cast<size_t>(std::max(r->n_lf, 1)), 0.0),
                         std::vector<double>(static_cast<size_t>(std::max(r->n_nw, 1)), 0.0)};
  // With whole collective values the load case and action getters are both withheld, so the
  // superposition has only one way to obtain values.
  const bool whole = source->Lastkollektiv_Values != nullptr;
  Gruppe_Context ctx{0,
                     r->group_flags,
                     whole ? nullptr : Get_Lastfall_Values,
                     whole ? nullptr : Get_Einwirkung_Values,
                     whole ? Get_Lastkollektiv_Values : nullptr,
                     source,
                     Nw_Result_Rows(r),
                     Nw_Result_Envelope(r),
                     r->origins,
                     nullptr,
                     nullptr,
                     fold ? &Fold_Generated : nullptr,
                     &folding};
  int ok = 1;
  if (!Superpose_LastkollektivGruppe(g, &ctx)) {
    Log_Nachweis_Error("Calc_LastkollektivGruppeResults: Nachweis %d, LastkollektivGruppe %d", nv, ng);
    ok = 0;
  } else if (const Node_Ops* nodes = ph.Nodes(index)) {
    if ((r->group_flags & 1) && nodes->Lastkollektiv_Node) {
      // Folded during the walk, or now from the kept rows (whose rows had
      // their check one by one); then the envelope's tied extremes are
      // settled by the kind's point check as in every other envelope.
      if (!fold && !Generated_Nodes(ph, nodes, v, g, r, index)) ok = 0;
      const ExtremalMatrix ne = Nw_Result_Node_Envelope(r);
      Apply_Node_Post(ph.data, r->flags, &ne, nullptr, nodes->Check_Point);
    } else if (!(r->group_flags & 1) && nodes->Extremierung_Node) {
      // With bit 0 clear the block holds extreme states of the group's set and not single
      // collectives, so it is treated like an extreme set, including the row check that generated
      // collectives have already had.
      Extreme_State_Nodes(ph, nodes, r, g->set);
      const ExtremalMatrix ne = Nw_Result_Node_Envelope(r);
      Apply_Node_Post(ph.data, r->flags, &ne, nodes->Check_Row, nodes->Check_Point);
    }
  }
  Release_Context_Targets(&ctx);
  // A group that yields nothing holds no values and adds nothing.
  r->holds_values = ctx.contributed ? 1 : 0;
  // Called after holds_values is set, so the phase can tell an empty group from one with values.
  // Its failure changes the answer only; the block is still passed on below.
  if (!exit(r)) ok = 0;
  if ((target || taken) && r->holds_values) {
    // Only extreme states need the header; generated collectives have already named their tree
    // position when folded.
    if (!(r->group_flags & 1)) Mark_Slots(r->origins, nullptr, g);
    if (target)
      Add_LastkollektivGruppe_to_Nachweis_Result(r, target);
    else
      *taken = Take_LastkollektivGruppe_as_Nachweis_Result(v, index, &r);
  }
  Free_LastkollektivGruppe_Result(r);
  return ok;
}

}  // namespace

int Calc_LastkollektivGruppe_Nachweis_Result(Nachweis* v, LastkollektivGruppe* g, Nw_Result* target, int index) {
  // With no `taken`, a NULL target means the group is calculated and its phases run, but its
  // values are dropped.
  return Group_Into(v, g, target, nullptr, index);
}

// --- Verifications ----------------------------------------------------------

int _Calc_Nachweis_Result_0(Nachweis* v, Nw_Result* group_result, int index) {
  if (!v) return 0;
  const Phases ph(v);
  const int nv = Number(v);
  if (ph.ops && ph.ops->Init_Nachweis && !ph.ops->Init_Nachweis(ph.data, v, ph.user, index)) {
    Log_Nachweis_Error("Init_Nachweis: Nachweis %d", nv);
    return 0;
  }
  const Node_Ops* nodes = ph.Nodes(index);
  Nw_Result* result = nullptr;
  int ok = 1;
  // Creates the result on first need. A verification without any contribution thus ends with a
  // NULL result, which Exit_Nachweis receives and which is not stored.
  const auto need = [&]() {
    if (!result) result = Create_Nachweis_Result(v, index);
    return result != nullptr;
  };
  // A kind with Node_Data replaces the three loops below entirely, including the init and exit
  // phases of sets, collectives and groups that they would run.
  if (nodes && nodes->Node_Data) {
    if (!Fill_Nachweis_Node_Data(v, &result, index)) {
      Log_Nachweis_Error("_Calc_Nachweis_Result_1: Nachweis %d", nv);
      ok = 0;
    }
  } else {
    for (int i = 0; i < Count_Extremierungen(v); ++i) {
      Extremierung* set = Get_Extremierung(v, i);
      if (!need() || !Calc_Extremierung_Nachweis_Result(v, set, result, index)) {
        Log_Nachweis_Error("Calc_Extremierung_Nachweis_Result: Nachweis %d, Extremierung %d", nv, Number(set));
        ok = 0;
        // Leaves only this loop: collectives and groups are still calculated, and ok stays 0 for
        // the final answer.
        break;
      }
    }
    for (int i = 0; i < Count_Lastkollektive(v); ++i) {
      Lastkollektiv* lk = Get_Lastkollektiv(v, i);
      if (!need() || !Calc_Lastkollektiv_Nachweis_Result(v, lk, result, index)) {
        Log_Nachweis_Error("Calc_Lastkollektiv_Nachweis_Result: Nachweis %d, Lastkollektiv %d", nv, Number(lk));
        ok = 0;
        break;
      }
    }
    for (int i = 0; i < Count_LastkollektivGruppen(v); ++i) {
      LastkollektivGruppe* g = Get_LastkollektivGruppe(v, i);
      // A group as the first contribution becomes the result: no empty block
      // of the same size beside it.
      const bool ok_group = result ? Group_Into(v, g, result, nullptr, index) != 0
                                   : Group_Into(v, g, nullptr, &result, index) != 0;
      // Calling need() after the group covers one that added nothing. If the first of two groups
      // is empty, result is still NULL here, an empty block is made, and the second group is added
      // to it in the usual way.
      if (!need() || !ok_group) {
        Log_Nachweis_Error("Calc_LastkollektivGruppe_Nachweis_Result: Nachweis %d, LastkollektivGruppe %d", nv,
                           Number(g));
        ok = 0;
        break;
      }
    }
    if (!ok) Log_Nachweis_Error("_Calc_Nachweis_Result_0: Nachweis %d", nv);
  }
  // Each contribution was checked on its own, but merging can combine node extremes from different
  // ones, so the checks are run again on the merged envelope.
  if (result && nodes && (nodes->Check_Row || nodes->Check_Point)) {
    const ExtremalMatrix ne = Nw_Result_Node_Envelope(result);
    Apply_Node_Post(ph.data, result->flags, &ne, nodes->Check_Row, nodes->Check_Point);
  }
  if (ph.ops && ph.ops->Exit_Nachweis && !ph.ops->Exit_Nachweis(ph.data, v, result, ph.user, index)) {
    Log_Nachweis_Error("Exit_Nachweis: Nachweis %d", nv);
    ok = 0;
  }
  // Follows the exit phase, so what that changes in the result is stored as well. It does not
  // depend on ok: a verification that failed part way still stores what it had gathered.
  if (result && group_result)
    Store_Nachweis_in_Gruppe_Result(ph.data, v, result, group_result, nodes ? nodes->Store_Node : nullptr);
  Free_Nachweis_Result(result);
  return ok;
}

int Calc_Nachweis_Result(Nachweise* tree, Nw_Result* group_result, int index, Nachweis_Calc_Filter filter,
                         void* filter_data) {
  if (!tree) return 0;
  // NULL entries are passed over without counting as failures, and an empty tree answers 1. After
  // a failure the verifications already stored stay in the group result.
  for (int i = 0; i < Count_Nachweise(tree); ++i) {
    Nachweis* v = Get_Nachweis(tree, i);
    if (!v) continue;
    if (filter && !filter(v, filter_data)) continue;
    if (!_Calc_Nachweis_Result_0(v, group_result, index)) {
      Log_Nachweis_Error("Calc_Nachweis_Result: Nachweis %d", Number(v));
      return 0;
    }
  }
  return 1;
}
