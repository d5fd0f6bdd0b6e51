/*
 * Provides defaults, copying, storage and the form part for a record of safety factors, and
 * defaults, copying and storage for a record of integer switches. Both records are read and
 * written field by field in array order behind a version, so the order of the values is part of
 * the stored format. For editing, Begin_Edit notes the record and whether its first factor is
 * automatic, the sheet function draws fields bound directly to the record, and End_Edit writes the
 * automatic choice back. These three share one static edit state, so one record is edited at a
 * time.
 */
#include "vank/tsbeiw.h"

#include <cmath>

#include "itools/rounding.h"
#include "itools/typdata.h"
#include "platform/canvas.h"
#include "platform/vukstate.h"
#include "vuklib/form.h"
#include "vuklib/formdraw.h"
#include "vuklib/formfields.h"

namespace {

// Index 0 and 1 are the global factors for bending and shear, 2 to 5 concrete and 6 to 9
// reinforcing steel, each for permanent, accidental, fatigue and earthquake situations. The 0 at
// index 0 means automatic.
constexpr double kDinDefaults[kTeilsicherheitsbeiwerte] = {0, 1.75, 1.5, 1.3, 1.5, 1.5, 1.15, 1.0, 1.15, 1.15};
// Differs from the DIN set only at index 3, concrete in the accidental situation: 1.2 instead of
// 1.3.
constexpr double kEcDefaults[kTeilsicherheitsbeiwerte] = {0, 1.75, 1.5, 1.2, 1.5, 1.5, 1.15, 1.0, 1.15, 1.15};
constexpr int kEurocodeNorm = 4;

// The sheet part's state from Begin_Edit to End_Edit.
struct TsbeiwEdit {
  // Borrowed from the caller, who has to keep it alive until End_Edit drops it.
  Teilsicherheitsbeiwerte* record = nullptr;
  int automatic = 0;
  int field_active = 1;
};
TsbeiwEdit& Tsbeiw_Edit() {
  static TsbeiwEdit e;
  return e;
}
// Registered during static initialisation, so that a reset of all state also forgets a record
// still being edited.
const int kTsbeiwRegistered = Register_State_Reset([] { Tsbeiw_Edit() = TsbeiwEdit{}; });

}  // namespace

Teilsicherheitsbeiwerte* Init_Teilsicherheitsbeiwerte(int norm, Teilsicherheitsbeiwerte* record) {
  if (!record) return record;
  // Every norm other than 4 takes the DIN set, including 0, the norm with global factors.
  const double* defaults = norm == kEurocodeNorm ? kEcDefaults : kDinDefaults;
  for (int i = 0; i < kTeilsicherheitsbeiwerte; ++i) record->values[i] = defaults[i];
  return record;
}

void Copy_Teilsicherheitsbeiwerte(Teilsicherheitsbeiwerte* dst, const Teilsicherheitsbeiwerte* src) {
  if (dst && src && dst != src) *dst = *src;
}

// The values are doubles (γs 1.15): they are stored as double fields. An
// integer field of older data reads as the same number.
int Read_Teilsicherheitsbeiwerte(Teilsicherheitsbeiwerte* record) {
  if (!record) return 1;
  int result = 0;
  if (Begin_Read_Structure(kTeilsicherheitsbeiwerteVersion) != 0) {
    result = 1;
  } else {
    for (double& v : record->values) {
      // Stops at the first field that fails; those already read keep their new values, so after a
      // result of 1 the record may be half filled.
      if (Read_Typed_Field(&v, 'd', Get_Read_Version(), 0.0)) {
        result = 1;
        break;
      }
    }
  }
  // Reached after a failure too, so that the structure is closed on either path.
  End_Read_Structure();
  return result;
}

int Write_Teilsicherheitsbeiwerte(const Teilsicherheitsbeiwerte* record) {
  if (!record) return 1;
  if (Write_Structure_Version(kTeilsicherheitsbeiwerteVersion)) return 1;
  for (const double& v : record->values)
    if (Write_Typed_Field(&v, 'd')) return 1;
  return End_Write_Line();
}

// --- Schalterfeld -----------------------------------------------------------------

void Init_Schalterfeld(Schalterfeld* record) {
  if (!record) return;
  // The order is that of the stored fields. An entry too many would not compile, but a missing one
  // would silently become 0.
  static const int kDefaults[kSchalterfeld] = {1, 2, 1, 0, 0, 1, 1, 1, 2, 1, 1, 1, 2, 1, 1, 1, 2};
  for (int i = 0; i < kSchalterfeld; ++i) record->values[i] = kDefaults[i];
}

void Copy_Schalterfeld(Schalterfeld* dst, const Schalterfeld* src) {
  if (dst && src && dst != src) *dst = *src;
}

int Read_Schalterfeld(Schalterfeld* record) {
  if (!record) return 1;
  int result = 0;
  if (Begin_Read_Structure(kSchalterfeldVersion) != 0) {
    result = 1;
  } else {
    for (int& v : record->values)
      if (Read_Typed_Field(&v, 'i', Get_Read_Version(), 0.0)) {
        result = 1;
        break;
      }
  }
  End_Read_Structure();
  return result;
}

int Write_Schalterfeld(const Schalterfeld* record) {
  if (!record) return 1;
  if (Write_Structure_Version(kSchalterfeldVersion)) return 1;
  for (const int& v : record->values)
    if (Write_Typed_Field(&v, 'i')) return 1;
  return End_Write_Line();
}

// --- Sheet part ---------------------------------------------------------------------

int Begin_Edit_Teilsicherheitsbeiwerte(Teilsicherheitsbeiwerte* record) {
  (void)kTsbeiwRegistered;
  TsbeiwEdit& e = Tsbeiw_Edit();
  e.record = record;
  // A factor of practically 0 stands for automatic: 0.0 gives 1, 1.75 gives 0. Without a record
  // the answer is 0.
  e.automatic = record && std::fabs(record->values[0]) < 0.00001 ? 1 : 0;
  return e.automatic;
}

int End_Edit_Teilsicherheitsbeiwerte() {
  TsbeiwEdit& e = Tsbeiw_Edit();
  // A number left in the field is discarded while automatic is on; the stored 0 is what the next
  // Begin_Edit recognises.
  if (e.automatic && e.record) e.record->values[0] = 0.0;
  e.record = nullptr;
  return 0;
}

int Teilsicherheitsbeiwert_Farbe(int norm, int index, double value) {
  if (index < 0 || index >= kTeilsicherheitsbeiwerte) return BLACK_CI;
  // Red marks a value off the norm's default after rounding to two decimals: against 1.5, 1.504
  // stays black and 1.51 turns red. Under norm 0 bending may lie anywhere from 1.75 to 2.1, while
  // shear must be 1.75.
  bool red;
  if (norm == 0 && index == 0)
    red = Round_Value(value - 1.75, 2) < 0.0 || Round_Value(value - 2.1, 2) > 0.0;
  else if (norm == 0)
    red = Round_Value(value - 1.75, 2) != 0.0;
  else
    red = Round_Value(value - (norm == kEurocodeNorm ? kEcDefaults : kDinDefaults)[index], 2) != 0.0;
  return red ? RED_CI : BLACK_CI;
}

// The labels stand to the right of their points, the fields in the columns
// behind them.
int Sheet_Teilsicherheitsbeiwerte(int area, int x, int y, int norm, int rows, Teilsicherheitsbeiwerte* record) {
  if (!record) return 0;
  TsbeiwEdit& e = Tsbeiw_Edit();
  Form_Set_Text_Colour(BLACK_CI);
  // The colour is worked out from the value as it stands before the field is handled.
  auto field = [&](int fx, int fy, int index, int* active) {
    return Form_Number_Field_Coloured(fx, fy, &record->values[index], 4, 2,
                                      Teilsicherheitsbeiwert_Farbe(norm, index, record->values[index]), active);
  };
  int last = 0;
  if (norm == 0) {
    Form_Underlined_Label(x, y, "Globale Sicherheiten", nullptr);
    Form_Label(x, y + 24, "Biegebemessung", nullptr);
    Form_Check_Button(area, x + 155, y + 24, &e.automatic, "switch_off.bmp", "switch_on.bmp",
                      "switch_off_inaktive.bmp", "switch_on_inaktive.bmp", nullptr);
    // The bending factor can be edited only while automatic is off, so its flag is set just before
    // the field is drawn.
    e.field_active = e.automatic ? 0 : 1;
    field(x + 170, y + 24, 0, &e.field_active);
    Form_Label(x, y + 45, "Schubbemessung", nullptr);
    last = field(x + 170, y + 45, 1, nullptr);
    // Height in the low 16 bits, the last field's result above them; the other return below packs
    // the same way.
    return 69 | (last << 16);
  }
  Form_Underlined_Label(x, y, "Teilsicherheitsbeiwerte Material", nullptr);
  Form_Label(x, y + 24, "Bemessungssituation", nullptr);
  Form_Label(x + 170, y + 24, "Beton", nullptr);
  Form_Label(x + 220, y + 24, "Betonstahl", nullptr);
  Form_Label_Value_Aligned(x + 180, y + 40, "└", "c", 0, 4, nullptr);
  Form_Label_Value_Aligned(x + 243, y + 40, "└", "s", 0, 4, nullptr);
  int row_y = y + 61;
  // Draws at the current row_y, captured by reference, so row_y has to be set before each call.
  auto row = [&](const char* label, int concrete, int steel) {
    Form_Label(x, row_y, label, nullptr);
    field(x + 165, row_y, concrete, nullptr);
    last = field(x + 230, row_y, steel, nullptr);
  };
  row("Ständig und vorübergehend", 2, 6);
  row_y = y + 82;
  row("Außwergewöhnlich", 3, 7);
  if (rows & 1) {
    row_y = y + 103;
    row("Ermüdung", 4, 8);
  }
  if (rows & 2) {
    // Relative, so that the row closes up when fatigue is not shown: y + 103 for rows = 2, y + 124
    // for rows = 3. The returned height follows, from 106 without extra rows to 148 with both.
    row_y += 21;
    row("Erdbeben", 5, 9);
  }
  return (row_y - y + 24) | (last << 16);
}
