// Shear design of the uniaxial engine's design rows: the shear service per
// row, its status bits as row flags, the plate rows reduced to their
// governing result with the longitudinal reinforcement from shear spread
// onto the two directions, and the governing values of the record.
//
// The row's shear block (values 1 to 43) holds the service's results in
// this order: 1 web width given, 2 V_Rd,ct, 3 z, 4 |V_Ed|, 5 ΔF_td,
// 6 computed stirrups, 7 required stirrups, 8 and 9 those of the flanges,
// 10 V_Rd,max, 11 θ, 12 web width used, 13 ρl [%], 14 V_Rd,max/|V_Ed|,
// 15 to 17 longitudinal reinforcement from shear (bottom, top, split chord),
// 18 fctd, 19 a_d of the bending design, 20 T_Rd,max, 21 t_eff, 22 the
// joint's reinforcement (-1: the joint fails), 23 z of the core, 24 to 26
// wall shear forces, 27 resistance of the given
// stirrups, 28 to 30 V/T utilisations, 31 to 33 torsion stirrups, 34 to 36
// torsion longitudinal bars, 37 and 38 the flanges' strut capacities, 39
// and 40 their cot θ, 41 to 43 the joint (v_Edi, v_Rdi,c, v_Rdi,max);
// integers: the three ranges and the joint's.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "stbnch/calc_15.h"
#include "stbnch/nwcalc_15.h"
#include "stbnch/querkraft.h"
#include "stbnch/querkraft_internal.h"

namespace {

constexpr double kSchubGrad = std::numbers::pi / 180.0;

double& Schub_Wert(Calc15_Zeilenergebnis& e, int v) {
  if (v <= 18) return e.schub_a[v - 1];
  if (v == 19) return e.a_d;
  return e.schub_b[v - 20];
}

double Schub_Winkel_Positiv(double w) {
  while (w < 0.0) w += 360.0;
  return w;
}

void Schub_Ergebnis_Uebernehmen(Calc15_Zeilenergebnis& z, const Nachweis_Eingabe& e, double breite) {
  const double werte[43] = {
      e.b,          e.v_rd_ct[0], e.z,          std::fabs(e.v_ed), e.delta_ftd,  e.asw_rechnerisch,
      e.asw[0],     e.asw[1],     e.asw[2],     e.v_rd_max,        e.theta,      breite,
      e.rho_l[0],   0.0,          0.0,          0.0,               0.0,          e.fctd,
      z.a_d,        e.t_rd_max,   e.t_eff,      e.as_fuge,         e.z_kern,     e.v_ed_wand[0],
      e.v_ed_wand[1], e.v_ed_wand[2], 0.0,      e.ausnutzung_vt[0], e.ausnutzung_vt[1],
      e.ausnutzung_vt[2], e.asw_t[0], e.asw_t[1], e.asw_t[2],      e.asl_t[0],   e.asl_t[1],
      e.asl_t[2],   e.v_rd_ct[1], e.v_rd_ct[2], e.rho_l[1],        e.rho_l[2],   e.v_edi,
      e.v_rdi_c,    e.v_rdi_max};
  // Values 1 to 18, 19 (a_d) and 20 to 43 lie in three blocks.
  std::copy(werte, werte + 18, z.schub_a);
  z.a_d = werte[18];
  std::copy(werte + 19, werte + 43, z.schub_b);
  z.schub_int[0] = e.bereich[0], z.schub_int[1] = e.bereich[1], z.schub_int[2] = e.bereich[2];
  z.schub_int[3] = e.bereich_fuge;
  z.z_fuge = e.z_fuge;
  z.theta_fuge = e.theta_fuge_erg;
}

void Schub_Nicht_Bemessen(Calc15_Zeilenergebnis& z) {
  for (int v = 1; v <= 43; ++v)
    if (v != 14 && v != 19) Schub_Wert(z, v) = -1;
  for (int& i : z.schub_int) i = -1;
}

struct Schub_Kontext {
  Calc15_Daten* d;
  int zeilen_je_gruppe;
  int lagen;
  bool neu, platte, kreis;
  int n_min;  // index of the first minimum row (anz_zeilen when none)
};

bool Schub_Platte(const Calc15_Daten* d) { return d->typ >= kC15Platte && d->typ <= kC15Schale; }

int Schub_Richtung(const Schub_Kontext& k, int i) {
  if (!k.platte) return 1;
  const int g = k.zeilen_je_gruppe;
  return (i < g / 2 || (i >= g && i % g < g / 2)) ? 1 : 2;
}


// The shear design of row i: 0 done, else the service's status.
int Schub_Zeile(Schub_Kontext& k, int i, const double untergrenze[2][2]) {
  Calc15_Daten* d = k.d;
  const Calc15_Zeile& zeile = d->bemessung.zeilen[i];
  Calc15_Zeilenergebnis& z = d->zeilenergebnisse[i];
  const int richtung = Schub_Richtung(k, i);
  double d_o = richtung == 2 ? d->d_o2 : d->d_o;
  double d_u = richtung == 2 ? d->d_u2 : d->d_u;
  const int l = richtung == 2 ? 2 : 0;
  const Calc15_Modul* mod = Get_Calc15_Modul();
  // A row without bending forces has no bending result: without shear it is
  // left alone, with shear it takes the effective depth of its direction.
  const bool ohne_biegung = z.d_eff < 0.001;
  if (ohne_biegung && std::fabs(zeile.V) < 0.001 && std::fabs(zeile.Mt) < 0.001) return 0;
  double a1 = z.as_1, a2 = z.as_2;
  if (k.neu) {
    if (a1 > 0.001) a1 = std::max(a1, untergrenze[richtung - 1][0]);
    if (a2 > 0.001) a2 = std::max(a2, untergrenze[richtung - 1][1]);
  }
  // Slabs and shells not designed per direction: the reinforcement of both
  // directions projected onto the principal shear direction.
  const int platte = i / k.zeilen_je_gruppe;
  if ((d->typ == kC15Platte || d->typ == kC15Schale) && !d->schub_flag &&
      platte < d->bemessung.anz_plattenzeilen) {
    const double phi_q = d->bemessung.plattenzeilen[platte].phi_q;
    const double c1 = std::cos(Schub_Winkel_Positiv(phi_q - d->alpha1) * kSchubGrad);
    const double c2 = std::cos(Schub_Winkel_Positiv(d->alpha1 + d->alpha12 - phi_q) * kSchubGrad);
    const double w1 = c1 * c1, w2 = c2 * c2;
    double A[2][2] = {};  // [direction][bottom, top]: the larger of the direction's rows
    const int start = platte * k.zeilen_je_gruppe;
    for (int j = start; j < std::min(start + k.zeilen_je_gruppe, k.n_min); ++j) {
      const Calc15_Zeilenergebnis& r = d->zeilenergebnisse[j];
      const int q = Schub_Richtung(k, j) - 1;
      double u = r.as_1, o = r.as_2;
      if (k.neu && u > 0.001) u = std::max(u, untergrenze[q][0]);
      if (k.neu && o > 0.001) o = std::max(o, untergrenze[q][1]);
      A[q][0] = std::max(A[q][0], u);
      A[q][1] = std::max(A[q][1], o);
    }
    a1 = w1 * A[0][0] + w2 * A[1][0];
    a2 = w1 * A[0][1] + w2 * A[1][1];
    d_u = w1 * d->d_u + w2 * d->d_u2;
    d_o = w1 * d->d_o + w2 * d->d_o2;
  }
  // Tension chord: the layer on the stretched side (0 the bottom, 1 the
  // top of the pair); a given chord without moment but under tension lies
  // half in each layer (split).
  double asl = 0, abstand = d_u;
  int zug_lage = z.lage == 1 ? 1 : 0;
  bool geteilt = false;
  const bool gedehnt = z.eps_rand_max >= 0.001;  // a stretched edge (‰)
  if (z.lage == 1) {
    asl = a2, abstand = d_o;
  } else {
    asl = a1, abstand = d_u;
  }
  if (!gedehnt) asl = std::max(z.lage == 1 ? mod->as_vorgabe[l + 1] : mod->as_vorgabe[l], asl);
  if (d->schub_asl > 0.001) {
    if (zeile.M > 0.001) {
      asl = d->schub_asl, abstand = d_u, zug_lage = 0;
    } else if (zeile.M < -0.001) {
      asl = d->schub_asl, abstand = d_o, zug_lage = 1;
    } else {
      geteilt = zeile.N > 0.001;
      asl = geteilt ? d->schub_asl / 2 : 0.0;
    }
    if (asl >= 0.005) z.flags |= 0x8000000;
  }
  if (asl < 0.005) asl = 0;
  double breite = 0;
  if (k.kreis) {
    const double D = 2 * d->h, x = z.x_d * z.d_eff;
    if (gedehnt && x > 0.001 && x < D - 0.001) {
      asl *= (std::numbers::pi - std::acos(1 - 2 * x / D)) / std::numbers::pi;
    } else if (!gedehnt) {
      asl = 0;
    }
    // The bending design's chord width, else the full width of the ring.
    breite = Schub_Wert(z, 12) >= 0.001 ? Schub_Wert(z, 12) : D - 2 * d->hf_o;
  }

  Nachweis_Eingabe e;
  Clear_Nachweis_Eingabe(&e);
  e.querschnittstyp = d->typ <= kC15Kreis ? d->typ : 0;
  e.material = &d->stbmat;
  if (k.kreis) {
    e.b = breite, e.h = 2 * d->h, e.h_gurt_1 = d->h, e.h_gurt_2 = d->hf_o;
  } else {
    e.b = d->b, e.h = d->h, e.b_gurt_1 = d->b_o, e.b_gurt_2 = d->b_u;
    e.h_gurt_1 = d->hf_o, e.h_gurt_2 = d->hf_u;
    breite = d->typ == kC15T && d->schub_fall == 2 ? d->b_o : d->b;
  }
  e.xi = ohne_biegung ? 0.0 : z.x_d;
  // The lever arm the method text names: from the bending design, or with
  // the option s2 "z = 0.9 d ≤ d − 2 c_v,D" 0.9 d, limited under the
  // German rules by the cover c_v,D of the compressed bars (code 209). A
  // row without compression zone keeps the service's tension lever arm.
  const bool z_09 = k.neu && d->schub_option_a >= 1 && !ohne_biegung && z.x_d >= 0.001;
  e.z_faktor = ohne_biegung || z_09 ? 0.0 : z.z_d;
  e.c_v = z_09 ? (d->bem_zusatzwert <= 0.001 ? 3.0 : d->bem_zusatzwert) : 0.0;
  // d is the effective depth of the tension chord; without a compressed
  // edge (axial tension) the bending design's depth of the resultant of
  // both layers would be too small.
  const bool ganz_gedehnt = k.neu && !k.kreis && !ohne_biegung && z.eps_rand_min > 1.19e-4;
  const double hoehe = k.kreis ? 2 * d->h : d->h;
  e.d = ohne_biegung ? hoehe - d_u : ganz_gedehnt ? hoehe - abstand : z.d_eff;
  e.abmessung_5 = d->Ac * 1e4;
  e.abmessung_6 = d->Iy * 1e4;
  e.lage_schwerpunkt = d->zs;
  e.d2 = d_o, e.d1 = d_u;
  e.alpha = d->schub_winkel > 0.001 ? d->schub_winkel : 90.0;
  e.n_ed = zeile.N;
  e.m_ed = zeile.M;
  e.v_ed = zeile.V;
  e.v_ed_red = e.v_ed;  // no reduction near supports here
  e.t_ed = k.platte ? 0.0 : zeile.Mt;
  // DIN 1045 (1988) works with the rows' working forces; the row's shear
  // safety factor goes to the service in place of the chord area.
  e.asl = k.neu ? asl : (zeile.gamma_v > 0.001 ? zeile.gamma_v : 1.75);
  e.asw_vorh = d->asw_ist;
  e.bauteilart = d->typ == kC15Platte || d->typ == kC15Schale || (d->typ == kC15Rechteck && d->schub_platte > 0) ? 1 : 0;
  e.buegelstahl = d->schub_art;
  e.mindestbuegel = Get_Calc15_Modul()->unbewehrt ? 0 : 1;
  e.theta_vorgabe = d->schub_wert;
  e.theta_vereinfacht = d->schub_option_b;
  e.vmin_ansetzen = d->schub_vmin;
  // A wall carries its shear in its plane: the principal compressive stress
  // of the uncracked section is checked, no stirrups are designed.
  e.verfahren = d->typ == kC15Scheibe ? -1 : mod->schub_verfahren;
  e.k_kreis = d->schub_kreis_faktor;
  e.faktor_druckspannung = d->schub_faktor;
  // The construction joint with its own surface, share, normal force, width
  // and strut angle.
  e.fuge = d->schub_winkel_modus ? 1 : 0;
  e.rauigkeit = d->schub_variante;
  e.fuge_dynamisch = d->schub_art2;
  e.beta_fuge = d->schub_w1;
  e.n_fuge = d->schub_w2;
  e.b_fuge = d->schub_stegbreite;
  e.theta_fuge = d->schub_w3;
  // ÖNORM B 4700 bounds the strut angle by the steel stress of the tension
  // layer under the row's forces.
  if (d->stbmat.oenorm) {
    double lagen[4] = {};
    lagen[l] = a1, lagen[l + 1] = a2;
    double sc[2] = {}, ss[4] = {};
    if (!Calc15_Spannung_Zeile(zeile.N, zeile.M, l, lagen, d, k.zeilen_je_gruppe, k.lagen, sc, ss))
      e.sigma_buegel = (zeile.M < 0 ? ss[l + 1] : ss[l]) * 0.001;
  }
  const bool unbewehrt = mod->unbewehrt && k.neu;
  Nachweis_Eingabe eingabe;
  if (unbewehrt) eingabe = e;
  int status = Calc_Querkraftbemessung(d->stbmat.neue_norm, &e);
  if (unbewehrt) status |= Check_Querkraft_Unbewehrt(eingabe, e);
  Schub_Ergebnis_Uebernehmen(z, e, breite);
  Schub_Wert(z, 27) = Calc_VRds_Bewehrung(&e, d->asw_ist, 0);
  // Value 14: how far the shear force may grow before the struts fail.
  if (e.verfahren >= 0 && k.neu && Schub_Wert(z, 10) > 0 && std::fabs(e.v_ed) >= 0.001)
    Schub_Wert(z, 14) = Schub_Wert(z, 10) / std::fabs(e.v_ed);
  static constexpr struct {
    int bit;
    uint32_t flags, flags2;
  } kBits[] = {{0x2, 0x4000, 0},    {0x4, 0x8000, 0},     {0x8, 0x1000, 0},     {0x10, 0x10000, 0},
               {0x20, 0x2000, 0},   {0x40, 0x20000, 0},   {0x200, 0, 0x80},     {0x800, 0x80000000u, 0},
               {0x1000, 0, 0x4},    {0x2000, 0, 0x8},     {0x4000, 0, 0x10},    {0x8000, 0, 0x20},
               {0x10000, 0, 0x40},  {0x20000, 0, 0x100},  {0x40000, 0, 0x200},  {0x80000, 0, 0x1000}};
  for (const auto& b : kBits) {
    if (!(status & b.bit)) continue;
    z.flags |= b.flags;
    z.flags2 |= b.flags2;
  }
  if (status & 0x8) Schub_Wert(z, 7) = Schub_Wert(z, 8) = Schub_Wert(z, 9) = 0;
  if (status & 0x20) {
    for (int v = 31; v <= 36; ++v) Schub_Wert(z, v) = 0;
  }
  if ((status & 0x400) && d->typ <= kC15Allgemein) z.flags |= 0x1000000;
  // The ratio raised instead of stirrups: the chord's area for it, over the
  // depth the ratio was found for (a split chord's in each layer).
  if ((status & 0x100) && k.neu) {
    z.flags |= 0x10000000;
    const double dA = Schub_Wert(z, 13) * 0.01 * Schub_Wert(z, 1) * e.d;
    Schub_Wert(z, geteilt ? 17 : 15 + zug_lage) = dA;
    if (d->typ <= kC15Allgemein) {
      for (int lage = 0; lage < 2; ++lage) {
        if (!geteilt && lage != zug_lage) continue;
        double& a = lage == 1 ? z.as_2 : z.as_1;
        if (dA > a) {
          a = dA;
          d->as_bem[l + lage] = std::max(d->as_bem[l + lage], dA);
          z.flags |= 0x10800000;
        }
      }
    }
  }
  if (z.flags & kC15Unbrauchbar) Schub_Nicht_Bemessen(z);
  if (z.flags & kC15Ueberdrueckt) z.flags2 |= 0x400;
  return status;
}

// The governing row of rows von … bis−1 of one plate row. Under DIN 1045
// (7.88) rows outside both shear ranges (neither 0x4000 nor 0x8000) govern
// when there are any: the larger stirrups, then the larger shear force.
// Under the new codes the rows with a shear force compete: the larger
// stirrups, then the smaller θ, then the larger longitudinal reinforcement
// from shear. A row without shear design or beyond the strut capacity
// governs outright. Both kept results start cleared (all values 0).
int Schub_Massgebend(const Schub_Kontext& k, int von, int bis) {
  Calc15_Zeilenergebnis* r = k.d->zeilenergebnisse;
  constexpr uint32_t kFest = kC15OhneSchub | 0x1000;
  auto wert = [&](int j, int v) { return j < 0 ? 0.0 : Schub_Wert(r[j], v); };
  int behalten[2] = {-1, -1};
  bool in_a = false;
  for (int i = von; i < bis; ++i) {
    const Calc15_Zeilenergebnis& z = r[i];
    const int t = !k.neu && (z.flags & (0x4000 | 0x8000)) ? 1 : 0;
    in_a = in_a || t == 0;
    int& b = behalten[t];
    if (b >= 0 && (r[b].flags & kFest)) continue;
    if (z.flags & kFest) {
      b = i;
      continue;
    }
    bool besser = false;
    const double w7 = wert(i, 7) - wert(b, 7);
    if (!k.neu) {
      besser = w7 > 0.001 || (std::fabs(w7) <= 0.001 && wert(i, 4) > wert(b, 4) + 0.001);
    } else if (wert(i, 4) > 0.001) {
      besser = w7 > 0.001;
      if (std::fabs(w7) <= 0.001) {
        const double w11 = wert(b, 11) - wert(i, 11);
        besser = w11 > 0.001;
        if (std::fabs(w11) <= 0.001)
          besser = std::max(wert(i, 15), wert(i, 16)) > std::max(wert(b, 15), wert(b, 16)) + 0.001 ||
                   wert(i, 17) > wert(b, 17) + 0.001;
      }
    }
    if (besser) b = i;
  }
  const int best = in_a ? behalten[0] : behalten[1];
  return best >= 0 ? best : von;
}

// Gives rows von … bis−1 the shear block and flags of the governing row and
// lays the longitudinal reinforcement from shear into the layers: without
// rows per direction spread onto both directions by the principal shear
// direction, with them into the governing row's own pair.
void Schub_Teilen(const Schub_Kontext& k, int best, int von, int bis) {
  Calc15_Daten* d = k.d;
  Calc15_Zeilenergebnis quelle = d->zeilenergebnisse[best];
  for (int i = von; i < bis; ++i) {
    Calc15_Zeilenergebnis& z = d->zeilenergebnisse[i];
    std::copy(quelle.schub_a, quelle.schub_a + 18, z.schub_a);
    std::copy(quelle.schub_b, quelle.schub_b + 24, z.schub_b);
    std::copy(quelle.schub_int, quelle.schub_int + 4, z.schub_int);
    z.z_fuge = quelle.z_fuge, z.theta_fuge = quelle.theta_fuge;
    z.flags = quelle.flags;
    z.flags2 = quelle.flags2;
  }
  if (!(quelle.flags & 0x10000000)) return;
  const double dA1 = Schub_Wert(quelle, 15);
  const double dA2 = Schub_Wert(quelle, 16);
  const double dAs = Schub_Wert(quelle, 17);
  const bool geteilt = dA1 < 0.001 && dA2 < 0.001;
  if (d->schub_flag) {
    Calc15_Zeilenergebnis& z = d->zeilenergebnisse[best];
    const int l = Schub_Richtung(k, best) == 2 ? 2 : 0;
    const double soll1 = geteilt ? dAs : dA1, soll2 = geteilt ? dAs : dA2;
    bool erhoeht = false;
    if (z.as_1 < soll1) z.as_1 = soll1, erhoeht = true;
    if (z.as_2 < soll2) z.as_2 = soll2, erhoeht = true;
    d->as_bem[l] = std::max(d->as_bem[l], z.as_1);
    d->as_bem[l + 1] = std::max(d->as_bem[l + 1], z.as_2);
    if (erhoeht) z.flags |= 0x800000;
    return;
  }
  const int platte = von / k.zeilen_je_gruppe;
  if (platte >= d->bemessung.anz_plattenzeilen) return;
  const Calc15_Plattenzeile& p = d->bemessung.plattenzeilen[platte];
  const double c1 = std::cos(Schub_Winkel_Positiv(p.phi_q - d->alpha1) * kSchubGrad);
  const double c2 = std::cos(Schub_Winkel_Positiv(d->alpha1 + d->alpha12 - p.phi_q) * kSchubGrad);
  const double S = std::pow(c1, 4) + std::pow(c2, 4);
  double soll[4];
  for (int lage = 0; lage < 4; ++lage) {
    const double dA = geteilt ? dAs : (lage % 2 == 0 ? dA1 : dA2);
    const double c = lage < 2 ? c1 : c2;
    soll[lage] = S > 1.19e-7 ? c * c * dA / S : dA;
  }
  if (d->bem_modus == 3) {
    soll[0] = soll[1] = std::max(soll[0], soll[1]);
    soll[2] = soll[3] = std::max(soll[2], soll[3]);
  }
  for (int i = von; i < bis; ++i) {
    Calc15_Zeilenergebnis& z = d->zeilenergebnisse[i];
    const int l = Schub_Richtung(k, i) == 2 ? 2 : 0;
    bool erhoeht = false;
    if (z.as_1 < soll[l]) z.as_1 = soll[l], erhoeht = true;
    if (z.as_2 < soll[l + 1]) z.as_2 = soll[l + 1], erhoeht = true;
    d->as_bem[l] = std::max(d->as_bem[l], z.as_1);
    d->as_bem[l + 1] = std::max(d->as_bem[l + 1], z.as_2);
    if (erhoeht) z.flags |= 0x800000;
  }
}

// Minimum stirrups of a plate strip designed per direction [cm²/m]: 60 % of
// a beam's minimum ratio over the strip width, by the stirrup angle.
double Schub_Mindestbuegel_Platte(const Calc15_Daten* d) {
  const Stbmat& m = d->stbmat;
  const int norm = m.ec2 ? 4 : m.ec2_bruecke ? 21 : m.oenorm ? 3 : 1;
  const int art = d->schub_art;
  double fy = 0;
  if (art >= 0 && art <= 12) fy = querkraft_internal::Buegel_fyk(art);
  else if (art == 13) fy = m.bewehrung && m.n_bewehrung > 0 ? m.bewehrung[0].fyd * m.gamma_s : 0.0;
  else if (art == 14) fy = 420;
  if (norm == 3 && m.gamma_s > 0.001) fy /= m.gamma_s;
  const double fck = m.beton && m.n_beton > 0 ? m.beton[0].fck : 0.0;
  const double fctm = m.beton && m.n_beton > 0 ? m.beton[0].fctm : 0.0;
  const double rho = Calc_Rho_w_min(norm, fck, fctm, fy, m.nad_ec2);
  const double a = d->schub_winkel;
  double s_a = std::sin(a * kSchubGrad);
  if (a < 0.001 || a > 89) s_a = 1;
  else if (a < 45) s_a = 0.7071067811865475;
  return d->b * 60 * rho * s_a;
}

}  // namespace

void Calc15_Schubbemessung(Calc15_Daten* d, int zeilen_je_gruppe, int lagen, int n_mindest) {
  Schub_Kontext k{d, zeilen_je_gruppe < 1 ? 1 : zeilen_je_gruppe, lagen, d->stbmat.neue_norm != 0,
                  Schub_Platte(d), d->typ == kC15Kreis, d->bemessung.anz_zeilen - n_mindest};
  const int n = d->bemessung.anz_zeilen;
  // Lower bounds of the longitudinal reinforcement from the minimum rows.
  double untergrenze[2][2] = {};
  if (k.neu) {
    for (int i = k.n_min; i < n; ++i) {
      const Calc15_Zeilenergebnis& e = d->zeilenergebnisse[i];
      const int r = i - k.n_min < 2 ? 0 : 1;
      untergrenze[r][0] = std::max(untergrenze[r][0], e.as_1);
      untergrenze[r][1] = std::max(untergrenze[r][1], e.as_2);
    }
  }
  std::vector<int> status(static_cast<size_t>(n > 0 ? n : 1), 0);
  const int bis = k.neu ? k.n_min : n;
  for (int i = 0; i < bis; ++i) {
    Calc15_Zeilenergebnis& z = d->zeilenergebnisse[i];
    if (z.flags & kC15Versagt) {
      z.flags |= kC15OhneSchub;
      continue;
    }
    status[static_cast<size_t>(i)] = Schub_Zeile(k, i, untergrenze);
  }

  // Plates: each plate row's rows (or, with rows per direction under the
  // new codes, each direction's half) share their governing result.
  if (k.platte) {
    const int g = k.zeilen_je_gruppe;
    const int teil = d->schub_flag && k.neu && g > 1 ? g / 2 : g;
    for (int start = 0; start < bis; start += g) {
      const int ende = std::min(bis, start + g);
      for (int von = start; von < ende; von += teil) {
        const int best = Schub_Massgebend(k, von, std::min(ende, von + teil));
        Schub_Teilen(k, best, von, std::min(ende, von + teil));
      }
    }
  }

  // Governing values of the record.
  const bool v_zusatz_an = k.neu && d->schub_winkel_modus && d->schub_fall == 1;
  const bool je_richtung = k.platte && k.neu && d->schub_flag;
  for (int i = 0; i < (je_richtung ? 0 : bis); ++i) {
    Calc15_Zeilenergebnis& z = d->zeilenergebnisse[i];
    if (z.flags & kC15OhneSchub) continue;
    const int s = status[static_cast<size_t>(i)];
    const double v = v_zusatz_an ? Schub_Wert(z, 22) : 0.0;
    if (d->asw_erf > -0.1) {
      if (s & 0x1) {
        d->asw_erf = -1;
      } else {
        d->asw_erf = std::max(d->asw_erf, std::max({Schub_Wert(z, 7), d->asw_ist, v}) + 2 * Schub_Wert(z, 31));
        if (s & 0x80) {
          d->schub_max_a = d->schub_max_b = -1;
        } else if (d->schub_max_a > -0.1) {
          d->schub_max_a = std::max(d->schub_max_a, 2 * Schub_Wert(z, 32) + Schub_Wert(z, 8));
          d->schub_max_b = std::max(d->schub_max_b, 2 * Schub_Wert(z, 33) + Schub_Wert(z, 9));
        }
      }
    }
    if (d->asw_erf_kopie > -0.1) {
      if ((s & 0x8) || Schub_Wert(z, 22) <= -0.1) {
        d->asw_erf_kopie = d->schub_max_e = -1;
      } else {
        d->asw_erf_kopie = std::max({d->asw_erf_kopie, d->asw_ist, Schub_Wert(z, 7), v});
        d->schub_max_e = std::max(d->schub_max_e, Schub_Wert(z, 22));
      }
    }
    if (d->schub_max2 > -0.1) d->schub_max2 = (s & 0x20) ? -1 : std::max(d->schub_max2, Schub_Wert(z, 31));
    if (d->schub_max3 > -0.1) {
      if (s & 0x1) {
        d->schub_max3 = d->schub_max_c = d->schub_max_d = -1;
      } else {
        d->schub_max3 = std::max(d->schub_max3, Schub_Wert(z, 34));
        d->schub_max_c = std::max(d->schub_max_c, Schub_Wert(z, 35));
        d->schub_max_d = std::max(d->schub_max_d, Schub_Wert(z, 36));
      }
    }
  }
  // Plates designed per direction: the plate row's governing stirrups are
  // at least the minimum of a slab; the rows' stirrups are scaled up to it.
  if (je_richtung) {
    const double asw_min = Schub_Mindestbuegel_Platte(d);
    const int g = k.zeilen_je_gruppe;
    for (int start = 0; start < bis; start += g) {
      const int ende = std::min(bis, start + g);
      double massgebend = 0;
      bool fehlt = false;
      for (int i = start; i < ende; ++i) {
        const double w = Schub_Wert(d->zeilenergebnisse[i], 7);
        fehlt = fehlt || w <= -0.1;
        massgebend = std::max(massgebend, w);
      }
      if (fehlt) {
        d->asw_erf = -1;
        continue;
      }
      if (asw_min > massgebend) {
        for (int i = start; i < ende; ++i) {
          Calc15_Zeilenergebnis& z = d->zeilenergebnisse[i];
          if (Schub_Wert(z, 7) <= 0.001) continue;
          Schub_Wert(z, 7) *= asw_min / massgebend;
          z.flags |= 0x4000;
        }
        massgebend = asw_min;
      }
      if (d->asw_erf > -0.1) d->asw_erf = std::max(d->asw_erf, massgebend);
    }
  }
  if (d->asw_erf > -0.1) d->asw_erf = std::max(d->asw_erf, d->asw_ist);
  d->asw_erf_kopie = d->asw_erf;
  for (int i = 0; i < bis; ++i) {
    const uint32_t f = d->zeilenergebnisse[i].flags;
    if (f & 0x1000) d->asw_erf = d->asw_erf_kopie = -1;
    if (f & 0x2000) d->asw_erf = d->schub_max2 = d->schub_max3 = -1;
  }
}
