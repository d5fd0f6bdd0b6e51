// Helpers the per-verification calculation shares with its node-data path.
// Only this folder's sources use them.
#pragma once

#include "tarvextr/superpos/nwcalc.h"
#include "vuklib/vukparam.h"

struct Extremierung;
struct LastkollektivGruppe;

namespace nwcalc_internal {

// The phase operations of a verification: only with data, kind descriptor
// and operations.
struct Phases {
  NachweisDaten* data = nullptr;
  const Nachweis_Kind* kind = nullptr;
  const Nachweis_Ops* ops = nullptr;
  void* user = nullptr;

  explicit Phases(Nachweis* v) : data(Get_Nachweis_Data(v)) {
    kind = data ? data->param : nullptr;
    if (data && kind && kind->ops) {
      ops = kind->ops;
      user = ops->user;
    }
  }
  // The node operations of a step with this index (variants have none).
  const Node_Ops* Nodes(int index) const { return kind && index < 0 ? kind->node_ops : nullptr; }
};

// Whether the generated collectives of a group with these flags get their
// own phases (bit 28 and a phase operation of the kind).
inline bool Generated_Phases(const Phases& ph, int group_flags) {
  return (group_flags & 0x10000000) && ph.ops &&
         (ph.ops->Init_LastkollektivGruppenLastkollektiv || ph.ops->Exit_LastkollektivGruppenLastkollektiv);
}

// Whether such a group keeps every generated collective's rows: only the
// exit phase is handed a collective's result; without it each collective is
// folded into the envelopes as it is read (the init phase needs no rows).
inline bool Generated_Rows_Kept(const Phases& ph, int group_flags) {
  return Generated_Phases(ph, group_flags) && ph.ops->Exit_LastkollektivGruppenLastkollektiv;
}

// The number of a record of the tree (its header's); 0 for NULL.
inline int Number(const void* record) { return record ? static_cast<const VUKParam*>(record)->number : 0; }

// Folds a node row into point i of the block's node envelope: initialised
// while the point's flags word is 0, merged afterwards (origin: the
// template of the row, may be NULL).
void Fold_Node(Nw_Result* r, int i, const double* node_row, const ExtrOrigin* origin);
// The values of point i of a block from the offset on.
double* Point_Data(const Nw_Result* r, int i, int offset);
// Puts a header of the extreme set or group in front of every MIN and MAX
// slot.
void Mark_Slots(ExtrInfo* origins, const Extremierung* set, const LastkollektivGruppe* group);

}  // namespace nwcalc_internal
