/*
 * Checks the shape of each pictogram by casting the numbers from 0 up to the last enumerator, so
 * kSettings has to stay last in the enum.
 */
#include "vuklib/buttonfaces.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace buttonfaces_test {

// Every pictogram is a 21 x 16 shape with something drawn, and no two
// commands share one.
TEST(ButtonFacesTest, EveryFaceIsItsOwnPictogram) {
  std::set<std::string> seen;
  for (int f = 0; f <= static_cast<int>(Sheet_Pictogram::kSettings); ++f) {
    const PS_Raster* r = Sheet_Button_Face(static_cast<Sheet_Pictogram>(f));
    ASSERT_NE(r, nullptr) << "face " << f;
    EXPECT_EQ(r->width, 21) << "face " << f;
    EXPECT_EQ(r->height, 16) << "face " << f;
    // The rows are copied with an explicit length, because the first blank byte would end a C
    // string.
    const std::string bits(reinterpret_cast<const char*>(r->rows), size_t(r->height * r->bytes_per_row));
    EXPECT_NE(bits.find_first_not_of('\0'), std::string::npos) << "face " << f << " is blank";
    EXPECT_TRUE(seen.insert(bits).second) << "face " << f << " repeats another";
  }
  EXPECT_EQ(Sheet_Button_Face(static_cast<Sheet_Pictogram>(-1)), nullptr);
}

}  // namespace buttonfaces_test
