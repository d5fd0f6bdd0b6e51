/*
 * Keeps the point springs, beddings and couplings attached to a beam member: it builds and frees
 * them, reads and writes them as text, cuts them to part of a member and turns them into
 * positions, directions and stiffnesses. A member and its bond point at each other;
 * Attach_BeamBond makes both links and Detach_BeamBond undoes them. The bond owns its three lists,
 * their items and each item's extra block. Positions are fractions of the member length, but a
 * bedding's end counts backwards from the member's far end, so a bedding from 0.2 to 0.7 holds 0.2
 * and 0.3. Splitting moves the items, extracting copies them.
 */
#include "bexacalc/beambond.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "bexacalc/beammember.h"
#include "bexacalc/clcbexa.h"
#include "itools/ombu.h"
#include "itools/textfile.h"
#include "platform/vukfmt.h"
#include "vuklib/ptrarr.h"

namespace {

constexpr const char* kBeambondSource = "bexacalc/beambond";
// A fraction of the member length, not a length: on a 20 m member it is 0.02 mm. Extract_BeamBond
// uses it at the limits of its range; Split_BeamBond compares exactly.
constexpr double kPositionTolerance = 1e-6;
constexpr double kPi = 3.14159265358979323846;
constexpr int kListRoom = 10;

// The callers need a zeroed block: Append takes a null list pointer as "no list yet", and the free
// functions release a non-null extra.
template <typename T>
T* Alloc_Item() {
  return static_cast<T*>(Mem_Calloc(kBeambondSource, __LINE__, "null", 1, sizeof(T)));
}

// The item owns its extra block, so the block must come from the allocator that Mem_Free serves.
// Taking the pointer by reference lets it be cleared in the item itself.
void Free_Extra(void*& extra) {
  if (extra) Mem_Free(kBeambondSource, __LINE__, "null", extra);
  extra = nullptr;
}

void Free_Point(Punktfeder_Item* item) {
  if (!item) return;
  Free_Extra(item->extra);
  Mem_Free(kBeambondSource, __LINE__, "null", item);
}

void Free_Bedding(Bettung_Item* item) {
  if (!item) return;
  Free_Extra(item->extra);
  Mem_Free(kBeambondSource, __LINE__, "null", item);
}

void Free_Coupling(Kopplungsfeder_Item* item) {
  if (!item) return;
  Free_Extra(item->extra);
  Mem_Free(kBeambondSource, __LINE__, "null", item);
}

// Appends to a list made with room for 10 when absent (PtrArr_Set grows it
// by 10 when full). false when memory runs out (the list then unchanged).
bool Append(PtrArr*& list, void* item) {
  if (!list) {
    list = PtrArr_Create(kListRoom);
    if (!list) return false;
  }
  const int n = PtrArr_Count(list);
  PtrArr_Set(list, n, item);
  return PtrArr_Get(list, n) == item;
}

// Appends to a destination list of a split, made at its first item with
// room for the items still to come.
bool Append_Sized(PtrArr*& list, void* item, int room) {
  if (!list) {
    list = PtrArr_Create(room > 0 ? room : 1);
    if (!list) return false;
  }
  const int n = PtrArr_Count(list);
  PtrArr_Set(list, n, item);
  return PtrArr_Get(list, n) == item;
}

const BeamBond* Bond_Of(const BeamMember* member) { return member ? member->attachment : nullptr; }

// The linear mix of two groups' values at weights u and v; the kinds are
// those of `kinds`.
Bond_Point_Group Mix_Groups(const Bond_Point_Group& s, const Bond_Point_Group& e, double u,
                            double v, const Bond_Point_Group& kinds) {
  Bond_Point_Group g = kinds;
  g.value = u * s.value + v * e.value;
  g.x = u * s.x + v * e.x;
  g.y = u * s.y + v * e.y;
  g.z = u * s.z + v * e.z;
  g.angle = u * s.angle + v * e.angle;
  g.angle2 = u * s.angle2 + v * e.angle2;
  g.angle3 = u * s.angle3 + v * e.angle3;
  return g;
}

// Puts a bedding stored end first into start-first order.
void Start_First(Bettung_Item& b) {
  if (b.start.position > 1.0 - b.end.position) {
    const Bond_Point_Group t = b.start;
    b.start = b.end;
    b.end = t;
  }
}

// Success means that at least one character was written, so a format that yields no text would
// count as a failure.
template <typename... Args>
bool Put(FILE* f, const char* fmt, Args... args) {
  return Vuk_Fprintf(f, fmt, args...) > 0;
}

bool Put_Group(FILE* f, const Bond_Point_Group& g) {
  return Put(f, "%lf %lf %lf %lf %lf %lf %lf %lf %d %d\n", g.value, g.position, g.x, g.y, g.z,
             g.angle, g.angle2, g.angle3, g.kind_y, g.kind_z);
}

// Reads a group in the new form (ten fields) or, without the mark in the
// type word, the old form (seven fields).
bool Get_Group(FILE* f, int type_word, Bond_Point_Group& g) {
  g = Bond_Point_Group{};
  if (type_word & kBondLineMark)
    return std::fscanf(f, " %lf%lf%lf%lf%lf%lf%lf%lf%d%d", &g.value, &g.position, &g.x, &g.y,
                       &g.z, &g.angle, &g.angle2, &g.angle3, &g.kind_y, &g.kind_z) == 10 &&
           All_Finite(g.value, g.position, g.x, g.y, g.z, g.angle, g.angle2, g.angle3);
  return std::fscanf(f, " %lf%lf%lf%lf%lf%d%d", &g.value, &g.position, &g.y, &g.z, &g.angle,
                     &g.kind_y, &g.kind_z) == 7 &&
         All_Finite(g.value, g.position, g.y, g.z, g.angle);
}

// The position, direction and stiffness of one group at relative position
// x of the member; false when the section point cannot be formed.
bool Group_Values(const BeamMember* member, int type, const Bond_Point_Group& g, double x,
                  double* position, double* direction, double* stiffness) {
  double yz[2] = {0.0, 0.0};
  const bool ok = member && BeamMember_Section_Point(member, x, g.kind_y, g.y, g.kind_z, g.z,
                                                     &yz[0], &yz[1]);
  if (position) {
    position[0] = g.x;
    position[1] = ok ? yz[0] : 0.0;
    position[2] = ok ? yz[1] : 0.0;
  }
  const double dir[3] = {g.angle, g.angle2, g.angle3};
  Dof_Vector_From_Type(type, g.value, dir, direction, stiffness);
  return ok;
}

}  // namespace

// ---------------------------------------------------------------- attachment

BeamBond* New_BeamBond(BeamMember* owner, int kind) {
  BeamBond* bond = Alloc_Item<BeamBond>();
  if (!bond) return nullptr;
  bond->kind = kind;
  bond->owner = owner;
  return bond;
}

// Takes ownership of the bond and frees a different one already attached; attaching the same bond
// again is harmless. A former owner's pointer is not cleared here, so a bond that moves between
// members has to go through Detach_BeamBond first. A null bond just empties the member.
int Attach_BeamBond(BeamBond* bond, BeamMember* member) {
  if (!member) return 0;
  if (member->attachment && member->attachment != bond) Free_BeamBond(member->attachment);
  member->attachment = bond;
  if (bond) bond->owner = member;
  return 1;
}

BeamBond* Detach_BeamBond(BeamMember* member) {
  if (!member) return nullptr;
  BeamBond* bond = member->attachment;
  member->attachment = nullptr;
  if (bond) bond->owner = nullptr;
  return bond;
}

void Free_BeamBond(BeamBond* bond) {
  if (!bond) return;
  Free_Punktfeder_List(bond->point_springs);
  Free_Bettung_List(bond->beddings);
  Free_Kopplungsfeder_List(bond->couplings);
  // The owner is cleared only if it really points at this bond. A bond that was read or built but
  // never attached may name an owner that holds another one, and that link must survive.
  if (bond->owner && bond->owner->attachment == bond) bond->owner->attachment = nullptr;
  Mem_Free(kBeambondSource, __LINE__, "null", bond);
}

int Copy_BeamBond_To_Member(BeamMember* destination, const BeamMember* source) {
  if (!destination) return 0;
  // The copy is made before the destination's old bond is freed, so source and destination may be
  // the same member. The range 0 to 1 keeps the positions as they are. A null source, or one
  // without a bond, leaves the destination without a bond.
  BeamBond* copy = source ? Extract_BeamBond(destination, source->attachment, 0.0, 1.0) : nullptr;
  Free_BeamBond(destination->attachment);
  destination->attachment = nullptr;
  if (copy) Attach_BeamBond(copy, destination);
  return 1;
}

// ---------------------------------------------------------------- items

int Add_BeamBond_Punktfeder(BeamMember* member, int type, const Bond_Point_Group* group,
                            void* extra) {
  if (!member || !member->attachment) return 0;
  Punktfeder_Item* item = New_Punktfeder_Item();
  if (!item) return 0;
  item->type = type;
  if (group) item->group = *group;
  if (!Append(member->attachment->point_springs, item)) {
    Mem_Free(kBeambondSource, __LINE__, "null", item);
    return 0;
  }
  // Set last on purpose: if appending fails, the item is freed alone and the extra block still
  // belongs to the caller. The two functions below keep the same order.
  item->extra = extra;
  return 1;
}

int Add_BeamBond_Bettung(BeamMember* member, int type, const Bond_Point_Group* start,
                         const Bond_Point_Group* end, void* extra) {
  if (!member || !member->attachment) return 0;
  Bettung_Item* item = New_Bettung_Item();
  if (!item) return 0;
  item->type = type;
  if (start) item->start = *start;
  if (end) item->end = *end;
  if (!Append(member->attachment->beddings, item)) {
    Mem_Free(kBeambondSource, __LINE__, "null", item);
    return 0;
  }
  item->extra = extra;
  return 1;
}

int Add_BeamBond_Kopplungsfeder(BeamMember* member, int type, int side,
                                const Bond_Point_Group* group, void* extra) {
  if (!member || !member->attachment) return 0;
  Kopplungsfeder_Item* item = New_Kopplungsfeder_Item();
  if (!item) return 0;
  item->type = type;
  item->side = side;
  if (group) item->group = *group;
  if (!Append(member->attachment->couplings, item)) {
    Mem_Free(kBeambondSource, __LINE__, "null", item);
    return 0;
  }
  item->extra = extra;
  return 1;
}

int Get_BeamBond_Punktfeder_Count(const BeamMember* member) {
  const BeamBond* b = Bond_Of(member);
  return b ? PtrArr_Count(b->point_springs) : 0;
}

int Get_BeamBond_Bettung_Count(const BeamMember* member) {
  const BeamBond* b = Bond_Of(member);
  return b ? PtrArr_Count(b->beddings) : 0;
}

int Get_BeamBond_Kopplungsfeder_Count(const BeamMember* member) {
  const BeamBond* b = Bond_Of(member);
  return b ? PtrArr_Count(b->couplings) : 0;
}

// The returned item still belongs to the bond's list. Changing it changes the bond, and the
// pointer ends with the item, for instance after Free_BeamBond.
Punktfeder_Item* Get_BeamBond_Punktfeder(const BeamMember* member, int i) {
  const BeamBond* b = Bond_Of(member);
  return b ? static_cast<Punktfeder_Item*>(PtrArr_Get(b->point_springs, i)) : nullptr;
}

Bettung_Item* Get_BeamBond_Bettung(const BeamMember* member, int i) {
  const BeamBond* b = Bond_Of(member);
  return b ? static_cast<Bettung_Item*>(PtrArr_Get(b->beddings, i)) : nullptr;
}

Kopplungsfeder_Item* Get_BeamBond_Kopplungsfeder(const BeamMember* member, int i) {
  const BeamBond* b = Bond_Of(member);
  return b ? static_cast<Kopplungsfeder_Item*>(PtrArr_Get(b->couplings, i)) : nullptr;
}

// Copies the whole record, the extra pointer included, and does not free what the destination
// held. Both items then name one block, so only one of them may pass it on to be freed;
// Extract_BeamBond clears the pointer in its copies for this reason.
void Copy_Punktfeder_Item(Punktfeder_Item* destination, const Punktfeder_Item* source) {
  if (!destination) return;
  *destination = source ? *source : Punktfeder_Item{};
}

void Copy_Bettung_Item(Bettung_Item* destination, const Bettung_Item* source) {
  if (!destination) return;
  *destination = source ? *source : Bettung_Item{};
}

void Copy_Kopplungsfeder_Item(Kopplungsfeder_Item* destination, const Kopplungsfeder_Item* source) {
  if (!destination) return;
  if (source) {
    *destination = *source;
    return;
  }
  *destination = Kopplungsfeder_Item{};
  // Without a source a coupling gets kind 3 for both coordinates, a default that
  // New_Kopplungsfeder_Item does not set.
  destination->group.kind_y = destination->group.kind_z = 3;
}

Punktfeder_Item* New_Punktfeder_Item() { return Alloc_Item<Punktfeder_Item>(); }

Bettung_Item* New_Bettung_Item() { return Alloc_Item<Bettung_Item>(); }

Kopplungsfeder_Item* New_Kopplungsfeder_Item() { return Alloc_Item<Kopplungsfeder_Item>(); }

void Free_Punktfeder_List(PtrArr* list) {
  for (int i = 0; i < PtrArr_Count(list); ++i)
    Free_Point(static_cast<Punktfeder_Item*>(PtrArr_Get(list, i)));
  PtrArr_Destroy(list);
}

void Free_Bettung_List(PtrArr* list) {
  for (int i = 0; i < PtrArr_Count(list); ++i)
    Free_Bedding(static_cast<Bettung_Item*>(PtrArr_Get(list, i)));
  PtrArr_Destroy(list);
}

void Free_Kopplungsfeder_List(PtrArr* list) {
  for (int i = 0; i < PtrArr_Count(list); ++i)
    Free_Coupling(static_cast<Kopplungsfeder_Item*>(PtrArr_Get(list, i)));
  PtrArr_Destroy(list);
}

// ---------------------------------------------------------------- file lines

BeamBond* Read_BeamBond(FILE* f, BeamMember* owner) {
  if (!f) return nullptr;
  int kind = 0, points = 0, beddings = 0, couplings = 0;
  if (std::fscanf(f, " %d%d%d", &kind, &points, &beddings) != 3) return nullptr;
  if (kind & kBondLineMark) {
    if (std::fscanf(f, " %d", &couplings) != 1) return nullptr;
    kind &= ~kBondLineMark;
  }
  if (points < 0 || beddings < 0 || couplings < 0) return nullptr;
  BeamBond* bond = New_BeamBond(owner, kind);
  // Kind 0 has no item lines, whatever the counts say. Write_BeamBond stops at the same place, and
  // the two must agree or the reader would take the next part of the document for items.
  if (!bond || kind == 0) return bond;
  // A document that breaks off frees everything read so far.
  auto fail = [&]() -> BeamBond* {
    Free_BeamBond(bond);
    return nullptr;
  };
  for (int i = 0; i < points; ++i) {
    int word = 0;
    Punktfeder_Item item{};
    if (std::fscanf(f, " %d", &word) != 1 || !Get_Group(f, word, item.group)) return fail();
    // The mark only tells which form the line has. It is stripped so that the type matches the
    // plain numbers 1 to 7 that Dof_Vector_From_Type expects.
    item.type = word & ~kBondLineMark;
    Punktfeder_Item* p = New_Punktfeder_Item();
    if (!p) return fail();
    *p = item;
    if (!Append(bond->point_springs, p)) {
      Free_Point(p);
      return fail();
    }
  }
  for (int i = 0; i < beddings; ++i) {
    int word = 0;
    Bettung_Item item{};
    if (std::fscanf(f, " %d", &word) != 1 || !Get_Group(f, word, item.start) ||
        !Get_Group(f, word, item.end))
      return fail();
    item.type = word & ~kBondLineMark;
    Bettung_Item* p = New_Bettung_Item();
    if (!p) return fail();
    *p = item;
    if (!Append(bond->beddings, p)) {
      Free_Bedding(p);
      return fail();
    }
  }
  for (int i = 0; i < couplings; ++i) {
    int word = 0;
    Kopplungsfeder_Item item{};
    if (std::fscanf(f, " %d %d", &word, &item.side) != 2 || !Get_Group(f, word, item.group))
      return fail();
    item.type = word & ~kBondLineMark;
    Kopplungsfeder_Item* p = New_Kopplungsfeder_Item();
    if (!p) return fail();
    *p = item;
    if (!Append(bond->couplings, p)) {
      Free_Coupling(p);
      return fail();
    }
  }
  return bond;
}

int Write_BeamBond(FILE* f, const BeamBond* bond) {
  if (!f || !bond) return 0;
  const int points = PtrArr_Count(bond->point_springs);
  const int beddings = PtrArr_Count(bond->beddings);
  const int couplings = PtrArr_Count(bond->couplings);
  // The mark and the fourth number are written only when there are couplings, so a bond without
  // them keeps the three-number header. Items are always written with the mark, that is in the
  // ten-field form, even if they were read from the old one.
  const int kind = couplings > 0 ? (bond->kind | kBondLineMark) : bond->kind;
  if (!Put(f, "%d %d %d", kind, points, beddings)) return 0;
  if (couplings > 0 && !Put(f, " %d", couplings)) return 0;
  if (!Put(f, "\n")) return 0;
  if (bond->kind == 0) return 1;
  for (int i = 0; i < points; ++i) {
    const auto* p = static_cast<const Punktfeder_Item*>(PtrArr_Get(bond->point_springs, i));
    if (!p || !Put(f, "%d\n", p->type | kBondLineMark) || !Put_Group(f, p->group)) return 0;
  }
  for (int i = 0; i < beddings; ++i) {
    const auto* b = static_cast<const Bettung_Item*>(PtrArr_Get(bond->beddings, i));
    if (!b || !Put(f, "%d\n", b->type | kBondLineMark) || !Put_Group(f, b->start) ||
        !Put_Group(f, b->end))
      return 0;
  }
  for (int i = 0; i < couplings; ++i) {
    const auto* c = static_cast<const Kopplungsfeder_Item*>(PtrArr_Get(bond->couplings, i));
    if (!c || !Put(f, "%d %d\n", c->type | kBondLineMark, c->side) || !Put_Group(f, c->group))
      return 0;
  }
  return 1;
}

// ---------------------------------------------------------------- positions

int Split_BeamBond(BeamMember* source, BeamMember* first, BeamMember* second, double x) {
  if (!source || !first || !second) return 0;
  if (!source->attachment) return 1;
  // Detaching first lets the source itself serve as one of the two pieces: attaching the new bond
  // later cannot free the old one while its items are being moved.
  BeamBond* old = Detach_BeamBond(source);
  // Scales of the two pieces; a cut at or beyond an end leaves its piece empty.
  const double t = x < 1.0 ? 1.0 / (1.0 - x) : 0.0;
  const double u = x > 0.0 ? 1.0 / x : 0.0;
  BeamBond* a = New_BeamBond(first, old->kind);
  BeamBond* b = New_BeamBond(second, old->kind);
  if (!a || !b) {
    // Nothing placed yet: the source keeps its attachment.
    if (a) Mem_Free(kBeambondSource, __LINE__, "null", a);
    if (b) Mem_Free(kBeambondSource, __LINE__, "null", b);
    Attach_BeamBond(old, source);
    return 0;
  }

  const int points = PtrArr_Count(old->point_springs);
  for (int i = 0; i < points; ++i) {
    auto* p = static_cast<Punktfeder_Item*>(PtrArr_Get(old->point_springs, i));
    if (!p) continue;
    const double pos = p->group.position;
    // A spring exactly at the cut goes to the second piece, at its position 0. With x = 0.4, a
    // spring at 0.7 becomes (0.7 - 0.4) / 0.6 = 0.5 of the second piece, and one at 0.2 becomes
    // 0.2 / 0.4 = 0.5 of the first.
    const bool to_second = x <= pos;
    p->group.position = to_second ? (pos - x) * t : pos * u;
    if (!Append_Sized(to_second ? b->point_springs : a->point_springs, p, points - i))
      Free_Point(p);
  }

  const int beddings = PtrArr_Count(old->beddings);
  for (int i = 0; i < beddings; ++i) {
    auto* item = static_cast<Bettung_Item*>(PtrArr_Get(old->beddings, i));
    if (!item) continue;
    Start_First(*item);
    const double s0 = item->start.position;
    const double e0 = item->end.position;
    // Three cases: the bedding lies wholly behind the cut, wholly before it, or across it. The end
    // distance counts from the far end, so in the second piece it is only rescaled, while in the
    // first it must be measured anew from the cut: x - (1 - e0).
    if (x < s0) {
      item->start.position = (s0 - x) * t;
      item->end.position = e0 * t;
      if (!Append_Sized(b->beddings, item, beddings - i)) Free_Bedding(item);
    } else if (x >= 1.0 - e0) {
      item->start.position = s0 * u;
      item->end.position = (x - 1.0 + e0) * u;
      if (!Append_Sized(a->beddings, item, beddings - i)) Free_Bedding(item);
    } else {
      const double s = s0 + e0;
      // Weights of the start and end values at the cut. For a bedding with s0 = 0.2 and e0 = 0.3
      // cut at x = 0.4 they are 0.3 / 0.5 = 0.6 and 0.2 / 0.5 = 0.4. The first part then starts at
      // 0.2 / 0.4 = 0.5, and the rest ends 0.3 / 0.6 = 0.5 before the end of the second piece. The
      // 0.5 alternatives guard the division.
      const double wu = s < 1.0 ? (1.0 - x - e0) / (1.0 - s) : 0.5;
      const double wv = s < 1.0 ? (x - s0) / (1.0 - s) : 0.5;
      const Bond_Point_Group at_x = Mix_Groups(item->start, item->end, wu, wv, item->end);
      // The part behind the cut is a new item without an extra block; the original item, and its
      // block with it, stays with the first piece. Both parts take the mixed group at the cut, so
      // the bedding values meet there without a jump.
      Bettung_Item* rest = New_Bettung_Item();
      if (rest) {
        rest->type = item->type;
        rest->end = item->end;
        rest->end.position = e0 * t;
        rest->start = at_x;
        rest->start.position = 0.0;
      }
      item->start.position = s0 * u;
      item->end = at_x;
      item->end.position = 0.0;
      if (!Append_Sized(a->beddings, item, beddings - i)) Free_Bedding(item);
      if (rest && !Append_Sized(b->beddings, rest, beddings - i)) Free_Bedding(rest);
    }
  }

  const int couplings = PtrArr_Count(old->couplings);
  for (int i = 0; i < couplings; ++i) {
    auto* c = static_cast<Kopplungsfeder_Item*>(PtrArr_Get(old->couplings, i));
    if (!c) continue;
    const double pos = c->group.position;
    // A coupling exactly at the cut is placed by its side: 1 in the low 16 bits sends it to
    // position 0 of the second piece, another value to position 1 of the first. The mask keeps
    // higher flag bits out of the comparison.
    const bool to_second = x < pos || (x == pos && (c->side & 0xFFFF) == 1);
    c->group.position = to_second ? (pos - x) * t : pos * u;
    if (!Append_Sized(to_second ? b->couplings : a->couplings, c, couplings - i))
      Free_Coupling(c);
  }

  // The items moved; only the old lists and the record go.
  PtrArr_Destroy(old->point_springs);
  PtrArr_Destroy(old->beddings);
  PtrArr_Destroy(old->couplings);
  Mem_Free(kBeambondSource, __LINE__, "null", old);
  Attach_BeamBond(a, first);
  Attach_BeamBond(b, second);
  return 1;
}

// Copies what lies between a and b, in either order, and rescales it to 0 to 1 from the lower
// limit. The source is not changed, the copies carry no extra blocks, and the result has no owner,
// so the caller attaches or frees it. For 0.2 to 0.6 the factor is 2.5, and a spring at 0.3 lands
// at 0.25. An empty range gives factor 0 instead of dividing by zero.
BeamBond* Extract_BeamBond(BeamMember* /*owner*/, const BeamBond* bond, double a, double b) {
  if (!bond) return nullptr;
  BeamBond* out = New_BeamBond(nullptr, bond->kind);
  if (!out) return nullptr;
  const double lo = a < b ? a : b;
  const double hi = a < b ? b : a;
  const double f = hi > lo ? 1.0 / (hi - lo) : 0.0;
  const double tol = kPositionTolerance;

  for (int i = 0; i < PtrArr_Count(bond->point_springs); ++i) {
    const auto* p = static_cast<const Punktfeder_Item*>(PtrArr_Get(bond->point_springs, i));
    if (!p) continue;
    const double pos = p->group.position;
    if (pos < lo - tol || pos > hi + tol) continue;
    Punktfeder_Item* c = New_Punktfeder_Item();
    if (!c) continue;
    *c = *p;
    c->extra = nullptr;
    c->group.position = (pos - lo) * f;
    if (!Append(out->point_springs, c)) Free_Point(c);
  }

  for (int i = 0; i < PtrArr_Count(bond->beddings); ++i) {
    const auto* src = static_cast<const Bettung_Item*>(PtrArr_Get(bond->beddings, i));
    if (!src) continue;
    Bettung_Item item = *src;
    item.extra = nullptr;
    Start_First(item);
    const double s0 = item.start.position;
    const double e0 = item.end.position;
    if (s0 > hi + tol || 1.0 - e0 < lo - tol) continue;
    const double span = 1.0 - s0 - e0;
    // Shares of the start and end groups at a member position. A bedding over the full length has
    // shares 0.8 and 0.2 at 0.2, and 0.4 and 0.6 at 0.6. A bedding without length has no slope, so
    // it takes the mean of its two groups.
    auto weights = [&](double at, double& ws, double& we) {
      if (s0 + e0 >= 1.0) {
        ws = we = 0.5;
      } else {
        ws = (1.0 - at - e0) / span;
        we = (at - s0) / span;
      }
    };
    Bettung_Item c = item;
    // A bedding that begins before the range is cut at its lower limit and gets the mixed values
    // there; otherwise its start is only rescaled. The test for the end below works the same way
    // from the upper limit, and at a full-length end its shares come out as 0 and 1, which keeps
    // the end values.
    if (s0 < lo - tol) {
      double ws, we;
      weights(lo, ws, we);
      c.start = Mix_Groups(item.start, item.end, ws, we, item.start);
      c.start.position = 0.0;
    } else {
      c.start.position = (s0 - lo) * f;
    }
    if (hi - tol < 1.0 - e0) {
      double ws, we;
      weights(hi, ws, we);
      c.end = Mix_Groups(item.start, item.end, ws, we, item.end);
      c.end.position = 0.0;
    } else {
      c.end.position = (e0 - (1.0 - hi)) * f;
    }
    Bettung_Item* p = New_Bettung_Item();
    if (!p) continue;
    *p = c;
    if (!Append(out->beddings, p)) Free_Bedding(p);
  }

  for (int i = 0; i < PtrArr_Count(bond->couplings); ++i) {
    const auto* k = static_cast<const Kopplungsfeder_Item*>(PtrArr_Get(bond->couplings, i));
    if (!k) continue;
    const double pos = k->group.position;
    if (pos < lo - tol || pos > hi + tol) continue;
    Kopplungsfeder_Item* c = New_Kopplungsfeder_Item();
    if (!c) continue;
    *c = *k;
    c->extra = nullptr;
    c->group.position = (pos - lo) * f;
    if (!Append(out->couplings, c)) Free_Coupling(c);
  }
  return out;
}

// ---------------------------------------------------------------- lookups

void Dof_Vector_From_Type(int type, double value, const double* direction_in,
                          double* direction_out, double* stiffness) {
  double dir[3] = {0.0, 0.0, 0.0};
  if (direction_in)
    for (int i = 0; i < 3; ++i) dir[i] = direction_in[i];
  if (stiffness)
    for (int i = 0; i < kBondComponents; ++i) stiffness[i] = 0.0;
  if (type >= 1 && type <= 7) {
    // Axial springs and twist springs have no direction in the section plane.
    if (type == 1 || type == 4) dir[0] = 0.0;
    if (type == 7) dir[0] = dir[1] = dir[2] = 0.0;
    if (stiffness) stiffness[type - 1] = value < 0.0 ? kClcBexa_Rigid_Stiffness : value;
  }
  if (direction_out)
    for (int i = 0; i < 3; ++i) direction_out[i] = dir[i];
}

// Returns 0 for a null item, with the outputs untouched, and also when the section point cannot be
// formed; in that case the outputs are still written, with y and z at 0.
int Get_Punktfeder_Values(const BeamMember* member, const Punktfeder_Item* item, double* position,
                          double* direction, double* stiffness) {
  if (!item) return 0;
  const bool ok = Group_Values(member, item->type, item->group, item->group.position, position,
                               direction, stiffness);
  return ok ? 1 : 0;
}

int Get_Kopplungsfeder_Values(const BeamMember* member, const Kopplungsfeder_Item* item,
                              double* position, double* direction, double* stiffness) {
  if (!item) return 0;
  const bool ok = Group_Values(member, item->type, item->group, item->group.position, position,
                               direction, stiffness);
  return ok ? 1 : 0;
}

namespace {
// The values of both points of a bedding.
struct Bettung_Ends {
  double p0[3], p1[3], d0[3], d1[3], k0[kBondComponents], k1[kBondComponents];
  bool ok = false;
  Bettung_Ends(const BeamMember* member, const Bettung_Item* item) {
    const bool ok0 = Group_Values(member, item->type, item->start, item->start.position, p0, d0, k0);
    // The end's distance counts from the far end of the member, hence 1 minus it to obtain the
    // place of the section.
    const bool ok1 = Group_Values(member, item->type, item->end, 1.0 - item->end.position, p1, d1, k1);
    ok = ok0 && ok1;
  }
  // Here t runs along the bedding, 0 at its start and 1 at its end, not along the member.
  // Stiffnesses of 100 and 300 give 150 at t = 0.25. A rigid end enters the mix with its
  // substituted rigid stiffness.
  void At(double t, double* position, double* direction, double* stiffness) const {
    const double s = 1.0 - t;
    for (int i = 0; i < 3; ++i) {
      if (position) position[i] = s * p0[i] + t * p1[i];
      if (direction) direction[i] = s * d0[i] + t * d1[i];
    }
    if (stiffness)
      for (int i = 0; i < kBondComponents; ++i) stiffness[i] = s * k0[i] + t * k1[i];
  }
};
}  // namespace

// Takes a snapshot of both ends for Bettung_Values_From_Ends, which then needs neither member nor
// item. Later changes to either do not reach it, so it must be taken again. The output is reset
// first, also for a null item, and its ok field tells whether both section points were formed.
void Get_Bettung_End_Values(const BeamMember* member, const Bettung_Item* item, Bettung_End_Values* out) {
  *out = Bettung_End_Values{};
  if (!item) return;
  const Bettung_Ends ends(member, item);
  std::copy_n(ends.p0, 3, out->p0);
  std::copy_n(ends.p1, 3, out->p1);
  std::copy_n(ends.d0, 3, out->d0);
  std::copy_n(ends.d1, 3, out->d1);
  std::copy_n(ends.k0, kBondComponents, out->k0);
  std::copy_n(ends.k1, kBondComponents, out->k1);
  out->ok = ends.ok ? 1 : 0;
}

// Uses the same mix as Bettung_Ends::At; the two have to stay alike, or values from a snapshot
// would differ from those asked directly. It does not look at ok, so that check is the caller's.
void Bettung_Values_From_Ends(const Bettung_End_Values* e, double t, double* position, double* direction,
                              double* stiffness) {
  const double s = 1.0 - t;
  for (int i = 0; i < 3; ++i) {
    if (position) position[i] = s * e->p0[i] + t * e->p1[i];
    if (direction) direction[i] = s * e->d0[i] + t * e->d1[i];
  }
  if (stiffness)
    for (int i = 0; i < kBondComponents; ++i) stiffness[i] = s * e->k0[i] + t * e->k1[i];
}

int Get_Bettung_Values_At(const BeamMember* member, const Bettung_Item* item, double t,
                          double* position, double* direction, double* stiffness) {
  if (!item) return 0;
  const Bettung_Ends ends(member, item);
  ends.At(t, position, direction, stiffness);
  return ends.ok ? 1 : 0;
}

// Gives the values at t[0] and t[1] from one evaluation of the ends, where two calls of
// Get_Bettung_Values_At would form the section points twice.
int Get_Bettung_Values_At_Two(const BeamMember* member, const Bettung_Item* item, const double* t,
                              double (*position)[3], double (*direction)[3],
                              double (*stiffness)[kBondComponents]) {
  if (!item) return 0;
  const Bettung_Ends ends(member, item);
  for (int i = 0; i < 2; ++i) ends.At(t[i], position[i], direction[i], stiffness[i]);
  return ends.ok ? 1 : 0;
}

// Angles are in radians. Types 3 and 6 stand a quarter turn from 2 and 5, so type 3 at angle 0
// gives the same direction as type 2 at pi / 2. The remaining types have no such angle and give 0.
double BeamBond_Item_Angle(int type, double angle, double member_angle) {
  switch (type) {
    case 2:
    case 5: return angle + member_angle;
    case 3:
    case 6: return angle + member_angle + kPi / 2.0;
    default: return 0.0;
  }
}

// Opposite directions count as the same. For a = 0 and b = 3.1415 the remainder is 3.1415, about
// 0.00009 short of pi, so the answer is 1; for b = 3.14 the gap is about 0.0016 and the answer is
// 0.
int Same_Direction_Mod_Pi(double a, double b) {
  // A difference of a whole multiple of pi may come out just below it, so a
  // remainder near pi counts as well as one near 0.
  const double r = std::fabs(std::fmod(b - a, kPi));
  return r <= 1e-4 || kPi - r <= 1e-4 ? 1 : 0;
}

// ---------------------------------------------------------------- couplings

void Remove_Marked_Couplings(BeamBond* bond) {
  if (!bond) return;
  // Runs from the last item to the first, so that a removal cannot shift items still to be
  // visited. The mark is looked for in the side word here, not in the type word as in the file
  // lines.
  for (int i = PtrArr_Count(bond->couplings) - 1; i >= 0; --i) {
    auto* c = static_cast<Kopplungsfeder_Item*>(PtrArr_Get(bond->couplings, i));
    if (c && (c->side & kBondLineMark)) Free_Coupling(static_cast<Kopplungsfeder_Item*>(
                                           PtrArr_Remove(bond->couplings, i)));
  }
}
