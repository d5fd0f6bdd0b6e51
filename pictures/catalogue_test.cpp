#include "pictures/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "platform/canvas.h"
#include "platform/testing/test_files.h"
#include "platform/transcript.h"

namespace catalogue_test {

using pictures::Picture_Catalogue;
using pictures::Picture_Entry;
using testing_files::EnvGuard;
using testing_files::ScratchDir;

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

// The name under which the program asks for the picture: symbol files
// through their folder.
std::string Program_Name(const Picture_Entry& e) {
  std::string path = pictures::Picture_Path(e);
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// Every picture is written, read back by the screen's own picture reader
// pixel for pixel, and shows more than its ground.
TEST(PicturesCatalogueTest, EveryPictureIsReadBackByTheScreen) {
  ScratchDir dir;
  std::string error;
  const auto& all = Picture_Catalogue();
  ASSERT_EQ(pictures::Write_Pictures(dir.path(), &error), int(all.size())) << error;
  EnvGuard data("DATA", dir.path().c_str());
  // Tall enough for the strips of stacked pictures ("CalcOps.bmp").
  Vuk_Set_Screen_Size(1024, 1200);
  std::set<std::string> names;
  for (const Picture_Entry& e : all) {
    EXPECT_TRUE(names.insert(Lower(Program_Name(e))).second) << e.name << " twice";
    ASSERT_LE(e.width, 1024) << e.name;
    ASSERT_LE(e.height, 1200) << e.name;
    pictures::Picture expected(e.width, e.height, e.ground);
    e.draw(expected);
    pxDrawTransparentDIB(Program_Name(e).c_str(), 0, 0, e.width - 1, e.height - 1, 0, 0, -1, -1, -1);
    int differ = 0, drawn = 0;
    for (int y = 0; y < e.height; ++y) {
      for (int x = 0; x < e.width; ++x) {
        const uint32_t want = expected.Pixel(x, y);
        differ += Vuk_Screen_Pixel(x, y) != int(want);
        drawn += want != e.ground;
      }
    }
    EXPECT_EQ(differ, 0) << e.name << ": pixels the screen reads otherwise";
    EXPECT_GT(drawn, 0) << e.name << " is empty";
  }
  EXPECT_FALSE(Transcript_Contains("PICTURE MISSING"));
}

// The main window's bars cut their buttons out of "partbuts.bmp": a cell of
// 35 x 36 per column (the start button 51 wide at 361, 111 lower), its
// normal, hover and inactive looks 37 pixels apart. Each look of a used
// cell carries a picture, and the three looks differ.
TEST(PicturesCatalogueTest, MainWindowButtonCells) {
  const auto& all = Picture_Catalogue();
  const auto it = std::find_if(all.begin(), all.end(), [](const Picture_Entry& e) {
    return std::string(e.name) == "partbuts.bmp";
  });
  ASSERT_NE(it, all.end());
  pictures::Picture p(it->width, it->height, it->ground);
  it->draw(p);
  struct Cell {
    const char* button;
    int x, y, w;
  };
  const Cell cells[] = {{"allgemeine Einstellungen", 1, 1, 35}, {"Boden", 433, 1, 35},
                        {"Pfahlgeometrie", 469, 1, 35},         {"Einwirkungen", 109, 1, 35},
                        {"Belastung", 505, 1, 35},              {"Nachweiseparameter", 397, 1, 35},
                        {"Datenzustand sichern", 181, 1, 35},   {"Berechnung starten", 361, 112, 51},
                        {"Druckliste", 217, 1, 35},             {"Druckmanager", 253, 1, 35},
                        {"Hilfe", 325, 1, 35},                  {"Ende", 361, 1, 35}};
  for (const Cell& c : cells) {
    std::string looks[3];
    for (int k = 0; k < 3; ++k) {
      std::set<uint32_t> colours;
      for (int y = 0; y < 36; ++y)
        for (int x = 0; x < c.w; ++x) {
          const uint32_t v = p.Pixel(c.x + x, c.y + 37 * k + y);
          colours.insert(v);
          looks[k] += std::to_string(v) + ",";
        }
      EXPECT_FALSE(colours.count(pictures::kKey)) << c.button << " look " << k << " is not a whole cell";
      EXPECT_GE(colours.size(), 3u) << c.button << " look " << k << " has no picture";
    }
    EXPECT_NE(looks[0], looks[1]) << c.button << ": hover looks like normal";
    EXPECT_NE(looks[0], looks[2]) << c.button << ": inactive looks like normal";
  }
}

// Every picture file the program's sources name is drawn here or shipped
// in a data folder, so that no screen or list of the program shows a
// crossed box for it.
TEST(PicturesCatalogueTest, EveryNamedPictureIsThere) {
  namespace fs = std::filesystem;
  const char* source = std::getenv("MORA_SOURCE_DIR");
  ASSERT_TRUE(source) << "MORA_SOURCE_DIR";
  std::set<std::string> there;
  for (const Picture_Entry& e : Picture_Catalogue()) there.insert(Lower(e.name));
  there.insert("anima1.bmp");  // made with the profile table
  for (const char* shipped : {"bexalib/data", "btnfelka2/data", "nad/data", "vuklib/data"}) {
    const fs::path root = fs::path(source) / shipped;
    for (const auto& f : fs::recursive_directory_iterator(root)) {
      if (!f.is_regular_file()) continue;
      std::string rel = fs::relative(f.path(), root).string();
      std::replace(rel.begin(), rel.end(), '/', '\\');
      there.insert(Lower(rel));
    }
  }
  // A quoted name ending in .bmp or .ocm, or a symbol after the list's
  // font-folder macro.
  const std::regex quoted(R"re("/?([A-Za-z0-9_\\-]+\.(bmp|BMP|ocm|OCM))")re");
  const std::regex symbol(R"re(%%FONT%%\\\\([A-Za-z0-9_]+\.(ocm|OCM)))re");
  std::set<std::string> missing;
  int named = 0;
  for (auto it = fs::recursive_directory_iterator(source); it != fs::recursive_directory_iterator(); ++it) {
    const auto& f = *it;
    const std::string rel = fs::relative(f.path(), source).string();
    if (rel.rfind("build", 0) == 0 || rel.rfind("fuzz", 0) == 0 || rel.rfind(".git", 0) == 0) {
      it.disable_recursion_pending();
      continue;
    }
    const std::string file = f.path().filename().string();
    const bool code = file.ends_with(".cpp") || file.ends_with(".h");
    if (!f.is_regular_file() || !code || file.ends_with("_test.cpp") || rel.rfind("pictures", 0) == 0) continue;
    std::ifstream in(f.path());
    for (std::string line; std::getline(in, line);) {
      const std::string low = Lower(line);
      if (low.find(".bmp") == std::string::npos && low.find(".ocm") == std::string::npos) continue;
      for (const std::regex* re : {&quoted, &symbol}) {
        for (auto m = std::sregex_iterator(line.begin(), line.end(), *re); m != std::sregex_iterator(); ++m) {
          std::string name = (*m)[1];
          for (size_t at; (at = name.find("\\\\")) != std::string::npos;) name.erase(at, 1);
          ++named;
          if (!there.count(Lower(name))) missing.insert(name + " (" + rel + ")");
        }
      }
    }
  }
  EXPECT_GT(named, 100);
  for (const std::string& m : missing) ADD_FAILURE() << "no picture " << m;
}

// The image buttons of the forms cut four frames of W x H side by side
// from their picture at a row offset: every strip they address lies inside
// it (the file import's strip at 76 was cut off below the picture).
TEST(PicturesCatalogueTest, ImageButtonStripsLieInsideTheirPictures) {
  const struct {
    const char* use;
    const char* name;
    int w, h, row;
  } strips[] = {{"import from a component", "SniGrImportButton.bmp", 51, 33, 0},
                {"delete the collectives", "SniGrImportButton.bmp", 51, 36, 36},
                {"import from a file", "SniGrImportButton.bmp", 51, 36, 76}};
  for (const auto& s : strips) {
    const Picture_Entry* found = nullptr;
    for (const Picture_Entry& e : Picture_Catalogue())
      if (std::string(e.name) == s.name) found = &e;
    ASSERT_NE(found, nullptr) << s.use;
    EXPECT_GE(found->width, 4 * s.w) << s.use;
    EXPECT_GE(found->height, s.row + s.h) << s.use;
  }
}

// The load dialog's sketches name each head load by the symbol of the
// table column that edits it: "Normalkraft" N, "Querkraft" Q and "Moment" M
// in the plane; Qx, Qy, Mx, My in space; T "Moment um Z-Achse".
TEST(PicturesCatalogueTest, LoadSketchesUseTheSymbolsOfTheLoadTable) {
  const struct {
    const char* name;
    std::set<std::string> labels;
  } cases[] = {{"pfh\\lasttyp_d2v_senkrecht.bmp", {"N"}},
               {"pfh\\lasttyp_d2_senkrecht.bmp", {"N", "Q", "M"}},
               {"pfh\\lasttyp_d3_senkrecht.bmp", {"N", "Qx", "Qy", "Mx", "My"}},
               {"pfh\\lasttyp_d3_senkrecht_torsion.bmp", {"N", "Qx", "Qy", "Mx", "My", "T"}}};
  for (const auto& c : cases) {
    const auto& all = Picture_Catalogue();
    const auto e =
        std::find_if(all.begin(), all.end(), [&](const Picture_Entry& x) { return x.name == std::string(c.name); });
    ASSERT_NE(e, all.end()) << c.name;
    pictures::Picture p(e->width, e->height, e->ground);
    e->draw(p);
    EXPECT_EQ(std::set<std::string>(p.Texts().begin(), p.Texts().end()), c.labels) << c.name;
  }
}

}  // namespace catalogue_test
