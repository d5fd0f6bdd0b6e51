/*
 * Prints layer tables and whole soil chapters from small profiles and searches the written text
 * for expected cells, headings and legend entries. Each profile starts with every column switch
 * on; a test either keeps that or clears the switches and sets the few it needs, so that a single
 * column can be judged. The table tests call the table function directly, while the chapter tests
 * vary the pile settings and look at which sections and texts appear.
 */
#include "geotech/bodenoli.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "geotech/testing/report_lines.h"
#include "platform/testing/test_files.h"

namespace bodenoli_test {

using geotech_testing::Count;
using geotech_testing::Table_Rows;
using testing_files::Written;

constexpr int kHead = 5;  // counts, bounds, heading and unit line

// A profile of n default layers with every switch on.
struct Profile {
  // Owns the layers of p and frees them in the destructor. It must not be copied, since both
  // copies would free the same array.
  BodenProfil p;
  explicit Profile(int n) {
    Init_BodenProfil(&p);
    // Releases the layers that Init_BodenProfil may have set up before the pointer is replaced by
    // the new array.
    Free_BodenProfil_Schichten(&p);
    New_BodenSchichten(n, &p.Schichten);
    p.Anzahl = n;
    for (int& s : p.Spaltenschalter) s = 1;
  }
  ~Profile() { Free_BodenProfil_Schichten(&p); }
};

// Splits at white space, so a cell containing a blank counts as several words and shifts those
// behind it.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The heading line of the first table.
std::string Heading_Line(const std::string& out) {
  // Skipping 3 lines instead of kHead stops at the heading line. Output without a table gives an
  // empty string, so a search in it fails cleanly.
  const std::vector<std::string> head = Table_Rows(out, 3);
  return head.empty() ? std::string() : head[0];
}

TEST(BodenTabelle, ShearAndStrengthColumnsOnlyWhereTheSoilHasThem) {
  // Types 1, 0, 2: c_k and c_u,k only in the cohesive row, q_c only in the
  // non-cohesive one, q_u,k only in the rock.
  Profile a(3);
  const int types[] = {kBindig, kNichtBindig, kFelsig};
  // Every layer gets all four strengths, so a dash in the output proves that the soil type hid the
  // value and not that it was missing.
  for (int i = 0; i < 3; ++i) {
    a.p.Schichten[i].Bodentyp = types[i];
    a.p.Schichten[i].Kohaesion = 5;
    a.p.Schichten[i].Cu = 40;
    a.p.Schichten[i].Qc = 12000;
    a.p.Schichten[i].Qu = 5000;
  }
  const std::string out = Written([&](FILE* f) { EXPECT_EQ(Print_BodenProfil_Tabelle(f, &a.p, nullptr), 0); });
  const std::vector<std::string> rows = Table_Rows(out, kHead);
  ASSERT_EQ(rows.size(), 3u) << out;
  // After the soil type: d, z_o, z_u, γ, γ', φ, c_k, c_u,k, q_c, q_u,k.
  const std::vector<std::vector<std::string>> want = {
      {"5.0", "40.0", "---", "---"}, {"---", "---", "12.00", "---"}, {"---", "---", "---", "5.00"}};
  for (int r = 0; r < 3; ++r) {
    const std::vector<std::string> w = Words(rows[static_cast<size_t>(r)]);
    // The names in front of the type can have any number of words, so cells are counted from the
    // type's last word: d is at +1, φ at +6, c_k at +7 and q_u,k at +10.
    size_t type = 0;
    while (type < w.size() && w[type] != "bindig" && w[type] != "felsig") ++type;
    ASSERT_LT(type + 10, w.size()) << rows[static_cast<size_t>(r)];
    for (int k = 0; k < 4; ++k) EXPECT_EQ(w[type + 7 + k], want[static_cast<size_t>(r)][static_cast<size_t>(k)]) << "row " << r + 1 << " column " << k;
  }
  // The automatic wall friction and coefficients print "auto", f_a its value.
  EXPECT_EQ(Count(rows[0], "auto"), 6) << rows[0];
  EXPECT_NE(rows[0].find("0.667"), std::string::npos);
  // With bottom levels shown, their legend entry has to follow the table.
  EXPECT_NE(out.find("Kote an Unterkante der Schicht"), std::string::npos);
}

TEST(BodenTabelle, ThicknessColumn) {
  struct Case {
    const char* name;
    int layers;
    double em_unten_last;
    bool column;
    const char* last_cell;  // word of the last row's thickness, "" when no column
  } cases[] = {
      {"one layer, constant Em", 1, 10000, false, ""},
      {"one layer, varying Em", 1, 20000, true, "99.00"},
      {"two layers, constant Em in the last", 2, 10000, true, "---"},
  };
  for (const Case& c : cases) {
    Profile a(c.layers);
    // Only the lower modulus changes. 10000 equals the default upper one and makes the modulus
    // constant; 20000 makes it vary.
    a.p.Schichten[c.layers - 1].Em_Unten = c.em_unten_last;
    for (int& s : a.p.Spaltenschalter) s = 0;
    // Short name and thickness are the only columns left, which makes the thickness the last word
    // of a row.
    a.p.Spaltenschalter[2] = a.p.Spaltenschalter[3] = 1;
    for (int i = 0; i < c.layers; ++i) std::strcpy(a.p.Schichten[i].Kurzbezeichnung, "S");
    const std::string out = Written([&](FILE* f) { Print_BodenProfil_Tabelle(f, &a.p, nullptr); });
    EXPECT_EQ(Heading_Line(out).find("╬rd") != std::string::npos, c.column) << c.name << "\n" << out;
    if (c.column) {
      const std::vector<std::string> rows = Table_Rows(out, kHead);
      ASSERT_EQ(rows.size(), static_cast<size_t>(c.layers)) << c.name;
      EXPECT_EQ(Words(rows.back()).back(), c.last_cell) << c.name;
    }
  }
}

TEST(BodenTabelle, HeadingsFollowTheShownPartners) {
  Profile a(1);
  for (int& s : a.p.Spaltenschalter) s = 0;
  a.p.Spaltenschalter[4] = 1;
  a.p.Spaltenschalter[18] = 1;
  std::string out = Written([&](FILE* f) { Print_BodenProfil_Tabelle(f, &a.p, nullptr); });
  // The blank after z rules out a subscript: without the bottom level the heading is the plain
  // symbol. The same goes for E_s in the legend, whose lower value is off.
  EXPECT_NE(Heading_Line(out).find("╬rz "), std::string::npos) << out;
  EXPECT_NE(out.find("z╬r - Kote an Oberkante der Schicht"), std::string::npos) << out;
  EXPECT_NE(out.find("E╬\\s╬r╬r - Steifemodul╬r"), std::string::npos) << out;

  // A page switch of 0 hides a column the profile shows.
  int page[kSchichtparameter] = {};
  // Only column 4 is requested, so column 18 has to vanish from the table and from the legend,
  // which also shows that the legend of the first call was cleared.
  page[4] = 1;
  out = Written([&](FILE* f) { Print_BodenProfil_Tabelle(f, &a.p, page); });
  EXPECT_EQ(out.find("Steifemodul"), std::string::npos) << out;

  // A profile as constructed has no layers and must write nothing at all, not even a legend.
  BodenProfil empty;
  EXPECT_EQ(Written([&](FILE* f) { Print_BodenProfil_Tabelle(f, &empty, nullptr); }), "");
}

// The legend names the wall friction angles by their side only while both
// sides are shown; the symbol is the font's δ byte.
TEST(BodenTabelle, WallFrictionLegendNamesTheSideWhenBothAreShown) {
  struct Case {
    const char* name;
    std::vector<int> switches;
    // Texts that must occur in the output; those in absent must not. For both sides the absent
    // text is the symbol without a subscript, for one side it is the word naming the other side or
    // the side itself.
    std::vector<const char*> present;
    std::vector<const char*> absent;
  } cases[] = {
      {"active side only", {25}, {"¢╬r - Wandreibungswinkel╬r"}, {"aktiven", "passiven"}},
      {"both sides",
       {25, 27},
       {"¢╬\\a╬r - Wandreibungswinkel auf der aktiven Seite╬r",
        "¢╬\\p╬r - Wandreibungswinkel auf der passiven Seite╬r"},
       {"¢╬r - "}},
      {"passive side only", {27}, {"¢╬\\p╬r - Wandreibungswinkel auf der passiven Seite╬r"}, {"aktiven"}},
  };
  for (const Case& c : cases) {
    Profile a(1);
    for (int& s : a.p.Spaltenschalter) s = 0;
    a.p.Spaltenschalter[3] = 1;
    for (int i : c.switches) a.p.Spaltenschalter[i] = 1;
    const std::string out = Written([&](FILE* f) { Print_BodenProfil_Tabelle(f, &a.p, nullptr); });
    for (const char* text : c.present) EXPECT_NE(out.find(text), std::string::npos) << c.name << ": " << text << "\n" << out;
    for (const char* text : c.absent) EXPECT_EQ(out.find(text), std::string::npos) << c.name << ": " << text << "\n" << out;
  }
}

TEST(BodenProtokoll, ChapterByTheSettings) {
  struct Case {
    const char* name;
    int layers;
    double fill_height;
    Boden_Protokoll_Daten daten;
    std::vector<const char*> present;
    std::vector<const char*> absent;
  };
  // The defaults have no axial resistance, so the second table carries the moduli alone.
  Boden_Protokoll_Daten plain;
  Boden_Protokoll_Daten empirical;
  empirical.Use_Axial_Widerstand = 1;
  Boden_Protokoll_Daten given;
  given.Use_Axial_Widerstand = 1;
  given.Widerstand_Quelle = 1;
  given.Aus_Probebelastungen = 1;
  // Without horizontal bedding, and with negative skin friction at its default 0, this case prints
  // no moduli.
  given.Horizontal_Bettung = 0;
  given.Spitzenwiderstand_Setzungen = 2;
  Boden_Protokoll_Daten shallow_pile;
  shallow_pile.Fuss_Z = 2;
  shallow_pile.Pfahl_Laenge = 0.5;
  // Entries beginning with ╬t match a heading and not the same words in running text. The closing
  // ╬r after "Widerstand" excludes the longer heading that continues with "und E-Moduli". Finding
  // q_c in the empirical case relies on the default layer being non-cohesive.
  const Case cases[] = {
      {"one layer", 1, 0, plain, {"╬tScherbeiwerte", "╬tE-Moduli", "╬tGrundwasser"},
       {"Hinweis: Die Dicke", "Schichtdicke und", "Aufschüttung"}},
      {"two layers with fill", 2, 1.2, plain,
       {"Hinweis: Die Dicke der letzten Schicht wird als unendlich angenommen.", "Schichtdicke und Scherbeiwerte",
        "Aufschüttung der Höhe h╬\\A╬r = 1.20 m mit └╬\\A╬r = 19.00 kN/m╬/2╬r."},
       {}},
      {"empirical resistances", 1, 0, empirical, {"Kennwerte für vertikalen Widerstand und E-Moduli", "q╬\\c╬r"},
       {"abgeleitet"}},
      {"given resistances at absolute settlements", 1, 0, given,
       {"╬tKennwerte für vertikalen Widerstand╬r", "Die Widerstandswerte wurden aus Probebelastungen abgeleitet.",
        "q╬\\bk, 1╬r", "Pfahlspitzenwid. bei absoluten Setzungen s3"},
       {"E-Moduli", "Steifemodul"}},
      {"ground water below the pile", 1, 0, shallow_pile, {"╬tE-Moduli"}, {"Grundwasser"}},
  };
  for (const Case& c : cases) {
    Profile a(c.layers);
    // The fill is switched on in all cases, so a height of 0 is what suppresses its sentence.
    a.p.Aufschuettung = 1;
    a.p.Aufschuettung_Hoehe = c.fill_height;
    a.p.Grundwasser_Tiefe = 3;
    // The case with given resistances renames the catalogue entries 13 to 15 for good; the other
    // cases do not show these columns and are not affected.
    const std::string out = Written([&](FILE* f) { Print_Boden_Protokoll(f, 2, &a.p, &c.daten); });
    for (const char* text : c.present) EXPECT_NE(out.find(text), std::string::npos) << c.name << ": " << text << "\n" << out;
    for (const char* text : c.absent) EXPECT_EQ(out.find(text), std::string::npos) << c.name << ": " << text;
  }
}

TEST(BodenProtokoll, ManyColumnsDropTheFirstOne) {
  // Nine columns in the second table: the soil type (column 0) goes.
  Profile a(1);
  Boden_Protokoll_Daten d;
  d.Use_Axial_Widerstand = 1;
  d.Widerstand_Quelle = 1;
  d.Spitzenwiderstand_Setzungen = 2;  // 13-17 with 0, 1: seven columns
  d.Negative_Mantelreibung = 1;       // column 10 and the moduli
  const std::string out = Written([&](FILE* f) { Print_Boden_Protokoll(f, 2, &a.p, &d); });
  // The first table always requests the soil type, so a count of 1 means that the second table
  // dropped it and 2 that both have it.
  EXPECT_EQ(Count(out, "╬rTyp"), 1) << out;  // only in the first table

  // The count of 7 is below the limit: the type goes only when more than 8 columns are requested.
  d.Negative_Mantelreibung = 0;
  d.Horizontal_Bettung = 0;  // 0, 1, 13-17: seven columns keep the type
  const std::string fewer = Written([&](FILE* f) { Print_Boden_Protokoll(f, 2, &a.p, &d); });
  EXPECT_EQ(Count(fewer, "╬rTyp"), 2) << fewer;
}

// Checks the three wordings for a level of 3 m and a lower level of 5 m. The constant case sets
// the fluctuation flag on purpose, to show that it has no effect while the level does not vary.
TEST(BodenProtokoll, GroundWaterTexts) {
  struct Case {
    const char* name;
    int varies, fluctuation;
    const char* text;
  } cases[] = {
      {"constant", 0, 1, "Der Grundwasserstand liegt konstant bei z╬\\GW╬r = 3.00 m."},
      {"fluctuation", 1, 1, "schwankt zwischen z╬\\GW,max╬r = 3.00 m und z╬\\GW,min╬r = 5.00 m."},
      {"lowering", 1, 0, "erfährt eine Absenkung auf z╬\\GW,min╬r = 5.00 m,"},
  };
  for (const Case& c : cases) {
    Profile a(1);
    a.p.Grundwasser_Tiefe = 3;
    a.p.Grundwasser_Tiefe_Unten = 5;
    a.p.Grundwasser_Variabel = c.varies;
    a.p.Grundwasser_Schwankung = c.fluctuation;
    // The default settings are enough here, since the ground water text does not depend on
    // resistances or moduli.
    Boden_Protokoll_Daten d;
    const std::string out = Written([&](FILE* f) { Print_Boden_Protokoll(f, 2, &a.p, &d); });
    EXPECT_NE(out.find(c.text), std::string::npos) << c.name << "\n" << out;
  }
}

}  // namespace
