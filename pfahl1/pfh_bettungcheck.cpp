/*
 * Lowers the pile's bedding until the bedding stress under characteristic loads no longer exceeds
 * the admissible earth resistance. Each pass solves a private copy of the load collective,
 * compares acting with admissible stress at the result points, scales down the overstressed items
 * of the working copy and refreshes the engine's springs for the next solve. The working copy is
 * shared with the bedding module and stays lowered on return, so a later run starts from the
 * reduced values unless the copy is restored first.
 */
#include "pfahl1/pfh_bettungcheck.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "bexacalc/beambond.h"
#include "bexalib/system0.h"
#include "itools/rounding.h"
#include "material/polysect.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_abschnitt.h"
#include "pfahl1/pfh_bettung.h"
#include "pfahl1/pfh_erdwiderstand.h"
#include "pfahl1/pfh_kollektiv.h"
#include "pfahl1/pfh_lastfaelle.h"
#include "pfahl1/pfh_lauf.h"
#include "pfahl1/pfhquer.h"
#include "tarvextr/actions/loadnchw.h"

namespace {

// The pass counter equals the solves already done at the top of the loop, so at most 102 solves
// take place.
constexpr int kMaxPass = 101;

struct Point {
  double x;
  bool starts;  // first point, or the start of an item at a boundary
  double e, q;  // admissible and acting bedding stress
};

bool Is_Buckling_Kind(const Lastkollektiv* collective) {
  const Nachweis* v = collective->verification;
  return v && (v->type_id == 37 || v->type_id == 47);
}

// The characteristic copy: factors 1 or 0, the generated load cases of
// negative skin friction and skin friction as they are, eccentricities 0.
void Make_Characteristic(Lastkollektiv* copy) {
  // Factors are judged after rounding to three places: 1.35 becomes 1, while 0.0004 or a negative
  // factor becomes 0.
  const Pfh_Generiert* gen = Get_Pfh_Generiert();
  for (int i = 0; i < Count_Lastkollektiv_Entries(copy); ++i) {
    Lastkollektiv_Entry* e = Get_Lastkollektiv_Entry(copy, i);
    if (e->kind != kLastkollektiv_Lastfall) continue;
    const Lastfall* lf = static_cast<const Lastfall*>(e->target);
    if (lf && (lf == gen->exzentr_x || lf == gen->exzentr_y)) {
      e->f1 = e->f2 = 0.0;
    } else if (!lf || (lf != gen->enk1 && lf != gen->enk2 && lf != gen->mantelreibung)) {
      e->f1 = Round_Value(e->f1, 3) > 0.0 ? 1.0 : 0.0;
      e->f2 = Round_Value(e->f2, 3) > 0.0 ? 1.0 : 0.0;
    }
  }
}

bool Same(double a, double b) { return Round_Value(a - b, 3) == 0.0; }
// Called only where q exceeds e. The cap makes each cut at least 10 percent, so slight excesses
// still progress: e 80, q 100 gives 0.64, but e 98, q 100 gives 0.9 instead of 0.96.
double Squared_Ratio(const Point& p) { return std::min((p.e / p.q) * (p.e / p.q), 0.9); }

// Lowers the items of one direction over the points before J; the excess of
// the direction.
double Adapt_Direction(int direction, const std::vector<Point>& pts, int J, double L) {
  // Per item, X_i collects the excess area and Q_i the whole stress area by the trapezoidal rule.
  // Double points at item boundaries add nothing because their dx is 0.
  double X_d = 0.0;
  Bettung_Item* previous = nullptr;
  for (int i = 0; i < Get_Bettung_Kopie_Count(); ++i) {
    Bettung_Item* item = Get_Bettung_Kopie(i);
    if (item->type != direction) continue;
    const double a = L * item->start.position, b = L * (1.0 - item->end.position);
    double alpha_s = 1.0, alpha_e = 1.0, X_i = 0.0, Q_i = 0.0;
    for (int k = 0; k < J; ++k) {
      const Point& p = pts[k];
      if (Round_Value(p.x - a, 3) < 0.0) continue;
      if (k > 0) {
        const Point& o = pts[k - 1];
        const double dx = p.x - o.x;
        const double A = dx * 0.5 * (std::max(p.q - p.e, 0.0) + std::max(o.q - o.e, 0.0));
        X_i += A;
        X_d += A;
        Q_i += dx * (p.q + o.q) * 0.5;
      }
      if (p.starts && Same(p.x, a)) {
        if (Round_Value(p.q - p.e, 6) > 0.0) alpha_s = Squared_Ratio(p);
      } else if (!p.starts && Same(p.x, b)) {
        alpha_e = p.e < p.q ? Squared_Ratio(p) : 1.0;
        // The item's end closes its areas. If that point lies at or after J, the loop runs out
        // instead and alpha_e stays 1.
        break;
      }
    }
    const bool start_full = Round_Value(alpha_s, 3) == 1.0, end_full = Round_Value(alpha_e, 3) == 1.0;
    // Both ends hold but the stress between them is exceeded by more than about 0.1 percent: the
    // whole item is cut by the excess share, at least 5 percent. X_i 10 of Q_i 100 gives 0.9.
    if (start_full && end_full && Round_Value(X_i - 0.001 * Q_i, 3) > 0.0) {
      const double rho = X_i / Q_i;
      // Only the start is overstressed: it is cut further, 0.64 to 0.576. Once the start factor is
      // down to about 0.01, the end is lowered to 0.9 instead.
      alpha_s = alpha_e = rho >= 0.050000000000000044 ? 1.0 - rho : 0.95;
    } else if (alpha_s < 1.0 && end_full) {
      if (Round_Value(alpha_s - 0.01, 3) > 0.0)
        alpha_s *= 0.9;
      else
        alpha_e = std::max(alpha_s + 0.5 * (1.0 - alpha_s), 0.9);
    }
    item->start.value *= alpha_s;
    item->end.value *= alpha_e;
  }
  // No item ends above the value its successor starts with.
  for (int i = 0; i < Get_Bettung_Kopie_Count(); ++i) {
    // Relies on the items of one direction being stored from head to foot. Jumps upwards at a
    // boundary remain.
    Bettung_Item* item = Get_Bettung_Kopie(i);
    if (item->type != direction) continue;
    if (previous && item->start.value < previous->end.value) previous->end.value = item->start.value;
    previous = item;
  }
  return X_d;
}

}  // namespace

double Get_Erdwiderstand_At_Position(double t, double angle, int below) {
  const PfahlDaten* pile = Current_Pfahl();
  double P[3];
  Point_Along_Line_3D(P, pile->head, pile->foot, t);
  double above = 0.0, under = 0.0;
  Get_Erdwiderstand_Bettung(P[2], angle, &above, &under);
  return below ? under : above;
}

ClcBexa_Status Pfh_Check_CharakBettung2D_LASTKOLLEKTIV(ClcBexa_Status* status, Lastkollektiv* collective,
                                                      void* context, int* iterations) {
  ClcBexa_Status st{};
  int n = 0;
  Lastkollektiv* copy = Copy_Lastkollektiv(collective);
  // Every exit goes through here, so the copy is freed and both optional outputs are filled.
  auto finish = [&]() {
    Free_Lastkollektiv(copy);
    if (iterations) *iterations = n;
    if (status) *status = st;
    return st;
  };
  if (!copy) {
    st.flags = kBettungNichtAngepasst;
    return finish();
  }
  Make_Characteristic(copy);
  const PfahlDaten* pile = Current_Pfahl();
  // Must follow Make_Characteristic, which zeroes the eccentricity factors that are set here.
  if (!Is_Buckling_Kind(collective) && pile->eccentricity_mode != 0)
    Set_Exzentrizitaet_Faktoren(copy, context, nullptr, nullptr);
  double angle_xz = 0.0, angle_yz = 0.0;
  Get_Pfahl_Neigungswinkel(pile, &angle_xz, &angle_yz);
  const double c_a = std::cos(angle_xz), c_b = std::cos(angle_yz);
  const Abschnitt* section = Get_Pfahl_Abschnitt();
  const double L = section ? section->length : 0.0;
  // Kept as the program has it: a displacement beyond 2000 shaft diameters
  // counts as a failed solution.
  const double u_max = 2000.0 * pile->shaft_diameter;

  std::vector<Point> pts;
  double previous = 0.0;
  for (;;) {
    ClcBexa_Status solver{};
    Pfh_Solve_Lastkollektiv(copy, &solver);
    // The pass counter is not raised here, so a failed solve is missing from the reported
    // iterations.
    if (solver.flags & 3) {
      st = solver;
      return finish();
    }
    Pfh_Store_Lastkollektiv(copy, context);
    Pfh_Lk_Punkte res{};
    Pfh_Get_Lk_Punkte(copy, &res);
    pts.assign(res.count, Point{});
    double R = 0.0;
    int J = 0;
    for (int k = 0; k < res.count; ++k) {
      const double* v = res.values + k * res.stride;
      Point& p = pts[k];
      p.x = res.x[k];
      // Two points at the same x are the end of one item and the start of the next; the second
      // takes the resistance below the boundary.
      p.starts = k == 0 || Round_Value(std::fabs(p.x - pts[k - 1].x), 3) == 0.0;
      if (std::hypot(v[kPfhKompVerschiebungX], v[kPfhKompVerschiebungY]) > u_max) {
        // The soil cannot hold the pile: a failed solution, so that the
        // caller restores the full bedding and says so.
        st.flags = 2;
        return finish();
      }
      const double sx = c_a * v[kPfhKompBettungX], sy = c_b * v[kPfhKompBettungY];
      p.q = std::hypot(sx, sy);
      if (k > 0) R += (p.x - pts[k - 1].x) * (p.q + pts[k - 1].q) * 0.5;
      // A transverse share that rounds to zero gives angle 0, so numerical noise in sy cannot
      // choose the direction.
      const double phi = Round_Value(sy, 5) == 0.0 ? 0.0 : std::atan2(sy, sx);
      p.e = Get_Erdwiderstand_At_Position(p.x, phi, p.starts ? 1 : 0);
      // J ends one past the deepest overstressed point; items starting below it keep their values.
      if (p.e < p.q) J = k + 1;
    }
    if (J == 0) {
      if (n == kMaxPass) st.flags |= kBettungNichtAngepasst;
      ++n;
      return finish();
    }
    // Both directions are lowered from the same resultant stresses, but only the excess of
    // direction 2 decides about another pass.
    const double X_2 = Adapt_Direction(2, pts, J, L);
    Adapt_Direction(3, pts, J, L);
    ClcBexa_UpdateSprings();
    // The first pass has no earlier excess to compare with, so a second solve always follows a
    // first lowering.
    if (n == 0) {
      previous = X_2;
      n = 1;
      continue;
    }
    const bool changed = Round_Value(std::fabs(previous - X_2), 6) != 0.0;
    previous = X_2;
    if (changed && n != kMaxPass) {
      ++n;
      continue;
    }
    // An excess that no longer changes ends the loop. It is accepted up to 1 percent of the stress
    // area R, for example 5 of 500, and flagged as not adapted above that.
    if (!changed && X_2 > 0.01 * R) st.flags |= kBettungNichtAngepasst;
    if (n == kMaxPass) st.flags |= kBettungNichtAngepasst;
    ++n;
    return finish();
  }
}
