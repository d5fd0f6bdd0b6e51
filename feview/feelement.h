// Elements of a result view: triangles and quadrilaterals of the geometry
// library with an object descriptor and an element number. Their corners
// are shared points (normally the view's vertices), never owned; values
// over an element come from its corners. The area kinds lie on an area and
// carry the (u, v) of their corners on it, in corner order (a triangle's
// corners at (0, 0), (1, 0), (0, 1), a quadrilateral's round the unit
// square), which the result viewer maps element points through. A
// quadrilateral owns its centre, a point on itself at (0.5, 0.5), made by
// its constructors, clone and readers and never streamed.
//
// Text form: «id», the corners (shared-object forms), elementNo; area kinds
// then one line "u v" per corner. Binary: id, corners, elementNo, u v per
// corner. number() is the id, never the element number.
//
//   FEViewTri3D (555), FEViewAreaTri3D (583), FEViewQuad3D (557),
//   FEViewAreaQuad3D (584), FEViewTri2D (554), FEViewQuad2D (556)
//   cornerParam0 .. cornerParam3 of the area kinds
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <streambuf>

#include "feview/fedesc.h"
#include "geom/areasection.h"
#include "geom/pointonarea.h"

template <typename G>
class FEViewTriT : public G, public FEViewObjectDesc {
  CLASSLIB_CLASS(FEViewTriT, G)

 public:
  using Geometry = G;
  FEViewTriT() = default;
  FEViewTriT(int32_t number, Point* p0, Point* p1, Point* p2, uint32_t element) : G(p0, p1, p2), elementNo(element) {
    id = number;
  }
  explicit FEViewTriT(std::istream& in) { Read_Element(in); }
  explicit FEViewTriT(std::streambuf& in) { Read_Element(in); }

  Thing* newInstance() const override { return new FEViewTriT(); }
  Thing* clone() const override { return new FEViewTriT(*this); }
  TextReaderFn textReader() const override { return createFromText; }
  BinReaderFn binReader() const override { return createFromBin; }
  void writeText(std::ostream& out) const override { Write_Element(out); }
  void readText(std::istream& in) override { Read_Element(in); }
  void writeBin(std::streambuf& out) const override { Write_Element(out); }
  void readBin(std::streambuf& in) override { Read_Element(in); }
  FEVIEW_DESCRIPTOR_SLOTS

  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

  uint32_t elementNo = 0;

 protected:
  void Read_Element(std::istream& in);
  void Read_Element(std::streambuf& in);
  void Write_Element(std::ostream& out) const;
  void Write_Element(std::streambuf& out) const;
};

template <typename G>
class FEViewQuadT : public G, public FEViewObjectDesc {
  CLASSLIB_CLASS(FEViewQuadT, G)

 public:
  using Geometry = G;
  FEViewQuadT() { Make_Centre(); }
  FEViewQuadT(int32_t number, Point* p0, Point* p1, Point* p2, Point* p3, uint32_t element)
      : G(p0, p1, p2, p3), elementNo(element) {
    id = number;
    Make_Centre();
  }
  explicit FEViewQuadT(std::istream& in) {
    Read_Element(in);
    Make_Centre();
  }
  explicit FEViewQuadT(std::streambuf& in) {
    Read_Element(in);
    Make_Centre();
  }
  // Same corners, its own centre.
  FEViewQuadT(const FEViewQuadT& other) : G(other), FEViewObjectDesc(other), elementNo(other.elementNo) {
    Make_Centre();
  }
  FEViewQuadT& operator=(const FEViewQuadT&) = delete;
  ~FEViewQuadT() override { delete centre; }

  Thing* newInstance() const override { return new FEViewQuadT(); }
  Thing* clone() const override { return new FEViewQuadT(*this); }
  TextReaderFn textReader() const override { return createFromText; }
  BinReaderFn binReader() const override { return createFromBin; }
  void writeText(std::ostream& out) const override { Write_Element(out); }
  void readText(std::istream& in) override {
    Read_Element(in);
    Make_Centre();
  }
  void writeBin(std::streambuf& out) const override { Write_Element(out); }
  void readBin(std::streambuf& in) override {
    Read_Element(in);
    Make_Centre();
  }
  FEVIEW_DESCRIPTOR_SLOTS

  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

  PointOnArea* centre = nullptr;
  uint32_t elementNo = 0;

 protected:
  void Make_Centre();
  void Read_Element(std::istream& in);
  void Read_Element(std::streambuf& in);
  void Write_Element(std::ostream& out) const;
  void Write_Element(std::streambuf& out) const;
};

using FEViewTri3D = FEViewTriT<Triangle3D>;
using FEViewTri2D = FEViewTriT<Triangle2D>;
using FEViewQuad3D = FEViewQuadT<Quadrilateral3D>;
using FEViewQuad2D = FEViewQuadT<Quadrilateral2D>;

// The area kinds: the plain kind with the corners' (u, v) on the area.
template <typename Plain, int N>
class FEViewAreaElementT : public Plain {
 public:
  using Plain::Plain;

  void writeText(std::ostream& out) const override;
  void readText(std::istream& in) override;
  void writeBin(std::streambuf& out) const override;
  void readBin(std::streambuf& in) override;

  // (u, v) of corner k; (0, 0) outside.
  Vec2 cornerParam(int k) const { return k >= 0 && k < N ? Vec2{cornerUV[k][0], cornerUV[k][1]} : Vec2{0, 0}; }
  virtual Vec2 cornerParam0() const { return cornerParam(0); }
  virtual Vec2 cornerParam1() const { return cornerParam(1); }
  virtual Vec2 cornerParam2() const { return cornerParam(2); }

  float cornerUV[N][2] = {};

 protected:
  void Read_UV(std::istream& in);
  void Read_UV(std::streambuf& in);
};

class FEViewAreaTri3D : public FEViewAreaElementT<FEViewTri3D, 3> {
  CLASSLIB_CLASS(FEViewAreaTri3D, FEViewTri3D)

 public:
  FEViewAreaTri3D() = default;
  explicit FEViewAreaTri3D(std::istream& in);
  explicit FEViewAreaTri3D(std::streambuf& in);

  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;
  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);
};

class FEViewAreaQuad3D : public FEViewAreaElementT<FEViewQuad3D, 4> {
  CLASSLIB_CLASS(FEViewAreaQuad3D, FEViewQuad3D)

 public:
  FEViewAreaQuad3D() = default;
  explicit FEViewAreaQuad3D(std::istream& in);
  explicit FEViewAreaQuad3D(std::streambuf& in);

  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;
  virtual Vec2 cornerParam3() const { return cornerParam(3); }
  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);
};

#define FEVIEW_ELEMENT_CLASS_DESC(T)     \
  template <>                            \
  ClassDesc T::staticClassDesc;          \
  extern template class T;
FEVIEW_ELEMENT_CLASS_DESC(FEViewTriT<Triangle3D>)
FEVIEW_ELEMENT_CLASS_DESC(FEViewTriT<Triangle2D>)
FEVIEW_ELEMENT_CLASS_DESC(FEViewQuadT<Quadrilateral3D>)
FEVIEW_ELEMENT_CLASS_DESC(FEViewQuadT<Quadrilateral2D>)
#undef FEVIEW_ELEMENT_CLASS_DESC
