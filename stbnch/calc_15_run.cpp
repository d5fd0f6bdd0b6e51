// Entry of the uniaxial engine: plausibility rules, defaults and switches,
// the reinforcement input, the section analysis record and the main
// computation's result mapped to protocol lines.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <numbers>

#include "itools/ombu.h"
#include "material/kriechen.h"
#include "material/stbcalc.h"
#include "material/stbnamen.h"
#include "nad/nadec2.h"
#include "nad/normflag.h"
#include "platform/vukmsg.h"
#include "stbnch/calc_15.h"
#include "stbnch/schicht.h"

namespace {

// Takes a design record through a fixed sequence of rules that correct inputs, fill defaults and
// switch off checks that do not apply, then builds a layered section and hands both to the main
// computation. The steps share one run context. It points at the caller's record and at the
// engine's module state, so corrections are written back and remain there after the run. A refusal
// lets the remaining steps run and report, while an early end skips from the reinforcement limits
// onwards. Both are decided before the main computation starts. The order matters, because later
// steps read switches, areas and factors that earlier ones set.
constexpr const char* kRunQuelle = "stbnch/calc_15";
// Threshold below which a layer area in m² counts as zero; 1.19e-7 m² is about 0.001 cm².
constexpr double kRunFltEps = 1.19e-7;

// Bar diameters of the indexes 0 to 11 [mm].
constexpr double kRunStabDurchmesser[12] = {6, 7, 8, 9, 10, 12, 14, 16, 20, 25, 28, 32};

// An index outside 0 to 11 is clamped to the nearest table entry instead of being rejected. The
// factor 0.01 turns mm² into cm²: index 5 is 12 mm, so π · 144 / 4 · 0.01 = 1.13 cm².
double Run_Stabflaeche_cm2(int index) {
  if (index < 0) index = 0;
  if (index > 11) index = 11;
  const double ds = kRunStabDurchmesser[index];
  return std::numbers::pi * ds * ds / 4.0 * 0.01;
}

// A null file makes each call a no-op, so the steps report without testing for a protocol. The
// file is borrowed and is not closed here.
struct Run_Protokoll {
  FILE* f;
  void operator()(const char* text) const {
    if (f) std::fputs(text, f);
  }
};

// A range test, so it depends on the plate kinds having consecutive type values from kC15Platte to
// kC15Schale.
bool Run_Ist_Platte(int typ) { return typ >= kC15Platte && typ <= kC15Schale; }

// Perimeter of the section exposed to drying [cm]: a ring by its outer
// perimeter and half the inner one, a plate strip by both faces.
double Run_Trocknungsumfang(const Calc15_Daten* d) {
  switch (d->typ) {
    case kC15Kreis:
      // h is the outer and hf_o the inner radius. With h = 50 and hf_o = 30 this gives π · 130 =
      // 408 cm, which is 2π · 50 plus half of 2π · 30.
      return std::numbers::pi * (2.0 * d->h + d->hf_o);
    case kC15T:
      return 2.0 * (d->h + d->b_o);
    case kC15I:
      return 2.0 * (d->h + d->hf_o + d->hf_u + d->b_o + d->b_u - 2.0 * d->b);
    default:
      // The cut sides of a plate strip do not dry, so h is left out there; other sections count
      // all four sides.
      return Run_Ist_Platte(d->typ) ? 2.0 * d->b : 2.0 * (d->b + d->h);
  }
}

// Final creep coefficient and shrinkage strain (end of service life) of the
// concrete entry, from its inputs; area and perimeter default to the
// section's.
void Run_Kriechen_Schwinden(const Calc15_Daten* d, Stbmat_Beton* b, int norm) {
  constexpr double kEnde = 25550.0;  // 70 years, days
  // Ac is held in m², while the drying perimeter and the notional size are worked out in cm.
  const double flaeche_querschnitt = d->Ac * 1e4;
  const double umfang_querschnitt = Run_Trocknungsumfang(d);
  double h0 = b->h0;
  // The sign of h0 selects the source. Around zero, area and perimeter are both replaced by the
  // section's; at -0.001 or below, given values stay and only missing ones are filled. A strip
  // with b = 100 and h = 20 has 2000 cm² and 200 cm, so h0 = 20 cm, passed on as 200 mm. The
  // entry's own h0 is not overwritten, so the next run takes the same branch.
  if (h0 < 0.001) {
    if (h0 > -0.001 || b->flaeche < 0.001) b->flaeche = flaeche_querschnitt;
    if (h0 > -0.001 || b->umfang < 0.001) b->umfang = umfang_querschnitt;
    // No perimeter: no drying, the calculators give 0.
    h0 = b->umfang >= 0.001 ? 2.0 * b->flaeche / b->umfang : 0.0;
  }
  b->rh = std::clamp(b->rh, 40.0, 100.0);
  // The two calculators below receive no norm argument, so the norm is set before they are called.
  Set_Stbmat_Norm(norm);
  if (b->kriechen) {
    // The loading age is capped at the end of service life, so loading cannot begin after the end
    // time. The factor is applied to a freshly calculated coefficient, so repeated runs do not
    // multiply it up.
    b->phi = Calc_Kriechzahl(b->rh, b->zementklasse, h0 * 10.0, std::min(b->t0, kEnde), kEnde,
                             b->fcm) *
             b->kriech_faktor;
  }
  if (b->schwinden) {
    b->eps_cs = Calc_Schwinddehnung(b->rh, b->zementklasse, h0 * 10.0, 0.0, kEnde, b->fcm, b->fck);
  }
}

// Clears the results of a run; the row results as a fresh allocation would.
void Run_Ergebnisse_Leeren(Calc15_Daten* d) {
  // Has to precede the memset, while the record's pointers are still intact.
  Calc15_Free_Brand(d);
  Calc15_Zeilenergebnis* ze = d->zeilenergebnisse;
  // Everything from rho_min to the end of the record is zeroed, so the member order is part of the
  // contract: an input declared after rho_min would be lost on each clearing run, and a result
  // declared before it would survive. The row result pointer is saved and put back around the
  // memset, otherwise the array would be leaked.
  char* anfang = reinterpret_cast<char*>(d) + offsetof(Calc15_Daten, rho_min);
  char* ende = reinterpret_cast<char*>(d) + sizeof(Calc15_Daten);
  std::memset(anfang, 0, static_cast<size_t>(ende - anfang));
  d->zeilenergebnisse = ze;
  // Zero would name the first row as governing, so the indexes start at -1 after the memset.
  for (int i = 0; i < 4; ++i) d->dicht_massgebend[i] = d->riss_massgebend[i] = d->spann_massgebend[i] = -1;
  if (ze) {
    for (int i = 0; i < d->bemessung.anz_zeilen; ++i) Calc15_Clear_Zeilenergebnis(&ze[i]);
  }
}

// Drops trailing design rows that carry nothing.
void Run_Zeilen_Kuerzen(Calc15_Daten* d) {
  // Only the count shrinks; the array stays allocated, and empty rows between loaded ones are
  // kept. The partial factors are not looked at, so the rows appended for minimum reinforcement,
  // which carry gamma 1.0 but no forces, are dropped as well.
  Calc15_Zeilenliste& l = d->bemessung;
  while (l.anz_zeilen > 0 && l.zeilen) {
    const Calc15_Zeile& z = l.zeilen[l.anz_zeilen - 1];
    if (z.N != 0.0 || z.M != 0.0 || z.N2 != 0.0 || z.M2 != 0.0 || z.V != 0.0 || z.Mt != 0.0) break;
    --l.anz_zeilen;
  }
}

// Appends l cleared rows (gamma 1.0) for the minimum reinforcement.
bool Run_Mindestzeilen_Anhaengen(Calc15_Daten* d, int r, int l) {
  Calc15_Zeilenliste& liste = d->bemessung;
  const int alt = liste.anz_zeilen;
  // Capacity and count differ: room is made for the larger of r and l, but only l rows are
  // counted. A shell with r = 8 and l = 4 gets alt + 8 rows allocated and alt + 4 in use.
  const int n = (r > l ? r : l) + alt;
  Calc15_Zeile* zeilen = nullptr;
  Calc15_Zeilenergebnis* ergebnisse = nullptr;
  // The allocators return -1 on success. Both arrays are obtained before the old ones are freed,
  // so a failed allocation leaves the record as it was.
  if (Calc15_Alloc_Zeilen(&zeilen, n) != -1) return false;
  if (Calc15_Alloc_Zeilenergebnisse(&ergebnisse, n) != -1) {
    Calc15_Free_Zeilen(&zeilen);
    return false;
  }
  if (alt > 0 && liste.zeilen) std::memcpy(zeilen, liste.zeilen, sizeof(Calc15_Zeile) * static_cast<size_t>(alt));
  for (int i = alt; i < n; ++i) zeilen[i].gamma = 1.0;
  Calc15_Free_Zeilen(&liste.zeilen);
  // The old row results are discarded rather than copied, so this may run only before anything has
  // been computed for the rows.
  Calc15_Free_Zeiger(reinterpret_cast<void**>(&d->zeilenergebnisse));
  liste.zeilen = zeilen;
  d->zeilenergebnisse = ergebnisse;
  liste.anz_zeilen = alt + l;
  return true;
}

// The rules of unreinforced concrete in modes 0 and 1; false refuses.
bool Run_Unbewehrt_Regeln(Calc15_Daten* d, const Run_Protokoll& text) {
  Stbmat& m = d->stbmat;
  if (!m.neue_norm || m.oenorm) {
    text(" alte Norm: unbewehrter Beton nicht möglich !\n");
    return false;
  }
  const bool eurocode = m.ec2 || m.ec2_bruecke;
  if (eurocode && m.nad_ec2 && m.beton && m.n_beton > 0) {
    // The national value for plain concrete is used only when the user has given no alpha of their
    // own.
    if (m.beton[0].alpha_vorgabe < 0.001) m.beton[0].alpha_cc = m.nad_ec2->alpha_cc_pl;
  } else if (m.beton && m.n_beton > 0 && m.situation != 2) {
    // Given factors (situation 2) are plain concrete's already: raising them
    // here would compound with every run on the same record.
    m.gamma_c = Calc_Gamma_c_Hochfest(m.situation, m.beton[0].fck, m.gamma_c);
  }
  // alpha_cc or gamma_c may have just changed, so the material values are calculated again after
  // step 4 already did so.
  Calc_Stbmat_Werte(&m, 0);
  return true;
}

// One check list transformed; the switch becomes 0, 1 or 2.
void Run_Pruefliste(Calc15_Daten* d, int* schalter, Calc15_Zeilenliste* liste, int r, int art) {
  // The transformation's return value becomes the switch: negative turns the check off, 0 gives 1
  // and a positive value gives 2. Run_Ohne_Kombinationen later reads a 1 as "no combinations
  // given".
  const int e = Calc15_Transform_Schnittgroessen(d, liste, r, art);
  *schalter = e < 0 ? 0 : (e > 0 ? 2 : 1);
}

// One run of the engine: the record, its counts and norm switches, and
// whether a rule refused the input or the run ends early.
struct Run_Lauf {
  Calc15_Daten* d;
  Run_Protokoll text;
  Calc15_Modul* mod;
  // A reference into the record d points to, so changes to the material through either path are
  // the same data.
  Stbmat& m;
  bool platte = false;
  // R is the number of design rows made from one plate row, L the number of reinforcement layers.
  // The defaults fit beams and circles, with one row and a bottom and a top layer.
  int R = 1, L = 2;
  bool neu = false, oen = false, eurocode = false, gebrauch = false;
  // abgelehnt refuses the input but lets later steps add their messages; abbruch also skips steps
  // 7 to 13. Either one stops the run before the computation.
  bool abgelehnt = false, abbruch = false;
};

// Step 2: clearing, unless mode 3 keeps the previous results.
void Run_Leeren(Run_Lauf& l) {
  Calc15_Daten* d = l.d;
  if (d->modus == 3) return;
  // The results must exist before the clearing below, which resets them row by row.
  if (!d->zeilenergebnisse && d->bemessung.anz_zeilen > 0)
    Calc15_Alloc_Zeilenergebnisse(&d->zeilenergebnisse, d->bemessung.anz_zeilen);
  Run_Ergebnisse_Leeren(d);
}

// Step 3: serviceability switches.
void Run_Gebrauch_Schalter(Run_Lauf& l) {
  Calc15_Daten* d = l.d;
  if (!l.gebrauch) return;
  if (!l.neu) {
    if (d->spannung) {
      l.text(" DIN 1045: Spannungsnachweis nicht erforderlich !\n");
      d->spannung = 0;
    }
    d->dicht = 0;
  }
  if (l.oen) {
    if (d->ermuedung) {
      l.text(" Önorm B 4700: Ermüdungsnachweis nicht implentiert !\n");
      d->ermuedung = 0;
    }
    if (d->spannung) {
      l.text(" Önorm B 4700: Spannungsnachweis nicht erforderlich !\n");
      d->spannung = 0;
    }
    d->dicht = 0;
  }
  // Tested after the norm rules above, since they may have removed the last requested check. Mode
  // 4 does nothing but checks, so none left means refusal; water-tightness counts only with method
  // 1.
  if (d->modus == 4 && !d->riss && !d->ermuedung && !d->spannung &&
      !(d->dicht && d->dicht_verfahren == 1)) {
    l.text(" Kein Nachweis im Gebrauchszustand definiert !\n");
    l.abgelehnt = true;
  }
}

// Step 4: material values under the new norms, creep and shrinkage.
void Run_Materialwerte(Run_Lauf& l) {
  Calc15_Daten* d = l.d;
  Stbmat& m = l.m;
  if (!l.neu) return;
  const int norm = m.ec2 ? 4 : m.ec2_bruecke ? 21 : 1;
  const double fck = m.beton && m.n_beton > 0 ? m.beton[0].fck : 0.0;
  // Given factors (situation 2) already hold the high-strength division:
  // dividing again would compound with every run on the same record.
  if (m.situation != 2) Get_Teilsicherheitsbeiwerte(norm, fck, m.situation, &m.gamma_c, &m.gamma_s, m.nad_ec2);
  // A given limit replaces the old one. For plates without a given limit it is derived, with the
  // previous value passed along, which is why that value is saved before being overwritten.
  const double alt = m.xd_grenze;
  m.xd_grenze = d->xd_vorgabe;
  if (l.platte && d->xd_vorgabe < 0.001) m.xd_grenze = Calc_xd_Grenze(&m, alt);
  // Runs once factors and limit are in place, and before creep and shrinkage read the strengths of
  // the concrete entry.
  Calc_Stbmat_Werte(&m, 0);
  if (m.beton && m.n_beton > 0 && (m.beton[0].kriechen || m.beton[0].schwinden)) {
    Run_Kriechen_Schwinden(d, &m.beton[0], norm);
  }
}

// Step 5: mode rules.
void Run_Modus_Regeln(Run_Lauf& l) {
  Calc15_Daten* d = l.d;
  const Stbmat& m = l.m;
  if (d->modus == 0) {
    // Stored in the module state, where the shear design reads it again. It is set only in modes 0
    // and 1.
    l.mod->unbewehrt = d->bem_modus == 4;
    if (d->typ == kC15Kreis) {
      if (d->bem_modus == 1) {
        l.text(" Kreis(ring)-Querschnitt: unsymmetrischer Bemessungsmodus !\n");
        d->bem_modus = 0;
      } else if (d->bem_modus == 2 || d->bem_modus == 3) {
        // hf_o is the inner radius, so a value near zero means a solid circle, which falls back to
        // mode 0. A real ring keeps its two-layer mode but needs at least one axis distance.
        if (d->hf_o < 0.001) {
          l.text(" Kreis-Querschnitt: Bemessungsmodus überprüfen !\n");
          d->bem_modus = 0;
        } else if (d->d_o < 0.001 && d->d_u < 0.001) {
          l.text(" Kreisring-Querschnitt: Achsabstände für zweilagigen\n Berechnungsmodus überprüfen !\n");
          l.abgelehnt = true;
        }
      }
    }
  } else if (d->modus == 1) {
    l.mod->unbewehrt = d->as_o < 0.001 && d->as_u < 0.001 && d->as_o2 < 0.001 && d->as_u2 < 0.001;
  }
  if (l.platte && d->modus == 3) {
    l.text(" Mehrere Bewehrungsrichtungen: Spannungsresultierende nicht ermittelbar !\n");
    l.abgelehnt = true;
  }
  if (d->typ == kC15Kreis && d->umschnuert) {
    if (l.neu) {
      l.text(" Umschnürte Druckglieder: z.Z. nur nach DIN 1045 (7.88) !\n");
      d->umschnuert = 0;
    } else {
      // A missing concrete entry counts as class 0 and therefore switches the confinement off.
      const int guete = m.beton && m.n_beton > 0 ? m.beton[0].guete : 0;
      if (guete < 1) {
        l.text(" Umschnürte Druckglieder: Betonfestigkeitsklasse \xF2 B25 !\n");
        // Slenderness of a solid circle: the radius of gyration is half the radius h, and the
        // factor 200 combines that 2 with 100 cm per m. With hf_u = 4 and h = 20 it is 40 and
        // passes; hf_u = 6 gives 60 and switches the confinement off.
        d->umschnuert = 0;
      } else if (d->h > 0 && 200.0 * d->hf_u / d->h > 50.0) {
        l.text(" Umschnürte Druckglieder: Schlankheit \xF3 50 !\n");
        d->umschnuert = 0;
      }
    }
  }
}

// Step 6: plates only, the transformation of the design and check lists.
void Run_Platten_Transformation(Run_Lauf& l) {
  Calc15_Daten* d = l.d;
  if (!l.platte || l.abgelehnt) return;
  const int R = l.R;
  if (d->typ == kC15Schale && d->transformation < 2) {
    l.text(" Transformation der Schnittgrößen nur nach 'Thürlimann' möglich !\n");
    d->transformation = 2;
  }
  // With richtung_modus above 1 the orthogonal method cannot be used and the run ends. With 0 a
  // skew angle is merely corrected to 90° and the run goes on.
  if (d->transformation == 1 && d->richtung_modus > 1) {
    l.text(" Transformationsverfahren gilt nur für ein orthogonales Bewehrungsnetz !\n");
    l.abbruch = true;
  } else if (d->transformation == 1 && d->richtung_modus == 0 && d->alpha12 != 90.0) {
    l.text(" Transformationsverfahren gilt nur für ein orthogonales Bewehrungsnetz !\n");
    d->alpha12 = 90.0;
  }
  if (!l.abbruch) {
    // Keeps the two reinforcement directions from coinciding.
    if (std::fabs(d->alpha12) < 0.001) d->alpha12 = 0.001;
    if (Calc15_Transform_Schnittgroessen(d, &d->bemessung, R, 0) < 0) l.abbruch = true;
  }
  // A check list that cannot be transformed only loses its own check, whereas a failure of the
  // design list ends the run. The last argument is 2 for fatigue and 1 for the other checks.
  if (!l.abbruch) {
    if (d->riss) Run_Pruefliste(d, &d->riss, &d->riss_zeilen, R, 1);
    if (d->ermuedung) Run_Pruefliste(d, &d->ermuedung, &d->ermuedung_zeilen, R, 2);
    if (d->spannung) Run_Pruefliste(d, &d->spannung, &d->spannung_zeilen, R, 1);
    if (d->dicht && d->dicht_verfahren == 1) Run_Pruefliste(d, &d->dicht, &d->dicht_zeilen, R, 1);
    if (d->brand) Run_Pruefliste(d, &d->brand, &d->brand_zeilen, R, 1);
  }
}

// Step 7: minimum and maximum reinforcement.
void Run_Mindest_Maximal(Run_Lauf& l) {
  Calc15_Daten* d = l.d;
  const Stbmat& m = l.m;
  d->rho_min = 0.0;
  if (l.gebrauch) {
    if (d->modus == 0 && !l.mod->unbewehrt) {
      if (!l.neu) {
        // Under the old norm the given value is used directly as the ratio; under the new ones
        // mindestbew only selects a rule.
        if (d->mindestbew_alt == 1) d->rho_min = d->mindestbew;
      } else if (d->mindestbew > 0.001) {
        bool zeilen = false, gesetzt = false;
        if (d->typ == kC15Scheibe) {
          d->mindestbew = 3.1;
          gesetzt = true;
        } else if (d->typ == kC15Platte) {
          d->mindestbew = 2.1;
          gesetzt = zeilen = true;
        } else {
          // Only the rounded value counts, so 1.1 selects 1 and 2.1 selects 2; anything else sets
          // no minimum here.
          const long k = std::lround(d->mindestbew);
          gesetzt = zeilen = k == 1 || k == 2;
        }
        // Eurocode with national variant 0 and ÖNORM get no extra rows, yet rho_min is still set
        // below. Walls never ask for rows.
        if (zeilen && !(l.eurocode && m.nad_ec2 && m.nad_ec2->variant == 0) && !l.oen) {
          if (!Run_Mindestzeilen_Anhaengen(d, l.R, l.L)) {
            l.text(" Speicherfehler\n");
            d->mindestbew = 0.0;
          }
        }
        if (gesetzt) d->rho_min = 1.0;
      }
    } else if (d->modus == 0) {
      if (!Run_Unbewehrt_Regeln(d, l.text)) l.abgelehnt = true;
    }
    // Brings the limit to percent of the section. An absolute 40 cm² in 0.1 m² is 40e-4 / 0.1 ·
    // 100 = 4 %. Without a section area the limit is 0, which pulls rho_min down to 0 as well.
    const double grenze =
        d->maxbew_prozent ? d->maxbew : (d->Ac > 0 ? d->maxbew * 1e-4 / d->Ac * 100.0 : 0.0);
    d->rho_max = grenze < 100.0 ? grenze : 100.0;
    // The maximum wins over the minimum when the two conflict.
    if (grenze < d->rho_min) d->rho_min = grenze;
  } else if (d->modus == 1 && l.mod->unbewehrt) {
    if (!Run_Unbewehrt_Regeln(d, l.text)) l.abgelehnt = true;
  }
}

// Step 8: crack, fatigue and stress rules.
void Run_Riss_Ermuedung_Spannung(Run_Lauf& l) {
  Calc15_Daten* d = l.d;
  const Stbmat& m = l.m;
  const bool neu = l.neu;
  if (!neu) d->brand = d->dicht = d->brandtabelle = 0;
  if (d->riss) {
    if (l.oen && d->riss_verfahren == 4) d->riss_verfahren = 1;
    if (d->riss_verfahren == 0) {
      // Method 0 works with ds1, so it does not need a crack width.
      if (d->ds1 < 0.001) {
        l.text(" Rissnachweis: zul. Dehnung ?\n");
        l.abgelehnt = true;
      }
    } else {
      if (neu) {
        d->riss_klasse = -1;
        // New norms keep a width already in wk and fall back to the preset only when it is
        // missing. The class plays no part and is set to -1.
        if (d->wk < 0.001) d->wk = d->wk_vorgabe;
      } else if (d->riss_verfahren == 1 || d->riss_verfahren == 4) {
        const int k = d->riss_klasse;
        // Without a class the old norm has no width to derive, so the input is refused; the
        // message follows only if the preset is missing too.
        if (k < 0) {
          d->wk = d->wk_vorgabe;
          l.abgelehnt = true;
        } else {
          // The class overrides any given width: class 0 gives 0.4, 1 to 3 give 0.25, 4 gives 0.2
          // and higher ones 0.15. Writing the preset as well lets the test below pass.
          d->wk_vorgabe = d->wk = k == 0 ? 0.4 : k <= 3 ? 0.25 : k == 4 ? 0.2 : 0.15;
        }
      } else {
        d->wk = d->wk_vorgabe;
      }
      if (d->wk_vorgabe < 0.001) {
        l.text(" Rissnachweis: Rissbreite ?\n");
        l.abgelehnt = true;
      }
    }
  }
  if (d->ermuedung) {
    // The row count is tested only while the switch is 1; a transformed plate list has raised it
    // to 2.
    if (d->ermuedung == 1 && d->ermuedung_zeilen.anz_zeilen < 2) {
      l.text(" Schwingnachweis: Anzahl Lastfälle \xF2 2 !\n");
      l.abgelehnt = true;
    }
    if (!neu) {
      d->schwingbreite_ist = d->schwingbreite_alt;
      if (d->schwingbreite_ist < 0.001) {
        l.text(" Schwingnachweis: Schwingbreite ?\n");
        l.abgelehnt = true;
      }
      if (d->gamma_s_fat < 0.001) d->gamma_s_fat = 1.0;
      d->ermuedung_querkraft = 0;
    } else {
      // ermuedung_variante picks which of the two given stress ranges counts, here and again for
      // shear. A missing range is refused only if the steel is to be checked.
      d->schwingbreite_ist = d->ermuedung_variante ? d->schwingbreite2 : d->schwingbreite1;
      if (d->ermuedung_stahl && d->schwingbreite_ist < 0.001) {
        l.text(" Schwingnachweis: Schwingbreite ?\n");
        l.abgelehnt = true;
      }
      if (d->ermuedung_querkraft) {
        d->schwingbreite_q_ist = d->ermuedung_variante ? d->schwingbreite_q2 : d->schwingbreite_q1;
        if (d->ermuedung_stahl && d->schwingbreite_q_ist < 0.001) {
          l.text(" Ermüdungsnachweis: Schwingbreite für Querkraft ?\n");
          l.abgelehnt = true;
        }
      }
      // Variant 1 always works with 1.0, even over a given factor. Otherwise a missing factor
      // takes the one of the design.
      if (d->ermuedung_variante == 1) d->gamma_s_fat = 1.0;
      else if (d->gamma_s_fat < 0.001) d->gamma_s_fat = m.gamma_s;
      if (d->gamma_c_fat < 0.001) d->gamma_c_fat = m.gamma_c;
    }
  }
  if (d->spannung) {
    const double fck = m.beton && m.n_beton > 0 ? m.beton[0].fck : 0.0;
    // Recovers the characteristic strength from the design value, for example 434.8 · 1.15 = 500.
    const double fyk = m.bewehrung && m.n_bewehrung > 0 ? m.bewehrung[0].fyd * m.gamma_s : 0.0;
    if (!neu || !m.din_fb_102) d->spannung_kombi1 = d->spannung_kombi2 = 0;
    // Limit and factor are kept consistent, whichever was given. With fck = 30, a factor of 0.6
    // gives a limit of 18, and an absolute limit of 18 gives 0.6 back. A strength of 0 yields
    // factor 0 instead of a division by zero.
    if (d->grenze_beton_absolut == 1) d->k_beton = fck > 0 ? d->sigma_c_grenze / fck : 0.0;
    else d->sigma_c_grenze = fck * d->k_beton;
    if (d->grenze_stahl_absolut == 1) d->k_stahl = fyk > 0 ? d->sigma_s_grenze / fyk : 0.0;
    else d->sigma_s_grenze = fyk * d->k_stahl;
  }
}

// Step 9: water-tightness and fire tables.
void Run_Dicht_Brandtabelle(Run_Lauf& l) {
  Calc15_Daten* d = l.d;
  const Stbmat& m = l.m;
  const bool neu = l.neu, oen = l.oen;
  if (d->typ == kC15T || d->typ == kC15I || d->typ == kC15Kreis || d->typ == kC15Scheibe || !neu || oen)
    d->dicht_verfahren = 0;
  if (d->dicht_verfahren == 1) {
    if (d->dicht_variante == 1) {
      if (d->dicht_wert3 < 0.001) d->dicht_wert3 = 1.25;
      if (d->dicht_wert1 < 0.001) d->dicht_wert1 = 1.5;
      if (d->dicht_wert2 < 0.001) d->dicht_wert2 = 20.0;
    } else if (d->dicht_wert2 < 0.001) {
      d->dicht_wert2 = 30.0;
    }
  }
  if (d->brandtabelle && neu) {
    if (oen || m.ec2_bruecke || m.din_fb_102) d->brandtabelle_art = 0;
    if (d->brandtabelle_art == 3 && l.platte) d->brandtabelle_art = 1;
    const bool stuetze = d->brandtabelle_art == 3;
    if (d->brandtabelle_art == 1 || d->brandtabelle_art == 3) {
      if (d->brandtabelle_w2 < 0.001) d->brandtabelle_w2 = 0.7;
      // A code already present is kept; only 0 is replaced, by norm and section type.
      if (d->brandtabelle_code == 0) {
        const bool flaeche = d->typ == kC15Scheibe || d->typ == kC15Schale;
        if (m.ec2) {
          if (d->typ == kC15Platte) d->brandtabelle_code = 58;
          else if (flaeche) {
            d->brandtabelle_code = 541;
            if (d->brandtabelle_w1 < 0.001) d->brandtabelle_w1 = 0.7;
          } else d->brandtabelle_code = stuetze ? 57 : 521;
        } else {
          if (d->typ == kC15Platte) d->brandtabelle_code = 912;
          else if (flaeche) {
            d->brandtabelle_code = 35;
            if (d->brandtabelle_w1 < 0.001) d->brandtabelle_w1 = 1.0;
          } else d->brandtabelle_code = 31;
        }
      }
      // A brandtabelle_seite of 0 or more recalculates w3, while a negative one keeps a given
      // value. Code 57 takes 0.7; other codes take 1.0 when w1 is set, else 0.7. So code 541 with
      // its default w1 of 0.7 ends with w3 = 1.0.
      if (d->brandtabelle_code == 57 && d->brandtabelle_seite >= 0) {
        d->brandtabelle_w3 = 0.7;
      } else if (d->brandtabelle_seite >= 0 || d->brandtabelle_w3 < 0.001) {
        d->brandtabelle_w3 = d->brandtabelle_w1 >= 0.001 ? 1.0 : 0.7;
      }
    }
  }
}

// Step 10, glass-fibre bars: what they do not allow is switched off.
void Run_Gfk_Regeln(Run_Lauf& l) {
  Calc15_Daten* d = l.d;
  const Stbmat& m = l.m;
  const int L = l.L;
  bool gfk = false;
  // One glass-fibre entry is enough to apply the restrictions to the whole section.
  for (int i = 0; i < m.n_bewehrung && m.bewehrung; ++i) gfk |= m.bewehrung[i].art == kStahlGFK;
  if (!gfk) {
    if (l.oen) d->brand = 0;
    return;
  }
  if (l.oen) d->brand = 0;
  if (d->riss) {
    // Holds the given diameters within 8 to 32 mm, so a missing diameter becomes 8. The second
    // pair is touched only where four layers exist.
    auto halten = [](double& ds) { ds = ds < 8 ? 8 : ds > 32 ? 32 : ds; };
    halten(d->ds1);
    halten(d->ds2);
    if (L != 2) halten(d->ds3);
    if (L == 4) halten(d->ds4);
    if (d->riss_mindestbew < 2 && (d->riss_verfahren == 1 || d->riss_verfahren == 4)) {
      l.text(" Rissnachweis - ComBAR GFK: Bestimmung der Mindestbewehrung nach 7.3.2 nicht zulässig  ê  deaktiviert !\n");
      PrintMessage("%s", "Rissnachweis - ComBAR GFK: Bestimmung der Mindestbewehrung nach 7.3.2 nicht zulässig.\nWird deaktiviert !");
      // The value 2 also matters in Run_Ohne_Kombinationen, which then drops the crack check if it
      // has no combinations. This function therefore has to run first.
      d->riss_mindestbew = 2;
    }
    if (d->riss_begrenzung && d->riss_verfahren == 1) {
      l.text(" Rissnachweis - ComBAR GFK: Begrenzung der Rissbreite nach 7.3.3 nicht zulässig  ê  Wird geändert !\n");
      PrintMessage("%s", "Rissnachweis - ComBAR GFK: Begrenzung der Rissbreite nach 7.3.3 nicht zulässig.\nWird geändert !");
      d->riss_verfahren = 4;
    }
  }
  if (d->ermuedung) {
    l.text(" Ermüdungsnachweis - ComBAR GFK nicht zulässig  ê  deaktiviert !\n");
    PrintMessage("%s", "Ermüdungsnachweis - ComBAR GFK nicht zulässig.\nWird deaktiviert !");
    d->ermuedung = 0;
  }
  if (d->dicht) {
    l.text(" Dichtigkeitsnachweis - ComBAR GFK nicht zulässig  ê  deaktiviert !\n");
    PrintMessage("%s", "Dichtigkeitsnachweis - ComBAR GFK nicht zulässig.\nWird deaktiviert !");
    d->dicht = 0;
  }
  if (d->brand) {
    l.text(" Brandschutzsnachweis - ComBAR GFK nicht implementiert  ê  deaktiviert !\n");
    PrintMessage("%s", "Brandschutzsnachweis - ComBAR GFK nicht zulässig.\nWird deaktiviert !");
    d->brand = 0;
  }
}

// Step 10, the checks that need load combinations of their own: a switch
// of 1 (none given) turns them off.
void Run_Ohne_Kombinationen(Run_Lauf& l) {
  Calc15_Daten* d = l.d;
  // With riss_mindestbew other than 2 the crack check stays on even without combinations.
  if (d->riss == 1 && d->riss_mindestbew == 2) {
    l.text(" Rissnachweis - Lastkombination ?\n Wird deaktiviert !\n");
    d->riss = 0;
  }
  if (d->ermuedung == 1) {
    l.text(" Ermüdungsnachweis - Lastkombinationen ?\n Wird deaktiviert !\n");
    d->ermuedung = 0;
  }
  if (d->spannung == 1) {
    l.text(" Spannungsnachweis - Lastkombinationen ?\n Wird deaktiviert !\n");
    d->spannung = 0;
  }
  if (d->dicht == 1 && d->dicht_verfahren == 1) {
    l.text(" Dichtigkeitsnachweis - Lastkombinationen ?\n Wird deaktiviert !\n");
    d->dicht = 0;
  }
}

// Step 10, the fire design: section kind, density, temperatures or the
// method's values, the fire sides.
void Run_Brandbemessung(Run_Lauf& l) {
  Calc15_Daten* d = l.d;
  Stbmat& m = l.m;
  if (!d->brand) return;
  m.reserve2 = 0;
  if (d->typ != kC15Rechteck && d->typ != kC15T && d->typ != kC15Kreis) {
    l.text(" Brandschutzbemessung - Querschnittstyp ?\n Bemessung wird nicht durchgeführt !\n");
    // An unsupported section only drops the fire design and the rest of the run continues, unlike
    // missing fire sides below, which refuse the input.
    d->brand = 0;
    return;
  }
  const double rho = m.beton && m.n_beton > 0 ? m.beton[0].rho : 0.0;
  if (d->brand_rohdichte < rho) d->brand_rohdichte = rho;
  // A negative method means the temperatures are given and are raised to at least 20. They are
  // compared as float, so a value short of 20 only by rounding noise is left alone. Other methods
  // calculate the temperatures and get bounds for their parameters instead.
  if (d->brand_verfahren < 0) {
    for (double* t : {&d->brand_temp_querschnitt, &d->brand_temp_stab1, &d->brand_temp_stab2,
                      &d->brand_temp3, &d->brand_temp4})
      if (static_cast<float>(*t) < 20.0f) *t = 20.0;
    if (d->brand_zone1 < 0) d->brand_zone1 = 0;
    if (d->brand_zone2 < 0) d->brand_zone2 = 0;
  } else {
    if (d->brand_zeit < 0) d->brand_zeit = 0;
    d->brand_anteil = d->brand_anteil < 0 ? 0 : d->brand_anteil > 1 ? 1 : d->brand_anteil;
    if (d->brand_wert2 < 0) d->brand_wert2 = 0;
    if (d->brand_verfahren == 1) {
      if (d->brand_dauer < 0.001) d->brand_dauer = 500.0;
    } else {
      if (d->brand_schichten < 3) d->brand_schichten = 3;
      if (d->brand_verfahren == 2) d->brand_flag = 1;
    }
  }
  // Sides are bits. A circle has no separate sides, so any bit becomes all four; on a T section
  // bit 8 brings bits 1 and 2 with it, turning 8 into 11.
  if (d->typ == kC15Kreis && d->brand_seiten) d->brand_seiten = 15;
  if (d->typ == kC15T && (d->brand_seiten & 8)) d->brand_seiten |= 3;
  if (!d->brand_seiten) {
    l.text(" Brandschutzbemessung - Brandseite ?\n Temperaturprofil kann nicht ermittelt werden !\n");
    d->brand = 0;
    l.abgelehnt = true;
  }
}

// Step 11: shear rules under the new norms.
void Run_Schubregeln(Run_Lauf& l) {
  Calc15_Daten* d = l.d;
  const Stbmat& m = l.m;
  const bool oen = l.oen;
  if (d->schub) {
    if (oen) {
      d->schub_real1 = d->schub_real2 = d->schub_real4 = d->schub_real5 = 0.0;
      // Under ÖNORM the shear design needs stress rows even when no stress check was asked for, so
      // one set of R rows is provided.
      if (d->spannung_zeilen.anz_zeilen < 1) {
        if (Calc15_Alloc_Zeilen(&d->spannung_zeilen.zeilen, l.R) == -1) {
          d->spannung_zeilen.anz_zeilen = l.R;
        } else {
          l.text(" Schubnachweis - Speicherfehler\n Wird deaktiviert !\n");
          d->schub = 0;
        }
      }
      d->schub_faktor = 1.1;
    } else if (d->schub_faktor < 0.001) {
      d->schub_faktor = 1.0;
    }
  }
  // Tested again because the allocation above may have switched shear off.
  if (!d->schub) return;
  // Unifies the stirrup kind before the section rules below, which may change it again: kind 14
  // becomes 6, and in a beam 6 then becomes 3.
  if (d->schub_art == 14) d->schub_art = 6;
  else if (d->schub_art > 14) d->schub_art = 13;
  const bool plattenartig = d->typ == kC15Platte || d->typ == kC15Schale ||
                            (d->typ == kC15Rechteck && d->schub_platte > 0);
  if (plattenartig) {
    if (!oen && (d->schub_art == 11 || d->schub_art == 12)) d->schub_art = 13;
  } else {
    if (d->schub_art == 6) d->schub_art = 3;
    else if (d->schub_art == 13 && m.bewehrung && m.n_bewehrung > 0 &&
             m.bewehrung[0].art == kStahlGittertraeger)
      d->schub_art = 3;
    else if (!oen && (d->schub_art == 11 || d->schub_art == 12)) d->schub_art = 13;
  }
  // schub_winkel_modus is the switch of the construction joint, which the shear design reads as
  // such. Circles have no joint check.
  if (d->typ == kC15Kreis || (m.din_fb_102 && Get_Norm_Edition_Flag() == 1)) {
    d->schub_winkel_modus = 0;
  } else if (d->schub_winkel_modus) {
    if (!d->schub_steg) {
      if (oen && d->schub_variante > 2) d->schub_variante = 2;
      // Kind 6 fixes the joint as not dynamic, with the full share of 1.0 and no normal force.
      if (d->schub_art == 6) {
        d->schub_art2 = 0;
        d->schub_w1 = 1.0;
        d->schub_w2 = 0.0;
      }
    } else {
      d->schub_stegbreite = d->b;
      d->schub_fall = 1;
      // In a T section whose web is wider than its flange the joint is only as wide as b_o. Case 2
      // also makes the shear design use b_o as web width and keeps the joint's reinforcement out
      // of the governing stirrups.
      if (d->typ == kC15T && d->b > d->b_o + 0.01) {
        d->schub_fall = 2;
        d->schub_stegbreite = d->b_o;
      }
      d->schub_variante = 2;
      d->schub_art2 = 0;
      d->schub_w1 = 1.0;
      d->schub_w2 = 0.0;
      // The joint of a web takes over the strut angle given for the shear design.
      d->schub_w3 = d->schub_wert;
    }
  }
  if (d->schub_winkel < 0.001) d->schub_winkel = 90.0;
  const float w = static_cast<float>(d->dehnung_w1);
  if (d->typ != kC15Kreis || w < 10.0f || w > 100.0f) d->dehnung_w1 = 100.0;
  if (l.mod->unbewehrt) d->schub_flag = 0;
}

// Step 10: design start (mode 0 only), with the rules of step 11.
void Run_Bemessungsstart(Run_Lauf& l) {
  Calc15_Daten* d = l.d;
  if (d->modus != 0) return;
  // A design starts from 1 cm² in each layer; the next step sets layers without an axis distance
  // back to zero.
  d->as_lage1 = d->as_lage2 = 1e-4;
  if (l.L == 4) d->as_lage3 = d->as_lage4 = 1e-4;
  if (l.platte) d->schub_anteil = d->schub_anteil < 0 ? 0 : d->schub_anteil > 1 ? 1 : d->schub_anteil;
  else d->schub_anteil = 0.0;
  // The glass-fibre rules come first, since they change switches that the combination rules then
  // test.
  if (l.neu) {
    Run_Gfk_Regeln(l);
    Run_Ohne_Kombinationen(l);
    Run_Brandbemessung(l);
    Run_Schubregeln(l);
  } else if (d->schub) {
    d->schub_flag = 0;
    if (d->schub_art >= 3 && d->schub_art != 13) d->schub_art = 2;
  }
}

// Step 12: the given reinforcement per layer and the stirrups.
void Run_Bewehrungseingabe(Run_Lauf& l) {
  Calc15_Daten* d = l.d;
  Calc15_Modul* mod = l.mod;
  if (!l.neu && l.gebrauch) d->bemessung_alt = 1;
  // Order of the layers throughout: bottom, top, then bottom and top of the second direction.
  const double eingabe[4] = {d->as_u, d->as_o, d->as_u2, d->as_o2};
  const int index[4] = {d->ds_index_u, d->ds_index_o, d->ds_index_u2, d->ds_index_o2};
  for (int i = 0; i < 4; ++i) {
    // All three kinds of input end in cm². As percent, 1 in a section of 0.1 m² gives 10 cm². With
    // kind 2 the factors 0.01 and 100 cancel, so 5 at index 5 (12 mm) gives 5.65 cm². Otherwise
    // the value is taken as it stands.
    if (d->as_eingabe == 1) mod->as_vorgabe[i] = eingabe[i] * d->Ac * 100.0;
    else if (d->as_eingabe == 2) mod->as_vorgabe[i] = eingabe[i] * 0.01 * Run_Stabflaeche_cm2(index[i]) * 100.0;
    else mod->as_vorgabe[i] = eingabe[i];
  }
  if (d->asw_eingabe == 1) {
    // asw is the spacing in cm here, and two legs are counted: 8 mm bars at 15 cm give 2 · 0.503 ·
    // 100 / 15 = 6.7 cm² per m. No spacing means no stirrups, which also avoids dividing by zero.
    d->asw_ist = d->asw < 0.001 ? 0.0 : 2.0 * Run_Stabflaeche_cm2(d->ds_index_bue) * 100.0 / d->asw;
  } else {
    d->asw_ist = d->asw;
  }
  if (d->modus != 0) {
    d->as_lage1 = mod->as_vorgabe[0] * 1e-4;
    d->as_lage2 = mod->as_vorgabe[1] * 1e-4;
    if (l.L == 4) {
      d->as_lage3 = mod->as_vorgabe[2] * 1e-4;
      d->as_lage4 = mod->as_vorgabe[3] * 1e-4;
    }
    if (l.platte) {
      // A plate with nothing in the first direction borrows the area of the same face from the
      // second.
      if (d->as_lage1 < kRunFltEps) d->as_lage1 = d->as_lage3;
      if (d->as_lage2 < kRunFltEps) d->as_lage2 = d->as_lage4;
    }
  }
  // A layer exists only with an axis distance. This comes last so that it also clears start values
  // and borrowed areas.
  if (d->d_u < 0.001) d->as_lage1 = 0.0;
  if (d->d_o < 0.001) d->as_lage2 = 0.0;
  if (d->d_u2 < 0.001) d->as_lage3 = 0.0;
  if (d->d_o2 < 0.001) d->as_lage4 = 0.0;
}

// Step 13: a design needs reinforcement layers; mode 3 takes its strain
// plane from the two given strains.
void Run_Start(Run_Lauf& l) {
  Calc15_Daten* d = l.d;
  const bool platte = l.platte;
  // In a design both layers can only be zero here if neither d_u nor d_o was given, so there is
  // nothing to place reinforcement in.
  if (d->modus == 0 && (platte || d->as_lage1 < kRunFltEps) && d->as_lage1 < kRunFltEps &&
      d->as_lage2 < kRunFltEps) {
    l.text(" Bemessung: Eingabeparameter überprüfen !\n");
    l.abbruch = true;
  }
  if (l.abbruch || d->modus != 3) return;
  double a, c, H = d->h;
  // Depths are measured from the top edge. A plate uses the mean axis distance of its two
  // directions, and a circle its diameter, as h is the radius.
  if (platte) {
    a = (d->d_o + d->d_o2) / 2.0, c = (d->d_u + d->d_u2) / 2.0;
  } else if (d->typ == kC15Kreis) {
    a = c = d->d_u;
    H = 2.0 * d->h;
  } else {
    a = d->d_o, c = d->d_u;
  }
  const double z1 = d->eps1_am_rand == 1 ? 0.0 : a;
  const double z2 = d->eps2_am_rand == 1 ? H : H - c;
  // A straight line through the two given strains, extended to the edges. With H = 50, a = c = 5,
  // -2 at the top edge and 10 at the lower layer (z2 = 45), the lower edge gets -2 + 12 · 50 / 45
  // = 11.33. Coinciding points would divide by zero, so the first strain then applies everywhere.
  auto eps = [&](double z) {
    if (z2 == z1) return d->eps_vorgabe1;
    return d->eps_vorgabe1 + (d->eps_vorgabe2 - d->eps_vorgabe1) * (z - z1) / (z2 - z1);
  };
  d->eps_rand_oben = eps(0.0);
  d->eps_bew_oben = eps(a);
  d->eps_bew_unten = eps(H - c);
  d->eps_rand_unten = eps(H);
  // The smaller edge strain goes to w2 and the strain of the layer near the other edge to w3; the
  // sign of w1 tells which way the section is bent. Equal strains take the second branch.
  if (d->eps_rand_oben > d->eps_rand_unten) {
    d->dehnung_w2 = d->eps_rand_unten;
    d->dehnung_w1 = -90.0;
    d->dehnung_w3 = d->eps_bew_oben;
  } else {
    d->dehnung_w2 = d->eps_rand_oben;
    d->dehnung_w1 = 90.0;
    d->dehnung_w3 = d->eps_bew_unten;
  }
}

// Step 13: the section analysis record and the main computation, its
// result mapped to protocol lines: 0 ran, 1 failed, -1 the user aborted.
int Run_Berechnen(Run_Lauf& l) {
  Calc15_Daten* d = l.d;
  auto* analyse = static_cast<Schichtenquerschnitt*>(
      Mem_Calloc(kRunQuelle, __LINE__, "null", 1, sizeof(Schichtenquerschnitt)));
  int gebaut = 0;
  if (analyse) {
    Init_Schichtenquerschnitt(analyse);
    // A plate is analysed as a rectangular strip, whatever its kind.
    const int typ = l.platte ? kC15Rechteck : d->typ;
    gebaut = Set_Schichtenquerschnitt_Aus_Nachweis(analyse, typ, d->h, d->b, d->hf_o, d->b_o, d->hf_u,
                                                   d->b_u, d->d_o, d->d_u, d->h / 2.0, &l.m);
  }
  // Reached for a failed allocation as well as for a section that cannot be built.
  if (!gebaut) {
    Mem_Free(kRunQuelle, __LINE__, "null", analyse);
    l.text(" Fehler beim Querschnitterstellen !\n");
    l.text(" !!! Programmabbruch !!!\n");
    return 1;
  }
  // The computation receives the address of the pointer, so the pointer must be read again
  // afterwards; whatever it then holds is freed.
  const int e = Calc15_Hauptberechnung(d, 0, &analyse, l.R, l.L);
  Mem_Free(kRunQuelle, __LINE__, "null", analyse);
  static const char* const kFehler[] = {
      nullptr,
      " Allgemeiner Fehler !\n",
      " Fehler beim Querschnitterstellen !\n",
      " Fehler beim Sicherheitsnachweis !\n",
      " Fehler beim Dehnungszustand !\n",
      " Fehler bei der Berechnung der Spannungsresultierenden !\n",
      " Fehler bei der Bemessung !\n",
  };
  // The code is the index into the texts, with slot 0 left empty. Codes other than 1 to 6 and 10
  // count as a completed run.
  if (e >= 1 && e <= 6) {
    l.text(kFehler[e]);
    l.text(" !!! Programmabbruch !!!\n");
    return 1;
  }
  if (e == 10) {
    l.text(" Programmabbruch durch den Anwender !\n");
    return -1;
  }
  return 0;
}

}  // namespace

// Returns 0 after a completed run, 1 when the input was refused or a step failed, and -1 when the
// user aborted. A null protocol is allowed.
int Calc15_Run_Nachweis(Calc15_Daten* d, FILE* protokoll) {
  Run_Lauf l{d, Run_Protokoll{protokoll}, Get_Calc15_Modul(), d->stbmat};
  // Step 1: counts.
  l.platte = Run_Ist_Platte(d->typ);
  l.R = d->typ == kC15Platte ? 4 : d->typ == kC15Scheibe ? 2 : d->typ == kC15Schale ? 8 : 1;
  l.L = l.platte ? 4 : 2;
  l.neu = l.m.neue_norm != 0;
  l.oen = l.m.oenorm != 0;
  l.eurocode = l.m.ec2 || l.m.ec2_bruecke;
  l.gebrauch = d->modus == 0 || d->modus == 4;
  Run_Leeren(l);
  Run_Gebrauch_Schalter(l);
  Run_Materialwerte(l);
  Run_Modus_Regeln(l);
  // Transforms the plate rows before step 7 appends its empty rows, which must not pass through
  // the transformation.
  Run_Platten_Transformation(l);
  if (!l.abbruch) {
    Run_Mindest_Maximal(l);
    if (l.gebrauch) {
      Run_Riss_Ermuedung_Spannung(l);
      Run_Dicht_Brandtabelle(l);
    }
    Run_Bemessungsstart(l);
    Run_Bewehrungseingabe(l);
    Run_Start(l);
  }
  // Decided only now, so that one run reports as many input problems as possible. The trimming
  // takes back rows that step 7 appended.
  if (l.abbruch || l.abgelehnt) {
    Run_Zeilen_Kuerzen(d);
    return 1;
  }
  return Run_Berechnen(l);
}
