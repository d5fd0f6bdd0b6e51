// A result set on its way into the output list: the record the result lists
// hand to the result pages (ResultPrintRecord), the value function through
// which tables and diagrams read it while it is printed (resultValue), and
// the result list's print routine of one node at one point
// (Print_Result_View), which fills such a record and hands it to the
// installed page printer (the result viewer's printResultPages). Every call
// is also recorded (title, node, point, selection) for the callers' tests;
// the record is emptied by the state reset.
//
//   ResultBlock, ResultPrintRecord, resultValue, currentResultSet,
//   setCurrentResultSet, ResultPagePrinter, setResultPagePrinter
//   Result_View, Print_Result_View, Printed_Result_Views
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// One value block: block 0 the beam (codes from 2000), block 1 supports and
// nodes (codes from 1000). Value of code c of element e at
// values[(c - base) + e * valueStride].
struct ResultBlock {
  const uint32_t* flags = nullptr;  // one word per element
  const double* positions = nullptr;
  const double* values = nullptr;
  const int32_t* codeMasks = nullptr;  // one word per code, -1 always; may be null
  int flagStride = 1;
  int positionStride = 1;
  int codeCount = 0;
  int elementCount = 0;
  int valueStride = 0;
};

struct ResultPrintRecord {
  int code = 0;  // result kind = code % 100, verification type = code / 100
  const char* name = nullptr;
  ResultBlock blocks[2];
};

// Status 1 and the value; status 8 and 0 without a current set, for a block
// above 1, an element outside the block, a code outside it (code 100 is the
// element's position when there are positions) or a code whose mask
// excludes the element.
long double resultValue(int block, int element, int* status, int code);
const ResultPrintRecord* currentResultSet();
// The previous one.
const ResultPrintRecord* setCurrentResultSet(const ResultPrintRecord* set);

// The printer of a result set's pages (installed by the result viewer).
using ResultPagePrinter = int (*)(FILE* file, const ResultPrintRecord* set);
void setResultPagePrinter(ResultPagePrinter printer);

// One node at one point as the result list prints it.
struct Result_View {
  int number = 0;       // node number (key x 100 + result type)
  int points = 0;
  int point = 0;
  int id = 0;  // the point's id
  void* object = nullptr;
  std::string title;
  const double* row = nullptr;  // the values of the shown row, point by point
  int components = 0;           // values per point
  int stride = 0;               // from one point's values to the next
  const int* selection = nullptr;  // per component: 0 hidden, else the display mask (-1 all)
  // The matching support node's part (kind 2), when there is one: its
  // supports, their values and the step from one support's to the next.
  int support_kind = 0;
  const double* support_row = nullptr;
  int support_points = 0;
  int support_components = 0;
  int support_stride = 0;
};

// Prints the view's pages into file through the installed printer: node
// number as code, title as name, the values as block 0 with the selection
// as code masks, the support part as block 1 with one element per support.
// The printer's answer (1 without one); 0 without a file or view.
int Print_Result_View(FILE* file, const Result_View* view);

struct Printed_Result_View {
  int number, point, support_kind;
  std::string title;
  std::vector<int> selection;
};
const std::vector<Printed_Result_View>& Printed_Result_Views();
