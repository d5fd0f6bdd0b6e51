// The import of internal forces from a text file.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "itools/message.h"
#include "itools/textfile.h"
#include "platform/canvas.h"
#include "platform/filesel.h"
#include "platform/propsheet.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"
#include "vuklib/forceimport.h"
#include "vuklib/form.h"
#include "vuklib/importopt.h"
#include "vuklib/viewarea_items.h"
#include "vuklib/wizard.h"

namespace {

// These ids tie the controls made in Forcetext_Add_Controls to the branches of Forcetext_Control,
// so both must use the same constants.
constexpr int kForcetextFieldId = 101;
constexpr int kForcetextBrowseId = 99;
constexpr int kForcetextStartId = 102;

// Holds what outlives a single dialog call. The two ready flags let the wizard and the file
// selection be set up once, and the registered reset assigns a fresh object, which clears both
// flags and so makes the next call set everything up again.
struct Forcetext_State {
  bool ready = false;
  Wizard_Descriptor descriptor;
  Wizard_Page page;
  bool browse_ready = false;
  int field = -1;  // the name's text field on the open dialog
  char start_dir[kImportTextLen + 1] = "C:\\";
};
Forcetext_State g_forcetext;
const int kForcetextRegistered = Register_State_Reset([] { g_forcetext = Forcetext_State{}; });

// Fills the shared file name with blanks up to kImportTextLen, editing it in place. The name must
// be terminated within that length, because the difference is unsigned and would wrap for a longer
// one. Forcetext_Trim undoes this before the file is opened.
void Forcetext_Pad() {
  char* name = Forces_Import_State().file_name;
  const size_t n = std::strlen(name);
  std::memset(name + n, ' ', kImportTextLen - n);
  name[kImportTextLen] = '\0';
}

// Takes blanks off the end only, so a path with blanks inside keeps them. A name of nothing but
// blanks becomes empty.
void Forcetext_Trim() {
  char* name = Forces_Import_State().file_name;
  for (size_t n = std::strlen(name); n > 0 && name[n - 1] == ' ';) name[--n] = '\0';
}

// The browse button's face is the picture drawn over it; the face itself is
// blank, of the picture's size.
constexpr int kForcetextPictureSize = 24;
const unsigned char kForcetextBlank[3 * kForcetextPictureSize] = {};
const PS_Raster kForcetextBrowseFace = {kForcetextPictureSize, kForcetextPictureSize, 3, kForcetextBlank, nullptr};
constexpr const char* kForcetextBrowsePicture = "expl_but.bmp";

// Places the name field, the browse button and the start button relative to the corner passed in.
// The field edits the import state's file name directly, and its handle is kept because the browse
// branch of Forcetext_Control needs it to show a newly chosen name.
void Forcetext_Add_Controls(int x1, int y1, int, int) {
  char* name = Forces_Import_State().file_name;
  const int field = Add_Text_to_PS(x1 + 20, y1 + 55, kForcetextFieldId, 1, name, 60, kImportTextLen);
  g_forcetext.field = field;
  Add_Aligned_Connected_Text_to_Button_of_PS(field, "Bitte geben Sie den Dateinamen mit dem gesamten Pfad ein:", 3);
  Set_Text_Button_to_ScrollMode(field, kImportTextLen);
  const int bx = x1 + 530, by = y1 + 50;
  const int browse = Add_Single_Button_to_PS(bx, by, kForcetextBrowseId, 1, 0, &kForcetextBrowseFace, 0);
  Reset_Button_Frame(browse);
  // Centred in the frame as a face would be (the frame adds 11 x 9 pixels).
  const int px = bx + 6, py = by + 5;
  pxDrawTransparentDIB(kForcetextBrowsePicture, px, py, px + kForcetextPictureSize - 1,
                       py + kForcetextPictureSize - 1, 210, -1, 192, 192, 192);
  Snap_Colored_Layout_of_Single_Button(browse);
  Add_Single_Button_to_PS(x1 + 580, y1 + 50, kForcetextStartId, 1, 0, "Import starten", 0);
}

// Returns 1 for the three ids handled here and 0 for others. The name is padded again after an
// edit as well as after browsing, so it has its full length whenever the field is used next.
int Forcetext_Control(int id) {
  if (id == kForcetextFieldId) {
    Forcetext_Pad();
    return 1;
  }
  if (id == kForcetextBrowseId) {
    // The result is not needed: after a cancelled selection the name is unchanged, and padding it
    // a second time alters nothing.
    Browse_Forces_Import_File();
    Forcetext_Pad();
    Change_Activity_PS(g_forcetext.field, 1);  // shows the chosen name
    return 1;
  }
  if (id == kForcetextStartId) {
    Wizard_Request_Confirm();
    return 1;
  }
  return 0;
}

// Returns 0 for a usable name and 1 after showing the hint. It works on a copy, so the padded text
// in the field stays as it is.
int Forcetext_Check(int) {
  std::string name = Forces_Import_State().file_name;
  // For a name of blanks the search gives npos, and npos + 1 is 0, so the whole string is erased.
  // For "ab  " it gives 1, and erasing from 2 leaves "ab".
  name.erase(name.find_last_not_of(' ') + 1);
  if (name.size() > 1) return 0;
  Show_Hint_Message(0, "Bitte geben Sie einen Dateiname an");
  return 1;
}

// A label in bold; returns its width.
int Forcetext_Bold(int x, int y, const char* text) {
  const int normal = Form_Get_Font();
  Form_Set_Font(normal | kVaBold);
  const int w = Form_Label(x, y, text, nullptr);
  Form_Set_Font(normal);
  return w;
}

int Forcetext_Text(int x, int y, const char* text) { return Form_Label(x, y, text, nullptr); }

// Draws the format description line by line: y moves down per line, and x grows by the width each
// label call returns, so differently styled pieces follow one another. What it describes has to
// stay in step with the parsing in Read_Forces_Text_File.
void Forcetext_Paint(int, int) {
  const SchnittgroessenImport& s = Forces_Import_State();
  const bool lk = s.collectives != 0;
  const char* plural = lk ? "Lastkollektive" : "Lastfälle";
  const char* singular = lk ? "Lastkollektiv" : "Lastfall";
  char line[200];
  int y = 20;
  Forcetext_Bold(10, y, "Hinweise zum Datenformat");
  y += 22;
  std::snprintf(line, sizeof line, "Die Werte der %s werden zeilenweise in folgender", plural);
  int x = 10 + Forcetext_Text(10, y, line);
  x += Forcetext_Bold(x + 4, y, "Reihenfolge") + 8;
  Forcetext_Text(x, y, "eingelesen:");
  y += 20;
  x = 20;
  // Counts the columns across the values and the optional ones. With three values, load cases show
  // 1. to 3. and then [4. for the description, while collectives show [4. for the situation and
  // [5. for the description.
  int k = 1;
  for (int c = 0; c < s.value_count; ++c, ++k) {
    std::snprintf(line, sizeof line, "%d.", k);
    x += Forcetext_Bold(x, y, line) + 4;
    // The first character becomes the caption and the rest the index, so "My" is drawn as M with a
    // lowered y. A value name therefore needs at least one character.
    const char main[2] = {s.value_names[c][0], '\0'};
    x += Form_Symbol_Index(x, y, main, s.value_names[c] + 1, nullptr) + 12;
  }
  if (lk) {
    std::snprintf(line, sizeof line, "[%d.", k++);
    x += Forcetext_Text(x, y, line) + 4;
    x += Forcetext_Text(x, y, "Bemsessungsit.");
    x += Forcetext_Text(x, y, "]") + 12;
  }
  std::snprintf(line, sizeof line, "[%d.", k);
  x += Forcetext_Text(x, y, line) + 4;
  x += Forcetext_Text(x, y, "Beschreibung");
  Forcetext_Text(x, y, "]");
  y += 22;
  x = 10 + Forcetext_Text(10, y, "Gültige");
  x += Forcetext_Bold(x + 4, y, "Zahlenformate") + 8;
  x += Forcetext_Text(x, y, "sind:") + 8;
  Forcetext_Text(x, y, "123.45  .12  123.  1234  1.2345e2");
  y += 20;
  if (lk) {
    x = 10 + Forcetext_Text(10, y, "(optional)") + 4;
    x += Forcetext_Bold(x, y, "Bemessungssituationen (ständig u. veränderl./ außrgew. / Erdbeben):") + 8;
    // These letters are the ones the reader's switch accepts, in either case; a new letter has to
    // be added in both places.
    for (const char* t : {"p", "/", "a", "/", "e"}) x += Forcetext_Text(x, y, t) + 2;
    y += 20;
  }
  x = 10 + Forcetext_Text(10, y, "(optional)") + 4;
  std::snprintf(line, sizeof line, "Beschreibung des %s:", lk ? "Lastkollektives" : "Lastfalles");
  x += Forcetext_Bold(x, y, line) + 8;
  Forcetext_Text(x, y, "allg. Text");
  y += 22;
  x = 10;
  const char* separators[] = {"Als", "Trennzeichen", "sind neben dem", "Leerzeichen", "ebenfalls",
                              "Komma",  "und",       "Semikolon", "zulässig."};
  for (int i = 0; i < 9; ++i) x += (i == 1 ? Forcetext_Bold(x, y, separators[i]) : Forcetext_Text(x, y, separators[i])) + 5;
  y += 22;
  std::snprintf(line, sizeof line, "Enthält die Datei nicht nur %s, dann ist der Dateibereich mit der %s-", plural,
                singular);
  Forcetext_Text(10, y, line);
  y += 16;
  x = 10 + Forcetext_Text(10, y, "information durch eine führende Zeile mit dem") + 5;
  x += Forcetext_Bold(x, y, "Schlüsselwort") + 5;
  x += Forcetext_Bold(x, y, s.keyword) + 5;
  x += Forcetext_Text(x, y, "zu") + 5;
  Forcetext_Text(x, y, "kennzeichenen.");
  y += 26;
  Forcetext_Bold(10, y, "Beispieldatensatz");
  y += 20;
  Forcetext_Text(20, y, s.keyword);
  std::string values;
  // Repeats the sample number once per expected value, so the two example lines have the right
  // number of columns for the current import.
  for (int c = 0; c < s.value_count; ++c) values += "123.45 ";
  std::snprintf(line, sizeof line, lk ? "%sp maximal G+P" : "%sEigengewicht", values.c_str());
  Forcetext_Text(20, y + 16, line);
  std::snprintf(line, sizeof line, lk ? "%sa Unfallsituation" : "%sWind von links", values.c_str());
  Forcetext_Text(20, y + 32, line);
}

// The format error: the sets read so far are dropped.
int Forcetext_Format_Error() {
  SchnittgroessenImport& s = Forces_Import_State();
  std::string name = s.file_name;
  name.erase(name.find_last_not_of(' ') + 1);
  Show_Error_Message(0, "Falsches Datenformat in der Datei '%s'", name.c_str());
  s.Size_Sets(0);
  s.set_count = 0;
  return 0;
}

}  // namespace

// Works in two phases: lines are parsed into local vectors, and the import state is sized and
// filled once the number of sets is known. A null file gives 0 sets with the state already
// emptied. The caller keeps ownership of the file.
int Read_Forces_Text_File(FILE* f, int value_count, int name_length) {
  (void)kForcetextRegistered;
  SchnittgroessenImport& s = Forces_Import_State();
  s.value_count = std::clamp(value_count, 1, kForcesMaxValues);
  s.name_length = std::clamp(name_length, 1, kForcesNameLengthMax);
  s.Size_Sets(0);
  s.set_count = 0;
  if (!f) return 0;
  // With the keyword found, reading goes on from there; otherwise the search may have moved the
  // position, so the file is rewound and read from its start as plain data.
  const bool section = s.keyword[0] && Find_Keyword_Line(f, s.keyword, 1);
  if (!section) std::rewind(f);
  std::vector<double> values;
  std::vector<std::string> names;
  std::vector<int> situations;
  char line[300];
  while (std::fgets(line, sizeof line, f)) {
    // This also passes over keyword lines, which start with the same character, when the file is
    // read without a section.
    if (line[0] == '#') continue;
    size_t n = std::strlen(line);
    while (n > 0 && (line[n - 1] == ' ' || line[n - 1] == '\n' || line[n - 1] == '\r')) line[--n] = '\0';
    if (n < 2) {
      // Within a section, blank lines before the first set are skipped and the first one after a
      // set ends the section. Without a section, blank lines are skipped up to the end of the
      // file.
      if (section && !names.empty()) break;
      continue;
    }
    // Turning all separators into blanks leaves one case to split on. Runs of them count as one,
    // so "1;;2" gives two values and no empty one between them.
    for (char* p = line; *p; ++p)
      if (*p == '\t' || *p == ',' || *p == ';') *p = ' ';
    const char* p = line;
    for (int c = 0; c < s.value_count; ++c) {
      while (*p == ' ') ++p;
      const char* end = p;
      while (*end && *end != ' ') ++end;
      // The limit of 50 leaves room for the terminator in the token buffer.
      const size_t length = static_cast<size_t>(end - p);
      // A line that ends before its last value is as broken as a bad one.
      if (length == 0 || length >= 50) return Forcetext_Format_Error();
      char token[50];
      std::memcpy(token, p, length);
      token[length] = '\0';
      double v = 0.0;
      // "inf" and "nan" read as numbers but would reach the loads as such.
      if (std::sscanf(token, "%lf", &v) != 1 || !std::isfinite(v)) return Forcetext_Format_Error();
      values.push_back(v);
      p = end;
    }
    while (*p == ' ') ++p;
    int situation = 0;
    // A situation letter counts only when a blank and further text follow it. "a Unfallsituation"
    // gives situation 1 and the designation "Unfallsituation", whereas "Wind von links" has no
    // blank in second place and stays whole.
    if (s.collectives && std::strlen(p) >= 3 && p[1] == ' ') {
      switch (p[0]) {
        case 'A': case 'a': situation = 1, p += 2; break;
        case 'E': case 'e': situation = 2, p += 2; break;
        case 'P': case 'p': p += 2; break;
        default: break;
      }
    }
    // Cut to name_length - 1 characters, which leaves space for the terminator when it is printed
    // into the set's designation.
    std::string designation(p, std::min(std::strlen(p), static_cast<size_t>(s.name_length - 1)));
    names.push_back(designation.empty() ? "Import" : designation);
    situations.push_back(situation);
  }
  const int m = static_cast<int>(names.size());
  s.Size_Sets(m);
  // The values lie set after set, value_count for each: with three values, those of set 1 start at
  // position 3.
  std::copy(values.begin(), values.end(), s.values.begin());
  for (int i = 0; i < m; ++i) {
    std::snprintf(s.Designation(i), s.name_length, "%s", names[i].c_str());
    if (s.collectives) s.situations[i] = situations[i];
  }
  s.set_count = m;
  return m;
}

// Returns 1 when a file was chosen and 0 on cancel, which leaves both the file name and the start
// directory as they were.
int Browse_Forces_Import_File() {
  Forcetext_State& t = g_forcetext;
  if (!t.browse_ready) {
    InitVUKGetFileNameEx(4105, "Dateiname", t.start_dir, "alle Dateien (*.*)", "*.*", 261);
    t.browse_ready = true;
  }
  const char* chosen = VUKGetFileNameEx(4105);
  if (!chosen) return 0;
  Set_Forces_Import_File(chosen);
  // Its directory is where the next selection starts.
  std::string dir = chosen;
  // The separator is kept: "C:\data\f.txt" gives "C:\data\". A name without any separator gives an
  // empty directory.
  const size_t cut = dir.find_last_of("\\/");
  dir = cut == std::string::npos ? "" : dir.substr(0, cut + 1);
  std::snprintf(t.start_dir, sizeof t.start_dir, "%s", dir.c_str());
  return 1;
}

// Runs the dialog and opens the chosen file for the caller to close. Null means either a cancelled
// dialog or a file that could not be opened; a message appears only in the second case.
FILE* Open_Forces_Import_File() {
  Forcetext_State& t = g_forcetext;
  SchnittgroessenImport& s = Forces_Import_State();
  if (!t.ready) {
    Wizard_Init(&t.descriptor);
    Wizard_Init_Pages(1, &t.page);
    std::snprintf(t.page.name, sizeof t.page.name, "%s", "Import");
    t.page.paint = Forcetext_Paint;
    t.page.check = Forcetext_Check;
    t.descriptor.add_controls = Forcetext_Add_Controls;
    t.descriptor.on_control = Forcetext_Control;
    t.descriptor.width = 740;
    t.descriptor.height = 340;
    t.descriptor.margin_top = 80;
    t.ready = true;
  }
  // Set on each call, outside the one-time setup, because the same descriptor serves both load
  // cases and collectives.
  std::snprintf(t.descriptor.title, sizeof t.descriptor.title, "%s",
                s.collectives ? "Lastkollektive aus Textdatei importieren" : "Lastfälle aus Textdatei importieren");
  char saved[kImportTextLen + 1];
  // The dialog edits the name in place and padding changes it too, so the earlier text is saved
  // before both and put back on cancel.
  std::memcpy(saved, s.file_name, sizeof saved);
  Forcetext_Pad();
  if (!Wizard_Dialog(&t.descriptor, 1, &t.page)) {
    std::memcpy(s.file_name, saved, sizeof saved);
    return nullptr;
  }
  Forcetext_Trim();
  FILE* f = Vuk_Fopen(s.file_name, "r");
  if (!f) Show_Error_Message(0, "Die Datei '%s' kann nicht geöffnet werden", s.file_name);
  return f;
}

// Returns -1 when no file was opened, 0 when it held no sets or was malformed, else the number of
// sets. Init_Forces_Import has to come first, as the keyword and the dialog title are chosen from
// the state it prepares.
int Import_Forces_From_Text_File(int collectives, int selector, int name_length) {
  Init_Forces_Import(collectives, selector, name_length);
  SchnittgroessenImport& s = Forces_Import_State();
  s.source = 2;
  std::snprintf(s.keyword, sizeof s.keyword, "%s", s.collectives ? "#LASTKOLLEKTIVE" : "#LASTFAELLE");
  // Stays at -1 if the dialog is cancelled or the file cannot be opened; the reader replaces it
  // with the real count.
  s.set_count = -1;
  FILE* f = Open_Forces_Import_File();
  if (!f) return -1;
  const int m = Read_Forces_Text_File(f, s.value_count, s.name_length);
  std::fclose(f);
  return m;
}
