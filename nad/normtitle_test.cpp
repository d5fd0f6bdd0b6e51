/*
 * Checks designations and citation lines case by case, setting the edition switch, and for
 * citations the active annex, before the call. The texts live in shared buffers, so each is
 * compared before the next one is asked for.
 */
#include "nad/normtitle.h"

#include <gtest/gtest.h>

#include <string>

#include "nad/nadactive.h"
#include "nad/normflag.h"
#include "nad/testing/nad_testing.h"

namespace normtitle_test {

TEST(NormTitle, DesignationsByEdition) {
  struct Case {
    int code, with_date, short_form, edition;
    const char* title;
  } cases[] = {
      {1, 1, 0, 1, "DIN 1045-1 (7.01) mit Ber.2 (6.05)"},
      {1, 1, 0, 0, "DIN 1045-1 (8.08)"},
      {1, 1, 1, 1, "DIN 1045-1 (7.01)"},
      {2, 1, 1, 0, "DIN-Fb 102 (3.09)"},
      {2, 0, 0, 1, "DIN-Fachbericht 102"},
      {13, 1, 0, 0, "DIN EN 1993-1-8 (EC 3, Anschlüsse, 12.10)"},
      {29, 0, 1, 0, "EC 9-1-1"},
      {14, 1, 0, 0, ""},
      {33, 1, 0, 0, ""},
      {-1, 0, 0, 0, ""},
  };
  // Must be read before the loop, which overwrites the switch.
  EXPECT_EQ(Get_Norm_Edition_Flag(), 1) << "the older editions at start";
  for (const Case& c : cases) {
    Set_Norm_Edition_Flag(c.edition);
    EXPECT_STREQ(Get_Norm_Title(c.code, c.with_date, c.short_form), c.title) << c.code;
  }
}

TEST(NormTitle, CitationsAddTheGermanAnnex) {
  // Sets DATA and ZAVI before the first annex is made active and keeps them so until the test
  // ends.
  nad_testing::Nad_Files files;
  const char* lines[10];
  struct Case {
    const char* annex;
    int code, edition;
    int count;
    const char* last;
  } cases[] = {
      {"Deutschland", 4, 0, 4, "DIN EN 1992-1-1/NA, Nationaler Anhang zur DIN EN 1992-1-1, Ausgabe Januar 2011"},
      {"EC-Standardparameter", 4, 0, 3, "  Deutsche Fassung EN 1992-1-1:2004 + AC:2010, Ausgabe Januar 2011"},
      {"Deutschland", 1, 0, 3, "Erläuterungen zu DIN 1045-1, Heft 525, Deutscher Ausschuss für Stahlbeton, Beuth Verlag GmbH, 2010"},
      {"Deutschland", 1, 1, 4, "Berichtigung 1 zum DAfStb-Heft 525, Mai 2005"},
      {"Deutschland", 19, 0, 6, "  Teil 10: Ergänzende Bestimmungen, Ausgabe Mai 2012"},
      {"EC-Standardparameter", 19, 0, 3, "  Deutsche Fassung EN 1995-1-1:2004 + AC:2006 + A1:2008, Ausgabe Dezember 2010"},
      {"Deutschland", 40, 0, 1, ""},
  };
  for (const Case& c : cases) {
    Set_Active_NAD(c.annex);
    Set_Norm_Edition_Flag(c.edition);
    const int n = Get_Norm_References(c.code, lines);
    // A wrong count ends the test here, before n - 1 is used as an index; the last line then shows
    // whether the optional lines were taken in.
    ASSERT_EQ(n, c.count) << c.annex << " " << c.code;
    EXPECT_STREQ(lines[n - 1], c.last) << c.annex << " " << c.code;
  }
  // Code 6 has a designation but no citation lines.
  EXPECT_EQ(Get_Norm_References(6, lines), 0);
  // Only the address matters: any pointer that is not null sets the switch.
  int marker = 0;
  Set_Norm_Prestandard_Flag(&marker);
  Set_Active_NAD("Deutschland");
  ASSERT_EQ(Get_Norm_References(10, lines), 4);
  EXPECT_STREQ(lines[2], "  Deutsche Fassung ENV 1992-1-2:1995, Ausgabe Mai 1997");
}

}  // namespace
