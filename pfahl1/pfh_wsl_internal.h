// The report of the axial resistance, for the computation in pfh_wsl.cpp
// only: one writer per step of the computation, each writing nothing
// without a file.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "geotech/boden.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_wsl.h"

namespace pfh_wsl_internal {

// A line while it is computed.
struct Linie {
  std::vector<double> s, r;
  int Count() const { return static_cast<int>(s.size()); }
};

// What every writer reads.
struct Bericht {
  FILE* file = nullptr;
  int level = 0;
  const PfhParam* param = nullptr;
  const PfahlDaten* pile = nullptr;
  const BodenProfil* soil = nullptr;
  int konzept = 0;  // din1054_edition: 0 global safety
  int edition = 0;  // edition of the empirical values
  bool tension = false;
};

// Symbols of the report by the safety konzept.
struct Symbole {
  std::string base_pressure, shaft_friction, cu, neg_friction, neg_load, base_res, shaft_res, total_res,
      tension_res, limit_marked, limit, torsion_res;
  explicit Symbole(int konzept);
};

// "Widerstands-Setzungs-Linie", with a pull "Widerstands-Setzungs/Hebungs-Linie".
const char* Linienname(bool tension);

// Value at s on the line, interpolated between its points and held
// constant beyond its ends (0 for an empty line).
double Linienwert(const Linie& line, double s);

// Step 2: heading, reference, interpolation text, model factors, reduction,
// casing, inclination, depth of the head.
void Bericht_Kopf(const Bericht& b);

// Step 5: the base resistance.
struct Spitzen_Punkte {
  int n = 0;
  std::vector<double> s, q, eta, s_rel, r;  // q as shown (without η)
};
void Bericht_Spitze_Mikropfahl(const Bericht& b);
void Bericht_Spitze_Kopf(const Bericht& b);
void Bericht_Spitze_Tabelle(const Bericht& b, int foot_layer, const Spitzen_Punkte& points, bool reduced);
struct Durchstanz {
  double phi = 0, a_st = 0, r_p = 0, r_b = 0;
  Spitzen_Punkte points;
};
void Bericht_Durchstanzen(const Bericht& b, int foot_layer, const Durchstanz& d);

// Step 6: the heading before the shaft friction and the limit settlement.
void Bericht_Mantel_Kopf(const Bericht& b, bool soil_settles);
void Bericht_Grenzsetzung(const Bericht& b, double r1, double r2, double s_sg);

// Step 7: settlement of the soil and the sampled shaft line.
void Bericht_Bodensetzung(const Bericht& b, double p, double z_limit);
void Bericht_Mantel_Abgetastet(const Bericht& b, double s_g, const Linie& shaft, const std::vector<double>& z_np,
                               const std::vector<double>& e_n);

// Step 11: the resistance-settlement line with its diagram and tables.
struct Linien {
  Linie base, shaft, compression, tension, torsion;
};
void Bericht_Linie(const Bericht& b, const Linien& lines);

}  // namespace pfh_wsl_internal
