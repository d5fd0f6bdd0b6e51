/*
 * Computes the resistance-settlement lines of a pile and keeps them in one process-wide store that
 * the look-ups read. Calc_Axialer_Widerstand fills a Bericht and hands it to Axial_Durchgang,
 * which builds the base, shaft, tension and torsion lines as vectors, merges base and shaft into
 * the compression line and copies the results into g_store. With an output file the pass runs
 * twice, first to fill the store without writing, then to write the report. The look-ups take no
 * pile, so they answer for the last computation and need one to have run before them.
 */
#include "pfahl1/pfh_wsl.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "geotech/bodenops.h"
#include "itools/ioliwrt.h"
#include "itools/olinotat.h"
#include "itools/ombu.h"
#include "itools/rounding.h"
#include "material/polysect.h"
#include "pfahl1/pfh_hinweis_hooks.h"
#include "pfahl1/pfh_mantel.h"
#include "pfahl1/pfh_oli_internal.h"
#include "pfahl1/pfh_schichtwerte.h"
#include "pfahl1/pfh_setzung.h"
#include "pfahl1/pfh_tabellen.h"
#include "pfahl1/pfh_wsl_internal.h"
#include "pfahl1/pfhdurch.h"
#include "pfahl1/pfhquer.h"
#include "platform/vukfmt.h"
#include "platform/vukstate.h"

namespace {

using pfh_wsl_internal::Bericht;
using pfh_wsl_internal::Linie;
using pfh_wsl_internal::Linien;
using pfh_wsl_internal::Spitzen_Punkte;

// π/4, which turns a squared diameter into the area of the circle.
constexpr double kQuarterPi = 0.785398163397448279;

void Free_Linie(PfhWiderstandsLinie* line) {
  Tool_Free(&line->s);
  Tool_Free(&line->r);
  line->count = 0;
}

// Owns the arrays of the lines. A new computation reuses and resizes them; only Reset releases
// them.
struct Store {
  PfhAxialWiderstand lines;
  void Reset() {
    Free_Linie(&lines.base);
    Free_Linie(&lines.shaft);
    Free_Linie(&lines.compression);
    Free_Linie(&lines.tension);
    Free_Linie(&lines.torsion);
    Tool_Free(&lines.z_np);
    Tool_Free(&lines.e_n);
    lines.companions = 0;
  }
};

Store g_store;
// The constant exists so that its initialiser registers the reset at program start; g_store has to
// be defined above it.
const int kPfhWslRegistered = Register_State_Reset([] { g_store.Reset(); });

// Copies the points into the line's arrays, grown to hold them.
void Store_Linie(PfhWiderstandsLinie* target, const Linie& line) {
  // An empty line leaves the old arrays and their values in place and only sets count to 0, so
  // readers must go by count, not by the pointers.
  const int n = line.Count();
  if (n > 0) {
    target->s = static_cast<double*>(Tool_Realloc(target->s, n * static_cast<long>(sizeof(double)), 0));
    target->r = static_cast<double*>(Tool_Realloc(target->r, n * static_cast<long>(sizeof(double)), 0));
    std::copy(line.s.begin(), line.s.end(), target->s);
    std::copy(line.r.begin(), line.r.end(), target->r);
  }
  target->count = n;
}

// An empty vector leaves the old array untouched; companions, set from the same vectors, tells how
// many entries are valid.
void Store_Werte(double** target, const std::vector<double>& values) {
  if (values.empty()) return;
  *target = static_cast<double*>(Tool_Realloc(*target, static_cast<long>(values.size() * sizeof(double)), 0));
  std::copy(values.begin(), values.end(), *target);
}

// The caller chooses which column is the abscissa, so one helper reads a line forwards (s to r) or
// backwards (r to s). The line itself only supplies the count.
double Interpoliere(const PfhWiderstandsLinie& line, const double* xs, const double* ys, double x) {
  if (line.count <= 0 || !xs || !ys) return 0.0;
  return Interpolate_Sorted_Table(line.count, xs, ys, x);
}

double Letzter_Wert(const PfhWiderstandsLinie& line) {
  return line.count > 0 && line.r ? line.r[line.count - 1] : 0.0;
}

double Linien_Interpolation(const Linie& line, double s) {
  if (line.s.empty()) return 0.0;
  return Interpolate_Sorted_Table(line.Count(), line.s.data(), line.r.data(), s);
}

// The limit settlement s_sg of the shaft from its two resistances: while the
// resistance still grows after mobilisation began, 0.5·R1[MN] cm (at most
// 1 cm), else 0.5·R2[MN] + 0.5 cm (at most 3 cm).
double Grenzsetzung(double r1, double r2) {
  // Input in kN, result in m: 0.5·R1[MN] cm is 5e-6·r1. With r1 = 800 and r2 = 1000 this gives
  // 0.004 m; the cap of 0.01 m is reached at r1 = 2000.
  if (Round_Value(std::fabs(r1 - r2), 2) != 0.0) return std::min(5e-6 * r1, 0.01);
  // Reached when both resistances agree to 2 decimals. With r2 = 1000 the result is (0.5 + 0.5) cm
  // = 0.01 m; the cap of 0.03 m is reached at 5000 kN.
  return std::min((0.0005 * r2 + 0.5) * 0.01, 0.03);
}

// Base points of layer i for diameter D with area A_b: settlements,
// pressures as shown, factors, ratios and resistances.
Spitzen_Punkte Spitzenpunkte(const PfahlDaten* pile, const BodenProfil* soil, double D, int layer,
                             double area, bool with_eta) {
  Spitzen_Punkte p;
  double *s = nullptr, *q = nullptr, *eta = nullptr;
  // The arrays come back through the pointers and are freed below once copied. Without with_eta no
  // factors are requested and each point gets the factor 1.
  p.n = Get_Spitzenwiderstand_Punkte(pile, soil, D, layer, &s, &q, with_eta ? &eta : nullptr);
  for (int k = 0; k < p.n; ++k) {
    const double e = with_eta ? eta[k] : 1.0;
    p.s.push_back(s[k]);
    p.eta.push_back(e);
    p.r.push_back(area * q[k]);
    p.s_rel.push_back(D != 0.0 ? s[k] / D : 0.0);
    // The resistance above keeps the factor, the displayed pressure has it divided out: q = 900
    // with η = 0.9 is shown as 1000. A factor that rounds to 0 leaves q as it is, which avoids the
    // division.
    p.q.push_back(Round_Value(e, 2) > 0.0 ? q[k] / e : q[k]);
  }
  Tool_Free(&s);
  Tool_Free(&q);
  Tool_Free(&eta);
  return p;
}

// Merges the base and the shaft line (both ascending in s) into the
// compression line.
Linie Zusammenfuehren(const Linie& base, const Linie& shaft) {
  // Walks both lines in step and takes the smaller settlement next, adding the other line's
  // interpolated value there. Base points at 0, 0.02 and 0.1 m with shaft points at 0, 0.01 and
  // 0.1 m give four points, at 0, 0.01, 0.02 and 0.1 m. An empty line contributes 0, so the other
  // passes through unchanged.
  Linie c;
  const int u = base.Count(), m = shaft.Count();
  int i = 0, j = 0;
  auto add = [&](double s, double r) {
    c.s.push_back(s);
    c.r.push_back(r);
  };
  while (i < u && j < m) {
    const double d = Round_Value(base.s[i] - shaft.s[j], 6);
    // Settlements that agree to 6 decimals become one point; otherwise the result would hold two
    // points at practically the same s.
    if (Round_Value(std::fabs(base.s[i] - shaft.s[j]), 6) == 0.0) {
      add(base.s[i], base.r[i] + shaft.r[j]);
      ++i, ++j;
    } else if (d < 0.0) {
      add(base.s[i], base.r[i] + Linien_Interpolation(shaft, base.s[i]));
      ++i;
    } else {
      add(shaft.s[j], shaft.r[j] + Linien_Interpolation(base, shaft.s[j]));
      ++j;
    }
  }
  // Past its end the shorter line counts with its last resistance, so the sum does not drop there.
  const double shaft_last = m > 0 ? shaft.r[m - 1] : 0.0;
  const double base_last = u > 0 ? base.r[u - 1] : 0.0;
  for (; i < u; ++i) add(base.s[i], base.r[i] + shaft_last);
  for (; j < m; ++j) add(shaft.s[j], shaft.r[j] + base_last);
  return c;
}

// Empties the installed program hints for its lifetime (when asked to) and
// puts them back.
class Hinweise_Aus {
 public:
  // The copy is taken before the hooks are emptied, so the destructor can restore them on leaving
  // the scope.
  explicit Hinweise_Aus(bool quiet) : quiet_(quiet), saved_(*Pfh_Axial_Hinweis_Hooks()) {
    if (quiet_) *Pfh_Axial_Hinweis_Hooks() = Pfh_Axial_Hinweise();
  }
  ~Hinweise_Aus() {
    if (quiet_) *Pfh_Axial_Hinweis_Hooks() = saved_;
  }
  // A copy would put the hooks back a second time, possibly over ones installed since.
  Hinweise_Aus(const Hinweise_Aus&) = delete;
  Hinweise_Aus& operator=(const Hinweise_Aus&) = delete;

 private:
  bool quiet_;
  Pfh_Axial_Hinweise saved_;
};

// One computation of all lines; with a file also the report.
int Axial_Durchgang(const Bericht& b) {
  FILE* file = b.file;
  const PfahlDaten* pile = b.pile;
  const BodenProfil* soil = b.soil;
  const PfhParam* param = b.param;
  const int konzept = b.konzept;
  // Points at the live table, so hooks emptied by Hinweise_Aus are seen as null here; each is
  // tested before its call.
  Pfh_Axial_Hinweise* hints = Pfh_Axial_Hinweis_Hooks();

  // 1, 2: notation, head of the report.
  Oli_Clear_Notation();
  pfh_wsl_internal::Bericht_Kopf(b);

  // 3: the section once (sets the diameter symbols); preconditions.
  if (pile->steel_profile == 1)
    Get_Pfahl_Stahlflaeche(&pile->steel_section);
  else
    Get_Pfahl_Schaftdurchmesser(nullptr, konzept, pile);
  Get_Pfahl_Durchmesser(nullptr, konzept, pile);
  if (file) {
    if (hints->voraussetzung_rammpfahl) hints->voraussetzung_rammpfahl(file, param, soil, pile);
    if (hints->voraussetzung_einbindung) hints->voraussetzung_einbindung(file, param, soil, pile);
    if (hints->voraussetzung_stahlpfahl) hints->voraussetzung_stahlpfahl(file, param, soil, pile);
  }

  // 4: the foot layer.
  const int foot_layer = Get_Fussschicht_Index(soil, pile);

  // 5: the base line.
  Linien lines;
  // A Mikropfahl gets no base line: lines.base stays empty and the compression line later equals
  // the shaft line.
  if (pile->pile_kind == kMikropfahl) {
    pfh_wsl_internal::Bericht_Spitze_Mikropfahl(b);
  } else {
    pfh_wsl_internal::Bericht_Spitze_Kopf(b);
    const double D = Get_Pfahl_Durchmesser(file, konzept, pile);
    double area;
    if (pile->steel_profile == 1) {
      area = Get_Pfahl_Ab(file, &pile->steel_section);
    } else {
      area = D * D * kQuarterPi;
      Oli_Print_Text(file, "A╬\\b╬r = %.3f m╬/2╬r", area);
    }
    Oli_Add_Notation("A╬\\b╬r", "Pfahlfußfläche");
    Spitzen_Punkte points = Spitzenpunkte(pile, soil, D, foot_layer, area, true);
    if (pile->steel_profile == 1 && !pile->model_factors && file) {
      // The factors count as equal when they agree to 2 decimals with the first one; then the
      // single output for 0.1 is enough.
      bool equal = true;
      for (int k = 1; k < points.n; ++k)
        equal = equal && Round_Value(points.eta[k] - points.eta[0], 2) == 0.0;
      if (!equal) Get_Eta_B(file, &pile->steel_section, b.edition, 0.035);
      Get_Eta_B(file, &pile->steel_section, b.edition, 0.1);
      Oli_Advance_Lines(file, 0.3);
    }
    if (file && hints->voraussetzung_fussschicht) hints->voraussetzung_fussschicht(file, foot_layer, param, soil, pile);
    // The reduction for the enlarged base applies to table values of a bored
    // pile outside rock only (see the base-resistance points).
    const bool reduced = pile->resistance_mode == 0 && pile->pile_kind == kBohrpfahl && pile->enlarged_base &&
                         points.n > 0 && foot_layer >= 0 && soil->Schichten[foot_layer].Bodentyp != kFelsig;
    pfh_wsl_internal::Bericht_Spitze_Tabelle(b, foot_layer, points, reduced);
    lines.base.s = points.s;
    lines.base.r = points.r;

    // 5.5: punching through into a weaker layer below.
    const double r_b = points.n > 0 ? points.r.back() : 0.0;
    // The check fetches the diameter with konzept 1, so the symbols have to be set again for this
    // report's konzept afterwards.
    const int punching = Check_Durchstanzgefahr(file, soil, pile);
    Get_Pfahl_Durchmesser(nullptr, konzept, pile);  // the report's symbols again
    if (punching && Round_Value(r_b, 2) >= 0.0 && foot_layer >= 0 && foot_layer + 1 < soil->Anzahl) {
      pfh_wsl_internal::Durchstanz d;
      d.phi = soil->Schichten[foot_layer].Reibungswinkel;
      const double z_u = Get_Schicht_Unterkante(soil, foot_layer);
      // The load spreads at the friction angle from the pile foot down to the layer boundary. With
      // D = 1 m, 1 m of soil below the foot and 30° the substitute diameter is about 2.15 m and
      // its area about 3.65 m².
      const double d_st = D + 2.0 * (z_u - pile->foot[2]) * std::tan(d.phi * std::numbers::pi / 180.0);
      d.a_st = d_st * d_st * kQuarterPi;
      // The substitute base is evaluated on a copy without the enlarged base, so the caller's
      // record stays unchanged. The points are held in vectors of their own and outlive the copy.
      PfahlDaten copy;
      Init_Pfahl(0, &copy);
      Copy_Pfahl(&copy, pile);
      copy.enlarged_base = 0;
      Spitzen_Punkte p = Spitzenpunkte(&copy, soil, d_st, foot_layer + 1, d.a_st, false);
      Free_Pfahl_Data(&copy);
      for (int k = 0; k < p.n; ++k) {
        // Scales the settlements from the substitute diameter back to D: with d_st = 2D a point at
        // 0.2 m moves to 0.1 m. s_rel needs no change, since s/d_st before equals s/D after.
        // Pressure and resistance take the same factor 0.75 to stay consistent.
        p.s[static_cast<size_t>(k)] *= d_st != 0.0 ? D / d_st : 0.0;
        p.q[static_cast<size_t>(k)] *= 0.75;
        p.r[static_cast<size_t>(k)] *= 0.75;
      }
      d.points = p;
      d.r_p = p.n > 0 ? p.r.back() : 0.0;
      d.r_b = r_b;
      // The lower resistance governs, and the whole line is replaced, not just its last point. If
      // the layer below yields no points, r_p is 0 and a positive r_b gives way to an empty base
      // line.
      if (d.r_p < r_b) {
        lines.base.s = p.s;
        lines.base.r = p.r;
      }
      pfh_wsl_internal::Bericht_Durchstanzen(b, foot_layer, d);
    }
  }

  // 6: the shaft line.
  bool soil_settles = false, soil_unknown = false;
  double p = 0.0, z_limit = 0.0, s_soil = 0.0;
  // Three outcomes follow: no limit depth or a negative settlement makes the soil unknown, a
  // settlement above 0 (to 6 decimals) leads to the sampled shaft line, and a zero settlement
  // keeps the plain one.
  if (pile->negative_skin_friction) {
    p = Pfh_Auflast(soil);
    z_limit = pile->limit_depth_auto ? Calc_Grenztiefe(soil, p) : pile->limit_depth;
    if (z_limit == kPfhKeinErgebnis) {
      soil_unknown = true;
    } else {
      s_soil = Calc_Setzung_Boden(soil, p, z_limit, soil->z0);
      if (s_soil < 0.0) soil_unknown = true;
      soil_settles = !soil_unknown && Round_Value(s_soil, 6) > 0.0;
    }
  }
  pfh_wsl_internal::Bericht_Mantel_Kopf(b, soil_settles);
  double r1 = 0.0, r2 = 0.0;
  // Zero settlements for head and soil give the two resistances of the plain shaft line, r1 at the
  // limit settlement and r2 at s_g.
  Calc_Mantelreibung(file, konzept, pile, soil, 0.0, 0.0, kMantelPositivAusgabe, &r1, &r2, nullptr, nullptr);
  const double s_g = 0.1 * Get_Pfahl_Durchmesser(nullptr, konzept, pile);
  const double s_sg = Grenzsetzung(r1, r2);
  pfh_wsl_internal::Bericht_Grenzsetzung(b, r1, r2, s_sg);
  lines.shaft.s = {0.0, s_sg, s_g};
  lines.shaft.r = {0.0, r1, r2};
  // The reduction applies in resistance mode 0 only. The tension line is formed from the plain
  // shaft values here and is not changed by the sampling in step 7.
  const double reduction = pile->resistance_mode == 0 ? pile->tension_reduction : 1.0;
  lines.tension.s = {0.0, 1.3 * s_sg, s_g};
  lines.tension.r = {0.0, r1 * reduction, r2 * reduction};

  // 7: the shaft line under a settling soil.
  std::vector<double> z_np, e_n;
  if (soil_unknown) {
    // Negative skin friction is asked for but cannot be formed: the line
    // would miss a load on the unsafe side, so none is given.
    if (z_limit == kPfhKeinErgebnis) {
      pfh_internal::Report_Rechenfehler(file, "Die Grenztiefe der Bodensetzung kann nicht ermittelt werden.");
    } else {
      const int bad = Find_Setzung_Fehlerschicht(soil, p, z_limit, soil->z0);
      const pfh_internal::Schicht_Namen names = pfh_internal::Get_Schicht_Namen(soil);
      const std::string text = Vuk_Format(
          "Eingabefehler: Schicht '%s' ohne brauchbaren Zusammendrückungsmodul (E╬\\m╬r < 2.5 kN/m²)",
          bad >= 0 ? names.names[static_cast<size_t>(bad)].c_str() : "?");
      pfh_internal::Report_Rechenfehler(file, text.c_str());
    }
  } else if (soil_settles) {
    pfh_wsl_internal::Bericht_Bodensetzung(b, p, z_limit);
    // Aims at a point about every 0.5 mm but takes at least 101. For s_g = 0.04 m steps is 80, so
    // 101 points lie 0.4 mm apart.
    const double steps = 2000.0 * s_g;
    const int n = steps >= 100.0 ? static_cast<int>(std::trunc(steps + 1.0)) : 101;
    const double delta = s_g / (n - 1);
    Linie sampled;
    for (int i = 0; i < n; ++i) {
      // The first sample sits at 1e-6 m instead of 0 and its resistance is set to 0 below, while
      // its neutral point and force are kept as computed.
      const double s_head = i == 0 ? 1e-6 : i * delta;
      double a = 0.0, c = 0.0, force = 0.0, neutral = 0.0;
      // Only while the head has settled less than the soil does the soil drag on the shaft; from
      // equality on, the call is the one for resting soil.
      if (Round_Value(s_head - s_soil, 6) < 0.0)
        Calc_Mantelreibung(nullptr, konzept, pile, soil, s_head, s_soil, kMantelPositivAusgabe, &a, &c, &force,
                           &neutral);
      else
        Calc_Mantelreibung(nullptr, konzept, pile, soil, 0.0, 0.0, kMantelPositivAusgabe, &a, &c, &force, &neutral);
      // Each sample has its own three-point line, of which only the value at s_head is used. With
      // a = c = 600 kN the limit is 8 mm, so a sample at 20 mm reads the full 600 kN.
      const double limit = Grenzsetzung(a, c);
      Linie three;
      three.s = {0.0, limit, s_g};
      three.r = {0.0, a, c};
      sampled.s.push_back(s_head);
      sampled.r.push_back(i == 0 ? 0.0 : Linien_Interpolation(three, s_head));
      z_np.push_back(neutral);
      e_n.push_back(force);
    }
    // Replaces the three points; z_np and e_n were filled in the same loop and share the index of
    // the shaft points.
    lines.shaft = sampled;
    pfh_wsl_internal::Bericht_Mantel_Abgetastet(b, s_g, lines.shaft, z_np, e_n);
  }

  // 8: the torsion line about the shaft radius. The skin friction on each
  // face of a square shaft acts at half its edge from the axis, so the edge
  // length itself gives the radius there. (A steel profile carries no
  // torsion: its record never has the option.)
  const double radius = 0.5 * pile->shaft_diameter;
  // A zero radius leaves the torsion line empty and keeps the division below defined.
  if (Round_Value(radius, 6) > 0.0) {
    for (int k = 0; k < lines.shaft.Count(); ++k) {
      // Settlement over radius is the rotation in radians, shown in degrees: 0.01 m at a radius of
      // 0.5 m gives about 1.15°, and 800 kN there give 400 kNm.
      lines.torsion.s.push_back(lines.shaft.s[k] * 180.0 / (std::numbers::pi * radius));
      lines.torsion.r.push_back(lines.shaft.r[k] * radius);
    }
  }

  // 9, 10: the compression line and whether it can be used.
  lines.compression = Zusammenfuehren(lines.base, lines.shaft);
  // Starts far below zero so that a line with only negative resistances still yields its true
  // maximum.
  double largest = -1e100;
  for (double r : lines.compression.r) largest = std::max(largest, r);
  int result = 0;
  // Only the compression line is dropped; the other lines are stored even when the result is 1.
  if (soil_unknown || lines.compression.r.empty() || Round_Value(largest, 3) <= 0.0) {
    lines.compression.s.clear();
    lines.compression.r.clear();
    result = 1;
  }

  PfhAxialWiderstand& store = g_store.lines;
  Store_Linie(&store.base, lines.base);
  Store_Linie(&store.shaft, lines.shaft);
  Store_Linie(&store.compression, lines.compression);
  Store_Linie(&store.tension, lines.tension);
  Store_Linie(&store.torsion, lines.torsion);
  Store_Werte(&store.z_np, z_np);
  Store_Werte(&store.e_n, e_n);
  // Becomes 0 without sampling, which invalidates the values left from an earlier computation.
  store.companions = static_cast<int>(z_np.size());

  // 11: the report of the line.
  pfh_wsl_internal::Bericht_Linie(b, lines);
  return result;
}

}  // namespace

// The returned address stays the same, but the next computation may move the arrays behind it, so
// s and r should be fetched again afterwards.
const PfhAxialWiderstand* Pfh_Axial_Widerstand() {
  (void)kPfhWslRegistered;
  return &g_store.lines;
}

int Calc_Axialer_Widerstand(FILE* file, int level, const PfhParam* param, const PfahlDaten* pile,
                            const BodenProfil* soil) {
  // Without all three records the counts are cleared, so the look-ups do not return values of an
  // earlier pile.
  if (!param || !pile || !soil) {
    g_store.lines.base.count = g_store.lines.shaft.count = g_store.lines.compression.count = 0;
    g_store.lines.tension.count = g_store.lines.torsion.count = g_store.lines.companions = 0;
    return 1;
  }
  Bericht b;
  b.level = level;
  b.param = param;
  b.pile = pile;
  b.soil = soil;
  b.konzept = param->din1054_edition;
  b.edition = pile->resistance_options[1];
  b.tension = Has_Zugbelastung() != 0;
  // The report of the negative skin friction reads the compression line of
  // the store, so the lines are computed completely before they are
  // reported. The program hints come with the reporting pass only, so that
  // none shows twice.
  int result;
  {
    // Silences the first pass only when a reporting pass follows; without a file this is the only
    // pass and its hints must appear.
    Hinweise_Aus quiet(file != nullptr);
    result = Axial_Durchgang(b);
  }
  if (file) {
    b.file = file;
    result = Axial_Durchgang(b);
  }
  return result;
}

double Get_Setzung_Axiallast(double N) {
  const PfhAxialWiderstand& a = g_store.lines;
  // Reads the line backwards, with resistance as abscissa. The sign is judged after rounding to 3
  // decimals, so N = -0.0004 still counts as compression.
  if (Round_Value(N, 3) >= 0.0) return Interpoliere(a.compression, a.compression.r, a.compression.s, N);
  return Interpoliere(a.tension, a.tension.r, a.tension.s, N);
}

double Get_Max_Mantelwiderstand(int tension) {
  return Letzter_Wert(tension ? g_store.lines.tension : g_store.lines.shaft);
}

double Get_Mantelreibung_Axiallast(double N) {
  const PfhAxialWiderstand& a = g_store.lines;
  // Goes through the settlement: first the head settlement under N from the compression line, then
  // the shaft resistance at that settlement.
  if (Round_Value(N, 3) >= 0.0) return Interpoliere(a.shaft, a.shaft.s, a.shaft.r, Get_Setzung_Axiallast(N));
  if (a.tension.count <= 0 || !a.tension.r) return 0.0;
  // Capped at the tension resistance: with 400 kN available, N = -500 gives -400 and N = -300
  // gives -300.
  return -std::min(std::fabs(N), Letzter_Wert(a.tension));
}

int Check_Durchstanzgefahr(FILE* file, const BodenProfil* soil, const PfahlDaten* pile) {
  if (!soil || !pile || !soil->Schichten) return 0;
  const int foot = Get_Fussschicht_Index(soil, pile);
  if (foot < 0 || foot >= soil->Anzahl - 1) return 0;
  const double t = Get_Schicht_Unterkante(soil, foot) - pile->foot[2];
  const double n = pile->pile_kind == kBohrpfahl ? 3.0 : 5.0;
  const double D = Get_Pfahl_Durchmesser(nullptr, 1, pile);
  // Both distances must be met to skip the check. A bored pile with D = 0.6 m needs 1.8 m, so 1.6
  // m of soil below the foot is still checked although it exceeds 1.5 m.
  if (Round_Value(t - 1.5, 2) >= 0.0 && Round_Value(t - n * D, 2) >= 0.0) return 0;
  const BodenSchicht& below = soil->Schichten[foot + 1];
  bool weak = false;
  if (below.Bodentyp == kNichtBindig && Round_Value(below.Qc - Get_Min_qc_Fussschicht(), 2) < 0.0) {
    weak = true;
  } else if (below.Bodentyp == kBindig && Round_Value(below.Cu - Get_Min_cu_Fussschicht(), 4) < 0.0) {
    weak = true;
  } else {
    // Also reached by layers that meet their minimum value. Diameter 1 and area 1 make r equal to
    // the pressure, so both layers are compared independently of the pile's size.
    const Spitzen_Punkte a = Spitzenpunkte(pile, soil, 1.0, foot, 1.0, false);
    const Spitzen_Punkte c = Spitzenpunkte(pile, soil, 1.0, foot + 1, 1.0, false);
    const double r1 = a.n > 0 ? a.r.back() : 0.0;
    const double r2 = c.n > 0 ? c.r.back() : 0.0;
    // Compares the last points: 1000 against 960 is a drop of 4 % and counts as weak, 980 with 2 %
    // does not. The test r1 > 0 comes first to avoid dividing by zero.
    weak = r1 > 0.0 && (r1 - r2) / r1 > 0.03;
  }
  if (weak && Pfh_Axial_Hinweis_Hooks()->durchstanzen) Pfh_Axial_Hinweis_Hooks()->durchstanzen(file, soil, pile);
  return weak ? 1 : 0;
}

namespace pfh_wsl_internal {

double Linienwert(const Linie& line, double s) {
  const int n = line.Count();
  if (n == 0) return 0.0;
  // The ends are handled before interpolating, so the table look-up only sees values strictly
  // inside the line. A line ending at 0.02 m with 500 kN returns 500 at 0.05 m.
  if (s >= line.s[static_cast<size_t>(n - 1)]) return line.r[static_cast<size_t>(n - 1)];
  if (s <= line.s[0]) return line.r[0];
  return Linien_Interpolation(line, s);
}

}  // namespace pfh_wsl_internal
