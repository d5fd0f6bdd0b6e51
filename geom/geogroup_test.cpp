/*
 * Checks how a group of geometric objects answers for its members: cached bounds, combined value
 * requests, walks, searches, sorting, removal and the text and binary streams. Groups hold plain
 * pointers, so one object can sit in two groups or twice in one, and stack members must leave a
 * group without being deleted. Several tests nest a second group to show whether an operation
 * descends. The two point classes carry a number, so that searches and compareByNumber have
 * something to tell apart. Stream tests delete what they read back, because reading creates new
 * objects.
 */
#include "geom/geogroup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "classlib/objstream.h"
#include "classlib/sessions.h"
#include "classlib/testing/recorded_errors.h"
#include "geom/segment.h"
#include "geom/testing/geom_testing.h"

namespace geogroup_test {

using geom_testing::Near;
using geom_testing::ValuePoint;

// A point with a number, and a class derived from it.
class NumberedPoint : public Point3D {
  CLASSLIB_CLASS(NumberedPoint, Point3D)

 public:
  explicit NumberedPoint(int n) : n_(n) {}
  int number() const override { return n_; }

 private:
  int n_;
};
ClassDesc NumberedPoint::staticClassDesc = {nullptr, nullptr, "NumberedPoint", 9904};

class DerivedNumberedPoint : public NumberedPoint {
  CLASSLIB_CLASS(DerivedNumberedPoint, NumberedPoint)

 public:
  using NumberedPoint::NumberedPoint;
};
// Supplies the name that writeIdText puts out for such a point; the Searches test counts on the
// object reader not knowing that name.
ClassDesc DerivedNumberedPoint::staticClassDesc = {nullptr, nullptr, "DerivedNumberedPoint", 9905};

TEST(Groups, EmptyGroupHasNoDimensionsAndNoValue) {
  GeoGroup g;
  EXPECT_EQ(g.spaceDimension(), 0);
  EXPECT_EQ(g.topologicalDimension(), 0);
  EXPECT_TRUE(g.boundingBox().empty);
  // 0 is none of the status codes, so the check after the call proves that an answer was really
  // written.
  int status = 0;
  g.valueRange(&status, 1, 0);
  EXPECT_EQ(status, statusNoValue);
  g.vectorRange(&status, 1, 0);
  EXPECT_EQ(status, statusNoValue);
  EXPECT_EQ(g.integrate(1, 0).status, statusNoValue);
  EXPECT_EQ(g.asGroup(), &g);
}

TEST(Groups, AddingWidensAndRemovingMarksStale) {
  GeoGroup g;
  Point3D p(1, 2, 3);
  ASSERT_TRUE(g.add(&p));
  EXPECT_EQ(g.flags() & GeoGroup::boundsStale, 0) << "widened without a recomputation";
  EXPECT_EQ(g.spaceDimension(), 3);
  EXPECT_TRUE(Near(g.boundingBox().min, Vec3{1, 2, 3}, 0));
  EXPECT_FALSE(g.add(nullptr));
  // remove hands the pointer back and leaves the object alive; p is on the stack and is added
  // again further down.
  EXPECT_EQ(g.remove(&p), &p);
  // A removal cannot shrink the box from the old bounds alone, so it only raises the flag. The
  // boundingBox call that follows recomputes and clears it again, as the last flag check shows.
  EXPECT_NE(g.flags() & GeoGroup::boundsStale, 0);
  EXPECT_TRUE(g.boundingBox().empty);
  EXPECT_EQ(g.spaceDimension(), 0);
  EXPECT_EQ(g.flags() & GeoGroup::boundsStale, 0);
  // A member that moves is noticed only at updateBounds.
  g.add(&p);
  // The coordinate is written directly, without the group hearing of it, so the cached maximum
  // stays 1 until the explicit update.
  p.x = 10;
  EXPECT_EQ(g.boundingBox().max.x, 1);
  g.updateBounds();
  EXPECT_EQ(g.boundingBox().max.x, 10);
}

TEST(Groups, ValuesCombineOverTheMembers) {
  // All three points lie at the origin and differ in value and status, so only the status decides
  // whose value counts.
  ValuePoint ok(0, 0, 0, 2), other(0, 0, 0, 9, statusNotSupported), failing(0, 0, 0, 5, statusError);
  GeoGroup g;
  g.add(&ok);
  g.add(&other);
  int status = 0;
  // The members answer 1 and 4; OR-ed that is 5, which combineStatus reduces to statusOk. The
  // range comes from the first point alone: 9 from the unsupported one must not widen it.
  MinMax r = g.valueRange(&status, 1, 0);
  EXPECT_EQ(status, statusOk);
  EXPECT_EQ(r.min, 2);
  EXPECT_EQ(r.max, 2);
  // For the same two members rangeStatus answers differently from valueRange, so one cannot stand
  // in for the other.
  EXPECT_EQ(g.rangeStatus(1, 0), statusNotSupported);
  const int32_t selectors[] = {1, 2};
  MinMaxArray ranges = g.valueRanges(&status, SelectorList{selectors, 2}, 0);
  EXPECT_EQ(status, statusOk);
  EXPECT_EQ(ranges[1].max, 2);
  g.add(&failing);
  // With the failing point the bits are 1, 4 and 2, and the error bit wins over the good value.
  g.valueRange(&status, 1, 0);
  EXPECT_EQ(status, statusError);
  EXPECT_TRUE(g.isValid(0));
}

TEST(Groups, IntegralAndHistogramOfTheLeaves) {
  // Unit segments with end values (1, 1) and (9, 10): means 1 and 9.5.
  ValuePoint a0(0, 0, 0, 1), a1(1, 0, 0, 1), b0(0, 1, 0, 9), b1(1, 1, 0, 10);
  // The second segment goes in through a nested group, so correct totals prove that the sums reach
  // leaves below the first level.
  LineSegment first(&a0, &a1), second(&b0, &b1);
  GeoGroup inner;
  inner.add(&second);
  GeoGroup g;
  g.add(&first);
  g.add(&inner);
  // Each segment has length 1, so the integral is 1 * 1 + 9.5 * 1 = 10.5 and the measure 2.
  GeoIntegral total = g.integrate(1, 0);
  EXPECT_EQ(total.status, statusOk);
  EXPECT_EQ(total.integral, 10.5f);
  EXPECT_EQ(total.measure, 2);
  float bins[5];
  // Five bins over 0 to 10 are 2 wide: mean 1 falls into bin 0 and mean 9.5 into bin 4. Each bin
  // holds its share of the total measure, here 1 of 2, hence 0.5.
  GeoIntegral h = g.valueHistogram(1, 0, 0, 10, bins, 5);
  EXPECT_EQ(h.status, statusOk);
  EXPECT_EQ(h.measure, 2);
  const float expected[] = {0.5f, 0, 0, 0, 0.5f};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(bins[k], expected[k]) << "bin " << k;
  // Means beyond the bounds fall into the first and the last bin; a mean
  // that is no number or too large for any integer as well.
  const struct {
    const char* name;
    float value;
    int bin;
  } rows[] = {
      {"12 above high", 12, 4},
      {"-3 below low", -3, 0},
      {"not a number", std::numeric_limits<float>::quiet_NaN(), 0},
      {"huge", 3e38f, 4},
      {"huge negative", -3e38f, 0},
      {"infinite", std::numeric_limits<float>::infinity(), 4},
  };
  // The first segment keeps its mean 1 and so its 0.5 in bin 0. The second adds 0.5 to bin 0,
  // making 1, or to bin 4. Both its ends get the same value, which makes that value the mean.
  for (const auto& r : rows) {
    b0.Set(r.value, statusOk);
    b1.Set(r.value, statusOk);
    g.valueHistogram(1, 0, 0, 10, bins, 5);
    EXPECT_EQ(bins[0], r.bin == 0 ? 1.0f : 0.5f) << r.name;
    EXPECT_EQ(bins[4], r.bin == 4 ? 0.5f : 0.0f) << r.name;
  }
  // A leaf without values is passed over; equal bounds put all in one scale.
  b0.Set(1, statusNoValue);
  // The second segment drops out of the measure as well, which leaves 1 instead of 2, and the
  // status stays good.
  h = g.valueHistogram(1, 0, 3, 3, bins, 5);
  EXPECT_EQ(h.status, statusOk);
  EXPECT_EQ(h.measure, 1);
  // With no bins to fill, the call still answers the measure.
  EXPECT_EQ(g.valueHistogram(1, 0, 0, 1, nullptr, 0).measure, 1);
}

TEST(Groups, WalksAndVisits) {
  Point3D a, b, c, d;
  GeoGroup inner;
  inner.add(&c);
  inner.add(&d);
  GeoGroup g;
  g.add(&inner);
  g.add(&a);
  g.add(&b);
  std::vector<Geometric*> seen;
  // The lambda captures nothing and gets its list through the data pointer; returning true keeps
  // the walk going.
  auto record = [](Geometric* m, void* data) {
    static_cast<std::vector<Geometric*>*>(data)->push_back(m);
    return true;
  };
  // With both flags set, a group is reported before its members, the starting group included, and
  // nested groups are entered on the spot. With both clear, only the direct members that are not
  // groups remain.
  EXPECT_TRUE(g.forEachRecursive(record, &seen, true, true));
  EXPECT_EQ(seen, (std::vector<Geometric*>{&g, &inner, &c, &d, &a, &b}));
  seen.clear();
  EXPECT_TRUE(g.forEachRecursive(record, &seen, false, false));
  EXPECT_EQ(seen, (std::vector<Geometric*>{&a, &b}));
  seen.clear();
  // The plain forEach sees the three direct members, the nested group among them, and does not
  // enter it.
  EXPECT_TRUE(g.forEach(record, &seen));
  EXPECT_EQ(seen.size(), 3u);
  // Descend into groups, leave each list after its first leaf.
  seen.clear();
  // Leaving a level ends only the list being walked: c ends the inner group and skips d, then the
  // walk resumes in the outer group, where a ends it and skips b.
  auto first_leaves = [](Geometric* m, void* data) {
    if (m->asGroup()) return GeoGroup::kVisitDescend;
    static_cast<std::vector<Geometric*>*>(data)->push_back(m);
    return GeoGroup::kVisitLeaveLevel;
  };
  EXPECT_TRUE(g.visit(first_leaves, &seen));
  EXPECT_EQ(seen, (std::vector<Geometric*>{&c, &a}));
  auto abort_at_d = [](Geometric* m, void* data) {
    return m == data ? GeoGroup::kVisitAbort : GeoGroup::kVisitDescend;
  };
  // An abort makes the whole walk answer false, unlike leaving a level, which still counts as a
  // complete walk.
  EXPECT_FALSE(g.forEachControlled(abort_at_d, &d));
  EXPECT_TRUE(g.visit([](Geometric*, void*) { return 0; }, nullptr)) << "nothing below the group itself";
  EXPECT_FALSE(g.visit(nullptr, nullptr));
}

TEST(Groups, Searches) {
  NumberedPoint five(5), six(6);
  DerivedNumberedPoint derived(7);
  GeoGroup inner;
  inner.add(&derived);
  GeoGroup g;
  g.add(&five);
  g.add(&inner);
  g.add(&six);
  EXPECT_EQ(g.findByNumber(6, nullptr, false), &six);
  EXPECT_EQ(g.findByNumber(7, nullptr, false), nullptr);
  EXPECT_EQ(g.findByNumber(7, nullptr, true), &derived);
  // The member numbered 7 is of the derived class, and this filter does not accept derived
  // classes; isKindOfPredicate tests for kinds instead.
  EXPECT_EQ(g.findByNumber(7, &NumberedPoint::staticClassDesc, true), nullptr) << "exact class only";
  EXPECT_EQ(g.findFirst(GeoGroup::isKindOfPredicate, const_cast<ClassDesc*>(&NumberedPoint::staticClassDesc), true),
            &five);
  std::ostringstream id;
  writeIdText(id, &derived);
  std::istringstream unknown_class(id.str());
  EXPECT_EQ(g.findMemberText(unknown_class), nullptr) << "the test class is not registered";
  EXPECT_TRUE(unknown_class.bad());
  // A readable line that matches no member is an ordinary miss: null, with the stream left good.
  // An unknown class name above set badbit.
  std::istringstream none("Point3D 5\n");
  EXPECT_EQ(g.findMemberText(none), nullptr);
  EXPECT_TRUE(none.good());
  Point3D plain;
  g.add(&plain);
  std::stringbuf bin;
  writeIdBin(bin, &plain);
  EXPECT_EQ(g.findMemberBin(bin), &plain);
  // Eight bytes make up the class number and the id number that writeIdBin writes, 4 each. The
  // explicit length is needed because the literal contains zero bytes, at which a plain C string
  // would end.
  std::stringbuf unknown_bin(std::string("\x01\x02\x00\x00\x00\x00\x00\x00", 8));
  EXPECT_EQ(g.findMemberBin(unknown_bin), nullptr);
  // A streambuf has no state bits of its own, so failure of a binary read shows in this global
  // flag.
  EXPECT_FALSE(binaryStreamOk);
}

TEST(Groups, SortSearchAndRemove) {
  NumberedPoint p3(3), p1(1), p2(2);
  GeoGroup g;
  g.add(&p3);
  g.add(&p1);
  g.add(&p2);
  g.sortWith(compareByNumber);
  EXPECT_EQ(g.at(0), &p1);
  EXPECT_EQ(g.at(2), &p3);
  NumberedPoint key(2);
  int32_t index = -1;
  // The key is a separate object that only shares the number 2; the answer must be the stored
  // member, at index 1 of the sorted order 1, 2, 3.
  EXPECT_EQ(g.searchWith(&key, compareByNumber, &index), &p2);
  EXPECT_EQ(index, 1);
  // The predicate picks what goes, so 1 and 3 leave and 2 stays. The members are on the stack, so
  // the deleting variant must not be used here.
  g.removeIf([](Geometric* m, void*) { return m->number() != 2; }, nullptr, false, false);
  ASSERT_EQ(g.size(), 1);
  EXPECT_EQ(g.at(0), &p2);
  // The replaced member is returned, not deleted, so the caller still holds it.
  EXPECT_EQ(g.replaceAt(0, &p1), &p2);
  EXPECT_EQ(g.at(0), &p1);
  EXPECT_EQ(g.removeFirst(), &p1);
  EXPECT_EQ(g.removeLast(), nullptr);
}

TEST(Groups, DeleteAllDeletesRemoveAllNever) {
  GeoGroup owner, other;
  auto* nested = new GeoGroup;
  nested->add(new Point3D(1, 1, 1));
  owner.add(new Point3D);
  owner.add(nested);
  other.add(owner.at(0));
  other.removeAll();  // nothing deleted: the owner still holds its point
  EXPECT_EQ(owner.at(0)->spaceDimension(), 3);
  // Deleting the removed members inside nested groups too.
  owner.removeIf([](Geometric* m, void*) { return m->asGroup() == nullptr; }, nullptr, true, true);
  // The predicate spares groups, so the nested group survives while its own point is deleted from
  // inside it.
  EXPECT_EQ(nested->size(), 0);
  ASSERT_EQ(owner.size(), 1);
  owner.deleteAll();
  EXPECT_EQ(owner.size(), 0);
}

TEST(Groups, BoundingBoxOfFilteredMembers) {
  Point2D a(1, 1), b(5, 5);
  Point3D c(-3, 0, 0);
  GeoGroup inner;
  inner.add(&b);
  GeoGroup g;
  g.add(&a);
  g.add(&c);
  g.add(&inner);
  // The predicate receives its class through an untyped, non-const data pointer, hence the cast.
  auto* plane_points = const_cast<ClassDesc*>(&Point2D::staticClassDesc);
  // c is a Point3D and is filtered out; descending adds b, so the box runs from (1, 1) to (5, 5).
  // Without descent only a is left.
  BoundingBox box = computeBoundingBox(&g, GeoGroup::isKindOfPredicate, plane_points, true, nullptr);
  EXPECT_TRUE(Near(box.min, Vec3{1, 1, 0}, 0));
  EXPECT_TRUE(Near(box.max, Vec3{5, 5, 0}, 0));
  box = computeBoundingBox(&g, GeoGroup::isKindOfPredicate, plane_points, false, nullptr);
  EXPECT_TRUE(Near(box.max, Vec3{1, 1, 0}, 0));
  box = computeBoundingBox(&g, nullptr, nullptr, false, nullptr);
  EXPECT_TRUE(Near(box.min, Vec3{-3, 0, 0}, 0));
  // The callback supplies the box of each accepted member; the points are flat, so a z of 9 can
  // come only from it.
  box = computeBoundingBox(&g, GeoGroup::isKindOfPredicate, plane_points, true,
                           [](Geometric*, void*) { return BoundingBox(Vec3{0, 0, 0}, Vec3{0, 0, 9}); });
  EXPECT_EQ(box.max.z, 9);
}

TEST(GroupStreams, MembersReadBackAsNewObjectsWithStaleBounds) {
  Point3D p(1, 2.5f, -3);
  Point2D q(1, 2);
  GeoGroup g;
  g.add(&p);
  g.add(&q);
  std::ostringstream text;
  writeObjectText(text, &g);
  EXPECT_EQ(text.str(), "GeoGroup\n2 17\nPoint3D\n1 2.5 -3\nPoint2D\n1 2\n");
  std::istringstream in(text.str());
  GeoGroup* read = readGeoGroupText(in);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->size(), 2);
  // A group just read has no usable bounds yet; the boundingBox call below computes them from the
  // new members. The Point2D counts with z = 0, which gives the maximum z.
  EXPECT_NE(read->flags() & GeoGroup::boundsStale, 0);
  const BoundingBox box = read->boundingBox();
  EXPECT_TRUE(Near(box.min, Vec3{1, 2, -3}, 0));
  EXPECT_TRUE(Near(box.max, Vec3{1, 2.5f, 0}, 0));
  read->deleteAll();
  delete read;
  std::stringbuf bin;
  writeObjectBin(bin, &g);
  // Class 200, size 2, capacity 17, then the members as objects.
  EXPECT_EQ(bin.str().substr(0, 12), std::string("\xC8\x00\x00\x00\x02\x00\x00\x00\x11\x00\x00\x00", 12));
  read = readGeoGroupBin(bin);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->spaceDimension(), 3);
  read->deleteAll();
  delete read;
}

TEST(GroupStreams, SharedMembersStayShared) {
  Point3D p(1, 2, 3);
  GeoGroup g;
  g.add(&p);
  g.add(&p);
  std::ostringstream text;
  {
    ObjectWriteSession session;
    // The session is active only inside this block, so the read below runs under its own session
    // and not under the writer's.
    Session_Activation<ObjectWriteSession> active(activeWriteSession, &session);
    writeObjectText(text, &g);
  }
  std::istringstream in(text.str());
  GeoGroup* read = nullptr;
  {
    ObjectReadSession session;
    Session_Activation<ObjectReadSession> active(activeReadSession, &session);
    read = readGeoGroupText(in);
  }
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->size(), 2);
  EXPECT_EQ(read->at(0), read->at(1));
  // Both entries are the same object, so it is deleted once through either of them.
  delete read->at(0);
  delete read;
}

TEST(GroupStreams, MemberOfAnotherClassFailsTheRead) {
  RecordedToolErrors errors;
  // The named class is no Geometric, so the group cannot take the object: the read yields null,
  // the stream fails and exactly one error is recorded.
  std::istringstream in("GeoGroup\n1 17\nPArrBase\n0 0\n");
  EXPECT_EQ(readObjectText(in), nullptr);
  EXPECT_TRUE(in.fail());
  ASSERT_EQ(errors.reports.size(), 1u);
  EXPECT_EQ(errors.reports[0].code, kToolErrKindOf);
}

}  // namespace
