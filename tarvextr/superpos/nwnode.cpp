/*
 * Runs a Nachweis point by point through a table of result rows and builds the Nw_Result from it.
 * Each superposition object owns a block of rows in the Nachweis_Layout, which holds values, node
 * values, a pair of ints per row and optional origins for one point at a time.
 * Fill_Nachweis_Node_Data first walks the points, superposes them into the table, lets the kind's
 * Node_Data work on it and writes the used points to a scratch file. It then takes the blocks in
 * order, reads the file through once per block, and adds that block's result to the total. The
 * layout is therefore the shared buffer of both passes, and its shape must not change between
 * writing and reading.
 */
#include "tarvextr/superpos/nwnode.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "itools/compfile.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/superpos/nwcalc.h"
#include "tarvextr/superpos/nwcalc_internal.h"
#include "tarvextr/superpos/nwerror.h"
#include "tarvextr/superpos/nwsuper.h"

using nwcalc_internal::Fold_Node;
using nwcalc_internal::Generated_Phases;
using nwcalc_internal::Generated_Rows_Kept;
using nwcalc_internal::Mark_Slots;
using nwcalc_internal::Number;
using nwcalc_internal::Phases;
using nwcalc_internal::Point_Data;

namespace {

// A set has 2 * n_lf extreme rows, a collective has one row, and a group has the extreme rows
// followed by one row per generated collective.
enum { kBlockSet = 1, kBlockCollective = 2, kBlockGroup = 3 };

// Both pointers are nulled after the free, so a repeated call cannot hand over the same tables
// twice.
void Free_Origins(Nachweis_Layout* l) {
  for (Layout_Block& b : l->blocks) {
    Free_ExtrInfo(b.origins);
    Free_ExtrInfo(b.generated_origins);
    b.origins = b.generated_origins = nullptr;
  }
}

// Appends a block of rows: extreme rows (MIN then MAX of each component)
// when `extreme`, then `singles` collective rows.
bool Add_Block(Nachweis_Layout* l, int kind, void* owner, bool extreme, int singles, bool origins) {
  // Reserves the block's rows in the area by offset, since the area may still move while blocks
  // are added; Link_Rows turns the offsets into pointers later. On failure the caller discards the
  // whole layout.
  const int n_lf = l->n_lf;
  Layout_Block b{kind, owner, static_cast<int>(l->rows.size()), (extreme ? 2 * n_lf : 0) + singles, 0, 0,
                 extreme ? singles : 0, nullptr, nullptr};
  b.values = static_cast<int>(l->area.size());
  // Values of the block's rows come first, then their node values. With n_lf = 6 and 3 singles on
  // an extreme block there are 15 rows, so the node part starts 90 doubles after the values.
  b.node = b.values + b.n_rows * n_lf;
  l->area.resize(static_cast<size_t>(b.node + b.n_rows * l->n_nw), 0.0);
  if (origins) {
    if (extreme) {
      b.origins = Create_ExtrInfo(1, n_lf, 0);
      if (!b.origins) return false;
      if (singles > 0 && !(b.generated_origins = Create_ExtrInfo(1, 0, singles))) {
        // The block already owns b.origins, so it must be in the list for Free_Nachweis_Layout to
        // release it after this failure.
        l->blocks.push_back(b);
        return false;
      }
    } else if (!(b.origins = Create_ExtrInfo(1, 0, 1))) {
      return false;
    }
  }
  l->blocks.push_back(b);
  // A group's rows belong to its extreme set and to each generated
  // collective: the drivers take a row's owner as that object.
  auto* group = kind == kBlockGroup ? static_cast<LastkollektivGruppe*>(owner) : nullptr;
  for (int r = 0; r < b.n_rows; ++r) {
    // Extreme rows run through the components for MIN, then again for MAX. With n_lf = 6, row 8 is
    // component 2 (8 % 6), state 1 (8 / 6); rows from 12 on are generated collectives and carry -1
    // for both.
    const bool ext = extreme && r < 2 * n_lf;
    void* row_owner = owner;
    if (group && ext && group->set) row_owner = group->set;
    if (group && !ext) row_owner = Get_Gruppe_Lastkollektiv(group, r - 2 * n_lf);
    Layout_Row row{ext ? r % n_lf : -1, ext ? r / n_lf : -1, -1, -1, nullptr, nullptr, nullptr, row_owner, nullptr};
    if (origins) {
      if (ext)
        row.origin = Get_ExtrInfo_Slot(b.origins, 0, row.component, row.state);
      else if (extreme)
        row.origin = Get_ExtrInfo_Extra_Slot(b.generated_origins, 0, r - 2 * n_lf);
      else
        row.origin = Get_ExtrInfo_Extra_Slot(b.origins, 0, 0);
    }
    l->rows.push_back(row);
  }
  return true;
}

// The row pointers, once the area and pairs no longer move.
void Link_Rows(Nachweis_Layout* l) {
  // Two ints per row: pair[0] marks a row that received a contribution, pair[1] holds the flag
  // bits of its node values. Resizing the area or the pairs after this point would leave the row
  // pointers dangling.
  l->pairs.assign(l->rows.size() * 2, 0);
  for (const Layout_Block& b : l->blocks) {
    for (int r = 0; r < b.n_rows; ++r) {
      Layout_Row& row = l->rows[static_cast<size_t>(b.first_row + r)];
      row.values = l->area.data() + b.values + r * l->n_lf;
      row.node = l->area.data() + b.node + r * l->n_nw;
      row.pair = l->pairs.data() + 2 * (b.first_row + r);
    }
  }
}

// Sets pair[0] of a run of rows; `from` counts within the block, not within the table.
void Mark_Used(Nachweis_Layout* l, const Layout_Block& b, int from, int count) {
  for (int r = from; r < from + count; ++r) l->pairs[static_cast<size_t>(2 * (b.first_row + r))] = 1;
}

bool Any_Used(const Nachweis_Layout* l, const Layout_Block& b) {
  for (int r = 0; r < b.n_rows; ++r)
    if (l->pairs[static_cast<size_t>(2 * (b.first_row + r))]) return true;
  return false;
}

// Every object of the verification for point i into the table.
bool Walk_Point(Nachweis_Layout* l, Value_Source* source, int i, bool* any) {
  // The table is reused from point to point, so values, marks and origins of the previous point
  // must go first.
  Clear_Nachweis_Layout(l);
  // The value callbacks get this slot as their user pointer and learn from it which point and
  // which source to read.
  Value_Row_Slot slot{i, source};
  const int n_lf = l->n_lf;
  // A source that delivers complete rows per collective is asked for those; otherwise the
  // collective is built up from its single parts.
  const bool whole = source->Lastkollektiv_Row_Values != nullptr;
  for (const Layout_Block& b : l->blocks) {
    double* values = l->area.data() + b.values;
    // A view straight into the block's value rows: the MIN part starts at offset 0, the MAX part
    // at n_lf * n_lf. Superposition thus writes into the area without a copy.
    const ExtremalMatrix envelope{values, 1, n_lf, 2 * n_lf * n_lf, 0, n_lf * n_lf};
    if (b.kind == kBlockSet) {
      Contribution_Context c{0,
                             source->Lastfall_Row_Values ? Get_Lastfall_Row_Values : nullptr,
                             source->Einwirkung_Row_Values ? Get_Einwirkung_Row_Values : nullptr,
                             &slot,
                             envelope,
                             b.origins,
                             nullptr};
      if (!Superpose_Extremierung(static_cast<Extremierung*>(b.owner), &c)) return false;
      // The extremes are marked together, since one contribution is enough to make the whole
      // envelope of the set count.
      if (c.contributed) Mark_Used(l, b, 0, b.n_rows);
    } else if (b.kind == kBlockCollective) {
      Lastkollektiv_Context c{0, whole ? nullptr : Get_Lastfall_Row_Values, whole ? Get_Lastkollektiv_Row_Values : nullptr,
                              &slot, ResultMatrix{values, 1, n_lf, n_lf}, b.origins, nullptr};
      if (!Superpose_Lastkollektiv(static_cast<Lastkollektiv*>(b.owner), &c)) return false;
      if (c.contributed) Mark_Used(l, b, 0, 1);
    } else {
      auto* g = static_cast<LastkollektivGruppe*>(b.owner);
      const int flags = Get_Gruppe_Flags(g);
      // The generated collectives' rows lie directly behind the two envelope halves, for n_lf = 6
      // at offset 72.
      double* rows = values + 2 * n_lf * n_lf;
      Gruppe_Context c{0,
                       flags,
                       whole ? nullptr : Get_Lastfall_Row_Values,
                       whole ? nullptr : Get_Einwirkung_Row_Values,
                       whole ? Get_Lastkollektiv_Row_Values : nullptr,
                       &slot,
                       ResultMatrix{rows, 1, b.generated * n_lf, b.generated * n_lf},
                       envelope,
                       b.origins,
                       nullptr,
                       nullptr};
      if (!Superpose_LastkollektivGruppe(g, &c)) return false;
      if (!c.contributed) continue;
      // With generated collectives just their own rows are marked, not the extreme rows. The
      // second pass relies on this: node values then come from the generated rows, while the
      // envelope is copied as a whole.
      if (flags & 1) {
        Mark_Used(l, b, 2 * n_lf, b.generated);
        for (int k = 0; k < b.generated && b.generated_origins; ++k) {
          // The origin names the generated collective by its index k within the group; the state
          // is -1 because such a row is neither MIN nor MAX.
          const ExtrTreeOrigin tree{nullptr, k, -1, Get_Gruppe_Lastkollektiv(g, k), nullptr, g, nullptr};
          const ExtrOrigin named{kOrigin_Tree | kOrigin_Tree_Entries | kOrigin_Tree_No_Lk, 1.0f, 1.0f, &tree, -1};
          Set_ExtrInfo_Origin(&named, Get_ExtrInfo_Extra_Slot(b.generated_origins, 0, k));
        }
      } else {
        Mark_Used(l, b, 0, 2 * n_lf);
      }
    }
  }
  *any = std::any_of(l->blocks.begin(), l->blocks.end(), [l](const Layout_Block& b) { return Any_Used(l, b); });
  return true;
}

// Calls back for every record of temp.xtr of a point inside the window.
template <typename Visit>
bool For_Each_Record(FILE* f, Nachweis_Layout* l, const Extr_Refs* refs, int n_pnt, Visit visit) {
  // Starts at the beginning each time, so the same file can serve one pass per block. Each record
  // overwrites the table `l`, so `visit` must take what it needs before it returns.
  std::rewind(f);
  for (;;) {
    // Peeking one byte tells a regular end of file from a record cut short: at the end the loop
    // stops with success unless the stream has an error, while a partial record makes the read
    // fail.
    const int ch = std::fgetc(f);
    if (ch == EOF) return !std::ferror(f);
    std::ungetc(ch, f);
    int point = -1;
    if (!Read_Layout_Record(f, &point, l, refs)) return false;
    // Records outside the window are still read in full, as the stream has to advance to the next
    // one.
    if (point >= 0 && point < n_pnt) visit(point);
  }
}

// A row of the table into the extreme state (j, state) of a block's
// envelope, its node values into the companion node row.
void Take_Extreme_Row(const Layout_Row& row, int n_lf, int n_nw, Nw_Result* r, int p, int node_rows,
                      const void* owner, bool extreme_header) {
  const int j = row.component;
  const int state = row.state;
  // For n_lf = 6, component 2 and MAX, the target offset is 36 + 12 = 48 behind the envelope
  // start.
  std::copy_n(row.values, n_lf, Point_Data(r, p, r->envelope + (state ? n_lf * n_lf : 0) + j * n_lf));
  if (r->origins && row.origin) Copy_ExtrInfo_Slot(row.origin, Get_ExtrInfo_Slot(r->origins, p, j, state), 1.0);
  const int bits = row.pair[1];
  // Without flag bits the row has no node values to fold, for example when Node_Data was not
  // called for this point. The extreme values above have been taken all the same.
  if (!bits || n_nw <= 0) return;
  double* node_row = Point_Data(r, p, node_rows + (state * n_lf + j) * n_nw);
  std::copy_n(row.node, n_nw, node_row);
  // The origin records which extreme (component and state) of which owner decided the node values;
  // the owner goes in as a set or as a group, never both.
  const ExtrTreeOrigin tree{nullptr, j, state, nullptr, extreme_header ? static_cast<const Extremierung*>(owner) : nullptr,
                            extreme_header ? nullptr : static_cast<const LastkollektivGruppe*>(owner), nullptr};
  const ExtrOrigin named{kOrigin_Tree, 1.0f, 1.0f, &tree, -1};
  Fold_Node(r, p, node_row, &named);
  r->flags[p] |= bits;
}

}  // namespace

// --- The table --------------------------------------------------------------

int Build_Nachweis_Layout(Nachweis* v, Nachweis_Layout* l) {
  // Frees whatever the layout held, so it must be a constructed or previously built one. Blocks
  // are laid out as sets, then collectives, then groups; on failure the layout is left empty.
  if (!l) return 0;
  Free_Nachweis_Layout(l);
  const Nachweis_Kind* kind = Get_Nachweis_Data_Descriptor(v);
  if (!kind || !kind->source) return 0;
  l->n_lf = std::max(kind->source->n_lf, 0);
  l->n_nw = kind->node_ops ? std::max(kind->node_ops->n_nw, 0) : 0;
  // Read once, so that the blocks agree on whether they carry origins.
  const bool origins = Get_Nachweis_Origin_Switch() != 0;
  bool ok = true;
  for (int i = 0; ok && i < Count_Extremierungen(v); ++i)
    ok = Add_Block(l, kBlockSet, Get_Extremierung(v, i), true, 0, origins);
  for (int i = 0; ok && i < Count_Lastkollektive(v); ++i)
    ok = Add_Block(l, kBlockCollective, Get_Lastkollektiv(v, i), false, 1, origins);
  for (int i = 0; ok && i < Count_LastkollektivGruppen(v); ++i) {
    LastkollektivGruppe* g = Get_LastkollektivGruppe(v, i);
    // Generated rows exist only with flag bit 1; otherwise the group's block consists of its
    // extreme rows alone.
    const int generated = Get_Gruppe_Flags(g) & 1 ? Count_Gruppe_Lastkollektive(g) : 0;
    ok = Add_Block(l, kBlockGroup, g, true, generated, origins);
  }
  if (!ok) {
    Free_Nachweis_Layout(l);
    return 0;
  }
  // Must come after the last Add_Block, because each one may move the area.
  Link_Rows(l);
  return 1;
}

void Clear_Nachweis_Layout(Nachweis_Layout* l) {
  if (!l) return;
  // Only contents are cleared; sizes and row pointers stay valid, which lets the table be refilled
  // without rebuilding.
  std::fill(l->area.begin(), l->area.end(), 0.0);
  std::fill(l->pairs.begin(), l->pairs.end(), 0);
  for (Layout_Block& b : l->blocks) {
    if (b.origins) Reset_ExtrInfo(b.origins);
    if (b.generated_origins) Reset_ExtrInfo(b.generated_origins);
  }
}

void Reset_Nachweis_Layout(Nachweis_Layout* l) {
  if (!l) return;
  // Drops the pointers into area and pairs but keeps the storage. The rows cannot be read through
  // these pointers until they are linked again.
  for (Layout_Row& row : l->rows) row.values = row.node = nullptr, row.pair = nullptr;
}

void Free_Nachweis_Layout(Nachweis_Layout* l) {
  if (!l) return;
  // The origin tables are raw pointers that the assignment below would lose, so they are released
  // first.
  Free_Origins(l);
  *l = Nachweis_Layout{};
}

int Write_Layout_Record(FILE* f, int point, const Nachweis_Layout* l, const Extr_Refs* refs) {
  if (!f || !l) return 0;
  // A record holds the point, the area, the pairs and the origins, without any sizes. One set with
  // n_lf = 6 and n_nw = 2 gives 12 rows: 96 doubles and 24 ints, that is 4 + 768 + 96 bytes with
  // 8-byte doubles and 4-byte ints, before origins.
  const int32_t p = point;
  if (std::fwrite(&p, sizeof p, 1, f) != 1) return 0;
  if (!l->area.empty() && std::fwrite(l->area.data(), sizeof(double), l->area.size(), f) != l->area.size()) return 0;
  if (!l->pairs.empty() && std::fwrite(l->pairs.data(), sizeof(int), l->pairs.size(), f) != l->pairs.size())
    return 0;
  for (const Layout_Block& b : l->blocks) {
    if (b.origins && !Write_ExtrInfo(f, b.origins, refs)) return 0;
    if (b.generated_origins && !Write_ExtrInfo(f, b.generated_origins, refs)) return 0;
  }
  return 1;
}

int Read_Layout_Record(FILE* f, int* point, Nachweis_Layout* l, const Extr_Refs* refs) {
  if (!f || !l || !point) return 0;
  // Mirrors the order of Write_Layout_Record and takes the lengths from `l`, so it needs a layout
  // of the same shape. If it fails midway the table is partly overwritten and *point is unchanged.
  int32_t p = 0;
  if (std::fread(&p, sizeof p, 1, f) != 1) return 0;
  if (!l->area.empty() && std::fread(l->area.data(), sizeof(double), l->area.size(), f) != l->area.size()) return 0;
  if (!l->pairs.empty() && std::fread(l->pairs.data(), sizeof(int), l->pairs.size(), f) != l->pairs.size()) return 0;
  for (Layout_Block& b : l->blocks) {
    if (b.origins && !Read_ExtrInfo(f, b.origins, refs)) return 0;
    if (b.generated_origins && !Read_ExtrInfo(f, b.generated_origins, refs)) return 0;
  }
  *point = p;
  return 1;
}

// --- The path ---------------------------------------------------------------

int Fill_Nachweis_Node_Data(Nachweis* v, Nw_Result** result, int index) {
  // Returns 1 on success and 0 on failure. An existing *result is added to; a null one is created
  // here.
  if (!v || !result) return 0;
  const Phases ph(v);
  const Node_Ops* nodes = ph.Nodes(index);
  Value_Source* source = Nachweis_Value_Source(ph.kind, index);
  const int nv = Number(v);
  Nachweis_Layout layout;
  if (!nodes || !source || !Build_Nachweis_Layout(v, &layout)) {
    Log_Nachweis_Error("Fill_Nachweis_Node_Data: Nachweis %d", nv);
    return 0;
  }
  // An unnamed scratch file in TEMP: removed however the calculation ends; a
  // failed write or read back fails the run (Close_Scratch_File).
  FILE* f = Open_Scratch_File();
  Extr_Refs* refs = Make_Nachweis_Refs(v);
  // Releases file, references and origin tables on each return below, including the early one when
  // opening failed.
  struct Close {
    FILE* f;
    Extr_Refs* refs;
    Nachweis_Layout* l;
    ~Close() {
      if (f) Close_Scratch_File(f);
      Free_Extr_Refs(refs);
      Free_Nachweis_Layout(l);
    }
  } close{f, refs, &layout};
  if (!f || !refs) return 0;

  const int n_pnt = ph.kind->n_pnt;
  for (int i = 0; i < n_pnt; ++i) {
    bool any = false;
    if (!Walk_Point(&layout, source, i, &any)) return 0;
    if (!any) continue;
    // A point that fails the filter keeps its superposed values and is still written; its pair[1]
    // stays 0 from the clearing, so no node values are folded for it.
    if (Point_Passes_Filter(ph.data, i) && nodes->Node_Data) nodes->Node_Data(ph.data, i, &layout);
    if (!Write_Layout_Record(f, i, &layout, refs)) return 0;
  }
  // Forces buffered data out, so a failed write shows up before any result is built from the file.
  if (std::fflush(f) != 0) return 0;

  // A group as the first block becomes the result as it is added: no empty
  // result of the same size alongside it. The result exists on every way out
  // from here, as callers expect.
  const bool deferred = !*result && !layout.blocks.empty() && layout.blocks[0].kind == kBlockGroup;
  if (!deferred && !*result && !(*result = Create_Nachweis_Result(v, index))) return 0;
  // Destroyed before `close`, and creates an empty result if a return leaves *result null.
  struct Made {
    Nw_Result** result;
    Nachweis* v;
    int index;
    ~Made() {
      if (!*result) *result = Create_Nachweis_Result(v, index);
    }
  } made{result, v, index};
  const int n_lf = layout.n_lf;
  const int n_nw = layout.n_nw;
  // One full pass over the file per block: only the current block's result and one point's table
  // need to be in memory beside the total.
  for (size_t bi = 0; bi < layout.blocks.size(); ++bi) {
    const Layout_Block b = layout.blocks[bi];
    if (b.kind == kBlockSet) {
      auto* set = static_cast<Extremierung*>(b.owner);
      if (ph.ops && ph.ops->Init_Extremierung && !ph.ops->Init_Extremierung(ph.data, v, set, ph.user, index)) return 0;
      Nw_Result* r = Create_Extremierung_Result(v, index);
      if (!r) return 0;
      const bool read = For_Each_Record(f, &layout, refs, r->n_pnt, [&](int p) {
        for (int k = 0; k < b.n_rows; ++k) {
          const Layout_Row& row = layout.rows[static_cast<size_t>(b.first_row + k)];
          // Unused rows are skipped, so they neither overwrite the result nor set holds_values.
          if (!row.pair[0]) continue;
          Take_Extreme_Row(row, n_lf, n_nw, r, p, r->node_rows, set, true);
          r->holds_values = 1;
        }
      });
      const ExtremalMatrix ne = Nw_Result_Node_Envelope(r);
      // Runs after the last point has been folded, as it works on the finished node envelope.
      Apply_Node_Post(ph.data, r->flags, &ne, nodes->Check_Row, nodes->Check_Point);
      int ok = read ? 1 : 0;
      if (ph.ops && ph.ops->Exit_Extremierung && !ph.ops->Exit_Extremierung(ph.data, v, set, r, ph.user, index)) {
        Log_Nachweis_Error("Exit_Extremierung: Nachweis %d, Extremierung %d", nv, Number(set));
        ok = 0;
      }
      // A set whose exit phase failed is still added when its data was read in full; the run then
      // ends with 0 after the release.
      if (read) {
        Mark_Slots(r->origins, set, nullptr);
        Add_Extremierung_to_Nachweis_Result(r, *result);
      }
      Free_Extremierung_Result(r);
      if (!ok) return 0;
    } else if (b.kind == kBlockCollective) {
      auto* lk = static_cast<Lastkollektiv*>(b.owner);
      if (ph.ops && ph.ops->Init_Lastkollektiv && !ph.ops->Init_Lastkollektiv(ph.data, v, lk, ph.user, index)) return 0;
      Nw_Result* r = Create_Lastkollektiv_Result(v, index);
      if (!r) return 0;
      // The reference stays valid through the pass because reading a record replaces the contents
      // behind the row's pointers, not the rows themselves.
      const Layout_Row& row = layout.rows[static_cast<size_t>(b.first_row)];
      const bool read = For_Each_Record(f, &layout, refs, r->n_pnt, [&](int p) {
        if (!row.pair[0]) return;
        std::copy_n(row.values, n_lf, Point_Data(r, p, r->rows));
        std::copy_n(row.node, n_nw, Point_Data(r, p, r->node_rows));
        if (r->origins && row.origin) {
          ExtrSlot* slot = Get_ExtrInfo_Extra_Slot(r->origins, p, 0);
          Copy_ExtrInfo_Slot(row.origin, slot, 1.0);
          // The copied origins describe the parts of the collective; this entry adds the
          // collective itself as their header.
          const ExtrOrigin header{kOrigin_Lk_Header, 1.0f, 1.0f, lk, -1};
          Insert_ExtrInfo_Origin(&header, slot);
        }
        r->flags[p] |= row.pair[1];
        r->holds_values = 1;
      });
      int ok = read ? 1 : 0;
      if (ph.ops && ph.ops->Exit_Lastkollektiv && !ph.ops->Exit_Lastkollektiv(ph.data, v, lk, r, ph.user, index)) {
        Log_Nachweis_Error("Exit_Lastkollektiv: Nachweis %d, Lastkollektiv %d", nv, Number(lk));
        ok = 0;
      }
      if (read) Add_Lastkollektiv_to_Nachweis_Result(r, *result);
      Free_Lastkollektiv_Result(r);
      if (!ok) return 0;
    } else {
      auto* g = static_cast<LastkollektivGruppe*>(b.owner);
      const int ng = Number(g);
      if (ph.ops && ph.ops->Init_LastkollektivGruppe && !ph.ops->Init_LastkollektivGruppe(ph.data, v, g, ph.user, index)) {
        Log_Nachweis_Error("Init_LastkollektivGruppe: Nachweis %d, LastkollektivGruppe %d", nv, ng);
        return 0;
      }
      // The generated collectives' rows are kept only for the per-collective
      // exit phase; otherwise each is folded into the envelopes as it is read
      // (with hundreds of collectives the rows were most of the run's memory).
      const int group_flags = Get_Gruppe_Flags(g);
      const bool keep_rows = !(group_flags & 1) || Generated_Rows_Kept(ph, group_flags);
      Nw_Result* r =
          keep_rows ? Create_LastkollektivGruppe_Result(g, index) : Create_LastkollektivGruppe_Envelope(g, index);
      if (!r) {
        Log_Nachweis_Error("Calc_LastkollektivGruppe_Nachweis_Result: Create_LastkollektivGruppe_Result == NULL");
        // Init has already run for this group, so Exit is called as its counterpart, with a null
        // result.
        if (ph.ops && ph.ops->Exit_LastkollektivGruppe) ph.ops->Exit_LastkollektivGruppe(ph.data, v, g, nullptr, ph.user, index);
        return 0;
      }
      const bool generated = (r->group_flags & 1) != 0;
      // Limited by the rows in the block as well as by the result, so that neither the table nor
      // the kept rows are indexed past their count.
      const int n_gen = std::min(b.generated, keep_rows ? r->n_lk : Count_Gruppe_Lastkollektive(g));
      // A generated collective names the node values it decides, as a
      // collective of its own does.
      std::vector<Lastkollektiv*> generated_lk;
      // Looked up once before the pass. The list stays empty when the result keeps no node
      // origins, and the fold then goes without a name.
      for (int c = 0; generated && r->node_origins && c < n_gen; ++c)
        generated_lk.push_back(Get_Gruppe_Lastkollektiv(g, c));
      const bool read = For_Each_Record(f, &layout, refs, r->n_pnt, [&](int p) {
        if (!Any_Used(&layout, b)) return;
        // The envelope as the walk left it.
        const double* env = layout.area.data() + b.values;
        // Both halves go over in one copy, for n_lf = 6 that is 72 doubles; the origins follow
        // slot by slot.
        std::copy_n(env, 2 * n_lf * n_lf, Point_Data(r, p, r->envelope));
        for (int k = 0; k < 2 * n_lf; ++k) {
          const Layout_Row& row = layout.rows[static_cast<size_t>(b.first_row + k)];
          if (r->origins && row.origin)
            Copy_ExtrInfo_Slot(row.origin, Get_ExtrInfo_Slot(r->origins, p, row.component, row.state), 1.0);
          // For a group without generated collectives the node values hang on the extreme rows and
          // are folded from there.
          if (!generated && row.pair[0]) Take_Extreme_Row(row, n_lf, n_nw, r, p, r->node_rows, g, false);
        }
        for (int c = 0; generated && c < n_gen; ++c) {
          const Layout_Row& row = layout.rows[static_cast<size_t>(b.first_row + 2 * n_lf + c)];
          const double* node_row = row.node;
          if (keep_rows) {
            std::copy_n(row.values, n_lf, Point_Data(r, p, r->rows + c * n_lf));
            double* kept = Point_Data(r, p, r->node_rows + c * n_nw);
            std::copy_n(row.node, n_nw, kept);
            node_row = kept;
          }
          // Each generated row with flag bits is folded into the node envelope, whether or not its
          // row is kept.
          if (row.pair[1]) {
            if (generated_lk.empty()) {
              Fold_Node(r, p, node_row, nullptr);
            } else {
              const ExtrOrigin named{kOrigin_Lk_Header, 1.0f, 1.0f, generated_lk[static_cast<size_t>(c)], -1};
              Fold_Node(r, p, node_row, &named);
            }
            r->flags[p] |= row.pair[1];
          }
        }
        r->holds_values = 1;
      });
      {
        // The envelope over generated collectives settles its tied extremes
        // by the kind's point check as every other envelope does; their rows
        // are not checked again.
        const ExtremalMatrix ne = Nw_Result_Node_Envelope(r);
        Apply_Node_Post(ph.data, r->flags, &ne, generated ? nullptr : nodes->Check_Row, nodes->Check_Point);
      }
      int ok = read ? 1 : 0;
      // Per-collective phases of the generated collectives.
      const bool per_collective = generated && Generated_Phases(ph, r->group_flags);
      for (int c = 0; read && per_collective && c < n_gen; ++c) {
        Lastkollektiv* k = Get_Gruppe_Lastkollektiv(g, c);
        // Here a zero from Init means that this collective is passed over, not that the run fails
        // as with the other Init phases.
        if (ph.ops->Init_LastkollektivGruppenLastkollektiv &&
            !ph.ops->Init_LastkollektivGruppenLastkollektiv(ph.data, v, g, k, ph.user, -1))
          continue;
        if (!ph.ops->Exit_LastkollektivGruppenLastkollektiv) continue;
        Nw_Result* lk_result = Create_Lastkollektiv_Result(v, index);
        if (!lk_result) {
          Log_Nachweis_Error("Create_Lastkollektiv_Result: Nachweis %d: lk_result == NULL", nv);
          ok = 0;
          break;
        }
        // Cuts collective c out of the group's kept rows into a result of its own: with n_lf = 6,
        // collective 2 starts 12 doubles in.
        for (int p = 0; p < std::min(r->n_pnt, lk_result->n_pnt); ++p) {
          std::copy_n(Point_Data(r, p, r->rows + c * n_lf), n_lf, Point_Data(lk_result, p, lk_result->rows));
          std::copy_n(Point_Data(r, p, r->node_rows + c * n_nw), n_nw, Point_Data(lk_result, p, lk_result->node_rows));
        }
        lk_result->holds_values = r->holds_values;
        if (!ph.ops->Exit_LastkollektivGruppenLastkollektiv(ph.data, v, g, k, lk_result, ph.user, -1)) {
          Log_Nachweis_Error("Exit_LastkollektivGruppenLastkollektiv: Nachweis %d, LastkollektivGruppe %d, Lastkollektiv %d",
                             nv, ng, Number(k));
          ok = 0;
        }
        Free_Lastkollektiv_Result(lk_result);
      }
      if (ph.ops && ph.ops->Exit_LastkollektivGruppe && !ph.ops->Exit_LastkollektivGruppe(ph.data, v, g, r, ph.user, index)) {
        Log_Nachweis_Error("Exit_LastkollektivGruppe: Nachweis %d, LastkollektivGruppe %d", nv, ng);
        ok = 0;
      }
      // A group that no point contributed to is left out of the total.
      if (read && r->holds_values) {
        if (!generated) Mark_Slots(r->origins, nullptr, g);
        if (*result)
          Add_LastkollektivGruppe_to_Nachweis_Result(r, *result);
        else
          *result = Take_LastkollektivGruppe_as_Nachweis_Result(v, index, &r);
      }
      Free_LastkollektivGruppe_Result(r);
      if (!ok) return 0;
      // Reached with a null *result when the deferred first group had nothing to hand over; an
      // empty result then takes its place before the next group.
      if (!*result && !(*result = Create_Nachweis_Result(v, index))) return 0;
    }
  }
  return 1;
}
