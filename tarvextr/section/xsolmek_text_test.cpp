/*
 * Checks the text form by sending whole sections through temporary files. Two helpers turn a
 * section into a string and a string into a section, so a test can compare exact bytes or feed in
 * hand-written records. The tests cover the round trip, the empty section, a table of good and bad
 * inputs, the treatment of an edge's type, and the listing. A section made or read in a test is
 * deleted by that same test.
 */
#include "tarvextr/section/xsolmek_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tarvextr/testing/solmek_fixtures.h"

namespace xsolmek_text_test {

using namespace solmek_testing;

// The stream position after writing is the length of the text, so it has to be taken before the
// rewind. If the write fails, the string holds whatever was written until then.
std::string Written(const Querschnitt* q, int* result = nullptr) {
  FILE* f = std::tmpfile();
  const int r = Write_Querschnitt(f, q);
  if (result) *result = r;
  std::string s(static_cast<size_t>(std::ftell(f)), '\0');
  std::rewind(f);
  const size_t n = std::fread(s.data(), 1, s.size(), f);
  s.resize(n);
  std::fclose(f);
  return s;
}

// The text is written by its length and not as a C string, so NUL bytes in the test inputs reach
// the reader.
Querschnitt* Read_Text(const std::string& text) {
  FILE* f = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), f);
  std::rewind(f);
  Querschnitt* q = Read_Querschnitt(f);
  std::fclose(f);
  return q;
}

// Section R with a predefined law copy, a law referring to another law, a
// circle and a line group: every kind of record.
Querschnitt* Full_Section() {
  Querschnitt* q = Make_Section_R();
  Spannungsdehnungslinie* b25 = Copy_Spannungsdehnungslinie(Find_Spannungsdehnungslinie("B25"));
  Add_Spannungsdehnungslinie(q, b25);
  // The new law is the third in the list and refers to the first. A reference back to an earlier
  // law is the kind the reader can resolve.
  Set_Spannungsdehnungslinie_Bezug(b25, Get_Spannungsdehnungslinie(q, 0), 0.25);
  Querschnittsknoten* m = Get_Querschnittsknoten(q, 0);
  // The radius has more than six digits so that the rounding on writing can be seen.
  Add_Querschnittsgruppe(q, New_Kreisgruppe(7, b25, m, 0.123456789));
  Querschnittsgruppe* lg = New_Liniengruppe(8, b25);
  Add_Linie_to_Liniengruppe(lg, Get_Querschnittskante(q, 1), 0.01);
  Add_Querschnittsgruppe(q, lg);
  return q;
}

TEST(SolmekText, WriteReadWriteGivesTheSameBytes) {
  Querschnitt* q = Full_Section();
  int ok = 0;
  const std::string first = Written(q, &ok);
  ASSERT_EQ(ok, 1);
  Querschnitt* back = Read_Text(first);
  ASSERT_NE(back, nullptr);
  // The first write rounds the numbers to six digits, and the values read back print the same
  // digits again, so equal bytes are expected although the radius itself has changed.
  EXPECT_EQ(Written(back), first);
  // Numbering, structure and the reference are the same.
  EXPECT_EQ(back->max_intern, q->max_intern);
  EXPECT_EQ(Count_Querschnittsgruppen(back), 5);
  Spannungsdehnungslinie* b25 = Get_Spannungsdehnungslinie(back, 2);
  EXPECT_EQ(b25->typ, 0x8001u);  // the reference bit is not kept
  EXPECT_EQ(b25->werte[kBetaD], 17500);  // values from the predefined table
  EXPECT_EQ(b25->bezug, Get_Spannungsdehnungslinie(back, 0));
  EXPECT_EQ(b25->bezugswert, 0.25);
  // Equal counts show that the reader sets its links through functions that count references, as
  // building the section by hand does.
  EXPECT_EQ(Get_Element_Referenzen(Get_Spannungsdehnungslinie(back, 0)),
            Get_Element_Referenzen(Get_Spannungsdehnungslinie(q, 0)));
  // Six significant digits.
  EXPECT_EQ(Get_Querschnittsgruppe(back, 3)->radius, 0.123457);
  // Predefined (0x8000) with a reference (0x800000): name only, then the
  // reference value and the reference law's internal number.
  EXPECT_NE(first.find("8421377 \xAE" "B25\xAF\n 0.250000 1\n"), std::string::npos);
  Delete_Querschnitt(back);
  Delete_Querschnitt(q);
}

TEST(SolmekText, EmptySection) {
  Querschnitt* q = New_Querschnitt(3, 0);
  q->kopf.intern = 2;
  // The header line holds user number 3 and internal number 2; the four zeros are the counts of
  // the empty lists.
  EXPECT_EQ(Written(q), "Q 3 2\n0\n0\n0\n0\n");
  Querschnitt* back = Read_Text("Q 3 2\n0\n0\n0\n0\n");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Get_Element_Nummer(back), 3);
  EXPECT_EQ(Get_Element_Intern(back), 2);
  Delete_Querschnitt(back);
  Delete_Querschnitt(q);
}

TEST(SolmekText, BadInputFailsTheWholeRead) {
  // Type 1 lacks the predefined bit, so the ten values must follow the name.
  const std::string ok_law = "M 1 1\n1 \xAEx\xAF 1 2 3 4 5 6 7 8 9 10\n";
  // Several failing inputs have a reading neighbour, such as names of 255 and 256 bytes, so a
  // failure can be put down to the one thing changed. 32769 is 0x8001, a predefined law, and
  // 8388609 is 0x800001, a law with a reference. 4294967297 is 2^32 + 1, and -2147483649 is one
  // below the smallest int. The name B26 stands in its own literal because its letters would
  // otherwise be read as part of the hex escape.
  struct Case {
    const char* name;
    std::string text;
    bool reads;
  } cases[] = {
      {"a good law", "Q 1 0\n0\n0\n1\n" + ok_law + "0\n", true},
      {"group naming a missing law", "Q 1 0\n1\nN 1 1\n0 0\n0\n1\n" + ok_law + "1\nG 1 3\n2 9\n1 0.5\n",
       false},
      {"wrong tag", "Q 1 0\n1\nE 1 1\n0 0\n0\n0\n0\n", false},
      {"tag of 16 bytes", "Q 1 0\n1\nNNNNNNNNNNNNNNNN 1 1\n0 0\n0\n0\n0\n", false},
      {"truncated node", "Q 1 0\n1\nN 1 1\n0\n", false},
      {"unknown predefined law", "Q 1 0\n0\n0\n1\nM 1 1\n32769 \xAE" "B26\xAF\n0\n", false},
      {"law name of 256 bytes",
       "Q 1 0\n0\n0\n1\nM 1 1\n1 \xAE" + std::string(256, 'a') + "\xAF 1 2 3 4 5 6 7 8 9 10\n0\n",
       false},
      {"law name of 255 bytes",
       "Q 1 0\n0\n0\n1\nM 1 1\n1 \xAE" + std::string(255, 'a') + "\xAF 1 2 3 4 5 6 7 8 9 10\n0\n",
       true},
      {"law name with a NUL byte first",
       "Q 1 0\n0\n0\n1\nM 1 1\n1 \xAE" + std::string(1, '\0') + "x\xAF 1 2 3 4 5 6 7 8 9 10\n0\n", false},
      {"law name with a NUL byte inside",
       "Q 1 0\n0\n0\n1\nM 1 1\n1 \xAEx" + std::string(1, '\0') + "y\xAF 1 2 3 4 5 6 7 8 9 10\n0\n", false},
      {"number beyond int", "Q 1 0\n1\nN 4294967297 1\n0 0\n0\n0\n0\n", false},
      {"internal number beyond int", "Q 1 0\n1\nN 1 -2147483649\n0 0\n0\n0\n0\n", false},
      {"largest numbers", "Q 2147483647 -2147483648\n0\n0\n0\n0\n", true},
      {"edge to a missing node", "Q 1 0\n1\nN 1 1\n0 0\n1\nE 1 2\n0 1 5 0\n0\n0\n", false},
      {"group of kind 4", "Q 1 0\n0\n0\n1\n" + ok_law + "1\nG 1 3\n4 1\n", false},
      {"reference to a later law", "Q 1 0\n0\n0\n1\nM 1 1\n8388609 \xAEx\xAF 1 2 3 4 5 6 7 8 9 10\n 1.0 2\n0\n",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Querschnitt* q = Read_Text(c.text);
    EXPECT_EQ(q != nullptr, c.reads);
    // q is null in the failing cases, so the delete function has to accept null.
    Delete_Querschnitt(q);
  }
}

TEST(SolmekText, ArcTypeFollowsTheRise) {
  // A type 1 with rise 0 is read as a straight edge.
  Querschnitt* q = Read_Text("Q 1 0\n2\nN 1 1\n0 0\nN 2 2\n1 0\n1\nE 1 3\n1 1 2 0\n0\n0\n");
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(Get_Querschnittskante(q, 0)->typ, 0);
  // The one reference comes from the edge that starts at this node.
  EXPECT_EQ(Get_Element_Referenzen(Get_Querschnittsknoten(q, 0)), 1);
  Delete_Querschnitt(q);
}

TEST(SolmekText, DumpListsEveryElement) {
  Querschnitt* q = Full_Section();
  FILE* f = std::tmpfile();
  Dump_Querschnitt(f, q);
  std::string s(static_cast<size_t>(std::ftell(f)), '\0');
  std::rewind(f);
  s.resize(std::fread(s.data(), 1, s.size(), f));
  std::fclose(f);
  // User number 1, internal number 0 and no references.
  EXPECT_NE(s.find(" Querschnitt 1 (0, R0)\n Groesste interne Elementnummer: "), std::string::npos);
  EXPECT_NE(s.find(" *** 6 Querschnittsknoten ***\n"), std::string::npos);
  EXPECT_NE(s.find("     typ = 1, fkt = 0 (extern)\n     name = B25\n"), std::string::npos);
  EXPECT_NE(s.find("     betaD = 17000 (Druckfestigkeit in kN/m2)\n"), std::string::npos);
  // There are two blanks before the node's name: one ends the circle's text, the other begins the
  // header line.
  EXPECT_NE(s.find(" Querschnittskreis mit Radius 0.123457 und  Querschnittsknoten 1"),
            std::string::npos);
  EXPECT_NE(s.find(" Dicke 0.01 bei  Querschnittskante 2"), std::string::npos);
  Delete_Querschnitt(q);
}

}  // namespace
