/*
 * Holds the single in-memory model that the action editors work on, moves it between a text block
 * and linked records, and publishes it to the verification tables. All reading goes through one
 * body parser, which fills the model it is handed: the shared one directly, or a local one that
 * replaces the shared one only if the body read whole. Records live in four lists of owning raw
 * pointers and refer to one another by pointer, while the text stores positions. Folder ordinals
 * therefore have to be renumbered before writing or publishing. The editor's request block and the
 * replaceable entry that runs the sheet are handled here as well.
 */
#include "einwedit/einwmodel.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "einwedit/einwset.h"
#include "einwedit/einwsheet.h"
#include "itools/textfile.h"
#include "nachweise/nwverw.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/vukfmt.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "vuklib/txb.h"

namespace {

// Gives each slot its letter and ": ", so slot 2 becomes "C: ". The name proper starts at offset
// 3; the reader stores there and the writer takes an empty rest as "no name".
void Einwmodel_Init_Groups(Einwirk_Model& m) {
  for (int g = 0; g < kModelGroups; ++g) {
    m.group_names[g][0] = static_cast<char>('A' + g);
    std::strcpy(m.group_names[g] + 1, ": ");
  }
}

// The constructor is needed because the model alone does not set the group prefixes.
struct Einwmodel_State {
  Einwirk_Model model;
  Einwirkungen_Sheet_Fn sheet = nullptr;
  Einwmodel_State() { Einwmodel_Init_Groups(model); }
  void Clear();
  // The records are freed first, since assigning a fresh model would lose the only pointers that
  // own them. Unlike Free_Einwirk_Model this also drops the group names, the load-count hook and
  // the registered sheet.
  void Reset() {
    Clear();
    model = Einwirk_Model{};
    Einwmodel_Init_Groups(model);
    sheet = nullptr;
  }
};

// Frees each text with free and each record with delete, matching how they are obtained. A record
// without a text holds null there, which free accepts.
template <typename T>
void Einwmodel_Free_List(std::vector<T*>& list) {
  for (T* item : list) {
    std::free(item->text);
    delete item;
  }
  list.clear();
}

// The order of the lists is free: records point at one another, but none of those pointers is
// followed here. The current_ pointers and the counters keep their values, so the caller has to
// clear or replace them.
void Einwmodel_State::Clear() {
  Einwmodel_Free_List(model.actions);
  Einwmodel_Free_List(model.folders);
  Einwmodel_Free_List(model.load_cases);
  Einwmodel_Free_List(model.imperfections);
}

// Defined ahead of the registration below, because statics of one source file are initialised in
// order of definition.
Einwmodel_State g_einwmodel;
const int kEinwmodelRegistered = Register_State_Reset([] { g_einwmodel.Reset(); });

// The first `room` characters of text, padded with blanks to exactly room.
void Einwmodel_Pad(char* target, int room, const char* text) {
  // Null text gives n = 0 and so a name of blanks only. With room 24, "Wind" becomes 4 characters,
  // 20 blanks and the terminator, so the target needs room + 1 bytes.
  const int n = text ? static_cast<int>(std::min<size_t>(std::strlen(text), room)) : 0;
  if (n > 0) std::memcpy(target, text, n);
  std::memset(target + n, ' ', room - n);
  target[room] = '\0';
}

// Compares with 1 because fscanf returns 0 for a word and EOF at the end. The first letter of a
// word, or a "#", stays unread, which Einwmodel_Ends_Here relies on.
bool Einwmodel_Int(FILE* file, int* value) { return std::fscanf(file, " %d", value) == 1; }

// Stops at the first failure; the values before it are already stored.
bool Einwmodel_Ints(FILE* file, int* values, int n) {
  for (int i = 0; i < n; ++i)
    if (!Einwmodel_Int(file, &values[i])) return false;
  return true;
}

// The number is consumed even when it is not -1, so a caller can't go on as if the list continued.
bool Einwmodel_End_Of_List(FILE* file) {
  int v = 0;
  return Einwmodel_Int(file, &v) && v == -1;
}

// A «name» closes on its own line: one whose » is missing ends at the line
// break, which stays unread. Read on, it would swallow the lines after it,
// and written back its line break would start a line of its own (in the
// store of load schemes a "#" there reads as an entry of its own). -1 when
// no « follows.
int Einwmodel_Quoted(FILE* file, char* text) {
  // Emptied before the first return, so a caller that ignores -1 still gets a valid string.
  text[0] = '\0';
  if (Skip_Blanks(file) != 0xAE) return -1;
  int n = 0;
  // One pass more than there is room for: a name that exactly fills the buffer still gets its
  // closing » consumed.
  for (int i = 0; i < kQuotedTextSize; ++i) {
    const int c = std::getc(file);
    if (c == EOF || c == 0xAF) break;
    if (c == '\n' || c == '\r') {
      std::ungetc(c, file);
      break;
    }
    if (i < kQuotedTextSize - 1) text[n++] = static_cast<char>(c);
  }
  text[n] = '\0';
  return n;
}

// Ignores the -1 for a missing name, which then becomes all blanks. Longer names are cut to room
// characters.
void Einwmodel_Name(FILE* file, char* target, int room) {
  char text[kQuotedTextSize];
  Einwmodel_Quoted(file, text);
  Einwmodel_Pad(target, room, text);
}

void Einwmodel_Alloc_Failed(const char* what) {
  Init_Message();
  Set_Message_Title("Speicherallokierungsfehler");
  Fill_Message("Sorry");
  Fill_Message("%s", what);
  Draw_Message();
}

// Uses the non-throwing new so that a shortage shows a message and yields null instead of an
// exception. The braces also zero the name, which has no initialiser of its own.
template <typename T>
T* Einwmodel_New(const char* what) {
  T* item = new (std::nothrow) T{};
  if (!item) Einwmodel_Alloc_Failed(what);
  return item;
}

// Out-of-range positions give null. Callers use this for "none": a stored folder number 0, minus
// 1, becomes -1 and ends up as a null pointer.
template <typename T>
T* Einwmodel_At(const std::vector<T*>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
}

// Searches by address and does not look into the item, so a pointer that is not in the list just
// yields -1.
template <typename T>
int Einwmodel_Index(const std::vector<T*>& list, const T* item) {
  if (!item) return -1;
  const auto it = std::find(list.begin(), list.end(), item);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// Ordinals start at 1 because 0 stands for "no folder" in the written block. They go stale when
// folders are inserted, removed or moved, hence the renumbering before each use.
void Einwmodel_Number_Folders(Einwirk_Model& m) {
  for (size_t i = 0; i < m.folders.size(); ++i) m.folders[i]->ordinal = static_cast<int>(i) + 1;
}

// The name without its padding blanks.
std::string Einwmodel_Trimmed(const char* name) {
  std::string text = name ? name : "";
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

Einwirk_Model* Get_Einwirk_Model() {
  (void)kEinwmodelRegistered;
  return &g_einwmodel.model;
}

int Model_Position(const Einwirk_Model_Einwirkung* action) {
  return Einwmodel_Index(g_einwmodel.model.actions, action);
}

int Model_Position(const Einwirk_Model_Ordner* folder) { return Einwmodel_Index(g_einwmodel.model.folders, folder); }

// The tree is cleared while the records still exist, then the lists are freed. The current
// pointers must be nulled as well, or they would point at freed records. Group names, hook and
// remembered selection are left alone.
void Free_Einwirk_Model() {
  Einwirk_Model& m = g_einwmodel.model;
  Clear_Model_Tree(0);
  g_einwmodel.Clear();
  m.max_action_id = m.max_load_case_id = m.max_imperfection_index = 0;
  m.current_action = nullptr;
  m.current_folder = nullptr;
  m.current_load_case = nullptr;
  m.current_imperfection = nullptr;
  m.unassigned_selected = 0;
}

// --- Reading ----------------------------------------------------------------

void Warn_Einwirk_Block_Version() {
  Init_Message();
  Set_Message_Title("Warnung");
  Fill_Message("Die das System beschreibende Datei wurde mit");
  Fill_Message("einer jüngeren Version des Eingabemoduls erzeugt.");
  Fill_Message("Der Versuch, die Struktur von Einwirkungen und");
  Fill_Message("Lastfällen einzulesen, kann hierbei fehlschlagen!");
  Draw_Message();
}

int Read_Einwirk_Block(FILE* file) {
  // The old model goes even when the file is null or has no block, so a result of 0 leaves an
  // empty model.
  Free_Einwirk_Model();
  if (!file) return 0;
  int version = 0;
  if (Seek_Keyword_Value("EINWIRK-2003", file, &version)) {
    if (version > 7) {
      Warn_Einwirk_Block_Version();
      // The parser's highest layout is 7, so a younger block is read with that one.
      version = 7;
    }
  } else if (Seek_Keyword_Value("EINWIRK-2001", file, nullptr)) {
    version = 1;
  } else {
    return 0;
  }
  Read_Einwirk_Block_Version(file, version);
  return 1;
}

namespace {

// Takes the model as a parameter because the parser may be filling one that is not the shared
// model yet.
void Einwmodel_Apply_KLED_Defaults(Einwirk_Model& m) {
  for (Einwirk_Model_Einwirkung* a : m.actions)
    if (a->kled_auto) a->kled = Default_KLED_Class(a->action_class, a->subclass);
}

// Whether a record that could not be read stands where the text ends or
// the next entry of the store begins (its "#"): a body cut short, which
// keeps what was read. Anything else is a word or a number where no such
// number can stand.
bool Einwmodel_Ends_Here(FILE* file) {
  // Looks at the first character that is no blank or line break and puts it back, so the next
  // reader still finds the "#".
  int c = std::getc(file);
  while (c == ' ' || c == '\t' || c == '\r' || c == '\n') c = std::getc(file);
  if (c != EOF) std::ungetc(c, file);
  return c == EOF || c == '#';
}

// Fills m (its lists empty) from the body of a block of version v; false
// where a record holds what can't be read (a body cut short is read up to
// its end). Reading stops where the block reader has always stopped, what
// was read stays in m. The code view read
// goes to *code_view (left as it is for a version without one).
bool Einwmodel_Read_Body(FILE* file, int v, Einwirk_Model& m, int* code_view) {
  int counts[8] = {};
  // Version 2 added the folder count and version 3 the code view. The order is actions, highest
  // action id, load cases, highest load case id, imperfections, highest imperfection index,
  // folders, code view.
  const int n_counts = v <= 1 ? 6 : (v == 2 ? 7 : 8);
  if (!Einwmodel_Ints(file, counts, n_counts)) return Einwmodel_Ends_Here(file);
  m.max_action_id = counts[1];
  m.max_load_case_id = counts[3];
  m.max_imperfection_index = counts[5];
  if (v >= 3) *code_view = counts[7];
  bool whole = true;

  for (int i = 0; i < counts[0]; ++i) {
    int values[8] = {};
    // The fields grew by version: 4 added ec2, 5 added kled, 6 added kled_auto. tree_state is the
    // last number in each layout, so its index moves.
    const int n = v <= 3 ? 5 : v == 4 ? 6 : v == 5 ? 7 : 8;
    if (!Einwmodel_Ints(file, values, n)) return Einwmodel_Ends_Here(file);
    auto* a = Einwmodel_New<Einwirk_Model_Einwirkung>("Einwirkung kann nicht erzeugt werden");
    if (!a) return false;
    a->id = values[0];
    a->number = values[1];
    a->action_class = values[2];
    a->subclass = values[3];
    if (v <= 3) {
      a->tree_state = values[4];
      // Without a stored class the first action gets 0 and later ones 2. The list is still empty
      // for the first, as it is appended only further down. kled_auto stays 0 here, so the
      // defaults applied after the loop keep these values.
      a->kled = m.actions.empty() ? 0 : 2;
    } else if (v == 4) {
      a->ec2 = values[4];
      a->tree_state = values[5];
      a->kled = m.actions.empty() ? 0 : 2;
    } else if (v == 5) {
      a->ec2 = values[4];
      a->kled = values[5];
      a->tree_state = values[6];
    } else {
      a->ec2 = values[4];
      a->kled = values[5];
      a->kled_auto = values[6];
      a->tree_state = values[7];
    }
    Einwmodel_Name(file, a->name, kModelNameSize - 1);
    m.actions.push_back(a);
  }
  // Runs before the end mark is checked, so a list with a wrong end still has its classes set.
  Einwmodel_Apply_KLED_Defaults(m);
  if (!Einwmodel_End_Of_List(file)) return Einwmodel_Ends_Here(file);

  if (v >= 2) {
    // Parent numbers are kept aside because a folder may name a parent that comes later in the
    // list and has no record yet.
    std::vector<int> parents;
    for (int i = 0; i < counts[6]; ++i) {
      int values[7] = {};
      if (!Einwmodel_Ints(file, values, 7)) {
        whole = Einwmodel_Ends_Here(file);
        break;
      }
      auto* f = Einwmodel_New<Einwirk_Model_Ordner>("Ordner kann nicht erzeugt werden");
      if (!f) {
        whole = false;
        break;
      }
      f->kind = values[0];
      f->subtype = values[1];
      // The action is a 0-based position with -1 for none, while the parent in values[4] is
      // 1-based with 0 for none.
      f->action = Einwmodel_At(m.actions, values[5]);
      f->tree_state = values[6];
      Einwmodel_Name(file, f->name, kModelOrdnerNameSize - 1);
      m.folders.push_back(f);
      parents.push_back(values[4]);
    }
    // Also reached after a break, so the folders read so far get their parents. A parent that was
    // not read becomes null.
    for (size_t i = 0; i < m.folders.size(); ++i) m.folders[i]->parent = Einwmodel_At(m.folders, parents[i] - 1);
    // A list that stopped early has no end mark to look for; reading one here would consume a
    // number from elsewhere.
    if (static_cast<int>(m.folders.size()) < counts[6]) return whole;
    if (!Einwmodel_End_Of_List(file)) return Einwmodel_Ends_Here(file);
  }

  for (int i = 0; i < counts[2]; ++i) {
    int values[6] = {};
    // Version 1 has no folder number. values[5] then stays 0, and 0 - 1 gives no folder.
    if (!Einwmodel_Ints(file, values, v <= 1 ? 5 : 6)) return Einwmodel_Ends_Here(file);
    auto* lc = Einwmodel_New<Einwirk_Model_Lastfall>("Lastfall kann nicht erzeugt werden");
    if (!lc) return false;
    lc->id = values[0];
    lc->number = values[1];
    lc->kind = values[2];
    lc->group = values[3];
    lc->action = Einwmodel_At(m.actions, values[4]);
    lc->folder = Einwmodel_At(m.folders, values[5] - 1);
    Einwmodel_Name(file, lc->name, kModelNameSize - 1);
    m.load_cases.push_back(lc);
  }
  if (!Einwmodel_End_Of_List(file)) return Einwmodel_Ends_Here(file);

  for (int i = 0; i < counts[4]; ++i) {
    int values[6] = {};
    double doubles[2] = {};
    if (!Einwmodel_Ints(file, values, 6) || std::fscanf(file, " %lf %lf", &doubles[0], &doubles[1]) != 2)
      return whole && Einwmodel_Ends_Here(file);
    // fscanf accepts "nan" and "inf" as numbers, so they are refused here. This comes before the
    // record is created, so nothing has to be freed.
    if (!All_Finite(doubles[0], doubles[1])) return false;
    auto* imp = Einwmodel_New<Einwirk_Model_Imperfektion>("Imperfektion kann nicht erzeugt werden");
    if (!imp) return false;
    imp->id = values[0];
    imp->number = values[1];
    imp->kind = values[2];
    imp->fifth = values[4];
    imp->eigenform = values[5];
    imp->eccentricity = doubles[0];
    imp->creep = doubles[1];
    Einwmodel_Name(file, imp->name, kModelNameSize - 1);
    // Appended before its pairs are read: from here on the list owns the record, and an early
    // return below does not leak it.
    m.imperfections.push_back(imp);
    for (int k = 0; k < values[3]; ++k) {
      Einwirk_Imperf_Pair pair{};
      if (std::fscanf(file, " %d%lf", &pair.load_case, &pair.factor) != 2) {
        // Once false, whole stays false, even if a later check finds the end of the text. The
        // outer loop goes on, and its next read usually ends the parse.
        whole = whole && Einwmodel_Ends_Here(file);
        break;
      }
      if (!All_Finite(pair.factor)) return false;
      imp->pairs.push_back(pair);
    }
  }
  if (!Einwmodel_End_Of_List(file)) return whole && Einwmodel_Ends_Here(file);
  // Group names and texts exist from version 7 on; older bodies end with the imperfections.
  if (v < 7) return whole;

  for (;;) {
    int index = -1;
    if (!Einwmodel_Int(file, &index)) return whole && Einwmodel_Ends_Here(file);
    // A negative index ends the list. Groups that are not listed keep the name the model already
    // had.
    if (index < 0) break;
    char text[kQuotedTextSize];
    if (Einwmodel_Quoted(file, text) < 0) return whole && Einwmodel_Ends_Here(file);
    // Indexes past J and names past 41 characters have no room: ignored, cut.
    if (index >= kModelGroups) continue;
    // Copies at most 45 - 4 = 41 characters behind the "A: " prefix. strncpy does not terminate a
    // name of full length, which the next line does.
    std::strncpy(m.group_names[index] + 3, text, kModelGroupNameSize - 4);
    m.group_names[index][kModelGroupNameSize - 1] = '\0';
  }
  for (;;) {
    int kind = -1, index = -1;
    if (!Einwmodel_Int(file, &kind)) return whole && Einwmodel_Ends_Here(file);
    if (kind < 0) break;
    if (!Einwmodel_Int(file, &index)) return whole && Einwmodel_Ends_Here(file);
    // Read before the target is looked up, so that a text whose record doesn't exist is still
    // consumed and the next entry starts at the right place.
    char* text = Read_Text_Block(file);
    char** slot = nullptr;
    if (kind == 1 && Einwmodel_At(m.actions, index)) slot = &m.actions[index]->text;
    if (kind == 2 && Einwmodel_At(m.folders, index)) slot = &m.folders[index]->text;
    if (kind == 3 && Einwmodel_At(m.load_cases, index)) slot = &m.load_cases[index]->text;
    if (kind == 4 && Einwmodel_At(m.imperfections, index)) slot = &m.imperfections[index]->text;
    if (slot) {
      // A second text for the same record replaces the first, which would leak without this.
      std::free(*slot);
      *slot = text;
    } else {
      Free_Text(text);
    }
  }
  return whole;
}

}  // namespace

int Read_Einwirk_Block_Version(FILE* file, int v) {
  Free_Einwirk_Model();
  if (!file) return 0;
  // Starts from the current setting, because versions below 3 do not store one and Set_Code_View
  // is called in either case.
  int code_view = Code_View();
  // The result is ignored on purpose of the contract: a damaged body keeps what was read and still
  // returns 1.
  Einwmodel_Read_Body(file, v, g_einwmodel.model, &code_view);
  Set_Code_View(code_view);
  return 1;
}

int Read_Einwirk_Scheme_Body(FILE* file, int v) {
  if (!file) return 0;
  Einwirk_Model& current = g_einwmodel.model;
  // Read beside the model, which stays as it is unless the body reads whole.
  Einwirk_Model read;
  // The assignment at the end overwrites the whole model, so the group names and the hook, which
  // have to survive, are carried over first. The names also need a start value for groups the body
  // does not list.
  std::memcpy(read.group_names, current.group_names, sizeof read.group_names);
  read.load_count_hook = current.load_count_hook;
  int code_view = Code_View();
  const bool whole = Einwmodel_Read_Body(file, v, read, &code_view);
  // The local model's destructor would release only the lists, not the records they point to. The
  // shared model and the code view have not been touched yet.
  if (!whole) {
    Einwmodel_Free_List(read.actions);
    Einwmodel_Free_List(read.folders);
    Einwmodel_Free_List(read.load_cases);
    Einwmodel_Free_List(read.imperfections);
    return 0;
  }
  // The old records must be freed before the assignment overwrites their pointers. The assignment
  // copies pointers only, so ownership passes to the shared model and the links between records
  // stay valid.
  Free_Einwirk_Model();
  current = read;
  Set_Code_View(code_view);
  return 1;
}

// --- Writing ----------------------------------------------------------------

int Write_Einwirk_Block(FILE* file) { return Write_Einwirk_Block_Body(file, 1); }

int Write_Einwirk_Block_Body(FILE* file, int with_header) {
  if (!file) return 0;
  Einwirk_Model& m = g_einwmodel.model;
  // Changes the model, not just the output: actions with the auto flag have their class
  // recomputed.
  Apply_KLED_Defaults();
  if (with_header) Vuk_Fprintf(file, "\nEINWIRK-2003 %d\n", 7);
  Vuk_Fprintf(file, " %d %d %d %d %d %d %d %d\n", static_cast<int>(m.actions.size()), m.max_action_id,
              static_cast<int>(m.load_cases.size()), m.max_load_case_id, static_cast<int>(m.imperfections.size()),
              m.max_imperfection_index, static_cast<int>(m.folders.size()), Code_View());
  for (const Einwirk_Model_Einwirkung* a : m.actions)
    Vuk_Fprintf(file, " %d %d %d %d %d %d %d %d «%s»\n", a->id, a->number, a->action_class, a->subclass, a->ec2, a->kled,
                a->kled_auto, a->tree_state, a->name);
  Vuk_Fprintf(file, " -1\n");
  // Must come before the folders are written, since both parent and load case lines print
  // ordinals.
  Einwmodel_Number_Folders(m);
  for (const Einwirk_Model_Ordner* f : m.folders)
    Vuk_Fprintf(file, " %d %d 0 0 %d %d %d «%s»\n", f->kind, f->subtype, f->parent ? f->parent->ordinal : 0,
                Model_Position(f->action), f->tree_state, f->name);
  Vuk_Fprintf(file, " -1\n");
  for (const Einwirk_Model_Lastfall* lc : m.load_cases)
    Vuk_Fprintf(file, " %d %d %d %d %d %d «%s»\n", lc->id, lc->number, lc->kind, lc->group, Model_Position(lc->action),
                lc->folder ? lc->folder->ordinal : 0, lc->name);
  Vuk_Fprintf(file, " -1\n");
  for (const Einwirk_Model_Imperfektion* imp : m.imperfections) {
    Vuk_Fprintf(file, " %d %d %d %d %d %d %f %f «%s»\n", imp->id, imp->number, imp->kind,
                static_cast<int>(imp->pairs.size()), imp->fifth, imp->eigenform, imp->eccentricity, imp->creep,
                imp->name);
    for (const Einwirk_Imperf_Pair& p : imp->pairs) Vuk_Fprintf(file, "     %d %f\n", p.load_case, p.factor);
  }
  Vuk_Fprintf(file, " -1\n");
  // The test at offset 3 skips groups that consist of the prefix only, so an unnamed group has no
  // line.
  for (int g = 0; g < kModelGroups; ++g)
    if (m.group_names[g][3] != '\0') Vuk_Fprintf(file, " %d «%s»\n", g, m.group_names[g] + 3);
  Vuk_Fprintf(file, " -1\n");
  // An empty text is written as none: its block would read back as none.
  auto text = [&](int kind, int index, const char* t) {
    if (!t || !*t) return;
    Vuk_Fprintf(file, " %d %d ", kind, index);
    Write_Text_Block(file, t);
  };
  // The kinds 1 to 4 and the 0-based positions are those the parser uses to find the record again.
  for (size_t i = 0; i < m.actions.size(); ++i) text(1, static_cast<int>(i), m.actions[i]->text);
  for (size_t i = 0; i < m.folders.size(); ++i) text(2, static_cast<int>(i), m.folders[i]->text);
  for (size_t i = 0; i < m.load_cases.size(); ++i) text(3, static_cast<int>(i), m.load_cases[i]->text);
  for (size_t i = 0; i < m.imperfections.size(); ++i) text(4, static_cast<int>(i), m.imperfections[i]->text);
  Vuk_Fprintf(file, " -1\n");
  return std::ferror(file) ? 0 : 1;
}

// --- Publishing ---------------------------------------------------------------

int Commit_Einwirk_Model(int only_loaded) {
  Einwirk_Model& m = g_einwmodel.model;
  // Comes first because only_loaded decides by load_count. Without a hook the counts stay as they
  // are.
  if (m.load_count_hook) Refresh_Lastbild_Counts();
  Begin_Nw_Einwirkungen(static_cast<int>(m.actions.size()));
  for (Einwirk_Model_Einwirkung* a : m.actions) {
    // Classes 6 and 7 have codes 99 and 100 in the tables; the others pass unchanged. Subclasses
    // count from 0 there, so subclass 1 is handed over as 0.
    const int code = a->action_class == 6 ? 99 : a->action_class == 7 ? 100 : a->action_class;
    Add_Nw_Einwirkung(a->number, a, Einwmodel_Trimmed(a->name).c_str(), code, a->subclass - 1, a->ec2, a->kled,
                      a->kled_auto);
  }
  Einwmodel_Number_Folders(m);
  Begin_Nw_Ordner(static_cast<int>(m.folders.size()));
  for (size_t i = 0; i < m.folders.size(); ++i) {
    Einwirk_Model_Ordner* f = m.folders[i];
    // Kinds 0 and 1 pass as they are, any other becomes 101 plus the subtype, so kind 2 with
    // subtype 3 gives 104.
    const int kind = f->kind == 0 || f->kind == 1 ? f->kind : 101 + f->subtype;
    Add_Nw_Ordner(f, Einwmodel_Trimmed(f->name).c_str(), Model_Position(f->action), f->parent ? f->parent->ordinal - 1 : -1,
                  kind, static_cast<int>(i));
  }
  Begin_Nw_Lastfaelle(static_cast<int>(m.load_cases.size()));
  for (Einwirk_Model_Lastfall* lc : m.load_cases) {
    // The table was begun with the full number of load cases, so skipping some leaves fewer
    // entries than announced.
    if (!lc->action || (only_loaded && lc->load_count < 1)) continue;
    // One number carries both cases: a folder is given as its negative ordinal, a lettered group
    // as its positive number. A load case in folder 2 gives -2, one of kind 2 in group 3 without a
    // folder gives 3, the rest 0. The folder wins if both are set.
    const int group = lc->folder ? -lc->folder->ordinal : lc->kind == 2 ? lc->group : 0;
    Add_Nw_Lastfall(lc->number, lc, Einwmodel_Trimmed(lc->name).c_str(), Model_Position(lc->action), group);
  }
  Begin_Nw_Imperfektionen(static_cast<int>(m.imperfections.size()));
  for (Einwirk_Model_Imperfektion* imp : m.imperfections)
    Add_Nw_Imperfektion(imp->number, imp, Einwmodel_Trimmed(imp->name).c_str());
  return End_Nw_Einwirk_Tables();
}

// The result runs from 0 (permanent) to 4 (very short). Unlisted classes and subclasses fall back
// to 2.
int Default_KLED_Class(int action_class, int subclass) {
  switch (action_class) {
    case 1:
    case 3:
    case 5:
      return 0;
    case 2:
      if (subclass == 3) return 1;
      if (subclass == 6 || subclass == 8) return 3;
      // The one case that depends on the site: any altitude value other than 0 gives 2, otherwise
      // 3.
      if (subclass == 7) return Get_Nw_Site_Altitude() ? 2 : 3;
      if (subclass == 10) return 0;
      return 2;
    case 4:
      return subclass == 10 ? 0 : 2;
    case 6:
    case 7:
      return 4;
    default:
      return 2;
  }
}

void Apply_KLED_Defaults() {
  for (Einwirk_Model_Einwirkung* a : g_einwmodel.model.actions)
    if (a->kled_auto) a->kled = Default_KLED_Class(a->action_class, a->subclass);
}

void Clean_Name_Quotes(char* text) {
  for (; text && *text; ++text)
    if (*text == '\'') *text = '`';
}

void Set_Lastbild_Count_Hook(int (*hook)(int id)) { g_einwmodel.model.load_count_hook = hook; }

// Asks the hook by id, not by number. Without a hook the old counts remain.
void Refresh_Lastbild_Counts() {
  Einwirk_Model& m = g_einwmodel.model;
  if (!m.load_count_hook) return;
  for (Einwirk_Model_Lastfall* lc : m.load_cases) lc->load_count = m.load_count_hook(lc->id);
}

// --- The request --------------------------------------------------------------

Einwirk_Editor_Request Default_Einwirk_Request() {
  return {0, {-1, -1, -1}, {-1, -1, -1}, 0, nullptr, 0, nullptr, 0, nullptr};
}

int Write_Einwirk_Args(FILE* file, const Einwirk_Editor_Request* request) {
  if (!file) return 0;
  // A shallow copy: the lists still belong to the caller and are only read here.
  const Einwirk_Editor_Request r = request ? *request : Default_Einwirk_Request();
  Vuk_Fprintf(file, "\nEINWIRK-ARGS %d\n%d %d %d\n%d\n%d %d %d\n%d %d %d\n", 7, r.n_norms, r.n_load_case_kinds,
              r.n_folder_kinds, r.flags, r.ids[0], r.ids[1], r.ids[2], r.locked[0], r.locked[1], r.locked[2]);
  for (int i = 0; r.norms && i < r.n_norms; ++i) Vuk_Fprintf(file, "%d\n", r.norms[i]);
  for (int i = 0; r.load_case_kinds && i < r.n_load_case_kinds; ++i) Vuk_Fprintf(file, "%d\n", r.load_case_kinds[i]);
  for (int i = 0; r.folder_kinds && i < r.n_folder_kinds; ++i) Vuk_Fprintf(file, "%d\n", r.folder_kinds[i]);
  return std::ferror(file) ? 0 : 1;
}

Einwirk_Editor_Request* Read_Einwirk_Args(FILE* file) {
  if (!file || !Seek_Keyword_Value("EINWIRK-ARGS", file, nullptr)) return nullptr;
  int n[3] = {};
  if (!Einwmodel_Ints(file, n, 3)) return nullptr;
  constexpr int kEinwmodelMaxList = 100000;
  // Negative counts would turn into huge sizes in the cast below. With the upper limit the sum is
  // at most 300000, so the int addition can't overflow.
  for (int k : n)
    if (k < 0 || k > kEinwmodelMaxList) return nullptr;
  const size_t ints = static_cast<size_t>(n[0] + n[1] + n[2]);
  // The lists lie directly behind the request in the same block, so a single free releases
  // everything. With counts 2, 2, 2 there are 6 ints, and the lists start at elements 0, 2 and 4.
  // A copy of the struct still points into this block.
  auto* r = static_cast<Einwirk_Editor_Request*>(std::malloc(sizeof(Einwirk_Editor_Request) + ints * sizeof(int)));
  if (!r) return nullptr;
  *r = Default_Einwirk_Request();
  int* lists = reinterpret_cast<int*>(r + 1);
  r->n_norms = n[0];
  r->norms = lists;
  r->n_load_case_kinds = n[1];
  r->load_case_kinds = lists + n[0];
  r->n_folder_kinds = n[2];
  r->folder_kinds = lists + n[0] + n[1];
  // The numbers are read in the order the writer prints them; the three lists follow one another,
  // so one call fills them all.
  if (!Einwmodel_Int(file, &r->flags) || !Einwmodel_Ints(file, r->ids, 3) || !Einwmodel_Ints(file, r->locked, 3) ||
      !Einwmodel_Ints(file, lists, static_cast<int>(ints))) {
    std::free(r);
    return nullptr;
  }
  return r;
}

void Free_Einwirk_Args(Einwirk_Editor_Request* request) { std::free(request); }

// --- The sheet ----------------------------------------------------------------

int Edit_Einwirkungen_Sheet(Einwirk_Editor_Request* request) {
  // A registered entry takes precedence over the real sheet, and any nonzero result is reported as
  // 1.
  Einwirkungen_Sheet_Fn sheet = g_einwmodel.sheet ? g_einwmodel.sheet : Edit_Einwirkungen_Sheet_Real;
  return sheet(request) ? 1 : 0;
}

// Returning the previous entry lets a caller put it back afterwards.
Einwirkungen_Sheet_Fn Set_Einwirkungen_Sheet_Entry(Einwirkungen_Sheet_Fn entry) {
  Einwirkungen_Sheet_Fn previous = g_einwmodel.sheet;
  g_einwmodel.sheet = entry;
  return previous;
}
