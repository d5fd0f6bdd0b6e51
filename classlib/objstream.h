// Object streams: any registered object written to and read back from a
// text stream (its class name on a line, then its fields; "*NULL*" for none)
// or a binary stream buffer (its 4-byte class number, then its fields; 0 for
// none), and the binary primitives with which every class writes its fields:
// raw little-endian values, no padding, written value by value.
//
// binaryStreamOk is one flag for the whole process: every binary primitive
// does nothing while it is false and clears it on a short transfer. Nothing
// sets it back, so callers test it once after a sequence of transfers.
//
//   writeObjectText, readObjectText, writeObjectBin, readObjectBin
//   writeSharedText, readSharedText, writeSharedBin, readSharedBin  (sessions.h)
//   readBinValue, readBinValues, readBinNewValues, writeBinValue, writeBinValues
//   readBinChar ... writeBinDouble   the named members of those families
//   createFromText, createFromBin, readObjectTextAs, readObjectBinAs
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <streambuf>
#include <string>

#include "classlib/thing.h"

// True at start; cleared by the first short binary transfer.
extern bool binaryStreamOk;

// --- Whole objects -------------------------------------------------------------

// The class name and "\n", then the fields; "*NULL*\n" for null. A class
// without name sets the bad bit (the newline and fields follow all the same).
void writeObjectText(std::ostream& out, const Thing* object);
// A new object or null. "*NULL*" answers null with the stream unchanged;
// another word beginning with "*" or a failed read sets the bad bit; an
// unknown or abstract class answers null and leaves the stream as it is.
Thing* readObjectText(std::istream& in);
// The class number (0 for null) while binaryStreamOk, then the fields.
void writeObjectBin(std::streambuf& out, const Thing* object);
// Null while binaryStreamOk is false, for number 0 and for an unknown or
// abstract class; otherwise what the class's reader answers, or null (the
// object deleted) when that reader cleared the flag.
Thing* readObjectBin(std::streambuf& in);

// --- Binary primitives ------------------------------------------------------------
// For the value types int8_t, uint8_t, char, int16_t, uint16_t, int32_t,
// uint32_t, float and double.

// One value; answers the bytes moved (0 while the flag is false).
template <typename T>
size_t readBinValue(std::streambuf& in, T& value);
template <typename T>
size_t writeBinValue(std::streambuf& out, T value);
// n values (nothing for n <= 0).
template <typename T>
void readBinValues(std::streambuf& in, T* values, int32_t n);
template <typename T>
void writeBinValues(std::streambuf& out, const T* values, int32_t n);
// n values into a new array (delete[]); null for n = 0 (stream and flag
// untouched) and after a short read (flag cleared). A count beyond what the
// address range holds throws std::bad_array_new_length.
template <typename T>
T* readBinNewValues(std::streambuf& in, uint32_t n);

inline size_t readBinChar(std::streambuf& in, char& v) { return readBinValue(in, v); }
inline void readBinBytes(std::streambuf& in, char* v, int32_t n) { readBinValues(in, v, n); }
inline char* readBinNewBytes(std::streambuf& in, uint32_t n) { return readBinNewValues<char>(in, n); }
inline size_t readBinShort(std::streambuf& in, int16_t& v) { return readBinValue(in, v); }
inline size_t readBinInt(std::streambuf& in, int32_t& v) { return readBinValue(in, v); }
inline void readBinInts(std::streambuf& in, int32_t* v, int32_t n) { readBinValues(in, v, n); }
inline size_t readBinUInt(std::streambuf& in, uint32_t& v) { return readBinValue(in, v); }
inline size_t readBinFloat(std::streambuf& in, float& v) { return readBinValue(in, v); }
inline void readBinFloats(std::streambuf& in, float* v, int32_t n) { readBinValues(in, v, n); }
inline size_t readBinDouble(std::streambuf& in, double& v) { return readBinValue(in, v); }
inline size_t writeBinChar(std::streambuf& out, char v) { return writeBinValue(out, v); }
inline void writeBinBytes(std::streambuf& out, const char* v, int32_t n) { writeBinValues(out, v, n); }
inline size_t writeBinShort(std::streambuf& out, int16_t v) { return writeBinValue(out, v); }
inline size_t writeBinInt(std::streambuf& out, int32_t v) { return writeBinValue(out, v); }
inline void writeBinInts(std::streambuf& out, const int32_t* v, int32_t n) { writeBinValues(out, v, n); }
inline size_t writeBinUInt(std::streambuf& out, uint32_t v) { return writeBinValue(out, v); }
inline size_t writeBinFloat(std::streambuf& out, float v) { return writeBinValue(out, v); }
inline void writeBinFloats(std::streambuf& out, const float* v, int32_t n) { writeBinValues(out, v, n); }
inline size_t writeBinDouble(std::streambuf& out, double v) { return writeBinValue(out, v); }

// Reads up to n bytes into data in pieces, so that a length taken from the
// stream allocates no more than the stream holds; false after a short read
// (flag cleared) or while the flag is false.
bool Read_Bin_Bytes_Growing(std::streambuf& in, uint32_t n, std::string& data);

// --- Typed readers -------------------------------------------------------------------

// A new T built by its reading constructor; null (and the object deleted)
// when the stream has failed afterwards.
template <typename T>
Thing* createFromText(std::istream& in) {
  T* object = new T(in);
  if (in.fail()) {
    delete object;
    return nullptr;
  }
  return object;
}
template <typename T>
Thing* createFromBin(std::streambuf& in) {
  T* object = new T(in);
  if (!binaryStreamOk) {
    delete object;
    return nullptr;
  }
  return object;
}

// One object of class T or a class derived from it. An object of another
// class is reported (0x2004), deleted and the stream marked failed.
template <typename T>
T* readObjectTextAs(std::istream& in) {
  Thing* object = readObjectText(in);
  if (!object) return nullptr;
  T* typed = castdownChecked<T>(object);
  if (!typed) {
    delete object;
    in.setstate(std::ios::badbit);
  }
  return typed;
}
template <typename T>
T* readObjectBinAs(std::streambuf& in) {
  Thing* object = readObjectBin(in);
  if (!object) return nullptr;
  T* typed = castdownChecked<T>(object);
  if (!typed) {
    delete object;
    binaryStreamOk = false;
  }
  return typed;
}
