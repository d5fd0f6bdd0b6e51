/*
 * Turns one shown result into a print record and hands it to the installed page printer, and looks
 * up single values in the record that is current. Print_Result_View does not make its record
 * current; resultValue answers only after setCurrentResultSet has been called with one. The record
 * borrows its arrays from the view, so it is good only during the printer call.
 */
#include "resview/resprint.h"

#include "platform/vukstate.h"

namespace {

constexpr int kNoValue = 8;
constexpr int kPositionCode = 100;
constexpr int kBlockBase[2] = {2000, 1000};

struct Print_State {
  std::vector<Printed_Result_View> printed;
  const ResultPrintRecord* current = nullptr;
};
Print_State g_print;
// The printer is the viewer's start-up and outlives the resets.
ResultPagePrinter g_printer = nullptr;
void Reset_State() { g_print = Print_State{}; }
const int kResetRegistered = Register_State_Reset(&Reset_State);

}  // namespace

long double resultValue(int block, int element, int* status, int code) {
  int dummy = 0;
  // Lets callers pass null. The status is then preset to 8, so that each early return below
  // already reports "no value".
  if (!status) status = &dummy;
  *status = kNoValue;
  const ResultPrintRecord* set = g_print.current;
  if (!set || block < 0 || block > 1 || element < 0) return 0;
  const ResultBlock& b = set->blocks[block];
  if (element >= b.elementCount) return 0;
  // Block 0, code 2003, element 2 with a stride of 5 gives j = 3 and reads values[3 + 2 * 5],
  // index 13.
  const int j = code - kBlockBase[block];
  if (j >= 0 && j < b.codeCount) {
    if (!b.values) return 0;
    // A mask of -1 skips the flags altogether. A mask of 0 excludes every element, and missing
    // flags count as 0.
    if (b.codeMasks && b.codeMasks[j] != -1) {
      const uint32_t flags = b.flags ? b.flags[static_cast<long>(element) * b.flagStride] : 0;
      if ((static_cast<uint32_t>(b.codeMasks[j]) & flags) == 0) return 0;
    }
    *status = 1;
    return b.values[j + static_cast<long>(element) * b.valueStride];
  }
  if (code == kPositionCode && b.positions) {
    *status = 1;
    return b.positions[static_cast<long>(element) * b.positionStride];
  }
  return 0;
}

const ResultPrintRecord* currentResultSet() { return g_print.current; }

const ResultPrintRecord* setCurrentResultSet(const ResultPrintRecord* set) {
  (void)kResetRegistered;
  // Handed back so that a caller can put the former set in place again after its own printing.
  const ResultPrintRecord* previous = g_print.current;
  g_print.current = set;
  return previous;
}

void setResultPagePrinter(ResultPagePrinter printer) { g_printer = printer; }

int Print_Result_View(FILE* file, const Result_View* view) {
  if (!file || !view) return 0;
  Printed_Result_View p{view->number, view->point, view->support_kind, view->title, {}};
  // Copied, since the recorded view outlives the caller's array.
  if (view->selection) p.selection.assign(view->selection, view->selection + view->components);
  g_print.printed.push_back(std::move(p));
  if (!g_printer) return 1;

  // Every element carries all flag bits: a component's mask alone decides.
  static const uint32_t kAllFlags = 0xFFFFFFFFu;
  ResultPrintRecord set;
  set.code = view->number;
  set.name = view->title.c_str();
  ResultBlock& beam = set.blocks[0];
  beam.flags = &kAllFlags;
  // A step of 0 makes all elements read the same single flag word.
  beam.flagStride = 0;
  beam.values = view->row;
  beam.codeMasks = view->selection;
  beam.codeCount = view->components;
  // Without a row the block counts no elements, so lookups end before the null values are touched.
  beam.elementCount = view->row ? view->points : 0;
  beam.valueStride = view->stride;
  if (view->support_row) {
    ResultBlock& support = set.blocks[1];
    support.flags = &kAllFlags;
    support.flagStride = 0;
    support.values = view->support_row;
    support.codeCount = view->support_components;
    support.elementCount = view->support_points;
    support.valueStride = view->support_stride;
  }
  return g_printer(file, &set);
}

const std::vector<Printed_Result_View>& Printed_Result_Views() { return g_print.printed; }
