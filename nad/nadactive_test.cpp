#include "nad/nadactive.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ActiveNad, SelectionByName) {
  struct Case {
    const char* name;
    const char* select;  // NULL: no name
    const char* active;
  } cases[] = {
      {"a named annex", "Österreich", "Österreich"},
      {"no name", nullptr, "Deutschland"},
      {"local definitions of older documents", "lokale Definitionen", "Deutschland"},
  };
  EXPECT_STREQ(Get_Active_NAD_Name(), "Deutschland");
  for (const Case& c : cases) {
    Set_Active_NAD("Dänemark");
    EXPECT_EQ(Set_Active_NAD(c.select), 0) << c.name;
    EXPECT_EQ(std::string(Get_Active_NAD_Name()), c.active) << c.name;
  }
}

}  // namespace
