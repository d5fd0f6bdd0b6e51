/*
 * Finds stored result nodes by walking them with For_Each_Result_Node, whose callbacks answer 1 to
 * go on and 0 to stop, so the first match wins. A node's number is key x 100 plus a result type,
 * 15 or 11 in these lookups. The matrices handed out point into the node's own storage and hold
 * only as long as the node does. The six extreme functions differ only in what they pass to
 * Search, which finds the extreme in one pass and collects its points in a second.
 */
#include "calcrun/resfind.h"

#include <cmath>
#include <cstdlib>

#include "itools/rounding.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/results/resnode.h"

namespace {

// The callback is a lambda without captures, so the wanted key travels in and the hit travels out
// through this struct behind the void pointer.
struct Wanted {
  int kind, number;
  ResultNode* found;
};

ResultNode* Find_Node(int kind, int number) {
  Wanted w{kind, number, nullptr};
  For_Each_Result_Node(
      [](ResultNode* node, void* user) {
        auto* w = static_cast<Wanted*>(user);
        if (node->kind != w->kind || node->number != w->number) return 1;
        w->found = node;
        return 0;
      },
      &w);
  return w.found;
}

// A node's points are its components, a point's values its layers, and its
// layers (one per collective or state) its rows; the lookups read the first.
int Points_Of(const ResultNode* node) { return node->rows > 0 ? node->components : 0; }

// A component out of range reads as 0.0, but the point is not checked: callers keep it below
// Points_Of. With a stride of 3, point 1 and component 1 read index 4.
double Value_At(const ResultNode* node, int point, int component) {
  if (component < 0 || component >= node->layers) return 0.0;
  return node->row_values[static_cast<long>(point) * node->layer_stride + component];
}

// The tolerance is absolute: 5.0 and 5.000000001 are equal, whatever the size of the values
// compared.
bool Equal(double a, double b) { return Round_Value(a - b, 8) == 0.0; }

// The node's values as {first layer, points, values per point, stride}, and
// its extra rows when both outputs are given.
void Fill_Matrix(const ResultNode* node, ResultMatrix* matrix, double** extra_rows, int* extra_count) {
  if (matrix) *matrix = ResultMatrix{node->row_values, Points_Of(node), node->layers, node->layer_stride};
  // The two outputs are written as a pair or not at all. When no node is found the callers return
  // earlier, so these keep their old contents while the matrix is zeroed.
  if (extra_rows && extra_count) {
    *extra_rows = node->extra_values;
    *extra_count = node->extra_rows;
  }
}

// The load collective a node's first layer was linked to; null without one.
const Lastkollektiv* First_Layer_Collective(const ResultNode* node) {
  if (node->rows <= 0 || !node->row_objects) return nullptr;
  // Row objects are untyped; both callers come here only with nodes numbered key x 100 + 11.
  return static_cast<const Lastkollektiv*>(node->row_objects[0]);
}

enum class Extreme { kMin, kMax, kAbsMax };

int Search(Extreme how, int key, int c, int c2, double* value, double* value2, double* extreme,
           int* count, int** points) {
  const ResultNode* node = Find_Node(1, key * 100 + 15);
  // A node without rows passes this check and yields a count of 0; one with rows but no values is
  // treated like a missing node.
  if (!node || (node->rows > 0 && !node->row_values)) return 1;
  // A component the node does not hold has no extreme (not a zero one).
  if (c < 0 || c >= node->layers || c2 >= node->layers) return 1;
  const int n_points = Points_Of(node);
  // For a node without points this start value is itself the reported extreme: 1e100, -1e100 or
  // 0.0.
  const double start = how == Extreme::kMin ? 1e100 : how == Extreme::kMax ? -1e100 : 0.0;
  double best = start, first = 0.0, second = 0.0;
  // A negative c2 means component c alone; otherwise the sum is compared, and ties are judged on
  // the sum too.
  auto of = [&](int p) { return Value_At(node, p, c) + (c2 >= 0 ? Value_At(node, p, c2) : 0.0); };
  for (int p = 0; p < n_points; ++p) {
    const double v = of(p);
    bool better = false;
    switch (how) {
      case Extreme::kMin: better = v < best; break;
      case Extreme::kMax: better = v > best; break;
      case Extreme::kAbsMax: better = std::fabs(v) > std::fabs(best); break;
    }
    if (!better) continue;
    // A change within the equality keeps the first point's companions.
    if (!Equal(v, best)) {
      first = Value_At(node, p, c);
      second = c2 >= 0 ? Value_At(node, p, c2) : 0.0;
    }
    // The extreme moves on even when the companions stay: for the maximum of 5.0, 5.000000001 and
    // 4.0 it ends as 5.000000001 while first remains 5.0 from point 0.
    best = v;
  }
  int n = 0;
  int* list = nullptr;
  if (points) {
    // Sized for every point, since the number of ties is not known yet, and for at least one entry
    // because realloc with size 0 may return null. The incoming pointer must be null or a block
    // from malloc or realloc, so a caller can reuse one list over several calls.
    list = static_cast<int*>(std::realloc(*points, sizeof(int) * static_cast<size_t>(n_points > 0 ? n_points : 1)));
    // A failed realloc leaves the old block valid and still the caller's; no other output has been
    // written by then.
    if (!list) return 1;
    *points = list;
  }
  // Ties can only be judged against the final extreme, hence the second pass. The indices come out
  // in ascending order.
  for (int p = 0; p < n_points; ++p) {
    if (!Equal(of(p), best)) continue;
    if (list) list[n] = p;
    ++n;
  }
  if (extreme) *extreme = best;
  if (count) *count = n;
  if (value) *value = n_points > 0 ? first : 0.0;
  if (value2) *value2 = n_points > 0 ? second : 0.0;
  return 0;
}

}  // namespace

int Find_Result_Node_Matrix(int key, int kind, ResultMatrix* matrix, double** extra_rows,
                            int* extra_count) {
  if (matrix) *matrix = ResultMatrix{};
  const ResultNode* node = Find_Node(kind, key * 100 + 15);
  if (!node || !node->row_values) return 0;
  Fill_Matrix(node, matrix, extra_rows, extra_count);
  return 1;
}

int Find_Lk_Result_Node_Matrix(int key, int kind, int collective_index, ResultMatrix* matrix,
                               double** extra_rows, int* extra_count) {
  if (matrix) *matrix = ResultMatrix{};
  struct Wanted {
    int kind, number, collective;
    // The index counts from 0 and collective numbers from 1: index 1 looks for collective 2.
    ResultNode* found;
  } w{kind, key * 100 + 11, collective_index + 1, nullptr};
  For_Each_Result_Node(
      [](ResultNode* node, void* user) {
        auto* w = static_cast<Wanted*>(user);
        if (node->kind != w->kind || node->number != w->number) return 1;
        const Lastkollektiv* lk = First_Layer_Collective(node);
        // Several nodes can share this number, so a node of another collective, or one linked to
        // none, lets the walk go on.
        if (!lk || lk->head.number != w->collective) return 1;
        w->found = node;
        return 0;
      },
      &w);
  if (!w.found || !w.found->row_values) return 0;
  Fill_Matrix(w.found, matrix, extra_rows, extra_count);
  return 1;
}

const Lastkollektiv* Find_Result_Node_With_Value(int key, int kind, int point, int component, double value,
                                                 ResultMatrix* row) {
  if (row) *row = ResultMatrix{};
  struct Wanted {
    int kind, number, point, component;
    double value;
    ResultNode* found;
  } w{kind, key * 100 + 11, point, component, value, nullptr};
  For_Each_Result_Node(
      [](ResultNode* node, void* user) {
        auto* w = static_cast<Wanted*>(user);
        if (node->kind != w->kind || node->number != w->number || !node->row_values) return 1;
        // Needed before Value_At, which does not check the point and would answer 0.0 for a
        // missing component, a false match when 0 is wanted.
        if (w->point < 0 || w->point >= Points_Of(node) || w->component < 0 || w->component >= node->layers)
          return 1;
        // With 7.0 wanted, 7.0000004 matches and 7.00001 does not.
        if (Round_Value(Value_At(node, w->point, w->component) - w->value, 6) != 0.0) return 1;
        w->found = node;
        return 0;
      },
      &w);
  if (!w.found) return nullptr;
  if (row)
    *row = ResultMatrix{w.found->row_values + static_cast<long>(point) * w.found->layer_stride, 1,
                        w.found->layers, w.found->layer_stride};
  // Null here still means a match, with row filled; only the row tells it from the null returned
  // above.
  return First_Layer_Collective(w.found);
}

int Find_Result_Minimum_Points(int key, int c, double* extreme, int* count, int** points) {
  // The -1 switches the sum off, and the companion values are not asked for.
  return Search(Extreme::kMin, key, c, -1, nullptr, nullptr, extreme, count, points);
}
int Find_Result_Maximum_Points(int key, int c, double* extreme, int* count, int** points) {
  return Search(Extreme::kMax, key, c, -1, nullptr, nullptr, extreme, count, points);
}
int Find_Result_AbsMax_Points(int key, int c, double* extreme, int* count, int** points) {
  return Search(Extreme::kAbsMax, key, c, -1, nullptr, nullptr, extreme, count, points);
}
int Find_Result_Minimum_Points_Ex(int key, int c, int c2, double* value, double* value2,
                                  double* extreme, int* count, int** points) {
  return Search(Extreme::kMin, key, c, c2, value, value2, extreme, count, points);
}
int Find_Result_Maximum_Points_Ex(int key, int c, int c2, double* value, double* value2,
                                  double* extreme, int* count, int** points) {
  return Search(Extreme::kMax, key, c, c2, value, value2, extreme, count, points);
}
int Find_Result_AbsMax_Points_Ex(int key, int c, int c2, double* value, double* value2,
                                 double* extreme, int* count, int** points) {
  return Search(Extreme::kAbsMax, key, c, c2, value, value2, extreme, count, points);
}

char* Empty_Text_Hook(char* buffer, int length) {
  if (buffer && length > 0) buffer[0] = '\0';
  return buffer;
}

int Find_Proposal_Result_Node(ResultNode* node, void* out) {
  if (!node || node->kind != 1) return 1;
  // Number 705 gives 5 and matches, 315 gives 15 and does not. With no place for the answer the
  // walk runs on to its end.
  if (node->number % 100 != 5 || !out) return 1;
  *static_cast<ResultNode**>(out) = node;
  return 0;
}
