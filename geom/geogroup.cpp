/*
 * Keeps an ordered list of geometric objects and answers for them as one: dimensions, box, value
 * ranges, integrals, histograms, walks and searches. Adding a member widens the cached dimensions
 * and box at once; taking one out or reading the list sets a stale bit, and the next request for
 * bounds recomputes them from the members. Status bits of the members are collected with OR and
 * reduced by combineStatus at the end. Sorting and searching hand the caller's comparison to the
 * collection through a file-wide pointer that is set only for the length of the call.
 */
#include "geom/geogroup.h"

#include <algorithm>
#include <iomanip>

#include "classlib/objstream.h"
#include "classlib/sessions.h"
#include "geom/geom_internal.h"

using namespace geom_internal;

CLASSLIB_DEFINE_CLASS(GeoGroup, "GeoGroup", 200);

namespace {

// The cast is unchecked: it relies on every element being a Geometric, also those read through
// element operations a caller passes in.
Geometric* Member(CltnElem e) { return static_cast<Geometric*>(e); }
// Drops const so that a search key can be passed as an element.
CltnElem Element(const Geometric* g) { return const_cast<Geometric*>(g); }

// A shared object read from a stream is only known as a Thing, so it has to pass through Shared_As
// before it is stored as a member.
Geometric* As_Geometric(Thing* object) { return Shared_As<Geometric>(object, nullptr); }

CltnElem Read_Member_Text(std::istream& in) { return As_Geometric(readSharedText(in)); }
CltnElem Read_Member_Bin(std::streambuf& in) { return As_Geometric(readSharedBin(in)); }
void Write_Member_Text(CltnElem e, std::ostream& out) { writeSharedText(out, Member(e)); }
void Write_Member_Bin(CltnElem e, std::streambuf& out) { writeSharedBin(out, Member(e)); }

// The caller's comparison while the collection sorts or searches.
GeoGroup::CompareFn g_compare = nullptr;

// Sets the comparison for one scope and puts the previous one back on every way out. A comparison
// that itself sorts another group therefore finds its own setting restored afterwards. Copying is
// ruled out because a copy would restore a second time.
class Compare_Guard {
 public:
  explicit Compare_Guard(GeoGroup::CompareFn fn) : saved_(g_compare) { g_compare = fn; }
  ~Compare_Guard() { g_compare = saved_; }
  Compare_Guard(const Compare_Guard&) = delete;
  Compare_Guard& operator=(const Compare_Guard&) = delete;

 private:
  GeoGroup::CompareFn saved_;
};

int Compare_Members(CltnElem a, CltnElem b) { return g_compare(Member(a), Member(b)); }

}  // namespace

// The record is filled once, by the initialiser of a static that runs on the first call; later
// calls answer the same address. It starts from the default operations and replaces the four that
// read and write members, with kOpsEnd closing the list.
const ElementOps* geoGroupElementOps() {
  static ElementOps ops;
  static const bool made = [] {
    makeElementOps(&ops, defaultElementOps,
                   {{kOpsReadText, Read_Member_Text},
                    {kOpsReadBin, Read_Member_Bin},
                    {kOpsWriteText, Write_Member_Text},
                    {kOpsWriteBin, Write_Member_Bin},
                    {kOpsEnd, nullptr}});
    return true;
  }();
  (void)made;
  return &ops;
}

// --- Life cycle and streams ------------------------------------------------------

GeoGroup::GeoGroup(const ElementOps* ops) : members_(ops ? ops : geoGroupElementOps()) {}

GeoGroup::GeoGroup(std::istream& in, const ElementOps* ops) : members_(geoGroupElementOps()) {
  Read_Members(in, ops);
}

GeoGroup::GeoGroup(std::streambuf& in, const ElementOps* ops) : members_(geoGroupElementOps()) {
  Read_Members(in, ops);
}

// Both groups then refer to the same member objects, so after deleteAll on one of them the other
// must not touch its members again.
GeoGroup::GeoGroup(const GeoGroup& other)
    : Geometric(other),
      members_(other.members_),
      spaceDim_(other.spaceDim_),
      topoDim_(other.topoDim_),
      box_(other.box_),
      flags_(other.flags_) {}

GeoGroup::~GeoGroup() = default;

// The stale bit, not the zeroed values, makes the next request compute the bounds. It also covers
// an add that comes before that request: whatever add widens is thrown away and computed again
// from the whole list.
void GeoGroup::Read_Members(std::istream& in, const ElementOps* ops) {
  members_.readTextWith(in, ops ? ops : geoGroupElementOps());
  spaceDim_ = topoDim_ = 0;
  box_ = BoundingBox();
  Mark_Stale();
}

void GeoGroup::Read_Members(std::streambuf& in, const ElementOps* ops) {
  members_.readBinWith(in, ops ? ops : geoGroupElementOps());
  spaceDim_ = topoDim_ = 0;
  box_ = BoundingBox();
  Mark_Stale();
}

Thing* GeoGroup::newInstance() const { return new GeoGroup(); }
Thing* GeoGroup::clone() const { return new GeoGroup(*this); }
// The leading :: is needed: inside the class the plain name finds this static method, which is no
// template.
Thing* GeoGroup::createFromText(std::istream& in) { return ::createFromText<GeoGroup>(in); }
Thing* GeoGroup::createFromBin(std::streambuf& in) { return ::createFromBin<GeoGroup>(in); }
TextReaderFn GeoGroup::textReader() const { return createFromText; }
BinReaderFn GeoGroup::binReader() const { return createFromBin; }

void GeoGroup::writeMembersText(std::ostream& out, const GeoGroup& source) { source.members_.writeText(out); }
void GeoGroup::writeMembersBin(std::streambuf& out, const GeoGroup& source) { source.members_.writeBin(out); }
void GeoGroup::writeText(std::ostream& out) const { writeMembersText(out, *this); }
void GeoGroup::writeBin(std::streambuf& out) const { writeMembersBin(out, *this); }
void GeoGroup::readText(std::istream& in) { Read_Members(in, nullptr); }
void GeoGroup::readBin(std::streambuf& in) { Read_Members(in, nullptr); }

GeoGroup* readGeoGroupText(std::istream& in) { return readObjectTextAs<GeoGroup>(in); }
GeoGroup* readGeoGroupBin(std::streambuf& in) { return readObjectBinAs<GeoGroup>(in); }

// --- Dimensions and box ----------------------------------------------------------

void GeoGroup::Widen_By(const Geometric* m) {
  // Maxima and unions can only grow, so this takes a member in but can never take one out. A plane
  // line of space dimension 2 beside a space line of 3 gives 3.
  spaceDim_ = std::max(spaceDim_, m->spaceDimension());
  topoDim_ = std::max(topoDim_, m->topologicalDimension());
  box_.unite(m->boundingBox());
}

// Runs inside const requests, so it may write only the mutable cache fields; Widen_By writes no
// others, which is what makes the const_cast acceptable. Member groups refresh themselves when
// asked for their dimensions. The bit is cleared only after the loop, so a group must not contain
// itself, directly or through other groups: the requests would never end.
void GeoGroup::Refresh_Bounds() const {
  if (!(flags_ & boundsStale)) return;
  spaceDim_ = topoDim_ = 0;
  box_ = BoundingBox();
  for (int32_t i = 0; i < size(); ++i) const_cast<GeoGroup*>(this)->Widen_By(at(i));
  flags_ &= ~boundsStale;
}

// The bit is set first because Refresh_Bounds does nothing without it. Call this after a member
// has changed its own shape or a member group its contents, since the group is not told of either.
void GeoGroup::updateBounds() {
  Mark_Stale();
  Refresh_Bounds();
}

int GeoGroup::spaceDimension() const {
  Refresh_Bounds();
  return spaceDim_;
}

int GeoGroup::topologicalDimension() const {
  Refresh_Bounds();
  return topoDim_;
}

BoundingBox GeoGroup::boundingBox() const {
  Refresh_Bounds();
  return box_;
}

// --- Membership ------------------------------------------------------------------

Geometric* GeoGroup::at(int32_t index) const {
  return Member(const_cast<PArrBase&>(members_).at(index));
}

bool GeoGroup::add(Geometric* m) {
  // Widening waits until the collection has accepted the member, so a refused one leaves the cache
  // as it was.
  if (!m || !members_.append(Element(m))) return false;
  Widen_By(m);
  return true;
}

bool GeoGroup::prepend(Geometric* m) {
  if (!m || !members_.prepend(Element(m))) return false;
  Widen_By(m);
  return true;
}

bool GeoGroup::insertAt(int32_t index, Geometric* m) {
  if (!m || !members_.insertAt(index, Element(m))) return false;
  Widen_By(m);
  return true;
}

namespace {

// The member taken out or replaced; the bounds go stale when there was one.
template <typename Op>
Geometric* Changed(int32_t& flags, Op op) {
  // A null answer means nothing was taken out, so the cached bounds still hold.
  Geometric* m = Member(op());
  if (m) flags |= GeoGroup::boundsStale;
  return m;
}

}  // namespace

Geometric* GeoGroup::remove(Geometric* m) {
  return Changed(flags_, [&] { return members_.remove(Element(m)); });
}
Geometric* GeoGroup::removeAt(int32_t index) {
  return Changed(flags_, [&] { return members_.removeAt(index); });
}
Geometric* GeoGroup::removeFirst() {
  return Changed(flags_, [&] { return members_.removeFirst(); });
}
Geometric* GeoGroup::removeLast() {
  return Changed(flags_, [&] { return members_.removeLast(); });
}
// The new member needs no widening here: the recomputation that follows a replacement takes it in
// and drops the old one together.
Geometric* GeoGroup::replace(Geometric* key, Geometric* m) {
  return Changed(flags_, [&] { return members_.replace(Element(key), Element(m)); });
}
Geometric* GeoGroup::replaceFirst(Geometric* m) {
  return Changed(flags_, [&] { return members_.replaceFirst(Element(m)); });
}
Geometric* GeoGroup::replaceLast(Geometric* m) {
  return Changed(flags_, [&] { return members_.replaceLast(Element(m)); });
}
Geometric* GeoGroup::replaceAt(int32_t index, Geometric* m) {
  return Changed(flags_, [&] { return members_.replaceAt(index, Element(m)); });
}

void GeoGroup::removeAll() {
  if (members_.isEmpty()) return;
  members_.removeAll();
  Mark_Stale();
}

// Each member must stand in the list only once, or it would be deleted twice. The members of a
// member group are not deleted with it, because deleting a group leaves its members alone.
void GeoGroup::deleteAll() {
  for (int32_t i = 0; i < size(); ++i) delete at(i);
  removeAll();
}

void GeoGroup::removeIf(PredicateFn fn, void* data, bool recursive, bool deleteRemoved) {
  if (!fn) return;
  // The index moves on only when the member stays. This relies on removeAt closing the gap: with
  // A, B, C and B removed at 1, C is the next one found at 1.
  for (int32_t i = 0; i < size();) {
    Geometric* m = at(i);
    if (recursive) {
      // The inner group is thinned out before fn sees it, so a predicate that accepts empty groups
      // also catches those emptied just now.
      if (GeoGroup* g = m->asGroup()) g->removeIf(fn, data, recursive, deleteRemoved);
    }
    if (fn(m, data)) {
      Geometric* removed = removeAt(i);
      // Deletion comes after the removal, so the list never holds a deleted member, and only if
      // the object handed out is the one tested.
      if (removed == m && deleteRemoved) delete m;
    } else {
      ++i;
    }
  }
}

// --- Walks and searches ------------------------------------------------------------

bool GeoGroup::forEach(VisitFn fn, void* data) const {
  // The collection passes on a single pointer, so fn and data travel together in a local that
  // lives as long as the walk.
  struct Context {
    VisitFn fn;
    void* data;
  } context{fn, data};
  return members_.forEach(
      [](CltnElem e, void* c) {
        auto* ctx = static_cast<Context*>(c);
        return ctx->fn(Member(e), ctx->data);
      },
      &context);
}

namespace {

// Without descend a member group is skipped altogether, even when visit_groups is set. A false
// from fn passes up through every level and ends the whole walk.
bool Walk(GeoGroup* group, GeoGroup::VisitFn fn, void* data, bool descend, bool visit_groups) {
  for (int32_t i = 0; i < group->size(); ++i) {
    Geometric* m = group->at(i);
    if (GeoGroup* g = m->asGroup()) {
      if (!descend) continue;
      if (visit_groups && !fn(g, data)) return false;
      if (!Walk(g, fn, data, descend, visit_groups)) return false;
    } else if (!fn(m, data)) {
      return false;
    }
  }
  return true;
}

// false when the visit was aborted.
bool Visit_Members(GeoGroup* group, GeoGroup::ControlFn fn, void* data) {
  for (int32_t i = 0; i < group->size(); ++i) {
    Geometric* m = group->at(i);
    const int answer = fn(m, data);
    if (answer & GeoGroup::kVisitAbort) return false;
    if (GeoGroup* g = m->asGroup()) {
      // For a group only the abort and descend bits count. An answer of 3, leave level and
      // descend, enters the group and then goes on with its next sibling.
      if ((answer & GeoGroup::kVisitDescend) && !Visit_Members(g, fn, data)) return false;
    } else if (answer & GeoGroup::kVisitLeaveLevel) {
      // Leaving a level is no abort: the true lets the loop one level up continue after this
      // group.
      return true;
    }
  }
  return true;
}

}  // namespace

bool GeoGroup::forEachRecursive(VisitFn fn, void* data, bool descend, bool visitGroups) {
  if (visitGroups && fn && !fn(this, data)) return false;
  return Walk(this, fn, data, descend, visitGroups);
}

bool GeoGroup::visit(ControlFn fn, void* data) {
  if (!fn) return false;
  const int answer = fn(this, data);
  if (answer & kVisitAbort) return false;
  // Not descending is a normal end, so the answer is true although no member was visited.
  if (!(answer & kVisitDescend)) return true;
  return Visit_Members(this, fn, data);
}

Geometric* GeoGroup::findFirst(PredicateFn fn, void* data, bool recursive) {
  if (!fn) return nullptr;
  for (int32_t i = 0; i < size(); ++i) {
    Geometric* m = at(i);
    // A member is tested before its contents, so a matching group is returned rather than
    // something inside it. The group on which the search is called is not tested.
    if (fn(m, data)) return m;
    if (recursive) {
      if (GeoGroup* g = m->asGroup()) {
        if (Geometric* found = g->findFirst(fn, data, recursive)) return found;
      }
    }
  }
  return nullptr;
}

Geometric* GeoGroup::findByNumber(int number, const ClassDesc* cls, bool recursive) {
  struct Wanted {
    int number;
    const ClassDesc* cls;
  } wanted{number, cls};
  return findFirst(
      [](Geometric* m, void* w) {
        auto* want = static_cast<Wanted*>(w);
        // Descriptions are compared by address, so an object of a derived class does not match; a
        // null cls accepts every class.
        return m->idNumber() == want->number && (!want->cls || m->classDesc() == want->cls);
      },
      &wanted, recursive);
}

Geometric* GeoGroup::findMemberText(std::istream& in) {
  // The width given to setw keeps the name within 79 characters and its terminator. The rest of a
  // longer name would be read as the number.
  char name[80] = {};
  int number = 0;
  in >> std::setw(sizeof name) >> name >> number;
  const ClassDesc* cls = in.fail() ? nullptr : findClassDescByName(name);
  if (!cls) {
    // Marking the stream lets the caller tell an unreadable line or unknown class from a member
    // that is merely absent, which also answers null but leaves the stream as it is.
    in.setstate(std::ios::badbit);
    return nullptr;
  }
  return findByNumber(number, cls, true);
}

Geometric* GeoGroup::findMemberBin(std::streambuf& in) {
  int32_t class_number = 0, number = 0;
  readBinInt(in, class_number);
  readBinInt(in, number);
  // A streambuf has no error state of its own, so failure is carried by binaryStreamOk, checked
  // once after both reads and before either number is used.
  if (!binaryStreamOk) return nullptr;
  const ClassDesc* cls = findClassDescByNumber(class_number);
  if (!cls) {
    binaryStreamOk = false;
    return nullptr;
  }
  return findByNumber(number, cls, true);
}

void GeoGroup::sortWith(CompareFn compare) {
  if (!compare) return;
  Compare_Guard guard(compare);
  // Sorting changes only the order, so the cached bounds stay valid.
  members_.sortWith(Compare_Members);
}

Geometric* GeoGroup::searchWith(const Geometric* key, CompareFn compare, int32_t* index) {
  // In this case index is left unwritten.
  if (!compare) return nullptr;
  Compare_Guard guard(compare);
  return Member(members_.searchWith(Element(key), Compare_Members, index));
}

// Has the shape of a PredicateFn, so findFirst, removeIf and computeBoundingBox can take it
// directly, with the class description as data.
bool GeoGroup::isKindOfPredicate(Geometric* m, void* cls) {
  return m && cls && m->isKindOf(static_cast<const ClassDesc*>(cls));
}

void GeoGroup::setDescriptorKeyAll(Thing* key) {
  for (int32_t i = 0; i < size(); ++i) at(i)->setDescriptorKey(key);
}

void GeoGroup::clearDescriptorKeyAll() {
  for (int32_t i = 0; i < size(); ++i) at(i)->clearDescriptorKey();
}

// --- Values ----------------------------------------------------------------------------

namespace {

void Set_Status(int* status, int value) {
  if (status) *status = value;
}

}  // namespace

MinMax GeoGroup::valueRange(int* status, int selector, int arg) const {
  MinMax range;
  int bits = 0;
  for (int32_t i = 0; i < size(); ++i) {
    int s = 0;
    MinMax r = at(i)->valueRange(&s, selector, arg);
    // Every member's bits count in the combined status, but only a plain statusOk lets its range
    // in. One failing member thus shows in the status without spoiling the range of the others.
    bits |= s;
    if (s == statusOk) range.unite(r);
  }
  Set_Status(status, combineStatus(bits));
  return range;
}

MinMaxArray GeoGroup::valueRanges(int* status, const SelectorList& list, int arg) const {
  // One range is made for each selector in the list, and members are united entry by entry.
  MinMaxArray ranges = MinMaxArray::init(list.count);
  int bits = 0;
  for (int32_t i = 0; i < size(); ++i) {
    int s = 0;
    MinMaxArray r = at(i)->valueRanges(&s, list, arg);
    bits |= s;
    if (s == statusOk) ranges.uniteAll(r);
  }
  Set_Status(status, combineStatus(bits));
  return ranges;
}

BoundingBox GeoGroup::vectorRange(int* status, int selector, int arg) const {
  BoundingBox range;
  int bits = 0;
  for (int32_t i = 0; i < size(); ++i) {
    int s = 0;
    BoundingBox r = at(i)->vectorRange(&s, selector, arg);
    bits |= s;
    if (s == statusOk) range.unite(r);
  }
  Set_Status(status, combineStatus(bits));
  return range;
}

int GeoGroup::rangeStatus(int selector, int arg) const {
  int bits = 0;
  for (int32_t i = 0; i < size(); ++i) bits |= at(i)->rangeStatus(selector, arg);
  return combineStatus(bits);
}

int GeoGroup::vectorRangeStatus(int selector, int arg) const {
  int bits = 0;
  for (int32_t i = 0; i < size(); ++i) bits |= at(i)->vectorRangeStatus(selector, arg);
  return combineStatus(bits);
}

GeoIntegral GeoGroup::integrate(int selector, int arg) const {
  // The sums are kept in long double and narrowed once at the end, so that many small members are
  // not lost beside a large total.
  long double integral = 0, measure = 0;
  int bits = 0;
  for (int32_t i = 0; i < size(); ++i) {
    GeoIntegral r = at(i)->integrate(selector, arg);
    bits |= r.status;
    // The status is reduced before the test here, whereas the range methods compare it as
    // answered.
    if (combineStatus(r.status) != statusOk) continue;
    integral += r.integral;
    measure += r.measure;
  }
  return {combineStatus(bits), static_cast<float>(integral), static_cast<float>(measure)};
}

void GeoGroup::writeValues(void* target) const {
  for (int32_t i = 0; i < size(); ++i) at(i)->writeValues(target);
}

void GeoGroup::readValues(std::istream& in, const void* context) {
  for (int32_t i = 0; i < size(); ++i) at(i)->readValues(in, context);
}

void GeoGroup::writeValuesBin(std::streambuf& out) const {
  for (int32_t i = 0; i < size(); ++i) at(i)->writeValuesBin(out);
}

// Each member reads on from where the one before it stopped, so the members and their order must
// match those at the time of writeValuesBin.
void GeoGroup::readValuesBin(std::streambuf& in, const void* context) {
  for (int32_t i = 0; i < size(); ++i) at(i)->readValuesBin(in, context);
}

bool GeoGroup::isValid(int arg) const {
  for (int32_t i = 0; i < size(); ++i) {
    if (!at(i)->isValid(arg)) return false;
  }
  // An empty group reaches this point and counts as valid.
  return true;
}

// --- Measuring ----------------------------------------------------------------------

namespace {

// The bin of a scaled mean: clamped while it is still a floating value, so
// that a huge or undefined mean never becomes an undefined conversion.
int Bin_Of(long double x, int bins) {
  // Written as a negation so that an undefined mean, for which every comparison is false, lands in
  // bin 0 along with the negative ones. With 4 bins, 2.7 goes to bin 2, and both 4.0 and 9 go to
  // bin 3.
  if (!(x >= 0)) return 0;
  if (x >= bins) return bins - 1;
  return static_cast<int>(x);
}

// Carries the running totals through the recursion, so that leaves at every depth add to the same
// sums and bins. A count of 0 or less collects the totals alone.
struct Histogram {
  int selector, arg;
  long double low, scale;
  float* bins;
  int count;
  int bits = 0;
  long double integral = 0, measure = 0;

  void Add_Leaves(const GeoGroup& group) {
    for (int32_t i = 0; i < group.size(); ++i) {
      const Geometric* m = group.at(i);
      // A group is opened rather than integrated, since its integral would merge all its leaves
      // into a single mean.
      if (const GeoGroup* g = m->asGroup()) {
        Add_Leaves(*g);
        continue;
      }
      GeoIntegral r = m->integrate(selector, arg);
      bits |= r.status;
      if (r.status != statusOk) continue;
      integral += r.integral;
      measure += r.measure;
      // A leaf without positive measure has no usable mean and enters no bin, though it has
      // already been added to the totals.
      if (count > 0 && r.measure > 0) {
        long double mean = static_cast<long double>(r.integral) / r.measure;
        // The leaf counts by its measure, not as one. With low 0, high 10 and 5 bins the scale is
        // 0.5: integral 14 over measure 2 has mean 7, which scales to 3.5, so bin 3 grows by 2.
        bins[Bin_Of((mean - low) * scale, count)] += r.measure;
      }
    }
  }
};

}  // namespace

GeoIntegral GeoGroup::valueHistogram(int selector, int arg, float low, float high, float* bins,
                                     int binCount) const {
  // At least 1, so that the scale does not become zero when no bins are wanted.
  const long double classes = std::max(binCount, 1);
  // When high does not exceed low there is no range to divide by, and a range of width 1 starting
  // at low is used instead.
  Histogram h{selector, arg, low, high > low ? classes / (static_cast<long double>(high) - low) : classes,
              bins, bins ? binCount : 0};
  // The leaves add to the bins, so whatever the caller left in them has to go first.
  if (h.count > 0) std::fill_n(bins, h.count, 0.0f);
  h.Add_Leaves(*this);
  if (h.count > 0) {
    // Turns measures into fractions: bins of 2 and 6 with a total of 8 become 0.25 and 0.75. A
    // total of zero gives factor 0 instead of a division by zero.
    const long double f = h.measure > 0 ? 1 / h.measure : 0;
    for (int k = 0; k < h.count; ++k) bins[k] = static_cast<float>(bins[k] * f);
  }
  return {combineStatus(h.bits), static_cast<float>(h.integral), static_cast<float>(h.measure)};
}

BoundingBox computeBoundingBox(const Geometric* g, GeoGroup::PredicateFn filter, void* data, bool recursive,
                               BoxFn boxFn) {
  if (!g) return BoundingBox();
  // Without a filter neither recursive nor boxFn has any effect.
  if (!filter) return g->boundingBox();
  BoundingBox box;
  // A struct rather than a lambda because the walk calls itself; the reference lets all levels
  // unite into the same box.
  struct Walker {
    GeoGroup::PredicateFn filter;
    void* data;
    bool recursive;
    BoxFn box_fn;
    BoundingBox& box;
    void Walk(const GeoGroup& group) {
      for (int32_t i = 0; i < group.size(); ++i) {
        Geometric* m = group.at(i);
        if (filter(m, data)) {
          // A group that passes the filter is taken whole and not walked, so its members are not
          // filtered one by one.
          box.unite(box_fn ? box_fn(m, data) : m->boundingBox());
        } else if (recursive && m->asGroup()) {
          Walk(*m->asGroup());
        }
      }
    }
  } walker{filter, data, recursive, boxFn, box};
  // The filter is never applied to g itself, and a g that is no group leaves the box empty.
  if (const GeoGroup* group = g->asGroup()) walker.Walk(*group);
  return box;
}
