/*
 * Reads, writes, clones and searches groups that own their members, and answers value requests for
 * a group as a whole. Reading takes the descriptor, then the members, either in the group form or
 * through a member reader, while feviewGlobals.currentReadPart names the part being filled.
 * Derived classes build on the same read and write steps and put their own fields after them.
 * Value requests are split by selector bits into range, integral and plain sum.
 */
#include "feview/fepart.h"

#include "classlib/textutil.h"
#include "feview/festate.h"
#include "feview/fevertex.h"

CLASSLIB_DEFINE_CLASS(FEViewPart, "FEViewPart", 560);
CLASSLIB_DEFINE_CLASS(FEViewPosition, "FEViewPosition", 565);
CLASSLIB_DEFINE_CLASS(FEViewLine, "FEViewLine", 574);

namespace {

// currentReadPart is this part while its members are read, then the one
// before again (parts nest).
class Read_Part_Guard {
 public:
  explicit Read_Part_Guard(FEViewPart* part) : saved_(feviewGlobals.currentReadPart) {
    feviewGlobals.currentReadPart = part;
  }
  // Runs on every way out of the read, so after an inner part the outer one is current again.
  ~Read_Part_Guard() { feviewGlobals.currentReadPart = saved_; }
  Read_Part_Guard(const Read_Part_Guard&) = delete;
  Read_Part_Guard& operator=(const Read_Part_Guard&) = delete;

 private:
  FEViewPart* saved_;
};

// Nodes read as direct members find their vertex nodes now that the part
// holds all its members.
void Resolve_Attachments(FEViewPart* part) {
  for (int32_t i = 0; i < part->size(); ++i) {
    Geometric* m = part->at(i);
    if (auto* n3 = static_cast<FEViewNode3D*>(m->castdown(&FEViewNode3D::staticClassDesc)))
      n3->resolveAttachments(part);
    else if (auto* n2 = static_cast<FEViewNode2D*>(m->castdown(&FEViewNode2D::staticClassDesc)))
      n2->resolveAttachments(part);
  }
}

// Depth-first search in which a path step may skip levels: {3, 7} finds a member 7 anywhere below
// a group 3, not just directly in it. path must hold depth numbers.
Geometric* Find_Path(GeoGroup* g, const int* path, int depth, GeoGroup::PredicateFn predicate, void* data) {
  for (int32_t i = 0; i < g->size(); ++i) {
    Geometric* m = g->at(i);
    if (m->number() == path[0]) {
      if (depth == 1) {
        if (!predicate || predicate(m, data)) return m;
      } else if (GeoGroup* sub = m->asGroup()) {
        if (Geometric* r = Find_Path(sub, path + 1, depth - 1, predicate, data)) return r;
      }
    }
    // A member that matched without leading to a result is still searched with the whole path,
    // since the same numbers may occur again below it.
    if (GeoGroup* sub = m->asGroup())
      if (Geometric* r = Find_Path(sub, path, depth, predicate, data)) return r;
  }
  return nullptr;
}

}  // namespace

// --- FEViewPart -------------------------------------------------------------------------

FEViewPart::FEViewPart() = default;

FEViewPart::FEViewPart(std::istream& in, const FEViewMemberReader* reader) { Read_Part(in, reader); }
FEViewPart::FEViewPart(std::streambuf& in, const FEViewMemberReader* reader) { Read_Part(in, reader); }

// The group starts empty: a part deletes its members, so a copied list would have them deleted
// twice.
FEViewPart::FEViewPart(const FEViewPart& other, CloneTag) : GeoGroup(), FEViewPartDesc(other) {}

FEViewPart::~FEViewPart() { deleteAll(); }

void FEViewPart::Release_Part() {
  deleteAll();
  setName(nullptr);
}

void FEViewPart::Read_Part(std::istream& in, const FEViewMemberReader* reader) {
  FEViewPartDesc::readText(in);
  Read_Part_Guard guard(this);
  if (reader) {
    // The reader's answer is not looked at; a failure has to show in the stream's state, which
    // Create_Text_Checked tests. The part itself is handed over as the members' key.
    if (reader->read) reader->read(this, in, this, reader->data);
  } else {
    GeoGroup::readText(in);
    setDescriptorKeyAll(this);
  }
  Resolve_Attachments(this);
}

void FEViewPart::Read_Part(std::streambuf& in, const FEViewMemberReader* reader) {
  FEViewPartDesc::readBin(in);
  Read_Part_Guard guard(this);
  if (reader) {
    if (reader->readBin) reader->readBin(this, in, this, reader->data);
    return;
  }
  GeoGroup::readBin(in);
  setDescriptorKeyAll(this);
}

void FEViewPart::Write_Part(std::ostream& out) const {
  FEViewPartDesc::writeText(out);
  writeMembersText(out, *this);
}

void FEViewPart::Write_Part(std::streambuf& out) const {
  FEViewPartDesc::writeBin(out);
  writeMembersBin(out, *this);
}

Thing* FEViewPart::newInstance() const { return new FEViewPart(); }
Thing* FEViewPart::clone() const { return new FEViewPart(*this, CloneTag{}); }
TextReaderFn FEViewPart::textReader() const { return createFromText; }
BinReaderFn FEViewPart::binReader() const { return createFromBin; }
void FEViewPart::writeText(std::ostream& out) const { Write_Part(out); }
void FEViewPart::writeBin(std::streambuf& out) const { Write_Part(out); }

void FEViewPart::readText(std::istream& in) {
  Release_Part();
  Read_Part(in, nullptr);
}

void FEViewPart::readBin(std::streambuf& in) {
  Release_Part();
  Read_Part(in, nullptr);
}

Thing* FEViewPart::createFromText(std::istream& in) {
  return Create_Text_Checked<FEViewPart>(in, static_cast<const FEViewMemberReader*>(nullptr));
}
Thing* FEViewPart::createFromBin(std::streambuf& in) {
  return Create_Bin_Checked<FEViewPart>(in, static_cast<const FEViewMemberReader*>(nullptr));
}

bool FEViewPart::readMembersText(FEViewPart* part, std::istream& in, Thing* key, const void* classFilter) {
  int32_t count = 0;
  in >> count;
  // good() is also false at the end of the stream, so even a count of 0 needs a blank or newline
  // after it. A count of 0 or less reads nothing and succeeds.
  if (!in.good()) return false;
  const auto* filter = static_cast<const ClassDesc*>(classFilter);
  for (int32_t i = 0; i < count; ++i) {
    Geometric* m = readNamedGeometric(in);
    // The order matters: null is tested before isKindOf, and add comes last, so an object that
    // failed an earlier test was never in the part when it is deleted.
    if (!in.good() || !m || (filter && !m->isKindOf(filter)) || !part->add(m)) {
      delete m;
      in.setstate(std::ios::badbit);
      return false;
    }
    if (key) m->setDescriptorKey(key);
  }
  return true;
}

// No class filter and no binary reader: binary reading with this record leaves the members unread.
const FEViewMemberReader FEViewPart::defaultMemberReader = {FEViewPart::readMembersText, nullptr, nullptr};

Geometric* FEViewPart::findByPath(const int* path, int depth, PredicateFn predicate, void* data) {
  if (!path || depth < 1) return nullptr;
  return Find_Path(this, path, depth, predicate, data);
}

// --- FEViewPosition ------------------------------------------------------------------------

FEViewPosition::~FEViewPosition() { Release_Position(); }

void FEViewPosition::Release_Position() {
  delete attachedObject;
  // Nulled because readText and later the destructor both come through here; otherwise the object
  // would be deleted twice.
  attachedObject = nullptr;
}

Thing* FEViewPosition::newInstance() const { return new FEViewPosition(); }
Thing* FEViewPosition::clone() const { return new FEViewPosition(*this, CloneTag{}); }
TextReaderFn FEViewPosition::textReader() const { return createFromText; }
BinReaderFn FEViewPosition::binReader() const { return createFromBin; }

void FEViewPosition::readText(std::istream& in) {
  Release_Position();
  FEViewPart::readText(in);
}

void FEViewPosition::readBin(std::streambuf& in) {
  Release_Position();
  FEViewPart::readBin(in);
}

long double FEViewPosition::value(int* status, int selector, int arg) const {
  int st = 0;
  long double answer = 0;
  // Tested first, so min or max wins over the integral bit, and max over min. 0x40001 takes the
  // max of valueRange for selector 1; 0x100001 integrates selector 1.
  if (selector & (kSelectMin | kSelectMax)) {
    MinMax r = valueRange(&st, selector & ~(kSelectMin | kSelectMax), arg);
    answer = (selector & kSelectMax) ? r.max : r.min;
  } else if (selector & kSelectIntegral) {
    GeoIntegral g = integrate(selector & ~kSelectIntegral, 0);
    st = g.status;
    answer = g.integral;
  } else if (selector == 1) {
    float sum = 0;
    // A failing member is left out of the sum, but its status is kept: values 2 and 3 with status
    // 1 and one member with status 4 give 5 with status 5. Without members both are 0.
    for (int32_t i = 0; i < size(); ++i) {
      int s = 0;
      float x = static_cast<float>(at(i)->value(&s, 1, arg));
      if (s == statusOk) sum += x;
      st |= s;
    }
    answer = sum;
  } else {
    st = statusNoValue;
  }
  if (status) *status = st;
  return answer;
}

MinMax FEViewPosition::valueRange(int* status, int selector, int arg) const {
  // Clears the whole 0xff0000 field, not just the three named bits, so 0x120001 becomes 1.
  if (selector & kSelectModifiers) selector &= ~kSelectModifiers;
  return GeoGroup::valueRange(status, selector, arg);
}

Thing* FEViewPosition::createFromText(std::istream& in) {
  return Create_Text_Checked<FEViewPosition>(in, static_cast<const FEViewMemberReader*>(nullptr));
}
Thing* FEViewPosition::createFromBin(std::streambuf& in) {
  return Create_Bin_Checked<FEViewPosition>(in, static_cast<const FEViewMemberReader*>(nullptr));
}

// --- FEViewLine ------------------------------------------------------------------------------

Thing* FEViewLine::newInstance() const { return new FEViewLine(); }
// A line adds no fields and inherits the stream form; these overrides keep its own type when it is
// cloned or read.
Thing* FEViewLine::clone() const { return new FEViewLine(*this, CloneTag{}); }
TextReaderFn FEViewLine::textReader() const { return createFromText; }
BinReaderFn FEViewLine::binReader() const { return createFromBin; }
Thing* FEViewLine::createFromText(std::istream& in) {
  return Create_Text_Checked<FEViewLine>(in, static_cast<const FEViewMemberReader*>(nullptr));
}
Thing* FEViewLine::createFromBin(std::streambuf& in) {
  return Create_Bin_Checked<FEViewLine>(in, static_cast<const FEViewMemberReader*>(nullptr));
}
