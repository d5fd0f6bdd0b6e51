// The beam engine's results as a result view, so that the result viewer can
// lay its tables over them: a BEXA3DView holds one beam group with one beam
// per beam section, each a chain of edges between beam vertices on the x
// axis, and one node per support and spring result point. The objects
// carry no values: a vertex or node knows the point set and index of its
// result point and asks the value function of the current view
// (feviewGlobals.currentBexa3DView); with no current view the answer is
// status 8.
//
// Point sets of the value function: 0 axis points (beam vertices), 1
// support points (BEXA3DNode, BEXA3DConstraintNode), 2 spring points
// (BEXA3DSpringNode). Node codes (a node's id, a beam vertex's lineCode):
// 64 + n at the start of section n, 65 + n at its end, 32 inside, -1 for a
// beam vertex that is no node.
//
// Each class streams exactly its base's fields under its own class; the
// result indices and the view's functions are not streamed.
//
//   BEXA3DView (601), BEXA3DBeamGroup (607), BEXA3DBeamFreeGroup (608),
//   BEXA3DBeam (602), BEXA3DBeamEdge (603), BEXA3DBeamVertex (604),
//   BEXA3DNode (605), BEXA3DConstraintNode (606), BEXA3DSpringNode (609)
//   Bexa3DValueFn, Bexa3DSelectorListFn, noValue
#pragma once

#include <cstdint>

#include "feview/feedge.h"
#include "feview/fevertex.h"
#include "feview/feworld.h"

// (point set, index, status, selector) -> value; status 1 valid, 8 none.
using Bexa3DValueFn = long double (*)(int set, int index, int* status, int selector);
using Bexa3DSelectorListFn = const SelectorList* (*)(int id);

// The selector of a point's position on the axis; a node whose result set
// has none answers with its own.
inline constexpr int kBexa3DPositionSelector = 100;

// Status 8 and 0.
long double noValue(int set, int index, int* status, int selector);

class BEXA3DView : public FEViewWorld {
  CLASSLIB_CLASS(BEXA3DView, FEViewWorld)

 public:
  BEXA3DView() = default;
  // A null value function means noValue.
  BEXA3DView(int32_t id, const char* name, Bexa3DValueFn fn);
  BEXA3DView(std::istream& in, const FEViewMemberReader* reader) : FEViewWorld(in, reader) {}
  BEXA3DView(std::streambuf& in, const FEViewMemberReader* reader) : FEViewWorld(in, reader) {}

  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;

  // "Durchlaufträger", a blank and the id.
  char* copyLabel(char* buffer, int length) const override;
  // Status 8: a view has no value of its own.
  long double value(int* status, int selector, int arg) const override;
  const SelectorList* selectorList(int id) const override;

  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

  // The previous function.
  Bexa3DSelectorListFn setSelectorListFunction(Bexa3DSelectorListFn fn);
  Bexa3DSelectorListFn selectorListFunction() const { return selectorListFn_; }
  long double resultValue(int set, int index, int* status, int selector) const;
  void setValueFunctionDefault();

  Bexa3DValueFn valueFunction = noValue;

 private:
  BEXA3DView(const BEXA3DView& other, CloneTag tag)
      : FEViewWorld(other, tag), valueFunction(other.valueFunction), selectorListFn_(other.selectorListFn_) {}
  Bexa3DSelectorListFn selectorListFn_ = nullptr;
};

class BEXA3DBeamGroup : public FEViewPosition {
  CLASSLIB_CLASS(BEXA3DBeamGroup, FEViewPosition)

 public:
  BEXA3DBeamGroup() = default;
  BEXA3DBeamGroup(std::istream& in, const FEViewMemberReader* reader) : FEViewPosition(in, reader) {}
  BEXA3DBeamGroup(std::streambuf& in, const FEViewMemberReader* reader) : FEViewPosition(in, reader) {}

  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;
  // "Stabzug", a blank and the id.
  char* copyLabel(char* buffer, int length) const override;

  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

 private:
  BEXA3DBeamGroup(const BEXA3DBeamGroup& other, CloneTag tag) : FEViewPosition(other, tag) {}
};

class BEXA3DBeamFreeGroup : public FEViewPosition {
  CLASSLIB_CLASS(BEXA3DBeamFreeGroup, FEViewPosition)

 public:
  BEXA3DBeamFreeGroup() = default;
  BEXA3DBeamFreeGroup(std::istream& in, const FEViewMemberReader* reader) : FEViewPosition(in, reader) {}
  BEXA3DBeamFreeGroup(std::streambuf& in, const FEViewMemberReader* reader) : FEViewPosition(in, reader) {}

  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;
  // "Stabgruppe", a blank and the id.
  char* copyLabel(char* buffer, int length) const override;

  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

 private:
  BEXA3DBeamFreeGroup(const BEXA3DBeamFreeGroup& other, CloneTag tag) : FEViewPosition(other, tag) {}
};

class BEXA3DBeamVertex;

class BEXA3DBeam : public FEViewPosition {
  CLASSLIB_CLASS(BEXA3DBeam, FEViewPosition)

 public:
  BEXA3DBeam() = default;
  BEXA3DBeam(std::istream& in, const FEViewMemberReader* reader) : FEViewPosition(in, reader) {}
  BEXA3DBeam(std::streambuf& in, const FEViewMemberReader* reader) : FEViewPosition(in, reader) {}

  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;
  // The members are destroyed: the first and last vertex go with them.
  void readText(std::istream& in) override;
  void readBin(std::streambuf& in) override;
  // "Stab", a blank and the id.
  char* copyLabel(char* buffer, int length) const override;
  // Selector 1: the length along the axis between the first and the last
  // vertex (0 when one is missing), status 1; else the position's value.
  long double value(int* status, int selector, int arg) const override;

  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

  BEXA3DBeamVertex* firstVertex = nullptr;
  BEXA3DBeamVertex* lastVertex = nullptr;

 private:
  BEXA3DBeam(const BEXA3DBeam& other, CloneTag tag)
      : FEViewPosition(other, tag), firstVertex(other.firstVertex), lastVertex(other.lastVertex) {}
};

class BEXA3DBeamEdge : public FEViewLineEdge {
  CLASSLIB_CLASS(BEXA3DBeamEdge, FEViewLineEdge)

 public:
  BEXA3DBeamEdge() = default;
  BEXA3DBeamEdge(int32_t number, Point* start, Point* end, float startPos, float endPos)
      : FEViewLineEdge(number, start, end, startPos, endPos) {}
  explicit BEXA3DBeamEdge(std::istream& in) : FEViewLineEdge(in) {}
  explicit BEXA3DBeamEdge(std::streambuf& in) : FEViewLineEdge(in) {}

  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;
  // The key's (the beam's) value; status 4 without a key.
  long double value(int* status, int selector, int arg) const override;

  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);
};

class BEXA3DBeamVertex : public FEViewLineVertex3D {
  CLASSLIB_CLASS(BEXA3DBeamVertex, FEViewLineVertex3D)

 public:
  BEXA3DBeamVertex() = default;
  BEXA3DBeamVertex(int32_t id, const Vec3& position, float lineParam, int32_t resultIndex, int32_t lineCode);
  explicit BEXA3DBeamVertex(std::istream& in) : FEViewLineVertex3D(in) {}
  explicit BEXA3DBeamVertex(std::streambuf& in) : FEViewLineVertex3D(in) {}

  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;
  // Selector 2: lineCode + 0.5, status 1; else the current view's value of
  // point set 0 at resultIndex; status 8 with no current view.
  long double valueAt(int* status, int selector, int arg) const override;
  Vec3 vectorValueAt(int* status, int selector, int arg) const override;

  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

  int32_t resultIndex = -1;
};

// The shared body of the three node classes: the result index and the
// value of the point set given by the class.
template <typename Base, int Set>
class BEXA3DNodeT : public Base {
 public:
  BEXA3DNodeT() = default;
  BEXA3DNodeT(int32_t code, const Vec3& position, int32_t index) : resultIndex(index) {
    this->id = code;
    this->setPosition(position.x, position.y, position.z);
  }
  explicit BEXA3DNodeT(std::istream& in) : Base(in) {}
  explicit BEXA3DNodeT(std::streambuf& in) : Base(in) {}

  long double valueAt(int* status, int selector, int arg) const override;
  Vec3 vectorValueAt(int* status, int selector, int arg) const override;

  int32_t resultIndex = -1;
};

class BEXA3DNode : public BEXA3DNodeT<FEViewNode3D, 1> {
  CLASSLIB_CLASS(BEXA3DNode, FEViewNode3D)

 public:
  using BEXA3DNodeT::BEXA3DNodeT;
  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;
  // "Knoten", a blank and the node code.
  char* copyLabel(char* buffer, int length) const override;
  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);
};

class BEXA3DConstraintNode : public BEXA3DNode {
  CLASSLIB_CLASS(BEXA3DConstraintNode, BEXA3DNode)

 public:
  using BEXA3DNode::BEXA3DNode;
  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;
  // "Lagerknoten", a blank and the node code.
  char* copyLabel(char* buffer, int length) const override;
  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);
};

class BEXA3DSpringNode : public BEXA3DNodeT<FEViewNode3D, 2> {
  CLASSLIB_CLASS(BEXA3DSpringNode, FEViewNode3D)

 public:
  using BEXA3DNodeT::BEXA3DNodeT;
  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;
  // "Feder", a blank and the node code.
  char* copyLabel(char* buffer, int length) const override;
  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);
};
