// Thin-walled model of a steel section description and its section values.
#include "steel/stwerte.h"

#include <algorithm>
#include <cmath>

#include "tarvextr/thinwall/dwqb_plastic.h"

namespace {

// Used for the corner angles of round sections and for the closed formulas of the solid circle.
constexpr double kStwertePi = 3.141592653589793;

// Numbers nodes and lines from 1 in the order of creation and places the
// stress points of the plate being built on its walls.
struct ModelBuilder {
  // Both counters start at 1 with each new builder. Build_Round and the trapezoid case rely on
  // this, as they name their nodes by fixed numbers.
  int32_t next_node = 1, next_line = 1;
  int point_count = 0;
  Spannungspunkt* points = nullptr;

  // Takes mm and stores cm, hence the factor 0.1. The returned number is the one just used, so
  // callers can keep it as a wall end.
  int32_t Node(double y, double z) {
    Add_DWQB_Node(next_node, y * 0.1, z * 0.1);
    return next_node++;
  }
  // A wall of thickness t with corner sizes SL, SR, EL, ER (mm).
  int32_t Line(int32_t a, int32_t b, double t, double sl = 0, double sr = 0, double el = 0, double er = 0) {
    // Thickness at start and end comes first, then three zeros, then the corners in the order
    // start left, start right, end left, end right, seen along the wall from a to b.
    const double v[9] = {t, t, 0, 0, 0, sl, sr, el, er};
    Add_DWQB_Line_mm(next_line, a, b, v);
    return next_line++;
  }
  // The same with the values already in cm.
  int32_t Direct(int32_t a, int32_t b, double t) {
    DWQB_Line_Properties p{};
    p.t_start = p.t_end = t * 0.1;
    Add_DWQB_Line(next_line, 0, a, b, &p);
    return next_line++;
  }
  // Points of the plate flag whose coordinate lies between a and b take the line.
  void Place(int32_t line, int32_t flag, bool along_y, double a, double b) {
    // Negative numbers mark unused points. The product test works for a < b and a > b alike, and
    // its small negative bound lets points on the wall's ends pass. A point on the joint of two
    // walls therefore matches both and keeps the line placed last; points that match nothing keep
    // their old line.
    for (int i = 0; i < point_count; ++i) {
      Spannungspunkt& p = points[i];
      if (p.number < 0 || !(p.flags & flag)) continue;
      const double v = along_y ? p.y : p.z;
      if ((b - v) * (v - a) > -0.001) p.line = line;
    }
  }
};

// A straight plate along one axis from (fixed, a0) to (fixed, a1), split at
// its openings and stiffeners. The other coordinate may run linearly
// (inclined webs of a box girder): other(a) = o0 + (a − a0)·slope.
struct Plate {
  // Left and right corners are seen in the direction of the run, so two plates running towards
  // each other need them swapped to keep a fillet on the same face.
  bool along_y;       // the run's coordinate is y (horizontal plate)
  double a0, a1;      // run coordinate at start and end
  double o0, slope;   // the other coordinate
  int32_t start, end; // end nodes (end < 0: a new node at a1 closes the run)
  double t;
  double sl, sr, el, er;  // corners at the run's start and end
  int32_t flag;           // stress-point plate flag
  const Steifenblock* stiff = nullptr;
  const Oeffnungsblock* open = nullptr;
  double stiff_base = 0, open_base = 0;  // where positions are counted from
  // Only the first n_dirs entries are used. With n_dirs = 0 a stiffener would still split the
  // plate but add no lines of its own.
  double dirs[2] = {0, 0};              // stiffener directions (one or two calls)
  int n_dirs = 0;
  int orientation = 0;
  // Makes the closing wall through Direct, which passes no corner sizes; el and er must be 0 then,
  // or they are lost.
  bool last_direct = false;
};

// Turns a run coordinate into y and z. With a0 = 5, o0 = 200 and slope = -0.1, the run coordinate
// 105 gives 190 for the other axis.
void Point_At(const Plate& P, double a, double* y, double* z) {
  const double o = P.o0 + (a - P.a0) * P.slope;
  *y = P.along_y ? a : o;
  *z = P.along_y ? o : a;
}

// Walks from a0 to a1 and lays a wall up to each opening edge and stiffener. Positions must rise
// along the run in the order opening 0, stiffener 0, opening 1 and so on, because each wall starts
// where the previous step ended; nothing is sorted here.
void Run_Plate(ModelBuilder& B, const Plate& P) {
  const double sign = P.a1 >= P.a0 ? 1.0 : -1.0;
  int32_t prev = P.start;
  double prev_a = P.a0;
  bool first = true;
  // Adds the wall from the current node and moves on to its end. Start corners go only to the
  // first wall and end corners only to the last, so an undivided plate gets both on its single
  // wall.
  auto wall = [&](int32_t to, double to_a, bool last) {
    const double sl = first ? P.sl : 0, sr = first ? P.sr : 0;
    const double el = last ? P.el : 0, er = last ? P.er : 0;
    const int32_t l = last && P.last_direct ? B.Direct(prev, to, P.t) : B.Line(prev, to, P.t, sl, sr, el, er);
    B.Place(l, P.flag, P.along_y, prev_a, to_a);
    first = false;
    prev = to, prev_a = to_a;
  };
  const int count = P.stiff ? P.stiff->count : 0;
  // n stiffeners leave n + 1 fields for openings, so the loop runs from 0 to n. Without a
  // stiffener block one field remains, which still allows one opening.
  const int fields = count >= 1 ? std::min(count, kOeffnungenMax - 1) : (count == 0 || !P.stiff ? 0 : -1);
  double p = P.stiff_base;
  for (int i = 0; i <= fields; ++i) {
    // The wall stops at the near edge and the run resumes at a new node on the far edge, with no
    // wall between. Position 200 and width 100 counted upwards from 0 leave the gap from 150 to
    // 250.
    if (P.open && P.open->width[i] > 0.001) {
      const double c = P.open_base + sign * P.open->position[i], w = P.open->width[i];
      double y, z;
      Point_At(P, c - sign * w / 2, &y, &z);
      wall(B.Node(y, z), c - sign * w / 2, false);
      Point_At(P, c + sign * w / 2, &y, &z);
      prev = B.Node(y, z), prev_a = c + sign * w / 2;
    }
    // The last field has an opening at most, as no stiffener follows it.
    if (i >= count || i >= kSteifenMax) continue;
    // Spacings add up: 100 and 150 put the stiffeners at 100 and 250 from the base.
    p += sign * P.stiff->spacing[i];
    const Querschnittsbeschreibung* prof = &P.stiff->profile;
    double y, z;
    // These profiles meet the plate at two feet, e to either side of the axis, so the plate is
    // split at both. Other profiles get one node on the axis. Either way prev ends as the last
    // foot node, which is what Add_Steife_Lines receives.
    if (prof->shape == kQfC || prof->shape == kQfU || prof->shape == kQfTrapez) {
      double e;
      Steife_Geometry(prof, P.t, nullptr, nullptr, nullptr, &e);
      Point_At(P, p - sign * e, &y, &z);
      wall(B.Node(y, z), p - sign * e, false);
      Point_At(P, p + sign * e, &y, &z);
      wall(B.Node(y, z), p + sign * e, false);
    } else {
      Point_At(P, p, &y, &z);
      wall(B.Node(y, z), p, false);
    }
    Point_At(P, p, &y, &z);
    // Only the plate thickness is filled in, with no corner sizes. The counters go by address, so
    // that numbering can continue across the call; copies would let later nodes and lines reuse
    // numbers.
    double v[9] = {P.t, P.t, 0, 0, 0, 0, 0, 0, 0};
    for (int k = 0; k < P.n_dirs; ++k)
      Add_Steife_Lines(v, prof, &B.next_node, P.t, &B.next_line, prev, y, z, P.dirs[k], P.orientation);
  }
  int32_t end = P.end;
  if (end < 0) {
    double y, z;
    Point_At(P, P.a1, &y, &z);
    end = B.Node(y, z);
  }
  wall(end, P.a1, true);
}

// Both sizes have to exceed 0.001 mm, so a flange with width but no thickness counts as absent.
bool Present(double width, double t) { return width > 0.001 && t > 0.001; }

// Models the section by wall mid-lines, with z = 0 at the top edge and y = 0 in the web axis. The
// web's end nodes exist even without flanges, because the web is always built. Blocks 0, 1 and 2
// of st and op belong to web, top flange and bottom flange.
void Build_I(ModelBuilder& B, const Querschnittsbeschreibung* d, double ro, double ru, const Steifenblock* st,
             const Oeffnungsblock* op) {
  const double h = d->h, tw = d->tw, bo = d->bo, to = d->to, bu = d->bu, tu = d->tu;
  const bool top = Present(bo, to), bottom = Present(bu, tu);
  int32_t t1 = 0, t2, t3 = 0, b1 = 0, b2, b3 = 0;
  if (top) {
    t1 = B.Node(bo / 2, to / 2), t2 = B.Node(0, to / 2), t3 = B.Node(-bo / 2, to / 2);
  } else {
    t2 = B.Node(0, to / 2);
  }
  if (bottom) {
    b1 = B.Node(bu / 2, h - tu / 2), b2 = B.Node(0, h - tu / 2), b3 = B.Node(-bu / 2, h - tu / 2);
  } else {
    b2 = B.Node(0, h - tu / 2);
  }
  const Steifenblock* s1 = st ? &st[0] : nullptr;
  const Steifenblock* s2 = st ? &st[1] : nullptr;
  const Steifenblock* s3 = st ? &st[2] : nullptr;
  const Oeffnungsblock* o1 = op ? &op[0] : nullptr;
  const Oeffnungsblock* o2 = op ? &op[1] : nullptr;
  const Oeffnungsblock* o3 = op ? &op[2] : nullptr;
  if (top) {
    // Each flange half runs from its tip to the web and counts positions from the tip, so one
    // block serves both halves as mirror images. The halves run in opposite directions, hence the
    // fillet ro is an end right corner here and an end left corner in Q.
    Plate P{true, bo / 2, 0, to / 2, 0, t1, t2, to, 0, 0, 0, ro, kPunktOben, s2, o2, bo / 2, bo / 2, {1, 0}, 1, 1};
    Run_Plate(B, P);
    Plate Q{true, -bo / 2, 0, to / 2, 0, t3, t2, to, 0, 0, ro, 0, kPunktOben, s2, o2, -bo / 2, -bo / 2, {1, 0}, 1, 1};
    Run_Plate(B, Q);
  }
  if (bottom) {
    Plate P{true, bu / 2, 0, h - tu / 2, 0, b1, b2, tu, 0, 0, ru, 0, kPunktUnten, s3, o3, bu / 2, bu / 2, {-1, 0}, 1,
            1};
    Run_Plate(B, P);
    Plate Q{true, -bu / 2, 0, h - tu / 2, 0, b3, b2, tu, 0, 0, 0, ru, kPunktUnten, s3, o3, -bu / 2, -bu / 2, {-1, 0},
            1, 1};
    Run_Plate(B, Q);
  }
  // Stiffeners count from the underside of the top flange (to), openings from the top edge (0).
  Plate W{false, to / 2, h - tu / 2, 0, 0, t2, b2, tw, ro, ro, ru, ru, kPunktSteg, s1, o1, to, 0, {-1, 0}, 1, 0};
  if (s1 && s1->side == 1) W.dirs[0] = 1;
  // Side 2 puts the same stiffener on both faces, as two calls at one node.
  if (s1 && s1->side == 2) W.dirs[0] = -1, W.dirs[1] = 1, W.n_dirs = 2;
  Run_Plate(B, W);
}

// Webs meet the flanges at nodes on the web mid-lines, (bo - tw) / 2 from the axis. Nodes for the
// overhangs exist only above 0.001 mm; -1 marks them absent and skips their walls.
void Build_Box(ModelBuilder& B, const Querschnittsbeschreibung* d, const Steifenblock* st, const Oeffnungsblock* op) {
  const double h = d->h, tw = d->tw, bo = d->bo, to = d->to, bu = d->bu, tu = d->tu;
  const double zo = to / 2, zu = h - tu / 2;
  int32_t oo1 = -1, o1, o2, oo2 = -1;
  if (d->ueo > 0.001) oo1 = B.Node(bo / 2 + d->ueo, zo);
  o1 = B.Node((bo - tw) / 2, zo);
  o2 = B.Node(-(bo - tw) / 2, zo);
  if (d->ueo > 0.001) oo2 = B.Node(-bo / 2 - d->ueo, zo);
  int32_t uu1 = -1, u1, u2, uu2 = -1;
  if (d->ueu > 0.001) uu1 = B.Node(bu / 2 + d->ueu, zu);
  u1 = B.Node((bu - tw) / 2, zu);
  u2 = B.Node(-(bu - tw) / 2, zu);
  if (d->ueu > 0.001) uu2 = B.Node(-bu / 2 - d->ueu, zu);
  const Steifenblock* s1 = st ? &st[0] : nullptr;
  const Steifenblock* s2 = st ? &st[1] : nullptr;
  const Steifenblock* s3 = st ? &st[2] : nullptr;
  const Oeffnungsblock* q1 = op ? &op[0] : nullptr;
  const Oeffnungsblock* q2 = op ? &op[1] : nullptr;
  const Oeffnungsblock* q3 = op ? &op[2] : nullptr;
  if (oo1 > 0) B.Line(oo1, o1, to);
  // Stiffeners count from the inner web face, openings from the outer one. With bo = 400 and tw =
  // 10 the run starts at y = 195, the bases are 190 and 200.
  Plate T{true, (bo - tw) / 2, -(bo - tw) / 2, zo, 0, o1, o2, to, 0, 0, 0, 0, 0, s2, q2, bo / 2 - tw, bo / 2, {1, 0},
          1, 1};
  Run_Plate(B, T);
  if (oo2 > 0) B.Line(o2, oo2, to);
  if (uu1 > 0) B.Line(uu1, u1, tu);
  Plate U{true, (bu - tw) / 2, -(bu - tw) / 2, zu, 0, u1, u2, tu, 0, 0, 0, 0, 0, s3, q3, bu / 2 - tw, bu / 2, {-1, 0},
          1, 1};
  Run_Plate(B, U);
  if (uu2 > 0) B.Line(u2, uu2, tu);
  // Webs from the top junction down; their y follows the flange widths.
  const double dy = h > 0 ? (bo - bu) / 2 / h : 0.0;
  Plate W1{false, zo, zu, (bo - tw) / 2 - dy * zo, -dy, o1, u1, tw, 0, 0, 0, 0, 0, s1, q1, to, 0, {1, 0}, 1, 0};
  W1.o0 = (bo - tw) / 2 - (bo - bu) / 2 * zo / (h > 0 ? h : 1);
  W1.last_direct = true;
  Run_Plate(B, W1);
  // Mirror image of the first web, so W1.o0 must have its final value by now.
  Plate W2{false, zo, zu, -W1.o0, dy, o2, u2, tw, 0, 0, 0, 0, 0, s1, q1, to, 0, {-1, 0}, 1, 0};
  Run_Plate(B, W2);
}

void Build_Round(ModelBuilder& B, const Querschnittsbeschreibung* d) {
  const bool tube = d->shape == kQfRohr;
  // A solid circle is modelled as a ring with mid-line radius h / 4 and thickness h / 2, which
  // reaches from the centre to the edge: h = 40 gives radius 10 and thickness 20. A tube uses its
  // true mid-line.
  const double R = tube ? (d->h - d->tw) / 2 : d->h / 4;
  const double t = tube ? d->tw : d->h / 2;
  double y[16], z[16];
  for (int k = 0; k < 16; ++k) {
    y[k] = R * std::sin(k * kStwertePi / 8), z[k] = R * std::cos(k * kStwertePi / 8);
    B.Node(y[k], z[k]);
  }
  int32_t lines[16];
  for (int k = 1; k < 16; ++k) lines[k - 1] = B.Direct(k, k + 1, t);
  lines[15] = B.Direct(16, 1, t);
  for (int i = 0; i < B.point_count; ++i) {
    Spannungspunkt& p = B.points[i];
    if (p.number < 0 || !(p.flags & kPunktSteg)) continue;
    for (int k = 0; k < 16; ++k) {
      const int j = (k + 1) % 16;
      // A point takes the first side whose ends enclose it in both y and z. The coordinates are
      // therefore compared from the centre of the circle, not from an edge.
      if ((y[j] - p.y) * (p.y - y[k]) > -0.001 && (z[j] - p.z) * (p.z - z[k]) > -0.001) {
        p.line = lines[k];
        break;
      }
    }
  }
}

}  // namespace

void Build_Querschnitt_Modell(const Querschnittsbeschreibung* d, const Steifenblock* st, const Oeffnungsblock* op,
                              int turned, int point_count, Spannungspunkt* points) {
  // Leaves before the reset, so the shared DWQB model then keeps what it held before.
  if (!d || d->kind == 2 || d->shape > kQfMax) return;
  Reset_DWQB();
  double ro, ru, r2;
  Get_Querschnitt_Ausrundungen(d, &ro, &ru, &r2);
  // Sections that are not rolled get no fillets from ro and ru.
  if (!d->rolled) ro = ru = 0;
  ModelBuilder B;
  B.points = points;
  B.point_count = points ? std::clamp(point_count, 0, kSpannungspunkteMax) : 0;
  const double h = d->h, tw = d->tw, bo = d->bo, to = d->to;
  const Steifenblock* s1 = st ? &st[0] : nullptr;
  const Oeffnungsblock* o1 = op ? &op[0] : nullptr;
  switch (d->shape) {
    case kQfFlach: {
      const int32_t a = B.Node(0, 0), b = B.Node(0, h);
      // Testing width[0] is enough, since without stiffeners field 0 is the only one.
      if ((s1 && s1->count > 0) || (o1 && o1->width[0] > 0.001)) {
        Plate P{false, 0, h, 0, 0, a, b, tw, 0, 0, 0, 0, kPunktSteg, s1, o1, 0, 0, {-1, 0}, 1, 0};
        Run_Plate(B, P);
      } else {
        B.Place(B.Direct(a, b, tw), kPunktSteg, false, 0, h);
      }
      break;
    }
    case kQfRund:
    case kQfRohr:
      Build_Round(B, d);
      break;
    case kQfL: {
      const double l1 = h, t1 = tw, l2 = bo, t2 = to;
      // Turning mirrors y. That also swaps the left and right side of every wall, so each Line
      // call below has a second form with its corners exchanged.
      const double sgn = turned ? -1.0 : 1.0;
      const int32_t n1 = B.Node(sgn * (l2 - t1) / 2, 0);
      if (Present(l2, t2)) {
        const int32_t n2 = B.Node(-sgn * l2 / 2, l1 - t2 / 2);
        const int32_t n3 = B.Node(sgn * (l2 - t1) / 2, l1 - t2 / 2);
        const int32_t a = turned ? B.Line(n2, n3, t2, r2, 0, ro, 0) : B.Line(n2, n3, t2, 0, r2, 0, ro);
        B.Place(a, kPunktUnten, true, -sgn * l2 / 2, sgn * (l2 - t1) / 2);
        const int32_t b = turned ? B.Line(n1, n3, t1, 0, r2, 0, ro) : B.Line(n1, n3, t1, r2, 0, ro, 0);
        B.Place(b, kPunktSteg, false, 0, l1 - t2 / 2);
      } else {
        const int32_t n2 = B.Node(sgn * (l2 - t1) / 2, l1 - t2 / 2);
        const int32_t b = turned ? B.Line(n1, n2, t1, 0, r2, 0, ro) : B.Line(n1, n2, t1, r2, 0, ro, 0);
        B.Place(b, kPunktSteg, false, 0, l1 - t2 / 2);
      }
      break;
    }
    case kQfC:
    case kQfU: {
      // Both flanges share bo and to; bu and tu are not read for these shapes.
      const bool top = Present(bo, to), bottom = Present(bo, to);
      int32_t t1 = 0, tw_node, b1 = 0, bw_node;
      if (top) t1 = B.Node(-bo / 2, to / 2);
      tw_node = B.Node((bo - tw) / 2, to / 2);
      if (bottom) b1 = B.Node(-bo / 2, h - to / 2);
      bw_node = B.Node((bo - tw) / 2, h - to / 2);
      if (top) B.Place(B.Line(t1, tw_node, to, r2, 0, ro, 0), kPunktOben, true, -bo / 2, (bo - tw) / 2);
      if (bottom) B.Place(B.Line(b1, bw_node, to, 0, r2, 0, ro), kPunktUnten, true, -bo / 2, (bo - tw) / 2);
      B.Place(B.Line(tw_node, bw_node, tw, ro, 0, ro, 0), kPunktSteg, false, to, h - to);
      break;
    }
    case kQfRechteck: {
      const double y = (bo - tw) / 2;
      const int32_t n1 = B.Node(y, to / 2), n2 = B.Node(-y, to / 2), n3 = B.Node(y, h - to / 2),
                    n4 = B.Node(-y, h - to / 2);
      const Oeffnungsblock* o2 = op ? &op[1] : nullptr;
      const Oeffnungsblock* o3 = op ? &op[2] : nullptr;
      // Openings count from the outer edges. The corner order differs from plate to plate so that
      // ro stays outside and r2 inside whichever way the plate runs.
      Plate T{true, y, -y, to / 2, 0, n1, n2, to, ro, r2, ro, r2, kPunktOben, nullptr, o2, bo / 2, bo / 2, {0, 0}, 0, 1};
      Run_Plate(B, T);
      Plate U{true, y, -y, h - to / 2, 0, n3, n4, to, r2, ro, r2, ro, kPunktUnten, nullptr, o3, bo / 2, bo / 2,
              {0, 0}, 0, 1};
      Run_Plate(B, U);
      Plate W1{false, to / 2, h - to / 2, y, 0, n1, n3, tw, r2, ro, r2, ro, kPunktSteg, nullptr, o1, 0, 0, {0, 0}, 0, 0};
      Run_Plate(B, W1);
      Plate W2{false, to / 2, h - to / 2, -y, 0, n2, n4, tw, ro, r2, ro, r2, kPunktSteg2, nullptr, o1, 0, 0, {0, 0}, 0,
               0};
      Run_Plate(B, W2);
      break;
    }
    case kQfT:
    case kQfHalbI: {
      if (Present(bo, to)) {
        const int32_t n1 = B.Node(bo / 2, to / 2), n2 = B.Node(0, to / 2), n3 = B.Node(-bo / 2, to / 2),
                      n4 = B.Node(0, h);
        // Both flange halves include y = 0; a point there ends up on the second half, which is
        // placed later.
        B.Place(B.Line(n1, n2, to, 0, r2, 0, ro), kPunktOben, true, bo / 2, 0);
        B.Place(B.Line(n2, n3, to, 0, ro, 0, r2), kPunktOben, true, 0, -bo / 2);
        B.Place(B.Line(n2, n4, tw, ro, ro, 0, 0), kPunktSteg, false, to, h);
      } else {
        const int32_t n1 = B.Node(0, to / 2), n2 = B.Node(0, h);
        B.Place(B.Line(n1, n2, tw, ro, ro, 0, 0), kPunktSteg, false, to, h);
      }
      break;
    }
    case kQfZ: {
      const bool fl = Present(bo, to);
      int32_t t1 = 0, tm, b1 = 0, bm;
      if (fl) t1 = B.Node(bo / 2, to / 2);
      tm = B.Node(0, to / 2);
      if (fl) b1 = B.Node(-bo / 2, h - to / 2);
      bm = B.Node(0, h - to / 2);
      if (fl) B.Place(B.Line(t1, tm, to, 0, r2, 0, ro), kPunktOben, true, bo / 2, 0);
      if (fl) B.Place(B.Line(b1, bm, to, 0, r2, 0, ru), kPunktUnten, true, -bo / 2, 0);
      B.Place(B.Line(tm, bm, tw, 0, ro, ru, 0), kPunktSteg, false, to / 2, h - to / 2);
      break;
    }
    case kQfHohlkasten:
      Build_Box(B, d, st, op);
      break;
    case kQfTrapez: {
      double te;
      Steife_Geometry(d, 0, nullptr, &te, nullptr, nullptr);
      // These become nodes 1 and 2, the two feet on the bottom edge. The profile is then drawn as
      // a stiffener without a plate, starting from node 2 as Run_Plate does with its last foot.
      B.Node((d->bu - te) / 2, h);
      B.Node((te - d->bu) / 2, h);
      double v[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
      Add_Steife_Lines(v, d, &B.next_node, 0, &B.next_line, 2, 0, h, -1, 1);
      break;
    }
    default:
      if (Is_I_Querschnitt(d->shape)) Build_I(B, d, ro, ru, st, op);
      break;
  }
}

// Kind 2 keeps the values already in the description and reports success; everything else is
// recalculated.
int Update_Querschnittswerte(Querschnittsbeschreibung* d, const Steifenblock* st, const Oeffnungsblock* op,
                             int turned, int point_count, Spannungspunkt* points) {
  if (!d) return 1;
  if (d->kind == 2) return 0;
  return Calc_Stahl_Querschnittswerte(d, st, op, turned, point_count, points);
}

// Clears the results, builds the model, analyses it and converts the outcome to mm. Builder,
// analysis and plastic calculation share the one global DWQB model, so no other section may be
// built in between. A non-zero return means failure, though some values may be filled in by then.
int Calc_Stahl_Querschnittswerte(Querschnittsbeschreibung* d, const Steifenblock* st, const Oeffnungsblock* op,
                                 int turned, int point_count, Spannungspunkt* points) {
  if (!d) return 1;
  d->A = d->ys = d->zs = d->yM = d->zM = d->Iy = d->Iz = d->Iyz = d->IT = d->Iw = d->alpha = d->Wply = d->Wplz = 0;
  // More stiffeners than a plate has opening fields, or more points than
  // the record holds, would run past the arrays: refused.
  if (points && point_count > kSpannungspunkteMax) return 1;
  if (st)
    for (int i = 0; i < 3; ++i)
      if (st[i].count > kOeffnungenMax - 1) return 1;
  const int n_points = points ? std::clamp(point_count, 0, kSpannungspunkteMax) : 0;
  Build_Querschnitt_Modell(d, st, op, turned, n_points, points);
  const int E = Run_DWQB_Analysis();
  int R = E;
  const double h = d->h, t = d->tw;
  bool model = true;
  // Stocky flats, up to a side ratio of 5, use closed formulas for the full rectangle. h = 40 and
  // t = 10 give A = 400 and Wply = 4000. With stress points the function goes on, and a usable
  // model replaces these values.
  if (d->shape == kQfFlach && h / t < 5.001 && t / h < 5.001) {
    d->A = h * t, d->zs = h / 2, d->ys = -t / 2;
    d->Iy = h * h * h * t / 12, d->Iz = h * t * t * t / 12;
    d->Wply = h * h * t / 4, d->Wplz = h * t * t / 4;
    d->IT = Calc_Torsion_Rechteck_Stahl(t, h, nullptr);
    d->Iw = 0;
    if (n_points == 0) return R;
  } else if (d->shape == kQfRund) {
    const double r = h / 2;
    d->A = kStwertePi * r * r, d->zs = r, d->ys = -r;
    d->Iy = d->Iz = kStwertePi * r * r * r * r / 4;
    d->Wply = d->Wplz = 4 * r * r * r / 3;
    d->IT = kStwertePi * r * r * r * r / 2;
    d->Iw = 0;
    if (n_points == 0) return R;
  }
  const DWQB_Values& v = DWQB().values;
  // An area of almost nothing counts as failure even if the analysis reported none. Without a
  // usable model the fields keep their zeros or closed-formula values.
  if (v.A < 0.001) {
    R = 1;
    model = false;
  } else if (E != 0) {
    model = false;
  }
  if (model) {
    // From cm to mm: areas by 100, second moments by 10^4, Iw by 10^6, and the angle from radians
    // to degrees.
    d->A = v.A * 100, d->ys = v.ys * 10, d->zs = v.zs * 10;
    d->Iy = v.Iy * 1e4, d->Iz = v.Iz * 1e4, d->Iyz = v.Iyz * 1e4, d->IT = v.It * 1e4;
    d->Iw = v.Iw * 1e6;
    d->alpha = v.alpha * 57.29577951308232;
    // The offset is taken from the unshifted model values, so the move of ys below does not affect
    // it.
    d->yM = (v.yM - v.ys) * 10, d->zM = (v.zM - v.zs) * 10;
    const double r = d->r;
    // The builder has y = 0 at mid-width for most shapes; subtracting half the width counts ys
    // from the edge instead. A 10 mm flat gets -5, the same as the closed formula.
    switch (d->shape) {
      case kQfFlach: d->ys -= t / 2; break;
      case kQfRund:
      case kQfRohr: d->ys = -h / 2, d->zs = h / 2; break;
      case kQfL:
        // Undoes the mirroring: with bo = 100, a model ys of 10 gives -40 unturned, and -10 gives
        // -40 turned.
        d->ys = turned ? -d->bo / 2 - d->ys : d->ys - d->bo / 2;
        if (d->rolled && r > std::max(d->tw, d->to)) d->IT *= 0.99;
        break;
      case kQfC: case kQfT: case kQfU: case kQfZ: case kQfHalbI:
        d->ys -= d->bo / 2;
        if (d->rolled && r > std::max(d->tw, d->to)) d->IT *= 1.12;
        break;
      case kQfRechteck: d->ys -= d->bo / 2; break;
      // The wider flange including its overhangs sets the edge.
      case kQfHohlkasten: d->ys -= std::max(d->bu + 2 * d->ueu, d->bo + 2 * d->ueo) / 2; break;
      default:
        if (Is_I_Querschnitt(d->shape)) {
          d->ys -= std::max(d->bo, d->bu) / 2;
          if (d->rolled && r > std::max({d->tw, d->to, d->tu})) d->IT *= 1.3;
        }
        break;
    }
    // Runs after all shifts, so that rounding residue from them is cleared as well.
    for (double* x : {&d->A, &d->ys, &d->zs, &d->Iy, &d->Iz, &d->Iyz, &d->IT, &d->Iw, &d->alpha, &d->yM, &d->zM})
      if (std::fabs(*x) < 0.001) *x = 0;
    double block[88];
    if (!Calc_DWQB_Plastic_Capacities(block)) {
      R = 1;
    } else {
      // Moduli go from cm³ to mm³. If the plastic calculation fails, the elastic values stay but
      // the result is 1.
      d->Wply = block[3] * 1000, d->Wplz = block[11 + 3] * 1000;
      if (std::fabs(d->Wply) < 0.001) d->Wply = 0;
      if (std::fabs(d->Wplz) < 0.001) d->Wplz = 0;
    }
  }
  // Every used point must lie on a wall. Placing never clears a line, so callers have to pass
  // points with line = 0 for this test to notice a miss.
  for (int i = 0; i < n_points; ++i)
    if (points[i].number >= 0 && points[i].line == 0) return 1;
  return R;
}
