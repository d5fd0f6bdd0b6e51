/*
 * Draws the entry sheets for the DIN 1054 safety factors and runs the dialog that edits them. A
 * sheet first carries out a pending restore, then draws its head and rows; the number fields point
 * straight into the record, so no separate step reads them back. The 2010 and 2021 editions share
 * their page code through a table of functions, while 2005 and 1976 have sheets of their own.
 * Button presses, last accepted values and the dialog's working copies sit in one global state.
 * The dialog fills a copy, the page callbacks paint it, and confirming copies it back.
 */
#include "geotech/din1054page.h"

#include <cstdio>
#include <initializer_list>
#include <map>

#include "itools/message.h"
#include "platform/canvas.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"
#include "vuklib/form.h"
#include "vuklib/formdraw.h"
#include "vuklib/formfields.h"
#include "vuklib/viewarea_items.h"
#include "vuklib/wizard.h"

namespace {

// The restore button writes this id into its page's button variable.
constexpr int kRestoreId = 1;

constexpr int kNormalFont = 0x1000;  // 4096
constexpr int kSecondFont = 0x1002;
// A font with one of these bits set makes Pixels take off 2 pixels more.
constexpr int kStyleBits = 0x70000;

// The symbol bytes: γ (partial factors), η (global factors), φ.
constexpr const char* kDin1054pageGamma = "└";
constexpr const char* kDin1054pageEta = "┴";
constexpr const char* kDin1054pagePhi = "┌";

using T2010 = Teilsicherheiten_DIN1054_2010;

// One global instance serves the sheets and the dialog. The button variables have to outlive the
// build that draws them, because a click writes through the pointer given to the view area and the
// id is read by the next build. Each edition and side has its own, so a press on one page cannot
// restore another.
struct Page_State {
  // The restore buttons, one per page: the pressed id until the next build.
  int button_einwirkung_2010 = 0;
  int button_widerstand_2010 = 0;
  int button_einwirkung_2021 = 0;
  int button_widerstand_2021 = 0;
  int button_einwirkung_2005 = 0;
  int button_widerstand_2005 = 0;
  // The value each factor field held when its page was built: what a
  // refused entry goes back to.
  std::map<const double*, double> accepted;
  // The dialog's working copies and which one it edits.
  Sicherheiten_DIN1054_1976 work_1976{};
  Teilsicherheiten_DIN1054_2005 work_2005{};
  T2010 work_2010{};
  T2010 work_2021{};
  // At most one of these four is set, and only while the dialog runs. It points to the working
  // copy of the same edition; as 2010 and 2021 share a type, the pointer that is set is what tells
  // them apart.
  Sicherheiten_DIN1054_1976* current_1976 = nullptr;
  Teilsicherheiten_DIN1054_2005* current_2005 = nullptr;
  T2010* current_2010 = nullptr;
  T2010* current_2021 = nullptr;
  // Guards the one-time setup of the descriptor and the pages. Reset clears it together with them,
  // so the next dialog sets them up again.
  bool dialog_ready = false;
  Wizard_Descriptor descriptor;
  Wizard_Page pages[3];

  void Reset() { *this = Page_State{}; }
};
Page_State g_din1054page_state;
// Runs during static initialisation. The state is defined above it in the same file and is
// therefore constructed first; keep that order.
const int kDin1054pageRegistered = Register_State_Reset([] { g_din1054page_state.Reset(); });

// --- Form pieces the pages share ------------------------------------------------

int Black() { return Nearest_RGB_Color(0, 0, 0); }
int Red() { return Nearest_RGB_Color(255, 0, 0); }

// The pixel width of a text, as the form layer measures it.
int Pixels(const char* text, int font) {
  // Takes 3 pixels off the measured width, or 5 with a style bit: 203 becomes 200 or 198. A
  // measured width of 0 gives 0 and not -3.
  const int w = Form_Text_Width(text, font);
  return w > 0 ? w - 3 - ((font & kStyleBits) ? 2 : 0) : 0;
}

void Open_Form(int area) {
  // A page callback has already begun the form on its area, and the sheet then goes on with that
  // form. Called on its own for another area, the sheet begins the form here.
  if (Form_Get_Area() != area) Form_Begin(area);
}

int Label_In(int x, int y, const char* text, int font, int* active) {
  // The font belongs to the form and not to the label, so it is put back for whatever is drawn
  // next.
  const int saved = Form_Get_Font();
  Form_Set_Font(font);
  const int w = Form_Label(x, y, text, active);
  Form_Set_Font(saved);
  return w;
}

int Bold(int x, int y, const char* text, int* active = nullptr) {
  return Label_In(x, y, text, Form_Get_Font() | kVaBold, active);
}

// A group heading: underlined.
void Heading(int x, int y, const char* text) { Form_Underlined_Label(x, y, text, nullptr); }

// The page title on a light grey box.
void Boxed_Title(int x, int y, const char* text) {
  const int saved = Form_Get_Background();
  Form_Set_Background(Nearest_RGB_Color(220, 220, 220));
  Form_Boxed_Label(x, y, text, nullptr);
  Form_Set_Background(saved);
}

// The restore button, a framed text whose bottom edge is at y: a click
// stores id in *target and ends the sheet's edit, so that the page is built
// again. Inactive it is only drawn. Returns its width.
int Restore_Button(int x, int y, const char* text, int id, int* target, int* active) {
  const int area = Form_Get_Area();
  // A null pointer counts as inactive here.
  const int on = active && *active != 0;
  // Leaves 8 pixels on each side of the text: a text of 200 pixels gets a frame of 216, and the
  // label below starts 8 in.
  const int w = Pixels(text, Form_Get_Font()) + 16;
  const int top = y - 18;
  const int frame = on ? Nearest_RGB_Color(144, 144, 144) : Nearest_RGB_Color(196, 196, 196);
  View_Area_Add_Line(area, x, top, x + w - 1, top, frame);
  View_Area_Add_Line(area, x + w - 1, top, x + w - 1, y, frame);
  View_Area_Add_Line(area, x + w - 1, y, x, y, frame);
  View_Area_Add_Line(area, x, y, x, top, frame);
  Form_Label(x + 8, top + 14, text, active);
  // Only the active button is registered with the area. The inactive one is lines and text, so a
  // click on it cannot store an id.
  if (on) {
    View_Area_Add_Button(area, x, top, x + w - 1, y, id, target);
    View_Area_Set_Button_Cursor(area, 18);
  }
  Form_Set_Last_Control(x, top, x + w - 1, y, on);
  return w;
}

// Change callback of every factor field: a value that is no usable factor
// goes back to what the field held before, with a message.
void Refuse_Unusable_Factor(double* value) {
  // Fields are told apart by the address of their value. A usable entry becomes the new value to
  // go back to: after 1.35 is changed to 1.50, a refused 0 returns to 1.50 and not to 1.35. If the
  // address is not in the map, the value stays and only the message appears.
  auto it = g_din1054page_state.accepted.find(value);
  if (Teilsicherheit_Gueltig(*value)) {
    if (it != g_din1054page_state.accepted.end()) it->second = *value;
    return;
  }
  if (it != g_din1054page_state.accepted.end()) *value = it->second;
  Show_Error_Message(0,
                     "Ein Sicherheitsbeiwert muss größer als 0 sein.\n"
                     "Der eingegebene Wert wurde nicht übernommen");
}

// A factor field (4 characters, 2 decimals) at x; red while the value
// differs from its standard value (exactly), else black. A value beyond what
// the field shows is reported and clamped, as the other number fields do.
int Factor_Field(int x, int y, double* value, double standard) {
  // Static so that the address handed to the field stays valid after this function returns.
  static int editable = 1;
  constexpr double kLargestFactor = 9.99;
  // Limiting comes before the field is made, so that the colour and the accepted value below are
  // taken from the limited number: 12.5 in a record becomes 9.99 and is drawn in red. The lower
  // bound lets 0 through here; unusable entries are the callback's business.
  Form_Limit_Value(value, 2, 0.0, kLargestFactor, "Der Sicherheitsbeiwert");
  const int w = Form_Number_Field_Coloured(x, y, value, 4, 2, *value == standard ? Black() : Red(),
                                           &editable);
  // Without a field there is nothing to attach the callback to, and no accepted value is noted.
  if (w == 0) return 0;
  View_Area_Set_Item_Callback(Form_Get_Area(), Refuse_Unusable_Factor);
  // Written at every build, so values that a restore or a new working copy has changed replace the
  // ones noted earlier for the same address.
  g_din1054page_state.accepted[value] = *value;
  return w;
}

// The formula symbol of a row: one symbol with its index at x + 280, several
// separated by ", " from x + 273.
void Symbols(int x, int y, const char* symbol, std::initializer_list<const char*> indices) {
  if (indices.size() == 0) return;
  if (indices.size() == 1) {
    Form_Symbol_Index(x + 280, y, symbol, *indices.begin(), nullptr);
    return;
  }
  int cx = x + 273;
  bool first = true;
  for (const char* index : indices) {
    // The comma moves 3 pixels left towards the index before it, and the next symbol follows at
    // the comma's width less 1: a width of 8 moves cx on by 7.
    if (!first) cx += Form_Label(cx - 3, y, ",", nullptr) - 1;
    first = false;
    cx += Form_Symbol_Index(cx, y, symbol, index, nullptr);
  }
}

// A row: text, symbols and one factor field per column from x + 350 on.
void Row(int x, int y, const char* text, const char* symbol,
         std::initializer_list<const char*> indices, double* values, const double* standards,
         int columns) {
  Form_Label(x, y, text, nullptr);
  Symbols(x, y, symbol, indices);
  // Fields start at 350, 400, 450 and 500 from x. Both arrays need at least as many entries as
  // there are columns. The field keeps the address of values[c], so the record must live as long
  // as the page, while the standards are only read during the call.
  for (int c = 0; c < columns; ++c) Factor_Field(x + 350 + 50 * c, y, &values[c], standards[c]);
}

// The second line of the cohesion rows: "Scherfestigkeit c_u des undränierten Bodens".
void Cohesion_Second_Line(int x, int y) {
  int cx = x + Form_Label(x, y, "Scherfestigkeit", nullptr);
  cx += Form_Symbol_Index(cx, y, "c", "u", nullptr);
  Form_Label(cx + 1, y, "des undränierten Bodens", nullptr);
}

// A serviceability row: symbol, "=", the field, then the text.
void Sls_Row(int x, int y, const char* index, double* value, double standard, const char* text) {
  // Each piece is placed by the width returned for the one before it, so the field has no fixed
  // column as in Row. The row has a single field because one factor holds for all design
  // situations.
  int cx = x + Form_Symbol_Index(x, y, kDin1054pageGamma, index, nullptr) + 2;
  cx += Form_Label(cx, y, "=", nullptr) + 5;
  cx += Factor_Field(cx, y, value, standard) + 5;
  Form_Label(cx, y, text, nullptr);
}

// Title, restore button with the reference under it, and the column heads
// with their double line. The button is active while the page's values are
// not all standard.
void Page_Head(int x, int y, const char* title, int title_x, int standard, int button_x,
               int* button, const char* reference, int reference_x, const char* first_head,
               std::initializer_list<const char*> columns, int rule_end) {
  Form_Set_Font(kNormalFont);
  Form_Set_Text_Colour(Black());
  Boxed_Title(title_x, y, title);

  // 1 while some value of the page differs from the standard. It switches the button and the
  // reference below it together.
  int state = standard ? 0 : 1;
  Form_Set_Text_Colour(Nearest_RGB_Color(0, 0, 160));
  Restore_Button(button_x, y + 28, ">> Standardwerte wieder herstellen <<", kRestoreId, button,
                 &state);
  Bold(reference_x, y + 38, reference, &state);

  Form_Set_Text_Colour(Black());
  Bold(x, y + 66, first_head);
  Bold(x + 260, y + 66, "Formelzeichen");
  Bold(x + 400, y + 60, "Lastfall");
  // The heads stand 10 pixels to the right of the fields, which Row starts at x + 350. Both use a
  // step of 50, so a change of one needs the other.
  int cx = x + 360;
  for (const char* c : columns) {
    Bold(cx, y + 73, c);
    cx += 50;
  }
  // Two lines one pixel apart form the double rule. The callers' rule_end is 350 plus 50 per
  // column: 550 for four columns, 500 for three.
  Form_Line(x, y + 78, x + rule_end, y + 78);
  Form_Line(x, y + 79, x + rule_end, y + 79);
}

// --- DIN 1054:2010 and 2021 ---------------------------------------------------------

// What the pages of an edition differ in.
struct Edition_Pages {
  // Row and situation are the indices of the record's own arrays, so that standards and values can
  // be compared entry by entry.
  double (*action_standard)(int row, int situation);
  double (*resistance_standard)(int row, int situation);
  int (*actions_standard)(const T2010*);
  int (*resistances_standard)(const T2010*);
  void (*restore_actions)(T2010*);
  void (*restore_resistances)(T2010*);
  const char* action_reference;
  const char* resistance_reference;
  // Pointers to members name the button inside the global state without needing its address, so
  // one page function can serve both editions and the tables can be constexpr.
  int Page_State::*action_button;
  int Page_State::*resistance_button;
};

// The entries are matched by position. Several neighbours have the same type, so two swapped
// functions would still compile and, for example, compare actions with resistance standards.
constexpr Edition_Pages kPages2010 = {
    Standard_Einwirkung_DIN1054_2010,    Standard_Widerstand_DIN1054_2010,
    Is_Standard_Einwirkung_DIN1054_2010, Is_Standard_Widerstand_DIN1054_2010,
    Restore_Einwirkung_DIN1054_2010,     Restore_Widerstand_DIN1054_2010,
    "(entspr. DIN 1054:2010 Tab.A 2.1)", "(entspr. DIN 1054:2010 Tab.A 2.2 und A.2.3)",
    &Page_State::button_einwirkung_2010, &Page_State::button_widerstand_2010,
};
constexpr Edition_Pages kPages2021 = {
    Standard_Einwirkung_DIN1054_2021,    Standard_Widerstand_DIN1054_2021,
    Is_Standard_Einwirkung_DIN1054_2021, Is_Standard_Widerstand_DIN1054_2021,
    Restore_Einwirkung_DIN1054_2021,     Restore_Widerstand_DIN1054_2021,
    "(entspr. DIN 1054:2021 Tab.A 2.1)", "(entspr. DIN 1054:2021 Tab.A 2.2 und A.2.3)",
    &Page_State::button_einwirkung_2021, &Page_State::button_widerstand_2021,
};

// This is also the column order of the records: index 0 is BS-P and index 3 is BS-E.
constexpr std::initializer_list<const char*> kSituations = {"BS-P", "BS-T", "BS-A", "BS-E"};

// Wraps the array so that it can be returned by value, which C++ does not allow for a bare array.
struct Standards4 {
  double v[kDin1054Situations];
};
Standards4 Action_Standards(const Edition_Pages& e, int row) {
  Standards4 s{};
  for (int i = 0; i < kDin1054Situations; ++i) s.v[i] = e.action_standard(row, i);
  return s;
}
Standards4 Resistance_Standards(const Edition_Pages& e, int row) {
  Standards4 s{};
  for (int i = 0; i < kDin1054Situations; ++i) s.v[i] = e.resistance_standard(row, i);
  return s;
}

// Returns the distance from y to the last line drawn, so a caller can place something below. With
// the SLS group alone that is 74 for the head, 28 to the heading and two rows of 21, together 144.
// Without an open area or a record nothing is drawn and the result is 0.
int Action_Page(const Edition_Pages& e, int area, int x, int y, T2010* r) {
  Open_Form(area);
  if (Form_Get_Area() < 0 || !r) return 0;
  int& button = g_din1054page_state.*e.action_button;
  // The restore has to come before the head, which asks whether all values are standard, and
  // before the fields, which note their accepted values. Clearing the button then uses up the
  // press; if it stayed set, every later build would restore again and wipe out new entries.
  if (button == kRestoreId) e.restore_actions(r);
  button = 0;
  Page_Head(x, y, "Teilsicherheitsbeiwerte für Einwirkungen und Beanspruchnungen", x + 87,
            e.actions_standard(r), x + 160, &button, e.action_reference, x + 200, "Einwirkung",
            kSituations, 550);

  auto row = [&](int at, int i, const char* text, std::initializer_list<const char*> indices) {
    // The temporary returned by Action_Standards lives until the end of this statement, so its
    // array can be passed as a pointer for the length of the Row call.
    Row(x, at, text, kDin1054pageGamma, indices, r->actions[i], Action_Standards(e, i).v, kDin1054Situations);
  };
  int cur = y + 74;
  // A group that is switched off takes no space, but the row numbers below do not move up: they
  // are fixed indices into the record. A heading comes 28 pixels after the last line, a row 21.
  if (r->flags & kDin1054Equ) {
    Heading(x, cur += 28, "EQU: Grenzzustand des Verlustes der Lagesicherheit");
    row(cur += 21, 0, "Ungünstige ständige Einwirkungen", {"G,dst"});
    row(cur += 21, 1, "Günstige ständige Einwirkungen", {"G,stb"});
    row(cur += 21, 2, "Ungünstige veränderliche Einwirkungen", {"Q,dst"});
  }
  if (r->flags & kDin1054Geo2) {
    Heading(x, cur += 28,
            "GEO-2: Grenzzustand des Versagens von Bauwerken, Bauteilen und Baugrund");
    row(cur += 21, 3, "Ständige Einwirkungen allgemein", {"G"});
    row(cur += 21, 4, "günstige ständige Einwirkungen", {"G,inf"});
    // The note sits 10 pixels below its row, which is why the next row follows after 31 pixels
    // instead of 21.
    Label_In(x, cur + 10, "(nur im Sonderfall nach 7.6.3.1 A(2))", kSecondFont | kVaBold, nullptr);
    row(cur += 31, 5, "Ständige Einwirkungen aus Erdruhedruck", {"G,E0"});
    row(cur += 21, 6, "Ungünstige veränderliche Einwirkungen", {"Q"});
  }
  if (r->flags & kDin1054Geo3) {
    Heading(x, cur += 28,
            "GEO-3: Grenzzustand des Versagens durch Verlustes der Gesamtstandsicherheit");
    row(cur += 21, 7, "Ständige Einwirkungen", {"G"});
    row(cur += 21, 8, "Ungünstige veränderliche Einwirkungen", {"Q"});
  }
  if (r->flags & kDin1054Sls) {
    Heading(x, cur += 28, "SLS: Grenzzustand der Gebrauchstauglichkeit");
    Sls_Row(x, cur += 21, "G", &r->gamma_G_SLS, Standard_SLS_DIN1054(0),
            "für ständige Einwirkungen");
    Sls_Row(x, cur += 21, "Q", &r->gamma_Q_SLS, Standard_SLS_DIN1054(1),
            "für veränderliche Einwirkungen");
  }
  return cur - y;
}

// Switch n counted from 1, as the standard's rows are numbered.
bool Switch_On(const T2010* r, int n) { return r->Zeilenschalter[n - 1] != 0; }

// Built like Action_Page, with the blocks that both limit states use drawn by the lambdas shear
// and pull_out. These take their y by value and return the last one used, so cur has to be
// assigned from them or the following lines would overprint the block.
int Resistance_Page(const Edition_Pages& e, int area, int x, int y, T2010* r) {
  Open_Form(area);
  if (Form_Get_Area() < 0 || !r) return 0;
  int& button = g_din1054page_state.*e.resistance_button;
  if (button == kRestoreId) e.restore_resistances(r);
  button = 0;
  Page_Head(x, y, "Teilsicherheitsbeiwerte für Widerstände", x + 157, e.resistances_standard(r),
            x + 160, &button, e.resistance_reference, x + 173, "Widerstand", kSituations, 550);

  auto row = [&](int at, int i, const char* text, std::initializer_list<const char*> indices) {
    Row(x, at, text, kDin1054pageGamma, indices, r->resistances[i], Resistance_Standards(e, i).v,
        kDin1054Situations);
  };
  // Shear strength: friction row, cohesion row with its second line; returns
  // the second line's y.
  auto shear = [&](int at, int friction, int cohesion) {
    Bold(x, at, "Scherfestigkeit");
    // φ appears here as the index of γ, and the same symbol byte stands inside the row text.
    row(at += 21, friction, "Reibungsbeiwert tan ┌' des dränierten Bodens", {kDin1054pagePhi});
    row(at += 21, cohesion, "Kohäsion c' des dränierten Bodens und", {"c", "cu"});
    Cohesion_Second_Line(x, at += 16);
    return at;
  };
  // The pull-out rows first..first+2 with switches sw..sw+2; returns the y
  // of the last line drawn.
  auto pull_out = [&](int at, int first, int sw) {
    // With all three switches off the sub-heading is dropped too, and the unchanged y leaves no
    // gap.
    if (!Switch_On(r, sw) && !Switch_On(r, sw + 1) && !Switch_On(r, sw + 2)) return at;
    Bold(x, at += 21, "Herauszieh-Widerstände");
    const char* texts[3] = {"Boden- bzw. Felsnägel", "Verpresskörper von Verpressankern",
                            "Flexible Bewehrungselemente"};
    // Rows and switches advance together: with first 10 and sw 22, Zeilenschalter[21] to [23]
    // decide on rows 10 to 12.
    for (int k = 0; k < 3; ++k)
      if (Switch_On(r, sw + k)) row(at += 21, first + k, texts[k], {"a"});
    return at;
  };

  int cur = y + 74;
  if (r->flags & kDin1054Geo2) {
    Heading(x, cur += 28,
            "GEO-2: Grenzzustand des Versagens von Bauwerken, Bauteilen und Baugrund");
    cur = shear(cur + 24, 0, 1);
    Bold(x, cur += 21, "Bodenwiderstände");
    row(cur += 21, 4, "Erdwiderstand und Grundbruchwiderstand", {"R,e", "R,v"});
    row(cur += 21, 5, "Gleitwiderstand", {"R,h"});
    // The flag only keeps rows 6 to 9 from being drawn; their values in the record stay.
    if (!(r->flags & kDin1054NoPileRows)) {
      Bold(x, cur += 24, "Pfahlwiderstände aus Probebelastungen");
      row(cur += 21, 6, "Druckpfähle", {"b", "s", "t"});
      row(cur += 21, 7, "Zugpfähle", {"s,t"});
      Bold(x, cur += 24, "Pfahlwiderstände auf der Grundlage von Erfahrungswerten");
      row(cur += 21, 8, "Druckpfähle", {"b", "s", "t"});
      row(cur += 21, 9, "Zugpfähle (nur in Ausnahmefällen)", {"s,t"});
    }
    cur = pull_out(cur, 10, 22);
  }
  if (r->flags & kDin1054Geo3) {
    Heading(x, cur += 28, "GEO-3: Grenzzustand des Verlustes der Gesamtstandsicherheit");
    // GEO-3 has factors of its own for the same soil properties: shear rows 2 and 3, and pull-out
    // rows 13 to 15 with switches 25 to 27.
    cur = shear(cur + 24, 2, 3);
    cur = pull_out(cur, 13, 25);
  }
  return cur - y;
}

// --- DIN 1054:2005 ------------------------------------------------------------------------

constexpr std::initializer_list<const char*> kLoadCases = {"LF 1", "LF 2", "LF 3"};

// The counterpart of Standards4 for three load cases, also used by the 1976 sheet.
struct Standards3 {
  double v[kDin2005LoadCases];
};

// --- The dialog ---------------------------------------------------------------------------

constexpr const char* kEditionText[] = {"DIN 1054:1976-11", "DIN 1054:2005-01", "DIN 1054:2010-12",
                                        "DIN 1054:2021-04"};

}  // namespace

// The four public sheets of 2010 and 2021 only choose the table. The shared page opens the form on
// the given area if needed.
int Sheet_Einwirkung_DIN1054_2010(int area, int x, int y, T2010* record) {
  return Action_Page(kPages2010, area, x, y, record);
}
int Sheet_Einwirkung_DIN1054_2021(int area, int x, int y, T2010* record) {
  return Action_Page(kPages2021, area, x, y, record);
}
int Sheet_Widerstand_DIN1054_2010(int area, int x, int y, T2010* record) {
  return Resistance_Page(kPages2010, area, x, y, record);
}
int Sheet_Widerstand_DIN1054_2021(int area, int x, int y, T2010* record) {
  return Resistance_Page(kPages2021, area, x, y, record);
}

// Takes no area, unlike the 2010 and 2021 sheets: the caller must have begun the form, and with
// none open the sheet returns 0. The order of restore, head and rows is the same as there.
int Sheet_Einwirkung_DIN1054_2005(int x, int y, Teilsicherheiten_DIN1054_2005* r) {
  if (Form_Get_Area() < 0 || !r) return 0;
  int& button = g_din1054page_state.button_einwirkung_2005;
  if (button == kRestoreId) Restore_Einwirkung_DIN1054_2005(r);
  button = 0;
  Page_Head(x, y, "Teilsicherheitsbeiwerte für Einwirkungen und Beanspruchnungen", x + 57,
            Is_Standard_Einwirkung_DIN1054_2005(r), x + 130, &button,
            "(entspr. DIN 1054 (1.05) Tab.2, inkl.Ber.1-4)", x + 145, "Einwirkung", kLoadCases,
            500);

  auto row = [&](int at, int i, const char* text, const char* index) {
    Standards3 s{};
    for (int c = 0; c < kDin2005LoadCases; ++c) s.v[c] = Standard_Einwirkung_DIN1054_2005(i, c);
    Row(x, at, text, kDin1054pageGamma, {index}, r->actions[i], s.v, kDin2005LoadCases);
  };
  const int groups = r->Sektionsschalter;
  int cur = y + 74;
  bool any = false;
  if (groups & kDin2005Gz1A) {
    any = true;
    Heading(x, cur += 28, "GZ 1A: Grenzzustand des Verlustes der Lagesicherheit");
    // This record has the favourable row first: 0 is G,stb and 1 is G,dst, the reverse of the 2010
    // record.
    row(cur += 21, 0, "Günstige ständige Einwirkungen", "G,stb");
    row(cur += 21, 1, "Ungünstige ständige Einwirkungen", "G,dst");
    row(cur += 21, 2, "Ungünstige veränderliche Einwirkungen", "Q,dst");
    row(cur += 21, 3, "Strömungskraft bei günstigem Untergrund", "H,inf");
    row(cur += 21, 4, "Strömungskraft bei ungünstigem Untergrund", "H");
  }
  if (groups & kDin2005Gz1B) {
    any = true;
    Heading(x, cur += 28, "GZ 1B: Grenzzustand des Versagens von Bauwerken und Bauteilen");
    row(cur += 21, 5, "Ständige Einwirkungen allgemein", "G");
    row(cur += 21, 6, "Ständige Einwirkungen aus Erdruhedruck", "E0g");
    row(cur += 21, 7, "günstige ständige Einwirkungen", "G,inf");
    row(cur += 21, 8, "Ungünstige veränderliche Einwirkungen", "Q");
  }
  if (groups & kDin2005Gz1C) {
    any = true;
    Heading(x, cur += 28, "GZ 1C: Grenzzustand des Verlustes der Gesamtstandsicherheit");
    row(cur += 21, 9, "Ständige Einwirkungen", "G");
    row(cur += 21, 10, "Ungünstige veränderliche Einwirkungen", "Q");
  }
  if (groups & kDin2005Gz2) {
    any = true;
    Heading(x, cur += 28, "GZ 2: Grenzzustand der Gebrauchstauglichkeit");
    Sls_Row(x, cur += 21, "G", &r->sls[0], Standard_SLS_DIN1054_2005(0),
            "für ständige Einwirkungen");
    Sls_Row(x, cur += 21, "Q", &r->sls[1], Standard_SLS_DIN1054_2005(1),
            "für veränderliche Einwirkungen");
  }
  // With every group switched off only the head is drawn, and its 74 pixels are the result.
  return any ? cur - y : 74;
}

int Sheet_Widerstand_DIN1054_2005(int x, int y, Teilsicherheiten_DIN1054_2005* r) {
  if (Form_Get_Area() < 0 || !r) return 0;
  int& button = g_din1054page_state.button_widerstand_2005;
  if (button == kRestoreId) Restore_Widerstand_DIN1054_2005(r);
  button = 0;
  Page_Head(x, y, "Teilsicherheitsbeiwerte für Widerstände", x + 127,
            Is_Standard_Widerstand_DIN1054_2005(r), x + 130, &button,
            "(entspr. DIN 1054 (1.05) Tab.3)", x + 180, "Widerstand", kLoadCases, 500);

  auto row = [&](int at, int i, const char* text, std::initializer_list<const char*> indices) {
    Standards3 s{};
    for (int c = 0; c < kDin2005LoadCases; ++c) s.v[c] = Standard_Widerstand_DIN1054_2005(i, c);
    Row(x, at, text, kDin1054pageGamma, indices, r->resistances[i], s.v, kDin2005LoadCases);
  };
  const int groups = r->Sektionsschalter;
  int cur = y + 74;
  bool any = false;
  // After a two-line label the next row or sub-heading keeps 24 px, not 21.
  if (groups & kDin2005Gz1B) {
    any = true;
    Heading(x, cur += 28, "GZ 1B: Grenzzustand des Versagens von Bauwerken und Bauteilen");
    Bold(x, cur += 21, "Bodenwiderstände");
    row(cur += 21, 0, "Erdwiderstand und Grundbruchwiderstand", {"Ep", "Gr"});
    row(cur += 21, 1, "Gleitwiderstand", {"Gl"});
    // The switches for piles and anchors sit in the same word as the group bits. They shorten GZ
    // 1B only; the rows of GZ 1C that name anchors are drawn regardless.
    if (!(groups & kDin2005NoPiles)) {
      Bold(x, cur += 24, "Pfahlwiderstände");
      row(cur += 21, 2, "Pfahldruck bei Probebelastung", {"Pc"});
      row(cur += 21, 3, "Pfahlzug bei Probebelastung", {"Pt"});
      row(cur += 21, 4, "Pfahldruck und -zug", {"P"});
      // Continues the text of the row above, 16 pixels lower. The fields of that row stay on its
      // first line.
      Form_Label(x, cur += 16, "aufgrund von Erfahrungswerten", nullptr);
    }
    if (!(groups & kDin2005NoAnchors)) {
      Bold(x, cur += 24, "Verpressankerwiderstände");
      row(cur += 21, 5, "Widerstand des Stahlzuggliedes", {"M"});
      row(cur += 21, 6, "Herausziehwiderstand des Verpresskörpers", {"A"});
    }
  }
  if (groups & kDin2005Gz1C) {
    any = true;
    Heading(x, cur += 28, "GZ 1C: Grenzzustand des Verlustes der Gesamtstandsicherheit");
    Bold(x, cur += 21, "Scherfestigkeit");
    row(cur += 21, 7, "Reibungsbeiwert tan ┌' des dränierten Bodens", {kDin1054pagePhi});
    row(cur += 21, 8, "Kohäsion c' des dränierten Bodens und", {"c", "cu"});
    Cohesion_Second_Line(x, cur += 16);
    row(cur += 24, 9, "Boden- bzw. Felsnägel, Ankerzugpfähle", {"N", "Z"});
    row(cur += 21, 10, "Verpresskörper von Verpressanker", {"A"});
    row(cur += 21, 11, "Flexible Bewehrungselemente", {"B"});
  }
  // GZ 1B without piles and anchors, for instance, gives 74 + 28 + 3 * 21 = 165.
  return any ? cur - y : 74;
}

// The 1976 record has no group switches and the sheet has no restore button, so every position is
// a fixed offset and the head is drawn here instead of by Page_Head. The column offsets are the
// same as on the three-column pages, and values off standard still show in red.
int Sheet_Sicherheiten_DIN1054_1976(int x, int y, Sicherheiten_DIN1054_1976* r) {
  if (Form_Get_Area() < 0 || !r) return 0;
  Form_Set_Font(kNormalFont);
  Form_Set_Text_Colour(Black());
  Boxed_Title(x + 190, y, "Globale Sicherheiten");
  Bold(x + 260, y + 28, "Formelzeichen");
  Bold(x + 400, y + 22, "Lastfall");
  int cx = x + 360;
  for (const char* c : kLoadCases) {
    Bold(cx, y + 35, c);
    cx += 50;
  }
  Form_Line(x, y + 40, x + 500, y + 40);
  Form_Line(x, y + 41, x + 500, y + 41);

  auto row = [&](int at, int i, const char* text, const char* index, bool group_style) {
    // "Gleiten" and "Auftrieb" are group and row in one, so their row text is drawn as a heading.
    if (group_style)
      Heading(x, at, text);
    else
      Form_Label(x, at, text, nullptr);
    // The pile rows 5 to 8 pass no index and get no symbol.
    if (index) Symbols(x, at, kDin1054pageEta, {index});
    Standards3 s{};
    for (int c = 0; c < kDin1976LoadCases; ++c) s.v[c] = Standard_Sicherheit_DIN1054_1976(i, c);
    for (int c = 0; c < kDin1976LoadCases; ++c)
      Factor_Field(x + 350 + 50 * c, at, &r->factors[i][c], s.v[c]);
  };
  Heading(x, y + 64, "Grundbruch");
  row(y + 85, 0, "Bezugsgröße Last", "p", false);
  row(y + 106, 1, "Reibungswinkel bei Bezugsgröße Scherbeiwerte", "r", false);
  row(y + 127, 2, "Kohäsion bei Bezugsgröße Scherbeiwerte", "c", false);
  row(y + 155, 3, "Gleiten", "g", true);
  row(y + 183, 4, "Auftrieb", "a", true);
  Heading(x, y + 211, "Pfähle");
  row(y + 232, 5, "Druckpfähle", nullptr, false);
  row(y + 253, 6, "Zugpfähle mit Neigung bis 2:1", nullptr, false);
  row(y + 274, 7, "Zugpfähle mit Neigung von 1:1", nullptr, false);
  row(y + 295, 8, "Pfähle mit größerer Wechselbeanspruchung", nullptr, false);
  // The last row at 295 plus the usual 28 before a next heading. The other sheets return the
  // position of their last line without such a step.
  return 323;
}

void Einwirkung_Page_Callback(int area, int) {
  // Must come first, because the 2005 sheet draws into whatever form is open. The 2010 and 2021
  // sheets then find their area already open and do not begin it again. With no copy set the page
  // stays empty.
  Form_Begin(area);
  if (g_din1054page_state.current_2005)
    Sheet_Einwirkung_DIN1054_2005(10, 30, g_din1054page_state.current_2005);
  else if (g_din1054page_state.current_2010)
    Sheet_Einwirkung_DIN1054_2010(area, 10, 30, g_din1054page_state.current_2010);
  else if (g_din1054page_state.current_2021)
    Sheet_Einwirkung_DIN1054_2021(area, 10, 30, g_din1054page_state.current_2021);
}

void Widerstand_Page_Callback(int area, int) {
  Form_Begin(area);
  if (g_din1054page_state.current_2005)
    Sheet_Widerstand_DIN1054_2005(10, 30, g_din1054page_state.current_2005);
  else if (g_din1054page_state.current_2010)
    Sheet_Widerstand_DIN1054_2010(area, 10, 30, g_din1054page_state.current_2010);
  else if (g_din1054page_state.current_2021)
    Sheet_Widerstand_DIN1054_2021(area, 10, 30, g_din1054page_state.current_2021);
}

void Sicherheiten_1976_Page_Callback(int area, int) {
  Form_Begin(area);
  if (g_din1054page_state.current_1976) Sheet_Sicherheiten_DIN1054_1976(10, 30, g_din1054page_state.current_1976);
}

// Estimates the height for the groups that are switched on. Both pages share one window, so each
// edition works out a height for the actions and one for the resistances and returns the larger.
int Din1054_Dialog_Page_Height(int edition, int flags) {
  auto on = [flags](int bit) { return (flags & bit) != 0; };
  switch (edition) {
    case kDin1054Edition1976:
      return 350;
    case kDin1054Edition2005: {
      // Here g is the resistance page and h the action page. With all four groups, piles and
      // anchors, g is 380 + 170 = 550 and h is 365 + 70 + 70 = 505, so the result is 550.
      int g = on(kDin2005NoPiles) ? (on(kDin2005Gz1B) ? 280 : 20) : (on(kDin2005Gz1B) ? 380 : 120);
      if (on(kDin2005NoAnchors)) g -= 70;
      if (on(kDin2005Gz1C)) g += 170;
      int h = on(kDin2005Gz1B) ? (on(kDin2005Gz1A) ? 365 : 235) : (on(kDin2005Gz1A) ? 250 : 120);
      if (on(kDin2005Gz1C)) h += 70;
      if (on(kDin2005Gz2)) h += 70;
      return g > h ? g : h;
    }
    case kDin1054Edition2010:
    case kDin1054Edition2021: {
      // The letters change sides: h is now the resistance page and l the action page. With all
      // groups and the pile rows, h is 430 + 170 = 600 and l is 365 + 70 + 70 = 505. Without the
      // pile rows h falls to 460 and the action page decides with 505.
      int h =
          on(kDin1054NoPileRows) ? (on(kDin1054Geo2) ? 290 : 50) : (on(kDin1054Geo2) ? 430 : 190);
      if (on(kDin1054Geo3)) h += 170;
      int l = (on(kDin1054Equ) ? 0 : -130) + (on(kDin1054Geo2) ? 365 : 250);
      if (on(kDin1054Geo3)) l += 70;
      if (on(kDin1054Sls)) l += 70;
      return h > l ? h : l;
    }
    default:
      return 0;
  }
}

// Uses only the record of the given edition; the other three may be null. All editing happens on a
// working copy, and the record is written once, after confirmation, so cancelling leaves it as it
// was.
int Edit_Sicherheitsbeiwerte_DIN1054(Sicherheiten_DIN1054_1976* record_1976,
                                     Teilsicherheiten_DIN1054_2005* record_2005, T2010* record_2010,
                                     T2010* record_2021, int edition) {
  (void)kDin1054pageRegistered;
  Page_State& s = g_din1054page_state;
  const bool given = (edition == kDin1054Edition1976 && record_1976) ||
                     (edition == kDin1054Edition2005 && record_2005) ||
                     (edition == kDin1054Edition2010 && record_2010) ||
                     (edition == kDin1054Edition2021 && record_2021);
  // Nothing to edit counts as confirmed with nothing changed, as the
  // callers expect.
  if (!given) return kDin1054DialogBestaetigt;

  // The descriptor and the pages are kept between calls, so whatever differs per edition has to be
  // set again further down on every call.
  if (!s.dialog_ready) {
    Wizard_Init(&s.descriptor);
    Wizard_Init_Pages(3, s.pages);
    s.dialog_ready = true;
  }
  s.current_1976 = nullptr;
  s.current_2005 = nullptr;
  s.current_2010 = nullptr;
  s.current_2021 = nullptr;
  // Only needed for the window height. It stays 0 for 1976, whose height does not depend on it.
  int flags = 0;
  // Only the chosen edition's copy is set: the page callbacks take the first
  // copy they find, which must be the edition the title names.
  switch (edition) {
    case kDin1054Edition1976:
      Copy_Sicherheiten_DIN1054_1976(&s.work_1976, record_1976);
      s.current_1976 = &s.work_1976;
      break;
    case kDin1054Edition2005:
      Copy_Teilsicherheiten_DIN1054_2005(&s.work_2005, record_2005);
      s.current_2005 = &s.work_2005;
      flags = s.work_2005.Sektionsschalter;
      break;
    case kDin1054Edition2010:
      Copy_Teilsicherheiten_DIN1054_2010(&s.work_2010, record_2010);
      s.current_2010 = &s.work_2010;
      flags = s.work_2010.flags;
      break;
    // Can only be 2021: the check of given has already turned away any other value.
    default:
      Copy_Teilsicherheiten_DIN1054_2021(&s.work_2021, record_2021);
      s.current_2021 = &s.work_2021;
      flags = s.work_2021.flags;
      break;
  }

  Wizard_Descriptor& d = s.descriptor;
  // The edition value is the index into kEditionText, so the constants and that table must keep
  // the same order.
  Vuk_Snprintf(d.title, sizeof d.title, "Sicherheitsbeiwerte %s", kEditionText[edition]);
  std::snprintf(d.help_key, sizeof d.help_key, "%s", "Sicherheitsbeiwerte_1054");
  // The sheets start at x = 10, so their rules end at 510 for three load cases and at 560 for four
  // situations. The comparison relies on the editions being numbered in the order of their years.
  d.width = edition <= kDin1054Edition2005 ? 530 : 590;
  d.height = Din1054_Dialog_Page_Height(edition, flags);

  // Pages longer than the height above (all pull-out rows shown) scroll.
  for (Wizard_Page& p : s.pages) p.vertical_scroll = 1;
  int n = 2;
  if (edition == kDin1054Edition1976) {
    n = 1;
    // The page may still carry "Einwirkung" from an earlier call for another edition, so the name
    // is emptied here.
    s.pages[0].name[0] = '\0';
    s.pages[0].paint = Sicherheiten_1976_Page_Callback;
  } else {
    std::snprintf(s.pages[0].name, sizeof s.pages[0].name, "%s", "Einwirkung");
    s.pages[0].paint = Einwirkung_Page_Callback;
    std::snprintf(s.pages[1].name, sizeof s.pages[1].name, "%s", "Widerstand");
    s.pages[1].paint = Widerstand_Page_Callback;
  }
  const int confirmed = Wizard_Dialog(&d, n, s.pages);
  // The values go back through the copy function of the same edition that filled the working copy.
  if (confirmed) {
    switch (edition) {
      case kDin1054Edition1976:
        Copy_Sicherheiten_DIN1054_1976(record_1976, &s.work_1976);
        break;
      case kDin1054Edition2005:
        Copy_Teilsicherheiten_DIN1054_2005(record_2005, &s.work_2005);
        break;
      case kDin1054Edition2010:
        Copy_Teilsicherheiten_DIN1054_2010(record_2010, &s.work_2010);
        break;
      default:
        Copy_Teilsicherheiten_DIN1054_2021(record_2021, &s.work_2021);
        break;
    }
  }
  // The pointers are valid for the length of the dialog only; with them cleared, a page callback
  // draws no sheet.
  s.current_1976 = nullptr;
  s.current_2005 = nullptr;
  s.current_2010 = nullptr;
  s.current_2021 = nullptr;
  // The keys are addresses of fields, those of the working copies among them, and the next dialog
  // notes its own values while its pages are built.
  s.accepted.clear();
  return confirmed ? kDin1054DialogBestaetigt : kDin1054DialogAbgebrochen;
}
