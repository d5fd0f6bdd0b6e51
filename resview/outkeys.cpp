/*
 * Loads the description of selectable output from control and structure files, keeps what is
 * chosen for print and for screen, and reads and writes those choices as text. Loading fills one
 * process-wide control and up to two selections, whose rows, groups and items point at one
 * another. Item states must be built before a choice file is read, because reading only fills
 * states that exist. A read starts with everything at -1, undecided; the first entry to decide a
 * state wins, and a completion pass gives the rest their defaults. Value records are handled
 * through a table of operations per item type.
 */
#include "resview/outkeys.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>

#include "itools/compfile.h"
#include "itools/textfile.h"
#include "platform/keyfile.h"
#include "platform/vukenv.h"
#include "platform/vukmsg.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"

namespace {

constexpr int kOpenQuote = 0xAE;
constexpr int kCloseQuote = 0xAF;
constexpr size_t kQuotedMax = 200;
// Bounds both the parent path in a choice file and the path of an alias in a structure file.
constexpr int kMaxPath = 10;
constexpr const char* kTempSuffix = "_PSL.TMP";

struct Selection_Globals {
  std::unique_ptr<OutputControl> control;
  std::unique_ptr<OutputSelection> selections[2];
  std::map<int, const ValueTypeOps*> ops;
  void Reset() {
    // The selections go first because their items and states point into the control's classes and
    // objects.
    selections[0].reset();
    selections[1].reset();
    control.reset();
  }
};
Selection_Globals& Globals() {
  static Selection_Globals g;
  return g;
}
// The installed value types are the viewer's start-up and stay.
const int kSelectionResetRegistered = Register_State_Reset([] { Globals().Reset(); });

// --- No-properties value type ---------------------------------------------------

int g_dummyRecord = 0;
// Callers take a null result as failure, so these operations return the address of a dummy
// although there is nothing to store.
void* No_Default() { return &g_dummyRecord; }
void* No_Release(void*) { return &g_dummyRecord; }
// The record is a lone integer; a word there ("1e999") is noted, not
// skipped with the rest of the block.
void* No_Read(FILE* f, void*) {
  int v = 0;
  return f && Read_Whole_Int(f, &v) ? &g_dummyRecord : nullptr;
}
int No_Write(FILE* f, const void*) { return f && std::fputs("0", f) >= 0 ? 1 : 0; }
void* No_Assign(void*, const void*) { return &g_dummyRecord; }
void No_Reset(void*) {}
const ValueTypeOps kNoOps = {No_Default, No_Release, No_Read, No_Write, No_Assign, No_Reset, nullptr};

// --- Low-level reading ----------------------------------------------------------

bool Read_Int(FILE* f, long long* v) { return std::fscanf(f, " %lli", v) == 1; }
bool Read_Int(FILE* f, int* v) {
  long long w = 0;
  if (!Read_Int(f, &w)) return false;
  *v = static_cast<int>(w);
  return true;
}
// Bytes left from the read position to the end of the file (a stream that
// cannot seek holds whatever comes).
long Bytes_Left(FILE* f) {
  const long here = std::ftell(f);
  if (here < 0 || std::fseek(f, 0, SEEK_END) != 0) return LONG_MAX / 4;
  const long end = std::ftell(f);
  // The read position is put back, so the measurement does not disturb the caller's reading.
  std::fseek(f, here, SEEK_SET);
  return end > here ? end - here : 0;
}

// A count read: negative, or more entries than the file can hold (each
// takes at least two bytes), is a read error.
bool Read_Count(FILE* f, int* n) {
  if (!Read_Int(f, n)) return false;
  // With 9 bytes left, up to 5 entries pass: five single digits with four separators just fit.
  // Checking here keeps a damaged count from sizing a huge list later.
  return *n >= 0 && *n <= Bytes_Left(f) / 2 + 1;
}

// A text between 0xAE and 0xAF, at most capacity - 1 bytes kept.
bool Read_Quoted(FILE* f, std::string* out, size_t capacity) {
  int c;
  do c = std::fgetc(f);
  while (c != EOF && std::isspace(c));
  if (c != kOpenQuote) return false;
  // Bytes beyond the limit are read but not kept, so the stream still ends up behind the closing
  // mark. Trailing blanks are cut before the caller's limit applies: a capacity of 14 keeps at
  // most 13 bytes. The caller's string changes only on success.
  std::string text;
  while ((c = std::fgetc(f)) != kCloseQuote) {
    if (c == EOF) return false;
    if (text.size() < kQuotedMax) text.push_back(static_cast<char>(c));
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  if (text.size() > capacity - 1) text.resize(capacity - 1);
  *out = text;
  return true;
}

// Up to n integers of the rest of the current line (missing ones 0).
bool Read_Line_Ints(FILE* f, long long* values, int n) {
  std::fill(values, values + n, 0);
  std::string line;
  int c;
  while ((c = std::fgetc(f)) != EOF && c != '\n')
    if (line.size() < 199) line.push_back(static_cast<char>(c));
  if (c == EOF && line.empty()) return true;
  const char* p = line.c_str();
  for (int i = 0; i < n; ++i) {
    char* end = nullptr;
    long long v = std::strtoll(p, &end, 0);
    if (end == p) break;
    values[i] = v;
    p = end;
  }
  return true;
}

// --- Paths ----------------------------------------------------------------------

std::string Program_File(const std::string& name) {
  const char* dir = CurOb_Programpath();
  if (!dir || name.empty()) return "";
  return std::string(dir) + "\\" + name;
}

// Builds a default file name from the application number: "L000%4.4d.PSL" with 12 gives
// "L0000012.PSL". The text is empty without a program directory or when the name does not fit the
// buffer.
std::string Numbered(const char* pattern) {
  if (!CurOb_Programpath()) return "";
  char name[64];
  int n = std::snprintf(name, sizeof name, pattern, CurOb_Application_Number());
  return n > 0 && n < static_cast<int>(sizeof name) ? name : "";
}

bool Exists(const std::string& path) {
  return !path.empty() && Vuk_File_Exists(path.c_str()) == 1;
}

const OutputFileSet* Current_Set() {
  const OutputControl* c = Globals().control.get();
  return c ? c->currentSet : nullptr;
}

// The member pointer picks which file name of the current set is wanted. The fallback serves when
// no set is chosen or the set leaves that name empty.
std::string Set_Or(const std::string OutputFileSet::*field, const std::string& fallback) {
  const OutputFileSet* s = Current_Set();
  return s && !(s->*field).empty() ? s->*field : fallback;
}

// --- Control file ---------------------------------------------------------------

bool Read_Object_List(FILE* f, OutputControl* c) {
  int n = 0;
  if (!Read_Count(f, &n)) return false;
  for (int i = 0; i < n; ++i) {
    int kind, number, mode, classKey, display;
    auto o = std::make_unique<OutputObject>();
    if (!Read_Int(f, &kind) || !Read_Int(f, &number) || !Read_Int(f, &mode) || !Read_Int(f, &classKey) ||
        !Read_Int(f, &display) || !Read_Quoted(f, &o->name, 100))
      return false;
    o->kind = kind;
    o->number = number;
    o->displayNumber = display;
    // The class list must have been read before, since the key is turned into a pointer here; an
    // unknown key gives null. A negative mode then takes the default of the class, or 1 without a
    // class.
    o->objectClass = findOutputObjectClass(c, classKey);
    o->mode = mode >= 0 ? mode : o->objectClass ? o->objectClass->defaultMode : 1;
    c->objects.push_back(std::move(o));
  }
  return true;
}

void Read_Object_File(OutputControl* c) {
  if (c->objectFileName.empty()) return;
  FILE* f = Open_Component_File(c->objectFileName.c_str(), "r");
  if (!f) return;
  int key = 0, value = 0;
  // The set key and value are taken over only after a complete list, but objects read before an
  // error stay in the control. A file that cannot be opened is no error.
  if (Read_Int(f, &key) && Read_Int(f, &value) && Read_Object_List(f, c)) {
    c->setKey = key;
    c->objectFileValue = value;
  }
  std::fclose(f);
}

}  // namespace

int readOutputControlFile(FILE* f, OutputControl* c) {
  if (!f || !c) return 0;
  int n = 0;
  if (!Read_Quoted(f, &c->title, 100) || !Read_Quoted(f, &c->subtitle, 100) || !Read_Count(f, &n)) return 0;
  // The classes get their final size before any object is read, because objects keep pointers to
  // the elements. The file sets are sized once for the same reason: the control points at the
  // current one.
  c->classes.resize(static_cast<size_t>(n));
  for (OutputObjectClass& k : c->classes)
    if (!Read_Int(f, &k.kind) || !Read_Int(f, &k.key) || !Read_Int(f, &k.defaultMode) ||
        !Read_Quoted(f, &k.text, 100) || !Read_Quoted(f, &k.name, 100))
      return 0;
  if (!Read_Count(f, &n)) return 0;
  c->fileSets.resize(static_cast<size_t>(n));
  for (OutputFileSet& s : c->fileSets) {
    if (!Read_Int(f, &s.value) || !Read_Int(f, &s.key)) return 0;
    // Both arrays follow the order of the texts in the file and run in step, so a new text needs
    // its capacity at the same index and the loop bound raised.
    std::string* texts[] = {&s.name,       &s.printStructure, &s.printSelection,          &s.screenStructure,
                            &s.screenSelection, &s.printText, &s.printRows, &s.printSelectionComponent,
                            &s.screenText, &s.screenRows,     &s.screenSelectionComponent};
    const size_t caps[] = {100, 14, 14, 14, 14, 100, 10, 10, 100, 10, 10};
    for (size_t i = 0; i < 11; ++i)
      if (!Read_Quoted(f, texts[i], caps[i])) return 0;
  }
  if (!Read_Quoted(f, &c->objectFileName, 261)) return 0;
  // The component's objects come before the program's own.
  Read_Object_File(c);
  if (!Read_Object_List(f, c)) return 0;
  // The object file may have replaced the set key by now, so the choice of the set has to wait
  // until here. A key without a set is not treated as an error.
  selectOutputFileSet(c, c->setKey);
  return 1;
}

namespace {

SelectionGroup* Group_By_Key(OutputSelection* s, int key) {
  for (auto& g : s->groups)
    if (g->key == key) return g.get();
  return nullptr;
}

// Reads one row and appends it under parent. The value -999 asks for a derived number or id, and
// the last two integers of the line, mask and selector, may be missing. Nodes and leaves differ in
// their defaults: a negative tree value becomes 0 for a node and 1 for a leaf.
bool Read_Row_Line(FILE* f, OutputSelection* s, SelectionRow* parent, bool node) {
  int value, treeValue, groupKey, number;
  long long id;
  auto row = std::make_unique<SelectionRow>();
  long long rest[2];
  if (!Read_Int(f, &value) || !Read_Int(f, &id) || !Read_Int(f, &treeValue) || !Read_Int(f, &groupKey) ||
      !Read_Int(f, &number) || !Read_Quoted(f, &row->name, 100) || !Read_Line_Ints(f, rest, 2))
    return false;
  row->group = Group_By_Key(s, groupKey);
  if (row->group) ++row->group->rowCount;
  row->parent = parent;
  row->value = value;
  row->mask = rest[0] ? static_cast<uint32_t>(rest[0]) : 0xFFFF;
  row->selector = static_cast<int>(rest[1]);
  if (node) {
    row->id = static_cast<uint32_t>(id == -999 ? number : id) | kRowNodeBit;
    row->treeValue = treeValue < 0 ? 0 : treeValue;
    row->number = number;
  } else {
    // The next number follows the largest one in the same group: with 1, 2 and 5 present the row
    // gets 6, and the first row gets 1. This comes before the id is set, so an id of -999 takes
    // the new number too.
    if (number == -999) {
      int largest = 0;
      for (const auto& r : s->rows)
        if (r->group && r->group->key == groupKey) largest = std::max(largest, r->number);
      number = largest + 1;
    }
    row->number = number;
    row->id = static_cast<uint32_t>(id == -999 ? number : id);
    row->treeValue = treeValue < 0 ? 1 : treeValue;
  }
  s->rows.push_back(std::move(row));
  return true;
}

}  // namespace

namespace {

// Deeper trees than this are no output selection but a stack hazard.
constexpr int kMaxTreeDepth = 64;

// Each level begins with a line holding the leaf count and, optionally, the node count. Nodes come
// first, each followed directly by its own level, then the leaves: "2 1" announces one node with
// its subtree and after that two leaf lines. Rows added before an error stay in the selection.
int Read_Row_Tree(FILE* f, OutputSelection* s, SelectionRow* parent, int depth) {
  if (depth > kMaxTreeDepth) return 0;
  int leaves = 0;
  long long rest[1];
  if (!Read_Count(f, &leaves) || !Read_Line_Ints(f, rest, 1)) return 0;
  const long long nodes = rest[0];
  if (nodes < 0 || nodes > Bytes_Left(f) / 2 + 1) return 0;
  for (long long i = 0; i < nodes; ++i) {
    if (!Read_Row_Line(f, s, parent, true)) return 0;
    // The node just appended is the parent of the next level. Its address stays valid while the
    // list grows, because the list holds pointers to separately allocated rows.
    if (!Read_Row_Tree(f, s, s->rows.back().get(), depth + 1)) return 0;
  }
  for (int i = 0; i < leaves; ++i)
    if (!Read_Row_Line(f, s, parent, false)) return 0;
  return 1;
}

}  // namespace

int readRowTree(FILE* f, OutputSelection* s, SelectionRow* parent) {
  if (!f || !s) return 0;
  return Read_Row_Tree(f, s, parent, 0);
}

// Reads titles, all group lines, then the items and links of each group, then the aliases and, if
// asked for, the row tree. Rows refer to groups by key, so the tree can only be read after the
// groups; a caller that passes false can add rows of its own before reading it.
int readStructureFile(FILE* f, OutputSelection* s, bool withRowTree) {
  if (!f || !s) return 0;
  int n = 0;
  if (!Read_Quoted(f, &s->title, 100) || !Read_Quoted(f, &s->subtitle, 100) || !Read_Count(f, &n)) return 0;
  // The item and link counts stand on the group lines, but the items follow only after the last
  // group, so the counts wait here under the index of their group.
  std::vector<std::pair<int, int>> counts;
  for (int i = 0; i < n; ++i) {
    auto g = std::make_unique<SelectionGroup>();
    int items = 0, links = 0;
    if (!Read_Int(f, &g->kind) || !Read_Int(f, &g->key) || !Read_Int(f, &g->value) || !Read_Count(f, &items) ||
        !Read_Count(f, &links) || !Read_Quoted(f, &g->text, 100) || !Read_Quoted(f, &g->name, 100))
      return 0;
    counts.emplace_back(items, links);
    SelectionGroup* group = g.get();
    s->groups.push_back(std::move(g));
    // A group of a kind above 1000 gets a heading row that no file line describes. The group bit
    // marks it, and its number of -1 keeps it apart from numbered rows.
    if (group->kind > 1000) {
      auto row = std::make_unique<SelectionRow>();
      row->group = group;
      row->id = static_cast<uint32_t>(group->key) | kRowGroupBit;
      row->value = group->kind;
      row->number = -1;
      row->treeValue = group->value;
      row->name = group->name;
      s->rows.push_back(std::move(row));
    }
  }
  const OutputControl* control = s->control;
  for (size_t gi = 0; gi < s->groups.size(); ++gi) {
    SelectionGroup* g = s->groups[gi].get();
    // Sized once, because links and item states hold pointers to these elements.
    g->items.resize(static_cast<size_t>(counts[gi].first));
    for (SelectionItem& item : g->items) {
      int classKey = 0;
      long long rest[10];
      if (!Read_Int(f, &item.type) || !Read_Int(f, &item.key) || !Read_Int(f, &item.value) ||
          !Read_Int(f, &classKey) || !Read_Quoted(f, &item.name, 100) || !Read_Quoted(f, &item.shortName, 30) ||
          !Read_Line_Ints(f, rest, 10))
        return 0;
      // The first trailing integer is the mask, with 0 or none meaning 0xFFFF; the nine after it
      // are the selectors, hence the shift by one.
      item.mask = rest[0] ? static_cast<uint32_t>(rest[0]) : 0xFFFF;
      for (int k = 0; k < 9; ++k) item.selectors[k] = static_cast<int>(rest[k + 1]);
      item.objectClass = control ? findOutputObjectClass(const_cast<OutputControl*>(control), classKey) : nullptr;
    }
    for (int l = 0; l < counts[gi].second; ++l) {
      SelectionLink link;
      int n_keys = 0;
      if (!Read_Int(f, &link.type) || !Read_Int(f, &link.oldKey) || !Read_Count(f, &n_keys)) return 0;
      for (int k = 0; k < n_keys; ++k) {
        int key = 0;
        if (!Read_Int(f, &key)) return 0;
        for (SelectionItem& item : g->items)
          if (item.type == link.type && item.key == key) {
            link.items.push_back(&item);
            break;
          }
      }
      // Keys that name no item of the group are left out. A link that found none is blanked but
      // still added, and readSelection passes over links without items.
      if (link.items.empty()) link = SelectionLink();
      g->links.push_back(std::move(link));
    }
  }
  int aliases = 0;
  if (!Read_Int(f, &aliases)) return 0;
  // A negative count passes and simply means no aliases, as the loop below does not run.
  if (aliases > Bytes_Left(f) / 2 + 1) return 0;
  for (int i = 0; i < aliases; ++i) {
    SelectionAlias a;
    int ignored = 0, pathCount = 0;
    long long path[kMaxPath];
    if (!Read_Int(f, &ignored) || !Read_Int(f, &a.oldGroupKey) || !Read_Int(f, &a.oldId) ||
        !Read_Int(f, &a.newGroupKey) || !Read_Int(f, &a.newId) || !Read_Int(f, &pathCount) || pathCount < 0 ||
        pathCount > kMaxPath || !Read_Line_Ints(f, path, pathCount))
      return 0;
    a.path.assign(path, path + pathCount);
    s->aliases.push_back(std::move(a));
  }
  return withRowTree ? readRowTree(f, s, nullptr) : 1;
}

namespace {

void Read_Component_Rows(OutputSelection* s, const std::string& suffix) {
  FILE* f = Open_Component_File(suffix.c_str(), "r");
  if (!f) return;
  // The result is not looked at: rows read before an error stay and loading goes on.
  readRowTree(f, s, nullptr);
  std::fclose(f);
}

// Numbered print rows of the chosen group, once per screen group 10 to 13.
void Copy_Print_Rows(OutputSelection* screen, const OutputSelection* print, int setKey) {
  // Set keys 1 and 1001 take the rows of print group 2, while 2 and 1002 take those of group 3.
  // Any other key copies nothing.
  const int source = setKey == 1 || setKey == 1001 ? 2 : setKey == 2 || setKey == 1002 ? 3 : 0;
  if (!source || !print) return;
  for (const auto& r : print->rows) {
    // Asking for a positive number leaves out heading rows, which carry -1.
    if (r->number <= 0 || !r->group || r->group->key != source) continue;
    for (int key = 10; key <= 13; ++key) {
      SelectionGroup* g = Group_By_Key(screen, key);
      if (!g) continue;
      auto copy = std::make_unique<SelectionRow>();
      copy->group = g;
      copy->name = r->name;
      copy->value = r->value;
      copy->number = r->number;
      copy->id = r->id;
      copy->treeValue = r->treeValue;
      screen->rows.push_back(std::move(copy));
    }
  }
}

struct Medium_Texts {
  const char* missing;
  const char* opening;
  const char* reading;
};
const Medium_Texts kPrintTexts = {"Steuerdatei (Druckausgabe)\nnicht vorhanden !!!",
                                  "Fehler beim Eroeffnen\nder Steuerdatei (Druckausgabe).",
                                  "Fehler beim Lesen\nder Eingabedaten (Druckausgabe)."};
const Medium_Texts kScreenTexts = {"Steuerdatei (Bildschirmausgabe)\nnicht vorhanden !!!",
                                   "Fehler beim Eroeffnen\nder Steuerdatei (Bildschirmausgabe).",
                                   "Fehler beim Lesen\nder Eingabedaten (Bildschirmausgabe)."};

// Reads one structure file; false (and the selection dropped) when the
// structure could not be read; a failed row tree keeps the rows read.
bool Load_Structure(int purpose) {
  Selection_Globals& g = Globals();
  const Medium_Texts& t = purpose == 0 ? kPrintTexts : kScreenTexts;
  const std::string name = purpose == 0 ? Set_Or(&OutputFileSet::printStructure, Numbered("L000%4.4d.PSL"))
                                        : Set_Or(&OutputFileSet::screenStructure, Numbered("X000%4.4d.PSL"));
  const std::string path = Program_File(name);
  if (!Exists(path)) {
    PrintMessage("%s", t.missing);
    return false;
  }
  FILE* f = Vuk_Fopen(path.c_str(), "r");
  if (!f) {
    PrintMessage("%s", t.opening);
    return false;
  }
  auto s = std::make_unique<OutputSelection>();
  s->control = g.control.get();
  s->purpose = purpose;
  // The row tree is held back, so that copied print rows and the component's own rows come before
  // those of the structure file. The file stays open at the tree meanwhile.
  if (!readStructureFile(f, s.get(), false)) {
    std::fclose(f);
    PrintMessage("%s", t.reading);
    return false;
  }
  if (purpose == 1) Copy_Print_Rows(s.get(), g.selections[0].get(), g.control->setKey);
  Read_Component_Rows(s.get(), purpose == 0 ? Set_Or(&OutputFileSet::printRows, "L000.PSL")
                                            : Set_Or(&OutputFileSet::screenRows, "X000.PSL"));
  const bool ok = readRowTree(f, s.get(), nullptr) == 1;
  std::fclose(f);
  // Stored even when the row tree broke off, so a selection can exist although false is returned.
  g.selections[purpose] = std::move(s);
  if (!ok) PrintMessage("%s", t.reading);
  return ok;
}

}  // namespace

bool loadOutputControlNamed(const char* controlName) {
  (void)kSelectionResetRegistered;
  Selection_Globals& g = Globals();
  // Dropping the old state first means that a failed load leaves no earlier selection behind.
  g.Reset();
  const std::string path = Program_File(controlName ? controlName : Numbered("OBJS%4.4d.PSL"));
  if (path.empty()) return false;
  if (!Exists(path)) {
    PrintMessage("%s", "Steuerdatei (Ausgabe)\nnicht vorhanden !!!");
    return false;
  }
  FILE* f = Vuk_Fopen(path.c_str(), "r");
  if (!f) {
    PrintMessage("%s", "Fehler beim Eroeffnen\nder Steuerdatei (Ausgabe).");
    return false;
  }
  auto control = std::make_unique<OutputControl>();
  const int ok = readOutputControlFile(f, control.get());
  std::fclose(f);
  if (!ok) {
    PrintMessage("%s", "Fehler beim Lesen\nder Eingabedaten (Ausgabesteuerung).");
    return false;
  }
  g.control = std::move(control);
  // A failed print structure ends the loading: no screen structure after it.
  if (!Load_Structure(0)) return g.selections[0] != nullptr;
  // The result tells only whether a print selection exists; a screen structure that fails shows
  // its message and does not change it.
  Load_Structure(1);
  return g.selections[0] != nullptr;
}

bool loadOutputControl() { return loadOutputControlNamed(nullptr); }

void buildItemStates() {
  Selection_Globals& g = Globals();
  for (auto& s : g.selections) {
    if (!s) continue;
    for (auto& row : s->rows) {
      // Rows that already have states are passed over, so a second call adds nothing and keeps the
      // records in use.
      if (!row->group || row->group->items.empty() || !row->states.empty()) continue;
      for (SelectionItem& item : row->group->items) {
        SelectionItemState st;
        st.item = &item;
        st.ops = selectionValueTypeOps(item.type);
        st.data = st.ops ? st.ops->defaultValue() : nullptr;
        // Objects are matched to the item by class, and each one starts as chosen. The order
        // follows the control's object list, which Spread_State relies on when it pairs choices by
        // position.
        if (s->control)
          for (auto& o : s->control->objects)
            if (o->objectClass == item.objectClass) st.choices.push_back({o.get(), 1});
        row->states.push_back(std::move(st));
      }
    }
  }
}

void Load_Output_Selection() {
  loadOutputControl();
  buildItemStates();
}

void Unload_Output_Selection() { Globals().Reset(); }

const OutputControl* outputControl() { return Globals().control.get(); }

OutputSelection* outputSelection(int destination) { return Globals().selections[destination <= 0 ? 0 : 1].get(); }

// Each record is given back through the operations that made it, so those operations must outlive
// the selection.
OutputSelection::~OutputSelection() {
  for (auto& row : rows)
    for (SelectionItemState& st : row->states)
      if (st.ops && st.data) st.ops->release(st.data);
}

// --- Value types -------------------------------------------------------------------

const ValueTypeOps* noPropertiesValueTypeOps() { return &kNoOps; }

// Types without an entry get the no-properties operations, so callers receive a usable table for
// any number.
const ValueTypeOps* selectionValueTypeOps(int type) {
  const auto& ops = Globals().ops;
  auto it = ops.find(type);
  return it != ops.end() ? it->second : &kNoOps;
}

// States built earlier keep the operations they were given, so value types have to be installed
// before the states are built. Null removes the entry, and the type falls back to no properties.
void setSelectionValueTypeOps(int type, const ValueTypeOps* ops) {
  if (ops)
    Globals().ops[type] = ops;
  else
    Globals().ops.erase(type);
}

// --- Lookups -------------------------------------------------------------------------

OutputObjectClass* findOutputObjectClass(OutputControl* c, int key) {
  if (!c) return nullptr;
  for (OutputObjectClass& k : c->classes)
    if (k.key == key) return &k;
  return nullptr;
}

// Choosing a set also replaces the control's title with the name of the set. An unknown key
// returns null and leaves the control as it was.
OutputFileSet* selectOutputFileSet(OutputControl* c, int key) {
  if (!c) return nullptr;
  for (OutputFileSet& s : c->fileSets)
    if (s.key == key) {
      c->title = s.name;
      c->currentSet = &s;
      c->setKey = key;
      return &s;
    }
  return nullptr;
}

SelectionItemState* findItemState(SelectionRow* row, const SelectionItem* item) {
  if (!row) return nullptr;
  for (SelectionItemState& st : row->states)
    if (st.item == item) return &st;
  return nullptr;
}

bool itemAppliesToRow(const SelectionItem* item, const SelectionRow* row) {
  // Row and item must share a mask bit: 0x3 and 0x2 do, 0x1 and 0x2 do not.
  if (!item || !row || (row->mask & item->mask) == 0) return false;
  // A zero on either side means no restriction by selector. Otherwise the row's selector has to be
  // in the item's list: 7 fits 4, 7, and the mask bit 0x1000000 turns this round, so that 7 is
  // then excluded.
  if (item->selectors[0] == 0 || row->selector == 0) return true;
  bool found = std::find(item->selectors, item->selectors + 9, row->selector) != item->selectors + 9;
  if (item->mask & 0x1000000) found = !found;
  return found;
}

// The first state with the key decides. Without a selection the answer is 0, but a key that no row
// carries counts as selected.
int isSelectedForOutput(int destination, int key) {
  const OutputSelection* s = outputSelection(destination);
  if (!s) return 0;
  for (const auto& row : s->rows) {
    bool gate = true;
    for (const SelectionItemState& st : row->states) {
      if (!st.item) continue;
      if (st.item->key == key) return st.state != 0 && gate;
      // An item of negative type governs the items after it in the same row: if its mask has a bit
      // of 0x0F000000, they count as selected only while it is on. The next such item replaces the
      // condition instead of adding to it.
      if (st.item->type < 0) gate = (st.item->mask & 0x0F000000) == 0 || st.state != 0;
    }
  }
  return 1;
}

void setSelectedForOutput(int destination, int key, int on) {
  OutputSelection* s = outputSelection(destination);
  if (!s) return;
  for (auto& row : s->rows)
    for (SelectionItemState& st : row->states)
      if (st.item && st.item->key == key) {
        st.state = on ? 1 : 0;
        // Only the first match changes, which is the same state isSelectedForOutput looks at.
        return;
      }
}

bool isObjectChosen(const void* object, int n, const SelectionItemState* st, const ObjectMatcher* matcher) {
  if (!object || !st) return false;
  if (st->choices.empty()) return true;
  const ObjectChoice* others = nullptr;
  for (const ObjectChoice& c : st->choices) {
    if (!c.object) continue;
    // An object numbered 0 stands for all objects not listed. With object 1 off and object 0 on,
    // asking for 1 gives false and asking for 5 gives true.
    if (c.object->number == 0 && !others) others = &c;
    if (matcher && matcher->match) {
      if (matcher->match(object, &c, matcher->data)) return c.flag != 0;
    } else if (n != 0) {
      if (c.object->number == n) return c.flag != 0;
    } else if (c.flag != 0) {
      // Without a matcher and with n = 0 there is no particular object to look for, so one chosen
      // entry is enough.
      return true;
    }
  }
  return others ? others->flag != 0 : true;
}

// Copies the record of src to other states with the same operations. On a heading row, a scope
// other than 3 reaches all rows of the group, and scope 1 narrows this to the same item. On other
// rows, 0 and 2 cover the row itself, 3 covers every row, and 1 changes nothing. The first failed
// copy returns 0, with the copies already made left in place.
int assignSelectionProperties(OutputSelection* s, SelectionRow* row, const SelectionItemState* src, int scope) {
  if (!s || !row || !src || !src->ops) return 0;
  auto Assign = [&](SelectionItemState& st) {
    if (&st == src) return true;
    // The operation may return a different record, so the pointer is replaced, but only when the
    // copy succeeded.
    void* r = st.ops->assign(st.data, src->data);
    if (!r) return false;
    st.data = r;
    return true;
  };
  if (scope != 3 && row->isGroupRow() && row->group && row->group->kind > 1000) {
    for (auto& r : s->rows) {
      if (r->group != row->group) continue;
      for (SelectionItemState& st : r->states)
        if (st.ops == src->ops && (scope != 1 || st.item == src->item) && !Assign(st)) return 0;
    }
    return 1;
  }
  if (scope == 2 || scope == 0) {
    for (SelectionItemState& st : row->states)
      if (st.ops == src->ops && !Assign(st)) return 0;
  } else if (scope == 3) {
    for (auto& r : s->rows)
      for (SelectionItemState& st : r->states)
        if (st.ops == src->ops && !Assign(st)) return 0;
  }
  return 1;
}

// --- Selection file format -------------------------------------------------------------

int writeSelection(FILE* f, const OutputSelection* s, int compact) {
  if (!f || !s) return 0;
  const SelectionRow* lastParent = nullptr;
  for (const auto& g : s->groups) {
    for (const auto& row : s->rows) {
      if (row->group != g.get()) continue;
      if (g->kind >= 1001 && row->isGroupRow()) continue;
      // The compact form keeps only row 0 of such groups, whose entry readSelection spreads over
      // the whole group.
      if (compact && g->kind >= 1001 && static_cast<int>(row->id & ~kRowGroupBit) > 0)
        continue;
      // A path line is written only when the parent changes. Going back to the top level writes "1
      // -1", an empty path.
      if (row->parent != lastParent) {
        if (std::fputs("1", f) < 0) return 0;
        for (const SelectionRow* a = row->parent; a; a = a->parent)
          if (std::fprintf(f, " %d", static_cast<int>(a->id & ~kRowNodeBit)) < 0) return 0;
        if (std::fputs(" -1\n", f) < 0) return 0;
        lastParent = row->parent;
      }
      // The code is a set of bits: 2 for selected, 4 for mode 1 and 8 for mode 2. A selected item
      // in mode 1 gives 6, and one switched off in mode 2 gives 8.
      const int on = row->mode == 1 ? 6 : row->mode == 2 ? 10 : 2;
      const int off = row->mode == 1 ? 4 : row->mode == 2 ? 8 : 0;
      for (const SelectionItemState& st : row->states) {
        // A count of 0 means that every object is chosen. As soon as one of three objects is off,
        // the full form lists all three; the compact form records only that object 0 is off.
        int count = 0;
        if (!compact) {
          for (const ObjectChoice& c : st.choices)
            if (c.flag == 0) count = static_cast<int>(st.choices.size());
        } else {
          for (const ObjectChoice& c : st.choices)
            if (c.flag == 0 && c.object && c.object->number == 0) count = 1;
        }
        const int code = st.state != 0 && itemAppliesToRow(st.item, row.get()) ? on : off;
        if (std::fprintf(f, "0 %d %d %d 0x%x %d\n", g->key, static_cast<int>(row->id & ~kRowGroupBit),
                         st.item ? st.item->key : -1, code, count) < 0)
          return 0;
        if (st.ops && !st.ops->write(f, st.data)) return 0;
        if (std::fputs("\n#\n", f) < 0) return 0;
        if (!compact) {
          for (int i = 0; i < count; ++i) {
            const ObjectChoice& c = st.choices[static_cast<size_t>(i)];
            if (std::fprintf(f, "%d 0x%x %d\n", c.object ? c.object->number : -1, c.flag != 0 ? 1 : 0,
                             c.object ? c.object->kind : 0) < 0)
              return 0;
          }
        } else if (count == 1 && std::fputs("0 0 0\n", f) < 0) {
          return 0;
        }
      }
    }
  }
  // The stream's error flag also covers write failures that no earlier call reported.
  return std::fputs("-1\n", f) >= 0 && !std::ferror(f) ? 1 : 0;
}

namespace {

// The row under parent with bit 30 and the id; null when none.
SelectionRow* Find_Node(OutputSelection* s, SelectionRow* parent, int id) {
  for (auto& r : s->rows)
    if (r->parent == parent && r->isNode() && static_cast<int>(r->id & ~kRowNodeBit) == id) return r.get();
  return nullptr;
}

// The path, root-most last; false when a node is missing.
bool Resolve_Path(OutputSelection* s, const std::vector<int>& path, SelectionRow** parent) {
  // The path is walked from its end: for 7, 3 the node 3 is sought at the top level and then 7
  // below it. An empty path succeeds with a null parent, meaning the top level.
  SelectionRow* p = nullptr;
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    p = Find_Node(s, p, *it);
    if (!p) {
      *parent = nullptr;
      return false;
    }
  }
  *parent = p;
  return true;
}

SelectionRow* Find_Row(OutputSelection* s, SelectionGroup* g, int id, SelectionRow* parent) {
  for (auto& r : s->rows) {
    if (r->group != g || r->parent != parent) continue;
    if (g->kind >= 1001 && r->isGroupRow()) continue;
    if (static_cast<int>(r->id & ~kRowGroupBit) == id) return r.get();
  }
  return nullptr;
}

bool Skip_To_Hash(FILE* f) {
  char c = 0;
  // This matches nothing when the "#" comes next, which is fine; the read after it decides.
  std::fscanf(f, "%*[^#]");
  return std::fscanf(f, "%c", &c) == 1 && c == '#';
}

bool Skip_Object_Lines(FILE* f, int count) {
  for (int i = 0; i < count; ++i) {
    long long a, b, rest[1];
    if (!Read_Int(f, &a) || !Read_Int(f, &b) || !Read_Line_Ints(f, rest, 1)) return false;
  }
  return true;
}

void Spread_State(SelectionItemState& st, const SelectionItemState& from, SelectionRow* row) {
  // A state that is already decided keeps its value, so an entry for a single row takes precedence
  // over a spread that comes after it.
  if (st.state != -1) return;
  if (itemAppliesToRow(st.item, row)) {
    st.state = from.state;
    // A record may only be copied between states with the same operations, since only these know
    // its layout.
    if (st.ops && from.ops == st.ops) {
      void* r = st.ops->assign(st.data, from.data);
      if (r) st.data = r;
    }
  } else {
    st.state = 0;
  }
  const size_t n = std::min(st.choices.size(), from.choices.size());
  for (size_t i = 0; i < n; ++i)
    if (st.choices[i].flag == -1) st.choices[i].flag = from.choices[i].flag;
}

}  // namespace

// Reads entries until a negative start number, which is the only successful end. The text of an
// entry is consumed in full even when nothing here matches it, and decided states are not
// overwritten, so the order of entries matters: single rows have to come before row 0 of their
// group.
int readSelection(FILE* f, OutputSelection* s, int compact) {
  if (!f || !s) return 0;
  SelectionRow* parent = nullptr;
  SelectionGroup* lastGroup = nullptr;
  SelectionRow* lastRow = nullptr;
  int lastGroupKey = 0, lastId = 0, lastItemKey = 0;
  SelectionItemState* lastState = nullptr;
  // Consecutive entries usually concern the same row, which is then reused without a search. A
  // path line in between sets this flag, because the same id may mean another row under a new
  // parent.
  bool pathBetween = true;
  for (;;) {
    int start = 0;
    if (!Read_Int(f, &start)) return 0;
    if (start < 0) return 1;
    if (start == 1) {
      std::vector<int> path;
      for (;;) {
        int v = 0;
        if (!Read_Int(f, &v)) return 0;
        if (v < 0) break;
        if (path.size() >= kMaxPath) return 0;
        path.push_back(v);
      }
      // A path that cannot be resolved leaves a null parent, so the entries after it are looked up
      // at the top level.
      Resolve_Path(s, path, &parent);
      lastRow = nullptr;
      pathBetween = true;
      continue;
    }
    int groupKey, id, itemKey, code, count;
    if (!Read_Int(f, &groupKey) || !Read_Int(f, &id) || !Read_Int(f, &itemKey) || !Read_Int(f, &code) ||
        !Read_Int(f, &count))
      return 0;
    // Kept apart from parent because an alias may move this one entry elsewhere, while the
    // following ones still belong to the path last read.
    SelectionRow* entryParent = parent;
    SelectionRow* row = nullptr;
    SelectionGroup* g = nullptr;
    auto Look_Up = [&](int gk, int rid) {
      g = lastGroup && lastGroup->key == gk ? lastGroup : Group_By_Key(s, gk);
      if (g) lastGroup = g;
      row = nullptr;
      if (!g) return;
      if (compact && g->kind > 1000 && rid > 0) return;
      if (!pathBetween && lastRow && gk == lastGroupKey && rid == lastId && entryParent == parent)
        row = lastRow;
      else
        row = Find_Row(s, g, rid, entryParent);
    };
    Look_Up(groupKey, id);
    // Only when the row is not found under its own key and id are the aliases asked for its new
    // place. The first alias with the old group and id decides, even if its path cannot be
    // resolved.
    if (!row && start == 0 && !s->aliases.empty()) {
      for (const SelectionAlias& a : s->aliases)
        if (a.oldGroupKey == groupKey && a.oldId == id) {
          SelectionRow* p = nullptr;
          if (Resolve_Path(s, a.path, &p)) {
            entryParent = p;
            Look_Up(a.newGroupKey, a.newId);
          }
          break;
        }
    }
    SelectionItemState* st = nullptr;
    std::vector<SelectionItem*> moreItems;
    if (row) {
      // The first entry to reach a row sets its mode: code 6 gives 1, code 10 gives 2 and code 2
      // gives 0.
      if (row->mode == -1) row->mode = (code & 8) ? 2 : (code & 4) ? 1 : 0;
      if (row == lastRow && itemKey == lastItemKey && lastState) {
        st = lastState;
      } else {
        for (SelectionItemState& x : row->states)
          if (x.item && x.item->key == itemKey) {
            st = &x;
            break;
          }
        // An item key that no longer exists may be named by a link. Its first item takes the entry
        // itself, and the others get a copy of the result further down.
        if (!st && g)
          for (const SelectionLink& l : g->links)
            if (l.oldKey == itemKey && !l.items.empty()) {
              if (itemAppliesToRow(l.items[0], row)) st = findItemState(row, l.items[0]);
              moreItems.assign(l.items.begin() + 1, l.items.end());
              break;
            }
      }
    }
    // For a state decided before, the record stays unread and the search for "#" passes over its
    // text.
    if (st && st->state == -1) {
      st->state = (code & 2) ? 1 : 0;
      if (st->ops) {
        void* r = st->ops->read(f, st->data);
        if (!r) return 0;
        st->data = r;
      }
    }
    if (!Skip_To_Hash(f)) return 0;
    // The object lines of an unmatched entry must be consumed as well, or the next round would
    // take them for the start of an entry.
    if (!st) {
      if (!Skip_Object_Lines(f, count)) return 0;
      lastGroupKey = groupKey, lastId = id, lastRow = row, lastItemKey = itemKey, lastState = nullptr;
      pathBetween = false;
      continue;
    }
    if (count < 1) {
      for (ObjectChoice& c : st->choices)
        if (c.flag == -1) c.flag = 1;
    } else {
      for (int i = 0; i < count; ++i) {
        int number = 0, flag = 0;
        long long rest[1];
        if (!Read_Int(f, &number) || !Read_Int(f, &flag) || !Read_Line_Ints(f, rest, 1)) return 0;
        // An object is matched by number, and by kind only when the line gives one other than 0.
        for (ObjectChoice& c : st->choices)
          if (c.flag == -1 && c.object && c.object->number == number && (rest[0] == 0 || c.object->kind == rest[0]))
            c.flag = flag & 1;
      }
    }
    // Entries for row 0 stand for every row of the group.
    auto Spread_To_Group = [&](const SelectionItem* item, const SelectionItemState& from) {
      for (auto& other : s->rows) {
        if (other.get() == row || other->group != row->group) continue;
        if (other->mode == -1) other->mode = row->mode;
        if (SelectionItemState* o = findItemState(other.get(), item)) Spread_State(*o, from, other.get());
      }
    };
    // An entry such as "0 5 0 12 0x6 0" thus selects item 12 in every row of group 5 that is still
    // undecided and to which the item applies.
    if ((row->id & ~kRowGroupBit) == 0) Spread_To_Group(st->item, *st);
    for (SelectionItem* more : moreItems) {
      if (SelectionItemState* o = findItemState(row, more)) {
        Spread_State(*o, *st, row);
        if ((row->id & ~kRowGroupBit) == 0) Spread_To_Group(more, *st);
      }
    }
    lastGroupKey = groupKey, lastId = id, lastRow = row, lastItemKey = itemKey, lastState = st;
    pathBetween = false;
  }
}

// Marks modes, states and object flags as undecided. Value records are left alone; readSelection
// replaces them, or completeSelectionStates resets those still undecided.
void resetSelectionStates(OutputSelection* s) {
  if (!s) return;
  for (auto& row : s->rows) {
    row->mode = -1;
    for (SelectionItemState& st : row->states) {
      st.state = -1;
      for (ObjectChoice& c : st.choices) c.flag = -1;
    }
  }
}

// Has to follow every read, even a failed one, so that no -1 remains. Undecided rows get mode 1,
// undecided items are switched off with a reset record, and undecided objects count as chosen.
void completeSelectionStates(OutputSelection* s) {
  if (!s) return;
  for (auto& row : s->rows) {
    if (row->mode == -1) row->mode = 1;
    for (SelectionItemState& st : row->states) {
      if (st.state == -1) {
        st.state = 0;
        if (st.ops) st.ops->reset(st.data);
      }
      for (ObjectChoice& c : st.choices)
        if (c.flag == -1) c.flag = 1;
    }
  }
}

namespace {

std::string Component_Path(const std::string& suffix) {
  const char* name = Component_File_Name(suffix.c_str());
  return name ? name : "";
}

}  // namespace

bool readSelectionFiles(int programDefaultsOnly) {
  bool ok = true;
  for (int p = 0; p < 2; ++p) {
    OutputSelection* s = Globals().selections[p].get();
    if (!s) continue;
    resetSelectionStates(s);
    FILE* f = nullptr;
    if (!programDefaultsOnly)
      f = Open_Component_File(p == 0 ? Set_Or(&OutputFileSet::printSelectionComponent, "S000.PSL").c_str()
                                     : Set_Or(&OutputFileSet::screenSelectionComponent, "Y000.PSL").c_str(),
                              "r");
    // The program's own choice file serves when the component has none or only defaults are
    // wanted. If neither opens, the completion below supplies all values, and this is not an
    // error.
    if (!f) {
      const std::string path = Program_File(p == 0 ? Set_Or(&OutputFileSet::printSelection, Numbered("S000%4.4d.PSL"))
                                                   : Set_Or(&OutputFileSet::screenSelection, Numbered("Y000%4.4d.PSL")));
      if (!path.empty()) f = Vuk_Fopen(path.c_str(), "r");
    }
    if (f) {
      if (!readSelection(f, s, 0)) {
        PrintMessage("%s", p == 0 ? "Fehler beim Lesen\nder Auswahldatei (Druckausgabe) !!!"
                                  : "Fehler beim Lesen\nder Auswahldatei (Bildschirmausgabe) !!!");
        ok = false;
      }
      std::fclose(f);
    }
    completeSelectionStates(s);
  }
  return ok;
}

bool writeSelectionFiles() {
  bool ok = true;
  for (int p = 0; p < 2; ++p) {
    const OutputSelection* s = Globals().selections[p].get();
    if (!s) continue;
    const std::string suffix = p == 0 ? Set_Or(&OutputFileSet::printSelectionComponent, "S000.PSL")
                                      : Set_Or(&OutputFileSet::screenSelectionComponent, "Y000.PSL");
    // A new file beside the old one, put in its place only when complete.
    const std::string temp_suffix = suffix + ".NEU";
    FILE* f = Open_Component_File(temp_suffix.c_str(), "w");
    bool written = f && writeSelection(f, s, 0) == 1;
    // Closing writes out what is still buffered, so a full disk may show only here; such a file
    // must not replace the old one.
    if (f && std::fclose(f) != 0) written = false;
    const std::string from = Component_Path(temp_suffix), to = Component_Path(suffix);
    if (written && !from.empty() && !to.empty() && Vuk_Replace_File(from.c_str(), to.c_str()) == 0) continue;
    if (f) Remove_Component_File(temp_suffix.c_str());
    PrintMessage("%s", p == 0 ? "Fehler beim Schreiben\nder Auswahldatei (Druckausgabe) !!!"
                              : "Fehler beim Schreiben\nder Auswahldatei (Bildschirmausgabe) !!!");
    // A failure for print does not keep the screen choices from being written.
    ok = false;
  }
  return ok;
}

bool saveSelectionToArchive(int archive, int key, const char* entryName, OutputSelection* s, int compact) {
  if (!s || !entryName) return false;
  FILE* f = Open_Component_File(kTempSuffix, "w");
  if (!f) return false;
  bool ok = writeSelection(f, s, compact) == 1;
  // The file has to be closed before the archive reads it by its path, so that everything is on
  // disk.
  if (std::fclose(f) != 0) ok = false;
  const std::string path = Component_Path(kTempSuffix);
  if (ok) ok = VUKKeyFileArchive(archive, key, entryName, path.c_str()) == 0;
  Remove_Component_File(kTempSuffix);
  return ok;
}

bool loadSelectionFromArchive(int archive, int key, const char* entryName, OutputSelection* s, int compact) {
  if (!s || !entryName) return false;
  const std::string path = Component_Path(kTempSuffix);
  if (path.empty() || VUKKeyFileExtract(archive, key, entryName, path.c_str()) != 0) return false;
  // Reached only after a successful extraction, so a missing entry leaves the current choices
  // untouched. From here on the old choices are gone, and a failed read ends with what was read
  // plus defaults.
  resetSelectionStates(s);
  FILE* f = Open_Component_File(kTempSuffix, "r");
  const bool ok = f && readSelection(f, s, compact) == 1;
  if (f) std::fclose(f);
  Remove_Component_File(kTempSuffix);
  completeSelectionStates(s);
  return ok;
}
