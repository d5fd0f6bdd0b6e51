/*
 * Checks a foundation base against sliding, as a safety factor or, when Norm is not 0, as a
 * utilisation, and prints formulas, result table and verdict. The two Nachweis functions set the
 * current foundation and the mode flag in g_gleiten first, because the printing and calculation
 * code reads both. Calc_Gleitsicherheit then works through the load collectives, keeps the worst
 * ratio and utilisation and hands the rows to table and verdict. A strip with an inclined base can
 * go through both a second time for its horizontal substitute joint. The displacement check takes
 * the same path with the earth-resistance factor set to zero.
 */
#include "geotech/gleiten.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "geotech/bodenops.h"
#include "itools/geo2d.h"
#include "itools/ioliwrt.h"
#include "itools/olicheck.h"
#include "itools/oliheads.h"
#include "itools/olimsg.h"
#include "itools/olinotat.h"
#include "itools/olitab_builder.h"
#include "itools/rounding.h"
#include "material/ctools_geo.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"
#include "vuklib/msgwindow.h"

namespace {

// Symbol-font strings of the texts.
constexpr const char* kGleitPfeil = "ê";
constexpr const char* kGleitAlpha = "╗";
constexpr const char* kGleitDelta = "¢";
// Some formula lines spell this character out in their text, and the closing messages do the same
// with that of kGleitMu. Changing a constant here does not reach those strings.
constexpr const char* kGleitGamma = "└";
constexpr const char* kGleitEta = "┴";
constexpr const char* kGleitMu = "ã";
constexpr const char* kGleitPhi = "┌";
// Stands for "no horizontal load" in a row. Calc_Gleitsicherheit tests for it with an exact
// comparison and also hands it out through the results array, so it must be stored unaltered.
constexpr double kGleitKeinWert = -2e100;
constexpr double kGradGleiten = M_PI / 180.0;

// Neither Print_Gleit_Formeln nor Calc_Gleitsicherheit takes the mode as a parameter, so it has to
// be set here before they run.
struct Gleit_State {
  bool verschiebung = false;  // the mode: displacement in the base, else sliding
  void Reset() { *this = Gleit_State{}; }
} g_gleiten;
// Runs during static initialisation, so that a state reset also puts the mode back to sliding.
const int kGleitenRegistered = Register_State_Reset([] { g_gleiten.Reset(); });

// The values of one collective for the tables.
struct Gleit_Ergebnis {
  // N_k must stay the first member and each member a double, because Calc_Gleitsicherheit presets
  // the struct by stepping from &N_k over sizeof / sizeof(double) values. R_Ek, R_Ed, R_E_ges,
  // e_pdE, eta_E, ratio_E and mu_E belong to the horizontal substitute joint.
  double N_k, N_d, Hx_d, Hy_d, Mx_k, My_k;
  double a_eff, b_eff, w_short, w_long, A_eff;
  double H_d, h_d_stern, alpha_eff, e_pd, e_pdE;
  double R_tk, R_Ek, R_td, R_Ed, R_t_ges, R_E_ges;
  double eta, eta_E, eta_erf, ratio, ratio_E, mu, mu_E;
  double gamma_Re, gamma_Rh;
};

// Divides by ten until one digit is left: 0 gives 1, 123 gives 3. A minus sign is not counted.
int Gleit_Count_Digits(int n) {
  int d = 1;
  for (n = std::abs(n); n >= 10; n /= 10) ++d;
  return d;
}

// Zero counts as positive. The earth-resistance functions multiply this sign by an amount that is
// 0 when the force is 0, so the choice has no effect there.
double Gleit_Sign(double v) { return v < 0.0 ? -1.0 : 1.0; }

// The slope is rounded to three decimals, so 0.0004 still counts as horizontal. Formulas and
// calculation both ask this function, which keeps them agreed on whether a substitute joint
// exists.
bool Gleit_Strip_Inclined(const Gleit_Optionen* o) {
  return Get_Fundament_Aktuell().f.Form == 1 && Round_Value(o->Sohlneigung, 3) != 0.0;
}

void Gleit_Notation_Breite_Strip() { Oli_Add_Notation("b'", "Ersatzbreite infolge exzentr. Belastung"); }

// The result table of the base or of the substitute joint.
void Gleit_Tabelle(FILE* file, int n, const std::vector<Gleit_Ergebnis>& r, const Gleit_Optionen* o,
                   bool frictional, bool earth, int decisive, bool ersatz) {
  const Fundament_Aktuell& c = Get_Fundament_Aktuell();
  const int form = c.f.Form;
  const bool strip = form == 1;
  const bool global = c.f.Norm == 0;
  const std::string k = global ? "" : "╬\\,k╬r";
  const std::string N = c.Symbol_N;
  // Copies one member out of each row, chosen by pointer to member, because the table is built by
  // columns while the results are stored by collective.
  auto col = [&](double Gleit_Ergebnis::*field) {
    std::vector<double> v;
    for (const Gleit_Ergebnis& e : r) v.push_back(e.*field);
    return v;
  };
  // Stays empty when marking is switched off, and Print then gets a null pointer. A decisive index
  // of -1 leaves the rows unmarked.
  std::vector<int> marks;
  if (!o->Ohne_Markierung) {
    marks.assign(static_cast<size_t>(n), 0);
    if (decisive >= 0 && decisive < n) marks[static_cast<size_t>(decisive)] = 1;
  }
  Oli_Table_Builder t(n);
  t.Number("LK", "ZZ", std::max(Gleit_Count_Digits(n), 3), o->LK_Nummer, std::vector<double>{});
  const char* per = strip ? "kN/m" : "kN";
  const std::string gamma_h = Vuk_Format(c.f.Norm == 1 ? "%s╬\\Gl╬r" : "%s╬\\R,h╬r", kGleitGamma);
  const std::string gamma_e = Vuk_Format(c.f.Norm == 1 ? "%s╬\\Ep╬r" : "%s╬\\R,e╬r", kGleitGamma);
  // The substitute joint reuses the column headings of the main table but fills them from the E
  // members: R_t,k comes from R_Ek, not R_tk. A new column needs the matching member in both
  // branches.
  if (ersatz) {
    t.Number("N", "kN/m", 8, 2, col(&Gleit_Ergebnis::N_k));
    Oli_Add_Notation(N.c_str(), "Normalkraft in Sohlfuge");
    if (!global) {
      t.Number("R╬\\t,k╬r", "kN/m", 8, 2, col(&Gleit_Ergebnis::R_Ek));
      t.Number(gamma_h, "-", 5, 2, col(&Gleit_Ergebnis::gamma_Rh));
      t.Number(gamma_e, "-", 5, 2, col(&Gleit_Ergebnis::gamma_Re));
    }
    if (!frictional) {
      t.Number("M", "kNm/m", 8, 2, col(&Gleit_Ergebnis::Mx_k));
      t.Number("b'", "m", 6, 2, col(&Gleit_Ergebnis::w_short));
      Oli_Add_Notation("M", "Momentenbelastung im Schwerpunkt der Sohlfuge");
    }
    if (global) {
      t.Number("s", "kN/m", 8, 2, col(&Gleit_Ergebnis::R_Ed));
      t.Number("e╬\\pr╬r", "kN/m", 7, 2, col(&Gleit_Ergebnis::e_pdE));
      t.Number("h", "kN/m", 7, 2, col(&Gleit_Ergebnis::Hy_d));
      t.Number(Vuk_Format("%s╬\\vorh", kGleitEta), "-", 6, 2, col(&Gleit_Ergebnis::eta_E));
      t.Number(Vuk_Format("%s╬\\erf", kGleitEta), "-", 5, 2, col(&Gleit_Ergebnis::eta_erf));
      t.Number(Vuk_Format("%s╬\\vorh╬r/%s╬\\erf", kGleitEta, kGleitEta), "-", 5, 2, col(&Gleit_Ergebnis::ratio_E)).mark_spec =
          -1;
    } else {
      t.Number("R╬\\t,d╬r", "kN/m", 8, 2, col(&Gleit_Ergebnis::R_Ed));
      t.Number("e╬\\p,d╬r", "kN/m", 7, 2, col(&Gleit_Ergebnis::e_pdE));
      t.Number("h", "kN/m", 7, 2, col(&Gleit_Ergebnis::Hy_d));
      t.Number(kGleitMu, "-", 5, 2, col(&Gleit_Ergebnis::mu_E)).mark_spec = 1;
    }
  } else {
    t.Number(N + k, per, 8, 2, col(&Gleit_Ergebnis::N_k));
    if (!frictional) {
      if (strip) {
        // Shows the moment as loaded. The share that the earth resistance adds in
        // Calc_Gleitsicherheit can change b' but does not appear in this column.
        t.Number(c.Symbol_M + k, "kNm/m", 8, 2, col(&Gleit_Ergebnis::Mx_k));
      } else {
        t.Number(c.Symbol_M0x + k, "kNm", 8, 2, col(&Gleit_Ergebnis::Mx_k));
        t.Number(c.Symbol_M0y + k, "kNm", 8, 2, col(&Gleit_Ergebnis::My_k));
      }
      Oli_Add_Notation("M", "Momentenbelastung im Schwerpunkt der Sohlfuge");
      Oli_Add_Notation(N.c_str(), "Normalkraft in Sohlfuge");
      if (strip) {
        t.Number("b'", "m", 6, 2, col(&Gleit_Ergebnis::w_short));
        Gleit_Notation_Breite_Strip();
      } else if (form == 2) {
        t.Number("b╬\\x╬r'", "m", 6, 2, col(&Gleit_Ergebnis::a_eff));
        t.Number("b╬\\y╬r'", "m", 6, 2, col(&Gleit_Ergebnis::b_eff));
        Oli_Add_Notation("b╬\\x╬r'/b╬\\y╬r'", "Ersatzbreiten infolge exzentr. Belastung");
      } else {
        t.Number("A'", "m╬/2", 6, 3, col(&Gleit_Ergebnis::A_eff));
      }
    } else {
      Oli_Add_Notation(N.c_str(), "Normalkraft in Sohlfuge");
    }
    // The displacement mode drops the earth-resistance columns whatever the flag from the
    // calculation says.
    const bool mit_ep = earth && !g_gleiten.verschiebung;
    if (global) {
      t.Number(strip ? "s" : "S", per, 8, 2, col(&Gleit_Ergebnis::R_td));
      // In the global format the mode alone decides on this column; with a factor of 0 and no
      // given value it simply shows 0.
      if (!g_gleiten.verschiebung)
        t.Number(strip ? "e╬\\pr╬r" : "E╬\\pr╬r", per, 7, 2, col(&Gleit_Ergebnis::e_pd));
      if (strip)
        t.Number("h", "kN/m", 7, 2, col(&Gleit_Ergebnis::Hy_d));
      else
        t.Number("H╬\\Res╬r", "kN", 7, 2, col(&Gleit_Ergebnis::H_d));
      t.Number(Vuk_Format("%s╬\\vorh", kGleitEta), "-", 6, 2, col(&Gleit_Ergebnis::eta));
      t.Number(Vuk_Format("%s╬\\erf", kGleitEta), "-", 5, 2, col(&Gleit_Ergebnis::eta_erf));
      t.Number(Vuk_Format("%s╬\\vorh╬r/%s╬\\erf", kGleitEta, kGleitEta), "-", 5, 2, col(&Gleit_Ergebnis::ratio)).mark_spec = -1;
    } else {
      t.Number("R╬\\t,k╬r", "kN", 8, 2, col(&Gleit_Ergebnis::R_tk));
      t.Number(gamma_h, "-", 5, 2, col(&Gleit_Ergebnis::gamma_Rh));
      if (mit_ep) t.Number(gamma_e, "-", 5, 2, col(&Gleit_Ergebnis::gamma_Re));
      t.Number("R╬\\t,d╬r", per, 8, 2, col(&Gleit_Ergebnis::R_td));
      if (mit_ep) t.Number(strip ? "e╬\\p,d╬r" : "E╬\\p,d╬r", per, 7, 2, col(&Gleit_Ergebnis::e_pd));
      if (strip) {
        // With a slope the load column changes to h_d_stern, the force along the inclined base,
        // since that is what the resistance is divided by. The same rounding as in
        // Gleit_Strip_Inclined keeps heading and formulas consistent.
        if (Round_Value(o->Sohlneigung, 3) == 0.0)
          t.Number("h╬\\d╬r", "kN/m", 7, 2, col(&Gleit_Ergebnis::Hy_d));
        else
          t.Number("h╬\\d╬r╬/*╬r", "kN/m", 7, 2, col(&Gleit_Ergebnis::h_d_stern));
      } else {
        t.Number("H╬\\Res,d╬r", "kN", 7, 2, col(&Gleit_Ergebnis::H_d));
      }
      t.Number(kGleitMu, "-", 5, 2, col(&Gleit_Ergebnis::mu)).mark_spec = 1;
    }
  }
  t.Print(file, 0, marks.empty() ? nullptr : marks.data());
}

// The verdict on the smallest ratio and the largest utilisation.
void Gleit_Urteil(FILE* file, double ratio_min, double mu_max, bool ersatz) {
  const Fundament_Aktuell& c = Get_Fundament_Aktuell();
  // Both formats are judged by ratio_min; the utilisation is only printed. Rounding the difference
  // to two decimals makes the verdict fit the printed number: 0.996 leaves -0.00 and passes as
  // 1.00, 0.994 leaves -0.01 and fails as 0.99.
  const bool failed = Round_Value(ratio_min - 1.0, 2) < 0.0;
  // The substitute joint keeps the sliding wording even in displacement mode.
  const bool shift = g_gleiten.verschiebung && !ersatz;
  const char* bold = failed ? "╬b" : "";
  std::string line, text, message;
  if (c.f.Norm == 0) {
    line = Vuk_Format("(%s╬\\vorh╬r/%s╬\\erf╬r)╬\\min╬r = %s%.2f %c 1.0", kGleitEta, kGleitEta, bold, ratio_min,
                      Oli_Compare_Sign(ratio_min, 1.0, 2));
    if (failed) {
      text = shift ? "%s  ╬b%s Keine ausreichende Sicherheit gegen Verschiebung in der Sohlfläche"
                   : "%s  ╬b%s Keine ausreichende Sicherheit gegen Gleiten";
      message = shift    ? "Keine ausreichende Sicherheit gegen Verschiebung in der Sohlfläche vorhanden."
                : ersatz ? "Keine ausreichende Sicherheit gegen Gleiten in der Ersatzscherfuge."
                         : "Keine ausreichende Sicherheit gegen Gleiten vorhanden.";
    } else {
      text = shift ? "%s  ╬b%s Sicherheit gegen Verschiebung in der Sohlfläche ausreichend"
                   : "%s  ╬b%s Sicherheit gegen Gleiten ausreichend";
    }
  } else {
    line = Vuk_Format("%s╬\\max╬r = %s%.2f %c 1.0", kGleitMu, bold, mu_max, Oli_Compare_Sign(mu_max, 1.0, 2));
    if (failed) {
      text = shift ? "%s  ╬b%s Nachweis gegen Verschiebung in der Sohlfläche nicht erfüllt"
             : ersatz ? "%s  ╬b%s Gleitwiderstand ueberschritten"
                      : "%s  ╬b%s Gleitwiderstand überschritten";
      message = shift ? "Der Nachweis gegen Verschiebung in der Sohlfläche ist nicht erfüllt."
                      : "Der Gleitwiderstand ist überschritten.";
    } else {
      text = shift ? "%s  ╬b%s Nachweis gegen Verschiebung in der Sohlfläche erfüllt"
                   : "%s  ╬b%s Gleitwiderstand ausreichend";
    }
  }
  // The chosen text is itself a format string. Each variant must hold exactly two %s, first for
  // the comparison line and then for the arrow.
  const std::string out = Vuk_Format(text.c_str(), line.c_str(), kGleitPfeil);
  if (failed) {
    Oli_Print_Text_Flagged(file, out.c_str(), 0);
    // Only a failed check reaches the message list; a passed one is just printed.
    Oli_Add_Message(c.Meldeliste, "%s", message.c_str());
  } else {
    Oli_Print_Text(file, "%s", out.c_str());
  }
}

}  // namespace

// Finds the soil layer under the base and tells which resistance applies: 1 with the friction
// angle in phi, or 0 with the cohesion in c_u. The output that does not apply stays 0. Without any
// layers it returns 1 with an angle of 0.
int Get_Sohlschicht(double* phi, double* c_u) {
  const Fundament_Aktuell& c = Get_Fundament_Aktuell();
  *phi = *c_u = 0.0;
  if (c.Boden.empty()) return 1;
  const double T = c.f.Gruendungstiefe;
  // Presetting the lowest layer covers a foundation that reaches deeper than the sum of the layer
  // thicknesses.
  const Erddruck_Bodenschicht* layer = &c.Boden.back();
  double bottom = 0.0;
  for (const Erddruck_Bodenschicht& s : c.Boden) {
    bottom += s.Dicke;
    // A base lying exactly on a boundary belongs to the layer above it. With layers of 1.0 and 2.0
    // m, a depth of 1.0 picks the first and 1.5 the second. Rounding to millimetres keeps
    // summation noise from shifting that choice.
    if (Round_Value(bottom - T, 3) >= 0.0) {
      layer = &s;
      break;
    }
  }
  // The friction angle decides: a layer with both friction and cohesion counts as frictional, and
  // its cohesion is not passed on.
  if (Round_Value(layer->Reibungswinkel, 3) != 0.0) {
    *phi = layer->Reibungswinkel;
    return 1;
  }
  *c_u = layer->Kohaesion;
  return 0;
}

// Prints the base friction angle and returns it in degrees. For a soil angle of 37.5, kind 1 caps
// it at 35, kind 2 ignores it in favour of the given angle, and any other kind takes two thirds,
// 25. Calc_Gleitsicherheit repeats this selection without printing, so a change must go into both.
double Get_Sohlreibungswinkel(FILE* file, const Gleit_Optionen* o, double phi) {
  if (o->Sohlreibung_Art == 1) {
    Oli_Print_Text(file, "Sohlreibungswinkel (für raue Sohlfläche) %s╬\\s╬r = %.1f%s°", kGleitDelta, phi,
                   Round_Value(phi - 35.0, 1) > 0.0 ? " > 35 ê ¢╬\\s╬r = 35" : "");
    return std::min(phi, 35.0);
  }
  if (o->Sohlreibung_Art == 2) {
    Oli_Print_Text(file, "Sohlreibungswinkel %s╬\\s╬r = %.1f°", kGleitDelta, o->Sohlreibungswinkel);
    return o->Sohlreibungswinkel;
  }
  Oli_Print_Text(file, "Sohlreibungswinkel (für glatte Sohlfläche) %s╬\\s╬r = 2/3╬/.╬r%.1f = %.1f°", kGleitDelta, phi,
                 2.0 / 3.0 * phi);
  return 2.0 / 3.0 * phi;
}

// The moment about y gives the offset in x and the other way round: N = 200 and My = 50 give e_x =
// 0.25.
void Calc_Exzentrizitaet(double N, double Mx, double My, double* e_x, double* e_y) {
  // Without a normal force the eccentricity is infinite. Both outputs get 1e100, and callers test
  // for 1e99 or more instead of dividing by zero.
  if (std::fabs(N) < 0.00001) {
    *e_x = *e_y = 1e100;
    return;
  }
  *e_x = My / N;
  *e_y = Mx / N;
}

// Gives the mobilised earth resistance as a force against the horizontal load, separately for x
// and y, plus the moments it causes at the base. Each component is capped at the load itself, so
// the soil can cancel a push but never reverse it.
void Calc_Erdwiderstand_Rechteck(double f, double Hx, double Hy, double* R_x, double* R_y, double* dMx,
                                 double* dMy) {
  const Fundament_Aktuell& c = Get_Fundament_Aktuell();
  // A strip is calculated per metre of length, so its side a counts as 1.
  const double a = c.f.Form == 1 ? 1.0 : c.a;
  *R_x = -Gleit_Sign(Hx) * std::min(f * c.b * c.E_ph, std::fabs(Hx));
  *R_y = -Gleit_Sign(Hy) * std::min(f * a * c.E_ph, std::fabs(Hy));
  // Distance from the base up to the point where the earth resistance acts. With a factor of 0.5,
  // b = 2, E_ph = 30 and Hx = 20, the possible 30 is capped to R_x = -20, and a lever of 0.4 gives
  // dMy = 8.
  const double lever = c.f.Gruendungstiefe - c.z_E;
  *dMx = *R_y * lever;
  *dMy = -*R_x * lever;
}

// Polygon counterpart of Calc_Erdwiderstand_Rechteck. It caps the resultant instead of the single
// components and accepts null for outputs that are not wanted.
void Calc_Erdwiderstand_Polygon(int n, const double* x, const double* y, double f, double Hx, double Hy,
                                double* R_x, double* R_y, double* dMx, double* dMy) {
  const Fundament_Aktuell& c = Get_Fundament_Aktuell();
  const double H = std::sqrt(Hx * Hx + Hy * Hy);
  double rx = 0.0, ry = 0.0;
  // Without a horizontal force there is no direction to resist, and the division by H below would
  // fail; the results then stay 0.
  if (H > 0.0) {
    const double theta = Segment_Angle(std::fabs(Hx), 0.0, 0.0, std::fabs(Hy)) + M_PI / 2.0;
    // The resisting width is the extent of the outline along an angle built from the absolute
    // components, so the signs of Hx and Hy do not influence it.
    const double w = Extent_Along_Direction(n, x, y, theta);
    const double R = std::min(f * c.E_ph * w, H);
    // Splits the resultant in the ratio of the load components: Hx = 30, Hy = 40 and R = 25 give
    // -15 and -20.
    rx = -Gleit_Sign(Hx) * R * std::fabs(Hx) / H;
    ry = -Gleit_Sign(Hy) * R * std::fabs(Hy) / H;
  }
  const double lever = c.f.Gruendungstiefe - c.z_E;
  if (R_x) *R_x = rx;
  if (R_y) *R_y = ry;
  if (dMx) *dMx = ry * lever;
  if (dMy) *dMy = -rx * lever;
}

// Prints the formulas that fit the norm, base shape, slope, soil and mode, then the soil values
// used. The branches mirror those in Calc_Gleitsicherheit and Gleit_Tabelle, so a change to a
// formula there needs its counterpart here.
void Print_Gleit_Formeln(FILE* file, int level, const Gleit_Optionen* o) {
  const Fundament_Aktuell& c = Get_Fundament_Aktuell();
  double phi = 0.0, c_u = 0.0;
  const bool frictional = Get_Sohlschicht(&phi, &c_u) != 0;
  const bool strip = c.f.Form == 1;
  const bool inclined = Gleit_Strip_Inclined(o);
  // In displacement mode the lines on mobilised earth resistance are left out, and with Norm other
  // than 0 the utilisation formula loses that term too.
  const bool sliding = !g_gleiten.verschiebung;
  const char* N = c.Symbol_N;
  if (c.f.Norm != 0) {
    if (strip) {
      if (inclined) Oli_Print_Heading(file, level + 1, "Gleiten in der schrägen Sohlfuge");
      if (frictional) {
        if (inclined)
          Oli_Print_Table_Line(file,
                               "Gleitwiderstand bei konsolidiertem Boden  R╬\\t,k╬r = "
                               "(sin(%s)╬/.╬rh+cos(%s)╬/.╬r%s╬\\,k╬r)╬/.╬rtan(%s╬\\s╬r)",
                               kGleitAlpha, kGleitAlpha, N, kGleitDelta);
        else
          Oli_Print_Table_Line(file, "Gleitwiderstand bei konsolidiertem Boden  R╬\\t,k╬r = %s╬\\,k╬r╬/.╬rtan(%s╬\\s╬r)",
                               N, kGleitDelta);
      } else {
        Oli_Print_Table_Line(file, "Gleitwiderstand bei unkonsolidiertem Boden  R╬\\t,k╬r = b'╬/.╬rc╬\\u╬r");
        Gleit_Notation_Breite_Strip();
      }
    } else if (frictional) {
      Oli_Print_Table_Line(file, "Gleitwiderstand bei konsolidiertem Boden  R╬\\t,k╬r = %s╬\\,k╬r╬/.╬rtan(%s╬\\s╬r)", N,
                           kGleitDelta);
    } else {
      Oli_Print_Table_Line(file, "Gleitwiderstand bei unkonsolidiertem Boden  R╬\\t,k╬r = A'╬/.╬rc╬\\u╬r");
      Oli_Add_Notation("A'", "Ersatzfläche infolge exzentr. Belastung");
    }
    Oli_Print_Table_Line(file, c.f.Norm == 1 ? "Bemessungswert des Gleitwiderstandes  R╬\\t,d╬r = R╬\\t,k╬r/└╬\\Gl╬r"
                                              : "Bemessungswert des Gleitwiderstandes  R╬\\t,d╬r = R╬\\t,k╬r/└╬\\R,h╬r");
    if (strip) {
      if (sliding)
        Oli_Print_Table_Line(
            file, c.f.Norm == 1
                      ? "Bemessungswert des mobilisierten Erdwiderstandes  e╬\\p,d╬r = e╬\\p,k,mob╬r/└╬\\Ep╬r"
                      : "Bemessungswert des mobilisierten Erdwiderstandes  e╬\\p,d╬r = e╬\\p,k,mob╬r/└╬\\R,e╬r");
      if (inclined)
        Oli_Print_Table_Line(file,
                             "Beanspruchung in der schrägen Sohle  h╬\\d╬r╬/*╬r = "
                             "cos(%s)╬/.╬rh╬\\d╬r-sin(%s)╬/.╬r%s╬\\,d╬r",
                             kGleitAlpha, kGleitAlpha, N);
      Oli_Print_Table_Line(file,
                           sliding ? "Der Ausnutzungsgrad ergibt sich zu  %s = (R╬\\t,d╬r+e╬\\p,d╬r)/h╬\\d╬r"
                                   : "Der Ausnutzungsgrad ergibt sich zu  %s = R╬\\t,d╬r/h╬\\d╬r",
                           kGleitMu);
    } else if (sliding) {
      Oli_Print_Table_Line(
          file, c.f.Norm == 1
                    ? "Bemessungswert des mobilisierten Erdwiderstandes  E╬\\p,d╬r = E╬\\p,k,mob╬r/└╬\\Ep╬r"
                    : "Bemessungswert des mobilisierten Erdwiderstandes  E╬\\p,d╬r = E╬\\p,k,mob╬r/└╬\\R,e╬r");
      Oli_Print_Table_Line(file, "Der Ausnutzungsgrad ergibt sich zu  %s = (R╬\\t,d╬r+E╬\\p,d╬r)/H╬\\Res,d╬r", kGleitMu);
    } else {
      Oli_Print_Table_Line(file, "Der Ausnutzungsgrad ergibt sich zu  %s = R╬\\t,d╬r/H╬\\Res,d╬r", kGleitMu);
    }
  } else if (strip) {
    if (inclined) {
      Oli_Print_Heading(file, level + 1, "Gleitsicherheit in der schrägen Sohlfuge");
      Oli_Print_Table_Line(file,
                           "Die Sicherheit gegen Gleiten ergibt sich zu %s╬\\vorh╬r = "
                           "(s+e╬\\pr╬r)/(cos(%s)╬/.╬rh-sin(%s)╬/.╬r%s)",
                           kGleitEta, kGleitAlpha, kGleitAlpha, N);
      if (frictional)
        Oli_Print_Table_Line(file,
                             "Sohlwiderstand bei konsolidiertem Boden  s = "
                             "(sin(%s)╬/.╬rh+cos(%s)╬/.╬r%s)╬/.╬rtan(%s╬\\s╬r)",
                             kGleitAlpha, kGleitAlpha, N, kGleitDelta);
    } else {
      Oli_Print_Table_Line(file, "Die Sicherheit gegen Gleiten ergibt sich zu %s╬\\vorh╬r = (s+e╬\\pr╬r)/h", kGleitEta);
      if (frictional)
        Oli_Print_Table_Line(file, "Sohlwiderstand bei konsolidiertem Boden  s = %s╬/.╬rtan(%s╬\\s╬r)", N, kGleitDelta);
    }
    if (!frictional) {
      Oli_Print_Table_Line(file, "Sohlwiderstand bei unkonsolidiertem Boden  s = b'╬/.╬rc╬\\u╬r");
      Gleit_Notation_Breite_Strip();
    }
    if (sliding) Oli_Print_Table_Line(file, "Reduzierter stützender Erddruck  e╬\\pr╬r = e╬\\p,mob╬r");
  } else {
    Oli_Print_Table_Line(file, "Die Sicherheit gegen Gleiten ergibt sich zu %s╬\\vorh╬r = (S+E╬\\pr╬r)/H╬\\Res╬r.",
                         kGleitEta);
    if (frictional) {
      Oli_Print_Table_Line(file, "Sohlwiderstand bei konsolidiertem Boden  S = %s╬/.╬rtan(%s╬\\s╬r)", N, kGleitDelta);
    } else {
      Oli_Print_Table_Line(file, "Sohlwiderstand bei unkonsolidiertem Boden  S = A'╬/.╬rc╬\\u╬r");
      Oli_Add_Notation("A'", "Ersatzfläche infolge exzentr. Belastung");
    }
    if (sliding) Oli_Print_Table_Line(file, "Reduzierter stützender Erddruck  E╬\\pr╬r = E╬\\p,mob╬r");
  }
  Oli_Advance_Lines(file, 0.3);
  // Optional callback of the caller; its text lands between the formulas and the soil values.
  if (o->Zusatztext) o->Zusatztext(file);
  if (inclined) Oli_Print_Text(file, "Sohlneigungswinkel %s = %.2f °", kGleitAlpha, o->Sohlneigung);
  if (frictional) {
    // Called for the line it prints. The returned angle is dropped, because Calc_Gleitsicherheit
    // works it out again.
    Get_Sohlreibungswinkel(file, o, phi);
  } else {
    Oli_Print_Text(file, "Die Sohle liegt innerhalb einer unkonsoliderten Bodenschicht (%s = 0).", kGleitPhi);
    Oli_Print_Text(file, "Kohäsion des unkonsolidierten Bodens dieser Schicht:  c╬\\u╬r = %.1f kN/m╬/2╬r", c_u);
  }
  Oli_Advance_Lines(file, 0.3);
}

// Calculates one result row per collective, then prints table, verdict and summary messages.
// Vertical loads and moments for the resistance come from K, horizontal forces from D. F,
// gamma_Re, gamma_Rh and results may be null; missing factors count as 1. The current foundation
// and the mode must be set beforehand.
int Calc_Gleitsicherheit(FILE* file, int level, int n, const Fundament_Last* D, const Fundament_Last* K,
                         const Fundament_Beiwerte* F, const double* gamma_Re, const double* gamma_Rh,
                         const Gleit_Optionen* o, double* results) {
  (void)kGleitenRegistered;
  const Fundament_Aktuell& c = Get_Fundament_Aktuell();
  const int form = c.f.Form;
  const bool strip = form == 1;
  const bool global = c.f.Norm == 0;
  const double T = c.f.Gruendungstiefe;
  const double f = o->Erdwiderstand_Faktor;
  double phi = 0.0, c_u = 0.0;
  const bool frictional = Get_Sohlschicht(&phi, &c_u) != 0;
  bool earth = Round_Value(f, 2) > 0.0;
  double delta_s;
  // Same selection as in Get_Sohlreibungswinkel, kept silent here because that function also
  // prints.
  if (o->Sohlreibung_Art == 1) delta_s = std::min(phi, 35.0);
  else if (o->Sohlreibung_Art == 2) delta_s = o->Sohlreibungswinkel;
  else delta_s = 2.0 / 3.0 * phi;
  const double tan_delta = std::tan(delta_s * kGradGleiten);
  // The loop takes one step per collective, also before each continue, so the progress ends at n.
  Progress_Set_Max(1, n);
  Set_Massgebendes_Kollektiv(-1);

  std::vector<Gleit_Ergebnis> r(static_cast<size_t>(std::max(n, 0)));
  // Presets each value with 2e100, so that members a collective never reaches hold a recognisable
  // huge number instead of a plausible zero.
  for (Gleit_Ergebnis& e : r) {
    double* v = &e.N_k;
    for (size_t j = 0; j < sizeof(Gleit_Ergebnis) / sizeof(double); ++j) v[j] = 2e100;
  }
  double ratio_min = 1e100, ratio_E_min = 1e100, mu_max = 0.0, mu_E_max = 0.0;
  int mu_index = -1, mu_E_index = -1, vanished = -1;
  bool no_horizontal = true;

  for (int i = 0; i < n; ++i) {
    Gleit_Ergebnis& e = r[static_cast<size_t>(i)];
    const double gRe = gamma_Re ? gamma_Re[i] : 1.0;
    const double gRh = gamma_Rh ? gamma_Rh[i] : 1.0;
    e.gamma_Re = gRe;
    e.gamma_Rh = gRh;
    e.N_k = K[i].N;
    e.N_d = D[i].N;
    e.Hx_d = D[i].Hx;
    e.Hy_d = D[i].Hy;
    e.Mx_k = K[i].Mx;
    e.My_k = K[i].My;
    // A negative design earth resistance means that none was given; 0 is a real value.
    const bool given = Round_Value(D[i].Erdwiderstand, 3) >= 0.0;
    double Mx = e.Mx_k, My = e.My_k;
    if (given || earth) {
      double Rx, Ry, dMx, dMy;
      Calc_Erdwiderstand_Rechteck(f, e.Hx_d, e.Hy_d, &Rx, &Ry, &dMx, &dMy);
      Mx += dMx;
      My += dMy;
      // Once set by the factor or by a given value, the flag stays true for the following
      // collectives, and after the loop it decides on the table columns.
      earth = true;
    } else {
      earth = false;
    }
    // Discards the loaded moments together with the share from the earth resistance, so the full
    // base counts as effective.
    if (c.f.Ohne_Momente) Mx = My = 0.0;

    double H_par = 0.0, H_perp = 0.0;
    if (form == 0) {
      double ex, ey;
      Calc_Exzentrizitaet(e.N_k, Mx, My, &ex, &ey);
      // The circle shifted by the eccentricity is intersected with itself; the 1e100 marker for a
      // missing normal force is passed on as a shift far beyond the circle.
      const double ecc = ex >= 1e99 ? 1e100 : std::sqrt(ex * ex + ey * ey);
      double area = 0.0, width = 0.0, chord = 0.0;
      Circle_Lens(c.a, c.a, ecc, &area, &width, &chord);
      e.A_eff = area;
      e.w_short = width;
      e.w_long = chord;
      const double theta = ex >= 1e99 ? 0.0 : std::atan2(ey, ex);
      // Turns the horizontal force into the axes of the eccentricity, since width and chord of the
      // lens are measured along and across it. With ex = 0 and ey > 0 the angle is 90 degrees and
      // H_par equals Hy_d.
      H_par = std::cos(theta) * e.Hx_d + std::sin(theta) * e.Hy_d;
      H_perp = std::cos(theta) * e.Hy_d - std::sin(theta) * e.Hx_d;
    } else if (strip) {
      double bp = 0.0, unused = 0.0;
      // Taken as a rectangle of b by 1 m, so the effective area equals the effective width b'.
      Effektive_Rechteckflaeche(e.N_k, 0.0, Mx, c.b, 1.0, &bp, &unused);
      e.A_eff = e.w_short = bp;
      e.w_long = 0.0;
    } else {
      const double rot = c.Drehwinkel;
      // Moments are turned into the axes of the base before the effective sides are formed. With a
      // rotation of 90 degrees, Mx = 10 and My = 0 become Mx_r = 0 and My_r = -10.
      const double Mx_r = std::cos(rot) * Mx + std::sin(rot) * My;
      const double My_r = std::cos(rot) * My - std::sin(rot) * Mx;
      e.A_eff = Effektive_Rechteckflaeche(e.N_k, Mx_r, My_r, c.a, c.b, &e.a_eff, &e.b_eff);
      e.w_long = std::max(e.a_eff, e.b_eff);
      e.w_short = std::min(e.a_eff, e.b_eff);
    }

    e.H_d = std::sqrt(e.Hx_d * e.Hx_d + e.Hy_d * e.Hy_d);
    e.eta_erf = F ? F[i].Werte[3] : 1.0;
    // The safety factor divides by the horizontal force, so a collective with less than 1e-5 is
    // marked as having no result and takes no part in the minimum and maximum.
    if (e.H_d * e.H_d < 1e-10) {
      for (double* v : {&e.alpha_eff, &e.e_pd, &e.e_pdE, &e.R_tk, &e.R_Ek, &e.R_td, &e.R_Ed, &e.R_t_ges,
                        &e.R_E_ges, &e.eta, &e.eta_E, &e.ratio, &e.mu})
        *v = kGleitKeinWert;
      Progress_Step(1);
      continue;
    }
    no_horizontal = false;
    // The slope helps or hurts depending on the direction of the load: a negative Hy_d makes a
    // positive Sohlneigung act favourably, otherwise its sign is turned. Other base shapes count
    // as level.
    e.alpha_eff = strip ? (e.Hy_d < 0.0 ? o->Sohlneigung : -o->Sohlneigung) : 0.0;

    // Cohesive resistance needs an effective area. If the width rounds to 0.00 there is none, so
    // ratio 0 and utilisation 999 are entered directly. Frictional soil goes on, as its resistance
    // depends on N and not on the area.
    if (!frictional && Round_Value(e.w_short, 2) <= 0.0) {
      e.ratio = e.ratio_E = 0.0;
      e.mu = e.mu_E = 999.0;
      ratio_min = ratio_E_min = 0.0;
      mu_max = mu_E_max = 999.0;
      vanished = i;
      mu_index = i;
      Set_Massgebendes_Kollektiv(i);
      Progress_Step(1);
      continue;
    }

    if (strip) {
      if (Round_Value(D[i].Erdwiderstand, 3) >= 0.0) {
        // A given value is already a design value and is used without factor, cap or partial
        // safety.
        e.e_pd = D[i].Erdwiderstand;
      } else {
        const double e_p = e.Hy_d == 0.0 ? 0.0 : c.E_ph;
        // The cap applies before the partial factor. A factor of 0.5, E_ph = 60, H = 50 and gRe =
        // 1.4 give 30 / 1.4 = 21.43.
        e.e_pd = std::min(f * e_p, e.H_d) / gRe;
      }
      if (e.alpha_eff > 0.0) {
        double E_E = 0.0, z = 0.0;
        // With a favourable slope the substitute joint lies deeper, and the soil down to that
        // depth resists as well. A slope of 5 degrees and b' = 2 m add tan(5) * 2 = 0.175 m.
        Calc_Fundament_Erdwiderstand(T, T + std::tan(e.alpha_eff * kGradGleiten) * e.w_short, &E_E, &z);
        // Multiplying by gRe restores the value before the partial factor, so that both shares are
        // capped together and divided once. With 21.43 * 1.4 = 30, E_E = 10 and a factor of 0.5
        // this gives 35 / 1.4 = 25.
        e.e_pdE = std::min(f * E_E + e.e_pd * gRe, e.H_d) / gRe;
      } else {
        e.e_pdE = e.e_pd;
      }
    } else {
      double e_p;
      if (form == 2) {
        // A force in x presses against the side b', one in y against a', so the width is weighted
        // by the load components. Hx = 30, Hy = 40, b' = 2 and a' = 3 give (60 + 120) / 50 = 3.6
        // m.
        e_p = (std::fabs(e.Hx_d) * e.b_eff + std::fabs(e.Hy_d) * e.a_eff) / e.H_d * c.E_ph;
      } else if (form == 0) {
        const double h = std::sqrt(H_par * H_par + H_perp * H_perp);
        e_p = h > 0.0 ? (std::fabs(H_par) * e.w_long + std::fabs(H_perp) * e.w_short) / h * c.E_ph : 0.0;
      } else {
        double ex, ey;
        Calc_Exzentrizitaet(e.N_d, D[i].Mx, D[i].My, &ex, &ey);
        const int m = c.f.Form;
        std::vector<double> xb(c.f.X_Werte, c.f.X_Werte + m), yb(c.f.Y_Werte, c.f.Y_Werte + m);
        double area = 0.0, wx = 0.0, wy = 0.0;
        // The outline shifted by the eccentricity is overlapped with the original to find the
        // effective widths. Without a normal force this is skipped, the area stays 0 and so do the
        // widths.
        if (ex < 1e99) {
          for (int j = 0; j < m; ++j) {
            xb[static_cast<size_t>(j)] += ex;
            yb[static_cast<size_t>(j)] += ey;
          }
          Polygon_Overlap_Grid(m, c.f.X_Werte, c.f.Y_Werte, m, xb.data(), yb.data(), &area, &wx, &wy);
        }
        if (area <= 0.0) wx = wy = 0.0;
        e_p = (std::fabs(e.Hx_d) * wy + std::fabs(e.Hy_d) * wx) / e.H_d * c.E_ph;
      }
      e.e_pd = e.e_pdE = std::min(f * e_p, e.H_d) / gRe;
    }

    const double ca = std::cos(e.alpha_eff * kGradGleiten), sa = std::sin(e.alpha_eff * kGradGleiten);
    if (frictional) {
      // Only the force normal to the base creates friction. For a slope of +5 degrees, N = 200 and
      // H = 50 it is 199.24 + 4.36 = 203.60; with -5 degrees it would be 194.88.
      e.R_tk = (ca * e.N_k + sa * e.H_d) * tan_delta;
      // The substitute joint takes the full friction angle of the soil instead of the base
      // friction angle.
      e.R_Ek = e.N_k * std::tan(phi * kGradGleiten);
    } else {
      e.R_tk = e.R_Ek = c_u * e.A_eff;
    }
    e.R_td = e.R_tk / gRh;
    e.R_Ed = e.R_Ek / gRh;
    e.R_t_ges = e.R_td + e.e_pd;
    e.R_E_ges = e.R_Ed + e.e_pdE;
    // Load along the inclined base. In the +5 degree example it falls from 50 to 49.81 - 17.43 =
    // 32.38; on a level base it equals H_d.
    e.h_d_stern = ca * e.H_d - sa * e.N_k;
    e.eta = e.R_t_ges / e.h_d_stern;
    e.eta_E = e.R_E_ges / e.H_d;
    e.ratio = e.eta / e.eta_erf;
    e.ratio_E = e.eta_E / e.eta_erf;
    // Utilisation is the reciprocal of the ratio, so 1.25 becomes 0.8. Ratios up to 0.001,
    // negative ones included, are shown as 999 to avoid a division by zero.
    e.mu = e.ratio > 0.001 ? 1.0 / e.ratio : 999.0;
    e.mu_E = e.ratio_E > 0.001 ? 1.0 / e.ratio_E : 999.0;
    ratio_min = std::min(ratio_min, e.ratio);
    ratio_E_min = std::min(ratio_E_min, e.ratio_E);
    if (e.mu > mu_max) {
      mu_max = e.mu;
      mu_index = i;
      // The decisive collective comes from the main check; the worst row of the substitute joint
      // is only marked in its own table.
      Set_Massgebendes_Kollektiv(i);
    }
    if (e.mu_E > mu_E_max) {
      mu_E_max = e.mu_E;
      mu_E_index = i;
    }
    Progress_Step(1);
  }

  const bool inclined = Gleit_Strip_Inclined(o);
  if (results)
    for (int i = 0; i < n; ++i) {
      const Gleit_Ergebnis& e = r[static_cast<size_t>(i)];
      // The caller gets one ratio per collective, for an inclined strip the worse of both joints.
      // Collectives without horizontal load return kGleitKeinWert, which must not be read as a
      // ratio.
      results[i] = inclined && e.ratio != kGleitKeinWert ? std::min(e.ratio, e.ratio_E) : e.ratio;
    }

  // Also the path for n = 0. The values set here feed the closing message, which is still written.
  if (no_horizontal) {
    Oli_Print_Text(file, "Es sind keine Horizontlasten vorhanden ╬b%s Der Nachweis entfällt.", kGleitPfeil);
    mu_max = 0.0;
    ratio_min = 999.0;
  } else {
    Gleit_Tabelle(file, n, r, o, frictional, earth, mu_index, false);
    // One collective without effective width blocks the verdict for the whole set. If several are
    // affected, the last one is named, counted from 1.
    if (vanished >= 0) {
      Oli_Print_Text(file, "╬bDie Erstzbreite im Lastkollektiv %d wird Null!", vanished + 1);
      Oli_Print_Text_Flagged(file, Vuk_Format("╬b%s Nachweis kann nicht geführt werden.", kGleitPfeil).c_str(), 0);
      Oli_Add_Message(c.Meldeliste, "%s",
                      g_gleiten.verschiebung ? "Nachweis gegen Verschiebung in der Sohlfläche konnte nicht geführt werden."
                                             : "Nachweis gegen Gleiten konnte nicht geführt werden.");
      mu_max = 999.0;
      ratio_min = 0.0;
    } else {
      Gleit_Urteil(file, ratio_min, mu_max, false);
      // Second check of the same rows in the horizontal joint, using the E members and its own
      // worst row.
      if (inclined) {
        Oli_Print_Heading(file, level + 1, "%s",
                          global ? "Gleitsicherheit in der horizontalen Ersatzscherfuge"
                                 : "Gleiten in der horizontalen Ersatzscherfuge");
        if (global) {
          Oli_Print_Table_Line(file, "Die Sicherheit gegen Gleiten ergibt sich zu %s╬\\vorh╬r = (s+e╬\\pr╬r)/h", kGleitEta);
          if (frictional)
            Oli_Print_Table_Line(file, "Sohlwiderstand bei konsolidiertem Boden  s = %s╬/.╬rtan(%s╬\\s╬r)",
                                 c.Symbol_N, kGleitDelta);
          else
            Oli_Print_Table_Line(file, "Sohlwiderstand bei unkonsolidiertem Boden  s = b'╬/.╬rc╬\\u╬r");
          Oli_Print_Table_Line(file, "Reduzierter stützender Erddruck  e╬\\pr╬r = f╬\\Red╬r╬/.╬r(e╬\\p╬r+e╬\\p,Ersatz╬r");
        } else {
          Oli_Print_Table_Line(file,
                               "Bemessungswert des mobilsierten Erdwiderstandes  e╬\\p,d╬r = "
                               "f╬\\Red╬r╬/.╬r(e╬\\p,k╬r+e╬\\p,k,Ersatz╬r)/└╬\\Ep╬r");
          if (frictional)
            Oli_Print_Table_Line(file, "Gleitwiderstand bei konsolidiertem Boden  R╬\\t,k╬r = %s╬\\,k╬r╬/.╬rtan(%s╬\\s╬r)",
                                 c.Symbol_N, kGleitDelta);
        }
        if (frictional) Oli_Print_Text(file, "Sohlreibungswinkel %s╬\\s╬r = %s = %.1f °", kGleitDelta, kGleitPhi, phi);
        Gleit_Tabelle(file, n, r, o, frictional, earth, mu_E_index, true);
        Gleit_Urteil(file, ratio_E_min, mu_E_max, true);
      } else {
        // Puts both values below the 0.001 limit of the closing messages, so no substitute joint
        // is reported.
        ratio_E_min = mu_E_max = -1.0;
      }
    }
  }

  // Only an inclined strip has a substitute joint: a vanished width would
  // report one for any base.
  if (global) {
    Oli_Add_Message(9,
                    g_gleiten.verschiebung ? "╬bVerschiebung in der Sohlfläche          %s╬\\min╬r╬b = %.2f"
                                           : "╬bGleiten          %s╬\\min╬r╬b = %.2f",
                    kGleitEta, ratio_min);
    // The upper limit drops the starting value of 1e100, which remains when no collective had a
    // horizontal load.
    if (inclined && ratio_E_min > 0.001 && ratio_E_min < 1e99)
      Oli_Add_Message(9, "╬bGleiten in der Ersatzscherfuge         %s╬\\min╬r╬b = %.2f", kGleitEta, ratio_E_min);
  } else {
    Oli_Add_Message(9,
                    g_gleiten.verschiebung ? "╬bVerschiebung in der Sohlfläche          ã╬\\max╬r╬b = %.2f"
                                           : "╬bGleiten          ã╬\\max╬r╬b = %.2f",
                    mu_max);
    if (inclined && mu_E_max > 0.001) Oli_Add_Message(9, "╬bGleiten in der Ersatzscherfuge         ã╬\\max╬r╬b = %.2f", mu_E_max);
  }
  return 0;
}

int Nachweis_Gleitsicherheit(FILE* file, int level, Fundament* fundament, int n, const Fundament_Last* D,
                             const Fundament_Last* K, const Fundament_Beiwerte* F, const double* gamma_Re,
                             const double* gamma_Rh, const Gleit_Optionen* options, int message_list,
                             double* results) {
  // Must come first, since the functions below read the foundation through Get_Fundament_Aktuell.
  Ensure_Fundament_Aktuell(fundament, options->LK_Nummer, message_list);
  // Set before printing, because formulas, table and verdict choose their wording and columns by
  // it.
  g_gleiten.verschiebung = false;
  Oli_Print_Heading(file, level, "Nachweis der Gleitsicherheit");
  Print_Gleit_Formeln(file, level, options);
  Calc_Gleitsicherheit(file, level, n, D, K, F, gamma_Re, gamma_Rh, options, results);
  return 0;
}

// Runs the sliding calculation in displacement mode, with options built from the shorter
// Verschiebung_Optionen.
int Nachweis_Verschiebung_Sohlflaeche(FILE* file, int level, Fundament* fundament, int n, const Fundament_Last* D,
                                      const Fundament_Last* K, const Fundament_Beiwerte* F, const double* gamma_Rh,
                                      const Verschiebung_Optionen* v, int message_list, double* results) {
  Ensure_Fundament_Aktuell(fundament, v->LK_Nummer, message_list);
  // Partial factor of 1 for the earth resistance in each collective. The vector has to live until
  // the calculation returns, as only its data pointer is passed.
  const std::vector<double> ones(static_cast<size_t>(std::max(n, 0)), 1.0);
  g_gleiten.verschiebung = true;
  Gleit_Optionen o;
  // Supplies the options that Verschiebung_Optionen does not have; the assignments below must
  // follow it or they would be overwritten.
  Init_Gleit_Optionen(&o);
  o.Reserve = v->Reserve;
  o.Sohlneigung = v->Sohlneigung;
  o.Sohlreibung_Art = v->Sohlreibung_Art;
  o.Sohlreibungswinkel = v->Sohlreibungswinkel;
  o.LK_Nummer = v->LK_Nummer;
  o.Zusatztext = v->Zusatztext;
  o.Ohne_Markierung = v->Ohne_Markierung;
  // Makes the terms calculated from E_ph zero, both in the resistance and in the moments at the
  // base.
  o.Erdwiderstand_Faktor = 0.0;
  Oli_Print_Heading(file, level, "Nachweis gegen Verschiebung in der Sohlfläche");
  Oli_Print_Table_Line(file,
                       "Der Nachweis gilt als erfüllt, wenn beim Nachweis der Gleitsicherheit %s der Erdwiderstand "
                       "unberücksichtigt bleibt.",
                       v->Mit_Gleitformeln ? "" : "(s.o.)");
  Oli_Advance_Lines(file, 0.3);
  // Without its own formulas the text above refers back to those of the sliding check, so that
  // check should then stand earlier in the output.
  if (v->Mit_Gleitformeln) Print_Gleit_Formeln(file, level, &o);
  const int result = Calc_Gleitsicherheit(file, level, n, D, K, F, ones.data(), gamma_Rh, &o, results);
  // The flag outlives this call, so it is put back to sliding for later callers of the formula and
  // calculation functions.
  g_gleiten.verschiebung = false;
  return result;
}
