// Plate and shell forces of the uniaxial engine turned into design rows in
// the directions of the reinforcement net.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "stbnch/calc_15.h"

namespace {

constexpr double kTransformGrad = std::numbers::pi / 180.0;
constexpr double kTransformFltMax = 3.4028234663852886e38;

double Transform_Winkel_Positiv(double w) {
  while (w < 0.0) w += 360.0;
  return w;
}

// F1, F2, T and S of a tensor in the net (alpha1, alpha12 in degrees).
struct Transform_Schief {
  double F1, F2, T, S;
};

Transform_Schief Transform_Schiefe_Komponenten(double x, double y, double xy, double alpha1,
                                               double alpha12) {
  const double t1 = alpha1 * kTransformGrad, t2 = (alpha1 + alpha12) * kTransformGrad;
  const double s1 = std::sin(t1), c1 = std::cos(t1), s2 = std::sin(t2), c2 = std::cos(t2);
  const double s12 = std::sin(alpha12 * kTransformGrad);
  // Parallel directions carry nothing: k is taken as 0.
  const double k = s12 != 0.0 ? 1.0 / (s12 * s12) : 0.0;
  Transform_Schief r;
  r.F1 = k * (x * s2 * s2 + y * c2 * c2 - xy * std::sin(2 * t2));
  r.F2 = k * (x * s1 * s1 + y * c1 * c1 - xy * std::sin(2 * t1));
  r.T = k * (xy * std::sin(t1 + t2) - x * s1 * s2 - y * c1 * c2);
  r.S = x + y;
  return r;
}

// The rule of one face for bending: design values of the two directions.
void Transform_Flaeche(double a, double b, double T, double* m1, double* m2) {
  const double t = std::fabs(T);
  const bool a_neg = a + t < 0.0, b_neg = b + t < 0.0;
  if (!a_neg && !b_neg) {
    *m1 = a + t, *m2 = b + t;
  } else if (a_neg && b_neg) {
    *m1 = *m2 = 0.0;
  } else if (a_neg) {
    *m1 = 0.0;
    *m2 = std::max(b + T * T / std::fabs(a), 0.0);
  } else {
    *m1 = std::max(a + T * T / std::fabs(b), 0.0);
    *m2 = 0.0;
  }
}

double Transform_Wurzel3(double a, double b, double c) {
  const double s = a * a + b * b + c * c;
  if (!(s < kTransformFltMax)) return 0.0;
  return std::sqrt(s);
}

// Principal values and direction (degrees) of a plane tensor.
void Transform_Hauptwerte(double x, double y, double xy, double* w1, double* w2, double* phi) {
  const double m = (x + y) / 2.0, d = (x - y) / 2.0;
  const double s = xy * xy + d * d;
  const double r = s >= kTransformFltMax ? std::max(std::fabs(xy), std::fabs(d)) : std::sqrt(s);
  *w1 = m + r;
  *w2 = m - r;
  *phi = (xy == 0.0 && d == 0.0) ? 0.0 : 0.5 * std::atan2(xy, d) / kTransformGrad;
}

double Transform_Klein_Null(double v) { return std::fabs(v) < 0.001 ? 0.0 : v; }

}  // namespace

double Tensor_Komponente(double x, double y, double xy, double phi) {
  const double p = Transform_Winkel_Positiv(phi) * kTransformGrad;
  const double c = std::cos(p), s = std::sin(p);
  return x * c * c + y * s * s + xy * std::sin(2 * p);
}

void Transform_Netz_Verfahren0(double x, double y, double xy, double alpha1, double alpha12,
                               int modus, double out[6]) {
  const Transform_Schief t = Transform_Schiefe_Komponenten(x, y, xy, alpha1, alpha12);
  if (modus == 1) {
    Transform_Flaeche(t.F1, t.F2, t.T, &out[0], &out[1]);
    Transform_Flaeche(-t.F1, -t.F2, t.T, &out[2], &out[3]);
    out[4] = t.S - out[0] - out[1];
    out[5] = t.S - out[2] - out[3];
    return;
  }
  if (std::sin(alpha12 * kTransformGrad) == 0.0) {
    out[0] = out[1] = out[2] = out[3] = 0.0;
    out[4] = out[5] = t.S;
    return;
  }
  const double aT = std::fabs(t.T);
  const double P1 = t.F1 + aT, P2 = t.F2 + aT;
  double n1, n2;
  if (P1 >= 0.0 && P2 >= 0.0) {
    out[0] = out[2] = P1;
    out[1] = out[3] = P2;
    out[4] = out[5] = t.S - P1 - P2;
    return;
  }
  const double t1 = alpha1 * kTransformGrad, t2 = (alpha1 + alpha12) * kTransformGrad;
  const double s1 = std::sin(t1), c1 = std::cos(t1), s2 = std::sin(t2), c2 = std::cos(t2);
  double Rx, Ry, Rxy;
  if (P1 < 0.0) {
    n1 = 0.0;
    n2 = std::max(t.F2 + t.T * t.T / std::fabs(t.F1), 0.0);
    Rx = x - c2 * c2 * n2, Ry = y - s2 * s2 * n2, Rxy = xy - s2 * c2 * n2;
  } else {
    n2 = 0.0;
    n1 = std::max(t.F1 + t.T * t.T / std::fabs(t.F2), 0.0);
    Rx = x - c1 * c1 * n1, Ry = y - s1 * s1 * n1, Rxy = xy - s1 * c1 * n1;
  }
  const double sigma = (Rx + Ry) / 2.0 - std::sqrt(Rxy * Rxy + (Rx - Ry) * (Rx - Ry) / 4.0);
  if (n1 < 0.001) n1 = std::min(sigma, c1 * c1 * Rx + s1 * s1 * Ry + 2 * s1 * c1 * Rxy);
  if (n2 < 0.001) n2 = std::min(sigma, c2 * c2 * Rx + s2 * s2 * Ry + 2 * s2 * c2 * Rxy);
  out[0] = out[2] = n1;
  out[1] = out[3] = n2;
  out[4] = out[5] = sigma;
}

void Transform_Netz_Verfahren1(double x, double y, double xy, double alpha1, double alpha12,
                               int modus, double out[6]) {
  const Transform_Schief t = Transform_Schiefe_Komponenten(x, y, xy, alpha1, alpha12);
  if (modus == 1) {
    Transform_Flaeche(t.F1, t.F2, t.T, &out[0], &out[1]);
    Transform_Flaeche(-t.F1, -t.F2, t.T, &out[2], &out[3]);
    out[4] = t.S - out[0] - out[1];
    out[5] = -t.S - out[2] - out[3];
    return;
  }
  const double aT = std::fabs(t.T);
  const double n1 = t.F1 + aT >= 0.0 ? t.F1 + aT : t.F1 - aT;
  const double n2 = t.F2 + aT >= 0.0 ? t.F2 + aT : t.F2 - aT;
  out[0] = out[2] = n1;
  out[1] = out[3] = n2;
  out[4] = out[5] = t.S - (t.F1 + aT) - (t.F2 + aT);
}

void Transform_Netz_Thuerlimann(double nx, double ny, double nxy, double mx, double my,
                                double mxy, double alpha1, double alpha12, double out[16]) {
  const Transform_Schief n = Transform_Schiefe_Komponenten(nx, ny, nxy, alpha1, alpha12);
  const Transform_Schief m = Transform_Schiefe_Komponenten(mx, my, mxy, alpha1, alpha12);
  const double T = std::fabs(n.T), Tm = std::fabs(m.T);
  out[0] = n.F1 + T, out[1] = n.F1 - T, out[2] = m.F1 + Tm;
  out[3] = n.F2 + T, out[4] = n.F2 - T, out[5] = m.F2 + Tm;
  out[6] = out[0], out[7] = out[1], out[8] = -(m.F1 - Tm);
  out[9] = out[3], out[10] = out[4], out[11] = -(m.F2 - Tm);
  out[12] = n.S - out[0] - out[3];
  out[13] = m.S - (m.F1 + Tm) - (m.F2 + Tm);
  out[14] = n.S - out[1] - out[4];
  out[15] = -(m.S - (m.F1 - Tm) - (m.F2 - Tm));
}

void Transform_Netz_Koeffizienten(double theta1, double theta2, double k[9]) {
  const double s1 = std::sin(theta1), c1 = std::cos(theta1);
  const double s2 = std::sin(theta2), c2 = std::cos(theta2);
  const double s12 = std::sin(theta2 - theta1);
  const double f = s12 != 0.0 ? 1.0 / (s12 * s12) : 0.0;
  k[0] = f * s2 * s2, k[1] = f * c2 * c2, k[2] = -f * std::sin(2 * theta2);
  k[3] = f * s1 * s1, k[4] = f * c1 * c1, k[5] = -f * std::sin(2 * theta1);
  k[6] = -f * s1 * s2, k[7] = -f * c1 * c2, k[8] = f * std::sin(theta1 + theta2);
}

void Transform_Netz_Anwenden(const double k[9], double x, double y, double xy, double out[3]) {
  out[0] = k[0] * x + k[1] * y + k[2] * xy;
  out[1] = k[3] * x + k[4] * y + k[5] * xy;
  out[2] = std::fabs(k[6] * x + k[7] * y + k[8] * xy);
}

void Transform_Netz_Summen(const double n[3], const double m[3], double out[8]) {
  out[0] = n[0] + n[2], out[1] = n[0] - n[2];
  out[2] = m[0] + m[2], out[3] = m[0] - m[2];
  out[4] = n[1] + n[2], out[5] = n[1] - n[2];
  out[6] = m[1] + m[2], out[7] = m[1] - m[2];
}

int Calc15_Transform_Schnittgroessen(Calc15_Daten* d, Calc15_Zeilenliste* liste, int r, int art) {
  if (liste->anz_plattenzeilen <= 0 || !liste->plattenzeilen) return 0;
  const int n = liste->anz_plattenzeilen * r;
  Calc15_Zeile* zeilen = nullptr;
  if (Calc15_Alloc_Zeilen(&zeilen, n) != -1) return -1;
  Calc15_Free_Zeilen(&liste->zeilen);
  liste->zeilen = zeilen;
  liste->anz_zeilen = n;

  double alpha1 = d->alpha1, alpha12 = d->alpha12;
  if (d->transformation == 1) alpha12 = 90.0;
  const double dx = d->punkt2_x - d->punkt1_x, dy = d->punkt2_y - d->punkt1_y;
  const double richtung = (dx == 0.0 && dy == 0.0) ? 0.0 : std::atan2(dy, dx) / kTransformGrad;
  if (d->richtung_modus == 1) {
    alpha1 = richtung;
    alpha12 = 90.0;
  } else if (d->richtung_modus == 2) {
    alpha12 = richtung - alpha1;
  }
  const bool scheibe = d->typ == kC15Scheibe, schale = d->typ == kC15Schale;
  const bool mit_schub = art == 0 || art == 2;
  int kraefte = 0;

  for (int p = 0; p < liste->anz_plattenzeilen; ++p) {
    Calc15_Plattenzeile& pz = liste->plattenzeilen[p];
    if (d->hauptwerte_eingabe) {
      const double nI = pz.nx, nII = pz.ny, pn = pz.nxy * kTransformGrad;
      const double mI = pz.mx, mII = pz.my, pm = pz.mxy * kTransformGrad;
      pz.nI = nI, pz.nII = nII, pz.phi_n = pz.nxy;
      pz.mI = mI, pz.mII = mII, pz.phi_m = pz.mxy;
      pz.q0 = mit_schub ? pz.qx : 0.0;
      pz.phi_q = mit_schub ? pz.qy : 0.0;
      pz.nx = nI * std::cos(pn) * std::cos(pn) + nII * std::sin(pn) * std::sin(pn);
      pz.ny = nI * std::sin(pn) * std::sin(pn) + nII * std::cos(pn) * std::cos(pn);
      pz.nxy = (nI - nII) / 2.0 * std::sin(2 * pn);
      pz.mx = mI * std::cos(pm) * std::cos(pm) + mII * std::sin(pm) * std::sin(pm);
      pz.my = mI * std::sin(pm) * std::sin(pm) + mII * std::cos(pm) * std::cos(pm);
      pz.mxy = (mI - mII) / 2.0 * std::sin(2 * pm);
    } else {
      Transform_Hauptwerte(pz.nx, pz.ny, pz.nxy, &pz.nI, &pz.nII, &pz.phi_n);
      Transform_Hauptwerte(pz.mx, pz.my, pz.mxy, &pz.mI, &pz.mII, &pz.phi_m);
      if (mit_schub) {
        const double s = pz.qx * pz.qx + pz.qy * pz.qy;
        pz.q0 = s >= kTransformFltMax ? std::max(std::fabs(pz.qx), std::fabs(pz.qy)) : std::sqrt(s);
        pz.phi_q = (pz.qx == 0.0 && pz.qy == 0.0) ? 0.0 : std::atan2(pz.qy, pz.qx) / kTransformGrad;
      } else {
        pz.q0 = pz.phi_q = 0.0;
      }
    }
    double a1 = alpha1, a12 = alpha12;
    if (d->richtung_modus == 3) {
      a1 = pz.phi_m;
      a12 = 90.0;
    }
    Calc15_Zeile* z = &zeilen[p * r];
    for (int k = 0; k < r; ++k) {
      z[k].gamma = pz.gamma;
      z[k].N2 = a1;
      z[k].M2 = a12;
      z[k].gamma_v = mit_schub ? pz.gamma_v : 0.0;
    }
    const bool leer = std::fabs(pz.nI) < 0.001 && std::fabs(pz.nII) < 0.001 &&
                      std::fabs(pz.mI) < 0.001 && std::fabs(pz.mII) < 0.001;
    if (!leer) {
      // Per direction: membrane n+, n-, n+ top, n- top; moments bottom, top
      // (the top value as the face carries it; the row takes it negated).
      double np[2] = {}, nm[2] = {}, npo[2] = {}, nmo[2] = {}, mu[2] = {}, mo[2] = {};
      double beton_n[2] = {}, beton_m[2] = {};
      const double mx = pz.mx, my = pz.my, mxy = pz.mxy;
      const int t = d->transformation;
      if (t == 0 || t == 1) {
        double o[6];
        if (t == 0) Transform_Netz_Verfahren0(mx, my, mxy, a1, a12, scheibe ? 0 : 1, o);
        else Transform_Netz_Verfahren1(mx, my, mxy, a1, a12, scheibe ? 0 : 1, o);
        mu[0] = o[0], mu[1] = o[1], mo[0] = o[2], mo[1] = o[3];
        beton_m[0] = o[4], beton_m[1] = o[5];
      } else if (t == 2) {
        if (scheibe) {
          double o[6];
          Transform_Netz_Verfahren1(mx, my, mxy, a1, a12, 0, o);
          mu[0] = mo[0] = o[0], mu[1] = mo[1] = o[1];
          beton_m[0] = beton_m[1] = o[4];
        } else {
          double o[16];
          Transform_Netz_Thuerlimann(pz.nx, pz.ny, pz.nxy, mx, my, mxy, a1, a12, o);
          np[0] = o[0], nm[0] = o[1], mu[0] = o[2];
          np[1] = o[3], nm[1] = o[4], mu[1] = o[5];
          npo[0] = o[6], nmo[0] = o[7], mo[0] = o[8];
          npo[1] = o[9], nmo[1] = o[10], mo[1] = o[11];
          beton_n[0] = o[12], beton_m[0] = o[13], beton_n[1] = o[14], beton_m[1] = o[15];
        }
      } else if (t == 3) {
        mu[0] = mx, mu[1] = my;
        np[0] = nm[0] = pz.nx, np[1] = nm[1] = pz.ny;
        beton_n[0] = beton_n[1] = std::min(pz.nx, pz.ny);
        beton_m[0] = beton_m[1] = std::min(mx, my);
      } else {
        const double wm = Transform_Wurzel3(mx, my, mxy), wn = Transform_Wurzel3(pz.nx, pz.ny, pz.nxy);
        for (int k = 0; k < 2; ++k) {
          mu[k] = wm, mo[k] = -wm;
          np[k] = nm[k] = npo[k] = nmo[k] = wn;
        }
      }
      if (!schale) {
        for (int k = 0; k < 2; ++k) np[k] = nm[k] = npo[k] = nmo[k] = 0.0;
      }
      double* werte[] = {np, nm, npo, nmo, mu, mo, beton_n, beton_m};
      for (double* w : werte)
        for (int k = 0; k < 2; ++k) w[k] = Transform_Klein_Null(w[k]);
      if (schale) {
        for (int k = 0; k < 2; ++k) {
          if (std::fabs(npo[k] - np[k]) < 0.001) npo[k] = np[k];
          if (std::fabs(nmo[k] - nm[k]) < 0.001) nmo[k] = nm[k];
          if (std::fabs(-mo[k] - mu[k]) < 0.001) mo[k] = -mu[k];
        }
      }
      if (d->typ == kC15Platte) {
        for (int k = 0; k < 2; ++k) {
          z[2 * k].M = mu[k];
          z[2 * k + 1].M = -mo[k];
        }
        pz.min1 = 0.0;
        pz.min2 = std::min(beton_m[0], beton_m[1]);
      } else if (scheibe) {
        z[0].N = mu[0];
        z[1].N = mu[1];
        pz.min1 = std::min({pz.mI, pz.mII, beton_m[0]});
        pz.min2 = 0.0;
      } else {
        for (int k = 0; k < 2; ++k) {
          Calc15_Zeile* q = z + 4 * k;
          q[0].N = np[k], q[0].M = mu[k];
          q[1].N = nm[k], q[1].M = mu[k];
          q[2].N = npo[k], q[2].M = -mo[k];
          q[3].N = nmo[k], q[3].M = -mo[k];
        }
        double m1 = 3.4028234663852886e38;
        for (int k = 0; k < 2; ++k) {
          const double v = beton_n[k] >= 0.0 ? std::min(np[0], np[1]) : beton_n[k];
          m1 = std::min(m1, v);
        }
        pz.min1 = m1;
        pz.min2 = std::min(beton_m[0], beton_m[1]);
      }
      for (int k = 0; k < r; ++k) {
        if (std::fabs(z[k].N) >= 0.001 || std::fabs(z[k].M) >= 0.001) kraefte = 1;
      }
    }
    if (mit_schub) {
      const double a = Transform_Winkel_Positiv(pz.phi_q - a1);
      const double b = Transform_Winkel_Positiv(a1 + a12 - pz.phi_q);
      const double sab = std::sin((a + b) * kTransformGrad);
      double V1 = pz.q0, V2 = pz.q0;
      if (std::fabs(sab) > 1.19e-7) {
        V1 = pz.q0 * std::sin(b * kTransformGrad) / sab;
        V2 = pz.q0 * std::sin(a * kTransformGrad) / sab;
      }
      for (int k = 0; k < r; ++k) z[k].V = k < r / 2 ? V1 : V2;
      if (schale) {
        for (int k = 0; k < r; k += 2) {
          const bool zweite_leer = z[k + 1].N == 0.0 && z[k + 1].M == 0.0;
          const bool erste_leer = z[k].N == 0.0 && z[k].M == 0.0;
          if (zweite_leer) z[k + 1].V = 0.0;
          else if (erste_leer) z[k].V = 0.0;
        }
      }
    }
  }
  if (art == 0 && Calc15_Alloc_Zeilenergebnisse(&d->zeilenergebnisse, n) != -1) return -1;
  return kraefte;
}
