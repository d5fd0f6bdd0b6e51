/*
 * Samples a stress-strain law at equal strain steps and prints it as one plot block: a header with
 * sizes and segment count, the strain ends of the segments, the axis captions, then the stresses
 * at those ends. A separate pass over the points finds the extremes first, because the axis lines
 * stand before the stress values in the output.
 */
#include "stbnch/sdlplot.h"

#include <cmath>

namespace {

void Write_Achsen(FILE* f, double min, double max) {
  std::fprintf(f, "%d %d\n", 64, 1);
  std::fprintf(f, "0 2 2\n ╠ in MN/m╬/2╬r\n ¥ in ë\n min ╠ = %.1lf\n max ╠ = %.1lf\n", min, max);
  std::fprintf(f, "%d %d %lf %lf\n", 61, 1, min, max);
  std::fprintf(f, "0 0 0\n0\n");
}

}  // namespace

void Write_Spannungsdehnungslinien_Plot(FILE* f, double breite, double hoehe,
                                        const Betonlinie* beton, const Stahllinie* stahl,
                                        const char* name, double eps_von, double eps_bis) {
  if (!f) return;
  std::fprintf(f, "#SHOWXYPLOT\n0 1 0\n Spannungsdehnungslinie %s\n", name ? name : "");
  if (eps_von > eps_bis) {
    std::fprintf(f, "0 %.2f %.2f %.2f\n%d %lf %lf\n", 2.0, breite, hoehe, -1, eps_von * 1000.0,
                 eps_bis * 1000.0);
    Write_Achsen(f, 0.0, 0.0);
    return;
  }
  double von, bis;
  if (beton) {
    von = std::fmax(beton->eps_cu, eps_von), bis = std::fmin(beton->eps_ctu, eps_bis);
  } else if (stahl) {
    von = std::fmax(-stahl->eps_su, eps_von), bis = std::fmin(stahl->eps_su, eps_bis);
  } else {
    von = std::fmax(-0.02, eps_von), bis = std::fmin(0.02, eps_bis);
  }
  // A hundredth of the law's cut range, at most 0.005: a range from -0.0035 to 0.0965 gives 0.001.
  // The walk itself starts at eps_von, not at von.
  const double s = std::fmin(0.01 * (bis - von), 0.005);
  auto spannung = [&](double eps) {
    if (beton) return Get_Betonspannung(beton, eps);
    if (stahl) return Get_Stahlspannung(stahl, nullptr, eps);
    return 0.0;
  };
  auto x = [&](int k) { return eps_von + k * s; };
  // A law of no extent has no segments (and no step to walk with).
  int n = 0;
  if (s > 0.0)
    while (x(n + 1) <= eps_bis) ++n;
  // Both extremes start at 0 and take only points inside the law's range, so a law that stays in
  // compression gets the caption max 0.
  double min = 0.0, max = 0.0;
  for (int k = 0; k <= n && s > 0.0; ++k) {
    const double e = x(k);
    if (e < von || e > bis) continue;
    const double sig = spannung(e);
    // Strict comparisons: a curve's -0.0 at zero strain keeps the 0 caption.
    if (sig < min) min = sig;
    if (sig > max) max = sig;
  }
  std::fprintf(f, "0 %.2f %.2f %.2f\n%d %lf %lf\n", 2.0, breite, hoehe, n, eps_von * 1000.0,
               eps_bis * 1000.0);
  for (int k = 0; k < n; ++k)
    std::fprintf(f, "-1 %lf -1 %lf\n", x(k) * 1000.0, x(k + 1) * 1000.0);
  Write_Achsen(f, min * 0.001, max * 0.001);
  // One step of margin keeps the segments that straddle a limit of the law; points further out are
  // drawn as 0.
  auto ende = [&](double e) { return e < von - s || e > bis + s ? 0.0 : spannung(e) * 0.001; };
  for (int k = 0; k < n; ++k) std::fprintf(f, "%lf %lf\n", ende(x(k)), ende(x(k + 1)));
}
