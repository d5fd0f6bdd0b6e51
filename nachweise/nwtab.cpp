/*
 * Holds flat tables of actions, folders, load cases and imperfections in one shared object and
 * answers lookups on them. Each table is emptied and sized by its Init function, then filled row
 * by row. Actions come first, because folders and load cases point at action rows; folders come
 * before load cases, because a negative folder code is resolved against the folders already there.
 * Finish_Tab_Ordner runs last and turns folder indexes into parent pointers and group numbers.
 */
#include "nachweise/nwtab.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "itools/screen.h"
#include "itools/textfile.h"
#include "platform/canvas.h"
#include "platform/vukstate.h"

namespace {

Xnchw_Tabellen g_nwtab;

void Nwtab_Free(Xnchw_Tabellen& t) {
  delete[] t.einwirkungen;
  delete[] t.ordner;
  delete[] t.lastfaelle;
  delete[] t.imperfektionen;
  t = Xnchw_Tabellen{};
}

const int kNwtabRegistered = Register_State_Reset([] { Nwtab_Free(g_nwtab); });

int Nwtab_Width(const char* text) {
  Pop_RFont(4096);
  const int w = Text_Width_Pixels(text);
  Push_RFont();
  return w;
}

// "%d: %s" with the trimmed name, cut to 30 characters.
void Nwtab_Label(char* target, int number, const char* name) {
  std::snprintf(target, 31, "%d: %s", number, Trim_Blanks_Static(name ? name : ""));
}

// Rows start zeroed. For n <= 0 or when memory runs out the result is null; the Init functions
// then set the row limit to 0, so later Add calls return 0.
template <class T>
T* Nwtab_Alloc(int n) {
  return n > 0 ? new (std::nothrow) T[n]{} : nullptr;
}

// With basis set an entry's number names a load case, otherwise an action. An unknown number gives
// kind 0, which matches neither 99 nor 100, so such entries drop out of the search.
int Nwtab_Kind_Of_Entry_Action(const Xnchw_Extremierung* rule, int i) {
  const int nummer = rule->eintraege[i].nummer;
  if (rule->basis) {
    const Xnchw_Tab_Lastfall* lf = Find_Tab_Lastfall(nummer);
    return lf && lf->einwirkung ? lf->einwirkung->art : 0;
  }
  const Xnchw_Tab_Einwirkung* a = Find_Tab_Einwirkung(nummer);
  return a ? a->art : 0;
}

const Xnchw_Tab_Einwirkung* Nwtab_Action_Of_Entry(const Xnchw_Extremierung* rule, int i) {
  const int nummer = rule->eintraege[i].nummer;
  if (rule->basis) {
    const Xnchw_Tab_Lastfall* lf = Find_Tab_Lastfall(nummer);
    return lf ? lf->einwirkung : nullptr;
  }
  return Find_Tab_Einwirkung(nummer);
}

int Nwtab_Rule_Has(const Xnchw_Extremierung* rule, int art, double* kmod) {
  if (!rule || !rule->eintraege) return 0;
  for (int i = 0; i < rule->n_eintraege; ++i) {
    if (Nwtab_Kind_Of_Entry_Action(rule, i) != art) continue;
    // The pointer cannot be null for the kinds asked for here, 99 and 100: the kind matched, so
    // the same lookup has already found a row.
    Xnchw_Tab_Einwirkung* a = const_cast<Xnchw_Tab_Einwirkung*>(Nwtab_Action_Of_Entry(rule, i));
    // gefunden is shared by both rule tests and holds the row of the latest hit; without a hit it
    // and *kmod keep their earlier values.
    g_nwtab.gefunden = a;
    const Xnchw_Einstellungen& s = Xnchw_Settings();
    *kmod = a->kled >= 0 && a->kled <= 4 ? s.k_mod[a->kled] : 0.0;
    return 1;
  }
  return 0;
}

int Nwtab_Collective_Has(const Xnchw_Lastkollektiv* lk, int art) {
  if (!lk || !lk->eintraege) return 0;
  for (int i = 0; i < lk->n_eintraege; ++i) {
    if (lk->eintraege[i].lastfall < 0) continue;
    const Xnchw_Tab_Lastfall* lf = Find_Tab_Lastfall(lk->eintraege[i].lastfall);
    if (lf && lf->einwirkung && lf->einwirkung->art == art) return 1;
  }
  return 0;
}

}  // namespace

Xnchw_Tabellen& Xnchw_Tabs() {
  (void)kNwtabRegistered;
  return g_nwtab;
}

int Is_Alternativ_Kategorie(int art) {
  switch (art) {
    case 110:
    case 111:
    case 115:
    case 118:
    case 119:
    case 120:
    case 121:
      return 1;
    default:
      return 0;
  }
}

int Kategorie_Situation(int art) { return art == 119 ? 2 : art == 120 ? 1 : 0; }

// Folder and load case rows point into the array freed here, so both tables have to be filled
// again after this call.
void Init_Tab_Einwirkungen(int n) {
  Xnchw_Tabellen& t = Xnchw_Tabs();
  delete[] t.einwirkungen;
  t.einwirkungen = Nwtab_Alloc<Xnchw_Tab_Einwirkung>(n);
  t.max_einwirkungen = t.einwirkungen ? n : 0;
  t.n_einwirkungen = 0;
  t.breite_einwirkung = 0;
  t.n_veraenderliche = 0;
}

int Add_Tab_Einwirkung(int nummer, void* action, const char* name, int art, int kategorie, int ermuedung, int kled,
                       int zusatzflag) {
  Xnchw_Tabellen& t = Xnchw_Tabs();
  if (!t.einwirkungen || t.n_einwirkungen >= t.max_einwirkungen) return 0;
  Xnchw_Tab_Einwirkung& r = t.einwirkungen[t.n_einwirkungen];
  r = Xnchw_Tab_Einwirkung{};
  r.position = t.n_einwirkungen;
  r.nummer = nummer;
  Nwtab_Label(r.text, nummer, name);
  r.art = art;
  r.kategorie = kategorie;
  r.ermuedung = ermuedung;
  r.kled = kled;
  r.zusatzflag = zusatzflag;
  r.einwirkung = action;
  ++t.n_einwirkungen;
  // Kinds 99 and 100 count too: kinds 1, 99 and 100 give n_veraenderliche = 2.
  if (art > 1) ++t.n_veraenderliche;
  const int w = Nwtab_Width(r.text);
  if (w > t.breite_einwirkung) t.breite_einwirkung = w;
  return 1;
}

Xnchw_Tab_Einwirkung* Find_Tab_Einwirkung(int nummer) {
  Xnchw_Tabellen& t = Xnchw_Tabs();
  for (int i = 0; i < t.n_einwirkungen; ++i)
    if (t.einwirkungen[i].nummer == nummer) return &t.einwirkungen[i];
  return nullptr;
}

void Init_Tab_Ordner(int n) {
  Xnchw_Tabellen& t = Xnchw_Tabs();
  delete[] t.ordner;
  t.ordner = Nwtab_Alloc<Xnchw_Tab_Ordner>(n);
  t.max_ordner = t.ordner ? n : 0;
  t.n_ordner = 0;
  t.breite_ordner = 0;
}

int Add_Tab_Ordner(void* folder, const char* name, int einwirkung_index, int eltern_index, int art, int index) {
  Xnchw_Tabellen& t = Xnchw_Tabs();
  if (!t.ordner || t.n_ordner >= t.max_ordner) return 0;
  // This is a row position, not an action number; it is checked first because the new row takes
  // the address of that action.
  if (einwirkung_index < 0 || einwirkung_index >= t.n_einwirkungen) return 0;
  Xnchw_Tab_Ordner& r = t.ordner[t.n_ordner];
  r = Xnchw_Tab_Ordner{};
  r.art = art;
  r.index = index;
  // aktiv carries the parent index only until Finish_Tab_Ordner replaces it with a group number;
  // eltern_index keeps it.
  r.aktiv = eltern_index;
  r.eltern_index = eltern_index;
  std::snprintf(r.text, sizeof r.text, "%s", Trim_Blanks_Static(name ? name : ""));
  r.einwirkung = &t.einwirkungen[einwirkung_index];
  r.ordner = folder;
  ++t.n_ordner;
  const int w = Nwtab_Width(r.text);
  if (w > t.breite_ordner) t.breite_ordner = w;
  return 1;
}

void Init_Tab_Lastfaelle(int n) {
  Xnchw_Tabellen& t = Xnchw_Tabs();
  delete[] t.lastfaelle;
  t.lastfaelle = Nwtab_Alloc<Xnchw_Tab_Lastfall>(n);
  t.max_lastfaelle = t.lastfaelle ? n : 0;
  t.n_lastfaelle = 0;
  t.breite_lastfall = 0;
}

int Add_Tab_Lastfall(int nummer, void* load_case, const char* name, int einwirkung_index, int c) {
  Xnchw_Tabellen& t = Xnchw_Tabs();
  if (!t.lastfaelle || t.n_lastfaelle >= t.max_lastfaelle) return 0;
  if (einwirkung_index < 0 || einwirkung_index >= t.n_einwirkungen) return 0;
  Xnchw_Tab_Lastfall& r = t.lastfaelle[t.n_lastfaelle];
  r = Xnchw_Tab_Lastfall{};
  r.nummer = nummer;
  r.unguenstig = 1;
  Nwtab_Label(r.text, nummer, name);
  r.einwirkung = &t.einwirkungen[einwirkung_index];
  r.lastfall = load_case;
  // A negative c encodes a folder index as -c - 1, so that index 0 can be expressed too: -1 means
  // index 0 and -2 means index 1. The group number follows in Finish_Tab_Ordner. If no folder has
  // that index, the row has no folder and alternative stays 0.
  if (c < 0) {
    for (int i = 0; i < t.n_ordner; ++i)
      if (t.ordner[i].index == -c - 1) {
        r.ordner = &t.ordner[i];
        break;
      }
    r.alternative = 0;
  } else {
    r.alternative = c;
  }
  ++t.n_lastfaelle;
  const int w = Nwtab_Width(r.text);
  if (w > t.breite_lastfall) t.breite_lastfall = w;
  return 1;
}

Xnchw_Tab_Lastfall* Find_Tab_Lastfall(int nummer) {
  Xnchw_Tabellen& t = Xnchw_Tabs();
  for (int i = 0; i < t.n_lastfaelle; ++i)
    if (t.lastfaelle[i].nummer == nummer) return &t.lastfaelle[i];
  return nullptr;
}

void Init_Tab_Imperfektionen(int n) {
  Xnchw_Tabellen& t = Xnchw_Tabs();
  delete[] t.imperfektionen;
  t.imperfektionen = Nwtab_Alloc<Xnchw_Tab_Imperfektion>(n);
  t.max_imperfektionen = t.imperfektionen ? n : 0;
  t.n_imperfektionen = 0;
  t.breite_imperfektion = 0;
  if (t.imperfektionen) {
    // The load case column also has to fit this word. Init_Tab_Lastfaelle sets that width to 0, so
    // this call must come after it.
    const int w = Nwtab_Width("Imperfektionen");
    if (w > t.breite_lastfall) t.breite_lastfall = w;
  }
}

int Add_Tab_Imperfektion(int nummer, void* imperfection, const char* name) {
  Xnchw_Tabellen& t = Xnchw_Tabs();
  if (!t.imperfektionen || t.n_imperfektionen >= t.max_imperfektionen) return 0;
  Xnchw_Tab_Imperfektion& r = t.imperfektionen[t.n_imperfektionen];
  r = Xnchw_Tab_Imperfektion{};
  r.nummer = nummer;
  Nwtab_Label(r.text, -nummer, name);
  r.imperfektion = imperfection;
  ++t.n_imperfektionen;
  const int w = Nwtab_Width(r.text);
  if (w > t.breite_imperfektion) t.breite_imperfektion = w;
  return 1;
}

Xnchw_Tab_Imperfektion* Find_Tab_Imperfektion(int nummer) {
  Xnchw_Tabellen& t = Xnchw_Tabs();
  for (int i = 0; i < t.n_imperfektionen; ++i)
    if (t.imperfektionen[i].nummer == nummer) return &t.imperfektionen[i];
  return nullptr;
}

void Finish_Tab_Ordner() {
  Xnchw_Tabellen& t = Xnchw_Tabs();
  for (int i = 0; i < t.n_ordner; ++i) {
    Xnchw_Tab_Ordner& f = t.ordner[i];
    f.eltern = nullptr;
    if (f.eltern_index < 0) continue;
    // Parents are matched by index, not by row, so a parent may stand after its child; a folder is
    // not linked to itself.
    for (int j = 0; j < t.n_ordner; ++j)
      if (j != i && t.ordner[j].index == f.eltern_index) {
        f.eltern = &t.ordner[j];
        break;
      }
  }
  // Numbers up to 10 are left to groups passed directly as c, so the first folder group becomes
  // 11. Folders of kinds 1, 0 and 119 in that order get 11, 0 and 12.
  int counter = 10;
  for (int i = 0; i < t.n_ordner; ++i) {
    Xnchw_Tab_Ordner& f = t.ordner[i];
    const bool group = f.art == 1 || (f.art > 100 && Is_Alternativ_Kategorie(f.art));
    f.gruppe = group ? ++counter : 0;
  }
  t.n_alternativen = counter;
  // A load case takes the number of its own folder only: in a plain folder inside group 11 it gets
  // 0. Load cases without a folder keep the number from c.
  for (int i = 0; i < t.n_lastfaelle; ++i)
    if (t.lastfaelle[i].ordner) t.lastfaelle[i].alternative = t.lastfaelle[i].ordner->gruppe;
  // This needs a loop of its own, as a parent further down the table must have its number first.
  for (int i = 0; i < t.n_ordner; ++i) {
    Xnchw_Tab_Ordner& f = t.ordner[i];
    f.aktiv = f.eltern ? f.eltern->gruppe : 0;
    f.alternative = f.aktiv;
  }
}

int Extremierung_Has_Sonderlast(const Xnchw_Extremierung* rule) {
  return Nwtab_Rule_Has(rule, 99, &g_nwtab.kmod_sonderlast);
}
int Extremierung_Has_Erdbeben(const Xnchw_Extremierung* rule) {
  return Nwtab_Rule_Has(rule, 100, &g_nwtab.kmod_erdbeben);
}
int Lastkollektiv_Has_Sonderlast(const Xnchw_Lastkollektiv* lk) { return Nwtab_Collective_Has(lk, 99); }
int Lastkollektiv_Has_Erdbeben(const Xnchw_Lastkollektiv* lk) { return Nwtab_Collective_Has(lk, 100); }
