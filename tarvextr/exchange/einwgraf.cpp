/*
 * Writes the load model as text commands for a strip drawing: actions, folders and load cases
 * become tree rows with icons on the left and their combination rules on the right.
 * Write_Einwirk_Tree_Graphic and Write_Belastungsstruktur walk the model, write the action rows
 * and pass top-level folders to the recursive Einwgraf_Ordner_Rows. Both must seed the shared line
 * stack for an action before its folder rows, because a row redraws the vertical lines that pass
 * through it. The same state holds the buffers behind the returned class and bridge texts.
 * Separately, a host can size a table of name pointers, then fill and read it.
 */
#include "tarvextr/exchange/einwgraf.h"

#include <cstring>
#include <string>
#include <vector>

#include "einwedit/einwmodel.h"
#include "einwedit/einwset.h"
#include "einwedit/einwsheet.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"

namespace {

// Shared by all functions here, so the writers cannot be nested or run in parallel. The two
// strings back the pointers that Einwirkung_Class_Text and Bridge_Group_Text return.
struct Einwgraf_State {
  std::string class_text = "????????";
  std::string bridge_text;
  std::vector<int> stack;  // x of the vertical lines that pass a row
  std::vector<const char*> names;  // a host's table of name references
  int names_filled = 0;
  // Assigning a fresh object also restores the question marks in class_text and empties the name
  // table; pointers handed out earlier must not be used afterwards.
  void Reset() { *this = Einwgraf_State{}; }
};
Einwgraf_State g_einwgraf;
const int kEinwgrafRegistered = Register_State_Reset([] { g_einwgraf.Reset(); });

// Einwgraf_Ordner_Rows adds 1 to this, so the tree graphic's stack holds up to 499 entries.
constexpr int kEinwgrafStackRoom = 498;
// The description's stack of vertical-line positions takes 29 entries.
constexpr int kEinwgrafDescriptionRoom = 29;

// Indexed by subclass - 1, so the order is fixed: subclass 7 gives kVariable[6], the snow loads.
// The last entry also serves as the catch-all in view 1.
const char* const kVariable[11] = {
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

// Indexed directly by a folder's subtype, 0 to 26. Inserting an entry would shift the text of
// every later subtype.
const char* const kBridge[27] = {
    "Eigengewicht G1",
    "Eigengewicht G2",
    "Eigengewicht G3",
    "horizontaler Erddruck",
    "Vorspannung mit sofortigem Verbund",
    "Vorspannung mit nachträgl. Verbund",
    "wahrscheinliche Stützensenkung",
    "mögliche Stützensenkung",
    "Lagerwechsel",
    "alt. gleichmäßige Temperatur",
    "alt. ungleichmäßige Temperatur",
    "alternative Windlast",
    "Restflächenlast (p=2.5 kN/m2)",
    "Gehwegflächenlast (p=5.0 kN/m2)",
    "alternative Spur",
    "Hauptspur",
    "Flächenüberlast einer Hauptspur",
    "Tandem-Stellung einer Hauptspur",
    "alternative Erdbebenlast",
    "alternative Sonderlast",
    "Fahrzeug LM3",
    "alternative Eisenbahnlasttypen",
    "alternative UIC71-Stellungen",
    "alternative SW/0-Stellungen",
    "alternative SW/2-Stellungen",
    "verbundlose Vorspannung",
    "externe Vorspannung",
};

// Returns nullptr for a combination the view does not know; the caller turns that into question
// marks. The subclass matters only in view 0 (classes 2 and 4) and view 1 (classes 2 to 5).
const char* Class_Text_Of(int view, int cls, int sub) {
  const char* kStaendig = "ständige Lasten";
  const char* kVeraenderlich = "veränderliche Lasten";
  const char* kSonder = "Sonderlast für außergewöhnliche Bemessungssituation";
  const bool sub_ok = sub >= 1 && sub <= 11;
  switch (view) {
    case 0:
      switch (cls) {
        case 1: return kStaendig;
        case 2: return sub_ok ? kVariable[sub - 1] : nullptr;
        case 3: return "Flüssigkeitsdruck/Maschinenlasten (└=1.35)";
        case 4:
          if (sub == 9) return "Zwang aus Temperatur";
          if (sub == 10) return "Zwang aus Baugrundsetzungen";
          if (sub == 11) return "Zwang aus sonstigen Einwirkunge)";
          return nullptr;
        case 5: return "Vorspannung";
        case 6: return kSonder;
        case 7: return "Erdbebenlast";
        default: return nullptr;
      }
    case 1:
      if (cls == 1) return kStaendig;
      if (cls >= 2 && cls <= 5) {
        // These five subclasses keep their own text; the other valid ones share the catch-all.
        // Subclass 8 gives the wind loads, subclass 4 gives kVariable[10], and subclass 0 or 12
        // gives nullptr.
        if (sub == 1 || sub == 2 || sub == 3 || sub == 7 || sub == 8) return kVariable[sub - 1];
        return sub_ok ? kVariable[10] : nullptr;
      }
      return cls == 6 ? kSonder : nullptr;
    case 2:
      if (cls == 1) return "ständige Lasten)";
      if (cls >= 2 && cls <= 5) return kVeraenderlich;
      return cls == 6 ? kSonder : nullptr;
    case 3:
      if (cls == 1) return kStaendig;
      if (cls == 4) return "Zwangslasten";
      return cls == 2 || cls == 3 || cls == 5 || cls == 6 ? kVeraenderlich : nullptr;
    case 4:
      if (cls == 1) return kStaendig;
      return cls >= 2 && cls <= 6 ? kVeraenderlich : nullptr;
    default:
      return nullptr;
  }
}

// Drops trailing blanks only; leading ones stay. A null name becomes an empty text, so the result
// can go straight to %s.
std::string Einwgraf_Trimmed(const char* name) {
  std::string text = name ? name : "";
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The right-hand text of an object inside a folder of that kind (the
// description takes the bridge types' texts of the folder panel).
std::string Kind_Text(const Einwirk_Model_Ordner* folder, bool description = false) {
  // No folder means the object hangs directly below the action. The result is a std::string, so it
  // stays valid when Bridge_Group_Text overwrites its buffer for the next folder.
  if (!folder) return "additiv";
  switch (folder->kind) {
    case 0: return "allgemein additiv";
    case 1: return "allgemein alternativ";
    case 2: return description ? Brueckenbau_Kind_Text(folder) : Bridge_Group_Text(folder);
    case 999: return "additiv (abschnittsweise aufzuteilen)";
    default: return "?????";
  }
}

// The counterpart of Kind_Text for a load case directly below an action, where the load case's own
// kind decides instead of a folder's.
std::string Direct_Text(const Einwirk_Model_Lastfall* lc) {
  switch (lc->kind) {
    case 1: return "additiv";
    // Groups count from 1: group 1 gives 'A', group 3 gives 'C'.
    case 2: return std::string("alternativ in Gruppe ") + static_cast<char>('A' + lc->group - 1);
    case 999: return "additiv (abschnittsweise aufzuteilen)";
    default: return "?????";
  }
}

// Draws the full-height line of each level still open in the current 58-high row. An entry of 0
// marks a level whose last child has been reached; it keeps its place in the stack but draws
// nothing.
void Stack_Lines(FILE* f) {
  for (int s : g_einwgraf.stack)
    if (s != 0) Vuk_Fprintf(f, " 1 %d 0 %d 58\n", s, s);
}

// Draws the vertical part of a row's own branch. The last child's line covers only 30 to 58,
// joining the row above and stopping at the horizontal branch at 30; other children get the full
// height so that the line runs on to the next sibling.
void Ends_Line(FILE* f, int x, bool last) {
  if (last) Vuk_Fprintf(f, " 1 %d 30 %d 58\n", x, x);
  else Vuk_Fprintf(f, " 1 %d  0 %d 58\n", x, x);
}

// The filter answers 0 for a load case to be shown, and any other value hides it. Without a filter
// all load cases pass.
bool Passes(const Einwirk_Model_Lastfall* lc, int (*filter)(int)) { return !filter || filter(lc->id) == 0; }

}  // namespace

// The returned pointer refers to a shared buffer that the next call may overwrite, so callers
// needing the text longer must copy it.
const char* Einwirkung_Class_Text(int action_class, int subclass) {
  (void)kEinwgrafRegistered;
  const int view = Code_View();
  // With a view outside 0 to 4 the buffer is left alone, and the call returns the text of the
  // previous one.
  if (view >= 0 && view <= 4) {
    const char* text = Class_Text_Of(view, action_class, subclass);
    g_einwgraf.class_text = text ? text : "????????";
  }
  return g_einwgraf.class_text.c_str();
}

const char* Bridge_Group_Text(const Einwirk_Model_Ordner* folder) {
  // A null folder gets index -1 and so, like a subtype outside 0 to 26, the text with the question
  // marks. The result is valid until the next call.
  const int index = folder ? folder->subtype : -1;
  g_einwgraf.bridge_text = std::string("Brückenbau: ") + (index >= 0 && index < 27 ? kBridge[index] : " ??? ");
  return g_einwgraf.bridge_text.c_str();
}

namespace {

// Writes the folder's row, then its subfolders recursively, then its load cases. On entry the top
// of the stack must be the level this folder hangs on, already set to 0 if the folder is the last
// child; otherwise a line would run on below it. The stack has its old size again on return.
void Einwgraf_Ordner_Rows(FILE* f, const Einwirk_Model_Ordner* folder, int x, int last, bool description) {
  if (!f || !folder) return;
  const Einwirk_Model* m = Get_Einwirk_Model();
  std::vector<const Einwirk_Model_Ordner*> subs;
  for (const Einwirk_Model_Ordner* o : m->folders)
    if (o->parent == folder) subs.push_back(o);
  std::vector<const Einwirk_Model_Lastfall*> cases;
  for (const Einwirk_Model_Lastfall* lc : m->load_cases)
    if (lc->folder == folder) cases.push_back(lc);
  // Load cases are written after the subfolders, so the last load case wins if there is one. A
  // subfolder can be the last child only in a folder without load cases.
  const void* last_child = nullptr;
  if (!subs.empty()) last_child = subs.back();
  if (!cases.empty()) last_child = cases.back();

  const std::string name = Einwgraf_Trimmed(folder->name);
  // The folder's own row tells how it combines within its parent, hence the parent's kind. The
  // kind of this folder is shown on its load cases below.
  const std::string text = Kind_Text(folder->parent, description);
  Vuk_Fprintf(f, "58 58\n27 %d 53 %%FONT%%\\LCSEFOLDER.OCM\n7 4\n", x);
  // Name and text are written twice, one unit apart, which makes folder rows look heavier than
  // load case rows.
  Vuk_Fprintf(f, " 2 %d 16 «%s»\n 2 %d 16 «%s»\n", x + 90, name.c_str(), x + 91, name.c_str());
  Vuk_Fprintf(f, " 2 900 16 «%s»\n 2 901 16 «%s»\n", text.c_str(), text.c_str());
  Stack_Lines(f);
  // This is the x + 25 that the parent pushed. A top folder at x = 45 has its branch at 25 and
  // pushes 70; its subfolder at x = 90 has its branch at 90 - 20 = 70.
  const int b = x - 20;
  Ends_Line(f, b, last != 0);
  Vuk_Fprintf(f, " 1 %d 30 %d 30\n0\n", b, x);

  std::vector<int>& stack = g_einwgraf.stack;
  // At the limit the level is not pushed, so rows nested deeper lack its passing line, while
  // direct children still draw their own branch. In the description, with the action's entry
  // already on the stack, folder levels 1 to 28 are pushed and level 29 is not.
  const bool pushed = static_cast<int>(stack.size()) < (description ? kEinwgrafDescriptionRoom : kEinwgrafStackRoom + 1);
  if (pushed) stack.push_back(x + 25);
  for (const Einwirk_Model_Ordner* sub : subs) {
    // Ends this level's line before the last subfolder is written, so that neither its row nor its
    // contents draw it further down. Without a push the top entry belongs to an outer level and
    // must not be cleared.
    if (sub == last_child && pushed) stack.back() = 0;
    Einwgraf_Ordner_Rows(f, sub, x + 45, sub == last_child, description);
  }
  // Popped before the load cases, because they draw this level's line themselves through
  // Ends_Line; Stack_Lines then adds only the outer levels.
  if (pushed) stack.pop_back();

  const std::string own = Kind_Text(folder, description);
  for (const Einwirk_Model_Lastfall* lc : cases) {
    Vuk_Fprintf(f, "58 58\n27 %d 53 %%FONT%%\\LOADCASE.OCM\n7 4\n", x + 45);
    Vuk_Fprintf(f, " 2 %d 16 «%d: %s»\n", x + 135, lc->number, Einwgraf_Trimmed(lc->name).c_str());
    Vuk_Fprintf(f, " 2 900 16 «%s»\n", own.c_str());
    Stack_Lines(f);
    const int d = x + 25;
    Ends_Line(f, d, lc == last_child);
    Vuk_Fprintf(f, " 1 %d 30 %d 30\n0\n", d, x + 45);
  }
}

}  // namespace

// Relies on the stack prepared by the caller, as does Write_Ordner_Graphic. The two differ in the
// stack limit and in the texts for bridge folders.
void Write_Ordner_Stripe(FILE* f, const Einwirk_Model_Ordner* folder, int x, int last) {
  Einwgraf_Ordner_Rows(f, folder, x, last, false);
}

void Write_Ordner_Graphic(FILE* f, const Einwirk_Model_Ordner* folder, int x, int last) {
  Einwgraf_Ordner_Rows(f, folder, x, last, true);
}

void Write_Einwirk_Tree_Graphic(FILE* f, int flags, int (*filter)(int id)) {
  if (!f) return;
  const Einwirk_Model* m = Get_Einwirk_Model();
  // Selects the class texts of view 0 for the action rows below. The view is not put back on
  // return.
  Set_Code_View(0);
  // Bit 1 of flags suppresses the imperfections, both in the legend and in the rows at the end.
  const bool imperfections = !m->imperfections.empty() && !(flags & 2);
  const bool folders = !m->folders.empty();

  Vuk_Fprintf(f, "#STRIPEGRAFIC\n");
  if (folders) {
    // The 4 agrees with the four text lines that follow, the blank one included, as the 3 does in
    // the other branch. Keep them in step when changing the text.
    Vuk_Fprintf(f, "0 0 4\n \n");
    Vuk_Fprintf(f, " Auf der linken Seite sind die Einwirkungen, Lastfallordner und Lastfälle in einer Baumstruktur "
                   "dargestellt. Auf der rechten\n");
    Vuk_Fprintf(f, " Seite sind deren überlagerungsspezifische Eigenschaften angegeben. Ein Lastfallordner entspricht "
                   "überlagerungstechnisch \n");
    Vuk_Fprintf(f, " einer Extremierung der in ihm definierten Objekte und kann seinerseits wiederum additiv oder "
                   "alternativ überlagert werden.\n");
  } else {
    Vuk_Fprintf(f, "0 0 3\n \n");
    Vuk_Fprintf(f, " Auf der linken Seite sind die Einwirkungen und Lastfälle in einer Baumstruktur dargestellt. Auf "
                   "der rechten Seite\n");
    Vuk_Fprintf(f, " sind deren überlagerungsspezifische Eigenschaften angegeben.\n");
  }
  Vuk_Fprintf(f, "0 0 0\n-2\n0 2000 0 85\n7 4\n");
  Vuk_Fprintf(f, " 2 %d 46 «verwendete Symbole:»\n", 0);
  Vuk_Fprintf(f, "27 %d 89 %%FONT%%\\EINWIRKUNG.OCM\n 2 %d 46 «Einwirkung»\n", 435, 520);
  if (folders) {
    Vuk_Fprintf(f, "27 %d 89 %%FONT%%\\LCSEFOLDER.OCM\n 2 %d 46 «Lastfallordner»\n", 785, 870);
    Vuk_Fprintf(f, "27 %d 89 %%FONT%%\\LOADCASE.OCM\n 2 %d 46 «Lastfall»\n", 1165, 1250);
  } else {
    // Without folders the load case symbol moves up into the place of the folder symbol, at 785.
    Vuk_Fprintf(f, "27 %d 89 %%FONT%%\\LOADCASE.OCM\n 2 %d 46 «Lastfall»\n", 785, 870);
  }
  if (imperfections) {
    const int x = folders ? 1445 : 1065;
    Vuk_Fprintf(f, "27 %d 89 %%FONT%%\\IMPRFOLDER.OCM\n 2 %d 46 «Imperfektionsfälle»\n", x, x + 85);
  }
  // The rule is as long as the legend: without imperfections it ends at 1445 or 1065, just where
  // their symbol would otherwise start.
  Vuk_Fprintf(f, " 1 0 15 %d 15\n0\n", folders ? (imperfections ? 1850 : 1445) : (imperfections ? 1470 : 1065));

  for (const Einwirk_Model_Einwirkung* a : m->actions) {
    // An action gets a row only if at least one of its load cases passes the filter, including
    // those inside folders. An action without load cases is left out.
    bool shown = false;
    for (const Einwirk_Model_Lastfall* lc : m->load_cases)
      if (lc->action == a && Passes(lc, filter)) shown = true;
    if (!shown) continue;
    // Finds the final row directly below the action. Folders are written first, so a direct load
    // case that passes the filter replaces any folder found before; a hidden one must not count,
    // or the line would never be closed.
    const void* last = nullptr;
    for (const Einwirk_Model_Ordner* o : m->folders)
      if (o->action == a && !o->parent) last = o;
    for (const Einwirk_Model_Lastfall* lc : m->load_cases)
      if (lc->action == a && !lc->folder && Passes(lc, filter)) last = lc;

    const std::string name = Einwgraf_Trimmed(a->name);
    // Copied into a string, since the function returns a buffer shared between calls.
    const std::string cls = Einwirkung_Class_Text(a->action_class, a->subclass);
    Vuk_Fprintf(f, "65 260\n27 0 59 %%FONT%%\\EINWIRKUNG.OCM\n7 4\n");
    Vuk_Fprintf(f, " 2 90 16 «%d: %s»\n 2 92 16 «%d: %s»\n", a->number, name.c_str(), a->number, name.c_str());
    Vuk_Fprintf(f, " 2 900 16 «%s»\n 2 902 16 «%s»\n0\n", cls.c_str(), cls.c_str());
    // Starts each action with one open level at x = 25, discarding what the previous action left,
    // possibly a 0.
    g_einwgraf.stack.assign(1, 25);
    for (const Einwirk_Model_Ordner* o : m->folders) {
      if (o->action != a || o->parent) continue;
      // The recursion restores the stack's size, so the back is the action's own entry here.
      // Clearing it keeps the action's line from running down through the contents of its last
      // folder.
      if (o == last) g_einwgraf.stack.back() = 0;
      Write_Ordner_Stripe(f, o, 45, o == last);
    }
    for (const Einwirk_Model_Lastfall* lc : m->load_cases) {
      if (lc->action != a || lc->folder || !Passes(lc, filter)) continue;
      Vuk_Fprintf(f, "58 58\n27 45 53 %%FONT%%\\LOADCASE.OCM\n7 4\n");
      Vuk_Fprintf(f, " 2 135 16 «%d: %s»\n", lc->number, Einwgraf_Trimmed(lc->name).c_str());
      Vuk_Fprintf(f, "2 900 16 «%s»\n", Direct_Text(lc).c_str());
      Vuk_Fprintf(f, lc == last ? " 1 25 30 25 58\n" : " 1 25  0 25 58\n");
      Vuk_Fprintf(f, " 1 25 30 45 30\n0\n");
    }
  }
  // Load cases without an action come after the tree at the left margin, without lines, and carry
  // a remark that the verifications ignore them.
  for (const Einwirk_Model_Lastfall* lc : m->load_cases) {
    if (lc->action) continue;
    Vuk_Fprintf(f, "58 58\n27 0 53 %%FONT%%\\LOADCASE.OCM\n7 4\n");
    Vuk_Fprintf(f, " 2 90 16 «%d: %s»\n", lc->number, Einwgraf_Trimmed(lc->name).c_str());
    Vuk_Fprintf(f, "2 900 16 «bleibt bei den Nachweisen unberücksichtigt»\n0\n");
  }
  if (imperfections) {
    Vuk_Fprintf(f, "58 58\n27 0 53 %%FONT%%\\IMPRFOLDER.OCM\n7 4\n");
    Vuk_Fprintf(f, " 2 90 16 «Imperfektionsfälle»\n 2 92 16 «Imperfektionsfälle»\n0\n");
    for (size_t i = 0; i < m->imperfections.size(); ++i) {
      const Einwirk_Model_Imperfektion* imp = m->imperfections[i];
      Vuk_Fprintf(f, "58 58\n27 45 53 %%FONT%%\\IMPERFEKTION.OCM\n7 4\n");
      Vuk_Fprintf(f, " 2 135 16 «%d: %s»\n", imp->number, Einwgraf_Trimmed(imp->name).c_str());
      Vuk_Fprintf(f, i + 1 == m->imperfections.size() ? " 1 25 30 25 58\n" : " 1 25  0 25 58\n");
      Vuk_Fprintf(f, " 1 25 30 45 30\n0\n");
    }
  }
  Vuk_Fprintf(f, "#END_OF_TEXT\n");

  bool table = false;
  for (int g = 0; g < kModelGroups; ++g) {
    const char* entry = m->group_names[g];
    // Only groups with text from the fourth character on are listed. Testing one character after
    // the other stops at the terminator, so nothing behind a short entry is read.
    if (entry[0] == '\0' || entry[1] == '\0' || entry[2] == '\0' || entry[3] == '\0') continue;
    // The table head is written with the first named group, so a model without group names gets no
    // empty table.
    if (!table) {
      Vuk_Fprintf(f, "#SHOWTABLE\n 0 1 0\n Bezeichnungen der alternativen Gruppen\n 1 0 -1 -1 1\n 7\n");
      Vuk_Fprintf(f, " Gruppe  Bezeichnung\n");
      table = true;
    }
    // The first character is the group letter and the name starts at index 3: an entry "A: Wind"
    // gives "A" and "Wind".
    Vuk_Fprintf(f, "    %c    %s\n", entry[0], entry + 3);
  }
  if (table) Vuk_Fprintf(f, "#END_OF_TEXT\n\n");
}

// Writes the fuller description: the group table comes first, actions appear even without load
// cases, nothing is filtered, and the legend has a fixed layout with all symbols. Returns 0 for a
// null file or a stream error, otherwise 1.
int Write_Belastungsstruktur(FILE* f) {
  if (!f) return 0;
  Apply_KLED_Defaults();
  const Einwirk_Model* m = Get_Einwirk_Model();
  bool table = false;
  for (int g = 0; g < kModelGroups; ++g) {
    const char* entry = m->group_names[g];
    // The same condition as in Write_Einwirk_Tree_Graphic: an entry of up to three characters has
    // no name.
    if (std::strlen(entry) <= 3) continue;
    if (!table) {
      Vuk_Fprintf(f, "#SHOWTABLE\n 0 1 0\n Bezeichnungen der alternativen Gruppen\n 1 0 -1 -1 1\n 7\n");
      Vuk_Fprintf(f, " Gruppe  Bezeichnung\n");
      table = true;
    }
    Vuk_Fprintf(f, "    %c    %s\n", entry[0], entry + 3);
  }
  if (table) Vuk_Fprintf(f, "#END_OF_TEXT\n\n");

  Vuk_Fprintf(f, "#STRIPEGRAFIC\n1 0 4\n Beschreibung der Belastungsstruktur\n \n");
  Vuk_Fprintf(f, " Auf der linken Seite sind die Beziehungen der Einwirkungen, Lastfallordner und Lastfälle zueinander "
                 "in einer Baumstruktur dargestellt. Auf der\n");
  Vuk_Fprintf(f, " rechten Seite sind die überlagerungsspezifischen Eigenschaften den links stehenden Objekten zugeordnet "
                 "angegeben. Ein Lastfallordner entspricht\n");
  Vuk_Fprintf(f, " überlagerungstechnisch einer Extremierung der in ihm definierten Objekte und kann seinerseits wiederum "
                 "additiv oder alternativ überlagert werden.\n");
  Vuk_Fprintf(f, "0 0 0\n-2\n0 2200 0 85\n7 4\n 2 0 46 «verwendete Symbole:»\n");
  Vuk_Fprintf(f, "27 500 89 %%FONT%%\\EINWIRKUNG.OCM\n 2 590 46 «Einwirkung»\n");
  Vuk_Fprintf(f, "27 860 87 %%FONT%%\\LCSEFOLDER.OCM\n 2 950 46 «Lastfallordner»\n");
  Vuk_Fprintf(f, "27 1285 87 %%FONT%%\\LOADCASE.OCM\n 2 1360 46 «Lastfall»\n");
  Vuk_Fprintf(f, "27 1550 89 %%FONT%%\\IMPRFOLDER.OCM\n 2 1640 46 «Imperfektionsfälle»\n");
  Vuk_Fprintf(f, " 1 0 15 2200 15\n0\n");

  for (const Einwirk_Model_Einwirkung* a : m->actions) {
    const void* last = nullptr;
    for (const Einwirk_Model_Ordner* o : m->folders)
      if (o->action == a && !o->parent) last = o;
    for (const Einwirk_Model_Lastfall* lc : m->load_cases)
      if (lc->action == a && !lc->folder) last = lc;
    const std::string name = Einwgraf_Trimmed(a->name);
    const std::string cls = Einwirkung_Category_Text(a->action_class, a->subclass);
    Vuk_Fprintf(f, "65 260\n27 0 59 %%FONT%%\\EINWIRKUNG.OCM\n7 4\n");
    Vuk_Fprintf(f, " 2 90 16 «%d: %s»\n 2 92 16 «%d: %s»\n", a->number, name.c_str(), a->number, name.c_str());
    Vuk_Fprintf(f, " 2 900 16 «%s»\n 2 902 16 «%s»\n0\n", cls.c_str(), cls.c_str());
    g_einwgraf.stack.assign(1, 25);
    for (const Einwirk_Model_Ordner* o : m->folders) {
      if (o->action != a || o->parent) continue;
      if (o == last) g_einwgraf.stack.back() = 0;
      // Takes the description variant, with its smaller stack limit and the bridge texts of the
      // folder panel.
      Write_Ordner_Graphic(f, o, 45, o == last);
    }
    for (const Einwirk_Model_Lastfall* lc : m->load_cases) {
      if (lc->action != a || lc->folder) continue;
      Vuk_Fprintf(f, "58 58\n27 45 53 %%FONT%%\\LOADCASE.OCM\n7 4\n");
      Vuk_Fprintf(f, " 2 135 16 «%d: %s»\n", lc->number, Einwgraf_Trimmed(lc->name).c_str());
      Vuk_Fprintf(f, "2 900 16 «%s»\n", Direct_Text(lc).c_str());
      Vuk_Fprintf(f, lc == last ? " 1 25 30 25 58\n" : " 1 25  0 25 58\n");
      Vuk_Fprintf(f, " 1 25 30 45 30\n0\n");
    }
  }
  for (const Einwirk_Model_Lastfall* lc : m->load_cases) {
    if (lc->action) continue;
    Vuk_Fprintf(f, "58 58\n27 0 53 %%FONT%%\\LOADCASE.OCM\n7 4\n");
    Vuk_Fprintf(f, " 2 90 16 «%d: %s»\n", lc->number, Einwgraf_Trimmed(lc->name).c_str());
    Vuk_Fprintf(f, "2 900 16 «bleibt bei den Nachweisen unberücksichtigt»\n0\n");
  }
  if (!m->imperfections.empty()) {
    Vuk_Fprintf(f, "58 58\n27 0 53 %%FONT%%\\IMPRFOLDER.OCM\n7 4\n");
    Vuk_Fprintf(f, " 2 90 16 «Imperfektionsfälle»\n 2 92 16 «Imperfektionsfälle»\n0\n");
    for (size_t i = 0; i < m->imperfections.size(); ++i) {
      const Einwirk_Model_Imperfektion* imp = m->imperfections[i];
      Vuk_Fprintf(f, "58 58\n27 45 53 %%FONT%%\\IMPERFEKTION.OCM\n7 4\n");
      Vuk_Fprintf(f, " 2 135 16 «%d: %s»\n", imp->number, Einwgraf_Trimmed(imp->name).c_str());
      Vuk_Fprintf(f, i + 1 == m->imperfections.size() ? " 1 25 30 25 58\n" : " 1 25  0 25 58\n");
      Vuk_Fprintf(f, " 1 25 30 45 30\n0\n");
    }
  }
  Vuk_Fprintf(f, "#END_OF_TEXT\n");
  // The stream's error flag stays set once a write has failed, so one check at the end covers the
  // rows above. An error already set before the call also gives 0.
  return std::ferror(f) ? 0 : 1;
}

// Sizes the table and sets its slots to null. A capacity of zero or less gives an empty table, and
// adding a name then returns 0.
void Init_Tree_Graphic_Names(int capacity) {
  g_einwgraf.names.assign(static_cast<size_t>(capacity > 0 ? capacity : 0), nullptr);
}

// Stores the pointer, not the text, so the caller must keep the name alive as long as the table is
// read. Returns 0 without storing when the table is full: in a fresh state with capacity 2, the
// third name is refused.
int Add_Tree_Graphic_Name(const char* name) {
  if (g_einwgraf.names_filled < 0 || g_einwgraf.names_filled >= static_cast<int>(g_einwgraf.names.size())) return 0;
  g_einwgraf.names[static_cast<size_t>(g_einwgraf.names_filled++)] = name;
  return 1;
}

// The count covers the filled slots, not the capacity, and may be omitted by passing null. The
// array belongs to the shared state and must be fetched again after Init_Tree_Graphic_Names or a
// reset.
const char* const* Tree_Graphic_Names(int* count) {
  if (count) *count = g_einwgraf.names_filled;
  return g_einwgraf.names.data();
}

void Tree_Graphic_Names_Done() {}
