// A point file of a run ("sys4.xtr", "sys2.xtr"): any bytes loaded with
// nine values per point and one per node, then every lookup of the window.
#include <cstdint>
#include <cstdio>

#include "fuzz/support/fuzz_support.h"
#include "tarvextr/results/nwpoints.h"

namespace {
volatile float g_sink;  // every value handed out is touched
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mora_fuzz::Input_Scope scope;
  Set_Point_Value_Count(9);
  Set_Node_Value_Count(1);
  Set_Nearest_Coordinates(3);
  FILE* f = mora_fuzz::Bytes_Stream(data, size);
  Load_Detail_Points(f);
  std::fclose(f);
  Build_Run_Number_Lists();
  Select_Point_Window(0, Run_Point_Count());
  Select_Node_Window(0, Run_Node_Count());
  Setup_Point_Maxima(Run_Point_Count(), 2);
  const double c[3] = {0, 0, 0};
  for (int i = 0; i < Window_Point_Count(); ++i) {
    int member = 0, length = 0;
    const float* values = nullptr;
    if (Get_Detail_Point(i, &member, &values)) g_sink = values[8];
    if (const char* text = Get_Point_Text(i, &length); text && length > 0) g_sink = static_cast<float>(text[length - 1]);
    Get_Point_NW_Ordinal(i);
    Get_Point_EX_Ordinal(i);
    Find_Point_Nearest(member, c);
    const double raise[2] = {1, 2};
    Raise_Point_Maxima(i, raise, 2);
  }
  int rows = 0;
  Get_Group_Maxima(0, nullptr, 0, 0, &rows);
  for (int i = 0; i < Window_Node_Count(); ++i) {
    int number = 0;
    const float* values = nullptr;
    if (Get_Detail_Node(i, &number, &values)) g_sink = values[0];
    Find_Node_By_Number(number);
    Get_Node_NW_Ordinal(i);
  }
  return 0;
}
