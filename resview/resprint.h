// The result viewer's print routine as the output list calls it: the
// diagrams of one result node at one point, the components chosen by a
// selection. The diagrams themselves are not drawn yet: every call is
// recorded (title, node, point, selection) so that the callers can be
// checked; the record is emptied by the viewer's state reset.
//
//   Result_View, Print_Result_View, Printed_Result_Views
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// One node at one point as the viewer prints it.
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
  // The matching support node's part (kind 2), when there is one.
  int support_kind = 0;
  const double* support_row = nullptr;
  int support_components = 0;
};

// Prints the view into file (recorded). 1, 0 without a file or view.
int Print_Result_View(FILE* file, const Result_View* view);

struct Printed_Result_View {
  int number, point, support_kind;
  std::string title;
  std::vector<int> selection;
};
const std::vector<Printed_Result_View>& Printed_Result_Views();
