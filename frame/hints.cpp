#include "frame/hints.h"

#include "itools/typdata.h"
#include "platform/canvas.h"
#include "platform/vukstate.h"

namespace {

Program_Hints_Record g_hints;
const int kRegistered = Register_State_Reset([] { g_hints = Program_Hints_Record{}; });

// The block version since which each switch is stored (6 in every block).
constexpr double kSince[kProgramHintCount] = {1.5, 1.6, 1.8, 2.5, 1.3, 1.4, 0.0, 1.1, 1.2,
                                              1.2, 1.7, 2.0, 2.1, 2.3, 1.9, 2.2, 2.4, 2.4};

}  // namespace

Program_Hints_Record& Program_Hints() {
  (void)kRegistered;
  return g_hints;
}

void Init_Program_Hints() {
  g_hints.hint_colour = Nearest_Color_Index(255, 255, 120);
  g_hints.error_colour = Nearest_Color_Index(255, 100, 100);
  for (int& s : g_hints.switches) s = 1;
}

int Read_Program_Hints(FILE* f) {
  // A newer block is refused (with the typed data's message) before a field
  // is taken, so the switches stay as they were.
  if (Begin_Read_Data(f, kProgramHintsVersion) != 0) return 1;
  int read[kProgramHintCount];
  for (int i = 0; i < kProgramHintCount; ++i) {
    // Switch 6 is in every block; should the reader find it absent, it is 0.
    const double since = i == 6 ? Get_Read_Version() : kSince[i];
    if (Read_Typed_Field(&read[i], 'i', since, i == 6 ? 0.0 : 1.0) != 0) return 1;
  }
  for (int i = 0; i < kProgramHintCount; ++i) g_hints.switches[i] = read[i];
  return 0;
}

int Write_Program_Hints(FILE* f) {
  if (Begin_Write_Data(f, kProgramHintsVersion) != 0) return 1;
  for (const int& s : g_hints.switches)
    if (Write_Typed_Field(&s, 'i') != 0) return 1;
  return End_Write_Line();
}
