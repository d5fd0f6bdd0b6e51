/*
 * Converts between a stored generation rule and the working state of a generation: selection,
 * roles and groups in the tables, the settings, and the factor tables kept here. Factor rows stand
 * at the same index as the table rows they were built from, so Build_Faktor_Tabellen has to run
 * again whenever those tables change. Loading takes the rule's entries and settings first, then
 * rebuilds the factor rows, then fills in the factors, because standard factors are computed from
 * the settings. Saving goes the other way and writes entries by number, so that a rule can still
 * be matched after rows have moved.
 */
#include "nachweise/nwgenvor.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "nachweise/nwextr.h"
#include "nachweise/nwfaktor.h"
#include "nachweise/nwtab.h"
#include "nachweise/treecompare.h"
#include "nachweise/xnchw.h"
#include "platform/vukstate.h"

namespace {

Lkom_Faktoren g_nwgenvor_faktoren;
// The constant exists so that the registration runs at program start; a state reset then puts the
// factor tables back to their initial values.
const int kNwgenvorRegistered = Register_State_Reset([] { g_nwgenvor_faktoren = Lkom_Faktoren{}; });

// Turns the index of a setting into the code the factor calculation expects: index 3 gives code 8.
// The combination codes below work alike, index 2 giving 4.
constexpr int kNwgenvorRegel[4] = {1, 2, 4, 8};
constexpr int kNwgenvorKombi[3] = {1, 2, 4};

Lkom_Faktorzeile Nwgenvor_Row(int nummer, const char* label) {
  Lkom_Faktorzeile r{};
  r.nummer = nummer;
  // The label without leading and trailing blanks.
  while (*label == ' ') ++label;
  std::snprintf(r.text, sizeof r.text, "%s", label);
  // Trimming comes after the copy, so blanks that end up last because the text was cut to the
  // field are removed too.
  for (size_t n = std::strlen(r.text); n > 0 && r.text[n - 1] == ' '; --n) r.text[n - 1] = '\0';
  return r;
}

void Nwgenvor_Clear(Lkom_Faktorzeile& r) {
  r.gueltig = 0;
  r.psi_dom = r.psi_sub = r.gamma_sup = r.gamma_inf = 0;
}

// Falls back to the first verification when the index is past the end: with three in the list,
// index 5 gives the head. The result is null just when the list is empty.
Xnchw_Nachweis* Nwgenvor_Nachweis(int index) {
  Xnchw_Nachweis* v = Xnchw().head;
  for (int i = 0; v && i < index; ++i) v = v->next;
  return v ? v : Xnchw().head;
}

bool Nwgenvor_Kind(const Xnchw_Nachweistyp* typ, std::initializer_list<int> kinds) {
  if (!typ) return false;
  for (int k : kinds)
    if (typ->kennung == k) return true;
  return false;
}

// The user's rows into the table by number; rows without a record keep none.
void Nwgenvor_Copy_In(std::vector<Lkom_Faktorzeile>& table, const Xnchw_Gen_Faktor* rows, int n) {
  for (Lkom_Faktorzeile& r : table) {
    // Cleared before the search, so a row the rule does not know ends up invalid instead of
    // keeping factors from an earlier rule.
    Nwgenvor_Clear(r);
    for (int i = 0; i < n; ++i) {
      // Matching is by number, not position; if a number occurs twice, the first record wins.
      if (rows[i].nummer != r.nummer) continue;
      r.gueltig = rows[i].gueltig;
      r.psi_dom = rows[i].psi_dom;
      r.psi_sub = rows[i].psi_sub;
      r.gamma_sup = rows[i].gamma_sup;
      r.gamma_inf = rows[i].gamma_inf;
      break;
    }
  }
}

// NULL for an empty table or without memory (the count is then 0).
Xnchw_Gen_Faktor* Nwgenvor_Copy_Out(const std::vector<Lkom_Faktorzeile>& table, int* n) {
  *n = 0;
  if (table.empty()) return nullptr;
  // The rule owns this array; Nwgenvor_Free_Faktoren releases it with delete[].
  auto* rows = new (std::nothrow) Xnchw_Gen_Faktor[table.size()];
  if (!rows) return nullptr;
  for (size_t i = 0; i < table.size(); ++i) {
    const Lkom_Faktorzeile& r = table[i];
    rows[i] = {r.nummer, r.gueltig, r.psi_dom, r.psi_sub, r.gamma_sup, r.gamma_inf};
  }
  *n = static_cast<int>(table.size());
  return rows;
}

// Pointers and counts are reset together, so the rule can be refilled or left without factor rows,
// and a second call does no harm.
void Nwgenvor_Free_Faktoren(Xnchw_Generierungsvorschrift* g) {
  delete[] g->lf_faktoren;
  delete[] g->einw_faktoren;
  delete[] g->imp_faktoren;
  g->lf_faktoren = g->einw_faktoren = g->imp_faktoren = nullptr;
  g->n_lf_faktoren = g->n_einw_faktoren = g->n_imp_faktoren = 0;
}

// 1..9 when the row stands in that grouping, else 0.
int Nwgenvor_Gruppe_Of(int art, int index) {
  // The index is the position in the load case or imperfection table, not the row's number; the
  // first grouping that holds it decides.
  const Lkom_Gen& gen = Lkom_Generierung();
  for (int k = 0; k < kLkomGruppierungen; ++k)
    for (const Lkom_Glied& m : gen.gruppierung[k].glieder)
      if (m.art == art && m.index == index) return k + 1;
  return 0;
}

// Fills the name with blanks to 30 characters plus the terminator, so the target needs 31 bytes.
// "Generierungsvorschrift 7" has 24 characters and gets 6 blanks; longer text is cut at 30, so the
// fill length cannot go below zero.
void Nwgenvor_Pad(char* name, const char* text) {
  std::snprintf(name, 31, "%s", text);
  const size_t len = std::strlen(name);
  std::memset(name + len, ' ', 30 - len);
  name[30] = '\0';
}

}  // namespace

Lkom_Faktoren& Lkom_Faktor_Tabellen() { return g_nwgenvor_faktoren; }

// --- Factor tables ------------------------------------------------------------------

void Build_Faktor_Tabellen() {
  // Rebuilds the rows with all factors zero and invalid. The chosen definition, basis and design
  // situation stay as they are.
  Lkom_Faktoren& f = g_nwgenvor_faktoren;
  const Xnchw_Tabellen& t = Xnchw_Tabs();
  f.lastfaelle.clear();
  f.einwirkungen.clear();
  f.imperfektionen.clear();
  f.hat_sonderlast = f.hat_erdbeben = 0;
  for (int i = 0; i < t.n_lastfaelle; ++i) f.lastfaelle.push_back(Nwgenvor_Row(t.lastfaelle[i].nummer, t.lastfaelle[i].text));
  for (int i = 0; i < t.n_einwirkungen; ++i) {
    const Xnchw_Tab_Einwirkung& a = t.einwirkungen[i];
    f.einwirkungen.push_back(Nwgenvor_Row(a.nummer, a.text));
    // One action of kind 99 or 100 is enough to set the flag; Load_Vorschrift_Faktoren uses the
    // flags to drop a design situation that has no such action.
    f.hat_sonderlast |= a.art == 99;
    f.hat_erdbeben |= a.art == 100;
  }
  for (int i = 0; i < t.n_imperfektionen; ++i)
    f.imperfektionen.push_back(Nwgenvor_Row(t.imperfektionen[i].nummer, t.imperfektionen[i].text));
}

// Computes standard factors for the actions from the current settings and passes them on to the
// load cases. The actions' selection is borrowed for this: it is parked in gueltig, replaced by
// who takes part in the design situation, and put back afterwards.
void Set_Standard_Faktoren() {
  Lkom_Faktoren& f = g_nwgenvor_faktoren;
  const Lkom_Gen_Einstellungen& e = Lkom_Generierung().einst;
  Xnchw_Tabellen& t = Xnchw_Tabs();
  const Xnchw_Nachweis* v = Nwgenvor_Nachweis(e.gen_nachweis);
  const Xnchw_Nachweistyp* typ = v ? v->typ : nullptr;
  const int regel = e.gen_regel >= 0 && e.gen_regel < 4 ? kNwgenvorRegel[e.gen_regel] : 0;
  const int klasse = e.gen_klasse == 0 ? 1 : e.gen_klasse == 1 ? 2 : 0;
  const int kombi = e.gen_kombityp >= 0 && e.gen_kombityp < 3 ? kNwgenvorKombi[e.gen_kombityp] : 0;
  // Under rule code 8 the type's own factor scales both gammas but not the psi values: with 1.1, a
  // gamma of 1.5 becomes 1.65.
  const double s = regel == 8 && typ ? typ->generierungsfaktor : 1.0;
  const bool never_special = Nwgenvor_Kind(typ, {71, 72, 81, 82, 124});
  // The smaller count keeps the index valid in both arrays if the tables have changed since the
  // factor rows were built.
  const int n = t.n_einwirkungen < static_cast<int>(f.einwirkungen.size()) ? t.n_einwirkungen
                                                                          : static_cast<int>(f.einwirkungen.size());
  for (int i = 0; i < n; ++i) {
    Xnchw_Tab_Einwirkung& a = t.einwirkungen[i];
    f.einwirkungen[i].gueltig = a.auswahl;
    // Kinds below 99 take part in each situation. Kind 99 joins in situation 1 and kind 100 in
    // situation 2, unless the verification type excludes both; in situation 0 neither does.
    bool part = a.art < 99;
    if (f.bemessungssituation == 1) part = part || a.art == 99;
    if (f.bemessungssituation == 2) part = part || a.art == 100;
    if (never_special && (a.art == 99 || a.art == 100)) part = false;
    a.auswahl = part ? 1 : 0;
  }
  int count = 0;
  // The flag is set just around the calculation, so filling in standard factors does not bring up
  // messages.
  Xnchw().meldungen_aus = 1;
  Xnchw_Extr_Eintrag* rows = Build_Extremierung_Faktoren(v, &count, regel, 0, klasse, kombi, e.gen_kombityp);
  Xnchw().meldungen_aus = 0;
  // For this combination of rule, class and situation with calculation kind 2, actions of kind 4
  // get a different upper gamma. It has to be replaced before the rows are copied into the factor
  // table below.
  if (regel == 1 && klasse == 1 && f.bemessungssituation == 0 && typ && typ->rechenart == 2) {
    for (int k = 0; k < count; ++k) {
      const Xnchw_Tab_Einwirkung* a = Find_Tab_Einwirkung(rows[k].nummer);
      if (a && a->art == 4 && a->auswahl) rows[k].faktor[2] = Xnchw_Faktoren().DIN1045_gamma_sup1_nonlin_norm[3];
    }
  }
  for (int i = 0; i < n; ++i) {
    Lkom_Faktorzeile& r = f.einwirkungen[i];
    // The parked selection has to go back before the row is cleared, because clearing sets gueltig
    // to 0.
    t.einwirkungen[i].auswahl = r.gueltig;
    Nwgenvor_Clear(r);
    for (int k = 0; k < count; ++k) {
      if (rows[k].nummer != r.nummer) continue;
      r.gueltig = 1;
      r.psi_dom = rows[k].faktor[0];
      r.psi_sub = rows[k].faktor[1];
      r.gamma_sup = rows[k].faktor[2] * s;
      r.gamma_inf = rows[k].faktor[3] * s;
      break;
    }
  }
  delete[] rows;
  for (size_t i = 0; i < f.lastfaelle.size() && static_cast<int>(i) < t.n_lastfaelle; ++i) {
    Lkom_Faktorzeile& r = f.lastfaelle[i];
    Nwgenvor_Clear(r);
    const Xnchw_Tab_Einwirkung* a = t.lastfaelle[i].einwirkung;
    // The load case points into the action table, so the pointer difference is the action's index,
    // which is also its factor row. A load case without an action gets -1 and stays cleared.
    const long pos = a ? a - t.einwirkungen : -1;
    if (pos < 0 || pos >= n) continue;
    const Lkom_Faktorzeile& src = f.einwirkungen[pos];
    r.gueltig = src.gueltig;
    r.psi_dom = src.psi_dom;
    r.psi_sub = src.psi_sub;
    r.gamma_sup = src.gamma_sup;
    r.gamma_inf = src.gamma_inf;
  }
  // Basis 1 means that Get_Lastfall_Faktoren reads the action's row, so later changes there apply
  // to its load cases too.
  f.faktor_basis = 1;
  for (Lkom_Faktorzeile& r : f.imperfektionen) {
    r.gueltig = 1;
    r.psi_dom = r.psi_sub = r.gamma_sup = r.gamma_inf = 1.0;
  }
}

// Gives the factors that apply to the load case at index i. With basis 1 they come from the row of
// its action, otherwise from its own row. All four results are 0 for an index out of range, a
// missing action or a row that is not valid.
void Get_Lastfall_Faktoren(int i, double* psi_dom, double* psi_sub, double* gamma_sup, double* gamma_inf) {
  *psi_dom = *psi_sub = *gamma_sup = *gamma_inf = 0;
  const Lkom_Faktoren& f = g_nwgenvor_faktoren;
  const Xnchw_Tabellen& t = Xnchw_Tabs();
  if (i < 0 || i >= static_cast<int>(f.lastfaelle.size()) || i >= t.n_lastfaelle) return;
  const Lkom_Faktorzeile* r = &f.lastfaelle[i];
  if (f.faktor_basis == 1) {
    const Xnchw_Tab_Einwirkung* a = t.lastfaelle[i].einwirkung;
    const long pos = a ? a - t.einwirkungen : -1;
    if (pos < 0 || pos >= static_cast<long>(f.einwirkungen.size())) return;
    r = &f.einwirkungen[pos];
  }
  if (!r->gueltig) return;
  *psi_dom = r->psi_dom;
  *psi_sub = r->psi_sub;
  *gamma_sup = r->gamma_sup;
  *gamma_inf = r->gamma_inf;
}

void Store_Vorschrift_Faktoren(Xnchw_Generierungsvorschrift* g) {
  if (!g) return;
  const Lkom_Faktoren& f = g_nwgenvor_faktoren;
  // Old rows go first, so a rule changed from definition 2 to standard factors keeps none of them.
  Nwgenvor_Free_Faktoren(g);
  g->faktor_definition = f.faktor_definition;
  if (f.faktor_definition == 2) {
    // One field has two meanings: with definition 2 it holds the factor basis, otherwise the
    // design situation. Load_Vorschrift_Faktoren has to read it the same way.
    g->basis_oder_situation = f.faktor_basis;
    g->einw_faktoren = Nwgenvor_Copy_Out(f.einwirkungen, &g->n_einw_faktoren);
    g->lf_faktoren = Nwgenvor_Copy_Out(f.lastfaelle, &g->n_lf_faktoren);
    g->imp_faktoren = Nwgenvor_Copy_Out(f.imperfektionen, &g->n_imp_faktoren);
  } else {
    g->basis_oder_situation = f.bemessungssituation;
  }
}

// Needs freshly built factor rows, since stored factors are copied into existing rows, and needs
// the rule's settings already loaded, since standard factors are calculated from them.
void Load_Vorschrift_Faktoren(const Xnchw_Generierungsvorschrift* g) {
  if (!g) return;
  Lkom_Faktoren& f = g_nwgenvor_faktoren;
  f.faktor_definition = g->faktor_definition;
  if (g->faktor_definition == 2) {
    f.bemessungssituation = 0;
    f.faktor_basis = g->basis_oder_situation;
    Nwgenvor_Copy_In(f.lastfaelle, g->lf_faktoren, g->n_lf_faktoren);
    Nwgenvor_Copy_In(f.einwirkungen, g->einw_faktoren, g->n_einw_faktoren);
    Nwgenvor_Copy_In(f.imperfektionen, g->imp_faktoren, g->n_imp_faktoren);
  } else {
    f.faktor_basis = 1;
    f.bemessungssituation = g->basis_oder_situation;
    // A stored situation falls back to 0 when the actions it needs are no longer in the table.
    if ((f.bemessungssituation == 1 && !f.hat_sonderlast) || (f.bemessungssituation == 2 && !f.hat_erdbeben))
      f.bemessungssituation = 0;
    Set_Standard_Faktoren();
  }
}

// --- Rules ------------------------------------------------------------------------------

void Load_Generierungsvorschrift(const Xnchw_Generierungsvorschrift* g) {
  Alloc_Lkom_Fenster();
  Xnchw_Tabellen& t = Xnchw_Tabs();
  // These defaults hold for rows the rule has no entry for, and for the whole table when there is
  // no rule.
  for (int i = 0; i < t.n_einwirkungen; ++i)
    t.einwirkungen[i].auswahl = t.einwirkungen[i].art == 2 || t.einwirkungen[i].art == 4 ? 1 : 0;
  for (int i = 0; i < t.n_lastfaelle; ++i) {
    t.lastfaelle[i].rolle = 3;
    t.lastfaelle[i].gruppe = 0;
  }
  for (int i = 0; i < t.n_imperfektionen; ++i) {
    t.imperfektionen[i].rolle = 3;
    t.imperfektionen[i].gruppe = 0;
  }
  if (!g) return;
  // Entries are looked up by number; one whose row no longer exists is skipped.
  for (int k = 0; k < g->n_eintraege && g->eintraege; ++k) {
    const Xnchw_Gen_Eintrag& en = g->eintraege[k];
    if (en.art == 1) {
      if (Xnchw_Tab_Einwirkung* a = Find_Tab_Einwirkung(en.nummer)) a->auswahl = en.rolle;
    } else if (en.art == 2) {
      if (Xnchw_Tab_Lastfall* lf = Find_Tab_Lastfall(en.nummer)) {
        lf->rolle = en.rolle;
        lf->gruppe = en.gruppe;
      }
    } else if (en.art == 3) {
      if (Xnchw_Tab_Imperfektion* im = Find_Tab_Imperfektion(en.nummer)) {
        im->rolle = en.rolle;
        im->gruppe = en.gruppe;
      }
    }
  }
  Lkom_Gen& gen = Lkom_Generierung();
  gen.ungruppiert.clear();
  gen.fenster[2].clear();
  // Groups are stored from 1, with 0 for none: group 2 goes to gruppierung[1]. The grouping takes
  // the role of the member placed last, so members of one group are expected to share a role.
  auto place = [&](int art, int index, int rolle, int gruppe) {
    if (gruppe >= 1 && gruppe <= kLkomGruppierungen) {
      gen.gruppierung[gruppe - 1].wirkung = rolle;
      gen.gruppierung[gruppe - 1].glieder.push_back({art, index});
    } else {
      gen.ungruppiert.push_back({art, index});
    }
  };
  for (int i = 0; i < t.n_lastfaelle; ++i) place(2, i, t.lastfaelle[i].rolle, t.lastfaelle[i].gruppe);
  for (int i = 0; i < t.n_imperfektionen; ++i) place(3, i, t.imperfektionen[i].rolle, t.imperfektionen[i].gruppe);
  Build_Wirkung_Fenster();
  Lkom_Gen_Einstellungen& e = gen.einst;
  // The settings hold the verification as a list position, which Nwgenvor_Nachweis turns back into
  // a pointer.
  e.gen_nachweis = Xnchw_Index_Of_Nachweis(g->nachweis);
  e.gen_regel = g->regel;
  e.gen_klasse = g->klasse;
  e.gen_kombityp = g->kombityp;
  e.auch_ohne_imperfektion = g->auch_ohne_imperfektion;
  e.mehrere_imperfektionen = g->mehrere_imperfektionen;
  e.imperfektion_plusminus = g->imperfektion_plusminus;
  e.fuehrend_unguenstig = g->fuehrend_unguenstig;
  e.hauptkombinationen = g->hauptkombinationen;
}

// Writes the working state into g, or into a new rule of v when g is null. Returns null when
// memory runs out.
Xnchw_Generierungsvorschrift* Save_Generierungsvorschrift(Xnchw_Nachweis* v, Xnchw_Generierungsvorschrift* g) {
  const bool neu = g == nullptr;
  if (neu) {
    g = Xnchw_New_Generierungsvorschrift(v);
    if (!g) return nullptr;
    g->nummer = Xnchw_Max_Generierung_Nummer(v) + 1;
    char text[31];
    std::snprintf(text, sizeof text, "Generierungsvorschrift %d", g->nummer);
    Nwgenvor_Pad(g->name, text);
  } else {
    delete[] g->eintraege;
    g->eintraege = nullptr;
    g->n_eintraege = 0;
  }
  const Lkom_Gen& gen = Lkom_Generierung();
  int suche = 0;
  Get_Lkom_Limits(nullptr, &suche, nullptr, nullptr);
  // A negative count marks a search that went over the limit: with a limit of 5000, 6000 is stored
  // as -6000 and 5000 stays positive.
  g->n_gefunden = gen.n_generated > suche ? -gen.n_generated : gen.n_generated;
  const Lkom_Gen_Einstellungen& e = gen.einst;
  g->regel = e.gen_regel;
  g->klasse = e.gen_klasse;
  g->kombityp = e.gen_kombityp;
  g->auch_ohne_imperfektion = e.auch_ohne_imperfektion;
  g->mehrere_imperfektionen = e.mehrere_imperfektionen;
  g->imperfektion_plusminus = e.imperfektion_plusminus;
  g->fuehrend_unguenstig = e.fuehrend_unguenstig;
  g->hauptkombinationen = e.hauptkombinationen;
  const Xnchw_Tabellen& t = Xnchw_Tabs();
  const int n = t.n_einwirkungen + t.n_lastfaelle + t.n_imperfektionen;
  if (n > 0) {
    g->eintraege = new (std::nothrow) Xnchw_Gen_Eintrag[n];
    if (!g->eintraege) {
      // The release lowers the count, which a new rule has not raised yet.
      if (neu && g->nachweis) ++g->nachweis->n_generierungen;
      // This applies to an existing rule too, so after a null result the caller must not use the
      // pointer it passed in.
      Xnchw_Free_Generierungsvorschrift(g);
      return nullptr;
    }
  }
  int k = 0;
  for (int i = 0; i < t.n_einwirkungen; ++i) g->eintraege[k++] = {1, t.einwirkungen[i].nummer, t.einwirkungen[i].auswahl, 0};
  // The group is taken from the current groupings, not from the row's gruppe field.
  for (int i = 0; i < t.n_lastfaelle; ++i)
    g->eintraege[k++] = {2, t.lastfaelle[i].nummer, t.lastfaelle[i].rolle, Nwgenvor_Gruppe_Of(2, i)};
  for (int i = 0; i < t.n_imperfektionen; ++i)
    g->eintraege[k++] = {3, t.imperfektionen[i].nummer, t.imperfektionen[i].rolle, Nwgenvor_Gruppe_Of(3, i)};
  g->n_eintraege = n;
  Store_Vorschrift_Faktoren(g);
  // Counted after the last step that can fail; an existing rule is already in the count.
  if (neu && v) ++v->n_generierungen;
  return g;
}

// Builds a rule from the defaults of the verification's type. v must not be null, and the caller
// raises n_generierungen after success.
Xnchw_Generierungsvorschrift* Create_Standard_Generierungsvorschrift(Xnchw_Nachweis* v) {
  Xnchw_Generierungsvorschrift* g = Xnchw_New_Generierungsvorschrift(v);
  if (!g) return nullptr;
  Nwgenvor_Pad(g->name, "Standardgenerierungsvorschrift");
  g->nummer = 1;
  g->n_gefunden = 0;
  const Xnchw_Nachweistyp* typ = v->typ;
  const int regel_std = typ ? typ->regel_std : 2;
  // Rule codes beyond the four (the bridge rules) generate as Eurocode.
  g->regel = regel_std == 1 ? 0 : regel_std == 4 ? 2 : regel_std == 8 ? 3 : 1;
  g->klasse = typ && typ->klasse_std == 2 ? 1 : 0;
  if (g->regel == 0 && g->klasse == 0) {
    // The setting counts from 1 and the rule from 0.
    g->kombityp = Xnchw_Settings().standard_kombityp - 1;
  } else {
    const int k = typ ? typ->kombination_std : 1;
    g->kombityp = k == 2 ? 1 : k == 4 ? 2 : 0;
  }
  Get_Lkom_Defaults(&g->auch_ohne_imperfektion, &g->mehrere_imperfektionen, &g->imperfektion_plusminus,
                    &g->fuehrend_unguenstig, &g->hauptkombinationen);
  const Xnchw_Tabellen& t = Xnchw_Tabs();
  const int n = t.n_einwirkungen + t.n_lastfaelle + t.n_imperfektionen;
  if (n > 0) {
    g->eintraege = new (std::nothrow) Xnchw_Gen_Eintrag[n];
    if (!g->eintraege) {
      // Raised here because the release lowers it again.
      ++v->n_generierungen;
      Xnchw_Free_Generierungsvorschrift(g);
      return nullptr;
    }
    int k = 0;
    for (int i = 0; i < t.n_einwirkungen; ++i) g->eintraege[k++] = {1, t.einwirkungen[i].nummer, t.einwirkungen[i].auswahl, 0};
    for (int i = 0; i < t.n_lastfaelle; ++i) g->eintraege[k++] = {2, t.lastfaelle[i].nummer, 3, 0};
    for (int i = 0; i < t.n_imperfektionen; ++i) g->eintraege[k++] = {3, t.imperfektionen[i].nummer, 3, 0};
    g->n_eintraege = n;
  }
  // Definition 1 stores no factor rows; loading computes them anew for situation 0.
  g->faktor_definition = 1;
  g->basis_oder_situation = 0;
  return g;
}

// Loads the rule into the shared working state, replacing what was there, and generates from it.
// Returns the number of collectives, or 0 without a rule or verification.
int Expand_Generierungsvorschrift(const Xnchw_Generierungsvorschrift* g) {
  if (!g || !Xnchw().head) return 0;
  Load_Generierungsvorschrift(g);
  // Has to stand between the two loads: it creates the rows and the flags for kinds 99 and 100
  // that the factor load relies on.
  Build_Faktor_Tabellen();
  Load_Vorschrift_Faktoren(g);
  Do_Generate_Lkoms();
  return N_Generated_Lkoms();
}
