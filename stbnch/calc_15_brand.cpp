// The hot calculation of the uniaxial engine: the temperature field of the
// section under the standard fire, the hot material values derived from it
// and, with the general method, the reinforcement the reduced hot section
// needs for every fire row.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "itools/ombu.h"
#include "material/brandprofil.h"
#include "material/heiss.h"
#include "material/stbnamen.h"
#include "material/stbmat.h"
#include "material/tprofil.h"
#include "nad/nadec2.h"
#include "stbnch/calc_15.h"
#include "stbnch/geduld.h"
#include "stbnch/stblinien.h"
#include "tarvextr/section/xsolmek.h"
#include "tarvextr/section/xsolmek_zustand.h"

namespace {

constexpr const char* kBrandQuelle = "stbnch/calc_15";

// The bars of a general section as the bar-temperature lookup reads them:
// point groups are kind 2, coordinates in m.
int Brand_Gruppen(const void* q) {
  // The bar-temperature lookup sees the section only as an untyped pointer, so the pointer handed
  // over together with this table must be a Querschnitt, as the cold section in step 7 is.
  return Count_Querschnittsgruppen(static_cast<const Querschnitt*>(q));
}
int Brand_Art(const void* q, int g) {
  const Querschnittsgruppe* gr = Get_Querschnittsgruppe(static_cast<const Querschnitt*>(q), g);
  // A missing group counts as kind 0 and so is not taken for a point group.
  return gr && gr->art == kPunktgruppe ? 2 : 0;
}
int Brand_Staebe(const void* q, int g) {
  return Count_Punktgruppe_Punkte(Get_Querschnittsgruppe(static_cast<const Querschnitt*>(q), g));
}
void Brand_Stab(const void* q, int g, int i, double* y, double* z) {
  // A missing point or node gives the origin 0/0 instead of an error.
  const Punktgruppe_Eintrag* e =
      Get_Punktgruppe_Punkt(Get_Querschnittsgruppe(static_cast<const Querschnitt*>(q), g), i);
  *y = e && e->knoten ? e->knoten->y : 0.0;
  *z = e && e->knoten ? e->knoten->z : 0.0;
}
const Brand_Stabquelle kBrandQuelleStaebe = {Brand_Gruppen, Brand_Art, Brand_Staebe, Brand_Stab};

// Resizes an owned array; on failure the old block stays owned and false.
template <class T>
bool Brand_Groesse(T** p, int n) {
  // At least one element is requested, so n = 0 does not turn into a zero-size request whose null
  // result would read as a failure. The added elements are not set here; the callers write them
  // before use.
  void* neu = Mem_Realloc(kBrandQuelle, __LINE__, "null", *p,
                          static_cast<size_t>(std::max(n, 1)) * sizeof(T));
  if (!neu) return false;
  *p = static_cast<T*>(neu);
  return true;
}

// The markers of a hot calculation that could not run.
int Brand_Abbruch(Calc15_Daten* d, const Calc15_Zeilenliste& zeilen, int code) {
  // Code 10, a temperature profile that ended with -1, is marked -10 in the rows and maxima; other
  // codes are marked -1. The totals below get -1 in either case.
  const double marke = code == 10 ? -10.0 : -1.0;
  // The row results may be absent, so the pointer is tested along with the count.
  for (int i = 0; i < zeilen.anz_zeilen && d->zeilenergebnisse; ++i)
    d->zeilenergebnisse[i].as_1_brand = d->zeilenergebnisse[i].as_2_brand = marke;
  d->brand_max1 = d->brand_max2 = marke;
  d->as_gesamt[0] = d->as_gesamt[1] = d->as_summe = -1;
  return code;
}

// The state of one hot calculation, filled step by step: Calc15_Brandbemessung sets the options,
// Brand_Profil reads them and writes theta_beton and mit_eth, and the material factors follow from
// theta_beton. Of the two reduction factors, r goes into the profile while f scales the concrete
// strength in step 9; at most one of them differs from 1.
struct Brand_Lauf {
  Calc15_Daten* d;
  const Stbmat* m;
  bool kreis, ring;
  int zuschlag, ausgabe, klasse;
  bool mit_eth;
  double r, f;
  double theta_beton;  // concrete temperature in use
  double kc = 1, kt = 1, eps1 = 0, eps2 = 0, eth = 0;
  // The size must match the limit of 128 given to the bar-temperature lookup in step 7.
  double stabtemp[128] = {};
};

// Steps 3 to 6 and 8 with a temperature profile: 0 or the code to return.
int Brand_Profil(Brand_Lauf& L, Temperaturprofil& p) {
  Calc15_Daten* d = L.d;
  const EC2_Params* nad = L.m->nad_ec2;
  Clear_Temperaturprofil(&p);
  const int s = d->brand_seiten;
  // brand_seiten is a bit mask: 4 is the top face, 8 the bottom face, and the two lowest bits are
  // the lateral faces.
  const bool oben = s & 4, unten = s & 8;
  if (L.kreis) {
    p.form = 1, p.breite = d->hf_o, p.hoehe = d->h;
    p.seiten = s, p.zonen = d->brand_schichten;
  } else if (d->typ == kC15T && d->b <= d->b_o) {
    p.form = 2, p.breite = d->b, p.hoehe = d->h;
    p.flansch_breite = d->b_o, p.flansch_dicke = d->hf_o;
    // A T-section looks only at the top and bottom bits. Bottom alone becomes 11 (8 + 3), which
    // heats the lateral faces as well; top alone stays 4; lateral bits without top or bottom give
    // 0.
    p.seiten = oben && unten ? 15 : unten ? 11 : oben ? 4 : 0;
    // The zone count grows with the ratio of the widths and is cut to a whole number: b 30, b_o
    // 120 and 3 layers give 120 / 2 / 30 * 3 = 6 zones.
    p.zonen = static_cast<int>(std::max(d->b, d->b_o) / 2.0 / std::min(d->b, d->b_o) *
                               d->brand_schichten);
  } else if (d->typ == kC15T) {
    // A web wider than the flange: a rectangle of the flange width.
    p.form = 0, p.breite = d->b_o, p.hoehe = d->h;
    // Here the lateral faces go with the top instead: top alone becomes 7 (4 + 3) and bottom alone
    // stays 8, the reverse of the case with the narrow web.
    p.seiten = oben && unten ? 15 : unten ? 8 : oben ? 7 : 0;
    p.zonen = d->brand_schichten;
  } else {
    p.form = 0, p.breite = d->b, p.hoehe = d->h;
    p.seiten = s, p.zonen = d->brand_schichten;
  }
  p.zuschlag = L.zuschlag;
  p.option = d->brand_option;
  p.dichte = d->brand_rohdichte;
  p.branddauer = static_cast<int>(d->brand_zeit);
  p.emissivitaet = d->brand_anteil > 0.001 ? d->brand_anteil : 0.7;
  p.feuchte = d->brand_wert1;
  p.alpha_c = 25.0;
  p.krit_temperatur = d->brand_dauer;
  // The switch sets the method to 0 for the profile only; the decisions after the calculation
  // still test brand_verfahren itself.
  p.methode = d->brand_verfahren_aus ? 0 : d->brand_verfahren;
  p.lambda_oben = d->brand_int1;
  p.feinheit = d->brand_int2;
  p.methode_option = d->brand_int3;
  p.festigkeitsklasse = L.klasse;
  p.schadensfaktor = L.r;
  p.ausgabe = L.ausgabe;
  p.lambda_faktor = nad ? nad->conductivity_x : 0.0;
  p.nad_option = nad ? nad->variant : 0;
  // This setting is not part of p, so both branches set it explicitly before the calculation and
  // no earlier run's choice carries over.
  if (d->brand_flag || p.methode) Clear_Skip_Marked_Points();
  else Set_Skip_Marked_Points(1);

  Set_Warte_Box(Geduld_Warte_Box());
  const int e = Calc_Temperaturprofil(&p);
  // Results below 1 are failures. -1 is kept apart as code 10, which Brand_Abbruch turns into its
  // own marker.
  if (e < 1) return e == -1 ? 10 : 1;

  // The profile's values for the output.
  d->brand_p[0] = p.az, d->brand_p[1] = p.w;
  // Index 7 is left out of this block because the concrete temperature can still change below; it
  // is stored once that is settled.
  d->brand_p[2] = p.kc_mitte, d->brand_p[3] = p.kc_bezug;
  d->brand_p[4] = p.theta_mitte, d->brand_p[5] = p.theta_bezug;
  d->brand_p[6] = p.theta_ersatz;
  d->brand_p[8] = p.kc_mittel, d->brand_p[9] = p.z_mitte;
  L.theta_beton = p.theta_bezug;
  // Methods 2 and 3 dictate both the thermal strain and the law, overwriting the inputs in d. As
  // they set brand_gesetz to 0, the choice of theta_mitte applies only to the other methods. The
  // caller puts brand_ohne_eth back later, but not brand_gesetz.
  if (d->brand_verfahren == 2) {
    d->brand_ohne_eth = 1, d->brand_gesetz = 0;
  } else if (d->brand_verfahren == 3) {
    d->brand_ohne_eth = 0, d->brand_gesetz = 0;
  } else if (d->brand_gesetz == 2) {
    d->brand_ohne_eth = 1;
    L.theta_beton = p.theta_mitte;
  }
  L.mit_eth = !d->brand_ohne_eth;
  // A given concrete temperature has the last word, over both theta_bezug and theta_mitte, so this
  // must stay after the branches above.
  if (d->brand_betontemp > 0.001) L.theta_beton = d->brand_betontemp;
  d->brand_p[7] = L.theta_beton;
  return 0;
}

// Steps 11 to 16: the reinforcement the reduced hot section needs for every
// fire row (the general method). 0, 1, or 4 when the last row failed with
// status 7.
int Brand_Allgemein(Calc15_Daten* d, int lagen, int n_gruppen) {
  const Calc15_Zeilenliste& zeilen = d->brand == 2 ? d->brand_zeilen : d->bemessung;
  const bool kreis = d->typ == kC15Kreis;
  Calc15_Modul* mod = Get_Calc15_Modul();

  // Step 11: the hot material; a circle gets one entry per bar.
  Stbmat heiss{};
  // The hot values go into a copy, so the cold material in d stays as it is. From here on each
  // exit has to release the copy through frei.
  Copy_Stbmat(&d->stbmat, &heiss);
  auto frei = [&] {
    Free_Stbmat(&heiss);
  };
  if (!heiss.beton || !heiss.bewehrung) {
    frei();
    return Brand_Abbruch(d, zeilen, 1);
  }
  if (kreis && heiss.n_bewehrung != n_gruppen) {
    const int alt = heiss.n_bewehrung;
    if (!Brand_Groesse(&heiss.bewehrung, n_gruppen)) {
      frei();
      return Brand_Abbruch(d, zeilen, 1);
    }
    // Both source entries are taken by value after the re-allocation, because the loop overwrites
    // entries 0 and 1 first. With a single input entry, that one serves both rings.
    const Stbmat_Bewehrung erste = heiss.bewehrung[0];
    const Stbmat_Bewehrung zweite = heiss.bewehrung[alt > 1 ? 1 : 0];
    for (int j = 0; j < n_gruppen; ++j) {
      heiss.bewehrung[j] = Stbmat_Bewehrung{};
      // Bars 0 to 31 belong to the first ring and bars from 32 on to the second; the same boundary
      // is used for the hot steel values, the start areas and the sums per ring.
      Copy_Stahlsorte(j < 32 ? &erste : &zweite, &heiss.bewehrung[j]);
    }
    heiss.n_bewehrung = n_gruppen;
  }
  heiss.gamma_c = heiss.gamma_s = 1.0;

  // Step 12: the hot concrete law.
  Stbmat_Beton& c = heiss.beton[0];
  const double fck = c.fck;
  const int gesetz = d->brand_gesetz;
  // The strains are stored positive in d and enter the law as negative values. Peak and limit
  // strain start out equal; only law 2 separates them.
  double fc = d->brand_fc, eps = -d->brand_eps1, eps_u = -d->brand_eps1;
  if (gesetz == 2) {
    if (fck > 50.1) {
      // For fck 60 the strength is multiplied by 1 - 0.05 = 0.95 and the strain by 0.8 - 0.025 =
      // 0.775. At fck 50 the formulas would give 1 and 0.8, so they join the other branch without
      // a jump.
      fc *= 1 + 0.005 * (50 - fck);
      eps *= 0.8 + 0.0025 * (50 - fck);
    } else {
      eps *= 0.8;
    }
    eps_u = -10000.0;  // no limit
  }
  c.guete = kBetonFrei;
  c.fcd = fc;
  c.eps_c2 = eps;
  c.eps_cu2 = eps_u;
  c.fcm = d->brand_fc2;
  c.fctm = d->brand_ft;
  c.wert_j = d->brand_tm1;
  c.wert_k = d->brand_tm2;
  // The two function numbers must belong together and are passed both to the section build and to
  // the group line values.
  const int fkt_beton = gesetz == 2 ? 0 : gesetz == 1 ? 1 : 2;
  const int fkt_stahl = gesetz == 1 || gesetz == 2 ? 0 : 5;

  // Step 13: the hot steel laws.
  for (int j = 0; j < heiss.n_bewehrung; ++j) {
    Stbmat_Bewehrung& s = heiss.bewehrung[j];
    // A circle maps its bars to the hot values of entry 0 or 1 by ring. Other sections use their
    // own entry, capped at 3 because step 10 fills at most four.
    const int i = kreis ? (j < 32 ? 0 : 1) : std::min(j, 3);
    // The limit strain depends on the original steel grade, so it has to be read before art is
    // overwritten in the next line.
    s.eps_su = s.eps_s_grenz = s.art == kStahlB500B ? 150.0 : 50.0;
    s.art = kStahlFrei;
    // In this mode the strengths copied from the cold material stay in place; only the limit
    // strain and the grade have changed.
    if (d->richtung_modus == 2) continue;
    // The hot law: linear to the proportional limit, an arc up to the
    // yield strength at 20 ‰, a plateau to the limit strain; the end of
    // the plateau's first part (kind-5 strain) lies between the two.
    s.fyd = s.fyk = s.ftk = d->brand_fy[i];
    // ftd carries the proportional limit here, not a tensile strength.
    s.ftd = d->brand_fp[i];
    s.es = d->brand_es[i];
    s.wert_20 = d->brand_verfahren == 2 ? Calc_Stauchung_2Promille(d->brand_es[i]) : 0.0;
    // A limit of 150 ‰ gives 112.5 ‰ and a limit of 50 ‰ gives 37.5 ‰, both beyond the 20 ‰ at
    // which the plateau starts.
    s.wert_40 = 0.75 * s.eps_su;
  }

  // Step 14: the hot section.
  int n = 0;
  Querschnitt* q = Calc15_Build_Querschnitt(d, &heiss, fkt_beton, d->brand_zone_o,
                                            d->brand_zone_u, d->brand_zone_s, fkt_stahl, &n, 1);
  if (!q || !Select_Querschnitt_Berechnung(" ", " ", nullptr, q, 3, 1)) {
    Delete_Querschnitt(q);
    frei();
    return 1;
  }
  Set_Gruppen_Linienwerte_Bemessung(&heiss, q, fkt_beton, fkt_stahl);
  // The rows' moments are about the gross centroid; a T-section's origin is
  // its top edge.
  const double z_s = d->typ == kC15T ? d->zs * 0.01 : 0.0;

  // Steps 15 and 16: the rows.
  int code = 0;
  // Changed only by rows that fail, so a good row after a failure with status 7 still leaves the
  // return code at 4.
  bool letzte_7 = false;
  // Room for two rings of 32 bars each.
  double flaechen[64], beste[64];
  for (int r = 0; r < zeilen.anz_zeilen; ++r) {
    const Calc15_Zeile& z = zeilen.zeilen[r];
    Calc15_Zeilenergebnis& e = d->zeilenergebnisse[r];
    const double gamma = z.gamma > 0.001 ? z.gamma : 1.0;
    // The normal force moves the moment to the section's origin: N -100, M 50 and z_s 0.2 with
    // gamma 1 give 50 - 20 = 30.
    const double N = gamma * z.N, M = gamma * (z.M + z.N * z_s);
    // A row without load is skipped and its result fields are left untouched. The test takes the
    // moment before the shift, which adds next to nothing when N is about zero.
    if (std::fabs(N) < 0.001 && std::fabs(gamma * z.M) < 0.001) continue;
    const double E[6] = {N, M, 0.0, gamma, 0.0, 100.0};
    Querschnitt_Zustand ergebnis{};
    int zeilen_code = 0;
    bool status7 = false;
    // Scaling changes the areas in place, so each trial starts from a fresh copy of the shares.
    // welche 1 keeps only layer 1, 2 only layer 2, and 0 both; a circle drops its inner ring
    // unless bem_modus is 3.
    auto start = [&](double* a, int welche) {
      for (int i = 0; i < n; ++i) a[i] = mod->stab_anteil[i];
      if (welche == 1 && !kreis) a[1] = 0;
      if (welche == 2 && !kreis) a[0] = 0;
      if (kreis && d->bem_modus != 3)
        for (int i = 32; i < n; ++i) a[i] = 0;
    };
    if (d->bem_modus == 3 || kreis) {
      start(flaechen, 0);
      const int st = Scale_Bewehrungsgruppen(flaechen, q, E, &ergebnis);
      // Status 3 or 6 fails the row with code 1 and status 7 with code 4, while status 5 leaves
      // the row without a result and without a failure.
      if (st == 3 || st == 6) zeilen_code = 1;
      else if (st == 7) zeilen_code = 4, status7 = true;
      else if (st == 5) continue;
      std::copy(flaechen, flaechen + n, beste);
    } else {
      // Without a symmetric design three arrangements are tried: layer 2 alone, layer 1 alone, and
      // both in their given shares.
      double a2[64], a1[64], ab[64];
      start(a2, 2);
      const int s2 = Scale_Bewehrungsgruppen(a2, q, E, &ergebnis);
      start(a1, 1);
      const int s1 = Scale_Bewehrungsgruppen(a1, q, E, &ergebnis);
      start(ab, 0);
      const int sb = Scale_Bewehrungsgruppen(ab, q, E, &ergebnis);
      if (s1 == 5 || s2 == 5 || sb == 5) continue;
      const double t1 = a1[0] + a1[1], t2 = a2[0] + a2[1], tb = ab[0] + ab[1];
      const double* wahl = nullptr;
      if (s1 == 0 && s2 == 0) {
        if (sb == 0) wahl = t1 < tb && t1 < t2 ? a1 : t2 < tb && t2 < t1 ? a2 : ab;
        else wahl = a1;
      } else if (s1 == 0) {
        wahl = a1;
      } else if (s2 == 0) {
        wahl = a2;
      } else if (sb == 0) {
        wahl = ab;
      } else {
        // When no trial succeeds, the status of the arrangement with both layers alone decides the
        // code: 7 gives 4, anything else 1.
        zeilen_code = sb == 7 ? 4 : 1;
        status7 = sb == 7;
      }
      if (wahl) std::copy(wahl, wahl + n, beste);
    }
    if (zeilen_code) {
      e.as_1_brand = e.as_2_brand = -zeilen_code;
      e.flags |= 0x40;
      // The negative maximum doubles as a flag for the rows that follow. It therefore must not be
      // negative when the loop starts, or the first good row would count as following a failure.
      d->brand_max1 = -zeilen_code;
      d->as_gesamt[0] = -1;
      code = zeilen_code;
      letzte_7 = status7;
      continue;
    }
    if (kreis) {
      e.as_1_brand = e.as_2_brand = 0;
      for (int i = 0; i < n; ++i) (i < 32 ? e.as_1_brand : e.as_2_brand) += beste[i];
    } else {
      e.as_1_brand = beste[0], e.as_2_brand = beste[1];
    }
    // The row keeps its own areas, which are already stored above, but no longer enters the
    // maxima, so a failure cannot be hidden by later rows.
    if (d->brand_max1 < 0) {
      // A row before has failed.
      d->as_gesamt[0] = -1;
      code = 1;
      continue;
    }
    d->brand_max1 = std::max(d->brand_max1, e.as_1_brand);
    // The totals only grow: a value of 8.0 already present stays when the fire rows need 6.5, and
    // rises to 9.0 when they need that.
    d->as_gesamt[0] = std::max(d->as_gesamt[0], d->brand_max1);
    d->brand_max2 = std::max(d->brand_max2, e.as_2_brand);
    d->as_gesamt[1] = std::max(d->as_gesamt[1], d->brand_max2);
  }
  // The section is deselected before it is deleted, so the calculation does not hold on to a freed
  // section.
  Reset_Querschnitt_Berechnung();
  Delete_Querschnitt(q);
  frei();
  if (code) {
    d->as_summe = -1;
    return letzte_7 ? 4 : 1;
  }
  d->as_summe = 0;
  for (int l = 0; l < lagen; ++l) d->as_summe += d->as_gesamt[l];
  return 0;
}

}  // namespace

void Calc15_Free_Brand(Calc15_Daten* d) {
  if (!d) return;
  Calc15_Free_Zeiger(reinterpret_cast<void**>(&d->brand_gitter));
  Calc15_Free_Zeiger(reinterpret_cast<void**>(&d->brand_grafik));
  for (double*& a : d->brand_arrays) Calc15_Free_Zeiger(reinterpret_cast<void**>(&a));
  // The counts go to zero together with the arrays, so nobody indexes a freed block.
  d->brand_anz_gitter = d->brand_anz_grafik = d->brand_anz_schichten = 0;
}

// Runs in a fixed order: concrete temperature, material factors, bar temperatures, zones and
// copies of the field, hot strengths, and finally the reinforcement if brand_allgemein is set.
// Returns 0 or the failure code, with the failure also marked in the results of d.
int Calc15_Brandbemessung(Calc15_Daten* d, int lagen) {
  const Stbmat& m = d->stbmat;
  const Calc15_Zeilenliste& zeilen = d->brand == 2 ? d->brand_zeilen : d->bemessung;
  if (!m.beton || m.n_beton < 1 || !m.bewehrung || m.n_bewehrung < 1)
    return Brand_Abbruch(d, zeilen, 1);
  const EC2_Params* nad = m.nad_ec2;
  const Stbmat_Beton& c = m.beton[0];
  // Brand_Profil may overwrite this input, so it is kept for restoring after step 10.
  const int ohne_eth_eingabe = d->brand_ohne_eth;

  // Step 1: settings.
  Brand_Lauf L{};
  L.d = d, L.m = &m;
  L.kreis = d->typ == kC15Kreis;
  L.ring = L.kreis && d->hf_o > 0;
  L.zuschlag = c.leichtbeton ? 2 : d->brand_zuschlag;
  L.ausgabe = d->brand_beton_option != 0 ? 1 : 0;
  L.mit_eth = !d->brand_ohne_eth;
  // High-strength concrete takes the annex's class for its hot strength.
  L.klasse = c.fck > 54.9 && nad ? nad->hsc_class_fi : 0;
  L.r = L.f = 1.0;
  // Only method 1 uses an annex factor: the column value goes into the profile when brand_flag is
  // set, otherwise the beam value scales fc in step 9. A value that is not positive counts as 1.
  if (d->brand_verfahren == 1 && nad) {
    if (d->brand_flag) L.r = nad->k_fi_col > 0 ? nad->k_fi_col : 1.0;
    else L.f = nad->k_fi_beam > 0 ? nad->k_fi_beam : 1.0;
  }

  // Steps 2 to 6: the temperatures.
  Temperaturprofil p{};
  const bool profil = d->brand_verfahren >= 0;
  if (profil) {
    const int e = Brand_Profil(L, p);
    if (e) {
      Clear_Temperaturprofil(&p);
      return Brand_Abbruch(d, zeilen, e);
    }
  } else {
    // With given temperatures no field exists, so the zones come from the input as well, and the
    // lateral zone takes the larger of the two.
    L.theta_beton = d->brand_temp_querschnitt;
    L.stabtemp[0] = d->brand_temp_stab1;
    L.stabtemp[1] = d->brand_temp_stab2;
    d->brand_zone_o = d->brand_zone1;
    d->brand_zone_u = d->brand_zone2;
    d->brand_zone_s = std::max(d->brand_zone1, d->brand_zone2);
  }
  Get_Beton_Heiss_Faktoren(L.theta_beton, L.zuschlag, L.klasse, L.ausgabe, &L.kc, &L.kt, &L.eps1,
                           &L.eps2, &L.eth);
  // With a given concrete temperature the output shows the strength factor for that temperature in
  // place of the profile's mean.
  if (profil && d->brand_betontemp > 0.001) d->brand_p[8] = L.kc;
  double tm1 = 0, tm2 = 0;
  const Temperaturgitter& g = p.gitter;
  if (profil && g.anzahl > 0 && g.punkte) {
    double eps_mittel = 0, kappa = 0, winkel = 0;
    Calc_Temperaturfeld_Kennwerte(g.anzahl, g.punkte, g.drehung, L.zuschlag, &eps_mittel, &kappa,
                                  &winkel);
    tm1 = kappa * 1000.0, tm2 = winkel;  // ‰/m for the law's gradient
    // With a field, the thermal strain is taken at its mean temperature and replaces the value
    // found for theta_beton; the factor 1000 converts to ‰.
    const double t_mitte = Calc_Mitteltemperatur(g.anzahl, g.punkte, g.drehung, L.zuschlag, 1);
    L.eth = 1000.0 * Get_Beton_Waermedehnung(t_mitte, L.zuschlag);
  }
  if (!L.mit_eth) L.eth = tm1 = tm2 = 0;

  // Step 7: the bars and their temperatures.
  int n_gruppen = 0;
  // The unreduced section with the cold material, needed for the bar positions. It also yields
  // n_gruppen, which the general method later uses as the number of hot entries of a circle.
  Querschnitt* kalt = Calc15_Build_Querschnitt(d, &m, 0, 0, 0, 0, 0, &n_gruppen, 0);
  if (!kalt) {
    Clear_Temperaturprofil(&p);
    return Brand_Abbruch(d, zeilen, 1);
  }
  const double B = d->typ == kC15T ? std::max(d->b, d->b_o) : d->b;
  const bool zentriert = d->typ != kC15T;
  int n_staebe = L.kreis ? n_gruppen : m.n_bewehrung;
  if (profil && g.anzahl > 0) {
    // The graphic points: every bar of a circle, else ten points across
    // the width at each layer's depth.
    const int n_grafik = L.kreis ? n_gruppen : 20;
    if (!Brand_Groesse(&d->brand_grafik, n_grafik)) {
      Delete_Querschnitt(kalt);
      Clear_Temperaturprofil(&p);
      return Brand_Abbruch(d, zeilen, 1);
    }
    d->brand_anz_grafik = n_grafik;
    for (int i = 0; i < n_grafik; ++i) {
      Calc15_Grafikpunkt& q = d->brand_grafik[i];
      q = Calc15_Grafikpunkt{101 + i, 0, 0, 0};
      double y = 0, z = 0;
      if (L.kreis) {
        // The bars start at group 1, or at group 2 for a ring; coordinates come in m and are
        // converted to cm for the field.
        Brand_Stab(kalt, 1 + (L.ring ? 1 : 0) + i, 0, &y, &z);
        y *= 100, z *= 100;
        Rotate_Temperaturprofil_Punkt(&y, &z, g.drehung, 1, 2 * d->h, 2 * d->h);
      } else {
        double ys = 0, zs = 0;
        Brand_Stab(kalt, 1 + i / 10, 0, &ys, &zs);
        const double b = d->typ == kC15T ? std::min(d->b, d->b_o) : d->b;
        // For b 30 and d_seite 5 the ten points run from y = 10 to y = -10 in steps of 20 / 9, so
        // the first and last sit at the side cover.
        y = b / 2 - d->d_seite - (i % 10) * (b - 2 * d->d_seite) / 9.0;
        z = zs * 100;
        // The point has to be turned into the position of the computed field before its
        // temperature is looked up.
        Rotate_Temperaturprofil_Punkt(&y, &z, g.drehung, zentriert, B, d->h);
      }
      q.y = y, q.z = z;
      q.wert = Get_Temperatur_at_Punkt(y, z, g.anzahl, g.punkte);
    }
    n_staebe = Calc_Bewehrung_Temperaturen(L.kreis ? 2 * d->h : B, L.kreis ? 2 * d->h : d->h, kalt,
                                           &kBrandQuelleStaebe, g.anzahl, g.punkte, g.drehung,
                                           zentriert, 128, L.stabtemp);
  }
  Delete_Querschnitt(kalt);
  if (L.kreis) {
    double t1 = 0, t2 = 0;
    for (int i = 0; i < n_staebe && i < 128; ++i) (i < 32 ? t1 : t2) = std::max(i < 32 ? t1 : t2, L.stabtemp[i]);
    d->brand_temp_lage1 = t1, d->brand_temp_lage2 = t2;
  } else {
    d->brand_temp_lage1 = L.stabtemp[0], d->brand_temp_lage2 = L.stabtemp[1];
  }

  // Step 8: damaged zones and the owned copies of the field.
  if (profil) {
    const int s = d->brand_seiten;
    const bool vorgabe = d->brand_allgemein && d->brand_wert2 > 0.001;
    // Only exposed faces get a new zone; an unexposed face keeps the value already in d.
    if (s & 4) d->brand_zone_o = vorgabe ? d->brand_wert2 : p.az;
    if (s & 8) d->brand_zone_u = vorgabe ? d->brand_wert2 : p.az;
    if (s & 3) d->brand_zone_s = std::max(d->brand_zone_o, d->brand_zone_u);
    if (d->brand_verfahren == 0 || d->brand_verfahren == 2) {
      d->brand_p[10] = p.kc_mittel, d->brand_p[11] = p.theta_ersatz;
    }
    bool ok = true;
    if (g.anzahl > 0 && g.punkte) {
      ok = Brand_Groesse(&d->brand_gitter, g.anzahl);
      if (ok) {
        // The field is copied because p is cleared at the end of this step while d keeps the
        // points for output. The count is set only after the copy has succeeded.
        std::memcpy(d->brand_gitter, g.punkte, sizeof(Temperaturpunkt) * g.anzahl);
        d->brand_anz_gitter = g.anzahl;
        d->brand_drehung = g.drehung;
      }
    }
    const double* felder[2] = {p.zonen_temperaturen, p.zonen_faktoren};
    for (int a = 0; a < 2 && ok; ++a) {
      if (!felder[a] || p.zonen < 1) continue;
      ok = Brand_Groesse(&d->brand_arrays[a], p.zonen);
      if (ok) std::memcpy(d->brand_arrays[a], felder[a], sizeof(double) * p.zonen);
    }
    if (ok && felder[0]) d->brand_anz_schichten = p.zonen;
    // Cleared before the test of ok, so the success and the failure path both leave without the
    // profile's memory.
    Clear_Temperaturprofil(&p);
    Clear_Skip_Marked_Points();
    if (!ok) return Brand_Abbruch(d, zeilen, 1);
  }

  // Step 9: the reduced section and the hot concrete.
  if (L.kreis) {
    // h is the radius of a circle, so the zone is taken off once: 40 with a zone of 1 leaves 39.
    d->brand_b_red = d->brand_h_red = d->h - d->brand_zone_u;
  } else {
    d->brand_b_red = d->b - 2 * d->brand_zone_s;
    // A 30 by 50 section with zones of 2 on all faces becomes 26 by 46.
    d->brand_h_red = d->h - d->brand_zone_o - d->brand_zone_u;
  }
  // At 500 °C with siliceous aggregate kc is 0.60, so fck 30 gives 18 when f is 1.
  d->brand_fc = L.kc * L.f * c.fck;
  d->brand_fc2 = L.kc * L.kc * c.fcm;
  d->brand_ft = c.fctm * L.kt;
  d->brand_eps1 = L.eps1, d->brand_eps2 = L.eps2;
  d->brand_eth = -L.eth;
  d->brand_tm1 = tm1, d->brand_tm2 = tm2;

  // Step 10: the hot reinforcement per entry.
  const double temp[4] = {d->brand_temp_lage1, d->brand_temp_lage2, d->brand_temp_lage3,
                          d->brand_temp_lage4};
  for (int i = 0; i < std::min(m.n_bewehrung, 4); ++i) {
    double fsy = 1, fsp = 1, es = 1, eth = 0;
    Get_Stahl_Heiss_Faktoren(temp[i], d->brand_int4, L.ausgabe, d->brand_gesetz == 1, 0, &fsy,
                             &fsp, &es, &eth);
    // The hot values start from the characteristic strength without a partial factor: 0.78 * 500 =
    // 390 at 500 °C.
    d->brand_fy[i] = fsy * m.bewehrung[i].fyk;
    d->brand_fp[i] = fsp * m.bewehrung[i].fyk;
    d->brand_es[i] = es * m.bewehrung[i].es;
    d->brand_eth_s[i] = L.mit_eth ? -eth : 0.0;
  }
  d->brand_ohne_eth = ohne_eth_eingabe;
  // Without the general method the run ends here, with the hot values and the reduced section in d
  // but no reinforcement per row.
  if (!d->brand_allgemein) return 0;
  return Brand_Allgemein(d, lagen, n_gruppen);
}
