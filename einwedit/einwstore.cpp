/*
 * Keeps named load schemes as blocks in one text file and runs the sheet where the user saves,
 * loads, renames and deletes them. A scan fills a shared index of headers with their byte offsets;
 * loading, renaming and deleting address an entry by its position there, so the index must be read
 * first, as the sheet does on opening. The three changes to the file write its complete new
 * contents to a second file, swap that in and scan again, since offsets may have moved. After a
 * successful load the sheet rebuilds the tree from the new model.
 */
#include "einwedit/einwstore.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "einwedit/einwmodel.h"
#include "einwedit/einwset.h"
#include "einwedit/einwsheet.h"
#include "itools/textfile.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/treeview.h"
#include "platform/vukenv.h"
#include "platform/vukfmt.h"
#include "platform/vukmsg.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"

namespace {

// Lives as long as the program: the index serves the store functions, the rest lets the sheet
// reopen where and as it was left.
struct Einwstore_State {
  // The position in this list, not the number in the header, is what the functions below take as
  // entry.
  std::vector<Einwirk_Store_Entry> index;
  int total = 0;  // entries in the file, also past the listed ones
  int centre_x = -1, centre_y = -1;
  // Id of the tab last in front, 100 to 400; 100 is the saving tab.
  int tab = 100;
};
Einwstore_State g_einwstore;
// The initializer registers the reset at program start, which puts the state back to an empty
// index, no centre and the saving tab.
const int kEinwstoreRegistered = Register_State_Reset([] { g_einwstore = Einwstore_State{}; });

// Gives false when ZAVI is not set. Both names lie in the same directory, so putting the new file
// in the store's place is a rename within one directory.
bool Einwstore_Names(std::string* store, std::string* temp) {
  const char* zavi = VUKGetEnv("ZAVI");
  if (!zavi) return false;
  *store = std::string(zavi) + "\\Einwirk.def";
  *temp = std::string(zavi) + "\\Einwirk.de#";
  return true;
}

void Einwstore_Failed() {
  Init_Message();
  Set_Message_Title("Fehler");
  Fill_Message("Die Lastschemata konnten nicht gespeichert werden.");
  Draw_Message();
}

// The box of an entry that can't be read: the store and the line where
// reading stopped.
void Einwstore_Read_Failed(const std::string& store, FILE* f) {
  std::clearerr(f);
  const long at = std::ftell(f);
  int line = 1;
  if (at >= 0 && std::fseek(f, 0, SEEK_SET) == 0)
    for (long i = 0; i < at; ++i) {
      const int c = std::fgetc(f);
      if (c == EOF) break;
      if (c == '\n') ++line;
    }
  Init_Message();
  Fill_Message("Lesefehler [%s] !!!", store.c_str());
  Fill_Message("Zeile %d", line);
  Draw_Message();
}

// Copies at most size - 1 characters and closes the text.
void Einwstore_Copy(char* target, size_t size, const char* text) {
  // The size must be at least 1, because size - 1 would wrap round at 0. A 29 byte field takes 28
  // characters of a longer name.
  const size_t n = std::min(std::strlen(text), size - 1);
  std::memcpy(target, text, n);
  target[n] = '\0';
}

// A null name counts as blank, as does an empty one.
bool Einwstore_Blank(const char* name) {
  for (; name && *name; ++name)
    if (*name != ' ') return false;
  return true;
}

// The header line behind "#": number, version (1 when missing) and the
// «name» on that line; false for a line that is no header.
bool Einwstore_Header(const char* line, Einwirk_Store_Entry* e) {
  int used = 0;
  // %n gives the characters used, so the next scan starts behind the number. For "3 7 «Wind»" used
  // is 1, then 2 for the version; for "3 «Wind»" the second scan finds no digit and the version
  // stays 1.
  if (std::sscanf(line, "%d%n", &e->number, &used) != 1) return false;
  line += used;
  if (std::sscanf(line, "%d%n", &e->version, &used) == 1)
    line += used;
  else
    e->version = 1;
  const char* open = std::strchr(line, '\xAE');
  const char* close = open ? std::strchr(open + 1, '\xAF') : nullptr;
  // An empty name is refused like a missing mark, so such an entry never gets into the index.
  if (!close || close == open + 1) return false;
  // Names of the index hold 31 characters.
  const std::string name(open + 1, close);
  Einwstore_Copy(e->name, sizeof e->name, name.c_str());
  return true;
}

// Reads every entry header of the open store: a line beginning with "#".
// A damaged header line is passed over, so the entries behind it (a scheme
// saved last) stay in the index.
void Einwstore_Scan(FILE* f) {
  g_einwstore.index.clear();
  g_einwstore.total = 0;
  for (int c; (c = std::fgetc(f)) != EOF;) {
    if (c == '#') {
      Einwirk_Store_Entry e;
      // The offset points just behind the "#"; the "#" itself is at offset - 1, which renaming and
      // deleting rely on.
      e.offset = std::ftell(f);
      std::string line;
      // The line is read to its break even when no more of it is kept. The break stays in c, so
      // the skipping loop further down does not swallow the next line as well.
      while ((c = std::fgetc(f)) != EOF && c != '\n')
        if (line.size() < kQuotedTextSize + 64) line.push_back(static_cast<char>(c));
      if (Einwstore_Header(line.c_str(), &e)) {
        // Counted before the limit is applied: total goes on rising when the list is full, and
        // saving takes its number from it.
        ++g_einwstore.total;
        if (static_cast<int>(g_einwstore.index.size()) < kEinwStoreListed) g_einwstore.index.push_back(e);
      }
    }
    while (c != '\n' && c != EOF) c = std::fgetc(f);
    if (c == EOF) break;
  }
}

// The store's bytes ("" when it is missing); false when it exists and can't
// be read.
bool Einwstore_Bytes(const std::string& store, std::string* bytes) {
  bytes->clear();
  if (!Vuk_File_Exists(store.c_str())) return true;
  FILE* f = Vuk_Fopen(store.c_str(), "rb");
  if (!f) return false;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes->append(buffer, n);
  // fread gives 0 at the end and on an error alike. Without this check a partly read store would
  // count as complete, and the next replacement would lose the remainder.
  const bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

// Writes the new store into the "#" file through fill, checks every write
// and the close, then renames it over the store.
template <typename Fill>
bool Einwstore_Replace(const std::string& store, const std::string& temp, Fill fill) {
  // The store itself stays untouched until the rename, so a failure while writing costs only the
  // second file.
  FILE* f = Vuk_Fopen(temp.c_str(), "wb");
  if (!f) return false;
  bool ok = fill(f);
  ok = ok && std::fflush(f) == 0 && !std::ferror(f);
  // fclose stands in front of the && so that the file is closed even when writing has already
  // failed; its own result counts too, as buffered data may fail only here.
  ok = std::fclose(f) == 0 && ok;
  if (ok && Vuk_Replace_File(temp.c_str(), store.c_str()) == 0) return true;
  Vuk_Remove(temp.c_str());
  return false;
}

// Start and end of an entry in the store's bytes: from the line break in
// front of its "#" to the line break in front of the next entry's "#".
bool Einwstore_Span(const std::string& bytes, int entry, size_t* start, size_t* end) {
  if (entry < 0 || entry >= static_cast<int>(g_einwstore.index.size())) return false;
  const size_t hash = static_cast<size_t>(g_einwstore.index[entry].offset) - 1;
  // Refuses an offset where the bytes just read have no "#", as when the file no longer matches
  // the index.
  if (hash >= bytes.size() || bytes[hash] != '#') return false;
  *start = hash > 0 && bytes[hash - 1] == '\n' ? hash - 1 : hash;
  // Any line beginning with "#" ends the entry, also one with a damaged header that the index
  // passed over; deleting the entry in front leaves that block in place.
  const size_t next = bytes.find("\n#", hash);
  *end = next == std::string::npos ? bytes.size() : next;
  return true;
}

}  // namespace

// Must run before an entry is addressed. An unknown directory or a store that can't be opened
// gives an empty index and 0, without a message. The result counts the listed entries only, not
// total.
int Read_Einwirk_Store_Index() {
  (void)kEinwstoreRegistered;
  g_einwstore.index.clear();
  g_einwstore.total = 0;
  std::string store, temp;
  if (!Einwstore_Names(&store, &temp)) return 0;
  // Binary mode makes ftell count plain bytes, so the offsets also fit the text that
  // Einwstore_Bytes reads.
  FILE* f = Vuk_Fopen(store.c_str(), "rb");
  if (!f) return 0;
  Einwstore_Scan(f);
  std::fclose(f);
  return static_cast<int>(g_einwstore.index.size());
}

// The pointer leads into the shared index and is good only until the next scan, which saving,
// renaming and deleting also cause. Fetch it again after each of them; count may be null.
const Einwirk_Store_Entry* Einwirk_Store_Index(int* count) {
  if (count) *count = static_cast<int>(g_einwstore.index.size());
  return g_einwstore.index.data();
}

// Appends the current model behind the existing bytes, which are carried over unchanged. The name
// must not be empty, since the scan takes no header without one. With three entries in the file
// the new header gets number 3.
int Save_Einwirk_Scheme(const char* name) {
  std::string store, temp;
  if (!Einwstore_Names(&store, &temp)) return 0;
  std::string bytes;
  Read_Einwirk_Store_Index();
  const int number = g_einwstore.total;
  const bool ok = Einwstore_Bytes(store, &bytes) && Einwstore_Replace(store, temp, [&](FILE* f) {
                    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) return false;
                    Vuk_Fprintf(f, "\n#%d %d «%s»\n", number, 7, name ? name : "");
                    // The header's Vuk_Fprintf is not checked by itself; a write error there shows
                    // in the ferror test of Einwstore_Replace.
                    return Write_Einwirk_Block_Body(f, 0) == 1;
                  });
  // Scanned again after a failure too, so the index matches whatever is on disk.
  Read_Einwirk_Store_Index();
  if (!ok) Einwstore_Failed();
  return ok ? 1 : 0;
}

// Gives 1 only when the whole block was read; a block that breaks off is reported with its line.
// It uses the index as it stands and does not scan first.
int Load_Einwirk_Scheme(int entry) {
  std::string store, temp;
  if (!Einwstore_Names(&store, &temp) || entry < 0 || entry >= static_cast<int>(g_einwstore.index.size())) return 0;
  FILE* f = Vuk_Fopen(store.c_str(), "rb");
  if (!f) return 0;
  const Einwirk_Store_Entry& e = g_einwstore.index[entry];
  std::fseek(f, e.offset, SEEK_SET);
  // The offset lies inside the header line, so the remainder of that line is skipped to reach the
  // body.
  for (int c; (c = std::fgetc(f)) != EOF && c != '\n';) {
  }
  // Saving writes version 7. A higher one brings a warning and is then read by the rules of
  // version 7.
  int version = e.version;
  if (version > 7) {
    Warn_Einwirk_Block_Version();
    version = 7;
  }
  const bool whole = Read_Einwirk_Scheme_Body(f, version) == 1;
  if (!whole) Einwstore_Read_Failed(store, f);
  std::fclose(f);
  if (!whole) return 0;
  Einwirk_Model& m = *Get_Einwirk_Model();
  // Each kind has its own bit: kind 1 needs bit 1, kind 2 needs bit 2. With a value of 2,
  // imperfections of kind 1 are dropped and those of kind 2 kept; any other kind is dropped
  // whatever the value.
  const int allowed = Einwirk_Settings_State()->imperfection_kinds;
  std::vector<Einwirk_Model_Imperfektion*> keep;
  for (auto* imp : m.imperfections) {
    const bool ok = (imp->kind == 1 && (allowed & 1)) || (imp->kind == 2 && (allowed & 2));
    if (ok) {
      keep.push_back(imp);
    } else {
      // The model owns its imperfections, so a dropped one is released here: its text with free,
      // the object with delete. The model's list still holds the dead pointer until keep replaces
      // it.
      std::free(imp->text);
      delete imp;
    }
  }
  m.imperfections = keep;
  return 1;
}

// A blank name or an entry not found gives 0 without a message; only a failed write shows the box.
int Rename_Einwirk_Scheme(int entry, const char* name) {
  std::string store, temp;
  if (!Einwstore_Names(&store, &temp) || Einwstore_Blank(name)) return 0;
  std::string bytes;
  size_t start = 0, end = 0;
  // Einwstore_Span serves here as the check of the entry; the cut itself is made at the header
  // line.
  if (!Einwstore_Bytes(store, &bytes) || !Einwstore_Span(bytes, entry, &start, &end)) return 0;
  const Einwirk_Store_Entry e = g_einwstore.index[entry];
  // The header line is written anew; its length may change.
  const size_t header_end = bytes.find('\n', static_cast<size_t>(e.offset));
  if (header_end == std::string::npos) return 0;
  // Number and version are carried over, because the body stays in the format of its version. A
  // header without a version gets its 1 written out.
  const std::string header = Vuk_Format("#%d %d «%s»", e.number, e.version, name);
  const std::string renamed = bytes.substr(0, static_cast<size_t>(e.offset) - 1) + header + bytes.substr(header_end);
  const bool ok = Einwstore_Replace(store, temp, [&](FILE* f) {
    return std::fwrite(renamed.data(), 1, renamed.size(), f) == renamed.size();
  });
  Read_Einwirk_Store_Index();
  if (!ok) Einwstore_Failed();
  return ok ? 1 : 0;
}

int Delete_Einwirk_Scheme(int entry) {
  std::string store, temp;
  if (!Einwstore_Names(&store, &temp)) return 0;
  std::string bytes;
  size_t start = 0, end = 0;
  if (!Einwstore_Bytes(store, &bytes) || !Einwstore_Span(bytes, entry, &start, &end)) return 0;
  // Cuts from the break in front of the "#" up to the break in front of the next, which undoes
  // what saving appended. If "\n#0 ..." is the only entry, nothing remains and the store becomes
  // an empty file.
  const std::string rest = bytes.substr(0, start) + bytes.substr(end);
  const bool ok = Einwstore_Replace(store, temp, [&](FILE* f) {
    return rest.empty() || std::fwrite(rest.data(), 1, rest.size(), f) == rest.size();
  });
  Read_Einwirk_Store_Index();
  if (!ok) Einwstore_Failed();
  return ok ? 1 : 0;
}

// --- The sheet ------------------------------------------------------------------------

namespace {

// The control handles and the variables behind the controls. The sheet hands out the addresses of
// the rows and names and reads the user's input from them, so the object must outlive the sheet.
struct Einwstore_Sheet {
  int list_load = 0, list_rename = 0, list_delete = 0;
  int field_save = 0, field_rename = 0, button_save = 0, button_load = 0, button_delete = 0;
  int load_row = 0, rename_row = 0, delete_row = 0;
  // 28 characters, the width given to the text field, and the closing zero.
  char save_name[29] = "";
  char rename_name[29] = "";
};

void Einwstore_Fill_Lists(Einwstore_Sheet& s) {
  int n = 0;
  const Einwirk_Store_Entry* entries = Einwirk_Store_Index(&n);
  // All three lists show the same entries, so each change of the store refills them together.
  for (int list : {s.list_load, s.list_rename, s.list_delete}) {
    Truncate_Stringlist_of_PS(list, 0, 5);
    for (int i = 0; i < n; ++i) Fill_Stringlist_of_PS(list, BLACK_CI, entries[i].name);
  }
  // Keeps the rows inside the shortened list: with row 2 selected and two entries left it becomes
  // 1, and with none left 0, which loading, renaming and deleting refuse.
  for (int* row : {&s.load_row, &s.rename_row, &s.delete_row})
    if (*row >= n) *row = std::max(0, n - 1);
}

void Einwstore_Show_Tab(Einwstore_Sheet& s, int tab) {
  int n = 0;
  Einwirk_Store_Index(&n);
  // Without entries the controls for loading, renaming and deleting get -1 instead of 1 on their
  // own tab. Controls of the other tabs get 0; saving needs no entry and gets 1.
  const int on = n > 0 ? 1 : -1;
  Change_Activity_PS(s.field_save, tab == 100 ? 1 : 0);
  Change_Activity_PS(s.button_save, tab == 100 ? 1 : 0);
  Change_Activity_PS(s.list_load, tab == 200 ? on : 0);
  Change_Activity_PS(s.button_load, tab == 200 ? on : 0);
  Change_Activity_PS(s.list_rename, tab == 300 ? on : 0);
  Change_Activity_PS(s.field_rename, tab == 300 ? on : 0);
  Change_Activity_PS(s.list_delete, tab == 400 ? on : 0);
  Change_Activity_PS(s.button_delete, tab == 400 ? on : 0);
}

void Einwstore_Tab_Texts(int x, int y, int tab) {
  auto text = [&](int dx, int dy, const char* t) { Draw_Funny_Text_to_PS(x + dx, y + dy, t, 4096, 2); };
  switch (tab) {
    case 100:
      text(20, 95, "Sie können die aktuellen Defintionen");
      text(20, 110, "von Einwirkungen und Lastfällen");
      text(20, 125, "schreibtischbezogen speichern.");
      text(20, 160, "Bezeichnung");
      break;
    case 200:
      text(20, 95, "Sie können bereits gespeicherte");
      text(20, 110, "Defintionen laden. Hierdurch werden");
      text(20, 125, "die aktuellen Definitionen überschrieben.");
      break;
    case 300:
      text(20, 95, "Sie können bereits gespeicherte");
      text(20, 110, "Defintionen umbenennen.");
      text(20, 135, "Auswahl");
      text(20, 200, "aktuelle Bezeichnung");
      break;
    default:
      text(20, 95, "Sie können gespeicherte Definitionen");
      text(20, 110, "löschen, wenn Sie sie nicht mehr benötigen.");
      break;
  }
}

// An empty model has nothing to lose, so the question comes only when there are actions or load
// cases.
bool Einwstore_Confirm_Load() {
  const Einwirk_Model& m = *Get_Einwirk_Model();
  if (m.actions.empty() && m.load_cases.empty()) return true;
  Init_Message();
  Set_Message_Title("Warnung");
  Set_Message_Symbol(1, 0, 0, 0);
  Fill_Message("Es sind bereits Einwirkungen und/oder Lastfälle");
  Fill_Message("definiert! Das gespeicherte Belastungsschema");
  Fill_Message("wird die aktuellen Definitionen überschreiben!");
  Fill_Message(" ");
  Fill_Message("Wenn bereits Lastbilder definiert sind, werden");
  Fill_Message("diese entweder gelöscht oder falsch zugeordnet.");
  Fill_Message(" ");
  Fill_Message("Wollen Sie das wirklich?");
  return Answer_is_Yes(0) != 0;
}

}  // namespace

void Import_Export_Einwirk_Defs() {
  std::string store, temp;
  if (!Einwstore_Names(&store, &temp)) {
    Init_Message();
    Fill_Message("Das Verzeichnis der Lastschemata (ZAVI) ist nicht bekannt.");
    Draw_Message();
    return;
  }
  Read_Einwirk_Store_Index();
  auto& st = g_einwstore;
  int x1, y1, x2, y2;
  Einw_Sheet_Frame(&st.centre_x, &st.centre_y, 310, 255, &x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Import / Export", 30, 1);
  const int reg = Add_Register_to_PS(x1 + 8, y1 + 45, x2 - 8, y2 - 8, y1 + 65);
  const char* titles[4] = {"sichern", "laden", "umbenennen", "löschen"};
  // Tab ids are 100, 200, 300 and 400, and the controls of a tab have ids just above its own, such
  // as 301 and 302. The third tab reaches from x1 + 154 to x1 + 224.
  for (int t = 0; t < 4; ++t) {
    Add_Member_to_Register(reg, 100 * (t + 1), x1 + 10 + 72 * t, x1 + 80 + 72 * t);
    Draw_Funny_Text_to_PS(x1 + 16 + 72 * t, y1 + 60, titles[t], 4096, 2);
  }
  Einwstore_Sheet s;
  int n = 0;
  const Einwirk_Store_Entry* entries = Einwirk_Store_Index(&n);
  // The name field starts with the first entry, matching the rename row 0; a longer name is cut to
  // 28 characters.
  if (n > 0) Einwstore_Copy(s.rename_name, sizeof s.rename_name, entries[0].name);
  s.field_save = Add_Text_to_PS(x1 + 20, y1 + 170, 0, 0, s.save_name, 28, 28);
  s.button_save = Add_Single_Button_to_PS(x1 + 200, y1 + 200, 101, 0, 0, "speichern", 0);
  s.list_load = Add_Stringlist_to_PS(x1 + 20, y1 + 140, 0, 202, 28, 5, 33, &s.load_row);
  s.button_load = Add_Single_Button_to_PS(x1 + 220, y1 + 200, 201, 0, 0, "laden", 0);
  s.list_rename = Add_Stringlist_to_PS(x1 + 20, y1 + 145, 0, 302, 28, 5, 33, &s.rename_row);
  s.field_rename = Add_Text_to_PS(x1 + 20, y1 + 210, 301, 0, s.rename_name, 28, 28);
  s.list_delete = Add_Stringlist_to_PS(x1 + 20, y1 + 140, 0, 402, 28, 5, 33, &s.delete_row);
  s.button_delete = Add_Single_Button_to_PS(x1 + 220, y1 + 200, 401, 0, 0, "entfernen", 0);
  Set_Windows_Break_Button(500);
  Einwstore_Fill_Lists(s);
  Set_Selected_Register_Member(reg, st.tab);
  Einwstore_Tab_Texts(x1, y1, st.tab);
  Einwstore_Show_Tab(s, st.tab);
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);
  Activate_Prop_Sheet();
  bool loaded = false;
  for (bool done = false; !done;) {
    const int id = Edit_Prop_Sheet();
    switch (id) {
      case 100:
      case 200:
      case 300:
      case 400:
        st.tab = id;
        Einwstore_Tab_Texts(x1, y1, id);
        Einwstore_Show_Tab(s, id);
        break;
      case 101: {
        if (Einwstore_Blank(s.save_name)) {
          Init_Message();
          Fill_Message("Bitte wählen Sie eine lesbare Bezeichnung.");
          Draw_Message();
          break;
        }
        // The sheet closes after the attempt either way; a failed write has already shown its own
        // box.
        Save_Einwirk_Scheme(s.save_name);
        done = true;
        break;
      }
      case 201:
        if (!Einwstore_Confirm_Load()) break;
        // An entry that can't be read changes nothing; the sheet stays open.
        loaded = Load_Einwirk_Scheme(s.load_row) != 0;
        done = loaded;
        break;
      case 302:
        // The comma runs Einwirk_Store_Index first, so count is filled before the row is compared
        // with it. An empty list leaves the name field as it is.
        if (int count = 0; Einwirk_Store_Index(&count), s.rename_row >= 0 && s.rename_row < count)
          Einwstore_Copy(s.rename_name, sizeof s.rename_name, Einwirk_Store_Index(nullptr)[s.rename_row].name);
        Change_Activity_PS(s.field_rename, 1);
        break;
      case 301:
        if (Rename_Einwirk_Scheme(s.rename_row, s.rename_name)) Einwstore_Fill_Lists(s);
        break;
      case 401: {
        Init_Message();
        Fill_Message("Eintrag wirklich löschen?");
        if (!Answer_is_Yes(0)) break;
        Delete_Einwirk_Scheme(s.delete_row);
        Einwstore_Fill_Lists(s);
        // Deleting the last entry must also switch the list and its button to the state for an
        // empty store.
        Einwstore_Show_Tab(s, 400);
        break;
      }
      case 0:
      case 500:
        done = true;
        break;
      default:
        break;
    }
  }
  // The kept centre takes over the displacement, so that the next opening starts from there.
  st.centre_x += dx;
  st.centre_y += dy;
  Undefine_Prop_Sheet();
  // Only a load changes the model; every other way out leaves tree and panel as they are.
  if (!loaded) return;
  Clear_Model_Tree(1);
  // Sorting comes before building, so the new tree is made from actions already in order.
  Sort_Model_Einwirkungen();
  Build_Einwirk_Tree(0);
  if (TreeView* tree = Einwirk_Tree_View()) redrawTreeView(tree);
  Show_Empty_Panel();
}
