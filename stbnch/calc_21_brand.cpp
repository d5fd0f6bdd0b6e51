// The fire designs of the biaxial engine: the design of a rectangle's hot
// section reduced by the damaged zones of its temperature profile, and the
// check by utilisation, which raises the designed groups until every
// combination's fire forces stay within the admissible utilisation of the
// record or of the fire tables.
#include <algorithm>
#include <cmath>
#include <vector>

#include "material/brandprofil.h"
#include "material/brandtab.h"
#include "material/heiss.h"
#include "material/tprofil.h"
#include "nad/nadec2.h"
#include "stbnch/calc_21.h"
#include "stbnch/calc_21_gebrauch.h"
#include "tarvextr/section/xsolmek_bau.h"
#include "stbnch/stblinien.h"
#include "tarvextr/section/xsolmek.h"
#include "tarvextr/section/xsolmek_zustand.h"

namespace {

// Designs and checks reinforcement for fire on the biaxial engine's record. The design takes
// temperatures and damaged depths from a profile or from the record, builds a reduced hot section
// with one steel law per steel group, and scales the areas for each combination. The check starts
// from the areas an earlier design left in the group results, applies them to the section's groups
// and raises them until the utilisation fits. Both write into the combination and group results of
// the same record. The design selects its hot section for calculation, so the cold one has to be
// selected again before anything else computes.
struct Calc21Brand_Punkt {
  double y, z;  // [cm] from the centre, z down
};

// One steel group of the hot section: its record group, its bars, or the
// line between two corners, and the share of the group's area it carries.
struct Calc21Brand_Stahl {
  // Zero-based index into the record's groups; several steel groups may share it when a line is
  // split into parts.
  int gruppe = 0;
  std::vector<Calc21Brand_Punkt> staebe;
  // When set, a and b carry the geometry and staebe stays empty.
  bool linie = false;
  Calc21Brand_Punkt a{}, b{};
  // Is 0.1 for each part of a split line. It weighs only the starting area of the design, not the
  // geometry.
  double anteil = 1.0;
};

// The steel groups of the rectangle's layout in the order of the hot
// section.
std::vector<Calc21Brand_Stahl> Calc21Brand_Stahlgruppen(const Calc21_Daten* d, bool geteilt) {
  const double w = d->bw / 2, h2 = d->h / 2;
  // The corner layout uses the right-hand axis distance on the left as well.
  const double dl = d->layout == kC21Ecken ? d->d_r : d->d_l;
  // Order is right bottom, left bottom, left top, right top. For 30 × 50 with all distances 5 this
  // gives (10, 20), (-10, 20), (-10, -20), (10, -20).
  const Calc21Brand_Punkt ecken[4] = {
      {w - d->d_r, h2 - d->d_u}, {dl - w, h2 - d->d_u}, {dl - w, d->d_o - h2}, {w - d->d_r, d->d_o - h2}};
  std::vector<Calc21Brand_Stahl> g;
  if (d->layout == kC21Einzelstaebe) {
    int lagen = 0;
    for (int i = 0; i < std::min<int>(d->n_einzelstaebe, kC21Gruppen); ++i)
      lagen = std::max<int>(lagen, d->einzelstaebe[i].lage);
    // The highest layer number sets the group count, so a layer without bars still gets an empty
    // group and the indices stay aligned with the record.
    g.resize(static_cast<size_t>(std::min(lagen, kC21Gruppen)));
    for (size_t k = 0; k < g.size(); ++k) g[k].gruppe = static_cast<int>(k);
    for (int i = 0; i < std::min<int>(d->n_einzelstaebe, kC21Gruppen); ++i) {
      const Calc21_Einzelstab& s = d->einzelstaebe[i];
      // Layers count from 1 and groups from 0; bars with a layer outside the range are left out.
      if (s.lage >= 1 && s.lage <= static_cast<int>(g.size()))
        g[static_cast<size_t>(s.lage - 1)].staebe.push_back({s.y, s.z});
    }
  } else if (d->layout == kC21Linien) {
    // Bottom, left, top, right: from corner i to corner i + 1.
    for (int i = 0; i < 4; ++i) {
      const Calc21Brand_Punkt a = ecken[i], b = ecken[(i + 1) % 4];
      if (!geteilt) {
        Calc21Brand_Stahl s;
        s.gruppe = i, s.linie = true, s.a = a, s.b = b;
        g.push_back(s);
        continue;
      }
      for (int j = 0; j < 10; ++j) {
        // The parts sit at the middle of ten equal pieces, t = 0.05 to 0.95. A bottom line from y
        // = 10 to y = -10 gets bars at 9, 7, ... -9.
        const double t = 0.05 + 0.1 * j;
        Calc21Brand_Stahl s;
        s.gruppe = i, s.anteil = 0.1;
        s.staebe.push_back({a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)});
        g.push_back(s);
      }
    }
  } else {
    for (int i = 0; i < 4; ++i) {
      Calc21Brand_Stahl s;
      s.gruppe = i;
      s.staebe.push_back(ecken[i]);
      g.push_back(s);
    }
  }
  return g;
}

// Every reinforcement group carries the area flaechen[k] [cm²] as a fixed
// area spread over its bars.
void Calc21Brand_Flaechen(const Calc21_Daten* d, Querschnittsgruppe* const* tabelle, int n, const double* flaechen) {
  for (int k = 0; k < n; ++k) {
    Querschnittsgruppe* g = tabelle[d->g_stab + k];
    if (!g) continue;
    // The evaluation takes the area per bar, so the group's area is divided by its bar count: 12
    // cm² on 4 bars gives 3 each. Negative areas count as zero.
    Auswertungsart a = {0, 0, std::max(flaechen[k], 0.0) / Calc21_Stabzahl(g)};
    Set_Gruppe_Auswertungsart(nullptr, g, &a);
  }
}

// The smallest axis distance given [cm].
double Calc21Brand_Achsabstand(const Calc21_Daten* d) {
  double a = 0.0;
  for (double v : {d->d_o, d->d_u, d->d_r, d->d_l})
    if (v > 0.001 && (a <= 0.0 || v < a)) a = v;
  return a;
}

// The fire results of a run that could not compute: marke in every
// combination's and group's fire areas, the totals −1.
int Calc21Brand_Abbruch(Calc21_Daten* d, int n, double marke) {
  for (int i = 0; i < d->n_lastfaelle && d->ergebnisse; ++i)
    for (int k = 0; k < n; ++k) d->ergebnisse[i].brand[k] = marke;
  // Slot 0 holds the designed area and slot 7 the final one; both get the mark so that no earlier
  // value survives.
  for (int k = 0; k < n; ++k) d->gruppen_ergebnis[k][0] = d->gruppen_ergebnis[k][7] = marke;
  d->ergebnis[kC21ErgSumme] = -1.0;
  return 1;
}

// The strength class of high-strength concrete in fire: the annex's, else
// by the grade.
int Calc21Brand_Klasse(const Stbmat& m) {
  const double fck = m.beton[0].fck;
  // Normal-strength concrete returns 0 before the annex is asked, so an annex class applies only
  // from about fck 55. Without one, fck 60 gives 1, 80 gives 2 and 90 gives 3.
  if (fck < 54.9) return 0;
  if (m.nad_ec2 && m.nad_ec2->hsc_class_fi > 0) return m.nad_ec2->hsc_class_fi;
  return fck < 69.9 ? 1 : fck < 89.9 ? 2 : 3;
}

}  // namespace

// Builds the hot section in metres from the record's layout in centimetres: group 0 is the
// concrete, followed by one group per steel group. zonen holds the damaged depths top, bottom,
// left, right in cm. Returns null when the input does not fit, nothing of the concrete is left or
// a building step fails. The caller deletes the section; n_stahl and gruppe_von may be null.
Querschnitt* Calc21_Brandquerschnitt(const Calc21_Daten* d, const Stbmat* heiss, const double zonen[4], bool geteilt,
                                     int* n_stahl, int* gruppe_von) {
  if (!d || !heiss || d->form != kC21Rechteck || heiss->n_beton != 1 || !heiss->beton || !heiss->bewehrung)
    return nullptr;
  const std::vector<Calc21Brand_Stahl> stahl = Calc21Brand_Stahlgruppen(d, geteilt);
  // Steel group i takes its law from entry i of the hot steel list, so the list must have at least
  // as many entries as there are groups.
  if (stahl.empty() || static_cast<int>(stahl.size()) > heiss->n_bewehrung) return nullptr;
  const double w = d->bw / 2, h2 = d->h / 2;
  // The damaged depth is cut from each side separately. With a width of 30 and 3 cm lost on the
  // right only, yr is 0.12 and yl stays -0.15.
  const double yr = (w - zonen[3]) * 0.01, yl = (zonen[2] - w) * 0.01;
  const double zo = (zonen[0] - h2) * 0.01, zu = (h2 - zonen[1]) * 0.01;
  // Less than 0.1 mm of width or height left counts as no section. This also catches zones that
  // overlap.
  if (yr - yl < 0.0001 || zu - zo < 0.0001) return nullptr;

  Qs_Bau bau;
  bau.q = New_Querschnitt(1, 0);
  if (!bau.q) return nullptr;
  const Stbmat_Beton& c = heiss->beton[0];
  // The hot laws carry their values already; the design scaling comes later.
  Spannungsdehnungslinie* beton = bau.Linie(New_Beton_Spannungsdehnungslinie(
      heiss->neue_norm, c.guete, c.fcd, c.eps_c2, c.eps_cu2, 0.0, c.n_exponent, c.wert_j, c.wert_k, 0));
  if (!beton) return nullptr;
  {
    // Right bottom, left bottom, left top, right top.
    Querschnittsgruppe* g = bau.Gruppe(New_Flaechengruppe(++bau.gruppen, beton));
    if (!g) return nullptr;
    const Calc21Brand_Punkt umriss[4] = {{yr, zu}, {yl, zu}, {yl, zo}, {yr, zo}};
    Querschnittsknoten* kn[4];
    for (int i = 0; i < 4; ++i)
      if (!(kn[i] = bau.Knoten(umriss[i].y, umriss[i].z))) return nullptr;
    for (int i = 0; i < 4; ++i) {
      Querschnittskante* e = bau.Kante(kn[i], kn[(i + 1) % 4]);
      if (!e) return nullptr;
      if (!Add_Kante_to_Flaechengruppe(g, e)) {
        bau.Fehler();
        return nullptr;
      }
    }
  }
  for (size_t i = 0; i < stahl.size(); ++i) {
    const Stbmat_Bewehrung& s = heiss->bewehrung[i];
    Spannungsdehnungslinie* l = bau.Linie(
        New_Betonstahl_Spannungsdehnungslinie(heiss->neue_norm, s.art, s.fyd, s.ftd, s.eps_su, 0.0, s.es, 0));
    if (!l) return nullptr;
    const Calc21Brand_Stahl& st = stahl[i];
    if (st.linie) {
      Querschnittsgruppe* g = bau.Gruppe(New_Liniengruppe(++bau.gruppen, l));
      Querschnittsknoten* a = g ? bau.Knoten(st.a.y * 0.01, st.a.z * 0.01) : nullptr;
      Querschnittsknoten* b = a ? bau.Knoten(st.b.y * 0.01, st.b.z * 0.01) : nullptr;
      Querschnittskante* e = b ? bau.Kante(a, b) : nullptr;
      if (!e) return nullptr;
      const double laenge = std::hypot(st.b.y - st.a.y, st.b.z - st.a.z) * 0.01;
      // The line gets 1 cm² in total, spread over its length: a 0.2 m line has 0.0005 m² per
      // metre. Dividing needs the length test first, as two corners can coincide.
      if (laenge <= 0.0 || !Add_Linie_to_Liniengruppe(g, e, 0.0001 / laenge)) {
        bau.Fehler();
        return nullptr;
      }
    } else {
      Querschnittsgruppe* g = bau.Gruppe(New_Punktgruppe(++bau.gruppen, l));
      if (!g) return nullptr;
      for (const Calc21Brand_Punkt& p : st.staebe) {
        Querschnittsknoten* kn = bau.Knoten(p.y * 0.01, p.z * 0.01);
        if (!kn) return nullptr;
        // Each bar starts with a unit area of 1 cm²; the real areas come from the scaling.
        if (!Add_Punkt_to_Punktgruppe(g, kn, 0.0001)) {
          bau.Fehler();
          return nullptr;
        }
      }
    }
    // Lets the caller add the areas of split parts back onto their record group.
    if (gruppe_von) gruppe_von[i] = st.gruppe;
  }
  if (n_stahl) *n_stahl = static_cast<int>(stahl.size());
  return bau.q;
}

// Runs in the order temperatures, hot materials, hot section, scaling per combination, largest
// area per group. Returns 0 on success, 4 when the last failing combination's scaling returned 7,
// and 1 for other failures. A missing or unsuitable input writes marks into the results instead of
// areas.
int Calc21_Brandbemessung(Calc21_Daten* d, Querschnitt* kalt) {
  if (!d) return 1;
  const int n = std::min<int>(d->g_rest - d->g_stab, kC21Gruppen);
  const Stbmat& m = d->mat;
  if (d->form != kC21Rechteck || m.n_beton < 1 || !m.beton || m.n_bewehrung < 1 || !m.bewehrung)
    return Calc21Brand_Abbruch(d, n, -1.0);
  const Stbmat_Beton& c = m.beton[0];
  const int zuschlag = c.leichtbeton ? 2 : std::clamp(d->brand_int5, 0, 1);
  const int klasse = Calc21Brand_Klasse(m);
  const int gesetz = d->brand_int6;
  // A negative method skips the temperature profile and takes the temperatures and damaged depths
  // straight from the record.
  const bool gleichmaessig = d->brand_methode < 0;
  // Lines are split only with a profile, where the temperature varies along the line and each
  // tenth needs its own steel law. With given temperatures one law per line is enough.
  const bool geteilt = !gleichmaessig && d->layout == kC21Linien;
  const std::vector<Calc21Brand_Stahl> stahl = Calc21Brand_Stahlgruppen(d, geteilt);
  const int n_stahl = static_cast<int>(stahl.size());
  if (n_stahl < 1) return Calc21Brand_Abbruch(d, n, -1.0);

  // Temperatures and damaged depths (top, bottom, left, right).
  double zonen[4] = {}, theta_beton = 20.0, tiefe = 0.0;
  std::vector<double> temperatur(static_cast<size_t>(n_stahl), 20.0);
  if (gleichmaessig) {
    theta_beton = std::max(d->brand_umgebung, 20.0);
    // The first given depth applies to top and bottom, the second to left and right.
    zonen[0] = zonen[1] = d->brand_zone1;
    zonen[2] = zonen[3] = d->brand_zone2;
    for (int i = 0; i < n_stahl; ++i) temperatur[i] = std::max(d->gruppen[stahl[i].gruppe].temperatur, 20.0);
  } else {
    Temperaturprofil p{};
    Clear_Temperaturprofil(&p);
    p.form = 0, p.breite = d->bw, p.hoehe = d->h;
    p.seiten = d->brand_seiten, p.zonen = d->brand_schichten;
    p.zuschlag = zuschlag;
    p.dichte = c.rho;
    p.branddauer = static_cast<int>(d->brand_zeit);
    p.emissivitaet = d->brand_anteil > 0.001 ? d->brand_anteil : 0.7;
    p.feuchte = d->brand_wert2;
    p.alpha_c = 25.0;
    p.krit_temperatur = d->brand_isotherme;
    p.methode = d->brand_methode;
    p.festigkeitsklasse = klasse;
    p.schadensfaktor = 1.0;
    p.lambda_faktor = m.nad_ec2 ? m.nad_ec2->conductivity_x : 0.0;
    p.nad_option = m.nad_ec2 ? m.nad_ec2->variant : 0;
    const int e = Calc_Temperaturprofil(&p);
    if (e < 1) {
      Clear_Temperaturprofil(&p);
      // The profile's error -1 is passed on as the mark -10, so it can be told apart from the
      // other failures, which leave -1.
      return Calc21Brand_Abbruch(d, n, e == -1 ? -10.0 : -1.0);
    }
    theta_beton = p.theta_bezug;
    tiefe = p.az;
    const int s = d->brand_seiten;
    // The side bits are 1 left, 2 right, 4 top, 8 bottom. A value of 14 damages all sides but the
    // left one.
    zonen[0] = s & 4 ? p.az : 0.0, zonen[1] = s & 8 ? p.az : 0.0;
    zonen[2] = s & 1 ? p.az : 0.0, zonen[3] = s & 2 ? p.az : 0.0;
    // A group's steel is as hot as its hottest bar.
    const Temperaturgitter& g = p.gitter;
    for (int i = 0; i < n_stahl; ++i) {
      for (const Calc21Brand_Punkt& b : stahl[i].staebe) {
        // Works on copies because the rotation changes the point in place, and the bar's position
        // in the section must stay as it is.
        double y = b.y, z = b.z;
        Rotate_Temperaturprofil_Punkt(&y, &z, g.drehung, 1, d->bw, d->h);
        temperatur[i] = std::max(temperatur[i], Get_Temperatur_at_Punkt(y, z, g.anzahl, g.punkte));
      }
    }
    // Comes only after the lookups, since g refers to the grid inside the profile.
    Clear_Temperaturprofil(&p);
  }

  // The hot concrete.
  double kc = 1, kt = 1, eps1 = 0, epsu = 0, eth = 0;
  Get_Beton_Heiss_Faktoren(theta_beton, zuschlag, klasse, 0, &kc, &kt, &eps1, &epsu, &eth);
  double fc = kc * c.fck;
  if (gesetz == 2) {
    // Above fck 50 both strength and peak strain drop further. For fck 60 the strength factor is 1
    // - 0.05 = 0.95 and the strain factor 0.8 - 0.025 = 0.775.
    if (c.fck > 50.1) {
      fc *= 1 + 0.005 * (50 - c.fck);
      eps1 *= 0.8 + 0.0025 * (50 - c.fck);
    } else {
      eps1 *= 0.8;
    }
    epsu = 10000.0;  // no limit
  }
  // Remaining concrete dimensions, reported with the other fire values: 30 × 50 with 3 cm lost on
  // every side leaves 24 × 44.
  const double b_fi = d->bw - zonen[2] - zonen[3], h_fi = d->h - zonen[0] - zonen[1];
  const double werte[6] = {tiefe, theta_beton, kc, b_fi, h_fi, fc};
  std::copy(werte, werte + 6, d->brand_werte);

  Stbmat heiss{};
  if (New_Stbmat(&heiss, 1, n_stahl) != 0) {
    Free_Stbmat(&heiss);
    return Calc21Brand_Abbruch(d, n, -1.0);
  }
  heiss.neue_norm = m.neue_norm;
  // The partial factors are 1 here; the reduced strengths are written directly into the design
  // values below.
  heiss.gamma_c = heiss.gamma_s = 1.0;
  Stbmat_Beton& hc = heiss.beton[0];
  hc = c;
  hc.guete = kBetonFrei;
  // The factors deliver strains as positive numbers, while the concrete law takes compression as
  // negative.
  hc.fcd = fc, hc.eps_c2 = -eps1, hc.eps_cu2 = -epsu;
  hc.wert_j = hc.wert_k = 0.0;
  // The hot steel per steel group; the group's slots get its hottest part.
  std::vector<double> eth_stahl(static_cast<size_t>(n_stahl), 0.0);
  for (int k = 0; k < n; ++k) d->gruppen_ergebnis2[k][kC21G2BrandTemperatur] = 0.0;
  for (int i = 0; i < n_stahl; ++i) {
    const int k = stahl[i].gruppe;
    // Groups beyond the end of the steel list use its last entry.
    const Stbmat_Bewehrung& kalt_s = m.bewehrung[std::min(k, m.n_bewehrung - 1)];
    double fsy = 1, fsp = 1, ke = 1;
    Get_Stahl_Heiss_Faktoren(temperatur[i], 0, 0, gesetz == 1, 0, &fsy, &fsp, &ke, &eth_stahl[i]);
    Stbmat_Bewehrung& hs = heiss.bewehrung[i];
    hs = kalt_s;
    // The strain limit depends on the cold steel's type, so it is read from kalt_s; the hot
    // entry's own type is replaced on the next line.
    hs.eps_su = kalt_s.art == kStahlB500B ? 150.0 : 50.0;
    hs.art = kStahlFrei;
    // Both hot strengths are scaled from the cold yield strength, the second one too, not from the
    // cold tensile strength. With fyk 500 and a factor of 0.6 the hot yield strength is 300.
    hs.fyd = hs.fyk = fsy * kalt_s.fyk;
    hs.ftd = fsp * kalt_s.fyk;
    hs.es = ke * kalt_s.es;
    hs.wert_20 = 0.0;
    hs.wert_40 = 0.75 * hs.eps_su;
    double* slot = d->gruppen_ergebnis2[k];
    // Split parts of one group compete for the same slots and the hottest wins. The slots were set
    // to 0 above and temperatures are at least 20, so the first part is stored in any case.
    if (k < n && temperatur[i] >= slot[kC21G2BrandTemperatur]) {
      slot[kC21G2BrandTemperatur] = temperatur[i];
      slot[kC21G2BrandKy] = fsy, slot[kC21G2BrandKe] = ke;
      slot[kC21G2BrandDehnung] = eth_stahl[i];
    }
  }
  const int fkt_beton = gesetz == 2 ? 0 : gesetz == 1 ? 1 : 2;
  const int fkt_stahl = gesetz == 1 || gesetz == 2 ? 0 : 5;

  int gruppe_von[kC21Gruppen] = {}, n_hs = 0;
  Querschnitt* q = Calc21_Brandquerschnitt(d, &heiss, zonen, geteilt, &n_hs, gruppe_von);
  // From here the hot section is the selected one. The failure path below selects the cold section
  // again, if there is one, before it leaves.
  if (!q || !Select_Querschnitt_Berechnung("SOLMEK-Test", " ", nullptr, q, 0, 1)) {
    Delete_Querschnitt(q);
    Free_Stbmat(&heiss);
    if (kalt) Select_Querschnitt_Berechnung("SOLMEK-Test", " ", nullptr, kalt, d->momentenbezug, 1);
    return Calc21Brand_Abbruch(d, n, -1.0);
  }
  // Sets the line values of all groups first; the loop below then replaces only the initial
  // strain, so the order must stay.
  Set_Gruppen_Linienwerte_Bemessung(&heiss, q, fkt_beton, fkt_stahl);
  // The heated bars start from minus their thermal strain.
  // (Group 0 is the concrete, steel group j is group j + 1.)
  for (int j = 0; j < n_hs; ++j) {
    Querschnittsgruppe* g = Get_Querschnittsgruppe(q, j + 1);
    if (!g) continue;
    double w[10], alt[10];
    Copy_Gruppe_Linienwerte(w, g);
    w[kEpsV] = -eth_stahl[static_cast<size_t>(j)];
    Get_Gruppe_Linienwerte(alt, g, w);
  }
  // The line values were just changed, so the state derived from limits and lines is reset before
  // the first calculation.
  Reset_Querschnitt_Status(q, kQsGrenzdehnungen | kQsLinien);

  // Per combination the areas of the designed groups, scaled together.
  int code = 0;
  double groesste[kC21Gruppen] = {};
  for (int i = 0; i < d->n_lastfaelle; ++i) {
    const Calc21_Lastfall& lf = d->lastfaelle[i];
    Calc21_Ergebnis& e = d->ergebnisse[i];
    // A combination factor of zero or below counts as 1, so an unset factor does not wipe out the
    // forces.
    const double f = lf.w[0] > 0.001 ? lf.w[0] : 1.0;
    const double E[6] = {f * lf.w[1], f * lf.w[2], f * lf.w[3], 1.0, 0.0, 100.0};
    double a[kC21Gruppen] = {};
    for (int j = 0; j < n_hs; ++j) {
      const Calc21Brand_Stahl& st = stahl[static_cast<size_t>(j)];
      const Calc21_Gruppe& gr = d->gruppen[st.gruppe];
      const double teile = st.linie ? 1.0 : static_cast<double>(st.staebe.size());
      const double start = gr.as_stab_start > 0.001 ? gr.as_stab_start : 1.0;
      // Starting area of the steel group; the scaling works from these ratios. Three bars with
      // start 1 give 3, each tenth of a split line gives 0.1, and a group without a rank gets 0
      // and so no area.
      a[j] = gr.rang > 0 ? start * teile * st.anteil : 0.0;
    }
    for (int k = 0; k < n; ++k) e.brand[k] = 0.0;
    Querschnitt_Zustand z{};
    const int r = Scale_Bewehrungsgruppen(a, q, E, &z);
    // With this result the combination keeps the zero areas set above and is not counted as a
    // failure.
    if (r == 5) continue;
    if (r != 0) {
      for (int k = 0; k < n; ++k) e.brand[k] = -1.0;
      e.status |= kC21Unbestimmbar;
      // The loop goes on so the other combinations still get their areas; the code kept is that of
      // the last failure.
      code = r == 7 ? 4 : 1;
      continue;
    }
    for (int j = 0; j < n_hs; ++j) e.brand[gruppe_von[j]] += a[j];
    for (int k = 0; k < n; ++k) groesste[k] = std::max(groesste[k], e.brand[k]);
  }
  // The cold section is selected again before the hot one is deleted, so the calculation does not
  // stay on a deleted section.
  Select_Querschnitt_Berechnung("SOLMEK-Test", " ", nullptr, kalt, d->momentenbezug, 1);
  Delete_Querschnitt(q);
  Free_Stbmat(&heiss);
  // One failed combination is enough to void the group areas and the total, though the areas of
  // the others stay in their results.
  if (code) {
    for (int k = 0; k < n; ++k) d->gruppen_ergebnis[k][0] = d->gruppen_ergebnis[k][7] = -1.0;
    d->ergebnis[kC21ErgSumme] = -1.0;
    return code;
  }
  double summe = 0.0;
  for (int k = 0; k < n; ++k) {
    d->gruppen_ergebnis[k][0] = d->gruppen_ergebnis[k][7] = groesste[k];
    // The total adds the largest area of each group, even if they come from different
    // combinations: maxima of 4 and 6 give 10.
    summe += groesste[k];
  }
  d->ergebnis[kC21ErgSumme] = summe;
  return 0;
}

// Needs the finished design in the group results, as its areas are the starting point, and the
// cold section selected for calculation. Returns 3 when the safety calculation does, otherwise 0,
// also when the check is switched off or cannot be met; the latter shows as -1 in the fire
// utilisation. The groups in tabelle keep the areas of the last round computed.
int Calc21_Brandnachweis(Calc21_Daten* d, Querschnittsgruppe* const* tabelle, double b, double h) {
  if (!d || !tabelle || !d->brand_nachweis || d->brand_verfahren == 2 || !d->ergebnisse) return 0;
  const Stbmat& m = d->mat;
  const int n = std::min<int>(d->g_rest - d->g_stab, kC21Gruppen);
  const bool tabellen = d->brand_verfahren == 1 || d->brand_verfahren == 3;
  const double faktor = d->brand_ausnutzung < 0.001 ? 1.0 : d->brand_ausnutzung;
  // Limit for runs without tables; with tables each round replaces it.
  const double mu_vorgabe = d->brand_verfahren != 0 ? d->brand_zul_lastniveau : faktor;
  const double lastfaktor = d->brand_lastfaktor < 0.001 ? 0.7 : d->brand_lastfaktor;
  const double fyd = m.n_bewehrung > 0 ? m.bewehrung[0].fyd : 0.0;
  const double fcd = m.n_beton > 0 ? m.beton[0].fcd : 0.0;
  const double alpha = m.n_beton > 0 && m.beton[0].alpha_cc > 0.0 ? m.beton[0].alpha_cc : 1.0;
  const double a_min = Calc21Brand_Achsabstand(d);
  const double dicke = std::min(b, h), breite = std::max(b, h);

  // The areas the design left: the ultimate area and the serviceability
  // additions.
  double basis[kC21Gruppen] = {}, zusatz[kC21Gruppen] = {};
  for (int k = 0; k < n; ++k) {
    const double* w = d->gruppen_ergebnis[k];
    basis[k] = std::max(w[0], 0.0) + std::max(w[3], 0.0) + std::max(w[4], 0.0) + std::max(w[5], 0.0);
  }
  double groesste = 0.0, zul_groesste = mu_vorgabe;
  for (int i = 0; i < d->n_lastfaelle; ++i) {
    const Calc21_Lastfall& lf = d->lastfaelle[i];
    Calc21_Ergebnis& e = d->ergebnisse[i];
    const double f = (lf.w[0] > 0.001 ? lf.w[0] : 1.0) * lastfaktor;
    // Only the axial force and the two moments are carried over, reduced to the fire level. With
    // factor 1 and the default 0.7 a moment of 200 becomes 140. The other actions stay zero.
    Calc21_Lastfall brand{};
    for (int j : {1, 2, 3}) brand.w[j] = f * lf.w[j];
    double A[kC21Gruppen];
    std::copy(basis, basis + n, A);
    bool verifizierbar = true;
    double mu = 0.0, mu_zul = mu_vorgabe;
    // Without forces there is nothing to compute: the utilisation is 0 and the base areas are
    // enough.
    if (std::fabs(brand.w[1]) < kC21Null && std::fabs(brand.w[2]) < kC21Null && std::fabs(brand.w[3]) < kC21Null) {
      e.brand_ausnutzung = 0.0;
      std::copy(A, A + n, e.brand);
      continue;
    }
    for (int runde = 0;; ++runde) {
      if (tabellen) {
        double summe = 0.0;
        for (int k = 0; k < n; ++k) summe += A[k];
        // Asked again in each round, because the admissible level depends on the total steel,
        // which grows as the groups are raised.
        const double niveau =
            d->brand_tabelle == 57
                ? Calc_Zul_Ausnutzung_Brand(0, dicke, breite, a_min, d->brand_tabellenwert, 4, summe, fyd, fcd, alpha,
                                            d->brand_klasse)
                : Calc_Brand_Ausnutzung(d->brand_ausnutzung > 0.001, d->brand_tabelle, 0, d->brand_tabellenwert,
                                        summe, d->a_brutto * 1e4, 4, dicke * 10, a_min * 10, d->brand_klasse);
        if (niveau < 0.0) {
          verifizierbar = false;
          break;
        }
        mu_zul = niveau * 0.7;
      }
      Calc21Brand_Flaechen(d, tabelle, n, A);
      // The safety run writes into a throwaway result so the combination's own results are not
      // overwritten.
      Calc21_Ergebnis schmier{};
      Querschnitt_Zustand z{};
      const int r = Calc21_Sicherheit_Lastfall(&brand, 1.0, 0.0, &schmier, &z);
      if (r == 3) return 3;
      if (r == 1) {
        mu = -1.0;
        verifizierbar = false;
        break;
      }
      // Utilisation is the inverse of the safety: 1.25 gives 0.8. A safety near zero becomes 99,
      // which avoids the division and still forces a raise.
      mu = z.sicherheit < 0.001 ? 99.0 : 1.0 / z.sicherheit;
      if (tabellen) mu *= faktor;
      if (mu <= mu_zul + 0.001) break;
      // Ends the search after 100 raises.
      if (runde == 100) {
        verifizierbar = false;
        break;
      }
      // Raise every designed group that holds reinforcement.
      const double schritt = mu > 1.1 * mu_zul ? 1.0 : 0.1;
      bool gehoben = false;
      for (int k = 0; k < n; ++k) {
        // A group the design left empty is not started here, and a group at its maximum is not
        // raised further.
        if (d->gruppen[k].rang <= 0 || A[k] < 0.001 || A[k] >= d->gruppen[k].as_max) continue;
        A[k] = std::min(A[k] + schritt, d->gruppen[k].as_max);
        gehoben = true;
      }
      e.status |= kC21BrandErhoeht;
      // If no group can grow, another round would compute the same utilisation again.
      if (!gehoben) {
        verifizierbar = false;
        break;
      }
    }
    e.brand_ausnutzung = verifizierbar ? mu : -1.0;
    // The first combination that cannot be verified ends the whole check; later ones are not
    // computed, and the group slots and the total stay as the design left them.
    if (!verifizierbar) {
      d->ergebnis[kC21ErgBrand] = -1.0;
      d->ergebnis[kC21ErgBrandZul] = mu_zul;
      return 0;
    }
    for (int k = 0; k < n; ++k) {
      e.brand[k] = A[k];
      // The groups must serve every combination, so the largest addition counts: with base 10,
      // needs of 12 and 11 give an addition of 2.
      zusatz[k] = std::max(zusatz[k], A[k] - basis[k]);
    }
    // The limit is stored together with the utilisation it belongs to, because with tables it can
    // differ between combinations.
    if (mu >= groesste) groesste = mu, zul_groesste = mu_zul;
  }
  d->ergebnis[kC21ErgBrand] = groesste;
  d->ergebnis[kC21ErgBrandZul] = zul_groesste;
  double summe = 0.0;
  for (int k = 0; k < n; ++k) {
    double* w = d->gruppen_ergebnis[k];
    w[6] = zusatz[k];
    w[7] = basis[k] + zusatz[k];
    summe += zusatz[k];
  }
  // Only the additions are added, on top of the total already there, so running the check twice on
  // the same results would count them twice.
  d->ergebnis[kC21ErgSumme] += summe;
  return 0;
}
