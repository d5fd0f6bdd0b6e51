// The abstract root of every geometry class: points, curves, areas, groups
// and through them every object of the result views. It adds to Thing what
// the result viewer asks of any geometric object without knowing its class:
// dimensions and bounding box, label, name and number, an information dump,
// point transforms, and the value requests that answer a scalar, a vector,
// a range, ranges or an integral for a value selector, with a status. Every
// operation has a default here; a class overrides what it can answer, the
// rest answers statusNotSupported.
//
// The unit also holds the library's text helpers (quoted texts between the
// guillemets 0xAE and 0xAF, number arrays, the identification line, readers
// of a Geometric from an object stream) and the process-wide active
// transform that Point2D and Point3D apply to their coordinates.
//
//   Geometric                class 110 (abstract); value requests, dump,
//                            labels, transforms, value-loading hooks
//   statusOk, statusError, statusNotSupported, statusNoValue, combineStatus
//   SelectorList, DumpTarget, DumpRecord, GeoIntegral
//   writeIdText, writeIdBin, readGeometricText, readGeometricBin,
//   readNamedGeometric, readQuotedText, writeQuotedText
//   Geometric::readFloats, readInts, readFloatLine, readIntLine,
//   writeFloats, writeInts   (number arrays of the result sets)
//   transformPointBy, transformVectorBy, transformPoint2By, transformVector2By
//   pushTransform, popTransform, clearTransforms, activeTransform,
//   applyActiveTransform, applyActiveTransformToBox
//   compareByNumber, GeometricRef
#pragma once

#include <cstdint>
#include <cstdio>
#include <istream>
#include <ostream>
#include <streambuf>

#include "classlib/objstream.h"
#include "classlib/refdesc.h"
#include "classlib/thing.h"
#include "geom/box.h"
#include "geom/minmaxarray.h"
#include "geom/transform.h"
#include "geom/vec.h"

class GeoGroup;
struct OLITableHooks;

// Value status codes; bit values, so that a group can combine them.
inline constexpr int statusOk = 1;
inline constexpr int statusError = 2;
inline constexpr int statusNotSupported = 4;
inline constexpr int statusNoValue = 8;

// The OR of several statuses reduced to one: 2 wins, then 1, then 4; 8 or
// nothing gives 8; any other bit gives 2.
int combineStatus(int bits);

// A list of value selectors; not owned by its receiver.
struct SelectorList {
  const int32_t* selectors = nullptr;
  int32_t count = 0;
};

// What the caller of a mode-2 dump passes: the layout words of the table
// sheet (13 ints, may be null), the sheet's argument and the context copied
// into the mode-1 record.
struct DumpTarget {
  const int* placement = nullptr;
  int32_t sheetArg = 0;
  int32_t context = 0;
  // The sheet's menu hooks (null: none).
  const OLITableHooks* hooks = nullptr;
};

// What a mode-1 dump writes into: an open file for the information table.
struct DumpRecord {
  FILE* file = nullptr;
  int32_t context = 0;
};

// The answer of an integral request.
struct GeoIntegral {
  int status = statusNotSupported;
  float integral = 0;
  float measure = 0;
};

// Two and three vectors answered as frames: a point's local axes, a curve's
// tangent, normal and binormal, an area's derivatives and normal.
struct Frame3 {
  Vec3 first, second, third;
};
struct Frame2 {
  Vec2 first, second;
};

class Geometric : public Thing {
  CLASSLIB_CLASS(Geometric, Thing)

 public:
  // 3 unless the class says otherwise.
  virtual int spaceDimension() const;
  // 0 point, 1 curve, 2 area.
  virtual int topologicalDimension() const = 0;
  // The empty box unless the class says otherwise.
  virtual BoundingBox boundingBox() const;
  // This object when it is a group, else null.
  virtual GeoGroup* asGroup();
  virtual const GeoGroup* asGroup() const;
  // The object that describes this one (the view model's key); null here.
  virtual Thing* descriptorKey();
  virtual const Thing* descriptorKey() const;
  virtual void setDescriptorKey(Thing* key);
  void clearDescriptorKey() { setDescriptorKey(nullptr); }
  virtual const char* label() const;
  virtual const char* name() const;
  // Length 0: null, buffer untouched. No label: the buffer empty, null.
  // Else the label cut to length - 1 characters, terminated; the buffer.
  virtual char* copyLabel(char* buffer, int length) const;
  virtual char* copyName(char* buffer, int length) const;
  char* labelInto(char* buffer, int length) const { return copyLabel(buffer, length); }
  char* nameInto(char* buffer, int length) const { return copyName(buffer, length); }
  // -1: none.
  virtual int number() const;
  // What identifies the object in identification lines and searches.
  int idNumber() const { return number(); }
  // Mode 2 with a DumpTarget: the object's information table (mode 1 into a
  // temporary file) shown in the sheet "Informationen"; true unless the
  // temporary file could not be opened. Mode 1 with a DumpRecord: the
  // class writes its table into the record's file; false here. Any other
  // call: false.
  virtual bool dump(int mode, void* pointer);
  bool describe(int mode, void* pointer) { return dump(mode, pointer); }
  virtual int attachedCount() const;
  virtual Geometric* attachedAt(int index) const;
  // Point transforms of the views; the point unchanged here.
  virtual Vec3 transformPoint(const Vec3& p) const;
  virtual Vec3 transformPoint2(const Vec3& p) const;
  // transformPoint(v) - transformPoint(0).
  Vec3 transformVector(const Vec3& v) const;
  Vec3 transformVector2(const Vec3& v) const;

  // The value requests: status 4 and zero results here.
  virtual long double value(int* status, int selector, int arg) const;
  long double elementValue(int* status, int selector, int arg) const { return value(status, selector, arg); }
  virtual Vec3 vectorValue(int* status, int selector, int arg) const;
  virtual MinMax valueRange(int* status, int selector, int arg) const;
  // valueRange per selector; an empty list: status 2; the first status
  // other than 1 ends with list.count empty ranges.
  virtual MinMaxArray valueRanges(int* status, const SelectorList& list, int arg) const;
  virtual BoundingBox vectorRange(int* status, int selector, int arg) const;
  virtual int rangeStatus(int selector, int arg) const;
  virtual int vectorRangeStatus(int selector, int arg) const;
  virtual long double measure() const;
  virtual GeoIntegral integrate(int selector, int arg) const;
  GeoIntegral valueIntegral(int selector, int arg) const { return integrate(selector, arg); }
  // descriptorKey's selector list when the key is a Geometric, else null.
  virtual const SelectorList* selectorList(int id) const;
  // The value-loading hooks of the view layers; nothing here.
  virtual void writeValues(void* target) const;
  virtual void readValues(std::istream& in, const void* context);
  virtual void writeValuesBin(std::streambuf& out) const;
  virtual void readValuesBin(std::streambuf& in, const void* context);
  virtual bool isValid(int arg) const;

  // --- Number arrays of the text forms -------------------------------------------
  // count values with formatted input; a stream error ends with false (the
  // values read stay); a magnitude below 1e-20 is stored as 0.
  static bool readFloats(std::istream& in, float* values, int count);
  static bool readInts(std::istream& in, int* values, int count);
  // One line of at most 199 characters parsed from the left; a token that
  // does not parse zeroes itself and the rest (true all the same). A line
  // that cannot be read, or a float value that is not finite or beyond
  // float range, zeroes all values: false.
  static bool readFloatLine(std::istream& in, float* values, int count);
  static bool readIntLine(std::istream& in, int* values, int count);
  // perLine values a line (<= 0: all on one), blank-separated, every line
  // closed by one newline; true when the stream is good.
  static bool writeFloats(std::ostream& out, const float* values, int count, int perLine);
  static bool writeInts(std::ostream& out, const int* values, int count, int perLine);

 protected:
  constexpr Geometric() = default;
};

// "<class name> <idNumber>\n"; a class without name writes nothing and sets
// badbit. Binary: class number and idNumber as two 4-byte integers.
void writeIdText(std::ostream& out, const Geometric* g);
void writeIdBin(std::streambuf& out, const Geometric* g);

// One object through the object stream, as a Geometric. Another class is
// reported (0x2004), deleted, and the stream marked failed; null from the
// stream gives null.
Geometric* readGeometricText(std::istream& in);
Geometric* readGeometricBin(std::streambuf& in);
// A class name as a quoted text (at most 99 characters), then that class's
// text body. A missing opening byte, a stream error or a failed creation:
// badbit, null; an object of another class is deleted.
Geometric* readNamedGeometric(std::istream& in);

// A text between 0xAE and 0xAF: at most length - 1 characters kept, the
// rest dropped, trailing white space removed. false (buffer emptied) for a
// missing opening byte or a stream error; false without reading for a null
// buffer or length <= 0.
bool readQuotedText(std::istream& in, char* buffer, int length);
// 0xAE, the text (null: nothing), 0xAF; true when the stream is good.
bool writeQuotedText(std::ostream& out, const char* text);

// g's transforms, or the point or vector unchanged for a null g.
Vec3 transformPointBy(const Geometric* g, const Vec3& p);
inline Vec3 transformPoint(const Geometric* g, const Vec3& p) { return transformPointBy(g, p); }
Vec3 transformVectorBy(const Geometric* g, const Vec3& v);
Vec3 transformPoint2By(const Geometric* g, const Vec3& p);
Vec3 transformVector2By(const Geometric* g, const Vec3& v);

// --- The active transform ------------------------------------------------------
// Current: the shared identity at start. pushTransform keeps the current
// one on a stack and makes a new one current: a copy of t while the
// identity is current (t being the identity keeps it); else with mode 1 a
// copy of t, with mode 4 t followed by the previous one, otherwise the
// previous one followed by t. Answers the new current transform.
const Transform3D* pushTransform(const Transform3D* t, int mode);
// Deletes the current transform (never the identity) and makes the one
// below current (the identity when the stack is empty).
void popTransform();
void clearTransforms();
const Transform3D* activeTransform();
// Maps p (each corner of the box) while the current one is not the identity.
void applyActiveTransform(Vec3& p);
void applyActiveTransformToBox(BoundingBox& box);

// With a null operand the difference of the addresses, else the numbers'.
int compareByNumber(const Geometric* a, const Geometric* b);

// The reference handle that keeps its target as a Geometric.
using GeometricRef = PinnedRef<Geometric>;
