/*
 * Pins down the exact text and bytes of the object streams, and the answer for input that is null,
 * unknown, cut short or of the wrong class. Some tests leave binaryStreamOk false while others
 * need it true at their start, so the flag must be put back between tests; objstream.cpp registers
 * a callback that does so.
 */
#include "classlib/objstream.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "classlib/hashbase.h"
#include "classlib/parr.h"
#include "classlib/testing/recorded_errors.h"

namespace objstream_test {

std::string Bytes(std::stringbuf& buf) { return buf.str(); }

class Nameless : public PArrBase {
  CLASSLIB_CLASS(Nameless, PArrBase)
};
// The null name drives writeObjectText into its bad-bit branch. 999 must stay unknown to the
// registry, since a later test reads that number and expects null.
ClassDesc Nameless::staticClassDesc = {nullptr, nullptr, nullptr, 999};

TEST(TextObjects, NullIsItsOwnLine) {
  std::ostringstream out;
  writeObjectText(out, nullptr);
  EXPECT_EQ(out.str(), "*NULL*\n");
  std::istringstream in(out.str());
  EXPECT_EQ(readObjectText(in), nullptr);
  EXPECT_TRUE(in.good());
}

TEST(TextObjects, WordsThatNameNoObject) {
  // Extraction stops at whitespace without consuming it, so the good rows still hold the newline
  // and fields. The last row fails because its word runs into the end of input, before the class
  // is looked up.
  const struct {
    const char* name;
    const char* text;
    bool good;
    const char* rest;  // what is left unread
  } rows[] = {
      {"null", "*NULL*\nx", true, "\nx"},
      {"star word not null", "*NUL\n", false, ""},
      {"star word longer", "*NULL*X\n", false, ""},
      {"unknown class, fields stay", "Unbekannt\n1 2\n", true, "\n1 2\n"},
      {"abstract class", "CltnBase\n0 0\n", true, "\n0 0\n"},
      {"nothing at all", "", false, ""},
      {"word at the very end", "PArrBase", false, ""},
  };
  for (const auto& r : rows) {
    std::istringstream in(r.text);
    EXPECT_EQ(readObjectText(in), nullptr) << r.name;
    EXPECT_EQ(in.good(), r.good) << r.name;
    if (r.good) {
      std::string rest(std::istreambuf_iterator<char>(in), {});
      EXPECT_EQ(rest, r.rest) << r.name;
    }
  }
}

TEST(TextObjects, LongClassNameIsCutAt79) {
  // The reader takes 79 characters and a terminator, so 85 - 79 = 6 letters remain; the cut word
  // names no known class, which leaves the stream good.
  std::string name(85, 'K');
  std::istringstream in(name + "\n");
  EXPECT_EQ(readObjectText(in), nullptr);
  EXPECT_TRUE(in.good());
  std::string rest;
  in >> rest;
  EXPECT_EQ(rest, "KKKKKK");
}

TEST(TextObjects, ClassWithoutNameMarksTheStream) {
  Nameless object;
  std::ostringstream out;
  writeObjectText(out, &object);
  EXPECT_TRUE(out.bad());
}

TEST(TextObjects, ObjectOfAnotherClassIsRefusedByTheTypedReader) {
  RecordedToolErrors errors;
  // The table itself is read without error; the refusal comes afterwards from castdownChecked, and
  // the typed reader then marks the stream bad.
  std::istringstream in("HashBase\n0 0\n");
  EXPECT_EQ(readObjectTextAs<PArrBase>(in), nullptr);
  EXPECT_TRUE(in.bad());
  ASSERT_EQ(errors.reports.size(), 1u);
  EXPECT_EQ(errors.reports[0].line, "TOOLERR: [KINDOF] HashBase ist keine Subklasse von PArrBase.");

  std::stringbuf bin;
  HashBase table;
  writeObjectBin(bin, &table);
  EXPECT_EQ(readObjectBinAs<PArrBase>(bin), nullptr);
  EXPECT_FALSE(binaryStreamOk);
}

TEST(BinaryObjects, NullIsNumberZero) {
  std::stringbuf buf;
  writeObjectBin(buf, nullptr);
  EXPECT_EQ(Bytes(buf), std::string(4, '\0'));
  EXPECT_EQ(readObjectBin(buf), nullptr);
  EXPECT_TRUE(binaryStreamOk);
}

TEST(BinaryObjects, UnknownOrAbstractNumberIsNullAndTheFlagStays) {
  // The number arrives whole and only the lookup yields nothing to build from; that is no short
  // transfer, so the flag stays true.
  for (int32_t number : {999, 10}) {
    std::stringbuf buf;
    writeBinInt(buf, number);
    EXPECT_EQ(readObjectBin(buf), nullptr) << number;
    EXPECT_TRUE(binaryStreamOk) << number;
  }
}

TEST(BinaryPrimitives, LittleEndianValueByValue) {
  std::stringbuf buf;
  writeBinChar(buf, 'A');
  writeBinShort(buf, -2);
  writeBinUInt(buf, 0x01020304u);
  writeBinFloat(buf, 1.0f);
  writeBinDouble(buf, -2.0);
  writeBinValue<uint16_t>(buf, 0xABCD);
  // Without padding the short starts at offset 1, and the total is 1 + 2 + 4 + 4 + 8 + 2 = 21
  // bytes.
  const unsigned char expected[] = {0x41, 0xFE, 0xFF, 0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0x80, 0x3F,
                                    0,    0,    0,    0,    0,    0,    0,    0xC0, 0xCD, 0xAB};
  EXPECT_EQ(Bytes(buf), std::string(reinterpret_cast<const char*>(expected), sizeof expected));

  char c = 0;
  int16_t s = 0;
  uint32_t u = 0;
  float f = 0;
  double d = 0;
  uint16_t w = 0;
  EXPECT_EQ(readBinChar(buf, c), 1u);
  EXPECT_EQ(readBinShort(buf, s), 2u);
  EXPECT_EQ(readBinUInt(buf, u), 4u);
  EXPECT_EQ(readBinFloat(buf, f), 4u);
  EXPECT_EQ(readBinDouble(buf, d), 8u);
  EXPECT_EQ(readBinValue(buf, w), 2u);
  EXPECT_EQ(c, 'A');
  EXPECT_EQ(s, -2);
  EXPECT_EQ(u, 0x01020304u);
  EXPECT_EQ(f, 1.0f);
  EXPECT_EQ(d, -2.0);
  EXPECT_EQ(w, 0xABCD);
  EXPECT_TRUE(binaryStreamOk);
}

TEST(BinaryPrimitives, OneShortReadStopsEveryLaterTransfer) {
  std::stringbuf short_buf(std::string(2, '\x01'));
  int32_t v = 7;
  readBinInt(short_buf, v);
  EXPECT_FALSE(binaryStreamOk);
  EXPECT_EQ(v, 7);

  std::stringbuf other(std::string(8, '\x01'));
  EXPECT_EQ(readBinInt(other, v), 0u);
  EXPECT_EQ(writeBinInt(other, 5), 0u);
  EXPECT_EQ(readBinNewValues<int32_t>(other, 1), nullptr);
  EXPECT_EQ(readObjectBin(other), nullptr);
  EXPECT_EQ(Bytes(other), std::string(8, '\x01'));
  // writeObjectBin still calls the array's writeBin, but the primitives do nothing, so not even
  // the class number appears.
  PArrBase array;
  array.append(reinterpret_cast<CltnElem>(5));
  std::stringbuf out;
  writeObjectBin(out, &array);
  EXPECT_EQ(Bytes(out), "");
}

TEST(BinaryPrimitives, NewArrays) {
  std::stringbuf buf(std::string("\x01\x00\x02\x00\x03", 5));
  EXPECT_EQ(readBinNewValues<int16_t>(buf, 0), nullptr);
  EXPECT_TRUE(binaryStreamOk);
  EXPECT_EQ(buf.sgetc(), 1);  // nothing read
  int16_t* values = readBinNewValues<int16_t>(buf, 2);
  ASSERT_NE(values, nullptr);
  EXPECT_EQ(values[0], 1);
  EXPECT_EQ(values[1], 2);
  delete[] values;
  // Both counts are one above the limit for their size. The throw comes before any read, so the
  // fifth byte is still there for the last call, which needs four.
  EXPECT_THROW(readBinNewValues<int32_t>(buf, 536870912u), std::bad_array_new_length);
  EXPECT_THROW(readBinNewValues<double>(buf, 268435456u), std::bad_array_new_length);
  EXPECT_EQ(readBinNewValues<int16_t>(buf, 2), nullptr);  // one byte left
  EXPECT_FALSE(binaryStreamOk);
}

TEST(BinaryPrimitives, LengthBeyondTheStreamAllocatesOnlyWhatIsThere) {
  std::stringbuf buf(std::string(10, 'x'));
  std::string data;
  // The first piece asks for 65536 bytes and gets 10; data is trimmed to those, and the full
  // length is never allocated.
  EXPECT_FALSE(Read_Bin_Bytes_Growing(buf, 0x7FFFFFF0u, data));
  EXPECT_EQ(data.size(), 10u);
  EXPECT_FALSE(binaryStreamOk);
}

}  // namespace
