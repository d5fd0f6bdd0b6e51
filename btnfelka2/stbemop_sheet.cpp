/*
 * Runs the modal sheet in which the design options of a member are edited on tabs and confirmed as
 * a whole or in selected groups. The record is loaded into the page values first, the pages work
 * on those, and they are written back only after a confirmation. An event loop rebuilds the
 * visible page when the tab, the loaded data set or an entry requires it. The selective
 * confirmation is a second sheet that turns ticked groups into a bit mask. Position, tab and
 * scroll offset live in a shared state and carry over to the next opening.
 */
#include "btnfelka2/stbemop_sheet.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "btnfelka2/bemopseite.h"
#include "btnfelka2/bemopseite_bau.h"
#include "btnfelka2/bemopseiten.h"
#include "btnfelka2/edbemop.h"
#include "btnfelka2/stbemop.h"
#include "itools/screen.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/vukenv.h"
#include "platform/vukstate.h"
#include "vuklib/dataset.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_events.h"
#include "vuklib/viewarea_items.h"

using namespace bemopseite_intern;

namespace {

// Survives between openings. A negative centre means the sheet has not been placed yet, and a
// scroll of -1 means there is nothing to restore; tab counts from 1.
struct Stbemop_Sheet_State {
  int centre_x = -1, centre_y = -1;
  int tab = 1;
  int scroll_x = -1, scroll_y = -1;
  void Reset() { *this = Stbemop_Sheet_State{}; }
} g_stbemop_sheet;
// Registered during static initialisation, so that a general state reset also forgets the
// position, tab and scroll offset.
const int kStbemopSheetRegistered = Register_State_Reset([] { g_stbemop_sheet.Reset(); });

// The tab numbers start above kSbTab, and the selection sheet uses 201 and up for its groups. New
// numbers must stay clear of both ranges, since the loops tell events apart by number alone.
constexpr int kSbOk = 1, kSbAbbrechen = 2, kSbMaterial = 3, kSbKopieren = 4, kSbSelektiv = 6,
              kSbFlaeche = 100, kSbTab = 10000;

struct Sb_Tab {
  const char* titel;
  void (*seite)(int, int);
};

// One group of the selective confirmation: its bit, the bits of its
// sub-boxes and of the groups it keeps from the previous selection.
struct Sb_Gruppe {
  const char* titel = nullptr;
  int bit = 0;
  int n = 0;
  const char* unter[5] = {};
  int unter_bit[5] = {};
  // -1 means that the group has no such bit; Sb_Bit then answers false. These flags have no box in
  // the sheet and are only passed through.
  int behalten_bit[2] = {-1, -1};
  int32_t an = 0;
  int32_t unter_an[5] = {};
  int32_t behalten[2] = {};
  int handle = 0;
  int unter_handle[5] = {};
};

// The test for a negative bit must come first, because shifting by a negative count is undefined.
bool Sb_Bit(int32_t m, int bit) { return bit >= 0 && (m >> bit) & 1; }

// Turns a stored mask into ticks. A mask of 0 means that no selection was ever recorded and ticks
// everything, including the flags carried along.
void Sb_Gruppe_Laden(Sb_Gruppe& g, int32_t m) {
  if (m == 0) {
    g.an = 1;
    for (int i = 0; i < g.n; ++i) g.unter_an[i] = 1;
    for (int i = 0; i < 2; ++i) g.behalten[i] = g.behalten_bit[i] >= 0;
    return;
  }
  g.an = Sb_Bit(m, g.bit);
  bool eine = false;
  // The assignment inside the expression fills each tick while eine collects whether one was set;
  // |= does not short-circuit, so no sub-box is skipped.
  for (int i = 0; i < g.n; ++i) eine |= (g.unter_an[i] = Sb_Bit(m, g.unter_bit[i])) != 0;
  for (int i = 0; i < 2; ++i) g.behalten[i] = Sb_Bit(m, g.behalten_bit[i]);
  // A group bit without sub-bits stands for the whole group. Mask 1025, bits 0 and 10, therefore
  // opens with all five boxes of the third group ticked.
  if (g.an && !eine) {
    for (int i = 0; i < g.n; ++i) g.unter_an[i] = 1;
    for (int i = 0; i < 2; ++i) g.behalten[i] = g.behalten_bit[i] >= 0;
  }
}

// The selective confirmation; 1 with the mask in *maske, 0 cancelled.
int Sb_Auswahl(bool ec2, bool fb, int32_t alt, int32_t* maske) {
  // The mask layout follows from the assignments below: bit 0 marks a recorded selection, 1 to 4
  // are the general data, 5 to 9 DIN 1045, 10 to 15 the third group, 16 to 21 EC 2, and 22 to 25
  // the carried flags, alternating between the last two groups. Stored masks depend on these
  // positions.
  Sb_Gruppe gruppen[4];
  gruppen[0].titel = "Allgemeines";
  gruppen[0].bit = 1;
  gruppen[0].n = 3;
  const char* allgemein[] = {"allgemeine Angaben", "Achsabstände", "Grundbewehrung"};
  for (int i = 0; i < 3; ++i) gruppen[0].unter[i] = allgemein[i], gruppen[0].unter_bit[i] = 2 + i;
  gruppen[1].titel = "DIN 1045";
  gruppen[1].bit = 5;
  gruppen[1].n = 4;
  const char* d88[] = {"Biegebemessung", "Schubbemessung", "Rissnachweis", "Schwingnachweis"};
  for (int i = 0; i < 4; ++i) gruppen[1].unter[i] = d88[i], gruppen[1].unter_bit[i] = 6 + i;
  const char* neu[] = {"Biegebemessung", "Schubbemessung", "Ermüdungsnachweis", "Rissnachweis",
                       "Spannungsnachweis"};
  gruppen[2].titel = fb ? "DIN-Fb 102" : "DIN 1045-1";
  gruppen[2].bit = 10;
  gruppen[2].n = 5;
  gruppen[2].behalten_bit[0] = 22;
  gruppen[2].behalten_bit[1] = 24;
  gruppen[3].titel = "EC 2";
  gruppen[3].bit = 16;
  gruppen[3].n = 5;
  gruppen[3].behalten_bit[0] = 23;
  gruppen[3].behalten_bit[1] = 25;
  for (int i = 0; i < 5; ++i) {
    gruppen[2].unter[i] = gruppen[3].unter[i] = neu[i];
    gruppen[2].unter_bit[i] = 11 + i;
    gruppen[3].unter_bit[i] = 17 + i;
  }
  // Without EC 2 the fourth group is neither shown nor written, so its bits from an earlier mask
  // are absent from the new one.
  const int n_gruppen = ec2 ? 4 : 3;
  for (int k = 0; k < n_gruppen; ++k) Sb_Gruppe_Laden(gruppen[k], alt);

  int mx = 0, my = 0;
  msStat(&mx, &my);
  const int w = 260, h = ec2 ? 434 : 334;
  int x1 = mx - w / 2, y1 = my - h / 2, x2 = x1 + w, y2 = y1 + h;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  Animate_Zoom_Rectangle(mx - 10, my - 10, mx + 10, my + 10, x1, y1, x2, y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Auswahl", 40, 1);
  // The green bar with its text turned upwards.
  const int balken = Add_Scrollable_View_Area(x1 + 6, y1 + 28, x1 + 44, y2 - 44, 0, 0);
  View_Area_Add_Frame(balken, 0, 0, 38, h - 72, Nearest_RGB_Color(176, 255, 216));
  View_Area_Add_Rotated_Text(balken, 16, h - 80, "selektiv bestätigen: Nur die hier ausge-", kTextFont, BLACK_CI, 90);
  View_Area_Add_Rotated_Text(balken, 30, h - 80, "wählten Eigenschaften werden übernomen", kTextFont, BLACK_CI, 90);
  int y = y1 + 34;
  for (int k = 0; k < n_gruppen; ++k) {
    Sb_Gruppe& g = gruppen[k];
    // The buttons keep the addresses of the ticks, so the array has to outlive the sheet. The
    // number 201 + k leads the loop below back to the group.
    g.handle = Add_Logical_Button_to_PS(x1 + 54, y, 201 + k, 1, &g.an, g.titel);
    y += 20;
    for (int i = 0; i < g.n; ++i) {
      g.unter_handle[i] = Add_Logical_Button_to_PS(x1 + 74, y, 0, g.an ? 1 : -1, &g.unter_an[i], g.unter[i]);
      y += 18;
    }
    y += 8;
  }
  Add_Single_Button_to_PS(x1 + 54, y2 - 34, kSbAbbrechen, 1, 0, "abbrechen", 0);
  Add_Single_Button_to_PS(x2 - 60, y2 - 34, kSbOk, 1, 0, "OK", 0);
  Activate_Prop_Sheet();
  View_Area_Refresh(balken);
  int id = 0;
  while ((id = Edit_Prop_Sheet()) != kSbOk && id != kSbAbbrechen && id != 0) {
    if (id > 200 && id <= 200 + n_gruppen) {
      Sb_Gruppe& g = gruppen[id - 201];
      // Switching a group off only makes its sub-boxes inactive; their ticks stay and return when
      // it is switched on again.
      for (int i = 0; i < g.n; ++i) Change_Activity_PS(g.unter_handle[i], g.an ? 1 : -1);
    }
  }
  View_Area_Delete(balken);
  Undefine_Prop_Sheet();
  // On cancelling, *maske is left unwritten, so the caller must look at the result first.
  if (id != kSbOk) return 0;
  // Bit 0 keeps a confirmed mask from being 0, which would be read as no selection and tick
  // everything next time.
  int32_t m = 1;
  for (int k = 0; k < n_gruppen; ++k) {
    const Sb_Gruppe& g = gruppen[k];
    if (!g.an) continue;
    bool eine = false;
    // In the first two groups a ticked sub-box brings its group bit along. DIN 1045 with only the
    // shear design gives bits 0, 5 and 7, that is 161.
    if (k < 2) {
      for (int i = 0; i < g.n; ++i)
        if (g.unter_an[i]) {
          eine = true;
          m |= (1 << g.bit) | (1 << g.unter_bit[i]);
        }
      // A group without a sub-box stands for all of it.
      if (!eine) {
        m |= 1 << g.bit;
        for (int i = 0; i < g.n; ++i) m |= 1 << g.unter_bit[i];
        if (k == 0) m |= 1;
      }
    } else {
      // In the newer codes the group bit is set even when no sub-box is ticked, and the flags of
      // the previous selection are added unchanged.
      m |= 1 << g.bit;
      for (int i = 0; i < g.n; ++i)
        if (g.unter_an[i]) m |= 1 << g.unter_bit[i];
      for (int i = 0; i < 2; ++i)
        if (g.behalten[i]) m |= 1 << g.behalten_bit[i];
    }
  }
  *maske = m;
  return 1;
}

}  // namespace

int Edit_Stbemop_Sheet(Stbemop* record, int querschnittsart) {
  (void)kStbemopSheetRegistered;
  if (!record) return 0;
  Stbemop_Sheet_State& st = g_stbemop_sheet;
  const int gemeldet = CurOb_Application_Number();
  const int a = Seiten_Anwendung(gemeldet);
  // Tested on the reported number, because a has already passed through Seiten_Anwendung and may
  // name another application.
  const bool fb = gemeldet == 114 || gemeldet == 115;
  const bool material = a == 103 || a == 104 || a == 105 || a == 220;
  const int w = 520, h = std::min(NPIXEL_Y - 30, 600);
  if (st.centre_x < 0) {
    st.centre_x = NPIXEL_X / 2;
    st.centre_y = NPIXEL_Y / 2;
  }
  int x1 = st.centre_x - w / 2, y1 = st.centre_y - h / 2, x2 = x1 + w, y2 = y1 + h;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  // Read back after the frame check, which may have moved the sheet, so that the remembered centre
  // is the one really used.
  st.centre_x = (x1 + x2) / 2;
  st.centre_y = (y1 + y2) / 2;
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, Bemop_Layout().sheet_titel, 40, 1);
  // A working copy, because the data-set dialog receives its address; the final store uses this
  // copy.
  int querschnitt = querschnittsart;
  Load_Bemop_Seiten(record, querschnitt);
  Init_Bemop_Farben();

  const int by = y2 - 27 - 20;
  Add_Single_Button_to_PS(x1 + 12, by, kSbAbbrechen, 1, 0, "abbrechen", 0);
  Add_Single_Button_to_PS(x1 + w / 2 - 40, by, kSbKopieren, 1, 0, "Datensätze", 0);
  Add_Single_Button_to_PS(x2 - 190, by, kSbSelektiv, a == 80 ? -1 : 1, 0, "selektiv", 0);
  Add_Single_Button_to_PS(x2 - 72, by, kSbOk, 1, 0, "OK", 0);
  if (material) {
    // The way on to the material properties: a button on its picture, both
    // inside the sheet's right edge (the caption makes the button 64 wide).
    pxDrawTransparentDIB("gtoamatr2.bmp", x2 - 76, y1 + 1, x2 - 4, y1 + 29, 0, -1, 192, 192, 192);
    const int m = Add_Single_Button_to_PS(x2 - 72, y1 + 2, kSbMaterial, 1, 0, "Material", 0);
    Set_Comment_to_Button_PS(m, "Angaben bestätigen und zum\nMaterialeigenschaftsblatt\nwechseln");
  }
  // Help.
  const char* hilfe = "_BEAM_1_BEMEOPS";
  bool hilfe_knopf = true;
  // Application 80 brings its own help file from the private data path; without that path the help
  // button is left out.
  if (a == 80) {
    const char* pfad = CurOb_Privat_Datapath();
    if (pfad) {
      char datei[600];
      std::snprintf(datei, sizeof datei, "%s\\ZO_VEVA_1.HLP", pfad);
      Append_Helpfile(datei);
    } else {
      hilfe_knopf = false;
    }
  } else if ((a == 105 || a == 242 || a == 33 || a == 84) && querschnittsart != 4 && querschnittsart != 5) {
    hilfe = "_BEAM_2_BEMEOPS";
  }
  if (hilfe_knopf) Add_Help_to_PS(x1 + 100, by, hilfe);

  // Tabs by the mask.
  const int maske = Get_Bemop_Optionsmaske();
  // Offered pages are packed without gaps, so a tab number is a position in this array and not a
  // fixed page. With mask 5, tab 2 is the DIN 1045-1 page.
  Sb_Tab tabs[4];
  int n = 0;
  if (maske & 1) tabs[n++] = {"Allgemein", Define_Bemop_Seite_Allgemein};
  if (maske & 2) tabs[n++] = {"DIN 1045", Define_Bemop_Seite_DIN1045};
  if (maske & 4) tabs[n++] = {fb ? "DIN-Fb 102" : "DIN 1045-1", Define_Bemop_Seite_DIN1045_1};
  if (maske & 16) tabs[n++] = {"Eurocode 2", Define_Bemop_Seite_EC2};
  // The remembered tab may come from an opening that offered more pages; it then falls back to the
  // first.
  if (st.tab > n || st.tab < 1) st.tab = 1;
  const int reg = Add_Register_to_PS(x1 + 8, y1 + 30, x2 - 8, by - 8, y1 + 52);
  for (int i = 0; i < n; ++i) {
    const int tx = x1 + 8 + 110 * i;
    Add_Member_to_Register(reg, kSbTab + 1 + i, tx, tx + 109);
  }
  Add_Escape_Area_to_PS(x1 + 10, y1 + 56, x2 - 10, by - 10, 1, kSbFlaeche);
  const int area = Add_Scrollable_View_Area(x1 + 10, y1 + 56, x2 - 10, by - 10, 0, 1);
  Activate_Prop_Sheet();
  for (int i = 0; i < n; ++i) Draw_Funny_Text_to_PS(x1 + 8 + 110 * i + 8, y1 + 46, tabs[i].titel, 0, 0);
  if (n > 0) Set_Selected_Register_Member(reg, kSbTab + st.tab);

  // Matches no tab, so the first pass of the loop builds a page.
  int gezeigt = -1;
  int ergebnis = 0;
  bool fertig = false;
  auto Seite_Bauen = [&]() {
    // With no page offered, the index below would point at an unfilled entry.
    if (n == 0) return;
    tabs[st.tab - 1].seite(area, querschnitt);
  };
  auto Scroll_Sichern = [&]() {
    int32_t sx = 0, sy = 0;
    View_Area_Inquire(area, &sx, &sy);
    st.scroll_x = sx;
    st.scroll_y = sy;
  };
  while (!fertig) {
    if (gezeigt != st.tab) {
      gezeigt = st.tab;
      View_Area_Set_Activity(area, 1);
      Seite_Bauen();
      // The saved offset is applied once, to the first page after opening, and then dropped, so
      // that it is not forced on other tabs.
      if (st.scroll_x >= 0 || st.scroll_y >= 0) {
        if (View_Area* r = View_Area_Record(area)) {
          r->scroll_x = std::max(st.scroll_x, 0);
          r->scroll_y = std::max(st.scroll_y, 0);
        }
        View_Area_Refresh(area);
        st.scroll_x = st.scroll_y = -1;
      }
    }
    const int id = Edit_Prop_Sheet();
    if (id > kSbTab && id <= kSbTab + n) {
      // Only the number changes here; the top of the loop notices the difference and builds the
      // page.
      st.tab = id - kSbTab;
    } else if (id == kSbFlaeche) {
      if (View_Area_Edit(area)) Seite_Bauen();
    } else if (id == kSbKopieren) {
      // A non-zero result makes the visible page stale, hence the rebuild with the possibly
      // changed section kind.
      if (Data_Set_Dialog("STBEM_DATA", "Bemessungsangaben für Stäbe", &querschnitt, Load_Stbem_Data,
                          Save_Stbem_Data))
        Seite_Bauen();
    } else if (id == kSbSelektiv) {
      int32_t m = 0;
      // The record's previous mask presets the ticks. Cancelling the selection returns to this
      // sheet with nothing changed.
      if (Sb_Auswahl((maske & 16) != 0, fb, record->auswahlmaske, &m)) {
        record->auswahlmaske = m;
        Scroll_Sichern();
        ergebnis = 1;
        fertig = true;
      }
    } else if (id == kSbOk || id == kSbMaterial) {
      // A full confirmation clears an earlier selection; 0 stands for no restriction to groups.
      record->auswahlmaske = 0;
      Scroll_Sichern();
      ergebnis = id == kSbOk ? 1 : 2;
      fertig = true;
    } else if (id == kSbAbbrechen || id == 0) {
      Scroll_Sichern();
      ergebnis = 0;
      fertig = true;
    }
  }
  int dx = 0, dy = 0;
  // Has to be asked before the sheet is undefined. Adding the displacement makes the next opening
  // appear where the user dragged this one, also after cancelling.
  Inquire_Prop_Sheet_Displacement(&dx, &dy);
  st.centre_x += dx;
  st.centre_y += dy;
  View_Area_Delete(area);
  Undefine_Prop_Sheet();
  // The only place where page values reach the record, which is why cancelling leaves it
  // untouched.
  if (ergebnis > 0) Store_Bemop_Seiten(record, querschnitt);
  return ergebnis;
}
