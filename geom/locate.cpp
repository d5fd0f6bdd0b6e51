/*
 * Works on triangles and quadrilaterals in the plane with long double arithmetic and float
 * results. The locating functions take corners relative to the position sought, so they ask about
 * the origin: bounding box first, then the signs of the cross products of neighbouring corners,
 * then (u, v) if wanted. Segment cuts pass through Line_Crossings, which cuts the endless line,
 * and Segment_Piece, which clips to the segment; a quadrilateral is cut as two triangles whose
 * parameters are then converted. The level cut sorts the corners by y instead.
 */
#include "geom/locate.h"

#include <cmath>
#include <utility>

#include "geom/areasection.h"
#include "geom/geom_internal.h"

using namespace geom_internal;

namespace {

float F(long double v) { return static_cast<float>(v); }

void Write_UV(float* uv, long double u, long double v) {
  if (!uv) return;
  uv[0] = F(u);
  uv[1] = F(v);
}

// Zero counts for neither side, so a box that just touches the axis is not ruled out: {0, 1, 2}
// gives false, {1, 2, 3} true.
bool All_On_One_Side(std::initializer_list<long double> values) {
  bool below = true, above = true;
  for (long double v : values) {
    below = below && v < 0;
    above = above && v > 0;
  }
  return below || above;
}

// The corner parameters of a triangle's vertices.
const X2 kTriangleUV[3] = {X2(0, 0), X2(1, 0), X2(0, 1)};

// One crossing of the cutting line with a triangle edge.
struct Crossing {
  long double t;  // along a -> b
  X2 uv;
};

// The two crossings of the line through a and b with the triangle, ordered
// by t; false when all vertices lie on one side.
bool Line_Crossings(X2 a, X2 b, const X2 (&corners)[3], Crossing (&out)[2]) {
  const X2 d = b - a;
  X2 p[3] = {corners[0], corners[1], corners[2]};
  long double side[3];
  bool negative[3];
  for (int i = 0; i < 3; ++i) {
    side[i] = Cross(p[i] - a, d);
    negative[i] = side[i] < 0;
    // Left of a -> b is negative. The move changes the side value by -1e-6 |d|^2, so an edge lying
    // on the line gives a cut only when the triangle is to the right of a -> b, and a segment
    // along the shared diagonal of two triangles is reported for one of them. When a equals b
    // nothing moves, but every sign becomes negative and the answer is false.
    if (side[i] == 0) {
      // A vertex on the line moves off it, to the negative side.
      p[i] = p[i] + 1e-6L * X2(-d.y, d.x);
      side[i] = Cross(p[i] - a, d);
      negative[i] = true;
    }
  }
  if (negative[0] == negative[1] && negative[1] == negative[2]) return false;
  const long double g = Dot(d, d);
  int n = 0;
  // With mixed signs exactly two of the three edges change sign, so both records get filled.
  for (int i = 0; i < 3 && n < 2; ++i) {
    const int j = (i + 1) % 3;
    if (negative[i] == negative[j]) continue;
    const long double denominator = side[i] - side[j];
    const long double s = denominator != 0 ? side[i] / denominator : 0;
    const X2 x = p[i] + s * (p[j] - p[i]);
    out[n].t = g > 0 ? Dot(x - a, d) / g : 0;
    out[n].uv = kTriangleUV[i] + s * (kTriangleUV[j] - kTriangleUV[i]);
    ++n;
  }
  if (out[1].t < out[0].t) std::swap(out[0], out[1]);
  return true;
}

// The piece of the segment inside the triangle; false when it misses.
bool Segment_Piece(const Vec2& a, const Vec2& b, const Vec2& p0, const Vec2& p1, const Vec2& p2,
                   CutPiece& piece) {
  const X2 xa(a), xb(b);
  Crossing c[2];
  if (!Line_Crossings(xa, xb, {X2(p0), X2(p1), X2(p2)}, c)) return false;
  // t is 0 at a and 1 at b; a stretch that ends at a or begins at b does not count as a cut.
  if (c[1].t <= 0 || c[0].t >= 1) return false;
  // (u, v) is linear along the line. For (1, 1) -> (5, 1) in the triangle (0, 0), (4, 0), (0, 4)
  // the crossings are t = -0.25 with (0, 0.25) and t = 0.5 with (0.75, 0.25); at t = 0, s is 1/3
  // and the result (0.25, 0.25).
  auto uv_at = [&](long double t) {
    const long double span = c[1].t - c[0].t;
    const long double s = span != 0 ? (t - c[0].t) / span : 0;
    return c[0].uv + s * (c[1].uv - c[0].uv);
  };
  const long double t0 = c[0].t < 0 ? 0 : c[0].t;
  const long double t1 = c[1].t > 1 ? 1 : c[1].t;
  const X2 uv0 = c[0].t < 0 ? uv_at(0) : c[0].uv;
  const X2 uv1 = c[1].t > 1 ? uv_at(1) : c[1].uv;
  const long double length = Length(xb - xa);
  piece = {F(t0 * length), F(uv0.x), F(uv0.y), F(t1 * length), F(uv1.x), F(uv1.y)};
  return true;
}

}  // namespace

// --- Location ----------------------------------------------------------------------

void triangleParameters(float* uv, const Vec2& k0, const Vec2& k1, const Vec2& k2) {
  const X2 a(k0), b(k1), c(k2);
  // Twice the signed areas of the origin with each edge; their sum is twice that of the triangle.
  // Dividing by the sum cancels the orientation.
  const long double c1 = Cross(a, b), c2 = Cross(b, c), c3 = Cross(c, a);
  const long double d = c1 + c2 + c3;
  if (d == 0) {
    Write_UV(uv, 0, 0);
  } else {
    Write_UV(uv, c3 / d, c1 / d);
  }
}

int locateInTriangle(const Vec2& k0, const Vec2& k1, const Vec2& k2, float* uv) {
  if (All_On_One_Side({k0.x, k1.x, k2.x}) || All_On_One_Side({k0.y, k1.y, k2.y})) return 0;
  const X2 a(k0), b(k1), c(k2);
  const long double c1 = Cross(a, b), c2 = Cross(b, c), c3 = Cross(c, a);
  const bool all_below = c1 < 0 && c2 < 0 && c3 < 0;
  // Zero counts as not below. The boundary of a counter-clockwise triangle is therefore inside,
  // while on a clockwise one a zero among negative values is a mix and gives 0.
  const bool none_below = !(c1 < 0) && !(c2 < 0) && !(c3 < 0);
  if (!all_below && !none_below) return 0;
  if (uv) triangleParameters(uv, k0, k1, k2);
  return 1;
}

// The map is o + u e1 + v e3 + u v f. Setting it to 0 and crossing o + v e3 with e1 + v f removes
// u and leaves a v^2 + b v + c = 0. For (-1, -0.75), (1, -0.75), (1, 1.25), (-1, 0.25), a is 0, b
// is 3 and c is -1.5, so v is 0.5; g is then (2, 0.5) and u is 0.5.
void inverseBilinear(float* uv, const Vec2& q0, const Vec2& q1, const Vec2& q2, const Vec2& q3) {
  const X2 o(q0), e1 = X2(q1) - o, e3 = X2(q3) - o;
  const X2 f = X2(q2) - o - e1 - e3;
  const long double a = f.x * e3.y - f.y * e3.x;
  const long double b = (f.x * o.y - f.y * o.x) + (e3.y * e1.x - e3.x * e1.y);
  const long double c = o.y * e1.x - o.x * e1.y;
  long double v = 0;
  // Near a = 0 the quadratic formula would divide by almost nothing, so the equation is solved as
  // linear. This covers parallelograms (f = 0) and f parallel to e3.
  if (std::fabs(a) <= 1e-6L * std::sqrt(Dot(e1, e1) + Dot(e3, e3))) {
    v = b != 0 ? -c / b : 0;
  } else {
    const long double h = -b / (2 * a);
    const long double d = h * h - c / a;
    // Takes the root nearer to 0.5, the middle of the element. Without a real root v stays 0.
    if (d >= 0) v = h < 0.5L ? h + std::sqrt(d) : h - std::sqrt(d);
  }
  const X2 g = e1 + v * f;
  long double u = 0;
  // Divides by the larger component of g; when both are 0, u stays 0.
  if (std::fabs(g.y) < std::fabs(g.x)) {
    u = -(o.x + v * e3.x) / g.x;
  } else if (g.y != 0) {
    u = -(o.y + v * e3.y) / g.y;
  }
  Write_UV(uv, u, v);
}

int locateInQuadrilateral(const Vec2& q0, const Vec2& q1, const Vec2& q2, const Vec2& q3, float* uv) {
  if (All_On_One_Side({q0.x, q1.x, q2.x, q3.x}) || All_On_One_Side({q0.y, q1.y, q2.y, q3.y})) return 0;
  const X2 a(q0), b(q1), c(q2), d(q3);
  const long double cs[4] = {Cross(a, b), Cross(b, c), Cross(c, d), Cross(d, a)};
  int below = 0;
  for (long double v : cs) below += v < 0;
  // As for the triangle, the signs must agree and zero counts as not below.
  if (below != 0 && below != 4) return 0;
  if (uv) inverseBilinear(uv, q0, q1, q2, q3);
  return 1;
}

// --- Cuts --------------------------------------------------------------------------

int cutTriangleAtLevel(const Vec2& p0, const Vec2& p1, const Vec2& p2, float level, MinMax* interval,
                       float* uvFirst, float* uvSecond) {
  struct Corner {
    X2 p, uv;
  };
  // Bottom, middle, top by y; ties keep their order.
  Corner c[3] = {{X2(p0), kTriangleUV[0]}, {X2(p1), kTriangleUV[1]}, {X2(p2), kTriangleUV[2]}};
  if (c[1].p.y < c[0].p.y) std::swap(c[0], c[1]);
  if (c[2].p.y < c[1].p.y) std::swap(c[1], c[2]);
  if (c[1].p.y < c[0].p.y) std::swap(c[0], c[1]);
  const Corner &bottom = c[0], &middle = c[1], &top = c[2];
  const long double y = level;
  if (y < bottom.p.y || y > top.p.y) return 0;
  // From here on the answer is 1; the rest only works out the outputs.
  if (!interval && !uvFirst && !uvSecond) return 1;

  // The interval from the two ends, the smaller x first; on equal x the
  // first given end (the long edge's) stays first.
  auto answer = [&](X2 end1, X2 uv1, X2 end2, X2 uv2) {
    if (end2.x < end1.x) {
      std::swap(end1, end2);
      std::swap(uv1, uv2);
    }
    if (interval) *interval = MinMax(F(end1.x), F(end2.x));
    Write_UV(uvFirst, uv1.x, uv1.y);
    Write_UV(uvSecond, uv2.x, uv2.y);
    return 1;
  };
  auto crossing = [&](const Corner& e, const Corner& f, X2& x, X2& uv) {
    const long double t = (y - e.p.y) / (f.p.y - e.p.y);
    x = e.p + t * (f.p - e.p);
    uv = e.uv + t * (f.uv - e.uv);
  };

  if (bottom.p.y == top.p.y) {
    const Corner* lo = &c[0];
    const Corner* hi = &c[0];
    for (const Corner& k : c) {
      if (k.p.x < lo->p.x) lo = &k;
      if (k.p.x > hi->p.x) hi = &k;
    }
    return answer(lo->p, lo->uv, hi->p, hi->uv);
  }
  // These four cases return corners directly and keep edges without height away from crossing(),
  // which would divide by 0.
  if (y == top.p.y && middle.p.y < top.p.y) return answer(top.p, top.uv, top.p, top.uv);
  if (y == bottom.p.y && middle.p.y > bottom.p.y) return answer(bottom.p, bottom.uv, bottom.p, bottom.uv);
  if (y == bottom.p.y && y == middle.p.y) return answer(bottom.p, bottom.uv, middle.p, middle.uv);
  if (y == middle.p.y && y == top.p.y) return answer(middle.p, middle.uv, top.p, top.uv);
  // The middle corner decides which short edge is cut. For (0, 10), (0, 5), (5, 0) at level 7 the
  // long edge gives x = 1.5 with (0, 0.3) and middle to top gives x = 0 with (0.6, 0); answer()
  // then swaps them.
  X2 x_long, uv_long, x_short, uv_short;
  crossing(bottom, top, x_long, uv_long);
  if (y <= middle.p.y) {
    crossing(bottom, middle, x_short, uv_short);
  } else {
    crossing(middle, top, x_short, uv_short);
  }
  return answer(x_long, uv_long, x_short, uv_short);
}

int cutTriangleBySegment(const Vec2& a, const Vec2& b, const Vec2& p0, const Vec2& p1, const Vec2& p2,
                         float* entryDistance, float* entryUV, float* exitDistance, float* exitUV) {
  CutPiece piece;
  if (!Segment_Piece(a, b, p0, p1, p2, piece)) return 0;
  if (entryDistance) *entryDistance = piece.entryDistance;
  Write_UV(entryUV, piece.entryU, piece.entryV);
  if (exitDistance) *exitDistance = piece.exitDistance;
  Write_UV(exitUV, piece.exitU, piece.exitV);
  return 1;
}

int cutTriangleBySegment(const Vec2& a, const Vec2& b, const Vec2& p0, const Vec2& p1, const Vec2& p2,
                         CutPiece* pieces, int count) {
  if (!pieces || count < 1) {
    Crossing c[2];
    return Line_Crossings(X2(a), X2(b), {X2(p0), X2(p1), X2(p2)}, c) ? 1 : 0;
  }
  return Segment_Piece(a, b, p0, p1, p2, pieces[0]) ? 1 : 0;
}

int cutQuadrilateralBySegment(const Vec2& a, const Vec2& b, const Vec2& q0, const Vec2& q1, const Vec2& q2,
                              const Vec2& q3, CutPiece* pieces, int count) {
  CutPiece found[2];
  int n = 0;
  CutPiece piece;
  // The parameters are linear on each triangle, so inside a quadrilateral that is not a
  // parallelogram they can differ from those of inverseBilinear.
  if (Segment_Piece(a, b, q0, q1, q2, piece)) {
    // (s, t) on q0 q1 q2 is (s + t, t) on the quadrilateral.
    piece.entryU += piece.entryV;
    piece.exitU += piece.exitV;
    found[n++] = piece;
  }
  if (Segment_Piece(a, b, q0, q2, q3, piece)) {
    // (s, t) on q0 q2 q3 is (s, s + t).
    piece.entryV += piece.entryU;
    piece.exitV += piece.exitU;
    found[n++] = piece;
  }
  if (n == 0) return 0;
  // The triangles are cut in a fixed order, but the segment may reach q0 q2 q3 first.
  if (n == 2 && found[1].entryDistance < found[0].entryDistance) std::swap(found[0], found[1]);
  if (!pieces || count < 1) return n;
  if (n == 1) {
    pieces[0] = found[0];
    return 1;
  }
  // Joins the first entry to the second exit: pieces from 1 to 1.75 and from 1.75 to 2 become one
  // from 1 to 2.
  if (count == 1) {
    pieces[0] = {found[0].entryDistance, found[0].entryU, found[0].entryV,
                 found[1].exitDistance,  found[1].exitU,  found[1].exitV};
    return 1;
  }
  pieces[0] = found[0];
  pieces[1] = found[1];
  return 2;
}

// --- Interpolation --------------------------------------------------------------------

TriangleParameterMap::TriangleParameterMap(const Vec2& p0, const Vec2& p1, const Vec2& p2) {
  const X2 a(p0), b(p1), c(p2);
  // Twice the signed area. For (1, 1), (4, 2), (0, 3) it is 7 and u = (2x + y - 3) / 7, which is 0
  // at p0 and 1 at p1.
  const long double d = Cross(c, a) + Cross(a, b) + Cross(b, c);
  if (d == 0) return;
  m[0] = F((c.y - a.y) / d);
  m[1] = F((a.x - c.x) / d);
  m[2] = F(Cross(c, a) / d);
  m[3] = F((a.y - b.y) / d);
  m[4] = F((b.x - a.x) / d);
  m[5] = F(Cross(a, b) / d);
}

TriangleParameterMap::TriangleParameterMap(const Triangle3D& t)
    : TriangleParameterMap(t.vertex(1)->position2D(), t.vertex(2)->position2D(), t.vertex(3)->position2D()) {}

Vec2 TriangleParameterMap::apply(const Vec2& point) const {
  const long double x = point.x, y = point.y;
  return {F(m[0] * x + m[1] * y + m[2]), F(m[3] * x + m[4] * y + m[5])};
}

// On a triangle of area 0 apply() gives (0, 0), so the result is f0.
long double TriangleParameterMap::interpolate(const Vec2& point, float f0, float f1, float f2) const {
  const Vec2 uv = apply(point);
  const long double a = f0;
  return a + uv.x * (f1 - a) + uv.y * (f2 - a);
}

void interpolateTriangle2D(Vec2* out, const Vec2& p0, const Vec2& p1, const Vec2& p2, const float* uv) {
  const long double u = uv[0], v = uv[1];
  *out = (u * X2(p1) + v * X2(p2) + (1 - u - v) * X2(p0)).Store();
}

void interpolateQuadrilateral2D(Vec2* out, const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3,
                                const float* uv) {
  const long double u = uv[0], v = uv[1];
  *out = ((1 - u) * (1 - v) * X2(p0) + u * (1 - v) * X2(p1) + u * v * X2(p2) + (1 - u) * v * X2(p3)).Store();
}

float interpolateAngle(float a0, float a1, float a2, const float* uv) {
  const long double base = a0;
  // Shifts by one turn at most. With base 10, 350 becomes -10, so halfway between them is 0 and
  // not 180.
  auto near_base = [&](long double a) {
    if (base - 180 > a) return a + 360;
    if (a > base + 180) return a - 360;
    return a;
  };
  const long double u = uv[0], v = uv[1];
  long double r = base * (1 - u - v) + near_base(a1) * u + near_base(a2) * v;
  // Results of 360 and more stay as they are: halfway from 350 to 10 gives 360.
  if (r < 0) r += 360;
  return F(r);
}
