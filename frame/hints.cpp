#include "frame/hints.h"

#include <string>

#include "itools/message.h"
#include "itools/typdata.h"
#include "platform/canvas.h"
#include "platform/vukstate.h"
#include "tarvextr/loadnchw.h"
#include "tarvextr/tarvctx.h"
#include "vuklib/hintspage.h"
#include "vuklib/msgwindow.h"

namespace {

Program_Hints_Record g_hints;
const int kRegistered = Register_State_Reset([] { g_hints = Program_Hints_Record{}; });

// The block version since which each switch is stored (6 in every block).
constexpr double kSince[kProgramHintCount] = {1.5, 1.6, 1.8, 2.5, 1.3, 1.4, 0.0, 1.1, 1.2,
                                              1.2, 1.7, 2.0, 2.1, 2.3, 1.9, 2.2, 2.4, 2.4};

void Ensure_Colours() {
  if (!g_hints.hint_colour && !g_hints.error_colour) {
    g_hints.hint_colour = Nearest_Color_Index(255, 255, 120);
    g_hints.error_colour = Nearest_Color_Index(255, 100, 100);
  }
}

// An object's name as the windows show it: trailing blanks off, at most 99
// characters.
std::string Shown_Name(const VUKParam& head) {
  std::string name = head.name ? head.name : "";
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name.substr(0, 99);
}

// The first number two items of the list share, in list order of the pairs.
// The items are headed by their VUKParam.
bool First_Duplicate(const PtrArr& list, int* number) {
  for (int i = 0; i < list.count; ++i)
    for (int j = i + 1; j < list.count; ++j) {
      const auto* a = static_cast<const VUKParam*>(list.items[i]);
      const auto* b = static_cast<const VUKParam*>(list.items[j]);
      if (a && b && a->number == b->number) {
        *number = a->number;
        return true;
      }
    }
  return false;
}

// Showing a list in the window makes the window the message channel; the
// caller's channel is put back.
void Show_Error_Window(const char* title) {
  Ensure_Colours();
  const int channel = Get_Message_Channel();
  Set_Message_Colour(g_hints.error_colour);
  Set_Message_List_Title(Current_Message_List(), title);
  Show_Message_List(4);
  Close_Message_List(Current_Message_List());
  Set_Message_Channel(channel);
}

}  // namespace

Program_Hints_Record& Program_Hints() {
  (void)kRegistered;
  return g_hints;
}

void Init_Program_Hints() {
  g_hints.hint_colour = g_hints.error_colour = 0;
  Ensure_Colours();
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

int Check_Duplicate_Numbers() {
  Nachweise* tree = Current_Nachweise();
  if (!tree) return 0;
  int found = 0;
  for (int i = 0; i < tree->items.count; ++i) {
    const auto* v = static_cast<const Nachweis*>(tree->items.items[i]);
    if (!v) continue;
    int number = 0;
    if (!First_Duplicate(v->sets, &number) && !First_Duplicate(v->collectives, &number) &&
        !First_Duplicate(v->groups, &number))
      continue;
    found = 1;
    if (number <= 0) continue;
    if (Open_Message_List() < 0) continue;
    Collect_Message("Im Nachweis \316b%s\316r ist die Nummer \316b%d\316r mehr als einmal vergeben!",
                    Shown_Name(v->head).c_str(), number);
    Collect_Message("(d.h., daß mehr als eine Extremierung, Lastkollketiv oder eine Generierungsvorschrift mit "
                    "dieser Nummer vorhanden ist)");
    Collect_Message(" ");
    Collect_Message("Bitte vergeben Sie die Nummern eindeutig.");
    Show_Error_Window("Doppelte Nummer im Nachweis");
  }
  return found;
}

int Check_Duplicate_Nachweis_Numbers() {
  Nachweise* tree = Current_Nachweise();
  if (!tree) return 0;
  int found = 0, number = 0;
  for (int i = 0; i < tree->items.count; ++i)
    for (int j = i + 1; j < tree->items.count; ++j) {
      const auto* a = static_cast<const Nachweis*>(tree->items.items[i]);
      const auto* b = static_cast<const Nachweis*>(tree->items.items[j]);
      if (a && b && a->head.number == b->head.number) {
        found = 1;
        number = a->head.number;
      }
    }
  if (!found || number <= 0 || Open_Message_List() < 0) return found;
  Collect_Message("Im Nachweisnummer \316b%d\316r mehr als einmal vergeben!", number);
  Collect_Message(" ");
  Collect_Message("Bitte vergeben Sie die Nachweisnummern eindeutig.");
  Show_Error_Window("Nachweisnummer mehrfach vergeben");
  return found;
}

void Hints_Tab_Page(int area, int width) {
  Program_Hints_Page_Of(area, g_hints.switches, kProgramHintCount, &g_hints.reactivate, "kein", width);
}
