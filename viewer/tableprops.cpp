/*
 * Keeps the settings of a result table and moves them between the live TableProps, the fixed-size
 * record, its text form and a keyed archive. getSettings and setSettings convert between object
 * and record; the text and value-type functions work on records alone. Each kind has one shared
 * default record, and its address itself means "default", so the functions here compare pointers
 * before they write or free. A table is bound by setCallbacks and then update, which computes the
 * grid steps and clip rectangle from the part's elements unless flags mark them as set by hand.
 */
#include "viewer/tableprops.h"

#include <cmath>
#include <cstring>
#include <new>

#include "classlib/thing.h"
#include "itools/textfile.h"
#include "platform/keyfile.h"
#include "platform/olilayout.h"
#include "platform/vukmsg.h"
#include "viewer/selectlist.h"
#include "viewer/viewtree.h"

namespace {

// The old archive entry waits under this name while storeTablePropsKeyed writes its replacement.
// It is deleted after a successful write and renamed back after a failed one.
constexpr const char* kReservedName = "\n\r\t";

struct Defaults {
  TableSettings records[4];
};

// Built on first use. The TableProps constructor and getSettings must not ask for a default record
// themselves, as that would re-enter this initialisation.
const Defaults& Default_Records() {
  static const Defaults defaults = [] {
    Defaults d;
    for (int k = 0; k < 4; ++k) {
      // Going through the constructor picks up its special rules. A line table starts with flags
      // 8, gains 0x2 there and ends with 0xa in its record.
      TableProps t("", static_cast<uint32_t>(tableKindFlags(static_cast<TableKind>(k))), 0, 0);
      t.getSettings(&d.records[k]);
    }
    return d;
  }();
  return defaults;
}

// The enum's order is the index into the default records and the flag, key and operation tables,
// so a new or moved kind must be changed in all of them.
int Kind_Index(TableKind kind) { return static_cast<int>(kind); }

// Compares bytes, not values: -0.0 and 0.0 differ, and the padding counts too, which is why the
// record has it as a zeroed member.
bool Same_Bytes(const TableSettings* a, const TableSettings* b) { return std::memcmp(a, b, sizeof *a) == 0; }

template <TableKind K>
struct KindOps {
  static void* Default() { return tableDefaultSettings(K); }
  // Returns the shared default so that the caller can put it in place of the pointer just freed.
  // Null and the default itself are not freed.
  static void* Release(void* record) {
    if (record && record != tableDefaultSettings(K)) delete static_cast<TableSettings*>(record);
    return tableDefaultSettings(K);
  }
  static void* Read(FILE* file, void* record) { return readTablePropsText(file, static_cast<TableSettings*>(record), K); }
  static int Write(FILE* file, const void* record) {
    return writeTablePropsText(file, static_cast<const TableSettings*>(record), K);
  }
  // The caller must go on with the returned pointer, which can differ from target. A target that
  // is the shared default is never written: it yields a new record, or null when allocation fails.
  // A null target yields the default, and the source's values are dropped. A null source leaves a
  // target of the caller's own unchanged.
  static void* Assign(void* target, const void* source) {
    TableSettings* def = tableDefaultSettings(K);
    auto* t = static_cast<TableSettings*>(target);
    auto* s = static_cast<const TableSettings*>(source);
    if (s == def) {
      if (!t || t == def) return def;
      *t = *def;
      return t;
    }
    if (t == def) {
      auto* made = new (std::nothrow) TableSettings(s ? *s : *def);
      return made;
    }
    if (!t) return def;
    if (s) *t = *s;
    return t;
  }
  static void Reset(void* record) {
    TableSettings* def = tableDefaultSettings(K);
    if (record && record != def) *static_cast<TableSettings*>(record) = *def;
  }
  static void* Edit(void* record) { return editTableSettings(K, record); }
  // Only plain and line tables have a sheet of their own.
  static constexpr ValueTypeOps kOps = {Default, Release, Read, Write, Assign, Reset,
                                        K == TableKind::kPlain || K == TableKind::kLine ? Edit : nullptr};
};

}  // namespace

// The plain kind has no lasting bit: its 1 is kTableStale, which getSettings strips, so its record
// holds flags 0. The other kinds keep their bits.
int tableKindFlags(TableKind kind) {
  static const int flags[4] = {1, 8, 0x10, 0x40};
  return flags[Kind_Index(kind)];
}

int tableKindKey(TableKind kind) {
  static const int keys[4] = {1002, 1003, 1004, 1005};
  return keys[Kind_Index(kind)];
}

// The cast only serves interfaces that pass records as plain pointers. The object is const, so
// callers may compare and read it but must not write through it.
TableSettings* tableDefaultSettings(TableKind kind) {
  return const_cast<TableSettings*>(&Default_Records().records[Kind_Index(kind)]);
}

const ValueTypeOps* tableValueTypeOps(TableKind kind) {
  static const ValueTypeOps* ops[4] = {&KindOps<TableKind::kPlain>::kOps, &KindOps<TableKind::kLine>::kOps,
                                       &KindOps<TableKind::kKind10>::kOps, &KindOps<TableKind::kPart>::kOps};
  return ops[Kind_Index(kind)];
}

// --- Text form ---------------------------------------------------------------------

int writeTablePropsText(FILE* file, const TableSettings* r, TableKind kind) {
  if (!file) return 0;
  const TableSettings* def = tableDefaultSettings(kind);
  if (!r || r == def || Same_Bytes(r, def)) return std::fputs("0", file) >= 0 ? 1 : 0;
  bool ok = std::fprintf(file, "1 0x%x 0x%x 0x%x", r->flags, r->mode, r->packed) >= 0;
  // This condition and the two below must match those in readTablePropsText, since the text has no
  // labels. A line table in mode 0 has its steps flag set but writes no steps: with limitPercent 5
  // it gives "1 0xa 0x0 0x1070" and then "5 0".
  if (ok && (r->flags & kTableStepsByHand) && r->mode != 0)
    ok = std::fprintf(file, "\n%.6g %.6g %.6g %.6g", r->stepX, r->stepY, r->originX, r->originY) >= 0;
  // The order is x0 x1 y0 y1, unlike the record's x0 y0 x1 y1.
  if (ok && (r->flags & kTableClipByHand))
    ok = std::fprintf(file, "\n%.6g %.6g %.6g %.6g", r->x0, r->x1, r->y0, r->y1) >= 0;
  if (ok && r->mode == 0) ok = std::fprintf(file, "\n%.6g %.6g", r->limitPercent, r->limitAbsolute) >= 0;
  return ok ? 1 : 0;
}

TableSettings* readTablePropsText(FILE* file, TableSettings* record, TableKind kind) {
  TableSettings* def = tableDefaultSettings(kind);
  if (!file) return nullptr;
  int presence = 0;
  if (std::fscanf(file, " %i", &presence) != 1) return nullptr;
  if (presence == 0) {
    if (!record || record == def) return def;
    *record = *def;
    return record;
  }
  // Parsing fills a copy of the default. Fields missing from the text thus keep default values,
  // and a malformed text leaves the caller's record as it was.
  TableSettings w = *def;
  // Hexadecimal words up to 32 bits: read wide, kept as unsigned.
  long long words[3];
  if (std::fscanf(file, " %lli %lli %lli", &words[0], &words[1], &words[2]) != 3) return nullptr;
  w.flags = static_cast<uint32_t>(words[0]);
  w.mode = static_cast<uint32_t>(words[1]);
  w.packed = static_cast<uint32_t>(words[2]);
  if ((w.flags & kTableStepsByHand) && w.mode != 0 &&
      !Read_Finite_Floats(file, &w.stepX, &w.stepY, &w.originX, &w.originY))
    return nullptr;
  if (w.flags & kTableClipByHand) {
    float x0, x1, y0, y1;
    if (!Read_Finite_Floats(file, &x0, &x1, &y0, &y1)) return nullptr;
    // Corners may come in either order: the text 5 1 0 2 means x from 5 to 1 and y from 0 to 2,
    // and is kept as x 1 to 5, y 0 to 2.
    FloatRect r(x0, y0, x1, y1);
    r.normalize();
    w.x0 = r.x0, w.y0 = r.y0, w.x1 = r.x1, w.y1 = r.y1;
    w.clipEmpty = 0;
  }
  if (w.mode == 0 && !Read_Finite_Floats(file, &w.limitPercent, &w.limitAbsolute)) return nullptr;
  // Checked only after parsing, so the file position has moved past the settings even when the
  // values are dropped.
  if (!record) return def;
  if (record == def) return new (std::nothrow) TableSettings(w);
  *record = w;
  return record;
}

// --- Keyed archive ---------------------------------------------------------------------

int storeTablePropsKeyed(int archive, int key, const char* entryName, TableProps* table) {
  if (!table || !entryName) return -1;
  auto Fail = [&] {
    PrintMessage("%s", "Fehler\nbeim Schreiben\nder Tabelleneigenschaften\n");
    return -1;
  };
  // A search result of 0 means found. The old entry is then renamed, not deleted, so that it can
  // come back if the new one cannot be made or written.
  const bool exists = VUKKeyFileSearch(archive, key, entryName) == 0;
  if (exists) {
    if (VUKKeyFileRename(archive, key, entryName, kReservedName) != 0) return -1;
    if (VUKKeyFileNew(archive, key, entryName) != 0) {
      VUKKeyFileDelete(archive, key, entryName);
      VUKKeyFileRename(archive, key, kReservedName, entryName);
      return Fail();
    }
  } else if (VUKKeyFileNew(archive, key, entryName) != 0) {
    VUKKeyFileDelete(archive, key, entryName);
    return Fail();
  }
  TableSettings record;
  table->getSettings(&record);
  // Anything but the full record size counts as a failure, a short write included. The old entry
  // goes only after this check.
  if (VUKKeyFileWrite(archive, &record, sizeof record) == static_cast<int>(sizeof record)) {
    VUKKeyFileDelete(archive, key, kReservedName);
    VUKKeyFileFlush(archive);
    table->setName(entryName);
    return 0;
  }
  // The incomplete entry is removed first to free the name for the old one.
  VUKKeyFileDelete(archive, key, entryName);
  if (exists) VUKKeyFileRename(archive, key, kReservedName, entryName);
  return Fail();
}

// --- TableProps ----------------------------------------------------------------------------

TableProps::TableProps(const char* n, uint32_t f, uint32_t m, uint32_t selector)
    : name(n ? n : ""), flags(f), mode(m > 3 ? 0 : m), partSelector(selector > 1 ? 0 : selector) {
  clipRect.normalize();
  // The steps flag also keeps Recompute_Region from replacing the stepY of 0 with a computed step.
  if (flags & kTableLines) {
    stepY = 0;
    originY = 10;
    flags |= kTableStepsByHand;
    printOptions = 263;
  }
}

// listTree_ is left out on purpose: the table owns its tree, and a shared pointer would be deleted
// twice. The copy makes its own on request. A new member must be added here and in operator=.
TableProps::TableProps(const TableProps& other)
    : name(other.name), clipRect(other.clipRect), clipEmpty(other.clipEmpty), stepX(other.stepX),
      stepY(other.stepY), originX(other.originX), originY(other.originY), flags(other.flags), mode(other.mode),
      partSelector(other.partSelector), printOptions(other.printOptions), limitPercent(other.limitPercent),
      limitAbsolute(other.limitAbsolute), activePart(other.activePart), viewPart(other.viewPart),
      selectedPart(other.selectedPart), selectionList(other.selectionList), valueSource(other.valueSource),
      locator(other.locator), intersect(other.intersect), elementFilter(other.elementFilter),
      elementBox(other.elementBox), groupCheck(other.groupCheck), filterData(other.filterData) {}

TableProps& TableProps::operator=(const TableProps& other) {
  if (this == &other) return *this;
  Drop_Tree();
  name = other.name;
  clipRect = other.clipRect;
  clipEmpty = other.clipEmpty;
  stepX = other.stepX, stepY = other.stepY, originX = other.originX, originY = other.originY;
  flags = other.flags, mode = other.mode, partSelector = other.partSelector, printOptions = other.printOptions;
  limitPercent = other.limitPercent, limitAbsolute = other.limitAbsolute;
  activePart = other.activePart, viewPart = other.viewPart, selectedPart = other.selectedPart;
  selectionList = other.selectionList;
  valueSource = other.valueSource, locator = other.locator, intersect = other.intersect;
  elementFilter = other.elementFilter, elementBox = other.elementBox, groupCheck = other.groupCheck;
  filterData = other.filterData;
  return *this;
}

TableProps::~TableProps() { Drop_Tree(); }

void TableProps::Drop_Tree() {
  delete listTree_;
  listTree_ = nullptr;
}

void TableProps::setName(const char* text) { name = text ? text : ""; }

// filterData travels as the pointer's value, not as an address, so a callback must cast it back to
// an integer and not dereference it.
BoundingBox TableProps::elementBoxOf(Geometric* element) const {
  if (!element) return BoundingBox();
  return elementBox ? elementBox(element, reinterpret_cast<void*>(static_cast<intptr_t>(filterData)))
                    : element->boundingBox();
}

void TableProps::update(Thing* part, ViewSelectionList* list, Thing* selected) {
  if (!part || !list) {
    reportNullPointer("TableProps::update(...)");
    return;
  }
  // The tree was made from the old list, so this comparison must come before selectionList is
  // overwritten.
  if (list != selectionList) Drop_Tree();
  viewPart = part;
  selectionList = list;
  selectedPart = selected ? selected : part;
  // The table covers the selected part only with partSelector 1 and an actual selection; otherwise
  // it covers the whole view part.
  activePart = selected && partSelector == 1 ? selected : part;
  flags &= ~kTableStale;
  Recompute_Region();
}

void TableProps::update(Thing* part, Thing* selected) {
  if (!part) {
    reportNullPointer("TableProps::update(...)");
    return;
  }
  viewPart = part;
  selectedPart = selected ? selected : part;
  activePart = selected && partSelector == 1 ? selected : part;
  flags &= ~kTableStale;
  Recompute_Region();
}

void TableProps::update(ViewSelectionList* list) {
  if (!list) {
    reportNullPointer("TableProps::update(...)");
    return;
  }
  if (list != selectionList) Drop_Tree();
  selectionList = list;
  // The list may be bound before a part is. Unlike the other two forms, this one leaves the stale
  // flag alone.
  if (activePart) Recompute_Region();
}

uint32_t TableProps::recompute(uint32_t force) {
  if (activePart && selectionList) {
    if ((flags | force) & kTableStale) flags &= ~kTableStale;
    Recompute_Region();
  }
  return flags;
}

void TableProps::recompute() {
  if (activePart) Recompute_Region();
}

void TableProps::Recompute_Region() {
  // With both steps and clip rectangle set by hand there is nothing to compute, and the walk over
  // the elements is saved.
  if (!activePart || ((flags & kTableStepsByHand) && (flags & kTableClipByHand))) return;
  auto* group = castdownChecked<GeoGroup>(activePart);
  if (!group) return;
  void* data = reinterpret_cast<void*>(static_cast<intptr_t>(filterData));
  FloatRect box(0, 0, 0, 0, true);
  if (elementBox) {
    struct Walk {
      const TableProps* self;
      void* data;
      FloatRect* box;
    } walk{this, data, &box};
    group->forEachRecursive(
        [](Geometric* m, void* d) {
          auto* w = static_cast<Walk*>(d);
          // Groups and filtered-out elements add no box of their own; the region comes from the
          // accepted single elements.
          if (m->asGroup()) return true;
          if (w->self->elementFilter && !w->self->elementFilter(m, w->data)) return true;
          BoundingBox b = w->self->elementBox(m, w->data);
          if (!b.empty) w->box->unite(FloatRect(b.min.x, b.min.y, b.max.x, b.max.y));
          return true;
        },
        &walk, true, false);
  } else {
    BoundingBox b = computeBoundingBox(group, elementFilter, data, true, nullptr);
    if (!b.empty) box = FloatRect(b.min.x, b.min.y, b.max.x, b.max.y);
  }
  box.normalize();
  if (!(flags & kTableStepsByHand)) {
    const double w = box.empty ? 0 : static_cast<double>(box.x1) - box.x0;
    const double h = box.empty ? 0 : static_cast<double>(box.y1) - box.y0;
    // The step is a round number near 5 % of the diagonal: a box of 30 by 40 has diagonal 50 and
    // gives 2.5. An empty or one-point box gives 0, which becomes 1 below.
    const double s = calcNumberStep(0, 0.05 * std::sqrt(w * w + h * h), 1);
    stepX = stepY = s > 0 ? static_cast<float>(s) : 1;
  }
  if (!(flags & kTableClipByHand)) {
    if (box.empty) {
      clipRect = FloatRect(0, 0, 1, 1);
    } else {
      // The margin is 0.01 % of the longer side but at least 0.01, so even a single point gets a
      // rectangle with area. For 30 by 40 the share is 0.004, so 0.01 is used.
      const float margin = std::max(0.0001f * std::max(box.y1 - box.y0, box.x1 - box.x0), 0.01f);
      clipRect = FloatRect(box.x0 - margin, box.y0 - margin, box.x1 + margin, box.y1 + margin);
      clipRect.normalize();
    }
    clipEmpty = 0;
  }
  if (stepX == 0) stepX = 1;
  // A stepY of 0 is a valid setting for line tables, so only the other kinds have it replaced.
  if (stepY == 0 && !(flags & kTableLines)) stepY = 1;
}

void TableProps::setCallbacks(TableValueSourceFn vs, TableLocatorFn loc, TableIntersectFn in,
                              GeoGroup::PredicateFn filter, TableElementBoxFn box, LineTableGroupCheckFn check,
                              int32_t data) {
  // The first three callbacks are never left null by this method, while the rest may be. Nothing
  // is recomputed here, so a bound table needs update or recompute afterwards.
  valueSource = vs ? vs : areaVertexValueSource;
  locator = loc ? loc : locatePointInArea;
  intersect = in ? in : insertAreaElementIntoBoxes;
  elementFilter = filter;
  elementBox = box;
  groupCheck = check;
  filterData = data;
}

int TableProps::getSettings(TableSettings* r) const {
  if (!r) return 0;
  *r = TableSettings();
  r->x0 = clipRect.x0, r->y0 = clipRect.y0, r->x1 = clipRect.x1, r->y1 = clipRect.y1;
  r->clipEmpty = clipEmpty;
  r->stepX = stepX, r->stepY = stepY, r->originX = originX, r->originY = originY;
  r->flags = flags & ~kTableTransientFlags;
  r->mode = mode;
  // The selector takes the low four bits and the print options the rest, so the top four bits of
  // printOptions are not stored. Options 263 with selector 0 give 0x1070.
  r->packed = (printOptions << 4) | (partSelector & 0xF);
  r->limitPercent = limitPercent, r->limitAbsolute = limitAbsolute;
  return 1;
}

int TableProps::setSettings(const TableSettings* r) {
  if (!r) return 0;
  clipRect = FloatRect(r->x0, r->y0, r->x1, r->y1, r->clipEmpty != 0);
  clipEmpty = r->clipEmpty;
  stepX = r->stepX, stepY = r->stepY, originX = r->originX, originY = r->originY;
  // The transient bits describe this object's state, so they stay as they are and those in the
  // record are ignored.
  flags = (flags & kTableTransientFlags) | (r->flags & ~kTableTransientFlags);
  mode = r->mode;
  printOptions = r->packed >> 4;
  partSelector = r->packed & 0xF;
  limitPercent = r->limitPercent, limitAbsolute = r->limitAbsolute;
  activePart = partSelector == 1 && selectedPart ? selectedPart : viewPart;
  // Recomputing replaces the steps and rectangle just loaded unless their flags mark them as set
  // by hand. An unbound table keeps the loaded values and its stale flag.
  if (activePart && selectionList) {
    flags &= ~kTableStale;
    Recompute_Region();
  }
  return 1;
}

ViewTree* TableProps::listTree() {
  if (!selectionList) return nullptr;
  // The table keeps ownership. The pointer is valid until another list is bound, or the table is
  // assigned to or destroyed.
  if (!listTree_) listTree_ = selectionList->asTree(kListShowColumns | kListShowTitles);
  return listTree_;
}
