/*
 * Walks the model's verifications and writes a line of text for each condition worth knowing
 * before a calculation. The four checks share one contract: they draw into the given view area
 * from *y, push *y down, return their number of findings and close through a common end routine.
 * One driver runs them in an area of the caller, the other builds a sheet with a legend around
 * them and remembers its place. Both look up the hint and status colours first, because the line
 * writer reads them from the shared state. The collective check also counts in the global
 * load-case table.
 */
#include "nachweise/nwzustand.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "nachweise/nwextr.h"
#include "nachweise/nwmodel.h"
#include "nachweise/nwobjekt.h"
#include "nachweise/nwstate.h"
#include "nachweise/nwtab.h"
#include "nachweise/xnchw.h"
#include "platform/canvas.h"
#include "platform/propsheet.h"
#include "platform/vukstate.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"

namespace {

constexpr int kZsFett = 0x11000;  // bold dialog font

// The sheet's centre and two colour indices, kept from one opening to the next. A negative cx
// means that no centre is known yet, and Zustand_Pruefen then takes the middle of the screen.
struct Zustand_State {
  int cx = -1, cy = -1;
  int hinweis = 0, status = 0;
  void Reset() { *this = Zustand_State{}; }
};
Zustand_State g_nwzustand;
// The constant exists for its initialiser, which hands over the lambda that puts the state back to
// its defaults.
const int kNwzustandRegistered = Register_State_Reset([] { g_nwzustand.Reset(); });

// A check called without this draws with the indices stored last, which are 0 after a reset.
void Zustand_Farben() {
  g_nwzustand.hinweis = Nearest_Color_Index(30, 160, 180);
  g_nwzustand.status = Nearest_Color_Index(0, 120, 0);
}

// A line of a grade: 0 warning, 1 message, 2 hint, 3 status.
void Zustand_Zeile(int area, int y, int grad, const char* format, ...) {
  // Longer texts are cut to 199 characters by vsnprintf, which also terminates them.
  char text[200];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  // Grade 0 stands out by its font alone, grade 3 by its colour alone and grade 2 by both; grade 1
  // is plain black text.
  const int font = grad == 0 ? kZsFett : grad == 2 ? 4098 : 4096;
  const int farbe = grad == 2 ? g_nwzustand.hinweis : grad == 3 ? g_nwzustand.status : BLACK_CI;
  View_Area_Add_Text(area, 10, y, text, font, farbe, 0);
}

// The end of a check: a gap after findings, else the status line.
int Zustand_Ende(int area, int* y, int funde, const char* name) {
  // Starting at 105, a single one-line finding ends at 105 + 15 + 5 = 125; a check without
  // findings ends at 105 + 20 = 125.
  if (funde > 0) {
    *y += 5;
  } else {
    Zustand_Zeile(area, *y, 3, "%s %c", name, 6);
    *y += 20;
  }
  return funde;
}

}  // namespace

int Pruefe_Nachweise(int area, int* y) {
  (void)kNwzustandRegistered;
  int funde = 0;
  auto zeile = [&](int grad, const char* text) {
    Zustand_Zeile(area, *y, grad, "%s", text);
    *y += 15;
    ++funde;
  };
  char text[200];
  for (const Xnchw_Nachweis* v = Xnchw().head; v; v = v->next) {
    // A switched-off verification gives this one message and skips the remaining tests, so
    // whatever else it lacks is not listed.
    if (v->flags == 0) {
      std::snprintf(text, sizeof text, "Der Nachweis %d ist deaktiviert.", v->nummer);
      zeile(1, text);
      continue;
    }
    // Generations count as well as finished collectives, so a verification whose collectives are
    // still to be generated passes.
    const bool lkoms = v->n_lastkollektive > 0 || v->n_generierungen > 0;
    if (v->n_extremierungen > 0) {
      if (Xnchw_Switches_State()->extr_ausgeben == 0 && !lkoms) {
        // Two lines but one finding: they are written directly because zeile would count the hint
        // too. *y therefore moves by two line heights, 30.
        Zustand_Zeile(area, *y, 0, "Dem Nachweis %d sind keine Lastkollektive zugeordnet.", v->nummer);
        Zustand_Zeile(area, *y + 15, 2,
                      "Das Rechenprogramm zeigt aktuell die Notwendigkeit einer nichtlinearen Berechnung an");
        *y += 30;
        ++funde;
      }
    } else if (!lkoms) {
      std::snprintf(text, sizeof text,
                    "Dem Nachweis %d sind weder Extremierungsvorschriften noch Lastkollektive zugeordnet.", v->nummer);
      zeile(0, text);
    }
    const Xnchw_Nachweistyp* typ = v->typ;
    if (typ && typ->n_objektarten >= 1 && typ->n_objektarten <= 3) {
      bool objekte = false;
      for (int k = 0; k < typ->n_objektarten; ++k) {
        // Mode 2 takes its objects from a list, so a null list means nothing was selected. Mode 1
        // contributes no objects; one kind in any other state is enough to suppress the warning
        // about 0 objects below. Two kinds with mode 1 and with mode 2 without a list give two
        // findings: the missing selection and the 0 objects.
        const bool ohne_auswahl = v->objekt_modus[k] == 2 && !v->objekt_liste[k];
        if (ohne_auswahl) {
          std::snprintf(text, sizeof text, "Dem Nachweis %d sind keine %s zugeordnet.", v->nummer,
                        typ->objektart_name[k]);
          zeile(0, text);
        }
        if (v->objekt_modus[k] != 1 && !ohne_auswahl) objekte = true;
      }
      if (!objekte) {
        std::snprintf(text, sizeof text, "Der Nachweis %d wird mit 0 Objekten geführt.", v->nummer);
        zeile(0, text);
      }
    }
  }
  return Zustand_Ende(area, y, funde, "Nachweise");
}

int Pruefe_Extremierungen(int area, int* y) {
  int funde = 0;
  auto zeile = [&](int grad, const char* format, int a, int b, int c) {
    // Three numbers are always passed on; the printf family ignores surplus arguments, so texts
    // with two placeholders just get a 0 as the third.
    Zustand_Zeile(area, *y, grad, format, a, b, c);
    *y += 15;
    ++funde;
  };
  for (const Xnchw_Nachweis* v = Xnchw().head; v; v = v->next)
    for (const Xnchw_Extremierung* e = v->extr_head; e; e = e->next) {
      if (e->n_eintraege == 0 || !e->eintraege) {
        zeile(0, "Nachweis %d - Extremierung %d: Die Tabelle ist leer.", v->nummer, e->nummer, 0);
        continue;
      }
      // Rules of another kind are only tested for an empty table; the row and standard comparisons
      // below apply to art 2.
      if (e->art != 2) continue;
      for (int i = 0; i < e->n_eintraege; ++i) {
        const int n = e->eintraege[i].nummer;
        // The basis decides what the row numbers mean: actions for 0, load cases otherwise.
        if (e->basis != 0 && !Find_Tab_Lastfall(n))
          zeile(0, "Nachweis %d - Extremierung %d: Der Lastfall %d existiert nicht.", v->nummer, e->nummer, n);
        else if (e->basis == 0 && !Find_Tab_Einwirkung(n))
          zeile(0, "Nachweis %d - Extremierung %d: Die Einwirkung %d existiert nicht.", v->nummer, e->nummer, n);
      }
      int count = 0;
      // The standard table is a new array owned by this loop, hence the delete[] after the
      // comparison. A rule without a verification of its own is measured against the one whose
      // list it stands in.
      Xnchw_Extr_Eintrag* standard =
          Build_Standard_Extremierung(e->nachweis ? e->nachweis : v, &count, nullptr, nullptr, nullptr, nullptr);
      if (Compare_Faktorzeilen(e->eintraege, e->n_eintraege, standard, count))
        zeile(1, "Nachweis %d - Extremierung %d: Der Tabelleninhalt entspricht nicht dem Standard.", v->nummer,
              e->nummer, 0);
      delete[] standard;
    }
  return Zustand_Ende(area, y, funde, "Extremierungen");
}

int Pruefe_Lastkollektive(int area, int* y) {
  int funde = 0;
  auto zeile = [&](int grad, const char* format, int a, int b, int c) {
    Zustand_Zeile(area, *y, grad, format, a, b, c);
    *y += 15;
    ++funde;
  };
  Xnchw_Tabellen& t = Xnchw_Tabs();
  for (const Xnchw_Nachweis* v = Xnchw().head; v; v = v->next)
    for (const Xnchw_Lastkollektiv* lk = v->lkom_head; lk; lk = lk->next) {
      if (lk->n_eintraege <= 0 || !lk->eintraege) {
        // Nothing to count: the empty table is the finding.
        zeile(1, "Nachweis %d - Lastkollektiv %d: Die Tabelle ist leer.", v->nummer, lk->nummer, 0);
        continue;
      }
      // The rows' generation role serves as the counter.
      for (int i = 0; i < t.n_lastfaelle; ++i) t.lastfaelle[i].rolle = 0;
      int imperfektionen = 0;
      for (int i = 0; i < lk->n_eintraege; ++i) {
        // The sign tells the kind: 4 is load case 4, -4 is imperfection 4, and 0 names nothing and
        // is reported.
        const int n = lk->eintraege[i].lastfall;
        if (n > 0) {
          if (Xnchw_Tab_Lastfall* lf = Find_Tab_Lastfall(n))
            ++lf->rolle;
          else
            zeile(0, "Nachweis %d - Lastkollektiv %d: Der Lastfall %d existiert nicht.", v->nummer, lk->nummer, n);
        } else if (n < 0) {
          if (Find_Tab_Imperfektion(-n))
            ++imperfektionen;
          else
            zeile(0, "Nachweis %d - Lastkollektiv %d: Die Imperfektion %d existiert nicht.", v->nummer, lk->nummer,
                  n);
        } else {
          zeile(0, "Nachweis %d - Lastkollektiv %d: Nulleintrag in Nummernspalte.", v->nummer, lk->nummer, 0);
        }
      }
      // Index 0 stays unused so that the group numbers 1 to 100 index directly.
      std::vector<int> gruppen(101, 0);
      for (int i = 0; i < t.n_lastfaelle; ++i) {
        const Xnchw_Tab_Lastfall& lf = t.lastfaelle[i];
        if (lf.rolle == 0) {
          // Only a load case of an action with art 1 must be present. The type 989 is exempt, and
          // a verification without a type is not tested for this.
          if (lf.einwirkung && lf.einwirkung->art == 1 && v->typ && v->typ->kennung != 989)
            zeile(1, "Nachweis %d - Lastkollektiv %d:  LF:%d (ständige Last) ist nicht aufgeführt.", v->nummer,
                  lk->nummer, lf.nummer);
          continue;
        }
        if (lf.rolle > 1)
          zeile(1, "Nachweis %d - Lastkollektiv %d:  LF:%d ist mehrfach aufgeführt.", v->nummer, lk->nummer,
                lf.nummer);
        // Each load case counts once for its group, however often it is listed. Listing 4 twice is
        // thus a duplicate, while 4 and 5 of the same group are a group conflict.
        if (lf.alternative >= 1 && lf.alternative <= 100) ++gruppen[lf.alternative];
      }
      for (int g = 1; g <= 100; ++g)
        if (gruppen[g] > 1)
          zeile(1, "Nachweis %d - Lastkollektiv %d:  Es sind mehrere Lastfälle der alt. Gruppe %c aufgeführt.",
                v->nummer, lk->nummer, 'A' + g - 1);
      if (imperfektionen > 1)
        zeile(1, "Nachweis %d - Lastkollektiv %d:  Es sind mehrere Imperfektionen aufgeführt.", v->nummer,
              lk->nummer, 0);
    }
  return Zustand_Ende(area, y, funde, "Lastkollektive");
}

int Pruefe_Nachweisobjekte(int area, int* y) {
  int funde = 0;
  for (const Xnchw_Nachweis* v = Xnchw().head; v; v = v->next) {
    const Xnchw_Nachweistyp* typ = v->typ;
    for (int k = 0; typ && k < typ->n_objektarten && k < kXnchwMaxObjektarten; ++k) {
      // Element 0 holds the number of entries and the object numbers follow from index 1, so the
      // loop runs up to and including liste[0].
      const int* liste = v->objekt_liste[k];
      if (v->objekt_modus[k] != 2 || !liste || liste[0] < 1) continue;
      for (int i = 1; i <= liste[0]; ++i)
        if (!Is_Objekt_Vorhanden(liste[i], typ->objektart[k])) {
          Zustand_Zeile(area, *y, 0, "Nachweis %d: Objektnr. %d (Typ:%s) existiert nicht.", v->nummer, liste[i],
                        typ->objektart_name[k]);
          *y += 15;
          ++funde;
        }
    }
  }
  return Zustand_Ende(area, y, funde, "Nachweisobjekte");
}

int Zustand_Pruefen_Alle(int area, int* y) {
  Zustand_Farben();
  int funde = Pruefe_Nachweise(area, y);
  funde += Pruefe_Extremierungen(area, y);
  funde += Pruefe_Lastkollektive(area, y);
  funde += Pruefe_Nachweisobjekte(area, y);
  // Runs after the four checks and does not enter the returned sum.
  Check_Lkom_Limit();
  return funde;
}

void Zustand_Pruefen() {
  Zustand_State& s = g_nwzustand;
  if (s.cx < 0) {
    s.cx = NPIXEL_X / 2;
    s.cy = NPIXEL_Y / 2;
  }
  // The sheet shrinks on small screens: a width of 575 gives 560, a width of 500 gives 485.
  const int breite = NPIXEL_X > 574 ? 560 : NPIXEL_X - 15;
  const int hoehe = NPIXEL_Y > 364 ? 350 : NPIXEL_Y - 15;
  int x1 = s.cx - breite / 2, y1 = s.cy - hoehe / 2, x2 = x1 + breite, y2 = y1 + hoehe;
  // The frame may come back changed, so the centre is taken again from the corners actually used.
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  s.cx = (x1 + x2) / 2;
  s.cy = (y1 + y2) / 2;
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, "Überpüfung des aktuellen Zustandes", 10, 1);
  const int area = Add_Scrollable_View_Area(x1 + 8, y1 + 40, x2 - 8, y2 - 8, 1, 1);
  Set_Windows_Break_Button(1);
  Zustand_Farben();
  const int weiss = Nearest_Color_Index(255, 255, 255);
  View_Area_Add_Text_Box(area, "checkpic.bmp", 8, 15, 80, 70, weiss);
  View_Area_Add_Text(area, 70, 20, "fett gesetzte Warnungen (weisen auf kritische, unzulässige Zustände hin)", kZsFett,
                     BLACK_CI, 0);
  View_Area_Add_Text(area, 80, 35, "normal gesetzte Meldungen (weisen auf aussergewöhnliche Zustände hin)", 4096,
                     BLACK_CI, 0);
  View_Area_Add_Text(area, 90, 50, "Statusmeldungen (geben Auskunft über den Verlauf der Überprüfungen)", 4096,
                     s.status, 0);
  View_Area_Add_Text(area, 100, 63, "blass gesetzte Hinweise (geben Tips, wie Missstände behoben werden können)", 4098,
                     s.hinweis, 0);
  View_Area_Add_Line(area, 10, 73, 510, 73, BLACK_CI);
  // The findings start below the legend and its dividing line at 73.
  int y = 105;
  int funde = Pruefe_Nachweise(area, &y);
  funde += Pruefe_Extremierungen(area, &y);
  funde += Pruefe_Lastkollektive(area, &y);
  funde += Pruefe_Nachweisobjekte(area, &y);
  if (funde == 0)
    View_Area_Add_Text(area, 10, y + 10, "keine auf Fehler hinweisende Datenzustände entdeckt.", kZsFett, s.status, 0);
  Activate_Prop_Sheet();
  View_Area_Refresh(area);
  Edit_Prop_Sheet();
  int dx = 0, dy = 0;
  // How far the sheet was moved is asked while it still exists; added to the centre, it makes the
  // next opening appear where this one was left.
  Inquire_Prop_Sheet_Displacement(&dx, &dy);
  s.cx += dx;
  s.cy += dy;
  // The area goes before the sheet that holds it.
  View_Area_Delete(area);
  Undefine_Prop_Sheet();
}
