/*
 * Turns required reinforcement areas into bars and carries the chosen bars and the calculation
 * settings between the section data and the form pages. One static state object holds the flat
 * choice arrays, with one entry per group in section order, and a working copy of the settings in
 * page units. The load functions fill both from the model, the draw functions let the form edit
 * them, and the store, accept and apply functions write them back. The running index over the
 * groups must advance identically in loading, drawing, fitting and storing. Areas are m² in the
 * model and cm² on the pages.
 */
#include "vank/bewahl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bexalib/system0.h"
#include "itools/message.h"
#include "itools/rounding.h"
#include "material/polysect.h"
#include "platform/vukstate.h"
#include "vank/calcwin.h"
#include "vank/querschnitt.h"
#include "vank/vankbeam.h"
#include "platform/canvas.h"
#include "vuklib/form.h"
#include "vuklib/formdraw.h"
#include "vuklib/formfields.h"
#include "vuklib/viewarea_items.h"

namespace {

struct Bewahl_State {
  Choice_Page choice;
  Settings_Page settings;
};
// The state lives as long as the program, so the addresses of its members handed to form fields
// outlast a single draw call.
Bewahl_State& Bewahl() {
  static Bewahl_State s;
  return s;
}
// The reset assigns fresh values into the same object, so references from Current_Choice_Page and
// Current_Settings_Page stay valid. It also drops the program_option pointer.
const int kBewahlRegistered = Register_State_Reset([] { Bewahl() = Bewahl_State{}; });

// Areas are in m², so six decimals mean 0.01 cm². A shortfall of 0.004 cm² (4e-7 m²) rounds to
// zero and counts as reached, which keeps floating-point noise from adding a bar.
bool Bewahl_Reaches(double area, double required) { return Round_Value(area - required, 6) >= 0.0; }

// Sections without data are skipped, so callers can use the pointers unchecked and the flat group
// index counts no entry for them.
std::vector<AbschnittData*> Bewahl_Sections() {
  std::vector<AbschnittData*> out;
  for (Abschnitt* a = First_Abschnitt(); a; a = a->next)
    if (AbschnittData* d = Get_Abschnitt_Data(a)) out.push_back(d);
  return out;
}

// The stored count is limited to the array bounds here; loops over groups should use this instead
// of group_count.
int Bewahl_Groups(const AbschnittData* d) { return std::clamp(d->querschnitt.group_count, 0, kMostGroups); }

// The shorter of a line's lengths at the section's start and end, summed
// over the lines (positions in pairs).
double Bewahl_Line_Length(const Bewehrungsgruppe& g) {
  double sum = 0.0;
  const int n = std::clamp(g.count, 0, kMostGroupPositions);
  // Positions 0-1, 2-3 and so on form the lines; an unpaired last position adds no length. A line
  // of 0.40 m at the start and 0.30 m at the end counts as 0.30 m.
  for (int i = 0; i + 1 < n; i += 2) {
    const double a = std::hypot(g.y_start[i + 1] - g.y_start[i], g.z_start[i + 1] - g.z_start[i]);
    const double b = std::hypot(g.y_end[i + 1] - g.y_end[i], g.z_end[i + 1] - g.z_end[i]);
    sum += std::min(a, b);
  }
  return sum;
}

// A section without groups, or without a variable one, can only be verified.
bool Bewahl_Only_Verification() {
  // One such section is enough to rule out the iterative mode for the whole chain. An empty chain
  // gives false.
  for (const AbschnittData* d : Bewahl_Sections()) {
    const int n = Bewahl_Groups(d);
    bool variable = false;
    for (int i = 0; i < n; ++i) variable = variable || d->querschnitt.groups[i].variable;
    if (n == 0 || !variable) return true;
  }
  return false;
}

// Shows the hint once while the condition holds and forces the working copy back to mode 0 on each
// call. The flag is cleared when the condition ends, so the hint can appear again later. Both
// pages pass their own flag and therefore show it independently.
void Bewahl_Mode_Hint(bool& shown) {
  if (!Bewahl_Only_Verification()) {
    shown = false;
    return;
  }
  if (!shown) Show_Hint_Message(-1, "Derzeit ist nur der Berechnungsmodus 'Nachweis der gewählten Bewehrung' möglich");
  shown = true;
  Bewahl().settings.copy.calc_mode = 0;
}

// Every group of every section agrees in the two values (6 decimals).
template <typename Value>
int Bewahl_All(const AbschnittData* a, Value value) {
  // A null section counts as not agreeing, while a section with zero groups agrees because nothing
  // contradicts it. The value callback returns the difference of the two compared quantities, and
  // just this one section is examined.
  if (!a) return 0;
  for (int i = 0; i < Bewahl_Groups(a); ++i)
    if (Round_Value(value(i), 6) != 0.0) return 0;
  return 1;
}

}  // namespace

// With dia_min 2, index -1 gives 0.010 m. The setting is clamped as well, so the table is not read
// out of bounds.
double Durchmesser_Of(int index) {
  if (index < 0 || index > 9) index = std::clamp(Current_Iteration_Settings()->dia_min, 0, 9);
  return kStabDurchmesser[index];
}

// Three strategies by type: a line group adds bars while there is room and then goes to thicker
// bars, a circle or ring adds bars of its present diameter, and other sections keep their
// positions and vary diameter and bundle. The limits come from the accepted settings, not from the
// working copy of the settings page.
int Fit_Group_Bars(int section_kind, Bewehrungsgruppe* g, double c) {
  if (!g) return 0;
  // The bar loops would not end on such a requirement.
  if (!std::isfinite(c)) return 1;
  // Negative proposals are markers for values without a result, so the group keeps its bars. The
  // test for finite values has to come first because NaN would pass this comparison.
  if (c < 0.0) return 0;
  const IterationSettings& st = *Current_Iteration_Settings();
  const int dia_min = std::clamp(st.dia_min, 0, 9), dia_max = std::clamp(st.dia_max, 0, 9);
  // The search starts at the group's own diameter, so fitting never goes to a thinner bar than a
  // valid present one. An invalid index starts at the smallest allowed diameter.
  const int own = g->diameter_index >= 0 && g->diameter_index <= 9 ? g->diameter_index : dia_min;
  const int bundles = st.bundles ? 3 : 1;
  int d = own, k = 1;
  double n = 0.0;
  if (g->kind == 1) {
    const double length = Bewahl_Line_Length(*g);
    const int lines = (std::clamp(g->count, 0, kMostGroupPositions) + 1) / 2;
    bool done = false;
    // Diameters are exhausted before the bundle size grows, and each larger bundle restarts at the
    // group's own diameter. A thicker single bar is therefore preferred to a bundle of thin ones.
    for (int kk = 1; kk <= bundles && !done; ++kk) {
      const int from = std::max(kk == 1 ? d : own, dia_min);
      for (int dd = from; dd <= dia_max && !done; ++dd) {
        d = dd, k = kk;
        const double dia = kStabDurchmesser[dd];
        // Starts with two bars per line and adds one per line. For one line of 0.30 m, Ø12 and 4
        // cm² required: 2 bars give 2.26, 3 give 3.39 and 4 give 4.52 cm², which is enough; the
        // clear distances of 0.288 m and 0.138 m allowed the additions.
        for (n = 2.0 * lines;; n += lines) {
          if (Bewahl_Reaches(Bundle_Rebar_Area(n, k, dia), c)) {
            done = true;
            break;
          }
          // Without lines the count would stay at zero and the spacing below at 1e100, so the loop
          // would not end.
          if (lines < 1) break;
          // A bundle is treated as one bar of equal area, with diameter sqrt(k) times dia: two Ø20
          // count as 28.3 mm. The distance shrinks as n grows and finally turns negative, which
          // ends the loop for a finite length.
          const double s = n < 2.0 ? 1e100 : length / (n - 1.0) - std::sqrt(static_cast<double>(k)) * dia;
          // Another bar while the clear distance exceeds 2 cm or the diameter.
          if (Round_Value(s - 0.02, 3) > 0.0 || Round_Value(s - dia, 3) > 0.0) continue;
          break;
        }
      }
    }
    // Applies when the group's diameter already lies above dia_max, so no combination was tried.
    // The group then gets the minimum of two bars per line at its old diameter.
    if (!done && n == 0.0 && lines > 0) n = 2.0 * lines;
  } else if (section_kind == kQuerschnittKreis || section_kind == kQuerschnittKreisring) {
    // Diameter limits and bundles play no part here; a previous bundle is reset to single bars.
    d = own;
    k = 1;
    const double dia = kStabDurchmesser[d];
    // Counts up from the present bars and does not remove surplus ones. With 6 Ø12 and 10 cm²
    // required, 8 bars give 9.05 and 9 give 10.18 cm², so 9 are stored. This terminates just
    // because the requirement is finite and the bar area positive.
    for (n = std::max(g->bar_count, 0); !Bewahl_Reaches(Bundle_Rebar_Area(n, 1, dia), c); n += 1.0) {}
  } else {
    n = std::clamp(g->count, 0, kMostGroupPositions);
    bool done = false;
    // Four positions starting at Ø12 for 7 cm²: Ø12 gives 4.52, Ø14 6.16 and Ø16 8.04 cm². If
    // dia_max were Ø14 and bundles allowed, the second pass would begin again at Ø12 and take
    // pairs with 9.05 cm².
    for (int kk = 1; kk <= bundles && !done; ++kk) {
      const int from = std::max(kk == 1 ? d : own, dia_min);
      for (int dd = from; dd <= dia_max; ++dd) {
        d = dd, k = kk;
        if (Bewahl_Reaches(Bundle_Rebar_Area(n, k, kStabDurchmesser[dd]), c)) {
          done = true;
          break;
        }
      }
    }
  }
  // In direct entry the result stays 0, because the area is taken over as it is and cannot fall
  // short.
  int result = 0;
  if (!g->direct_entry) {
    g->selected_area = Bundle_Rebar_Area(n, k, kStabDurchmesser[d]);
    result = Round_Value(g->selected_area - c, 6) < 0.0 ? 1 : 0;
  } else {
    g->selected_area = c;
  }
  // Written in direct entry too, so the group holds fitting bars if the user switches back to
  // bars.
  g->diameter_index = d;
  g->bar_count = static_cast<int>(std::lround(n));
  g->bundle = k;
  return result;
}

// Fits each group to result[0] and mirrors the outcome into the page arrays. A failure in one
// group does not stop the others; it just sets the return value.
int Fit_All_Group_Bars() {
  Choice_Page& page = Bewahl().choice;
  int result = 0;
  size_t i = 0;
  for (AbschnittData* d : Bewahl_Sections()) {
    for (int j = 0; j < Bewahl_Groups(d); ++j, ++i) {
      Bewehrungsgruppe& g = d->querschnitt.groups[j];
      if (Fit_Group_Bars(d->querschnitt.kind, &g, g.result[0])) result = 1;
      // The arrays may be empty, for instance after Release_Choice_Page; the groups are then
      // fitted without a page to update.
      if (i < page.wk_count.size()) {
        page.wk_count[i] = g.bar_count;
        page.wk_bundle_idx[i] = g.bundle < 1 ? 0 : g.bundle - 1;
        page.wk_as_gew[i] = g.selected_area * 1e4;
      }
    }
  }
  return result;
}

Choice_Page& Current_Choice_Page() { return Bewahl().choice; }

void Init_Choice_Page(int) { Load_Choice_Page_Data(); }

// Rebuilds the arrays from the groups and also changes the groups themselves: bar counts, chosen
// areas and stale results. Call it again when sections or groups are added or removed, since the
// arrays are matched by position alone.
void Load_Choice_Page_Data() {
  Choice_Page& page = Bewahl().choice;
  const std::vector<AbschnittData*> sections = Bewahl_Sections();
  size_t total = 0;
  for (const AbschnittData* d : sections) total += static_cast<size_t>(Bewahl_Groups(d));
  page.wk_konst.assign(total, 0);
  page.wk_count.assign(total, 0.0);
  page.wk_bundle_idx.assign(total, 0);
  page.wk_as_gew.assign(total, 0.0);
  size_t i = 0;
  bool bundled = false;
  for (AbschnittData* d : sections) {
    AbschnittQuerschnitt& q = d->querschnitt;
    for (int j = 0; j < Bewahl_Groups(d); ++j, ++i) {
      Bewehrungsgruppe& g = q.groups[j];
      page.wk_konst[i] = g.variable ? 0 : 1;
      // Outside line groups and layout 1 there is one bar, or one bundle, per position, so the
      // count follows the positions.
      if (g.kind != 1 && q.layout != 1) g.bar_count = g.count;
      page.wk_count[i] = g.bar_count;
      const int b = std::max(g.bundle, 1);
      bundled = bundled || b > 1;
      page.wk_bundle_idx[i] = b - 1;
      // A directly entered area is kept; otherwise it is recomputed so that it agrees with the
      // bars just loaded.
      if (!g.direct_entry) g.selected_area = Bundle_Rebar_Area(std::round(page.wk_count[i]), b, Durchmesser_Of(g.diameter_index));
      page.wk_as_gew[i] = g.selected_area * 1e4;
      // Outdated results are reset before the page can offer result[0] as a proposal.
      if (Calc_Results_Stale()) Reset_Bewehrungsgruppe_Ergebnisse(&g);
    }
  }
  // Without this flag Draw_Choice_Page would zero the bundle indices and Store_Choice_Page_Data
  // would write single bars. Load_Settings_Page overwrites the flag, so the settings have to be
  // loaded before the choice page.
  if (bundled) Bewahl().settings.copy.bundles = 1;
}

// Diameter and direct-entry switch are missing here because their fields edit the group directly.
// Whether bundles count is decided by the settings page's working copy, even if it has not been
// accepted yet.
int Store_Choice_Page_Data() {
  Choice_Page& page = Bewahl().choice;
  const int bundles = Bewahl().settings.copy.bundles;
  int exceeded = 0;
  size_t i = 0;
  for (AbschnittData* d : Bewahl_Sections()) {
    double sum = 0.0;
    for (int j = 0; j < Bewahl_Groups(d); ++j, ++i) {
      // Leaves groups without an array entry unchanged and out of the sum.
      if (i >= page.wk_count.size()) break;
      Bewehrungsgruppe& g = d->querschnitt.groups[j];
      g.variable = page.wk_konst[i] ? 0 : 1;
      g.bar_count = static_cast<int>(std::lround(page.wk_count[i]));
      // The page holds the bundle size minus one: index 2 is stored as 3, and as 1 when bundles
      // are not allowed.
      g.bundle = bundles ? std::min(page.wk_bundle_idx[i] + 1, 3) : 1;
      g.selected_area = page.wk_as_gew[i] * 0.0001;
      sum += g.selected_area;
    }
    if (Round_Value(sum - d->zustand.as_maxmue, 6) > 0.0) exceeded = 1;
  }
  return exceeded;
}

// Writes the page back first, then adds up the stored areas again, because the messages need the
// sum and the limit of each section and not just the flag from Store_Choice_Page_Data.
int Check_Choice_Page(int) {
  const int list = Open_Message_List();
  if (list >= 0) Set_Message_List_Title(list, "Zulässiger Bewhrungsgrad überschritten!");
  Tool_Message_On_Channel(2, "^bIn folgenden Abschnitten übersteigt die gewählte Bewehrung den zulässigen Bewehrungsgrad:");
  Tool_Message_On_Channel(2, "^2");
  Store_Choice_Page_Data();
  int exceeded = 0;
  for (Abschnitt* a = First_Abschnitt(); a; a = a->next) {
    const AbschnittData* d = Get_Abschnitt_Data(a);
    if (!d) continue;
    double sum = 0.0;
    for (int j = 0; j < Bewahl_Groups(d); ++j) sum += d->querschnitt.groups[j].selected_area;
    const double max = d->zustand.as_maxmue;
    if (Round_Value(sum - max, 6) <= 0.0) continue;
    exceeded = 1;
    // Both ratios refer to the smaller end area, as in Update_Max_Reinforcement. With 35 cm²
    // chosen, 30 cm² allowed and 0.30 m² the message shows 1.17 % > 1.00 %. For a vanishing area
    // the ratios are left out to avoid dividing by zero.
    const double area = std::min(Get_Abschnitt_Flaeche_At(d, 0.0), Get_Abschnitt_Flaeche_At(d, 1.0));
    if (area > 1e-8)
      Tool_Message_On_Channel(2, "Abschnitt %d: \262As,gew = %.2f cm² > %.2f cm² = As,max (\313,gew = %.2f %% > %.2f %% = \313,max)",
                              a->number, sum * 1e4, max * 1e4, sum / area * 100.0, max / area * 100.0);
    else
      Tool_Message_On_Channel(2, "Abschnitt %d: \262As,gew = %.2f cm² > %.2f cm² = As,max", a->number, sum * 1e4,
                              max * 1e4);
  }
  if (exceeded && list >= 0) Show_Message_List_At(list, 4);
  // The list is closed on both outcomes but shown just when a section exceeds its limit.
  if (list >= 0) Close_Message_List(list);
  return exceeded;
}

namespace {

constexpr int kBewahlFont = 0x1000;

// A group of the page under its coloured title bar.
void Bewahl_Titel(int area, int y, const char* text) {
  View_Area_Add_Frame(area, 5, y - 15, 520, y + 5, Nearest_RGB_Color(190, 210, 235));
  Form_Set_Font(kBewahlFont | kVaBold);
  Form_Label(10, y, text, nullptr);
  // Callers rely on the normal font being restored for the labels below the title.
  Form_Set_Font(kBewahlFont);
}

// Takes effect on the sections' maximum areas at once, while the ratio itself reaches the settings
// when the page is accepted or applied.
void Bewahl_Rho_Geaendert(double* percent) {
  if (percent) Update_Max_Reinforcement(*percent);
}
// The two callbacks ignore their argument and compare the indices in the working copy. The limit
// just edited wins and the other one moves.
void Bewahl_Dia_Min_Geaendert(int32_t) { Clamp_Max_Diameter(); }
void Bewahl_Dia_Max_Geaendert(int32_t) { Clamp_Min_Diameter(); }

// The ten bar diameters in mm, three characters each.
const char* Bewahl_Durchmesser_Texte() {
  // The 10 rows of 4 bytes match the 4 and 10 passed to Form_List_Field; change them together. The
  // buffer is static because the pointer is returned, and each call rewrites it with the same
  // texts.
  static char texts[10][4];
  for (int i = 0; i < 10; ++i) std::snprintf(texts[i], sizeof texts[i], "%2.0f", kStabDurchmesser[i] * 1000.0);
  return texts[0];
}

}  // namespace

// Runs on each repaint: it consumes the button press left by an earlier draw, recomputes the areas
// from the bars and then passes the fields the addresses of the values they edit. Hint and
// adaptation also run when there is no form area.
int Draw_Choice_Page(int) {
  Choice_Page& page = Bewahl().choice;
  Bewahl_Mode_Hint(page.hint_shown);
  // The press is cleared and the bars are fitted before anything is drawn, so the new counts
  // appear in this same pass.
  if (page.adapt_pressed) {
    page.adapt_pressed = 0;
    Fit_All_Group_Bars();
  }
  const int area = Form_Get_Area();
  if (area < 0) return 0;
  const IterationSettings& st = Bewahl().settings.copy;
  // The upper limit is kept at or above the lower one because std::clamp on the diameter index
  // below requires ordered bounds.
  const int dia_min = std::clamp(st.dia_min, 0, 9), dia_max = std::clamp(st.dia_max, dia_min, 9);
  const char* dia_texts = Bewahl_Durchmesser_Texte();
  static const char kBuendel[3][2] = {"1", "2", "3"};
  page.bundle_active = st.bundles ? 1 : 0;
  Form_Set_Font(kBewahlFont);
  const int xs[9] = {10, 150, 195, 240, 290, 340, 380, 450, 470};
  int y = 25;
  size_t i = 0;
  double proposals = 0.0;
  const std::vector<AbschnittData*> sections = Bewahl_Sections();
  // Sized before the loop, since growing them inside it could move elements whose addresses were
  // already passed to fields.
  page.direct_active.assign(page.wk_count.size(), 1);
  page.entry_active.assign(page.wk_count.size(), 1);
  int number = 0;
  for (AbschnittData* d : sections) {
    ++number;
    char text[40];
    std::snprintf(text, sizeof text, "Abschnitt %d", number);
    Bewahl_Titel(area, y, text);
    y += 22;
    Form_Label(xs[0], y, "Bewehrungsgruppe", nullptr);
    Form_Label(xs[1], y, "Konst.", nullptr);
    Form_Label(xs[2], y, "Anz.", nullptr);
    Form_Label(xs[3], y, "\214", nullptr);
    Form_Label(xs[4], y, "Bündel", nullptr);
    int w = Form_Symbol_Index(xs[6], y, "A", "s,gew", nullptr);
    Form_Label(xs[6] + w + 4, y, "[cm²]", nullptr);
    w = Form_Symbol_Index(xs[8] + 40, y, "A", "s,nxt", nullptr);
    Form_Label(xs[8] + 44 + w, y, "[cm²]", nullptr);
    y += 22;
    double sum = 0.0, sum_next = 0.0;
    const int n = Bewahl_Groups(d);
    for (int j = 0; j < n && i < page.wk_count.size(); ++j, ++i) {
      Bewehrungsgruppe& g = d->querschnitt.groups[j];
      // Drawing changes the group itself here: a diameter outside the working copy's range is
      // moved to the nearest limit, and the area below follows it.
      g.diameter_index = std::clamp(g.diameter_index, dia_min, dia_max);
      if (!st.bundles) page.wk_bundle_idx[i] = 0;
      // In direct entry the area is typed; otherwise it follows the bars.
      if (!g.direct_entry)
        page.wk_as_gew[i] = Bundle_Rebar_Area(std::round(page.wk_count[i]), page.wk_bundle_idx[i] + 1,
                                              kStabDurchmesser[g.diameter_index]) * 1e4;
      page.direct_active[i] = g.direct_entry ? 0 : 1;
      page.entry_active[i] = g.direct_entry ? 1 : -1;
      Form_Label(xs[0], y, g.name, nullptr);
      Form_Choice(xs[1] + 12, y, "", &page.wk_konst[i], nullptr);
      char label[24];
      Form_Number_Field_1(xs[2], y, &page.wk_count[i], 3, 0, &page.direct_active[i]);
      std::snprintf(label, sizeof label, "Anzahl %zu", i + 1);
      View_Area_Set_Label(area, label);
      Form_List_Field(xs[3], y, dia_texts, nullptr, 4, 10, &g.diameter_index, &page.direct_active[i]);
      std::snprintf(label, sizeof label, "Durchmesser %zu", i + 1);
      View_Area_Set_Label(area, label);
      Form_List_Field(xs[4], y, kBuendel[0], nullptr, 2, 3, &page.wk_bundle_idx[i],
                      page.bundle_active && !g.direct_entry ? nullptr : &page.bundle_active);
      Form_Check_Button(area, xs[5], y - 10, &g.direct_entry, "switch_off.bmp", "switch_on.bmp",
                        "switch_off_inaktive.bmp", "switch_on_inaktive.bmp", nullptr);
      Form_Hint(g.direct_entry ? "gewählte Bewehrung mit\nDurchmesser und Anzahl bestimmen"
                               : "auf gewählte Bewehrung\ndirekt vorgeben umschalten",
                0, 0);
      View_Area_Add_Number_Field(area, xs[6], y, &page.wk_as_gew[i], "%6.2f", kBewahlFont, BLACK_CI,
                                 &page.entry_active[i]);
      std::snprintf(label, sizeof label, "As,gew %zu", i + 1);
      View_Area_Set_Label(area, label);
      const double next = g.result[0];
      if (next >= 0.0) {
        // Compared in cm² with two decimals, as displayed, so the sign matches the numbers beside
        // it. 8 Ø16 give 16.08 against a proposal of 20.00, a difference of -3.92, and a red "<"
        // appears.
        const double diff = Round_Value(page.wk_as_gew[i] - next * 1e4, 2);
        if (diff < 0.0) {
          Form_Set_Text_Colour(RED_CI);
          Form_Label(xs[7], y, "<", nullptr);
          Form_Set_Text_Colour(BLACK_CI);
        } else {
          Form_Label(xs[7], y, diff > 0.0 ? ">" : "=", nullptr);
        }
        Form_Label_Printf(xs[8], y, "%6.2f", next * 1e4);
        sum_next += next;
      } else {
        // Values below -1 show a dash, those from -1 up to 0 question marks; Bewahl_Cell uses the
        // same limits.
        Form_Label(xs[8], y, next < -1.0 ? "   -    " : "  ???   ", nullptr);
      }
      sum += page.wk_as_gew[i] * 1e-4;
      y += 22;
    }
    if (n > 1) {
      View_Area_Add_Line(area, xs[6], y - 14, xs[8] + 60, y - 14, BLACK_CI);
      Form_Label(xs[5], y, "\262", nullptr);
      // The sum was gathered in m² to match as_maxmue, with the same rounding as in the store
      // function, so the red colour and the exceeded flag agree.
      if (Round_Value(sum - d->zustand.as_maxmue, 6) > 0.0) Form_Set_Text_Colour(RED_CI);
      Form_Label_Printf(xs[6], y, "%6.2f", sum * 1e4);
      Form_Set_Text_Colour(BLACK_CI);
      if (sum_next > 0.0) Form_Label_Printf(xs[8], y, "%6.2f", sum_next * 1e4);
      y += 22;
    }
    proposals += sum_next;
    y += 10;
  }
  // Markers were not added to the sums, so the button is enabled just when a real proposal above
  // zero exists.
  page.adapt_active = proposals > 0.0 ? 1 : 0;
  Text_Button(area, xs[0], y, 200, 0, 0, "Gewählte Bewehrung anpassen", 1, &page.adapt_pressed, page.adapt_active);
  View_Area_Set_Label(area, "Gewählte Bewehrung anpassen");
  Form_Hint("Bewehrung entsprechend \naktuellem Bewehrungsvorschlag wählen", 0, 0);
  return 0;
}

void Release_Choice_Page() {
  // The hint flag survives the release so that reopening the page does not repeat a hint whose
  // condition still holds.
  const bool shown = Bewahl().choice.hint_shown;
  Bewahl().choice = Choice_Page{};
  Bewahl().choice.hint_shown = shown;
}

int Same_Cal_As(const AbschnittData* a, const AbschnittData* b) {
  // Equal group counts are required first, so that the same index is valid in both sections.
  if (!b || Bewahl_Groups(a) != Bewahl_Groups(b)) return 0;
  return Bewahl_All(a, [&](int i) { return a->querschnitt.groups[i].area - b->querschnitt.groups[i].area; });
}
int Start_Equals_Chosen(const AbschnittData* a) {
  return Bewahl_All(a, [&](int i) {
    return a->querschnitt.groups[i].second_area - a->querschnitt.groups[i].selected_area;
  });
}
int Cal_Equals_Chosen(const AbschnittData* a) {
  return Bewahl_All(a, [&](int i) { return a->querschnitt.groups[i].area - a->querschnitt.groups[i].selected_area; });
}
int Cal_Equals_Chosen_Wrap(const AbschnittData* a) { return Cal_Equals_Chosen(a); }

// --- Settings page ----------------------------------------------------------

Settings_Page& Current_Settings_Page() { return Bewahl().settings; }

// Converts to page units: 0.0005 m² becomes 5 cm² and a ratio of 0.04 becomes 4 percent. The step
// limit is copied to a double because the number field edits a double. Bewahl_Take_Settings must
// undo each factor, so a newly scaled setting belongs in both functions.
void Load_Settings_Page() {
  Settings_Page& p = Bewahl().settings;
  p.copy = *Current_Iteration_Settings();
  p.copy.bound_abs_min *= 10000.0;
  p.copy.bound_abs_max *= 10000.0;
  p.copy.bound_rel_min *= 100.0;
  p.copy.bound_rel_max *= 100.0;
  p.copy.rho_max *= 100.0;
  p.max_steps = p.copy.max_steps;
}

int Init_Settings_Page(int) {
  Settings_Page& p = Bewahl().settings;
  Load_Settings_Page();
  // program_option has to be set before this call; without it the flag is 0.
  p.option_flag = p.program_option ? *p.program_option : 0;
  return p.option_flag;
}

namespace {

void Bewahl_Take_Settings() {
  const Settings_Page& p = Bewahl().settings;
  IterationSettings& s = *Current_Iteration_Settings();
  // Copies the whole block first and then rescales the converted fields. The step limit comes from
  // the page's own double, since the integer in the copy is not edited.
  s = p.copy;
  s.bound_abs_min *= 0.0001;
  s.bound_abs_max *= 0.0001;
  s.bound_rel_min *= 0.01;
  s.bound_rel_max *= 0.01;
  s.rho_max *= 0.01;
  s.max_steps = static_cast<int>(std::lround(p.max_steps));
}

}  // namespace

int Accept_Settings_Page() {
  Bewahl_Take_Settings();
  const Settings_Page& p = Bewahl().settings;
  if (p.program_option) *p.program_option = p.option_flag;
  return 0;
}

int Apply_Settings_Page() {
  Bewahl_Take_Settings();
  // The settings are written first; the choice page is then stored with the same working copy's
  // bundle permission.
  return Store_Choice_Page_Data();
}

int Draw_Settings_Page(int) {
  Settings_Page& p = Bewahl().settings;
  Bewahl_Mode_Hint(p.hint_shown);
  const int area = Form_Get_Area();
  if (area < 0) return 0;
  IterationSettings& c = p.copy;
  // Only verification is possible: the iterative choice is greyed.
  p.iterate_active = Bewahl_Only_Verification() ? 0 : 1;
  // Derived anew on each draw, so choosing the iterative mode opens these fields with the next
  // repaint.
  p.steps_active = c.calc_mode == 1 ? 1 : 0;
  Form_Set_Font(kBewahlFont);
  int y = 25;
  Bewahl_Titel(area, y, "Berechnungsmodus");
  Form_Radio_Button(20, y + 25, "Nachweis der gewählten Bewehrung", 0, &c.calc_mode, nullptr);
  Form_Radio_Button(20, y + 45, "Iterative Ermittlung eines Bewehrungsvorschlages", 1, &c.calc_mode, &p.iterate_active);
  // The label's return value serves as its width, which places the number field behind the text.
  const int x = 40 + Form_Label(40, y + 70, "Maximale Anzahl an Erhöhungsschritten", &p.steps_active) + 10;
  Form_Number_Field_1(x, y + 70, &p.max_steps, 2, 0, &p.steps_active);
  View_Area_Set_Label(area, "Maximale Anzahl an Erhöhungsschritten");
  Form_Choice(40, y + 92, "gewählte Bewehrung automatisch anpassen", &c.auto_adapt, &p.steps_active);
  y += 135;
  Bewahl_Titel(area, y, "Maximaler Bewehrungsgrad");
  const int w = Form_Symbol_Index(20, y + 25, "max ╦", "l", nullptr);
  Form_Number_Field_1(30 + w, y + 25, &c.rho_max, 6, 2, nullptr);
  View_Area_Set_Label(area, "Maximaler Bewehrungsgrad");
  // Label and callback calls name no item, so they have to follow directly after the field they
  // belong to.
  View_Area_Set_Item_Callback(area, Bewahl_Rho_Geaendert);
  Form_Label(30 + w + 70, y + 25, "%", nullptr);
  y += 65;
  Bewahl_Titel(area, y, "Vorgaben für die Bewehrungswahl");
  Form_Choice(20, y + 25, "Bewehrungsbündel zugelassen", &c.bundles, nullptr);
  const char* texts = Bewahl_Durchmesser_Texte();
  Form_Label(20, y + 50, "Minimaler Stabdurchmesser", nullptr);
  Form_List_Field(220, y + 50, texts, nullptr, 4, 10, &c.dia_min, nullptr);
  View_Area_Set_Label(area, "Minimaler Stabdurchmesser");
  View_Area_Set_Item_Callback(area, Bewahl_Dia_Min_Geaendert);
  Form_Label(20, y + 75, "Maximaler Stabdurchmesser", nullptr);
  Form_List_Field(220, y + 75, texts, nullptr, 4, 10, &c.dia_max, nullptr);
  View_Area_Set_Label(area, "Maximaler Stabdurchmesser");
  View_Area_Set_Item_Callback(area, Bewahl_Dia_Max_Geaendert);
  return 0;
}

void Clamp_Max_Diameter() {
  IterationSettings& c = Bewahl().settings.copy;
  c.dia_max = std::max(c.dia_max, c.dia_min);
}

void Clamp_Min_Diameter() {
  IterationSettings& c = Bewahl().settings.copy;
  c.dia_min = std::min(c.dia_min, c.dia_max);
}

// For 4 percent and end areas of 0.30 and 0.25 m² the maximum becomes 0.04 · 0.25 = 0.01 m², or
// 100 cm². Earlier maxima are overwritten.
void Update_Max_Reinforcement(double ratio_percent) {
  for (AbschnittData* d : Bewahl_Sections())
    d->zustand.as_maxmue =
        ratio_percent * 0.01 * std::min(Get_Abschnitt_Flaeche_At(d, 0.0), Get_Abschnitt_Flaeche_At(d, 1.0));
}

// --- Required-reinforcement page ---------------------------------------------

namespace {

// Formats an area of 0.0012 m² as 12.00 in cm² and turns negative markers into text, so callers
// can pass results unchecked.
std::string Bewahl_Cell(double value) {
  if (value < -1.0) return "   -    ";
  if (value < 0.0) return "  ???   ";
  char text[32];
  std::snprintf(text, sizeof text, "%6.2f", value * 1e4);
  return text;
}

}  // namespace

std::vector<std::string> Required_Page_Rows() {
  std::vector<std::string> rows;
  char text[160];
  for (Abschnitt* a = First_Abschnitt(); a; a = a->next) {
    const AbschnittData* d = Get_Abschnitt_Data(a);
    if (!d) continue;
    std::snprintf(text, sizeof text, "Abschnitt %d", a->number);
    rows.push_back(text);
    double sum_cal = 0.0, sum_increase = 0.0;
    for (int j = 0; j < Bewahl_Groups(d); ++j) {
      const Bewehrungsgruppe& g = d->querschnitt.groups[j];
      const double* r = g.result;
      std::string row = g.name;
      for (double v : {g.area, r[4], r[5], r[6], r[7]}) row += " " + Bewahl_Cell(v);
      if (Round_Value(r[3], 6) >= 0.0) {
        // The increase is what r[3] demands beyond g.area: 15 against 10 cm² gives 5.00, and 15
        // against 18 gives 0.00 instead of a negative number. A negative r[3] leaves the column
        // blank.
        const double increase = std::max(0.0, r[3] - g.area);
        row += " " + Bewahl_Cell(increase);
        sum_increase += increase;
      } else {
        row += "         ";
      }
      row += " " + Bewahl_Cell(r[0]);
      rows.push_back(row);
      // Only positive areas are added, because a marker such as -2 would otherwise falsify the
      // sum.
      if (g.area > 0.0) sum_cal += g.area;
    }
    std::string sum = "\262";
    sum += sum_cal > 0.0 ? " " + Bewahl_Cell(sum_cal) : "";
    if (sum_increase > 0.0) sum += " " + Bewahl_Cell(sum_increase);
    rows.push_back(sum);
  }
  return rows;
}

int Draw_Required_Page(int) {
  const int area = Form_Get_Area();
  if (area < 0) return 0;
  Form_Set_Font(kBewahlFont);
  int y = 25;
  for (const std::string& row : Required_Page_Rows()) {
    // Headlines are recognised by their text alone, so this prefix must stay in step with the
    // format in Required_Page_Rows.
    if (row.rfind("Abschnitt ", 0) == 0) {
      // The section's headline over the column titles.
      Bewahl_Titel(area, y, row.c_str());
      y += 22;
      Form_Label(10, y, "Bewehrungsgruppe", nullptr);
      int x = 150;
      x += Form_Symbol_Index(x, y, "A", "s,cal", nullptr) + 12;
      x += Form_Label_Value_Unit(x, y, "A", "s,b", "I", nullptr) + 12;
      x += Form_Symbol_Index(x, y, "\243A", "s", nullptr) + 12;
      x += Form_Label_Value_Unit(x, y, "A", "s,b", "II", nullptr) + 12;
      x += Form_Symbol_Index(x, y, "A", "s,k", nullptr) + 12;
      x += Form_Symbol_Index(x, y, "\243A", "s,erf", nullptr) + 12;
      Form_Symbol_Index(x, y, "A", "s,nxt", nullptr);
      y += 20;
      continue;
    }
    Form_Label(10, y, row.c_str(), nullptr);
    y += 18;
  }
  return 0;
}
