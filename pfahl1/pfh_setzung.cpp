#include "pfahl1/pfh_setzung.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "geotech/bodenops.h"
#include "itools/ioliwrt.h"
#include "itools/olinotat.h"
#include "itools/olitab.h"
#include "itools/rounding.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_oli_internal.h"
#include "platform/vukfmt.h"

namespace {

constexpr double kWasserWichte = 10.0;

int Layer_Count(const BodenProfil* profile) {
  return profile && profile->Schichten ? profile->Anzahl : 0;
}

// Mean unit weight of the soil between the levels z_from and z_to with the
// water at the level z_water. The profile's mean works on depths below the
// top of the first layer, so the levels are turned into depths here; passing
// the levels themselves would pick the wrong layers whenever z0 is not 0.
double Mittlere_Wichte(const BodenProfil* profile, double z_from, double z_to, double z_water) {
  const double z0 = profile->z0;
  return Mean_Wichte_Over_Depth(profile, z_from - z0, z_to - z0, z_water - z0);
}

bool Vorzeichenwechsel(double previous, double current) {
  return (previous < 0.0 && current >= 0.0) || (previous >= 0.0 && current < 0.0);
}

// The stepping search of the limit depths and the neutral point: the x at
// which f(x) is 0 within `tolerance`, starting at `start` with steps of 1
// towards the root; kPfhKeinErgebnis when the last allowed evaluation does
// not hit it either. A change of sign halves the step of the moves after the
// current one, which still takes the full step back.
double Schrittsuche(double start, double tolerance, int evaluations, const std::function<double(double)>& f) {
  double x = start, step = 1.0, previous = 0.0;
  for (int evaluation = 1;; ++evaluation) {
    const double value = f(x);
    if (std::fabs(value) < tolerance) return x;
    if (evaluation >= evaluations) return kPfhKeinErgebnis;
    x += value > 0.0 ? step : -step;
    if (evaluation > 1 && Vorzeichenwechsel(previous, value)) step *= 0.5;
    previous = value;
  }
}

// The limit depth: the level z = z0 + l at which f(z) is 0 within 0.001,
// starting `start` m below z0.
double Grenztiefe_Suche(double z0, double start, const std::function<double(double)>& f) {
  const double l = Schrittsuche(start, 0.001, 1002, [&](double x) { return f(z0 + x); });
  return l == kPfhKeinErgebnis ? l : z0 + l;
}

// One layer's part of the soil settlement.
struct Schicht_Setzung {
  double z_top = 0.0;     // z_t: top of the part considered
  double bottom = 0.0;    // b_j: bottom of the layer
  double e_mean = 0.0;    // E_m
  double s = 0.0;         // settlement of the layer
  bool varies = false;    // the modulus changes between z_t and the bottom
  bool unusable = false;  // settles without a usable modulus
};

bool Absenkung(const BodenProfil* profile) {
  return profile->Grundwasser_Variabel != 0 && profile->Grundwasser_Schwankung == 0;
}

std::vector<Schicht_Setzung> Setzungen(const BodenProfil* profile, double p, double z_g, double z) {
  std::vector<Schicht_Setzung> result;
  const int n = Layer_Count(profile);
  const bool load = Round_Value(p - 4.0, 0) > 0.0;  // p >= 4.5 kN/m²
  const bool lowering = Absenkung(profile);
  const double w_max = profile ? profile->Grundwasser_Tiefe : 0.0;
  const double w_min = profile ? profile->Grundwasser_Tiefe_Unten : 0.0;
  const double sigma_max = kWasserWichte * std::max(w_min - w_max, 0.0);
  auto sigma = [&](double level) {
    return std::clamp(kWasserWichte * (level - w_max), 0.0, sigma_max);
  };
  double a = n > 0 ? profile->z0 : 0.0;
  for (int j = 0; j < n; ++j) {
    const BodenSchicht& layer = profile->Schichten[j];
    const double t = layer.Schichtdicke;
    Schicht_Setzung r;
    r.bottom = a + t;
    r.z_top = std::max(a, z);
    const double c = std::min(r.bottom, z_g);
    const double dz = std::max(c - r.z_top, 0.0);
    double e_top;
    if (t != 0.0) {
      e_top = layer.Es_Oben + (layer.Es_Unten - layer.Es_Oben) * (r.z_top - a) / t;
    } else if (layer.Es_Oben == layer.Es_Unten) {
      e_top = layer.Es_Unten;
    } else {
      e_top = r.z_top < 0.0 ? -1e100 : 1e100;
    }
    r.e_mean = 0.5 * (e_top + layer.Es_Unten);
    r.varies = Round_Value(std::fabs(e_top - layer.Es_Unten), 4) != 0.0;
    // Only the part of the layer between z and the limit depth settles; a
    // layer outside it contributes nothing, whatever its modulus.
    if (dz > 0.0) {
      const bool usable = Round_Value(r.e_mean - 2.0, 0) > 0.0;  // E_m >= 2.5 kN/m²
      if (load) {
        if (usable)
          r.s += std::min(dz, dz * p / r.e_mean);
        else
          r.unusable = true;
      }
      if (lowering) {
        // The lowering stress is integrated over the settling part only,
        // z_t to c; the water levels are clamped into it.
        double levels[4] = {r.z_top, c, std::clamp(w_max, r.z_top, c), std::clamp(w_min, r.z_top, c)};
        std::sort(levels, levels + 4);
        double integral = 0.0;
        for (int k = 0; k < 3; ++k)
          integral += (levels[k + 1] - levels[k]) * (sigma(levels[k]) + sigma(levels[k + 1]));
        integral *= 0.5;
        if (integral > 0.0) {
          if (usable)
            r.s += integral / r.e_mean;
          else
            r.unusable = true;
        }
      }
    }
    result.push_back(r);
    a = r.bottom;
  }
  return result;
}

double Summe(const std::vector<Schicht_Setzung>& layers) {
  double s = 0.0;
  for (const Schicht_Setzung& r : layers) {
    if (r.unusable) return kSetzungUnbrauchbar;
    s += r.s;
  }
  return s;
}

}  // namespace

double Pfh_Auflast(const BodenProfil* profile) {
  if (!profile || !profile->Aufschuettung) return 0.0;
  return profile->Aufschuettung_Hoehe * profile->Aufschuettung_Wichte;
}

double Calc_Grenztiefe_Grundwasser(const BodenProfil* profile, double p, double z_w, double dh) {
  if (!profile) return 0.0;
  if (Round_Value(p, 3) <= 0.0 && Round_Value(dh, 3) <= 0.0) return 0.0;
  dh = std::max(dh, 0.0);
  const double z0 = profile->z0;
  const double z1 = z_w - dh;
  // Above the lowered level the lowering stress grows with depth, so f may
  // have further roots there (at z0 itself when there is no fill); below it
  // f only falls. The search therefore starts no higher than the lowered
  // level and finds the deepest root, the limit depth.
  const double start = dh > 0.0 ? std::max(3.0, z_w - z0) : 3.0;
  return Grenztiefe_Suche(z0, start, [&](double z) {
    double lowering = 0.0;
    if (z >= z_w)
      lowering = kWasserWichte * dh;
    else if (z > z1)
      lowering = kWasserWichte * (z - z1);
    return lowering + p - 0.2 * Mittlere_Wichte(profile, z0, z, z_w) * (z - z0);
  });
}

double Calc_Grenztiefe(const BodenProfil* profile, double p) {
  if (!profile) return 0.0;
  if (!profile->Grundwasser_Variabel) {
    if (Round_Value(p, 3) <= 0.0) return 0.0;
    const double z0 = profile->z0;
    const double w = profile->Grundwasser_Tiefe;
    return Grenztiefe_Suche(z0, 3.0, [&](double z) {
      return p - 0.2 * Mittlere_Wichte(profile, z0, z, w) * (z - z0);
    });
  }
  const double w_max = profile->Grundwasser_Tiefe;
  const double w_min = profile->Grundwasser_Tiefe_Unten;
  const double dh = profile->Grundwasser_Schwankung ? 0.0 : std::max(w_min - w_max, 0.0);
  const double a = Calc_Grenztiefe_Grundwasser(profile, p, w_max, 0.0);
  const double b = Calc_Grenztiefe_Grundwasser(profile, p, w_min, dh);
  // One search that fails leaves the limit depth unknown; the larger of a
  // result and the failure marker would hide that.
  if (a == kPfhKeinErgebnis || b == kPfhKeinErgebnis) return kPfhKeinErgebnis;
  return std::max(a, b);
}

double Calc_Setzung_Boden(const BodenProfil* profile, double p, double z_g, double z) {
  return Summe(Setzungen(profile, p, z_g, z));
}

int Find_Setzung_Fehlerschicht(const BodenProfil* profile, double p, double z_g, double z) {
  const std::vector<Schicht_Setzung> layers = Setzungen(profile, p, z_g, z);
  for (size_t j = 0; j < layers.size(); ++j)
    if (layers[j].unusable) return static_cast<int>(j);
  return -1;
}

double Print_Setzung_Boden(FILE* file, const BodenProfil* profile, double p, double z_g, double z) {
  const std::vector<Schicht_Setzung> layers = Setzungen(profile, p, z_g, z);
  const double total = Summe(layers);
  const int n = static_cast<int>(layers.size());
  if (!file || n == 0) return total;

  const pfh_internal::Schicht_Namen names = pfh_internal::Get_Schicht_Namen(profile);
  bool varies = false;
  std::vector<double> top, bottom, modulus, settlement;
  for (int j = 0; j < n; ++j) {
    const Schicht_Setzung& r = layers[static_cast<size_t>(j)];
    varies = varies || r.varies;
    top.push_back(r.z_top);
    bottom.push_back(j == n - 1 ? kOliDashes : r.bottom);
    modulus.push_back(r.e_mean);
    settlement.push_back(r.unusable ? kOliDashes : r.s);
  }
  pfh_internal::Tabelle table(n);
  table.Text("-Schicht", names.width, names.length, names.names);
  table.Number("z╬\\o╬r", "m", 8, 2, top);
  table.Number("z╬\\u╬r", "m", 8, 2, bottom);
  if (varies) table.Number("E╬\\m,cal╬r", "MN/m²", 7, 2, modulus, 0.001);
  table.Number("s╬\\Boden╬r", "mm", 6, 1, settlement, 1000.0).sum = n > 1 && total >= 0.0;
  table.Print(file, 0, nullptr, 0, nullptr, 5);
  if (varies) Oli_Add_Notation("E╬\\m,cal╬r", "rechn. mittl. Zusammendrückungsmodul");
  Oli_Add_Notation("s╬\\Boden╬r", "Seztung des umgeb. Bodens");
  if (total < 0.0) {
    const int bad = Find_Setzung_Fehlerschicht(profile, p, z_g, z);
    const std::string text = Vuk_Format(
        "Eingabefehler: Schicht '%s' ohne brauchbaren Zusammendrückungsmodul (E╬\\m╬r < 2.5 kN/m²)",
        names.names[static_cast<size_t>(std::max(bad, 0))].c_str());
    pfh_internal::Report_Rechenfehler(file, text.c_str());
  }
  return total;
}

double Calc_Neutraler_Punkt(FILE* file, const PfahlDaten* pile, const BodenProfil* profile,
                            double s) {
  const double p = Pfh_Auflast(profile);
  double z_g = 0.0;
  if (pile) z_g = pile->limit_depth_auto ? Calc_Grenztiefe(profile, p) : pile->limit_depth;
  double result = kPfhKeinErgebnis;
  if (z_g != kPfhKeinErgebnis)
    result = Schrittsuche(1.0, 0.0001, 502, [&](double z) { return Calc_Setzung_Boden(profile, p, z_g, z) - s; });
  if (file) {
    if (result == kPfhKeinErgebnis) {
      pfh_internal::Report_Rechenfehler(file, "Der neutrale Punkt kann nicht ermittelt werden.");
    } else {
      Oli_Print_Text(file, "%s der neutrale Punkt liegt bei z = %.2f m.", "ê", result);
    }
    Oli_Advance_Lines(file, 0.3);
  }
  return result;
}
