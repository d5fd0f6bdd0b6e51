/*
 * Computes the pressure under a foundation base that can take compression but no tension. The base
 * outline becomes a cross-section of a compression-only material, and the section solver finds the
 * strain plane that balances N, Mx and My; the pressure at a point then follows from that plane.
 * Print_Sohldruck first takes the mobilised earth resistance off the loads, then evaluates
 * corners, centroid and an optional column point per collective and prints them as a table.
 * Sections built on the way are freed by the function that asked for them.
 */
#include "geotech/sohldruck.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "itools/geo2d.h"
#include "itools/ioliwrt.h"
#include "itools/message.h"
#include "itools/ombu.h"
#include "itools/oliheads.h"
#include "itools/olitab.h"
#include "material/polysect.h"
#include "platform/olilayout.h"
#include "tarvextr/section/xsolmek.h"
#include "tarvextr/section/xsolmek_integral.h"
#include "tarvextr/section/xsolmek_iter.h"
#include "tarvextr/section/xsolmek_zustand.h"

namespace {

// Stiffness used to turn the solved strains into pressures. It has to stay a thousandth of the
// strength 1e12 given to the section in Solve_Sohlspannung_Ebene, the same ratio as between E_s
// and the strength in Calc_REZ_Querschnitt_Schnittgroessen.
constexpr double kSohlE = 1e9;
constexpr const char* kSohlSigma = "╠";

// The base as a section of the model, counter-clockwise, of the
// compression-only law with the given strengths. The model's axes are the
// foundation's: its moment about its second axis is My, so the base is not
// mirrored (mirrored, the resultant would lie at x = -My/N).
Querschnitt* Sohl_Querschnitt(int n, const double* x, const double* y, double strength) {
  // Works on copies, because the orientation may reorder the corners while callers expect
  // pressures in their own corner order.
  std::vector<double> xs(x, x + n), ys(y, y + n);
  Orient_Polygon_Ccw(n, xs.data(), ys.data());
  const double werte[10] = {strength, strength, -1000, 0, -1000, 0, 1.0, 0, 0, 0};
  Spannungsdehnungslinie* law = New_Spannungsdehnungslinie(1, 1, "", werte);
  if (!law) return nullptr;
  Querschnitt* q =
      Build_Polygonquerschnitt_Bewehrt(1, n, xs.data(), ys.data(), 0, nullptr, nullptr, nullptr, law, nullptr);
  // The law is freed whether or not the section was built. The section itself goes to the caller,
  // who must release it with Delete_Querschnitt.
  Delete_Spannungsdehnungslinie(law);
  return q;
}

// Compression is negative in the section model. A stress of -50 becomes a pressure of 50, a
// tension of 20 is cut to 0, which is the gap under the base.
double Sohl_Druck(double c, double a, double b, double E, double x, double y) {
  return std::fabs(std::min(E * (c + a * x + b * y), 0.0));
}

}  // namespace

// Returns 0 with the plane, or 1 for fewer than three corners, a section that could not be built
// or a solver without result. The outputs are left unset on 1, so callers must test the result
// before using them.
int Solve_Sohlspannung_Ebene(int n, const double* x, const double* y, double N, double Mx, double My, double* c,
                             double* a, double* b, double* E) {
  if (n < 3) return 1;
  Querschnitt* q = Sohl_Querschnitt(n, x, y, 1e12);
  if (!q) return 1;
  // N presses on the base and is positive here but negative in the section, and Mx changes sign as
  // well; My keeps its sign. Calc_REZ_Querschnitt_Schnittgroessen undoes exactly this mapping.
  const Schnittgroessen kraefte{-N, -Mx, My, 0.0};
  const Iterationsparameter par{1e-6, 100};
  Gleichgewichtsergebnis result{};
  const int found = Calc_Dehnungszustand_Iterativ(q, &kraefte, 1.0, &par, &result, 0);
  // Freed before the result is tested, so that the failure path does not leak; the plane is held
  // in result.
  Delete_Querschnitt(q);
  if (!found) return 1;
  // The solver gives the size and direction of the curvature. Split into x and y parts, the strain
  // at a point is c + a·x + b·y.
  const Dehnungsebene& p = result.ebene;
  *c = p.eps;
  *a = p.kappa * std::cos(p.theta);
  *b = p.kappa * std::sin(p.theta);
  *E = kSohlE;
  return 0;
}

// A pressure cannot be negative, so -1 marks a failed solution.
double Calc_Sohlspannung_Punkt(int n, const double* x, const double* y, double N, double Mx, double My, double x0,
                               double y0) {
  double c, a, b, E;
  if (Solve_Sohlspannung_Ebene(n, x, y, N, Mx, My, &c, &a, &b, &E) != 0) return -1.0;
  return Sohl_Druck(c, a, b, E, x0, y0);
}

int Calc_Sohlspannung_Ecken(int n, const double* x, const double* y, double N, double Mx, double My, double* p) {
  double c, a, b, E;
  const int result = Solve_Sohlspannung_Ebene(n, x, y, N, Mx, My, &c, &a, &b, &E);
  // On failure c, a and b are unset and must not be evaluated; every corner gets -1 instead.
  for (int i = 0; i < n; ++i) p[i] = result == 0 ? Sohl_Druck(c, a, b, kSohlE, x[i], y[i]) : -1.0;
  return result;
}

double Calc_Sohlspannung_Max(int n, const double* x, const double* y, double N, double Mx, double My) {
  // At least one element, so that the buffer exists for n = 0 too; such an outline fails in the
  // solver call and returns before the maximum is taken.
  std::vector<double> p(static_cast<size_t>(std::max(n, 1)));
  if (Calc_Sohlspannung_Ecken(n, x, y, N, Mx, My, p.data()) != 0) return -1.0;
  // The corners are enough: a linear plane over a polygon has its maximum at a corner, and cutting
  // off tension does not move it.
  return *std::max_element(p.begin(), p.begin() + n);
}

double Calc_Sohlspannung_Max_Rechteck(double a, double b, double xc, double yc, double N, double Mx, double My) {
  double x[4], y[4];
  Rectangle_To_Polygon(a, b, xc, yc, x, y);
  return Calc_Sohlspannung_Max(4, x, y, N, Mx, My);
}

// The circle is replaced by a polygon of 32 corners, and the maximum is sought at these corners
// only.
double Calc_Sohlspannung_Max_Kreis(double r, double xc, double yc, double N, double Mx, double My) {
  double x[32], y[32];
  Circle_To_Polygon(r, xc, yc, 32, x, y);
  return Calc_Sohlspannung_Max(32, x, y, N, Mx, My);
}

// The reverse direction: from a given strain plane to the forces it produces. On failure an error
// message is printed and all three forces stay 0; the return value is 0 either way.
int Calc_REZ_Querschnitt_Schnittgroessen(int n, const double* x, const double* y, double eps_0, double k_x,
                                         double k_y, double E_s, double* N, double* Mx, double* My) {
  *N = *Mx = *My = 0.0;
  Querschnitt* q = n >= 3 ? Sohl_Querschnitt(n, x, y, 1000.0 * E_s) : nullptr;
  Dehnungsebene plane{0.0, eps_0, std::sqrt(k_x * k_x + k_y * k_y), 0.0};
  if (plane.kappa > 0.0) {
    plane.theta = std::atan2(k_y, k_x);
    // atan2 gives -π to π; negative angles are shifted by a full turn, so k_x = 0, k_y = -1
    // becomes 3π/2. Without curvature the direction stays 0.
    if (plane.theta < 0.0) plane.theta += 2.0 * M_PI;
  }
  Schnittgroessen r{};
  if (!q || !Calc_Querschnitt_Schnittgroessen(q, &plane, 1.0, &r)) {
    Print_Error_Message("Fehler in Calc_REZ_Querschnitt_Schnittgroessen");
  } else {
    *N = -r.N;
    *Mx = -r.My;
    *My = r.Mz;
  }
  if (q) Delete_Querschnitt(q);
  return 0;
}

void Print_Sohldruck(FILE* file, int level, Fundament* fundament, int n, const Fundament_Last* loads,
                     const Sohldruck_Optionen* o, int message_list) {
  Ensure_Fundament_Modul();
  // A foundation that is already prepared is not set up again; the values read below are those of
  // the current foundation, so it must be this one.
  if (!fundament->Vorbereitet) Set_Fundament_Aktuell(fundament, o->LK_Nummer, message_list);
  const double margin = Oli_Get_Left_Margin();
  const Fundament_Aktuell& cur = Get_Fundament_Aktuell();
  const int form = cur.f.Form;
  // A round base gets no pressure table.
  if (form == 0) {
    Oli_Set_Left_Margin(file, margin);
    OLI_setFlags(file, 896);
    return;
  }
  // The part of the horizontal loads the earth resistance takes, and its
  // moment about the base.
  const double f = o->Erdwiderstand_Faktor;
  // A strip is calculated per metre of length.
  const double a_len = form == 1 ? 1.0 : cur.a;
  const double E_x = f * cur.b * cur.E_ph, E_y = f * a_len * cur.E_ph;
  // Height of the resultant earth resistance above the base; depth 2 m and z_E = 1.556 m give
  // 0.444 m.
  const double lever = cur.f.Gruendungstiefe - cur.z_E;
  std::vector<Fundament_Last> red(loads, loads + n);
  for (Fundament_Last& l : red) {
    // The resistance is mobilised only up to the load itself, so it can cancel the load but not
    // reverse it. With E_x = 30, a load of 300 keeps 270 and My grows by 30 · 0.444 = 13.3.
    const double R_x = (l.Hx < 0 ? -1.0 : 1.0) * std::min(std::fabs(l.Hx), E_x);
    const double R_y = (l.Hy < 0 ? -1.0 : 1.0) * std::min(std::fabs(l.Hy), E_y);
    l.Hx -= R_x;
    l.Hy -= R_y;
    l.Mx -= R_y * lever;
    l.My += R_x * lever;
    // Comes after the reduction, so the moment of the earth resistance is dropped too.
    if (cur.f.Ohne_Momente) l.Mx = l.My = 0.0;
  }
  std::vector<double> x, y;
  if (form == 1) {
    const double b = cur.b;
    // A slice 1 m long in x and b wide in y. Its corners run clockwise, which Sohl_Querschnitt
    // corrects for itself.
    x = {-0.5, -0.5, 0.5, 0.5};
    y = {-b / 2, b / 2, b / 2, -b / 2};
    // A strip carries only across its width, so load parts along it are dropped.
    for (Fundament_Last& l : red) l.Hx = l.My = 0.0;
  } else if (form == 2) {
    const double a = cur.a, b = cur.b;
    x = {-a / 2, a / 2, a / 2, -a / 2};
    y = {-b / 2, -b / 2, b / 2, b / 2};
  } else {
    // For the remaining forms the form number is itself the number of corners.
    x.assign(fundament->X_Werte, fundament->X_Werte + form);
    y.assign(fundament->Y_Werte, fundament->Y_Werte + form);
  }
  const int corners = static_cast<int>(x.size());
  double xs = 0.0, ys = 0.0;
  Polygon_Centroid(corners, x.data(), y.data(), &xs, &ys);
  // Coordinates of 9999 or more mean that no column is given.
  const bool column = o->Stuetze_x < 9999 && o->Stuetze_y < 9999;
  const int width = corners + 2;
  // One row per collective: the corners, then the centroid, then the column point. Without a
  // column the last place keeps -1 and is not printed.
  std::vector<double> rows(static_cast<size_t>(n) * width, -1.0);
  for (int i = 0; i < n; ++i) {
    double* row = &rows[static_cast<size_t>(i) * width];
    const Fundament_Last& l = red[static_cast<size_t>(i)];
    if (Calc_Sohlspannung_Ecken(corners, x.data(), y.data(), l.N, l.Mx, l.My, row) < 1) {
      row[corners] = Calc_Sohlspannung_Punkt(corners, x.data(), y.data(), l.N, l.Mx, l.My, xs, ys);
      if (column)
        row[corners + 1] =
            Calc_Sohlspannung_Punkt(corners, x.data(), y.data(), l.N, l.Mx, l.My, o->Stuetze_x, o->Stuetze_y);
    } else {
      // Replaces the -1 values of the failed solution by the mark 2e100 for the whole row.
      std::fill(row, row + width, 2e100);
    }
  }

  const bool global = cur.f.Norm == 0;
  OLI_reserveSpaceCM(file, 4.0f);
  Oli_Print_Heading(file, level, "%s", global ? "Bodenpressung" : "Sohldruck");
  Oli_Print_Table_Line(file, "%s",
                       global ? "Ermittlung der Bodenpressungen unter Annahme linearer Bodenspannungen und Zugausfall"
                              : "Ermittlung der Sohldrücke unter Annahme linearer Bodenspannungen und Zugausfall");
  if (form == 2) {
    Oli_Print_Table_Line(file, "Spannung in den Eckpunkten: %s╬\\1╬r bis %s╬\\4╬r, Spannung im Schwerpunkt: %s╬\\5╬r",
                         kSohlSigma, kSohlSigma, kSohlSigma);
    // The picture is drawn from a stored position, so the text resumes at the same height,
    // indented by the picture's 2.5 cm.
    const int slot = Oli_Store_Position(file);
    Oli_Print_Symbol_Picture(file, 2.5, 2.5, "SetzungsPos.ocm");
    Oli_Restore_Position(file, slot);
    Oli_Set_Left_Margin(file, margin + 2.5);
  } else {
    Oli_Print_Table_Line(file,
                         "Minimale und maximal Spannungen: ╠╬\\Min╬r, ╠╬\\Max╬r, Spannung im Schwerpunkt der Platte: "
                         "╠╬\\SP╬r");
  }
  if (column) Oli_Print_Table_Line(file, "Spannung im Schwerpunkt der Stütze: ╠╬\\ST╬r");
  if (o->Zusatztext) o->Zusatztext(file);

  // The columns and their values.
  std::vector<std::vector<double>> values;
  std::vector<std::string> headings;
  // Above eight corners, one column per corner would be too many; only the minimum and maximum are
  // shown.
  const bool kurz = form > 8;
  // Evaluates one column over all rows. Values and headings are appended together, so equal
  // indexes belong together.
  auto add = [&](const std::string& heading, auto&& value) {
    std::vector<double> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = value(&rows[static_cast<size_t>(i) * width]);
    values.push_back(std::move(v));
    headings.push_back(heading);
  };
  char h[48];
  if (kurz) {
    std::snprintf(h, sizeof h, "%s╬\\Min╬r", kSohlSigma);
    add(h, [&](const double* r) { return *std::min_element(r, r + corners); });
    std::snprintf(h, sizeof h, "%s╬\\Max╬r", kSohlSigma);
    add(h, [&](const double* r) { return r[0] >= 1e100 ? r[0] : *std::max_element(r, r + corners); });
  } else {
    for (int k = 0; k < corners; ++k) {
      std::snprintf(h, sizeof h, "%s╬\\%d╬r", kSohlSigma, k + 1);
      add(h, [k](const double* r) { return r[k]; });
    }
  }
  std::snprintf(h, sizeof h, form == 2 ? "%s╬\\5╬r" : "%s╬\\SP╬r", kSohlSigma);
  add(h, [&](const double* r) { return r[corners]; });
  if (column) {
    std::snprintf(h, sizeof h, "%s╬\\ST╬r", kSohlSigma);
    add(h, [&](const double* r) { return r[corners + 1]; });
  }
  std::vector<int> marks;
  if (!o->Ohne_Markierung && n > 0) {
    marks.assign(static_cast<size_t>(n), 0);
    // Marks the collective holding a column's extreme, the first one if several are equal. A row
    // is marked once however many columns pick it.
    auto first_extreme = [&](const std::vector<double>& v, bool smallest) {
      int best = 0;
      for (int i = 1; i < n; ++i)
        if (smallest ? v[static_cast<size_t>(i)] < v[static_cast<size_t>(best)]
                     : v[static_cast<size_t>(i)] > v[static_cast<size_t>(best)])
          best = i;
      marks[static_cast<size_t>(best)] = 1;
    };
    // Only the minimum column of the short table looks for the smallest value.
    for (size_t k = 0; k < values.size(); ++k) first_extreme(values[k], kurz && k == 0);
  }
  const int ncols = static_cast<int>(values.size()) + 1;
  Oli_Table_Column* cols = nullptr;
  // Enough for the largest case: number, 8 corners, centroid and column make 11 of 12; in the
  // short form number, minimum, maximum, centroid and column make 5 of 6.
  Oli_Alloc_Table_Columns(kurz ? 6 : 12, &cols);
  std::strcpy(cols[0].heading, "LK");
  std::strcpy(cols[0].kind, "ZZ");
  int digits = 1;
  for (int k = std::abs(n); k >= 10; k /= 10) ++digits;
  cols[0].width = std::max(digits, 3);
  cols[0].decimals = o->LK_Nummer;
  for (size_t k = 0; k < values.size(); ++k) {
    Oli_Table_Column& col = cols[k + 1];
    std::snprintf(col.heading, sizeof col.heading, "%s", headings[k].c_str());
    std::strcpy(col.kind, "kN/m²");
    col.width = kurz ? 7 : 8;
    col.decimals = 2;
    // The table only points into values, so these vectors must stay unchanged until OliTabelle has
    // printed.
    col.data = values[k].data();
  }
  OliTabelle(file, ncols, n, cols, marks.empty() ? nullptr : marks.data(), nullptr, 999, 0, nullptr, nullptr, 0,
             nullptr);
  Tool_Free(&cols);
  if (form == 2) OLI_setYPositionCM(file, 4, -1.0f);
  // Takes back the indent made for the picture.
  Oli_Set_Left_Margin(file, margin);
  OLI_setFlags(file, 896);
}
