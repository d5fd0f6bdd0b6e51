// The six bridge schemes of the assistant: one page and one generator
// family, told by the scheme.
#include <algorithm>
#include <cmath>
#include <string>

#include "einwedit/einwset.h"
#include "einwedit/lastschema.h"
#include "platform/canvas.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"

using namespace lastschema_internal;

namespace {

// Indexed by Bruecke_Switch, like kBrueckeStart below, so a new switch needs an entry at the same
// position in the enum and in both tables.
const char* const kBrueckeSwitchLabels[kBrSwitches] = {"Eigengewicht G1",
                                                        "Eigengewicht G2",
                                                        "Eigengewicht G3",
                                                        "hor. Erddruck aus Bodeneigengewicht",
                                                        "Vorspannung mit sofortigem Verbund",
                                                        "Vorspannung mit nachträgl. Verbund",
                                                        "Vorspannung ohne Verbund",
                                                        "externe Vorspannung",
                                                        "wahrscheinliche Stützensenkung",
                                                        "mögliche Stützensenkung",
                                                        "Lagerwechsel",
                                                        "Temperatur",
                                                        "Windlasten",
                                                        "Gehwegflächenlasten"};
// Start values of the switches: G1, G2, subsequent bond, probable settlement, temperature and
// footway loads begin switched on. Bruecke_State applies them only to switches the scheme offers.
const int32_t kBrueckeStart[kBrSwitches] = {1, 1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 1};

bool Bruecke_EC1(int s) { return s == kStrasseEC1 || s == kEisenbahnEC1 || s == kGehwegEC1; }
bool Bruecke_Rail(int s) { return s == kEisenbahnEC1 || s == kEisenbahnDIN1072; }
bool Bruecke_Foot(int s) { return s == kGehwegEC1 || s == kGehwegDIN1072; }

// Tells whether scheme s shows switch sw. The EC1 schemes show all of them; the DIN 1072 schemes
// leave out earth pressure, unbonded and external prestress, and among them only the footway
// bridge has the footway switch.
bool Bruecke_Offers(int s, int sw) {
  if (Bruecke_EC1(s)) return true;
  switch (sw) {
    case kBrEarth:
    case kBrNoBond:
    case kBrExternal:
      return false;
    case kBrFootway:
      return s == kGehwegDIN1072;
    default:
      return true;
  }
}

// The inputs of all six schemes side by side, so that switching between schemes keeps what was
// entered in each. Every position count starts at 20, also for lanes beyond the two initially
// shown, so a lane added later already has a usable value.
struct Bruecke_State {
  Bruecke_Inputs inputs[kBrueckeSchemes];
  Bruecke_State() {
    for (int s = 0; s < kBrueckeSchemes; ++s) {
      for (int k = 0; k < 3; ++k)
        for (double& p : inputs[s].positions[k]) p = 20;
      // A switch the scheme doesn't offer starts at 0. The user has no check box to turn it off,
      // and the generator reads the switches without asking Bruecke_Offers.
      for (int sw = 0; sw < kBrSwitches; ++sw) inputs[s].switches[sw] = Bruecke_Offers(s, sw) ? kBrueckeStart[sw] : 0;
    }
  }
};
Bruecke_State g_bruecke;
// The initialiser registers a reset that assigns a fresh state in place. The addresses of the
// inputs therefore stay the same, and pointers handed to page fields or returned by
// Bruecke_Inputs_Of keep pointing at the live values.
const int kBrueckeRegistered = Register_State_Reset([] { g_bruecke = Bruecke_State{}; });

// Activity flags whose addresses are passed to the page items. The first stays 1 for items that
// are always enabled; the second follows the bond switches and belongs to the prestress count.
int32_t g_bruecke_on = 1;
int32_t g_bruecke_bond = 1;

// Number of lane rows on the page: rounded to the nearest whole number and held to 0..9, because
// each row of positions has nine entries. 2.4 gives 2, 2.5 gives 3, 12 gives 9. The overload
// further down with the same name generates the lane folders instead.
int Bruecke_Lanes(double lanes) { return std::clamp(static_cast<int>(std::lround(lanes)), 0, 9); }

bool Bruecke_Bond(const Bruecke_Inputs& in) {
  return in.switches[kBrImmediateBond] || in.switches[kBrSubsequentBond];
}

// Puts a label at x = 10 and a number field at x on the same line. The field receives the address
// of the value, so callers pass members of g_bruecke rather than locals.
void Bruecke_Field(int area, int y, const char* label, double* value, int x = 140, const char* format = "%2.0f",
                   int32_t* activity = &g_bruecke_on) {
  View_Area_Add_Text(area, 10, y, label, 4096, BLACK_CI, 0);
  View_Area_Add_Number_Field(area, x, y, value, format, 4096, BLACK_CI, activity);
}

// Lays out the page from top to bottom with a running y, since the number of rows depends on the
// scheme, the lanes and the bond switches. It also records in built_lanes and built_bond what the
// layout was built for; Bruecke_Page compares against these to decide on a rebuild.
void Bruecke_Items(int s, int area) {
  Bruecke_Inputs& in = g_bruecke.inputs[s];
  View_Area_Add_Text(area, 10, 25, "Basiskennwerte der Brücke", 0x11000, BLACK_CI, 0);
  Bruecke_Field(area, 46, "Anzahl Hauptträger", &in.girders);
  Bruecke_Field(area, 64, "Anzahl Lagerachsen", &in.axes);
  Bruecke_Field(area, 82, "Anzahl Felder", &in.spans);
  int y = 100;
  const bool lanes = !Bruecke_Foot(s);
  if (lanes) {
    Bruecke_Field(area, 100, Bruecke_Rail(s) ? "Anzahl Gleise" : "Anzahl Spuren", &in.lanes);
    // Caps the input itself, not just the row count, so the field shows 9 after a larger entry.
    if (in.lanes > 9) in.lanes = 9;
    in.built_lanes = Bruecke_Lanes(in.lanes);
    // One row format per block of position fields, where block r edits positions[r]. The loop
    // below stops at the first null, so the blocks in use must come first.
    const char* rows[3] = {nullptr, nullptr, nullptr};
    if (s == kStrasseEC1) {
      rows[0] = "Anzahl Tandem-Stellungen in Spur %d";
      rows[1] = "Anzahl LM3-Stellungen in Spur %d";
    } else if (s == kStrasseDIN1072) {
      rows[0] = "Anzahl SLW-Stellungen in Spur %d";
    } else {
      rows[0] = "Anzahl UIC71-Stellungen in Spur %d";
      rows[1] = "Anzahl SW/0-Stellungen in Spur %d";
      rows[2] = "Anzahl SW/2-Stellungen in Spur %d";
    }
    y = 122;
    for (int r = 0; r < 3 && rows[r]; ++r) {
      // The row loop has already stepped 18 past the last row, so 10 more makes a distance of 28
      // between blocks. For the EC1 road bridge with two lanes the blocks start at 122 and 168,
      // and the heading after them lands at 214.
      if (r > 0) y += 28 - 18;
      for (int k = 0; k < in.built_lanes; ++k, y += 18)
        Bruecke_Field(area, y, Vuk_Format(rows[r], k + 1).c_str(), &in.positions[r][k], 235, "%3.0f");
    }
    y += 28 - 18;
  } else {
    y = 142 - 28;
  }
  // Without lane rows, on a footway bridge or with zero lanes, the heading sits at a fixed 142.
  y = lanes && in.built_lanes > 0 ? y : 142;
  View_Area_Add_Text(area, 10, y, "Folgende Lastarten werden berücksichtigt", 0x11000, BLACK_CI, 0);
  y += 21;
  for (int sw = 0; sw < kBrSwitches; ++sw) {
    // Skipped switches don't advance y, so the list has no gaps.
    if (!Bruecke_Offers(s, sw)) continue;
    View_Area_Add_Check_Box(area, 30, y, kBrueckeSwitchLabels[sw], 4096, BLACK_CI, &in.switches[sw], &g_bruecke_on);
    y += 18;
  }
  // Must be set on each build: Bruecke_Page relies on it, and the flag shared by all schemes has
  // to match the scheme now shown.
  in.built_bond = Bruecke_Bond(in) ? 1 : 0;
  g_bruecke_bond = in.built_bond;
  y += 10;
  if (in.built_bond) {
    Bruecke_Field(area, y, "Anzahl Vorspannungslastfälle", &in.prestress, 199, "%2.0f", &g_bruecke_bond);
    y += 18;
  }
  if (Bruecke_EC1(s)) {
    Bruecke_Field(area, y, "Anzahl Erdbebenlastfälle", &in.earthquake, 199);
    y += 18;
  }
  Bruecke_Field(area, y, "Anzahl Sonderlastfälle", &in.special, 199);
}

// Builds the page, or in mode 0 rebuilds it only when an input that changes the layout has
// changed. Going from 2 lanes to 3 adds rows and rebuilds; 2 to 2.4 still rounds to 2 and returns
// early.
void Bruecke_Page(int s, int area, int mode) {
  (void)kBrueckeRegistered;
  Bruecke_Inputs& in = g_bruecke.inputs[s];
  if (mode == 0) {
    // Footway bridges have no lane field and never update built_lanes, so the comparison is left
    // out for them.
    const bool same_lanes = Bruecke_Foot(s) || Bruecke_Lanes(in.lanes) == in.built_lanes;
    if (same_lanes && (Bruecke_Bond(in) ? 1 : 0) == in.built_bond) return;
    View_Area_Clear(area);
  }
  Bruecke_Items(s, area);
  if (mode == 0) View_Area_Refresh(area);
}

// --- Generators -------------------------------------------------------------------------

void Bruecke_Series(Gen& g, Einwirk_Model_Einwirkung* a, Einwirk_Model_Ordner* f, double count, const char* format,
                    int kind = 1) {
  // Numbers the load cases from 1 through the single %d in the format. Following Series, a count
  // of 2.5 makes three and a count of 0 or less makes none.
  for (int k = 1; k <= Series(count); ++k) Load_Case(g, a, f, Vuk_Format(format, k).c_str(), kind, 1);
}

// Builds one folder per track with a subfolder for each load model that has positions. For track 2
// and SW/0, t is 1: the count comes from positions[1][1], the folder gets subtype 23 and its first
// load case is "Gleis 2: SW/0 (1)".
void Bruecke_Tracks(Gen& g, Einwirk_Model_Einwirkung* a, const Bruecke_Inputs& in) {
  const char* folders[3] = {"UIC71-Laststellungen Gleis %d", "SW/0-Laststellungen Gleis %d",
                            "SW/2-Laststellungen Gleis %d"};
  const char* cases[3] = {"Gleis %d: UIC71 (%d)", "Gleis %d: SW/0 (%d)", "Gleis %d: SW/2 (%d)"};
  // The limit of 9 keeps k - 1 inside the nine entries of positions, even if the lane count was
  // set without passing through the page.
  for (int k = 1; k <= std::min(Series(in.lanes), 9); ++k) {
    Einwirk_Model_Ordner* track = Folder(g, a, nullptr, Vuk_Format("Gleis %d", k).c_str(), 2, 21);
    if (!track) return;
    for (int t = 0; t < 3; ++t) {
      const double count = in.positions[t][k - 1];
      // A model with no positions gets no folder at all.
      if (count == 0) continue;
      Einwirk_Model_Ordner* f = Folder(g, a, track, Vuk_Format(folders[t], k).c_str(), 2, 22 + t);
      for (int i = 1; f && i <= Series(count); ++i) Load_Case(g, a, f, Vuk_Format(cases[t], k, i).c_str());
    }
  }
}

// Makes a left and a right load case for each span, either per main girder or once for the bridge.
// Two girders and three spans give 12 load cases with per_girder and 6 without. The two name
// formats must match the flag: two %d (girder, span) when it is set, one %d (span) otherwise.
void Bruecke_Rest_Area(Gen& g, Einwirk_Model_Einwirkung* a, const Bruecke_Inputs& in, const char* folder_name,
                       const char* left, const char* right, bool per_girder) {
  Einwirk_Model_Ordner* f = Folder(g, a, nullptr, folder_name, 2, 12);
  if (!f) return;
  const int girders = per_girder ? Series(in.girders) : 1;
  for (int i = 1; i <= girders; ++i)
    for (int j = 1; j <= Series(in.spans); ++j) {
      if (per_girder) {
        Load_Case(g, a, f, Vuk_Format(left, i, j).c_str());
        Load_Case(g, a, f, Vuk_Format(right, i, j).c_str());
      } else {
        Load_Case(g, a, f, Vuk_Format(left, j).c_str());
        Load_Case(g, a, f, Vuk_Format(right, j).c_str());
      }
    }
}

// Left and right footway loads for each span. The footway bridges repeat them for each main
// girder; the EC1 road and rail bridges have one pair per span.
void Bruecke_Footway(Gen& g, Einwirk_Model_Einwirkung* a, const Bruecke_Inputs& in, bool per_girder) {
  Einwirk_Model_Ordner* f = Folder(g, a, nullptr, "Gehwegflächenlasten (5.0 kN/m2)", 2, 13);
  if (!f) return;
  if (per_girder) {
    for (int i = 1; i <= Series(in.girders); ++i)
      for (int j = 1; j <= Series(in.spans); ++j) {
        Load_Case(g, a, f, Vuk_Format("Gehweg HT%d Feld%d links", i, j).c_str());
        Load_Case(g, a, f, Vuk_Format("Gehweg HT%d Feld%d rechts", i, j).c_str());
      }
    return;
  }
  for (int j = 1; j <= Series(in.spans); ++j) {
    Load_Case(g, a, f, Vuk_Format("Gehweg (Feld %d, links)", j).c_str());
    Load_Case(g, a, f, Vuk_Format("Gehweg (Feld %d, rechts)", j).c_str());
  }
}

// Builds the tree "alternative Spuren", then a folder per lane, then its overloads per span and
// its vehicle positions. The din flag switches the names from tandem to SLW and leaves out LM3, so
// only row 0 of positions is read. Unlike in Bruecke_Tracks, a count of 0 still leaves the empty
// position folder.
void Bruecke_Lanes(Gen& g, Einwirk_Model_Einwirkung* a, const Bruecke_Inputs& in, bool din) {
  Einwirk_Model_Ordner* alt = Folder(g, a, nullptr, "alternative Spuren", 2, 14);
  if (!alt) return;
  for (int k = 1; k <= std::min(Series(in.lanes), 9); ++k) {
    Einwirk_Model_Ordner* lane = Folder(g, a, alt, Vuk_Format("Hauptspur %d", k).c_str(), 2, 15);
    Einwirk_Model_Ordner* over = Folder(g, a, lane, Vuk_Format("Flächenüberlasten HS%d", k).c_str(), 2, 16);
    for (int j = 1; over && j <= Series(in.spans); ++j)
      Load_Case(g, a, over, Vuk_Format("Überlast HS%d (Feld %d)", k, j).c_str());
    Einwirk_Model_Ordner* tandem =
        Folder(g, a, lane, Vuk_Format(din ? "SLW-Laststellungen HS%d" : "Tandem-Laststellungen HS%d", k).c_str(), 2, 17);
    for (int i = 1; tandem && i <= Series(in.positions[0][k - 1]); ++i)
      Load_Case(g, a, tandem, Vuk_Format(din ? "HS%d (SLW %d)" : "HS%d (Tandem %d)", k, i).c_str());
    if (din) continue;
    Einwirk_Model_Ordner* lm3 = Folder(g, a, lane, Vuk_Format("LM3-Laststellungen HS%d", k).c_str(), 2, 20);
    for (int i = 1; lm3 && i <= Series(in.positions[1][k - 1]); ++i)
      Load_Case(g, a, lm3, Vuk_Format("HS%d (LM3 %d)", k, i).c_str());
  }
}

// Creates the actions in a fixed order: permanent, prestress, settlement, temperature, wind,
// traffic, accidental. Running numbers follow the order of creation, so moving a block renumbers
// everything after it. Apart from traffic, each action is made only if at least one of its
// switches or counts asks for it.
void Bruecke_Generate(int s) {
  const Bruecke_Inputs& in = g_bruecke.inputs[s];
  const int32_t* sw = in.switches;
  const bool ec1 = Bruecke_EC1(s);
  Gen g;
  if (sw[kBrG1] || sw[kBrG2] || sw[kBrG3] || (ec1 && sw[kBrEarth])) {
    Einwirk_Model_Einwirkung* a = Action(g, "ständige Lasten", 1, 1);
    if (sw[kBrG1]) {
      Einwirk_Model_Ordner* f = Folder(g, a, nullptr, "G1", 2, 0);
      // The EC1 schemes and the DIN 1072 rail bridge take the girders' own weight as one load
      // case; the other two DIN 1072 schemes make one per girder, so three girders give "Eg (HT
      // 1)" to "Eg (HT 3)".
      if (ec1) Load_Case(g, a, f, "Eg Hauptträger");
      else if (s == kEisenbahnDIN1072) Load_Case(g, a, f, "Eg (HT)");
      else Bruecke_Series(g, a, f, in.girders, "Eg (HT %d)");
    }
    if (sw[kBrG2]) {
      Einwirk_Model_Ordner* f = Folder(g, a, nullptr, "G2", 2, 1);
      Load_Case(g, a, f, "Eg Kappen");
      Load_Case(g, a, f, "Eg Belag");
    }
    if (sw[kBrG3]) Load_Case(g, a, Folder(g, a, nullptr, "G3", 2, 2), "Eg Lärmschutzwand");
    if (ec1 && sw[kBrEarth]) Load_Case(g, a, Folder(g, a, nullptr, "horizontaler Erddruck", 2, 3), "aus EG Boden + Auflast");
  }
  const bool bond = sw[kBrImmediateBond] || sw[kBrSubsequentBond];
  if (bond || (ec1 && (sw[kBrNoBond] || sw[kBrExternal]))) {
    Einwirk_Model_Einwirkung* a = Action(g, "Vorspannung", 5, 10);
    struct P {
      int sw;
      const char* folder;
      int type;
      const char* lc;
    };
    // The two bonded kinds must stay first, because the loop below visits only the first two
    // entries for the DIN 1072 schemes. Each chosen kind gets the full prestress count: two kinds
    // with a count of 3 make six load cases.
    const P kinds[4] = {{kBrImmediateBond, "mit sofortigem Verbund", 4, "Vorsp.m.sof.Verbund %d"},
                        {kBrSubsequentBond, "mit nachträglichem Verbund", 5, "Vorsp.m.ntr.Verbund %d"},
                        {kBrNoBond, "ohne Verbund", 25, "Vorsp. ohne Verbund %d"},
                        {kBrExternal, "Extern", 26, "Vorspannung extern %d"}};
    for (int k = 0; k < (ec1 ? 4 : 2); ++k)
      if (sw[kinds[k].sw]) Bruecke_Series(g, a, Folder(g, a, nullptr, kinds[k].folder, 2, kinds[k].type), in.prestress, kinds[k].lc);
  }
  if (sw[kBrProbable] || sw[kBrPossible] || sw[kBrBearing]) {
    Einwirk_Model_Einwirkung* a = Action(g, "Stützensenkung", 2, 10);
    // Each chosen kind of support movement gets one load case per bearing axis, three with the
    // starting value of axes.
    if (sw[kBrProbable])
      Bruecke_Series(g, a, Folder(g, a, nullptr, "wahrsch. Stützensenkung", 2, 6), in.axes, "wahrsch. ús (Achse %d)");
    if (sw[kBrPossible])
      Bruecke_Series(g, a, Folder(g, a, nullptr, "mögliche Stützensenkung", 2, 7), in.axes, "mögliche ús (Achse %d)");
    if (sw[kBrBearing])
      Bruecke_Series(g, a, Folder(g, a, nullptr, "Lagerwechsel", 2, 8), in.axes, "Lagerwechsel (Achse %d)");
  }
  if (sw[kBrTemperature]) {
    Einwirk_Model_Einwirkung* a = Action(g, "Temperaturlasten", 2, 9);
    Einwirk_Model_Ordner* even = Folder(g, a, nullptr, "gleichmäßige Temperatur", 2, 9);
    // Kind 2 is passed explicitly here and for wind, where the other load cases take the default
    // kind 1.
    Load_Case(g, a, even, "Temperatur T+", 2, 1);
    Load_Case(g, a, even, "Temperatur T-", 2, 1);
    Einwirk_Model_Ordner* uneven = Folder(g, a, nullptr, "ungleichmäßige Temperatur", 2, 10);
    Load_Case(g, a, uneven, "Temperatur úT+", 2, 1);
    Load_Case(g, a, uneven, "Temperatur úT-", 2, 1);
  }
  if (sw[kBrWind]) {
    Einwirk_Model_Einwirkung* a = Action(g, "Windlasten", 2, 8);
    Einwirk_Model_Ordner* f = Folder(g, a, nullptr, "alternative Windlasten", 2, 11);
    Load_Case(g, a, f, "Wind von links", 2, 1);
    Load_Case(g, a, f, "Wind von rechts", 2, 1);
  }
  // No switch governs this action, so a footway bridge with footway loads switched off still gets
  // it, without folders or load cases.
  if (Einwirk_Model_Einwirkung* a = Action(g, "Verkehrslasten", 2, 5)) {
    switch (s) {
      case kStrasseEC1:
        Bruecke_Rest_Area(g, a, in, "Restflächenlasten (2.5 kN/m2)", "p=2.5 HT%d, Feld%d, links",
                          "p=2.5 HT%d, Feld%d, rechts", true);
        if (sw[kBrFootway]) Bruecke_Footway(g, a, in, false);
        Bruecke_Lanes(g, a, in, false);
        break;
      case kEisenbahnEC1:
        Bruecke_Rest_Area(g, a, in, "Restflächenlasten (3.0 kN/m2)", "p=2.5 HT%d, Feld%d, links",
                          "p=2.5 HT%d, Feld%d, rechts", true);
        if (sw[kBrFootway]) Bruecke_Footway(g, a, in, false);
        Bruecke_Tracks(g, a, in);
        break;
      case kStrasseDIN1072:
        Bruecke_Rest_Area(g, a, in, "Restflächenlasten (3.0 kN/m2)", "p=3.0 HT%d, Feld%d, links",
                          "p=3.0 HT%d, Feld%d, rechts", true);
        Bruecke_Lanes(g, a, in, true);
        break;
      case kGehwegDIN1072:
      case kGehwegEC1:
        if (sw[kBrFootway]) Bruecke_Footway(g, a, in, true);
        break;
      case kEisenbahnDIN1072:
        Bruecke_Rest_Area(g, a, in, "Restflächenlasten (3.0 kN/m2)", "p=3.0 (Feld %d, links)",
                          "p=3.0 (Feld %d, rechts)", false);
        Bruecke_Tracks(g, a, in);
        break;
      default:
        break;
    }
  }
  // Only the EC1 pages show the earthquake count, so it is ignored for the DIN 1072 schemes.
  // Testing for more than 0 matches Series and avoids an action or folder with no load cases.
  const bool quake = ec1 && in.earthquake > 0;
  if (quake || in.special > 0) {
    Einwirk_Model_Einwirkung* a = Action(g, "außergewöhnliche Lasten", 6, 11);
    if (quake) Bruecke_Series(g, a, Folder(g, a, nullptr, "Lasten aus Erdbeben", 2, 18), in.earthquake, "Erdbeben (%d)");
    if (in.special > 0)
      Bruecke_Series(g, a, Folder(g, a, nullptr, "Sonderlasten", 2, 19), in.special, "Sonderlast (%d)");
  }
  // Reached on every run, as none of the steps above returns early, even when a record could not
  // be made.
  Set_Code_View(5);
}

}  // namespace

// Returns the live inputs, so changes through the pointer show up in the next page build or
// generation. An index outside the six schemes gives null.
Bruecke_Inputs* Bruecke_Inputs_Of(int scheme) {
  return scheme >= 0 && scheme < kBrueckeSchemes ? &g_bruecke.inputs[scheme] : nullptr;
}

// Lastschema holds plain function pointers with no scheme argument, so each scheme needs its own
// page and generate function to supply its enum value.
void Page_Strassenbruecke_EC1(int area, int mode) { Bruecke_Page(kStrasseEC1, area, mode); }
void Page_Eisenbahnbruecke_EC1(int area, int mode) { Bruecke_Page(kEisenbahnEC1, area, mode); }
void Page_Strassenbruecke_DIN1072(int area, int mode) { Bruecke_Page(kStrasseDIN1072, area, mode); }
void Page_Gehwegbruecke_DIN1072(int area, int mode) { Bruecke_Page(kGehwegDIN1072, area, mode); }
void Page_Gehwegbruecke_EC1(int area, int mode) { Bruecke_Page(kGehwegEC1, area, mode); }
void Page_Eisenbahnbruecke_DIN1072(int area, int mode) { Bruecke_Page(kEisenbahnDIN1072, area, mode); }
void Generate_Strassenbruecke_EC1() { Bruecke_Generate(kStrasseEC1); }
void Generate_Eisenbahnbruecke_EC1() { Bruecke_Generate(kEisenbahnEC1); }
void Generate_Strassenbruecke_DIN1072() { Bruecke_Generate(kStrasseDIN1072); }
void Generate_Gehwegbruecke_DIN1072() { Bruecke_Generate(kGehwegDIN1072); }
void Generate_Gehwegbruecke_EC1() { Bruecke_Generate(kGehwegEC1); }
void Generate_Eisenbahnbruecke_DIN1072() { Bruecke_Generate(kEisenbahnDIN1072); }
