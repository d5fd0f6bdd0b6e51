/*
 * Runs two modal sheets in which the user picks a superposition rule, class and combination, marks
 * rows in a scrollable area and has a factor table built from them. Both open around a remembered
 * centre, turn stored codes into list indexes, place lists and area, then serve return codes in a
 * loop until the sheet ends. The lists write into local variables, so the rule or collective
 * changes only when the create button ended the loop. The row marks live in shared tables and are
 * changed even by a cancelled sheet.
 */
#include "nachweise/nwregeldlg.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "nachweise/nwauswahl.h"
#include "nachweise/nwextr.h"
#include "nachweise/nwlkomtab.h"
#include "nachweise/nwtab.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/propsheet_ids.h"
#include "platform/vukstate.h"

namespace {

constexpr int kRdBreite = 592, kRdHoehe = 344;
// Return codes that Edit_Prop_Sheet hands to the two loops. They must stay above 0, because a
// result of 0 or less ends a sheet like a cancel. Lists that need no reaction are created with id
// 0 and their values are read at the end.
constexpr int kRdRegel = 1, kRdBasis = 2, kRdKlasse = 3, kRdKombi = 4, kRdKlick = 5, kRdVerschoben = 6;
constexpr int kRdStandard = 20, kRdAbbruch = 30, kRdHilfe = 31, kRdErzeugen = 32;
constexpr unsigned char kRdLeer[4 * 25] = {};

struct Regeldlg_State {
  // The centre of each sheet, kept between calls so that a sheet reopens where it was left. A
  // negative cx means not placed yet.
  int cx[2] = {-1, -1}, cy[2] = {-1, -1};  // 0 extreme rule, 1 collective
  void Reset() { *this = Regeldlg_State{}; }
};
Regeldlg_State g_regeldlg;
const int kRegeldlgRegistered = Register_State_Reset([] { g_regeldlg.Reset(); });

// A rule code's bit number (0 below 2).
int Regeldlg_Bit(int regel) {
  // Counts the halvings down to 1: code 8 goes 4, 2, 1 and gives 3, the index of the fourth entry
  // in the rule list. The way back is 1 << r.
  int r = 0;
  while (regel >= 2) {
    regel >>= 1;
    ++r;
  }
  return r;
}

// The common frame of both sheets; returns the corner.
struct Regeldlg_Blatt {
  int x = 0, y = 0;
  int bereich = 0;
  // The sheet gets the addresses of these faces, so this object must live until the sheet is
  // undefined.
  std::vector<PS_Raster> gesichter;
};

void Regeldlg_Oeffnen(Regeldlg_Blatt& b, int s, const char* titel) {
  // Matched by pxBuff(1) in Regeldlg_Schliessen, so every opened sheet has to be closed through
  // that function.
  pxBuff(-1);
  if (g_regeldlg.cx[s] < 0) {
    g_regeldlg.cx[s] = NPIXEL_X / 2;
    g_regeldlg.cy[s] = NPIXEL_Y / 2;
  }
  int x1 = g_regeldlg.cx[s] - kRdBreite / 2, y1 = g_regeldlg.cy[s] - kRdHoehe / 2;
  int x2 = x1 + kRdBreite, y2 = y1 + kRdHoehe;
  // The call gets the corners by address and may change them, so the corner is stored only
  // afterwards.
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, titel, 12, 1);
  b.x = x1;
  b.y = y1;
}

void Regeldlg_Schliessen(int s) {
  int dx = 0, dy = 0;
  // The way the sheet was moved is added to its centre: from 512, a move of 40 to the right
  // reopens it around 552. It is asked for while the sheet still exists.
  Inquire_Prop_Sheet_Displacement(&dx, &dy);
  g_regeldlg.cx[s] += dx;
  g_regeldlg.cy[s] += dy;
  Undefine_Prop_Sheet();
  pxBuff(1);
}

// Frame, area, picture and the four buttons.
void Regeldlg_Bereich(Regeldlg_Blatt& b, int inhalt_breite, const char* erzeugen) {
  const int x = b.x, y = b.y;
  Draw_Funny_Line_to_PS(x + 17, y + 290, x + 178, y + 290, 0);
  Draw_Funny_Area_to_PS(4, x + 191, y + 66, x + 574, y + 311, 0);
  Add_Escape_Area_to_PS(x + 193, y + 68, x + 572, y + 309, 1, kRdKlick);
  // The column width has to be set in the selection area before this call; the maximum keeps the
  // scroll step at 1 or more when it is 0.
  b.bereich = Add_Scrollable_Area_to_PS(x + 193, y + 68, x + 572, y + 309, inhalt_breite, 309 - 68,
                                        std::max(1, Xnchw_Auswahl().spaltenbreite), 16, Draw_Auswahl_Callback,
                                        nullptr, 0);
  Add_HSlider_to_Scrollable_Area(b.bereich, 0, 0, 1, 0);
  Xnchw_Auswahl().control = b.bereich;
  pxDrawTransparentDIB("nchwexud.bmp", x + 16, y + 250, x + 200, y + 350, 0, -1, 192, 192, 192);
  const struct {
    int dx, dy, id;
    const char* text;
  } knoepfe[] = {{144, 250, kRdStandard, "Standard"},
                 {16, 301, kRdAbbruch, "abbrechen"},
                 {64, 301, kRdHilfe, "Hilfe"},
                 {112, 301, kRdErzeugen, erzeugen}};
  // Reserved for all four buttons at once: if push_back had to grow the vector, the addresses
  // already given to earlier buttons would dangle.
  b.gesichter.reserve(4);
  for (const auto& k : knoepfe) {
    b.gesichter.push_back({32, 25, 4, kRdLeer, k.text});
    const int h = Add_Single_Button_to_PS(x + k.dx, y + k.dy, k.id, 1, 0, &b.gesichter.back(), 0);
    if (k.id != kRdStandard) Set_Comment_to_Button_PS(h, k.text);
  }
  Set_Windows_Break_Button(kRdAbbruch);
  Connect_Menue_to_Property_Sheet(Auswahl_Menue());
  Set_MoveButton_ReturnCode(kRdVerschoben);
}

void Regeldlg_Redraw(const Regeldlg_Blatt& b) {
  Redraw_Auswahl(b.x + 193, b.y + 68, b.x + 572, b.y + 309);
}

void Regeldlg_Titel(const Regeldlg_Blatt& b, const char* text) {
  pxFgc(GetVUKColor(-1));
  pxRect(b.x + 190, b.y + 50, b.x + 570, b.y + 65);
  pxFgc(BLACK_CI);
  pxText(b.x + 191, b.y + 59, text, -1);
}

// The position of a text is both the value written to wert and its bit in erlaubt. With erlaubt
// 0x3 the first two entries are black and the others red; a negative mask makes all of them black.
// Red entries can still be picked, and Regeldlg_Erlaubt then refuses them.
int Regeldlg_Liste(int x, int y, int id, int zeilen, int* wert, std::initializer_list<const char*> texte, int erlaubt) {
  const int h = Add_Stringlist_to_PS(x, y, 0, id, 16, zeilen, static_cast<int>(texte.size()), wert);
  int i = 0;
  for (const char* t : texte) {
    Fill_Stringlist_of_PS(h, erlaubt < 0 || ((erlaubt >> i) & 1) ? BLACK_CI : RED_CI, t);
    ++i;
  }
  return h;
}

// Places the selection area of a sheet and starts it unscrolled.
void Regeldlg_Bereich_Platzieren(Xnchw_Auswahl_Bereich& a, const Regeldlg_Blatt& b) {
  a.left = b.x;
  a.top = b.y;
  a.bx1 = b.x + 193;
  a.by1 = b.y + 68;
  a.bx2 = b.x + 572;
  a.by2 = b.y + 309;
  a.scroll_y = 0;
  a.scroll_x = 0;
  // 14 rows at a pitch of 16 pixels take 224 of the 241 pixels of height, so the area scrolls
  // sideways by columns only.
  a.zeilen_je_spalte = 14;
}

// The captions of the left column; the second list and the standard button
// are named per sheet.
void Regeldlg_Beschriftung(const Regeldlg_Blatt& b, const char* zweite_liste, const char* standard) {
  const int x = b.x, y = b.y;
  Draw_Funny_Text_to_PS(x + 17, y + 59, "Überlagerungsregel:", 0, 0);
  Draw_Funny_Text_to_PS(x + 17, y + 108, zweite_liste, 0, 0);
  Draw_Funny_Text_to_PS(x + 17, y + 157, "Nachweistyp:", 0, 0);
  Draw_Funny_Text_to_PS(x + 17, y + 206, "Kombinationstyp:", 0, 0);
  Draw_Funny_Text_to_PS(x + 19, y + 260, standard, 0, 0);
  Draw_Funny_Text_to_PS(x + 19, y + 275, "auf Standard setzen", 0, 0);
  Draw_Funny_Text_to_PS(x + 43, y + 275, "Standard", 0, 0);
}

// A choice the verification type allows is kept as the new fallback; any
// other is refused with the message and the list goes back to the fallback.
bool Regeldlg_Erlaubt(int erlaubt, int& wert, int& alt, int liste, const Xnchw_Nachweistyp* typ) {
  // With a mask of 0x3, index 1 passes, while index 2 shifts the mask to 0 and is refused. wert is
  // the variable the list is bound to, so it is restored before the list is refreshed. On false
  // the callers skip their updates, since nothing has changed.
  if ((erlaubt >> wert) & 1) {
    alt = wert;
    return true;
  }
  Meldung_Nicht_Erlaubt(typ);
  wert = alt;
  Change_Activity_PS(liste, 1);
  return false;
}

// Selects the action rows but the accidental and earthquake ones.
void Regeldlg_Standard_Auswahl() {
  Xnchw_Tabellen& t = Xnchw_Tabs();
  // Kinds 99 and 100 are the accidental and earthquake actions. Only the action table is written
  // here.
  for (int i = 0; i < t.n_einwirkungen; ++i) t.einwirkungen[i].auswahl = t.einwirkungen[i].art == 99 || t.einwirkungen[i].art == 100 ? 0 : 1;
}

}  // namespace

int Edit_Benutzer_Extremierung(Xnchw_Nachweis* v, Xnchw_Extremierung* e) {
  (void)kRegeldlgRegistered;
  if (!v || !e || !v->typ) return 0;
  const Xnchw_Nachweistyp& typ = *v->typ;
  Xnchw_Tabellen& t = Xnchw_Tabs();
  Xnchw_Auswahl_Bereich& a = Xnchw_Auswahl();
  int r = e->regel < 2 ? 0 : Regeldlg_Bit(e->regel);
  // Class and combination are stored as 1, 2, 4, and halving gives the list indexes 0, 1, 2. The
  // reverse on leaving needs a special case for 0, because twice 0 is not 1.
  int b = e->basis, k = e->klasse / 2, c = e->kombination / 2, g = e->kombityp;
  int r_alt = r, k_alt = k, c_alt = c;

  Regeldlg_Blatt blatt;
  Regeldlg_Oeffnen(blatt, 0, "Generierung benutzerdefinierter Extremierungsvorschriften");
  const int x = blatt.x, y = blatt.y;
  Regeldlg_Bereich_Platzieren(a, blatt);
  a.dialog_modus = 0;
  a.nur_fuehrend = 0;
  a.liste_modus = b == 1 ? 1 : 0;
  // Rounds up to full columns of 14 rows: 14 entries give 1 column, 15 give 2.
  const int spalten = (std::max(t.n_einwirkungen, t.n_lastfaelle) + 13) / 14;
  a.spaltenbreite = std::max(t.breite_einwirkung, t.breite_lastfall) + 30;
  // The entries of the rule selected in the tables.
  auto eintrag = [e](int nummer) {
    for (int i = 0; e->eintraege && i < e->n_eintraege; ++i)
      if (e->eintraege[i].nummer == nummer) return true;
    return false;
  };
  // Both tables are marked whatever the basis is, so that switching between actions and load cases
  // finds a matching selection. By load case, an action is marked as soon as one of its load cases
  // is; by action, the load cases follow their action.
  if (b == 1) {
    for (int i = 0; i < t.n_einwirkungen; ++i) t.einwirkungen[i].auswahl = 0;
    for (int i = 0; i < t.n_lastfaelle; ++i) {
      t.lastfaelle[i].auswahl = eintrag(t.lastfaelle[i].nummer) ? 1 : 0;
      if (t.lastfaelle[i].auswahl && t.lastfaelle[i].einwirkung) t.lastfaelle[i].einwirkung->auswahl = 1;
    }
  } else {
    for (int i = 0; i < t.n_einwirkungen; ++i) t.einwirkungen[i].auswahl = eintrag(t.einwirkungen[i].nummer) ? 1 : 0;
    for (int i = 0; i < t.n_lastfaelle; ++i)
      t.lastfaelle[i].auswahl = t.lastfaelle[i].einwirkung && eintrag(t.lastfaelle[i].einwirkung->nummer) ? 1 : 0;
  }

  Regeldlg_Beschriftung(blatt, "Überlagerungsbasis:", "alle Einstellungen");
  const int l_regel = Regeldlg_Liste(x + 17, y + 66, kRdRegel, 8, &r,
                                     {"DIN 1055-100", "Eurocode", "DIN 18800", "alte Norm", "DIN 1072", "Brückenbau"},
                                     typ.regeln);
  const int l_basis = Regeldlg_Liste(x + 17, y + 115, kRdBasis, 4, &b, {"Einwirkungen", "Lastfälle"}, -1);
  const int l_klasse =
      Regeldlg_Liste(x + 17, y + 164, kRdKlasse, 4, &k, {"Tragfähigkeit", "Gebrauchstauglichkeit"}, typ.klassen);
  const int l_kombi =
      Regeldlg_Liste(x + 17, y + 213, kRdKombi, 4, &c, {"selten", "häufig", "quasiständig"}, typ.kombinationen);
  const int l_gamma = Regeldlg_Liste(x + 17, y + 213, 0, 4, &g,
                                     {"\xC0(G) = 1.00 / 1.35", "\xC0(G) = 0.90 / 1.10", "\xC0(G) = 0.95 / 1.05"}, -1);
  Regeldlg_Bereich(blatt, spalten * a.spaltenbreite + 15,
                   "Extremierungstabelle\nentsprechend der\naktuellen Einstellungen\nerzeugen");
  // Lists that do not apply are hidden: the last two share their place.
  auto aktivitaet = [&]() {
    // The combination list needs k == 1 and the gamma list k == 0, so the two never show together
    // in their common place.
    Change_Activity_PS(l_klasse, r < 2 ? 1 : 0);
    Change_Activity_PS(l_kombi, r < 2 && k == 1 ? 1 : 0);
    Change_Activity_PS(l_gamma, r == 0 && k == 0 ? 1 : 0);
  };
  // 0x30 covers the bits of "DIN 1072" and "Brückenbau"; a type that allows either of them gets
  // state -1 for the basis list.
  Change_Activity_PS(l_basis, (typ.regeln & 0x30) == 0 ? 1 : -1);
  aktivitaet();
  Activate_Prop_Sheet();
  auto titel = [&]() {
    Regeldlg_Titel(blatt, b == 1 ? "Auswahl der an der Extremierung beteiligten Lastfälle"
                                 : "Auswahl der an der Extremierung beteiligten Einwirkungen");
  };
  titel();

  int id;
  for (;;) {
    id = Edit_Prop_Sheet();
    if (id == kRdAbbruch || id == kRdErzeugen || id <= 0) break;
    switch (id) {
      case kRdRegel:
        if (Regeldlg_Erlaubt(typ.regeln, r, r_alt, l_regel, &typ)) aktivitaet();
        break;
      case kRdKlasse:
        if (Regeldlg_Erlaubt(typ.klassen, k, k_alt, l_klasse, &typ)) aktivitaet();
        break;
      case kRdKombi: Regeldlg_Erlaubt(typ.kombinationen, c, c_alt, l_kombi, &typ); break;
      case kRdKlick: Rubber_Auswahl(x + 193, y + 68, x + 572, y + 309); break;
      case kRdStandard:
        // The rule returns to the stored one, the other settings to their _std fields. The
        // fallbacks are set along with them, otherwise a later refused choice would bring back a
        // value from before the reset.
        r = r_alt = e->regel < 2 ? 0 : Regeldlg_Bit(e->regel);
        b = e->basis_std;
        k = k_alt = e->klasse_std / 2;
        c = c_alt = e->kombination_std / 2;
        g = 0;
        // Passes each list its own state again, because the basis list may be at -1 and must not
        // be switched on here.
        for (int h : {l_regel, l_basis}) Change_Activity_PS(h, ActivState_of_Button_PS(h));
        aktivitaet();
        Regeldlg_Standard_Auswahl();
        // The basis and the marks may have changed too, so the title, the list mode and the rows
        // are renewed just as after a change of basis.
        [[fallthrough]];
      case kRdBasis:
        titel();
        a.liste_modus = b == 1 ? 1 : 0;
        Regeldlg_Redraw(blatt);
        break;
      case kRdHilfe: Helpview("XNCHW_UDEFEXTR"); break;
      default: break;
    }
  }
  Regeldlg_Schliessen(0);
  a.control = 0;
  // A cancel and a result of 0 or less both leave here, before anything is written to the rule.
  if (id != kRdErzeugen) return 0;
  e->regel = 1 << r;
  e->basis = b;
  e->klasse = k == 0 ? 1 : 2 * k;
  e->kombination = c == 0 ? 1 : 2 * c;
  e->kombityp = g;
  // The old table is freed before the new one is built, so a failed build leaves the rule with no
  // table and a count of 0. Pointers into the old table are invalid from here on.
  delete[] e->eintraege;
  e->eintraege = nullptr;
  e->n_eintraege = 0;
  e->eintraege = Build_Extremierung_Faktoren(v, &e->n_eintraege, e->regel, e->basis, e->klasse, e->kombination,
                                             e->kombityp);
  if (!e->eintraege) e->n_eintraege = 0;
  return 0;
}

Lkom_Tabelle_Ergebnis Edit_Lkom_Tabelle(const Xnchw_Nachweistyp* typ, Xnchw_Lastkollektiv* lk) {
  Lkom_Tabelle_Ergebnis ergebnis;
  if (!typ || !lk) {
    ergebnis.abgebrochen = 1;
    return ergebnis;
  }
  Xnchw_Tabellen& t = Xnchw_Tabs();
  Xnchw_Auswahl_Bereich& a = Xnchw_Auswahl();
  // The actions a collective can be led by, with their table positions.
  std::vector<int> fuehrend;
  for (int i = 0; i < t.n_einwirkungen; ++i)
    if (t.einwirkungen[i].art > 1) fuehrend.push_back(i);
  int r = lk->regel < 2 ? 0 : Regeldlg_Bit(lk->regel);
  int k = lk->klasse / 2, c = lk->kombination / 2, g = lk->kombityp;
  int r_alt = r, k_alt = k, c_alt = c;
  int hn = 0, leit = 0;
  // hk has two meanings: for these rules it is the index in the main or secondary combination
  // list, for the others the table position of the leading action.
  if (r == 2 || r == 3 || r == 4) {
    hn = lk->hk;
  } else {
    // Turns the table position into an index in fuehrend by taking off the permanent actions up to
    // it. With kinds 1, 2, 2 and hk 1, one is taken off and leit is 0, the first action that can
    // lead.
    leit = lk->hk;
    for (int i = 0; i <= lk->hk && i < t.n_einwirkungen; ++i)
      if (t.einwirkungen[i].art == 1) --leit;
    // The inner maximum keeps the upper bound at 0 when no action can lead; std::clamp requires
    // bounds in ascending order.
    leit = std::clamp(leit, 0, std::max(0, static_cast<int>(fuehrend.size()) - 1));
  }

  Regeldlg_Blatt blatt;
  Regeldlg_Oeffnen(blatt, 1, "Programmgestütze Erzeugung von Lastkollektiv-Tabellen");
  const int x = blatt.x, y = blatt.y;
  Regeldlg_Bereich_Platzieren(a, blatt);
  a.liste_modus = 1;
  a.nur_fuehrend = 0;
  a.dialog_modus = typ->rechenart == 2 ? 2 : 1;
  a.dialog_regel = r;
  int eintraege = std::max(t.n_einwirkungen, t.n_lastfaelle);
  if (a.dialog_modus == 2) eintraege += t.n_imperfektionen;
  const int spalten = (eintraege + 13) / 14;
  a.spaltenbreite = t.breite_lastfall + 40;
  auto eintrag = [lk](int lastfall) -> const Xnchw_Lkom_Eintrag* {
    for (int i = 0; lk->eintraege && i < lk->n_eintraege; ++i)
      if (lk->eintraege[i].lastfall == lastfall) return &lk->eintraege[i];
    return nullptr;
  };
  for (int i = 0; i < t.n_lastfaelle; ++i) {
    Xnchw_Tab_Lastfall& lf = t.lastfaelle[i];
    const Xnchw_Lkom_Eintrag* en = eintrag(lf.nummer);
    lf.auswahl = en ? 1 : 0;
    // Load cases outside the table start as unfavourable (1), so marking one later gives it that
    // effect until it is switched.
    lf.unguenstig = en ? en->art : 1;
  }
  // Imperfections share the table with load cases and are told apart by a negative number.
  for (int i = 0; a.dialog_modus == 2 && i < t.n_imperfektionen; ++i)
    t.imperfektionen[i].auswahl = eintrag(-t.imperfektionen[i].nummer) ? 1 : 0;

  Regeldlg_Beschriftung(blatt, "führende Einwirkung:", "Grundeinstellungen");
  const int l_regel =
      Regeldlg_Liste(x + 17, y + 66, kRdRegel, 6, &r,
                     {"DIN 1055-100", "Eurocode", "DIN 18800", "charakteristisch", "DIN 1072", "Brückenbau"}, typ->regeln);
  // The list is created with at least one line; without any leading action it stays unfilled and
  // aktivitaet sets it to -1.
  const int l_leit = Add_Stringlist_to_PS(x + 17, y + 115, 0, 0, 16, 8, std::max(1, static_cast<int>(fuehrend.size())),
                                          &leit);
  for (int i : fuehrend) Fill_Stringlist_of_PS(l_leit, BLACK_CI, t.einwirkungen[i].text);
  const int l_klasse =
      Regeldlg_Liste(x + 17, y + 164, kRdKlasse, 4, &k, {"Tragfähigkeit", "Gebrauchstauglichkeit"}, typ->klassen);
  const int l_kombi =
      Regeldlg_Liste(x + 17, y + 213, kRdKombi, 4, &c, {"selten", "häufig", "quasiständig"}, typ->kombinationen);
  const int l_gamma = Regeldlg_Liste(x + 17, y + 213, 0, 4, &g,
                                     {"\xC0(G) = 1.00 / 1.35", "\xC0(G) = 0.90 / 1.10", "\xC0(G) = 0.95 / 1.05"}, -1);
  const int l_hn = Regeldlg_Liste(x + 17, y + 213, 0, 4, &hn, {"Hauptkombination", "Nebenkombination"}, -1);
  Regeldlg_Bereich(blatt, spalten * a.spaltenbreite + 195, "Lastkollektiv\nentsprechend der\naktuellen Einstellungen\nerzeugen");
  auto aktivitaet = [&]() {
    // The last three lists lie on the same spot. Their conditions exclude each other, and for rule
    // 1 with class 0 none of them shows.
    Change_Activity_PS(l_leit, r == 2 || r == 3 || fuehrend.empty() ? -1 : 1);
    Change_Activity_PS(l_klasse, r < 2 ? 1 : 0);
    Change_Activity_PS(l_kombi, r < 2 && k == 1 ? 1 : 0);
    Change_Activity_PS(l_gamma, r == 0 && k == 0 ? 1 : 0);
    Change_Activity_PS(l_hn, r == 2 ? 1 : 0);
  };
  aktivitaet();
  Activate_Prop_Sheet();
  Regeldlg_Titel(blatt, "Auswahl der am Lastkollektiv beteiligten Lastfälle");

  int id;
  for (;;) {
    id = Edit_Prop_Sheet();
    if (id == kRdAbbruch || id == kRdErzeugen || id <= 0) break;
    switch (id) {
      case kRdRegel:
        if (Regeldlg_Erlaubt(typ->regeln, r, r_alt, l_regel, typ)) {
          aktivitaet();
          // The selection area keeps its own copy of the rule, so it is updated before the rows
          // are redrawn.
          a.dialog_regel = r;
          Regeldlg_Redraw(blatt);
        }
        break;
      case kRdKlasse:
        if (Regeldlg_Erlaubt(typ->klassen, k, k_alt, l_klasse, typ)) aktivitaet();
        break;
      case kRdKombi: Regeldlg_Erlaubt(typ->kombinationen, c, c_alt, l_kombi, typ); break;
      case kRdKlick: Rubber_Auswahl(x + 193, y + 68, x + 572, y + 309); break;
      case kRdStandard:
        r = r_alt = lk->regel < 2 ? 0 : Regeldlg_Bit(lk->regel);
        k = k_alt = lk->klasse_std / 2;
        c = c_alt = lk->kombination_std / 2;
        g = 0;
        Change_Activity_PS(l_regel, 1);
        aktivitaet();
        a.dialog_regel = r;
        Regeldlg_Redraw(blatt);
        break;
      case kRdHilfe: Helpview("XNCHW_UDEFLKOM"); break;
      default: break;
    }
  }
  Regeldlg_Schliessen(1);
  a.control = 0;
  if (id != kRdErzeugen) {
    ergebnis.abgebrochen = 1;
    return ergebnis;
  }
  lk->regel = 1 << r;
  lk->klasse = k == 0 ? 1 : 2 * k;
  lk->kombination = c == 0 ? 1 : 2 * c;
  // Translates the list index back into the table position; with no action to lead, the position
  // becomes 0.
  if (r == 0 || r == 1 || r == 5)
    lk->hk = leit >= 0 && leit < static_cast<int>(fuehrend.size()) ? t.einwirkungen[fuehrend[leit]].position : 0;
  else
    lk->hk = hn;
  lk->kombityp = g;
  delete[] lk->eintraege;
  lk->eintraege = nullptr;
  lk->n_eintraege = 0;
  // Set only around the build and cleared afterwards, so that no pointer to this verification
  // remains in the shared slot.
  Xnchw_Lkom_Nachweis() = lk->nachweis;
  // If the type does not have the bit of the current calculation mode, nothing is built and the
  // collective ends up with an empty table.
  if ((typ->lkom_modes >> Xnchw().rechenmodus) & 1)
    lk->eintraege = Build_Lkom_Tabelle(typ, &lk->n_eintraege, lk->regel, lk->hk, lk->klasse, lk->kombination, lk->kombityp);
  if (!lk->eintraege) lk->n_eintraege = 0;
  Xnchw_Lkom_Nachweis() = nullptr;
  // The result shares the array with the collective, which remains its owner; it must not be
  // deleted through both.
  ergebnis.eintraege = lk->eintraege;
  ergebnis.anzahl = lk->n_eintraege;
  return ergebnis;
}
