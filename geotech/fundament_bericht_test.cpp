/*
 * Checks the resistance chapter and the soil profile by writing them to a temporary file and
 * searching the text for expected pieces. The chapter runs once for each of the three kinds of
 * earth resistance on a foundation small enough to calculate by hand; the picture is drawn once
 * with layers and once with a negative depth.
 */
#include "geotech/fundament_bericht.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/vukstate.h"

namespace fundament_bericht_test {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

template <typename F>
std::string Written(F&& write) {
  // The rewind between writing and reading is required, as a stream may not switch from output to
  // input without repositioning.
  std::FILE* file = std::tmpfile();
  write(file);
  std::rewind(file);
  std::string text;
  // The character is held as an int so that a byte 0xFF in the text is not taken for the end of
  // the file.
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  std::fclose(file);
  return text;
}

// Rectangle 2 × 2 m, T 2 m, body 1 m, φ 30°, γ 20: at rest E_ph = 15 kN/m at
// z = 1 + (10 · 0.5 + 5 · 2/3)/15 = 1.556 m.
struct Gruendung {
  Fundament f{};
  Gruendung() {
    // The reset comes before the record is set up, so each case starts without leftovers; the
    // curved case relies on it to find its reference numbered [1].
    Reset_All_State();
    Init_Fundament(&f);
    f.Form = 2;
    f.X_Werte[0] = f.Y_Werte[0] = 2.0;
    f.Gruendungstiefe = 2.0;
    f.Hoehe = 1.0;
    f.Mit_Boden = 1;
    f.Schichten[0].Reibungswinkel = 30.0;
  }
  ~Gruendung() { Free_Fundament(&f); }
};

TEST(FundamentErdwiderstand, ReportOfTheResistanceInFront) {
  struct Fall {
    const char* name;
    int art;
    double factor;
    const char* friction;
    const char* kind;
    const char* result;
  } cases[] = {
      {"at rest", 0, 2.0 / 3.0, "mit ¢╬\\p╬r = 2/3╬/.╬r┌ angenommen.",
       "für Erdruhedruck ermittelt K╬\\pgh╬r = K╬\\pgh,0╬r.",
       "Der resultierende maximale Erdwiderstand ergibt sich zu E╬\\phg╬r = 15.00 kN/m,  bei z╬\\s╬r = 1.56 m."},
      {"plane", 1, 0.5, "mit ¢╬\\p╬r = 0.50╬/.╬r┌ angenommen.", "für ebene Gleitflächen ermittelt.",
       "E╬\\phg╬r = "},
      {"curved", 2, 2.0 / 3.0, "2/3╬/.╬r┌", "   bei ┌ ‗ 30° für gekrümmte Gleitflächen nach [1], Angang C, ",
       "E╬\\phg╬r = "},
  };
  for (const Fall& c : cases) {
    Gruendung g;
    g.f.Erdwiderstand_Art = c.art;
    g.f.Wandreibung_Faktor = c.factor;
    g.f.Mit_Kohaesion = 1;
    const std::string text = Written([&](FILE* file) { Print_Fundament_Erdwiderstand(file, 2, &g.f, -1); });
    EXPECT_TRUE(Has(text, "Charakteristischer Erdwiderstand")) << c.name;
    EXPECT_TRUE(Has(text, c.friction)) << c.name << "\n" << text;
    EXPECT_TRUE(Has(text, c.kind)) << c.name;
    EXPECT_TRUE(Has(text, c.result)) << c.name;
    // Cohesion is always said to be neglected up to the 2020 editions.
    EXPECT_TRUE(Has(text, "Eventuell vorhandene Kohäsion wird vernachlässigt.")) << c.name;
    EXPECT_TRUE(Has(text, "#SHOWGRAFIC")) << c.name;
  }
}

TEST(FundamentErdwiderstand, SoilProfilePicture) {
  Reset_All_State();
  Fundament_Schicht layers[2];
  Init_Fundament_Schicht(&layers[0]);
  Init_Fundament_Schicht(&layers[1]);
  // The default thickness of 99 m would pass z_max 5 at once and end the loop before the second
  // layer, so Kies would never appear.
  layers[0].Dicke = 2.0;
  std::snprintf(layers[1].Name, sizeof layers[1].Name, "Kies");
  const std::string full = Written([&](FILE* f) { Print_Bodenprofil_Bild(f, 2, layers, 3.0, 1.5, 1.0, 5.0, 6.0); });
  EXPECT_TRUE(Has(full, "Bodenprofil"));
  EXPECT_TRUE(Has(full, "±0.00"));
  EXPECT_TRUE(Has(full, "Schicht"));
  EXPECT_TRUE(Has(full, "Kies"));
  EXPECT_TRUE(Has(full, "3.00"));  // the ground water above z_max
  EXPECT_TRUE(Has(full, " 38 2 0.1 0.1 0\n"));
  // Without depth: no layers, only the title, the body and its levels.
  const std::string none =
      Written([&](FILE* f) { Print_Bodenprofil_Bild_Schmal(f, 2, layers, 3.0, 1.5, 1.0, -1.0, 6.0); });
  EXPECT_TRUE(Has(none, "Bodenprofil"));
  EXPECT_FALSE(Has(none, "Schicht"));
  EXPECT_FALSE(Has(none, "±0.00"));
  EXPECT_TRUE(Has(none, "0.50"));
  EXPECT_TRUE(Has(none, "1.50"));
  EXPECT_FALSE(Has(none, "3.00"));  // water below z_max is not drawn
}

}  // namespace fundament_bericht_test
