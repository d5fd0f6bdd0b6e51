/*
 * Creates, stores, reads, labels and frees result nodes, which hold rows of doubles addressed by
 * component and layer. New nodes join a process-wide linked list that owns them until they are
 * freed, extracted or moved out with the list. Values live either in one dense block or per row
 * with just the layers that have received something other than +0; readers get the same matrix
 * layout from both, the second kind through a per-node view. Labels are built from a type number
 * and an untyped object pointer, which must match each other. Windows borrow the dense values of a
 * node, so they must not be used after that node is gone.
 */
#include "tarvextr/results/resnode.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/vukfmt.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"

namespace {

// The process-wide list and the serial counter (reset with the state under
// tests only).
struct Node_State {
  // Owns the nodes linked in it; nodes in an extracted or saved list belong to whoever holds that
  // list.
  Result_Node_List list{};
  // Last serial handed out. It is incremented before use, so the first node gets 1, and freeing
  // nodes does not give numbers back.
  int32_t serial = 0;
};

// Built on the first call, so it is ready whichever static initialiser asks for it first.
Node_State& State() {
  static Node_State state;
  return state;
}

// The nodes are freed before the state is overwritten; the other way round the list head would be
// lost and the nodes leaked.
const int kResnodeReset = Register_State_Reset([] {
  Free_All_Result_Nodes();
  State() = Node_State{};
});

int32_t Count_Or_Zero(int n) { return n < 0 ? 0 : n; }

// The node must be in this very list: a missing neighbour is taken to mean that the node is the
// first or last one here, and the list's ends are rewritten accordingly. Clearing both links lets
// the node be appended elsewhere.
void Unlink(Result_Node_List& list, ResultNode* node) {
  if (node->prev)
    node->prev->next = node->next;
  else
    list.first = node->next;
  if (node->next)
    node->next->prev = node->prev;
  else
    list.last = node->prev;
  node->prev = node->next = nullptr;
}

// Does not touch the neighbours, so a linked node has to be unlinked first unless its whole list
// is being dropped. The arrays carved out of storage go with that one block, while each layered
// row owns a separate allocation.
void Destroy(ResultNode* node) {
  if (node->layered_rows)
    for (int r = 0; r < node->rows; ++r) std::free(node->layered_rows[r].values);
  std::free(node->layered_rows);
  std::free(node->layer_order);
  std::free(node->view);
  std::free(node->row_buffer);
  std::free(node->storage);
  delete node;
}

bool In_List(const Result_Node_List& list, const ResultNode* node) {
  for (const ResultNode* n = list.first; n; n = n->next)
    if (n == node) return true;
  return false;
}

// Calls fn from start onwards. 0 stops the walk and is returned; a negative result unlinks and
// destroys the node and the walk goes on. Otherwise the result of the last call counts, with its
// sign dropped: results 5, then -2 at the last node, return 2. No node or no fn gives 1. The start
// node must belong to the given list.
int Walk(Result_Node_List& list, ResultNode* start, Result_Node_Fn fn, void* user) {
  if (!fn) return 1;
  int result = 1;
  for (ResultNode* n = start; n;) {
    // Read before the call because the node may be destroyed below. The callback must therefore
    // leave the following node alive.
    ResultNode* next = n->next;
    result = fn(n, user);
    if (result == 0) return 0;
    if (result < 0) {
      Unlink(list, n);
      Destroy(n);
    }
    n = next;
  }
  return result < 0 ? -result : result;
}

// A node with its row values in the one block of storage, or stored by
// layers: the rows, their layer places and the view beside it, a row's
// values made on its first value other than +0.
ResultNode* Resnode_Make_Node(int kind, int number, int components, int int_columns, int extra_rows, int layers,
                              int rows, bool by_layers) {
  (void)kResnodeReset;
  // Negative counts become 0, and the 64-bit types keep the products below from being computed in
  // int.
  const int64_t k = Count_Or_Zero(components), c = Count_Or_Zero(int_columns), e = Count_Or_Zero(extra_rows),
                l = Count_Or_Zero(layers), r = Count_Or_Zero(rows);
  const int64_t n_doubles = e * k + r * k * l;
  const int64_t n_ints = r * k * c + r + r + r * c;
  // For example 4 rows, 2 components, 3 layers, 1 int column and no extra rows need 24 doubles and
  // 8 + 4 + 4 + 4 = 20 ints: with 8-byte pointers 192 + 32 + 80 = 304 bytes.
  const int64_t bytes = n_doubles * 8 + r * static_cast<int64_t>(sizeof(void*)) + n_ints * 4;
  // The limit is applied to the dense size for both kinds, so a node by layers is refused at the
  // same dimensions as a dense one.
  if (bytes > INT32_MAX) return nullptr;
  auto* node = new (std::nothrow) ResultNode{};
  if (!node) return nullptr;
  // A node by layers leaves the row values out of the block: in the example above 304 - 192 = 112
  // bytes remain.
  const int64_t held = by_layers ? bytes - r * k * l * 8 : bytes;
  if (held > 0) node->storage = std::calloc(static_cast<size_t>(held), 1);
  const bool layered = by_layers && l > 0;
  if (layered) {
    // At least one element is requested here and below, so that a null pointer means failure and
    // not merely an empty node. The zeroed rows start with no values and a stored count of 0.
    node->layered_rows = static_cast<ResultNodeRow*>(std::calloc(static_cast<size_t>(r > 0 ? r : 1), sizeof(ResultNodeRow)));
    node->layer_order = static_cast<int32_t*>(std::malloc(static_cast<size_t>(r * l > 0 ? r * l : 1) * sizeof(int32_t)));
    node->view = static_cast<double*>(std::calloc(static_cast<size_t>(k * l > 0 ? k * l : 1), sizeof(double)));
    // Each row starts with its layers in natural order, none of them kept yet.
    if (node->layer_order)
      for (int64_t i = 0; i < r * l; ++i) node->layer_order[i] = static_cast<int32_t>(i % l);
  }
  // The node is not linked yet, so releasing its parts is enough and the list stays as it was.
  if ((held > 0 && !node->storage) || (layered && (!node->layered_rows || !node->layer_order || !node->view))) {
    std::free(node->layered_rows);
    std::free(node->layer_order);
    std::free(node->view);
    std::free(node->storage);
    delete node;
    return nullptr;
  }
  auto* at = static_cast<char*>(node->storage);
  // Hands out consecutive pieces of the block. With no block at all, each piece is null. Doubles
  // come first, then pointers, then ints, so every piece is aligned without padding; a new array
  // has to respect that order and be counted in the size above.
  const auto take = [&at](int64_t size) {
    char* p = at;
    if (at) at += size;
    return p;
  };
  node->extra_values = reinterpret_cast<double*>(take(e * k * 8));
  node->row_values = by_layers ? nullptr : reinterpret_cast<double*>(take(r * k * l * 8));
  node->row_objects = reinterpret_cast<void**>(take(r * static_cast<int64_t>(sizeof(void*))));
  node->flags = reinterpret_cast<int32_t*>(take(r * k * c * 4));
  node->row_numbers = reinterpret_cast<int32_t*>(take(r * 4));
  node->row_flags = reinterpret_cast<int32_t*>(take(r * 4));
  node->combined_flags = reinterpret_cast<int32_t*>(take(r * c * 4));
  // Row numbers start as 1, 2, 3 and so on, while row indexes count from 0.
  for (int i = 0; i < r; ++i) node->row_numbers[i] = i + 1;
  node->serial = ++State().serial;
  node->kind = kind;
  node->number = number;
  node->int_columns = static_cast<int32_t>(c);
  node->extra_rows = static_cast<int32_t>(e);
  node->layers = static_cast<int32_t>(l);
  node->rows = static_cast<int32_t>(r);
  node->components = static_cast<int32_t>(k);
  node->layer_stride = static_cast<int32_t>(l);
  // A dense value sits at row * row_stride + component * layer_stride + layer. With 3 layers and 2
  // components, row 1, component 1, layer 2 is at 6 + 3 + 2 = 11.
  node->row_stride = static_cast<int32_t>(l * k);
  Result_Node_List& list = State().list;
  node->prev = list.last;
  if (list.last)
    list.last->next = node;
  else
    list.first = node;
  list.last = node;
  return node;
}

}  // namespace

ResultNode* Create_Result_Node(int kind, int number, int components, int int_columns, int extra_rows, int layers,
                               int rows) {
  return Resnode_Make_Node(kind, number, components, int_columns, extra_rows, layers, rows, false);
}

ResultNode* Create_Result_Node_By_Layers(int kind, int number, int components, int int_columns, int extra_rows,
                                         int layers, int rows) {
  return Resnode_Make_Node(kind, number, components, int_columns, extra_rows, layers, rows, true);
}

namespace {

// -0 is kept: a row read back gives every bit that was written.
bool Plus_Zero(double v) { return v == 0.0 && !std::signbit(v); }

// A row's slice of layer_order is a permutation of its layers: the first `stored` entries are the
// kept layers, ascending, and the remaining ones follow, also ascending. The value at place s of a
// component belongs to layer order[s].
int32_t* Order_Of(const ResultNode* node, int row) { return node->layer_order + static_cast<int64_t>(row) * node->layers; }

// Keeps the marked layers in the row as well (+0 in every component); with
// `filled` the caller writes every kept value of every component afterwards.
bool Resnode_Widen_Row(ResultNode* node, int row, const std::vector<char>& add, bool filled) {
  const int layers = node->layers;
  ResultNodeRow& r = node->layered_rows[row];
  int32_t* order = Order_Of(node, row);
  // Maps a layer to its place in the old row, -1 if it was not kept. It has to be filled before
  // the order is overwritten at the end.
  std::vector<int32_t> old_place(static_cast<size_t>(layers), -1);
  for (int s = 0; s < r.stored; ++s) old_place[static_cast<size_t>(order[s])] = s;
  std::vector<int32_t> next;
  next.reserve(static_cast<size_t>(layers));
  for (int l = 0; l < layers; ++l)
    if (old_place[static_cast<size_t>(l)] >= 0 || add[static_cast<size_t>(l)]) next.push_back(l);
  const auto n = static_cast<int32_t>(next.size());
  for (int l = 0; l < layers; ++l)
    if (old_place[static_cast<size_t>(l)] < 0 && !add[static_cast<size_t>(l)]) next.push_back(l);
  const int64_t size = static_cast<int64_t>(node->components) * n;
  auto* values = static_cast<double*>(std::malloc(static_cast<size_t>(size > 0 ? size : 1) * sizeof(double)));
  // Nothing in the row has changed up to here, so running out of memory leaves the old values and
  // order intact.
  if (!values) return false;
  // The copy is skipped just for a row without values whose caller fills everything; in other
  // cases the fresh memory would be read back uninitialised.
  if (!filled || r.values)
    for (int64_t c = 0; c < node->components; ++c) {
      double* to = values + c * n;
      // A row without values has a stored count of 0, so no old place exists and the null pointer
      // is not read.
      const double* from = r.values ? r.values + c * r.stored : nullptr;
      for (int s = 0; s < n; ++s) {
        const int32_t old = old_place[static_cast<size_t>(next[static_cast<size_t>(s)])];
        to[s] = old >= 0 ? from[old] : 0.0;
      }
    }
  std::free(r.values);
  r.values = values;
  r.stored = n;
  // Written in place, so callers that already hold a pointer to this row's order see the new one.
  std::copy(next.begin(), next.end(), order);
  return true;
}

// Components [0, components) of a row of a node stored by layers, n values
// each at values + k * stride; the row widened first by every layer that
// gets a value other than +0.
int Resnode_Set_Layered(ResultNode* node, int row, const double* values, int components, int64_t stride, int n) {
  const int layers = node->layers;
  // The layers with a value other than +0 (any bit set) in some component.
  std::vector<char> set(static_cast<size_t>(n), 0);
  for (int c = 0; c < components; ++c) {
    const double* v = values + c * stride;
    // Testing the bits instead of comparing with 0.0 makes -0 count as a value, so its sign
    // survives.
    for (int l = 0; l < n; ++l) set[static_cast<size_t>(l)] |= static_cast<char>(std::bit_cast<uint64_t>(v[l]) != 0);
  }
  {
    const ResultNodeRow& r = node->layered_rows[row];
    const int32_t* order = Order_Of(node, row);
    std::vector<char> add;
    // Only layers not kept yet can force a widening. The mark array is allocated on the first such
    // layer, so an empty one means the row can stay as it is.
    for (int s = r.stored; s < layers; ++s)
      if (order[s] < n && set[static_cast<size_t>(order[s])]) {
        if (add.empty()) add.assign(static_cast<size_t>(layers), 0);
        add[static_cast<size_t>(order[s])] = 1;
      }
    // Every kept layer below n of every component is written below.
    const bool filled = components == node->components && n == layers;
    if (!add.empty() && !Resnode_Widen_Row(node, row, add, filled)) return 0;
  }
  const ResultNodeRow& r = node->layered_rows[row];
  if (!r.values) return 1;  // nothing but +0 in a row that keeps nothing
  const int32_t* order = Order_Of(node, row);
  // The kept layers below n lead the row's places (ascending).
  int m = 0;
  while (m < r.stored && order[m] < n) ++m;
  // The kept layers are distinct and ascending, so if the last of the first m is m - 1, they are
  // exactly 0 to m - 1 and can be copied as a block. Kept 0, 1, 3 with n = 3 gives m = 2 and
  // order[1] = 1, a block copy; kept 0, 2 gives order[1] = 2 and goes value by value.
  const bool own_places = m == 0 || order[m - 1] == m - 1;
  for (int c = 0; c < components; ++c) {
    const double* v = values + c * stride;
    double* to = r.values + static_cast<int64_t>(c) * r.stored;
    if (own_places) {
      std::memcpy(to, v, static_cast<size_t>(m) * sizeof(double));
      continue;
    }
    for (int s = 0; s < m; ++s) to[s] = v[order[s]];
  }
  return 1;
}

}  // namespace

// Writes the first layers of one component. The count is clamped to 0 up to the node's layers, and
// layers beyond it keep their values. Returns 0 for a bad index, for missing values, or when a row
// stored by layers cannot be widened.
int Set_Result_Node_Values(ResultNode* node, int row, int component, const double* values, int count) {
  if (!node || row < 0 || row >= node->rows || component < 0 || component >= node->components) return 0;
  const int n = count < 0 ? 0 : count > node->layers ? node->layers : count;
  if (n > 0 && !values) return 0;
  if (node->row_values) {
    std::memcpy(node->row_values + static_cast<int64_t>(row) * node->row_stride +
                    static_cast<int64_t>(component) * node->layer_stride,
                values, static_cast<size_t>(n) * sizeof(double));
    return 1;
  }
  if (n == 0 || !node->layered_rows) return 1;
  // One component of the row: the others keep their values.
  const int32_t* order = Order_Of(node, row);
  std::vector<char> add;
  for (int s = node->layered_rows[row].stored; s < node->layers; ++s) {
    const int32_t l = order[s];
    if (l < n && !Plus_Zero(values[l])) {
      if (add.empty()) add.assign(static_cast<size_t>(node->layers), 0);
      add[static_cast<size_t>(l)] = 1;
    }
  }
  if (!add.empty() && !Resnode_Widen_Row(node, row, add, false)) return 0;
  const ResultNodeRow& r = node->layered_rows[row];
  // Taken after the widening, since that replaces the value block and changes the distance between
  // components.
  double* to = r.values ? r.values + static_cast<int64_t>(component) * r.stored : nullptr;
  // Kept layers are ascending, so the first one at or beyond n ends the loop.
  for (int s = 0; s < r.stored && order[s] < n; ++s) to[s] = values[order[s]];
  return 1;
}

// Here stride is the distance between components in the caller's array, not in the node. It must
// be at least the clamped count, so that the components do not overlap. Passing fewer components
// than the node has leaves the others unchanged.
int Set_Result_Node_Row_Values(ResultNode* node, int row, const double* values, int components, int stride,
                               int count) {
  if (!node || row < 0 || row >= node->rows || components < 0 || components > node->components) return 0;
  const int n = count < 0 ? 0 : count > node->layers ? node->layers : count;
  if (n > 0 && components > 0 && (!values || stride < n)) return 0;
  if (node->row_values) {
    for (int c = 0; c < components; ++c)
      std::memcpy(node->row_values + static_cast<int64_t>(row) * node->row_stride +
                      static_cast<int64_t>(c) * node->layer_stride,
                  values + static_cast<int64_t>(c) * stride, static_cast<size_t>(n) * sizeof(double));
    return 1;
  }
  if (n == 0 || components == 0 || !node->layered_rows) return 1;
  return Resnode_Set_Layered(node, row, values, components, stride, n);
}

// Scratch room for one full row, allocated on first use, owned by the node and freed with it. It
// is not cleared: it starts uninitialised and later holds whatever was last written. Null means
// that the allocation failed, and the next call tries again.
double* Result_Node_Row_Buffer(ResultNode* node) {
  if (!node) return nullptr;
  if (!node->row_buffer) {
    const int64_t size = static_cast<int64_t>(node->components) * node->layers;
    node->row_buffer = static_cast<double*>(std::malloc(static_cast<size_t>(size > 0 ? size : 1) * sizeof(double)));
  }
  return node->row_buffer;
}

// Counts doubles held, not doubles readable: 2 components with 3 of 100 layers kept count 6 for
// that row, while a dense row counts 200.
int64_t Count_Result_Node_Stored_Values(const ResultNode* node) {
  if (!node) return 0;
  if (node->row_values) return static_cast<int64_t>(node->rows) * node->row_stride;
  int64_t n = 0;
  if (node->layered_rows)
    for (int r = 0; r < node->rows; ++r)
      if (node->layered_rows[r].values) n += static_cast<int64_t>(node->components) * node->layered_rows[r].stored;
  return n;
}

int Free_Result_Node(ResultNode* node) {
  if (!node) return 0;
  // The search lets a node that was extracted be freed too. A node still linked in a private list
  // belongs to Remove_Result_Node_From_List, because its neighbours there are not relinked here.
  if (In_List(State().list, node)) Unlink(State().list, node);
  Destroy(node);
  return 1;
}

void Free_All_Result_Nodes() { Free_Result_Node_List(&State().list); }

int Count_Result_Nodes() {
  int n = 0;
  for (const ResultNode* node = State().list.first; node; node = node->next) ++n;
  return n;
}

int Count_Result_Node_Points() {
  int n = 0;
  for (const ResultNode* node = State().list.first; node; node = node->next) n += node->rows;
  return n;
}

ResultNode* First_Result_Node() { return State().list.first; }

int For_Each_Result_Node(Result_Node_Fn fn, void* user) { return Walk(State().list, State().list.first, fn, user); }

// The start node must be in the process-wide list, since a negative result unlinks from that one.
// A null start calls nothing and returns 1.
int For_Each_Result_Node_From(ResultNode* start, Result_Node_Fn fn, void* user) {
  return Walk(State().list, start, fn, user);
}

// Combines the flags of a row over its components, separately for each int column. The result is
// overwritten, not accumulated, so it has to be computed again after flags change.
int Or_Result_Node_Flags(ResultNode* node) {
  if (!node) return 0;
  const int c = node->int_columns;
  for (int r = 0; r < node->rows; ++r)
    for (int j = 0; j < c; ++j) {
      int32_t bits = 0;
      // Flags run by row, component, int column: with 2 components and 3 int columns, row 1,
      // component 1, column 2 is (1 * 2 + 1) * 3 + 2 = 11.
      for (int k = 0; k < node->components; ++k) bits |= node->flags[(r * node->components + k) * c + j];
      node->combined_flags[r * c + j] = bits;
    }
  return 1;
}

namespace {

// Components [first, first + count) of a row of a node stored by layers
// into its view, laid out as row_values would hold them.
double* Resnode_Gather(const ResultNode* node, int row, int first, int count) {
  const int layers = node->layers;
  const ResultNodeRow& r = node->layered_rows[row];
  const int32_t* order = Order_Of(node, row);
  double* view = node->view;
  const int64_t size = static_cast<int64_t>(count) * layers;
  if (!r.values) {
    std::fill(view, view + size, 0.0);
  } else if (r.stored == layers) {  // every layer in its own place
    std::memcpy(view, r.values + static_cast<int64_t>(first) * layers, static_cast<size_t>(size) * sizeof(double));
  } else {
    for (int j = 0; j < count; ++j) {
      const double* from = r.values + static_cast<int64_t>(first + j) * r.stored;
      double* to = view + static_cast<int64_t>(j) * layers;
      for (int s = 0; s < r.stored; ++s) to[order[s]] = from[s];
      // Layers not kept must be zeroed explicitly, because the view still holds the row read
      // before.
      for (int s = r.stored; s < layers; ++s) to[order[s]] = 0.0;
    }
  }
  return view;
}

}  // namespace

// For a dense node the matrix points into the node itself, so writing through it changes the row.
// For a node by layers it points into the shared view, and writes there do not reach the row. The
// output is cleared first, so a refused call leaves it empty.
int Get_Result_Node_Row(const ResultNode* node, int row, ResultMatrix* out) {
  if (!out) return 0;
  *out = {};
  if (!node || row < 0 || row >= node->rows) return 0;
  const double* data = nullptr;
  if (node->row_values)
    data = node->row_values + static_cast<int64_t>(row) * node->row_stride;
  else if (node->view)
    data = Resnode_Gather(node, row, 0, node->components);
  *out = {const_cast<double*>(data), node->components, node->layers, node->layer_stride};
  return 1;
}

// Same rules as for a whole row. By layers, the cell lands at the start of the view and so
// replaces a row matrix obtained earlier.
int Get_Result_Node_Cell(const ResultNode* node, int row, int component, ResultMatrix* out) {
  if (!out) return 0;
  *out = {};
  if (!node || row < 0 || row >= node->rows || component < 0 || component >= node->components) return 0;
  const double* data = nullptr;
  if (node->row_values)
    data = node->row_values + static_cast<int64_t>(row) * node->row_stride +
           static_cast<int64_t>(component) * node->layer_stride;
  else if (node->view)
    data = Resnode_Gather(node, row, component, 1);
  *out = {const_cast<double*>(data), 1, node->layers, node->layer_stride};
  return 1;
}

// Presents the same data with half the layer count, leaving the stride at the full one: 6 layers
// give 3, 0 and 3. The division drops a remainder, so 7 layers give 3 as well.
int Get_Result_Node_Row_Extremal(const ResultNode* node, int row, ExtremalMatrix* out) {
  if (!out) return 0;
  *out = {};
  ResultMatrix view{};
  if (!Get_Result_Node_Row(node, row, &view)) return 0;
  *out = {view.data, view.rows, node->layers / 2, node->layer_stride, 0, node->layers / 2};
  return 1;
}

int Get_Result_Node_Cell_Extremal(const ResultNode* node, int row, int component, ExtremalMatrix* out) {
  if (!out) return 0;
  *out = {};
  ResultMatrix view{};
  if (!Get_Result_Node_Cell(node, row, component, &view)) return 0;
  *out = {view.data, 1, node->layers / 2, node->layer_stride, 0, node->layers / 2};
  return 1;
}

// Reduces a number to its last two digits and folds groups onto one representative: 1208 becomes 8
// and then 7, while 118 becomes 18 and stays. The label functions compare against these
// representatives only.
int Canonical_Result_Type(int number) {
  const int t = number % 100;
  if (t >= 6 && t <= 9) return 7;
  if (t >= 10 && t <= 13) return 11;
  if (t >= 14 && t <= 17) return 15;
  if (t >= 20 && t <= 23) return 21;
  return t;
}

// --- Labels -------------------------------------------------------------------

namespace {

std::string Trimmed(const char* text) {
  std::string s = text ? text : "";
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string Format(const char* fmt, int value) {
  char text[32];
  Vuk_Snprintf(text, sizeof text, fmt, value);
  return text;
}

// The object is cast by type alone, so type must be canonical and the object really of the
// matching struct. For type 15 the object is its own owner.
const Nachweis* Owner(int type, const void* object) {
  if (!object) return nullptr;
  if (type == 7) return static_cast<const Extremierung*>(object)->verification;
  if (type == 11) return static_cast<const Lastkollektiv*>(object)->verification;
  if (type == 15) return static_cast<const Nachweis*>(object);
  if (type == 21) return static_cast<const LastkollektivGruppe*>(object)->verification;
  return nullptr;
}

const VUKParam* Head_Of(int type, const void* object) {
  if (!object) return nullptr;
  switch (type) {
    case 2: return &static_cast<const Lastfall*>(object)->head;
    case 7: return &static_cast<const Extremierung*>(object)->head;
    case 11: return &static_cast<const Lastkollektiv*>(object)->head;
    case 15: return &static_cast<const Nachweis*>(object)->head;
    case 21: return &static_cast<const LastkollektivGruppe*>(object)->head;
    case 60: return &static_cast<const Einwirkung*>(object)->head;
    default: return nullptr;
  }
}

// Cuts the text to fit and always terminates it on success: a size of 8 keeps at most 7
// characters.
bool Resnode_Put(char* buffer, int size, const std::string& text) {
  if (!buffer || size < 1) return false;
  const size_t n = text.size() < static_cast<size_t>(size - 1) ? text.size() : static_cast<size_t>(size - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return true;
}

}  // namespace

// Flag 0x01 adds the owner's number, 0x02 its name, 0x10 the object's own kind and number, 0x20
// its own name. With 0x33, set 2 named Feld under Nachweis 3 named Decke gives "Nachweis 3: Decke:
// Extremierung 2: Feld". The return value reports whether the buffer could be written, so an empty
// label still returns 1.
int Format_Result_Node_Label(char* buffer, int size, int flags, int number, const void* object) {
  const int type = Canonical_Result_Type(number);
  const VUKParam* head = Head_Of(type, object);
  std::string label;
  if (type == 7 || type == 11 || type == 15 || type == 21) {
    const Nachweis* v = Owner(type, object);
    if (v && (flags & 0x01)) label += Format("Nachweis %d", v->head.number);
    if (v && (flags & 0x02)) {
      if (!label.empty()) label += ": ";
      label += Trimmed(v->head.name);
    }
  }
  std::string part;
  if (flags & 0x10) {
    switch (type) {
      case 2: {
        const auto* lc = static_cast<const Lastfall*>(object);
        // Numbers above the base mark imperfections and are shown relative to it: base + 2 reads
        // "Imperfektion 2".
        if (lc && lc->head.number > kImperfektionBase) {
          part = Format("Imperfektion %d", lc->head.number - kImperfektionBase);
        } else if (lc) {
          if (const Einwirkung* a = Lastfall_Einwirkung(lc)) part = Format("Einwirkung %d: ", a->head.number);
          part += Format("Lastfall %d", lc->head.number);
        }
        break;
      }
      case 7: {
        const auto* set = static_cast<const Extremierung*>(object);
        // A nested set is labelled by its whole path instead of its own number alone.
        if (set && set->parent) {
          char path[64] = "";
          Format_Extremierung_Path(path, sizeof path, set);
          part = std::string("Extremierung ") + path;
        } else if (set) {
          part = Format("Extremierung %d", set->head.number);
        }
        break;
      }
      case 11: part = head ? Format("Lastkollektiv %d", head->number) : ""; break;
      case 15: part = "Zusammenfassung"; break;
      case 21: part = head ? Format("Lastkollektiv-Generierung %d", head->number) : ""; break;
      case 60: {
        const auto* a = static_cast<const Einwirkung*>(object);
        if (a) part = (a->flags & kEinwirkungFlagImperfektion) ? "Imperfektionen" : Format("Einwirkung %d", a->head.number);
        break;
      }
      default: break;
    }
  }
  // Both a load case above the base and an action carrying the flag count. For either, the
  // object's own name is left out below.
  const bool imperfection = (type == 2 && head && head->number > kImperfektionBase) ||
                            (type == 60 && object && (static_cast<const Einwirkung*>(object)->flags &
                                                      kEinwirkungFlagImperfektion));
  // Type 5 has no head to take a name from, so its fixed text stands in for the name under 0x20.
  if (type == 5 && (flags & 0x20)) part = "Zusammenfassung aller Nachweise";
  if (type == 60 && imperfection && (flags & 0x30)) part = "Imperfektionen";
  if ((flags & 0x20) && head && !imperfection) {
    const std::string text = Trimmed(head->name);
    if (!text.empty()) part += part.empty() ? text : ": " + text;
  }
  if (!part.empty()) label += label.empty() ? part : ": " + part;
  return Resnode_Put(buffer, size, label) ? 1 : 0;
}

// Needs an object for every type, even type 5, whose text does not use it. Typical results are
// "E1/L7", "I2", "NW3/EX2" and "NW3/LG4/LK5"; prefixes without an owner or group are dropped. An
// unknown type returns 0 and leaves the buffer untouched.
int Format_Result_Node_Short_Label(char* buffer, int size, int number, const void* object) {
  if (!buffer || size < 1 || !object) return 0;
  const int type = Canonical_Result_Type(number);
  std::string label;
  const auto nw = [&](const Nachweis* v) { return v ? Format("NW%d/", v->head.number) : std::string(); };
  switch (type) {
    case 2: {
      const auto* lc = static_cast<const Lastfall*>(object);
      if (lc->head.number > kImperfektionBase) {
        label = Format("I%d", lc->head.number - kImperfektionBase);
      } else {
        if (const Einwirkung* a = Lastfall_Einwirkung(lc)) label = Format("E%d/", a->head.number);
        label += Format("L%d", lc->head.number);
      }
      break;
    }
    case 5: label = "Zusammenfassung"; break;
    case 7: {
      const auto* set = static_cast<const Extremierung*>(object);
      label = nw(set->verification) + Format("EX%d", set->head.number);
      break;
    }
    case 11: {
      const auto* k = static_cast<const Lastkollektiv*>(object);
      label = nw(k->verification);
      if (k->group) label += Format("LG%d/", k->group->head.number);
      label += Format("LK%d", k->head.number);
      break;
    }
    case 15: label = Format("Nachw. %d", static_cast<const Nachweis*>(object)->head.number); break;
    case 21: {
      const auto* g = static_cast<const LastkollektivGruppe*>(object);
      label = nw(g->verification) + Format("LG%d", g->head.number);
      break;
    }
    case 60: {
      const auto* a = static_cast<const Einwirkung*>(object);
      label = (a->flags & kEinwirkungFlagImperfektion) ? "Imperf." : Format("Einw. %d", a->head.number);
      break;
    }
    default: return 0;
  }
  return Resnode_Put(buffer, size, label) ? 1 : 0;
}

// --- Windows ------------------------------------------------------------------

int Open_Result_Node_Window(ResultNode* node, Result_Node_Window* w) {
  if (!w) return 0;
  // Frees what the window held before, so the window must be zeroed or previously opened, not
  // uninitialised memory. A null node thus just leaves an empty window and counts as success.
  Close_Result_Node_Window(w);
  if (!node) return 1;
  // The window exposes row_values directly, and a node by layers has no such contiguous block.
  if (!node->row_values && node->layered_rows) return 0;
  if (node->row_stride < node->components * node->layer_stride) return 0;
  const int rows = node->rows;
  if (rows > 0) {
    w->numbers = static_cast<int32_t*>(std::calloc(static_cast<size_t>(rows), sizeof(int32_t)));
    w->high_numbers = static_cast<int32_t*>(std::calloc(static_cast<size_t>(rows), sizeof(int32_t)));
    if (!w->numbers || !w->high_numbers) {
      Close_Result_Node_Window(w);
      return 0;
    }
    for (int i = 0; i < rows; ++i) {
      // Splits the number into its last five digits and the rest: 1234567 gives 34567 and 12.
      w->numbers[i] = node->row_numbers[i] % 100000;
      w->high_numbers[i] = node->row_numbers[i] / 100000;
    }
  }
  w->data = node->row_values;
  w->layers = node->layers;
  w->components = node->components;
  w->layer_stride = node->layer_stride;
  w->row_stride = node->row_stride;
  w->rows = rows;
  // The size is the largest of one row's extent, the layer count and the extent of all rows. With
  // 3 layers, 2 components and 4 rows that is 24; without rows it is 6.
  int64_t size = static_cast<int64_t>(node->components) * node->layer_stride;
  if (node->layers > size) size = node->layers;
  if (static_cast<int64_t>(rows) * node->row_stride > size) size = static_cast<int64_t>(rows) * node->row_stride;
  w->size = size < 0 ? 1 : static_cast<int32_t>(size);
  return 1;
}

int Select_Result_Node_Window(int used_layers, int first, int count, Result_Node_Window* w) {
  if (!w) return 0;
  // Undoes the shift of the previous selection, which must happen before first_component is
  // cleared below. With a layer stride of 3, selecting from component 2 moves data by 6; selecting
  // from 1 next goes back 6 and forward 3.
  if (w->data && w->first_component > 0 && w->sel_layer_stride > 0)
    w->data -= static_cast<int64_t>(w->first_component) * w->sel_layer_stride;
  w->used_layers = w->sel_rows = w->sel_components = w->sel_layer_stride = w->sel_row_stride = 0;
  w->first_component = w->sel_size = 0;
  // A refused selection leaves data at the first component and all selection fields 0.
  if (used_layers < 0 || first < 0 || count < 0 || first + count > w->components || used_layers > w->layers) return 0;
  w->used_layers = used_layers;
  w->sel_rows = w->rows;
  w->sel_components = count;
  w->sel_layer_stride = w->layer_stride;
  w->sel_row_stride = w->row_stride;
  w->first_component = first;
  int64_t size = static_cast<int64_t>(count) * w->layer_stride;
  if (static_cast<int64_t>(w->rows) * w->row_stride > size) size = static_cast<int64_t>(w->rows) * w->row_stride;
  if (used_layers > size) size = used_layers;
  w->sel_size = static_cast<int32_t>(size);
  if (w->data) w->data += static_cast<int64_t>(first) * w->layer_stride;
  return 1;
}

// Only the number arrays belong to the window; data is the node's and is not freed. Clearing the
// struct makes a second close harmless.
void Close_Result_Node_Window(Result_Node_Window* w) {
  if (!w) return;
  std::free(w->numbers);
  std::free(w->high_numbers);
  *w = {};
}

// --- Private lists ------------------------------------------------------------

// The list is taken out, not copied: restoring frees the global list first,
// which would otherwise free the saved nodes too.
void Save_Result_Node_List(Result_Node_List* list) {
  if (!list) return;
  *list = State().list;
  State().list = {};
}

// Destroys the nodes currently in the global list, then takes over the saved ones. The caller's
// struct still points at them afterwards, so it must not be freed or restored a second time. Null
// just empties the global list.
void Restore_Result_Node_List(const Result_Node_List* list) {
  Free_All_Result_Nodes();
  State().list = list ? *list : Result_Node_List{};
}

int Remove_Result_Node_From_List(Result_Node_List* list, ResultNode* node) {
  if (!list || !node || !In_List(*list, node)) return 0;
  Unlink(*list, node);
  Destroy(node);
  return 1;
}

// No unlinking is needed as the whole list goes; the next pointer is read before its node is
// destroyed.
void Free_Result_Node_List(Result_Node_List* list) {
  if (!list) return;
  for (ResultNode* n = list->first; n;) {
    ResultNode* next = n->next;
    Destroy(n);
    n = next;
  }
  *list = {};
}

// Moves all source nodes behind the given one, or to the end if it is null: X, Y after A in A, B
// gives A, X, Y, B. The source ends up empty, so each node stays in one list. Both arguments must
// be different lists, or the links would form a cycle.
int Splice_Result_Node_List_After(Result_Node_List* target, Result_Node_List* source, ResultNode* node) {
  if (!target || !source) return 0;
  if (node && !In_List(*target, node)) return 0;
  if (!source->first) return 1;
  if (!target->first) {
    *target = *source;
  } else {
    ResultNode* after = node ? node : target->last;
    // The tail is connected before after->next is overwritten, otherwise the rest of the target
    // would be lost.
    source->last->next = after->next;
    if (after->next)
      after->next->prev = source->last;
    else
      target->last = source->last;
    after->next = source->first;
    source->first->prev = after;
  }
  *source = {};
  return 1;
}

// The mirror image: a null node puts the source in front of the whole target, and the source keeps
// its own order. The two lists must differ here as well.
int Splice_Result_Node_List_Before(Result_Node_List* target, Result_Node_List* source, ResultNode* node) {
  if (!target || !source) return 0;
  if (node && !In_List(*target, node)) return 0;
  if (!source->first) return 1;
  if (!target->first) {
    *target = *source;
  } else {
    ResultNode* before = node ? node : target->first;
    source->first->prev = before->prev;
    if (before->prev)
      before->prev->next = source->first;
    else
      target->first = source->first;
    before->prev = source->last;
    source->last->next = before;
  }
  *source = {};
  return 1;
}

// Sorts global nodes by the callback's result: 0 leaves the node in place and, unlike in Walk,
// does not stop; negative destroys it; positive moves it to the returned list in the original
// order. The start node must be in the global list, and the caller owns what is returned.
Result_Node_List Extract_Result_Nodes(ResultNode* start, Result_Node_Fn fn, void* user) {
  Result_Node_List out{};
  if (!fn) return out;
  for (ResultNode* n = start; n;) {
    ResultNode* next = n->next;
    const int result = fn(n, user);
    if (result != 0) {
      Unlink(State().list, n);
      if (result < 0) {
        Destroy(n);
      } else {
        n->prev = out.last;
        if (out.last)
          out.last->next = n;
        else
          out.first = n;
        out.last = n;
      }
    }
    n = next;
  }
  return out;
}
