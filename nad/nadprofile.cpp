/*
 * Decides which annex parts and rules are displayed for the application at hand.
 * Read_Application_Profiles collects profiles from the APP*.DEF files in the folders below EXEC,
 * and Select_Profile picks the one that fits the current object or falls back to showing
 * everything. The result stays in g_nadprofile, where the query functions read it.
 * Edit_NAD_Display_Options lets the user change the same state, its buttons writing into it
 * directly. NAD_Part_Mask and NAD_Show_All_Rules do not select by themselves, so a selection has
 * to come before them.
 */
#include "nad/nadprofile.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "itools/textfile.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/vukenv.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"

namespace {

// While optimise is set, index must be a valid position in table, because the queries use it
// unchecked. part_mask, application and show_all are derived from these two and have to be updated
// with them.
struct Nad_Profile_State {
  bool read = false;
  std::vector<ApplicationProfile> table;
  int optimise = 0;
  int index = 0;
  int application = -1;  // -1: not yet determined
  int part_mask = 0;
  int show_all = 0;
  void Reset() { *this = Nad_Profile_State{}; }
} g_nadprofile;

const int kNadprofileRegistered = Register_State_Reset([] { g_nadprofile.Reset(); });

// "APP<n>.DEF": n of at most four digits, greater than 0; else 0.
int Application_Number(const char* file_name) {
  if (std::strlen(file_name) < 3) return 0;
  int n = 0;
  // Reads behind the three letters "APP": "APP12.DEF" gives 12, while "APP0.DEF" and "APPX.DEF"
  // give 0 and are passed over by Read_Folder.
  if (std::sscanf(file_name + 3, "%4d", &n) != 1 || n <= 0) return 0;
  return n;
}

// The ten words behind a negative "#NADS": a word counts when it is longer
// than one character or begins with "1". Words missing at the end of the
// file, or cut off by the next keyword line, count as "0".
void Read_Rule_Words(FILE* f, ApplicationProfile* p) {
  for (int n = 0; n < 10; ++n) {
    char word[64];
    // A keyword taken here by mistake is not lost, since the later searches for "#NAME" and
    // "#SERVICE" rewind the file.
    if (std::fscanf(f, "%63s", word) != 1 || word[0] == '#') return;
    // The rest of an overlong word is no word of its own.
    for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) {
      if (std::isspace(c)) break;
    }
    // Word n belongs to part n and sets bit n. A "0" leaves has_rules unset as well, so
    // Is_Rule_Shown still answers 1 for that part and only the mask tells that it is off.
    if (std::strlen(word) > 1 || word[0] == '1') {
      p->part_mask |= 1 << n;
      p->rules[n] = word;
      p->has_rules[n] = true;
    }
  }
}

// Upper case in code page 850, umlauts included.
char Upper_850(char c) {
  static const char kLower[] = "äöü";
  static const char kUpper[] = "ÄÖÜ";
  // Works by equal positions in the two strings, which needs one byte per umlaut. strchr also
  // finds the terminating zero, hence the test of c.
  if (const char* at = std::strchr(kLower, c); at && c != 0) return kUpper[at - kLower];
  return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// The «quoted» text on the line that begins with keyword; false when there
// is no such line or no quoted text on it.
bool Quoted_After_Keyword(FILE* f, const char* keyword, std::string* text) {
  // Starting from the top makes the order of the keywords in the file irrelevant. The first line
  // with the keyword decides, even if it has no quoted text.
  std::rewind(f);
  const size_t k = std::strlen(keyword);
  char line[512];
  while (std::fgets(line, sizeof line, f)) {
    if (std::strncmp(line, keyword, k) != 0) continue;
    static const char kOpen[] = "«";
    static const char kClose[] = "»";
    const char* open = std::strchr(line + k, kOpen[0]);
    if (!open) return false;
    const char* close = std::strchr(open + 1, kClose[0]);
    // Without a closing quote the text runs to the end of the line.
    if (!close) close = open + 1 + std::strcspn(open + 1, "\r\n");
    text->assign(open + 1, close);
    return !text->empty();
  }
  return false;
}

// One definition file; false when it gives no profile.
bool Read_Profile(FILE* f, const char* folder, int application, ApplicationProfile* p) {
  int nads = 0;
  // A missing or zero "#NADS" means that the file gives no profile, and Read_Folder drops it.
  if (!Seek_Keyword_Value("#NADS", f, &nads) || nads == 0) return false;
  if (nads < 0) {
    // Has to come directly after the search for "#NADS", because the words are read from the
    // position where it ended.
    Read_Rule_Words(f, p);
    p->rule_list = 1;
  } else {
    p->part_mask = nads;
  }
  if (!Quoted_After_Keyword(f, "#NAME", &p->name)) p->name = folder;
  if (!Quoted_After_Keyword(f, "#SERVICE", &p->service)) p->service = "Bauteil";
  // A group name, read after skipping the rest of the keyword's line, takes precedence over the
  // "#SERVICE" text.
  if (Seek_Keyword_Value("#GROUP", f, nullptr)) {
    char text[kQuotedNameSize];
    Skip_Line(f);
    if (Read_Quoted_Name(f, text) > 0) p->service = text;
  }
  // Matching_Entry compares with the program name in upper case, so the stored name is converted
  // by the same function.
  for (char& c : p->name) c = Upper_850(c);
  p->application = application;
  return true;
}

void Read_Folder(const std::string& exec, const char* folder) {
  DOS_FIND_DATA find;
  const std::string dir = exec + "\\" + folder + "\\";
  for (int r = DOSFindFirstFile((dir + "APP*.DEF").c_str(), &find); r == 0; r = DOSFindNext(&find)) {
    // Leaves by break, not return, so that the search is still closed below.
    if (static_cast<int>(g_nadprofile.table.size()) >= kMaxApplicationProfiles) break;
    const int application = Application_Number(find.name);
    if (application <= 0) continue;
    FILE* f = Vuk_Fopen((dir + find.name).c_str(), "r");
    if (!f) continue;
    ApplicationProfile p;
    if (Read_Profile(f, folder, application, &p)) g_nadprofile.table.push_back(std::move(p));
    std::fclose(f);
  }
  DOSFindClose(&find);
}

// The first entry of the current object's application, or -1. A desktop
// that reports no application (0) leaves the program its own profile: the
// entry named as the program, shipped in the program's folder.
int Matching_Entry() {
  const int number = CurOb_Application_Number();
  if (number == 0) {
    const char* program = CurOb_Programname();
    if (!program || !*program) return -1;
    std::string name = program;
    for (char& c : name) c = Upper_850(c);
    for (size_t i = 0; i < g_nadprofile.table.size(); ++i) {
      if (g_nadprofile.table[i].name == name) return static_cast<int>(i);
    }
    return -1;
  }
  for (size_t i = 0; i < g_nadprofile.table.size(); ++i) {
    if (g_nadprofile.table[i].application == number) return static_cast<int>(i);
  }
  return -1;
}

void Select_Profile() {
  g_nadprofile.application = -1;
  const int i = Matching_Entry();
  // Without a fitting profile all parts and rules are shown. The index 0 is then only a
  // placeholder, as the table may be empty.
  if (i < 0) {
    g_nadprofile.optimise = 0;
    g_nadprofile.index = 0;
    g_nadprofile.application = 0;
    g_nadprofile.part_mask = kAllNadParts;
    g_nadprofile.show_all = 1;
    return;
  }
  g_nadprofile.optimise = 1;
  g_nadprofile.index = i;
  // Takes the profile's own number, which differs from the desktop's when the entry was found by
  // program name.
  g_nadprofile.application = g_nadprofile.table[i].application;
  g_nadprofile.show_all = 0;
  g_nadprofile.part_mask = g_nadprofile.table[i].part_mask;
}

}  // namespace

void Read_Application_Profiles() {
  (void)kNadprofileRegistered;
  // The flag is set only at the end, so a call that finds no EXEC or no folders leaves a later
  // call free to try again.
  if (g_nadprofile.read) return;
  const char* env = VUKGetEnv("EXEC");
  if (!env) return;
  const std::string exec = env;
  DOS_FIND_DATA find;
  std::vector<std::string> folders;
  for (int r = DOSFindFirstDirectory((exec + "\\*.*").c_str(), &find); r == 0; r = DOSFindNext(&find)) {
    // The names are gathered first, so that this search is closed before Read_Folder starts one of
    // its own.
    folders.push_back(find.name);
  }
  DOSFindClose(&find);
  if (folders.empty()) return;
  for (const std::string& folder : folders) Read_Folder(exec, folder.c_str());
  Select_Profile();
  g_nadprofile.read = true;
}

int Get_Display_Application() {
  // The selection is made on the first request if need be; it sets 0 or a positive number, so it
  // is not repeated for later requests.
  if (g_nadprofile.application >= 0) return g_nadprofile.application;
  Select_Profile();
  return g_nadprofile.application;
}

// Answers for rule p of part n. With the word "101", rules 0 and 2 are shown, rule 1 is not, and
// neither is rule 3, which lies beyond the word. Without a profile, for a part outside 0 to 9 or
// for a part without a word, the answer is 1.
int Is_Rule_Shown(int n, int p) {
  if (!g_nadprofile.optimise || n < 0 || n > 9) return 1;
  const ApplicationProfile& e = g_nadprofile.table[g_nadprofile.index];
  if (!e.has_rules[n]) return 1;
  if (p < 0 || p >= static_cast<int>(e.rules[n].size())) return 0;
  return e.rules[n][p] != '0';
}

// Without a profile in use the answer is 1.
int Use_Rule_Strings() { return g_nadprofile.optimise ? g_nadprofile.table[g_nadprofile.index].rule_list : 1; }

int NAD_Part_Mask() { return g_nadprofile.part_mask; }

int NAD_Show_All_Rules() { return g_nadprofile.show_all; }

int Application_Profile_Count() { return static_cast<int>(g_nadprofile.table.size()); }

const ApplicationProfile* Get_Application_Profile(int i) {
  return i >= 0 && i < static_cast<int>(g_nadprofile.table.size()) ? &g_nadprofile.table[i] : nullptr;
}

// --- The sheet "Darstellungsoptionen" ----------------------------------------

namespace {

constexpr int kIdChoice = 1;
constexpr int kIdCancel = 2;
constexpr int kIdOk = 3;
constexpr int kIdBreak = 9;

// Where the user left the sheet; the screen's centre at first.
struct Nad_Options_Sheet_State {
  bool placed = false;
  int cx = 0, cy = 0;
  void Reset() { *this = Nad_Options_Sheet_State{}; }
} g_sheet;

const int kSheetRegistered = Register_State_Reset([] { g_sheet.Reset(); });

// Blank faces that size the picture buttons; the pictures are drawn over them.
const unsigned char kBlankRows[4 * 21] = {};
// Both faces share the blank rows of 4 bytes; the array is sized for the 21 rows of the taller ok
// button.
const PS_Raster kCancelFace = {20, 20, 4, kBlankRows, "abbrechen"};
const PS_Raster kOkFace = {20, 21, 4, kBlankRows, "ok"};

}  // namespace

int Edit_NAD_Display_Options() {
  (void)kSheetRegistered;
  // The buttons write into optimise and index while the sheet is open, so the old values are kept
  // for leaving without ok.
  const int old_optimise = g_nadprofile.optimise, old_index = g_nadprofile.index;
  const int count = static_cast<int>(g_nadprofile.table.size());
  if (count == 0) g_nadprofile.optimise = 0;
  if (!g_sheet.placed) {
    g_sheet.cx = NPIXEL_X / 2;
    g_sheet.cy = NPIXEL_Y / 2;
    g_sheet.placed = true;
  }
  // Each profile adds a row of 18 pixels: three profiles give 130 + 54 = 184. A sheet that comes
  // within 59 pixels of the screen height is given the full height instead.
  int height = 130 + 18 * count;
  const bool fitted = height >= NPIXEL_Y - 59;
  if (fitted) height = NPIXEL_Y;
  int x1 = g_sheet.cx - 160, x2 = x1 + 320;
  int y1 = fitted ? 0 : g_sheet.cy - height / 2, y2 = y1 + height;
  if (fitted) Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Darstellungsoptionen", 4, 1);
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);
  // The list area and the button strip; items in their own coordinates.
  const int ax = x1 + 10, ay = y1 + 39;
  Draw_Funny_Area_to_PS(4, ax, ay, x2 - 10, y2 - 35, 0);
  // The choice buttons all report kIdChoice; what was chosen is seen only in the variables they
  // set.
  Add_Alternativ_Button_to_PS(ax + 30, ay + 20, kIdChoice, 1, &g_nadprofile.optimise, 0, "alle Regeln darstellen");
  Add_Alternativ_Button_to_PS(ax + 30, ay + 38, kIdChoice, count > 0, &g_nadprofile.optimise, 1,
                              "Darstellung optimieren für");
  std::vector<int> choices;
  for (int i = 0; i < count; ++i) {
    const int y = ay + 58 + 18 * i;
    // Rows below the list area get no button, so choices may hold fewer entries than the table.
    if (y > y2 - 35) break;  // beyond the fitted sheet
    choices.push_back(
        Add_Alternativ_Button_to_PS(ax + 50, y, kIdChoice, g_nadprofile.optimise, &g_nadprofile.index, i, g_nadprofile.table[i].name.c_str()));
    const std::string service = "(" + g_nadprofile.table[i].service + ")";
    int colour;
    // The text colour is saved and put back, so the grey of the service name does not carry over
    // to later drawing.
    pxQFgc(&colour);
    pxFgc(Nearest_RGB_Color(150, 150, 150));
    Draw_Funny_Text_to_PS(ax + 120, y, service.c_str(), 0, 0);
    pxFgc(colour);
  }
  const int bx = x1 + 10, by = y2 - 28;
  Add_Single_Button_to_PS(bx + 240, by + 1, kIdCancel, 1, 0, &kCancelFace, 0);
  pxDrawPartialTransparentDIB("NAD\\Buttons.bmp", 0, 435, 19, 454, bx + 240, by + 1, bx + 259, by + 20,
                              201, -1, 255, 251, 240);
  Add_Single_Button_to_PS(bx + 262, by + 1, kIdOk, 1, 0, &kOkFace, 0);
  pxDrawPartialTransparentDIB("NAD\\Buttons.bmp", 0, 458, 19, 478, bx + 262, by + 1, bx + 281, by + 21,
                              201, -1, 255, 251, 240);
  Set_Windows_Break_Button(kIdBreak);
  Activate_Prop_Sheet();
  int id = 0;
  for (;;) {
    id = Edit_Prop_Sheet();
    if (id == kIdChoice) {
      // The profiles are chosen only while the display is optimised.
      for (int c : choices) Change_Activity_PS(c, g_nadprofile.optimise);
      continue;
    }
    // Every way out other than ok, including a result of 0, is treated as cancelling.
    if (id == kIdCancel || id == kIdOk || id == kIdBreak || id == 0) break;
  }
  // The displacement is asked for while the sheet still exists, and it is added even after
  // cancelling, so the next sheet opens where this one was left.
  Inquire_Prop_Sheet_Displacement(&dx, &dy);
  g_sheet.cx += dx;
  g_sheet.cy += dy;
  Undefine_Prop_Sheet();
  if (id == kIdOk) {
    if (count == 0) g_nadprofile.optimise = 0;  // nothing to optimise for
    // Brings the derived fields into line with the choice; until here they still described the old
    // one.
    if (g_nadprofile.optimise) {
      g_nadprofile.part_mask = g_nadprofile.table[g_nadprofile.index].part_mask;
      g_nadprofile.application = g_nadprofile.table[g_nadprofile.index].application;
    } else {
      g_nadprofile.part_mask = kAllNadParts;
      g_nadprofile.application = 0;
    }
    g_nadprofile.show_all = g_nadprofile.optimise ? 0 : 1;
    return 1;
  }
  // Only these two were touched by the buttons, so restoring them undoes the whole edit.
  g_nadprofile.optimise = old_optimise;
  g_nadprofile.index = old_index;
  return 0;
}
