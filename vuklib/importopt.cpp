#include "vuklib/importopt.h"

#include <cstring>

#include "itools/typdata.h"
#include "platform/vukstate.h"

namespace {

struct ImportState {
  char text[kImportTextLen + 1] = {};
  int options[kImportOptionen] = {};
  bool has_source = false;
  Import_Quelle source = {};
  void Reset() { *this = ImportState{}; }
};
ImportState g_importopt_state;
const int kImportoptRegistered = Register_State_Reset([] { g_importopt_state.Reset(); });

}  // namespace

const char* Get_Import_Text() { return g_importopt_state.text; }

void Set_Import_Text(const char* text) {
  (void)kImportoptRegistered;
  std::memset(g_importopt_state.text, 0, sizeof g_importopt_state.text);
  if (text) std::strncpy(g_importopt_state.text, text, kImportTextLen);
}

int* Get_Import_Optionen() { return g_importopt_state.options; }

const Import_Quelle* Get_Import_Quelle() { return g_importopt_state.has_source ? &g_importopt_state.source : nullptr; }

void Set_Import_Quelle(const Import_Quelle* source) {
  g_importopt_state.has_source = source != nullptr;
  g_importopt_state.source = source ? *source : Import_Quelle{};
  for (auto& t : g_importopt_state.source.texts) t[kImportQuelleTextLen] = '\0';
}

int Write_Import_Optionen() {
  if (Write_Structure_Version(kImportBlockVersion)) return 1;
  for (int v : g_importopt_state.options)
    if (Write_Typed_Field(&v, 'i')) return 1;
  return End_Write_Line();
}

int Read_Import_Optionen() {
  int result = 1;
  if (Begin_Read_Structure(kImportBlockVersion) == 0) {
    int values[kImportOptionen];
    int i = 0;
    for (; i < kImportOptionen; ++i)
      if (Read_Typed_Field(&values[i], 'i', 0.0, 0.0)) break;
    if (i == kImportOptionen) {
      std::memcpy(g_importopt_state.options, values, sizeof values);
      result = 0;
    }
  }
  End_Read_Structure();
  return result;
}

int Write_Import_Quelle() {
  if (Write_Structure_Version(kImportBlockVersion)) return 1;
  int present = g_importopt_state.has_source ? 1 : 0;
  if (Write_Typed_Field(&present, 'i')) return 1;
  if (present) {
    for (int v : g_importopt_state.source.values)
      if (Write_Typed_Field(&v, 'i')) return 1;
    for (const auto& t : g_importopt_state.source.texts)
      if (Write_Typed_Field(t, 't')) return 1;
  }
  return End_Write_Line();
}

int Read_Import_Quelle() {
  int result = 1;
  if (Begin_Read_Structure(kImportBlockVersion) == 0) {
    int present = 0;
    if (Read_Typed_Field(&present, 'i', 0.0, 0.0) == 0) {
      if (!present) {
        Set_Import_Quelle(nullptr);
        result = 0;
      } else {
        Import_Quelle source = {};
        bool ok = true;
        for (int& v : source.values) ok = ok && Read_Typed_Field(&v, 'i', 0.0, 0.0) == 0;
        char word[kTypedTextSize];
        for (auto& t : source.texts) {
          ok = ok && Read_Typed_Field(word, 't', 0.0, 0.0) == 0;
          if (ok) std::strncpy(t, word, kImportQuelleTextLen);
        }
        if (ok) {
          Set_Import_Quelle(&source);
          result = 0;
        }
      }
    }
  }
  End_Read_Structure();
  return result;
}
