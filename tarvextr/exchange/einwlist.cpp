#include "tarvextr/exchange/einwlist.h"

#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/vukmsg.h"
#include "tarvextr/actions/loadcase.h"

namespace {

constexpr int kEinwlistTextRoom = 29;

bool Einwlist_Imperf_Action(const Einwirkung* a) { return a && (a->flags & kEinwirkungFlagImperfektion); }

bool Einwlist_Passes(bool imperfection, int flags) {
  if ((flags & kListNoImperfections) && imperfection) return false;
  if ((flags & kListOnlyImperfections) && !imperfection) return false;
  return true;
}

bool Action_Passes(const Einwirkung* a, int flags) { return a && Einwlist_Passes(Einwlist_Imperf_Action(a), flags); }
bool Case_Passes(const Lastfall* lc, int flags) { return lc && Einwlist_Passes(Is_Imperfektion_Lastfall(lc), flags); }

std::string Einwlist_Text(int number, const char* name, int flags) {
  std::string text;
  const std::string n = name ? name : "";
  if ((flags & kListNumbers) && (flags & kListNames)) text = std::to_string(number) + ": " + n;
  else if (flags & kListNumbers) text = std::to_string(number);
  else if (flags & kListNames) text = n;
  else text = "?????";
  if (static_cast<int>(text.size()) > kEinwlistTextRoom) text.resize(kEinwlistTextRoom);
  return text;
}

}  // namespace

std::string Einwirkung_List_Text(const Einwirkung* action, int flags) {
  if (!action) return "?????";
  if (Einwlist_Imperf_Action(action)) return action->head.name ? Einwlist_Text(0, action->head.name, kListNames) : "?????";
  return Einwlist_Text(action->head.number, action->head.name, flags);
}

std::string Lastfall_List_Text(const Lastfall* lc, int flags) {
  if (!lc) return "?????";
  const int number = Is_Imperfektion_Lastfall(lc) ? lc->head.number - kImperfektionBase : lc->head.number;
  return Einwlist_Text(number, lc->head.name, flags);
}

int Fill_Einwirkung_List(int control, const Einwirkungen* container, const Einwirkung* selected, int flags) {
  Truncate_Stringlist_of_PS(control, 0, 0);
  for (int i = 0; i < Count_Einwirkungen(container); ++i) {
    const Einwirkung* a = Get_Einwirkung(container, i);
    if (!a) {
      Fill_Stringlist_of_PS(control, RED_CI, "?????");
      continue;
    }
    if (!Action_Passes(a, flags)) continue;
    Fill_Stringlist_of_PS(control, Count_Lastfaelle_Of_Einwirkung(a) > 0 ? BLACK_CI : RED_CI,
                          Einwirkung_List_Text(a, flags).c_str());
  }
  return Index_Of_Einwirkung_In_List(container, selected, flags);
}

int Index_Of_Einwirkung_In_List(const Einwirkungen* container, const Einwirkung* action, int flags) {
  if (!Action_Passes(action, flags)) return 0;
  const int index = Index_Of_Einwirkung(container, action);
  return index >= 0 ? index : 0;
}

Einwirkung* Einwirkung_At_List_Position(int position, const Einwirkungen* container, int flags) {
  int k = 0;
  for (int i = 0; i < Count_Einwirkungen(container); ++i) {
    Einwirkung* a = Get_Einwirkung(container, i);
    if (!Action_Passes(a, flags)) continue;
    if (k++ == position) return a;
  }
  return nullptr;
}

int Fill_Lastfall_List(int control, const Einwirkung* action, const Lastfall* selected, int flags) {
  Truncate_Stringlist_of_PS(control, 0, 0);
  for (int i = 0; i < Count_Lastfaelle_Of_Einwirkung(action); ++i) {
    const Lastfall* lc = Get_Lastfall(action, i);
    if (!lc) {
      Fill_Stringlist_of_PS(control, RED_CI, "?????");
      continue;
    }
    if (Case_Passes(lc, flags)) Fill_Stringlist_of_PS(control, BLACK_CI, Lastfall_List_Text(lc, flags).c_str());
  }
  return Index_Of_Lastfall_In_List(action, selected, flags);
}

int Index_Of_Lastfall_In_List(const Einwirkung* action, const Lastfall* load_case, int flags) {
  if (!Case_Passes(load_case, flags)) return 0;
  const int index = Index_Of_Lastfall(action, load_case);
  return index >= 0 ? index : 0;
}

Lastfall* Lastfall_At_List_Position(int position, const Einwirkung* action, int flags) {
  int k = 0;
  for (int i = 0; i < Count_Lastfaelle_Of_Einwirkung(action); ++i) {
    Lastfall* lc = Get_Lastfall(action, i);
    if (!Case_Passes(lc, flags)) continue;
    if (k++ == position) return lc;
  }
  return nullptr;
}

int Confirm_Lastfall_Selection(const Einwirkung* action, const Lastfall* load_case) {
  if (action && load_case) return 1;
  Init_Message();
  Set_Message_Symbol(1, 0, 0, 0);
  Fill_Message("      Unzulässiger Lastfall!");
  Fill_Message("      Eingabe fortsetzen?");
  return Answer_is_Yes(1) ? -1 : 0;
}

int Lastfall_Ordner_Category(const Lastfall* load_case) {
  if (!load_case || !load_case->folder) return -1;
  const Lastfallordner* f = load_case->folder;
  return f->subtype + (f->head.type == kOrdnerBruecke ? 101 : 0);
}
