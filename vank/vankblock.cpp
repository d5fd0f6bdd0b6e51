// The member data block of the chapter "Abschnitte": the cross-section with
// its groups, the design options (their own block nested in this one), the
// editor's view offsets and the timber values, as typed data of version
// 1.95. Older blocks read with the defaults of the values they lack.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "btnfelka2/stbemop.h"
#include "itools/ombu.h"
#include "itools/typdata.h"
#include "vank/vankbeam.h"
#include "vuklib/vanki.h"

namespace {

// Source tag passed to Mem_Alloc and Mem_Free for the data block, so both sides name the same
// origin.
constexpr const char* kVankblockSource = "vank/vankblock";

// The write helpers pass on the result of Write_Typed_Field, where nonzero means failure. The bool
// read helpers below use the opposite sense, true for success, so take care when chaining the two
// kinds.
int Vankblock_Wi(int v) { return Write_Typed_Field(&v, 'i'); }
int Vankblock_Wd(double v) { return Write_Typed_Field(&v, 'd'); }

// Every value present in all versions.
bool Vankblock_Ri(int* v) { return Read_Typed_Field(v, 'i', 0.0, 0.0) == 0; }
bool Vankblock_Rd(double* v) { return Read_Typed_Field(v, 'd', 0.0, 0.0) == 0; }

// A count of the block: negative counts fail the read.
bool Vankblock_Count(int* n) { return Vankblock_Ri(n) && *n >= 0; }

// Writes only the two dimensions and the two equivalent values of one end. The outline and opening
// points of both ends follow later, interleaved by Write_Punkte.
int Write_Ende(const QuerschnittEnde& e) {
  for (double v : {e.dimension1, e.dimension2, e.equivalent[0], e.equivalent[1]})
    if (Vankblock_Wd(v)) return 1;
  return End_Write_Line();
}

bool Read_Ende(QuerschnittEnde& e) {
  return Vankblock_Rd(&e.dimension1) && Vankblock_Rd(&e.dimension2) && Vankblock_Rd(&e.equivalent[0]) &&
         Vankblock_Rd(&e.equivalent[1]);
}

// Positions of n points (y, z at start and end); a surplus over the
// capacity is read into the last slot.
bool Read_Punkte(int n, int capacity, double* ys, double* zs, double* ye, double* ze) {
  for (int i = 0; i < n; ++i) {
    // With n = 5 and a capacity of 3 the slots run 0, 1, 2, 2, 2: all five points are consumed, so
    // the next field is read from the right place, and the last slot keeps the fifth point.
    const int k = std::min(i, capacity - 1);
    if (!Vankblock_Rd(&ys[k]) || !Vankblock_Rd(&zs[k]) || !Vankblock_Rd(&ye[k]) || !Vankblock_Rd(&ze[k]))
      return false;
  }
  return true;
}

// Does no bounds check, so the caller must clamp n to the array size first. With n = 0 nothing is
// written.
int Write_Punkte(int n, const double* ys, const double* zs, const double* ye, const double* ze) {
  for (int i = 0; i < n; ++i)
    if (Vankblock_Wd(ys[i]) || Vankblock_Wd(zs[i]) || Vankblock_Wd(ye[i]) || Vankblock_Wd(ze[i]))
      return 1;
  return 0;
}

// A counted list: the count, the values, a line end after every tenth and
// after the last.
template <typename T>
int Write_Liste(const T* values, int n, char type) {
  if (Vankblock_Wi(n)) return 1;
  for (int i = 0; i < n; ++i) {
    if (Write_Typed_Field(&values[i], type)) return 1;
    // With n = 23 lines end after values 10, 20 and 23; with n = 20 the two conditions meet at the
    // last value and give one line end, not two. An empty list writes its count and no line end.
    if ((i + 1) % 10 == 0 || i + 1 == n)
      if (End_Write_Line()) return 1;
  }
  return 0;
}

// The stored count c: min(c, capacity) values, a surplus read and dropped
// (or the rest of the block would be misread), positions from c on 0.
template <typename T>
int Read_Liste(T* values, int capacity, char type) {
  int c = 0;
  if (!Vankblock_Ri(&c)) return 1;
  // A negative count is accepted here, unlike in Vankblock_Count: no values are read after it and
  // the whole list becomes zero.
  if (c < 0) {
    std::fill(values, values + capacity, T{});
    return 0;
  }
  for (int i = 0; i < c; ++i) {
    T scratch{};
    if (Read_Typed_Field(i < capacity ? &values[i] : &scratch, type, 0.0, 0.0)) return 1;
  }
  for (int i = c; i < capacity; ++i) values[i] = T{};
  return 0;
}

void Vankblock_Free(AbschnittData* data) {
  // The contents go first, while the struct that points to them still exists; then the struct
  // itself is freed.
  Release_AbschnittData(data);
  Mem_Free(kVankblockSource, __LINE__, "null", data);
}

}  // namespace

int Write_Bewehrungsgruppe(const Bewehrungsgruppe* g) {
  if (!g) return 1;
  // The clamped count is used both for the count field and for the points, so the two agree. A
  // negative count would make the reader reject the block.
  const int p = std::clamp(g->count, 0, kMostGroupPositions);
  if (Vankblock_Wi(g->kind) || Vankblock_Wi(g->spare) || Write_Typed_Field(g->name, 't') ||
      Vankblock_Wd(g->area) || Vankblock_Wd(g->area_factor) || Vankblock_Wd(g->second_area) ||
      Vankblock_Wi(g->variable) || Vankblock_Wi(p) ||
      Write_Punkte(p, g->y_start, g->z_start, g->y_end, g->z_end) ||
      Vankblock_Wi(g->diameter_index) || Vankblock_Wi(g->bundle) || Vankblock_Wi(g->bar_count) ||
      Vankblock_Wd(g->selected_area) || Vankblock_Wi(g->direct_entry))
    return 1;
  for (double r : g->result)
    if (Vankblock_Wd(r)) return 1;
  return 0;
}

// Reads the fields in exactly the order Write_Bewehrungsgruppe writes them. The last two arguments
// of Read_Typed_Field are the version that introduced a value and the default for older blocks;
// second_area, for example, is 0.0 before 1.5.
int Read_Bewehrungsgruppe(Bewehrungsgruppe* g) {
  if (!g) return 1;
  char name[kTypedTextSize];
  int p = 0;
  if (!Vankblock_Ri(&g->kind) || !Vankblock_Ri(&g->spare) || Read_Typed_Field(name, 't', 0.0, 0.0) ||
      !Vankblock_Rd(&g->area) || !Vankblock_Rd(&g->area_factor) ||
      Read_Typed_Field(&g->second_area, 'd', 1.5, 0.0) || !Vankblock_Ri(&g->variable) ||
      !Vankblock_Count(&p) ||
      !Read_Punkte(p, kMostGroupPositions, g->y_start, g->z_start, g->y_end, g->z_end))
    return 1;
  std::strncpy(g->name, name, sizeof g->name - 1);
  // strncpy sets no terminator when the text fills the field, so the last byte is set by hand and
  // a longer name is cut.
  g->name[sizeof g->name - 1] = '\0';
  g->count = std::min(p, kMostGroupPositions);
  // These defaults matter for old blocks: no diameter chosen is -1, while a bundle counts as 1.
  // For blocks before 1.7 Read_Querschnittsblock then replaces selected_area and direct_entry.
  if (Read_Typed_Field(&g->diameter_index, 'i', 1.1, -1) || Read_Typed_Field(&g->bundle, 'i', 1.1, 1) ||
      Read_Typed_Field(&g->bar_count, 'i', 1.1, 0) ||
      Read_Typed_Field(&g->selected_area, 'd', 1.1, 0.0) ||
      Read_Typed_Field(&g->direct_entry, 'i', 1.2, 0))
    return 1;
  // Introducing version of each result, in stored order, which is not the order of their
  // introduction. A block of version 1.85 holds the results 3, 4, 6 and 7; the other four become
  // 0.0.
  static const double kSince[8] = {1.91, 1.92, 1.92, 1.4, 1.8, 1.9, 1.8, 1.8};
  for (int i = 0; i < 8; ++i)
    if (Read_Typed_Field(&g->result[i], 'd', kSince[i], 0.0)) return 1;
  return 0;
}

int Write_Querschnittsblock(const AbschnittQuerschnitt* q) {
  if (!q) return 1;
  const int n = std::clamp(q->outline_count, 0, kMostOutlinePoints);
  const int m = std::clamp(q->opening_count, 0, kMostOpenings);
  int points[kMostOpenings];
  for (int k = 0; k < kMostOpenings; ++k)
    points[k] = k < m ? std::clamp(q->opening_points[k], 0, kMostOutlinePoints) : 0;
  if (Vankblock_Wi(q->kind) || Vankblock_Wi(q->tapered) || End_Write_Line() || Write_Ende(q->start) ||
      Write_Ende(q->end) || Vankblock_Wi(n) ||
      Write_Punkte(n, q->start.y, q->start.z, q->end.y, q->end.z) || End_Write_Line())
    return 1;
  // The layout has five count fields, and the third opening's count fills the last three. Openings
  // of 4, 6 and 5 points give 4 6 5 5 5.
  if (Vankblock_Wi(m) || Vankblock_Wi(points[0]) || Vankblock_Wi(points[1]) || Vankblock_Wi(points[2]) ||
      Vankblock_Wi(points[2]) || Vankblock_Wi(points[2]) || End_Write_Line())
    return 1;
  // The sum equals that of the five stored counts (4 + 6 + 3 * 5 = 25 in the example above), which
  // is what the reader tests, so both sides agree on whether point lists follow.
  if (points[0] + points[1] + 3 * points[2] > 0)
    for (int k = 0; k < m; ++k)
      if (Write_Punkte(points[k], q->start.opening_y[k], q->start.opening_z[k], q->end.opening_y[k],
                       q->end.opening_z[k]) ||
          End_Write_Line())
        return 1;
  const int g = std::clamp(q->group_count, 0, kMostGroups);
  if (Vankblock_Wi(q->layout) || Vankblock_Wi(q->strengthened_corners) || Vankblock_Wi(g) ||
      End_Write_Line())
    return 1;
  for (int i = 0; i < g; ++i)
    if (Write_Bewehrungsgruppe(&q->groups[i]) || End_Write_Line() || End_Write_Line()) return 1;
  if (Vankblock_Wd(q->a) || Vankblock_Wd(q->ai) || End_Write_Line() || Vankblock_Wi(q->exchange[0]) ||
      Vankblock_Wi(q->exchange[1]) || End_Write_Line())
    return 1;
  return 0;
}

int Read_Querschnittsblock(AbschnittQuerschnitt* q) {
  if (!q) return 1;
  Init_Querschnitt(q);
  int n = 0, m = 0, counts[5] = {};
  if (!Vankblock_Ri(&q->kind) || !Vankblock_Ri(&q->tapered) || !Read_Ende(q->start) ||
      !Read_Ende(q->end) || !Vankblock_Count(&n) ||
      !Read_Punkte(n, kMostOutlinePoints, q->start.y, q->start.z, q->end.y, q->end.z) ||
      !Vankblock_Count(&m))
    return 1;
  for (int& c : counts)
    if (!Vankblock_Count(&c)) return 1;
  // The previous kind is not stored; it starts out equal to the kind just read.
  q->previous_kind = q->kind;
  q->outline_count = std::min(n, kMostOutlinePoints);
  q->opening_count = std::min(m, kMostOpenings);
  // Takes the third opening's count from the fifth field; the third and fourth fields enter only
  // the sum below. The stored counts stay unclamped because Read_Punkte must consume every point
  // present, while opening_points holds the clamped number.
  const int stored[kMostOpenings] = {counts[0], counts[1], counts[4]};
  for (int k = 0; k < kMostOpenings; ++k) q->opening_points[k] = std::min(stored[k], kMostOutlinePoints);
  if (counts[0] + counts[1] + counts[2] + counts[3] + counts[4] > 0)
    for (int k = 0; k < m; ++k) {
      // Openings beyond the capacity are read into the last slot, each with that slot's stored
      // count.
      const int slot = std::min(k, kMostOpenings - 1);
      if (!Read_Punkte(stored[slot], kMostOutlinePoints, q->start.opening_y[slot], q->start.opening_z[slot],
                       q->end.opening_y[slot], q->end.opening_z[slot]))
        return 1;
    }
  int g = 0;
  if (!Vankblock_Ri(&q->layout) || !Vankblock_Ri(&q->strengthened_corners) || !Vankblock_Count(&g))
    return 1;
  q->group_count = std::min(g, kMostGroups);
  for (int i = 0; i < g; ++i) {
    // Surplus groups also land in the last slot, where the last one read remains. The
    // initialisation before each read keeps values of an earlier group from lingering.
    Bewehrungsgruppe& group = q->groups[std::min(i, kMostGroups - 1)];
    Init_Bewehrungsgruppe(&group);
    if (Read_Bewehrungsgruppe(&group)) return 1;
    // Before 1.7 the group's area is taken as entered directly, whatever the fields read above
    // delivered.
    if (Get_Read_Version() < 1.7) {
      group.direct_entry = 1;
      group.selected_area = group.area;
    }
  }
  if (!Vankblock_Rd(&q->a) || Read_Typed_Field(&q->ai, 'd', 1.3, 0.02) || !Vankblock_Ri(&q->exchange[0]) ||
      !Vankblock_Ri(&q->exchange[1]))
    return 1;
  // Runs last, once outline, openings and groups are in place.
  Update_Querschnitt_Geometrie(q);
  return 0;
}

int Write_Holzquerschnittswerte(const HolzQuerschnittswerte* w) {
  if (!w) return 1;
  return Write_Liste(w->ints, kHolzQuerschnittInts, 'i') ||
                 Write_Liste(w->values, kHolzQuerschnittStored, 'd')
             ? 1
             : 0;
}

int Read_Holzquerschnittswerte(HolzQuerschnittswerte* w) {
  if (!w) return 1;
  Default_Holzquerschnittswerte(w, nullptr);
  // Clears the whole array, whereas the list read below covers only its first
  // kHolzQuerschnittStored entries. Ints missing from a short list become 0 too, not their
  // default, since Read_Liste zeroes the remainder.
  std::fill(std::begin(w->values), std::end(w->values), 0.0);
  return Read_Liste(w->ints, kHolzQuerschnittInts, 'i') || Read_Double_Liste(w->values, kHolzQuerschnittStored)
             ? 1
             : 0;
}

int Write_Holzbemessungsoptionen(const HolzBemessungsoptionen* o) {
  if (!o) return 1;
  return Write_Liste(o->ints, kHolzOptionenInts, 'i') || Write_Liste(o->values, kHolzOptionenDoubles, 'd')
             ? 1
             : 0;
}

int Read_Holzbemessungsoptionen(HolzBemessungsoptionen* o) {
  if (!o) return 1;
  Default_Holzbemessungsoptionen(o, nullptr);
  std::fill(std::begin(o->values), std::end(o->values), 0.0);
  return Read_Liste(o->ints, kHolzOptionenInts, 'i') || Read_Double_Liste(o->values, kHolzOptionenDoubles)
             ? 1
             : 0;
}

// Gives code outside this file access to the list reader for doubles; returns 0 on success and 1
// on failure.
int Read_Double_Liste(double* values, int capacity) {
  if (!values || capacity < 0) return 1;
  return Read_Liste(values, capacity, 'd');
}

// Returns 1 on success and 0 on failure, the reverse of the helpers it calls. The field order must
// match Read_AbschnittData, including the constant zeros, which the reader consumes and drops. The
// VankiQHolz record is written in its initial state, not from the member. A failure midway leaves
// the part already written in the file.
int Write_AbschnittData(FILE* f, const BeamMember* member) {
  if (!f || !member || !member->data) return 0;
  AbschnittData* data = member->data;
  VankiQHolz holz{};
  Init_VankiQHolz(&holz);
  if (Begin_Write_Data(f, kAbschnittDataVersion) || Vankblock_Wi(0) || End_Write_Line() ||
      Write_Querschnittsblock(&data->querschnitt) || Vankblock_Wi(0) || End_Write_Line() ||
      Vankblock_Wd(0.0) || Vankblock_Wd(0.0) || Vankblock_Wd(0.0) || End_Write_Line())
    return 0;
  if (!data->bemop || Write_Stbemop(data->bemop, 0, f) < 0 || End_Write_Line()) return 0;
  if (Vankblock_Wi(data->view_offset[0]) || Vankblock_Wi(data->view_offset[1]) || End_Write_Line() ||
      Write_VankiQHolz(&holz) || Write_Holzquerschnittswerte(&data->holz_werte) ||
      Write_Holzbemessungsoptionen(&data->holz_optionen))
    return 0;
  return 1;
}

int Read_AbschnittData(FILE* f, BeamMember* member) {
  if (!f || !member) return 0;
  // Set before anything is read, so the member keeps these operations even when the read fails.
  member->ops = &Vank_MemberOps;
  if (Begin_Read_Data(f, kAbschnittDataVersion) != 0) return 0;
  // Kept from before the nested options block is read; both version tests for the timber records
  // use it.
  const double version = Get_Read_Version();
  auto* data = static_cast<AbschnittData*>(
      Mem_Alloc(kVankblockSource, __LINE__, "null", sizeof(AbschnittData)));
  if (!data) return 0;
  if (!Init_AbschnittData(data)) {
    Vankblock_Free(data);
    return 0;
  }
  int reserved = 0;
  double spare = 0.0;
  bool ok = Vankblock_Ri(&reserved) && Read_Querschnittsblock(&data->querschnitt) == 0 &&
            Vankblock_Ri(&reserved) && Vankblock_Rd(&spare) && Vankblock_Rd(&spare) && Vankblock_Rd(&spare);
  if (ok) {
    int key = 0;
    Stbemop* options = Read_Stbemop(&key, f);
    ok = options != nullptr;
    if (ok) {
      // The new options are owned by data from here on, so the ones it held are deleted first.
      Delete_Stbemop(data->bemop);
      data->bemop = options;
    }
  }
  ok = ok && Read_Typed_Field(&data->view_offset[0], 'i', 1.6, 0) == 0 &&
       Read_Typed_Field(&data->view_offset[1], 'i', 1.6, 0) == 0;
  if (ok && version > 1.92) {
    // Read for the layout only; a damaged record does not fail the block.
    VankiQHolz scratch{};
    Init_VankiQHolz(&scratch);
    Read_VankiQHolz(&scratch);
  }
  // Both tests are strict: a block of version 1.93 has the record above but not these two lists,
  // and keeps the values set by Init_AbschnittData.
  if (ok && version > 1.93)
    ok = Read_Holzquerschnittswerte(&data->holz_werte) == 0 &&
         Read_Holzbemessungsoptionen(&data->holz_optionen) == 0;
  if (!ok) {
    Vankblock_Free(data);
    return 0;
  }
  // The member's old data is released only after the whole block has been read; on any earlier
  // failure it stays attached and the new data is freed instead.
  Free_AbschnittData(member);
  member->data = data;
  return 1;
}
