/*
 * Runs the dialog in which load collectives are generated for a verification, together with a
 * second sheet that asks how to take the result. Edit_Lkom_Generation picks the verification,
 * creates the controls of four pages and then handles events in a loop; a page change switches the
 * activity of the controls. The controls write straight into one Gensheet_Lauf, and its values
 * reach the shared generation settings when the factor page shows or OK is pressed. OK brings
 * factors and roles up to date, generates, and opens Edit_Lkom_Uebernahme; a 0 from there returns
 * to the sheet. After closing, the generated collectives are moved into the verification, or the
 * settings are stored as a rule, and the tree is rebuilt.
 */
#include "nachweise/nwgensheet.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "nachweise/nwauswahl.h"
#include "nachweise/nwfenster.h"
#include "nachweise/nwgenvor.h"
#include "nachweise/nwlkomliste.h"
#include "nachweise/nwpanel.h"
#include "nachweise/nwtab.h"
#include "nachweise/nwtree.h"
#include "nachweise/treecompare.h"
#include "nachweise/xnchw.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/propsheet_ids.h"
#include "platform/treeview.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_events.h"
#include "vuklib/viewarea_items.h"

namespace {

constexpr int kGsOk = 2, kGsAbbruch = 3;
constexpr int kGsTabAllgemein = 1001, kGsTabGruppen = 1002, kGsTabWirkung = 1003, kGsTabFaktoren = 1004;
constexpr int kGsNachweise = 101, kGsRegel = 102, kGsKlasse = 103;
constexpr int kGsAuswahl = 120;
constexpr int kGsFaktoren = 401;
constexpr int kGsUeWahl = 1, kGsUeBild = 2, kGsUeOk = 10, kGsUeAbbruch = 11;

// State that outlives one opening. The centres start at -1, which means "not placed yet", and
// afterwards keep the position to which the user moved the sheet. The activity flags live here
// because the factor view is given their addresses.
struct Gensheet_State {
  int cx = -1, cy = -1;    // the sheet's centre
  int ucx = -1, ucy = -1;  // the acceptance sheet's centre
  // Handle of the factor view area, valid only while the sheet is open; -1 makes Build_Faktor_View
  // return at once.
  int faktor_bereich = -1;
  int32_t aktiv = 1, inaktiv = 0;
  int32_t situation_aktiv[3] = {1, 1, 1};
  std::vector<int32_t> zeilen_aktiv;
  void Reset() { *this = Gensheet_State{}; }
};
Gensheet_State g_nwgensheet;
const int kNwgensheetRegistered = Register_State_Reset([] { g_nwgensheet.Reset(); });

// Each line goes through "%s", so a percent sign in a text is printed and not read as a format.
void Gensheet_Box(std::initializer_list<const char*> zeilen) {
  Init_Message();
  for (const char* z : zeilen) Fill_Message("%s", z);
  Draw_Message();
}

// Bit number rechenmodus of lkom_modes decides: with lkom_modes 5 (binary 101), modes 0 and 2 are
// allowed and mode 1 is not. A null verification or one without a type counts as not allowed, so
// callers may pass the result of a lookup unchecked.
bool Gensheet_Erlaubt(const Xnchw_Nachweis* v) {
  return v && v->typ && ((v->typ->lkom_modes >> Xnchw().rechenmodus) & 1);
}

// Turns the zero-based index of the verification list into the list element; the list is filled in
// the same chain order. An index past the end gives null, an empty chain too.
Xnchw_Nachweis* Gensheet_Nachweis_At(int index) {
  Xnchw_Nachweis* v = Xnchw().head;
  for (int i = 0; v && i < index; ++i) v = v->next;
  return v;
}

// The default is stored as a single bit of the rule mask and is needed as a list index: 4 (bit 2)
// becomes 2, "DIN 18800". A null type or another value ends at index 0.
int Gensheet_Regel_Std(const Xnchw_Nachweistyp* t) {
  switch (t ? t->regel_std : 1) {
    case 2: return 1;
    case 4: return 2;
    case 8: return 3;
    default: return 0;
  }
}

// The page texts and the heading of the action list.
struct Gensheet_Blatt {
  int x = 0, y = 0;
  int seite = 1;
  int regel = 0;  // of the edited rule: the verification list is fixed
  int reg = 0;
  int l_nachweise = 0, l_regel = 0, l_klasse = 0, l_kombi = 0;
  int box[5] = {};
  int auswahl_escape = 0, auswahl_area = 0;
  int fenster_escape[6] = {}, fenster_area[6] = {};
  int streifen = 0;
  int ok = 0, abbruch = 0, hilfe = 0;
};

// The five switches in the order of the defaults.
const char* const kGsBoxText[5][2] = {
    {"Lastkollektive auch ohne", "Imperfektionen generieren"},
    {"unterschiedliche Imperfektionen", "können auch gleichzeitig wirken"},
    {"Imperfektionen (+/-) ansetzen", nullptr},
    {"mindestens ein Lastfall der führenden", "Einwirkungen muß ungünstig wirken"},
    {"Hauptkombinationen generieren", nullptr},
};

// Refills the combination list and sets its preset, so whatever the user had chosen is lost. The
// entries depend on rule and class; a caller must therefore settle these two first and write a
// value of its own only afterwards.
void Gensheet_Kombi_Fuellen(const Gensheet_Blatt& b, const Xnchw_Nachweistyp* t, int regel, int klasse,
                            int* kombityp) {
  Truncate_Stringlist_of_PS(b.l_kombi, 0, 0);
  if (regel == 0 && klasse == 0) {
    // The dead-load factor pairs; a fatigue-like type knows only 1.00 / 1.00.
    if (t && t->kombination_std == 1) {
      Fill_Stringlist_of_PS(b.l_kombi, BLACK_CI, "\xC0(G) = 1.00 / 1.00");
      *kombityp = 0;
    } else {
      Fill_Stringlist_of_PS(b.l_kombi, BLACK_CI, "\xC0(G) = 1.00 / 1.35");
      Fill_Stringlist_of_PS(b.l_kombi, BLACK_CI, "\xC0(G) = 0.90 / 1.10");
      // The setting counts from 1, the list from 0: standard_kombityp 2 selects entry 1, the pair
      // 0.90 / 1.10. The clamp keeps a setting of 0 or 7 on an existing entry (0 and 2).
      Fill_Stringlist_of_PS(b.l_kombi, BLACK_CI, "\xC0(G) = 0.95 / 1.05");
      *kombityp = std::clamp(Xnchw_Settings().standard_kombityp - 1, 0, 2);
    }
  } else {
    const char* texte[3] = {"selten", "häufig", "quasiständig"};
    // Bit i of kombinationen belongs to entry i: a mask of 5 shows "selten" and "quasiständig" in
    // black and "häufig" in red.
    for (int i = 0; i < 3; ++i)
      Fill_Stringlist_of_PS(b.l_kombi, t && ((t->kombinationen >> i) & 1) ? BLACK_CI : RED_CI, texte[i]);
    // Again a bit turned into an index: 2 gives 1, 4 gives 2, everything else 0.
    const int k = t ? t->kombination_std : 1;
    *kombityp = k == 2 ? 1 : k == 4 ? 2 : 0;
  }
  // The list is given the activity it already has, so a refill does not enable a list that the
  // page has disabled.
  Change_Activity_PS(b.l_kombi, ActivState_of_Button_PS(b.l_kombi));
}

// Fills rules and classes for a type and sets both to the type's defaults. Entries the type does
// not allow stay in the list in red, which keeps the indexes equal to the bit numbers; choosing
// one is caught later in Gensheet_Regel_Klasse_Gewaehlt.
void Gensheet_Listen_Fuellen(const Gensheet_Blatt& b, const Xnchw_Nachweistyp* t, int* regel, int* klasse) {
  Truncate_Stringlist_of_PS(b.l_regel, 0, 0);
  const char* regeln[4] = {"DIN 1055-100", "Eurocode", "DIN 18800", "charakteristisch"};
  for (int i = 0; i < 4; ++i) Fill_Stringlist_of_PS(b.l_regel, t && ((t->regeln >> i) & 1) ? BLACK_CI : RED_CI, regeln[i]);
  Truncate_Stringlist_of_PS(b.l_klasse, 0, 0);
  const char* klassen[2] = {"Tragfähigkeit", "Gebrauchstauglichkeit"};
  for (int i = 0; i < 2; ++i)
    Fill_Stringlist_of_PS(b.l_klasse, t && ((t->klassen >> i) & 1) ? BLACK_CI : RED_CI, klassen[i]);
  *regel = Gensheet_Regel_Std(t);
  *klasse = t && t->klasse_std == 2 ? 1 : 0;
}

}  // namespace

// --- The factor page ---------------------------------------------------------

void Build_Faktor_View() {
  (void)kNwgensheetRegistered;
  // Rebuilds the whole view from the factor tables and the generation settings. It reads
  // gen_nachweis, gen_regel and gen_klasse from the settings and not from the sheet's controls, so
  // Gensheet_Einstellungen has to run before it whenever those choices may have changed.
  Gensheet_State& s = g_nwgensheet;
  const int a = s.faktor_bereich;
  if (a < 0) return;
  Lkom_Faktoren& f = Lkom_Faktor_Tabellen();
  const Lkom_Gen_Einstellungen& e = Lkom_Generierung().einst;
  const Xnchw_Nachweis* v = Gensheet_Nachweis_At(e.gen_nachweis);
  // With no verification at the index the definition is forced to user-defined.
  if (!v) f.faktor_definition = 2;
  View_Area_Clear(a);
  int y = 15;
  View_Area_Add_Text(a, 10, y, "Definition:", 4098, BLACK_CI, 0);
  View_Area_Add_Choice_Field(a, 90, y, "standard", 4096, BLACK_CI, 1, &f.faktor_definition, &s.aktiv);
  View_Area_Add_Choice_Field(a, 190, y, "benutzerdefiniert", 4096, BLACK_CI, 2, &f.faktor_definition, &s.aktiv);
  y += 20;
  const bool charakteristisch = e.gen_regel == 3;
  if (f.faktor_definition == 2) {
    View_Area_Add_Text(a, 10, y, "Basis:", 4098, BLACK_CI, 0);
    View_Area_Add_Choice_Field(a, 90, y, "Einwirkungen", 4096, BLACK_CI, 1, &f.faktor_basis, &s.aktiv);
    View_Area_Add_Choice_Field(a, 190, y, "Lastfälle", 4096, BLACK_CI, 2, &f.faktor_basis, &s.aktiv);
    y += 20;
  } else {
    // Standard factors are laid out by action, so a basis of load cases left from a user-defined
    // table is reset here.
    f.faktor_basis = 1;
    // The design situation can be chosen only for rule 2 with either class, or for rules 0 and 1
    // with class 0; in the other cases the three choices are left out and the table moves up.
    if (e.gen_regel == 2 || (e.gen_regel <= 1 && e.gen_klasse == 0)) {
      const Xnchw_Tabellen& t = Xnchw_Tabs();
      bool sonder = false, erdbeben = false;
      for (int i = 0; i < t.n_einwirkungen; ++i) {
        sonder |= t.einwirkungen[i].art == 99;
        erdbeben |= t.einwirkungen[i].art == 100;
      }
      const int kennung = v && v->typ ? v->typ->kennung : 0;
      // For these types situation 1 is set and is the only one that can be chosen. For the others,
      // situation 0 is open, situation 1 needs an action of art 99, and situation 2 needs one of
      // art 100 and a rule of at most 1.
      const bool nur_sonder = kennung == 71 || kennung == 72 || kennung == 81 || kennung == 82 || kennung == 124;
      if (nur_sonder) f.bemessungssituation = 1;
      s.situation_aktiv[0] = nur_sonder ? 0 : 1;
      s.situation_aktiv[1] = sonder || nur_sonder ? 1 : 0;
      s.situation_aktiv[2] = !nur_sonder && erdbeben && e.gen_regel <= 1 ? 1 : 0;
      const char* texte[3] = {"ständige und vorübergehende Bemessungssituation", "außergewöhnliche Bemessungssituation",
                              "Erdbeben-Bemessungssituation"};
      for (int i = 0; i < 3; ++i) {
        View_Area_Add_Choice_Field(a, 20, y, texte[i], 4096, BLACK_CI, i, &f.bemessungssituation,
                                   &s.situation_aktiv[i]);
        y += 16;
      }
      y += 4;
    }
  }
  const bool lastfaelle = f.faktor_basis == 2;
  View_Area_Add_Text(a, 10, y + 10, lastfaelle ? "Lastfall" : "Einwirkung", 4098, BLACK_CI, 0);
  // Left edge of the first factor column. The two psi columns take 100 pixels, so the gamma
  // columns start at 300, or at 200 for the characteristic rule, which has no psi. The rows below
  // repeat this step with xf and must stay in line with it.
  int x = 200;
  if (!charakteristisch) {
    const bool din18800 = e.gen_regel == 2;
    View_Area_Add_Text(a, x, y + 10, "\xB8", 4096, BLACK_CI, 0);
    View_Area_Add_Text(a, x + 8, y + 14, din18800 ? "NK" : "dom", 4098, BLACK_CI, 0);
    View_Area_Add_Text(a, x + 50, y + 10, "\xB8", 4096, BLACK_CI, 0);
    View_Area_Add_Text(a, x + 58, y + 14, din18800 ? "HK" : "sub", 4098, BLACK_CI, 0);
    x += 100;
  }
  View_Area_Add_Text(a, x, y + 10, "\xC0", 4096, BLACK_CI, 0);
  View_Area_Add_Text(a, x + 8, y + 14, "sup", 4098, BLACK_CI, 0);
  View_Area_Add_Text(a, x + 50, y + 10, "\xC0", 4096, BLACK_CI, 0);
  View_Area_Add_Text(a, x + 58, y + 14, "inf", 4098, BLACK_CI, 0);
  y += 20;
  View_Area_Add_Line(a, 10, y, x + 100, y, BLACK_CI);
  y += 16;
  std::vector<Lkom_Faktorzeile>& zeilen = lastfaelle ? f.lastfaelle : f.einwirkungen;
  // Sized once for the table rows and the imperfections together, before addresses of its elements
  // go to the number fields. Growing the vector later in this function could move the elements and
  // leave those pointers dangling.
  s.zeilen_aktiv.assign(zeilen.size() + f.imperfektionen.size(), 0);
  const int32_t editierbar = f.faktor_definition == 2 ? 1 : 0;
  for (size_t i = 0; i < zeilen.size(); ++i) {
    Lkom_Faktorzeile& z = zeilen[i];
    s.zeilen_aktiv[i] = z.gueltig ? editierbar : 0;
    // This clears the stored factors of an invalid row, not just their display; its fields are
    // inactive as well, whatever the definition is.
    if (!z.gueltig) z.psi_dom = z.psi_sub = z.gamma_sup = z.gamma_inf = 0;
    View_Area_Add_Text(a, 10, y, z.text, 4096, BLACK_CI, 0);
    int xf = 200;
    if (!charakteristisch) {
      View_Area_Add_Number_Field(a, xf, y, &z.psi_dom, "%4.2f", 4096, BLACK_CI, &s.zeilen_aktiv[i]);
      View_Area_Add_Number_Field(a, xf + 50, y, &z.psi_sub, "%4.2f", 4096, BLACK_CI, &s.zeilen_aktiv[i]);
      xf += 100;
    }
    View_Area_Add_Number_Field(a, xf, y, &z.gamma_sup, "%4.2f", 4096, BLACK_CI, &s.zeilen_aktiv[i]);
    View_Area_Add_Number_Field(a, xf + 50, y, &z.gamma_inf, "%4.2f", 4096, BLACK_CI, &s.zeilen_aktiv[i]);
    y += 16;
  }
  // Imperfections get one factor, kept in gamma_sup, and are listed only for types with rechenart
  // 2. For other types their values are left untouched.
  if (v && v->typ && v->typ->rechenart == 2 && !f.imperfektionen.empty()) {
    y += 4;
    View_Area_Add_Line(a, 10, y, x + 100, y, BLACK_CI);
    y += 16;
    View_Area_Add_Text(a, 10, y, "Imperfektion", 4098, BLACK_CI, 0);
    View_Area_Add_Text(a, 200, y, "Faktor", 4098, BLACK_CI, 0);
    y += 16;
    for (size_t i = 0; i < f.imperfektionen.size(); ++i) {
      Lkom_Faktorzeile& z = f.imperfektionen[i];
      // The imperfections' flags follow those of the rows above: with 3 rows, the first
      // imperfection uses element 3.
      int32_t& aktiv = s.zeilen_aktiv[zeilen.size() + i];
      aktiv = z.gueltig ? editierbar : 0;
      if (!z.gueltig) z.gamma_sup = 0;
      View_Area_Add_Text(a, 10, y, z.text, 4096, BLACK_CI, 0);
      View_Area_Add_Number_Field(a, 200, y, &z.gamma_sup, "%4.2f", 4096, BLACK_CI, &aktiv);
      y += 16;
    }
  }
  View_Area_Refresh(a);
}

// --- The acceptance sheet -------------------------------------------------------

int Edit_Lkom_Uebernahme(int n, int regel, int speichern, int hat_lkoms, int* loeschen) {
  // Asks what to do with n collectives and returns 1 for generate now, 2 for store the rule, 0 for
  // cancelled or impossible. The parameter regel says that an existing rule is being edited,
  // speichern that storing is permitted at all.
  Gensheet_State& s = g_nwgensheet;
  int speichern_max = 0, suche = 0, sofort = 0;
  Get_Lkom_Limits(&speichern_max, &suche, nullptr, &sofort);
  const bool speicherbar = speichern_max > 0 && speichern;
  if (s.ucx < 0) {
    s.ucx = NPIXEL_X / 2;
    s.ucy = NPIXEL_Y / 2;
  }
  int x1 = s.ucx - 214, y1 = s.ucy - 190, x2 = s.ucx + 214, y2 = s.ucy + 190;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Übernahmemodus", 12, 1);
  const int x = x1, y = y1;
  Draw_Funny_Text_to_PS(x + 17, y + 50, "Wählen Sie eine der folgenden Möglichkeiten", 0, 0);
  pxDrawTransparentDIB("nchwgene.bmp", x + 17, y + 160, x + 67, y + 210, 0, -1, 192, 192, 192);
  Draw_Funny_Area_to_PS(4, x + 17, y + 60, x + 411, y + 140, 0);
  Draw_Funny_Text_to_PS(x + 25, y + 78, "Unter Berücksichtigung der aktuell definierten", 0, 0);
  Draw_Funny_Text_to_PS(x + 25, y + 92, "Einschränkungen ergeben sich", 0, 0);
  char zahl[64];
  // Above the limit suche no exact number is shown: with a limit of 5000 and n = 6000 the text
  // reads "über 5000".
  if (n > suche)
    std::snprintf(zahl, sizeof zahl, "über %d Lastkollektive.", suche);
  else
    std::snprintf(zahl, sizeof zahl, "%d Lastkollektive.", n);
  Draw_Funny_Text_to_PS(x + 25, y + 108, zahl, 1, 0);
  const unsigned char leer[4 * 25] = {};
  const PS_Raster bild{32, 25, 4, leer, "nchwgene.bmp"};
  Add_Single_Button_to_PS(x + 25, y + 112, kGsUeBild, 1, 0, &bild, 0);
  Draw_Funny_Text_to_PS(x + 65, y + 122, "Klicken Sie auf das nebenstehende Symbol, um die", 0, 0);
  Draw_Funny_Text_to_PS(x + 65, y + 134, "sich aktuell ergebenden Lastkollektive einzusehen.", 0, 0);
  int box = 0;
  const int h_box =
      Add_Logical_Button_to_PS(x + 17, y + 150, 0, hat_lkoms ? 1 : -1, &box, "bestehende Lastkollektive zum Nachweis vorher löschen");
  // The choice: 0 at once, 1 store the rule, 2 none.
  int wahl = (speicherbar && n <= speichern_max) || regel ? 1 : 0;
  // True when neither way is open. With sofort = 100 and speichern_max = 1000, n = 500 can still
  // be stored if storing is permitted, while n = 2000 leaves nothing; without permission 500
  // already leaves nothing.
  const bool nichts = n > sofort && !(speicherbar && n <= speichern_max);
  if (nichts) wahl = 2;
  // index is what the list control writes, wahl the choice accepted by the event loop. They are
  // kept apart so that the blank list below can use index 0 while wahl stays 2.
  int index = wahl;
  const int liste = Add_Stringlist_to_PS(x + 17, y + 180, 0, kGsUeWahl, 28, 5, 2, &index);
  if (nichts) {
    Fill_Stringlist_of_PS(liste, BLACK_CI, " ");
    index = 0;
  } else {
    Fill_Stringlist_of_PS(liste, n > sofort ? RED_CI : BLACK_CI, "Generierung jetzt durchführen");
    if (speicherbar)
      Fill_Stringlist_of_PS(liste, n > speichern_max ? RED_CI : BLACK_CI, "Generierungsvorschrift speichern");
  }
  const int ok = Add_Single_Button_to_PS(x + 370, y + 345, kGsUeOk, nichts ? -1 : 1, 0, SYMBOLIC_OK_RASTER, 0);
  Add_Single_Button_to_PS(x + 17, y + 345, kGsUeAbbruch, 1, 0, SYMBOLIC_BREAK_RASTER, 0);
  Add_Help_to_PS(x + 200, y + 345, "LKOM_GENERATION");
  (void)ok;
  if (nichts) {
    Change_Activity_PS(liste, -1);
    Change_Activity_PS(h_box, -1);
    Draw_Funny_Text_to_PS(x + 17, y + 230, "Es existiert im aktuell bearbeiteten Modul", 0, 0);
    Draw_Funny_Text_to_PS(x + 17, y + 244, "keine Methode, die so viele Lastkollektive", 0, 0);
    Draw_Funny_Text_to_PS(x + 17, y + 258, "verwalten kann.", 0, 0);
    Draw_Funny_Text_to_PS(x + 17, y + 280, "Verringern Sie die Anzahl der Lastkollektive!", 1, 0);
  }
  Set_Windows_Break_Button(kGsUeAbbruch);
  // Paints the explanation for the current wahl directly onto the sheet, so it must run after
  // Activate_Prop_Sheet and again after each change of choice. The rectangle is cleared first,
  // since the new lines would otherwise be drawn over the old ones.
  auto erklaerung = [&]() {
    if (nichts) return;
    pxFgc(GetVUKColor(-1));
    pxRect(x + 70, y + 215, x + 420, y + 330);
    pxDrawTransparentDIB("nchwgene.bmp", x + 17, y + 215, x + 67, y + 265, 0, wahl == 0 ? 0 : 70, 192, 192, 192);
    const char* jetzt[5] = {"Alle sich ergebenden Lastkollektive werden jetzt",
                            "erzeugt und erscheinen sofort im Objektfenster", "der Nachweisverwaltung.",
                            "Vorteil:  Lastkollektive können einzeln augewählt,", "nachbearbeitet oder gelöscht werden."};
    const char* spaeter[5] = {"Im Objektfenster der Nachweisverwaltung erscheint",
                              "das nebenstehende Symbol. Die Durchführung der",
                              "Generierungsvorschrift erfolgt im Rechenprogramm.",
                              "Vorteil:  Die Generierungsvorschrift kann zu einem",
                              "späteren Zeitpunkt geändert werden."};
    pxFgc(BLACK_CI);
    for (int i = 0; i < 5; ++i) pxText(x + 75, y + 228 + 14 * i, wahl == 0 ? jetzt[i] : spaeter[i], -1);
  };
  Activate_Prop_Sheet();
  erklaerung();
  int id;
  for (;;) {
    id = Edit_Prop_Sheet();
    if (id == kGsUeOk || id == kGsUeAbbruch || id <= 0) break;
    if (id == kGsUeWahl && !nichts) {
      wahl = index;
      // Too many for immediate generation: the choice goes back to storing. That entry surely
      // exists here, because n > sofort without nichts means storing is permitted and n is within
      // its limit.
      if (wahl == 0 && n > sofort) {
        Gensheet_Box({"Es ergeben sich zu viele", "Lastkollektive für die", "ausgewählte Methode!"});
        wahl = index = 1;
        Change_Activity_PS(liste, 1);
      } else if (wahl == 0 && regel) {
        // Only a notice: the choice stays, and the rule is given up later, when the result is
        // taken over.
        Gensheet_Box({"Die Lastkollektive ergeben sich aus einer bereits",
                      "definierten Lastkollektiv-Generierungsvorschrift.",
                      "Wenn Sie \"Generierung jetzt durchführen\" wählen,", "werden die Lastkollektive erzeugt und die",
                      "Generierungsvorschrift aufgegeben."});
      }
      erklaerung();
    } else if (id == kGsUeBild) {
      // The overview is shown on the generated collectives by pointing the current one at their
      // head for the duration of the call. The old pointer has to be put back, since the rest of
      // the module works with it.
      Xnchw_Nachweis* erzeugt = Lkom_Auto_Nachweis();
      Xnchw_Lastkollektiv* alt = Xnchw().akt_lastkollektiv;
      Xnchw().akt_lastkollektiv = erzeugt->lkom_head;
      Show_Lkom_Uebersicht();
      Xnchw().akt_lastkollektiv = alt;
    }
  }
  // The displacement must be read while the sheet is still defined; added to the centre, it makes
  // the next opening appear where the user left this one.
  int dx = 0, dy = 0;
  Inquire_Prop_Sheet_Displacement(&dx, &dy);
  s.ucx += dx;
  s.ucy += dy;
  Undefine_Prop_Sheet();
  if (loeschen) *loeschen = box;
  // A wahl of 2 (nothing possible) gives 0 even on OK. The deletion wish in loeschen is written in
  // either case and matters only with a result other than 0.
  return id == kGsUeOk && wahl <= 1 ? wahl + 1 : 0;
}

// --- The generation sheet ---------------------------------------------------------

namespace {

// The loop ends only because Xnchw_Free_Lastkollektiv takes the element out of the list and so
// moves lkom_head on; it relies on that.
void Gensheet_Lkoms_Loeschen(Xnchw_Nachweis* v) {
  while (v->lkom_head) Xnchw_Free_Lastkollektiv(v->lkom_head);
  v->n_lastkollektive = 0;
}

// One opening of the sheet: the verification and rule it edits and the
// values its controls are bound to.
struct Gensheet_Lauf {
  Xnchw_Generierungsvorschrift* rule = nullptr;
  // The last accepted verification. The index nachweis below follows the list control and can for
  // a moment name one that is then refused; v is what it is set back to.
  Xnchw_Nachweis* v = nullptr;
  const Xnchw_Nachweistyp* typ = nullptr;
  // This index, the three choices and the switches are bound to controls by address, so the object
  // must stay in place, neither copied for use nor destroyed, until the sheet is undefined.
  int nachweis = 0;
  int regel = 0, klasse = 0, kombityp = 0;
  int sw[5] = {};
  Gensheet_Blatt b;
  int faktor_escape = 0;
};

// The verification the sheet starts with; null (after telling the user)
// when none may take load collectives in the current calculation mode.
Xnchw_Nachweis* Gensheet_Nachweis_Waehlen(Xnchw_Generierungsvorschrift* rule) {
  // A rule brings its own verification, which is not tested against the calculation mode.
  if (rule) return rule->nachweis;
  Xnchw_Modul& m = Xnchw();
  Xnchw_Nachweis* erster = nullptr;
  for (Xnchw_Nachweis* w = m.head; w && !erster; w = w->next)
    if (Gensheet_Erlaubt(w)) erster = w;
  if (!erster) {
    Gensheet_Box({"Es existiert zur Zeit kein Nachweis,", "dem im aktuellen Rechenmodus ein",
                  "Lastkollektiv zugeordnet werden kann."});
    return nullptr;
  }
  // The current selection decides, from verification over extremal set and load collective down to
  // the head of the list. If that one is not allowed, the first allowed one takes its place.
  Xnchw_Nachweis* v = m.akt_nachweis                ? m.akt_nachweis
                      : m.akt_extremierung         ? m.akt_extremierung->nachweis
                      : m.akt_lastkollektiv        ? m.akt_lastkollektiv->nachweis
                                                   : m.head;
  if (!Gensheet_Erlaubt(v)) v = erster;
  return v;
}

// The sheet with its heading, register tabs and buttons.
void Gensheet_Blatt_Anlegen(Gensheet_Lauf& l) {
  Gensheet_State& s = g_nwgensheet;
  if (s.cx < 0) {
    s.cx = NPIXEL_X / 2;
    s.cy = NPIXEL_Y / 2;
  }
  int x1 = s.cx - 258, y1 = s.cy - 202, x2 = s.cx + 258, y2 = s.cy + 201;
  // The frame is passed by address and can be adjusted; all controls are therefore placed from x1
  // and y1 after this call and not from the centre.
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "Generierung von Lastkollektiven", 12, 1);
  Gensheet_Blatt& b = l.b;
  b.x = x1;
  b.y = y1;
  b.regel = l.rule != nullptr;
  const int x = x1, y = y1;
  const char* kopf = "Angaben zur Einschränkung der Anzahl der zu generierenden Lastkollektive";
  // Drawn twice, one pixel apart, which makes the heading look bold.
  Draw_Funny_Text_to_PS(x + 14, y + 44, kopf, 0, 0);
  Draw_Funny_Text_to_PS(x + 15, y + 44, kopf, 0, 0);
  b.reg = Add_Register_to_PS(x + 8, y + 52, x + 508, y + 365, y + 72);
  // The tabs stand in a different order than the page numbers: the second tab, "Faktorisierung",
  // is page 4, followed by pages 2 and 3.
  Add_Member_to_Register(b.reg, kGsTabAllgemein, x + 10, x + 90);
  Add_Member_to_Register(b.reg, kGsTabFaktoren, x + 92, x + 192);
  Add_Member_to_Register(b.reg, kGsTabGruppen, x + 194, x + 344);
  Add_Member_to_Register(b.reg, kGsTabWirkung, x + 346, x + 506);
  Draw_Funny_Text_to_PS(x + 18, y + 66, "allgemein", 0, 0);
  Draw_Funny_Text_to_PS(x + 100, y + 66, "Faktorisierung", 0, 0);
  Draw_Funny_Text_to_PS(x + 202, y + 66, "Lastfallgruppierungen", 0, 0);
  Draw_Funny_Text_to_PS(x + 354, y + 66, "Die Lastfälle wirken ...", 0, 0);
  b.abbruch = Add_Single_Button_to_PS(x + 14, y + 372, kGsAbbruch, 1, 0, SYMBOLIC_BREAK_RASTER, 0);
  b.hilfe = Add_Help_to_PS(x + 240, y + 372, "LKOM_GENERATION");
  b.ok = Add_Single_Button_to_PS(x + 470, y + 372, kGsOk, 1, 0, SYMBOLIC_OK_RASTER, 0);
  Set_Windows_Break_Button(kGsAbbruch);
}

// The windows, the action list with its preset choices laid out in one
// column, and the switches' initial values.
void Gensheet_Auswahl_Vorbereiten(Gensheet_Lauf& l) {
  Xnchw_Tabellen& t = Xnchw_Tabs();
  const int x = l.b.x, y = l.b.y;
  // Must come before the windows' controls are created and before a rule is loaded, since it sets
  // up all lists and roles anew and would wipe out what was loaded.
  Alloc_Lkom_Fenster();
  // Actions of art 2 and 4 are preselected; the others start unselected.
  for (int i = 0; i < t.n_einwirkungen; ++i) t.einwirkungen[i].auswahl = t.einwirkungen[i].art == 2 || t.einwirkungen[i].art == 4;
  Xnchw_Auswahl_Bereich& a = Xnchw_Auswahl();
  a.liste_modus = 0;
  a.dialog_modus = 0;
  a.nur_fuehrend = 1;
  // One column holds all actions. The lower bound of 1 keeps the value positive when the table is
  // empty.
  a.zeilen_je_spalte = std::max(1, t.n_einwirkungen);
  a.scroll_x = a.scroll_y = 0;
  a.bx1 = x + 292;
  a.by1 = y + 122;
  a.bx2 = x + 488;
  a.by2 = y + 350;
  Auswahl_Spaltenbreite();

  int* sw = l.sw;
  Get_Lkom_Defaults(&sw[0], &sw[1], &sw[2], &sw[3], &sw[4]);
  for (int i = 0; i < 5; ++i) sw[i] = sw[i] ? 1 : 0;
  if (!l.rule && l.typ && (l.typ->kennung == 121 || l.typ->kennung == 125)) sw[3] = 0;
  // Without imperfections only collectives without them can arise, so that switch is set. These
  // are starting values: a loaded rule replaces all five later.
  if (t.n_imperfektionen == 0) sw[0] = 1;
  l.regel = l.klasse = l.kombityp = 0;
}

// Page 1: the lists of verifications, rules, classes and combination types,
// the switches and the action list.
void Gensheet_Seite1_Anlegen(Gensheet_Lauf& l) {
  Xnchw_Tabellen& t = Xnchw_Tabs();
  Xnchw_Auswahl_Bereich& a = Xnchw_Auswahl();
  Gensheet_Blatt& b = l.b;
  const int x = b.x, y = b.y;
  b.l_nachweise = Add_Stringlist_to_PS(x + 20, y + 97, 0, kGsNachweise, 26, 10, std::max(1, Xnchw_Count_Nachweise()),
                                       &l.nachweis);
  // Forbidden verifications are listed too, in red, because the list index is used to count along
  // the chain; leaving one out would shift those after it.
  for (const Xnchw_Nachweis* w = Xnchw().head; w; w = w->next)
    Fill_Stringlist_of_PS(b.l_nachweise, Gensheet_Erlaubt(w) ? BLACK_CI : RED_CI, w->name);
  b.l_regel = Add_Stringlist_to_PS(x + 20, y + 142, 0, kGsRegel, 16, 4, 4, &l.regel);
  b.l_klasse = Add_Stringlist_to_PS(x + 150, y + 142, 0, kGsKlasse, 20, 2, 2, &l.klasse);
  b.l_kombi = Add_Stringlist_to_PS(x + 20, y + 187, 0, 0, 22, 4, 4, &l.kombityp);
  // Sets rule and class, from which the next call derives the combination types; the order cannot
  // be swapped.
  Gensheet_Listen_Fuellen(b, l.typ, &l.regel, &l.klasse);
  Gensheet_Kombi_Fuellen(b, l.typ, l.regel, l.klasse, &l.kombityp);
  for (int i = 0; i < 5; ++i) b.box[i] = Add_Logical_Button_to_PS(x + 20, y + 222 + 28 * i, 0, 1, &l.sw[i], kGsBoxText[i][0]);
  b.auswahl_escape = Add_Escape_Area_to_PS(a.bx1, a.by1, a.bx2, a.by2, 1, kGsAuswahl);
  b.auswahl_area = Add_Scrollable_Area_to_PS(a.bx1, a.by1, a.bx2, a.by2, 300, 16 * t.n_einwirkungen + 30, 16, 16,
                                             Draw_Auswahl_Callback, nullptr, 0);
  Add_VSlider_to_Scrollable_Area(b.auswahl_area, 0, 0, 1, 0);
  a.control = b.auswahl_area;
  Connect_Menue_to_Property_Sheet(Auswahl_Menue());
}

// Pages 2 and 3: the windows by id (0x15.. the roles, 0x1f.. the groupings)
// and the strip of the grouping pairs.
void Gensheet_Fenster_Anlegen(Gensheet_Lauf& l) {
  Xnchw_Tabellen& t = Xnchw_Tabs();
  Gensheet_Blatt& b = l.b;
  const int x = b.x, y = b.y;
  // The first three belong to page 2, the last three to page 3. Gensheet_Seite_Zeigen switches
  // them as i and 3 + i and depends on this order, as do the event numbers and positions below.
  const int fenster_ids[6] = {kLkomFensterEinzeln, kLkomFensterPaarLinks, kLkomFensterPaarRechts,
                              kLkomFensterBeide, kLkomFensterUnguenstig, kLkomFensterGuenstig};
  // The event loop gets the window id back by subtraction: 301 - 270 = 31 (0x1f) and 201 - 180 =
  // 21 (0x15). Changing a number here means changing it there.
  const int ereignis[6] = {301, 302, 303, 201, 202, 203};
  const int fx[6] = {20, 185, 350, 20, 185, 350};
  for (int i = 0; i < 6; ++i) {
    const int bx1 = x + fx[i], by1 = y + 100, bx2 = bx1 + 140, by2 = y + (i == 1 || i == 2 ? 318 : 350);
    b.fenster_escape[i] = Add_Escape_Area_to_PS(bx1, by1, bx2, by2, 0, ereignis[i]);
    b.fenster_area[i] = Add_Scrollable_Area_to_PS(bx1, by1, bx2, by2, 140, 16 * (t.n_lastfaelle + t.n_imperfektionen) + 16,
                                                  16, 16, Draw_Lkom_Fenster_Area,
                                                  reinterpret_cast<void*>(static_cast<intptr_t>(fenster_ids[i])), 0);
    Add_VSlider_to_Scrollable_Area(b.fenster_area[i], 0, 0, 0, 0);
    Set_Lkom_Fenster_Bereich(fenster_ids[i], b.fenster_area[i]);
  }
  // The content is 4305 wide and 305 are visible, so the strip scrolls from 0 to 4000, 500 for
  // each pair. Position 500 gives (500 + 150) / 500 = 1, groupings 2 and 3; at 4000 the formula
  // gives 8 and the cap of 7 applies.
  b.streifen = Add_Scrollable_Area_to_PS(x + 185, y + 328, x + 490, y + 334, 500 * 8 + 305, 6, 500, 6,
                                         Draw_Gruppierung_Strip, nullptr, 0);
  Add_HSlider_to_Scrollable_Area(b.streifen, 0, 0, 0, 0);
}

// With a rule: its choices, windows and factors; without, the standard
// factors of the first design situation.
void Gensheet_Regel_Laden(Gensheet_Lauf& l) {
  Lkom_Faktoren& f = Lkom_Faktor_Tabellen();
  Xnchw_Generierungsvorschrift* rule = l.rule;
  if (rule) {
    // Stored values outside the lists are brought back to an existing entry, as both are used as
    // list indexes.
    l.regel = std::clamp(rule->regel, 0, 3);
    l.klasse = std::clamp(rule->klasse, 0, 1);
    Gensheet_Kombi_Fuellen(l.b, l.typ, l.regel, l.klasse, &l.kombityp);
    // After the refill, which has just put the type's preset into kombityp.
    l.kombityp = rule->kombityp;
    l.sw[0] = rule->auch_ohne_imperfektion;
    l.sw[1] = rule->mehrere_imperfektionen;
    l.sw[2] = rule->imperfektion_plusminus;
    l.sw[3] = rule->fuehrend_unguenstig;
    l.sw[4] = rule->hauptkombinationen;
    Load_Generierungsvorschrift(rule);
    Load_Vorschrift_Faktoren(rule);
  } else {
    // Only the choice is reset here. The factors themselves are computed when the factor page
    // shows or on OK.
    f.faktor_definition = 1;
    f.bemessungssituation = 0;
  }
}

// The factor page's view area, inactive until its page shows; the sheet
// becomes active.
void Gensheet_Faktor_Bereich_Anlegen(Gensheet_Lauf& l) {
  Gensheet_State& s = g_nwgensheet;
  const int x = l.b.x, y = l.b.y;
  l.faktor_escape = Add_Escape_Area_to_PS(x + 14, y + 80, x + 502, y + 360, 0, kGsFaktoren);
  s.faktor_bereich = Add_Scrollable_View_Area(x + 14, y + 80, x + 502, y + 360, 0, 1);
  Activate_Prop_Sheet();
  // Follows the activation of the sheet; until page 4 switches it on, the view area must not cover
  // the pages that share its place.
  View_Area_Set_Activity(s.faktor_bereich, 0);
}

// The sheet's choices into the generation settings.
void Gensheet_Einstellungen(const Gensheet_Lauf& l) {
  // The generation and the factor view read these settings, not the controls. Until this runs,
  // they still hold the values of the previous transfer.
  Lkom_Gen_Einstellungen& e = Lkom_Generierung().einst;
  e.gen_nachweis = l.nachweis;
  e.gen_regel = l.regel;
  e.gen_klasse = l.klasse;
  e.gen_kombityp = l.kombityp;
  e.auch_ohne_imperfektion = l.sw[0];
  e.mehrere_imperfektionen = l.sw[1];
  e.imperfektion_plusminus = l.sw[2];
  e.fuehrend_unguenstig = l.sw[3];
  e.hauptkombinationen = l.sw[4];
}

// Shows page 1 to 4: every control's activity for the page and the page's
// texts; the factor page takes the settings and builds its view.
void Gensheet_Seite_Zeigen(Gensheet_Lauf& l, int seite) {
  Gensheet_Blatt& b = l.b;
  Xnchw_Tabellen& t = Xnchw_Tabs();
  Xnchw_Auswahl_Bereich& a = Xnchw_Auswahl();
  const int x = b.x, y = b.y, regel = l.regel, klasse = l.klasse;
  b.seite = seite;
  const bool p1 = seite == 1, p2 = seite == 2, p3 = seite == 3, p4 = seite == 4;
  const Xnchw_Nachweis* w = Gensheet_Nachweis_At(l.nachweis);
  const Xnchw_Nachweistyp* wt = w ? w->typ : nullptr;
  const bool din_ec = regel <= 1;
  // In these calls 0 is for a control of another page, and -1 for one of this page that cannot be
  // used with the present choices.
  Change_Activity_PS(b.l_nachweise, p1 ? (b.regel ? -1 : 1) : 0);
  Change_Activity_PS(b.l_regel, p1 ? 1 : 0);
  Change_Activity_PS(b.l_klasse, p1 ? (din_ec ? 1 : -1) : 0);
  // Combination types can be chosen for rule 0 with both classes and for rule 1 with class 1 only;
  // for example, "Eurocode" with "Tragfähigkeit" disables the list.
  Change_Activity_PS(b.l_kombi, p1 ? (regel == 0 || (regel == 1 && klasse == 1) ? 1 : -1) : 0);
  Change_Activity_PS(b.box[0], p1 ? (t.n_imperfektionen >= 1 ? 1 : -1) : 0);
  Change_Activity_PS(b.box[1], p1 ? (t.n_imperfektionen >= 2 ? 1 : -1) : 0);
  Change_Activity_PS(b.box[2], p1 ? (t.n_imperfektionen >= 1 ? 1 : -1) : 0);
  Change_Activity_PS(b.box[3], p1 ? (din_ec ? 1 : -1) : 0);
  Change_Activity_PS(b.box[4], p1 ? (regel == 2 ? 1 : -1) : 0);
  // The characteristic rule has no leading actions, so the list is taken off the page together
  // with its heading.
  const bool liste = p1 && regel != 3;
  Change_Activity_PS(b.auswahl_escape, liste ? 1 : 0);
  Change_Activity_PS(b.auswahl_area, liste ? 1 : 0);
  for (int i = 0; i < 3; ++i) {
    Change_Activity_PS(b.fenster_escape[i], p2 ? 1 : 0);
    Change_Activity_PS(b.fenster_area[i], p2 ? 1 : 0);
    Change_Activity_PS(b.fenster_escape[3 + i], p3 ? 1 : 0);
    Change_Activity_PS(b.fenster_area[3 + i], p3 ? 1 : 0);
  }
  Change_Activity_PS(b.streifen, p2 ? 1 : 0);
  Change_Activity_PS(l.faktor_escape, p4 ? 1 : 0);
  View_Area_Set_Activity(g_nwgensheet.faktor_bereich, p4 ? 1 : 0);
  if (p1) {
    Draw_Funny_Text_to_PS(x + 20, y + 90, "für den Nachweis", 0, 0);
    Draw_Funny_Text_to_PS(x + 20, y + 135, "Überl.-Regel", 0, 0);
    Draw_Funny_Text_to_PS(x + 150, y + 135, "Nachweistyp", 0, 0);
    Draw_Funny_Text_to_PS(x + 20, y + 180, "Kombi-typ", 0, 0);
    for (int i = 0; i < 5; ++i)
      if (kGsBoxText[i][1]) Draw_Funny_Text_to_PS(x + 40, y + 243 + 28 * i, kGsBoxText[i][1], 0, 0);
    if (regel != 3) {
      Draw_Funny_Area_to_PS(4, a.bx1 - 2, y + 90, a.bx2 + 2, a.by2 + 2, 0);
      Draw_Funny_Text_to_PS(x + 296, y + 104, regel == 2 ? "Nebenkombinationen für die nachf." : "folgende Einwirkungen können", 0, 0);
      Draw_Funny_Text_to_PS(x + 296, y + 117, regel == 2 ? "ausgew. Einwirkungen generieren" : "führend werden:", 0, 0);
    }
  } else if (p2) {
    Draw_Funny_Text_to_PS(x + 20, y + 94, "unabhängig, einzeln", 0, 0);
    Draw_Funny_Text_to_PS(x + 185, y + 94, "treten gleichwirkend nur gemeinsam auf", 0, 0);
    Draw_Funny_Text_to_PS(x + 20, y + 360, "Drag and Drop", 0, 0);
    for (int pr = 0; pr < 8; ++pr) {
      char paar[24];
      // pr = 0 gives "1-2" and pr = 7 gives "8-9": neighbouring pairs overlap by one grouping.
      std::snprintf(paar, sizeof paar, "%d-%d", pr + 1, pr + 2);
      Draw_Funny_Text_to_PS(x + 190 + 37 * pr, y + 350, paar, 0, 0);
    }
  } else if (p3) {
    // Run on each showing, because page 2 may have changed the groupings. The windows were
    // switched on above with their old lists, so their activity is set once more after the
    // rebuild.
    Build_Wirkung_Fenster();
    for (int i = 3; i < 6; ++i) Change_Activity_PS(b.fenster_area[i], 1);
    Draw_Funny_Text_to_PS(x + 20, y + 360, "Verschieben Sie die Lastfälle von Fenster zu Fenster (Drag and Drop)", 0, 0);
    Draw_Funny_Text_to_PS(x + 20, y + 94, "günstig und ungünstig", 0, 0);
    Draw_Funny_Text_to_PS(x + 185, y + 94, "... immer ungünstig", 0, 0);
    Draw_Funny_Text_to_PS(x + 350, y + 94, "... immer günstig", 0, 0);
  } else if (p4) {
    // First of the steps: the standard factors and the view both depend on the settings.
    // User-defined factors are kept, standard ones are computed again because rule or class may
    // have changed on page 1.
    Gensheet_Einstellungen(l);
    Lkom_Generierung().rechenart = wt ? wt->rechenart : 1;
    if (Lkom_Faktor_Tabellen().faktor_definition == 1) Set_Standard_Faktoren();
    Build_Faktor_View();
  }
}

// Event 101: a verification that may not take collectives is refused, any
// other one refills the lists for its definition.
void Gensheet_Nachweis_Gewaehlt(Gensheet_Lauf& l, const Xnchw_Nachweis* w) {
  if (!Gensheet_Erlaubt(w)) {
    Gensheet_Box({"Dem soeben ausgewählten Nachweis", "kann im aktuellen Rechenmodus",
                  "kein Lastkollektiv zugeordnet werden!"});
    // v still holds the last accepted verification, so the list returns to it; rule, class and
    // combination type have not been touched.
    l.nachweis = Xnchw_Index_Of_Nachweis(l.v);
    Change_Activity_PS(l.b.l_nachweise, 1);
  } else {
    l.v = Gensheet_Nachweis_At(l.nachweis);
    l.typ = l.v->typ;
    // The new type's defaults replace the user's rule and class; the combination types depend on
    // both and are filled after them.
    Gensheet_Listen_Fuellen(l.b, l.typ, &l.regel, &l.klasse);
    Gensheet_Kombi_Fuellen(l.b, l.typ, l.regel, l.klasse, &l.kombityp);
    Gensheet_Seite_Zeigen(l, 1);
  }
}

// Events 102 and 103: a red item goes back to the definition's default; the
// combination types follow.
void Gensheet_Regel_Klasse_Gewaehlt(Gensheet_Lauf& l, int id, const Xnchw_Nachweistyp* wt) {
  // The bit at the chosen index decides: with klassen 1 and index 1, (1 >> 1) & 1 is 0 and the
  // choice is refused. A missing type refuses everything. Only the list that caused the event is
  // reset.
  const bool erlaubt = id == kGsRegel ? wt && ((wt->regeln >> l.regel) & 1) : wt && ((wt->klassen >> l.klasse) & 1);
  if (!erlaubt) {
    Meldung_Nicht_Erlaubt(wt);
    if (id == kGsRegel)
      l.regel = Gensheet_Regel_Std(wt);
    else
      l.klasse = wt && wt->klasse_std == 2 ? 1 : 0;
  }
  Gensheet_Kombi_Fuellen(l.b, wt, l.regel, l.klasse, &l.kombityp);
  Gensheet_Seite_Zeigen(l, 1);
}

// Event 401: the factor view edits; going back to the standard factors is
// asked, a changed design situation recomputes them.
void Gensheet_Faktoren_Bearbeiten() {
  Lkom_Faktoren& f = Lkom_Faktor_Tabellen();
  // The view edits the tables in place, so the old values have to be saved before the call to
  // recognise a change afterwards.
  const int definition = f.faktor_definition, situation = f.bemessungssituation;
  View_Area_Edit(g_nwgensheet.faktor_bereich);
  if (definition == 2 && f.faktor_definition == 1) {
    Init_Message();
    Fill_Message("Faktoren auf \"standard\" zurücksetzen?");
    // Yes discards the user's factors for the standard ones of situation 0; otherwise the
    // definition returns to 2 with its values intact. The opposite step, from standard to
    // user-defined, recomputes nothing, so the user starts from the standard values.
    if (Answer_is_Yes(1)) {
      f.bemessungssituation = 0;
      Set_Standard_Faktoren();
    } else {
      f.faktor_definition = 2;
    }
  } else if (situation != f.bemessungssituation) {
    Set_Standard_Faktoren();
  }
  // Needed after any edit, because definition, basis and situation decide which fields exist and
  // which are active.
  Build_Faktor_View();
}

// OK: runs the generation with the buttons inactive and asks how to take
// its collectives; 1 generate now, 2 store the rule, 0 back to the sheet.
int Gensheet_Generieren(Gensheet_Lauf& l, const Xnchw_Nachweis* w, int* loeschen) {
  Lkom_Gen& gen = Lkom_Generierung();
  const Gensheet_Blatt& b = l.b;
  Gensheet_Einstellungen(l);
  const bool hatte_lkoms = w && w->lkom_head;
  // Factors and roles are brought up to date here as well: the user may press OK without having
  // opened pages 3 or 4, or after changing page 1 or the groupings.
  if (Lkom_Faktor_Tabellen().faktor_definition == 1) Set_Standard_Faktoren();
  Build_Wirkung_Fenster();
  // Screen position for the status display, set only for the duration of the generation and back
  // to 0 afterwards.
  gen.status_x = b.x + 20;
  gen.status_y = b.y + 385;
  for (int h : {b.ok, b.abbruch, b.hilfe}) Change_Activity_PS(h, -1);
  Generate_Lkoms_Keep_Auswahl();
  for (int h : {b.ok, b.abbruch, b.hilfe}) Change_Activity_PS(h, 1);
  gen.status_x = gen.status_y = 0;
  // Bit 0x800 of the request flags forbids storing a rule, which leaves immediate generation as
  // the only way.
  return Edit_Lkom_Uebernahme(N_Generated_Lkoms(), b.regel, !(Xnchw_Panel().request_flags & 0x800),
                              hatte_lkoms, loeschen);
}

// The sheet's centre kept for the next opening; the view area and the
// sheet go.
void Gensheet_Blatt_Schliessen() {
  Gensheet_State& s = g_nwgensheet;
  // Read before the sheet is undefined, like the view area that has to be deleted while its sheet
  // exists. The handles are reset so that later calls do not reach controls that are gone.
  int dx = 0, dy = 0;
  Inquire_Prop_Sheet_Displacement(&dx, &dy);
  s.cx += dx;
  s.cy += dy;
  View_Area_Delete(s.faktor_bereich);
  s.faktor_bereich = -1;
  Xnchw_Auswahl().control = 0;
  Undefine_Prop_Sheet();
}

// The generated collectives into the verification (ergebnis 1) or the
// settings stored as a rule (2); the tree rebuilt on the verification.
void Gensheet_Ergebnis_Uebernehmen(Gensheet_Lauf& l, int ergebnis, int loeschen) {
  Xnchw_Modul& m = Xnchw();
  Xnchw_Generierungsvorschrift* rule = l.rule;
  // Looked up by index once more, so the chain of verifications must not have changed since the
  // sheet was closed.
  Xnchw_Nachweis* ziel = Gensheet_Nachweis_At(l.nachweis);
  Xnchw_Generierungsvorschrift* gespeichert = nullptr;
  if (ergebnis == 1 && ziel) {
    Xnchw_Nachweis* erzeugt = Lkom_Auto_Nachweis();
    // Before the move, so that only the old collectives go. This happens on the user's wish even
    // if nothing was generated.
    if (loeschen) Gensheet_Lkoms_Loeschen(ziel);
    if (erzeugt->lkom_head) {
      if (rule) {
        // A rule is given up only when collectives really take its place; an empty result keeps
        // it. The local pointer is cleared so that l.rule does not keep a freed address.
        Xnchw_Free_Generierungsvorschrift(rule);
        rule = nullptr;
      }
      // The generated collectives move to the end of the verification's list.
      while (Xnchw_Lastkollektiv* lk = erzeugt->lkom_head) {
        // Each element is unlinked from the generated list and appended to the target, which then
        // owns it. With A, B in the target and C, D generated the result is A, B, C, D with a
        // count of 4, and the source ends with null head and tail. An empty target gets its head
        // from the first element.
        erzeugt->lkom_head = lk->next;
        if (erzeugt->lkom_head) erzeugt->lkom_head->prev = nullptr;
        else erzeugt->lkom_tail = nullptr;
        lk->prev = ziel->lkom_tail;
        lk->next = nullptr;
        if (ziel->lkom_tail) ziel->lkom_tail->next = lk;
        else ziel->lkom_head = lk;
        ziel->lkom_tail = lk;
        lk->nachweis = ziel;
        ++ziel->n_lastkollektive;
      }
      erzeugt->n_lastkollektive = 0;
      int nr = 0;
      // The whole list is numbered again from 1, so collectives that were already there can change
      // their number too.
      for (Xnchw_Lastkollektiv* lk = ziel->lkom_head; lk; lk = lk->next) lk->nummer = ++nr;
    }
    Select_Generation_Nachweis();
  } else if (ergebnis == 2 && ziel) {
    if (loeschen) Gensheet_Lkoms_Loeschen(ziel);
    Select_Generation_Nachweis();
    // Passes the edited rule along, null for a new one; the returned rule supplies the selection
    // in the tree.
    gespeichert = Save_Generierungsvorschrift(ziel, rule);
  } else if (Xnchw().head) {
    Select_Generation_Nachweis();
  }
  l.rule = rule;
  // Reached on every path, also after a cancel, and placed before the early return so that the
  // lists do not outlive the sheet.
  Free_Lkom_Fenster();
  if (ergebnis == 0 || !ziel) return;
  Xnchw_Tree_Clear(1);
  // The tree is selected by number, not by pointer: the target verification, and the stored rule
  // if there is one; -1 stands for no selection.
  m.sel_nachweis = ziel->nummer;
  m.sel_extremierung = m.sel_lastkollektiv = -1;
  m.sel_generierung = gespeichert ? gespeichert->nummer : -1;
  Xnchw_Tree_Build(0);
  Xnchw_Tree_Redraw();
}

}  // namespace

// Edits the given rule or, with null, starts a new generation. If the user has the collectives
// generated at once and there are any, the rule is freed, so the caller must not use its pointer
// afterwards.
void Edit_Lkom_Generation(Xnchw_Generierungsvorschrift* rule) {
  Gensheet_Lauf l;
  l.rule = rule;
  l.v = Gensheet_Nachweis_Waehlen(rule);
  if (!l.v) return;
  l.nachweis = Xnchw_Index_Of_Nachweis(l.v);
  l.typ = l.v->typ;

  Gensheet_Blatt_Anlegen(l);
  Gensheet_Auswahl_Vorbereiten(l);
  Gensheet_Seite1_Anlegen(l);
  Gensheet_Fenster_Anlegen(l);
  // After the pages exist, because it refills their lists, and before page 1 is shown, because the
  // activities depend on the loaded rule and class.
  Gensheet_Regel_Laden(l);
  Gensheet_Faktor_Bereich_Anlegen(l);
  Gensheet_Seite_Zeigen(l, 1);
  Set_Selected_Register_Member(l.b.reg, kGsTabAllgemein);

  int ergebnis = 0, loeschen = 0;
  for (;;) {
    const int id = Edit_Prop_Sheet();
    if (id == kGsAbbruch || id <= 0) break;
    // Fetched anew on each pass, since the edit call may just have changed the index; it can name
    // a verification that is not allowed, which the handler then refuses.
    const Xnchw_Nachweis* w = Gensheet_Nachweis_At(l.nachweis);
    const Xnchw_Nachweistyp* wt = w ? w->typ : nullptr;
    if (id == kGsTabAllgemein) Gensheet_Seite_Zeigen(l, 1);
    else if (id == kGsTabGruppen) Gensheet_Seite_Zeigen(l, 2);
    else if (id == kGsTabWirkung) Gensheet_Seite_Zeigen(l, 3);
    else if (id == kGsTabFaktoren) Gensheet_Seite_Zeigen(l, 4);
    else if (id == kGsNachweise) Gensheet_Nachweis_Gewaehlt(l, w);
    else if (id == kGsRegel || id == kGsKlasse) Gensheet_Regel_Klasse_Gewaehlt(l, id, wt);
    else if (id == kGsAuswahl) {
      const Xnchw_Auswahl_Bereich& a = Xnchw_Auswahl();
      Rubber_Auswahl(a.bx1, a.by1, a.bx2, a.by2);
    } else if (id >= 201 && id <= 203) {
      Drag_Lkom_Fenster_Item(id - 180);
    } else if (id >= 301 && id <= 303) {
      Drag_Lkom_Fenster_Item(id - 270);
    } else if (id == kGsFaktoren) {
      Gensheet_Faktoren_Bearbeiten();
    } else if (id == kGsOk) {
      // A result of 0 keeps the sheet open with all its entries, so the user can narrow the choice
      // and generate again.
      ergebnis = Gensheet_Generieren(l, w, &loeschen);
      if (ergebnis) break;
    }
  }
  // The sheet goes first; the takeover then uses only the values in l and rebuilds the tree.
  Gensheet_Blatt_Schliessen();
  Gensheet_Ergebnis_Uebernehmen(l, ergebnis, loeschen);
}
