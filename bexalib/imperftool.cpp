/*
 * Computes a member's initial bow or sway from one of six code rules and writes it into the figure
 * record being edited. A method index runs through it all: defaults are set for the length, the
 * amplitude is worked out from the shared parameters in g_tool, and a last step turns that stored
 * amplitude into displacements. That order matters, because each step reads what the one before
 * left in g_tool. The dialog redraws its whole panel after each event and calculates while
 * drawing; the call without a dialog runs the same three steps directly. The solver works on one
 * global current figure, so callers save and restore it around their work.
 */
#include "bexalib/imperftool.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "bexalib/codedtext.h"
#include "bexalib/imperf.h"
#include "bexalib/loadsheet.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/rfont.h"
#include "platform/vukmsg.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"
#include "vuklib/dropdown.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_events.h"
#include "vuklib/viewarea_items.h"

namespace imperftool_impl {

enum Method_Kind { kSway, kBow };
enum Standard { kDin, kEc2, kEc3 };

// One row of the method table. The kind decides the shape: a bow puts the amplitude at mid-length,
// a sway at one end with half of it in the middle.
struct Imperfektion_Method {
  const char* name;
  Standard standard;
  Method_Kind kind;
};

// The position in this table is the method's identity: the switch in
// Imperfektion_Method_Amplitude, the index tests in Check_Parameters and Draw_Panel, and the
// remembered method all use it. Even indexes are sways, odd ones bows. Reordering the rows means
// changing all of those places.
constexpr Imperfektion_Method kMethods[kImperfektionMethods] = {
    {"Schiefstellung nach DIN 1045-1, Kapitel 8.6.4", kDin, kSway},
    {"Vorkrümmung nach DIN 1045-1, Kapitel 8.6.4", kDin, kBow},
    {"Schiefstellung nach EC2, Kapitel 5.2", kEc2, kSway},
    {"Vorkrümmung nach EC2, Kapitel 5.2", kEc2, kBow},
    {"Schiefstellung nach EC3, Kapitel 5.3", kEc3, kSway},
    {"Vorkrümmung nach EC3, Kapitel 5.3", kEc3, kBow},
};

// What outlives a single run of the dialog: the parameters, the last accepted method and the
// window positions. A second opening with the same method therefore shows the earlier entries
// again, apart from length and height, which come from the figure.
struct Tool_State {
  Imperfektion_Tool_Parameters p;
  int remembered = 0;   // the method last accepted with OK
  // -1 matches no table index, so the first drawing after a reset runs the method's defaults.
  int drawn = -1;       // the method selected at the last drawing
  load_sheet::Sheet_Centre centre, picker_centre;
  // Assigning a fresh object puts each member back to its initialiser, and the address of g_tool
  // stays the same, so pointers handed out earlier remain valid.
  void Reset() { *this = Tool_State{}; }
};
Tool_State g_tool;
// The initialiser does the registering as a side effect during static initialisation; the value
// itself carries no information.
const int kToolRegistered = Register_State_Reset([] { g_tool.Reset(); });

// DIN 1045-1 7.2 (4): alpha_a1 = 0.01 / sqrt(h), at most 0.005.
double Alpha_A1(double h) { return h > 0.0 ? std::min(0.01 / std::sqrt(h), 0.005) : 0.0; }
// EN 1992-1-1 5.2 (5), EN 1993-1-1 5.3.2 (3): alpha_h = 2 / sqrt(h) in [2/3, 1].
double Alpha_H(double h) { return h > 0.0 ? std::clamp(2.0 / std::sqrt(h), 2.0 / 3.0, 1.0) : 2.0 / 3.0; }
// DIN 1045-1 7.2 (5) and the Eurocodes' alpha_m: sqrt((1 + 1/n) / 2).
double Alpha_N(double n) { return std::sqrt((1.0 + 1.0 / n) / 2.0); }
// EN 1993-1-1 Table 5.1: L / e0 by curve a0..d, elastic and plastic.
int Table_5_1(int curve, int analysis) {
  static const int kElastic[5] = {350, 300, 250, 200, 150};
  static const int kPlastic[5] = {300, 250, 200, 150, 100};
  // Out-of-range curves go to the nearest end, so the arrays are never read outside 0..4: -1 reads
  // as 0, 9 as 4.
  const int c = std::clamp(curve, 0, 4);
  // Anything but 2 counts as elastic. Curve 2 gives 250 elastic and 200 plastic, so a 5 m member
  // bows by 20 mm or 25 mm.
  const int n = analysis == 2 ? kPlastic[c] : kElastic[c];
  return n < 1 ? 300 : n;
}

// The formulas yield magnitudes; the direction enters here. Values other than 2 leave the sign
// alone.
double Signed(double v) { return g_tool.p.direction == 2 ? -v : v; }

}  // namespace imperftool_impl

// Returns the live record, not a copy. What a caller writes between Init_Imperfektion_Method and
// Imperfektion_Method_Amplitude enters the calculation, whereas a later Init overwrites most of
// it.
Imperfektion_Tool_Parameters* Imperfektion_Parameters() {
  (void)imperftool_impl::kToolRegistered;
  return &imperftool_impl::g_tool.p;
}

// Gives write access, so a caller can preselect the method that the next Imperfektion_Tool call
// opens with.
int* Imperfektion_Remembered_Method() { return &imperftool_impl::g_tool.remembered; }

const char* Imperfektion_Method_Name(int index) {
  // An index outside the table gives an empty string rather than a null pointer.
  return index >= 0 && index < kImperfektionMethods ? imperftool_impl::kMethods[index].name : "";
}

// Only the plane and the first class value decide; the last two arguments are accepted but
// ignored.
bool Method_Is_Applicable(int plane, int a, int, int) { return a == 0 && (plane == 0 || plane == 1); }

// Overwrites every parameter, including earlier user input, so it belongs at a change of method
// and not at each redraw. An index outside the table changes nothing.
void Init_Imperfektion_Method(int index, double length) {
  using namespace imperftool_impl;
  if (index < 0 || index >= kImperfektionMethods) return;
  Imperfektion_Tool_Parameters& p = g_tool.p;
  const bool sway = kMethods[index].kind == kSway;
  p.restraint = 1;
  p.direction = 1;
  p.length = length;
  // With 2.0 a sway gets l0 = 2 L, so l0 / 2 in the amplitude formulas is the full length; a bow
  // with 1.0 gets half the length.
  p.beta = sway ? 2.0 : 1.0;
  p.effective_length = p.beta * length;
  p.height = length;
  // A starting value by the DIN rule for all six methods. Methods 0 to 4 replace it in
  // Imperfektion_Method_Amplitude, and method 5 does not use it.
  p.inclination = Alpha_A1(length);
  p.curve = 1;
  p.analysis = 1;
  p.count = 1.0;
  // The two bows 1 and 3 multiply by this value without setting it themselves, so their amplitude
  // depends on the 1.0 written here.
  p.reduction = 1.0;
  // For 4 m the inclination is 0.005, which gives 0.020 m for a sway and 0.010 m for a bow.
  p.amplitude = sway ? p.inclination * length : p.inclination * length / 2.0;
}

// Besides returning the amplitude it refreshes the intermediate results (effective length,
// inclination, reduction) that the panel prints and the amplitude that Apply_Imperfektion_Method
// reads. The count must be above 0, since Alpha_N divides by it; the panel sees to that in
// Check_Parameters, other callers must do so themselves. An unknown index returns 0 and leaves the
// parameters as they are.
double Imperfektion_Method_Amplitude(int index) {
  using namespace imperftool_impl;
  Imperfektion_Tool_Parameters& p = g_tool.p;
  const double L = p.length;
  double e = 0.0;
  switch (index) {
    case 0:  // DIN 1045-1 sway: e_a = alpha_a1 alpha_n l0 / 2
      p.effective_length = p.beta * L;
      p.inclination = Alpha_A1(p.height);
      p.reduction = Alpha_N(p.count);
      // Height 16, n 2, L 4 and beta 2 give 0.0025 * 0.866 * 8 / 2 = 0.00866 m.
      e = p.inclination * p.reduction * p.effective_length / 2.0;
      break;
    case 1:  // DIN 1045-1 bow: e_a = alpha_a1 l0 / 2 (reduction 1)
      p.effective_length = p.beta * L;
      p.inclination = Alpha_A1(p.height);
      // The reduction is still the 1.0 from Init_Imperfektion_Method. If a sway was calculated in
      // between, Init has to run again for the bow, or the sway's factor would enter here.
      e = p.inclination * p.reduction * p.effective_length / 2.0;
      break;
    case 2:  // EN 1992-1-1 sway: e_i = theta_i l0 / 2, theta_i = 0.005 alpha_h alpha_m
      p.effective_length = p.beta * L;
      p.inclination = 0.005 * Alpha_H(p.height);
      p.reduction = Alpha_N(p.count);
      e = p.inclination * p.reduction * p.effective_length / 2.0;
      break;
    case 3:  // EN 1992-1-1 bow: an isolated member, m shown but not used
      p.effective_length = p.beta * L;
      p.inclination = 0.005 * Alpha_H(p.height);
      // As in case 1, the reduction is the 1.0 from Init, so a changed count has no effect: L 4, h
      // 4 and m 4 give 0.005 * 4 / 2 = 0.010 m.
      e = p.inclination * p.reduction * p.effective_length / 2.0;
      break;
    case 4:  // EN 1993-1-1 sway: phi = 0.005 alpha_h alpha_m, amplitude phi L
      // The factor is fixed for this method and has no field in its panel, so a value left by a
      // caller is overwritten.
      p.beta = 2.0;
      p.effective_length = 2.0 * L;
      p.inclination = 0.005 * Alpha_H(p.height);
      p.reduction = Alpha_N(p.count);
      // Uses L directly, which equals l0 / 2 for the factor 2 above. Height 16 and L 3 with m 1
      // give 0.005 * 2/3 * 3 = 0.010 m.
      e = p.inclination * p.reduction * L;
      break;
    case 5:  // EN 1993-1-1 bow: e0 = L / n (Table 5.1)
      // Depends on length, curve and analysis alone; inclination, reduction and effective length
      // keep their earlier values.
      e = L / Table_5_1(p.curve, p.analysis);
      break;
    default:
      return 0.0;
  }
  p.amplitude = Signed(e);
  return p.amplitude;
}

// Works from the stored amplitude, so Imperfektion_Method_Amplitude must have run for the same
// index first. The shape is solved as three displacements and then re-expressed in the kind of the
// caller's record. The solver works on the global current figure, which is therefore borrowed and
// put back at the end, on failure too.
int Apply_Imperfektion_Method(int index, Imperfektion_Figure* figure) {
  using namespace imperftool_impl;
  if (!figure || index < 0 || index >= kImperfektionMethods) return 0;
  const Imperfektion_Tool_Parameters& p = g_tool.p;
  const double L = p.length;
  // A figure without length has no shape to take (see the tool's note).
  if (!(L > 0.0)) return 0;
  double wa = 0.0, wm = 0.0, we = 0.0;  // m
  if (kMethods[index].kind == kBow) {
    wm = p.amplitude;
  } else if (p.restraint == 2) {
    // Zero at the end: the line falls from the full amplitude at the start, through half of it in
    // the middle.
    wa = p.amplitude;
    wm = p.amplitude / 2.0;
  } else {
    // The default case, zero at the start. An amplitude of 0.015 m gives 0, 7.5 and 15 mm along
    // the member.
    we = p.amplitude;
    wm = p.amplitude / 2.0;
  }
  // Taken before the first Set call, which replaces the current figure.
  Imperfektion_Figure saved{};
  Get_Imperfektion_Figure(&saved);
  // The three displacements in kind 55 (plane 0, start/middle/end, mm and %).
  Imperfektion_Figure f = *figure;
  f.wa = wa * 1000.0, f.wm = wm * 1000.0, f.we = we * 1000.0;
  f.length = L;
  Set_Imperfektion_Figure(&f);
  // This first solve reads the displacements in the form they were just written in. Only a result
  // above 0 counts as solved.
  int ok = Compute_Imperfektion_Figure(0, 0, 1, 1, L, nullptr) > 0;
  int plane = 0, a = 0, b = 1, c = 1;
  // Kind 55 is already the form solved above; any other kind needs a second solve in its own form,
  // starting from the figure the first one left.
  if (ok && figure->kind != 55) {
    Decode_Imperfektion_Kind(figure->kind, &plane, &a, &b, &c);
    // The conversion has to precede the second solve, which then finds the values in the units its
    // c asks for.
    if (c == 0) Convert_Imperfektion_Units(0, L);
    ok = Compute_Imperfektion_Figure(plane, a, b, c, L, nullptr) > 0;
  }
  if (ok) {
    // The caller's record is overwritten only after success. Its twists are carried over, because
    // the method determines displacements alone.
    Imperfektion_Figure out{};
    Get_Imperfektion_Figure(&out);
    out.twist_a = figure->twist_a;
    out.twist_e = figure->twist_e;
    *figure = out;
  }
  Set_Imperfektion_Figure(&saved);
  return ok ? 1 : 0;
}

// Runs defaults, amplitude and figure in one go. It leaves two traces: the tool's parameters now
// hold this method's defaults, and the current figure is the computed one. The return value
// reports a valid index; whether a figure could be formed, as for a length of 0, is not passed on.
int Calc_Imperfektion_By_Method(int index, int kind, double length, double* wc, double* w0, double* phi0) {
  // Cleared before the index test, so an invalid index leaves zeros and not old values. Each
  // output pointer may be null.
  if (wc) *wc = 0.0;
  if (w0) *w0 = 0.0;
  if (phi0) *phi0 = 0.0;
  if (index < 0 || index >= kImperfektionMethods) return 0;
  Imperfektion_Figure work{};
  work.kind = kind;
  work.length = length;
  Imperfektion_Figure cleared{};
  Get_Imperfektion_Figure(&cleared);
  const int keep_kind = cleared.kind;
  cleared = Imperfektion_Figure{};
  cleared.kind = keep_kind;
  Set_Imperfektion_Figure(&cleared);
  Init_Imperfektion_Method(index, length);
  Imperfektion_Method_Amplitude(index);
  Apply_Imperfektion_Method(index, &work);
  if (wc) *wc = work.wc;
  if (w0) *w0 = work.w0;
  if (phi0) *phi0 = work.phi0;
  Set_Imperfektion_Figure(&work);
  return 1;
}

namespace imperftool_impl {

constexpr int kCancelId = 1;
constexpr int kOkId = 2;
constexpr int kAreaId = 3;

// The state of one open dialog. View area items keep addresses of its members, so it must live
// until the view area is deleted. The choices are edited in copies here and moved to g_tool.p by
// Draw_Panel, while the number fields write into g_tool.p directly.
struct Tool_Sheet {
  int slot = -1;
  int selected = 0;
  // The method box that was clicked; -1 means none, since 0 is a valid method.
  int32_t clicked = -1;
  int32_t link = 0;
  const Imperfektion_Tool_Context* context = nullptr;
  Imperfektion_Figure work{};
  // Stays 1; the panel's choice, number and list fields all receive its address.
  int32_t always = 1;
  int32_t direction = 1, restraint = 1, analysis = 1, curve = 1;
};

// Without a context nothing is offered, which leaves the list empty and makes OK keep the figure.
bool Offered(const Imperfektion_Tool_Context* context, int id) {
  if (!context) return false;
  for (int i = 0; i < context->count; ++i)
    if (context->methods[i] == id) return true;
  return false;
}

// Corrects invalid parameters with the panel's messages.
void Check_Parameters(int index) {
  Imperfektion_Tool_Parameters& p = g_tool.p;
  // The factor is tested for the four methods whose panel has a field for it. A refused value
  // becomes 2.0, for bows as well.
  if (index <= 3 && p.beta <= 0.0) {
    PrintMessage(index >= 2 ? "Der Knicklängenbeiwert %s muss größer als 0.0 sein."
                            : "Der Ersatzlängenbeiwert %s muss größer als 0.0 sein.",
                 "\xBB");
    p.beta = 2.0;
  }
  // Method 1 is left out because its panel has no field for height or count; its height is the
  // member length set by Init or at opening.
  if ((index == 0 || index == 2 || index == 3 || index == 4) && p.height <= 0.0) {
    if (index == 0) PrintMessage("Der Gesamthöhe des Tragwerks hges muss größer als 0.0 sein.");
    else PrintMessage("Die %s h muss größer als 0.0 sein.", index == 4 ? "Höhe des Tragwerks" : "Stockwerks/Gebäudehöhe");
    p.height = p.length;
  }
  // Keeps the divisor in Alpha_N away from 0: after this step the count is above 0.99.
  if ((index == 0 || index == 2 || index == 3 || index == 4) && p.count <= 0.99) {
    if (index == 0) PrintMessage("Die Anzahl der lastabtragenden Bauteile muss größer als 0 sein.");
    else
      PrintMessage("Die %s muss größer als 0 sein.", index == 4 ? "Anzahl der Stützen in einer Reihe"
                                                                : "Anzahl der vertikalen Bauteile des Aussteifungssystems");
    p.count = 1.0;
  }
}

// A formula under its reference (base line y): the coded text on a pale
// green frame whose left edge is at x; returns the base line of the next
// line below the frame.
int Imperftool_Formula(int slot, int x, int y, const char* text) {
  // RFONT_Y0 and RFONT_HEIGHT follow the selected font, so the text font is selected just to read
  // them and the caller's font is then restored.
  const int before = pxQFID();
  Set_RFont(4096);
  const int ascent = RFONT_Y0, height = RFONT_HEIGHT;
  Set_RFont(before);
  const int base = y + 22;
  const int top = base - ascent - 4;
  const int bottom = top + height + 8;
  View_Area_Add_Frame(slot, x, top, x + Coded_Text_Width(text) + 12, bottom, Nearest_RGB_Color(230, 255, 240));
  View_Area_Printf(slot, x + 6, base, 0, BLACK_CI, 0, "%s", text);
  // With an ascent of 12 and a height of 16, y = 100 puts the formula's base line at 122 and the
  // frame from 106 to 130, and 148 is returned for the next line.
  return bottom + ascent + 6;
}

// The panel of the method from y on; returns the y below it.
int Draw_Panel(Tool_Sheet& t, int index, int y) {
  // The order of the next steps matters: parameters are corrected, then the sheet's choices are
  // copied over, and only then is the amplitude calculated. The lines printed further down read
  // the intermediate results of that calculation.
  Imperfektion_Tool_Parameters& p = g_tool.p;
  const int slot = t.slot;
  const int x = 10;
  Check_Parameters(index);
  g_tool.p.direction = t.direction;
  g_tool.p.restraint = t.restraint;
  g_tool.p.analysis = t.analysis;
  g_tool.p.curve = t.curve;
  const double e = Imperfektion_Method_Amplitude(index);
  const bool sway = kMethods[index].kind == kSway;
  y += 20;
  // Bows get no restraint choice, since Apply_Imperfektion_Method ignores it for them. Method 4
  // offers the same two values below under other labels.
  if (sway && index != 4) {
    View_Area_Printf(slot, x + 10, y, 0, BLACK_CI, 0, "Lagerung des imperfekten Abschnitts");
    y += 18;
    View_Area_Add_Choice_Field(slot, x + 65, y, "unten", 0x1000, BLACK_CI, 1, &t.restraint, &t.always);
    View_Area_Add_Choice_Field(slot, x + 165, y, "oben", 0x1000, BLACK_CI, 2, &t.restraint, &t.always);
    y += 20;
  } else if (index == 4) {
    View_Area_Printf(slot, x + 10, y, 0, BLACK_CI, 0, "Lagerung des imperfekten Abschnitts");
    y += 18;
    View_Area_Add_Choice_Field(slot, x + 65, y, "links", 0x1000, BLACK_CI, 1, &t.restraint, &t.always);
    View_Area_Add_Choice_Field(slot, x + 165, y, "rechts", 0x1000, BLACK_CI, 2, &t.restraint, &t.always);
    y += 20;
  }
  View_Area_Printf(slot, x + 10, y, 0, BLACK_CI, 0, sway ? "Richtung der Schiefstellung" : "Richtung der Vorkrümmung");
  y += 18;
  View_Area_Add_Choice_Field(slot, x + 65, y, "positiv", 0x1000, BLACK_CI, 1, &t.direction, &t.always);
  View_Area_Add_Choice_Field(slot, x + 165, y, "negativ", 0x1000, BLACK_CI, 2, &t.direction, &t.always);
  y += 24;
  // script_label: a plain name for a label with an index.
  auto number = [&](const char* label, double* v, const char* format, const char* unit,
                    const char* script_label = nullptr) {
    // y is captured by reference, so each call moves the rest of the panel down by one line.
    View_Area_Printf(slot, x + 68, y, 0, BLACK_CI, 1, "%s =", label);
    View_Area_Add_Number_Field(slot, x + 80, y, v, format, 0x1000, BLACK_CI, &t.always);
    View_Area_Set_Label(slot, script_label ? script_label : label);
    if (unit) View_Area_Printf(slot, x + 160, y, 0, BLACK_CI, 0, "%s", unit);
    y += 22;
  };
  if (index == 5) {
    View_Area_Printf(slot, x + 10, y, 0, BLACK_CI, 0, "Knicklinie nach EN 1993-1-1, Tabelle 6.2");
    View_Area_Add_Selectable_Text(slot, x + 280, y, "Tabelle 6.2 anzeigen", 0x1000, RED_CI, 0, 0, 1, &t.link);
    y += 22;
    // The list position is the curve value that Table_5_1 takes, so the order must stay a0 to d.
    // Static, so the entries outlast this call.
    static const View_Area_List_Entry kCurves[5] = {{0, "a0"}, {0, "a"}, {0, "b"}, {0, "c"}, {0, "d"}};
    View_Area_Add_List_Field(slot, x + 80, y, kCurves, 0x1000, 10, 5, &t.curve, &t.always);
    View_Area_Set_Label(slot, "Knicklinie");
    y += 24;
    View_Area_Printf(slot, x + 10, y, 0, BLACK_CI, 0, "Art der Berechnung");
    y += 18;
    View_Area_Add_Choice_Field(slot, x + 65, y, "elastisch", 0x1000, BLACK_CI, 1, &t.analysis, &t.always);
    View_Area_Add_Choice_Field(slot, x + 165, y, "plastisch", 0x1000, BLACK_CI, 2, &t.analysis, &t.always);
    y += 24;
    // Shown as a magnitude; the sign remains in the stored amplitude. For curve b, elastic and 5 m
    // the line reads 1/250 and 20.000 mm.
    View_Area_Printf_Bold(slot, x + 10, y, 0, BLACK_CI, 0, "Durchbiegung:  e╬\\0,d╬r = 1/%d * L = %.3f mm",
                          Table_5_1(p.curve, p.analysis), std::fabs(e) * 1000.0);
    return y + 24;
  }
  if (index <= 3) {
    View_Area_Printf(slot, x + 10, y, 0, BLACK_CI, 0,
                     index >= 2 ? "Knicklängenbeiwert beidseitig gelenkig gelagerter Abschnitte"
                                : "Ersatzlängenbeiwert beidseitig gelenkig gelagerter Abschnitte");
    y += 22;
    number("\xBB", &p.beta, "%8.3f", nullptr);
  }
  if (index == 0) {
    View_Area_Printf(slot, x + 10, y, 0, BLACK_CI, 0, "Gesamthöhe des Tragwerks");
    y += 22;
    number("h╬\\ges╬r", &p.height, "%8.3f", "m", "hges");
    View_Area_Printf(slot, x + 10, y, 0, BLACK_CI, 0, "Anzahl der nebeneinander liegenden lastabtragenden Bauteile");
    y += 22;
    number("n", &p.count, "%8.0f", nullptr);
  } else if (index == 2 || index == 3 || index == 4) {
    View_Area_Printf(slot, x + 10, y, 0, BLACK_CI, 0, index == 4 ? "Höhe des Tragwerks" : "Stockwerks/Gebäudehöhe");
    y += 22;
    number("h", &p.height, "%8.3f", "m");
    View_Area_Printf(slot, x + 10, y, 0, BLACK_CI, 0,
                     index == 4 ? "Anzahl der Stützen in einer Reihe"
                                : "Anzahl der vertikalen Bauteile des Aussteifungssystems");
    y += 22;
    number("m", &p.count, "%8.0f", nullptr);
  }
  if (index <= 1) {
    View_Area_Printf(slot, x + 10, y, 0, BLACK_CI, 0, "DIN 1045-1, Kapitel 8.6.2, Gl. (4)");
    y = Imperftool_Formula(slot, x + 30, y, "l╬\\0╬r = " "\xBB" " ╬/.╬r l╬\\col╬r");
    View_Area_Printf(slot, x + 30, y, 0, BLACK_CI, 0, "Ersatzlänge:  l╬\\0╬r = %.2f m", p.effective_length);
    y += 22;
    View_Area_Printf(slot, x + 10, y, 0, BLACK_CI, 0, "DIN 1045-1, Kapitel 7.2, Gl. (4)");
    y = Imperftool_Formula(slot, x + 30, y, "\xBA" "╬\\a1╬r = 1 / (100 ╬/.╬r h╬/0.5╬r) <= 1/200");
    View_Area_Printf(slot, x + 30, y, 0, BLACK_CI, 0, "Schiefstellung gegen die Sollachse:  %s╬\\a1╬r = %.3f %%",
                     "\xBA", p.inclination * 100.0);
    y += 22;
    if (index == 0) {
      View_Area_Printf(slot, x + 10, y, 0, BLACK_CI, 0, "DIN 1045-1, Kapitel 7.2, Gl. (5)");
      y = Imperftool_Formula(slot, x + 30, y, "\xBA" "╬\\n╬r = ((1 + 1/n) / 2)╬/0.5╬r");
      View_Area_Printf(slot, x + 30, y, 0, BLACK_CI, 0, "Reduktionsfaktor aus n:  %s╬\\n╬r = %.3f", "\xBA",
                       p.reduction);
      y += 22;
    }
    View_Area_Printf(slot, x + 10, y, 0, BLACK_CI, 0, "DIN 1045-1, Kapitel 8.6.4, Gl. (33)");
    y = Imperftool_Formula(slot, x + 30, y,
                index == 0 ? "e╬\\a╬r = " "\xBA" "╬\\a1╬r ╬/.╬r " "\xBA" "╬\\n╬r ╬/.╬r l╬\\0╬r / 2"
                           : "e╬\\a╬r = " "\xBA" "╬\\a1╬r ╬/.╬r l╬\\0╬r / 2");
    View_Area_Printf_Bold(slot, x + 30, y, 0, BLACK_CI, 0, "Ungewollte Lastausmitte:  e╬\\a╬r = %.3f mm",
                          std::fabs(e) * 1000.0);
    return y + 24;
  }
  // Only methods 2 to 4 get this far, and for them the inclination is 0.005 times the height
  // factor, so dividing gives the factor back: 0.00333 / 0.005 = 0.667.
  const double alpha_h = p.inclination / 0.005;
  // alpha_m = sqrt(0.5 (1 + 1/m)), in both codes.
  static const char* const kAlphaM = "\xBA" "╬\\m╬r = (0.5 ╬/.╬r (1 + 1/m))╬/0.5╬r";
  if (index == 4) {
    View_Area_Printf(slot, x + 10, y, 0, BLACK_CI, 0, "EN 1993-1-1, Kapitel 5.3.2, Abschnitt (3)");
    y = Imperftool_Formula(slot, x + 30, y, Vuk_Format("%s╬\\h╬r = 2 / h╬/0.5╬r,  %s", "\xBA", kAlphaM).c_str());
  } else {
    View_Area_Printf(slot, x + 10, y, 0, BLACK_CI, 0, "EN 1992-1-1, Kapitel 5.8.3.2");
    y = Imperftool_Formula(slot, x + 30, y, "l╬\\0╬r = " "\xBB" " ╬/.╬r l");
    View_Area_Printf(slot, x + 30, y, 0, BLACK_CI, 0, "Knicklänge:  l╬\\0╬r = %.2f m", p.effective_length);
    y += 22;
    View_Area_Printf(slot, x + 10, y, 0, BLACK_CI, 0, "EN 1992-1-1, Kapitel 5.2, Abschnitt (5)");
    y = Imperftool_Formula(slot, x + 30, y, Vuk_Format("%s╬\\h╬r = 2 / l╬/0.5╬r,  %s", "\xBA", kAlphaM).c_str());
  }
  View_Area_Printf(slot, x + 30, y, 0, BLACK_CI, 0, "Abminderungsbeiwert für die Höhe:  %s╬\\h╬r = %.3f", "\xBA",
                   alpha_h);
  y += 20;
  // Calculated afresh instead of printing the stored reduction, which is 1.0 for the EC2 bow. With
  // m 4 the line shows 0.791 although the bow does not use it.
  View_Area_Printf(slot, x + 30, y, 0, BLACK_CI, 0, "Abminderungsbeiwert aus m:  %s╬\\m╬r = %.3f", "\xBA",
                   Alpha_N(p.count));
  y += 22;
  if (index == 4) {
    View_Area_Printf(slot, x + 10, y, 0, BLACK_CI, 0, "EN 1993-1-1, Kapitel 5.3.2, Gleichung (5.5)");
    y = Imperftool_Formula(slot, x + 30, y, "\xDA" " = " "\xDA" "╬\\0╬r ╬/.╬r " "\xBA" "╬\\h╬r ╬/.╬r " "\xBA" "╬\\m╬r");
    View_Area_Printf_Bold(slot, x + 30, y, 0, BLACK_CI, 0, "Schiefstellung:  %s = %.3f %%", "\xDA",
                          Signed(p.inclination * p.reduction) * 100.0);
    return y + 24;
  }
  View_Area_Printf(slot, x + 10, y, 0, BLACK_CI, 0, "EN 1992-1-1, Kapitel 5.2, Gleichung (5.1)");
  y = Imperftool_Formula(slot, x + 30, y,
              "\xCA" "╬\\i╬r = " "\xCA" "╬\\0╬r ╬/.╬r " "\xBA" "╬\\h╬r ╬/.╬r " "\xBA" "╬\\m╬r,  e╬\\i╬r = " "\xCA"
              "╬\\i╬r ╬/.╬r l╬\\0╬r / 2");
  // Unlike the eccentricity below, the slope is printed with its sign. For the bow the stored
  // reduction of 1.0 applies, not the factor shown above.
  View_Area_Printf_Bold(slot, x + 30, y, 0, BLACK_CI, 0, "Neigung:  %s╬\\i╬r = %.3f %%", "\xCA",
                        Signed(p.inclination * p.reduction) * 100.0);
  y += 20;
  View_Area_Printf_Bold(slot, x + 30, y, 0, BLACK_CI, 0, "Lastausmitte:  e╬\\i╬r = %.3f mm", std::fabs(e) * 1000.0);
  return y + 24;
}

// Rebuilds the whole view area: one box per offered method, with the selected method's panel
// directly under its box. Since Draw_Panel calculates, this also brings the results up to date
// after each edit.
void Draw_Method_List(Tool_Sheet& t) {
  View_Area_Clear(t.slot);
  int plane = 0, a = 0, b = 0, c = 0;
  Decode_Imperfektion_Kind(t.work.kind, &plane, &a, &b, &c);
  int y = 10;
  int32_t w = 0, h = 0;
  View_Area_Get_Size(t.slot, &w, &h);
  Set_RFont(4096);
  const int box_h = RFONT_HEIGHT + 7;
  for (int i = 0; i < kImperfektionMethods; ++i) {
    // Skipped methods take up no space, but the others keep their table index, which is what a
    // click reports.
    if (!Method_Is_Applicable(plane, a, b, c) || !Offered(t.context, i)) continue;
    const bool selected = i == t.selected;
    const int fill = selected ? Nearest_RGB_Color(0, 127, 207) : Nearest_RGB_Color(183, 255, 255);
    View_Area_Add_Frame(t.slot, 6, y, w - 3, y + box_h, fill);
    // Raised; the selected box looks pressed.
    const int light = Nearest_RGB_Color(203, 255, 255), dark = Nearest_RGB_Color(0, 67, 107);
    const int top_left = selected ? dark : light, bottom_right = selected ? light : dark;
    View_Area_Add_Line(t.slot, 6, y, w - 3, y, top_left);
    View_Area_Add_Line(t.slot, 6, y, 6, y + box_h, top_left);
    View_Area_Add_Line(t.slot, 6, y + box_h, w - 3, y + box_h, bottom_right);
    View_Area_Add_Line(t.slot, w - 3, y, w - 3, y + box_h, bottom_right);
    View_Area_Add_Text(t.slot, 10, y + 4 + RFONT_Y0, kMethods[i].name, 4096 | 0x10000, BLACK_CI, 0);
    View_Area_Add_Button(t.slot, 6, y, w - 3, y + box_h, i, &t.clicked);
    y += RFONT_HEIGHT + 8;
    if (selected) {
      // Defaults are set only when the selection changes; doing so at each redraw would wipe out
      // what the user has just typed. The choices are then copied into the sheet, because
      // Draw_Panel copies them the other way and would otherwise bring back those of the previous
      // method.
      if (g_tool.drawn != i) {
        Init_Imperfektion_Method(i, g_tool.p.length);
        t.direction = g_tool.p.direction, t.restraint = g_tool.p.restraint;
        t.analysis = g_tool.p.analysis, t.curve = g_tool.p.curve;
      }
      g_tool.drawn = i;
      // The panel returns its lower edge, so the boxes that follow move down beneath it.
      y = Draw_Panel(t, i, y);
    }
  }
  View_Area_Refresh(t.slot);
}

// The Table 6.2 picker: a click on a cell of the picture sets the curve.
void Run_Table_Picker(Tool_Sheet& t) {
  // Narrow screens shrink the window: 640 pixels give a width of 589, while 682 or more give 632.
  int w = NPIXEL_X < 682 ? NPIXEL_X - 51 : 632;
  int h = NPIXEL_Y <= 929 ? NPIXEL_Y - 100 : 830;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  g_tool.picker_centre.Place(w, h, &x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "EN 1993-1-1, Tabelle 6.2: Knicklinie auswählen", 4, 1);
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);
  const int cancel = Add_Single_Button_to_PS(x1 + 14, y2 - 30, kCancelId, 1, 0, SYMBOLIC_BREAK_RASTER, 0);
  Add_Escape_Area_to_PS(x1 + 10, y1 + 30, x2 - 27, y2 - 40, 1, kAreaId);
  const int slot = Add_Scrollable_View_Area(x1 + 10, y1 + 30, x2 - 10, y2 - 40, 0, 1);
  View_Area_Add_Bitmap(slot, "EC3Tab_6_2.bmp", 0, 0, 601, 799, WHITE_CI);
  struct Cell {
    int y1, y2, first, second;
  };
  // Each row holds the vertical range of a table line in bitmap pixels and the curves of its two
  // columns. A click at (540, 100) falls into the first row, left column, and yields 1, curve a.
  // The pixel values fit this bitmap only.
  static const Cell kCells[18] = {{92, 107, 1, 0},   {110, 125, 2, 0},  {130, 145, 2, 1},  {148, 163, 3, 1},
                                  {179, 194, 2, 1},  {197, 212, 3, 1},  {240, 255, 4, 3},  {258, 273, 4, 3},
                                  {298, 313, 2, 2},  {316, 331, 3, 3},  {347, 362, 3, 3},  {365, 380, 4, 4},
                                  {404, 419, 1, 0},  {454, 469, 3, 3},  {506, 521, 2, 2},  {570, 585, 3, 3},
                                  {654, 669, 3, 3},  {747, 762, 2, 2}};
  // -1 stands for no choice, since 0 is curve a0.
  int32_t chosen = -1;
  for (const Cell& c : kCells) {
    View_Area_Add_Button(slot, 534, c.y1, 557, c.y2, c.first, &chosen);
    View_Area_Add_Button(slot, 569, c.y1, 592, c.y2, c.second, &chosen);
  }
  Activate_Prop_Sheet();
  View_Area_Refresh(slot);
  Move_Mouse_Cursor_to_Button_of_PS(cancel);
  for (;;) {
    const int id = Edit_Prop_Sheet();
    if (id == kCancelId) break;
    if (id == kAreaId && View_Area_Edit(slot) && chosen >= 0) {
      // Set in both places: the sheet's copy feeds the list field and would overwrite the
      // parameter at the next drawing.
      t.curve = chosen;
      g_tool.p.curve = chosen;
      break;
    }
  }
  View_Area_Delete(slot);
  Undefine_Prop_Sheet();
  g_tool.picker_centre.Moved(dx, dy);
}

}  // namespace imperftool_impl

// Runs the dialog on the current figure, editing a copy until OK. Cancel restores the figure but
// not the parameters, so values typed before stay in g_tool.p.
int Imperfektion_Tool(const Imperfektion_Tool_Context* context) {
  using namespace imperftool_impl;
  Tool_Sheet t;
  t.context = context;
  // The curve list opens as a drop-down list.
  Install_View_Area_Field_Editors();
  Imperfektion_Figure saved{};
  Get_Imperfektion_Figure(&saved);
  t.work = saved;
  // Length and height follow the figure at each opening; the other parameters are kept from the
  // last run unless the first drawing sets defaults for a different method.
  g_tool.p.length = saved.length;
  g_tool.p.height = saved.length;
  t.selected = g_tool.remembered;
  t.direction = g_tool.p.direction, t.restraint = g_tool.p.restraint;
  t.analysis = g_tool.p.analysis, t.curve = g_tool.p.curve;
  const int width = 500, height = NPIXEL_Y - 100;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  g_tool.centre.Place(width, height, &x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Imperfektion berechnen", 6, 1);
  int dx = 0, dy = 0;
  Prop_Sheet_Displacement(&dx, &dy);
  const int cancel = Add_Single_Button_to_PS(x1 + 17, y2 - 30, kCancelId, 1, 0, SYMBOLIC_BREAK_RASTER, 0);
  Add_Single_Button_to_PS(x2 - 43, y2 - 30, kOkId, 1, 0, SYMBOLIC_OK_RASTER, 0);
  Add_Help_to_PS((x1 + x2) / 2 - 10, y2 - 30, "IMPER_TOOL");
  Add_Escape_Area_to_PS(x1 + 13, y1 + 45, x2 - 35, y2 - 68, 1, kAreaId);
  t.slot = Add_Scrollable_View_Area(x1 + 13, y1 + 45, x2 - 35, y2 - 68, 0, 1);
  Activate_Prop_Sheet();
  Move_Mouse_Cursor_to_Button_of_PS(cancel);
  Draw_Method_List(t);
  int result = 0;
  for (;;) {
    const int id = Edit_Prop_Sheet();
    if (id == kOkId) {
      // Without a listed method OK leaves the figure as it was.
      int plane = 0, a = 0, b = 0, c = 0;
      Decode_Imperfektion_Kind(t.work.kind, &plane, &a, &b, &c);
      if (Method_Is_Applicable(plane, a, b, c) && Offered(context, t.selected)) {
        g_tool.remembered = t.selected;
        // Apply_Imperfektion_Method reads the stored amplitude, so it is brought up to date first.
        Imperfektion_Method_Amplitude(t.selected);
        Apply_Imperfektion_Method(t.selected, &t.work);
      }
      // Reached without an applicable method too; the copy then still equals the figure from the
      // start, and OK returns 1 all the same.
      Set_Imperfektion_Figure(&t.work);
      result = 1;
      break;
    }
    if (id == kCancelId) {
      Set_Imperfektion_Figure(&saved);
      break;
    }
    if (id == kAreaId) {
      // Both marks are cleared before each edit, so a click already handled cannot count again.
      t.clicked = -1;
      t.link = 0;
      View_Area_Edit(t.slot);
      // The picker runs before the redraw, so the panel then shows the new curve and its
      // deflection.
      if (t.link) Run_Table_Picker(t);
      t.link = 0;
      if (t.clicked >= 0) t.selected = t.clicked;
      Draw_Method_List(t);
    }
  }
  // Must come before t goes out of scope, as the fields hold addresses inside it.
  View_Area_Delete(t.slot);
  Undefine_Prop_Sheet();
  g_tool.centre.Moved(dx, dy);
  return result;
}

// Hands the result back through the three pointers, each of which may be null. The current figure
// on entry is not kept: afterwards it is the zero figure of the given kind and length, after OK as
// well as after cancel.
void Run_Imperfektion_Tool_For(int kind, double length, const Imperfektion_Tool_Context* context, double* wc,
                               double* w0, double* phi0) {
  Imperfektion_Figure f{};
  f.kind = kind;
  f.length = length;
  Set_Imperfektion_Figure(&f);
  const int ok = Imperfektion_Tool(context);
  // Read before the last Set call, which replaces the tool's result.
  Imperfektion_Figure out{};
  Get_Imperfektion_Figure(&out);
  if (wc) *wc = ok ? out.wc : 0.0;
  if (w0) *w0 = ok ? out.w0 : 0.0;
  if (phi0) *phi0 = ok ? out.phi0 : 0.0;
  Set_Imperfektion_Figure(&f);
}
