/*
 * Turns the selected load cases and imperfections into the factor rows of a load collective, each
 * with a psi part, a gamma part and their product. Build_Lkom_Tabelle_Modus checks the calculation
 * mode and passes on to Build_Lkom_Tabelle, which picks the factor tables and lets
 * Build_Lkom_Zeilen fill the rows. Rules 16 and 32 go to the bridge builder instead, which needs
 * the verification set through Xnchw_Lkom_Nachweis beforehand. The builders return a new[] array
 * that passes to the caller, and they set the count to 0 on entry so that a null result goes with
 * zero rows. Message boxes on the way only inform and do not alter factors.
 */
#include "nachweise/nwlkomtab.h"

#include <initializer_list>
#include <new>
#include <vector>

#include "nachweise/nwauswahl.h"
#include "nachweise/nwbruecke.h"
#include "nachweise/nwfaktor.h"
#include "nachweise/nwtab.h"
#include "nad/nadactive.h"
#include "nad/nadec1.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"

namespace {

// Refers to a verification without owning it; the state reset clears the pointer and deletes
// nothing.
Xnchw_Nachweis* g_nwlkomtab_nachweis = nullptr;
const int kNwlkomtabRegistered = Register_State_Reset([] { g_nwlkomtab_nachweis = nullptr; });

// Lets callers pass null when they do not want the count.
void Nwlkt_Out(int* target, int value) {
  if (target) *target = value;
}

bool Nwlkt_Kind(int kennung, std::initializer_list<int> kinds) {
  for (int k : kinds)
    if (k == kennung) return true;
  return false;
}

void Nwlkt_Box(const char* title, std::initializer_list<const char*> lines) {
  if (Xnchw().meldungen_aus) return;
  Init_Message();
  if (title) Set_Message_Title(title);
  // Passing the text through "%s" keeps a percent sign in a line from being read as a format.
  for (const char* line : lines) Fill_Message("%s", line);
  Draw_Message();
}

// The accidental message; `kombination` names the combination (DIN 18800).
void Nwlkt_Sonderlast(bool several, bool kombination) {
  const char* zweite = kombination ? "eine \"außergewöhnliche Kombination\"!" : "eine \"außergewöhnliche Bemessungssituation\"!";
  if (!several)
    Nwlkt_Box(nullptr, {"Einwirkungen vom Typ \"Sonderlast\" bewirken", zweite});
  else
    Nwlkt_Box(nullptr, {"Einwirkungen vom Typ \"Sonderlast\" bewirken", zweite, " ", "------- WARNUNG: -------",
                        "Es sind mehr als eine", "Sonderlasteinwirkung", "ausgewählt !?!",
                        "-----------------------------"});
}

void Nwlkt_Erdbeben() {
  Nwlkt_Box(nullptr, {"Einwirkungen vom Typ \"Erdbeben\" bewirken", "eine \"Erdbeben-Bemessungssituation\"!"});
}

void Nwlkt_Gebrauch_Warnung() {
  Nwlkt_Box("Warnung", {"Sonderlasten werden beim", "Gebrauchstauglichkeitsnachweis", "i.d.R. nicht angesetzt!"});
}

// The member order matters, because the brace lists below fill it by position with gamma_sup
// first, while Build_Lkom_Zeilen takes gamma_inf first. A member left null means that no table was
// chosen, and Build_Lkom_Tabelle then returns null.
struct Nwlkt_Tafeln {
  const double* gamma_sup = nullptr;
  const double* gamma_inf = nullptr;
  const double* psi_leit = nullptr;
  const double* psi_begl = nullptr;
};

// Imperfection rows carry negative numbers, so they give null here and the corrections that follow
// leave them alone.
const Xnchw_Tab_Einwirkung* Nwlkt_Einwirkung(int lastfall) {
  const Xnchw_Tab_Lastfall* lf = lastfall > 0 ? Find_Tab_Lastfall(lastfall) : nullptr;
  return lf ? lf->einwirkung : nullptr;
}

}  // namespace

// Returns a reference to the pointer itself, so callers use it both to read and to set the
// verification.
Xnchw_Nachweis*& Xnchw_Lkom_Nachweis() {
  (void)kNwlkomtabRegistered;
  return g_nwlkomtab_nachweis;
}

Xnchw_Lkom_Eintrag* Build_Lkom_Zeilen(int regel, int hk, const double* gamma_inf, const double* gamma_sup,
                                      const double* psi_leit, const double* psi_begl, int* count, double scale) {
  Nwlkt_Out(count, 0);
  const Xnchw_Tabellen& t = Xnchw_Tabs();
  const bool imperfektionen = Xnchw_Auswahl().dialog_modus == 2;
  int n = 0;
  // This is an upper limit only: selected load cases without an action, or with a type or category
  // out of range, are counted here but get no row.
  for (int i = 0; i < t.n_lastfaelle; ++i) n += t.lastfaelle[i].auswahl != 0;
  for (int i = 0; imperfektionen && i < t.n_imperfektionen; ++i) n += t.imperfektionen[i].auswahl != 0;
  if (n == 0 || !gamma_inf || !gamma_sup || !psi_leit || !psi_begl) return nullptr;
  auto* rows = new (std::nothrow) Xnchw_Lkom_Eintrag[n]{};
  if (!rows) return nullptr;
  int k = 0;
  for (int i = 0; i < t.n_lastfaelle; ++i) {
    const Xnchw_Tab_Lastfall& lf = t.lastfaelle[i];
    const Xnchw_Tab_Einwirkung* a = lf.einwirkung;
    if (!lf.auswahl || !a) continue;
    // Maps the action type to a gamma column counted from 1, with 0 for unusable types. Type 3
    // reads gamma_sup[2], while 99 and 100 share column 6 and read gamma_sup[5].
    const int spalte = a->art == 99 || a->art == 100 ? 6 : a->art >= 1 && a->art <= 6 ? a->art : 0;
    // The psi tables are indexed by category, so values outside 0 to 10 are dropped before any
    // access.
    if (spalte == 0 || a->kategorie > 10 || a->kategorie < 0) continue;
    Xnchw_Lkom_Eintrag& e = rows[k];
    e.lastfall = lf.nummer;
    double psi = 1.0, gamma;
    // Type 1 chooses between the upper and lower gamma by the load case's unguenstig flag and
    // keeps psi at 1. The flag is also stored in the row as its art.
    if (a->art == 1) {
      e.art = lf.unguenstig;
      gamma = lf.unguenstig ? gamma_sup[0] : gamma_inf[0];
    } else {
      e.art = 1;
      gamma = gamma_sup[spalte - 1];
      // Under rules 1 and 2 hk names the position of the leading action: with hk = 2, actions at
      // position 2 take psi_leit and the others psi_begl. Types 3 and 5 and column 6 keep psi at
      // 1.
      if (regel == 1 || regel == 2) {
        if (a->art != 3 && a->art != 5 && spalte != 6)
          psi = a->position == hk ? psi_leit[a->kategorie] : psi_begl[a->kategorie];
      } else if (regel == 4 && a->art != 99) {
        // Under rule 4 hk is a switch and not a position: 1 gives every such action psi_leit, any
        // other value gives psi_begl.
        psi = hk == 1 ? psi_leit[a->kategorie] : psi_begl[a->kategorie];
      }
    }
    e.faktor_1 = psi;
    // The scale goes into the gamma part, so that faktor stays the product of the two stored
    // parts.
    e.faktor_2 = scale * gamma;
    e.faktor = psi * scale * gamma;
    ++k;
  }
  // Imperfections follow the load cases, with negated numbers to keep them apart and all three
  // factors at 1.
  for (int i = 0; imperfektionen && i < t.n_imperfektionen; ++i)
    if (t.imperfektionen[i].auswahl) rows[k++] = {-t.imperfektionen[i].nummer, 1, 1.0, 1.0, 1.0};
  // If every selected load case was skipped, the array is released here, so that null and a count
  // of 0 still go together.
  if (k == 0) {
    delete[] rows;
    return nullptr;
  }
  Nwlkt_Out(count, k);
  return rows;
}

// Gives every selected load case a row, even one without a matching folder, so the row count
// equals the selection. Psi and gamma come from Get_Bruecken_Beiwerte for the folder's type and
// the verification's options, not from tables passed in.
Xnchw_Lkom_Eintrag* Build_Bruecken_Lkom_Zeilen(const Xnchw_Nachweistyp* typ, int* count, int hk) {
  Nwlkt_Out(count, 0);
  const Xnchw_Nachweis* v = Xnchw_Lkom_Nachweis();
  const Xnchw_Tabellen& t = Xnchw_Tabs();
  if (!v || !typ || t.n_lastfaelle < 1) return nullptr;
  int n = 0;
  for (int i = 0; i < t.n_lastfaelle; ++i) n += t.lastfaelle[i].auswahl != 0;
  if (n == 0) return nullptr;
  auto* rows = new (std::nothrow) Xnchw_Lkom_Eintrag[n]{};
  if (!rows) return nullptr;
  int k = 0;
  for (int i = 0; i < t.n_lastfaelle; ++i) {
    const Xnchw_Tab_Lastfall& lf = t.lastfaelle[i];
    if (!lf.auswahl) continue;
    Xnchw_Lkom_Eintrag& e = rows[k++];
    e.lastfall = lf.nummer;
    if (!lf.ordner || lf.ordner->art <= 100) continue;  // three zero factors
    // Starting from 0 means that a value the call does not set counts as zero.
    double leit = 0, begl = 0, sup = 0, inf = 0;
    Get_Bruecken_Beiwerte(typ->kennung, lf.ordner->art, v->optionen, &leit, &begl, &sup, &inf);
    const Xnchw_Tab_Einwirkung* a = lf.einwirkung;
    e.art = 1;
    e.faktor_2 = sup;
    // A type 1 action that is not unfavourable takes the lower gamma and is marked with art 0.
    if (a && a->art == 1 && !lf.unguenstig) {
      e.art = 0;
      e.faktor_2 = inf;
    }
    // The action at position hk leads; a load case without an action counts as accompanying.
    e.faktor_1 = a && a->position == hk ? leit : begl;
    e.faktor = e.faktor_1 * e.faktor_2;
  }
  Nwlkt_Out(count, k);
  return rows;
}

// Looks at the selected actions first, then chooses four tables by rule, class, combination and
// kind, and finally corrects single rows. The order of the branches is part of the rules, as the
// first match decides.
Xnchw_Lkom_Eintrag* Build_Lkom_Tabelle(const Xnchw_Nachweistyp* typ, int* count, int regel, int hk, int klasse,
                                       int kombination, int gamma_satz) {
  Nwlkt_Out(count, 0);
  if (!typ) return nullptr;
  const Xnchw_Tabellen& tabs = Xnchw_Tabs();
  int n_a = 0, n_e = 0;
  // Counting stops once either number reaches two, because the messages only distinguish one from
  // several.
  for (int i = 0; i < tabs.n_lastfaelle && n_a < 2 && n_e < 2; ++i) {
    const Xnchw_Tab_Lastfall& lf = tabs.lastfaelle[i];
    if (!lf.auswahl || !lf.einwirkung) continue;
    n_a += lf.einwirkung->art == 99;
    n_e += lf.einwirkung->art == 100;
  }
  // Handled before any table choice, so these rules show none of the messages below and ignore
  // klasse, kombination and gamma_satz.
  if (regel == 16 || regel == 32) return Build_Bruecken_Lkom_Zeilen(typ, count, hk);
  const Xnchw_Faktor_Tabellen& t = Xnchw_Faktoren();
  // A snow height above 0 exchanges the three DIN 1045 psi tables; the Eurocode tables used by
  // rule 2 are not affected.
  const bool schnee = Xnchw_Settings().schnee_hoehe > 0;
  const double* psi0 = schnee ? t.DIN1045_psi_0snow : t.DIN1045_psi_0;
  const double* psi1 = schnee ? t.DIN1045_psi_1snow : t.DIN1045_psi_1;
  const double* psi2 = schnee ? t.DIN1045_psi_2snow : t.DIN1045_psi_2;
  const int kennung = typ->kennung;
  const bool nichtlinear = Xnchw_Auswahl().dialog_modus == 2;
  double scale = 1.0;
  Nwlkt_Tafeln w;
  // Sets the gammas only and leaves psi to the branch that calls it. An unknown gamma_satz leaves
  // them null, which ends in a null result.
  auto din_spec = [&]() {
    switch (gamma_satz) {
      case 0: w.gamma_sup = t.DIN1045_gamma_sup1_linear_spec; w.gamma_inf = t.DIN1045_gamma_inf1_linear_spec; break;
      case 1: w.gamma_sup = t.DIN1045_gamma_sup1_linear_spe1; w.gamma_inf = t.DIN1045_gamma_inf1_linear_spe1; break;
      case 2: w.gamma_sup = t.DIN1045_gamma_sup1_linear_spe2; w.gamma_inf = t.DIN1045_gamma_inf1_linear_spe2; break;
      default: break;
    }
  };
  if (regel == 1 && klasse == 1) {
    // Accidental actions come before earthquake, and both before the special kinds, so a selection
    // with both is treated as accidental and shows that message alone.
    if (n_a > 0) {
      Nwlkt_Sonderlast(n_a > 1, false);
      din_spec();
      w.psi_leit = psi1;
      w.psi_begl = psi2;
    } else if (n_e > 0) {
      Nwlkt_Erdbeben();
      din_spec();
      w.psi_leit = w.psi_begl = psi2;
    } else if (typ->kombination_std == 1) {
      w = {t.DIN1045_gamma_sup1_linear_mued, t.DIN1045_gamma_inf1_linear_mued, t.DIN1045_psi_mued, t.DIN1045_psi_mued};
    } else if (Nwlkt_Kind(kennung, {71, 72, 124})) {
      w = {t.DIN1045_gamma_sup1_linear_spec, t.DIN1045_gamma_inf1_linear_spec, psi1, psi2};
    } else if (Nwlkt_Kind(kennung, {81, 82})) {
      w = {t.DIN1045_gamma_sup1_linear_spec, t.DIN1045_gamma_inf1_linear_spec, psi2, psi2};
    } else {
      // Nonlinear calculation changes the upper gammas only; the lower ones come from the linear
      // tables in either case.
      switch (gamma_satz) {
        case 0:
          w.gamma_sup = nichtlinear ? t.DIN1045_gamma_sup1_nonlin_norm : t.DIN1045_gamma_sup1_linear_norm;
          w.gamma_inf = t.DIN1045_gamma_inf1_linear_norm;
          break;
        case 1:
          w.gamma_sup = nichtlinear ? t.DIN1045_gamma_sup1_nonlin_nor1 : t.DIN1045_gamma_sup1_linear_nor1;
          w.gamma_inf = t.DIN1045_gamma_inf1_linear_nor1;
          break;
        case 2:
          w.gamma_sup = nichtlinear ? t.DIN1045_gamma_sup1_nonlin_nor2 : t.DIN1045_gamma_sup1_linear_nor2;
          w.gamma_inf = t.DIN1045_gamma_inf1_linear_nor2;
          break;
        default: break;
      }
      w.psi_leit = t.DIN1045_psi_X;
      w.psi_begl = psi0;
    }
  } else if (regel == 1 && klasse == 2) {
    // The warning does not remove the accidental actions; they still receive rows.
    if (n_a > 0) Nwlkt_Gebrauch_Warnung();
    w.gamma_sup = t.gamma_sup_gebrauch_allways;
    w.gamma_inf = t.gamma_inf_gebrauch_allways;
    // Only combinations 1, 2 and 4 choose psi tables. Any other value leaves them null, and the
    // function returns null.
    if (kombination == 1) {
      w.psi_leit = t.DIN1045_psi_X;
      w.psi_begl = psi0;
    } else if (kombination == 2) {
      w.psi_leit = psi1;
      w.psi_begl = psi2;
    } else if (kombination == 4) {
      w.psi_leit = w.psi_begl = psi2;
    }
  } else if (regel == 2 && klasse == 1) {
    if (kennung == 43) {
      if (n_a > 0 || n_e > 0)
        Nwlkt_Box("Warnung", {"Sonder- und Erdbebenlasten werden", "beim Ermüdungsnachweis", "i.d.R. nicht angesetzt!"});
      // Kind 43 builds its rows directly and returns, so the later correction and the message
      // about zero factors do not apply to it.
      Xnchw_Lkom_Eintrag* rows = Build_Lkom_Zeilen(2, hk, t.Eurocode_gamma_inf1_gebrauch, t.Eurocode_gamma_sup1_gebrauch,
                                                   t.Eurocode_psi_1, t.Eurocode_psi_2, count, 1.0);
      for (int i = 0; rows && count && i < *count; ++i) {
        const Xnchw_Tab_Einwirkung* a = Nwlkt_Einwirkung(rows[i].lastfall);
        // An action marked ermuedung loses its psi: with faktor_1 = 0.5 and faktor_2 = 1.0 the
        // product rises from 0.5 to 1.0.
        if (a && a->ermuedung) {
          rows[i].faktor_1 = 1.0;
          rows[i].faktor = rows[i].faktor_2;
        }
      }
      return rows;
    }
    // These kinds are tested before the accidental and earthquake cases, so their tables do not
    // depend on the selection and no message appears.
    if (Nwlkt_Kind(kennung, {214, 224, 81, 82})) {
      w = {t.Eurocode_gamma_sup1_spec, t.Eurocode_gamma_inf1_spec, t.Eurocode_psi_1, t.Eurocode_psi_2};
    } else if (n_a > 0) {
      Nwlkt_Sonderlast(n_a > 1, false);
      w = {t.Eurocode_gamma_sup1_spec, t.Eurocode_gamma_inf1_spec, t.Eurocode_psi_1, t.Eurocode_psi_2};
    } else if (n_e > 0) {
      Nwlkt_Erdbeben();
      w = {t.Eurocode_gamma_sup1_erdbeben, t.Eurocode_gamma_inf1_erdbeben, t.Eurocode_psi_2erdbeben,
           t.Eurocode_psi_2erdbeben};
    } else {
      w = {t.Eurocode_gamma_sup1_norm, t.Eurocode_gamma_inf1_norm, t.Eurocode_psi_X, t.Eurocode_psi_0};
    }
  } else if (regel == 2 && klasse == 2) {
    if (n_a > 0) Nwlkt_Gebrauch_Warnung();
    w.gamma_sup = t.Eurocode_gamma_sup1_gebrauch;
    w.gamma_inf = t.Eurocode_gamma_inf1_gebrauch;
    if (kombination == 1) {
      w.psi_leit = t.Eurocode_psi_X;
      w.psi_begl = t.Eurocode_psi_0;
    } else if (kombination == 2) {
      w.psi_leit = t.Eurocode_psi_1;
      w.psi_begl = t.Eurocode_psi_2;
    } else if (kombination == 4) {
      w.psi_leit = w.psi_begl = t.Eurocode_psi_2;
    }
  } else if (regel == 4) {
    // With an accidental action both psi tables are the same, so hk makes no difference. Otherwise
    // hk = 1 selects psi_N and other values psi_H.
    if (n_a > 0) {
      Nwlkt_Sonderlast(n_a > 1, true);
      w = {t.DIN18800_gamma_sup1_spec, t.DIN18800_gamma_inf1_spec, t.DIN18800_psi_H, t.DIN18800_psi_H};
    } else {
      w = {t.DIN18800_gamma_sup1_norm, t.DIN18800_gamma_inf1_norm, t.DIN18800_psi_N, t.DIN18800_psi_H};
    }
  } else if (regel == 8) {
    // Build_Lkom_Zeilen applies no psi under rule 8, so these tables only have to be non-null to
    // pass its check.
    w.psi_leit = w.psi_begl = t.DIN1045_psi_X;
    w.gamma_inf = t.gamma_altenorm_allways_inf;
    w.gamma_sup = kennung == 1 || kennung == 9 ? t.gamma_altenorm_NCHW001_sup
                  : kennung == 2              ? t.gamma_altenorm_NCHW002_sup
                                              : t.gamma_altenorm_allways_sup;
    scale = typ->generierungsfaktor;
  } else {
    return nullptr;
  }
  // One check catches every choice above that left a table open.
  if (!w.gamma_sup || !w.gamma_inf || !w.psi_leit || !w.psi_begl) return nullptr;
  int n = 0;
  // Counting into a local variable lets the loops below know the number of rows even when the
  // caller passed no count.
  Xnchw_Lkom_Eintrag* rows = Build_Lkom_Zeilen(regel, hk, w.gamma_inf, w.gamma_sup, w.psi_leit, w.psi_begl, &n, scale);
  // For other kinds the pointer stays null, which switches off the whole correction loop.
  const EC1_Tables* ec1 = Nwlkt_Kind(kennung, {214, 224, 81, 82}) ? Get_NAD_EC1() : nullptr;
  for (int i = 0; ec1 && rows && i < n; ++i) {
    const Xnchw_Tab_Einwirkung* a = Nwlkt_Einwirkung(rows[i].lastfall);
    if (!a || a->position != hk || (a->art != 2 && a->art != 4) || a->kategorie > 10 || a->kategorie < 0) continue;
    // Applies to the leading action only, of type 2 or 4. Category 7 follows option2, the other
    // categories option1, and a value of 2 replaces the leading psi with the accompanying one.
    // With faktor_2 = 1.0, a change of psi from 0.5 to 0.2 makes the product 0.2.
    if (a->kategorie == 7 ? ec1->option2 == 2 : ec1->option1 == 2) {
      rows[i].faktor_1 = w.psi_begl[a->kategorie];
      rows[i].faktor = rows[i].faktor_1 * rows[i].faktor_2;
    }
  }
  for (int i = 0; rows && i < n; ++i)
    if (rows[i].faktor == 0) {
      Init_Message();
      Fill_Message("Gemäß Anwendung der aktuellen Norm");
      Fill_Message("ergeben sich einige Faktoren zu 0!");
      Fill_Message(" ");
      Fill_Message("Bitte überprüfen Sie die entsprechenden Zeilen.");
      Draw_Message();
      // One message is enough however many rows are zero; the rows themselves are kept.
      break;
    }
  Nwlkt_Out(count, n);
  return rows;
}

Xnchw_Lkom_Eintrag* Build_Lkom_Tabelle_Modus(const Xnchw_Nachweistyp* typ, int* count, int regel, int hk,
                                             int klasse, int kombination, int gamma_satz) {
  Nwlkt_Out(count, 0);
  // The modes form a bit mask with the calculation mode as bit position: a value of 5 allows modes
  // 0 and 2 but not 1.
  if (!typ || !((typ->lkom_modes >> Xnchw().rechenmodus) & 1)) return nullptr;
  return Build_Lkom_Tabelle(typ, count, regel, hk, klasse, kombination, gamma_satz);
}
