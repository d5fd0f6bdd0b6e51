#include "geotech/erddruck.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "geotech/erddruck_min.h"

namespace {

double Round_To(double v, int decimals) {
  const double f = std::pow(10.0, decimals);
  return std::round(v * f) / f;
}

// Ordinate at rest of one soil layer piece, σ' the effective vertical stress.
double At_Rest(const Erddruck_System_Schicht& layer, double sigma, double width) {
  double k0 = 0.0;
  if (Calc_Erdruhedruckbeiwert(0, 0.0, 0.0, 0.0, layer.Reibungswinkel, &k0) != 0) k0 = 0.0;
  return sigma * k0 * width;
}

// Adds the force of a segment's ordinates a (top) and b (bottom) to the
// running force and moves its depth to the common centroid.
void Add_Segment_Force(double a, double b, double z_top, double z_bottom, double* force, double* depth) {
  const double h = z_bottom - z_top;
  const double s = a + b, f = h * s / 2.0;
  const double zc = std::fabs(s) >= 1e-5 ? z_top + h * (a + 2.0 * b) / (3.0 * s) : z_bottom - h / 2.0;
  if (std::fabs(*force + f) >= 1e-5) *depth = (*depth * *force + f * zc) / (*force + f);
  *force += f;
}

}  // namespace

int Init_Erddruck_System(Erddruck_System* system, int, int, int layers) {
  if (!system) return 1;
  *system = Erddruck_System{};
  system->Grundwasser = 100.0;
  system->Grenzwinkel_gekruemmt = 30.0;
  system->Kohaesion_Faktor = 1.0;
  system->Schalter[0] = system->Schalter[1] = system->Schalter[2] = 1;
  if (layers <= 0) return 0;
  system->Schichten =
      static_cast<Erddruck_System_Schicht*>(std::calloc(layers, sizeof(Erddruck_System_Schicht)));
  if (!system->Schichten) return 1;
  system->Anzahl_Schichten = layers;
  for (int i = 0; i < layers; ++i) {
    Erddruck_System_Schicht& s = system->Schichten[i];
    s.Reibungswinkel = 30.0;
    s.Wichte = 20.0;
    s.Wichte_Auftrieb = 10.0;
    s.Wandreibung_passiv = -1.0;
    s.Faktor_delta_aktiv = s.Faktor_delta_passiv = 2.0 / 3.0;
    s.Kph = s.Kpch = -1.0;
  }
  return 0;
}

void Free_Erddruck_System(Erddruck_System* system) {
  if (!system) return;
  std::free(system->Schichten);
  system->Schichten = nullptr;
  system->Anzahl_Schichten = 0;
}

void Init_Erddruck_Abschnitt(Erddruck_Abschnitt* section) {
  if (section) *section = Erddruck_Abschnitt{0.0, 0.0, -1.0, 0};
}

void Copy_Erddruck_Abschnitt(Erddruck_Abschnitt* destination, const Erddruck_Abschnitt* source) {
  if (destination && source) *destination = *source;
}

void Free_Erddruck_Abschnitt(Erddruck_Abschnitt*) {}

int Calc_Erddruck_Verteilung(int aktiv, const Erddruck_System* system,
                             const Erddruck_Abschnitt* section, Erddruck_Ordinate** list) {
  if (!list) return 0;
  std::free(*list);
  *list = nullptr;
  if (aktiv != 0 || !system || !section || system->Anzahl_Schichten <= 0 || !system->Schichten)
    return 0;
  const double top = section->z_oben, bottom = section->z_unten;
  const double width = Round_To(section->Breite, 2) > 0.0 ? section->Breite : 1.0;
  std::vector<Erddruck_Ordinate> out;
  double z = system->Oberkante, sigma = 0.0;
  for (int i = 0; i < system->Anzahl_Schichten; ++i) {
    const Erddruck_System_Schicht& layer = system->Schichten[i];
    double z_bot = z + std::max(layer.Dicke, 0.0);
    // The last layer reaches down to the section's foot.
    if (i == system->Anzahl_Schichten - 1 && z_bot < bottom) z_bot = bottom;
    // Pieces above and below the ground water.
    double cuts[3] = {z, z_bot, z_bot};
    int pieces = 1;
    if (system->Grundwasser > z && system->Grundwasser < z_bot) {
      cuts[1] = system->Grundwasser;
      pieces = 2;
    }
    for (int p = 0; p < pieces; ++p) {
      const double a = cuts[p], b = cuts[p + 1];
      const double gamma = a >= system->Grundwasser ? layer.Wichte_Auftrieb : layer.Wichte;
      const double s_top = sigma, s_bot = sigma + gamma * (b - a);
      sigma = s_bot;
      const double lo = std::max(a, top), hi = std::min(b, bottom);
      if (hi <= lo) continue;
      auto at = [&](double zz) { return b > a ? s_top + (s_bot - s_top) * (zz - a) / (b - a) : s_top; };
      Erddruck_Ordinate o{};
      o.Schicht = i;
      o.z_oben = lo;
      o.z_unten = hi;
      o.sv_oben = at(lo);
      o.sv_unten = at(hi);
      o.eh_oben = At_Rest(layer, o.sv_oben, width);
      o.eh_unten = At_Rest(layer, o.sv_unten, width);
      Calc_Erdruhedruckbeiwert(0, 0.0, 0.0, 0.0, layer.Reibungswinkel, &o.K_cal);
      const double h = o.z_unten - o.z_oben, d = o.eh_unten - o.eh_oben;
      if (Round_To(h, 5) == 0.0)
        o.z_Angriff = o.z_oben;
      else if (Round_To(d, 5) == 0.0)
        o.z_Angriff = o.z_oben + h / 2.0;
      else
        o.z_Angriff = o.z_oben + h * (d / 3.0 + o.eh_oben / 2.0) / (d / 2.0 + o.eh_oben);
      out.push_back(o);
    }
    z = z_bot;
    if (z >= bottom) break;
  }
  if (out.empty()) return 0;
  *list = static_cast<Erddruck_Ordinate*>(std::malloc(out.size() * sizeof(Erddruck_Ordinate)));
  if (!*list) return 0;
  std::copy(out.begin(), out.end(), *list);
  return static_cast<int>(out.size());
}

void Get_Erddruck_An_Tiefe(int n, const Erddruck_Ordinate* list, double z, double* from_above,
                           double* from_below) {
  double above = 0.0, below = 0.0;
  for (int i = 0; list && i < n; ++i) {
    const Erddruck_Ordinate& o = list[i];
    if (Round_To(z - o.z_unten, 3) == 0.0) {
      above = o.eh_unten;
      if (Round_To(z - o.z_oben, 3) != 0.0) continue;
    }
    if (Round_To(z - o.z_oben, 3) == 0.0) {
      below = o.eh_oben;
      break;
    }
    if (z > o.z_oben && z < o.z_unten) {
      const double h = o.z_unten - o.z_oben;
      double v;
      if (h == 0.0)
        v = o.eh_oben == o.eh_unten ? o.eh_oben : (z < 0.0 ? -1e100 : 1e100);
      else
        v = o.eh_oben + (o.eh_unten - o.eh_oben) * (z - o.z_oben) / h;
      above = below = v;
      break;
    }
  }
  if (from_above) *from_above = above;
  if (from_below) *from_below = below;
}

void Sum_Erddruck_Ordinaten(double* e, double* v, double* x, double* z, int n,
                            const Erddruck_Ordinate* list) {
  double E = 0.0, Z = 0.0, V = 0.0, X = 0.0, c = 0.0;
  for (int i = n - 1; list && i >= 0; --i) {
    const Erddruck_Ordinate& o = list[i];
    const double h = o.z_unten - o.z_oben;
    Add_Segment_Force(o.eh_oben, o.eh_unten, o.z_oben, o.z_unten, &E, &Z);
    const double d = h * std::tan(o.Wandneigung * 0.017453292519943295);
    const double sv = o.ev_oben + o.ev_unten, fv = h * sv / 2.0;
    const double xc = std::fabs(sv) >= 1e-5 ? c + d * (2.0 * o.ev_oben + o.ev_unten) / (3.0 * sv)
                                            : c + d / 2.0;
    if (std::fabs(V + fv) >= 1e-5) X = (X * V + fv * xc) / (V + fv);
    V += fv;
    c += d;
  }
  if (e) *e = E;
  if (v) *v = V;
  if (x) *x = X;
  if (z) *z = Z;
}

void Calc_Erddruck_Resultierende(double* e, double* v, double* x, double* z, int n,
                                 const Erddruck_Ordinate* list) {
  if (list && n != 0) Sum_Erddruck_Ordinaten(e, v, x, z, n, list);
}

double Calc_Erddruck_Eh(int n, const Erddruck_Ordinate* list) {
  double e = 0.0;
  Calc_Erddruck_Resultierende(&e, nullptr, nullptr, nullptr, n, list);
  return e;
}

double Calc_Erddruck_Ev(int n, const Erddruck_Ordinate* list) {
  double v = 0.0;
  Calc_Erddruck_Resultierende(nullptr, &v, nullptr, nullptr, n, list);
  return v;
}

void Sum_Wasserdruck_Ordinaten(double* w, double* z, int n, const Erddruck_Ordinate* list) {
  double W = 0.0, Z = 0.0;
  for (int i = n - 1; list && i >= 0; --i) {
    const Erddruck_Ordinate& o = list[i];
    Add_Segment_Force(o.ew_oben, o.ew_unten, o.z_oben, o.z_unten, &W, &Z);
  }
  if (w) *w = W;
  if (z) *z = Z;
}

void Calc_Wasserdruck_Resultierende(double* w, double* z, int n, const Erddruck_Ordinate* list) {
  if (list && n != 0) Sum_Wasserdruck_Ordinaten(w, z, n, list);
}
