// Shear and torsion design of the biaxial engine: per design combination
// and direction (Vz with My over the depth, Vy with Mz over the width) one
// call of the shear service on the web rectangle; its results and flags go
// into the combination's result, the governing stirrups into the record.
#include <algorithm>
#include <cmath>

#include "stbnch/calc_21.h"
#include "stbnch/querkraft.h"

namespace {

// The service's flags and the combination's status bits they set, per
// direction. The driver reads: 0x200 shear not determinable or beyond its
// capacity, 0x400 torsion not determinable (0x2000 tells that the second
// direction failed), 0x4000 the shear-torsion interaction exceeded, 0x800
// the minimum stirrups govern, 0x1000 the section in axial tension, 0x8000000
// an uncracked section designed on its compression zone, 0x10000000 torsion
// of an uncracked section (reinforcement needed), 0x40000000 v_min governs
// V_Rd,ct. The others are kept for the record: 0x20000 torsion negligible,
// 0x20000000 a steeper strut, 0x80000000 no stirrups designed.
struct Calc21Schub_Bit {
  int dienst;
  uint32_t status[2];
};
constexpr Calc21Schub_Bit kCalc21SchubBits[] = {
    {kSchubUngueltig, {0x200, 0x200}},
    {kSchubTorsionUnmoeglich, {0x400, 0x400 | 0x2000}},
    {kSchubInteraktion, {0x4000, 0x4000}},
    {kSchubMindestbewehrung, {0x800, 0x800}},
    {kSchubLaengszug, {0x1000, 0x1000}},
    {kSchubTorsionVernachlaessigt, {0x20000, 0x20000}},
    {kSchubNullinieInnen, {0x8000000, 0x8000000}},
    {kSchubTorsionUngerissen, {0x10000000, 0x10000000}},
    {kSchubSteilereStrebe, {0x20000000, 0x20000000}},
    {kSchubVmin, {0x40000000, 0x40000000}},
    {kSchubOhneBuegel, {0x80000000u, 0x80000000u}},
};

// The old standard's flags: limits exceeded (shear, torsion, interaction),
// the principal-stress zone of a compressed section, a section in tension.
constexpr Calc21Schub_Bit kCalc21SchubBitsAlt[] = {
    {0x8, {0x200, 0x200}}, {0x20, {0x400, 0x400}}, {0x40, {0x4000, 0x4000}},
    {0x2, {0x800, 0x800}}, {0x4, {0x1000, 0x1000}},
};

void Calc21Schub_Unbestimmt(Calc21_Schub& s) {
  s.asw = s.asw_min = s.asw_t = s.asl_t = s.theta = s.z = -1.0;
  s.v_rd_ct = s.v_rd_max = s.t_rd_max = s.ausnutzung = s.v_ed_tv = s.x = -1.0;
}


// The largest of a governing value, −1 sticking once a value was not
// determinable.
void Calc21Schub_Groesster(double& ziel, double wert) {
  if (ziel <= -0.5) return;
  ziel = wert <= -0.5 ? -1.0 : std::max(ziel, wert);
}

}  // namespace

int Calc21_Schubbemessung(Calc21_Daten* d, Querschnittsgruppe* const* tabelle, int n_weitere, int hat_letzte) {
  if (!d || !d->schub || d->art != 0 || !d->ergebnisse || d->mat.n_beton < 1 || d->mat.n_bewehrung < 1) return 0;
  Stbmat& m = d->mat;
  const bool neu = m.neue_norm != 0;
  const bool unbewehrt = neu && Get_Calc21_Modul()->unbewehrt;
  const int n = std::min<int>(d->n_gruppen, kC21Gruppen);
  // The web rectangle and its axis distances: bottom, top (z), right, left (y).
  double b = d->form == kC21T ? std::min(d->bw, d->b_o) : d->bw, h = d->h;
  double a_u = d->d_u, a_o = d->d_o, a_r = d->d_r, a_l = d->d_l;
  if (d->form == kC21Polygon) {
    b = d->schub_b, h = d->schub_h;
    a_u = d->schub_d[1], a_o = d->schub_d[0], a_r = d->schub_d[2], a_l = d->schub_d[3];
  }
  if (b < 0.001 || h < 0.001) return 0;
  double* erg = d->ergebnis;
  erg[kC21ErgSchubZ] = erg[kC21ErgSchubY] = erg[kC21ErgSchubTorsion] = 0.0;
  for (int i = 0; i < d->n_lastfaelle; ++i) {
    Calc21_Ergebnis& e = d->ergebnisse[i];
    const Calc21_Lastfall& lf = d->lastfaelle[i];
    if (e.status & kC21Unbestimmbar) continue;
    if (std::fabs(lf.w[9]) < 0.001 && std::fabs(lf.w[10]) < 0.001 && std::fabs(lf.w[11]) < 0.001) continue;
    if (e.status & 0xda) {
      for (Calc21_Schub& s : e.schub) Calc21Schub_Unbestimmt(s);
      Calc21Schub_Groesster(erg[kC21ErgSchubZ], -1.0);
      Calc21Schub_Groesster(erg[kC21ErgSchubY], -1.0);
      Calc21Schub_Groesster(erg[kC21ErgSchubTorsion], -1.0);
      continue;
    }
    // The partial-factor standards take the design forces; the old standard
    // its working loads with the combination's global factor.
    const double g = neu ? (lf.w[0] > 0.001 ? lf.w[0] : 1.0) : 1.0;
    const double N = g * lf.w[1], My = g * lf.w[2], Mz = g * lf.w[3];

    // Longitudinal tension bars: the groups in tension under the
    // combination's forces with its areas.
    double as[kC21Gruppen] = {}, stahl[kC21Gruppen] = {}, beton = 0.0, eingabe[6] = {};
    std::copy(e.as, e.as + n, as);
    Querschnitt_Zustand z{};
    double asl = 0.0, as_druck = 0.0, sigma_max = 0.0;
    if (Calc21_Spannungen_Lastfall(N, My, Mz, as, d, n_weitere, hat_letzte, tabelle, eingabe, &z, &beton, stahl) ==
        0)
      for (int k = 0; k < n; ++k) {
        if (stahl[k] >= 0.001) asl += e.as[k];
        else as_druck += e.as[k];
        sigma_max = std::max(sigma_max, stahl[k]);
      }
    if (asl < 0.005) asl = 0.0;
    else e.status |= 0x80000;

    // Compression zone: from the ultimate state when it is a bending state
    // of the direction, else from the extreme concrete strains.
    const bool bemessen = d->schub == 1 && e.hebelarm > 0.0 && e.druckzone > 0.0 && e.nutzhoehe > 0.0 &&
                          !(e.status2 & kC21Druckglied) && !(e.status & kC21KleineExzZug);
    double xi = 0.0;
    if (e.eps_beton_max < 0.0) {
      xi = 1.0;  // the whole section in compression
    } else if (e.eps_beton_min < 0.0) {
      xi = -e.eps_beton_min / (e.eps_beton_max - e.eps_beton_min);
      e.status |= 0x800000;
    }

    bool gelaufen = false;
    for (int r = 0; r < 2; ++r) {
      Calc21_Schub& s = e.schub[r];
      const double V = lf.w[9 + r];
      if (std::fabs(V) < 0.001 && std::fabs(lf.w[11]) < 0.001) continue;
      const double M = r == 0 ? My : Mz;
      // Direction 2 turns the rectangle: its depth is the width.
      const double tiefe = r == 0 ? h : b, breite = r == 0 ? b : h;
      const double a1 = r == 0 ? a_u : a_r, a2 = r == 0 ? a_o : a_l;
      Nachweis_Eingabe q;
      Clear_Nachweis_Eingabe(&q);
      q.querschnittstyp = 0;
      q.material = &m;
      q.b = breite, q.h = tiefe;
      q.d1 = a1, q.d2 = a2;
      q.abmessung_5 = b * h;
      q.abmessung_6 = breite * tiefe * tiefe * tiefe / 12.0;
      q.lage_schwerpunkt = tiefe / 2.0;
      q.buegelstahl = d->schub_verfahren;
      q.bauteilart = neu ? std::min(d->schub_int[0], 2) : d->schub_int[0];
      q.mindestbuegel = unbewehrt ? 0 : 1;
      q.alpha = 90.0;
      q.theta_vorgabe = d->schub_theta;
      q.asw_vorh = d->as_schub_vorhanden;
      // The direction whose moment governs the ultimate plane keeps its
      // lever arm and depths; the other takes those of its rectangle.
      const bool eigene = bemessen && (r == 0 ? std::fabs(My) >= std::fabs(Mz) : std::fabs(Mz) > std::fabs(My));
      if (eigene) {
        q.d = e.nutzhoehe, q.z_faktor = e.hebelarm / e.nutzhoehe, q.xi = e.druckzone / e.nutzhoehe;
      } else {
        q.d = tiefe - std::max(a1, a2), q.xi = xi;
      }
      const double x = q.xi * q.d;
      q.n_ed = N, q.m_ed = M;
      q.v_ed = q.v_ed_red = g * V;
      q.t_ed = g * lf.w[11];
      if (neu) {
        q.asl = asl;
      } else {
        // The old standard's shear rule reads the global factor here.
        q.asl = e.gamma > 0.001 ? e.gamma : 1.75;
      }
      if (m.oenorm) q.as_druck = as_druck, q.sigma_buegel = sigma_max * 0.001;
      const Nachweis_Eingabe eingabe = q;
      int flags = Calc_Querkraftbemessung(m.neue_norm, &q);
      if (unbewehrt) flags |= Check_Querkraft_Unbewehrt(eingabe, q);
      gelaufen = true;
      s.asw = q.asw[0] >= 0.0 ? std::max(q.asw[0], d->as_schub_vorhanden) : q.asw[0];
      s.asw_min = q.asw_min, s.asw_t = q.asw_t[0], s.asl_t = q.asl_t[0];
      s.theta = q.theta, s.z = q.z, s.v_rd_ct = q.v_rd_ct[0], s.v_rd_max = q.v_rd_max;
      s.t_rd_max = q.t_rd_max, s.ausnutzung = q.ausnutzung_vt[0];
      s.status = flags;
      s.tau = s.sigma_ii = s.tau_t = 0.0;
      s.bereich = 0;
      s.v_ed_tv = 0.0, s.x = x;
      if (!neu) {
        s.tau = q.rho_l[0], s.sigma_ii = q.delta_ftd, s.tau_t = q.v_ed_wand[0], s.bereich = q.bereich[0];
        for (const Calc21Schub_Bit& bit : kCalc21SchubBitsAlt)
          if (flags & bit.dienst) e.status |= static_cast<int32_t>(bit.status[r]);
        // The stresses stay for the texts; what exceeded its limit is not determinable.
        if (flags & 0x8) s.asw = -1.0;
        if (flags & 0x20) s.asw_t = s.asl_t = -1.0;
        if ((flags == 0x9 || flags == 0x29) && q.z <= 0.0) Calc21Schub_Unbestimmt(s);
      } else {
        // The wall shear of shear and torsion; without a torsion part it is
        // the shear force itself, which the service does not write back.
        s.bereich = q.bereich[0];
        s.v_ed_tv = q.v_ed_wand[0] > 0.0 ? q.v_ed_wand[0] : std::fabs(q.v_ed_red);
        for (const Calc21Schub_Bit& bit : kCalc21SchubBits)
          if (flags & bit.dienst) e.status |= static_cast<int32_t>(bit.status[r]);
        // What could not be designed is −1; the resistances stay as the
        // service left them (V_Rd,max the limit that was exceeded).
        if (flags & kSchubUngueltig) s.asw = -1.0;
        if (flags & kSchubTorsionUnmoeglich) s.asw_t = s.asl_t = -1.0;
      }
      Calc21Schub_Groesster(erg[r == 0 ? kC21ErgSchubZ : kC21ErgSchubY], s.asw);
      Calc21Schub_Groesster(erg[kC21ErgSchubTorsion], s.asl_t);
    }
    if (gelaufen) e.status |= 0x4000000;
  }
  return 0;
}
