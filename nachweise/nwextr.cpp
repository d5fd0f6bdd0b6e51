/*
 * Turns a verification's rule settings into a new array of factor rows by choosing four tables, γ
 * unfavourable and favourable and ψ leading and accompanying, and reading them for the selected
 * actions or load cases. The standard path sets the selection flags in the shared tables itself,
 * while the explicit path reads the flags already set and may show warnings on the way.
 * Definitions with regel_std 16 or 32 leave both paths early for the bridge routine, which fetches
 * factors per load case. Rows of the fatigue and fire cases are adjusted after they are built.
 */
#include "nachweise/nwextr.h"

#include <initializer_list>
#include <new>
#include <vector>

#include "nachweise/nwfaktor.h"
#include "nachweise/nwbruecke.h"
#include "nachweise/nwtab.h"
#include "nad/nadactive.h"
#include "nad/nadec1.h"
#include "platform/vukmsg.h"

namespace {

// Borrowed pointers into the shared factor tables. The brace lists below fill them in the order
// unfavourable γ, favourable γ, leading ψ, accompanying ψ, whereas Build_Faktorzeilen takes the
// favourable γ first.
struct Nwextr_Wahl {
  const double* gamma_sup = nullptr;
  const double* gamma_inf = nullptr;
  const double* psi_leit = nullptr;
  const double* psi_begl = nullptr;
  bool ok() const { return gamma_sup && gamma_inf && psi_leit && psi_begl; }
};

struct Nwextr_Psi_Stern {
  const double* psi_0;
  const double* psi_1;
  const double* psi_2;
};

// Picks the snow variant of the three ψ tables once schnee_hoehe is above 0. Both 0 and a negative
// value give the plain tables; in the tests the switch moves the ψ0 of snow from 0.5 to 0.7.
Nwextr_Psi_Stern Nwextr_Stern() {
  const Xnchw_Faktor_Tabellen& t = Xnchw_Faktoren();
  if (Xnchw_Settings().schnee_hoehe > 0) return {t.DIN1045_psi_0snow, t.DIN1045_psi_1snow, t.DIN1045_psi_2snow};
  return {t.DIN1045_psi_0, t.DIN1045_psi_1, t.DIN1045_psi_2};
}

bool Nwextr_Kind(int kennung, std::initializer_list<int> kinds) {
  for (int k : kinds)
    if (k == kennung) return true;
  return false;
}

// The DIN accidental tables of the γG choice; none for another choice.
bool Nwextr_Din_Spec(int gamma_satz, Nwextr_Wahl* w) {
  const Xnchw_Faktor_Tabellen& t = Xnchw_Faktoren();
  switch (gamma_satz) {
    case 0: w->gamma_sup = t.DIN1045_gamma_sup1_linear_spec; w->gamma_inf = t.DIN1045_gamma_inf1_linear_spec; return true;
    case 1: w->gamma_sup = t.DIN1045_gamma_sup1_linear_spe1; w->gamma_inf = t.DIN1045_gamma_inf1_linear_spe1; return true;
    case 2: w->gamma_sup = t.DIN1045_gamma_sup1_linear_spe2; w->gamma_inf = t.DIN1045_gamma_inf1_linear_spe2; return true;
    // Any other choice leaves w as it was, and the caller ends without a table.
    default: return false;
  }
}

bool Nwextr_Din_Norm(int gamma_satz, Nwextr_Wahl* w) {
  const Xnchw_Faktor_Tabellen& t = Xnchw_Faktoren();
  switch (gamma_satz) {
    case 0: w->gamma_sup = t.DIN1045_gamma_sup1_linear_norm; w->gamma_inf = t.DIN1045_gamma_inf1_linear_norm; return true;
    case 1: w->gamma_sup = t.DIN1045_gamma_sup1_linear_nor1; w->gamma_inf = t.DIN1045_gamma_inf1_linear_nor1; return true;
    case 2: w->gamma_sup = t.DIN1045_gamma_sup1_linear_nor2; w->gamma_inf = t.DIN1045_gamma_inf1_linear_nor2; return true;
    default: return false;
  }
}

// Serviceability ψ by combination; false for another combination.
bool Nwextr_Gebrauch_Psi(int kombination, const double* x, const double* p0, const double* p1, const double* p2,
                         Nwextr_Wahl* w) {
  // The codes are 1, 2 and 4: 1 leads with x and accompanies with ψ0 (rare), 2 takes ψ1 with ψ2
  // (frequent), 4 takes ψ2 for both (quasi-permanent). A 3 fails.
  switch (kombination) {
    case 1: w->psi_leit = x; w->psi_begl = p0; return true;
    case 2: w->psi_leit = p1; w->psi_begl = p2; return true;
    case 4: w->psi_leit = p2; w->psi_begl = p2; return true;
    default: return false;
  }
}

// Only kennung 1 and 2 have an unfavourable γ table of their own; the favourable γ and the single
// ψ table, used for leading and accompanying alike, are common to all.
void Nwextr_Old_Rule(int kennung, Nwextr_Wahl* w) {
  const Xnchw_Faktor_Tabellen& t = Xnchw_Faktoren();
  w->gamma_sup = kennung == 1   ? t.gamma_altenorm_NCHW001_sup
                 : kennung == 2 ? t.gamma_altenorm_NCHW002_sup
                                : t.gamma_altenorm_allways_sup;
  w->gamma_inf = t.gamma_altenorm_allways_inf;
  w->psi_leit = w->psi_begl = t.DIN1045_psi_X;
}

// With basis 0 the number is the action's own, otherwise a load case's, whose action may be null.
// Callers must therefore check the result.
const Xnchw_Tab_Einwirkung* Nwextr_Action(int basis, int nummer) {
  if (basis == 0) return Find_Tab_Einwirkung(nummer);
  const Xnchw_Tab_Lastfall* lf = Find_Tab_Lastfall(nummer);
  return lf ? lf->einwirkung : nullptr;
}

// Both ψ 1.0 for the rows of fatigue-relevant actions.
void Nwextr_Ermuedung(int basis, Xnchw_Extr_Eintrag* rows, int count) {
  // A null rows array comes with count 0, so the loop does not touch it.
  for (int i = 0; i < count; ++i) {
    const Xnchw_Tab_Einwirkung* a = Nwextr_Action(basis, rows[i].nummer);
    if (a && a->ermuedung) rows[i].faktor[0] = rows[i].faktor[1] = 1.0;
  }
}

void Nwextr_Box(const char* title, std::initializer_list<const char*> lines) {
  if (Xnchw().meldungen_aus) return;
  Init_Message();
  if (title) Set_Message_Title(title);
  // Passing the text through %s keeps a percent sign in it from being read as a format.
  for (const char* line : lines) Fill_Message("%s", line);
  Draw_Message();
}

// W1 (rule 1) and W1' (rule 2): several only when more than one and not forced.
void Nwextr_W1(bool several, bool eurocode) {
  if (!several) {
    Nwextr_Box(nullptr, {"Einwirkungen vom Typ \"Sonderlast\" bewirken", "eine \"außergewöhnliche Bemessungssituation\"!"});
  } else if (!eurocode) {
    Nwextr_Box(nullptr, {"Einwirkungen vom Typ \"Sonderlast\" bewirken", "eine \"außergewöhnliche Bemessungssituation\"!",
                         " ", "------- WARNUNG: -------", "Es sind mehrere", "Sonderlastfälle", "ausgewählt !?!",
                         "-----------------------------"});
  } else {
    Nwextr_Box(nullptr, {"Einwirkungen vom Typ \"Sonderlast\" bewirken", "eine \"außergewöhnliche Bemessungssituation\"!",
                         " ", "------- WARNUNG: -------", "Es sind mehr als eine", "Sonderlasteinwirkung",
                         "ausgewählt !?!", "-----------------------------"});
  }
}

void Nwextr_W2(bool several) {
  if (!several)
    Nwextr_Box(nullptr, {"Einwirkungen vom Typ \"Erdbeben\" bewirken", "eine \"Erdbeben-Bemessungssituation\"!"});
  else
    Nwextr_Box(nullptr, {"Einwirkungen vom Typ \"Erdbeben\" bewirken", "eine \"Erdbeben-Bemessungssituation\"!", " ",
                         "------- WARNUNG: -------", "Es sind mehrere", "Erdbebenlastfälle", "ausgewählt !?!",
                         "-----------------------------"});
}

void Nwextr_W6(bool several) {
  if (!several)
    Nwextr_Box(nullptr, {"Einwirkungen vom Typ \"Sonderlast\" bewirken", "eine \"außergewöhnliche Kombination\"!"});
  else
    Nwextr_Box(nullptr, {"Einwirkungen vom Typ \"Sonderlast\" bewirken", "eine \"außergewöhnliche Kombination\"!", " ",
                         "------- WARNUNG: -------", "Es sind mehrere", "Sonderlastfälle", "ausgewählt !?!",
                         "-----------------------------"});
}

void Nwextr_Out(int* target, int value) {
  if (target) *target = value;
}

}  // namespace

// Collects the selection first, then computes a row for each source with usable factors. The
// result is null whenever the count is 0, a failed allocation included, so callers need no
// separate error path.
Xnchw_Extr_Eintrag* Build_Faktorzeilen(int basis, const double* gamma_inf, const double* gamma_sup,
                                       const double* psi_leit, const double* psi_begl, int* count, int alle) {
  Nwextr_Out(count, 0);
  Xnchw_Tabellen& t = Xnchw_Tabs();
  struct Source {
    int nummer;
    const Xnchw_Tab_Einwirkung* action;
  };
  std::vector<Source> selected;
  if (basis == 0) {
    for (int i = 0; i < t.n_einwirkungen; ++i)
      if (t.einwirkungen[i].auswahl) selected.push_back({t.einwirkungen[i].nummer, &t.einwirkungen[i]});
  } else {
    for (int i = 0; i < t.n_lastfaelle; ++i)
      if (t.lastfaelle[i].auswahl) selected.push_back({t.lastfaelle[i].nummer, t.lastfaelle[i].einwirkung});
  }
  if (selected.empty() || !gamma_inf || !gamma_sup || !psi_leit || !psi_begl) return nullptr;
  // Sized for the whole selection as an upper bound; k counts the rows really filled, and only
  // that number is reported.
  auto* rows = new (std::nothrow) Xnchw_Extr_Eintrag[selected.size()]{};
  if (!rows) return nullptr;
  int k = 0;
  for (const Source& s : selected) {
    const Xnchw_Tab_Einwirkung* a = s.action;
    if (!a) continue;
    // The γ tables are read by art 1 to 6, and accidental (99) and earthquake (100) actions share
    // the sixth column. Art 2 reads index 1, art 99 index 5. Column 0 marks an art without
    // factors, whose source is dropped.
    const int column = a->art >= 1 && a->art <= 6 ? a->art : a->art == 99 || a->art == 100 ? 6 : 0;
    // The category indexes the ψ tables, so a value outside 0 to 10 must be skipped before the
    // lookup.
    if (column == 0 || a->kategorie > 10 || a->kategorie < 0) continue;
    // Only art 2 and 4 read ψ from the tables; the others, such as permanent and accidental
    // actions, keep 1.0 for both.
    double leit = 1.0, begl = 1.0;
    const bool variable = a->art == 2 || a->art == 4;
    if (variable && column != 6) {
      leit = psi_leit[a->kategorie];
      begl = psi_begl[a->kategorie];
    }
    const double sup = gamma_sup[column - 1], inf = gamma_inf[column - 1];
    if (!alle) {
      if (variable && leit <= 0 && begl <= 0) continue;
      // Actions need a positive unfavourable γ, load cases are content with either one: γ of 0 and
      // 1.0 drop an action row but keep a load-case row.
      if (basis == 0 ? !(sup > 0) : !(sup > 0 || inf > 0)) continue;
    }
    rows[k++] = {s.nummer, {leit, begl, sup, inf}};
  }
  if (k == 0) {
    delete[] rows;
    return nullptr;
  }
  Nwextr_Out(count, k);
  return rows;
}

// Chooses the tables from the definition and overwrites the selection flags, so a caller that
// still needs the earlier selection must save it first.
Xnchw_Extr_Eintrag* Build_Standard_Extremierung(const Xnchw_Nachweis* v, int* count, int* regel, int* basis,
                                                int* klasse, int* kombination) {
  Nwextr_Out(count, 0);
  const Xnchw_Nachweistyp* typ = v ? v->typ : nullptr;
  // extr_modes is a bit mask over rechenmodus: with 7, modes 0 to 2 pass and mode 3 ends here.
  // Apart from count, the out parameters are then left untouched.
  if (!typ || !((typ->extr_modes >> Xnchw().rechenmodus) & 1)) return nullptr;
  // Written before the tables are chosen, so the settings reach the caller even when a later
  // branch returns null.
  Nwextr_Out(regel, typ->regel_std);
  Nwextr_Out(klasse, typ->klasse_std);
  Nwextr_Out(kombination, typ->kombination_std);
  Nwextr_Out(basis, 0);
  Xnchw_Tabellen& tabs = Xnchw_Tabs();
  if (typ->regel_std == 16 || typ->regel_std == 32) {
    // Selecting every load case is only the start: the bridge routine, called without `alle`,
    // clears the flag again for accidental and earthquake folders.
    for (int i = 0; i < tabs.n_lastfaelle; ++i) tabs.lastfaelle[i].auswahl = 1;
    Nwextr_Out(basis, 1);
    return Build_Bruecken_Faktorzeilen(v, count, 0);
  }
  const Xnchw_Faktor_Tabellen& t = Xnchw_Faktoren();
  const Nwextr_Psi_Stern star = Nwextr_Stern();
  const int kennung = typ->kennung;
  Nwextr_Wahl w;
  if (typ->regel_std == 1 && typ->klasse_std == 1) {
    if (kennung == 33) {
      w = {t.DIN1045_gamma_sup1_linear_mued, t.DIN1045_gamma_inf1_linear_mued, t.DIN1045_psi_mued, t.DIN1045_psi_mued};
    } else if (Nwextr_Kind(kennung, {71, 72, 124})) {
      w = {t.DIN1045_gamma_sup1_linear_spec, t.DIN1045_gamma_inf1_linear_spec, star.psi_1, star.psi_2};
    } else if (Nwextr_Kind(kennung, {81, 82})) {
      w = {t.DIN1045_gamma_sup1_linear_spec, t.DIN1045_gamma_inf1_linear_spec, star.psi_2, star.psi_2};
    } else {
      // A standard_kombityp of 2 becomes γ choice 1, 3 becomes 2 and anything else 0.
      // Nwextr_Din_Norm therefore cannot fail here, and its result needs no check.
      const int k = Xnchw_Settings().standard_kombityp;
      Nwextr_Din_Norm(k == 2 ? 1 : k == 3 ? 2 : 0, &w);
      w.psi_leit = t.DIN1045_psi_X;
      w.psi_begl = star.psi_0;
    }
  } else if (typ->regel_std == 1 && typ->klasse_std == 2) {
    w.gamma_sup = t.gamma_sup_gebrauch_allways;
    w.gamma_inf = t.gamma_inf_gebrauch_allways;
    if (!Nwextr_Gebrauch_Psi(typ->kombination_std, t.DIN1045_psi_X, star.psi_0, star.psi_1, star.psi_2, &w))
      return nullptr;
  } else if (typ->regel_std == 2 && typ->klasse_std == 1) {
    if (kennung == 43) {
      // This case makes its own selection and returns early. It builds with `alle`, so an action
      // marked for fatigue keeps its row even with zero table ψ until Nwextr_Ermuedung sets both
      // to 1.0.
      for (int i = 0; i < tabs.n_einwirkungen; ++i) tabs.einwirkungen[i].auswahl = tabs.einwirkungen[i].art > 98 ? 0 : 1;
      Xnchw_Extr_Eintrag* rows = Build_Faktorzeilen(0, t.Eurocode_gamma_inf1_gebrauch, t.Eurocode_gamma_sup1_gebrauch,
                                                    t.Eurocode_psi_1, t.Eurocode_psi_2, count, 1);
      Nwextr_Ermuedung(0, rows, count ? *count : 0);
      return rows;
    }
    if (Nwextr_Kind(kennung, {214, 224, 81, 82}))
      w = {t.Eurocode_gamma_sup1_spec, t.Eurocode_gamma_inf1_spec, t.Eurocode_psi_1, t.Eurocode_psi_2};
    else
      w = {t.Eurocode_gamma_sup1_norm, t.Eurocode_gamma_inf1_norm, t.Eurocode_psi_X, t.Eurocode_psi_0};
  } else if (typ->regel_std == 2 && typ->klasse_std == 2) {
    w.gamma_sup = t.Eurocode_gamma_sup1_gebrauch;
    w.gamma_inf = t.Eurocode_gamma_inf1_gebrauch;
    if (!Nwextr_Gebrauch_Psi(typ->kombination_std, t.Eurocode_psi_X, t.Eurocode_psi_0, t.Eurocode_psi_1,
                             t.Eurocode_psi_2, &w))
      return nullptr;
  } else if (typ->regel_std == 1 || typ->regel_std == 2) {
    // Rules 1 and 2 know only the classes 1 and 2; for another class the count stays 0.
    return nullptr;
  } else if (typ->regel_std == 4) {
    w = {t.DIN18800_gamma_sup1_norm, t.DIN18800_gamma_inf1_norm, t.DIN18800_psi_N, t.DIN18800_psi_H};
  } else if (typ->regel_std == 8) {
    Nwextr_Old_Rule(kennung, &w);
  } else {
    return nullptr;
  }
  // Leaves out accidental and earthquake actions except under rule 8. Of the seven actions in the
  // tests four remain, under rule 8 all seven.
  for (int i = 0; i < tabs.n_einwirkungen; ++i)
    tabs.einwirkungen[i].auswahl = tabs.einwirkungen[i].art > 98 && typ->regel_std != 8 ? 0 : 1;
  // A local count, because the ψ step below needs the number of rows even when the caller passes
  // no count.
  int n = 0;
  Xnchw_Extr_Eintrag* rows = Build_Faktorzeilen(0, w.gamma_inf, w.gamma_sup, w.psi_leit, w.psi_begl, &n, 0);
  if (Nwextr_Kind(kennung, {214, 224, 81, 82})) Apply_Brand_Psi_Wahl(0, rows, n);
  Nwextr_Out(count, n);
  return rows;
}

// Works on the selection as it stands and builds with `alle`, so a selected action keeps its row
// even with zero factors. The situation is settled first; in class 1 of rules 1 and 2 an
// accidental one comes before an earthquake, and both before the choice by kennung.
Xnchw_Extr_Eintrag* Build_Extremierung_Faktoren(const Xnchw_Nachweis* v, int* count, int regel, int basis, int klasse,
                                                int kombination, int gamma_satz) {
  Nwextr_Out(count, 0);
  const Xnchw_Nachweistyp* typ = v ? v->typ : nullptr;
  if (!typ) return nullptr;
  // The definition decides here, not the regel argument, which the bridge routine does not
  // receive.
  if (typ->regel_std == 16 || typ->regel_std == 32) return Build_Bruecken_Faktorzeilen(v, count, 1);
  const Xnchw_Tabellen& tabs = Xnchw_Tabs();
  int n_a = 0, n_e = 0;
  if (basis == 0) {
    for (int i = 0; i < tabs.n_einwirkungen; ++i)
      if (tabs.einwirkungen[i].auswahl) {
        n_a += tabs.einwirkungen[i].art == 99;
        n_e += tabs.einwirkungen[i].art == 100;
      }
  } else {
    // A load case without an action has no art to count.
    for (int i = 0; i < tabs.n_lastfaelle; ++i)
      if (tabs.lastfaelle[i].auswahl && tabs.lastfaelle[i].einwirkung) {
        n_a += tabs.lastfaelle[i].einwirkung->art == 99;
        n_e += tabs.lastfaelle[i].einwirkung->art == 100;
      }
  }
  // Forcing applies to actions only. It makes the situation accidental even with n_a 0 and keeps
  // the accidental warnings to their short form.
  const bool forced = basis == 0 && Xnchw().sonderlast_erzwingen;
  const Xnchw_Faktor_Tabellen& t = Xnchw_Faktoren();
  const Nwextr_Psi_Stern star = Nwextr_Stern();
  const int kennung = typ->kennung;
  Nwextr_Wahl w;
  if (regel == 1 && klasse == 1) {
    if (forced || n_a > 0) {
      // With two accidental actions and no forcing the long text appears. The box comes first, so
      // it is shown even when gamma_satz then yields no table.
      Nwextr_W1(!forced && n_a != 1, false);
      if (!Nwextr_Din_Spec(gamma_satz, &w)) return nullptr;
      w.psi_leit = star.psi_1;
      w.psi_begl = star.psi_2;
    } else if (n_e > 0) {
      Nwextr_W2(n_e != 1);
      if (!Nwextr_Din_Spec(gamma_satz, &w)) return nullptr;
      w.psi_leit = w.psi_begl = star.psi_2;
    } else if (typ->kombination_std == 1) {
      // Reached through the definition's kombination_std, not through the kombination argument.
      w = {t.DIN1045_gamma_sup1_linear_mued, t.DIN1045_gamma_inf1_linear_mued, t.DIN1045_psi_mued, t.DIN1045_psi_mued};
    } else if (Nwextr_Kind(kennung, {71, 72, 124})) {
      w = {t.DIN1045_gamma_sup1_linear_spec, t.DIN1045_gamma_inf1_linear_spec, star.psi_1, star.psi_2};
    } else if (Nwextr_Kind(kennung, {81, 82})) {
      w = {t.DIN1045_gamma_sup1_linear_spec, t.DIN1045_gamma_inf1_linear_spec, star.psi_2, star.psi_2};
    } else {
      if (!Nwextr_Din_Norm(gamma_satz, &w)) return nullptr;
      w.psi_leit = t.DIN1045_psi_X;
      w.psi_begl = star.psi_0;
    }
  } else if (regel == 1 && klasse == 2) {
    // Warns and goes on: the accidental rows are still built. An earthquake action raises no box
    // in this branch.
    if (n_a > 0 || forced)
      Nwextr_Box("Warnung", {"Sonderlasten werden beim", "Gebrauchstauglichkeitsnachweis", "i.d.R. nicht angesetzt!"});
    w.gamma_sup = t.gamma_sup_gebrauch_allways;
    w.gamma_inf = t.gamma_inf_gebrauch_allways;
    if (!Nwextr_Gebrauch_Psi(kombination, t.DIN1045_psi_X, star.psi_0, star.psi_1, star.psi_2, &w)) return nullptr;
  } else if (regel == 2 && klasse == 1 && kennung == 43) {
    if (n_a > 0 || n_e > 0 || forced)
      Nwextr_Box("Warnung", {"Sonder- und Erdbebenlasten werden", "beim Ermüdungsnachweis", "i.d.R. nicht angesetzt!"});
    Xnchw_Extr_Eintrag* rows = Build_Faktorzeilen(basis, t.Eurocode_gamma_inf1_gebrauch, t.Eurocode_gamma_sup1_gebrauch,
                                                  t.Eurocode_psi_1, t.Eurocode_psi_2, count, 1);
    Nwextr_Ermuedung(basis, rows, count ? *count : 0);
    return rows;
  } else if (regel == 2 && klasse == 1) {
    if (forced || n_a > 0) {
      Nwextr_W1(!forced && n_a != 1, true);
      // Rule 2 does not consult gamma_satz; the situation alone selects the γ tables.
      w = {t.Eurocode_gamma_sup1_spec, t.Eurocode_gamma_inf1_spec, t.Eurocode_psi_1, t.Eurocode_psi_2};
    } else if (n_e > 0) {
      Nwextr_W2(n_e != 1);
      w = {t.Eurocode_gamma_sup1_erdbeben, t.Eurocode_gamma_inf1_erdbeben, t.Eurocode_psi_2erdbeben,
           t.Eurocode_psi_2erdbeben};
    } else if (Nwextr_Kind(kennung, {71, 72, 124, 81, 82, 214, 224})) {
      w = {t.Eurocode_gamma_sup1_spec, t.Eurocode_gamma_inf1_spec, t.Eurocode_psi_1, t.Eurocode_psi_2};
    } else {
      w = {t.Eurocode_gamma_sup1_norm, t.Eurocode_gamma_inf1_norm, t.Eurocode_psi_X, t.Eurocode_psi_0};
    }
  } else if (regel == 2 && klasse == 2) {
    if (n_a > 0 || n_e > 0 || forced)
      Nwextr_Box("Warnung",
                 {"Sonder- und Erdbebenlasten werden", "beim Gebrauchstauglichkeitsnachweis", "i.d.R. nicht angesetzt!"});
    w.gamma_sup = t.Eurocode_gamma_sup1_gebrauch;
    w.gamma_inf = t.Eurocode_gamma_inf1_gebrauch;
    if (!Nwextr_Gebrauch_Psi(kombination, t.Eurocode_psi_X, t.Eurocode_psi_0, t.Eurocode_psi_1, t.Eurocode_psi_2, &w))
      return nullptr;
  } else if (regel == 1 || regel == 2) {
    return nullptr;
  } else if (regel == 4) {
    // Rule 4 does not look at n_e. An accidental action changes the γ tables and gives leading and
    // accompanying the same ψ table.
    if (n_a > 0 || forced) {
      Nwextr_W6(n_a > 1 && !forced);
      w = {t.DIN18800_gamma_sup1_spec, t.DIN18800_gamma_inf1_spec, t.DIN18800_psi_H, t.DIN18800_psi_H};
    } else {
      w = {t.DIN18800_gamma_sup1_norm, t.DIN18800_gamma_inf1_norm, t.DIN18800_psi_N, t.DIN18800_psi_H};
    }
  } else if (regel == 8) {
    Nwextr_Old_Rule(kennung, &w);
  } else {
    return nullptr;
  }
  int n = 0;
  Xnchw_Extr_Eintrag* rows = Build_Faktorzeilen(basis, w.gamma_inf, w.gamma_sup, w.psi_leit, w.psi_begl, &n, 1);
  if (Nwextr_Kind(kennung, {214, 224, 81, 82})) Apply_Brand_Psi_Wahl(basis, rows, n);
  Nwextr_Out(count, n);
  return rows;
}

// Goes over the load cases twice, once to settle selection and situation and once to fetch the
// factors. Without `alle` the first pass also changes the selection flags in the shared tables.
Xnchw_Extr_Eintrag* Build_Bruecken_Faktorzeilen(const Xnchw_Nachweis* v, int* count, int alle) {
  Nwextr_Out(count, 0);
  if (!v || !v->typ) return nullptr;
  Xnchw_Tabellen& t = Xnchw_Tabs();
  int rows_wanted = 0, n_a = 0, n_e = 0;
  for (int i = 0; i < t.n_lastfaelle; ++i) {
    Xnchw_Tab_Lastfall& lf = t.lastfaelle[i];
    if (!lf.auswahl) continue;
    // The situation comes from the folder's category; a load case outside folders with a category
    // above 100 counts as 0.
    const int situation = lf.ordner && lf.ordner->art > 100 ? Kategorie_Situation(lf.ordner->art) : 0;
    // Deselected before being counted, so n_a and n_e stay 0 without `alle` and no box appears.
    if (situation != 0 && !alle) {
      lf.auswahl = 0;
      continue;
    }
    n_a += situation == 1;
    n_e += situation == 2;
    ++rows_wanted;
  }
  if (rows_wanted == 0) return nullptr;
  int situation = 0;
  if (n_a > 0 && n_e > 0) {
    Init_Message();
    Set_Message_Title("Warnung");
    Fill_Message("Die aktuelle Auswahl enthält sowohl Sonderlasten als");
    Fill_Message("auch Lasten vom Typ \"Erdbeben\". Diese Kombination");
    Fill_Message("ist von der Norm nicht abgedeckt. Sie wird hier als");
    Fill_Message("außergewöhnliche Bemessungssituation behandelt!");
    Draw_Message();
    situation = 1;
  } else if (n_e > 0) {
    Init_Message();
    Fill_Message("Die aktuelle Auswahl bewirkt eine ");
    Fill_Message("Bemessungssituation vom Typ \"Erdbeben\".");
    Draw_Message();
    situation = 2;
  } else if (n_a > 0) {
    Init_Message();
    Fill_Message("Die aktuelle Auswahl bewirkt eine ");
    Fill_Message("außergewöhnliche Bemessungssituation.");
    Draw_Message();
    situation = 1;
  }
  // Set before the factors are fetched, because Get_Bruecken_Beiwerte is given no situation among
  // its arguments.
  Set_Bruecken_Situation(situation);
  auto* rows = new (std::nothrow) Xnchw_Extr_Eintrag[rows_wanted]{};
  if (!rows) return nullptr;
  int k = 0;
  for (int i = 0; i < t.n_lastfaelle && k < rows_wanted; ++i) {
    const Xnchw_Tab_Lastfall& lf = t.lastfaelle[i];
    if (!lf.auswahl) continue;
    double f[4] = {0, 0, 0, 0};
    if (lf.ordner && lf.ordner->art > 100) {
      Get_Bruecken_Beiwerte(v->typ->kennung, lf.ordner->art, v->optionen, &f[0], &f[1], &f[2], &f[3]);
      // A row needs a positive ψ and a positive γ: 0.7, 0, 1.0, 0 stays, while 0, 0, 1.0, 0 goes.
      if (!alle && !((f[0] > 0 || f[1] > 0) && (f[2] > 0 || f[3] > 0))) continue;
    } else if (!alle) {
      // With `alle` such a load case is kept, with four zero factors.
      continue;
    }
    rows[k++] = {lf.nummer, {f[0], f[1], f[2], f[3]}};
  }
  if (k == 0) {
    delete[] rows;
    return nullptr;
  }
  Nwextr_Out(count, k);
  return rows;
}

void Apply_Brand_Psi_Wahl(int basis, Xnchw_Extr_Eintrag* rows, int count) {
  const EC1_Tables* ec1 = Get_NAD_EC1();
  if (!ec1 || !rows) return;
  for (int i = 0; i < count; ++i) {
    const Xnchw_Tab_Einwirkung* a = Nwextr_Action(basis, rows[i].nummer);
    // Other actions carry no table ψ; Build_Faktorzeilen gave them 1.0 twice.
    if (!a || (a->art != 2 && a->art != 4)) continue;
    // Category 7 follows option2 of the annex, the other categories option1. With choice 2 a row
    // of 0.5 and 0.3 becomes 0.3 and 0.3; another choice leaves it alone.
    const int choice = a->kategorie == 7 ? ec1->option2 : ec1->option1;
    if (choice == 2) rows[i].faktor[0] = rows[i].faktor[1];
  }
}

// Compares position by position, so the same rows in another order count as different.
int Compare_Faktorzeilen(const Xnchw_Extr_Eintrag* a, int count_a, const Xnchw_Extr_Eintrag* b, int count_b) {
  if (count_a != count_b) return 1;
  // Two empty tables are equal whatever their pointers.
  if (count_a <= 0) return 0;
  if (!a || !b) return 1;
  for (int i = 0; i < count_a; ++i) {
    if (a[i].nummer != b[i].nummer) return 1;
    // There is no tolerance: a γ that differs by 0.0001 makes the tables differ.
    for (int k = 0; k < 4; ++k)
      if (a[i].faktor[k] != b[i].faktor[k]) return 1;
  }
  return 0;
}
