/*
 * Reads and writes the descriptor records of view objects as text and as binary, and composes
 * their labels. A derived record handles the base part first and then its own field, so reading
 * must keep the order of writing. The create functions make a record, let it read itself and hand
 * it to the caller, or delete it and answer null when the stream failed. The key is not written,
 * and reading sets it to null.
 */
#include "feview/fedesc.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "classlib/objstream.h"
#include "classlib/textutil.h"
#include "geom/geometric.h"

namespace {

constexpr char kOpenQuote = static_cast<char>(0xAE);

// The id inside a quoted text: the first decimal number (a minus sign just
// before it belongs to it); 0 when there is none or anything but white
// space follows it.
int32_t Id_In_Text(const char* text) {
  const char* digit = text;
  while (*digit && !std::isdigit(static_cast<unsigned char>(*digit))) ++digit;
  if (!*digit) return 0;
  // The minus counts only directly before the digit: "Stab -5" gives -5, "Stab - 5" gives 5.
  const char* start = digit > text && digit[-1] == '-' ? digit - 1 : digit;
  char* end = nullptr;
  long v = std::strtol(start, &end, 10);
  // Rejects texts with more after the number: "12 " gives 12, while "12a" and "3 4" give 0.
  for (; *end; ++end)
    if (!std::isspace(static_cast<unsigned char>(*end))) return 0;
  return static_cast<int32_t>(v);
}

template <typename T>
T* Create_Text(std::istream& in) {
  T* d = new T();
  d->readText(in);
  // good() is also false once the end was met, so a bare number running up to the end of the
  // stream counts as failed. The newline written after each value prevents that.
  if (!in.good()) {
    delete d;
    return nullptr;
  }
  return d;
}

template <typename T>
T* Create_Bin(std::streambuf& in) {
  T* d = new T();
  d->readBin(in);
  // A streambuf has no error state of its own, so the outcome is taken from the global flag of the
  // binary stream functions.
  if (!binaryStreamOk) {
    delete d;
    return nullptr;
  }
  return d;
}

}  // namespace

// --- FEViewObjectDesc ------------------------------------------------------------------

void FEViewObjectDesc::writeText(std::ostream& out) const {
  char text[16];
  std::snprintf(text, sizeof text, "%d", id);
  writeQuotedText(out, text);
  out << '\n';
}

void FEViewObjectDesc::readText(std::istream& in) {
  key = nullptr;
  id = -1;
  int c = in.peek();
  // good() is tested first, as peek answers EOF at the end, which is no character to classify.
  while (in.good() && std::isspace(c)) {
    in.get();
    c = in.peek();
  }
  // peek gives the byte as 0 to 255, while a plain char may be signed; without the cast 0xAE could
  // be -82 and never match 174.
  if (c == static_cast<unsigned char>(kOpenQuote)) {
    char text[100];
    if (readQuotedText(in, text, sizeof text)) id = Id_In_Text(text);
    return;
  }
  // Read into a local because a failed extraction stores 0, and id has to stay -1 then.
  int32_t v = 0;
  in >> v;
  if (in.good()) id = v;
}

void FEViewObjectDesc::writeBin(std::streambuf& out) const { writeBinInt(out, id); }

void FEViewObjectDesc::readBin(std::streambuf& in) {
  key = nullptr;
  readBinInt(in, id);
}

FEViewObjectDesc* FEViewObjectDesc::createFromText(std::istream& in) { return Create_Text<FEViewObjectDesc>(in); }
FEViewObjectDesc* FEViewObjectDesc::createFromBin(std::streambuf& in) { return Create_Bin<FEViewObjectDesc>(in); }

char* FEViewObjectDesc::composeLabel(char* buffer, int length, const char* prefix) const {
  if (length <= 0 || !buffer) return nullptr;
  char* rest = buffer;
  int room = length;
  if (prefix) {
    int n = static_cast<int>(std::strlen(prefix));
    // Blank, one digit and terminator need n + 3 bytes. With "Stab" and id 12, length 6 gives
    // "Stab", length 7 "Stab 1" and length 8 "Stab 12".
    if (n + 2 >= length) {
      std::snprintf(buffer, static_cast<size_t>(length), "%s", prefix);
      return buffer;
    }
    std::memcpy(buffer, prefix, static_cast<size_t>(n));
    buffer[n] = ' ';
    rest = buffer + n + 1;
    room = length - n - 1;
  }
  Copy_Id_Label(id, rest, room);
  return buffer;
}

char* Copy_Id_Label(int32_t id, char* buffer, int length) {
  if (length <= 0 || !buffer) return nullptr;
  std::snprintf(buffer, static_cast<size_t>(length), "%d", id);
  return buffer;
}

bool Descriptor_Dump(Geometric* g, int mode, void* pointer) {
  // The qualified name bypasses the virtual call. The view classes' own dump leads here, so a
  // plain g->dump would call itself without end.
  g->Geometric::dump(mode, pointer);
  return true;
}

// --- FEViewPartDesc ----------------------------------------------------------------------

FEViewPartDesc::FEViewPartDesc() : name(sharedEmptyText()) {}

// Copies key and id as well and makes its own copy of the name, unlike the assignment.
FEViewPartDesc::FEViewPartDesc(const FEViewPartDesc& other)
    : FEViewObjectDesc(other), name(dupStrOrEmpty(other.name)) {}

FEViewPartDesc& FEViewPartDesc::operator=(const FEViewPartDesc& other) {
  if (this != &other) setName(other.name);
  return *this;
}

FEViewPartDesc::~FEViewPartDesc() { releaseStr(name); }

void FEViewPartDesc::setName(const char* text) {
  // Copied before the old name is released, since text may be that name or point into it.
  const char* copy = dupStrOrEmpty(text);
  releaseStr(name);
  name = copy;
}

void FEViewPartDesc::writeText(std::ostream& out) const {
  FEViewObjectDesc::writeText(out);
  writeQuotedText(out, name);
  out << '\n';
}

void FEViewPartDesc::readText(std::istream& in) {
  releaseStr(name);
  // Null in the meantime, so that no released pointer remains if no quoted name follows.
  name = nullptr;
  FEViewObjectDesc::readText(in);
  char text[100];
  if (readQuotedText(in, text, sizeof text)) name = dupStrOrEmpty(text);
}

void FEViewPartDesc::writeBin(std::streambuf& out) const {
  FEViewObjectDesc::writeBin(out);
  writeBinString(out, name);
}

void FEViewPartDesc::readBin(std::streambuf& in) {
  releaseStr(name);
  name = nullptr;
  FEViewObjectDesc::readBin(in);
  name = readBinString(in);
}

FEViewPartDesc* FEViewPartDesc::createFromText(std::istream& in) { return Create_Text<FEViewPartDesc>(in); }
FEViewPartDesc* FEViewPartDesc::createFromBin(std::streambuf& in) { return Create_Bin<FEViewPartDesc>(in); }

// --- FEViewValueNodeDesc --------------------------------------------------------------------

void FEViewValueNodeDesc::writeText(std::ostream& out) const {
  FEViewObjectDesc::writeText(out);
  out << valueNodeNo << '\n';
}

void FEViewValueNodeDesc::readText(std::istream& in) {
  // The number is not reset beforehand: if the stream has already failed here, valueNodeNo keeps
  // its former value.
  FEViewObjectDesc::readText(in);
  in >> valueNodeNo;
}

void FEViewValueNodeDesc::writeBin(std::streambuf& out) const {
  FEViewObjectDesc::writeBin(out);
  writeBinInt(out, valueNodeNo);
}

void FEViewValueNodeDesc::readBin(std::streambuf& in) {
  FEViewObjectDesc::readBin(in);
  readBinInt(in, valueNodeNo);
}

FEViewValueNodeDesc* FEViewValueNodeDesc::createFromText(std::istream& in) {
  return Create_Text<FEViewValueNodeDesc>(in);
}
FEViewValueNodeDesc* FEViewValueNodeDesc::createFromBin(std::streambuf& in) {
  return Create_Bin<FEViewValueNodeDesc>(in);
}

// --- FEViewNumberedText -----------------------------------------------------------------------

FEViewNumberedText::~FEViewNumberedText() { deleteStr(text); }

void FEViewNumberedText::writeText(std::ostream& out) const {
  out << number << '\n';
  writeQuotedText(out, text);
  out << '\n';
}

void FEViewNumberedText::readText(std::istream& in) {
  deleteStr(text);
  text = nullptr;
  in >> number;
  char buffer[100];
  // After a failed number no text is looked for, and text stays null.
  if (in.good() && readQuotedText(in, buffer, sizeof buffer)) text = dupStr(buffer);
}

void FEViewNumberedText::writeBin(std::streambuf& out) const {
  writeBinInt(out, number);
  writeBinString(out, text);
}

void FEViewNumberedText::readBin(std::streambuf& in) {
  deleteStr(text);
  text = nullptr;
  readBinInt(in, number);
  // The nullable reader, since a record without text holds null here.
  text = readBinNullableString(in);
}

FEViewNumberedText* FEViewNumberedText::createFromText(std::istream& in) {
  return Create_Text<FEViewNumberedText>(in);
}
FEViewNumberedText* FEViewNumberedText::createFromBin(std::streambuf& in) {
  return Create_Bin<FEViewNumberedText>(in);
}

const Geometric* As_Geometric(const Thing* t) {
  if (!t) return nullptr;
  // castdown is called on a non-const object, so the const is taken off for the call and put back
  // on the result; an object of another kind gives null.
  return static_cast<const Geometric*>(const_cast<Thing*>(t)->castdown(&Geometric::staticClassDesc));
}
