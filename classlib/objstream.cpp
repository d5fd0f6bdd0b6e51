/*
 * Moves whole objects and single values between memory and streams. An object goes out as its
 * class name or number followed by its own writeText or writeBin; on the way in, that name or
 * number finds a ClassDesc, whose prototype supplies the function that builds the new object.
 * Binary transfers stop while binaryStreamOk is false, so one short transfer blocks those after
 * it; text reads keep their failure in the stream's own state.
 */
#include "classlib/objstream.h"

#include <cstring>
#include <iomanip>
#include <new>
#include <type_traits>

#include "platform/vukstate.h"

bool binaryStreamOk = true;

namespace {

// Registers a callback that puts the flag back to true; the constant exists so that the call runs
// during static initialisation.
const int kObjstreamRegistered = Register_State_Reset([] { binaryStreamOk = true; });

// Longest class name read from a text stream, with its terminator.
constexpr int kClassNameWidth = 80;

// Little-endian bytes of a value, whatever the machine's order.
template <typename T>
void To_Bytes(T value, unsigned char* bytes) {
  using U = std::conditional_t<sizeof(T) == 1, uint8_t,
            std::conditional_t<sizeof(T) == 2, uint16_t,
            std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
  U bits;
  std::memcpy(&bits, &value, sizeof bits);
  // Shifting works on the value, not on its memory, so the byte order is the same on any machine:
  // int16_t -2 is 0xFFFE and gives FE FF.
  for (size_t i = 0; i < sizeof bits; ++i) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
}

template <typename T>
T From_Bytes(const unsigned char* bytes) {
  using U = std::conditional_t<sizeof(T) == 1, uint8_t,
            std::conditional_t<sizeof(T) == 2, uint16_t,
            std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
  U bits = 0;
  // The inner cast widens the byte before the shift; a double needs shifts up to 56, too many for
  // a promoted int.
  for (size_t i = 0; i < sizeof bits; ++i) bits |= static_cast<U>(static_cast<U>(bytes[i]) << (8 * i));
  T value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The most values of each size that a new array may hold.
template <typename T>
constexpr uint32_t Max_New_Values() {
  // These limits keep n * sizeof(T) below 2^31, so the 32-bit product in readBinNewValues cannot
  // wrap: 536870911 * 4 = 2147483644.
  if constexpr (sizeof(T) == 1) return 0x7FFFFFFEu;
  if constexpr (sizeof(T) == 2) return 1073741822u;
  if constexpr (sizeof(T) == 4) return 536870911u;
  return 268435455u;
}

}  // namespace

// --- Binary primitives ------------------------------------------------------------

template <typename T>
size_t readBinValue(std::streambuf& in, T& value) {
  (void)kObjstreamRegistered;
  if (!binaryStreamOk) return 0;
  unsigned char bytes[sizeof(T)];
  std::streamsize got = in.sgetn(reinterpret_cast<char*>(bytes), sizeof(T));
  binaryStreamOk = got == static_cast<std::streamsize>(sizeof(T));
  // After a short read the caller's value stays as it was, though the bytes that did arrive are
  // consumed and counted in the result.
  if (binaryStreamOk) value = From_Bytes<T>(bytes);
  return got > 0 ? static_cast<size_t>(got) : 0;
}

template <typename T>
size_t writeBinValue(std::streambuf& out, T value) {
  if (!binaryStreamOk) return 0;
  unsigned char bytes[sizeof(T)];
  To_Bytes(value, bytes);
  std::streamsize put = out.sputn(reinterpret_cast<const char*>(bytes), sizeof(T));
  binaryStreamOk = put == static_cast<std::streamsize>(sizeof(T));
  return put > 0 ? static_cast<size_t>(put) : 0;
}

template <typename T>
void readBinValues(std::streambuf& in, T* values, int32_t n) {
  for (int32_t i = 0; i < n && binaryStreamOk; ++i) readBinValue(in, values[i]);
}

template <typename T>
void writeBinValues(std::streambuf& out, const T* values, int32_t n) {
  for (int32_t i = 0; i < n && binaryStreamOk; ++i) writeBinValue(out, values[i]);
}

template <typename T>
T* readBinNewValues(std::streambuf& in, uint32_t n) {
  if (n == 0) return nullptr;
  if (n > Max_New_Values<T>()) throw std::bad_array_new_length();
  if (!binaryStreamOk) return nullptr;
  std::string bytes;
  // The array is allocated only after all its bytes have arrived, so a count larger than the
  // stream never reaches new T[n].
  if (!Read_Bin_Bytes_Growing(in, n * static_cast<uint32_t>(sizeof(T)), bytes)) return nullptr;
  T* values = new T[n];
  const auto* raw = reinterpret_cast<const unsigned char*>(bytes.data());
  for (uint32_t i = 0; i < n; ++i) values[i] = From_Bytes<T>(raw + i * sizeof(T));
  return values;
}

bool Read_Bin_Bytes_Growing(std::streambuf& in, uint32_t n, std::string& data) {
  data.clear();
  if (!binaryStreamOk) return false;
  constexpr uint32_t kPiece = 1u << 16;
  while (data.size() < n) {
    // A round adds at most 65536 bytes: 150000 are read as 65536, 65536 and 18928.
    size_t want = std::min<size_t>(kPiece, n - data.size());
    size_t old = data.size();
    data.resize(old + want);
    std::streamsize got = in.sgetn(data.data() + old, static_cast<std::streamsize>(want));
    if (got != static_cast<std::streamsize>(want)) {
      data.resize(old + static_cast<size_t>(std::max<std::streamsize>(got, 0)));
      binaryStreamOk = false;
      return false;
    }
  }
  return true;
}

// The template bodies are visible only in this file, so a value type missing from this list fails
// to link elsewhere.
#define CLASSLIB_BIN_TYPES(X) \
  X(int8_t) X(uint8_t) X(char) X(int16_t) X(uint16_t) X(int32_t) X(uint32_t) X(float) X(double)
#define CLASSLIB_INSTANTIATE(T)                                            \
  template size_t readBinValue<T>(std::streambuf&, T&);                    \
  template size_t writeBinValue<T>(std::streambuf&, T);                    \
  template void readBinValues<T>(std::streambuf&, T*, int32_t);            \
  template void writeBinValues<T>(std::streambuf&, const T*, int32_t);     \
  template T* readBinNewValues<T>(std::streambuf&, uint32_t);
CLASSLIB_BIN_TYPES(CLASSLIB_INSTANTIATE)
#undef CLASSLIB_INSTANTIATE
#undef CLASSLIB_BIN_TYPES

// --- Whole objects -------------------------------------------------------------

void writeObjectText(std::ostream& out, const Thing* object) {
  if (!object) {
    out << "*NULL*\n";
    return;
  }
  const char* name = object->classDesc()->name;
  if (name) {
    out << name;
  } else {
    out.setstate(std::ios::badbit);
  }
  out << '\n';
  object->writeText(out);
}

Thing* readObjectText(std::istream& in) {
  char word[kClassNameWidth] = {};
  in >> std::setw(kClassNameWidth) >> word;
  // good() is also false at end of input, so a name needs a character after it, such as the
  // newline writeObjectText puts there.
  if (!in.good()) {
    in.setstate(std::ios::badbit);
    return nullptr;
  }
  if (word[0] == '*') {
    if (std::strcmp(word, "*NULL*") != 0) in.setstate(std::ios::badbit);
    return nullptr;
  }
  const ClassDesc* desc = findClassDescByName(word);
  // The fields stay unread here, and the next read from the stream starts at them.
  if (!desc || !desc->prototype) return nullptr;
  Thing* object = desc->prototype->textReader()(in);
  // Running into the end of input on the last field counts as failure too, so the text must go on
  // after it, if only with a newline.
  if (in.good()) return object;
  delete object;
  in.setstate(std::ios::badbit);
  return nullptr;
}

void writeObjectBin(std::streambuf& out, const Thing* object) {
  writeBinInt(out, object ? object->classDesc()->number : 0);
  if (object) object->writeBin(out);
}

Thing* readObjectBin(std::streambuf& in) {
  if (!binaryStreamOk) return nullptr;
  int32_t number = 0;
  readBinInt(in, number);
  if (!binaryStreamOk || number == 0) return nullptr;
  const ClassDesc* desc = findClassDescByNumber(number);
  if (!desc || !desc->prototype) return nullptr;
  // A class that refuses the stream (a tree) may still hand back an object.
  Thing* object = desc->prototype->binReader()(in);
  if (binaryStreamOk) return object;
  delete object;
  return nullptr;
}
