/*
 * Lays out the load collectives of one verification against the load cases and imperfections, as
 * output-list text or as a read-only sheet. Each output walks the linked list from lkom_head. The
 * tabular forms take their columns from the shared tables and look up each cell by number, an
 * imperfection being keyed by its negated number. A cell without an entry shows a dash or a line,
 * which keeps it distinct from a factor of 0. The collectives are only read, and the one thing
 * kept between calls is the centre of the sheet.
 */
#include "nachweise/nwlkomliste.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>

#include "nachweise/nwholz.h"
#include "nachweise/nwtab.h"
#include "nad/nadactive.h"
#include "nad/nadec5.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"

namespace {

// A negative cx means that the sheet has not been placed yet; the first opening then takes the
// middle of the screen. Reset returns to that state.
struct Lkomliste_State {
  int cx = -1, cy = -1;
  void Reset() { *this = Lkomliste_State{}; }
};
Lkomliste_State g_nwlkomliste;
// Initialising this constant registers the callback, so a general state reset also forgets the
// sheet's position.
const int kNwlkomlisteRegistered = Register_State_Reset([] { g_nwlkomliste.Reset(); });

bool Lkomliste_Art(int kennung, std::initializer_list<int> arten) {
  return std::find(arten.begin(), arten.end(), kennung) != arten.end();
}

// Searches linearly and returns the first match, so a second entry for the same number would not
// be seen. The pointer refers into the collective and is not the caller's to free. A collective
// without an entry array gives null.
const Xnchw_Lkom_Eintrag* Lkomliste_Eintrag(const Xnchw_Lastkollektiv* lk, int lastfall) {
  for (int i = 0; lk->eintraege && i < lk->n_eintraege; ++i)
    if (lk->eintraege[i].lastfall == lastfall) return &lk->eintraege[i];
  return nullptr;
}

// Removes blanks only, not tabs. In "  LK 1 " the first non-blank is at 2 and the last at 5, so 4
// characters remain. Null and all-blank text end as an empty string before the subtraction could
// work with npos.
std::string Lkomliste_Trim(const char* text) {
  std::string s = text ? text : "";
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Measures with 4096, the same value the sheet's texts are added with, so that centring and column
// widths fit what is drawn.
int Lkomliste_Breite(const char* text) {
  Pop_RFont(4096);
  int x1, y1, x2, y2;
  pxQTxX(text, -1, &x1, &y1, &x2, &y2);
  Push_RFont();
  return x2;
}

// γM of the design situation for the timber kinds (settings) and EN 1995.
double Lkomliste_Gamma_M(int kennung, const char* bs) {
  // Kinds 121 and 125 have a separate earthquake value in the settings, while the EN 1995
  // parameters use the ordinary value for "E " as well. Only the first letter counts, so "SV"
  // falls through to the last choice.
  if (kennung == 121 || kennung == 125) {
    const Xnchw_Einstellungen& e = Xnchw_Settings();
    return bs[0] == 'A' ? e.gamma_m_ag : bs[0] == 'E' ? e.gamma_m_2 : e.gamma_m;
  }
  const EC5_Params* p = Get_NAD_EC5();
  return bs[0] == 'A' ? p->gamma_m_accidental : p->gamma_m_solid;
}

// Splits the kinds exactly as Lkomliste_Gamma_M does, so that both values in a row follow the same
// rules. A kind added to one function belongs in the other too.
double Lkomliste_Kmod(int kennung, const Xnchw_Lastkollektiv* lk) {
  return kennung == 121 || kennung == 125 ? Lkom_Holz_Kmod(lk->n_eintraege, lk->eintraege)
                                          : Lkom_EC5_Kmod(lk->n_eintraege, lk->eintraege);
}

}  // namespace

// Each result is a two-character literal, which keeps the table columns aligned and needs no
// freeing. The first letter also steers Lkomliste_Gamma_M.
const char* Lkom_Bemessungssituation(const Xnchw_Lastkollektiv* lk) {
  if (Lastkollektiv_Has_Sonderlast(lk)) return "A ";
  if (Lastkollektiv_Has_Erdbeben(lk)) return "E ";
  return "SV";
}

int Write_Lkom_Tabelle_OLI(const Xnchw_Nachweis* v, const Xnchw_Generierungsvorschrift* rule, FILE* file) {
  (void)kNwlkomlisteRegistered;
  if (!file || !v || !v->lkom_head) return 0;
  const Xnchw_Tabellen& t = Xnchw_Tabs();
  // A verification without a type gets 0, which is in none of the kind lists, and so is written as
  // a plain table without the situation columns.
  const int kennung = v->typ ? v->typ->kennung : 0;
  const int n = t.n_lastfaelle, m = t.n_imperfektionen;
  const bool beton = Lkomliste_Art(kennung, {31, 39});
  const bool holz = Lkomliste_Art(kennung, {121, 125, 221, 225});
  const bool bs = beton || holz;
  const bool imp = v->typ && v->typ->rechenart == 2 && m > 0;
  const int c = imp ? n + m : n;
  const int L = imp && bs ? 3 : 2;
  // The extra columns at the end of a row leave less room for factors. With 23 columns a timber
  // kind (limit 22) is written as a list, while a kind without extra columns (limit 25) still gets
  // the matrix.
  const int grenze = beton ? 24 : holz ? 22 : 25;
  Vuk_Fprintf(file, "#SHOWTABLE\n");
  Vuk_Fprintf(file, "0 1 %d\n", bs ? 2 : 1);
  if (rule)
    Vuk_Fprintf(file, " ╬HLastkollektive der Generierungsvorschrift %d zum Nachweis %d╬r\n", rule->nummer, v->nummer);
  else
    Vuk_Fprintf(file, " ╬HLastkollektive zum Nachweis %d╬r\n", v->nummer);
  Vuk_Fprintf(file, " Faktorisierung der Lastfälle. Negative Lastfallnummern beziehen sich auf Imperfektionen\n");
  if (bs) Vuk_Fprintf(file, " BS=Bemessungssituation, SV=ständig und vorübergehend, A=außergewöhnlich, E=Erdbeben\n");
  if (c <= grenze) {
    Vuk_Fprintf(file, "1 0 -1 -1 %d", L);
    if (c > 17) Vuk_Fprintf(file, " 0 0 0 0 0 0 0 2");
    Vuk_Fprintf(file, "\n");
    // Every factor cell is five characters wide, hence 5 per column plus a fixed part: 10 load
    // cases give 56.7. The third position follows all columns, so 14 of them give 78.0.
    Vuk_Fprintf(file, "6.0 %.1f", static_cast<double>(5.0f * n + 6.7f));
    if (L == 3) Vuk_Fprintf(file, " %.1f", 5.0 * c + 8.0);
    Vuk_Fprintf(file, "\n");
    Vuk_Fprintf(file, "  LK  ");
    for (int i = 0; i < n; ++i) Vuk_Fprintf(file, "%4d ", t.lastfaelle[i].nummer);
    if (imp) {
      Vuk_Fprintf(file, " ");
      for (int i = 0; i < m; ++i) Vuk_Fprintf(file, "%4d ", -t.imperfektionen[i].nummer);
    }
    if (beton) Vuk_Fprintf(file, "   BS");
    if (holz) Vuk_Fprintf(file, "   BS  k╬\\mod╬r  └╬\\M╬r");
    Vuk_Fprintf(file, "\n");
    for (const Xnchw_Lastkollektiv* lk = v->lkom_head; lk; lk = lk->next) {
      Vuk_Fprintf(file, "%5d  ", lk->nummer);
      // Both outcomes fill five characters, so a missing entry does not shift the cells after it.
      auto zelle = [&](int lastfall) {
        const Xnchw_Lkom_Eintrag* e = Lkomliste_Eintrag(lk, lastfall);
        if (e)
          Vuk_Fprintf(file, "%5.2f", e->faktor);
        else
          Vuk_Fprintf(file, "  -  ");
      };
      for (int i = 0; i < n; ++i) zelle(t.lastfaelle[i].nummer);
      if (imp) {
        Vuk_Fprintf(file, " ");
        for (int i = 0; i < m; ++i) zelle(-t.imperfektionen[i].nummer);
      }
      if (bs) {
        const char* s = Lkom_Bemessungssituation(lk);
        Vuk_Fprintf(file, "  %s", s);
        if (holz) {
          Vuk_Fprintf(file, "  %.2f", Lkomliste_Kmod(kennung, lk));
          Vuk_Fprintf(file, " %.2f", Lkomliste_Gamma_M(kennung, s));
        }
      }
      Vuk_Fprintf(file, "\n");
    }
  } else {
    Vuk_Fprintf(file, "1 0 -1 -1 3\n");
    Vuk_Fprintf(file, "0.0 4.0 10.0\n");
    Vuk_Fprintf(file, "  LF  Fakt.\n");
    // The list prints each collective's entries as stored, without looking up columns. Load cases
    // that are not in the collective simply do not appear.
    for (const Xnchw_Lastkollektiv* lk = v->lkom_head; lk; lk = lk->next) {
      Vuk_Fprintf(file, " ╬{╬R0xf00} ╬b");
      Vuk_Fprintf(file, "LK %d:", lk->nummer);
      if (bs) Vuk_Fprintf(file, " (%s)", Lkom_Bemessungssituation(lk));
      Vuk_Fprintf(file, "╬r\n");
      if (holz) Vuk_Fprintf(file, " ╬{╬R0xf00} kmod=%.2f╬r\n", Lkomliste_Kmod(kennung, lk));
      for (int i = 0; lk->eintraege && i < lk->n_eintraege; ++i)
        Vuk_Fprintf(file, " %3d %5.2f\n", lk->eintraege[i].lastfall, lk->eintraege[i].faktor);
    }
  }
  Vuk_Fprintf(file, "#END_OF_TEXT\n\n");
  return 1;
}

int Write_Lkom_Zeilenweise_OLI(FILE* file) {
  const Xnchw_Lastkollektiv* akt = Xnchw().akt_lastkollektiv;
  const Xnchw_Nachweis* v = akt ? akt->nachweis : nullptr;
  if (!file || !v) return 0;
  const Xnchw_Tabellen& t = Xnchw_Tabs();
  const int n = t.n_lastfaelle, m = t.n_imperfektionen;
  // Width of the load-case block: five characters per case plus one, but at least 24 so that the
  // heading fits. Three cases give 24, eight give 41.
  const int w = n < 5 ? 24 : 5 * n + 1;
  Vuk_Fprintf(file, "#SHOWTABLE\n0 1 0\n generierte Lastkollektive (zeilenweise)\n2 0 -1 -1 2\n");
  Vuk_Fprintf(file, "6.0 %f\n", static_cast<double>(w + 6));
  Vuk_Fprintf(file, " Last-  Faktoren der Lastfälle  ");
  // The empty string with a variable width produces the blanks: eight load cases give 17. Limiting
  // it to 0 matters, because printf takes a negative width as left-justified and would still pad.
  if (m > 0)
    Vuk_Fprintf(file, "%*sImperfekt.\n", std::max(0, 5 * n - 23), "");
  else
    Vuk_Fprintf(file, "\n");
  std::string zeile = " koll.";
  char zelle[32];
  for (int i = 0; i < n; ++i) {
    std::snprintf(zelle, sizeof zelle, "%5d", t.lastfaelle[i].nummer);
    zeile += zelle;
  }
  // Blanks up to the imperfections' column.
  auto auffuellen = [&](size_t start) {
    while (zeile.size() < start + static_cast<size_t>(w)) zeile += ' ';
  };
  // The line starts with the six characters of " koll.", and the block is filled up from there.
  auffuellen(6);
  for (int i = 0; i < m; ++i) {
    std::snprintf(zelle, sizeof zelle, "%5d", t.imperfektionen[i].nummer);
    zeile += zelle;
  }
  Vuk_Fprintf(file, "%s\n", zeile.c_str());
  // Serves as the printed row number and as the return value; the collective's own number is not
  // used here.
  int k = 0;
  for (const Xnchw_Lastkollektiv* lk = v->lkom_head; lk; lk = lk->next) {
    std::snprintf(zelle, sizeof zelle, "%5d  ", ++k);
    zeile = zelle;
    // Taken from the text itself, because a row number of more than five digits makes the prefix
    // longer than 7.
    const size_t start = zeile.size();
    for (int i = 0; i < n; ++i) {
      const Xnchw_Lkom_Eintrag* e = Lkomliste_Eintrag(lk, t.lastfaelle[i].nummer);
      if (e)
        std::snprintf(zelle, sizeof zelle, " %.2f", e->faktor);
      else
        std::snprintf(zelle, sizeof zelle, "  -  ");
      zeile += zelle;
    }
    // With fewer than five load cases the cells are narrower than the block, so the imperfections
    // would otherwise start too far left.
    auffuellen(start);
    for (int i = 0; i < m; ++i) {
      const Xnchw_Lkom_Eintrag* e = Lkomliste_Eintrag(lk, -t.imperfektionen[i].nummer);
      if (e)
        std::snprintf(zelle, sizeof zelle, " %.2f", e->faktor);
      else
        std::snprintf(zelle, sizeof zelle, "  -  ");
      zeile += zelle;
    }
    Vuk_Fprintf(file, "%s\n", zeile.c_str());
  }
  Vuk_Fprintf(file, "#END_OF_TEXT\n\n");
  return k;
}

void Show_Lkom_Uebersicht() {
  const Xnchw_Lastkollektiv* akt = Xnchw().akt_lastkollektiv;
  const Xnchw_Nachweis* v = akt ? akt->nachweis : nullptr;
  if (!v) return;
  const Xnchw_Tabellen& t = Xnchw_Tabs();
  const int n = t.n_lastfaelle;
  const bool imp = v->typ && v->typ->rechenart == 2;
  // Without calculation type 2 the count is 0, and every later loop and width for imperfections
  // drops out by itself.
  const int m = imp ? t.n_imperfektionen : 0;
  const int wert = Nearest_Color_Index(0, 0, 100), rot = Nearest_Color_Index(200, 0, 0);
  const int gitter = Nearest_Color_Index(200, 200, 200), grau = Nearest_Color_Index(144, 144, 144);
  int anzahl = 0, namen = 0;
  // The names are measured before anything is drawn, since the widest one fixes where the first
  // factor column starts.
  for (const Xnchw_Lastkollektiv* lk = v->lkom_head; lk; lk = lk->next) {
    ++anzahl;
    namen = std::max(namen, Lkomliste_Breite(Lkomliste_Trim(lk->name).c_str()));
  }
  // Column names are drawn rotated below the table, so the widest text here adds to the height of
  // the sheet, not to its width.
  int label = 0;
  for (int i = 0; i < n; ++i) label = std::max(label, Lkomliste_Breite(t.lastfaelle[i].text));
  for (int i = 0; i < m; ++i) label = std::max(label, Lkomliste_Breite(t.imperfektionen[i].text));
  // Nine load cases give 465, which is kept; eight give 430, which is below 450 and becomes 550.
  // Imperfections add 35 each, and the screen limits the total, with the area scrolling for the
  // rest.
  int breite = 35 * n + 150 >= 450 ? 35 * n + 150 : 550;
  breite = std::min(breite + 35 * m, NPIXEL_X - 15);
  const int hoehe = std::min(label + 18 * anzahl + 135, NPIXEL_Y - 15);
  Lkomliste_State& s = g_nwlkomliste;
  if (s.cx < 0) {
    s.cx = NPIXEL_X / 2;
    s.cy = NPIXEL_Y / 2;
  }
  int x1 = s.cx - breite / 2, y1 = s.cy - hoehe / 2, x2 = x1 + breite, y2 = y1 + hoehe;
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  std::string titel = v->nummer > 0 ? "Übersicht über alle Lastkollektive zum Nachweis: " + Lkomliste_Trim(v->name)
                                    : "Übersicht über die generierten Lastkollektive entspr. der aktuellen Einstellungen";
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, titel.c_str(), 10, 1);
  const int area = Add_Scrollable_View_Area(x1 + 8, y1 + 40, x2 - 8, y2 - 8, 1, 1);
  Set_Windows_Break_Button(1);

  // Lower end of the vertical lines: rows are 18 apart from 59 on, so three collectives give 59 +
  // 36 + 6 = 101. The lower bound of 0 keeps a usable frame when there are none.
  const int unten = 59 + 18 * std::max(0, anzahl - 1) + 6;
  View_Area_Add_Text(area, 15, 35, "Faktoren", 4096, wert, 0);
  if (n > 2) View_Area_Add_Text(area, namen + 33, 19, "Lastfälle ....", 4096, grau, 0);
  auto mitte = [&](int x, int y, const char* text, int farbe) {
    View_Area_Add_Text(area, x - Lkomliste_Breite(text) / 2, y, text, 4096, farbe, 0);
  };
  char text[32];
  // Draws one complete column from top to bottom: number, separator, rotated name, then a factor
  // or a grey line per collective. Here nummer is what is shown and schluessel is what is searched
  // for; for imperfections both are negative.
  auto spalte = [&](int links, int nummer, const char* name, int farbe, int schluessel) {
    std::snprintf(text, sizeof text, nummer < 0 ? "%d" : "%d", nummer);
    mitte(links + 12, 38, text, farbe);
    View_Area_Add_Line(area, links + 25, 25, links + 25, unten, BLACK_CI);
    View_Area_Add_Rotated_Text(area, links + 16, unten + 8, name, 4096, farbe, 270);
    int k = 0;
    for (const Xnchw_Lastkollektiv* lk = v->lkom_head; lk; lk = lk->next, ++k) {
      const int y = 59 + 18 * k;
      if (const Xnchw_Lkom_Eintrag* e = Lkomliste_Eintrag(lk, schluessel)) {
        std::snprintf(text, sizeof text, "%.2f", e->faktor);
        mitte(links + 12, y + 4, text, wert);
      } else {
        View_Area_Add_Line(area, links, y, links + 25, y, grau);
      }
    }
  };
  // Columns are 35 apart, starting 20 to the right of the widest name. With namen = 60 they begin
  // at 80, 115 and 150.
  for (int i = 0; i < n; ++i)
    spalte(namen + 20 + 35 * i, t.lastfaelle[i].nummer, t.lastfaelle[i].text, BLACK_CI, t.lastfaelle[i].nummer);
  if (m > 0 && n > 2) View_Area_Add_Text(area, namen + 33 + 35 * n, 19, "Imperfektionen ....", 4096, grau, 0);
  for (int i = 0; i < m; ++i)
    spalte(namen + 20 + 35 * (n + i), -t.imperfektionen[i].nummer, t.imperfektionen[i].text, rot,
           -t.imperfektionen[i].nummer);
  int k = 0;
  // Where a further column would start; with namen = 60, three load cases and two imperfections it
  // is 255. The horizontal lines end here.
  const int rechts = namen + 20 + 35 * (n + m);
  for (const Xnchw_Lastkollektiv* lk = v->lkom_head; lk; lk = lk->next, ++k) {
    const int y = 59 + 18 * k;
    View_Area_Add_Text(area, 10, y, Lkomliste_Trim(lk->name).c_str(), 4096, BLACK_CI, 0);
    View_Area_Add_Line(area, 5, y + 7, rechts, y + 7, gitter);
  }
  for (int y : {25, 43, 44}) View_Area_Add_Line(area, 5, y, rechts, y, BLACK_CI);
  View_Area_Add_Line(area, 5, 25, 5, unten, BLACK_CI);
  View_Area_Add_Line(area, namen + 18, 25, namen + 18, unten, BLACK_CI);
  Activate_Prop_Sheet();
  View_Area_Refresh(area);
  int id;
  // Id 1 is the break button set above. Other positive ids are ignored, as there is nothing to
  // edit, and zero or less also closes the sheet.
  do id = Edit_Prop_Sheet();
  while (id != 1 && id > 0);
  int dx = 0, dy = 0;
  // The displacement is asked for before the sheet is undefined, and moves the stored centre for
  // the next opening.
  Inquire_Prop_Sheet_Displacement(&dx, &dy);
  s.cx += dx;
  s.cy += dy;
  View_Area_Delete(area);
  Undefine_Prop_Sheet();
}
