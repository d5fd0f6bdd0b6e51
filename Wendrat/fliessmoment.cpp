/*
 * Supplies yield moments, tensile capacities and effective thread diameters, either from a power
 * formula in d or from step tables. Get_Fliessmoment picks the source by fastener kind and passes
 * the diameter on. Some functions also ask for the active code mode at each call, so the same
 * diameter can give another value after a mode change.
 */
#include "Wendrat/fliessmoment.h"

#include <cmath>

#include "Wendrat/holzmodus.h"

namespace {

// A table of lower bounds of d (falling) with their values, and the value
// below the smallest bound.
template <int N>
struct Stufen {
  double grenze[N];
  double wert[N];
  double darunter;

  // The first bound that d reaches wins, so the bounds must fall from left to right. There is no
  // interpolation and no upper limit: in kMySchraubeDIN 12.5 mm reads the 12 mm value 48000, and
  // 2.4 mm gets darunter, 0.
  double Bei(double d) const {
    for (int i = 0; i < N; ++i)
      if (d >= grenze[i]) return wert[i];
    return darunter;
  }
};

constexpr Stufen<8> kGewindeDurchmesser{
    {30, 24, 20, 16, 12, 10, 8, 6}, {27.9, 22.2, 18.5, 14.8, 10.9, 9.08, 7.23, 5.39}, 0};

constexpr Stufen<11> kMySchraubeDIN{
    {12, 10, 8, 7, 6, 5, 4.5, 4, 3.5, 3, 2.5},
    {48000, 30000, 20000, 11800, 7900, 4900, 3700, 2800, 1900, 1300, 800},
    0};

constexpr Stufen<10> kMyVollgewinde{
    {13.9, 11.9, 9.9, 7.9, 5.9, 4.9, 4.4, 3.9, 3.4, 2.9},
    {86000, 58000, 36000, 23000, 10000, 5900, 3700, 3300, 1700, 1600},
    0};

constexpr Stufen<10> kMyVollgewindeVariante{
    {9.9, 7.9, 6.4, 5.9, 5.4, 4.9, 4.4, 3.9, 3.4, 2.9},
    {20000, 11000, 6800, 5500, 4400, 2800, 2300, 1900, 1400, 900},
    0};

// The row at 5.59 has no counterpart in the DIN table: 5.6 mm gives 9900 here but 3800 there.
constexpr Stufen<12> kZugSchraubeEC5{
    {11.99, 9.99, 7.99, 6.99, 5.99, 5.59, 4.99, 4.49, 3.99, 3.49, 2.99, 2.49},
    {38000, 28000, 17000, 13000, 11000, 9900, 7900, 6400, 5000, 3800, 2800, 2000},
    0};

constexpr Stufen<11> kZugSchraubeDIN{
    {11.99, 9.99, 7.99, 6.99, 5.99, 4.99, 4.49, 3.99, 3.49, 2.99, 2.49},
    {38000, 28000, 17000, 7500, 5500, 3800, 3100, 2400, 1900, 1400, 1000},
    0};

constexpr Stufen<11> kZugSchraubeVariante{
    {11.99, 9.99, 7.99, 6.99, 5.99, 5.59, 4.99, 4.49, 3.99, 3.49, 2.99},
    {28000, 20000, 13000, 10000, 7100, 6200, 4900, 4200, 3800, 2900, 2100},
    0};

// Unlike the tables that end in 0, this one still yields 2800 for a diameter below 3.4.
constexpr Stufen<10> kZugVollgewindeSpalte{
    {13.9, 11.9, 9.9, 7.9, 6.9, 5.9, 4.9, 4.4, 3.9, 3.4},
    {62000, 45000, 33000, 22000, 15000, 12500, 7900, 5300, 5000, 3000},
    2800};

constexpr Stufen<10> kZugVollgewinde{
    {13.9, 11.9, 9.9, 7.9, 6.9, 5.9, 4.9, 4.4, 3.9, 3.4},
    {62000, 41000, 26000, 21500, 15000, 12500, 7900, 5300, 5000, 3000},
    2800};

constexpr Stufen<9> kZugVollgewindeVariante{
    {9.9, 7.9, 6.4, 5.9, 5.4, 4.9, 4.4, 3.9, 3.4},
    {19000, 12000, 8300, 7100, 5900, 4200, 3600, 3100, 2400},
    1800};

}  // namespace

double Get_Gewinde_Durchmesser(double d) {
  // The table serves 6 up to below 33 mm; outside it 0.85 d applies, so 5.9 gives 5.015 and 33
  // gives 28.05. Its value 0 below the smallest bound is therefore not used for small bolts.
  if (d < 6 || d >= 33) return 0.85 * d;
  return kGewindeDurchmesser.Bei(d);
}

double Get_My_Rund(double d, double fuk) { return 0.3 * fuk * std::pow(d, 2.6); }

double Get_My_015(double d, double fuk) { return 0.15 * fuk * std::pow(d, 2.6); }

double Get_My_Sondernagel_ETA(double d, int variante) {
  if (variante == 2) return 4270;
  return d < 4.1 ? 3500 : 5000;
}

double Get_My_Schraube(double d) {
  // A 6 mm screw has 7900 by the table and about 9494 by the formula.
  return Holz_EC5_Modus() ? 90 * std::pow(d, 2.6) : kMySchraubeDIN.Bei(d);
}

double Get_My_Schraube_Variante(double d) { return Holz_EC5_Modus() ? 60 * std::pow(d, 2.6) : 0; }

double Get_My_Vollgewinde(double d) { return kMyVollgewinde.Bei(d); }

double Get_My_Vollgewinde_Variante(double d) { return kMyVollgewindeVariante.Bei(d); }

double Get_Zugtragfaehigkeit_Schraube(double d) {
  return Holz_EC5_Modus() ? kZugSchraubeEC5.Bei(d) : kZugSchraubeDIN.Bei(d);
}

double Get_Zugtragfaehigkeit_Schraube_Variante(double d) { return kZugSchraubeVariante.Bei(d); }

double Get_Zugtragfaehigkeit_Vollgewinde(double d, int spalte) {
  return spalte ? kZugVollgewindeSpalte.Bei(d) : kZugVollgewinde.Bei(d);
}

double Get_Zugtragfaehigkeit_Vollgewinde_Variante(double d) {
  return kZugVollgewindeVariante.Bei(d);
}

// Kinds served by tables ignore fuk. A result of 0 means the table or product line has no value,
// as for kind 44 with the variant flag in DIN 1052 mode.
double Get_Fliessmoment(int art, double d, double fuk, int variante, int gewinde) {
  if ((art >= 11 && art <= 13) || art == 44)
    return variante ? Get_My_Schraube_Variante(d) : Get_My_Schraube(d);
  if (art == 14 || art == 15 || art == 43)
    return variante ? Get_My_Vollgewinde_Variante(d) : Get_My_Vollgewinde(d);
  // The thread flag acts on kind 30 alone. A 16 mm bolt is then reckoned with 14.8 mm, which
  // leaves about 82 % of the moment of the full shank.
  if (art == 30 && gewinde) return Get_My_Rund(Get_Gewinde_Durchmesser(d), fuk);
  // The variant is not consulted here, so variant 2 does not lead to 4270 as it does in
  // Get_My_Sondernagel_ETA.
  if (art == 46) return d < 4.1 ? 3500 : 5000;
  return Get_My_Rund(d, fuk);
}
