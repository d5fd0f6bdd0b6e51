/*
 * Calculates the lateral capacity of fasteners that join timber to a metal plate, with the plate
 * either outside or in the middle. For outer plates Vorbereite collects strengths, geometry and
 * plate class, and Regiert picks the governing mode for both the characteristic and the design
 * value. The middle plate has its own short routine with three modes. Values are compared after
 * division by their partial factors, except in the design routine, whose strengths are already
 * reduced. The result record must already hold dF_rope, and for outer plates also rho_2 and, for
 * the design value, kmod_2.
 */
#include <algorithm>
#include <cmath>

#include "Wendrat/duebel.h"
#include "Wendrat/johansen.h"
#include "Wendrat/lochleibung.h"
#include "Wendrat/verbindung_intern.h"

using namespace vm_intern;

namespace {

// One failure mode: its number and value.
struct Kandidat {
  int modus;
  // Once it has passed through Teile with factors switched on, this is the value divided by γ, not
  // yet the characteristic capacity.
  double wert;
};

// The first candidate unless the second is strictly smaller.
Kandidat Kleiner(Kandidat a, Kandidat b) { return b.wert < a.wert ? b : a; }

// The candidates of a plate as member 1 with the timber thickness t: the
// thin and thick governing modes and their interpolation.
struct Blechrechnung {
  int v;
  bool zweischnittig;
  // 0 is thin and 2 is thick; other values are interpolated with x.
  int klasse;
  double x;  // interpolation weight of the thick value
  double fh, t, d, m, dF;
  bool faktoren;  // divided by γ with the coefficients (characteristic value)
};

double Teile(const Blechrechnung& b, int modus, double wert) {
  // Design strengths already contain their partial factors, so dividing again would count them
  // twice.
  if (!b.faktoren) return wert;
  return wert * Johansen_Koeffizient(b.v, modus) / Johansen_Gamma(b.v, modus);
}

double Mischwert(double fh, double t, double d, double m) {
  // With fh = 20, t = 40, d = 10 and m = 50000 the root is 1.62 and the result about 4961.
  return fh * t * d * (std::sqrt(2 + 4 * m / (fh * d * t * t)) - 1);
}

// The governing mode with its value divided by its factor.
Kandidat Regiert(const Blechrechnung& b) {
  const double fh = b.fh, t = b.t, d = b.d, m = b.m;
  if (b.zweischnittig) {
    // The order of the arguments settles ties: the yield mode stands first and therefore wins
    // against equal embedment.
    const Kandidat duenn = Kleiner({20, Teile(b, 20, std::sqrt(2 * m * fh * d))},
                                   {19, Teile(b, 19, 0.5 * fh * t * d - b.dF)});
    const Kandidat dick = Kleiner({22, Teile(b, 22, 2 * std::sqrt(m * fh * d))},
                                  {21, Teile(b, 21, 0.5 * fh * t * d - b.dF)});
    if (b.klasse == 0) return duenn;
    if (b.klasse == 2) return dick;
    // In double shear embedment and yielding are interpolated separately and compared afterwards,
    // so modes 23 and 24 still tell which kind of failure governs.
    const double einbettung = (1 - b.x) * Teile(b, 19, 0.5 * fh * t * d - b.dF) +
                              b.x * Teile(b, 21, 0.5 * fh * t * d - b.dF);
    const double fliessen = (1 - b.x) * Teile(b, 20, std::sqrt(2 * m * fh * d)) +
                            b.x * Teile(b, 22, 2 * std::sqrt(m * fh * d));
    return Kleiner({24, fliessen}, {23, einbettung});
  }
  const Kandidat duenn = Kleiner({12, Teile(b, 12, std::sqrt(2 * m * fh * d))},
                                 {11, Teile(b, 11, 0.4 * fh * t * d - b.dF)});
  Kandidat dick = Kleiner({14, Teile(b, 14, Mischwert(fh, t, d, m))},
                          {13, Teile(b, 13, fh * t * d - b.dF)});
  // Mode 14 stands first in the thick set, so it wins ties against both 13 and 15.
  dick = Kleiner(dick, {15, Teile(b, 15, 2 * std::sqrt(m * fh * d))});
  if (b.klasse == 0) return duenn;
  if (b.klasse == 2) return dick;
  // In single shear the two governing values are interpolated, and the mode follows the thick
  // side: 13, 14, 15 become 27, 28, 29. With the numbers from Mischwert, no factors and no rope
  // share, thin gives 3200 (mode 11) and thick 4961 (mode 14); x = 0.5 then gives about 4081 as
  // mode 28.
  return {dick.modus + 14, (1 - b.x) * duenn.wert + b.x * dick.wert};
}

// The shared set-up of the plate-as-member-1 routines.
struct Aussen {
  int art;
  double d, fh, m, fuk, t;
  int code, klasse;
  double x;
  bool zweischnittig;
};

Aussen Vorbereite(const Connection_Data& c, const Connection_Result& res) {
  Aussen a;
  // The bolts of disc connectors carry the joint.
  a.art = Scheibenduebel(c.art) ? 30 : c.art;
  a.d = Scheibenduebel(c.art) ? c.d_bolzen : c.d;
  const double d_e = a.art == 30 && !c.ohne_lochspiel ? a.d + 1 : a.d;
  double fh2 = 0;
  // Only the strength of member 2 is requested, as member 1 is the plate. The density of member 2
  // is passed for both.
  a.code = Get_Lochleibungsfestigkeiten(nullptr, &fh2, a.art, d_e, c.vorgebohrt, c.alpha1,
                                        c.alpha2, c.t1, c.t2, res.rho_2, res.rho_2, 12,
                                        c.material2, c.klasse1, c.klasse2, &c.gesetz, &c.gesetz);
  a.fh = fh2;
  // A bolt with a known steel grade takes its tensile strength from the grade; otherwise the value
  // in the record counts.
  a.fuk = a.art == 30 && c.stahlguete >= 0 ? Stahl_fu(c.stahlguete, c.fuk) : c.fuk;
  a.m = Johansen_Moment(a.art, a.d, a.fuk, c.edelstahl, c.bolzen_tabelle);
  a.klasse = Get_Blechklasse(c.art, c.material1, a.d, c.t1, &a.x);
  const Geometrie g = Schnitte(c.scherfugen, a.art, a.d, c.laenge, c.epsilon, c.t1, c.t2);
  // This is the effective thickness from Schnitte, so a nail-like fastener may count with its
  // penetration instead of the full t2.
  a.t = g.t2;
  a.zweischnittig = c.scherfugen == 2 && g.zweischnittig;
  return a;
}

}  // namespace

int Calc_Johansen_Blech_Aussen(Connection_Data c, Connection_Result* res) {
  if (!res) return 0;
  const Aussen a = Vorbereite(c, *res);
  // The values are matched to the fields of Blechrechnung by position, so the two must be changed
  // together.
  const Blechrechnung b{c.variante, a.zweischnittig, a.klasse, a.x,  a.fh,
                        a.t,        a.d,             a.m,      res->dF_rope, true};
  Kandidat k = Regiert(b);
  if (!(a.fh > 0)) k.wert = NAN;
  // Taken for the mode actually reported, which after interpolation is one of 23, 24 or 27 to 29.
  const double gamma = Johansen_Gamma(c.variante, k.modus);
  res->code = a.code;
  res->F_v_Rd = Ermittelbar(k.wert, res);
  res->F_v_Rk = Ermittelbar(k.wert * gamma, res);
  res->gamma_M = gamma;
  res->mode_Rk = k.modus;
  res->M_y = a.m;
  res->f_uk = a.fuk;
  res->f_h1 = res->f_h2 = a.fh;
  res->plate_class = a.klasse;
  res->k_thin_thick = a.x;
  return 0;
}

int Calc_Johansen_Blech_Aussen_Bemessung(Connection_Data c, Connection_Result* res) {
  if (!res) return 0;
  Aussen a;
  {
    // The block ends right after Vorbereite, so only the notes repeated by that call are dropped
    // and later ones remain.
    Listen_Schutz schutz;
    a = Vorbereite(c, *res);
  }
  const bool faktoren = c.gammaM2 > 0 && c.gammaM_stahl > 0;
  const double fhd = faktoren ? res->kmod_2 * a.fh / c.gammaM2 : 0;
  const double md = faktoren ? a.m / c.gammaM_stahl : 0;
  // Rope share 0 and the false flag leave the plain equations, so the check variant has no effect
  // on the design value.
  const Blechrechnung b{c.variante, a.zweischnittig, a.klasse, a.x, fhd, a.t, a.d, md, 0, false};
  Kandidat k = Regiert(b);
  // Missing partial factors give a plain 0, whereas a zero embedment strength with valid factors
  // becomes NAN and goes through Ermittelbar as not determinable.
  if (!faktoren) k.wert = 0;
  if (faktoren && !(fhd > 0)) k.wert = NAN;
  res->F_v_Rd = Ermittelbar(k.wert, res);
  res->mode_Rd = k.modus;
  res->M_yd = md;
  res->f_hd_2 = fhd;
  return 0;
}

int Calc_Johansen_Blech_Mitte(int v, int art, double d, int passbolzen, int vorgebohrt,
                              int variante, int gewinde, double alpha, double t1, double rho,
                              int kind, int klasse, double fuk, const Lochleibung_Ansatz* gesetz,
                              Connection_Result* res) {
  if (!res) return 0;
  const double d_e = art == 30 && !passbolzen ? d + 1 : d;
  double fh = 0;
  // The timber is member 1 here, so its strength is the first output and the plate's is not
  // requested.
  res->code = Get_Lochleibungsfestigkeiten(&fh, nullptr, art, d_e, vorgebohrt, alpha, alpha, t1,
                                           t1, rho, rho, kind, 12, klasse, 0, gesetz, nullptr);
  const double m = Johansen_Moment(art, d, fuk, variante, gewinde);
  auto geteilt = [v](int modus, double wert) {
    return wert * Johansen_Koeffizient(v, modus) / Johansen_Gamma(v, modus);
  };
  // Plate thickness plays no part in these modes. The numbers used at Mischwert give 8000, 4961
  // and 6325 for modes 16 to 18 without factors or rope share, so 17 governs. On ties the lower
  // mode stays.
  Kandidat k = Kleiner({16, geteilt(16, fh * t1 * d - res->dF_rope)},
                       {17, geteilt(17, Mischwert(fh, t1, d, m))});
  k = Kleiner(k, {18, geteilt(18, 2 * std::sqrt(m * fh * d))});
  if (!(fh > 0)) k.wert = NAN;
  const double gamma = Johansen_Gamma(v, k.modus);
  res->F_v_Rd = Ermittelbar(k.wert, res);
  // Multiplying by the factor of the governing mode undoes the division made for the comparison;
  // in check variant 2 the factor is 1 and both results agree.
  res->F_v_Rk = Ermittelbar(k.wert * gamma, res);
  res->gamma_M = gamma;
  res->mode_Rk = k.modus;
  res->M_y = m;
  res->f_uk = fuk;
  res->f_h1 = fh;
  return 0;
}
