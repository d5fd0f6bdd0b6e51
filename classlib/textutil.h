// Small services of the class library: owned texts and the shared empty
// text that is never freed, the binary form of a text, readers of number
// lines, opening a stream on a component file and a file-existence test.
// The view classes keep their labels and names as owned texts.
//
//   dupStr, dupStrOrEmpty, deleteStr, releaseStr, sharedEmptyText
//   readBinString, readBinNullableString, writeBinString, scanText
//   readDoubleLine, readIntLine, readDoubles, readInts
//   fileExists, openComponentFileStream
#pragma once

#include <cstdint>
#include <fstream>
#include <istream>
#include <streambuf>

// The one empty text; answered where a text is due and none is owned.
const char* sharedEmptyText();

// A new copy (delete[]); null stays null.
char* dupStr(const char* text);
// A new copy; null and the shared empty text answer the shared empty text.
const char* dupStrOrEmpty(const char* text);
// Frees the text (null does nothing).
void deleteStr(const char* text);
// Frees the text unless it is null or the shared empty text.
void releaseStr(const char* text);

// A 4-byte length, then that many bytes. A length <= 0 or a failed read
// answers the shared empty text (the flag tells a failure); otherwise a new
// text. A length larger than the stream allocates no more than the stream
// holds.
const char* readBinString(std::streambuf& in);
// The same with null in place of the shared empty text.
char* readBinNullableString(std::streambuf& in);
// The length (0 for null) and the bytes.
void writeBinString(std::streambuf& out, const char* text);

// sscanf: the number of fields converted.
int scanText(const char* text, const char* format, ...);

// One line (at most 199 characters) converted value by value ("%lf" /
// "%i"); a failed conversion zeroes this and the remaining values. A line
// that fails, is too long or ends without newline zeroes all values and
// answers 0; else 1.
int readDoubleLine(std::istream& in, double* values, int count);
int readIntLine(std::istream& in, int32_t* values, int count);
// count extractions; the first that fails zeroes it and the rest. Answers
// the number read; 0 for a null array.
int readDoubles(std::istream& in, double* values, int count);
int readInts(std::istream& in, int32_t* values, int count);

// Whether the named file exists (program name, any case).
bool fileExists(const char* path);
// Opens stream on the component's file with the suffix: success resets the
// stream to good, failure adds the fail bit; a name over 260 characters
// leaves the stream untouched and unopened.
std::fstream& openComponentFileStream(std::fstream& stream, const char* suffix,
                                      std::ios::openmode mode);
