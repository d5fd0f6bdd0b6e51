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

namespace {

// One linear piece of a load's pressure figure.
struct Lasten_Stueck {
  double z0, z1, o0, o1;
};

// The working layer that holds depth z (the last one below them all).
const Erddruck_Schicht* Lasten_Layer_At(const Erddruck_Problem& p, double z) {
  double zt = p.Oberkante;
  for (int i = 0; i < p.Anzahl_Schichten; ++i) {
    zt += p.Schichten[i].Dicke;
    if (z <= zt) return &p.Schichten[i];
  }
  return p.Anzahl_Schichten > 0 ? &p.Schichten[p.Anzahl_Schichten - 1] : nullptr;
}

// Depth where the phi line (slip 0) or the slip line from (x, level) reaches
// the wall. A level above the layers with no terrain slope under it stands
// on a raised body: the line runs through it at the first layer's angle
// down to the layers' top and on from there.
double Lasten_Line(int active, int slip, int segment, double x, double level) {
  const auto depth = [&](int seg, double xx, double zz) {
    return slip ? Calc_Tiefe_Gleitlinie(active, seg, xx, zz) : Calc_Tiefe_Phi_Linie(active, seg, nullptr, xx, zz);
  };
  double z = depth(segment, x, level);
  const Erddruck_Problem& p = *Get_Erddruck_Arbeit_Problem();
  if (z < 1e99 || segment != -1 || !(Round_Value(level - p.Oberkante, 3) < 0.0) || p.Anzahl_Schichten <= 0) return z;
  const Erddruck_Schicht& l = p.Schichten[0];
  double a = l.Reibungswinkel;
  if (slip) {
    const Erddruck_Schicht_Werte* w = Get_Erddruck_Schicht_Werte(0);
    a = p.Einfacher_Gleitwinkel ? Calc_Gleitflaechenwinkel(active, 0.0, 0.0, 0.0, a)
                                : Calc_Gleitflaechenwinkel(active, l.Wandneigung, w ? w->Neigung_eq : 0.0,
                                                           Get_Erddruck_Wandreibung(active, &l), a);
  }
  const double t = std::tan(a * kLastenGrad);
  if (!(t > 0.0)) return 1e100;
  const double xt = x - (p.Oberkante - level) / t;
  if (xt >= 0.0) return depth(0, xt, p.Oberkante);
  return level + x * t;  // reaches the wall's line above the layers
}

// The phi line and the slip line of a point, upper one first; a line that
// does not reach the wall takes the other's depth.
void Lasten_Lines(int active, int segment, double x, double level, double* upper, double* lower) {
  double a = Lasten_Line(active, 0, segment, x, level), b = Lasten_Line(active, 1, segment, x, level);
  if (a >= 1e99) a = b;
  if (b >= 1e99) b = a;
  *upper = std::min(a, b);
  *lower = std::max(a, b);
}

// Cuts a load that reaches over the wall at the wall's face: the start
// moves to where the load's level meets the face (the face runs on above
// the layers with the head inclination), and the start height to the
// level there.
void Lasten_Face_Cut(const Erddruck_Problem& p, Erddruck_Last& l) {
  const double za = l.Tiefe - l.Hoehe_Anfang, ze = l.Tiefe - l.Hoehe_Ende;
  const double xa = l.Abstand_Anfang, xe = l.Abstand_Ende;
  const double slope = (xe >= 0.0 && xe - xa > 1e-9) ? (ze - za) / (xe - xa) : 0.0;
  // The level line z = za + slope (x - xa) against a face x = xw - t (z - zw).
  const auto meet = [&](double xw, double zw, double t, double* x, double* z) {
    const double d = 1.0 + slope * t;
    if (std::fabs(d) < 1e-12) return false;
    *z = (za + slope * (xw + t * zw - xa)) / d;
    *x = xw - t * (*z - zw);
    return true;
  };
  double x = 0.0, z = za;
  double xw = -std::tan(p.Wandneigung_Kopf * kLastenGrad) * p.Oberkante, zt = p.Oberkante;
  bool hit = meet(xw, zt, std::tan(p.Wandneigung_Kopf * kLastenGrad), &x, &z) && !(Round_Value(z - zt, 3) > 0.0);
  for (int i = 0; !hit && i < p.Anzahl_Schichten; ++i) {
    const double t = std::tan(p.Schichten[i].Wandneigung * kLastenGrad), zb = zt + p.Schichten[i].Dicke;
    hit = meet(xw, zt, t, &x, &z) && !(Round_Value(z - zb, 3) > 0.0);
    xw -= t * p.Schichten[i].Dicke;
    zt = zb;
  }
  if (!hit) return;
  l.Abstand_Anfang = x;
  l.Hoehe_Anfang = l.Tiefe - z;
}

// Value of the figure's pieces at z (inside one piece: that piece's line).
double Lasten_Piece_Value(const Lasten_Stueck& s, double z) {
  if (s.z1 >= 1e99 || s.z1 - s.z0 == 0.0) return s.o0;
  return s.o0 + (s.o1 - s.o0) * (z - s.z0) / (s.z1 - s.z0);
}

}  // namespace

int Calc_Lastdruck_Verteilung(int active, int index, const Erddruck_Problem* problem, const Erddruck_Wand* range,
                              Erddruck_Ordinate** list) {
  (void)kErddruckLastenRegistered;
  g_erddruck_lasten = Erddruck_Lasten_State{};
  if (!list) return 0;
  Free_Erddruck_Ordinaten(0, list);
  if (!problem || !range || index < 0 || index >= problem->Anzahl_Lasten || !problem->Lasten) return 0;
  Erddruck_Last l = problem->Lasten[index];
  // A load without a vertical or horizontal part has no figure.
  const double h_load = std::max(l.Last_H, 0.0);
  if (Round_Value(l.Last_p, 2) == 0.0 && Round_Value(h_load, 2) == 0.0) return 0;
  // Working copies, sub-layers of a narrow wall, the profile lengthened so
  // that every load's lines reach the wall inside it.
  Release_Erddruck_Arbeit();
  Set_Erddruck_Arbeit(problem, range);
  Erddruck_Problem& p = *Get_Erddruck_Arbeit_Problem();
  const Erddruck_Wand& w = *Get_Erddruck_Arbeit_Wand();
  if (w.Breite > 0.0) Expand_Unterteilungen();
  if (p.Anzahl_Schichten <= 0) {
    Release_Erddruck_Arbeit();
    return 0;
  }
  const double foot = w.Unterkante, top = w.Oberkante;
  p.Schichten[p.Anzahl_Schichten - 1].Dicke += std::max(3.0 * foot, 1000.0);
  // The levels of a load at its own level: Tiefe - Hoehe, a height counting
  // upwards (in the face cut as in the lines' start points, so that a raised
  // load's figure moves up and a sunk one's down).
  const bool from_wall = Round_Value(l.Abstand_Anfang, 3) < 0.0;
  if (l.Art < 0 && from_wall) Lasten_Face_Cut(p, l);
  Prepare_Erddruck_Schichten(active, &p, &w);
  {
    double zt = p.Oberkante;
    for (int i = 0; i < p.Anzahl_Schichten; ++i) {
      const double zb = zt + p.Schichten[i].Dicke;
      if (Round_Value(foot - zt, 3) > 0.0 && Round_Value(foot - zb, 3) < 0.0) {
        Split_Erddruck_Schicht(i, foot - zt);
        break;
      }
      zt = zb;
    }
  }
  // A load on the terrain stands on it; spreading below a loaded area.
  if (l.Art >= 0) l.Hoehe_Anfang = l.Hoehe_Ende = 0.0;
  double load_p = l.Last_p;
  if (!from_wall && Round_Value(l.Abstand_Ende, 3) >= 0.0 && Round_Value(l.Breite_Lastflaeche, 3) >= 0.0) {
    g_erddruck_lasten.spreading = 1;
    const double wid = Calc_Ausbreitbreite(0.0, l.Abstand_Ende, l.Breite_Lastflaeche);
    if (wid > 0.0) load_p = l.Breite_Lastflaeche * load_p / wid;
  }
  // The four depths: z1 (phi line) and z2 (slip line) from the load's
  // start, z3 and z4 the same from its end; a load from the wall starts at
  // its level there, an open or over 99 m long one has no end.
  const int segment = l.Art >= 0 ? l.Art : -1;
  const double level_a = l.Art >= 0 ? p.Oberkante : l.Tiefe - l.Hoehe_Anfang;
  const double level_e = l.Art >= 0 ? p.Oberkante : l.Tiefe - l.Hoehe_Ende;
  const double x_a = from_wall ? std::max(l.Abstand_Anfang, 0.0) : l.Abstand_Anfang;
  const double length = l.Abstand_Ende - x_a;
  double z1 = level_a, z2 = level_a, z3 = 1e100, z4 = 1e100;
  if (!from_wall) Lasten_Lines(active, segment, x_a, level_a, &z1, &z2);
  const bool open = Round_Value(l.Abstand_Ende, 3) < 0.0 || length > 99.0;
  if (!open) Lasten_Lines(active, segment, l.Abstand_Ende, level_e, &z3, &z4);
  z3 = std::max(z3, z1);
  z4 = std::max(z4, z2);
  const double m1 = std::min(z2, z3), m2 = std::max(z2, z3);
  // Below the wall's foot the figure is cut off at its own intensity (the
  // end distance shrinks in proportion), and the load's at-rest share is no
  // longer capped.
  if (Round_Value(z4 - foot, 3) > 0.0) {
    g_erddruck_lasten.limited = 1;
    p.K0_Begrenzung = 0;
  }
  // The figure for a load value q. An open end makes the figures given by
  // their ends run to the foot with the load's own intensity. Kinds 0, 2,
  // 3 (and unknown ones) take the load's own figure: the superposed line loads of its
  // points, each spread between its phi and slip line, as a trapezoid
  // rising from z1 to z2, constant to z3 and falling to z4 (0 at z1 and z4);
  // a strip of no length of kind 2 or 3 is a line load of q per metre.
  // Spread below a loaded area they take the triangle of kind 8.
  const int shape = l.Verteilung;
  const auto figure = [&](double q, std::vector<Lasten_Stueck>& out) {
    out.clear();
    const double lo = open ? std::max(foot, z1) : z4;
    const double height = lo - z1;
    double resultant = open ? q * height : q * length;
    if (!open && (shape == 2 || shape == 3) && Round_Value(length, 2) == 0.0) resultant = q;
    const double v = height > 0.0 ? resultant / height : 0.0;
    const auto line = [&](double a, double b) {
      const auto at = [&](double z) { return height > 0.0 ? a + (b - a) * (z - z1) / height : a; };
      const double p1 = std::min(m1, lo), p2 = std::min(m2, lo);
      out.push_back({z1, p1, a, at(p1)});
      out.push_back({p1, p2, at(p1), at(p2)});
      out.push_back({p2, lo, at(p2), b});
    };
    if (shape == 1 || shape == 5 || shape == 7) {
      line(v, v);
    } else if (shape == 4) {
      line(l.Faktor_oben * q, l.Faktor_unten * q);
    } else if (shape == 6) {
      const double r = open || length + x_a == 0.0 ? 0.0 : x_a / (length + x_a);
      line((1.0 + r) * v, (1.0 - r) * v);
    } else if (shape == 8 || g_erddruck_lasten.spreading) {
      line(2.0 * v, 0.0);
    } else if (open) {
      out.push_back({z1, z2, 0.0, q});
      out.push_back({z2, 1e100, q, q});
    } else {
      const double den = (m2 - m1) + ((z4 - m2) + (m1 - z1)) / 2.0;
      const double e = den > 0.0 ? resultant / den : 0.0;
      out.push_back({z1, m1, 0.0, e});
      out.push_back({m1, m2, e, e});
      out.push_back({m2, z4, e, 0.0});
    }
  };
  std::vector<Lasten_Stueck> fig_p, fig_h;
  figure(load_p, fig_p);
  figure(h_load, fig_h);
  // The pieces within the wall's range, over the layers.
  double beta = l.Neigung;
  if (l.Art < 0 && !open && l.Hoehe_Anfang != l.Hoehe_Ende && length > 0.0)
    beta = std::atan((l.Hoehe_Ende - l.Hoehe_Anfang) / length) / kLastenGrad;
  const int cap = 3 * p.Anzahl_Schichten + 3;
  Erddruck_Ordinate* out =
      static_cast<Erddruck_Ordinate*>(Tool_Realloc(nullptr, static_cast<long>(cap) * static_cast<long>(sizeof(Erddruck_Ordinate)), 1));
  Init_Erddruck_Ordinaten(cap, out);
  int n = 0;
  for (size_t k = 0; k < fig_p.size(); ++k) {
    const Lasten_Stueck& sp = fig_p[k];
    const Lasten_Stueck& sh = fig_h[k];
    const double a = std::max(sp.z0, top), b = std::min(sp.z1, foot);
    if (!(Round_Value(b - a, 2) > 0.0)) continue;
    n = Calc_Last_Ordinaten(active, l.Last_Verfahren, shape, a, b, Lasten_Piece_Value(sp, a), Lasten_Piece_Value(sp, b),
                            Lasten_Piece_Value(sh, a), Lasten_Piece_Value(sh, b), beta, shape, p.Anzahl_Schichten,
                            p.Schichten, n, out);
  }
  // The trapezoid over the cut depths, keeping each resultant.
  if (l.Ohne_Trapez == 0 && n > 0) {
    const double c1 = std::clamp(z1, top, foot), c4 = std::clamp(z4, top, foot);
    const double c2 = std::clamp(m1, c1, c4), c3 = std::clamp(m2, c2, c4);
    const double den = (c3 - c2) + ((c4 - c3) + (c2 - c1)) / 2.0;
    double Eh = 0.0, Ep = 0.0, EH = 0.0;
    for (int i = 0; i < n; ++i) {
      const Erddruck_Ordinate& o = out[i];
      const double h = o.z_unten - o.z_oben;
      Eh += (o.eh_oben + o.eh_unten) / 2.0 * h;
      Ep += (o.ehp_oben + o.ehp_unten) / 2.0 * h;
      EH += (o.ehH_oben + o.ehH_unten) / 2.0 * h;
    }
    const auto trapez = [&](double z, double mid) {
      if (!(den > 0.0) || mid < c1 || mid > c4) return 0.0;
      if (mid < c2) return (z - c1) / (c2 - c1) / den;
      if (mid <= c3) return 1.0 / den;
      return (c4 - z) / (c4 - c3) / den;
    };
    const Erddruck_Problem& wp = *Get_Erddruck_Arbeit_Problem();
    const double s = active ? 1.0 : -1.0;
    for (int i = 0; i < n; ++i) {
      Erddruck_Ordinate& o = out[i];
      const double mid = (o.z_oben + o.z_unten) / 2.0;
      const double f0 = trapez(o.z_oben, mid), f1 = trapez(o.z_unten, mid);
      o.eh_oben = Eh * f0;
      o.eh_unten = Eh * f1;
      o.ehp_oben = Ep * f0;
      o.ehp_unten = Ep * f1;
      o.ehH_oben = EH * f0;
      o.ehH_unten = EH * f1;
      // Vertical ordinates anew with the wall friction at each end.
      const double ends[2] = {o.z_oben + 1e-5, o.z_unten - 1e-5};
      double* evp[2] = {&o.evp_oben, &o.evp_unten};
      double* evh[2] = {&o.evH_oben, &o.evH_unten};
      double* ev[2] = {&o.ev_oben, &o.ev_unten};
      const double ehp[2] = {o.ehp_oben, o.ehp_unten}, ehh[2] = {o.ehH_oben, o.ehH_unten};
      for (int e = 0; e < 2; ++e) {
        const Erddruck_Schicht* ls = Lasten_Layer_At(wp, ends[e]);
        const double alpha = ls ? ls->Wandneigung : 0.0, delta = ls ? Get_Erddruck_Wandreibung(active, ls) : 0.0;
        const double t = std::tan((alpha - s * std::fabs(delta)) * kLastenGrad);
        *evp[e] = -ehp[e] * t;
        *evh[e] = shape == 5 ? 0.0 : -ehh[e] * t;
        *ev[e] = *evp[e] + *evh[e];
      }
    }
  }
  // Points of application; the list shrunk to the segments written.
  for (int i = 0; i < n; ++i) Calc_Erddruck_Angriffspunkt(&out[i]);
  Release_Erddruck_Arbeit();
  if (n == 0) {
    Tool_Free(&out);
    return 0;
  }
  out = static_cast<Erddruck_Ordinate*>(Tool_Realloc(out, static_cast<long>(n) * static_cast<long>(sizeof(Erddruck_Ordinate)), 0));
  *list = out;
  return n;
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

double Calc_Ausbreitbreite(double, double a, double b) { return 2.0 * a + b; }
double Calc_Ausbreitlast(double p, double a, double b) { return p * b / (b + 2.0 * a); }
