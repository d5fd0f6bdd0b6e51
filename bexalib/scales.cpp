/*
 * Holds the program's display scales, reads and writes them as text and runs the sheet that edits
 * them. One table of ranges serves storing, reading and the slide controls alike. The sheet works
 * on a copy of the values; only confirming it carries them into the record, after which the redraw
 * hook is called. The program's record, the sheet's centre and the hook share one state, which a
 * registered reset returns to its defaults.
 */
#include "bexalib/scales.h"

#include "itools/textfile.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"

namespace {

struct Scale_Range {
  double min, max;
};
// Indexed by scale number, so the order must match Display_Scales::scale. The default 1.0 lies in
// each range; for the section depths it is also the maximum, so they can only be reduced.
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
  bool placed = false;  // the sheet's centre is known
  int centre_x = 0, centre_y = 0;
  void (*request_redraw)(int part) = nullptr;
  // Also forgets the sheet's place and the redraw hook, which has to be set again afterwards.
  void Reset() { *this = Scales_State{}; }
};
Scales_State g_scales;
// Initialised for its side effect, the registration of the reset.
const int kScalesRegistered = Register_State_Reset([] { g_scales.Reset(); });

}  // namespace

Display_Scales* Current_Display_Scales() {
  (void)kScalesRegistered;
  // Points into the static state. Reset assigns in place, so the pointer stays valid, but writing
  // through it bypasses the clamping.
  return &g_scales.current;
}

double Get_Display_Scale(int index) { return Get_Scale_Of_Record(&g_scales.current, index); }

double Get_Scale_Of_Record(const Display_Scales* record, int index) {
  if (!record || index < 0 || index >= kDisplayScaleCount) return 1.0;
  return record->scale[index];
}

// For index 4, 2.0 becomes 1.5 and 0.3 becomes 0.5.
double Clamp_Display_Scale(int index, double value) {
  if (index < 0 || index >= kDisplayScaleCount) return value;
  if (value < kRanges[index].min) return kRanges[index].min;
  if (value > kRanges[index].max) return kRanges[index].max;
  return value;
}

// Each value is read before its slot is written, so values may be the record's own array. The mode
// is left as it is.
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
  // A smaller count is accepted: with n = 3, scales 3 and 4 keep what the record held. The mode is
  // already replaced when a later value fails.
  for (int i = 0; i < n; ++i) {
    double v = 0.0;
    if (!Read_Finite_Double(f, &v)) return 0;
    record->scale[i] = Clamp_Display_Scale(i, v);
  }
  return 1;
}

int Write_Display_Scales(FILE* f, const Display_Scales* record) {
  if (!f || !record) return 0;
  // The count goes first because Read_Display_Scales takes its number of values from it.
  if (Vuk_Fprintf(f, "%d %d\n", kDisplayScaleCount, record->mode) <= 0) return 0;
  for (double v : record->scale)
    if (Vuk_Fprintf(f, " %lf", v) <= 0) return 0;
  return Vuk_Fprintf(f, "\n") > 0 ? 1 : 0;
}

namespace {

constexpr int kSheetWidth = 296;
constexpr int kSheetHeight = 250;
// The button ids must differ from the row ids in kRows, since the sheet's loop ends on these two
// alone.
constexpr int kCancel = 13;
constexpr int kConfirm = 15;
constexpr int kRedrawBothPanes = 2;

// One row of the sheet: the scale it edits, the control's id, its label and
// the top of its row (from the sheet's corner).
struct Scale_Row {
  // Index into values and kRanges, independent of the id: "Grenzlinien" edits scale 4 under id 6.
  int scale;
  int id;
  const char* label;
  int top;
};
// Added in the order of their ids; the section depths stand apart on top.
constexpr Scale_Row kRows[kDisplayScaleCount] = {
    {1, 1, "Einzellasten", 84},  {2, 2, "Linienlasten", 108}, {3, 4, "Kräfte", 154},
    {4, 6, "Grenzlinien", 178}, {0, 8, "Querschnittshöhen", 30},
};
constexpr int kLabelX = 14;
constexpr int kMinusX = 140;
constexpr int kSlideX = 152;
constexpr int kSlideWidth = 116;
constexpr double kStep = 0.1;

}  // namespace

void Set_Display_Scales_Redraw_Hook(void (*request_redraw)(int part)) {
  g_scales.request_redraw = request_redraw;
}

int Edit_Display_Scales(Display_Scales* record) {
  if (!record) return 0;
  Scales_State& st = g_scales;
  if (!st.placed) {
    st.placed = true;
    st.centre_x = NPIXEL_X / 2;
    st.centre_y = NPIXEL_Y / 2;
  }
  // The slide controls get pointers into this array, so it must live until the sheet is undefined.
  // Clamping first lets each control start inside its range even if the record does not.
  double values[kDisplayScaleCount];
  for (int i = 0; i < kDisplayScaleCount; ++i) values[i] = Clamp_Display_Scale(i, record->scale[i]);

  const int x1 = st.centre_x - kSheetWidth / 2, y1 = st.centre_y - kSheetHeight / 2;
  Define_Prop_Sheet(x1, y1, x1 + kSheetWidth, y1 + kSheetHeight, 1, 1, "Skalierungen", 12, 1);
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);
  Draw_Funny_Line_to_PS(x1 + 10, y1 + 58, x1 + kSheetWidth - 10, y1 + 58, 1);
  Draw_Funny_Text_to_PS(x1 + kLabelX, y1 + 77, "Belastung", 0, 1);
  Draw_Funny_Text_to_PS(x1 + kLabelX, y1 + 147, "Ergebnisse", 0, 1);
  for (const Scale_Row& row : kRows) {
    const int base = y1 + row.top + 15;
    Draw_Funny_Text_to_PS(x1 + kLabelX, base, row.label, 0, 2);
    Draw_Funny_Text_to_PS(x1 + kMinusX, base, "-", 0, 2);
    const int slide = Add_Slide_Control_to_PS(x1 + kSlideX, y1 + row.top + 3, kSlideWidth, row.id, 1,
                                              &values[row.scale], kRanges[row.scale].min,
                                              kRanges[row.scale].max, kStep);
    // The plus sign is placed from the control's actual right edge, not from kSlideWidth.
    PS_Control_Info info;
    if (PS_Control(slide, &info)) Draw_Funny_Text_to_PS(info.x2 + 6, base, "+", 0, 2);
  }
  const int button_y = y1 + kSheetHeight - 36;
  const int cancel =
      Add_Single_Button_to_PS(x1 + 14, button_y, kCancel, 1, 0, SYMBOLIC_BREAK_RASTER, 0);
  Add_Help_to_PS(x1 + kSheetWidth / 2 - 12, button_y, "BEXA_SCALE");
  Add_Single_Button_to_PS(x1 + kSheetWidth - 14 - 27, button_y, kConfirm, 1, 0,
                          SYMBOLIC_OK_RASTER, 0);
  Activate_Prop_Sheet();
  Move_Mouse_Cursor_to_Button_of_PS(cancel);

  // The slide controls keep their values inside their ranges themselves.
  int id = 0;
  do {
    id = Edit_Prop_Sheet();
  } while (id != kCancel && id != kConfirm);
  Undefine_Prop_Sheet();
  // Done before the cancel test, so a displacement counts for the next opening even when the
  // values are dropped. With centre_x 400 and dx 30 the sheet next opens at x1 = 430 - 148 = 282.
  st.centre_x += dx;
  st.centre_y += dy;
  if (id != kConfirm) return 0;
  Store_Display_Scales(record, values);
  // Called after storing, so that a redraw finds the new scales.
  if (st.request_redraw) st.request_redraw(kRedrawBothPanes);
  return 1;
}
