/*
 * Brings all verifications up to date after the tables of actions and load cases have changed.
 * Update_All_Nachweise clears the tree, walks the verifications and builds the tree again. Those
 * that use automatic extremal rules get them rebuilt per design situation from the actions marked
 * in the shared tables; in the others, the rules of kind 1 get fresh standard rows. Then each
 * generation rule is run again and the object lists are checked.
 */
#include "nachweise/nwauto.h"

#include <cstdio>
#include <cstring>

#include "nachweise/nwextr.h"
#include "nachweise/nwgenvor.h"
#include "nachweise/nwobjekt.h"
#include "nachweise/nwpanel.h"
#include "nachweise/nwtab.h"
#include "nachweise/nwtree.h"
#include "nachweise/treecompare.h"
#include "nachweise/xnchw.h"

namespace {

// One design situation; bit is its place in the auto_extr mask of the settings.
struct Nwauto_Situation {
  int bit;
  const char* name;
  int extra_art;  // the special kind that takes part (0 none)
};

// Built in this order, each put at the head: the list ends up
// persistent/transient, accidental, lowlands, earthquake.
constexpr Nwauto_Situation kNwautoSituationen[4] = {
    {8, "automatisch (Erdbeben)", 100},
    {4, "automatisch (NdT)", 0},
    {2, "automatisch (ag Bs)", 99},
    {1, "automatisch (suv Bs)", 0},
};

bool Nwauto_Is_Snow(const Xnchw_Tab_Einwirkung& a) { return a.art == 2 && a.kategorie == 6; }

// The base situation, bit 1, applies without a condition. The others need a matching action in the
// table: kind 100 for bit 8, kind 99 for bit 2, snow for bit 4.
bool Nwauto_Relevant(int bit) {
  const Xnchw_Tabellen& t = Xnchw_Tabs();
  for (int i = 0; i < t.n_einwirkungen; ++i) {
    const Xnchw_Tab_Einwirkung& a = t.einwirkungen[i];
    if ((bit == 8 && a.art == 100) || (bit == 2 && a.art == 99) || (bit == 4 && Nwauto_Is_Snow(a))) return true;
  }
  return bit == 1;
}

// Marks the kinds 1 to 5 and the special kind if one is given, and clears every other mark, so
// nothing stays from the situation before.
void Nwauto_Select(int extra_art) {
  Xnchw_Tabellen& t = Xnchw_Tabs();
  for (int i = 0; i < t.n_einwirkungen; ++i) {
    const int art = t.einwirkungen[i].art;
    t.einwirkungen[i].auswahl = (art >= 1 && art <= 5) || (extra_art && art == extra_art) ? 1 : 0;
  }
}

// Fills up with blanks to 30 characters plus the terminator, so name must hold at least 31 bytes.
void Nwauto_Pad(char* name, const char* text) {
  std::snprintf(name, 31, "%-30s", text);
}

// The lowlands rule: every entry of the (last) snow action gets 1.0, 1.0,
// 2.3, 0.0.
void Nwauto_Snow_Factors(Xnchw_Extremierung* e) {
  const Xnchw_Tabellen& t = Xnchw_Tabs();
  int snow = -1;
  bool found = false;
  for (int i = 0; i < t.n_einwirkungen; ++i)
    if (Nwauto_Is_Snow(t.einwirkungen[i])) {
      snow = t.einwirkungen[i].nummer;
      found = true;
    }
  // Without a snow action the factors stay as they were built.
  if (!found) return;
  for (int i = 0; i < e->n_eintraege; ++i)
    if (e->eintraege[i].nummer == snow) {
      e->eintraege[i].faktor[0] = 1.0;
      e->eintraege[i].faktor[1] = 1.0;
      e->eintraege[i].faktor[2] = 2.3;
      e->eintraege[i].faktor[3] = 0.0;
    }
}

// Needed after rules were removed and others put at the head: the numbers run from 1 in list order
// again.
void Nwauto_Renumber(Xnchw_Nachweis* v) {
  int n = 0;
  for (Xnchw_Extremierung* e = v->extr_head; e; e = e->next) e->nummer = ++n;
}

// Works through the shared generation state: the rule is loaded, its own factors go in once the
// tables are built, and the result is saved back into the same rule.
void Nwauto_Regenerate_Rule(Xnchw_Nachweis* v, Xnchw_Generierungsvorschrift* g) {
  Load_Generierungsvorschrift(g);
  Build_Faktor_Tabellen();
  Load_Vorschrift_Faktoren(g);
  Generate_Lkoms_Keep_Auswahl();
  Save_Generierungsvorschrift(v, g);
  Select_Generation_Nachweis();
}

}  // namespace

// All conditions must hold: the module flag, a definition with the required class, rule and
// calculation kind, an identifier that is not excluded, and at least one situation in the
// settings.
int Uses_Auto_Extremierungen(const Xnchw_Nachweis* v) {
  if (!v || !v->typ || !(Get_Xnchw_Flags() & 0x20)) return 0;
  const Xnchw_Nachweistyp* typ = v->typ;
  if (typ->klassen != 1 || typ->regeln != 2 || !(typ->rechenart & 1)) return 0;
  const int k = typ->kennung;
  if (k == 43 || k == 81 || k == 82 || k == 224) return 0;
  return Xnchw_Settings().auto_extr != 0 ? 1 : 0;
}

void Regenerate_Auto_Extremierungen(Xnchw_Nachweis* v) {
  if (!v) return;
  Xnchw_Modul& m = Xnchw();
  // The shown rule may be one of those about to go.
  if (m.akt_extremierung) Xnchw_Hide_Extremierung();
  for (Xnchw_Extremierung* e = v->extr_head; e;) {
    // Fetched before the rule is freed, because e is gone afterwards. Rules of other kinds stay in
    // the list.
    Xnchw_Extremierung* next = e->next;
    if (e->art == 1) Free_Extr(e);
    e = next;
  }
  // The situations' tables would warn of the very actions that make them:
  // no warnings while they are built, the switch as it was afterwards.
  const int meldungen = m.meldungen_aus;
  m.meldungen_aus = 1;
  const int auto_extr = Xnchw_Settings().auto_extr;
  for (const Nwauto_Situation& s : kNwautoSituationen) {
    // A mask of 5 builds the snow situation, if there is snow, and then the base one, which ends
    // up first in the list.
    if (!(auto_extr & s.bit)) continue;
    Nwauto_Select(s.extra_art);
    if (!Nwauto_Relevant(s.bit)) continue;
    Xnchw_Extremierung* e = Xnchw_New_Extremierung_Vorn(v);
    // Leaves the loop and not the function, so the warning switch is still restored and the rules
    // are renumbered.
    if (!e) break;
    ++v->n_extremierungen;
    Nwauto_Pad(e->name, s.name);
    e->art = 1;
    e->auto_art = s.bit;
    e->regel = e->regel_std = 2;
    e->basis = e->basis_std = 0;
    e->klasse = e->klasse_std = 1;
    e->kombination = e->kombination_std = 0;
    e->kombityp = e->kombityp_std = 0;
    e->tree_item = nullptr;
    // Set for this one build alone and cleared right after it, so it cannot reach the next
    // situation.
    if (s.bit == 4) m.sonderlast_erzwingen = 1;
    e->eintraege = Build_Extremierung_Faktoren(v, &e->n_eintraege, 2, 0, 1, 0, 0);
    m.sonderlast_erzwingen = 0;
    if (s.bit == 4) Nwauto_Snow_Factors(e);
  }
  m.meldungen_aus = meldungen;
  Nwauto_Renumber(v);
}

int Update_All_Nachweise() {
  Xnchw_Modul& m = Xnchw();
  // Counted even when there are no load cases and the function returns at once.
  ++m.aktualisierungen;
  if (Xnchw_Tabs().n_lastfaelle <= 0) return 0;
  // The tree goes first because the rules behind its entries may be freed below.
  Xnchw_Tree_Clear(0);
  bool changed = false;
  for (Xnchw_Nachweis* v = m.head; v; v = v->next) {
    if (Uses_Auto_Extremierungen(v)) {
      Regenerate_Auto_Extremierungen(v);
    } else {
      for (Xnchw_Extremierung* e = v->extr_head; e; e = e->next) {
        if (e->art != 1) continue;
        int n = 0, regel = e->regel;
        Xnchw_Extr_Eintrag* rows = Build_Standard_Extremierung(v, &n, &regel, nullptr, nullptr, nullptr);
        // Compares with the old rows, so it must come before they are deleted. Once a change is
        // known, further comparisons are skipped.
        if (!changed && Compare_Faktorzeilen(rows, n, e->eintraege, e->n_eintraege)) changed = true;
        delete[] e->eintraege;
        e->eintraege = rows;
        e->n_eintraege = n;
        // The build gets the rule by pointer and may change it, so the value is stored as both the
        // current and the standard one.
        e->regel = e->regel_std = regel;
      }
    }
    for (Xnchw_Generierungsvorschrift* g = v->gen_head; g; g = g->next) {
      Nwauto_Regenerate_Rule(v, g);
      // A generation rule counts as a change without any comparison.
      changed = true;
    }
    if (!v->typ) continue;
    for (int k = 0; k < v->typ->n_objektarten && k < kXnchwMaxObjektarten; ++k)
      if (v->objekt_modus[k] == 2) v->objekt_liste[k] = Pruefe_Objektliste(v->objekt_liste[k], v->typ->objektart[k]);
  }
  Xnchw_Tree_Build(0);
  Xnchw_Tree_Redraw();
  return changed ? 1 : 0;
}

int Update_All_Nachweise_Entry() { return Update_All_Nachweise(); }

// Shows the current rule again from its present data; 0 if none is shown.
int Refresh_Current_Extremierung() {
  Xnchw_Extremierung* e = Xnchw().akt_extremierung;
  if (!e) return 0;
  Xnchw_Show_Extremierung(e);
  return 1;
}
