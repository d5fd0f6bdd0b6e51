/*
 * Exercises the owned texts, their binary form, the number-line readers, the component-file stream
 * and the binary file table on small inputs. Within a test, several reads often share one stream,
 * so each starts where the last one stopped and the statements cannot be reordered. The binary
 * readers also report through the global binaryStreamOk, which a failed read leaves false. The
 * file-table tests share one process-wide table and close their handles so that the next test
 * finds free slots.
 */
#include "classlib/textutil.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "classlib/binfile.h"
#include "classlib/objstream.h"
#include "itools/compfile.h"
#include "platform/testing/test_files.h"

namespace textutil_test {

TEST(OwnedTexts, TheSharedEmptyTextIsNeverCopiedOrFreed) {
  const char* empty = sharedEmptyText();
  // On char pointers EXPECT_EQ compares addresses, so this demands the shared text itself and not
  // merely another empty one.
  EXPECT_EQ(dupStrOrEmpty(empty), empty);
  EXPECT_EQ(dupStrOrEmpty(nullptr), empty);
  releaseStr(empty);
  releaseStr(nullptr);
  deleteStr(nullptr);
  EXPECT_EQ(dupStr(nullptr), nullptr);
  const char* copy = dupStrOrEmpty("Pfahl");
  EXPECT_STREQ(copy, "Pfahl");
  EXPECT_NE(copy, empty);
  releaseStr(copy);
}

TEST(OwnedTexts, BinaryForm) {
  std::stringbuf buf;
  writeBinString(buf, nullptr);
  EXPECT_EQ(buf.str(), std::string(4, '\0'));
  // This read uses up the four zero bytes, which is why the next one finds the buffer empty and
  // fails.
  EXPECT_EQ(readBinString(buf), sharedEmptyText());
  EXPECT_EQ(readBinNullableString(buf), nullptr);  // nothing left: flag cleared
  EXPECT_FALSE(binaryStreamOk);

  // The failed read above left the flag false; unless it is raised again, the last expectation
  // could not show that the oversized length cleared it.
  binaryStreamOk = true;
  // The size 7 is passed because the zero bytes would otherwise end the text early; the low byte
  // comes first, so the length reads as 3.
  std::stringbuf abc(std::string("\x03\0\0\0abc", 7));
  const char* text = readBinString(abc);
  EXPECT_STREQ(text, "abc");
  releaseStr(text);

  // The length is 0x7FFFFFFF, but only two bytes follow. The literal is split because "ab" would
  // otherwise be taken as further hex digits of the last escape.
  std::stringbuf lying(std::string("\xFF\xFF\xFF\x7F" "ab", 6));
  EXPECT_EQ(readBinString(lying), sharedEmptyText());
  EXPECT_FALSE(binaryStreamOk);
}

TEST(NumberLines, ValueByValue) {
  const struct {
    const char* name;
    std::string text;
    int answer;
    std::vector<double> values;
  } rows[] = {
      {"fewer numbers than asked", "1.5  2\n", 1, {1.5, 2, 0}},
      {"rest of a word skipped", "1.5abc -3e1 x\n", 1, {1.5, -30, 0}},
      {"line without newline", "4 5 6", 0, {0, 0, 0}},
      {"at the end", "", 0, {0, 0, 0}},
      {"line too long", std::string(250, '1') + "\n", 0, {0, 0, 0}},
  };
  for (const auto& r : rows) {
    std::istringstream in(r.text);
    // Starting from 9 proves that the expected zeros are written by the reader and are not left
    // over.
    std::vector<double> values(3, 9.0);
    EXPECT_EQ(readDoubleLine(in, values.data(), 3), r.answer) << r.name;
    EXPECT_EQ(values, r.values) << r.name;
  }
  std::istringstream ints("010 0x10 7\n");
  int32_t v[3] = {};
  EXPECT_EQ(readIntLine(ints, v, 3), 1);
  EXPECT_EQ(v[0], 8);  // "%i" reads octal and hexadecimal
  EXPECT_EQ(v[1], 16);
  EXPECT_EQ(v[2], 7);
}

TEST(NumberLines, Extractions) {
  // The third extraction stops at "x", so two numbers count, and both v[2] and v[3] become 0
  // although a 4 follows.
  std::istringstream in("1 2 x 4");
  int32_t v[4] = {9, 9, 9, 9};
  EXPECT_EQ(readInts(in, v, 4), 2);
  EXPECT_EQ(v[2], 0);
  EXPECT_EQ(v[3], 0);
  EXPECT_EQ(readDoubles(in, nullptr, 2), 0);
  // "%2s" stores two characters and a terminator, three bytes, which fit into the four of v[1].
  EXPECT_EQ(scanText("12 ab", "%d %2s", &v[0], reinterpret_cast<char*>(&v[1])), 2);
}

TEST(ComponentFiles, StreamAndExistence) {
  testing_files::ScratchDir dir;
  Set_Component_Id((dir.path() + "/BAUTEIL").c_str());
  std::fstream out;
  openComponentFileStream(out, "_ERG.OLI", std::ios::out | std::ios::binary);
  ASSERT_TRUE(out.good());
  out << "Ergebnis\n";
  out.close();
  EXPECT_TRUE(fileExists(Component_File_Name("_ERG.OLI")));
  EXPECT_FALSE(fileExists(Component_File_Name("_FEHLT.OLI")));

  std::fstream missing;
  openComponentFileStream(missing, "_FEHLT.OLI", std::ios::in);
  EXPECT_TRUE(missing.fail());

  std::fstream too_long;
  // 300 characters exceed the limit of 260. The stream stays good because nothing touched it, so a
  // caller must ask is_open() to notice that no file was opened.
  openComponentFileStream(too_long, std::string(300, 'x').c_str(), std::ios::out);
  EXPECT_TRUE(too_long.good());
  EXPECT_FALSE(too_long.is_open());
}

TEST(BinaryFileTable, TwentySlots) {
  testing_files::ScratchDir dir;
  // Holds only while no earlier code in the process has used the table.
  EXPECT_EQ(binFileClose(0), -1);  // not initialised yet
  std::vector<int> handles;
  for (int i = 0; i < 20; ++i) {
    handles.push_back(binFileOpenWrite(dir.File("f" + std::to_string(i)).c_str()));
    EXPECT_EQ(handles.back(), i);
  }
  EXPECT_EQ(binFileOpenWrite(dir.File("f20").c_str()), -1);
  EXPECT_EQ(binFileClose(7), 0);
  // Handles 0 to 19 were all taken, so the freed slot 7 is the only one this open can get.
  EXPECT_EQ(binFileOpen(dir.File("f7").c_str(), 0), 7);
  EXPECT_EQ(binFileOpen(dir.File("f7").c_str(), 3), -1);
  EXPECT_EQ(binFileSeek(7, 0, 3), -1);
  // Handle 20 is one past the last slot.
  EXPECT_EQ(binFileRead(20, nullptr, 1), -1);
  for (int h : handles) binFileClose(h);
}

TEST(BinaryFileTable, WholeTransfersInPieces) {
  testing_files::ScratchDir dir;
  std::string name = dir.File("daten.bin");
  std::string data(20000, '\0');
  // The pattern repeats every 251 bytes, which divides no power of two, so a piece lost or
  // repeated at such a block size would show in the comparison.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i % 251);
  int w = binFileOpen(name.c_str(), 1);
  ASSERT_GE(w, 0);
  EXPECT_EQ(binFileWriteAll(w, data.data(), 20000), 20000);
  EXPECT_EQ(binFileFlush(w), 0);
  EXPECT_EQ(binFileClose(w), 0);

  int r = binFileOpen(name.c_str(), 0);
  std::string back(40000, '\0');
  // Asking for twice the file's size answers the 20000 bytes present, not an error.
  EXPECT_EQ(binFileReadAll(r, back.data(), 40000), 20000);
  EXPECT_EQ(back.substr(0, 20000), data);
  // Origin 2 counts from the end: 20000 - 10 = 19990.
  EXPECT_EQ(binFileSeek(r, -10, 2), 19990);
  char tail[10];
  EXPECT_EQ(binFileRead(r, tail, 10), 10);
  EXPECT_EQ(tail[9], data[19999]);
  EXPECT_EQ(binFileSetBuffer(r, nullptr, 0), 0);
  EXPECT_EQ(binFileReadAll(r, back.data(), 0), 0);
  binFileClose(r);
}

}  // namespace
