// Plane (x-y) algorithms on triangles and quadrilaterals: the element
// parameters (u, v) of a 2D position, whether a position lies in an
// element, the cut of a triangle by a level line y = const and by a line
// segment, and interpolation of points, values and angles with element
// parameters. The result viewer turns a picked position into a point on the
// element under it; the box grid finds where a grid line crosses a triangle.
// Parameters: a triangle has p0 at (0, 0), p1 at (1, 0), p2 at (0, 1); a
// quadrilateral p0 .. p3 at (0, 0), (1, 0), (1, 1), (0, 1). Inputs are
// floats, arithmetic long double; a z coordinate is ignored. uv outputs
// are two floats (u, v).
//
//   triangleParameters, locateInTriangle, inverseBilinear,
//   locateInQuadrilateral        (corners relative to the position sought)
//   cutTriangleAtLevel, cutTriangleBySegment, cutQuadrilateralBySegment
//   TriangleParameterMap, interpolateTriangle2D, interpolateQuadrilateral2D,
//   interpolateAngle
#pragma once

#include "geom/box.h"
#include "geom/vec.h"

class Triangle3D;

// One piece of a segment through an element: the distances from the
// segment's start to the entry and the exit, with their (u, v).
struct CutPiece {
  float entryDistance = 0, entryU = 0, entryV = 0;
  float exitDistance = 0, exitU = 0, exitV = 0;
};

// (u, v) of the origin in the triangle k0, k1, k2 (no inside test); (0, 0)
// for a triangle of area 0.
void triangleParameters(float* uv, const Vec2& k0, const Vec2& k1, const Vec2& k2);
// 1 when the origin lies inside the triangle or on its boundary (either
// orientation), else 0; uv written on success when not null.
int locateInTriangle(const Vec2& k0, const Vec2& k1, const Vec2& k2, float* uv);
// (u, v) at which the bilinear map of q0 .. q3 reaches the origin.
void inverseBilinear(float* uv, const Vec2& q0, const Vec2& q1, const Vec2& q2, const Vec2& q3);
// 1 when the origin lies inside the quadrilateral; uv from inverseBilinear.
int locateInQuadrilateral(const Vec2& q0, const Vec2& q1, const Vec2& q2, const Vec2& q3, float* uv);

// 1 when the line y = level meets the triangle: the x interval it covers
// and the parameters of its first (smaller x) and second end; else 0. The
// outputs may be null.
int cutTriangleAtLevel(const Vec2& p0, const Vec2& p1, const Vec2& p2, float level, MinMax* interval,
                       float* uvFirst, float* uvSecond);
// 1 when the segment a -> b passes through the inside of the triangle: the
// distances from a to the entry and exit and their parameters (a segment
// starting or ending inside enters or leaves at its end). Each output may
// be null.
int cutTriangleBySegment(const Vec2& a, const Vec2& b, const Vec2& p0, const Vec2& p1, const Vec2& p2,
                         float* entryDistance, float* entryUV, float* exitDistance, float* exitUV);
// The same into one piece record when count >= 1. Without a record it
// answers 1 as soon as the line through a and b crosses the triangle.
int cutTriangleBySegment(const Vec2& a, const Vec2& b, const Vec2& p0, const Vec2& p1, const Vec2& p2,
                         CutPiece* pieces, int count);
// The triangles q0 q1 q2 and q0 q2 q3 cut in turn: 0, 1 or 2 pieces, in
// order of entry; with count 1 two pieces are merged into one.
int cutQuadrilateralBySegment(const Vec2& a, const Vec2& b, const Vec2& q0, const Vec2& q1, const Vec2& q2,
                              const Vec2& q3, CutPiece* pieces, int count);

// The affine map from a plane position to triangle parameters:
// u = m0 x + m1 y + m2, v = m3 x + m4 y + m5; all 0 for a triangle of area 0.
struct TriangleParameterMap {
  float m[6] = {};

  TriangleParameterMap(const Vec2& p0, const Vec2& p1, const Vec2& p2);
  // From the vertex positions.
  explicit TriangleParameterMap(const Triangle3D& triangle);
  Vec2 apply(const Vec2& point) const;
  // f0 + u (f1 - f0) + v (f2 - f0) at the point's parameters.
  long double interpolate(const Vec2& point, float f0, float f1, float f2) const;
};

// u p1 + v p2 + (1 - u - v) p0.
void interpolateTriangle2D(Vec2* out, const Vec2& p0, const Vec2& p1, const Vec2& p2, const float* uv);
// (1 - u)(1 - v) p0 + u (1 - v) p1 + u v p2 + (1 - u) v p3.
void interpolateQuadrilateral2D(Vec2* out, const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3,
                                const float* uv);
// An angle in degrees over a triangle: a1 and a2 brought within 180 of a0
// first; a negative result is lifted by 360.
float interpolateAngle(float a0, float a1, float a2, const float* uv);
