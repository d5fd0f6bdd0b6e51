/*
 * Keeps the detail points and nodes of a run in one resettable state and answers lookups by window
 * index, number or nearest coordinates. Value counts must be set before a load, because they fix
 * the row layout; a load drops the old tables, fills rows, applies the number pairs and builds the
 * sorted number index. The getters take indexes relative to a selectable window, whereas the
 * searches walk the whole run. Point maxima take their groups from the loaded rows, and ordinals
 * need the number lists built after the load. Detail sets stand apart and pass mapped coordinates
 * to callbacks.
 */
#include "tarvextr/results/nwpoints.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "calcrun/calcmsg.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/results/resnode.h"
#include "tarvextr/actions/tarvctx.h"
#include "tarvextr/results/xtrfile.h"

// One set with its template and two sparse arrays addressed by caller-chosen numbers. Growing an
// array leaves gaps, and an element of -1 marks such an entry as never filled; the readers refuse
// it.
struct Detail_Set {
  Detail_Set_Template t{};
  struct Point {
    int element = -1;
    float offset[3] = {};
    float scale[3] = {};
    void* user = nullptr;
  };
  // Holds the mapped coordinates and the element as they were when it was added, so setting its
  // point again later does not move it.
  struct Detail {
    int point = -1;
    int element = -1;
    float local[3] = {};
    float global[3] = {};
    void* user = nullptr;
  };
  std::vector<Point> points;
  std::vector<Detail> details;
};

// A copy of the maxima, n rows of k values one after another. Empty values with a positive state
// mean that maxima were set up but nothing had been stored.
struct Point_Maxima_Snapshot {
  int k = 0, n = 0, state = 0, count = 0;
  std::vector<double> values;
};

namespace {

// Marks the number of a pair as an EX number, and in the first word of the file it announces the
// longer header.
constexpr int32_t kExportBit = 0x10000000;

// Points or nodes of the run.
struct Table {
  int count = 0;
  int k = 0;
  std::vector<int32_t> stored;  // signed member (node) number as read
  // -1 where the row's number was not kept in the list; Detail then answers 0 for the row.
  std::vector<int32_t> index;   // into numbers
  // All four hold -1 where the row has no such number; an ordinal is the position of the pair that
  // supplied the number.
  std::vector<int32_t> nw, nw_ordinal, ex, ex_ordinal;
  // The extra element keeps the array non-empty, so a row address can be formed even with k = 0.
  std::vector<float> values;  // count * k (+1)
  std::vector<std::string> texts;
  // Tells rows with text from those without; a text of length zero counts as none.
  std::vector<char> has_text;
  std::vector<int32_t> numbers;  // ascending
  // Parallel to numbers: the row at which the number was entered.
  std::vector<int32_t> first;
  int nw_count = 0, ex_count = 0;
  // Offset plus window stays within count, which Select and Finish_Table see to.
  int offset = 0, window = 0;

  bool In_Window(int i) const { return i >= 0 && i < window && offset + i < count; }
};

// Two parallel arrays sorted by number, so that an ordinal can be found by binary search.
struct Numbers {
  std::vector<int32_t> numbers, ordinals;
};

struct Points_State {
  // Values per point, values per node, and how many leading values Nearest compares as
  // coordinates.
  int k = 0, k2 = 0, d = 1;
  int node_coordinates = 0;  // 0 to 3
  Table points, nodes;
  Numbers lists[4];  // point NW, node NW, point EX, node EX
  bool key_enabled = false;
  std::vector<int32_t> keys;  // triples
  // Counted in triples, not in words of the vector.
  size_t key_capacity = 0;
  // Maxima store.
  int max_state = 0, max_n = 0, max_k = 0;
  // Rows are addressed by run index, window offset included; allocated at the first access, not at
  // setup.
  std::vector<double> max_values;
  std::vector<int32_t> max_group;
  // Detail-point sets and the one found last.
  std::vector<Detail_Set> sets;
  // Index of the set found last: it shortens repeated lookups and is also the set
  // Call_Current_Detailpoint works on.
  int current_set = -1;
};

// The state is built at the first call, so it does not depend on the order in which static objects
// of other files are initialised.
Points_State& Nwpoints_S() {
  static Points_State s;
  return s;
}

// The constant exists for its initialiser, which registers the reset at program start. A reset
// replaces the whole state, so pointers into the tables handed out before become invalid.
const int kNwpointsReset = Register_State_Reset([] { Nwpoints_S() = Points_State{}; });

// --- Reading ---------------------------------------------------------------

struct Reader {
  FILE* f;
  // File position behind the last byte; Holds measures the remaining bytes against it.
  long end;
  // Puts the number together from its bytes, lowest first, whatever the byte order of the machine:
  // 01 02 00 00 gives 513. On a short read the target keeps its value.
  bool Int(int32_t* v) {
    unsigned char b[4];
    if (std::fread(b, 1, 4, f) != 4) return false;
    *v = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                              static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
    return true;
  }
  bool Float(float* v) {
    int32_t bits;
    if (!Int(&bits)) return false;
    std::memcpy(v, &bits, 4);
    return true;
  }
  // Whether `count` items of `bytes` each can still follow.
  bool Holds(int64_t count, int64_t bytes) {
    // Divides the rest instead of multiplying the count, so a huge count cannot overflow: with 100
    // bytes left and 12 per item, 8 items pass and 9 do not. A negative count is refused.
    const long at = std::ftell(f);
    return count >= 0 && at >= 0 && (bytes == 0 || count <= (end - at) / bytes);
  }
};

// Builds the ascending number list and each row's index into it. Rows 5, 5, -2 arrive as pairs (5,
// 0) and (2, 2), giving numbers 2, 5, first 2, 0 and index 1, 1, 0. A number that returns after
// another one is listed twice, and lower_bound then leads to its first entry.
void Sort_Numbers(Table& t, std::vector<std::pair<int32_t, int32_t>>& pairs) {
  std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  t.numbers.clear();
  t.first.clear();
  for (const auto& p : pairs) {
    t.numbers.push_back(p.first);
    t.first.push_back(p.second);
  }
  t.index.assign(static_cast<size_t>(t.count), -1);
  for (int i = 0; i < t.count; ++i) {
    // Negating is defined here because both loaders refuse INT32_MIN, which has no positive
    // partner.
    const int32_t n = t.stored[static_cast<size_t>(i)] < 0 ? -t.stored[static_cast<size_t>(i)] : t.stored[static_cast<size_t>(i)];
    const auto it = std::lower_bound(t.numbers.begin(), t.numbers.end(), n);
    if (it != t.numbers.end() && *it == n) t.index[static_cast<size_t>(i)] = static_cast<int32_t>(it - t.numbers.begin());
  }
}

// Counts rows, not pairs: two NW pairs for one point count once, while a point with an NW and an
// EX number counts in both.
void Count_Numbers(Table& t) {
  t.nw_count = t.ex_count = 0;
  for (int i = 0; i < t.count; ++i) {
    if (t.nw[static_cast<size_t>(i)] >= 0) ++t.nw_count;
    if (t.ex[static_cast<size_t>(i)] >= 0) ++t.ex_count;
  }
}

// Pair j {point, list number}: the EX number with bit 28, else the NW
// number; points outside the table are ignored.
void Apply_Pair(Table& t, const int32_t p[2], int j) {
  if (p[0] < 0 || p[0] >= t.count) return;
  const auto i = static_cast<size_t>(p[0]);
  // 0x10000007 is EX number 7, while 7 is NW number 7. The two are stored apart, so a point can
  // hold both; a later pair of the same kind replaces the earlier one.
  if (p[1] & kExportBit) {
    t.ex[i] = p[1] & ~kExportBit;
    t.ex_ordinal[i] = j;
  } else {
    t.nw[i] = p[1];
    t.nw_ordinal[i] = j;
  }
}

// The loaders call this after a failed read too, so that index, counts and window match the rows
// that did arrive.
void Finish_Table(Table& t, std::vector<std::pair<int32_t, int32_t>>& pairs) {
  Sort_Numbers(t, pairs);
  Count_Numbers(t);
  t.window = t.count;
}

// Count and k must not be negative, as both are cast to sizes; the callers check the count, the
// setters clamp k.
void Size_Table(Table& t, int count, int k) {
  t = Table{};
  t.count = count;
  t.k = k;
  const auto n = static_cast<size_t>(count);
  t.stored.assign(n, 0);
  t.index.assign(n, -1);
  t.nw.assign(n, -1);
  t.nw_ordinal.assign(n, -1);
  t.ex.assign(n, -1);
  t.ex_ordinal.assign(n, -1);
  t.values.assign(n * static_cast<size_t>(k) + 1, 0.0F);
  t.texts.assign(n, std::string());
  t.has_text.assign(n, 0);
}

// Rows (number, values, text) then pairs; false on a short or oversized read.
bool Read_Table(Reader& r, Table& t, int count, int capacity, int k, bool texts) {
  // The smallest size of a row is its number, k floats and, with texts, a length word: k = 3 with
  // texts makes 20 bytes. Checking before Size_Table keeps a damaged count from causing a huge
  // allocation.
  if (!r.Holds(count, 4 + 4 * static_cast<int64_t>(k) + (texts ? 4 : 0))) return false;
  Size_Table(t, count, k);
  std::vector<std::pair<int32_t, int32_t>> pairs;
  bool ok = true;
  int read = 0;
  for (; ok && read < count; ++read) {
    const auto i = static_cast<size_t>(read);
    ok = r.Int(&t.stored[i]);
    // The sign marks the row; the lowest number has no positive partner. The
    // rows read so far stay, so the refused one must not.
    if (ok && t.stored[i] == INT32_MIN) {
      t.stored[i] = 0;
      ok = false;
    }
    if (!ok) break;
    const int32_t n = t.stored[i] < 0 ? -t.stored[i] : t.stored[i];
    // Neighbouring rows of the same number, whatever their signs, make one list entry. Once the
    // capacity is reached further numbers are dropped, and their rows keep index -1.
    const bool differs = pairs.empty() || read == 0 ||
                         n != (t.stored[i - 1] < 0 ? -t.stored[i - 1] : t.stored[i - 1]);
    if (differs && static_cast<int>(pairs.size()) < capacity) pairs.emplace_back(n, read);
    for (int v = 0; ok && v < k; ++v) ok = r.Float(&t.values[i * static_cast<size_t>(k) + static_cast<size_t>(v)]);
    if (ok && texts) {
      int32_t length = 0;
      // The length is held against the rest of the file before the string is resized to it.
      ok = r.Int(&length) && length >= 0 && r.Holds(length, 1);
      if (ok && length > 0) {
        t.texts[i].resize(static_cast<size_t>(length));
        ok = std::fread(t.texts[i].data(), 1, static_cast<size_t>(length), r.f) == static_cast<size_t>(length);
        t.has_text[i] = ok ? 1 : 0;
      }
    }
  }
  // The pair section is optional: if the file ends before its count, the table is accepted without
  // NW and EX numbers.
  int32_t m = 0;
  if (ok && r.Int(&m)) {
    ok = r.Holds(m, 8);
    for (int32_t j = 0; ok && j < m; ++j) {
      int32_t p[2];
      ok = r.Int(&p[0]) && r.Int(&p[1]);
      if (ok) Apply_Pair(t, p, j);
    }
  }
  // Also reached after an error, since the rows read so far stay in the table.
  Finish_Table(t, pairs);
  return ok;
}

const Table* Points() { return &Nwpoints_S().points; }
const Table* Nodes() { return &Nwpoints_S().nodes; }

// Turns a window index into a table row without a check; callers test In_Window first.
size_t At(const Table& t, int i) { return static_cast<size_t>(t.offset + i); }

// A start past the end gives an empty window, and a negative start uses up part of the count. With
// 10 rows, (8, 5) gives offset 8 and window 2, and (-2, 5) gives offset 0 and window 3.
void Select(Table& t, int first, int count) {
  if (count < 0) count = 0;
  if (first >= 0) {
    t.offset = std::min(first, t.count);
    t.window = std::min(count, t.count - t.offset);
  } else {
    t.offset = 0;
    t.window = std::max(0, std::min(t.count, first + count));
  }
}

}  // namespace

// Takes effect at the next load; a table already loaded keeps the k it was sized with.
void Set_Point_Value_Count(int k) { Nwpoints_S().k = k < 0 ? 0 : k; }
void Set_Node_Value_Count(int k2) { Nwpoints_S().k2 = k2 < 0 ? 0 : k2; }
// Nearest finds nothing when this exceeds the values per point.
void Set_Nearest_Coordinates(int d) { Nwpoints_S().d = std::clamp(d, 1, 20); }
void Set_Node_Coordinates(int c) { Nwpoints_S().node_coordinates = std::clamp(c, 0, 3); }
int Node_Coordinates() { return Nwpoints_S().node_coordinates; }

// Reads from the caller's file position: header, point table, then the node table if it has rows.
// On an error it answers 0, but rows read up to then remain until the next load or free.
int Load_Detail_Points(FILE* file) {
  Free_Detail_Point_Tables();
  if (!file) return 0;
  Reader r{file, -1};
  // The trip to the end measures the file; the position must be restored, as the header begins
  // there and not necessarily at the start of the file.
  const long start = std::ftell(file);
  if (start < 0 || std::fseek(file, 0, SEEK_END) != 0) return 0;
  r.end = std::ftell(file);
  if (std::fseek(file, start, SEEK_SET) != 0) return 0;
  int32_t first = 0, members = 0, points = 0, node_numbers = 0, nodes = 0;
  bool texts = false;
  if (!r.Int(&first)) return 0;
  // Without the bit the first word is itself the member count, 12 meaning 12 members. With it the
  // member count follows, and the low part says whether rows carry texts: 0x10000001 does,
  // 0x10000000 does not.
  if (first & kExportBit) {
    texts = (first & ~kExportBit) > 0;
    if (!r.Int(&members)) return 0;
  } else {
    members = first;
  }
  if (!r.Int(&points) || !r.Int(&node_numbers) || !r.Int(&nodes)) return 0;
  if (!Read_Table(r, Nwpoints_S().points, points, members, Nwpoints_S().k, texts)) return 0;
  // Node rows have their own value count k2 but share the text setting of the header.
  if (nodes > 0 && !Read_Table(r, Nwpoints_S().nodes, nodes, node_numbers, Nwpoints_S().k2, texts)) return 0;
  return 1;
}

// Fills the point table through callbacks instead of a file; the node table is left empty and no
// row gets a text.
int Load_Detail_Points_From_Source(const XtrPointSource* source) {
  Free_Detail_Point_Tables();
  if (!source || source->point_count < 0 || source->values_per_point < 0) return 0;
  Table& t = Nwpoints_S().points;
  const int k = Nwpoints_S().k;
  Size_Table(t, source->point_count, k);
  // Wide enough for what the source writes and for what is copied, whichever is more; surplus
  // source values are dropped, and the extra element keeps the buffer non-empty.
  std::vector<double> row(static_cast<size_t>(std::max(k, source->values_per_point)) + 1);
  std::vector<std::pair<int32_t, int32_t>> pairs;
  bool ok = true;
  for (int i = 0; ok && i < t.count; ++i) {
    XtrPoint p{0, row.data()};
    // Without clearing, values the source does not supply would carry over from the point before.
    std::fill(row.begin(), row.end(), 0.0);
    ok = source->point && source->point(source->user, i, &p) && p.member != INT32_MIN;
    if (!ok) break;
    t.stored[static_cast<size_t>(i)] = p.member;
    const int32_t n = p.member < 0 ? -p.member : p.member;
    // Consecutive points of one member share one entry, as in the file reader.
    if ((pairs.empty() || pairs.back().first != n) && static_cast<int>(pairs.size()) < source->member_count)
      pairs.emplace_back(n, i);
    for (int v = 0; v < k; ++v)
      t.values[static_cast<size_t>(i) * static_cast<size_t>(k) + static_cast<size_t>(v)] = static_cast<float>(row[static_cast<size_t>(v)]);
  }
  for (int j = 0; ok && j < source->pair_count; ++j) {
    // The point starts at -1, so a pair the callback leaves unfilled is ignored by Apply_Pair.
    int32_t p[2] = {-1, 0};
    ok = source->pair && source->pair(source->user, j, p);
    if (ok) Apply_Pair(t, p, j);
  }
  Finish_Table(t, pairs);
  return ok ? 1 : 0;
}

// Invalidates the value and text pointers the getters handed out.
void Free_Detail_Point_Tables() {
  Nwpoints_S().points = Table{};
  Nwpoints_S().nodes = Table{};
}

void Select_Point_Window(int first, int count) { Select(Nwpoints_S().points, first, count); }
void Select_Node_Window(int first, int count) { Select(Nwpoints_S().nodes, first, count); }
// One-based number in the whole run: with offset 10, index 0 is point 11. The index is not
// checked.
int Point_Number(int index) { return index + Nwpoints_S().points.offset + 1; }
int Node_Number(int index) { return index + Nwpoints_S().nodes.offset + 1; }
int Window_Point_Count() { return Nwpoints_S().points.window; }
int Window_Point_Offset() { return Nwpoints_S().points.offset; }
int Window_Node_Count() { return Nwpoints_S().nodes.window; }
int Window_Node_Offset() { return Nwpoints_S().nodes.offset; }
int Run_Point_Count() { return Nwpoints_S().points.count; }
int Run_Node_Count() { return Nwpoints_S().nodes.count; }
int Run_Point_Rows_Before_Window() {
  const Table& t = Nwpoints_S().points;
  int rows = 0;
  // A row with a negative member counts once, the others twice: -4, 4, 4 before the window give 1
  // + 2 + 2 = 5.
  for (int i = 0; i < t.offset && i < t.count; ++i) rows += t.stored[static_cast<size_t>(i)] < 0 ? 1 : 2;
  return rows;
}
int Run_NW_Count() { return Nwpoints_S().points.nw_count + Nwpoints_S().nodes.nw_count; }
int Run_EX_Count() { return Nwpoints_S().points.ex_count + Nwpoints_S().nodes.ex_count; }
int Run_Points_With_EX() { return Nwpoints_S().points.ex_count; }
int Run_Nodes_With_EX() { return Nwpoints_S().nodes.ex_count; }
int Nearest_Coordinates() { return Nwpoints_S().d; }

// --- Export keys -----------------------------------------------------------------

void Reset_Key_List(int flags) {
  // Clearing a vector keeps its memory, so key_capacity stays valid across a reset.
  Nwpoints_S().keys.clear();
  Nwpoints_S().key_enabled = (flags & 1) != 0;
}

// Only ever grows, and answers 1 when there is nothing to do or the list is disabled. If memory
// runs out it answers 0 with the keys unchanged.
int Reserve_Key_List(int capacity) {
  if (Nwpoints_S().key_enabled && capacity > 0 && static_cast<size_t>(capacity) > Nwpoints_S().key_capacity) {
    try {
      Nwpoints_S().keys.reserve(3 * static_cast<size_t>(capacity));
    } catch (const std::bad_alloc&) {
      return 0;
    }
    Nwpoints_S().key_capacity = static_cast<size_t>(capacity);
  }
  return 1;
}

// With unique set, a triple already present counts as success and is not added again; the search
// is linear over the list.
int Add_Key(int key1, int key2, int key3, int unique) {
  if (!Nwpoints_S().key_enabled) return 0;
  std::vector<int32_t>& keys = Nwpoints_S().keys;
  if (unique)
    for (size_t i = 0; i + 2 < keys.size(); i += 3)
      if (keys[i] == key1 && keys[i + 1] == key2 && keys[i + 2] == key3) return 1;
  // Grows in steps of ten triples: the first key reserves 10, the eleventh 20.
  if (keys.size() / 3 >= Nwpoints_S().key_capacity && !Reserve_Key_List(static_cast<int>(Nwpoints_S().key_capacity) + 10)) return 0;
  keys.insert(keys.end(), {key1, key2, key3});
  return 1;
}

int Key_List_Enabled() { return Nwpoints_S().key_enabled ? 1 : 0; }
int Key_List_Count() { return static_cast<int>(Nwpoints_S().keys.size() / 3); }

int Get_Key(int i, int key[3]) {
  if (i < 0 || i >= Key_List_Count() || !key) return 0;
  for (int j = 0; j < 3; ++j) key[j] = Nwpoints_S().keys[3 * static_cast<size_t>(i) + static_cast<size_t>(j)];
  return 1;
}

// --- Maxima ----------------------------------------------------------------------

void Setup_Point_Maxima(int n, int k) {
  Points_State& s = Nwpoints_S();
  // Only the first call after a reset counts, so sizes and groups cannot change under stored
  // values.
  if (s.max_state != 0) return;
  s.max_n = std::max(n, 0);
  s.max_k = std::max(k, 0);
  s.max_group.assign(static_cast<size_t>(s.max_n), -1);
  const int walk = std::min(s.max_n, s.points.window);
  int group = -1, negative = 0;
  for (int i = 0; i < walk; ++i) {
    // Every second negative row starts a group, so a group reaches from one negative row past the
    // next: members -1, 1, -1, -2, 2, -2 give groups 0, 0, 0, 1, 1, 1. Points before the first
    // negative row keep -1. The increment runs only for negative rows, because the sign is tested
    // first.
    if (s.points.stored[At(s.points, i)] < 0 && negative++ % 2 == 0) ++group;
    s.max_group[static_cast<size_t>(i)] = group;
  }
  s.max_state = 1;
}

namespace {

// Row of a window point, or NULL before setup, out of range or without memory. Allocating here
// means that even a read creates the zeroed store.
double* Maxima_Row(int point) {
  Points_State& s = Nwpoints_S();
  if (s.max_state < 1) return nullptr;
  if (s.max_values.empty()) {
    try {
      // The extra element keeps the vector non-empty for n or k of 0; an empty vector means not
      // yet allocated.
      s.max_values.assign(static_cast<size_t>(s.max_n) * static_cast<size_t>(s.max_k) + 1, 0.0);
    } catch (const std::bad_alloc&) {
      // A failed allocation is remembered, so later calls give up at once until
      // Reset_Point_Maxima.
      s.max_state = -1;
      return nullptr;
    }
  }
  const int p = point + s.points.offset;
  if (p < 0 || p >= s.max_n) return nullptr;
  return s.max_values.data() + static_cast<size_t>(p) * static_cast<size_t>(s.max_k);
}

}  // namespace

int Get_Point_Maxima(int point, double* out, int count) {
  const double* row = Maxima_Row(point);
  if (!row || !out) return 0;
  // Columns beyond the stored k are filled with zeros, so the caller's array is written in full.
  for (int i = 0; i < count; ++i) out[i] = i < Nwpoints_S().max_k ? row[i] : 0.0;
  return 1;
}

// Values 4, 1 raise a row 2, 5 to 4, 5. The rows start at zero, so negative values leave no trace.
int Raise_Point_Maxima(int point, const double* values, int count) {
  double* row = Maxima_Row(point);
  if (!row || !values) return 0;
  for (int i = 0; i < count && i < Nwpoints_S().max_k; ++i) row[i] = std::max(row[i], values[i]);
  return 1;
}

// Drops the values but keeps sizes and groups: the next access starts again from zeros, without a
// new setup.
void Free_Point_Maxima() {
  Nwpoints_S().max_values.clear();
  Nwpoints_S().max_values.shrink_to_fit();
}

// Returning the state to 0 is what lets Setup_Point_Maxima work again, also after a failed
// allocation.
void Reset_Point_Maxima() {
  Points_State& s = Nwpoints_S();
  s.max_state = s.max_n = s.max_k = 0;
  s.max_values.clear();
  s.max_group.clear();
}

// The caller owns the result and returns it through Free_Point_Maxima_Snapshot. It is never NULL;
// without stored maxima it holds only sizes and state.
Point_Maxima_Snapshot* Snapshot_Point_Maxima() {
  const Points_State& s = Nwpoints_S();
  auto* snap = new Point_Maxima_Snapshot{s.max_k, s.max_n, s.max_state, 0, {}};
  if (s.max_state > 0 && !s.max_values.empty()) {
    // Copies exactly n * k values and leaves out the extra element at the end of the store.
    snap->values.assign(s.max_values.begin(),
                        s.max_values.begin() + static_cast<std::ptrdiff_t>(s.max_n) * s.max_k);
    snap->count = static_cast<int>(snap->values.size());
  }
  return snap;
}

int Merge_Point_Maxima(const Point_Maxima_Snapshot* snap) {
  if (!snap || snap->state <= 0) return 0;
  if (snap->values.empty()) return 1;
  Points_State& s = Nwpoints_S();
  const int offset = s.points.offset;
  // Snapshot rows are run rows, but Raise_Point_Maxima adds the window offset. It is therefore set
  // to zero for the loop and restored afterwards; otherwise the maxima would land on shifted
  // points.
  s.points.offset = 0;
  const int n = std::min(snap->n, s.max_n);
  for (int p = 0; p < n; ++p)
    Raise_Point_Maxima(p, snap->values.data() + static_cast<size_t>(p) * static_cast<size_t>(snap->k),
                       std::min(snap->k, s.max_k));
  s.points.offset = offset;
  return 1;
}

void Free_Point_Maxima_Snapshot(Point_Maxima_Snapshot* snapshot) { delete snapshot; }

// Returns how many points the group has, while rows receives how many were copied: 3 points with
// max_rows 2 give 3 and 2. Count is also the distance between rows in out. Without a store the
// rows are zeros, and none is allocated.
int Get_Group_Maxima(int group, double* out, int count, int max_rows, int* rows) {
  Points_State& s = Nwpoints_S();
  int found = 0, copied = 0;
  for (int p = 0; p < static_cast<int>(s.max_group.size()); ++p) {
    const int g = s.max_group[static_cast<size_t>(p)];
    // Group numbers ascend along the points, so the first greater one ends the search.
    if (g > group) break;
    if (g != group) continue;
    ++found;
    if (out && copied < max_rows) {
      double* row = out + static_cast<size_t>(copied) * static_cast<size_t>(count);
      const double* stored =
          s.max_values.empty() ? nullptr : s.max_values.data() + static_cast<size_t>(p) * static_cast<size_t>(s.max_k);
      for (int i = 0; i < count; ++i) row[i] = stored && i < s.max_k ? stored[i] : 0.0;
      ++copied;
    }
  }
  if (rows) *rows = copied;
  return found;
}

// The same query with its arguments passed by address; a NULL point or count answers 0.
int Get_Point_Maxima_At(const int* point, double* out, const int* count) {
  return point && count ? Get_Point_Maxima(*point, out, *count) : 0;
}

int Get_Group_Maxima_At(const int* group, double* out, const int* count, const int* max_rows, int* rows) {
  return group && count && max_rows ? Get_Group_Maxima(*group, out, *count, *max_rows, rows) : 0;
}

// --- Lookups ---------------------------------------------------------------------

namespace {

// Gives the member or node number without its sign, and a pointer into the table that holds until
// the next load or free.
int Detail(const Table& t, int index, int* number, const float** values) {
  if (!t.In_Window(index)) return 0;
  const int m = t.index[At(t, index)];
  if (m < 0 || m >= static_cast<int>(t.numbers.size())) return 0;
  if (number) *number = t.numbers[static_cast<size_t>(m)];
  if (values) *values = t.values.data() + At(t, index) * static_cast<size_t>(t.k);
  return 1;
}

// Unlike Detail it does not need the number to be listed, so it also serves rows dropped for lack
// of capacity.
const float* Values(const Table& t, int index) {
  return t.In_Window(index) ? t.values.data() + At(t, index) * static_cast<size_t>(t.k) : nullptr;
}

const char* Text(const Table& t, int index, int* length) {
  if (!t.In_Window(index) || !t.has_text[At(t, index)]) return nullptr;
  // The length counts every stored byte, including those behind an embedded zero.
  if (length) *length = static_cast<int>(t.texts[At(t, index)].size());
  return t.texts[At(t, index)].c_str();
}

// -1 means either outside the window or no number in that row.
int Word(const Table& t, const std::vector<int32_t>& words, int index) {
  return t.In_Window(index) ? words[At(t, index)] : -1;
}

// Needs Build_Run_Number_Lists after the load, else the lists are empty or stale. If a number
// occurs more than once, the lowest of its ordinals is returned.
int Ordinal(const Table& t, const std::vector<int32_t>& words, int which, int index) {
  const int n = Word(t, words, index);
  if (n < 0) return -1;
  const Numbers& l = Nwpoints_S().lists[which];
  const auto it = std::lower_bound(l.numbers.begin(), l.numbers.end(), n);
  if (it == l.numbers.end() || *it != n) return -1;
  return l.ordinals[static_cast<size_t>(it - l.numbers.begin())];
}

// Searches the whole run and returns a run row, not a window index. Of the member's rows that pass
// the filter, the one with the smallest squared distance wins, the earlier on a tie. With d = 1,
// values 0, 2.5, 5 and c = 3 the sums are 9, 0.25 and 4, so the second row is returned.
template <typename Candidate>
int Nearest(int member, const double* c, Candidate candidate) {
  const Table& t = Nwpoints_S().points;
  const int d = Nwpoints_S().d;
  // With fewer values than coordinates per row, the comparison would run into the next row.
  if (!c || t.k < d) return -1;
  int best = -1;
  double best_sum = 1e30;
  for (int i = 0; i < t.count; ++i) {
    const auto at = static_cast<size_t>(i);
    const int m = t.index[at];
    if (!candidate(t, at) || m < 0 || m >= static_cast<int>(t.numbers.size()) ||
        t.numbers[static_cast<size_t>(m)] != member)
      continue;
    double sum = 0;
    for (int j = 0; j < d; ++j) {
      const double diff = t.values[at * static_cast<size_t>(t.k) + static_cast<size_t>(j)] - c[j];
      sum += diff * diff;
    }
    if (sum < best_sum) {
      best_sum = sum;
      best = i;
    }
  }
  return best;
}

// Returns the run row of the first node with this number that passes the filter, regardless of the
// window, or -1.
template <typename Candidate>
int Node_By(int number, Candidate candidate) {
  const Table& t = Nwpoints_S().nodes;
  for (int i = 0; i < t.count; ++i) {
    const auto at = static_cast<size_t>(i);
    const int m = t.index[at];
    if (candidate(t, at) && m >= 0 && m < static_cast<int>(t.numbers.size()) &&
        t.numbers[static_cast<size_t>(m)] == number)
      return i;
  }
  return -1;
}

bool Has_NW(const Table& t, size_t i) { return t.nw[i] >= 0; }
bool Has_EX(const Table& t, size_t i) { return t.ex[i] >= 0; }
bool Has_Any(const Table& t, size_t i) { return t.nw[i] >= 0 || t.ex[i] >= 0; }

}  // namespace

int Get_Detail_Point(int index, int* member, const float** values) { return Detail(*Points(), index, member, values); }
int Get_Detail_Node(int index, int* number, const float** values) { return Detail(*Nodes(), index, number, values); }
const float* Get_Point_Values(int index) { return Values(*Points(), index); }
const float* Get_Node_Values(int index) { return Values(*Nodes(), index); }
const char* Get_Point_Text(int index, int* length) { return Text(*Points(), index, length); }
const char* Get_Node_Text(int index, int* length) { return Text(*Nodes(), index, length); }
// Keeps the sign as read, where Get_Detail_Point gives the number without it.
int Get_Point_Member(int index) { return Points()->In_Window(index) ? Points()->stored[At(*Points(), index)] : -1; }
int Get_Point_NW_Number(int index) { return Word(*Points(), Points()->nw, index); }
int Get_Point_EX_Number(int index) { return Word(*Points(), Points()->ex, index); }
int Get_Node_NW_Number(int index) { return Word(*Nodes(), Nodes()->nw, index); }
int Get_Node_EX_Number(int index) { return Word(*Nodes(), Nodes()->ex, index); }
int Get_Point_NW_Ordinal(int index) { return Ordinal(*Points(), Points()->nw, 0, index); }
int Get_Node_NW_Ordinal(int index) { return Ordinal(*Nodes(), Nodes()->nw, 1, index); }
int Get_Point_EX_Ordinal(int index) { return Ordinal(*Points(), Points()->ex, 2, index); }
int Get_Node_EX_Ordinal(int index) { return Ordinal(*Nodes(), Nodes()->ex, 3, index); }
int Find_NW_Point_Nearest(int member, const double* c) { return Nearest(member, c, Has_NW); }
int Find_EX_Point_Nearest(int member, const double* c) { return Nearest(member, c, Has_EX); }
int Find_Point_Nearest(int member, const double* c) { return Nearest(member, c, Has_Any); }
int Find_NW_Node_By_Number(int number) { return Node_By(number, Has_NW); }
int Find_EX_Node_By_Number(int number) { return Node_By(number, Has_EX); }
int Find_Node_By_Number(int number) { return Node_By(number, Has_Any); }

// Must be called again after each load, since the lists are copies and do not follow the tables.
void Build_Run_Number_Lists() {
  Free_Run_Number_Lists();
  const Table* tables[2] = {Points(), Nodes()};
  for (int side = 0; side < 2; ++side) {
    // Ordinals start again at 1 for the EX side but run on from points to nodes. Points with NW 9,
    // none, 4 and a node with 6 get ordinals 1, 2 and 3; the sorted point list is 4, 9 with
    // ordinals 2, 1.
    int ordinal = 1;
    for (int t = 0; t < 2; ++t) {
      const std::vector<int32_t>& words = side == 0 ? tables[t]->nw : tables[t]->ex;
      // The order point NW, node NW, point EX, node EX is the one the ordinal getters rely on with
      // 0 to 3.
      Numbers& l = Nwpoints_S().lists[2 * side + t];
      std::vector<std::pair<int32_t, int32_t>> pairs;
      for (int32_t n : words)
        if (n >= 0) pairs.emplace_back(n, ordinal++);
      std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      for (const auto& p : pairs) {
        l.numbers.push_back(p.first);
        l.ordinals.push_back(p.second);
      }
    }
  }
}

void Free_Run_Number_Lists() {
  for (Numbers& l : Nwpoints_S().lists) l = Numbers{};
}

// The pointer holds until the lists are built or freed again. An empty list may give NULL, so go
// by the count.
const int32_t* Run_Number_List(int which, int* count) {
  if (which < 0 || which > 3) {
    if (count) *count = 0;
    return nullptr;
  }
  const Numbers& l = Nwpoints_S().lists[which];
  if (count) *count = static_cast<int>(l.numbers.size());
  return l.numbers.data();
}

// Sets up a view into the window's data without copying, so it lasts only as long as that data.
// The entry is one-based. With no rows wanted the answer is an empty view and success, before the
// window is even looked at.
int Get_Lastfall_Result_View(int number, int entry, const Result_Node_Window* w, int rows, int columns,
                             ResultMatrix* out) {
  if (!out) return 0;
  if (rows <= 0) {
    *out = ResultMatrix{};
    return 1;
  }
  const int e = entry - 1;
  if (!w || !w->data || e < 0 || e >= w->sel_rows || (w->numbers && w->numbers[e] != number))
    return Report_Lastfall_Read_Error(number);
  *out = ResultMatrix{w->data + static_cast<int64_t>(e) * w->sel_row_stride, rows, columns, w->sel_layer_stride};
  return 1;
}

// Narrows the entry's view to a single row by moving its start. The row counts from 0 and is not
// checked, so the caller must keep it below rows.
int Get_Lastfall_Result_Row_View(int number, int entry, int row, const Result_Node_Window* w, int rows, int columns,
                                 ResultMatrix* out) {
  if (!Get_Lastfall_Result_View(number, entry, w, rows, columns, out)) return 0;
  if (rows <= 0) return 1;
  *out = ResultMatrix{out->data + static_cast<int64_t>(row) * w->sel_layer_stride, 1, columns, w->sel_layer_stride};
  return 1;
}

// Always returns 0, so a reader can report and fail in one statement.
int Report_Lastfall_Read_Error(int number) {
  if (number > 0)
    Add_Calc_Message(0, kCalcFehler, "Fehler beim Lesen der Lastfallergebnisse (LF %d) !!!", number);
  else
    Add_Calc_Message(0, kCalcFehler, "Fehler beim Lesen der Lastfallergebnisse !!!");
  return 0;
}

// Bit 31 marks the reference, the group sits from bit 18 and the collective below it: group 2,
// collective 5 gives 0x80080005. The collective must stay below 262144 and the group below 8192,
// or they run into each other or the mark. Unsigned arithmetic keeps the shift into the top bits
// defined.
int Encode_Lastkollektiv_Ref(int group, int collective) {
  return static_cast<int>(static_cast<uint32_t>(collective) | static_cast<uint32_t>(group) << 18 | 0x80000000U);
}

// A value that is not negative is a plain number: it comes back as the collective with group 0,
// and the result is 0.
int Decode_Lastkollektiv_Ref(int r, int* group, int* collective) {
  // The mask removes the mark and the sign bits the shift brings in: 0x80080005 gives 2 again.
  const int g = r < 0 ? (r >> 18) & 0x1FFF : 0;
  const int c = r < 0 ? r & 0x3FFFF : r;
  if (group) *group = g;
  if (collective) *collective = c;
  return r < 0 ? 1 : 0;
}

Lastfall* Find_Run_Lastfall(int number) { return Find_Lastfall_By_Number(Current_Einwirkungen(), number); }

// The text lies in a static buffer that the next call overwrites, so use or copy it first.
const char* Format_Run_Lastfall_Action(int number) {
  static char text[16];
  const Lastfall* lf = Find_Run_Lastfall(number);
  const Einwirkung* action = lf ? Lastfall_Einwirkung(lf) : nullptr;
  if (!action) return " --";
  std::snprintf(text, sizeof text, "%3d", action->head.number);
  return text;
}

int Nachweis_Has_Several_States(int kind, int, const Nachweis* v) {
  if (kind == 1) return 1;
  if (!v) return 0;
  const int items = Count_Nachweis_Items(v, kCount_Extremierungen | kCount_Lastkollektive | kCount_Gruppen |
                                                kCount_Unterextremierungen);
  if (items > 1) return 1;
  // A single group can still stand for several collectives: one group of four counts as one item
  // above but gives 4 here, so the answer is 1.
  int generated = 0;
  for (int g = 0; g < Count_LastkollektivGruppen(v); ++g)
    generated += Count_Gruppe_Lastkollektive(Get_LastkollektivGruppe(v, g));
  return generated > 1 ? 1 : 0;
}

// --- Detail-point sets ------------------------------------------------------------

namespace {

// The clamp keeps all coordinate loops inside the arrays of three floats.
int Dims(const Detail_Set& s) { return std::clamp(s.t.coordinates, 1, 3); }

const Detail_Set::Detail* Stored_Detail(int number, int detail, Detail_Set** set) {
  *set = Find_Detail_Set(number);
  if (!*set || detail < 0 || detail >= static_cast<int>((*set)->details.size())) return nullptr;
  const Detail_Set::Detail& d = (*set)->details[static_cast<size_t>(detail)];
  // A negative element is a gap left by growing the array, or a detail never added.
  return d.element < 0 ? nullptr : &d;
}

}  // namespace

// Replaces all sets; the new ones have no points or details yet. No templates means no sets and
// still counts as success.
int Define_Detail_Sets(int count, const Detail_Set_Template* templates) {
  Free_Detail_Sets();
  if (!templates || count <= 0) return 1;
  try {
    for (int i = 0; i < count; ++i) {
      Detail_Set s;
      s.t = templates[i];
      Nwpoints_S().sets.push_back(std::move(s));
    }
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

void Free_Detail_Sets() {
  Nwpoints_S().sets.clear();
  Nwpoints_S().current_set = -1;
}

// Tries the last found set first, which spares the search in runs of calls for one set. Among
// equal numbers the first wins, and a miss leaves the current set as it was. The pointer is
// invalid once the sets are defined anew or freed.
Detail_Set* Find_Detail_Set(int number) {
  std::vector<Detail_Set>& sets = Nwpoints_S().sets;
  const int c = Nwpoints_S().current_set;
  if (c >= 0 && c < static_cast<int>(sets.size()) && sets[static_cast<size_t>(c)].t.number == number)
    return &sets[static_cast<size_t>(c)];
  for (size_t i = 0; i < sets.size(); ++i)
    if (sets[i].t.number == number) {
      Nwpoints_S().current_set = static_cast<int>(i);
      return &sets[i];
    }
  return nullptr;
}

int Call_Detail_Set(int number, int a, const float* b, void* out1, void* out2, void* out3) {
  Detail_Set* s = Find_Detail_Set(number);
  // The first argument tells the callback what is meant: 0 the set itself, 1 a point with mapped
  // coordinates, 2 a stored detail.
  return s && s->t.op ? s->t.op(0, a, b, out1, out2, out3, s->t.user) : 0;
}

int Set_Set_Point(int number, int point, int element, const float* offset, const float* scale, void* user) {
  Detail_Set* s = Find_Detail_Set(number);
  if (!s || point < 0 || !offset || !scale) return 0;
  // Room for 500 entries more than the index avoids a resize at each call when points come in
  // ascending order; the entries between stay unset.
  if (point >= static_cast<int>(s->points.size())) s->points.resize(static_cast<size_t>(point) + 500);
  Detail_Set::Point& p = s->points[static_cast<size_t>(point)];
  p.element = element;
  for (int c = 0; c < Dims(*s); ++c) {
    p.offset[c] = offset[c];
    p.scale[c] = scale[c];
  }
  p.user = user;
  return 1;
}

// Each coordinate is scaled, then shifted: local 0.5 with scale 4 and offset 10 gives 12. Only the
// set's own coordinates are written, so the caller must preset the others.
int Map_Set_Point(int number, int point, const float* local, int* element, float* global, void** user) {
  Detail_Set* s = Find_Detail_Set(number);
  if (!s || !local || point < 0 || point >= static_cast<int>(s->points.size())) return 0;
  const Detail_Set::Point& p = s->points[static_cast<size_t>(point)];
  if (p.element < 0) return 0;
  if (element) *element = p.element;
  for (int c = 0; global && c < Dims(*s); ++c) global[c] = local[c] * p.scale[c] + p.offset[c];
  if (user) *user = p.user;
  return 1;
}

int Call_Set_Point(int number, int point, const float* local, void* out1, void* out2, void* out3) {
  int element = -1;
  // Zeroed because a set with fewer than three coordinates leaves the rest untouched, and the
  // callback gets the whole array.
  float global[3] = {};
  void* user = nullptr;
  if (!Map_Set_Point(number, point, local, &element, global, &user)) return 0;
  // Cannot be NULL, since Map_Set_Point has just found the same number.
  Detail_Set* s = Find_Detail_Set(number);
  return s->t.op ? s->t.op(1, element, global, out1, out2, out3, s->t.user) : 0;
}

// The point must have been set before, as its element and mapping are taken over here. Adding the
// same detail number again overwrites it.
int Add_Detailpoint(int number, int point, int detail, const float* local, void* user) {
  int element = -1;
  float global[3] = {};
  if (detail < 0 || !Map_Set_Point(number, point, local, &element, global, nullptr)) return 0;
  Detail_Set* s = Find_Detail_Set(number);
  if (detail >= static_cast<int>(s->details.size())) s->details.resize(static_cast<size_t>(detail) + 1000);
  Detail_Set::Detail& d = s->details[static_cast<size_t>(detail)];
  d.point = point;
  d.element = element;
  for (int c = 0; c < Dims(*s); ++c) {
    d.local[c] = local[c];
    d.global[c] = global[c];
  }
  d.user = user;
  return 1;
}

int Get_Detailpoint(int number, int detail, int* element, float* global, void** user) {
  Detail_Set* s = nullptr;
  const Detail_Set::Detail* d = Stored_Detail(number, detail, &s);
  if (!d) return 0;
  if (element) *element = d->element;
  for (int c = 0; global && c < Dims(*s); ++c) global[c] = d->global[c];
  if (user) *user = d->user;
  return 1;
}

// Passes the coordinates stored by Add_Detailpoint without mapping again, together with the set's
// user pointer and not the detail's own.
int Call_Detailpoint(int number, int detail, void* out1, void* out2, void* out3) {
  Detail_Set* s = nullptr;
  const Detail_Set::Detail* d = Stored_Detail(number, detail, &s);
  return d && s->t.op ? s->t.op(2, d->element, d->global, out1, out2, out3, s->t.user) : 0;
}

// Depends on the set found last, so any successful lookup under another number redirects it; right
// after Define_Detail_Sets it answers 0.
int Call_Current_Detailpoint(int detail, void* out1, void* out2, void* out3) {
  const int c = Nwpoints_S().current_set;
  if (c < 0 || c >= static_cast<int>(Nwpoints_S().sets.size())) return 0;
  return Call_Detailpoint(Nwpoints_S().sets[static_cast<size_t>(c)].t.number, detail, out1, out2, out3);
}

namespace {

// The array length comes from the field itself, so a longer source is cut and a shorter one
// padded: 3 values in a field of 10 leave 7 zeros. A NULL source or a count not above 0 clears the
// field.
template <typename T, size_t N>
void Nwpoints_Fill(T (&field)[N], const T* source, int count) {
  const size_t n = source && count > 0 ? std::min(static_cast<size_t>(count), N) : 0;
  for (size_t i = 0; i < N; ++i) field[i] = i < n ? source[i] : T{};
}

// Both fixed records: two int blocks and a byte block, each filled from its
// source and padded with zeros.
template <typename Record>
int Nwpoints_Copy_Fixed(Record* target, const int32_t* first, int first_count, const int32_t* second,
                        int second_count, const char* bytes, int byte_count) {
  if (!target) return 0;
  Nwpoints_Fill(target->first, first, first_count);
  Nwpoints_Fill(target->second, second, second_count);
  Nwpoints_Fill(target->bytes, bytes, byte_count);
  return 1;
}

}  // namespace

int Copy_Fixed_Record_100_130_20(Fixed_Record_100_130_20* target, const int32_t* first, int first_count,
                                 const int32_t* second, int second_count, const char* bytes, int byte_count) {
  return Nwpoints_Copy_Fixed(target, first, first_count, second, second_count, bytes, byte_count);
}

int Copy_Fixed_Record_10_230_40(Fixed_Record_10_230_40* target, const int32_t* first, int first_count,
                                const int32_t* second, int second_count, const char* bytes, int byte_count) {
  return Nwpoints_Copy_Fixed(target, first, first_count, second, second_count, bytes, byte_count);
}
