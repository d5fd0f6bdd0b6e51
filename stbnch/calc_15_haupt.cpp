// Main computation of the uniaxial engine: section values, bars, minimum
// rows, the row loop of the four modes with the bending design of a row,
// and what follows it (minimum rows, ratios, usability, checks, totals).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "itools/ombu.h"
#include "material/brandtab.h"
#include "material/ctools.h"
#include "material/stbcalc.h"
#include "nad/nadec2.h"
#include "nad/normflag.h"
#include "stbnch/bemess.h"
#include "stbnch/calc_15.h"
#include "stbnch/epskappa.h"
#include "stbnch/nwcalc_15.h"
#include "stbnch/qwerte.h"
#include "stbnch/schicht.h"
#include "stbnch/schnitt.h"
#include "stbnch/traglast.h"

namespace {

constexpr const char* kHauptQuelle = "stbnch/calc_15";
// Below this a strain, an area in m² or a safety factor counts as zero. As an area it is about
// 0.0012 cm².
constexpr double kHauptEps = 1.19e-7;
// Start value for the minimum and maximum searches. It is the largest float held in a double, so
// multiplying it by 1e3 in Haupt_Stabdehnungen does not overflow.
constexpr double kHauptFltMax = 3.4028234663852886e38;

// What one call shares between its steps.
struct Haupt_Kontext {
  Calc15_Daten* d;
  Schichtenquerschnitt* q;
  Calc15_Modul* mod;
  Bemessungsergebnis* bem;
  // Rows of one group. For plate-like types the first half of a group belongs to direction 1, the
  // second half to direction 2. It serves as modulus and loop step, so Calc15_Hauptberechnung
  // raises values below 1 to 1.
  int zeilen_je_gruppe;
  // Number of reinforcement layers: indices 0 and 1 are the bottom and top layer of direction 1, 2
  // and 3 those of direction 2. The result arrays have four places, so it must not exceed 4. It is
  // also the number of cracking-moment rows.
  int lagen;
  // Valid entries in mod->stab_z and mod->stab_as: 2 for a bar pair, 32 to 64 for a circle, with
  // the inner ring first and the 32 outer bars last.
  int n_stab;
  int k_mindest;           // minimum-reinforcement mode
  bool mindestzeilen;      // the last lagen rows are cracking-moment rows
  double b_eff, h_eff;     // effective width and depth [cm]
  // Concrete limit strain found in the section on entry. Haupt_Grenzdehnung starts from it for
  // each row, and it is written back after the loops because the section outlives the call.
  double eps_c2_start;
  bool neu, oen, eurocode, nad_gesetzt, kreis, platte;
  double fyd, fyk, fctm, fcd, fck;
};

bool Haupt_Ist_Mindestzeile(const Haupt_Kontext& k, int i) {
  // With 10 rows and lagen = 4 this holds for rows 6 to 9.
  return k.mindestzeilen && i >= k.d->bemessung.anz_zeilen - k.lagen;
}

// Direction (1 or 2) of design row i.
int Haupt_Richtung(const Haupt_Kontext& k, int i) {
  if (!k.platte) return 1;
  const Calc15_Daten* d = k.d;
  // The cracking-moment rows do not follow the group pattern: their first half is direction 1, the
  // second half direction 2. With lagen = 4 that is two rows per direction, in the order in which
  // Calc15_Hauptberechnung writes them.
  if (Haupt_Ist_Mindestzeile(k, i) && (d->typ == kC15Platte || d->typ == kC15Schale))
    return i - (d->bemessung.anz_zeilen - k.lagen) < k.lagen / 2 ? 1 : 2;
  // With g = 8, rows 0 to 3 give direction 1, rows 4 to 7 direction 2, and row 8 starts again with
  // direction 1. With g = 1 the half is 0, so these rows all fall to direction 2.
  const int g = k.zeilen_je_gruppe;
  if (i < g / 2 || (i >= g && i % g < g / 2)) return 1;
  return 2;
}

// The two bars of a rectangle-like row in its direction.
void Haupt_Stabpaar(Haupt_Kontext& k, int richtung) {
  // Depths are measured in metres from the top edge, and index 0 is the bottom layer: h = 50 and
  // d_u = 4 give stab_z[0] = 0.46. The pair in the module is overwritten, so plate-like sections
  // need this call again before each row whose direction may differ.
  const Calc15_Daten* d = k.d;
  const double d_o = richtung == 2 ? d->d_o2 : d->d_o;
  const double d_u = richtung == 2 ? d->d_u2 : d->d_u;
  const double a_u = richtung == 2 ? d->as_lage3 : d->as_lage1;
  const double a_o = richtung == 2 ? d->as_lage4 : d->as_lage2;
  k.mod->stab_z[0] = (d->h - d_u) * 0.01;
  k.mod->stab_z[1] = d_o * 0.01;
  k.mod->stab_as[0] = a_u;
  k.mod->stab_as[1] = a_o;
  // The section gets the same two depths because the symmetric fallback in Haupt_Zeile_Bemessen
  // and Haupt_Druckzone_Der_Ebene read them from there, not from the bar list.
  k.q->z_bewehrung_unten = k.mod->stab_z[0];
  k.q->z_bewehrung_oben = k.mod->stab_z[1];
  k.n_stab = 2;
}

// Bars of a circle or ring from the two areas [m²] (outer A1, inner A2).
void Haupt_Kreisstaebe(Haupt_Kontext& k, double A1, double A2) {
  const Calc15_Daten* d = k.d;
  Calc15_Modul* m = k.mod;
  const double zs = d->zs * 0.01;
  const double R1 = k.q->r_bewehrung_aussen, R2 = k.q->r_bewehrung_innen;
  int n2 = 0;
  double schritt = 0;
  // Without an inner radius, or with A2 up to 0.1 cm², the inner ring gets no bars. Otherwise its
  // bar count follows the area ratio, rounded down, so that inner and outer bars are of similar
  // size: A1 = 40 cm² and A2 = 21 cm² give 16 bars of 1.31 cm². The cap of 32 matters because A2
  // may exceed A1 by up to 10 cm².
  if (d->hf_o > 0 && A2 > 0.00001 && A1 > 0 && A1 > A2 - 0.001) {
    n2 = static_cast<int>(A2 * 32.0 / A1);
    if (n2 > 32) n2 = 32;
    schritt = n2 == 32 ? std::numbers::pi / 16.0 : (n2 > 0 ? 2 * std::numbers::pi / n2 : 0);
  }
  // The inner bars come first so that the outer ring always fills the last 32 places.
  // Haupt_Zeile_Dehnung relies on this when it raises the bars from n_stab - 32 onwards.
  for (int i = 0; i < n2; ++i) {
    m->stab_z[i] = zs + std::sin(i * schritt) * R2;
    m->stab_as[i] = A2 / n2;
  }
  for (int j = 0; j < 32; ++j) {
    m->stab_z[n2 + j] = zs + std::sin(j * std::numbers::pi / 16.0) * R1;
    m->stab_as[n2 + j] = A1 / 32.0;
  }
  k.n_stab = n2 + 32;
  k.q->z_bewehrung_oben = zs - R1;
  k.q->z_bewehrung_unten = zs + R1;
}

// Section properties into Iy [dm⁴] and zs [cm].
void Haupt_Querschnittswerte(Haupt_Kontext& k) {
  // The dimensions are in cm, so cm⁴ times 1e-4 gives dm⁴, and zs is the centroid's depth below
  // the top edge. A rectangle with b = 30 and h = 50 has 312500 cm⁴, stored as Iy = 31.25, with zs
  // = 25.
  Calc15_Daten* d = k.d;
  const double h = d->h, b = d->b, hf = d->hf_o, bo = d->b_o, hu = d->hf_u, bu = d->b_u;
  switch (d->typ) {
    case kC15Rechteck:
    case kC15Platte:
    case kC15Scheibe:
    case kC15Schale:
      d->Iy = b * h * h * h / 12.0 * 1e-4;
      d->zs = h / 2.0;
      break;
    case kC15T: {
      const double aw = b * (h - hf), af = bo * hf;
      if (aw > 0 && af > 0) {
        // c is the centroid's height above the bottom edge, hence zs = h - c. With b = 30, h = 60,
        // hf = 20 and bo = 100 the parts are 1200 and 2000 cm², c = 38.75 and zs = 21.25.
        const double c = (aw * (h - hf) / 2.0 + af * ((h - hf) + hf / 2.0)) / (aw + af);
        d->zs = h - c;
        d->Iy = (af * std::pow(c - ((h - hf) + hf / 2.0), 2) + aw * std::pow(c - (h - hf) / 2.0, 2) +
                 bo * hf * hf * hf / 12.0 + b * std::pow(h - hf, 3) / 12.0) *
                1e-4;
      } else {
        // A part without area gives zeros instead of a division by zero. The cracking moments
        // later test zs and the edge distance before they divide.
        d->Iy = d->zs = 0;
      }
      break;
    }
    case kC15I: {
      const double hw = h - hf - hu;
      // The three arrays run from the top flange over the web to the bottom flange, with part
      // centroids measured from the bottom edge.
      const double a[3] = {bo * hf, b * hw, bu * hu};
      const double c[3] = {h - hf / 2.0, hu + hw / 2.0, hu / 2.0};
      const double t[3] = {hf, hw, hu};
      const double w[3] = {bo, b, bu};
      if (a[0] > 0 && a[1] > 0 && a[2] > 0) {
        const double cs = (a[0] * c[0] + a[1] * c[1] + a[2] * c[2]) / (a[0] + a[1] + a[2]);
        double I = 0;
        for (int i = 0; i < 3; ++i) I += w[i] * t[i] * t[i] * t[i] / 12.0 + a[i] * (cs - c[i]) * (cs - c[i]);
        d->Iy = I * 1e-4;
        d->zs = h - cs;
      } else {
        d->Iy = d->zs = 0;
      }
      break;
    }
    case kC15Kreis:
      // For a circle h is the radius and hf the inner radius, so the centroid lies at depth h. The
      // factors are π/64 (for diameters) and π/4 (for the radius), each times 1e-4 for dm⁴.
      d->zs = h;
      if (hf >= 0.001) d->Iy = (std::pow(2 * h, 4) - std::pow(2 * hf, 4)) * 4.908738521234052e-6;
      else d->Iy = std::pow(h, 4) * 7.853981633974483e-5;
      break;
    default:
      break;
  }
  // A general section has no case above and keeps the centroid it already carries, as well as
  // d->Iy and d->zs.
  if (d->typ != kC15Allgemein) k.q->z_schwerpunkt = d->zs * 0.01;
}

// The concrete limit strain of the row (nearly centric compression takes
// −2.2 ‰); true when the row is centric.
bool Haupt_Grenzdehnung(Haupt_Kontext& k, double N, double M) {
  // The start value is set first, so that the raised limit of a centric row does not carry over to
  // the next one.
  k.q->beton.eps_c2 = k.eps_c2_start;
  const Stbmat& m = k.d->stbmat;
  const bool leicht = m.beton && m.n_beton > 0 && m.beton[0].leichtbeton;
  if (!k.neu || k.oen || leicht || (k.eurocode && !k.nad_gesetzt)) return false;
  const double h_m = k.h_eff * 0.01;
  // Compression is negative. The eccentricity in metres is compared with a thousandth of the
  // depth: N = -1000, M = 0.4 and 50 cm depth give 0.0004 / 0.5 = 0.0008, which is centric. A
  // limit strain other than exactly -0.002 is kept, yet the row is still reported as centric.
  if (N < -0.001 && std::fabs(M / N) / h_m < 0.001) {
    if (k.q->beton.eps_c2 == -0.002) k.q->beton.eps_c2 = -0.0022;
    return true;
  }
  return false;
}

// Smallest and largest bar strain (‰) of the plane.
void Haupt_Stabdehnungen(const Haupt_Kontext& k, double eo, double eu, double* s_min, double* s_max) {
  const double h_m = k.q->hoehe;
  *s_min = kHauptFltMax * 1e3;
  *s_max = -kHauptFltMax * 1e3;
  for (int j = 0; j < k.n_stab; ++j) {
    // In a bar pair a layer without area has no strain to report. If both are empty, the huge
    // start values remain, and the old code's factor in Haupt_Zeile_Sicherheit then takes its 2.1
    // branch.
    if (k.mod->stab_as[j] <= 0 && k.n_stab == 2) continue;
    const double e = eo + (eu - eo) * k.mod->stab_z[j] / h_m;
    *s_min = std::min(*s_min, e * 1000.0);
    *s_max = std::max(*s_max, e * 1000.0);
  }
}

void Haupt_Dehnungsebene_Ablegen(Haupt_Kontext& k, Calc15_Zeilenergebnis& e, double eo, double eu) {
  // Stores a found strain plane twice: in the row and in the fields of d, which have one place for
  // the whole call and so end with the last stored row. Haupt_Druckzone_Der_Ebene, called right
  // after, replaces the row's steel strains by those at the two layer depths. lage = 1 means that
  // the bottom edge is the compressed one.
  Calc15_Daten* d = k.d;
  double s_min, s_max;
  Haupt_Stabdehnungen(k, eo, eu, &s_min, &s_max);
  e.eps_s_max = s_max;
  e.eps_s_min = s_min;
  e.eps_rand_min = std::min(eo, eu) * 1000.0;
  e.eps_rand_max = std::max(eo, eu) * 1000.0;
  d->eps_rand_oben = eo * 1000.0;
  d->eps_rand_unten = eu * 1000.0;
  if (eu > eo) {
    d->eps_bew_oben = s_min, d->eps_bew_unten = s_max;
  } else {
    d->eps_bew_oben = s_max, d->eps_bew_unten = s_min;
  }
  e.lage = eo > eu ? 1 : 0;
}

// Compression-zone values of a row from the plane and the design record.
void Haupt_Druckzone(Haupt_Kontext& k, Calc15_Zeilenergebnis& e, double eo, double eu,
                     double eps_l1, double eps_l2, double z_druck, double z_zug) {
  // eps_l1 and eps_l2 are the strains of the bottom and the top layer, z_druck and z_zug the
  // depths of the resultants below the top edge in metres. A negative z_zug means that no tension
  // resultant is known. Both branches below express a_d and d_eff as distances from the compressed
  // edge, so the later steps need not know which side that is.
  const Calc15_Daten* d = k.d;
  const double h = k.h_eff;
  const double d_o = k.kreis ? d->d_u : d->d_o, d_u = d->d_u;
  if (eo == 0.0 && eu == 0.0) {
    e.eps_rand_min = e.eps_rand_max = e.eps_s_max = e.eps_s_min = 0;
    e.d_eff = k.kreis ? h : h - std::max(d_o, d_u);
    e.lage = 0;
    e.a_d = 0;
  } else if (eo <= eu) {
    e.eps_rand_min = eo * 1000, e.eps_rand_max = eu * 1000;
    e.eps_s_max = eps_l1 * 1000, e.eps_s_min = eps_l2 * 1000;
    e.lage = 0;
    e.a_d = z_druck * 100;
    // The effective depth comes from the tension resultant if known, otherwise from the layer's
    // edge distance. If the layer is not stretched, the zero-strain depth takes its place: -3 ‰
    // above and +0.1 ‰ below give 48.4 cm at h = 50. With both edges compressed this lands beyond
    // the section and is cut to h further down.
    if (eps_l1 >= kHauptEps && z_zug >= 0) e.d_eff = z_zug * 100;
    else if (eps_l1 >= kHauptEps) e.d_eff = h - d_u;
    else if (eo - eu < 0) e.d_eff = eo / (eo - eu) * h;
    else e.d_eff = h;
  } else {
    e.eps_rand_min = eu * 1000, e.eps_rand_max = eo * 1000;
    e.eps_s_max = eps_l2 * 1000, e.eps_s_min = eps_l1 * 1000;
    e.lage = 1;
    // The mirrored case: depths from the top edge turn into h minus the depth.
    e.a_d = h - z_druck * 100;
    if (eps_l2 >= kHauptEps && z_zug >= 0) e.d_eff = h - z_zug * 100;
    else if (eps_l2 >= kHauptEps) e.d_eff = h - d_o;
    else if (eu - eo < 0) e.d_eff = eu / (eu - eo) * h;
    else e.d_eff = h;
  }
  // d_eff divides several values below, so a vanishing one is replaced by a depth taken from the
  // edge distances.
  if (e.d_eff < 0.001) e.d_eff = k.kreis ? h - d_u : h - (d_o + d_u) / 2.0;
  if (e.d_eff > h) e.d_eff = h;
  const double emin = std::min(eo, eu), emax = std::max(eo, eu);
  const bool gedehnt = std::max(eps_l1, eps_l2) >= kHauptEps;
  // Equal edge strains have no zero line: the zone is then the full depth, or nothing when the
  // layers are stretched. Otherwise -3.5 ‰ and +6.5 ‰ at h = 50 and d_eff = 46 give 0.35 · 50 / 46
  // = 0.38. A section under tension throughout gives a negative quotient, which the clamp turns
  // into 0.
  if (emin == emax) e.x_d = gedehnt ? 0.0 : h / e.d_eff;
  else e.x_d = std::clamp(emin / (emin - emax) * h / e.d_eff, 0.0, 99.0);
  if (k.neu && d->xd_vorgabe > 0.001 && d->xd_vorgabe < 1 &&
      std::fabs(e.x_d - d->stbmat.xd_grenze) < 0.001)
    e.flags |= kC15XdGrenze;
  // Lever arm between the two resultants relative to d_eff: d_eff = 46 and a_d = 7 give 39 / 46 =
  // 0.85.
  e.z_d = (e.d_eff - e.a_d) / e.d_eff;
  if (e.z_d < 0.001) e.z_d = 0;
  // Under compression without a stretched layer there is no tension resultant, so the lever arm is
  // replaced by second moment over first moment of area of the uncracked section. That is 2/3 h
  // for a rectangle and 3π/8 r for a solid circle, for example 35.3 cm at r = 30; f extends this
  // to rings.
  if (emin < 0 && !gedehnt && !(eo == 0.0 && eu == 0.0)) {
    if (k.kreis) {
      const double r = d->h, ri = d->hf_o;
      const double f = ri > 0.001 ? (std::pow(r, 4) - std::pow(ri, 4)) / (std::pow(r, 3) - std::pow(ri, 3)) : r;
      e.z_d = 1.1780972450961724 * f / e.d_eff;
    } else {
      e.z_d = (2.0 / 3.0 * h) / e.d_eff;
    }
    if (d->typ != kC15Scheibe) e.flags |= kC15Ueberdrueckt;
  }
  if (k.kreis) {
    bool sehne = false;
    // The web width that shear needs for a circle is found here, where the zone depth, the
    // resultant and the lever arm are all known.
    e.schub_a[11] = Calc15_Kreis_Stegbreite(h, d->d_u, e.x_d * e.d_eff, e.a_d, e.z_d * e.d_eff, d->hf_o,
                                            k.neu, &sehne);
    if (sehne) e.flags |= kC15KreisSehne;
  }
}

// Compression-zone values of a plane found with the given reinforcement
// (safety factor and strain state): the concrete's resultant from the plane.
void Haupt_Druckzone_Der_Ebene(Haupt_Kontext& k, Calc15_Zeilenergebnis& e, double eo, double eu) {
  // There is no design record in these modes, so the missing inputs of Haupt_Druckzone are
  // rebuilt: layer strains by linear interpolation, the compression resultant's depth as the
  // concrete's moment over its force. The -1.0 says that the tension resultant is unknown, so
  // d_eff falls back to the edge distances.
  const double h_m = k.q->hoehe;
  const double e1 = eo + (eu - eo) * k.q->z_bewehrung_unten / h_m;
  const double e2 = eo + (eu - eo) * k.q->z_bewehrung_oben / h_m;
  double N_c = 0, M_c = 0;
  Calc_Betonkraefte(&k.q->beton, k.q->anzahl_schichten, k.q->z_oben, k.q->z_unten, k.q->breite_steigung,
                    k.q->breite_achse, eo, eu, 0.0, h_m, &N_c, &M_c);
  // A concrete force of practically zero, as in a fully stretched section, would otherwise be a
  // divisor.
  const double z_druck = std::fabs(N_c) > 1e-12 ? M_c / N_c : 0.0;
  Haupt_Druckzone(k, e, eo, eu, e1, e2, z_druck, -1.0);
}

void Haupt_Zeile_Versagt(Calc15_Zeilenergebnis& e, double gamma0) {
  e.flags |= kC15Versagt;
  e.gamma_ist = gamma0;
  e.eps_rand_min = e.eps_rand_max = e.eps_s_max = e.eps_s_min = 0;
  // The -1 marks a result that does not exist. It cannot raise the maxima formed from as_1 and
  // as_2 later, since those start at 0.
  e.as_1 = e.as_2 = e.x_d = e.z_d = -1;
  e.d_eff = 0;
}

// Width of the tension zone for the ductility minimum [cm].
double Haupt_Zugzonenbreite(const Haupt_Kontext& k, int lage) {
  const Calc15_Daten* d = k.d;
  if (k.kreis) return d->hf_o > 0.001 ? 2.0 * (d->h - d->hf_o) : 0.7853981633974483 * d->h;
  if (d->typ != kC15T && d->typ != kC15I) return d->b;
  // Mean width of the part on the stretched side of the centroid.
  const double zs = d->zs, h = d->h;
  auto breite = [&](double z) {
    if (z < d->hf_o) return d->b_o;
    if (d->typ == kC15I && z > h - d->hf_u) return d->b_u;
    return d->b;
  };
  // lage = 1 has the bottom compressed, so the stretched part runs from the top edge to the
  // centroid, otherwise from the centroid down.
  const double von = lage == 1 ? 0.0 : zs, bis = lage == 1 ? zs : h;
  if (bis <= von) return d->b;
  double flaeche = 0;
  const int n = 200;
  // The width jumps at the flanges, so it is averaged at the midpoints of 200 strips. With b_o =
  // 100, b = 30, hf_o = 20 and zs = 21.25 the part above the centroid has a mean width of about 96
  // cm, the part below it 30 cm.
  for (int i = 0; i < n; ++i) flaeche += breite(von + (i + 0.5) * (bis - von) / n);
  return flaeche / n;
}

// The minimum rules of a designed row (neue_norm, and the old code's area).
void Haupt_Mindestregeln(Haupt_Kontext& k, Calc15_Zeilenergebnis& e, int i, int richtung, double N,
                         double Nd, double Md) {
  Calc15_Daten* d = k.d;
  const Stbmat& m = d->stbmat;
  const double Ac = d->Ac;
  const bool meine_richtung = d->mindestbew_richtung == 0 || d->mindestbew_richtung == richtung;
  const EC2_Params* nad = m.nad_ec2;
  // The design of a cracking-moment row is itself the minimum, so its areas are recorded as such
  // and no further rule applies.
  if (Haupt_Ist_Mindestzeile(k, i)) {
    e.as_min_lage = e.as_1;
    e.as_min_druck = e.as_2;
    return;
  }
  if (!k.neu) {
    // Under the old code d->mindestbew is an area in cm² per layer, whereas the partial-factor
    // codes use its whole part as the mode number k_mindest. The repeated design sets
    // mindestbewehrung_prozent to 0 and so switches this block off.
    if (d->mindestbew_alt == 0 && k.q->mindestbewehrung_prozent > 0.001) {
      if (e.as_1 < d->mindestbew) e.as_1 = d->mindestbew, e.flags |= kC15Mindest;
      if (e.as_2 < d->mindestbew) e.as_2 = d->mindestbew, e.flags |= kC15Mindest;
    }
    return;
  }
  if (k.k_mindest < 1) return;
  auto halb_je_lage = [&](double A_min) {
    if (!meine_richtung) return;
    // The minimum is meant for the whole section and is shared equally by two layers: 12 cm² turns
    // layers of 4 and 9 cm² into 6 and 9. Areas of -0.001 or less are markers and are not raised.
    const double h = A_min / 2.0;
    e.as_min_druck = e.as_min_lage = h;
    const bool voll = k.kreis && d->hf_o <= 0.001;
    if (e.as_1 < h && e.as_1 > -0.001 && (!voll || e.as_2 != 0)) e.as_1 = h, e.flags |= kC15DruckMindest;
    if (e.as_2 < h && e.as_2 > -0.001 && (!voll || e.as_1 != 0)) e.as_2 = h, e.flags |= kC15DruckMindest;
  };
  const bool druckglied = (e.flags2 & kC15DruckgliedWeit) != 0;
  const bool zugglied = (e.flags & kC15Zugglied) != 0;
  const bool leer = e.as_1 < 0.005 && e.as_2 < 0.005;
  const bool schale = d->typ == kC15Schale;
  // The rule for walls and similar cases. Under mode 1 a shell gets here when the row is a
  // compression or tension member, or has a normal force but needs practically no steel.
  const bool allgemein =
      d->typ == kC15Scheibe || d->druck_mindestbew == 3 || (schale && k.k_mindest == 3) ||
      (schale && k.k_mindest == 1 && (druckglied || zugglied || (std::fabs(N) > 0.001 && leer)));
  if (allgemein) {
    double A;
    if (k.eurocode && nad && nad->variant == 0 && nad->mode_as_vmin_wall == 1) {
      A = nad->as_vmin_wall;
    } else if (k.oen) {
      A = 28 * Ac;
    } else {
      // Ac is in m² and A in cm², so 15 · Ac means 0.15 %. The limit 300 · Ac · fcd is 0.3 of the
      // concrete's capacity in kN: Ac = 0.2 and fcd = 17 give 1020 kN. At that force and fyd =
      // 435, 1.5 · 1020 / 435 = 3.5 cm² exceeds the 3 cm² of the basic rule.
      A = 15 * Ac;
      if (std::fabs(N) >= 300 * Ac * k.fcd) {
        if (Get_Norm_Edition_Flag() == 1) A = m.din_fb_102 ? 15 * Ac : 30 * Ac;
        else {
          A = std::max(15 * Ac, 1.5 * std::fabs(N) / k.fyd);
          if (!k.eurocode) A = std::min(A, 30 * Ac);
        }
      }
    }
    halb_je_lage(A);
    return;
  }
  if (k.k_mindest == 1 && !k.platte && (druckglied || (N < -0.001 && leer))) {
    double A;
    if (m.ec2 && nad) {
      // In mode 1 the parameter is an area already, otherwise a share of the normal force, where
      // the 10 turns kN over N/mm² into cm². A share of 0.1 with 1000 kN and fyd = 435 gives 2.3
      // cm². The larger of this and the share of Ac counts.
      const double zweiter = nad->mode_as_min_col == 1 ? nad->as_min_col : nad->as_min_col * 10 * std::fabs(N) / k.fyd;
      A = std::max(nad->as_min_col_low * Ac * 1e4, zweiter);
    } else if (m.ec2_bruecke && nad) {
      const double zweiter = nad->mode_as_min_col_br == 1 ? nad->as_min_col_br
                                                          : nad->as_min_col_br * 10 * std::fabs(N) / k.fyd;
      A = std::max(nad->as_min_col_low_br * Ac * 1e4, zweiter);
    } else {
      A = 1.5 * std::fabs(N) / k.fyd;
      if (k.oen) A = std::max(A, 28 * Ac);
      else if (m.din_fb_102) A = std::max(A, 30 * Ac);
    }
    halb_je_lage(A);
    return;
  }
  if (druckglied || zugglied) {
    // Members with mainly normal force skip the ductility minimum for bending unless the setting
    // asks for it.
    if (d->druck_mindestbew != 1) return;
  }
  // A value of -1 means that no rule below applies. Eurocode rows with a national variant other
  // than 0 and k.oen unset stay at -1 here; their minimum comes from the cracking-moment rows in
  // modes 1 and 2.
  double A_min = -1;
  double d_eff = e.d_eff;
  if (k.eurocode && nad && nad->variant == 0) {
    if (nad->mode_as_min_beam == 1) A_min = nad->as_min_beam;
    else {
      // The reinforcement ratio follows concrete tensile strength over steel strength but not
      // below a fixed floor, applied to the mean tension width times the effective depth.
      const double rho = std::max(nad->as_min_beam * k.fctm / k.fyk, nad->as_min_beam_low);
      A_min = Haupt_Zugzonenbreite(k, e.lage) * d_eff * rho;
    }
  } else if (k.oen) {
    double rho = std::max(1.22 / k.fyk, 0.0028);
    // Here the depth is not d_eff but the distance from the centroid to the stretched edge, which
    // is the top one for a moment that is not positive.
    d_eff = Md <= 0.001 ? d->zs : d->h - d->zs;
    if (k.fck > 40) {
      double f = 1.0;
      Interpolate_Linear(40, 1.0, 60, 1.3, k.fck, &f);
      rho *= f;
    }
    A_min = Haupt_Zugzonenbreite(k, e.lage) * d_eff * rho;
  }
  (void)Nd;
  if (A_min < 0 || !meine_richtung) return;
  e.as_min_lage = A_min;
  // The tension layer alone is raised, and only if the design asked for more than 0.01 cm². A row
  // that needs no tension steel keeps its area, while as_min_lage still records the minimum.
  double& zug = e.lage == 1 ? e.as_2 : e.as_1;
  if (zug < A_min && zug > 0.01) zug = A_min, e.flags |= kC15Mindest;
}

// Design mode 2 under the partial-factor codes: the given reinforcement of
// the row's pair stands in the section as its two existing bars for the
// one design call, at the row's layer depths. Taken out again afterwards:
// every later strain search of the run (the symmetric fallback, the
// water-tightness range, the fire tables) brings the given areas in its
// own bar list.
struct Haupt_Vorgabe_Staebe {
  Schichtenquerschnitt* q;
  bool gesetzt = false;
  double as[2], z[2];
  Haupt_Vorgabe_Staebe(const Haupt_Kontext& k, int richtung) : q(k.q) {
    // gesetzt stays false unless all conditions hold, and the destructor then leaves the section
    // alone. The saved values must be taken before the layers are overwritten.
    if (!k.neu || k.d->bem_modus != 2 || q->anzahl_lagen != 2) return;
    const int l = richtung == 2 ? 2 : 0;
    as[0] = q->as_lage[0], as[1] = q->as_lage[1];
    z[0] = q->z_lage[0], z[1] = q->z_lage[1];
    q->as_lage[0] = k.mod->as_vorgabe[l] * 1e-4;
    q->as_lage[1] = k.mod->as_vorgabe[l + 1] * 1e-4;
    // A circle keeps its own layer depths, since z_bewehrung_unten and z_bewehrung_oben are just
    // the outermost points of its ring.
    if (!k.kreis) q->z_lage[0] = q->z_bewehrung_unten, q->z_lage[1] = q->z_bewehrung_oben;
    gesetzt = true;
  }
  ~Haupt_Vorgabe_Staebe() {
    if (!gesetzt) return;
    q->as_lage[0] = as[0], q->as_lage[1] = as[1];
    q->z_lage[0] = z[0], q->z_lage[1] = z[1];
  }
  // A copy would restore the layers a second time, possibly after they have been changed again.
  Haupt_Vorgabe_Staebe(const Haupt_Vorgabe_Staebe&) = delete;
  Haupt_Vorgabe_Staebe& operator=(const Haupt_Vorgabe_Staebe&) = delete;
};

// Whether the design took the existing bars (its areas are then the
// additions to them), not the design without them.
bool Haupt_Vorgabe_Getragen(const Bemessungsergebnis& b) {
  return b.anzahl_staebe >= 2 && (b.as_stab[0] > 0.0 || b.as_stab[1] > 0.0);
}

// The bending design of row i (modus 0).
// g_pass > 0 is the factor of a repeated design of the old code (pass
// durchgang of at most 10).
void Haupt_Zeile_Bemessen(Haupt_Kontext& k, int i, double gamma0, double psi, double dN, double dM,
                          bool zentrisch, bool zweiter_durchgang = false, double g_pass = 0.0,
                          int durchgang = 0) {
  // Control runs from the factored forces through the choice of layout, the design call and the
  // zone values to the minimum rules and the layer maxima in d->as_bem. The method may call itself
  // for the same row. durchgang bounds the search for the factor, and zweiter_durchgang keeps the
  // design without minimum steel from starting another one.
  Calc15_Daten* d = k.d;
  Calc15_Modul* mod = k.mod;
  Stbmat& m = d->stbmat;
  const Calc15_Zeile& z = d->bemessung.zeilen[i];
  Calc15_Zeilenergebnis& e = d->zeilenergebnisse[i];
  const bool mindestzeile = Haupt_Ist_Mindestzeile(k, i);
  const int richtung = Haupt_Richtung(k, i);
  const bool gamma_gegeben = z.gamma > 0.001;

  e.lage = -1;
  e.eps_rand_min = e.eps_rand_max = e.eps_s_max = e.eps_s_min = 0;
  e.x_d = 0;
  e.z_d = 1.0;
  if (k.neu) {
    if (zentrisch) e.flags |= kC15Zentrisch;
    if (mindestzeile) e.flags |= kC15Mindest;
  } else {
    if (gamma_gegeben) e.flags |= kC15GammaGegeben;
    if (zentrisch) e.flags |= kC15Zentrisch;
  }
  if (std::fabs(dM) > 0.001) e.flags2 |= kC15Zusatzmoment;

  // The design's safety factor: 1 under the partial-factor codes, the
  // row's own under the old code, else the variable one of the design.
  const double gamma = k.neu ? 1.0 : (gamma_gegeben ? gamma0 : 0.0);
  const double g = g_pass > 0.0 ? g_pass : gamma0;
  if (g < kHauptEps) {
    Haupt_Zeile_Versagt(e, gamma0);
    return;
  }
  // The second pair is divided by the factor so that factor times sum gives g · (N + dN) + psi ·
  // N2, the form used in the safety check. With psi = 1, N2 = 100 and g = 1.75 it enters as 57.1.
  // Under the partial-factor codes psi is 0, so g does not change the forces.
  const double Nd = z.N + dN + psi * z.N2 / g;
  const double Md = z.M + dM + psi * z.M2 / g;
  mod->schnittgroessen[0] = Nd;
  mod->schnittgroessen[1] = Md;
  mod->schnittgroessen[2] = 0;
  mod->schnittgroessen[3] = g;
  const Stbmat_Bewehrung* s0 = m.bewehrung && m.n_bewehrung > 0 ? &m.bewehrung[0] : nullptr;
  if (s0) mod->grenzwerte[2] = s0->eps_su;
  if (s0 && d->bem_modus == 1) mod->grenzwerte[2] = s0->eps_s_grenz;

  // Layout.
  const double eh = std::fabs(Nd) <= 0.001 ? 10.0 : 100.0 * std::fabs(Md / Nd) / k.h_eff;
  int modus;
  if (k.kreis) {
    k.q->anteil_innenring = d->bem_modus == 3 ? 1.0 : 0.0;
    modus = d->bem_modus == 3 ? kModusZweiRinge : kModusRing;
  } else if (d->bem_modus >= 2) {
    modus = d->bem_modus == 3 ? kModusSymmetrisch : kModusZweilagig;
  } else {
    modus = kModusZweilagig;
    // Small eccentricity under compression forces equal layers. Up to ten times the threshold only
    // the wider flag is set, which the minimum rules read, and the layout stays free.
    if (Nd < -0.001 && eh < mod->druckglied_schwelle) {
      modus = kModusSymmetrisch;
      e.flags |= kC15Druckglied | kC15Mindest;
      e.flags2 |= kC15DruckgliedWeit;
    } else if (Nd < -0.001 && eh < 10 * mod->druckglied_schwelle) {
      e.flags2 |= kC15DruckgliedWeit;
    } else if (Nd > 0.001 && d->bem_modus == 1 && s0) {
      // Depth of the tensile force below the top edge in cm: M = 10, N = 200 and zs = 25 give 30.
      // If it lies between the two layers, the whole section is in tension and the steel's
      // ultimate strain replaces the reduced limit chosen for mode 1.
      const double lage = 100.0 * Md / Nd + d->zs;
      if (lage > d->d_o + kHauptEps && lage < d->h - d->d_u - kHauptEps) mod->grenzwerte[2] = s0->eps_su;
    }
  }

  // Minimum rows are designed with the characteristic steel strength.
  const bool charakteristisch = k.neu && mindestzeile && d->typ != kC15Scheibe;
  Stahllinie oben, unten, stab;
  if (charakteristisch) {
    // The steel lines are copied first because the section is shared by all rows. They are put
    // back right after the design call, before its result is tested, so that a failed row does not
    // leave its strengths behind.
    oben = k.q->stahl_oben, unten = k.q->stahl_unten, stab = k.q->stahl_stab;
    for (Stahllinie* s : {&k.q->stahl_oben, &k.q->stahl_unten, &k.q->stahl_stab}) {
      // Multiplying by gamma_s undoes the partial factor, for example 435 · 1.15 = 500, and k = 1
      // removes the hardening branch.
      s->fy = s->fy_d = m.gamma_s * s->fy_d;
      s->k = s->k_d = 1.0;
    }
  }
  Bemessungsergebnis& b = *k.bem;
  // The given reinforcement's areas, added to the design's when it carries
  // them.
  double zusatz[2] = {0.0, 0.0};
  int r;
  {
    // The object lives just for this block, so the given areas have left the section before the
    // fallback below passes them in its own bar list.
    Haupt_Vorgabe_Staebe vorgabe(k, richtung);
    r = Calc_Biegebemessung(k.q, Nd, Md, gamma, modus, &b);
    if (vorgabe.gesetzt) {
      if (Haupt_Vorgabe_Getragen(b)) zusatz[0] = b.as_stab[0], zusatz[1] = b.as_stab[1];
      else e.flags |= kC15Vorgabe;
    }
  }
  if (charakteristisch) {
    k.q->stahl_oben = oben, k.q->stahl_unten = unten, k.q->stahl_stab = stab;
  }
  // These codes end the row without a result. The code -1 is handled separately below, and other
  // codes of zero or less continue with the values in b.
  if (r > 0 || r == -4) {
    Haupt_Zeile_Versagt(e, gamma0);
    return;
  }
  double A1 = b.as_unten, A2 = b.as_oben, tot = b.as_gesamt;
  double eo = b.eps_oben, eu = b.eps_unten;
  double eps_l1 = b.eps_lage_unten, eps_l2 = b.eps_lage_oben;
  // The fallback gives both layers the larger area, for example 3 and 5 cm² become 5 and 5. The
  // strain plane no longer matches those areas, so it is searched again, together with the layer
  // strains derived from it.
  if (r == -1) {
    e.flags |= kC15Symmetrisch;
    A1 = A2 = std::max(A1, A2);
    tot = 2 * A1;
    const double A[2] = {A1 + zusatz[0], A2 + zusatz[1]};
    const double zz[2] = {k.q->z_bewehrung_unten, k.q->z_bewehrung_oben};
    if (Get_Eps_Kappa(k.q, A, zz, 2, Nd, Md, 0, &eo, &eu) != 0) {
      Haupt_Zeile_Versagt(e, gamma0);
      return;
    }
    eps_l1 = Dehnung_Auf_Linie(0, eo, k.q->hoehe, eu, zz[0]);
    eps_l2 = Dehnung_Auf_Linie(0, eo, k.q->hoehe, eu, zz[1]);
  }
  // Added after the fallback, because that compares the design's own areas. From here on A1, A2
  // and tot are totals including the given steel, which is what the reinforcement ratio and the
  // stored areas need.
  if (zusatz[0] > 0.0 || zusatz[1] > 0.0) {
    A1 += zusatz[0], A2 += zusatz[1];
    tot = A1 + A2;
  }
  // An unreinforced section cannot take any steel area, so a design that asks for one fails.
  if (mod->unbewehrt && tot > kHauptEps) {
    Haupt_Zeile_Versagt(e, gamma0);
    return;
  }
  if (b.status & kStatusMindestbewehrung) e.flags |= kC15Mindest;
  e.gamma_ist = gamma_gegeben || k.neu ? gamma0 : b.gamma;
  const double rho = d->Ac > 0 ? (k.kreis ? tot : A1 + A2) / d->Ac * 100.0 : 0.0;

  // Old code with a second force pair and the variable factor: the pair is
  // divided by the factor, so the row is designed again with the factor the
  // design found until the two agree (at most 10 passes).
  if (!k.neu && !gamma_gegeben && psi >= kHauptEps && rho <= d->rho_max - 0.001 &&
      rho >= d->rho_min + 0.001 && std::fabs(b.gamma - g) >= 0.001) {
    // Passes count from 0, so 9 is the tenth. A row that has not settled by then is marked as
    // failed and as not converged.
    if (durchgang >= 9) {
      Haupt_Zeile_Versagt(e, gamma0);
      e.flags |= kC15Iteration;
      return;
    }
    Haupt_Zeile_Bemessen(k, i, gamma0, psi, dN, dM, zentrisch, zweiter_durchgang, b.gamma, durchgang + 1);
    return;
  }

  if (k.kreis) {
    // rv is the inner ring's share relative to the outer one. A total of 40 cm² with rv = 1 gives
    // 20 and 20, with rv = 0 all of it goes to the outer ring.
    const double rv = b.anteil_innenring;
    e.as_1 = tot / (rv + 1) * 1e4;
    e.as_2 = e.as_1 * rv;
  } else {
    e.as_1 = A1 > kHauptEps ? A1 * 1e4 : A1;
    e.as_2 = A2 > kHauptEps ? A2 * 1e4 : A2;
  }
  Haupt_Druckzone(k, e, eo, eu, eps_l1, eps_l2, b.z_betondruck, b.z_zugkraft);

  // Classification with the final pair.
  if (Nd < -0.001 && eh < mod->druckglied_schwelle) {
    // These flags must be set before Haupt_Mindestregeln, which decides from them which rule
    // applies.
    e.flags |= kC15Druckglied;
    e.flags2 |= kC15DruckgliedWeit;
  } else if (Nd < -0.001 && eh < 10 * mod->druckglied_schwelle) {
    e.flags2 |= kC15DruckgliedWeit;
  } else if (Nd > 0.001 && eh < mod->zugglied_schwelle) {
    e.flags |= kC15Zugglied;
  }

  // Keeps the areas before the minimum rules raise them. The ratio rho tested against rho_max
  // below also comes from before that step.
  e.as_1_bem = e.as_1;
  e.as_2_bem = e.as_2;
  Haupt_Mindestregeln(k, e, i, richtung, z.N + dN, Nd, Md);

  if (rho > d->rho_max - 0.001) e.flags |= kC15RhoMax;
  if (!k.kreis) {
    const double zug = e.lage == 1 ? e.as_2 : e.as_1, druck = e.lage == 1 ? e.as_1 : e.as_2;
    bool mehr = druck > zug + 0.001;
    // 0.01 · b_eff · h_eff is 1 % of the enclosing rectangle in cm², so 15 cm² for 30 by 50.
    if (!k.neu && druck > 0.01 * k.b_eff * k.h_eff + 0.001 && std::fabs(Nd) > 0.001 &&
        std::fabs(Md / Nd) / k.h_eff > 0.0035)
      mehr = true;
    if (mehr) e.flags |= kC15DruckGroesser;
  }
  // Cracking-moment rows stay out of the maxima here. Calc15_Hauptberechnung merges them after the
  // loop, where the ratio of the two directions can be considered.
  if (!mindestzeile) {
    const int l = richtung == 2 ? 2 : 0;
    d->as_bem[l] = std::max(d->as_bem[l], e.as_1);
    d->as_bem[l + 1] = std::max(d->as_bem[l + 1], e.as_2);
  }
  // Old code: a row raised to the minimum ratio without a compressed edge
  // is designed again without it; the design areas keep the first pass.
  if (!k.neu && !zweiter_durchgang && (e.flags & kC15Mindest) && e.eps_rand_min >= 0) {
    double bem[4];
    // The nested call would raise as_bem again and adds flags with |=, so the maxima are saved and
    // the flags cleared first. Setting mindestbewehrung_prozent to 0 switches the minimum off; the
    // row loop sets it again for the next row.
    std::copy(d->as_bem, d->as_bem + 4, bem);
    e.flags = 0;
    e.flags2 = 0;
    k.q->mindestbewehrung_prozent = 0;
    Haupt_Zeile_Bemessen(k, i, gamma0, psi, dN, dM, zentrisch, true);
    e.flags &= ~kC15Mindest;
    std::copy(bem, bem + 4, d->as_bem);
  } else if (!k.neu && !zweiter_durchgang && (e.flags & kC15Mindest) && e.eps_rand_min < 0 && d->schub) {
    // With a compressed edge the row keeps its areas, but the shear design
    // works with the strain state of the section without the minimum.
    const Calc15_Zeilenergebnis erste = e;
    double bem[4];
    std::copy(d->as_bem, d->as_bem + 4, bem);
    e.flags = 0;
    e.flags2 = 0;
    k.q->mindestbewehrung_prozent = 0;
    Haupt_Zeile_Bemessen(k, i, gamma0, psi, dN, dM, zentrisch, true);
    const Calc15_Zeilenergebnis zweite = e;
    e = erste;
    std::copy(bem, bem + 4, d->as_bem);
    if (!(zweite.flags & kC15Versagt)) {
      e.lage = zweite.lage;
      e.eps_rand_min = zweite.eps_rand_min, e.eps_rand_max = zweite.eps_rand_max;
      e.eps_s_max = zweite.eps_s_max, e.eps_s_min = zweite.eps_s_min;
      e.a_d = zweite.a_d, e.d_eff = zweite.d_eff, e.x_d = zweite.x_d, e.z_d = zweite.z_d;
      e.schub_a[11] = zweite.schub_a[11];
      // Flags describing the compression zone are exchanged together with the zone values they
      // belong to. The member flags are merely added, and the rest stays as the first pass set it.
      constexpr uint32_t kZone = kC15Ueberdrueckt | kC15KreisSehne;
      e.flags = (e.flags & ~kZone) | (zweite.flags & (kZone | kC15Druckglied | kC15Zugglied));
      e.flags2 |= zweite.flags2 & kC15DruckgliedWeit;
    }
  }
}

// The safety check of row i with the given reinforcement (modus 1); false
// when the row failed.
void Haupt_Zeile_Sicherheit(Haupt_Kontext& k, int i, double gamma0, double psi, double dN,
                            double dM) {
  Calc15_Daten* d = k.d;
  const Calc15_Zeile& z = d->bemessung.zeilen[i];
  Calc15_Zeilenergebnis& e = d->zeilenergebnisse[i];
  const bool gamma_gegeben = z.gamma > 0.001;
  double gamma = gamma0;
  double eo = 0, eu = 0;
  // Under the old code the factor depends on the steel strain, which depends on the factored
  // forces, so the two are iterated, at most ten times. A given factor or a partial-factor code
  // leaves after the first pass.
  for (int pass = 0;; ++pass) {
    if (pass >= 10) {
      e.flags |= kC15Iteration;
      e.sicherheit = -1;
      return;
    }
    const double Nd = gamma * (z.N + dN) + psi * z.N2;
    const double Md = gamma * (z.M + dM) + psi * z.M2;
    double f = 0;
    const int r = Calc_Traglastfaktor(k.q, k.mod->stab_as, k.mod->stab_z, k.n_stab, Nd, Md, 0, &f, &eo, &eu);
    if (r != 0 || f <= 0.001) {
      e.flags |= kC15Versagt;
      e.sicherheit = -1;
      return;
    }
    e.sicherheit = f;
    double s_min, s_max;
    Haupt_Stabdehnungen(k, eo, eu, &s_min, &s_max);
    if (gamma_gegeben || k.neu) {
      e.gamma_ist = gamma0;
      if (e.sicherheit < 0.995) e.flags |= kC15Sicherheit;
      break;
    }
    // The factor falls linearly from 2.1 for compressed steel to 1.75 at a strain of 3 ‰: 1.5 ‰
    // gives 2.1 - 0.175 = 1.925. A change below 0.009 counts as settled.
    const double g2 = s_max < -0.001 ? 2.1 : s_max > 3 ? 1.75 : 2.1 - 0.11666666666666665 * s_max;
    if (std::fabs(g2 - gamma) < 0.009) {
      e.gamma_ist = g2;
      if (e.sicherheit < 0.995) e.flags |= kC15Sicherheit;
      break;
    }
    gamma = g2;
  }
  Haupt_Dehnungsebene_Ablegen(k, e, eo, eu);
  Haupt_Druckzone_Der_Ebene(k, e, eo, eu);
}

// The strain state of row i with the given reinforcement (modus 2).
void Haupt_Zeile_Dehnung(Haupt_Kontext& k, int i, double psi, double dN, double dM) {
  Calc15_Daten* d = k.d;
  Calc15_Modul* mod = k.mod;
  const Calc15_Zeile& z = d->bemessung.zeilen[i];
  Calc15_Zeilenergebnis& e = d->zeilenergebnisse[i];
  // Without an own factor there is no fixed load to find a strain state for, so the safety check
  // runs instead, starting from 1.75, and writes the row's results.
  if (z.gamma < 0.001) {
    e.gamma_ist = 0;
    Haupt_Zeile_Sicherheit(k, i, 1.75, psi, dN, dM);
    return;
  }
  e.gamma_ist = z.gamma;
  const double Nd = z.gamma * (z.N + dN) + psi * z.N2;
  const double Md = z.gamma * (z.M + dM) + psi * z.M2;
  double eo = 0, eu = 0;
  bool gefunden = false, erhoeht = false;
  for (int aufruf = 0; aufruf < 100; ++aufruf) {
    if (Get_Eps_Kappa(k.q, mod->stab_as, mod->stab_z, k.n_stab, Nd, Md, 0, &eo, &eu) == 0) {
      gefunden = true;
      break;
    }
    if (k.platte) continue;
    erhoeht = true;
    if (k.kreis) {
      for (int j = k.n_stab - 32; j < k.n_stab; ++j) mod->stab_as[j] += 0.00001 / 32;
    } else {
      // If no equilibrium is found, steel grows by 0.1 cm² per attempt in the layer whose edge is
      // stretched beyond 1 ‰ according to the last plane. When neither or both edges are, both
      // layers grow.
      const bool oben = eo > 0.001, unten = eu > 0.001;
      if (unten || !oben) mod->stab_as[0] += 0.00001;
      if (oben || !unten) mod->stab_as[1] += 0.00001;
    }
  }
  if (!gefunden) {
    e.flags |= kC15Versagt;
    return;
  }
  // The raised areas go back to the caller in m² and cm². They also stay in the bar list, so the
  // following rows start from them.
  if (erhoeht && !k.platte) {
    if (k.kreis) {
      double s = 0;
      for (int j = k.n_stab - 32; j < k.n_stab; ++j) s += mod->stab_as[j];
      d->as_lage1 = s;
      d->as_u = s * 1e4;
    } else {
      d->as_lage1 = mod->stab_as[0], d->as_u = mod->stab_as[0] * 1e4;
      d->as_lage2 = mod->stab_as[1], d->as_o = mod->stab_as[1] * 1e4;
    }
  }
  Haupt_Dehnungsebene_Ablegen(k, e, eo, eu);
  Haupt_Druckzone_Der_Ebene(k, e, eo, eu);
  if (mod->unbewehrt) {
    // x is the depth of the zero-strain line below the top edge. The row is flagged once the
    // stretched part reaches past the centroid: -1 ‰ above and +2 ‰ below with h = 50 give x =
    // 16.7, less than zs = 25.
    const double x = eo != eu ? eo / (eo - eu) * d->h : d->h;
    if ((eu <= 0 && eo > 0 && x > d->zs) || (eu > 0 && x < d->zs)) e.flags |= kC15Unbewehrt;
  }
}

// Rows that are not usable end the design: results -1, return 1.
int Haupt_Brauchbarkeit(Haupt_Kontext& k) {
  Calc15_Daten* d = k.d;
  for (int i = 0; i < d->bemessung.anz_zeilen; ++i) {
    const uint32_t f = d->zeilenergebnisse[i].flags;
    if (!(f & kC15Unbrauchbar)) continue;
    // For the flags in this mask the bending areas are invalidated too. Other unusable rows leave
    // them readable while the checks and totals still become -1.
    if (f & 0xB40) {
      for (int l = 0; l < 4; ++l) d->as_bem[l] = d->as_bem_vorher[l] = -1;
    }
    for (int l = 0; l < 4; ++l) {
      if (d->riss) d->as_riss[l] = -1;
      if (d->ermuedung) d->as_ermuedung[l] = -1;
      if (d->spannung) d->as_spannung[l] = -1;
      if (d->dicht && d->dicht_verfahren == 1) d->as_dicht[l] = -1;
      d->as_gesamt[l] = -1;
    }
    d->as_summe = -1;
    return 1;
  }
  return 0;
}

// The serviceability sequence and the totals: 0, 1 when a layer failed,
// or a kernel's own failure code.
int Haupt_Gebrauch_Und_Summen(Haupt_Kontext& k) {
  Calc15_Daten* d = k.d;
  Calc15_Modul* mod = k.mod;
  const int L = k.lagen;
  d->as_summe = 0;
  for (int l = 0; l < L; ++l) {
    d->as_bem_vorher[l] = d->as_bem[l];
    // The design areas are kept in as_bem_vorher, then raised to the given reinforcement, from
    // which the checks start. A negative area is an error marker and is not covered up by the
    // maximum.
    if (d->as_bem[l] >= 0) d->as_bem[l] = std::max(d->as_bem[l], mod->as_vorgabe[l]);
    d->as_summe += d->as_bem[l];
  }
  // The order is binding: the switch below picks the kernel by the same index, and each check
  // builds on the increases of those before it.
  double* zuwachs[4] = {d->as_riss, d->as_ermuedung, d->as_spannung, d->as_dicht};
  const bool an[4] = {d->riss != 0, d->ermuedung != 0, d->spannung != 0,
                      d->dicht != 0 && d->dicht_verfahren == 1};
  // The checks work with partial factors 1.0; the design values come back
  // on every way out.
  struct Haupt_Material_Zurueck {
    Stbmat* m;
    bool aktiv;
    ~Haupt_Material_Zurueck() {
      if (aktiv) Pop_Stbmat_Werte(m);
    }
  } zurueck{&d->stbmat, k.neu && (an[0] || an[1] || an[2] || an[3]) &&
                            Push_Stbmat_Werte(&d->stbmat, 1.0, 1.0, 1) != 0};
  bool beendet = false;
  for (int c = 0; c < 4; ++c) {
    if (!an[c]) continue;
    // After one check has failed, the later ones are not run and get -5 as a marker. It stands in
    // layer 0 alone, which suffices because one failed layer makes the whole result 1.
    if (beendet) {
      zuwachs[c][0] = -5.0;
      continue;
    }
    double* flaechen = mod->kernel_as[0];
    for (int l = 0; l < 4; ++l) flaechen[l] = 0;
    // Design areas plus the increases found so far. With 10 cm² from bending and 2 from the crack
    // check, the fatigue check starts at 12. If it returns 13, its own increase is 1.
    for (int l = 0; l < L; ++l) {
      flaechen[l] = d->as_bem[l];
      for (int e = 0; e < c; ++e)
        if (an[e] && zuwachs[e][0] > -0.001) flaechen[l] += zuwachs[e][l];
    }
    double vorher[4];
    for (int l = 0; l < 4; ++l) vorher[l] = flaechen[l];
    int r = 0;
    const int a = k.zeilen_je_gruppe;
    switch (c) {
      case 0:
        r = Calc15_Riss(d, &d->riss_zeilen, a, L, flaechen, mod->kernel_as[1], mod->kernel_as[2],
                        mod->kernel_as[3], mod->schnittgroessen);
        break;
      case 1:
        r = Calc15_Ermuedung(d, &d->ermuedung_zeilen, a, L, flaechen, mod->schnittgroessen);
        break;
      case 2:
        r = Calc15_Spannung(d, &d->spannung_zeilen, a, L, flaechen, mod->schnittgroessen);
        break;
      default:
        r = Calc15_Dichtigkeit(d, &d->dicht_zeilen, a, L, flaechen, mod->schnittgroessen);
        break;
    }
    // A positive code is passed on at once. The totals are then not formed, but the destructor of
    // zurueck still restores the material values.
    if (r > 0) return r;
    double negativ = 0;
    for (int l = 0; l < L; ++l)
      if (flaechen[l] < -0.1 && negativ == 0) negativ = flaechen[l];
    if (negativ != 0) {
      zuwachs[c][0] = negativ;
      beendet = true;
      continue;
    }
    for (int l = 0; l < L; ++l) {
      const double z = flaechen[l] - vorher[l];
      // Areas below the starting value or practically equal to it count as no increase, so a check
      // never lowers the reinforcement.
      zuwachs[c][l] = z < 0.001 ? 0.0 : z;
      d->as_summe += zuwachs[c][l];
    }
  }
  int ergebnis = 0;
  for (int l = 0; l < 4; ++l) d->as_gesamt[l] = 0;
  for (int l = 0; l < L; ++l) {
    const double teile[5] = {d->as_bem[l], d->as_riss[l], d->as_ermuedung[l], d->as_spannung[l], d->as_dicht[l]};
    double s = 0;
    bool fehler = false;
    for (double t : teile) {
      if (t <= -0.1) fehler = true;
      s += t;
    }
    d->as_gesamt[l] = fehler ? -1.0 : s;
    if (fehler) ergebnis = 1;
  }
  if (ergebnis) d->as_summe = -1;
  return ergebnis;
}

// Range of the compressed-zone depth for the water-tightness check
// without design.
void Haupt_Druckzonenbereich(Haupt_Kontext& k) {
  Calc15_Daten* d = k.d;
  // If no row carries forces, these start values remain as the result.
  d->dicht_x_min = kHauptFltMax;
  d->dicht_x_max = 0;
  for (int i = 0; i < d->bemessung.anz_zeilen; ++i) {
    const Calc15_Zeile& z = d->bemessung.zeilen[i];
    const double g = z.gamma > 0.001 ? z.gamma : 1.0;
    const double N = g * z.N, M = g * z.M;
    if (std::fabs(N) < 0.001 && std::fabs(M) < 0.001) continue;
    if (k.platte) {
      const int r = Haupt_Richtung(k, i);
      Haupt_Stabpaar(k, r);
      const int l = r == 2 ? 2 : 0;
      // The total areas in cm² replace the given ones that Haupt_Stabpaar has just set, and error
      // markers count as no steel.
      k.mod->stab_as[0] = std::max(d->as_gesamt[l], 0.0) * 1e-4;
      k.mod->stab_as[1] = std::max(d->as_gesamt[l + 1], 0.0) * 1e-4;
    } else if (!k.kreis) {
      k.mod->stab_as[0] = std::max(d->as_gesamt[0], 0.0) * 1e-4;
      k.mod->stab_as[1] = std::max(d->as_gesamt[1], 0.0) * 1e-4;
    } else {
      Haupt_Kreisstaebe(k, std::max(d->as_gesamt[0], 0.0) * 1e-4, std::max(d->as_gesamt[1], 0.0) * 1e-4);
    }
    Haupt_Grenzdehnung(k, N, M);
    double e1 = 0, e2 = 0;
    if (Get_Eps_Kappa(k.q, k.mod->stab_as, k.mod->stab_z, k.n_stab, N, M, 0, &e1, &e2) != 0) {
      // One row without equilibrium makes the range unusable. The -1 also blocks later rows, since
      // they update only while the minimum is above -0.5.
      if (d->dicht_x_min > -0.5) d->dicht_x_min = d->dicht_x_max = -1;
      continue;
    }
    // Nearly equal strains are averaged so that the quotient for the zero line does not divide by
    // almost nothing.
    if (std::fabs(e1 - e2) < 2.384185791015625e-7) e1 = e2 = (e1 + e2) / 2;
    // The depth is in mm. Strains of -1 ‰ and +3 ‰ at 0.5 m give 500 · 1 / 4 = 125 mm of
    // compression zone.
    const double H = k.q->hoehe * 1000.0;
    double x;
    if ((e1 <= 0 && e2 <= 0) || (std::fabs(e1) < kHauptEps && std::fabs(e2) < kHauptEps)) x = H;
    else if (e1 > 0 && e2 > 0) x = 0;
    else x = e1 < 0 ? H * e1 / (e1 - e2) : H * e2 / (e2 - e1);
    if (d->dicht_x_min > -0.5) {
      d->dicht_x_min = std::min(d->dicht_x_min, x);
      d->dicht_x_max = std::max(d->dicht_x_max, x);
    }
  }
  k.q->beton.eps_c2 = k.eps_c2_start;
}

// The check by the fire-resistance tables: every design row's utilisation
// 1/load factor against the tables' admissible level × 0.7; with raising
// (kinds 1 and 3) a row's areas grow in steps of 1.0 cm² (0.1 cm² within
// 10 % of the level) until it fits, at most 100 times, then a pass without
// raising evaluates the raised totals.
void Haupt_Brandtabellen(Haupt_Kontext& k) {
  Calc15_Daten* d = k.d;
  Calc15_Modul* mod = k.mod;
  const Stbmat& m = d->stbmat;
  const int L = k.lagen;
  const double phi = d->brandtabelle_w1 < 0.001 ? 1.0 : d->brandtabelle_w1;
  const bool tabellen = d->brandtabelle_art == 1 || d->brandtabelle_art == 3;
  bool erhoehen = tabellen;
  // brand_as holds the areas a pass starts from, with the total in place 4, and brand_as_max the
  // largest value any row needed. d->as_gesamt is not changed until the evaluating pass succeeds.
  for (int l = 0; l < 4; ++l) mod->brand_as[l] = mod->brand_as_max[l] = l < L ? d->as_gesamt[l] : 0.0;
  mod->brand_as[4] = d->as_summe;
  const int n = d->bemessung.anz_zeilen - (k.neu && k.mindestzeilen ? L : 0);
  const bool voller_kreis = k.kreis && d->hf_o <= 0.1;
  const int art = k.kreis ? 1 : k.platte ? 2 : 0;
  const int seiten = k.kreis || k.platte ? 12 : 4;
  const double fyd = m.bewehrung && m.n_bewehrung > 0 ? m.bewehrung[0].fyd : 0.0;
  const double alpha = m.nad_ec2 ? m.nad_ec2->alpha_cc : 1.0;
  const double a_min = std::min(d->d_o, d->d_u);
  // The section's dimensions for the tables: a circle by its diameter.
  const double b_tab = k.kreis ? 2 * d->h : d->b, h_tab = k.kreis ? 2 * d->h : d->h;
  const double dicke = std::min(b_tab, h_tab);
  if (d->ergebnis_kennwert > -0.5) d->ergebnis_kennwert = 0;

  for (int pass = 0; pass < 2; ++pass) {
    bool fehlgeschlagen = false;
    const bool hebend = erhoehen;
    for (int i = 0; i < n; ++i) {
      const Calc15_Zeile& z = d->bemessung.zeilen[i];
      Calc15_Zeilenergebnis& e = d->zeilenergebnisse[i];
      const int richtung = Haupt_Richtung(k, i);
      const int l0 = richtung == 2 ? 2 : 0;
      // Each row raises its own copy, so its need does not depend on the rows before it. The
      // copies meet again in brand_as_max.
      double as[4];
      for (int l = 0; l < 4; ++l) as[l] = mod->brand_as[l];
      if (k.platte) Haupt_Stabpaar(k, richtung);
      Haupt_Grenzdehnung(k, z.N, z.M);
      // The row's bars from its areas (m²).
      auto staebe = [&] {
        if (k.kreis) {
          const int n_aussen = 32, n_innen = k.n_stab - n_aussen;
          for (int j = 0; j < n_innen; ++j) mod->stab_as[j] = as[1] / 32.0 * 1e-4;
          for (int j = n_innen; j < k.n_stab; ++j) mod->stab_as[j] = as[0] / 32.0 * 1e-4;
        } else {
          mod->stab_as[0] = std::max(as[l0], 0.0) * 1e-4;
          mod->stab_as[1] = std::max(as[l0 + 1], 0.0) * 1e-4;
        }
      };
      staebe();
      double mu_adm = 0;
      if (tabellen) {
        const double summe = std::max(as[0], 0.0) + std::max(as[1], 0.0) +
                             (L > 2 ? std::max(as[2], 0.0) + std::max(as[3], 0.0) : 0.0);
        if (d->brandtabelle_code == 57) {
          mu_adm = Calc_Zul_Ausnutzung_Brand(art, b_tab, h_tab, a_min, d->brandtabelle_w2, seiten,
                                             summe, fyd, k.fck, alpha, d->brandtabelle_seite);
        } else {
          mu_adm = Calc_Brand_Ausnutzung(d->brandtabelle_w1 > 0.001, d->brandtabelle_code, art,
                                         d->brandtabelle_w2, summe, d->Ac * 1e4, seiten,
                                         dicke * 10, a_min * 10, d->brandtabelle_seite);
        }
        if (mu_adm < 0) {
          // No admissible level: the pass fails, the row cannot be rated.
          fehlgeschlagen = true;
          // Raising stops for the remaining rows as well. They are still rated, but the method
          // then returns without writing any areas back.
          erhoehen = false;
          e.ausnutzung_brand = -1;
          continue;
        } else {
          mu_adm *= 0.7;
        }
      }
      const double psi = k.neu ? 0.0 : z.psi;
      // A row without its own factor counts once.
      const double g = z.gamma > 0.001 ? z.gamma : 1.0;
      const double Nf = g * z.N + psi * z.N2, Mf = g * z.M + psi * z.M2;
      if (std::fabs(Nf) < 0.001 && std::fabs(Mf) < 0.001) {
        e.ausnutzung_brand = 0;
        continue;
      }
      double mu = 0;
      bool gemessen = false;
      for (int hebung = 0;; ++hebung) {
        double f = 0, eo = 0, eu = 0;
        if (Calc_Traglastfaktor(k.q, mod->stab_as, mod->stab_z, k.n_stab, Nf, Mf, 0, &f, &eo, &eu) != 0) {
          e.ausnutzung_brand = d->ergebnis_kennwert = -1;
          fehlgeschlagen = true;
          erhoehen = false;
          break;
        }
        if (f < -0.001) {
          e.ausnutzung_brand = d->ergebnis_kennwert = -1;
          break;
        }
        // The utilisation is the inverse of the load factor: 1.25 gives 0.8. The 99 stands in for
        // a load factor near zero.
        mu = f < 0.001 ? 99.0 : 1.0 / f;
        if (tabellen) mu *= phi;
        gemessen = true;
        if (!(erhoehen && mu > mu_adm + 0.001) || hebung >= 100) break;
        // With an admissible level of 0.5 the step is 1.0 cm² while the utilisation is above 0.55
        // and 0.1 cm² below that, which limits the overshoot.
        const double schritt = mu <= 1.1 * mu_adm ? 0.1 : 1.0;
        if (d->bem_modus == 3) {
          as[0] += schritt;
          if (!voller_kreis) as[1] += schritt;
        } else if (k.kreis) {
          as[0] += schritt;
          if (d->hf_o > 0.1) as[1] += schritt;
        } else if (std::fabs(eo - eu) * 1000.0 < 0.001) {
          as[l0] += schritt, as[l0 + 1] += schritt;
        } else if (eo > eu) {
          // The step goes to the layer on the more stretched side, here the top one. With equal
          // edge strains both layers grow.
          as[l0 + 1] += schritt;
        } else {
          as[l0] += schritt;
        }
        e.flags2 |= 0x1;
        staebe();
      }
      if (hebend && (e.flags2 & 0x3))
        for (int l = 0; l < L; ++l) mod->brand_as_max[l] = std::max(mod->brand_as_max[l], as[l]);
      // While raising is under way the utilisation refers to one row's own areas, so it is not
      // stored. It counts in the evaluating pass, or once raising has been given up.
      if (gemessen && (!hebend || !erhoehen)) {
        e.ausnutzung_brand = mu;
        if (d->ergebnis_kennwert > -0.5) d->ergebnis_kennwert = std::max(d->ergebnis_kennwert, mu);
      }
    }
    k.q->beton.eps_c2 = k.eps_c2_start;
    if (fehlgeschlagen) return;
    if (hebend) {
      for (int l = 0; l < L; ++l) {
        if (mod->brand_as[l] < mod->brand_as_max[l]) {
          // The total grows by the difference, so it has to be updated before the layer is
          // overwritten.
          mod->brand_as[4] += mod->brand_as_max[l] - mod->brand_as[l];
          mod->brand_as[l] = mod->brand_as_max[l];
        }
      }
      erhoehen = false;
      continue;
    }
    d->as_summe = mod->brand_as[4];
    for (int l = 0; l < L; ++l) d->as_gesamt[l] = mod->brand_as[l];
    return;
  }
}

}  // namespace

int Calc15_Hauptberechnung(Calc15_Daten* d, int /*reserviert*/, Schichtenquerschnitt** analyse,
                           int zeilen_je_gruppe, int lagen) {
  Haupt_Kontext k{};
  k.d = d;
  k.q = *analyse;
  k.mod = Get_Calc15_Modul();
  k.zeilen_je_gruppe = zeilen_je_gruppe < 1 ? 1 : zeilen_je_gruppe;
  k.lagen = lagen;
  Stbmat& m = d->stbmat;
  k.neu = m.neue_norm != 0;
  k.oen = m.oenorm != 0;
  k.eurocode = m.ec2 || m.ec2_bruecke;
  k.nad_gesetzt = m.nad_ec2 && m.nad_ec2->variant != 0;
  k.kreis = d->typ == kC15Kreis;
  k.platte = d->typ >= kC15Platte && d->typ <= kC15Schale;
  if (m.beton && m.n_beton > 0) {
    k.fctm = m.beton[0].fctm, k.fcd = m.beton[0].fcd, k.fck = m.beton[0].fck;
  }
  if (m.bewehrung && m.n_bewehrung > 0) {
    k.fyd = m.bewehrung[0].fyd;
    k.fyk = m.bewehrung[0].fyk;
  }
  Calc15_Modul* mod = k.mod;

  // Start.
  k.b_eff = d->b, k.h_eff = d->h;
  if (d->typ == kC15T && d->b_o < d->b) k.b_eff = d->b_o;
  // A circle is described by its radius, so its depth and width are twice d->h.
  if (k.kreis) k.b_eff = k.h_eff = 2 * d->h;
  mod->druckglied_schwelle = k.eurocode ? 0.35 : 0.3;
  mod->zugglied_schwelle = 0.2;
  // The module keeps its state between calls. It is cleared once, and later calls find the values
  // of the call before.
  if (!mod->erster_aufruf_erledigt) {
    std::memset(mod->stab_z, 0, sizeof mod->stab_z);
    std::memset(mod->stab_as, 0, sizeof mod->stab_as);
    std::memset(mod->schnittgroessen, 0, sizeof mod->schnittgroessen);
    std::memset(mod->grenzwerte, 0, sizeof mod->grenzwerte);
    std::memset(mod->kernel_as, 0, sizeof mod->kernel_as);
    mod->erster_aufruf_erledigt = 1;
  }
  k.k_mindest = k.neu && d->modus == 0 && !mod->unbewehrt && d->mindestbew > 0.001
                    ? static_cast<int>(d->mindestbew)
                    : 0;
  if (d->schub && d->typ == kC15T && d->b_o + 0.001 < d->b) {
    if (d->schub_fall == 1) d->schub_fall = 2;
    else if (d->schub_fall == 2) d->schub_fall = 1;
  }
  // Must be read before the first Haupt_Grenzdehnung, which changes the section's value.
  k.eps_c2_start = k.q->beton.eps_c2;
  if (d->modus == 0 && d->brand) {
    // A fire run: the hot section instead of the cold design, then the
    // fire tables and the water-tightness range on the bars.
    if (k.kreis) Haupt_Kreisstaebe(k, d->as_lage1, d->as_lage2);
    else Haupt_Stabpaar(k, 1);
    if (d->typ == kC15Rechteck || d->typ == kC15T || k.kreis) {
      // The fire run leaves before the design record exists and so returns directly, not through
      // ende.
      const int r = Calc15_Brandbemessung(d, lagen);
      if (r) return r;
    }
    if (d->brandtabelle && d->brandtabelle_art != 2) Haupt_Brandtabellen(k);
    if (d->dicht && d->dicht_verfahren == 0) Haupt_Druckzonenbereich(k);
    k.q->beton.eps_c2 = k.eps_c2_start;
    return 0;
  }
  k.bem = static_cast<Bemessungsergebnis*>(Mem_Calloc(kHauptQuelle, __LINE__, "null", 1, sizeof(Bemessungsergebnis)));
  if (!k.bem) return 2;
  // From here on every return goes through this function, which frees the design record and
  // restores the limit strain.
  auto ende = [&](int r) {
    k.q->beton.eps_c2 = k.eps_c2_start;
    Mem_Free(kHauptQuelle, __LINE__, "null", k.bem);
    return r;
  };

  // Runs before the bars are placed, since a circle's bars are laid out around d->zs.
  Haupt_Querschnittswerte(k);
  mod->grenzwerte[0] = d->dehnung_w1;
  mod->grenzwerte[1] = d->dehnung_w2;
  mod->grenzwerte[2] = d->dehnung_w3;
  mod->grenzwerte[3] = 2.0;

  // Bars.
  if (k.kreis) Haupt_Kreisstaebe(k, d->as_lage1, d->as_lage2);
  else Haupt_Stabpaar(k, 1);

  // Cracking-moment rows.
  const int n = d->bemessung.anz_zeilen;
  if ((k.k_mindest == 1 || k.k_mindest == 2) && !k.oen && (!k.eurocode || k.nad_gesetzt) &&
      n >= lagen && d->bemessung.zeilen) {
    // A circle's depth is its diameter.
    const double h_rand = k.kreis ? k.h_eff - d->zs : d->h - d->zs;
    // The last rows of the table are overwritten, so the caller must reserve them. z[0] and z[1]
    // are written in any case, which requires lagen of at least 2.
    Calc15_Zeile* z = &d->bemessung.zeilen[n - lagen];
    // Section modulus times tensile strength in kNm: Iy = 31.25 dm⁴, 25 cm edge distance and fctm
    // = 2.6 give 32.5. The positive moment uses the bottom edge, the negative one the top edge.
    const double Mp = h_rand > 0 ? d->Iy / h_rand * k.fctm * 10 : 0.0;
    const double Mn = d->zs > 0 ? -d->Iy / d->zs * k.fctm * 10 : 0.0;
    z[0].N = 0, z[0].M = Mp;
    z[1].N = 0, z[1].M = Mn;
    if ((d->typ == kC15Platte || d->typ == kC15Schale) && lagen >= 4) {
      z[2].N = 0, z[2].M = Mp;
      z[3].N = 0, z[3].M = Mn;
    }
    k.mindestzeilen = true;
  }

  if (d->modus == 3) {
    double N = 0, M = 0;
    // The reverse question: the edge strains are given in ‰ and the forces they produce are the
    // result. No row is designed.
    if (!Calc_Schnittkraefte(k.q, mod->stab_as, mod->stab_z, k.n_stab, d->eps_rand_oben * 0.001,
                             d->eps_rand_unten * 0.001, 0, &N, &M)) {
      if (d->zeilenergebnisse && n > 0) d->zeilenergebnisse[0].flags |= kC15Versagt;
    }
    d->N_ergebnis = N;
    d->M_ergebnis = M;
    return ende(0);
  }

  if (d->modus != 4) {
    // Confined column constants (old code only).
    double f_g = 0, A_k = 0, d_w = 0;
    const bool umschnuert = d->modus == 0 && k.kreis && !k.neu && d->umschnuert;
    if (umschnuert) {
      // s is held between 10 and 20, so the factor 0.05 · (30 - s) runs from 1.0 down to 0.5.
      const double s = std::min(20.0, std::max(10.0, 200.0 * d->hf_u / d->h));
      const int g = std::clamp((m.beton ? m.beton[0].guete : 1) - 1, 0, 3);
      const int sp = std::clamp(d->schub_art, 0, 2);
      constexpr double kFg[4] = {1.6, 1.7, 1.8, 1.9}, kBeiwert[4] = {0.42, 0.39, 0.37, 0.36};
      constexpr double kBeta[3] = {220, 420, 500}, kBeta2[3] = {220, 420, 420};
      f_g = kFg[g] * 0.05 * (30 - s);
      A_k = std::numbers::pi * d->b * d->b * 1e-4;
      d_w = 0.02 * d->b;
      d->umschnuerung_w1 = kBeta[sp] * 1000 * (d->b_o * d->b_o * d_w * std::numbers::pi * std::numbers::pi / 4 * 1e-6) /
                           (d->b_u * 0.01);
      d->umschnuerung_w2 = k.fcd * 1000 * (d->Ac * 2.3 - A_k * 1.4) * kBeiwert[g];
      d->umschnuerung_w3 = kBeta2[sp] * 1000 * kBeiwert[g];
    }
    for (int i = 0; i < n; ++i) {
      const Calc15_Zeile& z = d->bemessung.zeilen[i];
      Calc15_Zeilenergebnis& e = d->zeilenergebnisse[i];
      const double psi = k.neu ? 0.0 : z.psi;
      const double rho0 = k.neu ? 0.0 : d->rho_min;
      // Set again for every row because a repeated design in Haupt_Zeile_Bemessen leaves it at 0.
      k.q->mindestbewehrung_prozent = rho0;
      const double gamma0 = z.gamma > 0.001 ? z.gamma : 1.75;
      if (k.platte) Haupt_Stabpaar(k, Haupt_Richtung(k, i));
      const bool zentrisch = Haupt_Grenzdehnung(k, z.N, z.M);
      double dN = 0, dM = 0;
      if (umschnuert) {
        // The confinement carries part of the compression, entered as a positive dN. It is full
        // for a centric load and falls linearly to zero at an eccentricity of d_w / 8. The
        // division by 2.1 turns the factored share into a service load, as the design multiplies
        // it again.
        const double N21 = 2.1 * z.N + psi * z.N2;
        if (N21 < -0.001) {
          const double e8 = 8 * std::fabs(2.1 * z.M + psi * z.M2) / std::fabs(N21);
          if (e8 < d_w)
            dN = std::max(0.0, (1 - e8 / d_w) * (f_g * d->umschnuerung_w1 + (A_k - d->Ac) * k.fcd * 1000) / 2.1);
        }
      }
      if (d->modus == 0 && k.eurocode && d->bem_option && !k.platte) {
        // Minimum eccentricity in metres: h / 30, at least 2 cm, so h = 90 gives 0.03. The extra
        // moment N · e_min acts in the direction of the row's moment. Without a moment it is
        // positive, except for sections whose centroid lies nearer to the bottom edge.
        const double e_min = std::max(d->h * 0.0003333333333333333, 0.02);
        if (z.N < -0.001 && std::fabs(z.M / z.N) < e_min + 0.001) {
          if (z.M < -0.001) dM = z.N * e_min;
          else {
            dM = -z.N * e_min;
            if (d->typ != kC15Rechteck && !k.kreis && std::fabs(z.M) < 0.001 &&
                d->Iy / (d->h - d->zs) - 0.001 > d->Iy / d->zs)
              dM = z.N * e_min;
          }
        }
      }
      if (zentrisch && d->modus != 0) e.flags |= kC15Zentrisch;
      if (mod->unbewehrt && d->modus == 1) {
        bool weiter = false;
        // An unreinforced section goes on to the check only under compression with an eccentricity
        // of at most half the depth and a principal tension of at most 0.3. Other rows fail here.
        if (z.N < -0.001 && 100 * std::fabs(z.M / z.N) / k.h_eff <= 0.5) {
          double s1, s2, t, s;
          const int typ = d->typ > 3 ? 0 : d->typ;
          const int ok = typ == 3 ? Calc_Hauptspannungen_Zustand1(3, d->h, 2 * d->hf_o, d->hf_o, 0, 0, 0, z.N, z.M, 0,
                                                                  &s1, &s2, &t, &s)
                                  : Calc_Hauptspannungen_Zustand1(typ, d->h, d->b, d->hf_o, d->b_o, d->hf_u,
                                                                  d->b_u, z.N, z.M, 0, &s1, &s2, &t, &s);
          weiter = ok && s1 <= 0.3;
        }
        if (!weiter) {
          e.flags |= kC15Versagt;
          e.sicherheit = -1;
          continue;
        }
      }
      if (std::fabs(z.N + dN) < kHauptEps && std::fabs(z.M + dM) < kHauptEps && psi == 0.0) continue;
      if (d->modus == 1) Haupt_Zeile_Sicherheit(k, i, gamma0, psi, dN, dM);
      else if (d->modus == 2) Haupt_Zeile_Dehnung(k, i, psi, dN, dM);
      else Haupt_Zeile_Bemessen(k, i, gamma0, psi, dN, dM, zentrisch);
    }
    k.q->beton.eps_c2 = k.eps_c2_start;
    k.q->mindestbewehrung_prozent = 0;

    if (d->modus == 1) {
      double minimum = 1e6;
      // Rows with a safety of 0 or -1 do not enter the minimum. If no row is left, 1e6 remains and
      // the return value is 1. A minimum from 0.999 up to 1.0 is reported as 1.0.
      for (int i = 0; i < n; ++i) {
        const double s = d->zeilenergebnisse[i].sicherheit;
        if (s > 0.001) minimum = std::min(minimum, s);
      }
      if (minimum >= 0.999 && minimum < 1.0) minimum = 1.0;
      d->ergebnis_kennwert = minimum;
      return ende(minimum >= 0.999 && minimum < 1e6 ? 0 : 1);
    }
    if (d->modus == 2) {
      for (int l = 0; l < 4; ++l) d->as_gesamt[l] = 0;
      return ende(0);
    }

    // After the design: minimum rows and the ratio of the directions.
    if (k.mindestzeilen) {
      const double r = d->schub_anteil;
      for (int i = n - lagen; i < n; ++i) {
        const Calc15_Zeilenergebnis& e = d->zeilenergebnisse[i];
        if (e.flags & kC15Versagt) continue;
        const int l = i - (n - lagen) < 2 ? 0 : 2;
        const double a[2] = {e.as_1, e.as_2};
        for (int j = 0; j < 2; ++j) {
          const int andere = l == 0 ? 2 + j : j;
          // With a direction ratio set, the direction with the smaller area does not take its
          // cracking minimum. The step below gives it its share of the larger one.
          if (k.platte && r > 0.001 && lagen == 4 && d->as_bem[andere] > d->as_bem[l + j]) continue;
          d->as_bem[l + j] = std::max(d->as_bem[l + j], a[j]);
        }
      }
    }
    // The weaker direction gets at least the share r of the stronger one: r = 0.2 turns 10 and 1
    // cm² into 10 and 2, and likewise 1 and 10 into 2 and 10.
    if (d->schub_anteil > 0.001 && lagen == 4) {
      const double r = d->schub_anteil;
      for (int j = 0; j < 2; ++j) {
        double& a1 = d->as_bem[j];
        double& a2 = d->as_bem[j + 2];
        if (r * a1 > a2) a2 = r * a1;
        else a1 = std::max(a1, r * a2);
      }
    }
    if (d->schub) Calc15_Schubbemessung(d, k.zeilen_je_gruppe, lagen, k.mindestzeilen ? lagen : 0);
    if (k.platte) {
      const int g = k.zeilen_je_gruppe;
      // Rows per direction within a group: 8 rows are 4 and 4 with four layers, while two layers
      // leave all 8 in direction 1. lagen must be at least 2 here, or the divisor is zero.
      const int halb = g / (lagen / 2);
      for (int start = 0; start < n; start += g) {
        const int ende_g = std::min(n, start + g);
        bool unbrauchbar = false;
        double mx[2][2] = {};
        for (int i = start; i < ende_g; ++i) {
          const Calc15_Zeilenergebnis& e = d->zeilenergebnisse[i];
          if (e.flags & kC15Unbrauchbar) unbrauchbar = true;
          const int r = i - start < halb ? 0 : 1;
          mx[r][0] = std::max(mx[r][0], e.as_1);
          mx[r][1] = std::max(mx[r][1], e.as_2);
        }
        if (unbrauchbar || d->Ac <= 0) continue;
        // Sum of the largest areas of both directions in cm² over Ac in m², as a percentage: 20
        // cm² on 0.2 m² is 1 %. The flag goes to all rows of the group, because the sum cannot be
        // assigned to a single one.
        const double rho = (mx[0][0] + mx[0][1] + mx[1][0] + mx[1][1]) / (d->Ac * 100.0);
        if (rho > d->rho_max - 0.001)
          for (int i = start; i < ende_g; ++i) d->zeilenergebnisse[i].flags |= kC15RhoMax;
      }
    }
    if (Haupt_Brauchbarkeit(k)) return ende(1);
  }

  const int e = Haupt_Gebrauch_Und_Summen(k);
  if (e || d->modus == 4) return ende(e);
  if (d->brandtabelle && d->brandtabelle_art != 2) Haupt_Brandtabellen(k);
  if (d->dicht && d->dicht_verfahren == 0) Haupt_Druckzonenbereich(k);
  return ende(0);
}

double Calc15_Kreis_Stegbreite(double D, double c, double x, double a, double z, double ri,
                               bool neue_norm, bool* sehne) {
  *sehne = false;
  // Chord at depth t below the compressed edge.
  auto sehne_bei = [D](double t) {
    // The depth is held inside the circle so that the root stays real. D = 60 and t = 15 give 2 ·
    // √(15 · 45) = 52 cm.
    t = std::clamp(t, 0.0, D);
    return 2.0 * std::sqrt(t * (D - t));
  };
  double b;
  // Three cases by the depth x of the compression zone. If it covers nearly the whole section, the
  // chord at the compression resultant counts. If it is shallower than c, the chord at the tension
  // resultant's depth z + a counts, and if that depth lies outside the bars' range, the chord at c
  // is used and reported through sehne.
  if (x > D - c) {
    b = sehne_bei(a);
  } else if (x < c) {
    const double y = z + a;
    if (y >= c && y <= D - c) {
      b = sehne_bei(y);
    } else {
      b = sehne_bei(c);
      *sehne = true;
    }
  } else {
    b = neue_norm ? std::min(sehne_bei(a), sehne_bei(z)) : sehne_bei(x);
  }
  // A ring can offer no more than its two walls: D = 60 and ri = 20 limit the width to 20 cm.
  if (ri > 0.001) b = std::min(b, D - 2 * ri);
  return b;
}
