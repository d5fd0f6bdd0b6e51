// A Geometric made of other Geometric objects: the base of every part of
// the view model and what the result viewer walks, searches and measures.
// Its dimensions are the largest of its members', its box the union of
// theirs, its value ranges and integrals the combination of theirs; it
// forwards the value-loading hooks to every member. Groups nest: a member
// whose asGroup answers non-null is descended into by the recursive walks.
//
// The group does not own its members: removing them or deleting the group
// leaves them alone; deleteAll deletes them. Dimensions and box are cached;
// adding widens them at once, removing or replacing members and reading
// the group mark them stale (bit boundsStale of flags) and the next request
// recomputes them. The stream form is the member list only (the pointer
// array's form, every member through the shared-object forms).
//
//   GeoGroup (class 200): add, append, prepend, insertAt, remove, removeAt,
//     removeFirst, removeLast, removeAll, replace, replaceFirst,
//     replaceLast, replaceAt, deleteAll, removeIf
//   forEach, forEachRecursive, visit (also forEachControlled), findFirst,
//     findByNumber, findMemberText, findMemberBin, sortWith, searchWith,
//     isKindOfPredicate, setDescriptorKeyAll, clearDescriptorKeyAll
//   updateBounds, valueHistogram; computeBoundingBox (free)
//   readGeoGroupText, readGeoGroupBin, GeoGroupRef
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <streambuf>

#include "classlib/parr.h"
#include "geom/geometric.h"

class GeoGroup : public Geometric {
  CLASSLIB_CLASS(GeoGroup, Geometric)

 public:
  // Bit of flags(): dimensions and box are out of date.
  static constexpr int32_t boundsStale = 1;
  // visit's answer bits.
  static constexpr int kVisitLeaveLevel = 1;
  static constexpr int kVisitDescend = 2;
  static constexpr int kVisitAbort = 0x1000;

  using VisitFn = bool (*)(Geometric* member, void* data);
  using ControlFn = int (*)(Geometric* member, void* data);
  using PredicateFn = bool (*)(Geometric* member, void* data);
  using CompareFn = int (*)(const Geometric* a, const Geometric* b);

  // Empty; a null record means the group element record (members through
  // the shared-object forms).
  explicit GeoGroup(const ElementOps* ops = nullptr);
  // Reading constructors: the member list with those element operations
  // (null: the group's); bounds stale.
  explicit GeoGroup(std::istream& in, const ElementOps* ops = nullptr);
  explicit GeoGroup(std::streambuf& in, const ElementOps* ops = nullptr);
  // The writing forms: source's member list (for the writers of derived
  // classes; writeText and writeBin write exactly this).
  static void writeMembersText(std::ostream& out, const GeoGroup& source);
  static void writeMembersBin(std::streambuf& out, const GeoGroup& source);
  // The same member objects and cached values.
  GeoGroup(const GeoGroup& other);
  GeoGroup& operator=(const GeoGroup&) = delete;
  ~GeoGroup() override;

  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;
  void writeText(std::ostream& out) const override;
  void readText(std::istream& in) override;
  void writeBin(std::streambuf& out) const override;
  void readBin(std::streambuf& in) override;

  int spaceDimension() const override;
  int topologicalDimension() const override;
  BoundingBox boundingBox() const override;
  GeoGroup* asGroup() override { return this; }
  const GeoGroup* asGroup() const override { return this; }
  // Over every member: the union of the ranges answered with status 1, the
  // status combineStatus of all (8 for an empty group).
  MinMax valueRange(int* status, int selector, int arg) const override;
  MinMaxArray valueRanges(int* status, const SelectorList& list, int arg) const override;
  BoundingBox vectorRange(int* status, int selector, int arg) const override;
  int rangeStatus(int selector, int arg) const override;
  int vectorRangeStatus(int selector, int arg) const override;
  // Sums of the members whose reduced status is 1.
  GeoIntegral integrate(int selector, int arg) const override;
  void writeValues(void* target) const override;
  void readValues(std::istream& in, const void* context) override;
  void writeValuesBin(std::streambuf& out) const override;
  void readValuesBin(std::streambuf& in, const void* context) override;
  // Every member valid; stops at the first that is not.
  bool isValid(int arg) const override;

  // A new group read from the stream; null when the stream failed.
  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

  // --- Membership --------------------------------------------------------------
  // Appended (prepended, inserted) through the collection; the cached
  // values are widened at once. false when refused.
  bool add(Geometric* m);
  bool append(Geometric* m) { return add(m); }
  bool prepend(Geometric* m);
  bool insertAt(int32_t index, Geometric* m);
  // Each answers the member taken out (null when none); nothing is deleted.
  Geometric* remove(Geometric* m);
  Geometric* removeAt(int32_t index);
  Geometric* removeFirst();
  Geometric* removeLast();
  void removeAll();
  Geometric* replace(Geometric* key, Geometric* m);
  Geometric* replaceFirst(Geometric* m);
  Geometric* replaceLast(Geometric* m);
  Geometric* replaceAt(int32_t index, Geometric* m);
  // Deletes every member, then removes them all.
  void deleteAll();
  // Members for which fn answers true are removed (and deleted with
  // deleteRemoved); recursive runs inside member groups first.
  void removeIf(PredicateFn fn, void* data, bool recursive, bool deleteRemoved);

  int32_t size() const { return members_.size(); }
  Geometric* at(int32_t index) const;
  const PArrBase& members() const { return members_; }
  int32_t flags() const { return flags_; }

  // --- Walks and searches --------------------------------------------------------
  // fn for every member in order until it answers false.
  bool forEach(VisitFn fn, void* data) const;
  // Leaves to fn; member groups descended into when descend, and passed to
  // fn first when visitGroups (this group too). false when fn ended it.
  bool forEachRecursive(VisitFn fn, void* data, bool descend, bool visitGroups);
  // fn answers bits: kVisitAbort, kVisitDescend, kVisitLeaveLevel. false
  // exactly when aborted (and for a null fn).
  bool visit(ControlFn fn, void* data);
  bool forEachControlled(ControlFn fn, void* data) { return visit(fn, data); }
  // The first member fn accepts, depth-first through member groups when
  // recursive.
  Geometric* findFirst(PredicateFn fn, void* data, bool recursive);
  // The first member with that idNumber and (cls not null) exactly that class.
  Geometric* findByNumber(int number, const ClassDesc* cls, bool recursive);
  // Reads an identification line (writeIdText / writeIdBin) and finds the
  // member it names; an unknown class marks the stream failed.
  Geometric* findMemberText(std::istream& in);
  Geometric* findMemberBin(std::streambuf& in);
  void sortWith(CompareFn compare);
  // Binary search of members sorted by compare; index: where found or where
  // key would go.
  Geometric* searchWith(const Geometric* key, CompareFn compare, int32_t* index);
  // m and cls (a const ClassDesc*) non-null and m of that kind.
  static bool isKindOfPredicate(Geometric* m, void* cls);
  void setDescriptorKeyAll(Thing* key);
  void clearDescriptorKeyAll();

  // --- Measuring -------------------------------------------------------------
  // Dimensions and box recomputed now.
  void updateBounds();
  // The measure of the leaves (depth-first) spread over binCount classes of
  // their mean value between low and high, as fractions of the total
  // measure; the answer is the combined status and the totals. A mean below
  // low (or not a number) counts in the first bin, one above high in the last.
  GeoIntegral valueHistogram(int selector, int arg, float low, float high, float* bins,
                             int binCount) const;

 private:
  void Widen_By(const Geometric* m);
  void Mark_Stale() { flags_ |= boundsStale; }
  void Refresh_Bounds() const;
  void Read_Members(std::istream& in, const ElementOps* ops);
  void Read_Members(std::streambuf& in, const ElementOps* ops);

  PArrBase members_;
  mutable int32_t spaceDim_ = 0;
  mutable int32_t topoDim_ = 0;
  mutable BoundingBox box_;
  mutable int32_t flags_ = 0;
};

// The group element record: plain words, the members read and written
// through the shared-object forms as Geometric objects.
const ElementOps* geoGroupElementOps();

using BoxFn = BoundingBox (*)(Geometric* member, void* data);
// Without a filter g's own box; else the union over g's members that pass
// the filter (their boxFn box, or their own), members that fail descended
// into when recursive and a group.
BoundingBox computeBoundingBox(const Geometric* g, GeoGroup::PredicateFn filter, void* data, bool recursive,
                               BoxFn boxFn);

GeoGroup* readGeoGroupText(std::istream& in);
GeoGroup* readGeoGroupBin(std::streambuf& in);

using GeoGroupRef = PinnedRef<GeoGroup>;
