/*
 * Keeps named data sets in one text file and lets the user save, load, rename and delete them in a
 * sheet with three tabs. Reading turns the file into entries that hold the byte offset of their
 * record, and the dialog changes only the states and names of these entries. A rewrite copies the
 * records by their offsets into a temporary file, which then replaces the old one. The functions
 * share g_ds, so one dialog can run at a time. After a rewrite the offsets no longer fit the file,
 * which is why the dialog ends once one has succeeded.
 */
#include "vuklib/dataset.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "itools/textfile.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/vukenv.h"
#include "platform/vukfmt.h"
#include "platform/vukmsg.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_events.h"
#include "vuklib/viewarea_items.h"

namespace {

constexpr int kNameLength = 48;
constexpr const char* kRecordMark = "##### ";
constexpr const char* kHeaderMark = "~~~~~ ";
// Length of either mark with its blank. Starts_With, Copy_Field and Seek_Record count on it, so
// the two marks have to stay equally long.
constexpr int kMarkLength = 6;

constexpr int kSheetWidthLeft = 232;
constexpr int kSheetWidthRight = 231;
constexpr int kDatasetSheetHeight = 561;

// Control ids of the dialog.
constexpr int kIdCancel = 1;
constexpr int kIdSaveList = 2;
constexpr int kIdOtherList = 3;
constexpr int kIdOk = 4;
constexpr int kIdName = 5;
constexpr int kIdSave = 11;
constexpr int kIdLoad = 21;
constexpr int kIdRemove = 22;
constexpr int kIdRename = 23;
constexpr int kIdTab = 10000;  // + tab 1..3

// Indexed by tm_wday, which counts from Sunday as 0.
constexpr const char* kWeekdays[7] = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                      "Donnerstag", "Freitag", "Samstag"};

struct Centre {
  bool set = false;
  int x = 0, y = 0;
};

// Handles of the dialog's controls.
struct Controls {
  // -1 stands for a control that is not built; Set_Activity passes over it.
  int save = -1, cancel = -1, ok = -1, load = -1, rename = -1, remove = -1, name = -1;
  int save_list = -1, other_list = -1, reg = -1;
};

// The first part outlives a dialog, so the sheet reopens at its last place and tab;
// Data_Set_Dialog sets the second part anew at each opening.
struct Data_Set_State {
  // Kept for the process.
  Centre centre;
  Centre rename_centre;
  int last_tab = 1;
  // Per opening.
  std::vector<Data_Set_Entry> entries;
  // Points into entries, like the links between the entries, so the vector must not grow or shrink
  // while the sheet is open.
  Data_Set_Entry* selected = nullptr;
  int changed = 0;
  void* data = nullptr;
  Data_Set_Fn read = nullptr;
  Data_Set_Fn write = nullptr;
  std::string path;
  std::string title;
  int area = -1;
  int32_t clicked = -1;  // index of the entry whose button was clicked
  int left = 0, top = 0, bottom = 0, shift = 0;
  char name[kNameLength + 1] = {};
  Controls c;
  void Reset() { *this = Data_Set_State{}; }
} g_ds;

const int kDatasetRegistered = Register_State_Reset([] { g_ds.Reset(); });

// --- The file ---------------------------------------------------------------------

// One line of the file: where it starts and its text without the line end.
struct Line {
  long offset;
  std::string text;
};

// Reads a whole line of any length byte by byte, so that a NUL byte stays
// inside its line instead of gluing the line to the next.
bool Read_Whole_Line(FILE* f, Line* line) {
  line->offset = std::ftell(f);
  line->text.clear();
  int c = EOF;
  // Tells an empty line, which is a line, from the end of the file, where nothing was read.
  bool any = false;
  while ((c = std::getc(f)) != EOF) {
    any = true;
    if (c == '\n') break;
    line->text += static_cast<char>(c);
  }
  while (!line->text.empty() && line->text.back() == '\r') line->text.pop_back();
  return any;
}

bool Starts_With(const std::string& text, const char* mark) {
  // A text shorter than the mark compares as different, so short lines need no check of their own.
  return text.compare(0, kMarkLength, mark) == 0;
}

// The rest of a header line behind its mark, at most 48 characters.
void Copy_Field(char* to, const std::string& line) {
  // The line must have passed Starts_With; a shorter one would be read behind its end.
  std::snprintf(to, kNameLength + 1, "%s", line.c_str() + kMarkLength);
}

void Fill_Date(Data_Set_Entry* e) {
  const std::time_t t = static_cast<std::time_t>(e->time);
  std::tm tm{};
  // A time that cannot be converted leaves the date text as it was; the entry itself stays usable.
  if (!localtime_r(&t, &tm)) return;
  std::snprintf(e->date, sizeof e->date, "gespeichert am %s, %d. %d. %d %d:%02d Uhr",
                kWeekdays[tm.tm_wday], tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900, tm.tm_hour,
                tm.tm_min);
}

// Reads the records of the file into the entry list; the records of the
// kind key are shown.
void Read_Entries(const char* key) {
  g_ds.entries.clear();
  // Binary mode keeps the offsets equal to byte positions, which Seek_Record and Copy_Until need.
  FILE* f = Vuk_Fopen(g_ds.path.c_str(), "rb");
  if (!f) return;
  std::vector<Line> lines;
  Line line;
  while (Read_Whole_Line(f, &line)) lines.push_back(line);
  std::fclose(f);
  for (size_t i = 0; i + 2 < lines.size(); ++i) {
    if (!Starts_With(lines[i].text, kRecordMark) || !Starts_With(lines[i + 1].text, kHeaderMark) ||
        !Starts_With(lines[i + 2].text, kHeaderMark))
      continue;
    Data_Set_Entry e;
    e.offset = lines[i].offset;
    Copy_Field(e.key, lines[i].text);
    Copy_Field(e.name, lines[i + 1].text);
    unsigned long t = 0;
    // A third line without a number still gives an entry; only its time keeps the default.
    if (std::sscanf(lines[i + 2].text.c_str() + kMarkLength, "%lu", &t) == 1) e.time = t;
    Fill_Date(&e);
    e.state = std::strcmp(e.key, key) == 0 ? kDataSetShown : kDataSetOtherKind;
    g_ds.entries.push_back(e);
    i += 2;
  }
  // The links are set once the list is complete, because push_back may move the entries and leave
  // earlier pointers dangling.
  for (size_t i = 0; i < g_ds.entries.size(); ++i) {
    g_ds.entries[i].previous = i > 0 ? &g_ds.entries[i - 1] : nullptr;
    g_ds.entries[i].next = i + 1 < g_ds.entries.size() ? &g_ds.entries[i + 1] : nullptr;
  }
}

// Positions the file at the entry's record and checks that the record
// starts there (the file may have changed since it was read).
bool Seek_Record(FILE* f, const Data_Set_Entry& e) {
  if (std::fseek(f, e.offset, SEEK_SET) != 0) return false;
  char mark[kMarkLength + 1] = {};
  if (std::fread(mark, 1, kMarkLength, f) != static_cast<size_t>(kMarkLength)) return false;
  if (std::strcmp(mark, kRecordMark) != 0) return false;
  // Reading the mark moved the position by 6 bytes. The callers copy or skip the record from its
  // first byte, so the file goes back there.
  return std::fseek(f, e.offset, SEEK_SET) == 0;
}

void Skip_Header(FILE* f) {
  Line ignored;
  // Key, name and time take one line each. The file must stand at the start of the record, as
  // Seek_Record leaves it.
  for (int i = 0; i < 3; ++i) Read_Whole_Line(f, &ignored);
}

// Copies the old file from the current position up to end (-1: its end).
// Keeps the last byte copied.
bool Copy_Until(FILE* from, FILE* to, long end, int* last) {
  int ch;
  // The position is tested before each read, so the byte at end is not copied: from 40 to 100 the
  // bytes 40 to 99 go over. When nothing is copied, last keeps its value.
  while ((end < 0 || std::ftell(from) < end) && (ch = std::getc(from)) != EOF) {
    if (std::putc(ch, to) == EOF) return false;
    *last = ch;
  }
  return !std::ferror(from);
}

// The caller's data as the record holds it: every line ended by CR LF, as
// the desktop's other programs read the file.
bool Write_Caller_Data(FILE* out) {
  // Without a write function the record consists of its header alone, which is no failure.
  if (!g_ds.write) return true;
  char* bytes = nullptr;
  size_t size = 0;
  FILE* buffer = open_memstream(&bytes, &size);
  if (!buffer) return false;
  g_ds.write(buffer, g_ds.data);
  // Closing the stream makes bytes and size final, so they are read only afterwards. The memory is
  // freed below even when closing failed.
  bool ok = std::fclose(buffer) == 0;
  for (size_t i = 0; ok && i < size; ++i) {
    // A CR is added only where none stands before the LF: "a\nb\r\n" becomes "a\r\nb\r\n", so data
    // that already has CR LF is not doubled.
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) ok = std::putc('\r', out) != EOF;
    ok = ok && std::putc(bytes[i], out) != EOF;
  }
  std::free(bytes);
  return ok;
}

// Writes the new file; false on any failure.
bool Write_New_File(FILE* old, FILE* out, const char* key, const char* name) {
  int last = '\n';
  // Text before the first record belongs to the file too.
  if (old) {
    // Without entries the end is -1 and the whole old file is kept, even if it holds no readable
    // record.
    const long first = g_ds.entries.empty() ? -1 : g_ds.entries[0].offset;
    if (std::fseek(old, 0, SEEK_SET) != 0 || !Copy_Until(old, out, first, &last)) return false;
  }
  for (size_t i = 0; i < g_ds.entries.size(); ++i) {
    const Data_Set_Entry& e = g_ds.entries[i];
    if (e.state == kDataSetDeleted) continue;
    // A missing old file or a record that is no longer at its offset stops the rewrite here,
    // before the old file is replaced.
    if (!old || !Seek_Record(old, e)) return false;
    // Only the header is written anew, with the stored key and time; the old header is skipped and
    // the data behind it is copied byte by byte.
    if (e.state == kDataSetRenamed) {
      Vuk_Fprintf(out, "##### %s\r\n", e.key);
      Vuk_Fprintf(out, "~~~~~ %s\r\n", e.name);
      Vuk_Fprintf(out, "~~~~~ %lu\r\n", e.time);
      last = '\n';
      Skip_Header(old);
    }
    // The next entry bounds this record even when it is deleted or of another kind; taking the
    // next kept one would copy the deleted record along.
    const long end = i + 1 < g_ds.entries.size() ? g_ds.entries[i + 1].offset : -1;
    if (!Copy_Until(old, out, end, &last)) return false;
  }
  if (name) {
    // A record copied without a final line end must not swallow the header.
    if (last != '\n') Vuk_Fprintf(out, "\r\n");
    Vuk_Fprintf(out, "##### %s\r\n", key);
    Vuk_Fprintf(out, "~~~~~ %s\r\n", Trim_Blanks_Static(name));
    Vuk_Fprintf(out, "~~~~~ %lu\r\n", static_cast<unsigned long>(std::time(nullptr)));
    if (!Write_Caller_Data(out)) return false;
    // Closes the data when the write function left its last line open, so that a later record
    // starts on a new line.
    Vuk_Fprintf(out, "\r\n");
  }
  // The prints above are not checked one by one; the stream's error flag collects their failures.
  // The data is synced to disk before the caller renames the file over the old one.
  if (std::fflush(out) != 0 || std::ferror(out)) return false;
  return fsync(fileno(out)) == 0;
}

// Shows that the data-set file could not be written.
void Tell_Write_Failure() {
  Init_Message();
  Fill_Message("Die Datei %s", g_ds.path.c_str());
  Fill_Message("konnte nicht geschrieben werden!");
  Draw_Message();
}

// --- The dialog ---------------------------------------------------------------------

int Area_Bottom(int tab) { return tab == 1 ? g_ds.bottom - 104 : g_ds.bottom - 63; }

// The name field is preset with 48 blanks, so only the trimmed text shows whether a name was
// entered.
bool Name_Given() { return Trim_Blanks_Static(g_ds.name)[0] != '\0'; }

void Set_Activity(int control, int activity) {
  if (control >= 0 && ActivState_of_Button_PS(control) != activity)
    Change_Activity_PS(control, activity);
}

// The tab titles over the register's tabs and the headings of the page.
void Draw_Texts(int tab) {
  const char* tabs = "speichern       laden        bearbeiten";
  // Drawn twice, one pixel apart, which makes the titles look bold.
  Draw_Funny_Text_to_PS(g_ds.left + 21, g_ds.top + 57, tabs, 4096, 0);
  Draw_Funny_Text_to_PS(g_ds.left + 22, g_ds.top + 57, tabs, 4096, 0);
  const std::string stored = "aktuell gespeicherte " + g_ds.title;
  Draw_Funny_Text_to_PS(g_ds.left + 22, g_ds.top + 92, stored.c_str(), 4096, 0);
  if (tab == 1) {
    const std::string target = "Bezeichnung der zu speichernden " + g_ds.title;
    Draw_Funny_Text_to_PS(g_ds.left + 22, g_ds.bottom - 82, target.c_str(), 4096, 0);
  }
}

// The activities of the controls on a tab. Controls of another tab are
// switched off, so that the buttons sharing one place do not overlap.
void Set_Up_Tab(int tab) {
  const Controls& c = g_ds.c;
  // 1 lets a button act, -1 marks one that belongs to the tab but has nothing to act on yet, and 0
  // is for controls of the other tabs.
  const int selected = g_ds.selected ? 1 : -1;
  Set_Activity(c.cancel, 1);
  switch (tab) {
    case 1:
      // Going to the save tab drops the selection, so the load and edit tabs start without one
      // unless an entry is clicked there first.
      g_ds.selected = nullptr;
      Set_Activity(c.ok, 0);
      Set_Activity(c.load, 0);
      Set_Activity(c.remove, 0);
      Set_Activity(c.rename, 0);
      Set_Activity(c.other_list, 0);
      Set_Activity(c.name, 1);
      Set_Activity(c.save, Name_Given() ? 1 : -1);
      Set_Activity(c.save_list, 1);
      break;
    case 2:
      Set_Activity(c.save, 0);
      Set_Activity(c.name, 0);
      Set_Activity(c.remove, 0);
      Set_Activity(c.rename, 0);
      Set_Activity(c.save_list, 0);
      Set_Activity(c.load, selected);
      Set_Activity(c.other_list, 1);
      break;
    default:
      Set_Activity(c.save, 0);
      Set_Activity(c.name, 0);
      Set_Activity(c.load, 0);
      Set_Activity(c.save_list, 0);
      Set_Activity(c.remove, selected);
      Set_Activity(c.rename, selected);
      Set_Activity(c.ok, g_ds.changed ? 1 : -1);
      Set_Activity(c.other_list, 1);
      break;
  }
}

void Change_Tab(int tab) {
  // Set before the list is drawn, because Data_Set_Draw_List picks its background picture by this
  // tab.
  g_ds.last_tab = tab;
  Set_Selected_Register_Member(g_ds.c.reg, kIdTab + tab);
  Set_Up_Tab(tab);
  Draw_Texts(tab);
  // left and top hold the position at which the sheet was built; the user's move since then has to
  // be added to place the list.
  int dx = 0, dy = 0;
  Inquire_Prop_Sheet_Displacement(&dx, &dy);
  View_Area_Reshape(g_ds.area, g_ds.left + 23 + dx, g_ds.top + 103 + dy, g_ds.left + 423 + dx,
                    Area_Bottom(tab) + dy);
  View_Area_Scroll_To(g_ds.area, -1.0, 0.0);
  Data_Set_Draw_List(g_ds.area);
}

int Dataset_Text_Button(int x, int id, const char* text) {
  const int h = Add_Single_Button_to_PS(x, g_ds.bottom - 43, id, 0, 0, text, 0);
  Set_TextStyle_of_Button_PS(h, BLACK_CI, GetVUKColor(-5));
  return h;
}

int Symbol_Button(int x, int id, const PS_Raster* face) {
  return Add_Single_Button_to_PS(x, g_ds.bottom - 43, id, 0, 0, face, 0);
}

void Build_Sheet(const char* title) {
  if (!g_ds.centre.set) g_ds.centre = Centre{true, NPIXEL_X / 2, NPIXEL_Y / 2};
  const int height = NPIXEL_Y < 601 ? NPIXEL_Y - 40 : kDatasetSheetHeight;
  // The pixels the sheet lost on a low screen: a height of 480 gives a sheet of 440 and a shift of
  // 121, by which the list's picture moves up.
  g_ds.shift = kDatasetSheetHeight - height;
  int x1 = g_ds.centre.x - kSheetWidthLeft, x2 = g_ds.centre.x + kSheetWidthRight;
  int y1 = g_ds.centre.y - height / 2, y2 = y1 + height;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  // Taken over only after the frame check, which may have changed the corners; the other controls
  // and the list are placed from these values.
  g_ds.left = x1;
  g_ds.top = y1;
  g_ds.bottom = y2;
  const std::string full = std::string(title) + " speichern und laden";
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, full.c_str(), 30, 1);
  const int l = g_ds.left, t = g_ds.top, b = g_ds.bottom;

  // The tab titles go over the register once it is there (Change_Tab).
  Controls& c = g_ds.c;
  c.reg = Add_Register_to_PS(l + 11, t + 42, l + 453, b - 10, t + 66);
  Add_Member_to_Register(c.reg, kIdTab + 1, l + 11, l + 85);
  Add_Member_to_Register(c.reg, kIdTab + 2, l + 86, l + 155);
  Add_Member_to_Register(c.reg, kIdTab + 3, l + 156, l + 240);
  Set_Selected_Register_Member(c.reg, kIdTab + g_ds.last_tab);

  // The field edits this buffer in place at its full length of 48, so it is filled with blanks and
  // ended behind them.
  std::memset(g_ds.name, ' ', kNameLength);
  g_ds.name[kNameLength] = '\0';
  c.name = Add_Text_to_PS(l + 23, b - 75, kIdName, 0, g_ds.name, kNameLength, kNameLength);

  c.save = Dataset_Text_Button(l + 334, kIdSave, " speichern");
  c.cancel = Symbol_Button(l + 24, kIdCancel, SYMBOLIC_BREAK_RASTER);
  c.ok = Symbol_Button(l + 410, kIdOk, SYMBOLIC_OK_RASTER);
  c.load = Dataset_Text_Button(l + 334, kIdLoad, "  laden   ");
  c.rename = Dataset_Text_Button(l + 304, kIdRename, "umbenennen");
  c.remove = Symbol_Button(l + 271, kIdRemove, SYMBOLIC_REMOVE_RASTER);
  Set_Windows_Break_Button(kIdCancel);

  // Both areas cover the list, one for the save tab and one for the other two. Set_Up_Tab keeps
  // just one of them active, and its id tells the dialog loop what a click means.
  c.save_list = Add_Escape_Area_to_PS(l + 23, t + 103, l + 410, b - 104, 0, kIdSaveList);
  c.other_list = Add_Escape_Area_to_PS(l + 23, t + 103, l + 410, b - 63, 0, kIdOtherList);
  Set_Escape_Area_to_MouseMoveEvent(c.save_list);
  Set_Escape_Area_to_MouseMoveEvent(c.other_list);
  g_ds.area = Add_Scrollable_View_Area(l + 23, t + 103, l + 423, b - 104, 0, 1);
}

// Ends the dialog: the centre follows the user's move of the sheet.
void Close_Sheet() {
  // Has to be read before the sheet is undefined; the sum becomes the centre of the next opening.
  int dx = 0, dy = 0;
  Inquire_Prop_Sheet_Displacement(&dx, &dy);
  g_ds.centre.x += dx;
  g_ds.centre.y += dy;
  View_Area_Delete(g_ds.area);
  g_ds.area = -1;
  Undefine_Prop_Sheet();
}

// The entry the click chose, after View_Area_Edit; null when none.
Data_Set_Entry* Clicked_Entry() {
  const int i = g_ds.clicked;
  // Used up at once, so a later edit that ends without a click does not choose the same entry
  // again.
  g_ds.clicked = -1;
  if (i < 0 || i >= static_cast<int>(g_ds.entries.size())) return nullptr;
  return &g_ds.entries[static_cast<size_t>(i)];
}

void Update_Save_Button() { Set_Activity(g_ds.c.save, Name_Given() ? 1 : -1); }

// Deletes the selected entry; the selection moves to the next shown entry,
// or the one before when it was the last.
void Remove_Selected() {
  Data_Set_Entry* e = g_ds.selected;
  if (!e) return;
  // The entry is only marked and stays in the list, since its offset still ends the record before
  // it. The file changes with the next rewrite.
  e->state = kDataSetDeleted;
  Data_Set_Entry* next = e->next;
  while (next && next->state <= 0) next = next->next;
  if (!next) {
    next = e->previous;
    while (next && next->state <= 0) next = next->previous;
  }
  g_ds.selected = next;
  g_ds.changed = 1;
}

// The rename sheet: a new name for the selected entry.
void Rename_Selected() {
  Data_Set_Entry* e = g_ds.selected;
  if (!e) return;
  Centre& centre = g_ds.rename_centre;
  if (!centre.set) centre = Centre{true, NPIXEL_X / 2, NPIXEL_Y / 2};
  int x1 = centre.x - 215, x2 = x1 + 430, y1 = centre.y - 70, y2 = y1 + 140;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Datensatz umbenennen", 3, 1);
  Draw_Funny_Text_to_PS(x1 + 23, y1 + 60, "neuer Name für", 4096, 0);
  Draw_Funny_Text_to_PS(x1 + 119, y1 + 60, e->name, 4096, 0);
  Draw_Funny_Text_to_PS(x1 + 120, y1 + 60, e->name, 4096, 0);
  char buffer[kNameLength + 1];
  // Padded with blanks to the 48 characters of the field; the blanks are trimmed off again after
  // the edit.
  std::snprintf(buffer, sizeof buffer, "%-48.48s", e->name);
  constexpr int kIdNewName = 3;  // ends the edit only to be taken up again
  Add_Text_to_PS(x1 + 15, y1 + 69, kIdNewName, 1, buffer, kNameLength, kNameLength);
  Add_Single_Button_to_PS(x1 + 17, y1 + 112, 1, 1, 0, SYMBOLIC_BREAK_RASTER, 0);
  Add_Single_Button_to_PS(x1 + 389, y1 + 112, 2, 1, 0, SYMBOLIC_OK_RASTER, 0);
  Activate_Prop_Sheet();
  int id = 0;
  while (id != 1 && id != 2) id = Edit_Prop_Sheet();
  int dx = 0, dy = 0;
  Inquire_Prop_Sheet_Displacement(&dx, &dy);
  centre.x += dx;
  centre.y += dy;
  Undefine_Prop_Sheet();
  const char* name = Trim_Blanks_Static(buffer);
  // Break or a blank name leaves the entry alone, but the new place of the sheet has been kept
  // already.
  if (id != 2 || !name[0]) return;
  std::snprintf(e->name, sizeof e->name, "%s", name);
  e->state = kDataSetRenamed;
  g_ds.changed = 1;
  Data_Set_Draw_List(g_ds.area);
  Set_Activity(g_ds.c.ok, 1);
}

}  // namespace

int Data_Set_Dialog(const char* key, const char* title, void* data, Data_Set_Fn read,
                    Data_Set_Fn write) {
  (void)kDatasetRegistered;
  if (!key) key = "";
  if (!title) title = "";
  g_ds.entries.clear();
  g_ds.selected = nullptr;
  g_ds.changed = 0;
  g_ds.data = data;
  g_ds.read = read;
  g_ds.write = write;
  g_ds.title = title;
  g_ds.clicked = -1;
  g_ds.c = Controls{};
  const char* zavi = VUKGetEnv("ZAVI");
  const char* program = CurOb_Programstring();
  // Without the directory or the program name the path stays empty: the list is then empty, and
  // Data_Set_Rewrite_File reports a failure.
  g_ds.path = zavi && program ? Vuk_Format("%s\\%s.PSC", zavi, program) : std::string();
  Build_Sheet(title);
  if (!g_ds.path.empty()) Read_Entries(key);
  msStCu(g_ds.left + 33, g_ds.top + 325);
  Activate_Prop_Sheet();
  // Comes after reading and activating, since it draws the entries and moves controls that must
  // exist by now.
  Change_Tab(g_ds.last_tab);

  // Closes the sheet on each return from the loop below.
  struct Sheet_Guard {
    bool open = true;
    ~Sheet_Guard() {
      if (open) Close_Sheet();
    }
  } guard;
  for (;;) {
    const int id = Edit_Prop_Sheet();
    if (id > kIdTab && id <= kIdTab + 3) {
      Change_Tab(id - kIdTab);
    } else if (id == kIdSaveList || id == kIdOtherList) {
      g_ds.clicked = -1;
      View_Area_Edit(g_ds.area);
      Data_Set_Entry* e = Clicked_Entry();
      if (!e) continue;
      g_ds.selected = e;
      Data_Set_Draw_List(g_ds.area);
      if (id == kIdSaveList) {
        // A click on the save tab puts the entry's name into the field, ready to be overwritten by
        // a save.
        std::snprintf(g_ds.name, sizeof g_ds.name, "%-48.48s", e->name);
        Change_Activity_PS(g_ds.c.name, 1);  // shows the new text
        Update_Save_Button();
      } else {
        Set_Up_Tab(g_ds.last_tab);
      }
    } else if (id == kIdName) {
      Update_Save_Button();
    } else if (id == kIdSave) {
      // A refused or failed save keeps the dialog open. A successful one ends it with 0, because 1
      // tells the caller that data was loaded.
      if (Data_Set_Save(key, g_ds.name)) return 0;
    } else if (id == kIdLoad) {
      if (Data_Set_Load_Selected()) return 1;
    } else if (id == kIdRemove) {
      Remove_Selected();
      Set_Up_Tab(g_ds.last_tab);
      Data_Set_Draw_List(g_ds.area);
    } else if (id == kIdRename) {
      Rename_Selected();
    } else if (id == kIdCancel || id == kIdOk) {
      // Renames and deletions reach the file here or along with a save; the break button drops
      // them.
      if (id == kIdOk && g_ds.changed && Data_Set_Rewrite_File(key, nullptr) != 0)
        Tell_Write_Failure();
      return 0;
    }
  }
}

int Data_Set_Save(const char* key, const char* name) {
  const std::string trimmed = Trim_Blanks_Static(name ? name : "");
  if (trimmed.empty()) {
    Init_Message();
    Fill_Message("Bitte geben Sie einen lesbaren Namen");
    Fill_Message("für das zu speichernde Lastschema ein.");
    Draw_Message();
    return 0;
  }
  Data_Set_Entry* replaced = nullptr;
  for (Data_Set_Entry& e : g_ds.entries) {
    // Only shown entries of the same kind clash, so another kind may use the same name. The key
    // must not be null; the dialog passes "" instead.
    if (e.state > 0 && std::strcmp(e.key, key) == 0 && trimmed == e.name) {
      Init_Message();
      Fill_Message("Der Datensatz mit der Bezeichnung");
      Fill_Message("%s", name);
      Fill_Message("existiert bereits!");
      Fill_Message("Soll der Datensatz überschrieben werden?");
      if (!Answer_is_Yes(1)) return 0;
      replaced = &e;
      break;
    }
  }
  const int old_state = replaced ? replaced->state : 0;
  // Marked as deleted, the old record is left out of the copy and the new one goes to the end of
  // the file.
  if (replaced) replaced->state = kDataSetDeleted;
  if (Data_Set_Rewrite_File(key, trimmed.c_str()) != 0) {
    // The file is as it was: so is the list.
    if (replaced) replaced->state = old_state;
    Tell_Write_Failure();
    return 0;
  }
  return 1;
}

int Data_Set_Rewrite_File(const char* key, const char* name) {
  if (g_ds.path.empty()) return -1;
  // A new temporary file of its own beside the file: two saves at once never
  // share one.
  const std::string& path = g_ds.path;
  const size_t part = Vuk_Name_Part(path);
  // For "C:\X\P.PSC" the name starts at 5, which gives the directory "C:\X" and the prefix
  // ".P.PSC.". A temporary file in the same directory can be renamed without a copy across file
  // systems.
  const std::string dir = part > 0 ? path.substr(0, part - 1) : std::string(".");
  const std::string prefix = "." + path.substr(part) + ".";
  char temp_name[1024];
  FILE* out = Vuk_Open_Temp_File(dir.c_str(), prefix.c_str(), "wb", temp_name, sizeof temp_name);
  if (!out) return -1;
  const std::string temp = temp_name;
  FILE* old = Vuk_Fopen(g_ds.path.c_str(), "rb");  // none: no records yet
  // With a null name no record is added and only the pending changes are applied.
  const bool written = Write_New_File(old, out, key ? key : "", name);
  if (old) std::fclose(old);
  // Closed even after a failed write, and the result counts, since buffered bytes may fail only
  // now.
  const bool closed = std::fclose(out) == 0;
  // Replaces the old file in one step; until then it stays whole.
  if (!written || !closed ||
      std::rename(Vuk_Find_Path(temp).c_str(), Vuk_Find_Path(g_ds.path).c_str()) != 0) {
    Vuk_Remove(temp.c_str());
    return -1;
  }
  g_ds.changed = 0;
  return 0;
}

int Data_Set_Read_Selected() {
  if (!g_ds.selected) return 0;
  FILE* f = Vuk_Fopen(g_ds.path.c_str(), "rb");
  if (!f) return 0;
  // If the file changed and the record is not at its offset, nothing is read and the dialog stays
  // open.
  if (!Seek_Record(f, *g_ds.selected)) {
    std::fclose(f);
    return 0;
  }
  Skip_Header(f);
  // The read function starts at the first data line and gets no mark for the end of the record, so
  // it has to know itself where its data stops. Its outcome does not change the result.
  if (g_ds.read) g_ds.read(f, g_ds.data);
  std::fclose(f);
  return 1;
}

int Data_Set_Load_Selected() { return g_ds.selected ? Data_Set_Read_Selected() : 0; }

void Data_Set_Draw_List(int area) {
  View_Area_Clear(area);
  const int s = g_ds.shift;
  struct Picture {
    const char* name;
    int x1, y1, x2, y2;
  } pictures[3] = {{"Save_PSC_Data.bmp", 280, 170, 400, 342},
                   {"Load_PSC_Data.bmp", 250, 210, 388, 382},
                   {"Work_PSC_Data.bmp", 245, 220, 400, 382}};
  // A tab outside 1 to 3 falls back to the first picture.
  const Picture& p = pictures[(g_ds.last_tab >= 1 && g_ds.last_tab <= 3 ? g_ds.last_tab : 1) - 1];
  View_Area_Add_Bitmap(area, p.name, p.x1, p.y1 - s, p.x2, p.y2 - s, View_Area_Get_Colour(area));
  View_Area_Fix_Bitmap(area);
  const int band = Nearest_Color_Index(160, 224, 128);
  const int grey = Nearest_Color_Index(130, 130, 130);
  int y = 24;
  for (size_t i = 0; i < g_ds.entries.size(); ++i) {
    const Data_Set_Entry& e = g_ds.entries[i];
    if (e.state <= 0) continue;
    const bool selected = &e == g_ds.selected;
    if (selected) View_Area_Add_Frame(area, 9, y - 11, 290, y + 15, band);
    View_Area_Add_Bitmap(area, "PSC_Data_Icon.bmp", 12, y - 11, 28, y + 3,
                         View_Area_Get_Colour(area));
    View_Area_Add_Text(area, 32, y, e.name, selected ? 0x11003 : 0x41003, BLACK_CI, 0);
    // The button reports the index in the whole list, not the row: with entries 0 and 2 shown, the
    // second row gives 2, which Clicked_Entry uses directly.
    View_Area_Add_Button(area, 9, y - 11, 290, y + 15, static_cast<int>(i), &g_ds.clicked);
    View_Area_Add_Text(area, 32, y + 13, e.date, selected ? 0x1006 : 0x41006,
                       selected ? BLACK_CI : grey, 0);
    // Only shown entries take up a row, so the rows stand at 24, 55, 86 without gaps.
    y += 31;
  }
  View_Area_Refresh(area);
}

// Start of the linked list, hidden entries included. The pointer is good only until the next
// dialog clears the entries.
Data_Set_Entry* Data_Set_Entries() { return g_ds.entries.empty() ? nullptr : &g_ds.entries[0]; }
