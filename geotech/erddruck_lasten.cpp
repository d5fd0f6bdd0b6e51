#include "geotech/erddruck_lasten.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "geotech/erddruck_beiwerte.h"
#include "geotech/erddruck_schichten.h"
#include "itools/ombu.h"
#include "itools/rounding.h"
#include "platform/vukstate.h"

namespace {

constexpr double kLastenGrad = 0.017453292519943295;

struct Erddruck_Lasten_State {
  int spreading = 0;
  int limited = 0;
};
Erddruck_Lasten_State g_erddruck_lasten;
const int kErddruckLastenRegistered = Register_State_Reset([] { g_erddruck_lasten = Erddruck_Lasten_State{}; });

// The texts of an entry, kept while another formula overwrites it.
struct Lasten_Quelle {
  std::string stelle, werk;
  explicit Lasten_Quelle(int entry) : stelle(Get_Quelle_Stelle(entry)), werk(Get_Quelle_Werk(entry)) {}
  void Restore(int entry) const {
    Set_Quelle_Stelle(entry, stelle.c_str());
    Set_Quelle_Werk(entry, werk.c_str());
  }
};

void Lasten_Copy_Entry(int from, int to) { Lasten_Quelle(from).Restore(to); }

// A value of the linear course a (at z0) to b (at z1) at z; ±1e100 over no
// height where the ends differ.
double Lasten_Linear(double a, double b, double z0, double z1, double z) {
  if (z1 - z0 == 0.0) return a == b ? a : (z >= 0.0 ? 1e100 : -1e100);
  return a + (b - a) * (z - z0) / (z1 - z0);
}

char* Lasten_Dup(const char* text) { return Tool_Strdup(text ? text : ""); }

}  // namespace

int Calc_Last_Ordinaten(int active, int method, int kind, double z_top, double z_bottom, double p_top,
                        double p_bottom, double h_top, double h_bottom, double beta, int load_type,
                        int layer_count, const Erddruck_Schicht* layers, int count, Erddruck_Ordinate* out) {
  (void)kErddruckLastenRegistered;
  const Erddruck_Problem* wp = Get_Erddruck_Arbeit_Problem();
  const Erddruck_Wand* ww = Get_Erddruck_Arbeit_Wand();
  if (!wp || !ww || !layers || !out) return count;
  const Erddruck_Problem& p = *wp;
  const int edition = p.Norm;
  const int slip = p.Einfacher_Gleitwinkel;
  const double t = p.Anteil_Erddruck;
  const double b = ww->Breite, b2 = ww->Abstand, bottom_range = ww->Unterkante;
  // Method by side, kind and load type; unknown methods act as 1.
  if (method == 0) {
    if (!active)
      method = 5;
    else if (kind != 0 || (load_type == 2 && g_erddruck_lasten.spreading))
      method = 3;
    else
      method = 1;
  }
  if (method < 0 || method > 5) method = 1;
  double omega = -1e100;
  double z = p.Oberkante;
  for (int i = 0; i < layer_count; ++i) {
    const Erddruck_Schicht& l = layers[i];
    const double d = l.Dicke, zb = z + d;
    Clear_Erddruck_Quellen_4_7();
    if (!(Round_Value(z - bottom_range, 5) < 0.0)) break;
    if (!(Round_Value(zb - z_top, 5) > 0.0) || !(Round_Value(z - z_bottom, 5) < 0.0)) {
      z = zb;
      continue;
    }
    const double phi = l.Reibungswinkel, alpha = l.Wandneigung;
    const double bq = std::min(phi, beta);
    const double delta = Get_Erddruck_Wandreibung(active, &l);
    const double delta0 = edition == 0 ? delta : Calc_K0_Neigung(alpha, bq, phi);
    // Coefficients of the vertical part.
    double k_limit = 0.0, k_rest = 0.0, k_mob = 0.0, k_zero = 0.0;
    if (method == 1) {
      double kl = 0.0, kr = 0.0;
      k_zero = Calc_Kgh_Mobilisiert(edition, active, 'p', t, alpha, bq, 0.0, phi, p.Grenzwinkel_gekruemmt,
                                    p.Gleitflaechen_Verfahren, &kl, &kr, nullptr);
      k_mob = Calc_Kgh_Mobilisiert(edition, active, 'p', t, alpha, bq, delta, phi, p.Grenzwinkel_gekruemmt,
                                   p.Gleitflaechen_Verfahren, &k_limit, &k_rest, nullptr);
      if (active) {
        Lasten_Copy_Entry(2, 5);
        Lasten_Copy_Entry(1, 4);
      }
    } else if (method == 2) {
      k_zero = Calc_Kaph(edition, alpha, bq, 0.0, phi);
      k_limit = Calc_Kaph(edition, alpha, bq, delta, phi);
      k_rest = Calc_K0ph(edition, alpha, bq, delta0, phi);
      k_mob = Blend_Erddruckbeiwert(active, &k_rest, k_limit, t);
    } else if (method == 3 || method == 4) {
      const auto line = [&](double dd) {
        return method == 3 ? Calc_Kav_Linienlast(edition, slip, alpha, bq, dd, phi)
                           : Calc_Kav_Linienlast_Lehrbuch(slip, alpha, bq, dd, phi);
      };
      k_zero = line(0.0);
      const double k_line = line(delta);
      const Lasten_Quelle e5(5);
      const double k_a = Calc_Kaph(edition, alpha, bq, delta, phi);
      double k0 = Calc_K0ph(edition, alpha, bq, delta0, phi);
      k_rest = k0 * k_line / k_a;
      Set_Quelle_Stelle(4, "Abschn. 6.4.3, Gl.(61)");
      Set_Quelle_Werk(4, "DIN 4085: Baugrund, Berechnung des Erddrucks, Mai 2011");
      e5.Restore(5);
      k_mob = Blend_Erddruckbeiwert(active, &k0, k_a, t) * k_line / k_a;
      k_limit = k_line;
    } else {
      k_zero = Calc_Kpph_Gekruemmt(alpha, bq, 0.0, phi);
      k_limit = Calc_Kpph_Gekruemmt(alpha, bq, delta, phi);
      k_rest = Calc_K0ph(edition, alpha, bq, delta0, phi);
      k_mob = Blend_Erddruckbeiwert(active, &k_rest, k_limit, t);
    }
    // Coefficients of the horizontal part.
    double kh_limit = 1.0, kh_rest = 1.0, kh_mob = 1.0;
    if (kind == 5) {
      Set_Quelle_Stelle(7, "Bild 2");
      Set_Quelle_Werk(7, "Richtlinie 836: Erdbauwerke und sonstige geotechnische Bauwerke planen, bauen und "
                         "instand halten, EBA, Februar 2013");
    } else {
      kh_limit = Calc_Kah_Linienlast(slip, alpha, bq, delta, phi);
      const Lasten_Quelle e5(5);
      kh_rest = Calc_K0ph(edition, alpha, bq, delta0, phi) * kh_limit / Calc_Kaph(edition, alpha, bq, delta, phi);
      e5.Restore(5);
      kh_mob = Blend_Erddruckbeiwert(active, &kh_rest, kh_limit, t);
    }
    // The load's at-rest coefficients capped at the active ones.
    if (active && p.K0_Begrenzung) {
      k_rest = std::min(k_rest, k_limit);
      kh_rest = std::min(kh_rest, kh_limit);
      k_mob = Blend_Erddruckbeiwert(active, &k_rest, k_limit, t);
      if (kind != 5) kh_mob = Blend_Erddruckbeiwert(active, &kh_rest, kh_limit, t);
    }
    if (b > 0.0) omega = Calc_Schmal_Faktor_G(k_mob, phi, b, bottom_range - p.Oberkante);
    // The segment's ends and the intensities there.
    const double zs = Round_Value(z - z_top, 5) >= 0.0 ? z : z_top;
    const double ze = Round_Value(zb - z_bottom, 5) <= 0.0 ? zb : z_bottom;
    const auto at = [&](double a, double c, double zz) {
      if (zz == z_top) return a;
      if (zz == z_bottom) return c;
      return Lasten_Linear(a, c, z_top, z_bottom, zz);
    };
    double pv[2] = {at(p_top, p_bottom, zs), at(p_top, p_bottom, ze)};
    double ph[2] = {at(h_top, h_bottom, zs), at(h_top, h_bottom, ze)};
    const Erddruck_Schicht_Werte* w = Get_Erddruck_Schicht_Werte(i);
    const double f_top = w ? w->Auflast_oben : 1.0, f_bot = w ? w->Auflast_unten : 1.0;
    const double ends[2] = {zs, ze};
    for (int k = 0; k < 2; ++k) {
      const double f = Lasten_Linear(f_top, f_bot, z, zb, ends[k]);
      pv[k] *= f;
      ph[k] *= f;
    }
    double n[2] = {1.0, 1.0};
    if (!active && b > 0.0) {
      Calc_Ersatzbreiten(z - p.Oberkante, phi, &n[0], nullptr);
      Calc_Ersatzbreiten(zb - p.Oberkante, phi, &n[1], nullptr);
    }
    const double s = active ? 1.0 : -1.0;
    const double tan_d = std::tan((alpha - s * std::fabs(delta)) * kLastenGrad);
    double ehp[2], evp[2], ehh[2], evh[2];
    const bool row = b > 0.0 && b2 > 0.0;
    const double dd = row && p.Je_Meter ? b + b2 : 1.0;
    for (int k = 0; k < 2; ++k) {
      ehp[k] = pv[k] * k_mob * n[k];
      evp[k] = -ehp[k] * tan_d;
      ehh[k] = ph[k] * n[k] * kh_mob;
      evh[k] = kind == 5 ? 0.0 : -ehh[k] * tan_d;
      if (row) {
        const double e = pv[k] * k_zero * b2 + pv[k] * k_mob * b;
        if (active ? e > ehp[k] : e < ehp[k]) {
          ehp[k] = e;
          evp[k] = -(pv[k] * k_mob * b * tan_d + pv[k] * k_zero * b2 * std::tan(alpha * kLastenGrad));
          n[k] = 1.0;
        }
        ehh[k] /= dd;
        evh[k] /= dd;
      }
      ehp[k] /= dd;
      evp[k] /= dd;
    }
    Erddruck_Ordinate& o = out[count];
    Init_Erddruck_Ordinaten(1, &o);
    o.Schicht = i;
    o.z_oben = zs;
    o.z_unten = ze;
    o.sv_oben = o.sv_ges_oben = pv[0];
    o.sv_unten = o.sv_ges_unten = pv[1];
    o.h_Last_oben = ph[0];
    o.h_Last_unten = ph[1];
    o.Wandneigung = alpha;
    o.Wandreibungswinkel = delta;
    o.Neigung_Ruhedruck = delta0;
    o.Gleitflaechenwinkel = Calc_Gleitflaechenwinkel(active, alpha, w ? w->Neigung_eq : 0.0, delta, phi);
    o.Kp_cal = k_mob;
    o.Kp = k_limit;
    o.Kp_0 = k_rest;
    o.KH_cal = kh_mob;
    o.KH = kh_limit;
    o.KH_0 = kh_rest;
    o.ehp_oben = ehp[0];
    o.ehp_unten = ehp[1];
    o.evp_oben = evp[0];
    o.evp_unten = evp[1];
    o.ehH_oben = ehh[0];
    o.ehH_unten = ehh[1];
    o.evH_oben = evh[0];
    o.evH_unten = evh[1];
    o.eh_oben = ehp[0] + ehh[0];
    o.eh_unten = ehp[1] + ehh[1];
    o.ev_oben = evp[0] + evh[0];
    o.ev_unten = evp[1] + evh[1];
    o.bg_oben = n[0];
    o.bg_unten = n[1];
    o.omega_g = omega;
    const int entries[4] = {5, 4, 6, 7};
    for (int k = 0; k < 4; ++k) {
      o.Quelle_Stelle[k] = Lasten_Dup(Get_Quelle_Stelle(entries[k]));
      o.Quelle_Werk[k] = Lasten_Dup(Get_Quelle_Werk(entries[k]));
    }
    ++count;
    z = zb;
  }
  return count;
}

int Calc_Wasserdruck_Verteilung(const Erddruck_Problem* problem, const Erddruck_Wand* range, double level_1,
                                double level_2, double weight_1, double weight_2, Erddruck_Ordinate** list) {
  if (!problem || !range || !list) return 0;
  const double g = std::min(level_1, level_2), f = std::max(level_1, level_2);
  const double h = level_1 <= level_2 ? weight_1 : -weight_2;
  const double m = level_1 <= level_2 ? -weight_2 : weight_1;
  const auto water = [&](double z) {
    if (z <= g) return 0.0;
    if (z <= f) return h * (z - g);
    return h * (f - g) + (h + m) * (z - f);
  };
  std::vector<Erddruck_Ordinate> segs;
  const auto piece = [&](double a, double c) {
    if (!(Round_Value(c - a, 5) > 0.0)) return;
    Erddruck_Ordinate o;
    Init_Erddruck_Ordinaten(1, &o);
    o.z_oben = a;
    o.z_unten = c;
    o.ew_oben = water(a);
    o.ew_unten = water(c);
    const double hh = c - a, d = o.ew_unten - o.ew_oben;
    o.z_Angriff = Round_Value(d, 5) == 0.0 ? a + hh / 2.0 : a + hh * (d / 3.0 + o.ew_oben / 2.0) / (d / 2.0 + o.ew_oben);
    segs.push_back(o);
  };
  double z = problem->Oberkante;
  for (int i = 0; i < problem->Anzahl_Schichten; ++i) {
    const double zb = i == problem->Anzahl_Schichten - 1 ? std::max(z + problem->Schichten[i].Dicke, range->Unterkante)
                                                         : z + problem->Schichten[i].Dicke;
    if (z >= range->Unterkante) break;
    double a = std::max({z, range->Oberkante, g}), c = std::min(zb, range->Unterkante);
    if (a < c) {
      if (f > a && f < c) {
        piece(a, f);
        piece(f, c);
      } else {
        piece(a, c);
      }
    }
    z = zb;
  }
  Erddruck_Ordinate* out = *list;
  Tool_Free(&out);
  *list = nullptr;
  if (segs.empty()) return 0;
  out = static_cast<Erddruck_Ordinate*>(
      Tool_Realloc(nullptr, static_cast<long>(segs.size()) * static_cast<long>(sizeof(Erddruck_Ordinate)), 0));
  std::copy(segs.begin(), segs.end(), out);
  const int n = static_cast<int>(segs.size());
  if (Round_Value(range->Umrechnungsbreite, 2) > 0.0) {
    for (int i = 0; i < n; ++i) out[i].Bezugsbreite = -1.0;
    Scale_Erddruck_Ordinaten_Breite(n, out, range->Umrechnungsbreite, -1.0);
  }
  *list = out;
  return n;
}

int Get_Lastausbreitung_Flag() { return g_erddruck_lasten.spreading; }
int Get_Lastbegrenzung_Flag() { return g_erddruck_lasten.limited; }
void Set_Lastausbreitung_Flag(int on) { g_erddruck_lasten.spreading = on ? 1 : 0; }

double Calc_Ausbreitbreite(double, double a, double b) { return 2.0 * a + b; }
double Calc_Ausbreitlast(double p, double a, double b) { return p * b / (b + 2.0 * a); }
