/*
 * Checks the load model for inconsistent states and shows the findings as text in a scrollable
 * view area; a second sheet lists the defined load cases as a table. Each check reads the shared
 * model, writes its lines at *y, moves *y down past them and returns its number of findings, so
 * the checks can be chained on one area. Check_Einwirk_Model runs them on an area the caller
 * supplies and also warns about the load case limit, while Check_Einwirk_State_Sheet opens its own
 * sheet with a legend. Both sheets are built by Einwcheck_Sheet and must be ended by
 * Einwcheck_Wait_And_Close, or by Undefine_Prop_Sheet if no area could be made. The code only
 * reports and changes no load case, action or imperfection.
 */
#include "einwedit/einwcheck.h"

#include <algorithm>
#include <string>
#include <vector>

#include "einwedit/einwset.h"
#include "einwedit/einwsheet.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/vukfmt.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"

namespace {

constexpr int kEinwcheckFont = 4096;
constexpr int kEinwcheckBold = 0x11000;
constexpr int kEinwcheckSmall = 4098;

// Centres of the two sheets, kept from one opening to the next. -1 is the starting value and the
// one a state reset brings back.
struct Einwcheck_State {
  int check_x = -1, check_y = -1, overview_x = -1, overview_y = -1;
};
Einwcheck_State g_einwcheck;
// The initializer is what counts: it registers the reset during static initialization. The value
// is otherwise unused, and Check_Einwirk_State_Sheet names it merely to mark it as used.
const int kEinwcheckRegistered = Register_State_Reset([] { g_einwcheck = Einwcheck_State{}; });

int Einwcheck_Status_Colour() { return Nearest_Color_Index(0, 120, 0); }

// Appends a bold line, the style the legend reserves for critical, inadmissible states.
// Einwcheck_Message differs only in using the normal font, for unusual but permitted states.
void Einwcheck_Warning(int area, int* y, const std::string& text) {
  View_Area_Add_Text(area, 10, *y, text.c_str(), kEinwcheckBold, BLACK_CI, 0);
  *y += 15;
}

void Einwcheck_Message(int area, int* y, const std::string& text) {
  View_Area_Add_Text(area, 10, *y, text.c_str(), kEinwcheckFont, BLACK_CI, 0);
  *y += 15;
}

void Einwcheck_Status(int area, int* y, const char* title) {
  // The formatted string is a temporary that lives until the end of this statement, so its c_str()
  // is valid for the call but must not be kept beyond it.
  View_Area_Add_Text(area, 10, *y, Vuk_Format("%s  %c", title, 6).c_str(), kEinwcheckFont, Einwcheck_Status_Colour(), 0);
  *y += 20;
}

// Appends two or three small lines, 12 pixels apart, and leaves a gap after them. With *y = 100
// the lines stand at 98, 110 and 122, and the next text starts at 140, or at 130 without the third
// line.
void Einwcheck_Hint(int area, int* y, const char* a, const char* b, const char* c = nullptr) {
  const int colour = Nearest_Color_Index(30, 160, 180);
  View_Area_Add_Text(area, 25, *y - 2, a, kEinwcheckSmall, colour, 0);
  View_Area_Add_Text(area, 25, *y + 10, b, kEinwcheckSmall, colour, 0);
  if (c) View_Area_Add_Text(area, 25, *y + 22, c, kEinwcheckSmall, colour, 0);
  *y += c ? 40 : 30;
}

// Strips spaces from both ends, but no tabs or other white space. A null name and one made of
// spaces alone both give an empty string.
std::string Einwcheck_Trim(const char* name) {
  std::string s = name ? name : "";
  while (!s.empty() && s.back() == ' ') s.pop_back();
  size_t b = 0;
  while (b < s.size() && s[b] == ' ') ++b;
  return s.substr(b);
}

// True when the entry at index i carries the number i + 1. The position matters as well: 1, 3, 2
// fails although no number is missing, and a duplicate fails too. An empty list passes.
template <typename T>
bool Einwcheck_Continuous(const std::vector<T*>& list) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i]->number != static_cast<int>(i) + 1) return false;
  return true;
}

// The sheet frame of both reports around a remembered centre.
int Einwcheck_Sheet(int* cx, int* cy, int width, int height, const char* title, int* x1, int* y1) {
  int l, t, r, b;
  Einw_Sheet_Frame(cx, cy, width, height, &l, &t, &r, &b);
  Define_Prop_Sheet(l, t, r, b, 1, 1, title, 4, 1);
  Set_Windows_Break_Button(1);
  *x1 = l;
  *y1 = t;
  // The area belongs to the sheet just defined, so this must come after Define_Prop_Sheet. Callers
  // take a negative result as failure and then have to undefine the sheet themselves.
  return Add_Scrollable_View_Area(l + 8, t + 40, r - 8, b - 8, 0, 1);
}

// Shows the sheet, lets the user work in it and tears it down. The displacement is added to the
// caller's centre, so the next opening follows the place the sheet was moved to. The view area is
// deleted before the sheet that holds it.
void Einwcheck_Wait_And_Close(int area, int* cx, int* cy) {
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);
  Activate_Prop_Sheet();
  View_Area_Refresh(area);
  Edit_Prop_Sheet();
  *cx += dx;
  *cy += dy;
  View_Area_Delete(area);
  Undefine_Prop_Sheet();
}

}  // namespace

// Counts at most one finding per list, however many numbers in it are wrong, so the result lies
// between 0 and 3. The hint follows once for all three lists; the status line appears only when
// all are in order.
int Check_Numbering(int area, int* y) {
  const Einwirk_Model& m = *Get_Einwirk_Model();
  int found = 0;
  if (!Einwcheck_Continuous(m.actions)) {
    Einwcheck_Message(area, y, "Die Einwirkungsnummern sind nicht kontinuierlich mit 1 beginnend durchnumeriert.");
    ++found;
  }
  if (!Einwcheck_Continuous(m.load_cases)) {
    Einwcheck_Message(area, y, "Die Lastfallnummern sind nicht kontinuierlich mit 1 beginnend durchnumeriert.");
    ++found;
  }
  if (!Einwcheck_Continuous(m.imperfections)) {
    Einwcheck_Message(area, y, "Die Imperfektionsnummern sind nicht kontinuierlich mit 1 beginnend durchnumeriert.");
    ++found;
  }
  if (found)
    Einwcheck_Hint(area, y, "Die Objektnummern lassen sich sehr einfach mit Hilfe der Numerierungsfunktion",
                   "(siehe [1-2-3]-Button) in eine ordentliche Form bringen. Beachten Sie, daß",
                   "insbesondere doppelte Objektnummern zu programminternen Irritationen führen.");
  else
    Einwcheck_Status(area, y, "Numerierung der Lastobjekte");
  return found;
}

int Check_Einwirkungen_Without_Lastfall(int area, int* y) {
  const Einwirk_Model& m = *Get_Einwirk_Model();
  int found = 0;
  for (const auto* a : m.actions) {
    // The assignment is compared by pointer and not by number, so two actions that share a number
    // are still told apart.
    const bool used = std::any_of(m.load_cases.begin(), m.load_cases.end(), [&](const auto* lc) { return lc->action == a; });
    if (used) continue;
    Einwcheck_Message(area, y,
                      Vuk_Format("Der Einwirkung %d: \"%s\" sind keine Lastfälle zugeordnet.", a->number,
                                 Einwcheck_Trim(a->name).c_str()));
    ++found;
  }
  if (found)
    Einwcheck_Hint(area, y, "Einwirkungen, denen keine Lastfälle zugeordnet sind, haben keinerlei",
                   "Bedeutung. Sie sind überflüssig und dienen allein der Verwirrung.");
  else
    Einwcheck_Status(area, y, "Einwirkungen");
  return found;
}

// Makes two independent tests, so a load case that has neither an action nor any load pictures
// counts twice.
int Check_Lastfall_Assignment(int area, int* y) {
  const Einwirk_Model& m = *Get_Einwirk_Model();
  int found = 0;
  for (const auto* lc : m.load_cases) {
    if (lc->action) continue;
    Einwcheck_Message(area, y,
                      Vuk_Format("Der Lastfall %d: \"%s\" ist keiner Einwirkung zugeordnet.", lc->number,
                                 Einwcheck_Trim(lc->name).c_str()));
    ++found;
  }
  // This hint explains missing actions only. It has to stand before the next loop, which adds
  // findings of another kind to the same counter.
  if (found)
    Einwcheck_Hint(area, y, "Ein Lastfall, der keiner Einwirkung zugeordnet ist, bleibt beim",
                   "Führen der Nachweise unberücksichtigt.");
  // load_count is looked at only when a hook for it is installed. The counts are read as they
  // stand here; Check_Einwirk_Model has them refreshed before it calls this check.
  if (m.load_count_hook) {
    for (const auto* lc : m.load_cases) {
      if (lc->load_count != 0) continue;
      Einwcheck_Message(area, y,
                        Vuk_Format("Dem Lastfall %d: \"%s\" sind keine Lastbilder zugeordnet.", lc->number,
                                   Einwcheck_Trim(lc->name).c_str()));
      *y += 5;
      ++found;
    }
  }
  if (!found) Einwcheck_Status(area, y, "Lastfälle");
  return found;
}

// Looks at the alternative load cases by group: a group should have more than one member, and its
// members should share one action. Groups 1 to 10 are kept at index 0 to 9 and shown as A to J.
int Check_Alternative_Groups(int area, int* y) {
  const Einwirk_Model& m = *Get_Einwirk_Model();
  int found = 0;
  int count[10] = {};
  int action_of[10] = {};
  bool mixed[10] = {};
  for (const auto* lc : m.load_cases) {
    // Load cases without an action are passed over, since Check_Lastfall_Assignment already
    // reports them and they have no position to compare.
    if (lc->kind != 2 || lc->folder || !lc->action) continue;
    // The range test also protects the three arrays below, which have ten places each.
    if (lc->group < 1 || lc->group > 10) {
      Einwcheck_Warning(area, y, Vuk_Format("Lastfall %d: die alternative Lastgruppe ist nicht definiert.", lc->number));
      ++found;
      continue;
    }
    const int g = lc->group - 1;
    const int position = Model_Position(lc->action);
    // The first member fixes the action of its group, and a later member with another one marks
    // the group as mixed. Members at positions 0, 0 and 3 give a count of 3, action_of 0 and mixed
    // true.
    if (count[g]++ == 0) action_of[g] = position;
    else if (action_of[g] != position) mixed[g] = true;
  }
  // Single and mixed groups are counted apart so that each hint appears only under its own kind of
  // message. A group with one member can never be mixed, so no group counts twice here.
  int single = 0;
  for (int g = 0; g < 10; ++g)
    if (count[g] == 1) {
      Einwcheck_Message(area, y, Vuk_Format("die alternative Lastgruppe %c enthält nur einen Lastfall.", 'A' + g));
      ++single;
    }
  if (single)
    Einwcheck_Hint(area, y, "Enthält eine alternative Lastfallgruppe nur einen Lastfall, so verhält",
                   "sich dieser (mangels Alternativen) wie ein additiver Lastfall.");
  int mixes = 0;
  for (int g = 0; g < 10; ++g)
    if (mixed[g]) {
      Einwcheck_Warning(area, y,
                        Vuk_Format("Lastfälle der alternativen Lastgruppe %c gehören zu unterschiedlichen Einwirkungen.",
                                   'A' + g));
      ++mixes;
    }
  if (mixes)
    Einwcheck_Hint(area, y, "Lastfälle derselben alternativen Lastgruppe müssen immer",
                   "auch derselben Einwirkung zugeordnet sein.");
  found += single + mixes;
  if (!found) Einwcheck_Status(area, y, "alternative Lastfallgruppen");
  return found;
}

int Check_Imperfektionen(int area, int* y) {
  // With no imperfection kinds set, the check stays silent: it writes no status line either and
  // leaves *y alone.
  if (Einwirk_Settings_State()->imperfection_kinds == 0) return 0;
  const Einwirk_Model& m = *Get_Einwirk_Model();
  int found = 0, missing = 0;
  for (const auto* imp : m.imperfections) {
    if (imp->kind != 2) continue;
    // An empty collective is a finding, but it does not raise missing, because the hint below
    // speaks only of load cases that do not exist.
    if (imp->pairs.empty()) {
      Einwcheck_Warning(area, y, Vuk_Format("Imperfektion %d: Angaben zum Lastkollektiv fehlen.", imp->number));
      ++found;
      continue;
    }
    for (const auto& pair : imp->pairs) {
      // Pairs hold load case numbers and not pointers, so they can outlive the load case they
      // name. A missing number is reported once for every pair that uses it.
      const bool exists = std::any_of(m.load_cases.begin(), m.load_cases.end(),
                                      [&](const auto* lc) { return lc->number == pair.load_case; });
      if (exists) continue;
      Einwcheck_Warning(area, y,
                        Vuk_Format("Imperfektion %d: Der im Lastkollektiv angegebene Lastfall %d existiert nicht.",
                                   imp->number, pair.load_case));
      ++found;
      ++missing;
    }
  }
  if (missing)
    Einwcheck_Hint(area, y, "Bei der Lastkollektivbeschreibung von Imperfektionen vom Typ Eigenwert",
                   "müssen die dort angegebenen Lastfallnummern auch tatsächlich existieren.");
  if (!found) Einwcheck_Status(area, y, "Imperfektionen");
  return found;
}

int Check_Einwirk_Model(int area, int* y) {
  Einwirk_Model& m = *Get_Einwirk_Model();
  // Must run before the checks, because Check_Lastfall_Assignment reads the counts this call
  // brings up to date.
  if (m.load_count_hook) Refresh_Lastbild_Counts();
  int found = Check_Numbering(area, y);
  found += Check_Einwirkungen_Without_Lastfall(area, y);
  found += Check_Lastfall_Assignment(area, y);
  found += Check_Alternative_Groups(area, y);
  found += Check_Imperfektionen(area, y);
  const Einwirk_Settings* s = Einwirk_Settings_State();
  const int count = static_cast<int>(m.load_cases.size());
  // A negative limit means there is none. Exactly the limit is still accepted: with a limit of 50,
  // the 51st load case brings up the message. This warning is a separate box and is not part of
  // the returned number.
  if (s->limit >= 0 && count > s->limit) {
    Init_Message();
    Set_Message_Title("Warnung");
    Fill_Message("Das Programm %s beschränkt die mögliche Anzahl der", s->program_name);
    Fill_Message("Lastfälle auf maximal %d. Es sind aktuell %d Lastfälle definiert.", s->limit, count);
    Fill_Message("Bitte reduzieren Sie die Anzahl der Lastfälle, um einen");
    Fill_Message("konfliktfreien nachfolgenden Rechenlauf zu gewährleisten.");
    Draw_Message();
  }
  return found;
}

void Check_Einwirk_State_Sheet() {
  (void)kEinwcheckRegistered;
  // The sheet is 550 by 350 pixels, or 15 less than the screen where that does not fit. On a
  // screen 500 wide it becomes 485.
  const int w = NPIXEL_X < 565 ? NPIXEL_X - 15 : 550;
  const int h = NPIXEL_Y < 365 ? NPIXEL_Y - 15 : 350;
  int x1 = 0, y1 = 0;
  const int area = Einwcheck_Sheet(&g_einwcheck.check_x, &g_einwcheck.check_y, w, h, "Überpüfung des aktuellen Zustandes",
                                   &x1, &y1);
  // Nothing has been shown yet, so only the sheet definition has to be taken back; the remembered
  // centre gets no displacement.
  if (area < 0) {
    Undefine_Prop_Sheet();
    return;
  }
  View_Area_Add_Bitmap(area, "checkpic.bmp", 8, 15, 80, 70, Nearest_Color_Index(255, 255, 0));
  int y = 20;
  // These four lines are the legend. Each is written in the font and colour that
  // Einwcheck_Warning, Einwcheck_Message, Einwcheck_Status and Einwcheck_Hint use, so a change of
  // style there has to be repeated here.
  View_Area_Add_Text(area, 70, 20, "fett gesetzte Warnungen (weisen auf kritische, unzulässige Zustände hin)", kEinwcheckBold,
                     BLACK_CI, 0);
  View_Area_Add_Text(area, 80, 35, "normal gesetzte Meldungen (weisen auf aussergewöhnliche Zustände hin)", kEinwcheckFont,
                     BLACK_CI, 0);
  View_Area_Add_Text(area, 90, 50, "Statusmeldungen (geben Auskunft über den Verlauf der Überprüfungen)", kEinwcheckFont,
                     Einwcheck_Status_Colour(), 0);
  View_Area_Add_Text(area, 100, 63, "blass gesetzte Hinweise (geben Tips, wie Missstände behoben werden können)",
                     kEinwcheckSmall, Nearest_Color_Index(30, 160, 180), 0);
  View_Area_Add_Line(area, 10, 73, 510, 73, BLACK_CI);
  // The findings begin below the legend and its line at 73. From here on the checks move y
  // themselves, so their order is the order on the sheet.
  y = 105;
  int found = Check_Numbering(area, &y);
  found += Check_Einwirkungen_Without_Lastfall(area, &y);
  found += Check_Lastfall_Assignment(area, &y);
  found += Check_Alternative_Groups(area, &y);
  found += Check_Imperfektionen(area, &y);
  if (found == 0)
    View_Area_Add_Text(area, 10, y + 10, "keine auf Fehler hinweisende Datenzustände entdeckt.", kEinwcheckBold,
                       Einwcheck_Status_Colour(), 0);
  Einwcheck_Wait_And_Close(area, &g_einwcheck.check_x, &g_einwcheck.check_y);
}

// Lists the load cases in model order with number, name, group letter and action. The column
// positions follow from the widest name, so the names are measured before anything in the table
// body is drawn.
void Lastfall_Overview_Sheet() {
  const Einwirk_Model& m = *Get_Einwirk_Model();
  const int n = static_cast<int>(m.load_cases.size());
  const int w = NPIXEL_X <= 714 ? NPIXEL_X - 15 : 700;
  // Each row takes 17 pixels and the frame and heading 105: ten load cases give 275. A longer list
  // is cut at the screen height and has to be scrolled.
  const int h = std::min(17 * n + 105, NPIXEL_Y - 15);
  int x1 = 0, y1 = 0;
  const int area = Einwcheck_Sheet(&g_einwcheck.overview_x, &g_einwcheck.overview_y, w, h,
                                   "Übersicht über alle definierten Lastfälle", &x1, &y1);
  if (area < 0) {
    Undefine_Prop_Sheet();
    return;
  }
  View_Area_Add_Text(area, 10, 22, "Lastfall", kEinwcheckBold, BLACK_CI, 0);
  View_Area_Add_Line(area, 10, 28, 600, 28, BLACK_CI);
  int widest = 0;
  // The widths must be taken in the font the names are drawn in later, so the measuring stays
  // between this call and Push_RFont.
  Pop_RFont(kEinwcheckFont);
  for (const auto* lc : m.load_cases) {
    const std::string name = Einwcheck_Trim(lc->name);
    int tx1 = 0, ty1 = 0, tx2 = 0, ty2 = 0;
    pxQTxX(name.c_str(), static_cast<int>(name.size()), &tx1, &ty1, &tx2, &ty2);
    widest = std::max(widest, tx2 - tx1);
  }
  Push_RFont();
  // Names start at x = 35, so the first column line stands 15 pixels behind the widest one: a
  // width of 100 puts it at 150. Short names or an empty list give the minimum of 85.
  const int a = std::max(85, widest + 50);
  // The y of the last row, where the vertical lines end: 76 for three load cases. With none it
  // would lie above the heading line, so the lines are drawn only for n > 0.
  const int last = 42 + 17 * (n - 1);
  View_Area_Add_Text(area, a - 22, 22, "Gruppe", kEinwcheckFont, BLACK_CI, 0);
  View_Area_Add_Text(area, a + 33, 22, "Einwirkungszuordnung", kEinwcheckFont, BLACK_CI, 0);
  View_Area_Add_Text(area, a + 343, 22, Display_Norm_Overview_Name(Code_View()), kEinwcheckFont, BLACK_CI, 0);
  if (n > 0) {
    View_Area_Add_Line(area, a, 28, a, last, BLACK_CI);
    View_Area_Add_Line(area, a + 22, 12, a + 22, last, BLACK_CI);
  }
  int y = 42;
  for (const auto* lc : m.load_cases) {
    View_Area_Add_Text(area, 22, y, Vuk_Format("%3d", lc->number).c_str(), kEinwcheckBold, BLACK_CI, 1);
    View_Area_Add_Text(area, 35, y, Einwcheck_Trim(lc->name).c_str(), kEinwcheckFont, BLACK_CI, 0);
    // Kind 1 has no group and shows a dash. For the others the number is held between 1 and 26 so
    // that a letter always results: 3 gives C, 0 gives A and 40 gives Z.
    const std::string group = lc->kind == 1 ? "-" : std::string(1, static_cast<char>('A' + std::clamp(lc->group, 1, 26) - 1));
    View_Area_Add_Text(area, a + 8, y, group.c_str(), kEinwcheckFont, BLACK_CI, 0);
    if (lc->action) {
      const Einwirk_Model_Einwirkung* act = lc->action;
      const std::string text = Vuk_Format("%d: %s (", act->number, Einwcheck_Trim(act->name).c_str()) +
                               Einwirkung_Category_Text(act->action_class, act->subclass) + ")";
      View_Area_Add_Text(area, a + 33, y, text.c_str(), kEinwcheckFont, BLACK_CI, 0);
    } else {
      // An unassigned load case keeps its row but is marked in red, since it is left out of the
      // verifications.
      View_Area_Add_Text(area, a + 33, y, "keine Zuordnung (wird bei den Nachweisen nicht berücksichtigt)", kEinwcheckFont,
                         Nearest_Color_Index(255, 0, 0), 0);
    }
    y += 17;
  }
  Einwcheck_Wait_And_Close(area, &g_einwcheck.overview_x, &g_einwcheck.overview_y);
}
