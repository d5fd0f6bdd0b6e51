// Vertices of a result view: the point objects of the view (corners of its
// elements and edges, the model's nodes, points on a line member or on an
// area), each a point of the geometry library with a value-node descriptor
// so that it can name the object it belongs to, be found by number and
// show an information table. Two families mirror each other on Point3D
// and Point2D; one template builds both.
//
// A node and the vertex nodes attached to it form a chain: the node's
// firstVertexNode, then each vertex node's nextAtNode, most recently
// attached first. Neither side owns the other; each side's destructor (and
// in-place re-read) unlinks, so nothing is left pointing at a destroyed
// object. Values are not stored here: the beam engine's classes answer them.
//
// Text form: «id», valueNodeNo, the coordinates on one line; an area
// vertex (3D) adds "u v", a line vertex lineParam and lineCode, each on a
// line of its own; a node adds its attachments: the count, then per vertex
// node (first attached first) the number of the part that holds it and its
// own number, resolved in the part being read (currentReadPart) once its
// members are all read. Binary: id,
// valueNodeNo, the coordinates, u v or lineParam lineCode; no attachments.
//
//   FEViewVertex3D (551), FEViewVertexNode3D (559), FEViewAreaVertex3D (582),
//   FEViewNode3D (580), FEViewLineVertex3D (581), and the 2D family
//   FEViewVertex2D (550), FEViewVertexNode2D (558), FEViewAreaVertex2D (572),
//   FEViewNode2D (569), FEViewLineVertex2D (570)
//   attachVertexNode, detachVertexNode, releaseVertexNodes, VertexNodeCursor,
//   attachedValueRange, nodeValueRange; the node's information table
#pragma once

#include <istream>
#include <ostream>
#include <streambuf>
#include <utility>
#include <vector>

#include "feview/fedesc.h"
#include "geom/point.h"

template <typename P>
class FEViewNodeT;
class FEViewPart;

template <typename P>
class FEViewVertexT : public P, public FEViewValueNodeDesc {
  CLASSLIB_CLASS(FEViewVertexT, P)

 public:
  FEViewVertexT() = default;
  explicit FEViewVertexT(std::istream& in) { Read_Vertex(in); }
  explicit FEViewVertexT(std::streambuf& in) { Read_Vertex(in); }

  Thing* newInstance() const override { return new FEViewVertexT(); }
  Thing* clone() const override { return new FEViewVertexT(*this); }
  TextReaderFn textReader() const override { return createFromText; }
  BinReaderFn binReader() const override { return createFromBin; }
  void writeText(std::ostream& out) const override { Write_Vertex(out); }
  void readText(std::istream& in) override { Read_Vertex(in); }
  void writeBin(std::streambuf& out) const override { Write_Vertex(out); }
  void readBin(std::streambuf& in) override { Read_Vertex(in); }
  FEVIEW_DESCRIPTOR_SLOTS

  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

  void setPosition(float x, float y, float z);

 protected:
  void Read_Vertex(std::istream& in);
  void Read_Vertex(std::streambuf& in);
  void Write_Vertex(std::ostream& out) const;
  void Write_Vertex(std::streambuf& out) const;
};

template <typename P>
class FEViewVertexNodeT : public FEViewVertexT<P> {
  CLASSLIB_CLASS(FEViewVertexNodeT, FEViewVertexT<P>)

 public:
  FEViewVertexNodeT() = default;
  explicit FEViewVertexNodeT(std::istream& in) : FEViewVertexT<P>(in) {}
  explicit FEViewVertexNodeT(std::streambuf& in) : FEViewVertexT<P>(in) {}
  // The copy is unattached.
  FEViewVertexNodeT(const FEViewVertexNodeT& other) : FEViewVertexT<P>(other) {}
  FEViewVertexNodeT& operator=(const FEViewVertexNodeT&) = delete;
  // Leaves the node's chain.
  ~FEViewVertexNodeT() override { Unlink(); }

  Thing* newInstance() const override { return new FEViewVertexNodeT(); }
  Thing* clone() const override { return new FEViewVertexNodeT(*this); }
  TextReaderFn textReader() const override { return createFromText; }
  BinReaderFn binReader() const override { return createFromBin; }
  void readText(std::istream& in) override {
    Unlink();
    this->Read_Vertex(in);
  }
  void readBin(std::streambuf& in) override {
    Unlink();
    this->Read_Vertex(in);
  }

  // 1 when attached.
  int attachedCount() const override { return node ? 1 : 0; }
  // The node for index 0, else null.
  Geometric* attachedAt(int index) const override;

  // The node's attachedValueRange when attached, else {x, x} of valueAt.
  MinMax nodeValueRange(int* status, int selector, int arg) const;

  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

  FEViewNodeT<P>* node = nullptr;
  FEViewVertexNodeT* nextAtNode = nullptr;

 protected:
  void Unlink();
};

template <typename P>
class FEViewAreaVertexT : public FEViewVertexNodeT<P> {
  CLASSLIB_CLASS(FEViewAreaVertexT, FEViewVertexNodeT<P>)

 public:
  FEViewAreaVertexT() = default;
  explicit FEViewAreaVertexT(std::istream& in) { Read_Area_Vertex(in); }
  explicit FEViewAreaVertexT(std::streambuf& in) { Read_Area_Vertex(in); }
  FEViewAreaVertexT(const FEViewAreaVertexT& other) = default;

  Thing* newInstance() const override { return new FEViewAreaVertexT(); }
  Thing* clone() const override { return new FEViewAreaVertexT(*this); }
  TextReaderFn textReader() const override { return createFromText; }
  BinReaderFn binReader() const override { return createFromBin; }
  void writeText(std::ostream& out) const override;
  void readText(std::istream& in) override {
    this->Unlink();
    Read_Area_Vertex(in);
  }
  void writeBin(std::streambuf& out) const override;
  void readBin(std::streambuf& in) override {
    this->Unlink();
    Read_Area_Vertex(in);
  }

  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

  // Parameters on the area (3D only; the plane coordinates are the 2D ones).
  float u = 0;
  float v = 0;

 private:
  void Read_Area_Vertex(std::istream& in);
  void Read_Area_Vertex(std::streambuf& in);
};

template <typename P>
class FEViewNodeT : public FEViewVertexT<P> {
  CLASSLIB_CLASS(FEViewNodeT, FEViewVertexT<P>)

 public:
  using VertexNode = FEViewVertexNodeT<P>;

  FEViewNodeT() = default;
  // Reads the attachments too (see the header).
  explicit FEViewNodeT(std::istream& in) { Read_Node(in); }
  explicit FEViewNodeT(std::streambuf& in) : FEViewVertexT<P>(in) {}
  // The copy has no vertex nodes.
  FEViewNodeT(const FEViewNodeT& other) : FEViewVertexT<P>(other) {}
  FEViewNodeT& operator=(const FEViewNodeT&) = delete;
  ~FEViewNodeT() override { releaseVertexNodes(); }

  Thing* newInstance() const override { return new FEViewNodeT(); }
  Thing* clone() const override { return new FEViewNodeT(*this); }
  TextReaderFn textReader() const override { return createFromText; }
  BinReaderFn binReader() const override { return createFromBin; }
  void writeText(std::ostream& out) const override;
  void readText(std::istream& in) override {
    releaseVertexNodes();
    Read_Node(in);
  }
  void readBin(std::streambuf& in) override {
    releaseVertexNodes();
    this->Read_Vertex(in);
  }
  // Mode 1: the information table through the format "FEViewNode3DInfo"
  // ("FEViewNode2DInfo"): label, coordinates, the attached vertex nodes
  // with the labels of their keys; 0 for a null record or file; the
  // default output when the format is missing.
  bool dump(int mode, void* pointer) override;

  int attachedCount() const override;
  // The vertex node at that place of the chain (0 the last attached).
  Geometric* attachedAt(int index) const override;

  // Nothing for null or one already here; one attached elsewhere empties
  // that node's whole chain first; then it heads this chain.
  void attachVertexNode(VertexNode* vn);
  void detachVertexNode(VertexNode* vn);
  // Every vertex node of the chain unattached; the chain empty.
  void releaseVertexNodes();
  // Over the chain: the union of the values answered with status 1 (the
  // selector without bit 0x80000), the statuses combined; no vertex nodes:
  // empty, status 8.
  MinMax attachedValueRange(int* status, int selector, int arg) const;

  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

  // The attachments read with the node, looked up in part once the part's
  // members are all read (its reader calls this for its direct members).
  void resolveAttachments(FEViewPart* part);

  VertexNode* firstVertexNode = nullptr;

 protected:
  void Read_Node(std::istream& in);

 private:
  std::vector<std::pair<int, int>> pending_;
};

template <typename P>
class FEViewLineVertexT : public FEViewVertexT<P> {
  CLASSLIB_CLASS(FEViewLineVertexT, FEViewVertexT<P>)

 public:
  FEViewLineVertexT() = default;
  explicit FEViewLineVertexT(std::istream& in) { Read_Line_Vertex(in); }
  explicit FEViewLineVertexT(std::streambuf& in) { Read_Line_Vertex(in); }

  Thing* newInstance() const override { return new FEViewLineVertexT(); }
  Thing* clone() const override { return new FEViewLineVertexT(*this); }
  TextReaderFn textReader() const override { return createFromText; }
  BinReaderFn binReader() const override { return createFromBin; }
  void writeText(std::ostream& out) const override;
  void readText(std::istream& in) override { Read_Line_Vertex(in); }
  void writeBin(std::streambuf& out) const override;
  void readBin(std::streambuf& in) override { Read_Line_Vertex(in); }

  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

  float lineParam = 0;
  int32_t lineCode = 0;

 protected:
  void Read_Line_Vertex(std::istream& in);
  void Read_Line_Vertex(std::streambuf& in);
};

// Walks a node's chain: reset, advance, count.
template <typename P>
struct VertexNodeCursor {
  explicit VertexNodeCursor(const FEViewNodeT<P>* n) : node(n) { reset(); }
  void reset() {
    current = node ? node->firstVertexNode : nullptr;
    next = current ? current->nextAtNode : nullptr;
  }
  void advance() {
    current = next;
    next = current ? current->nextAtNode : nullptr;
  }
  int count() const { return node ? node->attachedCount() : 0; }

  const FEViewNodeT<P>* node;
  FEViewVertexNodeT<P>* current = nullptr;
  FEViewVertexNodeT<P>* next = nullptr;
};

using FEViewVertex3D = FEViewVertexT<Point3D>;
using FEViewVertexNode3D = FEViewVertexNodeT<Point3D>;
using FEViewAreaVertex3D = FEViewAreaVertexT<Point3D>;
using FEViewNode3D = FEViewNodeT<Point3D>;
using FEViewLineVertex3D = FEViewLineVertexT<Point3D>;
using FEViewVertex2D = FEViewVertexT<Point2D>;
using FEViewVertexNode2D = FEViewVertexNodeT<Point2D>;
using FEViewAreaVertex2D = FEViewAreaVertexT<Point2D>;
using FEViewNode2D = FEViewNodeT<Point2D>;
using FEViewLineVertex2D = FEViewLineVertexT<Point2D>;

#define FEVIEW_VERTEX_CLASS_DESC(T)                        \
  template <>                                              \
  ClassDesc T<Point3D>::staticClassDesc;                   \
  template <>                                              \
  ClassDesc T<Point2D>::staticClassDesc;                   \
  extern template class T<Point3D>;                        \
  extern template class T<Point2D>;
FEVIEW_VERTEX_CLASS_DESC(FEViewVertexT)
FEVIEW_VERTEX_CLASS_DESC(FEViewVertexNodeT)
FEVIEW_VERTEX_CLASS_DESC(FEViewAreaVertexT)
FEVIEW_VERTEX_CLASS_DESC(FEViewNodeT)
FEVIEW_VERTEX_CLASS_DESC(FEViewLineVertexT)
#undef FEVIEW_VERTEX_CLASS_DESC
