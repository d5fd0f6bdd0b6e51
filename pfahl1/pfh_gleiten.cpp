/*
 * Turns the foot reactions of the load collectives into design and characteristic loads, has the
 * foundation library check the pile foot against sliding and condenses the safeties into one
 * utilisation. The foot goes to the library as a foundation record with layers copied from the
 * soil profile. All reactions are read before the record is built, so a collective without them
 * ends the check before any output. The result then goes to one of two message lists, to the
 * governing results and back to the caller.
 */
#include "pfahl1/pfh_gleiten.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "geotech/din1054.h"
#include "geotech/din1054_1976.h"
#include "geotech/din1054_2005.h"
#include "geotech/gleiten.h"
#include "itools/olimsg.h"
#include "itools/ombu.h"
#include "itools/olinotat.h"
#include "itools/rounding.h"
#include "pfahl1/pfh_ausnutzung.h"
#include "pfahl1/pfh_ergebnisliste.h"
#include "pfahl1/pfh_wsl.h"
#include "pfahl1/pfhdurch.h"

namespace {

constexpr int kGleitFehler = 1, kGleitZusammenfassung = 3;

// Characteristic loads of the design situation: the design loads over the
// mean action factor.
double Gleit_Lastfaktor(int edition, int situation) {
  // With edition 0 the loads stay undivided, because the 1976 safeties enter the check as global
  // values instead.
  if (edition == 0) return 1.0;
  switch (situation) {
    case 0: return 1.4;
    case 1: return 1.25;
    case 2: return 1.1;
    default: return 1.0;
  }
}

}  // namespace

void Pfh_Fundament_Fuss(Fundament* f, const PfahlDaten* pile, const PfhParam* param, const BodenProfil* soil) {
  const double z0 = soil ? soil->z0 : 0.0;
  const double D = Get_Pfahl_Durchmesser(nullptr, param ? param->din1054_edition : 0, pile);
  f->Norm = param ? param->din1054_edition : 1;
  f->Zeichen_N = 'N';
  f->Zeichen_M = 'M';
  // A round foot is a circle of half the diameter: the diameter as radius
  // would double its face widths and make its area four times too large.
  f->Form = pile->section_shape == 1 ? 2 : 0;
  f->X_Werte[0] = f->Form == 2 ? D : D / 2.0;
  f->Y_Werte[0] = f->Form == 2 ? D : D / 2.0;
  f->Hoehe = pile->foot[2] - pile->head[2];
  f->Gruendungstiefe = pile->foot[2] - z0;
  f->Wichte_Beton = f->Querdehnzahl = f->Wichte_Hinterfuellung = 0.0;
  f->Mit_Boden = 1;
  f->Grundwasser = soil ? soil->Grundwasser_Tiefe - z0 : 99.0;
  f->Vorbereitet = 0;
  const int n = soil ? soil->Anzahl : 0;
  f->Anzahl_Schichten = n;
  // The old pointer is handed to the reallocation, so the record must have been initialised
  // before. At least one element is requested, which keeps the size above zero without soil. The
  // caller releases the array with Free_Fundament.
  f->Schichten = static_cast<Fundament_Schicht*>(
      Tool_Realloc(f->Schichten, static_cast<long>(sizeof(Fundament_Schicht)) * std::max(n, 1), 1));
  for (int i = 0; i < n; ++i) {
    const BodenSchicht& b = soil->Schichten[i];
    Fundament_Schicht& s = f->Schichten[i];
    Init_Fundament_Schicht(&s);
    std::snprintf(s.Name, 21, "%s", b.Bezeichnung);
    s.Dicke = b.Schichtdicke;
    s.Wichte = b.Wichte;
    s.Wichte_Auftrieb = b.Wichte_Auftrieb;
    s.Reibungswinkel = b.Reibungswinkel;
    s.Kohaesion = b.Kohaesion;
    s.Querdehnzahl = -1.0;
    // Kpgh and the wall friction angle are taken over only where the profile marks them as
    // entered; otherwise -1 is passed.
    s.Zusatzwert = b.Kpgh_Eingabe ? b.Kpgh : -1.0;
    s.Wandreibungswinkel = b.Delta_P_Eingabe ? b.Delta_P : -1.0;
    s.Steifemodul = b.Es_Oben;
  }
}

double Pfh_Write_Gleitsicherheit(FILE* file, const Kopflast_Record* set, const Pfh_Gleit_Fusswerte& read) {
  const PfahlDaten* pile = Current_Pfahl();
  const PfhParam* param = Current_PfhParam();
  const int n = set ? set->count : 0;
  if (!pile || !param || n <= 0 || !read) return -1.0;
  std::vector<Fundament_Last> D(static_cast<size_t>(n)), K(static_cast<size_t>(n));
  std::vector<Fundament_Beiwerte> F(static_cast<size_t>(n));
  // The safeties start at -2e100, a marker that tells collectives without a result from real
  // values when they are evaluated below.
  std::vector<double> gamma_Re(static_cast<size_t>(n), 1.0), gamma_Rh(static_cast<size_t>(n), 1.0),
      safety(static_cast<size_t>(n), -2e100);
  const int edition = param->din1054_edition;
  for (int i = 0; i < n; ++i) {
    double v[13] = {};
    if (!read(i, v)) return -1.0;
    // An earthquake combination (3) keeps the accidental situation's
    // factors, the larger ones.
    const int s = std::min(set->rows[i].situation, 2);
    Fundament_Last& d = *Init_Fundament_Last(&D[static_cast<size_t>(i)]);
    // Without the reaction of the positive skin friction in the beam model
    // the shaft carries its part of V before the foot.
    d.N = pile->skin_reaction ? v[9] : v[9] - Get_Mantelreibung_Axiallast(v[9]);
    d.Hx = v[7];
    d.Hy = v[8];
    const double f = Gleit_Lastfaktor(edition, s);
    Fundament_Last& k = *Init_Fundament_Last(&K[static_cast<size_t>(i)]);
    k.N = d.N / f;
    k.Hx = d.Hx / f;
    k.Hy = d.Hy / f;
    Fundament_Beiwerte& b = *Init_Fundament_Beiwerte(&F[static_cast<size_t>(i)]);
    if (edition == 0)
      for (int r = 0; r < 5; ++r) b.Werte[r] = Standard_Sicherheit_DIN1054_1976(r, std::clamp(s, 0, 2));
    // Edition 1 takes its two resistance factors from rows 0 and 1, edition 2 from rows 4 and 5. A
    // situation outside the table reads nothing and keeps the factor 1.0 set above.
    if (edition == 1 && s >= 0 && s < kDin2005LoadCases) {
      gamma_Re[static_cast<size_t>(i)] = param->factors_2005.resistances[0][s];
      gamma_Rh[static_cast<size_t>(i)] = param->factors_2005.resistances[1][s];
    } else if (edition == 2 && s >= 0 && s < kDin1054Situations) {
      gamma_Re[static_cast<size_t>(i)] = param->factors_2010.resistances[4][s];
      gamma_Rh[static_cast<size_t>(i)] = param->factors_2010.resistances[5][s];
    }
  }
  // Symbols collected by earlier checks are dropped here, before the check whose notation is
  // printed at the end.
  Oli_Clear_Notation();
  Fundament f;
  Init_Fundament(&f);
  Pfh_Fundament_Fuss(&f, pile, param, Current_Pfahl_Boden());
  Gleit_Optionen o;
  Init_Gleit_Optionen(&o);
  o.Sohlreibung_Art = pile->base_friction_mode;
  o.Sohlreibungswinkel = pile->base_friction_angle;
  o.Erdwiderstand_Faktor = 0.0;
  o.Sohlneigung = 0.0;
  o.LK_Nummer = 0;
  o.Zusatztext = &Write_Gleitsicherheit_Hint;
  const int result = Nachweis_Gleitsicherheit(file, 2, &f, n, D.data(), K.data(), F.data(), gamma_Re.data(),
                                              gamma_Rh.data(), &o, -1, safety.data());
  Free_Fundament(&f);

  double eta = 99.9, mu = 0.0;
  bool any = false;
  for (double s : safety) {
    if (s == -2e100) continue;
    any = true;
    eta = std::min(eta, s);
    // The utilisation is the reciprocal of the safety: 0.80 gives 1.25. A safety that rounds to
    // 0.00 or is negative counts as 99.9, which avoids a division by zero and a negative
    // utilisation.
    mu = std::max(mu, Round_Value(s, 2) > 0.0 ? std::min(1.0 / s, 99.9) : 99.9);
  }
  const double excess = any ? mu - 1.0 : -1.0;
  // Rounding to two decimals lets 1.004 pass as 1.00, while 1.006 leaves an excess of 0.01 and is
  // reported as an error.
  if (Round_Value(excess, 2) <= 0.0) {
    if (edition == 0)
      Oli_Add_Message(kGleitZusammenfassung,
                      "╬bMinmale Sicherheit gegen Gleiten des Pfahlfußes              ã╬\\max╬r = ╬b%.2f", eta);
    else
      Oli_Add_Message(kGleitZusammenfassung, "╬bMaximale Ausnutzung des Gleitwiderst. am Pfahlfuß (%s):   ã╬\\max╬r = ╬b%.2f",
                      edition == 1 ? "GZ 1B" : "GEO-2", mu);
  } else {
    Oli_Add_Message(kGleitFehler, "Gleitwiderstand des Pfahlfusses überschritten, horiz. Lagerung nicht gewährleistet");
  }
  Pfh_Ausnutzung().gleiten = mu;
  if (result == 0) Oli_Print_Notation(file);
  return mu;
}
