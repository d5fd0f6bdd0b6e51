#include "vuklib/importopt.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "itools/typdata.h"
#include "platform/testing/test_files.h"

namespace importopt_test {

using testing_files::Stream;
using testing_files::Written;

std::string Write_Both() {
  return Written([](FILE* f) {
    Begin_Write_Data(f, 1.0);
    ASSERT_EQ(Write_Import_Optionen(), 0);
    ASSERT_EQ(Write_Import_Quelle(), 0);
  });
}

int Read_Both(const std::string& bytes) {
  Stream s(bytes);
  if (Begin_Read_Data(s.f, 1.0) != 0) return -1;
  return Read_Import_Optionen() != 0 || Read_Import_Quelle() != 0 ? 1 : 0;
}

TEST(ImportOptionen, RoundTripWithAndWithoutSource) {
  for (int i = 0; i < kImportOptionen; ++i) Get_Import_Optionen()[i] = i + 1;
  Import_Quelle q{};
  q.values[0] = 4, q.values[2] = -1;
  std::strcpy(q.texts[0], "Datei mit Leerzeichen");
  std::strcpy(q.texts[6], "");
  Set_Import_Quelle(&q);
  const std::string with = Write_Both();
  Set_Import_Quelle(nullptr);
  for (int i = 0; i < kImportOptionen; ++i) Get_Import_Optionen()[i] = 0;
  ASSERT_EQ(Read_Both(with), 0);
  EXPECT_EQ(Get_Import_Optionen()[5], 6);
  ASSERT_NE(Get_Import_Quelle(), nullptr);
  EXPECT_EQ(Get_Import_Quelle()->values[2], -1);
  EXPECT_STREQ(Get_Import_Quelle()->texts[0], "Datei mit Leerzeichen");
  EXPECT_EQ(Write_Both(), with);

  Set_Import_Quelle(nullptr);
  const std::string without = Write_Both();
  Set_Import_Quelle(&q);
  ASSERT_EQ(Read_Both(without), 0);
  EXPECT_EQ(Get_Import_Quelle(), nullptr);
  // A damaged source keeps the one chosen before.
  Set_Import_Quelle(&q);
  EXPECT_EQ(Read_Both(with.substr(0, with.size() - 10)), 1);
  EXPECT_NE(Get_Import_Quelle(), nullptr);
}

TEST(ImportOptionen, TextIsCutTo260) {
  const std::string long_text(300, 'a');
  Set_Import_Text(long_text.c_str());
  EXPECT_EQ(std::strlen(Get_Import_Text()), 260u);
  Set_Import_Text(nullptr);
  EXPECT_STREQ(Get_Import_Text(), "");
}

}  // namespace
