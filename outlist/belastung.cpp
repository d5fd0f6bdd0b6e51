/*
 * Writes the loading structure as text commands to a FILE: an optional table of group names, the
 * head of the graphic, then one row per action, folder, load case and imperfection. Below each
 * action the folders come first, recursively, and the load cases after them; Last_Child relies on
 * that order to decide where a tree line ends. The lines that pass through rows of deeper levels
 * are kept in g_belastung.slots, a stack which the chapter starts afresh for each action and a
 * folder extends while its sub-folders are written.
 */
#include "outlist/belastung.h"

#include <string>
#include <vector>

#include "einwedit/einwmodel.h"
#include "einwedit/einwset.h"
#include "platform/olilayout.h"
#include "platform/vukstate.h"
#include "tarvextr/exchange/einwgraf.h"

namespace {

// Counts the action's own line as well, so 28 nested folders can still add theirs; deeper ones are
// written without a continuing line.
constexpr int kMostSlots = 29;

struct Belastung_State {
  int legend = 0;
  std::vector<int> slots;  // x of the lines that continue through the rows
  std::string category;
  void Reset() { *this = Belastung_State{}; }
};
Belastung_State g_belastung;
const int kBelastungRegistered = Register_State_Reset([] { g_belastung.Reset(); });

const char* const kVariableTexts[11] = {
    "veränderliche Nutzlasten in Wohn-, Büroräumen",
    "veränderliche Nutzlasten in Versammlungs-, Verkaufsräumen",
    "veränderliche Nutzlasten in Lagerräumen",
    "veränderliche Verkehrslasten - Fahrzeuge bis 30 kN",
    "veränderliche Verkehrslasten - Fahrzeuge bis 160 kN",
    "veränderliche Dachlasten",
    "veränderliche Schneelasten",
    "veränderliche Windlasten",
    "veränderliche Temperaturlasten",
    "veränderliche Baugrundsetzungen",
    "sonstige veränderliche Einwirkungen",
};

// Null means that there is no text for the combination; the caller turns it into question marks.
// kind counts from 1, so kind 8 picks index 7, the wind text, and kind_ok guards the index.
const char* Category_Of(int standard, int type, int kind) {
  const char* const staendig = "ständige Lasten";
  const char* const veraenderlich = "veränderliche Lasten";
  const char* const sonder = "Sonderlast für außergewöhnliche Bemessungssituation";
  const bool kind_ok = kind >= 1 && kind <= 11;
  switch (standard) {
    case 0:
      switch (type) {
        case 1: return staendig;
        case 2: return kind_ok ? kVariableTexts[kind - 1] : nullptr;
        case 3: return "Flüssigkeitsdruck/Maschinenlasten (\300=1.35)";
        case 4:
          if (kind == 9) return "Zwang aus Temperatur";
          if (kind == 10) return "Zwang aus Baugrundsetzungen";
          if (kind == 11) return "Zwang aus sonstigen Einwirkungen";
          return nullptr;
        case 5: return "Vorspannung";
        case 6: return sonder;
        case 7: return "Erdbebenlast";
        default: return nullptr;
      }
    case 1:
      if (type == 1) return staendig;
      if (type >= 2 && type <= 5) {
        // Kinds with no text of their own here share the last one: kind 9 gives index 10, while
        // kind 0 or 12 gives null.
        if (kind == 1 || kind == 2 || kind == 3 || kind == 7 || kind == 8) return kVariableTexts[kind - 1];
        return kind_ok ? kVariableTexts[10] : nullptr;
      }
      return type == 6 ? sonder : nullptr;
    case 2:
      if (type == 1) return "ständige Lasten)";
      if (type >= 2 && type <= 5) return veraenderlich;
      return type == 6 ? sonder : nullptr;
    case 3:
      if (type == 1) return staendig;
      if (type == 4) return "Zwangslasten";
      return type == 2 || type == 3 || type == 5 || type == 6 ? veraenderlich : nullptr;
    case 4:
      if (type == 1) return staendig;
      return type >= 2 && type <= 6 ? veraenderlich : nullptr;
    default:
      return nullptr;
  }
}

// A null name becomes an empty text. Blanks go from the end only; leading ones stay.
std::string Trimmed(const char* name) {
  std::string text = name ? name : "";
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The superposition text of the objects inside a folder (none: additive).
std::string Mode_Text(const Einwirk_Model_Ordner* folder) {
  if (!folder) return "additiv";
  switch (folder->kind) {
    case 0: return "allgemein additiv";
    case 1: return "allgemein alternativ";
    case 2: return Bridge_Group_Text(folder);
    case 999: return "additiv (abschnittsweise aufzuteilen)";
    default: return "?????";
  }
}

std::string Load_Case_Mode_Text(const Einwirk_Model_Lastfall* lc) {
  switch (lc->kind) {
    case 1: return "additiv";
    // Groups count from 1: group 1 gives A, group 10 gives J.
    case 2: return std::string("alternativ in Gruppe ") + static_cast<char>('A' - 1 + lc->group);
    case 999: return "additiv (abschnittsweise aufzuteilen)";
    default: return "?????";
  }
}

// 0 marks a line that has ended. It cannot be mistaken for a position, as the chapter's leftmost
// line stands at 25.
void Slot_Lines(FILE* file) {
  for (int p : g_belastung.slots)
    if (p != 0) std::fprintf(file, " 1 %d 0 %d 58\n", p, p);
}

// x is the position of the parent's line. For the last child it stops at 30, the height of the
// horizontal branch; otherwise it runs the full 0 to 58 and meets the next row.
void Connector(FILE* file, int x, bool last) {
  if (last)
    std::fprintf(file, " 1 %d 30 %d 58\n", x, x);
  else
    std::fprintf(file, " 1 %d  0 %d 58\n", x, x);
}

// The last child of a folder, or of an action when folder is null: the last
// sub-folder, or the last load case when there are load cases.
const void* Last_Child(const Einwirk_Model_Einwirkung* action, const Einwirk_Model_Ordner* folder) {
  const Einwirk_Model* m = Get_Einwirk_Model();
  const void* last = nullptr;
  // Sub-folders may carry the action too, so the test for a parent keeps nested ones out of the
  // action's direct children.
  for (const Einwirk_Model_Ordner* o : m->folders)
    if (folder ? o->parent == folder : (o->action == action && !o->parent)) last = o;
  const void* last_case = nullptr;
  for (const Einwirk_Model_Lastfall* lc : m->load_cases)
    if (folder ? lc->folder == folder : (lc->action == action && !lc->folder)) last_case = lc;
  // Load cases are written after the folders, so one of them, if present, closes the tree line.
  // Callers use the result just to compare addresses.
  return last_case ? last_case : last;
}

void Write_Group_Names(FILE* file) {
  const Einwirk_Model* m = Get_Einwirk_Model();
  bool open = false;
  for (int g = 0; g < kModelGroups; ++g) {
    // The stored name is "A: " and the name.
    const char* stored = m->group_names[g];
    // The length test keeps stored + 3 inside the string: "C: Schnee" gives Schnee, while "C: "
    // and anything shorter give nothing. The printed letter comes from the index, not from the
    // stored text.
    const std::string name = Trimmed(std::string(stored).size() > 3 ? stored + 3 : "");
    if (name.empty()) continue;
    // The table head waits for the first name, so a model without names gets neither head nor end
    // mark.
    if (!open) {
      std::fprintf(file, "#SHOWTABLE\n 0 1 0\n Bezeichnungen der alternativen Gruppen\n 1 0 -1 -1 1\n 7\n"
                         " Gruppe  Bezeichnung\n");
      open = true;
    }
    std::fprintf(file, "    %c    %s\n", 'A' + g, name.c_str());
  }
  if (open) std::fprintf(file, "#END_OF_TEXT\n");
}

void Write_Head(FILE* file) {
  if (g_belastung.legend) {
    OLI_reserveSpaceCM(file, 6.0f);
    std::fprintf(file, "#STRIPEGRAFIC\n0 0 3\n");
    std::fprintf(file, " Auf der linken Seite sind die Beziehungen der Einwirkungen, Lastfallordner und Lastfälle "
                       "zueinander in einer Baumstruktur dargestellt. Auf der\n");
    std::fprintf(file, " rechten Seite sind die überlagerungsspezifischen Eigenschaften den links stehenden Objekten "
                       "zugeordnet angegeben. Ein Lastfallordner entspricht\n");
    std::fprintf(file, " überlagerungstechnisch einer Extremierung der in ihm definierten Objekte und kann seinerseits "
                       "wiederum additiv oder alternativ überlagert werden.\n");
    std::fprintf(file, "0 0 0\n-2\n0 2000 0 85\n7 4\n 2 0 46 «verwendete Symbole:»\n");
    std::fprintf(file, "27 440 89 %%FONT%%\\EINWIRKUNG.OCM\n 2 530 46 «Einwirkung»\n");
    std::fprintf(file, "27 800 89 %%FONT%%\\LCSEFOLDER.OCM\n 2 890 46 «Lastfallordner»\n");
    std::fprintf(file, "27 1190 89 %%FONT%%\\LOADCASE.OCM\n 2 1280 46 «Lastfall»\n");
    std::fprintf(file, "27 1500 89 %%FONT%%\\IMPRFOLDER.OCM\n 2 1600 46 «Imperfektionsfälle»\n");
    std::fprintf(file, " 1 0 15 2000 15\n");
  } else {
    std::fprintf(file, "#STRIPEGRAFIC\n0 0 0\n0 0 0\n-2\n0 2000 0 1\n");
  }
  std::fprintf(file, "0\n");
}

}  // namespace

void Set_Belastung_Legend(int on) {
  (void)kBelastungRegistered;
  g_belastung.legend = on;
}

const char* Get_Einwirkung_Kategorie_Text(int type, int kind) {
  (void)kBelastungRegistered;
  const int standard = Code_View();
  if (standard < 0 || standard > 4) {
    g_belastung.category.clear();
  } else {
    const char* text = Category_Of(standard, type, kind);
    g_belastung.category = text ? text : "????????";
  }
  return g_belastung.category.c_str();
}

// Writes the folder's own row, then its sub-folders 45 further right, then its load cases. The row
// shows the parent's mode, since that is how the folder itself is superposed; its own mode appears
// at its children. The slots must hold the outer lines on entry and have the same length again on
// return. For x = 45 the connector stands at 25, the text at 135 and the children's line at 70.
void Write_Lastfallordner_Tree(FILE* file, const Einwirk_Model_Ordner* folder, int x, int last) {
  if (!file || !folder) return;
  const Einwirk_Model* m = Get_Einwirk_Model();
  const void* last_child = Last_Child(nullptr, folder);
  const std::string name = Trimmed(folder->name);
  const std::string parent_text = Mode_Text(folder->parent);
  std::fprintf(file, "58 58\n27 %d 53 %%FONT%%\\LCSEFOLDER.OCM\n7 4\n", x);
  std::fprintf(file, " 2 %d 16 «%s»\n 2 %d 16 «%s»\n", x + 90, name.c_str(), x + 91, name.c_str());
  std::fprintf(file, " 2 900 16 «%s»\n 2 901 16 «%s»\n", parent_text.c_str(), parent_text.c_str());
  Slot_Lines(file);
  Connector(file, x - 20, last != 0);
  std::fprintf(file, " 1 %d 30 %d 30\n0\n", x - 20, x);

  std::vector<int>& slots = g_belastung.slots;
  const bool pushed = static_cast<int>(slots.size()) < kMostSlots;
  // An index rather than a pointer, because push_back in deeper calls may move the elements.
  const size_t mine = slots.size();
  if (pushed) slots.push_back(x + 25);
  for (const Einwirk_Model_Ordner* sub : m->folders) {
    if (sub->parent != folder) continue;
    // Cleared before the call, so that neither the last sub-folder's row nor anything below it
    // shows this folder's line running on; the sub-folder still draws its own half connector.
    if (sub == last_child && pushed) slots[mine] = 0;
    Write_Lastfallordner_Tree(file, sub, x + 45, sub == last_child);
  }
  // Removed before the load cases: their connector draws the line at x + 25, and a slot left there
  // would carry it past the last case.
  if (pushed) slots.pop_back();

  const std::string own = Mode_Text(folder);
  for (const Einwirk_Model_Lastfall* lc : m->load_cases) {
    if (lc->folder != folder) continue;
    std::fprintf(file, "58 58\n27 %d 53 %%FONT%%\\LOADCASE.OCM\n7 4\n", x + 45);
    std::fprintf(file, " 2 %d 16 «%d: %s»\n", x + 135, lc->number, Trimmed(lc->name).c_str());
    std::fprintf(file, " 2 900 16 «%s»\n", own.c_str());
    Slot_Lines(file);
    Connector(file, x + 25, lc == last_child);
    std::fprintf(file, " 1 %d 30 %d 30\n0\n", x + 25, x + 45);
  }
}

void Write_Struktur_Der_Belastung(FILE* file) {
  if (!file) return;
  const Einwirk_Model* m = Get_Einwirk_Model();
  std::fprintf(file, "\n#CONTENTS\n Struktur der Belastung\n");
  Write_Group_Names(file);
  Write_Head(file);
  for (const Einwirk_Model_Einwirkung* a : m->actions) {
    const void* last_child = Last_Child(a, nullptr);
    const std::string name = Trimmed(a->name);
    const std::string category = Get_Einwirkung_Kategorie_Text(a->action_class, a->subclass);
    std::fprintf(file, "65 260\n27 0 59 %%FONT%%\\EINWIRKUNG.OCM\n7 4\n");
    std::fprintf(file, " 2 90 16 «%d: %s»\n 2 92 16 «%d: %s»\n", a->number, name.c_str(), a->number, name.c_str());
    std::fprintf(file, " 2 900 16 «%s»\n 2 902 16 «%s»\n0\n", category.c_str(), category.c_str());
    // One slot at 25, the column of the action's line; the direct children's symbols stand 20
    // further right, at 45. Assigning also drops whatever the previous action left.
    g_belastung.slots.assign(1, 25);
    for (const Einwirk_Model_Ordner* o : m->folders) {
      if (o->action != a || o->parent) continue;
      // Happens just when the action has no direct load case, since Last_Child prefers those.
      if (o == last_child) g_belastung.slots[0] = 0;
      Write_Lastfallordner_Tree(file, o, 45, o == last_child);
    }
    for (const Einwirk_Model_Lastfall* lc : m->load_cases) {
      if (lc->action != a || lc->folder) continue;
      std::fprintf(file, "58 58\n27 45 53 %%FONT%%\\LOADCASE.OCM\n7 4\n");
      std::fprintf(file, " 2 135 16 «%d: %s»\n", lc->number, Trimmed(lc->name).c_str());
      // A case directly under an action shows its own mode; one inside a folder shows the
      // folder's.
      std::fprintf(file, "2 900 16 «%s»\n", Load_Case_Mode_Text(lc).c_str());
      std::fprintf(file, lc == last_child ? " 1 25 30 25 58\n" : " 1 25  0 25 58\n");
      std::fprintf(file, " 1 25 30 45 30\n0\n");
    }
  }
  for (const Einwirk_Model_Lastfall* lc : m->load_cases) {
    // Cases without action have no parent row, so they stand at the left edge without a connector.
    if (lc->action) continue;
    std::fprintf(file, "58 58\n27 0 53 %%FONT%%\\LOADCASE.OCM\n7 4\n");
    std::fprintf(file, " 2 90 16 «%d: %s»\n", lc->number, Trimmed(lc->name).c_str());
    std::fprintf(file, "2 900 16 «bleibt bei den Nachweisen unberücksichtigt»\n0\n");
  }
  if (!m->imperfections.empty()) {
    std::fprintf(file, "58 58\n27 0 53 %%FONT%%\\IMPRFOLDER.OCM\n7 4\n");
    std::fprintf(file, " 2 90 16 «Imperfektionsfälle»\n 2 92 16 «Imperfektionsfälle»\n0\n");
    for (size_t i = 0; i < m->imperfections.size(); ++i) {
      const Einwirk_Model_Imperfektion* imp = m->imperfections[i];
      std::fprintf(file, "58 58\n27 45 53 %%FONT%%\\IMPERFEKTION.OCM\n7 4\n");
      std::fprintf(file, " 2 135 16 «%d: %s»\n", imp->number, Trimmed(imp->name).c_str());
      // The imperfections hang directly below one heading row, so the last index alone decides
      // where the line ends.
      std::fprintf(file, i + 1 == m->imperfections.size() ? " 1 25 30 25 58\n" : " 1 25  0 25 58\n");
      std::fprintf(file, " 1 25 30 45 30\n0\n");
    }
  }
}
