#include "stbem/stbverf.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "btnfelka2/stbemop.h"
#include "material/stbmat.h"
#include "nad/normflag.h"
#include "platform/vukstate.h"
#include "stbem/bemwerte.h"
#include "stbem/gradmap.h"

namespace stbverf_test {

// A rectangle of member kind 2 under DIN 1045-1: C30/37, B500B, shear
// design with the same steel, strut angle 40°.
struct Punkt {
  Stbemop* options = New_Stbemop();
  std::vector<float> row = std::vector<float>(230, 0.0f);
  SectionHeader header{3, 2, 1};
  Stb_Nachweis nw{31, {1.0, 1.0, 1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.0, 1.0}, {1, 0, 0, 0, 0, 0, 0}};
  std::string text;

  Punkt() {
    Reset_All_State();
    options->din_betonguete = Map_Betonguete_Position(9, 1, 0);
    options->din_stahlguete_laengs = Map_Stahlguete_Position(kStahlB500B, 1);
    Set_Stbemop_Normwerte(options);
    EXPECT_EQ(Set_Bemessungswerte(row.data(), options, 1), 0);
    row[20] = 2.1f;  // shear design on
    row[37] = row[36];
    row[38] = 0.1f;
    row[104] = 40.1f;
  }
  ~Punkt() { Delete_Stbemop(options); }
  Punkt(const Punkt&) = delete;
  Punkt& operator=(const Punkt&) = delete;

  int Write(const double* basis = nullptr, int n = 0) {
    char* buffer = nullptr;
    size_t length = 0;
    FILE* f = open_memstream(&buffer, &length);
    const int r = Write_Bemessungsverfahren(f, "", &nw, &header, row.data(), basis, n, 1);
    std::fclose(f);
    text.assign(buffer, length);
    std::free(buffer);
    return r;
  }
  bool Has(const std::string& t) const { return text.find(t) != std::string::npos; }
};

TEST(Bemessungsverfahren, NothingForTablesAndImportedSections) {
  for (int shape : {-1, 99}) {
    Punkt p;
    p.header.shape = shape;
    EXPECT_EQ(p.Write(), 0);
    EXPECT_TRUE(p.text.empty()) << shape;
  }
}

TEST(Bemessungsverfahren, BendingWithShear) {
  Punkt p;
  EXPECT_EQ(p.Write(), 1);
  EXPECT_TRUE(p.Has(" Material: C30/37, B500A (Biegung+Schub)\n")) << p.text;
  EXPECT_TRUE(p.Has("Biegebemessung: Bewehrungstyp C (Bewehrung symmetrisch)\n")) << p.text;
  EXPECT_TRUE(p.Has(" Schubbemessung: ohne Mindestbewehrung, Druckstrebenwinkel ╩ = 40°\n")) << p.text;
  EXPECT_TRUE(p.Has("  Innerer Hebelarm z aus Biegebemessung\n"));
  // Kind 9 (second-order theory) is described as the bending design.
  Punkt q;
  q.nw.code = 39;
  q.Write();
  EXPECT_EQ(q.text, p.text);
}

TEST(Bemessungsverfahren, UnreinforcedHasNoSteelAndNoShear) {
  Punkt p;
  p.row[38] = -1.1f;
  p.Write();
  EXPECT_TRUE(p.Has(" Material: C30/37, unbewehrt\n")) << p.text;
  EXPECT_TRUE(p.Has("Biegebemessung: Nachweis für unbewehrten Beton\n")) << p.text;
  EXPECT_FALSE(p.Has("Schubbemessung")) << p.text;
  EXPECT_FALSE(p.Has("B500")) << p.text;
}

TEST(Bemessungsverfahren, EditionSwitchIsKept) {
  for (int before : {0, 1}) {
    Punkt p;
    p.nw.settings[6] = 2;  // member kind 2: s6 chooses the edition (2: the current one)
    Set_Norm_Edition_Flag(before);
    p.Write();
    EXPECT_EQ(Get_Norm_Edition_Flag(), before);
  }
}

TEST(Bemessungsverfahren, CheckKindsCloseWithTheirRemark) {
  Punkt p;
  p.nw.code = 34;
  p.nw.settings[0] = 1;
  p.row[57] = -18.0f;
  p.Write();
  EXPECT_TRUE(p.Has("Betondruckspannung lim ╠╬\\c╬r = -18.0 MN/m╬/2╬r\n")) << p.text;
  EXPECT_TRUE(p.Has(" Der Nachweis wird extremierungsweise geführt; die Teilergebnisse werden anschließend extremiert.\n"));
  const double basis[3] = {5.0, 5.0, 0.0};
  p.Write(basis, 3);
  EXPECT_TRUE(p.Has(" Grundbewehrung: A╬\\s01╬r = 5.00 cm╬/2╬r,  A╬\\s02╬r = 5.00 cm╬/2╬r\n")) << p.text;
}

// Fire options 1 to 20 by number; 90 minutes from top and bottom, upper
// conductivity, siliceous aggregate, hot-rolled steel, class R 90 over 3.5 m.
struct Brand {
  int oi[21] = {};
  double od[21] = {};
  Brand() {
    oi[1] = 1, oi[3] = 1, oi[4] = 90, oi[5] = 3, oi[8] = 10, oi[19] = 2;
    od[6] = 3.0, od[17] = 500.0, od[18] = 3.5, od[20] = 2400.0;
  }
};

int Write_Brand(Punkt& p, const Brand& b, const double* basis = nullptr, int n = 0) {
  char* buffer = nullptr;
  size_t length = 0;
  FILE* f = open_memstream(&buffer, &length);
  const int r = Write_Bemessungsverfahren(f, "", &p.nw, &p.header, p.row.data(), basis, n, 1, b.oi, b.od);
  std::fclose(f);
  p.text.assign(buffer, length);
  std::free(buffer);
  return r;
}

std::string From(const std::string& text, const char* start) {
  const size_t at = text.find(start);
  return at == std::string::npos ? std::string() : text.substr(at);
}

TEST(Bemessungsverfahren, FireHotDesignSettings) {
  struct Fall {
    const char* what;
    int code, s0, s1;
    void (*setup)(Brand&);
    const char* text;  // from the heading to the end
  };
  const Fall faelle[] = {
      {"isotherm method, DIN 1045-1", 71, 0, 1, [](Brand&) {},
       "Biegebemessung (Brandschutz): Bewehrungstyp C (Bewehrung symmetrisch)\n"
       " Isothermenmeth. (░╬\\crit╬r = 500°C), Beflammung von oben, unten,\n"
       " Branddauer 90 min, Betonfeuchte 3.0%, obere Grenze der thermischen Leitfähigkeit\n"
       " Normalbeton mit quarzhaltigen Zuschlägen, ╦ = 2400 kg/m╬/3╬r, warmgewalzter Bewehrungsstahl\n"
       " Annahme: Betontemperatur des kältesten Querschnittspunkts (Punkt M)\n"
       " Festigkeitsabminderung mit dem genauen ('Heiß') Verfahren\n"},
      {"zone method, EC 2, all faces, given edge, no pre-deformation", 81, 0, 0,
       [](Brand& b) {
         b.oi[3] = 0, b.oi[5] = 15, b.oi[13] = 1, b.oi[16] = 1;
         b.od[14] = 2.0;
       },
       "Biegebemessung (Brandschutz): Bewehrungstyp C (Bewehrung symmetrisch)\n"
       " Zonenmethode (10 Zonen), Beflammung von oben, unten, links, rechts,\n"
       " Branddauer 90 min, Betonfeuchte 3.0%, untere Grenze der thermischen Leitfähigkeit\n"
       " Normalbeton mit quarzhaltigen Zuschlägen, ╦ = 2400 kg/m╬/3╬r, warmgewalzter Bewehrungsstahl, "
       "statisch unwirksamer Rand a╬\\z╬r = 2.00 cm\n"
       " Annahme: Betontemperatur über Integration der thermischen Dehnungen\n"
       " Festigkeitsabminderung nach DIN EN 1992-1-2, 4.2.4.2 (Beton) und 4.2.4.3 (Bewehrung).\n"
       " thermisch bedingte Vorverformungen nicht berücksichtigen\n"},
      {"preliminary standard with given temperatures", 81, 1, 0,
       [](Brand& b) {
         b.oi[2] = 1, b.oi[7] = 1, b.oi[15] = 1;
         b.od[10] = 400.0, b.od[11] = 350.0, b.od[12] = 1.5, b.od[20] = 2300.0;
       },
       "Biegebemessung (Brandschutz): Bewehrungstyp C (Bewehrung symmetrisch)\n"
       " Normalbeton mit kalksteinhaltigen Zuschlägen, ╦ = 2300 kg/m╬/3╬r, kaltverformter Bewehrungsstahl, "
       "statisch unwirksamer Rand a╬\\z╬r = 1.50 cm\n"
       " Temperaturen Beton ░╬\\c╬r = 400°C, Stahl ░╬\\s╬r = 350°C\n"
       " Festigkeitsabminderung nach DIN ENV 1992-1-2 (Vornorm, 5.97), Anhang A.\n"},
      {"preliminary standard with a profile leaves the conductivity to the NAD", 81, 1, 0, [](Brand&) {},
       "Biegebemessung (Brandschutz): Bewehrungstyp C (Bewehrung symmetrisch)\n"
       " Zonenmethode (10 Zonen), Beflammung von oben, unten,\n"
       " Vornorm, Branddauer 90 min, Betonfeuchte 3.0%, Grenze der thermischen Leitfähigkeit s. NAD\n"
       " Normalbeton mit quarzhaltigen Zuschlägen, ╦ = 2400 kg/m╬/3╬r, warmgewalzter Bewehrungsstahl\n"
       " Annahme: Betontemperatur über Integration der thermischen Dehnungen\n"
       " Festigkeitsabminderung nach DIN ENV 1992-1-2 (Vornorm, 5.97), Anhang A.\n"},
  };
  for (const Fall& c : faelle) {
    Punkt p;
    p.nw.code = c.code;
    p.nw.settings[0] = c.s0, p.nw.settings[1] = c.s1;
    Brand b;
    c.setup(b);
    EXPECT_EQ(Write_Brand(p, b), 1) << c.what;
    // No standard line, no shear, no minimum reinforcement with fire.
    EXPECT_EQ(p.text.rfind(" Material:", 0), 0u) << c.what << "\n" << p.text;
    EXPECT_EQ(From(p.text, "Biegebemessung"), c.text) << c.what;
  }
}

TEST(Bemessungsverfahren, FireTablesAndColumnFormula) {
  struct Fall {
    int code, s0, s1;
    const char* line;
  };
  const Fall faelle[] = {
      {81, 2, 0, " Tabelle 5.2a:  FWK R 90, l╬\\0,fi╬r = 3.50 m\n"},
      {71, 2, 0, " DIN 4102-4, Tabelle 31:  FWK R 90, l╬\\col,fi╬r = 3.50 m\n"},
      {81, 3, 0, " Gleichung (5.7):  FWK R 90, l╬\\0,fi╬r = 3.50 m\n"},
      {82, 0, 5, " Gleichung (5.7):  FWK R 90, l╬\\0,fi╬r = 3.50 m\n"},
      {72, 0, 4, " DIN 4102-4, Tabelle 31:  FWK R 90, l╬\\col,fi╬r = 3.50 m\n"},
  };
  for (const Fall& c : faelle) {
    Punkt p;
    p.nw.code = c.code;
    p.nw.settings[0] = c.s0, p.nw.settings[1] = c.s1;
    Write_Brand(p, Brand{});
    EXPECT_TRUE(p.Has(c.line)) << c.code << "\n" << p.text;
    EXPECT_FALSE(p.Has("Zonenmethode")) << c.code;
    EXPECT_FALSE(p.Has("DIN 1045-1")) << "no standard line with fire";
  }
  // The fire buckling check is described as state II.
  Punkt p;
  p.nw.code = 72;
  p.nw.settings[1] = 4;
  Write_Brand(p, Brand{});
  EXPECT_EQ(From(p.text, " DIN 4102-4"),
            " DIN 4102-4, Tabelle 31:  FWK R 90, l╬\\col,fi╬r = 3.50 m\n"
            " Die Spannungsdehnungslinie des Betons zur Schnittgrößenermittlung wird nach 9.1.6 angenommen.\n");
}

TEST(Bemessungsverfahren, StateTwoWithItsGroupsAndConcreteLaw) {
  const double basis[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  Punkt p;
  p.header = SectionHeader{3, 6, 5};
  p.nw.code = 37;
  p.Write(basis, 9);
  EXPECT_EQ(From(p.text, " Berechnung"),
            " Berechnung nach Zustand 2 mit Grundbewehrung: A╬\\s01╬r = 1.00 cm╬/2╬r,  A╬\\s02╬r = 2.00 cm╬/2╬r,  "
            "A╬\\s03╬r = 3.00 cm╬/2╬r,\n"
            "  A╬\\s04╬r = 4.00 cm╬/2╬r,  A╬\\s05╬r = 5.00 cm╬/2╬r,  A╬\\s06╬r = 6.00 cm╬/2╬r,\n"
            "  A╬\\s07╬r = 7.00 cm╬/2╬r,  A╬\\s08╬r = 8.00 cm╬/2╬r ...\n"
            " Die Spannungsdehnungslinie des Betons zur Schnittgrößenermittlung wird nach 9.1.6 angenommen.\n");
  EXPECT_TRUE(p.Has("DIN 1045-1")) << "the standard line stays without fire";
  const std::pair<int, const char*> klauseln[] = {{38, "nach 9.1.6"}, {48, "nach 3.1.7"}, {68, "nach 4.2.1.3.3 b)"},
                                                  {98, "nach 3.1.7"}};
  for (const auto& [code, klausel] : klauseln) {
    Punkt q;
    q.nw.code = code;
    q.Write();
    EXPECT_TRUE(q.Has(std::string(" wird ") + klausel + " angenommen.\n")) << code << "\n" << q.text;
  }
}

TEST(Bemessungsverfahren, BasicReinforcementOfCirclesAndTheSpiral) {
  const double basis[2] = {12.0, 3.0};
  Punkt p;
  p.header = SectionHeader{3, 0, 4};
  p.row[24] = 1.0f;  // outer reinforcement
  p.Write(basis, 2);
  EXPECT_TRUE(p.Has("Biegebemessung: Bewehrungstyp Z (Außenbewehrung)\n")) << p.text;
  EXPECT_TRUE(p.Has(" Grundbewehrung: A╬\\s0a╬r = 12.00 cm╬/2╬r  (A╬\\s0i╬r = 3.00 cm╬/2╬r)\n")) << p.text;
  // Spiral ds = 10 mm at 5 cm: π·1.0²/4 = 0.785 cm² per turn, 20 turns per metre = 15.71 cm²/m.
  Punkt q;
  q.header = SectionHeader{3, 0, 4};
  q.row[15] = 2.0f, q.row[11] = 10.0f, q.row[13] = 5.0f;
  const double outer[2] = {12.0, 0.0};
  q.Write(outer, 2);
  EXPECT_TRUE(q.Has(" Grundbewehrung: A╬\\s0a╬r = 12.00 cm╬/2╬r,  Wendelbewehrung:  a╬\\sw╬r = 15.71 cm╬/2╬r/m\n"))
      << q.text;
  // Beams and slabs: top and bottom.
  Punkt r;
  r.header = SectionHeader{3, 1, 1};
  r.Write(basis, 2);
  EXPECT_TRUE(r.Has(" Grundbewehrung: A╬\\s0o╬r = 12.00 cm╬/2╬r,  A╬\\s0u╬r = 3.00 cm╬/2╬r\n")) << r.text;
}

}  // namespace stbverf_test
