// Entry of the biaxial engine: the input check with its defaults and
// switches, the general cross-section of the record, the main computation
// and its status mapped to protocol lines.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "itools/compfile.h"
#include "itools/ombu.h"
#include "material/kriechen.h"
#include "material/stbcalc.h"
#include "material/stbnamen.h"
#include "nad/nadec2.h"
#include "platform/vukmsg.h"
#include "stbnch/calc_21.h"
#include "stbnch/stblinien.h"
#include "tarvextr/section/xsolmek_zustand.h"

namespace {

// Turns an input record into a finished biaxial design. The check normalises the record in place,
// then a section is taken from the record or generated, the main computation runs on it, and its
// status becomes a protocol line and a return code. The check's steps share one working struct and
// depend on their order: the group bounds fix the reinforcement entries, the material values and
// gross area feed the ratios, and the fixed areas decide which groups stay open for design. A
// failing step normally sets a flag and lets the rest run, so one pass reports several errors.
constexpr const char* kCalc21RunQuelle = "calc_21_run.cpp";

// With a null file the lines are dropped, so the check also runs without a protocol.
struct Calc21Run_Protokoll {
  FILE* f;
  void operator()(const char* text) const {
    if (f) std::fputs(text, f);
  }
};

// Tests the values at 1-3, 5-7 and 9-11 only. A case with nothing but w[0], w[4] or w[8] set still
// counts as empty.
bool Calc21Run_Leer(const Calc21_Lastfall& lf) {
  for (int i : {1, 2, 3, 5, 6, 7, 9, 10, 11})
    if (lf.w[i] != 0.0) return false;
  return true;
}

// Exposed perimeter of the standard shapes [cm]; polygons from the concrete
// area in use [cm²] (a notional size of 150 mm).
double Calc21Run_Umfang(const Calc21_Daten* d, double flaeche) {
  switch (d->form) {
    case kC21Rechteck:
      return 2.0 * (d->bw + d->h);
    case kC21T:
      return 2.0 * (d->h + d->b_o);
    case kC21I:
      return 2.0 * (d->h + d->b_o + d->b_u - d->bw);
    default:
      return 0.13333 * flaeche;
  }
}

// Needs a_brutto from the material step. An area or perimeter given in the record wins over the
// derived one once it reaches 0.001. Rectangle 30 x 50 cm: area 1500 cm², perimeter 160 cm, h0 =
// 2·1500/160·10 = 187.5 mm.
void Calc21Run_Kriechen(const Calc21_Daten* d, Stbmat_Beton* b, int norm) {
  constexpr double kEnde = 25550.0;  // days
  b->rh = std::clamp(b->rh, 40.0, 100.0);
  const double flaeche = b->flaeche >= 0.001 ? b->flaeche : d->a_brutto * 1e4;
  const double umfang = b->umfang >= 0.001 ? b->umfang : Calc21Run_Umfang(d, flaeche);
  const double h0 = umfang > 0.0 ? 2.0 * flaeche / umfang * 10.0 : 0.0;  // [mm]
  b->t0 = std::min(b->t0, kEnde);
  // The two calculations below are not handed the standard, so it is selected before them.
  Set_Stbmat_Norm(norm);
  if (b->kriechen)
    b->phi = Calc_Kriechzahl(b->rh, b->zementklasse, h0, b->t0, kEnde, b->fcm) * b->kriech_faktor;
  if (b->schwinden) b->eps_cs = Calc_Schwinddehnung(b->rh, b->zementklasse, h0, 0.0, kEnde, b->fcm, b->fck);
}

// Plain-concrete values; false refuses (old standard, polygon).
bool Calc21Run_Unbewehrt(Calc21_Daten* d, const Calc21Run_Protokoll& text) {
  Stbmat& m = d->mat;
  if (!m.neue_norm || m.oenorm) {
    text(" alte Norm: unbewehrter Beton nicht möglich !\n");
    return false;
  }
  if (d->form == kC21Polygon) {
    text(" polygonaler Querschnitt: unbewehrte Ausführung nicht verfügbar !\n");
    return false;
  }
  // A given alpha (alpha_vorgabe) is kept; otherwise the annex value for plain concrete replaces
  // alpha_cc.
  if ((m.ec2 || m.ec2_bruecke) && m.nad_ec2) {
    if (m.beton[0].alpha_vorgabe < 0.001) m.beton[0].alpha_cc = m.nad_ec2->alpha_cc_pl;
  } else if (m.situation != 2) {
    // Given factors (situation 2) are plain concrete's already.
    m.gamma_c = Calc_Gamma_c_Hochfest(m.situation, m.beton[0].fck, m.gamma_c);
  }
  // The material step computed its values before alpha_cc or gamma_c changed here, so they are
  // calculated again.
  Calc_Stbmat_Werte(&m, 0);
  return true;
}

// Group bounds; false without reinforcement groups.
bool Calc21Run_Grenzen(Calc21_Daten* d) {
  // Groups are numbered through: concrete, further concrete, bars, lines, rest. Each bound is the
  // first index of its range and the end of the one before, so g_rest - g_stab is the number of
  // reinforcement groups.
  d->g_beton = 0;
  d->g_beton2 = 1;
  // For a polygon the dimension fields hold group counts, not centimetres. With h 1, hf_o 3, hf_u
  // 1 and bw 0 the bounds are g_stab 2, g_linie 5, g_rest 6 and g_ende 6, which makes four
  // reinforcement groups.
  if (d->form == kC21Polygon) {
    const int n_beton2 = static_cast<int>(std::lround(d->h));
    const int n_stab = static_cast<int>(std::lround(d->hf_o));
    const int n_linie = static_cast<int>(std::lround(d->hf_u));
    const int n_rest = static_cast<int>(std::lround(d->bw));
    d->g_stab = 1 + std::max(n_beton2, 0);
    d->g_linie = d->g_stab + std::max(n_stab, 0);
    d->g_rest = d->g_linie + std::max(n_linie, 0);
    d->g_ende = d->g_rest + std::max(n_rest, 0);
    return d->g_rest > d->g_stab;
  }
  d->g_stab = 1;
  int n = 4;
  // The line layout has no bar groups: g_stab equals g_linie, and indices 1 to 4 are the lines.
  if (d->form == kC21Rechteck && d->layout == kC21Linien) {
    n = 0;
    d->g_linie = 1;
    d->g_rest = d->g_ende = 5;
    return true;
  }
  // The highest layer number sets the group count, so a skipped layer still takes up a group. Ten
  // bars in layers 1 to 5 give n = 5 and g_rest = 6.
  if (d->form == kC21Rechteck && d->layout == kC21Einzelstaebe) {
    n = 0;
    for (int i = 0; i < std::min<int>(d->n_einzelstaebe, kC21Gruppen); ++i)
      n = std::max<int>(n, d->einzelstaebe[i].lage);
    n = std::min(n, kC21Gruppen);
  }
  d->g_linie = d->g_rest = d->g_ende = 1 + n;
  return n > 0;
}

// One check of the input: the record, its material and what the steps hand
// on (the norm switches, the groups' fixed areas, whether anything failed).
struct Calc21Run_Pruefung {
  Calc21_Daten* d;
  Calc21Run_Protokoll text;
  Calc21_Modul* mod;
  // Once set it stays set; the steps after it still run.
  bool fehler = false;
  // Copied from the material in the material step; the later steps rely on them.
  bool neu = false, oen = false, eurocode = false;
  int n_gr = 0;
  // bemessung is art 0, gebrauch art 0 or 4. lagen is set only in the areas step, so the crack
  // check and the bar count have to follow it.
  bool bemessung = false, gebrauch = false, lagen = false;
  // In cm²; for art 0 and 4 a zero means that the group's area is not fixed.
  double fest[kC21Gruppen] = {};
};

// The end of the check: a failed input loses its empty trailing load cases.
int Calc21Run_Ende(Calc21_Daten* d, bool fehler) {
  // Only the counter shrinks; the arrays keep their size. The combinations appended for the
  // minimum reinforcement go too if they hold nothing but w[0], because the emptiness test ignores
  // it.
  if (fehler) {
    while (d->n_lastfaelle > 0 && d->lastfaelle && Calc21Run_Leer(d->lastfaelle[d->n_lastfaelle - 1]))
      --d->n_lastfaelle;
    return 1;
  }
  return 0;
}

// 1. Results.
void Calc21Run_Ergebnisse_Leeren(Calc21_Daten* d) {
  std::memset(d->ergebnis, 0, sizeof d->ergebnis);
  std::memset(d->gruppen_ergebnis, 0, sizeof d->gruppen_ergebnis);
  std::memset(d->gruppen_ergebnis2, 0, sizeof d->gruppen_ergebnis2);
  // Zero would read as the first index, so the two index slots get -1 after the clearing.
  for (double* b : d->gruppen_ergebnis2) b[kC21G2RissIndex] = b[kC21G2SpannungIndex] = -1.0;
  if (d->ergebnisse)
    for (int i = 0; i < d->n_lastfaelle; ++i) Calc21_Init_Ergebnis(&d->ergebnisse[i]);
  Calc21_Free_Ergebnisfelder(d);
}

// 2.–4. Materials and groups: one reinforcement entry per group; false when
// the material cannot be assigned.
bool Calc21Run_Material(Calc21Run_Pruefung& c) {
  Calc21_Daten* d = c.d;
  Stbmat& m = d->mat;
  // The later steps read the first concrete and the first reinforcement entry without asking
  // again.
  if (m.n_bewehrung < 1 || !m.bewehrung || m.n_beton < 1 || !m.beton) return false;
  c.neu = m.neue_norm != 0;
  c.oen = m.oenorm != 0;
  c.eurocode = m.ec2 || m.ec2_bruecke;
  // Has to come before the group bounds, which are derived from the layout.
  if (!c.neu && d->layout > kC21EckenGetrennt) d->layout = kC21EckenGetrennt;
  if (!Calc21Run_Grenzen(d)) return false;
  if (d->form != kC21Polygon && d->layout == kC21Ecken) d->d_l = d->d_r;
  const int n_bew = d->g_rest - d->g_stab;
  // Either way each group ends up with a copy of entry 0, and values given in further entries are
  // overwritten. Later code can therefore read entry 0 for the steel of all groups.
  if (m.n_bewehrung == n_bew) {
    for (int i = 1; i < n_bew; ++i) m.bewehrung[i] = m.bewehrung[0];
  } else {
    auto* neu_feld = static_cast<Stbmat_Bewehrung*>(
        Mem_Calloc(kCalc21RunQuelle, __LINE__, "null", static_cast<size_t>(n_bew), sizeof(Stbmat_Bewehrung)));
    if (!neu_feld) {
      // Pointer and count are cleared together, so a repeated check stops at the guard at the top
      // instead of reading freed memory.
      Mem_Free(kCalc21RunQuelle, __LINE__, "null", m.bewehrung);
      m.bewehrung = nullptr;
      m.n_bewehrung = 0;
      return false;
    }
    // Entry 0 lives in the old array, so the copy comes before the release.
    for (int i = 0; i < n_bew; ++i) neu_feld[i] = m.bewehrung[0];
    Mem_Free(kCalc21RunQuelle, __LINE__, "null", m.bewehrung);
    m.bewehrung = neu_feld;
    m.n_bewehrung = n_bew;
  }
  return true;
}

// 5.–6. Serviceability switches.
void Calc21Run_Gebrauch_Schalter(Calc21Run_Pruefung& c) {
  Calc21_Daten* d = c.d;
  if (d->art == 4 && !d->riss && !d->ermuedung && !d->spannung) {
    c.text(" Kein Nachweis im Gebrauchszustand definiert !\n");
    c.fehler = true;
  }
  // These cases are only reported and switched off; they do not fail the check.
  if (d->art == 0 || d->art == 4) {
    if (c.oen) {
      if (d->ermuedung) {
        c.text(" Önorm B 4700: Ermüdungsnachweis nicht implentiert !\n");
        d->ermuedung = 0;
      }
      if (d->spannung) {
        c.text(" Önorm B 4700: Spannungsnachweis nicht erforderlich !\n");
        d->spannung = 0;
      }
    } else if (!c.neu && d->spannung) {
      c.text(" DIN 1045: Spannungsnachweis nicht erforderlich !\n");
      d->spannung = 0;
    }
  }
}

// 7.–8. Material values, gross area, creep and shrinkage.
void Calc21Run_Materialwerte(Calc21Run_Pruefung& c) {
  Calc21_Daten* d = c.d;
  Stbmat& m = d->mat;
  // If both switches are set, ec2 wins over ec2_bruecke. The same code goes to the safety factors
  // and to creep.
  const int norm = m.ec2 ? 4 : m.ec2_bruecke ? 21 : 1;
  if (c.neu) {
    // Given factors (situation 2) already hold the high-strength division.
    if (m.situation != 2)
      Get_Teilsicherheitsbeiwerte(norm, m.beton[0].fck, m.situation, &m.gamma_c, &m.gamma_s, m.nad_ec2);
    m.xd_grenze = d->mat_wert;
    Calc_Stbmat_Werte(&m, 0);
  }
  // From cm² to m². A T with h 50, hf_o 15, bw 30 and b_o 100 gives (35·30 + 15·100)·1e-4 = 0.255
  // m². A polygon gets 1 m² as its reference, so its ratios relate to that.
  if (d->form == kC21Rechteck) d->a_brutto = d->bw * d->h * 1e-4;
  else if (d->form == kC21T) d->a_brutto = ((d->h - d->hf_o) * d->bw + d->hf_o * d->b_o) * 1e-4;
  else if (d->form == kC21I)
    d->a_brutto = ((d->h - d->hf_o - d->hf_u) * d->bw + d->hf_o * d->b_o + d->hf_u * d->b_u) * 1e-4;
  else d->a_brutto = 1.0;
  if (m.beton[0].kriechen || m.beton[0].schwinden) Calc21Run_Kriechen(d, &m.beton[0], norm);
}

// 9. The shear design's copy of the dimensions.
void Calc21Run_Schubmasse(Calc21_Daten* d) {
  // A polygon's h and bw are group counts and must not reach the shear design. The copy runs after
  // the material step, which may have set d_l to d_r.
  if (d->form != kC21Polygon) {
    d->schub_b = d->bw, d->schub_h = d->h;
    d->schub_d[0] = d->d_o, d->schub_d[1] = d->d_u, d->schub_d[2] = d->d_r, d->schub_d[3] = d->d_l;
  }
}

// 10.–12. Groups: active ranks, plain concrete, fixed reinforcement.
void Calc21Run_Gruppen(Calc21Run_Pruefung& c) {
  Calc21_Daten* d = c.d;
  const int n_gr = c.n_gr = std::clamp<int>(d->n_gruppen, 0, kC21Gruppen);
  const bool bemessung = c.bemessung = d->art == 0;
  const bool gebrauch = c.gebrauch = d->art == 0 || d->art == 4;
  for (int k = 0; k < n_gr; ++k) {
    Calc21_Gruppe& g = d->gruppen[k];
    // The working rank can be set to 0 by later steps while the entered rank stays untouched.
    g.rang_aktiv = g.rang;
    if (gebrauch) g.as_min = std::min(g.as_min, g.as_max);
    if (bemessung && g.rang > n_gr) g.rang_aktiv = 0;
  }
  if (bemessung) {
    // A design counts as plain concrete unless some group has a rank or a minimum area and some
    // group allows a maximum area. The two need not be the same group.
    bool rang = false, max = false;
    for (int k = 0; k < n_gr; ++k) {
      rang |= d->gruppen[k].rang > 0 || d->gruppen[k].as_min >= 0.001;
      max |= d->gruppen[k].as_max > 0.001;
    }
    c.mod->unbewehrt = !(rang && max);
  } else if (d->art == 1) {
    bool da = false;
    for (int k = 0; k < n_gr; ++k) da |= d->gruppen[k].as_min > 0.001;
    c.mod->unbewehrt = !da;
  }
  for (int k = 0; k < n_gr; ++k) {
    Calc21_Gruppe& g = d->gruppen[k];
    // Bounds that meet fix the area: minimum 5 and maximum 5 cm² give 5, while 4 and 60 give 0 and
    // leave the group open. For the other values of art the minimum is the area itself.
    if (gebrauch) c.fest[k] = g.as_max <= g.as_min + 0.001 ? g.as_min : 0.0;
    else c.fest[k] = g.as_min;
    g.as_stab = 1.0;
    if (d->form == kC21Polygon && bemessung && g.as_stab_start >= 0.0) g.as_stab = g.as_stab_start;
    if (!gebrauch) g.as_querschnitt = c.fest[k] * 1e-4;
  }
}

// The four combinations of the minimum reinforcement from the cracking
// moments, appended to the load cases.
void Calc21Run_Mindest_Lastfaelle(Calc21Run_Pruefung& c) {
  Calc21_Daten* d = c.d;
  const int n = d->n_lastfaelle;
  Calc21_Lastfall* lf = nullptr;
  Calc21_Ergebnis* er = nullptr;
  // The allocators return -1 on success. The record is touched only when both arrays exist, so
  // cases and results keep the same length.
  if (Calc21_Alloc_Lastfaelle(&lf, n + 4) == -1 && Calc21_Alloc_Ergebnisse(&er, n + 4) == -1) {
    if (d->lastfaelle && n > 0) std::memcpy(lf, d->lastfaelle, sizeof(Calc21_Lastfall) * n);
    if (d->ergebnisse && n > 0) std::memcpy(er, d->ergebnisse, sizeof(Calc21_Ergebnis) * n);
    for (int i = n; i < n + 4; ++i) lf[i].w[0] = 1.0;
    Calc21_Free_Lastfaelle(&d->lastfaelle);
    Calc21_Free_Ergebnisse(&d->ergebnisse);
    d->lastfaelle = lf, d->ergebnisse = er;
    d->n_lastfaelle = n + 4;
  } else {
    // Running out of memory is reported but does not fail the check; the record keeps its own
    // cases.
    Calc21_Free_Lastfaelle(&lf);
    Calc21_Free_Ergebnisse(&er);
    c.text(" Speicherfehler\n");
    d->min_wert = 0.0;
  }
}

// 13.–17. Plain concrete, ratios, distribution, minimum reinforcement.
void Calc21Run_Quoten(Calc21Run_Pruefung& c) {
  Calc21_Daten* d = c.d;
  Stbmat& m = d->mat;
  if (d->art == 1 && c.mod->unbewehrt && !Calc21Run_Unbewehrt(d, c.text)) c.fehler = true;
  // A ratio in percent. 60 cm² on 0.15 m² gives 60·1e-4/0.15·100 = 4 %.
  d->max_quote = d->max_als_quote ? d->max_wert : d->max_wert * 1e-4 / d->a_brutto * 100.0;
  d->max_quote = std::min(d->max_quote, 100.0);
  if (!c.bemessung) return;
  if (d->form == kC21Rechteck) {
    if (d->verteilung > 3) d->verteilung = 1;
  } else if (d->form == kC21T || d->form == kC21I) {
    if (d->verteilung > 1) d->verteilung = 1;
  } else if (d->form == kC21Polygon) {
    d->verteilung = -1;
  } else {
    d->verteilung = 0;
  }
  // Only the old standard reads min_wert as an area or ratio. Otherwise it is an option number: up
  // to 0.1 there is no minimum, and 1 or 2 may append the four combinations, though not for ÖNORM
  // or for a Eurocode without a national annex variant.
  if (!c.mod->unbewehrt) {
    if (!c.neu) {
      d->min_quote = d->min_als_quote ? d->min_wert : d->min_wert * 1e-4 / d->a_brutto * 100.0;
    } else if (d->min_wert <= 0.1) {
      d->min_quote = 0.0;
    } else {
      d->min_quote = 1.0;
      const long option = std::lround(d->min_wert);
      const bool ohne_nad = c.eurocode && !(m.nad_ec2 && m.nad_ec2->variant != 0);
      if ((option == 1 || option == 2) && !c.oen && !ohne_nad) Calc21Run_Mindest_Lastfaelle(c);
    }
    // The minimum ratio may not exceed the maximum one.
    d->min_quote = std::min(d->min_quote, d->max_quote);
  } else if (!Calc21Run_Unbewehrt(d, c.text)) {
    c.fehler = true;
  }
}

// 18.–19. The areas of the section.
void Calc21Run_Flaechen(Calc21Run_Pruefung& c) {
  Calc21_Daten* d = c.d;
  c.lagen = d->form == kC21Rechteck && d->layout == kC21Einzelstaebe;
  for (int k = 0; k < c.n_gr; ++k) {
    Calc21_Gruppe& g = d->gruppen[k];
    if (c.lagen) {
      bool stab = false;
      for (int i = 0; i < std::min<int>(d->n_einzelstaebe, kC21Gruppen); ++i)
        stab |= d->einzelstaebe[i].lage == k + 1 && d->einzelstaebe[i].as > 0.1;
      // A layer without a bar above 0.1 cm² is taken out of the design and loses its fixed area.
      if (!stab) c.fest[k] = 0.0, g.rang_aktiv = 0;
    }
    if (!c.gebrauch) continue;
    // as_querschnitt carries three states: a positive area in m² is fixed, 0 is no steel, and a
    // negative value marks a group still to be designed. Minimum and maximum 5 cm² give 5.001 > 5,
    // hence 0.0005 m² and rank 0.
    if (c.fest[k] + 0.001 > g.as_max) {
      g.rang_aktiv = 0;
      g.as_querschnitt = c.fest[k] >= 0.001 ? g.as_max * 1e-4 : 0.0;
    } else if (g.rang_aktiv == 0 && c.fest[k] < 0.001) {
      g.as_querschnitt = 0.0;
    } else {
      g.as_querschnitt = -0.0001;
    }
  }
}

// 20.–23. Fire, and what glass-fibre bars do not allow.
void Calc21Run_Brand(Calc21Run_Pruefung& c) {
  Calc21_Daten* d = c.d;
  Stbmat& m = d->mat;
  const bool neu = c.neu, bemessung = c.bemessung;
  const int n_gr = c.n_gr;
  if (!neu) d->brand_nachweis = d->brand_profil = 0;
  // Unlike the glass-fibre cases below, this fails the check. Clearing the switch keeps the crack
  // step from adding its own messages.
  if (d->form == kC21Polygon && d->riss) {
    c.text(" polygonaler Querschnitt: Rissnachweis kann nicht geführt werden !\n");
    d->riss = 0;
    c.fehler = true;
  }
  const bool gfk = m.bewehrung[0].art == kStahlGFK;
  if (neu && bemessung && gfk) {
    for (int k = 0; k < n_gr; ++k) d->gruppen[k].ds = std::clamp(d->gruppen[k].ds, 8.0, 32.0);
    if (d->riss) {
      // Mode 2 determines no minimum reinforcement. With method 1 and a calculated check both
      // blocks apply: the mode becomes 2, then the method changes to 4, the direct crack width.
      if (d->riss_mindest < 2 && (d->riss_verfahren == 1 || d->riss_verfahren == 4)) {
        c.text(" Rissnachweis - ComBAR GFK: Bestimmung der Mindestbewehrung nach 7.3.2 nicht zulässig  ê  deaktiviert !\n");
        PrintMessage("%s", "Rissnachweis - ComBAR GFK: Bestimmung der Mindestbewehrung nach 7.3.2 nicht zulässig.\nWird deaktiviert !");
        d->riss_mindest = 2;
      }
      if (d->riss_rechnerisch && d->riss_verfahren == 1) {
        c.text(" Rissnachweis - ComBAR GFK: Begrenzung der Rissbreite nach 7.3.3 nicht zulässig  ê  geändert !\n");
        PrintMessage("%s", "Rissnachweis - ComBAR GFK: Begrenzung der Rissbreite nach 7.3.3 nicht zulässig.\nWird geändert !");
        d->riss_verfahren = 4;
      }
    }
    if (d->ermuedung) {
      c.text(" Ermüdungsnachweis - ComBAR GFK nicht zulässig  ê  deaktiviert !\n");
      PrintMessage("%s", "Ermüdungsnachweis - ComBAR GFK nicht zulässig.\nWird deaktiviert !");
      d->ermuedung = 0;
    }
    if (d->brand_nachweis || d->brand_profil) {
      c.text(" Brandschutzsnachweis - ComBAR GFK nicht implementiert  ê  deaktiviert !\n");
      PrintMessage("%s", "Brandschutzsnachweis - ComBAR GFK nicht zulässig.\nWird deaktiviert !");
      d->brand_nachweis = d->brand_profil = 0;
    }
  }
  if (neu && bemessung && !gfk && d->brand_profil) {
    // Calc21_Nachweis links steel and concrete lines only if netto is set, so a fire profile rules
    // that out.
    m.netto = 0;
    d->brand_korn = std::max(d->brand_korn, m.beton[0].rho);
    if (d->brand_methode < 0) {
      d->brand_umgebung = std::max(d->brand_umgebung, 20.0);
      for (int k = 0; k < n_gr; ++k) d->gruppen[k].temperatur = std::max(d->gruppen[k].temperatur, 20.0);
      for (double* w : {&d->brand_zone1, &d->brand_zone2, &d->brand_zeit, &d->brand_wert2})
        *w = std::max(*w, 0.0);
    } else {
      d->brand_zeit = std::max(d->brand_zeit, 0.0);
      d->brand_wert2 = std::max(d->brand_wert2, 0.0);
      d->brand_anteil = std::clamp(d->brand_anteil, 0.0, 1.0);
      if (d->brand_methode == 1) {
        if (d->brand_isotherme < 0.001) d->brand_isotherme = 500.0;
      } else {
        d->brand_schichten = std::max(d->brand_schichten, 3);
        // Methods other than 1 in this branch keep the fire profile only for rectangles.
        if (d->form != kC21Rechteck) d->brand_profil = 0;
        if (d->brand_methode == 2) d->brand_flag = 1;
      }
    }
    if (!d->brand_schalter) d->brand_profil = 0;
  }
  if (d->brand_verfahren == 1 || d->brand_verfahren == 3) {
    if (c.oen || m.ec2_bruecke || m.din_fb_102) {
      d->brand_verfahren = 0;
    } else {
      if (d->brand_lastfaktor < 0.001) d->brand_lastfaktor = 0.7;
      // Chosen only if no table was entered: 31 without ec2, otherwise 57 for method 3 and 521 for
      // method 1.
      if (d->brand_tabelle == 0) d->brand_tabelle = !m.ec2 ? 31 : d->brand_verfahren == 3 ? 57 : 521;
      // Table 57 always gives 0.7; the others give 1.0 once a utilisation is entered. With
      // brand_klasse from 0 up the rule replaces the entered load level, or -1 for a polygon;
      // below 0 an entered level of at least 0.001 stays.
      const double regel = d->brand_tabelle == 57 ? 0.7 : d->brand_ausnutzung > 0.0 ? 1.0 : 0.7;
      if (d->brand_klasse >= 0) d->brand_zul_lastniveau = d->form == kC21Polygon ? -1.0 : regel;
      else if (d->brand_zul_lastniveau < 0.001) d->brand_zul_lastniveau = regel;
    }
  }
}

// 24. Shear.
void Calc21Run_Schub(Calc21Run_Pruefung& c) {
  Calc21_Daten* d = c.d;
  if (!d->schub) return;
  d->verbund = 0;
  std::fill(std::begin(d->schub_wert4), std::end(d->schub_wert4), 0.0);
  if (c.neu) {
    // ÖNORM shear needs at least one entry in the stress list. If it cannot be allocated, the
    // shear design is switched off.
    if (c.oen && d->liste_spannung.n < 1) {
      if (Calc21_Alloc_Lastfaelle(&d->liste_spannung.lastfaelle, 1) == -1) d->liste_spannung.n = 1;
      else d->schub = 0;
    }
    // A reference, so the corrections go into the record. Their order matters: without ÖNORM, 12
    // first becomes 13, and with lattice girders that 13 then becomes 3.
    int& v = d->schub_verfahren;
    if (v == 6) v = 3;
    else if (v > 13) v = 13;
    if (!c.oen && (v == 11 || v == 12)) v = 13;
    if (v == 13 && d->mat.bewehrung[0].art == kStahlGittertraeger) v = 3;
  } else if (d->schub_verfahren > 2 && d->schub_verfahren != 13) {
    d->schub_verfahren = 2;
  }
}

// 25. Crack check.
void Calc21Run_Riss(Calc21Run_Pruefung& c) {
  Calc21_Daten* d = c.d;
  if (!d->riss) return;
  if (d->riss_verfahren == 0 && d->riss_dehnung <= 0.0) {
    c.text(" Rissnachweis: zul. Dehnung ?\n");
    c.fehler = true;
  }
  // One group without a bar diameter is enough to fail.
  bool ds = true;
  for (int k = 0; k < c.n_gr; ++k) ds &= d->gruppen[k].ds > 0.0;
  if (!ds) {
    c.text(" Rissnachweis: Grenzdurchmesser ?\n");
    c.fehler = true;
  }
  // The old standard takes the width from the class and overwrites an entered one: class 2 gives
  // 0.25 mm, class 4 gives 0.2 mm.
  if (!c.neu) {
    const int kl = d->riss_klasse;
    d->riss_wk = kl <= 0 ? 0.4 : kl <= 3 ? 0.25 : kl == 4 ? 0.2 : 0.15;
  } else if (d->riss_wk <= 0.0) {
    c.text(" Rissnachweis: Rissbreite ?\n");
    c.fehler = true;
  }
  if (c.lagen || d->form == kC21Polygon) d->riss_mindest = 2;
}

// 26. Fatigue and stresses.
void Calc21Run_Ermuedung_Spannung(Calc21Run_Pruefung& c) {
  Calc21_Daten* d = c.d;
  const Stbmat& m = d->mat;
  if (d->ermuedung) {
    if (d->n_lastfaelle < 2) {
      c.text(" Schwingnachweis: Anzahl Lastfälle \xF2 2 !\n");
      c.fehler = true;
    }
    if (!c.neu) {
      d->schwingbreite = d->schwingbreite_alt;
      if (d->schwingbreite <= 0.0) {
        c.text(" Schwingnachweis: Schwingbreite ?\n");
        c.fehler = true;
      }
      if (d->ermuedung_gamma_s <= 0.0) d->ermuedung_gamma_s = 1.0;
    } else {
      d->schwingbreite = d->ermuedung_variante ? d->schwingbreite_stahl2 : d->schwingbreite_stahl;
      if (d->schwingbreite <= 0.0) {
        c.text(" Schwingnachweis: Schwingbreite ?\n");
        c.fehler = true;
      }
      if (d->ermuedung_schub) {
        d->schwingbreite_querkraft = d->ermuedung_variante ? d->schwingbreite_schub2 : d->schwingbreite_schub;
        if (d->schwingbreite_querkraft <= 0.0) {
          c.text(" Ermüdungsnachweis: Schwingbreite für Querkraft ?\n");
          c.fehler = true;
        }
      }
      // Falls back on the material's factors, which the material step has to have settled by now.
      if (d->ermuedung_gamma_s <= 0.0) d->ermuedung_gamma_s = d->ermuedung_variante ? 1.0 : m.gamma_s;
      if (d->ermuedung_gamma_c <= 0.0) d->ermuedung_gamma_c = m.gamma_c;
    }
  }
  if (d->spannung) {
    // Without the new standard or without a chosen check, the limits follow from the factors.
    if (!c.neu || !(d->spannung_stahl || d->spannung_beton))
      d->spannung_stahl_absolut = d->spannung_beton_absolut = 0;
    // The yield strength is recovered from the design value: 434.8·1.15 = 500 MN/m².
    const double fck = m.beton[0].fck, fyk = m.bewehrung[0].fyd * m.gamma_s;
    // Limit and factor are kept in step, whichever was given: fck 30 and factor 0.6 give 18 MN/m²,
    // and an absolute 18 gives 0.6 back. A zero strength gives factor 0 instead of a division by
    // zero.
    if (d->spannung_beton_absolut) d->spannung_faktor_beton = fck > 0 ? d->spannung_grenze_beton / fck : 0.0;
    else d->spannung_grenze_beton = d->spannung_faktor_beton * fck;
    if (d->spannung_stahl_absolut) d->spannung_faktor_stahl = fyk > 0 ? d->spannung_grenze_stahl / fyk : 0.0;
    else d->spannung_grenze_stahl = d->spannung_faktor_stahl * fyk;
  }
}

// 27. Bars per layer.
void Calc21Run_Stabzahl(const Calc21Run_Pruefung& c) {
  Calc21_Daten* d = c.d;
  if (!c.lagen) return;
  // Runs over all rows, so layers without bars get a count of 0 rather than an old value.
  for (int k = 0; k < kC21Gruppen; ++k) {
    int n = 0;
    for (int i = 0; i < std::min<int>(d->n_einzelstaebe, kC21Gruppen); ++i)
      n += d->einzelstaebe[i].lage == k + 1 && d->einzelstaebe[i].as > 0.1;
    d->stabzahl[k][0] = n;
  }
}

}  // namespace

int Calc21_Pruefe_Eingabe(Calc21_Daten* d, FILE* protokoll) {
  Calc21Run_Pruefung c{d, Calc21Run_Protokoll{protokoll}, Get_Calc21_Modul()};
  Calc21Run_Ergebnisse_Leeren(d);
  // The one failure that ends the check at once, since the remaining steps need the materials and
  // group bounds.
  if (!Calc21Run_Material(c)) {
    c.text(" Fehler bei der Materialzuordnung !\n");
    return Calc21Run_Ende(d, true);
  }
  Calc21Run_Gebrauch_Schalter(c);
  Calc21Run_Materialwerte(c);
  Calc21Run_Schubmasse(d);
  Calc21Run_Gruppen(c);
  Calc21Run_Quoten(c);
  Calc21Run_Flaechen(c);
  Calc21Run_Brand(c);
  Calc21Run_Schub(c);
  Calc21Run_Riss(c);
  Calc21Run_Ermuedung_Spannung(c);
  Calc21Run_Stabzahl(c);
  return Calc21Run_Ende(d, c.fehler);
}

namespace {

// Removes the files of a section that could not be built, deletes a
// generated section and writes the failure; 1.
int Calc21Run_Querschnittsfehler(const Calc21Run_Protokoll& text, Querschnitt* erzeugt, bool dateien) {
  if (dateien)
    for (const char* s : {"_SMK.oli", "_SED.oli", "_TPR.oli"})
      if (Component_File_Exists(s)) Remove_Component_File(s);
  Delete_Querschnitt(erzeugt);
  text(" Fehler beim Querschnitterstellen !\n");
  text(" !!! Programmabbruch !!!\n");
  return 1;
}

}  // namespace

// Returns 0 when done, 1 on failure and -1 when the user aborted. The record is changed even on
// failure, because the check writes its defaults into it.
int Calc21_Nachweis(Calc21_Daten* d, FILE* protokoll, void* reserve) {
  const Calc21Run_Protokoll text{protokoll};
  if (!d) return 1;
  if (Calc21_Pruefe_Eingabe(d, protokoll) == 1) return 1;
  Querschnittsgruppe* tabelle[kC21Gruppentabelle] = {};
  Stbmat& m = d->mat;
  if (m.n_beton != 1) return Calc21Run_Querschnittsfehler(text, nullptr, true);

  Querschnitt* q = nullptr;
  Querschnitt* erzeugt = nullptr;
  if (d->form == kC21Polygon) {
    // A polygon's section comes from the record. erzeugt stays null for it, so the clean-up at the
    // end deletes only a section generated here.
    q = d->querschnitt;
    if (!q) return Calc21Run_Querschnittsfehler(text, nullptr, true);
    int anzahl = 0;
    const int r = Set_Gruppen_Linien_Stbmat(tabelle, q, &m, d->g_beton, d->g_beton2, d->g_stab - d->g_beton2,
                                            d->g_stab, d->g_rest - d->g_stab, d->g_rest,
                                            d->g_ende - d->g_rest, &anzahl);
    // At most 63 reinforcement groups; the concrete areas do not count.
    if (r != 0 || anzahl - d->g_stab > kC21MaxPolygonGruppen) {
      // The record's pointer is cleared with the deletion so that it does not dangle.
      Delete_Querschnitt(q);
      d->querschnitt = nullptr;
      return Calc21Run_Querschnittsfehler(text, nullptr, true);
    }
    // Replaces the negative design marker by a real starting area: as_stab 1 cm² becomes 0.0001
    // m².
    for (int k = 0; k < std::min<int>(d->n_gruppen, kC21Gruppen); ++k)
      if (d->gruppen[k].as_querschnitt < 0.0) d->gruppen[k].as_querschnitt = d->gruppen[k].as_stab * 1e-4;
  } else {
    q = erzeugt = Calc21_Build_Querschnitt(d, tabelle);
    if (!q) return Calc21Run_Querschnittsfehler(text, nullptr, true);
  }
  // Read after the check, which may clear it for fire, and kept in a local so that linking and
  // unlinking agree.
  const bool netto = m.netto != 0;
  if (netto) Link_Stahl_Beton_Linien(q);
  if (!Select_Querschnitt_Berechnung("SOLMEK-Test", " ", nullptr, q, d->momentenbezug, 1)) {
    if (netto) Unlink_Stahl_Linien(q);
    return Calc21Run_Querschnittsfehler(text, erzeugt, true);
  }
  const int status = Calc21_Berechnung(d, q, tabelle, protokoll, reserve);
  if (netto) Unlink_Stahl_Linien(q);
  // The selected computation refers to the section, so it is reset before the section is deleted.
  Reset_Querschnitt_Berechnung();
  // Status 2 is reported as a section failure too, but the component files stay.
  if (status == 2) return Calc21Run_Querschnittsfehler(text, erzeugt, false);
  Delete_Querschnitt(erzeugt);
  const char* meldung = nullptr;
  switch (status) {
    case 1: meldung = " Allgemeiner Fehler !\n"; break;
    case 3: meldung = " Fehler beim Sicherheitsnachweis !\n"; break;
    case 4: meldung = " Fehler beim Dehnungszustand !\n"; break;
    case 5: meldung = " Fehler bei der Berechnung der Spannungsresultierenden !\n"; break;
    case 6: meldung = " Fehler bei der Bemessung !\n"; break;
    case 10:
      text(" Programmabbruch durch den Anwender !\n");
      return -1;
    // Status 0 and codes not listed count as success.
    default: return 0;
  }
  text(meldung);
  text(" !!! Programmabbruch !!!\n");
  return 1;
}
