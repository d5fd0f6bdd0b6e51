/*
 * Provides the fallback answers of geometric objects, the text and number helpers of their stream
 * forms, and the process-wide active transform. Several defaults are built on other virtual
 * methods: valueRanges on valueRange, transformVector on transformPoint, copyLabel on label, and
 * the mode-2 dump on the mode-1 dump, so overriding the basic one changes the other too. Readers
 * signal failure through the stream state as well as their result. The transform functions share
 * one state, in which each pushTransform needs its popTransform; none of this is locked against
 * other threads.
 */
#include "geom/geometric.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <type_traits>

#include "classlib/parr.h"
#include "itools/compfile.h"
#include "platform/oliview.h"
#include "platform/vukstate.h"

namespace {

// Kept as char so that comparing them with a char read from a stream works whether char is signed
// or not.
constexpr char kOpenQuote = '\xAE';
constexpr char kCloseQuote = '\xAF';

// Callers may pass a null status when they do not want one; the defaults below go through here for
// that reason.
void Geometric_Set_Status(int* status, int value) {
  if (status) *status = value;
}

// The active transform and the stack of the earlier ones; every entry but
// the shared identity is owned here.
struct ActiveTransformState {
  const Transform3D* current = &Transform3D::sharedIdentity;
  // The newest entry is last. The first push stores the identity at the bottom, so entries may
  // point to it and must not be deleted blindly.
  PArrBase stack;

  void Reset() { clearTransforms(); }
};

// Built on first use, so it exists even when another unit asks for it during static
// initialization.
ActiveTransformState& Active() {
  static ActiveTransformState state;
  return state;
}

// Initialized for the effect of the call: a reset of the program state then also drops the active
// transforms.
const int kRegistered = Register_State_Reset([] { Active().Reset(); });

}  // namespace

// --- Status --------------------------------------------------------------------

int combineStatus(int bits) {
  // The order of the tests is the precedence. 1 | 4 = 5 gives statusOk, 1 | 2 = 3 gives
  // statusError, and 0, as from a group without members, gives statusNoValue.
  if (bits & statusError) return statusError;
  if (bits & statusOk) return statusOk;
  if (bits & statusNotSupported) return statusNotSupported;
  if ((bits & statusNoValue) || bits == 0) return statusNoValue;
  // Reached only when no known bit is set but some other one is, such as 16.
  return statusError;
}

// --- Defaults ---------------------------------------------------------------------

int Geometric::spaceDimension() const { return 3; }
BoundingBox Geometric::boundingBox() const { return BoundingBox(); }
GeoGroup* Geometric::asGroup() { return nullptr; }
const GeoGroup* Geometric::asGroup() const { return nullptr; }
Thing* Geometric::descriptorKey() { return nullptr; }
const Thing* Geometric::descriptorKey() const { return nullptr; }
// The key is dropped, so descriptorKey goes on answering null unless a class overrides both.
void Geometric::setDescriptorKey(Thing*) {}
const char* Geometric::label() const { return nullptr; }
const char* Geometric::name() const { return nullptr; }

namespace {

char* Copy_Text(const char* text, char* buffer, int length) {
  if (length <= 0 || !buffer) return nullptr;
  // Null with an emptied buffer tells a missing text from an empty one, for which the buffer
  // itself is returned.
  if (!text) {
    buffer[0] = '\0';
    return nullptr;
  }
  std::strncpy(buffer, text, static_cast<size_t>(length));
  // strncpy fills the rest with zeros when the text is short, but writes no terminator when it has
  // length or more characters. With length 4, "abcdef" becomes "abcd" and then "abc".
  if (buffer[length - 1] != '\0') buffer[length - 1] = '\0';
  return buffer;
}

}  // namespace

char* Geometric::copyLabel(char* buffer, int length) const { return Copy_Text(label(), buffer, length); }
char* Geometric::copyName(char* buffer, int length) const { return Copy_Text(name(), buffer, length); }
int Geometric::number() const { return -1; }

bool Geometric::dump(int mode, void* pointer) {
  if (mode != 2 || !pointer) return false;
  const DumpTarget& target = *static_cast<const DumpTarget*>(pointer);
  // Opened for writing and reading, because the mode-1 dump fills the file and the table is then
  // parsed from it.
  FILE* file = Open_Temp_File("w+");
  if (!file) return false;
  DumpRecord record{file, target.context};
  // A class without a table of its own answers false here.
  if (dump(1, &record)) {
    // Going back to the start is needed to read the table from its beginning, and C also requires
    // repositioning between writing and reading the same stream.
    std::rewind(file);
    if (OLITable* table = readOLITableFromFILE(file)) {
      OLITablePropSheetEx("Informationen", 0, table, target.placement, target.hooks);
      deleteOLITable(table);
    }
  }
  // Reached with or without a table, so the temporary file is closed in either case.
  Close_Temp_File(file);
  return true;
}

int Geometric::attachedCount() const { return 0; }
Geometric* Geometric::attachedAt(int) const { return nullptr; }
Vec3 Geometric::transformPoint(const Vec3& p) const { return p; }
Vec3 Geometric::transformPoint2(const Vec3& p) const { return p; }

// Subtracting the image of the origin removes the translation. If the transform shifts by (5, 0,
// 0), the vector (1, 0, 0) maps to (6, 0, 0) - (5, 0, 0), which is unchanged.
Vec3 Geometric::transformVector(const Vec3& v) const {
  Vec3 a = transformPoint(v), b = transformPoint(Vec3::zero);
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vec3 Geometric::transformVector2(const Vec3& v) const {
  Vec3 a = transformPoint2(v), b = transformPoint2(Vec3::zero);
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}

long double Geometric::value(int* status, int, int) const {
  Geometric_Set_Status(status, statusNotSupported);
  return 0;
}

Vec3 Geometric::vectorValue(int* status, int, int) const {
  Geometric_Set_Status(status, statusNotSupported);
  return Vec3::zero;
}

MinMax Geometric::valueRange(int* status, int, int) const {
  Geometric_Set_Status(status, statusNotSupported);
  return MinMax();
}

MinMaxArray Geometric::valueRanges(int* status, const SelectorList& list, int arg) const {
  // Handled before the buffers are set up, so the count is positive in the allocation and loop
  // below.
  if (list.count <= 0) {
    Geometric_Set_Status(status, statusError);
    return MinMaxArray::init(list.count);
  }
  constexpr int kOnStack = 20;
  float stack_mins[kOnStack], stack_maxs[kOnStack];
  std::unique_ptr<float[]> heap;
  float* mins = stack_mins;
  float* maxs = stack_maxs;
  if (list.count > kOnStack) {
    // One block serves both arrays: for 25 selectors it holds 50 floats, with the maxima starting
    // at index 25. The unique_ptr frees it on the early return as well.
    heap.reset(new float[2 * static_cast<size_t>(list.count)]);
    mins = heap.get();
    maxs = mins + list.count;
  }
  int local = 0;
  // The loop has to read each status, so a local one stands in when the caller passed null.
  int* answer = status ? status : &local;
  for (int32_t i = 0; i < list.count; ++i) {
    MinMax r = valueRange(answer, list.selectors[i], arg);
    // One selector without a good answer discards the ranges gathered so far, and its status is
    // what the caller sees.
    if (*answer != statusOk) return MinMaxArray::init(list.count);
    mins[i] = r.min;
    maxs[i] = r.max;
  }
  return MinMaxArray::initFromPairs(list.count, mins, maxs);
}

BoundingBox Geometric::vectorRange(int* status, int, int) const {
  Geometric_Set_Status(status, statusNotSupported);
  return BoundingBox();
}

int Geometric::rangeStatus(int, int) const { return statusNotSupported; }
int Geometric::vectorRangeStatus(int, int) const { return statusNotSupported; }
long double Geometric::measure() const { return 0; }
GeoIntegral Geometric::integrate(int, int) const { return GeoIntegral(); }

const SelectorList* Geometric::selectorList(int id) const {
  const Thing* key = descriptorKey();
  if (!key) return nullptr;
  auto* g = static_cast<const Geometric*>(const_cast<Thing*>(key)->castdown(&Geometric::staticClassDesc));
  // The comparison with this stops an object that is its own key from calling itself without end;
  // a different key may pass the request on to its own key.
  return g && g != this ? g->selectorList(id) : nullptr;
}

void Geometric::writeValues(void*) const {}
void Geometric::readValues(std::istream&, const void*) {}
void Geometric::writeValuesBin(std::streambuf&) const {}
void Geometric::readValuesBin(std::streambuf&, const void*) {}
bool Geometric::isValid(int) const { return true; }

// --- Number arrays --------------------------------------------------------------------

namespace {

// The smallest magnitude a float rounds up to inf (FLT_MAX plus half a step).
constexpr double kFloatRoundsToInf = 0x1.ffffffp127;

// Both signs collapse to plain 0: -5e-21 is stored as 0, while 2e-20 is kept.
float Tiny_To_Zero(double v) { return std::fabs(v) < 1e-20 ? 0.0f : static_cast<float>(v); }

// One line of at most 199 characters, then the values parsed from the left.
template <typename T, typename Convert>
bool Read_Line_Values(std::istream& in, T* values, int count, const char* format, Convert convert) {
  char line[200];
  // getline also fails when the line does not fit into 199 characters, so an overlong line is
  // refused rather than parsed in part.
  if (!in.getline(line, sizeof line)) {
    for (int i = 0; i < count; ++i) values[i] = 0;
    return false;
  }
  const char* p = line;
  for (int i = 0; i < count; ++i) {
    while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
    // Parsed in the scan type first, so that a double can be range-checked before it is narrowed
    // to float.
    typename Convert::Scanned v{};
    int used = 0;
    // %n stores how many characters were consumed and does not count as a conversion, hence the
    // comparison with 1.
    if (std::sscanf(p, format, &v, &used) != 1) {
      // With four values wanted, "1.5 2 x" gives 1.5, 2, 0, 0 and still true; an empty line gives
      // all zeros.
      for (; i < count; ++i) values[i] = 0;
      break;
    }
    if (!convert.Holds(v)) {
      // Starts again from the first value, so those already parsed are cleared too. failbit is set
      // by hand because getline itself succeeded.
      for (i = 0; i < count; ++i) values[i] = 0;
      in.setstate(std::ios::failbit);
      return false;
    }
    values[i] = convert(v);
    p += used;
  }
  return true;
}

struct Float_From_Double {
  using Scanned = double;
  // sscanf also takes "inf", "nan" and magnitudes a float cannot hold; none
  // of them would read back once written.
  bool Holds(double v) const { return std::fabs(v) < kFloatRoundsToInf; }
  // Called only after Holds has accepted the value, so the narrowing cannot give inf.
  float operator()(double v) const { return Tiny_To_Zero(v); }
};
struct Int_From_Int {
  using Scanned = int;
  bool Holds(int) const { return true; }
  int operator()(int v) const { return v; }
};

template <typename T>
bool Write_Values(std::ostream& out, const T* values, int count, int per_line) {
  // With a count of 0 this leaves per_line at 0, but the loop and its modulo are then never
  // reached and nothing is written.
  if (per_line <= 0) per_line = count;
  for (int i = 0; i < count; ++i) {
    if constexpr (std::is_same_v<T, float>) {
      out << static_cast<double>(values[i]);
    } else {
      out << values[i];
    }
    // Five values at two a line break after the second, fourth and fifth; the end test closes a
    // short last line, and a full one gets no second newline.
    if ((i + 1) % per_line == 0 || i + 1 == count) {
      out << '\n';
    } else {
      out << ' ';
    }
  }
  return out.good();
}

}  // namespace

bool Geometric::readFloats(std::istream& in, float* values, int count) {
  for (int i = 0; i < count; ++i) {
    double d = 0;
    // Stops at the first failure and leaves the earlier values in place, whereas readFloatLine
    // zeroes everything when it refuses a value. Line ends count as ordinary blanks here.
    if (!(in >> d)) return false;
    // Beyond float range it would be stored as inf, which reads back as no
    // number at all: refused as the damaged value it is.
    if (!(std::fabs(d) < kFloatRoundsToInf)) {
      in.setstate(std::ios::failbit);
      return false;
    }
    values[i] = Tiny_To_Zero(d);
  }
  return true;
}

bool Geometric::readInts(std::istream& in, int* values, int count) {
  for (int i = 0; i < count; ++i) {
    if (!(in >> values[i])) return false;
  }
  return true;
}

bool Geometric::readFloatLine(std::istream& in, float* values, int count) {
  return Read_Line_Values(in, values, count, "%lf%n", Float_From_Double());
}

bool Geometric::readIntLine(std::istream& in, int* values, int count) {
  // %i takes the base from the prefix: "010" is 8 and "0x10" is 16. readInts goes by the stream's
  // base, decimal by default, so there "010" is 10.
  return Read_Line_Values(in, values, count, "%i%n", Int_From_Int());
}

bool Geometric::writeFloats(std::ostream& out, const float* values, int count, int perLine) {
  return Write_Values(out, values, count, perLine);
}

bool Geometric::writeInts(std::ostream& out, const int* values, int count, int perLine) {
  return Write_Values(out, values, count, perLine);
}

// --- Identification and readers ---------------------------------------------------------

void writeIdText(std::ostream& out, const Geometric* g) {
  const char* name = g->classDesc()->name;
  if (!name) {
    // Without a name the line could not be matched to a class when read, so nothing at all is
    // written.
    out.setstate(std::ios::badbit);
    return;
  }
  out << name << ' ' << g->idNumber() << '\n';
}

void writeIdBin(std::streambuf& out, const Geometric* g) {
  writeBinInt(out, g->classDesc()->number);
  writeBinInt(out, g->idNumber());
}

Geometric* readGeometricText(std::istream& in) { return readObjectTextAs<Geometric>(in); }

Geometric* readGeometricBin(std::streambuf& in) { return readObjectBinAs<Geometric>(in); }

Geometric* readNamedGeometric(std::istream& in) {
  char name[100];
  if (!readQuotedText(in, name, sizeof name)) {
    in.setstate(std::ios::badbit);
    return nullptr;
  }
  Thing* object = readObjectTextOfClass(name, in);
  // An object may have been created although its body failed to read; it is deleted here, and
  // deleting null does nothing.
  if (!object || !in.good()) {
    delete object;
    in.setstate(std::ios::badbit);
    return nullptr;
  }
  auto* g = static_cast<Geometric*>(object->castdown(&Geometric::staticClassDesc));
  // The stream state is not changed here, so null on a good stream means that the object was no
  // Geometric.
  if (!g) delete object;
  return g;
}

bool readQuotedText(std::istream& in, char* buffer, int length) {
  if (!buffer || length <= 0) return false;
  // Empties the buffer so that a partly read text is never left for the caller.
  auto fail = [&] {
    buffer[0] = '\0';
    return false;
  };
  char ch = 0;
  if (!(in >> ch) || ch != kOpenQuote) return fail();
  // This extraction skips white space by default, which drops leading blanks; the get in the loop
  // keeps those inside the text. A closing byte right here gives an empty text.
  if (!(in >> ch)) return fail();
  int stored = 0;
  while (ch != kCloseQuote) {
    // Characters that no longer fit are still consumed, so the stream ends up behind the closing
    // byte.
    if (stored < length) buffer[stored++] = ch;
    if (!in.get(ch)) return fail();
  }
  // A full buffer gives up its last character for the terminator: with length 4, "abcdef" stores
  // "abcd" and yields "abc". Trailing white space is trimmed after this cut.
  int n = stored < length ? stored : length - 1;
  while (n > 0 && std::isspace(static_cast<unsigned char>(buffer[n - 1]))) --n;
  buffer[n] = '\0';
  return true;
}

// White space at either end of the text is written but does not survive readQuotedText.
bool writeQuotedText(std::ostream& out, const char* text) {
  out << kOpenQuote;
  if (text) out << text;
  out << kCloseQuote;
  return out.good();
}

// --- Transforms ----------------------------------------------------------------------

Vec3 transformPointBy(const Geometric* g, const Vec3& p) { return g ? g->transformPoint(p) : p; }
Vec3 transformVectorBy(const Geometric* g, const Vec3& v) { return g ? g->transformVector(v) : v; }
Vec3 transformPoint2By(const Geometric* g, const Vec3& p) { return g ? g->transformPoint2(p) : p; }
Vec3 transformVector2By(const Geometric* g, const Vec3& v) { return g ? g->transformVector2(v) : v; }

// t must not be null. It is copied or composed into a new object, so the caller may free its own
// afterwards; the returned pointer stays owned here and ends with its pop.
const Transform3D* pushTransform(const Transform3D* t, int mode) {
  ActiveTransformState& s = Active();
  const Transform3D* previous = s.current;
  // The previous transform is saved even when it is the identity, so one pop undoes one push.
  // After pushing A and then B, the stack holds the identity and A, and B is current.
  s.stack.append(const_cast<Transform3D*>(previous));
  const Transform3D* identity = &Transform3D::sharedIdentity;
  if (previous == identity) {
    // Keeping the shared object itself, not a copy, lets the apply functions skip their work by
    // comparing addresses.
    s.current = t == identity ? identity : new Transform3D(*t);
  } else if (mode == 1) {
    s.current = new Transform3D(*t);
  } else {
    auto* next = new Transform3D;
    if (mode == 4) {
      // The argument order decides which transform acts first: in mode 4 the new one, in the other
      // branch the previous one.
      Transform3D::compose(*next, *t, *previous);
    } else {
      Transform3D::compose(*next, *previous, *t);
    }
    s.current = next;
  }
  return s.current;
}

void popTransform() {
  ActiveTransformState& s = Active();
  // The shared identity is a static object and must never be deleted.
  if (s.current && s.current != &Transform3D::sharedIdentity) delete s.current;
  s.current = s.stack.isEmpty() ? &Transform3D::sharedIdentity
                                : static_cast<const Transform3D*>(s.stack.removeLast());
}

void clearTransforms() {
  while (!Active().stack.isEmpty()) popTransform();
  // With the stack empty, this last pop leaves the identity current.
  popTransform();
}

const Transform3D* activeTransform() { return Active().current; }

void applyActiveTransform(Vec3& p) {
  const Transform3D* t = Active().current;
  if (t != &Transform3D::sharedIdentity) t->applyInPlace(p);
}

void applyActiveTransformToBox(BoundingBox& box) {
  const Transform3D* t = Active().current;
  if (t != &Transform3D::sharedIdentity) box.transform(*t);
}

int compareByNumber(const Geometric* a, const Geometric* b) {
  // Two nulls compare equal; with one null the numbers cannot be read, so the addresses decide.
  if (!a || !b) return a < b ? -1 : a > b ? 1 : 0;
  const int x = a->number(), y = b->number();
  // Compared rather than subtracted, since a difference such as the largest int minus -1 would
  // overflow.
  return x < y ? -1 : x > y ? 1 : 0;
}
