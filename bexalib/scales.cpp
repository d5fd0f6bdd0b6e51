#include "bexalib/scales.h"

#include "platform/vukfmt.h"
#include "platform/vukstate.h"

namespace {

struct Scale_Range {
  double min, max;
};
constexpr Scale_Range kRanges[kDisplayScaleCount] = {
    {0.0, 1.0},  // Querschnittshöhen
    {0.2, 2.0},  // Einzellasten
    {0.2, 2.0},  // Linienlasten
    {0.2, 2.0},  // Kräfte
    {0.5, 1.5},  // Grenzlinien
};

constexpr Display_Scales kDefaults = {0, {1.0, 1.0, 1.0, 1.0, 1.0}};

struct Scales_State {
  Display_Scales current = kDefaults;
  void Reset() { *this = Scales_State{}; }
};
Scales_State g_scales;
const int kRegistered = Register_State_Reset([] { g_scales.Reset(); });

}  // namespace

Display_Scales* Current_Display_Scales() {
  (void)kRegistered;
  return &g_scales.current;
}

double Get_Display_Scale(int index) { return Get_Scale_Of_Record(&g_scales.current, index); }

double Get_Scale_Of_Record(const Display_Scales* record, int index) {
  if (!record || index < 0 || index >= kDisplayScaleCount) return 1.0;
  return record->scale[index];
}

double Clamp_Display_Scale(int index, double value) {
  if (index < 0 || index >= kDisplayScaleCount) return value;
  if (value < kRanges[index].min) return kRanges[index].min;
  if (value > kRanges[index].max) return kRanges[index].max;
  return value;
}

int Store_Display_Scales(Display_Scales* record, const double* values) {
  if (!record || !values) return 0;
  for (int i = 0; i < kDisplayScaleCount; ++i) record->scale[i] = Clamp_Display_Scale(i, values[i]);
  return 1;
}

int Read_Display_Scales(FILE* f, Display_Scales* record) {
  if (!f || !record) return 0;
  int n = 0, mode = 0;
  if (std::fscanf(f, " %d%d", &n, &mode) != 2 || n > kDisplayScaleCount) return 0;
  record->mode = mode;
  for (int i = 0; i < n; ++i) {
    double v = 0.0;
    if (std::fscanf(f, " %lf", &v) != 1) return 0;
    record->scale[i] = Clamp_Display_Scale(i, v);
  }
  return 1;
}

int Write_Display_Scales(FILE* f, const Display_Scales* record) {
  if (!f || !record) return 0;
  if (Vuk_Fprintf(f, "%d %d\n", kDisplayScaleCount, record->mode) <= 0) return 0;
  for (double v : record->scale)
    if (Vuk_Fprintf(f, " %lf", v) <= 0) return 0;
  return Vuk_Fprintf(f, "\n") > 0 ? 1 : 0;
}
