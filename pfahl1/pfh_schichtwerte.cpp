/*
 * Works out, for one layer of a soil profile, the skin friction of a pile and the points of its
 * base resistance over settlement. Both public functions choose their source in the same order:
 * resistance_mode decides between values given with the layer and tables, then the edition, pile
 * kind and sub-type pick the table. The result is multiplied by a model factor, which comes from
 * the pile or, for steel sections without own factors, from the section. Nothing is kept between
 * calls; base points go into arrays the caller owns.
 */
#include "pfahl1/pfh_schichtwerte.h"

#include "itools/ombu.h"
#include "itools/rounding.h"
#include "pfahl1/pfh_tabellen.h"
#include "pfahl1/pfhquer.h"

namespace {

// Sources of the axial resistance (resistance_mode).
constexpr int kAusErfahrungswerten = 0;
constexpr int kJeSchichtVorgegeben = 1;

// Sub-types of a driven pile (pile_subtype).
constexpr int kSimplex = 1;
constexpr int kFertigpfahl = 2;
constexpr int kStahlprofil = 3;
constexpr int kFranki = 4;

// Null for a missing profile or an index outside 0..Anzahl-1; both public functions rely on this
// as their only bounds check.
const BodenSchicht* Schicht(const BodenProfil* profile, int i) {
  if (!profile || !profile->Schichten || i < 0 || i >= profile->Anzahl) return nullptr;
  return &profile->Schichten[i];
}

int Ausgabe(const PfahlDaten* pile) { return pile->resistance_options[1]; }

// Model factors entered for the pile take precedence, so the factor derived from the steel section
// applies only without them.
bool Stahl_Ohne_Modellfaktoren(const PfahlDaten* pile) {
  return pile->steel_profile == 1 && !pile->model_factors;
}

// Skin friction of the EA-Pfähle editions, before the model factor.
double Mantel_EA(const PfahlDaten* pile, const BodenSchicht* layer, double* star) {
  const int edition = Ausgabe(pile);
  const double f = pile->interpolation_factor;
  // Unless resistance_options[2] is set, weak soil carries no friction and the tables are not
  // asked: Cu 59 gives 0, Cu 60 goes on to the lookup.
  if (!pile->resistance_options[2] &&
      ((layer->Bodentyp == kBindig && layer->Cu < 60.0) ||
       (layer->Bodentyp == kNichtBindig && layer->Qc < 7500.0))) {
    *star = 0.0;
    return 0.0;
  }
  Pfh_EA_Mantel_Tabelle table;
  if (pile->pile_kind == kBohrpfahl) {
    table = kEaMantelBohrpfahl;
  } else if (pile->pile_kind == kRammpfahl) {
    switch (pile->pile_subtype) {
      case kFertigpfahl:
      case kStahlprofil:
        table = kEaMantelFertigpfahl;
        break;
      case kSimplex:
        table = kEaMantelSimplex;
        break;
      case kFranki:
        table = kEaMantelFranki;
        break;
      default:
        *star = 0.0;
        return 0.0;
    }
  } else {
    // Reached by every pile kind other than bored and driven.
    table = kEaMantelMikropfahl;
  }
  return Get_Mantelreibung_EA(edition, table, layer, f, star);
}

// Resizes the caller's array and updates its pointer, so earlier copies of the address must not be
// used afterwards. New entries are not set here.
double* Grow(double** array) {
  *array = static_cast<double*>(Tool_Realloc(*array, kPfhSpitzenPunkte * sizeof(double), 0));
  return *array;
}

}  // namespace

// Returns the friction with the factor already applied; q_s_star and eta are optional. Negative
// means no value. That marker is scaled as well, so with a factor of 0.8 it arrives as -0.8: test
// the sign, not equality with -1.
double Get_Mantelreibung_Schicht(const PfahlDaten* pile, const BodenProfil* profile, int i,
                                 double* q_s_star, double* eta) {
  const BodenSchicht* layer = Schicht(profile, i);
  if (!pile || !layer) {
    if (q_s_star) *q_s_star = -1.0;
    if (eta) *eta = 1.0;
    return -1.0;
  }
  double h = pile->model_factors ? pile->eta_s : 1.0;
  double star = 0.0, value = 0.0;
  const int edition = Ausgabe(pile);
  if (pile->resistance_mode == kJeSchichtVorgegeben) {
    value = layer->Qsk_Grenz;
    star = pile->base_values_mode == 1 ? value : layer->Qsk_Bruch;
    if (Stahl_Ohne_Modellfaktoren(pile)) h = Get_Eta_S(nullptr, &pile->steel_section, -1);
  } else if (pile->resistance_mode != kAusErfahrungswerten) {
    star = value = -1.0;
  } else if (edition == kErfahrungswerteDIN1054_2005) {
    // For driven piles this edition yields a value only for kFertigpfahl without steel profile in
    // non-cohesive soil.
    if (pile->pile_kind == kBohrpfahl) {
      star = value = Get_Mantelreibung_Bohrpfahl_DIN1054_2005(layer);
    } else if (pile->steel_profile == 1 || pile->pile_subtype != kFertigpfahl ||
               layer->Bodentyp == kBindig || layer->Bodentyp == kFelsig) {
      star = value = -1.0;
    } else if (layer->Bodentyp == kNichtBindig) {
      star = value = Get_Mantelreibung_Fertigpfahl_DIN1054_2005(layer);
    }
  } else if (edition != kErfahrungswerteEA2007 && edition != kErfahrungswerteEA2012) {
    star = value = -1.0;
  } else {
    value = Mantel_EA(pile, layer, &star);
    if (pile->pile_kind == kRammpfahl &&
        (pile->pile_subtype == kFertigpfahl || pile->pile_subtype == kStahlprofil) &&
        Stahl_Ohne_Modellfaktoren(pile))
      h = Get_Eta_S(nullptr, &pile->steel_section, edition);
  }
  if (q_s_star) *q_s_star = star * h;
  if (eta) *eta = h;
  return value * h;
}

// Returns the number of valid points, 0 if there are none. Settlements and resistances share an
// index, and the resistances already contain eta. With a missing pile, layer, s or q_b the arrays
// stay untouched.
int Get_Spitzenwiderstand_Punkte(const PfahlDaten* pile, const BodenProfil* profile, double D, int i,
                                 double** s, double** q_b, double** eta) {
  const BodenSchicht* layer = Schicht(profile, i);
  if (!pile || !layer || !s || !q_b) return 0;
  double* local_eta = nullptr;
  // The factors are needed below even if the caller does not want them, hence the local array.
  double** eta_array = eta ? eta : &local_eta;
  double* S = Grow(s);
  double* Q = Grow(q_b);
  double* E = Grow(eta_array);
  // Entries the branches do not set stay zero, which also makes point 0 of the longer curves the
  // origin.
  for (int k = 0; k < kPfhSpitzenPunkte; ++k) {
    S[k] = Q[k] = 0.0;
    E[k] = pile->model_factors ? pile->eta_b : 1.0;
  }
  const int edition = Ausgabe(pile);
  const double f = pile->interpolation_factor;
  const double* given = layer->Qbk;
  int n = 0;
  bool tables = false;  // values from the tables: the enlarged base applies
  if (pile->resistance_mode == kJeSchichtVorgegeben) {
    if (pile->base_values_mode == 1) {
      const double rel[] = {0.0, 0.02, 0.03, 0.10};
      // The loop counter is the point count itself and ends at 4. D = 0.9 gives settlements 0,
      // 0.018, 0.027 and 0.09.
      for (n = 0; n < 4; ++n) S[n] = rel[n] * D;
      Q[1] = given[0], Q[2] = given[1], Q[3] = given[2];
    } else if (pile->base_values_mode == 2) {
      n = 4;
      // Settlements are taken as entered, independent of D; given_values[0] is not read.
      for (int k = 1; k < 4; ++k) S[k] = pile->given_values[k];
      Q[1] = given[0], Q[2] = given[1], Q[3] = given[2];
    } else {
      // Three points only, so the middle value given[1] is left out.
      n = 3;
      S[1] = 0.035 * D, S[2] = 0.10 * D;
      Q[1] = given[0], Q[2] = given[2];
    }
    if (Stahl_Ohne_Modellfaktoren(pile))
      for (int k = 0; k < n; ++k)
        E[k] = Get_Eta_B(nullptr, &pile->steel_section, -1, D != 0.0 ? S[k] / D : 0.0);
  } else if (pile->resistance_mode != kAusErfahrungswerten) {
    n = 0;
  } else if (edition != kErfahrungswerteEA2007 && edition != kErfahrungswerteEA2012) {
    // Piles other than bored ones get a single resistance at settlement 0 instead of a curve,
    // negative for cohesive soil and rock.
    if (pile->pile_kind != kBohrpfahl) {
      n = 1;
      if (layer->Bodentyp == kNichtBindig)
        Q[0] = Get_Spitzenwiderstand_Rammpfahl_DIN1054_2005(layer);
      else if (layer->Bodentyp == kBindig || layer->Bodentyp == kFelsig)
        Q[0] = -1.0;
    } else if (!((layer->Bodentyp == kNichtBindig && Round_Value(layer->Qc - 10000.0, 2) < 0.0) ||
                 (layer->Bodentyp == kBindig && Round_Value(layer->Cu - 100.0, 2) < 0.0))) {
      // Softer layers never get here and keep n = 0. The difference to the limit is rounded before
      // the sign test, so that floating-point noise does not reject a layer lying exactly on it.
      const double rel[] = {0.0, 0.02, 0.03, 0.10};
      for (n = 0; n < 4; ++n) S[n] = rel[n] * D;
      for (int k = 1; k < 4; ++k) Q[k] = Get_Spitzenwiderstand_DIN1054_2005(layer, rel[k]);
      tables = true;
    }
  } else if (!((layer->Bodentyp == kNichtBindig && Round_Value(layer->Qc - 7500.0, 2) < 0.0) ||
               (layer->Bodentyp == kBindig && Round_Value(layer->Cu - 100.0, 2) < 0.0))) {
    if (pile->pile_kind == kBohrpfahl) {
      const double rel[] = {0.0, 0.02, 0.03, 0.10};
      for (n = 0; n < 4; ++n) S[n] = rel[n] * D;
      for (int k = 1; k < 4; ++k) Q[k] = Get_Spitzenwiderstand_Bohrpfahl(edition, layer, rel[k], f);
      tables = true;
    } else if (pile->pile_kind == kRammpfahl &&
               (pile->pile_subtype == kFertigpfahl || pile->pile_subtype == kStahlprofil ||
                pile->pile_subtype == kSimplex)) {
      const double rel[] = {0.0, 0.035, 0.10};
      for (n = 0; n < 3; ++n) S[n] = rel[n] * D;
      const bool simplex = pile->pile_subtype == kSimplex;
      for (int k = 1; k < 3; ++k)
        Q[k] = simplex ? Get_Spitzenwiderstand_Simplexpfahl(edition, layer, rel[k], f)
                       : Get_Spitzenwiderstand_Fertigpfahl(edition, layer, rel[k], f);
      // The steel factor depends on the relative settlement, so each point gets its own.
      if (!simplex && Stahl_Ohne_Modellfaktoren(pile))
        for (int k = 0; k < 3; ++k) E[k] = Get_Eta_B(nullptr, &pile->steel_section, edition, rel[k]);
      tables = true;
    }
  }
  // Values given with the layer are not reduced. A table value of 2000 becomes 1500, and 1200
  // after a factor of 0.8.
  if (tables && pile->pile_kind == kBohrpfahl && pile->enlarged_base && layer->Bodentyp != kFelsig)
    for (int k = 0; k < n; ++k) Q[k] *= 0.75;
  for (int k = 0; k < n; ++k) Q[k] *= E[k];
  // Only the local array is freed; one passed in by the caller remains the caller's to release.
  if (!eta) Tool_Free(&local_eta);
  return n;
}
