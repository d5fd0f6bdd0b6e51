/*
 * Gives the result viewer geometry objects for a beam that look up their values instead of storing
 * them. A vertex or node passes its result index to the value function of the current global view,
 * so that view has to be set before results are asked for. Edges hand the question on to their
 * beam, and a beam works out its length from its two end vertices. Two macros write the cloning
 * and stream creation functions that the classes have in common.
 */
#include "feview/bexa3d.h"

#include <cmath>

#include "feview/festate.h"

CLASSLIB_DEFINE_CLASS(BEXA3DView, "BEXA3DView", 601);
CLASSLIB_DEFINE_CLASS(BEXA3DBeam, "BEXA3DBeam", 602);
CLASSLIB_DEFINE_CLASS(BEXA3DBeamEdge, "BEXA3DBeamEdge", 603);
CLASSLIB_DEFINE_CLASS(BEXA3DBeamVertex, "BEXA3DBeamVertex", 604);
CLASSLIB_DEFINE_CLASS(BEXA3DNode, "BEXA3DNode", 605);
CLASSLIB_DEFINE_CLASS(BEXA3DConstraintNode, "BEXA3DConstraintNode", 606);
CLASSLIB_DEFINE_CLASS(BEXA3DBeamGroup, "BEXA3DBeamGroup", 607);
CLASSLIB_DEFINE_CLASS(BEXA3DBeamFreeGroup, "BEXA3DBeamFreeGroup", 608);
CLASSLIB_DEFINE_CLASS(BEXA3DSpringNode, "BEXA3DSpringNode", 609);

// Has the signature of a value function, so it can stand in wherever none is given and callers
// need no null test. The status pointer may be null.
long double noValue(int, int, int* status, int) {
  if (status) *status = statusNoValue;
  return 0;
}

namespace {

// Calls valueFunction without a null test, so a view made current must have one. The index is
// passed on unchecked, including the -1 of a vertex or node that was never given a result point.
long double Current_Value(int set, int index, int* status, int selector) {
  const BEXA3DView* view = feviewGlobals.currentBexa3DView;
  if (!view) return noValue(set, index, status, selector);
  return view->valueFunction(set, index, status, selector);
}

Vec3 No_Vector(int* status) {
  if (status) *status = statusNoValue;
  return Vec3::zero;
}

}  // namespace

// The class pattern of the classes that only add a label or a value.
#define BEXA3D_PART_PATTERN(Class)                                                             \
  Thing* Class::newInstance() const { return new Class(); }                                    \
  Thing* Class::clone() const { return new Class(*this, CloneTag{}); }                         \
  TextReaderFn Class::textReader() const { return createFromText; }                            \
  BinReaderFn Class::binReader() const { return createFromBin; }                               \
  Thing* Class::createFromText(std::istream& in) {                                             \
    return Create_Text_Checked<Class>(in, static_cast<const FEViewMemberReader*>(nullptr));   \
  }                                                                                            \
  Thing* Class::createFromBin(std::streambuf& in) {                                            \
    return Create_Bin_Checked<Class>(in, static_cast<const FEViewMemberReader*>(nullptr));    \
  }
// For edges, vertices and nodes: they are cloned by the plain copy constructor and read without a
// member reader, whereas the pattern above uses the CloneTag constructors and passes a null
// reader.
#define BEXA3D_POINT_PATTERN(Class)                                                            \
  Thing* Class::newInstance() const { return new Class(); }                                    \
  Thing* Class::clone() const { return new Class(*this); }                                     \
  TextReaderFn Class::textReader() const { return createFromText; }                            \
  BinReaderFn Class::binReader() const { return createFromBin; }                               \
  Thing* Class::createFromText(std::istream& in) { return Create_Text_Checked<Class>(in); }    \
  Thing* Class::createFromBin(std::streambuf& in) { return Create_Bin_Checked<Class>(in); }

// A new class needs its line here, otherwise the functions its header declares have no definition
// and linking fails.
BEXA3D_PART_PATTERN(BEXA3DView)
BEXA3D_PART_PATTERN(BEXA3DBeamGroup)
BEXA3D_PART_PATTERN(BEXA3DBeamFreeGroup)
BEXA3D_PART_PATTERN(BEXA3DBeam)
BEXA3D_POINT_PATTERN(BEXA3DBeamEdge)
BEXA3D_POINT_PATTERN(BEXA3DBeamVertex)
BEXA3D_POINT_PATTERN(BEXA3DNode)
BEXA3D_POINT_PATTERN(BEXA3DConstraintNode)
BEXA3D_POINT_PATTERN(BEXA3DSpringNode)
#undef BEXA3D_PART_PATTERN
#undef BEXA3D_POINT_PATTERN

// --- BEXA3DView -----------------------------------------------------------------------------

BEXA3DView::BEXA3DView(int32_t number, const char* text, Bexa3DValueFn fn)
    : FEViewWorld(number, text), valueFunction(fn ? fn : noValue) {}

char* BEXA3DView::copyLabel(char* buffer, int length) const {
  return composeLabel(buffer, length, "Durchlaufträger");
}

long double BEXA3DView::value(int* status, int, int) const {
  if (status) *status = statusNoValue;
  return 0;
}

const SelectorList* BEXA3DView::selectorList(int number) const {
  return selectorListFn_ ? selectorListFn_(number) : nullptr;
}

// Returning the previous function lets a caller put it back afterwards.
Bexa3DSelectorListFn BEXA3DView::setSelectorListFunction(Bexa3DSelectorListFn fn) {
  Bexa3DSelectorListFn previous = selectorListFn_;
  selectorListFn_ = fn;
  return previous;
}

// Asks this view's own function, whether or not the view is the current one.
long double BEXA3DView::resultValue(int set, int index, int* status, int selector) const {
  return valueFunction(set, index, status, selector);
}

// Only fills a gap: a function already set stays. The member is public and can be set to null,
// which the calls above do not test for.
void BEXA3DView::setValueFunctionDefault() {
  if (!valueFunction) valueFunction = noValue;
}

// --- Groups and beams ---------------------------------------------------------------------------

char* BEXA3DBeamGroup::copyLabel(char* buffer, int length) const { return composeLabel(buffer, length, "Stabzug"); }

char* BEXA3DBeamFreeGroup::copyLabel(char* buffer, int length) const {
  return composeLabel(buffer, length, "Stabgruppe");
}

char* BEXA3DBeam::copyLabel(char* buffer, int length) const { return composeLabel(buffer, length, "Stab"); }

void BEXA3DBeam::readText(std::istream& in) {
  // Cleared before the base reads, because the old vertices are destroyed on the way and the
  // pointers would dangle. Nothing here sets them again, so the length is 0 until the caller does.
  firstVertex = lastVertex = nullptr;
  FEViewPosition::readText(in);
}

void BEXA3DBeam::readBin(std::streambuf& in) {
  firstVertex = lastVertex = nullptr;
  FEViewPosition::readBin(in);
}

long double BEXA3DBeam::value(int* status, int selector, int arg) const {
  if (selector != 1) return FEViewPosition::value(status, selector, arg);
  if (status) *status = statusOk;
  if (!firstVertex || !lastVertex) return 0;
  // The order of the vertices does not matter: parameters 2.5 and 7 give 4.5 either way.
  return std::fabs(static_cast<long double>(firstVertex->lineParam) - lastVertex->lineParam);
}

long double BEXA3DBeamEdge::value(int* status, int selector, int arg) const {
  // The answer is for the whole beam: selector 1 on an edge gives the beam's length, not the
  // edge's.
  if (const Geometric* beam = As_Geometric(key)) return beam->value(status, selector, arg);
  return Geometric::value(status, selector, arg);
}

// --- Vertices and nodes ----------------------------------------------------------------------------

BEXA3DBeamVertex::BEXA3DBeamVertex(int32_t number, const Vec3& position, float param, int32_t index, int32_t code)
    : resultIndex(index) {
  id = number;
  setPosition(position.x, position.y, position.z);
  // Stored apart from the position, and the beam's length is taken from it, so the caller has to
  // keep both in agreement.
  lineParam = param;
  lineCode = code;
}

long double BEXA3DBeamVertex::valueAt(int* status, int selector, int) const {
  if (selector == 2) {
    // Answered from the vertex itself, so it needs no current view: code 65 gives 65.5, code -1
    // gives -0.5.
    if (status) *status = statusOk;
    return lineCode + 0.5L;
  }
  return Current_Value(0, resultIndex, status, selector);
}

Vec3 BEXA3DBeamVertex::vectorValueAt(int* status, int, int) const { return No_Vector(status); }

template <typename Base, int Set>
long double BEXA3DNodeT<Base, Set>::valueAt(int* status, int selector, int) const {
  // A local status, since the caller's pointer may be null and the decision below needs the
  // result. It starts as no value in case the value function leaves it untouched.
  int got = statusNoValue;
  const long double v = Current_Value(Set, resultIndex, &got, selector);
  // A result set without positions: the node's own place on the axis.
  if (selector == kBexa3DPositionSelector && got != statusOk) {
    // Reached for every status but ok, also with no current view: a node at x = 6 then answers
    // selector 100 with 6 and a valid status, while other selectors still report no value.
    got = statusOk;
    if (status) *status = got;
    return this->position().x;
  }
  if (status) *status = got;
  return v;
}

template <typename Base, int Set>
Vec3 BEXA3DNodeT<Base, Set>::vectorValueAt(int* status, int, int) const {
  return No_Vector(status);
}

// The template's bodies are in this file only, so each combination of base and point set used
// elsewhere must be instantiated here. Constraint nodes share set 1 through BEXA3DNode.
template class BEXA3DNodeT<FEViewNode3D, 1>;
template class BEXA3DNodeT<FEViewNode3D, 2>;

char* BEXA3DNode::copyLabel(char* buffer, int length) const { return composeLabel(buffer, length, "Knoten"); }

char* BEXA3DConstraintNode::copyLabel(char* buffer, int length) const {
  return composeLabel(buffer, length, "Lagerknoten");
}

char* BEXA3DSpringNode::copyLabel(char* buffer, int length) const { return composeLabel(buffer, length, "Feder"); }
