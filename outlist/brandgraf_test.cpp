#include "outlist/brandgraf.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "btnfelka2/stbemop.h"
#include "material/tprofil.h"
#include "platform/testing/test_files.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/loadnchw.h"
#include "vank/Stbnw/stbnw2a.h"
#include "vank/Stbnw/stbnw2a_brand.h"
#include "vank/stbnwpkt.h"

namespace brandgraf_test {

std::string Printed(void* verification, int* result) {
  FILE* f = std::tmpfile();
  *result = Print_Fire_Graphics(f, verification);
  std::string text(static_cast<size_t>(std::ftell(f)), '\0');
  std::rewind(f);
  if (!text.empty()) {
    EXPECT_EQ(std::fread(text.data(), 1, text.size(), f), text.size());
  }
  std::fclose(f);
  return text;
}

// The profile of verification 4's 30 × 50 cm section (R 30, four faces
// exposed) prints for verification 4 only; a new run's empty grid prints
// nothing, so an earlier run's field is never shown.
TEST(FireGraphics, TheVerificationsOwnProfileOnly) {
  Reset_All_State();
  Clear_Temperaturprofil_Speicher();
  std::unique_ptr<Stbemop, Stbemop* (*)(Stbemop*)> o{New_Stbemop(), &Delete_Stbemop};
  o->ec2_brandbemessung = 1;
  o->ec2_branddauer = 30;
  o->ec2_anzahl_zonen = 3;
  o->ec2_beflammte_seiten = 15;
  Stb_Nachweis nw{};
  nw.code = 81;
  nw.number = 4;
  Stb_Punkt_Umgebung_State().show = [](const char*) {};
  int rotation = -1;
  ASSERT_EQ(Temperaturprofil_Nachweis(&nw, o.get(), kNwRechteck, 0.3, 0.5, nullptr, nullptr, &rotation, nullptr,
                                      nullptr),
            1);
  Nachweis* own = Create_Nachweis(0, 4, 4, "Brand", 81, nullptr);
  Nachweis* other = Create_Nachweis(0, 5, 5, "Brand 2", 81, nullptr);
  int result = 0;
  const std::string text = Printed(own, &result);
  EXPECT_EQ(result, 1);
  const std::string title = " Temperaturprofil (um " + std::to_string(rotation) + "\xF8 gedreht):\n";
  EXPECT_NE(text.find(title), std::string::npos) << text;
  EXPECT_NE(text.find("   Horizontalschnitt durch das Temperaturprofil:\n"), std::string::npos);
  EXPECT_NE(text.find("#SHOWGRAFIC\n"), std::string::npos) << "the picture";
  // It stands between the list's other blocks: the profile's writer closes
  // the block it is called in and opens the next, so both are its own.
  EXPECT_EQ(text.rfind("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n#END_OF_TEXT\n", 0), 0u);
  EXPECT_EQ(text.substr(text.size() - 40), "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n#END_OF_TEXT\n");
  EXPECT_TRUE(Printed(other, &result).empty());
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Print_Fire_Graphics(nullptr, own), 0);
  Free_Nw_Temperaturgitter();
  EXPECT_TRUE(Printed(own, &result).empty());
  EXPECT_EQ(result, 0);
  Free_Nachweis(own);
  Free_Nachweis(other);
  Clear_Temperaturprofil_Speicher();
  Reset_All_State();
}

}  // namespace brandgraf_test
