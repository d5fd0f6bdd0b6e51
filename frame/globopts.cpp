/*
 * Runs the modal sheet "globale Optionen" and carries its settings between the frame's record and
 * the screen. Global_Options_Sheet takes the current values into a working copy, which the
 * controls edit through the addresses of its members, and handles the ids from Edit_Prop_Sheet
 * until a button or 0 ends the loop. OK writes the copy back with Store, which also passes the
 * material and creep switches on to the section model and the design options. The hint switches
 * stand outside the copy and are restored on another end. Position, tab and tool angle outlast the
 * sheet in g_options.
 */
#include <cmath>
#include <cstdio>
#include <vector>

#include "btnfelka2/bemopseiten.h"
#include "frame/framestate.h"
#include "frame/hints.h"
#include "frame/sheets.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/vukstate.h"
#include "tarvextr/section/xsolmek.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_events.h"
#include "vuklib/viewarea_items.h"

namespace {

constexpr int kGloboptsOk = 1, kGloboptsCancel = 2;
// Ids of the controls, as Edit_Prop_Sheet returns them to the loop. The three vector ids must stay
// consecutive, since Build forms them as kVectorX + i.
constexpr int kOrientationList = 101, kVectorTool = 102, kCalcArea = 201, kHintsArea = 202;
constexpr int kVectorX = 103, kVectorY = 104, kVectorZ = 105;
constexpr int kIterSteps = 301, kIterShift = 302, kIterTurn = 303, kIterForce = 304, kIterMoment = 305;
constexpr int kAutoDivision = 401;
constexpr int kElementLength = 402, kBucklingFactor = 403, kElasticFactor = 404, kHaunchDivision = 405,
              kPointDistance = 406;
// A register id is 10000 plus the tab number, which is why the hints tab has the number 21.
// Opening the sheet computes the ids of tabs 1 to 4 from kTabOrientation, so these four must stay
// consecutive.
constexpr int kTabOrientation = 10001, kTabCalculation = 10002, kTabIteration = 10003, kTabDivision = 10004,
              kTabHints = 10021;
constexpr int kTextFont = 4096;
// The switch list of the tab "Berechnung": toggles and its texts.
constexpr int kSwitchFont = 0x11000, kSwitchTextFont = 0x1000;
// The angle's factor per degree, as rounded in the stored documents' time.
constexpr double kDegree = 0.017453292519;

// What is remembered from one opening to the next, whichever button ended the sheet. A centre of
// -1 means that the sheet has not been placed yet.
struct Options_Sheet_State {
  int centre_x = -1, centre_y = -1;
  int tool_centre_x = -1, tool_centre_y = -1;
  double angle = 0.0;
  int tab = 1;
  void Reset() { *this = Options_Sheet_State{}; }
};
Options_Sheet_State g_options;
const int kGloboptsRegistered = Register_State_Reset([] { g_options.Reset(); });

// The sheet's working copy; only OK writes it back.
struct Working {
  // 0, 1 and 2 are the axes X, Y and Z, 3 is the free direction "beliebig"; the value is also the
  // row of the list and of the picture strip.
  int orientation = 2;
  double vector[3] = {0, 0, 1};
  int tangent = 2;  // 1 from strains, 2 from internal forces
  int safety = 0, second_order = 0, stabilise = 0, no_prestrain = 0, scale_prestrain = 0, tension = 0;
  int new_limits = 0, no_bond = 0, dump = 0;
  int torsion = 0, creep = 0, deformations = 0;
  // The number of steps and the haunch division are whole numbers, held as double because the
  // number fields edit doubles; Store rounds them.
  double steps = 50, shift = 0, turn = 0, force = 0, moment = 0;
  int automatic = 1;
  double element = 1, buckling = 0.5, elastic = 1, haunch = 3, distance = 0.1;
};

int Bit(int word, int bit) { return (word >> bit) & 1; }
// A value of on other than 0 sets the bit, and the other bits of the word stay. With word 6 and
// bit 0, on gives 7 and off leaves 6.
void Set_Bit(int& word, int bit, int on) { word = on ? (word | (1 << bit)) : (word & ~(1 << bit)); }

// The reverse of Store: unpacks flag words and converts units for display. A setting added to the
// sheet needs a line in both functions, or OK would write the default of Working over it.
Working Take_Current() {
  const Global_Data& g = Frame().global;
  const Calc_Test_Switches& t = Frame().tests;
  Working w;
  w.orientation = g.orientation;
  for (int i = 0; i < 3; ++i) w.vector[i] = g.direction[i];
  // The start value 0xA0001 has bits 0, 17 and 19 set: stiffness from internal forces (2),
  // stabilised material law and scaled pre-strains on, the others off.
  w.tangent = Bit(t.a, 0) ? 2 : 1;
  w.safety = Bit(t.a, 16);
  w.stabilise = Bit(t.a, 17);
  w.no_prestrain = Bit(t.a, 18);
  w.scale_prestrain = Bit(t.a, 19);
  w.tension = Bit(t.a, 20);
  w.second_order = Bit(t.b, 0);
  // The two material switches are bits of the section model's default word.
  const int section_flags = static_cast<int>(Get_Querschnitt_Default_Flags());
  w.new_limits = Bit(section_flags, 15);
  w.no_bond = Bit(section_flags, 14);
  // Bit 0 is enough to tell the two stored values apart: 0xFFFFFF gives 1, 6 gives 0.
  w.dump = t.dump & 1;
  w.torsion = Bit(g.option_bits, 2);
  w.creep = g.bemop_flag;
  w.deformations = Bit(g.option_bits, 29);
  w.steps = g.limits.max_iterations;
  // Displacements and rotations are shown in thousandths: the default 1e-7 appears as 0.00010, and
  // Store multiplies by 0.001 again. Forces and moments go through unscaled.
  w.shift = g.limits.group_a[0] * 1000.0;
  w.turn = g.limits.group_a[3] * 1000.0;
  w.force = g.limits.group_b[0];
  w.moment = g.limits.group_b[3];
  const Division_Settings& d = g.division;
  w.automatic = d.mode;
  w.element = d.d1;
  w.elastic = d.d3;
  w.buckling = d.d4;
  w.haunch = d.count;
  w.distance = d.d5;
  return w;
}

// A tolerance taken when greater than 0, copied into the group's next two.
void Take_Tolerance(double* group, double value) {
  // The caller passes the first of three neighbouring entries: group + 0 fills 0 to 2, group + 3
  // fills 3 to 5.
  if (value > 0) group[0] = group[1] = group[2] = value;
}

// Writes the working copy into the frame's record and hands the switches that other modules keep
// themselves on to them. Fields with unusable numbers fall back to defaults instead of being
// refused.
void Store(const Working& w) {
  Global_Data& g = Frame().global;
  Calc_Test_Switches& t = Frame().tests;
  g.orientation = w.orientation;
  const double s = w.vector[0] * w.vector[0] + w.vector[1] * w.vector[1] + w.vector[2] * w.vector[2];
  // Written as a negation so that a sum that is not a number also ends here, with the Z direction,
  // as the zero vector does.
  if (!(s > 0)) {
    g.direction[0] = g.direction[1] = 0.0;
    g.direction[2] = 1.0;
  } else {
    // A unit vector: dividing by the sum of squares would change a length of
    // 2 into 0.5 and 0.5 into 2.
    const double length = std::sqrt(s);
    for (int i = 0; i < 3; ++i) g.direction[i] = w.vector[i] / length;
  }
  if (g.program_mode != 2) g.program_mode = 0;
  Set_Bit(t.a, 0, w.tangent == 2);
  Set_Bit(t.a, 16, w.safety);
  Set_Bit(t.a, 17, w.stabilise);
  Set_Bit(t.a, 18, w.no_prestrain);
  Set_Bit(t.a, 19, w.scale_prestrain);
  Set_Bit(t.a, 20, w.tension);
  Set_Bit(t.b, 0, w.second_order);
  // The two switches are stored here and in the section model's defaults below; Take_Current reads
  // them back from the section model, so both must be set together.
  Set_Bit(t.material, 15, w.new_limits);
  Set_Bit(t.material, 14, w.no_bond);
  // Every section made from now on takes them (hull method, pre-strains).
  Set_Querschnitt_Default_Optionen(w.new_limits, w.no_bond);
  t.dump = w.dump ? 0xFFFFFF : 6;
  Set_Bit(g.option_bits, 2, w.torsion);
  g.bemop_flag = w.creep ? 1 : 0;
  // The design options hold their own copy of the flag, which has to follow the record.
  Set_Bemop_Global_Flag(g.bemop_flag);
  Set_Bit(g.option_bits, 29, w.deformations);

  Iteration_Limits& l = g.limits;
  // Back to the defaults first, so that an entry of 0 or less means the default and not the
  // previous value: a displacement tolerance of 0 gives 1e-7 again.
  l = Iteration_Limits{};
  if (w.steps > 0) l.max_iterations = static_cast<int>(std::lround(w.steps));
  Take_Tolerance(l.group_a, w.shift * 0.001);
  Take_Tolerance(l.group_a + 3, w.turn * 0.001);
  Take_Tolerance(l.group_b, w.force);
  Take_Tolerance(l.group_b + 3, w.moment);

  Division_Settings& d = g.division;
  d = Division_Settings{};
  // With the automatic division the mode stays at its default 1, and the lengths and factors typed
  // earlier are dropped.
  if (!w.automatic) {
    d.mode = 0;
    if (w.element > 0) d.d1 = w.element;
    if (w.elastic > 0) d.d3 = w.elastic;
    if (w.buckling > 0) d.d4 = w.buckling;
    if (w.haunch > 0) d.count = static_cast<int>(std::lround(w.haunch));
  }
  // Outside the branch, because the distance of the result points applies with the automatic
  // division too.
  if (w.distance > 0) d.d5 = w.distance;
}

// A sheet w x h around the kept centre (the screen's centre at first use),
// moved into the screen.
void Place_Sheet(int* cx, int* cy, int w, int h, int* x1, int* y1, int* x2, int* y2) {
  // The x value alone decides, as both coordinates are set together. On a screen of 900 x 600 a
  // sheet of 450 x 400 gets the centre (450, 300) and the corners (225, 100) and (675, 500).
  if (*cx < 0) {
    *cx = NPIXEL_X / 2;
    *cy = NPIXEL_Y / 2;
  }
  *x1 = *cx - w / 2;
  *y1 = *cy - h / 2;
  *x2 = *x1 + w;
  *y2 = *y1 + h;
  Check_Prop_Sheet_Frames(x1, y1, x2, y2);
}

// A box of light grey (211, 211, 211) behind a computed value.
void Fill_Grey_Box(int x1, int y1, int x2, int y2) {
  int colour = 0;
  // The drawing colour is shared by all drawing calls, so the one found here is put back after the
  // box.
  pxQFgc(&colour);
  pxFgc(Nearest_Color_Index(211, 211, 211));
  pxRect(x1, y1, x2, y2);
  pxFgc(colour);
}

// "Berechnung der Vektorkomponenten": a turn about the Y axis by the angle.
// 1 when the vector was taken.
int Vector_Components_Sheet(double* vector) {
  // A modal sheet on top of the options sheet. The caller's vector is written only with
  // "übernehmen"; "abbrechen" and an id of 0 leave it as it was.
  constexpr int w = 304, h = 331;
  constexpr int kAngle = 1, kTake = 2, kDrop = 3;
  int x1, y1, x2, y2;
  Place_Sheet(&g_options.tool_centre_x, &g_options.tool_centre_y, w, h, &x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Berechnung der Vektorkomponenten", 3, 1);
  pxDrawTransparentDIB("CalcHelp.bmp", x1 + 12, y1 + 41, x1 + 271, y1 + 298, 201, -1, 192, 192, 192);
  double angle = g_options.angle;
  Add_Float_to_PS(x1 + 216, y1 + 154, kAngle, 1, &angle, "%6.2f", 6);
  Add_Single_Button_to_PS(x1 + 175, y1 + 299, kTake, 1, 0, "übernehmen", 0);
  Add_Single_Button_to_PS(x1 + 32, y1 + 299, kDrop, 1, 0, "abbrechen", 0);
  // The grey boxes come first in order to cover the digits of the previous angle. For 30 degrees
  // the texts are -0.50000 and 0.86603.
  auto show = [&] {
    char text[2][32];
    std::snprintf(text[0], sizeof text[0], "%8.5f", -std::sin(angle * kDegree));
    std::snprintf(text[1], sizeof text[1], "%8.5f", std::cos(angle * kDegree));
    Fill_Grey_Box(x1 + 186, y1 + 211, x1 + 262, y1 + 227);
    Fill_Grey_Box(x1 + 186, y1 + 255, x1 + 262, y1 + 271);
    Draw_Funny_Text_to_PS(x1 + 193, y1 + 223, text[0], kTextFont, 2);
    Draw_Funny_Text_to_PS(x1 + 193, y1 + 267, text[1], kTextFont, 2);
  };
  Activate_Prop_Sheet();
  show();
  int id;
  while ((id = Edit_Prop_Sheet()) != kTake && id != kDrop && id != 0) {
    if (id == kAngle) show();
  }
  // Kept after "abbrechen" too, so the tool opens next time with the angle last typed.
  g_options.angle = angle;
  if (id == kTake) {
    // The Z axis turned about Y: 0 degrees gives (0, 0, 1), 90 degrees gives (-1, 0, 0) up to
    // rounding. The length is 1 for any angle.
    vector[0] = -std::sin(angle * kDegree);
    vector[1] = 0.0;
    vector[2] = std::cos(angle * kDegree);
  }
  int dx = 0, dy = 0;
  Inquire_Prop_Sheet_Displacement(&dx, &dy);
  g_options.tool_centre_x += dx;
  g_options.tool_centre_y += dy;
  Undefine_Prop_Sheet();
  return id == kTake;
}

// One open sheet: its corner, the working copy and the handles of its controls. The controls and
// the items of the switch list hold addresses inside w, so the object must not be copied or moved
// between Build and Undefine_Prop_Sheet.
struct Sheet {
  int x = 0, y = 0;
  Working w;
  int reg = 0;
  int tab = 1;
  std::vector<int> pages[5];  // the controls of each tab
  int list = 0, tool = 0, vector_fields[3] = {};
  int division_fields[4] = {};
  int calc_area = 0, hints_area = 0;

  // Adds a number field at an offset from the sheet's corner and enters it in its page. It starts
  // with activity 0; Show_Tab turns it on with its tab.
  int Float(int page, int px, int py, int id, double* value, const char* format, int width) {
    const int c = Add_Float_to_PS(x + px, y + py, id, 0, value, format, width);
    pages[page].push_back(c);
    return c;
  }
  // Plain drawing, not a control: no page list holds it, so Show_Tab has to draw a tab's texts
  // again at each change.
  void Text(int px, int py, const char* text) { Draw_Funny_Text_to_PS(x + px, y + py, text, kTextFont, 2); }

  // Index into pages for a tab number. It follows the order of the register strip, where the hints
  // stand third: tab 21 has page 2, tab 3 has page 3.
  static int Page(int tab) {
    switch (tab) {
      case 2: return 1;
      case 21: return 2;
      case 3: return 3;
      case 4: return 4;
      default: return 0;
    }
  }

  // 1 makes a control usable, -1 leaves it visible but locked, 0 hides it. The components can be
  // typed only for the free direction.
  void Vector_Activity() {
    const int a = w.orientation == 3 ? 1 : -1;
    for (int c : vector_fields) Change_Activity_PS(c, a);
    Change_Activity_PS(tool, a);
  }
  // Locks the four length and factor fields under the automatic division; the distance of the
  // result points is not among them and stays editable.
  void Division_Activity() {
    for (int c : division_fields) Change_Activity_PS(c, w.automatic ? -1 : 1);
  }

  // The switches of the calculation as items of the tab's view area, so
  // that the list scrolls; the test switches are listed (this program is
  // one of the variants that shows them).
  void Fill_Switches() {
    View_Area_Clear(calc_area);
    const int a = calc_area;
    auto text = [a](int py, const char* t) { View_Area_Add_Text(a, 35, py, t, kSwitchTextFont, BLACK_CI, 0); };
    auto check = [a](int px, int py, int* value, const char* t) {
      View_Area_Add_Check_Box(a, px, py, t, kSwitchFont, BLACK_CI, value, nullptr);
    };
    // Both choice fields point to w.tangent with the values 1 and 2, so choosing one releases the
    // other.
    auto radio = [a, this](int py, int value, const char* t) {
      View_Area_Add_Choice_Field(a, 35, py, t, kSwitchFont, BLACK_CI, value, &w.tangent, nullptr);
    };
    text(20, "Die Berechnung erfolgt unter Berücksichtigung folgender");
    text(34, "Systemeigenschaften:");
    radio(54, 1, "TEST: Tangentensteifigkeit aus Verzerrungen");
    check(57, 70, &w.safety, "Sicherheitsnachweis bei Tangentensteifigkeit");
    radio(86, 2, "TEST: Tangentensteifigkeit aus Schnittgrößen");
    check(35, 102, &w.second_order, "TEST: Theorie II. Ordnung bei Zustand 2");
    check(35, 118, &w.stabilise, "TEST: Materialgesetz stabilisieren");
    check(35, 134, &w.no_prestrain, "TEST: Vordehnungen nicht berücksichtigen");
    check(57, 150, &w.scale_prestrain, "TEST: Vordehnungen mit Lkom-Faktor skalieren");
    check(35, 166, &w.new_limits, "TEST: Grenzdehnungen NEU");
    check(35, 182, &w.no_bond, "TEST: OHNE Verbund");
    check(35, 198, &w.tension, "TEST: Betonzugspannungen berücksichtigen");
    check(35, 214, &w.dump, "TEST: Dump/Infos der Berechnung");
    check(35, 236, &w.torsion, "Berechnung mit Torsion");
    check(35, 252, &w.creep, "Kriechen und Schwinden");
    check(35, 268, &w.deformations, "Darstellung der Verformungen");
    text(284, "Die in den Ergebnissen ausgewiesenen Verformungen ");
    text(298, "enthalten die Imperfektionen.");
    View_Area_Refresh(calc_area);
  }

  // The strip row of the orientation (X, Y, Z, beliebig) over the cleared
  // page; the controls are drawn on it afterwards.
  void Draw_Orientation_Picture() {
    constexpr int kWidth = 410, kPitch = 281, kHeight = 279;
    // An orientation outside 0 to 3, which a document could bring, is shown with the Z picture.
    // Row 2 is cut from y 562 to 840 of the strip.
    const int row = w.orientation >= 0 && w.orientation <= 3 ? w.orientation : 2;
    int colour = 0;
    pxQFgc(&colour);
    // The page is cleared first because the picture is drawn with a transparent colour, through
    // which the previous one would show.
    pxFgc(GetVUKColor(-1));
    pxRect(x + 36, y + 81, x + 441, y + 357);
    pxFgc(colour);
    pxDrawPartialTransparentDIB("CalcOps.bmp", 0, row * kPitch, kWidth - 1, row * kPitch + kHeight - 1, x + 36,
                                y + 81, x + 441, y + 357, 201, -1, 196, 194, 196);
  }

  void Fill_Hints() {
    View_Area_Clear(hints_area);
    Hints_Tab_Page(hints_area, 407);
    View_Area_Refresh(hints_area);
  }

  // Hides the controls of the five pages, then shows those of the current tab and draws its texts.
  // The loop calls it after a change of tab and after a choice in the orientation list.
  void Show_Tab() {
    for (auto& page : pages)
      for (int c : page) Change_Activity_PS(c, 0);
    if (tab == 1) Draw_Orientation_Picture();
    for (int c : pages[Page(tab)]) Change_Activity_PS(c, 1);
    View_Area_Set_Activity(calc_area, tab == 2);
    View_Area_Set_Activity(hints_area, tab == 21);
    switch (tab) {
      case 1:
        // A choice of axis overwrites the vector with that axis, for example (0, 1, 0) for
        // "Y-Richtung". Going on to "beliebig" keeps it as the start value for typing.
        if (w.orientation >= 0 && w.orientation < 3) {
          for (int i = 0; i < 3; ++i) w.vector[i] = i == w.orientation ? 1.0 : 0.0;
        }
        // Has to follow the loop above, which set the whole page to 1 and so unlocked these fields
        // as well.
        Vector_Activity();
        break;
      case 2:
        Fill_Switches();
        break;
      case 21:
        Fill_Hints();
        break;
      case 3:
        Text(33, 125, "Die Iteration wird automatisch beendet, wenn die Differenzen in");
        Text(33, 141, "den Ergebnissen zweier aufeinanderfolgender Iterationen an keiner");
        Text(33, 157, "Stelle die nachfolgend aufgeführten Toleranzen überschreiten:");
        Text(73, 97, "max. Anzahl der Iterationsschritte");
        Text(73, 193, "Toleranz der Verschiebungen");
        Text(73, 220, "Toleranz der Verdrehungen");
        Text(73, 274, "Toleranz der Schnittkräfte");
        Text(73, 301, "Toleranz der Momente");
        Text(362, 193, "mm");
        Text(362, 220, "\x89");
        Text(362, 274, "kN");
        Text(362, 301, "kNm");
        break;
      case 4:
        Text(73, 133, "maximale Elementlänge");
        Text(73, 160, "Faktor für Knicklänge (\xBE=1\x89)");
        Text(73, 187, "Faktor für elastische Länge");
        Text(73, 214, "Teilung gevouteter Abschnitte");
        Text(73, 240, "Merke:");
        Text(73, 254, "Faktoren < 1 verkleinern die vom Programm");
        Text(73, 268, "gewählte Elementlänge!");
        Text(43, 329, "maximaler Abstand der Ergebnispunkte");
        Text(389, 133, "m");
        Text(389, 329, "m");
        // Locks the fields again that the loop above has just switched on, if the division is
        // automatic.
        Division_Activity();
        break;
      default:
        break;
    }
  }

  void Build() {
    reg = Add_Register_to_PS(x + 8, y + 41, x + 442, y + 358, y + 65);
    Add_Member_to_Register(reg, kTabOrientation, x + 8, x + 93);
    Add_Member_to_Register(reg, kTabCalculation, x + 94, x + 179);
    Add_Member_to_Register(reg, kTabHints, x + 180, x + 265);
    Add_Member_to_Register(reg, kTabIteration, x + 266, x + 351);
    Add_Member_to_Register(reg, kTabDivision, x + 352, x + 442);
    const char* titles[5] = {"Orientierung", "Berechnung", "Hinweise", "Iteration", "Teilung"};
    const int title_x[5] = {15, 103, 189, 275, 361};
    for (int i = 0; i < 5; ++i) Text(title_x[i], 56, titles[i]);

    list = Add_Stringlist_to_PS(x + 42, y + 121, 0, kOrientationList, 10, 4, 4, &w.orientation);
    for (const char* entry : {"X-Richtung", "Y-Richtung", "Z-Richtung", "beliebig"})
      Fill_Stringlist_of_PS(list, 0, entry);
    pages[0].push_back(list);
    for (int i = 0; i < 3; ++i)
      vector_fields[i] = Float(0, 66, 153 + 27 * i, kVectorX + i, &w.vector[i], "%8.5f", 8);
    tool = Add_Single_Button_to_PS(x + 151, y + 121, kVectorTool, 0, 0, "...", 0);
    Set_Comment_to_Button_PS(tool,
                             "Werkzeug zur Berechnung der\nVektorkomponenten für den\nhäufigen Fall einer\n"
                             "Verdrehung um die Y-Achse");
    pages[0].push_back(tool);

    // The area reports a click in the page as kCalcArea; the loop then passes control to
    // View_Area_Edit, which works on the scrollable list at the same place. The hints page is
    // built in the same way.
    pages[1].push_back(Add_Escape_Area_to_PS(x + 15, y + 72, x + 422, y + 350, 0, kCalcArea));
    calc_area = Add_Scrollable_View_Area(x + 15, y + 72, x + 435, y + 350, 0, 1);
    View_Area_Set_Activity(calc_area, 0);

    pages[2].push_back(Add_Escape_Area_to_PS(x + 15, y + 72, x + 422, y + 350, 0, kHintsArea));
    hints_area = Add_Scrollable_View_Area(x + 15, y + 72, x + 435, y + 350, 0, 1);
    View_Area_Set_Activity(hints_area, 0);

    Float(3, 306, 84, kIterSteps, &w.steps, "%4.0f", 4);
    Float(3, 274, 180, kIterShift, &w.shift, "%8.5f", 8);
    Float(3, 274, 207, kIterTurn, &w.turn, "%8.5f", 8);
    Float(3, 274, 261, kIterForce, &w.force, "%8.5f", 8);
    Float(3, 274, 288, kIterMoment, &w.moment, "%8.5f", 8);

    pages[4].push_back(Add_Logical_Button_to_PS(x + 43, y + 88, kAutoDivision, 0, &w.automatic, "automatisch"));
    division_fields[0] = Float(4, 301, 120, kElementLength, &w.element, "%8.4f", 8);
    division_fields[1] = Float(4, 301, 147, kBucklingFactor, &w.buckling, "%8.4f", 8);
    division_fields[2] = Float(4, 301, 174, kElasticFactor, &w.elastic, "%8.4f", 8);
    division_fields[3] = Float(4, 341, 201, kHaunchDivision, &w.haunch, "%3.0f", 3);
    Float(4, 301, 316, kPointDistance, &w.distance, "%8.4f", 8);

    Add_Single_Button_to_PS(x + 12, y + 372, kGloboptsCancel, 1, 0, "Abbrechen", 0);
    Add_Single_Button_to_PS(x + 414 - 60, y + 372, kGloboptsOk, 1, 0, "OK", 0);
    Add_Help_to_PS(x + 213, y + 372, "BXS_GLOBALOPTS");
  }
};

// 0 stands for an id that is no register tab; as tab numbers begin at 1, the loop can use the
// result as its condition.
int Tab_Of(int member) {
  switch (member) {
    case kTabOrientation: return 1;
    case kTabCalculation: return 2;
    case kTabIteration: return 3;
    case kTabDivision: return 4;
    case kTabHints: return 21;
    default: return 0;
  }
}

}  // namespace

// Returns 1 after OK and 0 after "Abbrechen" or an id of 0; in the latter cases the frame's record
// is unchanged.
int Global_Options_Sheet() {
  (void)kGloboptsRegistered;
  constexpr int w = 450, h = 400;
  int x1, y1, x2, y2;
  Place_Sheet(&g_options.centre_x, &g_options.centre_y, w, h, &x1, &y1, &x2, &y2);
  Sheet s;
  s.x = x1;
  s.y = y1;
  s.w = Take_Current();
  s.tab = g_options.tab;
  int saved_hints[kProgramHintCount];
  // The hints page does not work on the working copy, so the switches are saved here to be put
  // back unless OK ends the sheet.
  for (int i = 0; i < kProgramHintCount; ++i) saved_hints[i] = Program_Hints().switches[i];
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "globale Optionen", 56, 1);
  s.Build();
  Activate_Prop_Sheet();
  Set_Selected_Register_Member(s.reg, s.tab == 21 ? kTabHints : kTabOrientation + s.tab - 1);
  s.Show_Tab();
  int id;
  while ((id = Edit_Prop_Sheet()) != kGloboptsOk && id != kGloboptsCancel && id != 0) {
    if (const int tab = Tab_Of(id)) {
      // Remembered at once, so the sheet opens on this tab next time even after "Abbrechen".
      s.tab = g_options.tab = tab;
      s.Show_Tab();
    } else if (id == kOrientationList) {
      s.Show_Tab();
    } else if (id == kVectorTool) {
      if (Vector_Components_Sheet(s.w.vector)) {
        // The tool button is usable only with the free direction, so the fields are unlocked
        // already; the call follows the new values in the vector.
        for (int c : s.vector_fields) Change_Activity_PS(c, 1);
      }
    } else if (id == kAutoDivision) {
      s.Division_Activity();
    } else if (id == kCalcArea) {
      View_Area_Edit(s.calc_area);
    } else if (id == kHintsArea) {
      View_Area_Edit(s.hints_area);
      // The page is built anew after the click, since its contents may depend on what was
      // switched.
      s.Fill_Hints();
    }
  }
  int dx = 0, dy = 0;
  // Asked while the sheet still exists. The shift is added to the centre: (450, 300) moved by (30,
  // -20) opens next time around (480, 280).
  Inquire_Prop_Sheet_Displacement(&dx, &dy);
  g_options.centre_x += dx;
  g_options.centre_y += dy;
  if (id == kGloboptsOk) {
    Store(s.w);
  } else {
    for (int i = 0; i < kProgramHintCount; ++i) Program_Hints().switches[i] = saved_hints[i];
  }
  View_Area_Delete(s.calc_area);
  View_Area_Delete(s.hints_area);
  Undefine_Prop_Sheet();
  return id == kGloboptsOk;
}
