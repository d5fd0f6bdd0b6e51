/*
 * Runs the member pages of the column wizard on one shared state and writes the resulting chain of
 * sections. Begin_Assistent makes a template member in metres and a working cross-section in
 * centimetres, which the cross-section editor then changes. The pages bind their fields directly
 * to the state, so input lands there without a separate read-out step. Commit_Assistent_Member has
 * to run before Write_Assistent_Abschnitte, because the writer takes the template member and never
 * looks at the working copy. End_Assistent releases both and also runs at the beginning of each
 * start and on a state reset.
 */
#include "vank/assistent.h"

#include <algorithm>
#include <cstdio>

#include "bexacalc/beambond.h"
#include "bexalib/bondutil.h"
#include "btnfelka2/bemopseite.h"
#include "btnfelka2/bemopseiten.h"
#include "btnfelka2/stbemop.h"
#include "itools/message.h"
#include "nad/normflag.h"
#include "nad/normtitle.h"
#include "platform/canvas.h"
#include "platform/vukfmt.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "stbem/nachweistyp.h"
#include "vank/editbeam.h"
#include "vank/vankbeam.h"
#include "vuklib/form.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"

namespace {

Assistent_State g_assistent;
// The release comes first: overwriting the state would otherwise lose the flags that tell what is
// still to be freed. The options kept between runs also return to their defaults here.
const int kAssistentRegistered = Register_State_Reset([] {
  End_Assistent();
  g_assistent = Assistent_State{};
});

constexpr int kAsFont = 0x1000;
constexpr int kAsBold = 0x1000 | kVaBold;
constexpr double kStartLaenge = 2.8;

// Static, so the address stays good after the call. The fields given it all share this one value.
int32_t* As_Aktiv() {
  static int32_t one = 1;
  return &one;
}

}  // namespace

Assistent_State& Assistent() {
  (void)kAssistentRegistered;
  return g_assistent;
}

// An index outside the table is moved to its nearest end, so -1 gives row 0 and 12 gives row 9.
const Nachweistyp_Zeile& Assistent_Nachweis_Zeile_Of(int i) {
  const int k = std::clamp(i, 0, kAssistentNachweise - 1);
  return Assistent().standard == 1 ? Nachweistyp_Tabelle_DIN1045_1[k] : Nachweistyp_Tabelle_EC2[k];
}

int Begin_Assistent() {
  Assistent_State& s = Assistent();
  // Frees what an earlier run left behind, so starting twice without an end in between does not
  // leak the first member.
  End_Assistent();
  s.page = 1;
  s.n = 1;
  s.n_field = 1.0;
  for (double& l : s.lengths) l = kStartLaenge;
  for (auto& node : s.restraints)
    for (int32_t& r : node) r = 0;
  // Node A, the foot, starts held in all six directions. The seventh value stays 0, as do the
  // other nodes.
  for (int k = 0; k < 6; ++k) s.restraints[0][k] = 1;
  s.torsion = 1;
  s.deformations = 0;

  if (Init_BeamMember(&s.member, &Vank_MemberOps, nullptr) != 1 || !s.member.data) {
    // member_made is still false here, so the half-made member must be freed on the spot;
    // End_Assistent would pass it over.
    Free_BeamMember(&s.member);
    return 0;
  }
  // Set as soon as the member exists, so that End_Assistent frees it from here on.
  s.member_made = true;
  s.member.start_kinds[0] = s.member.start_kinds[1] = 3;
  s.member.end_kinds[0] = s.member.end_kinds[1] = 3;
  Attach_BeamBond(New_BeamBond(&s.member, 1), &s.member);

  AbschnittQuerschnitt& w = s.work;
  Init_Querschnitt(&w);
  s.work_made = true;
  const AbschnittQuerschnitt& mq = s.member.data->querschnitt;
  Copy_Querschnitt_Skaliert(&w, &mq, 100.0);
  // Initialises every slot, not just those in use, before the template's groups are copied over
  // the first ones.
  for (int k = 0; k < kMostGroups; ++k) Init_Bewehrungsgruppe(&w.groups[k]);
  // Keeps the copy loop inside the fixed group array even if the template's count is out of range.
  w.group_count = std::clamp(mq.group_count, 0, kMostGroups);
  for (int k = 0; k < w.group_count; ++k) Copy_Bewehrungsgruppe(&w.groups[k], &mq.groups[k], 100.0);
  // Taken from the template again and not scaled in place, so 0.04 m becomes 4 cm whatever the
  // copy above put there.
  w.a = mq.a * 100.0;
  w.ai = mq.ai * 100.0;
  Set_Edit_Abschnitt(&w);

  if (Stbemop* o = s.member.data->bemop) {
    Set_Stbemop_Normwerte(o);
    // Comes after the norm values, so both switches end at 1 whatever that call sets.
    o->din_kriechen_schwinden = o->ec2_kriechen_schwinden = 1;
    Load_Bemop_Seiten(o, Get_Bemop_Typecode(&w, nullptr));
  }
  return 1;
}

// The flags make a repeated call harmless for member and working copy: each is released once and
// its flag cleared.
void End_Assistent() {
  Assistent_State& s = Assistent();
  Free_Bewehrungsgruppen_Table();
  if (s.work_made) {
    // The editor is detached before the release, or it would keep pointing at a released section.
    // A different section set there is left alone.
    if (Get_Edit_Abschnitt() == &s.work) Set_Edit_Abschnitt(nullptr);
    Release_Querschnitt(&s.work);
    s.work = AbschnittQuerschnitt{};
    s.work_made = false;
  }
  if (s.member_made) {
    Free_BeamMember(&s.member);
    s.member = BeamMember{};
    s.member_made = false;
  }
}

// Limits first, then rounds to a whole number and writes that back into the field: 30 becomes 25
// with the message, 7.5 becomes 8 without one.
void Check_Abschnittsanzahl(double* n) {
  if (!n) return;
  if (*n < 1.0 || *n > kAssistentMaxAbschnitte) {
    *n = std::clamp(*n, 1.0, static_cast<double>(kAssistentMaxAbschnitte));
    Init_Message();
    Fill_Message("Bitte wählen Sie eine Zahl zwischen 1 und 25");
    Draw_Message();
  }
  Assistent().n = std::clamp(static_cast<int>(*n + 0.5), 1, kAssistentMaxAbschnitte);
  *n = Assistent().n;
}

void Show_Assistent_Anzahlseite(int area) {
  Assistent_State& s = Assistent();
  View_Area_Clear(area);
  View_Area_Add_Bitmap(area, "Assi-n.bmp", 10, 10, 110, 110, -1);
  Form_Begin(area);
  Form_Set_Font(kAsFont);
  Form_Label(130, 30, "Geben Sie bitte die Anzahl der Abschnitte ein.", nullptr);
  // The label's return value moves the field to the right of its text.
  const int x = 130 + Form_Label(130, 60, "n = ", nullptr);
  // The field edits a double while the count is an int, so the field is refreshed from the count
  // each time the page is shown.
  s.n_field = s.n;
  View_Area_Add_Number_Field(area, x, 60, &s.n_field, "%2.0f", kAsFont, BLACK_CI, As_Aktiv());
  // Neither this call nor the next names an item, so both belong directly after the field they are
  // meant for.
  View_Area_Set_Label(area, "n =");
  View_Area_Set_Item_Callback(area, Check_Abschnittsanzahl);

  // The two halves of the buttons' picture beside the global options.
  View_Area_Add_Bitmap(area, "partbuts.bmp", 520, 150, 580, 220, -1);
  View_Area_Add_Bitmap(area, "partbuts.bmp", 590, 150, 650, 220, -1);
  Form_Set_Font(kAsBold);
  Form_Label(20, 150, "globale Optionen", nullptr);
  View_Area_Add_Check_Box(area, 30, 175, "Berechnung mit Torsion", kAsFont, BLACK_CI, &s.torsion, As_Aktiv());
  View_Area_Add_Check_Box(area, 30, 197, "Darstellung der Verformungen enthalten die Imperfektion", kAsFont, BLACK_CI,
                          &s.deformations, As_Aktiv());
  Form_Label(20, 240, "Bemessungsnorm", nullptr);
  Set_Norm_Edition_Flag(0);
  const int standards[2] = {1, 4};
  // Both choices write to the same variable, with the values that the table lookup and the design
  // page test for.
  for (int k = 0; k < 2; ++k)
    View_Area_Add_Choice_Field(area, 30, 265 + 22 * k, Get_Norm_Title(standards[k], 0, 0), kAsFont, BLACK_CI,
                               standards[k], &s.standard, As_Aktiv());
  Form_Label(20, 330, "Kriechen und Schwinden", nullptr);
  View_Area_Add_Check_Box(area, 30, 355, "für Knicknachweise und Nachweise im GZG berücksichtigen", kAsFont,
                          BLACK_CI, &s.creep, As_Aktiv());
  View_Area_Refresh(area);
}

void Draw_Assistent_Abschnittsseite(int area) {
  Assistent_State& s = Assistent();
  View_Area_Clear(area);
  Form_Begin(area);
  Form_Set_Font(kAsBold);
  Form_Label(20, 24, "Abschnittslängen [m]", nullptr);
  Form_Label(300, 24, "Festeinspannungen", nullptr);
  Form_Set_Font(kAsFont);
  Form_Label(300, 42, "in den globalen Richtungen", nullptr);
  Form_Label(300, 62, "Kräfte", nullptr);
  Form_Label(420, 62, "Momente", nullptr);
  static const char* const kAchsen[3] = {"X", "Y", "Z"};
  for (int k = 0; k < 6; ++k) Form_Label(300 + 40 * k + (k >= 3 ? 0 : 0), 80, kAchsen[k % 3], nullptr);

  // The column from the top node down to node A.
  const int step = 60, top = 110, col_x = 150;
  // Nodes are 60 apart and counted upwards from the foot. With n = 3 the foot is at y = 290 and
  // node 3 at 110.
  const int bottom = top + step * s.n;
  View_Area_Add_Line(area, col_x, top, col_x, bottom, BLACK_CI);
  for (int node = s.n; node >= 0; --node) {
    const int y = bottom - step * node;
    char letter[8];
    // The largest count of 25 sections gives 26 nodes, which just reaches the letter Z.
    Vuk_Snprintf(letter, sizeof letter, "%c", 'A' + node);
    View_Area_Add_Line(area, col_x - 6, y, col_x + 6, y, BLACK_CI);
    View_Area_Add_Text(area, col_x + 14, y + 5, letter, kAsBold, BLACK_CI, 0);
    static const char* const kNamen[6] = {"Kraft X", "Kraft Y", "Kraft Z", "Moment X", "Moment Y", "Moment Z"};
    for (int k = 0; k < 6; ++k) {
      View_Area_Add_Check_Box(area, 300 + 40 * k, y + 5, nullptr, kAsFont, BLACK_CI, &s.restraints[node][k],
                              As_Aktiv());
      View_Area_Set_Label(area, Vuk_Format("%c: %s", 'A' + node, kNamen[k]).c_str());
    }
    // There is one node more than there are sections, so nothing is drawn below the foot.
    if (node == 0) continue;
    // Section `node` lies below its end node.
    const int sy = y + step / 2 + 5;
    char number[8];
    Vuk_Snprintf(number, sizeof number, "%2d", node);
    View_Area_Add_Text(area, col_x - 40, sy, number, kAsFont, BLACK_CI, 0);
    // Section 1 is the lowest and uses lengths[0]. With n = 3 its field is at y = 265, between
    // node B at 230 and node A at 290.
    View_Area_Add_Number_Field(area, 20, sy, &s.lengths[node - 1], "%5.2f", kAsFont, BLACK_CI, As_Aktiv());
    View_Area_Set_Label(area, Vuk_Format("Abschnittslänge %d", node).c_str());
  }
  View_Area_Refresh(area);
}

void Show_Assistent_Querschnittseite(int area, bool first) {
  if (first) Init_Bewehrungsgruppen_Table(area);
  Show_Querschnitt_Tab(area, 0);
}

void Assistent_Querschnitt_Event(int area) { Querschnitt_Tab_Event(area, 0); }

void Show_Assistent_Bemessungsseite(int area) {
  Assistent_State& s = Assistent();
  Set_Bemop_Global_Flag(s.creep);
  View_Area_Clear(area);
  // Taken from the working copy, so the options follow a cross-section that has been edited but
  // not yet committed.
  const int typecode = Get_Bemop_Typecode(&s.work, nullptr);
  if (s.standard == 4)
    Define_Bemop_Seite_EC2(area, typecode);
  else
    Define_Bemop_Seite_DIN1045_1(area, typecode);
  View_Area_Refresh(area);
}

bool Assistent_Laengen_Gueltig() {
  const Assistent_State& s = Assistent();
  // Entries beyond n may hold anything. The first bad length ends the check, so there is one
  // message at most.
  for (int i = 0; i < s.n; ++i) {
    if (s.lengths[i] <= 0.0) {
      Init_Message();
      Fill_Message("Die Einzellängen müssen größer als 0 sein!");
      Draw_Message();
      return false;
    }
  }
  return true;
}

double Assistent_Gesamtlaenge() {
  const Assistent_State& s = Assistent();
  double sum = 0.0;
  for (int i = 0; i < s.n; ++i) sum += s.lengths[i];
  return sum;
}

bool Commit_Assistent_Member() {
  Assistent_State& s = Assistent();
  if (!s.member_made || !s.work_made) return false;
  return Commit_Abschnitt_Edit(&s.member, nullptr, nullptr, &s.work, 0.0, 0.0);
}

// Goes from the foot upwards, and each element repeats the same template member. Two sections give
// the count 3 and the lengths l0, l1 and 0.0. A failure returns 0 and leaves what was already
// written in the file.
int Write_Assistent_Abschnitte(FILE* f) {
  const Assistent_State& s = Assistent();
  if (!f || !s.member_made) return 0;
  if (Vuk_Fprintf(f, "%d\n", s.n + 1) <= 0) return 0;
  for (int i = 0; i <= s.n; ++i) {
    const int line = i < s.n ? Vuk_Fprintf(f, "%lf\n", s.lengths[i]) : Vuk_Fprintf(f, "0.0\n");
    if (line <= 0 || !Write_BeamMember(f, &s.member)) return 0;
    BondCond support{};
    Init_BondCond(&support, nullptr, 1);
    for (int k = 0; k < 7; ++k) support.values[k] = s.restraints[i][k] ? -1.0 : 0.0;
    const int written = Write_BondCond(f, &support);
    // Freed before the result is tested, so a write error does not leak the support.
    Free_BondCond(&support);
    if (!written) return 0;
  }
  return 1;
}
