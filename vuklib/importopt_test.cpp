/*
 * Checks how the shared import state is stored, read back and prepared. Write_Both and Read_Both
 * pass the rules and then the component through a stream in memory, and the tests compare the text
 * written or the state that results. That state belongs to the whole process, so a test sees what
 * earlier ones left unless it sets it first.
 */
#include "vuklib/importopt.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "itools/typdata.h"
#include "platform/testing/test_files.h"

namespace importopt_test {

using testing_files::Stream;
using testing_files::Written;

// The assertions sit in a lambda without a result because ASSERT_EQ may only be used in a function
// returning void; a failure there leaves the lambda, not the test.
std::string Write_Both() {
  return Written([](FILE* f) {
    Begin_Write_Data(f, 1.0);
    ASSERT_EQ(Write_Forces_Conversion_Rules(), 0);
    ASSERT_EQ(Write_Forces_Import_Source(), 0);
  });
}

// -1 for an unreadable data header, 1 when either block fails, else 0. The source block is
// attempted even after the rules have failed.
int Read_Both(const std::string& bytes) {
  Stream s(bytes);
  if (Begin_Read_Data(s.f, 1.0) != 0) return -1;
  const int rules = Read_Forces_Conversion_Rules();
  const int source = Read_Forces_Import_Source();
  return rules != 0 || source != 0 ? 1 : 0;
}

// The blanks and the umlaut in the name exercise the text coding, and the zeroed rest of the
// structure is what the memcmp of the round trip relies on.
ComponentSelection Component() {
  ComponentSelection c{};
  c.first = 4, c.second = 242, c.archive_flag = 1;
  std::strcpy(c.name, "Decke über EG");
  std::strcpy(c.file_base, "/daten/P1/Decke");
  std::strcpy(c.archive_path, "/daten/P1.7z");
  return c;
}

TEST(ForcesImportStore, DefaultRulesWithoutComponent) {
  EXPECT_EQ(Get_Forces_Import_Component(), nullptr);
  const int* r = Get_Import_Optionen();
  EXPECT_EQ(std::vector<int>(r, r + 6), (std::vector<int>{4, 0, 2, 0, 2, 4}));
  EXPECT_EQ(Write_Both(),
            " 1.000000  # Datenversionsnummer\n"
            " 1.000000 # Strukturversionsnummer\n"
            " 4  0  2  0  2  4 \n"
            " 1.000000 # Strukturversionsnummer\n"
            " 0 \n");
}

TEST(ForcesImportStore, RememberedComponentRoundTripsItsTenFields) {
  const ComponentSelection c = Component();
  Remember_Forces_Import_Component(&c);
  Get_Import_Optionen()[5] = 5;
  const std::string with = Write_Both();
  // Blanks inside a text and whole empty texts are stored as 0x8C. The literal is split before EG
  // because E would otherwise count as another hex digit of the escape.
  EXPECT_NE(with.find(" 1 \n 4  242  1  Decke\x8cüber\x8c" "EG  \x8c  \x8c  /daten/P1/Decke  \x8c  \x8c "
                      " /daten/P1.7z \n"),
            std::string::npos)
      << with;
  // State and rule are changed first, so the values checked below can only come from the bytes.
  Clear_Forces_Import_Component();
  Get_Import_Optionen()[5] = 4;
  ASSERT_EQ(Read_Both(with), 0);
  const ComponentSelection* back = Get_Forces_Import_Component();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(std::memcmp(back, &c, sizeof c), 0) << "all ten fields";
  EXPECT_EQ(Get_Import_Optionen()[5], 5);
  EXPECT_STREQ(Get_Forces_Import_Component_Label(1), "KX-Deno [Decke über EG]");
  EXPECT_STREQ(Get_Forces_Import_Component_Label(0), "Deno [Decke über EG]");

  // Flag 0 leaves the remembered component as it is.
  Clear_Forces_Import_Component();
  const std::string without = Write_Both();
  Remember_Forces_Import_Component(&c);
  ASSERT_EQ(Read_Both(without), 0);
  EXPECT_NE(Get_Forces_Import_Component(), nullptr);

  // A damaged record is not taken.
  Clear_Forces_Import_Component();
  // The last 16 bytes are two blanks, the 12 characters of the archive path, a blank and the line
  // end, so the tenth field is missing.
  EXPECT_EQ(Read_Both(with.substr(0, with.size() - 16)), 1);
  EXPECT_EQ(Get_Forces_Import_Component(), nullptr);
}

TEST(ForcesImportStore, RulesOutsideTheListTakeTheirDefaults) {
  // Mend: a hand-edited rule 9 (or -1) would request no reaction at all.
  ASSERT_EQ(Read_Both(" 1.000000  # Datenversionsnummer\n 1.0 # S\n 9 1 -1 3 2 5\n 1.0 # S\n 0\n"), 0);
  const int* r = Get_Import_Optionen();
  EXPECT_EQ(std::vector<int>(r, r + 6), (std::vector<int>{4, 1, 2, 3, 2, 5}));
  // A break stops the reader; the rules read before stay.
  EXPECT_EQ(Read_Both(" 1.000000  # Datenversionsnummer\n 1.0 # S\n 0 0 x\n"), 1);
  // Only the two zeros before the x were taken; 2, 3, 2, 5 are still the values of the previous
  // read.
  EXPECT_EQ(std::vector<int>(r, r + 6), (std::vector<int>{0, 0, 2, 3, 2, 5}));
}

TEST(ForcesImportStore, LongStoredTextsAreCutToTheirFields) {
  const std::string name(100, 'n'), base(200, 'b');
  const std::string doc = " 1.000000  # Datenversionsnummer\n 1.0 # S\n 4 0 2 0 2 4\n 1.0 # S\n 1\n 1 220 0 " +
                          name + " a b " + base + " c d e\n";
  ASSERT_EQ(Read_Both(doc), 0);
  const ComponentSelection* c = Get_Forces_Import_Component();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(std::string(c->name), name.substr(0, 40));
  EXPECT_EQ(std::string(c->file_base), base);
  EXPECT_STREQ(c->archive_path, "e");
  EXPECT_STREQ(Get_Forces_Import_Component_Label(0), ("Palu [" + name.substr(0, 40) + "]").c_str());
  c = nullptr;
  ComponentSelection other{};
  other.second = 61;
  Remember_Forces_Import_Component(&other);
  EXPECT_STREQ(Get_Forces_Import_Component_Label(1), "??? []");
}

TEST(ForcesImportStore, PreparationByValueSelector) {
  struct Case {
    int selector;
    std::vector<std::string> names;
  } cases[] = {
      {0, {"N", "Q", "M"}},
      {-3, {"N", "Q", "M"}},
      {3, {"N", "Q", "M"}},
      {4, {"N", "Qx", "Qy", "Mx", "My"}},
      {5, {"N", "Qx", "Qy", "Mx", "My"}},
      {7, {"N", "Qx", "Qy", "Mx", "My", "T"}},
  };
  // The limits lie between 3 and 4 and between 5 and 6; negative selectors count as small ones.
  for (const Case& c : cases) {
    Init_Forces_Import(0, c.selector, 20);
    const SchnittgroessenImport& s = Forces_Import_State();
    ASSERT_EQ(s.value_count, static_cast<int>(c.names.size())) << c.selector;
    for (int i = 0; i < s.value_count; ++i) EXPECT_EQ(s.value_names[i], c.names[i]) << c.selector;
  }
  Init_Forces_Import(1, 3, 50);
  EXPECT_EQ(Forces_Import_State().name_length, 40);
  EXPECT_EQ(Forces_Import_State().set_count, 0);
  // The letters show up only after the next Init_Forces_Import: shear V with the second axis z
  // gives "Vz" at index 2.
  Set_Axis_Letters('y', 'z');
  Set_Shear_Force_Letter('V');
  Init_Forces_Import(0, 6, 20);
  EXPECT_STREQ(Forces_Import_State().value_names[2], "Vz");
  EXPECT_STREQ(Forces_Import_State().value_names[3], "My");
}

TEST(ForcesImportStore, FileNameIsCutTo260) {
  const std::string long_text(300, 'a');
  Set_Import_Text(long_text.c_str());
  EXPECT_EQ(std::strlen(Get_Import_Text()), 260u);
  Set_Import_Text(nullptr);
  EXPECT_STREQ(Get_Import_Text(), "");
}

}  // namespace importopt_test
