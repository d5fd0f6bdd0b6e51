// Parts of a result view: a part is a group of members (sub-parts,
// elements, edges, vertices) with a descriptor (key, number, name); it owns
// its members and deletes them with itself. A position is a part that
// stands at one place of a structure (a beam, a group of beams, a cut) and
// answers value requests for its members as a whole; a line is a position
// that forms a line. The world of a view, the layers, the line cuts and
// the beam engine's view classes derive from these.
//
// Stream forms: the part descriptor («id», «name»), then the group's member
// list, read back with the members (their key is the part). A member reader
// passed to the reading constructors reads the members instead of the
// group form. A clone copies key, id and name, not the members.
//
//   FEViewPart (560), FEViewPosition (565), FEViewLine (574)
//   FEViewMemberReader, FEViewPart::readMembersText, FEViewPart::findByPath
//   currentReadPart (in feviewGlobals, feview/festate.h)
//   Value selector bits: kSelectMin, kSelectMax, kSelectIntegral
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <streambuf>

#include "feview/fedesc.h"
#include "geom/geogroup.h"

class FEViewPart;

// Reads the members of a part from a stream (text or binary; either may be
// null) with key for the members and the record's data.
struct FEViewMemberReader {
  bool (*read)(FEViewPart* part, std::istream& in, Thing* key, const void* data) = nullptr;
  const void* data = nullptr;
  bool (*readBin)(FEViewPart* part, std::streambuf& in, Thing* key, const void* data) = nullptr;
};

// Modifier bits of a position's value selector.
inline constexpr int kSelectMin = 0x20000;
inline constexpr int kSelectMax = 0x40000;
inline constexpr int kSelectIntegral = 0x100000;
inline constexpr int kSelectModifiers = 0xff0000;

class FEViewPart : public GeoGroup, public FEViewPartDesc {
  CLASSLIB_CLASS(FEViewPart, GeoGroup)

 public:
  // Key null, id -1, the shared empty name, no members.
  FEViewPart();
  // Reading constructors: the descriptor, then the members (the group form,
  // or the member reader's) while the part is currentReadPart.
  FEViewPart(std::istream& in, const FEViewMemberReader* reader);
  FEViewPart(std::streambuf& in, const FEViewMemberReader* reader);
  FEViewPart(const FEViewPart&) = delete;
  FEViewPart& operator=(const FEViewPart&) = delete;
  // Deletes the members.
  ~FEViewPart() override;

  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;
  void writeText(std::ostream& out) const override;
  void readText(std::istream& in) override;
  void writeBin(std::streambuf& out) const override;
  void readBin(std::streambuf& in) override;

  FEVIEW_DESCRIPTOR_SLOTS
  const char* name() const override { return FEViewPartDesc::name; }

  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

  // The default member reader of text streams: a count, then that many
  // class-tagged objects (readNamedGeometric), each of classFilter's kind
  // when one is given; key set on each. A failure deletes the object at
  // hand, sets badbit and answers false; the members read before stay.
  static bool readMembersText(FEViewPart* part, std::istream& in, Thing* key, const void* classFilter);
  static const FEViewMemberReader defaultMemberReader;

  // The first member, depth first at any level, whose number is path[0]
  // (and, deeper, a group holding path[1...]); with depth 1 accepted by the
  // predicate when there is one. Null for a null path or depth < 1.
  Geometric* findByPath(const int* path, int depth, PredicateFn predicate, void* data);

 protected:
  struct CloneTag {};
  // Key, id and a copy of the name; no members.
  FEViewPart(const FEViewPart& other, CloneTag);
  // What the destructor does: the members deleted, the name freed.
  void Release_Part();
  void Read_Part(std::istream& in, const FEViewMemberReader* reader);
  void Read_Part(std::streambuf& in, const FEViewMemberReader* reader);
  void Write_Part(std::ostream& out) const;
  void Write_Part(std::streambuf& out) const;
};

class FEViewPosition : public FEViewPart {
  CLASSLIB_CLASS(FEViewPosition, FEViewPart)

 public:
  FEViewPosition() = default;
  FEViewPosition(std::istream& in, const FEViewMemberReader* reader) : FEViewPart(in, reader) {}
  FEViewPosition(std::streambuf& in, const FEViewMemberReader* reader) : FEViewPart(in, reader) {}
  // Deletes the attached object.
  ~FEViewPosition() override;

  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;
  void readText(std::istream& in) override;
  void readBin(std::streambuf& in) override;

  // kSelectMin / kSelectMax: the range's end; kSelectIntegral: the
  // integral; 1: the sum of the members' values answered with status 1
  // (the statuses or-ed); anything else status 8.
  long double value(int* status, int selector, int arg) const override;
  // The group's range with the modifier bits cleared.
  MinMax valueRange(int* status, int selector, int arg) const override;

  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

  // Owned; nothing sets it.
  Thing* attachedObject = nullptr;

 protected:
  FEViewPosition(const FEViewPosition& other, CloneTag tag) : FEViewPart(other, tag) {}
  void Release_Position();
};

class FEViewLine : public FEViewPosition {
  CLASSLIB_CLASS(FEViewLine, FEViewPosition)

 public:
  FEViewLine() = default;
  FEViewLine(std::istream& in, const FEViewMemberReader* reader) : FEViewPosition(in, reader) {}
  FEViewLine(std::streambuf& in, const FEViewMemberReader* reader) : FEViewPosition(in, reader) {}

  Thing* newInstance() const override;
  Thing* clone() const override;
  TextReaderFn textReader() const override;
  BinReaderFn binReader() const override;

  static Thing* createFromText(std::istream& in);
  static Thing* createFromBin(std::streambuf& in);

 protected:
  FEViewLine(const FEViewLine& other, CloneTag tag) : FEViewPosition(other, tag) {}
};

// A new T built by its reading constructor (with the extra arguments);
// null, the object deleted, when the text stream is not good afterwards or
// the binary ok flag is clear.
template <typename T, typename... A>
Thing* Create_Text_Checked(std::istream& in, A... extra) {
  T* object = new T(in, extra...);
  if (!in.good()) {
    delete object;
    return nullptr;
  }
  return object;
}
template <typename T, typename... A>
Thing* Create_Bin_Checked(std::streambuf& in, A... extra) {
  T* object = new T(in, extra...);
  if (!binaryStreamOk) {
    delete object;
    return nullptr;
  }
  return object;
}
