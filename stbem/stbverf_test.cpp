/*
 * Checks the German description that Write_Bemessungsverfahren puts out for bending design, state
 * II, crack, fatigue, stress and fire checks. Punkt holds a ready design point; a case changes its
 * verification, header or row, then has the description written to a memory stream whose content
 * ends up in text. Write_Brand does the same with the fire options of a Brand. The cases search
 * text for pieces or compare it from a heading to its end, so wording, spacing and line breaks
 * count. Building a Punkt resets global state, so a case sets a global switch only afterwards.
 */
#include "stbem/stbverf.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "btnfelka2/stbemop.h"
#include "material/stbmat.h"
#include "material/stbwerte.h"
#include "nad/normflag.h"
#include "platform/vukstate.h"
#include "stbem/bemwerte.h"
#include "stbem/gradmap.h"

namespace stbverf_test {

// A rectangle of member kind 2 under DIN 1045-1: C30/37, B500B, shear
// design with the same steel, strut angle 40°.
struct Punkt {
  // Owned by the point. This initializer runs before the constructor body, so the options are
  // allocated before Reset_All_State is called.
  Stbemop* options = New_Stbemop();
  // Indexed directly by code number; 230 entries reach past 213, the highest code set here.
  // Options written with an extra .1 yield their whole number when truncated: 2.1 gives 2, 0.1
  // gives 0 and -1.1 gives -1, so rounding in the float cannot drop them to the number below.
  std::vector<float> row = std::vector<float>(230, 0.0f);
  SectionHeader header{3, 2, 1};
  // The units digit of the code is the kind of check and the digits before it the standard: 31, 32
  // and 33 are design, crack and fatigue check under DIN 1045-1, while 1, 2 and 3 are the same
  // kinds under DIN 1045. The last braces are settings[0] to settings[6], whose meaning depends on
  // the kind.
  Stb_Nachweis nw{31, {1.0, 1.0, 1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.0, 1.0}, {1, 0, 0, 0, 0, 0, 0}};
  std::string text;

  // The order matters: the state is reset first, the grades are chosen before
  // Set_Stbemop_Normwerte works on the options, and Set_Bemessungswerte then fills the row from
  // them. The single row values follow last, so that filling the row cannot overwrite them.
  Punkt() {
    Reset_All_State();
    options->din_betonguete = Map_Betonguete_Position(9, 1, 0);
    options->din_stahlguete_laengs = Map_Stahlguete_Position(kStahlB500B, 1);
    Set_Stbemop_Normwerte(options);
    // EXPECT is needed because the ASSERT macros return from the function, which a constructor
    // does not allow; after a failure here the case still runs on.
    EXPECT_EQ(Set_Bemessungswerte(row.data(), options, 1), 0);
    row[20] = 2.1f;  // shear design on
    // Gives the shear reinforcement the longitudinal steel. Before Set_Bemessungswerte this would
    // copy the initial zero.
    row[37] = row[36];
    row[38] = 0.1f;
    row[104] = 40.1f;
  }
  // The point frees its options here. Copying is deleted because a copy would hold the same
  // pointer and free it a second time.
  ~Punkt() { Delete_Stbemop(options); }
  Punkt(const Punkt&) = delete;
  Punkt& operator=(const Punkt&) = delete;

  // Writes without fire options, so the function sees null for both arrays. The stream's buffer
  // and length are only settled once it is flushed or closed, hence fclose comes before assign;
  // the buffer then belongs to the caller and needs free. Each call replaces text, so after two
  // calls on one point only the second description can be checked.
  int Write(const double* basis = nullptr, int n = 0, int mode = 1) {
    char* buffer = nullptr;
    size_t length = 0;
    FILE* f = open_memstream(&buffer, &length);
    const int r = Write_Bemessungsverfahren(f, "", &nw, &header, row.data(), basis, n, mode);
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
    // The return value and the text are checked separately: 0 must also mean that not even a
    // heading was written before the function gave up.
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
  // Compares the complete text, so kind 9 must match kind 1 in the standard and material lines
  // too, not just in the bending heading.
  EXPECT_EQ(q.text, p.text);
}

TEST(Bemessungsverfahren, UnreinforcedHasNoSteelAndNoShear) {
  Punkt p;
  // -1.1 stands for the option -1, unreinforced. Shear design is still switched on in row[20], so
  // the missing shear block below must come from this option alone.
  p.row[38] = -1.1f;
  p.Write();
  EXPECT_TRUE(p.Has(" Material: C30/37, unbewehrt\n")) << p.text;
  EXPECT_TRUE(p.Has("Biegebemessung: Nachweis für unbewehrten Beton\n")) << p.text;
  EXPECT_FALSE(p.Has("Schubbemessung")) << p.text;
  EXPECT_FALSE(p.Has("B500")) << p.text;
}

// The creep and shrinkage of an unreinforced section belong to the
// deformation analyses of the check kinds; the fire checks do without them.
TEST(Bemessungsverfahren, UnreinforcedCreepLineNotWithFire) {
  // Creep and shrinkage are set alike in each case, which leaves the kind of check to decide.
  // Codes 72 and 82 are written with null fire options, so the code itself has to mark them as
  // fire checks.
  const struct {
    int code;
    bool line;
  } cases[] = {{37, true}, {31, false}, {72, false}, {82, false}};
  for (const auto& c : cases) {
    Punkt p;
    p.nw.code = c.code;
    p.row[38] = -1.1f;
    p.row[148] = 1.1f;
    p.row[212] = 2.5f;
    p.row[213] = -0.5f;
    p.Write();
    EXPECT_EQ(p.Has(" Verformungsberechnungen: Kriechbeiwert 2.50"), c.line) << c.code << "\n" << p.text;
  }
}

// The line names the creep coefficient (code 212) and the shrinkage strain
// (code 213) as the drivers take them, and only when code 148 asks for
// creep and shrinkage: an integer option, 0.1 is "off".
TEST(Bemessungsverfahren, CreepLineOfTheOptions) {
  const struct {
    float c148;
    bool line;
  } cases[] = {{1.1f, true}, {0.1f, false}, {0.0f, false}};
  for (const auto& c : cases) {
    Punkt p;
    p.nw.code = 37;
    p.row[38] = -1.1f;
    p.row[148] = c.c148;
    p.row[212] = 2.5f;
    p.row[213] = -0.5f;
    p.Write();
    // The creep coefficient is expected with two decimals and the strain with three, -0.5 becoming
    // -0.500.
    EXPECT_EQ(p.Has("  Verformungsberechnungen: Kriechbeiwert 2.50, Schwinddehnung ¥╬\\cs╬r = -0.500ë\n"), c.line)
        << c.c148 << "\n" << p.text;
    // Guards against a shifted index: reading code 213 as the creep coefficient would print -0.50
    // here.
    EXPECT_FALSE(p.Has("Verformungsberechnungen: Kriechbeiwert -0.50")) << c.c148 << "\n" << p.text;
  }
}

// A freely defined concrete: the deformation analyses (option 1 set) add
// the values of their nonlinear law. DIN 1045-1, fck 30, Ecm 31900:
// fcm = 30 + 8 = 38; eps_c1 of C30/37 -2.3 per mille; alpha_i = 0.8 + 38/440,
// Ec0 = 31900 / alpha_i = 35990, k = 2.3 * 35990 / 38000 = 2.18.
TEST(Bemessungsverfahren, FreeConcreteShowsItsNonlinearLaw) {
  // The leading line break is part of the pattern, so the values must begin a line of their own.
  const std::string law = "\n  f╬\\cm╬r = 38.0 MN/m╬/2╬r, k = 2.18, ¥╬\\c1╬r = -2.3ë";
  // The law needs both a state II kind (units digit 7 or 8) and settings[1]: code 38 without the
  // setting and code 31 with it must both leave it out.
  const struct {
    int code, s1;
    bool law;
  } cases[] = {{38, 1, true}, {37, 1, true}, {38, 0, false}, {31, 1, false}};
  for (const auto& c : cases) {
    Punkt p;
    p.nw.code = c.code;
    p.nw.settings[1] = c.s1;
    p.row[35] = static_cast<float>(Map_Betonguete_Position(kBetonFrei, 1, 0));
    p.row[55] = 2400.0f;
    // With a free concrete the strength and the modulus come from the row: fck 30 here and Ecm
    // 31900 in row[106]. They replace what the constructor stored for C30/37.
    p.row[86] = 30.0f;
    p.row[106] = 31900.0f;
    p.Write();
    EXPECT_EQ(p.Has(law), c.law) << c.code << "\n" << p.text;
    // Expected in each case: the free concrete is described as such whether or not its nonlinear
    // law is added.
    EXPECT_TRUE(p.Has(" Beton mit ")) << p.text;
  }
}

TEST(Bemessungsverfahren, EditionSwitchIsKept) {
  for (int before : {0, 1}) {
    Punkt p;
    p.nw.settings[6] = 2;  // member kind 2: s6 chooses the edition (2: the current one)
    // Has to follow the construction of the point, whose constructor resets the global state.
    // Trying both 0 and 1 matters: a writer that left one fixed value behind would still pass with
    // that same starting value.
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
  // Replaces the text of the first call. The line break expected right after the second value
  // shows that the third group, with 0.0, is left out.
  p.Write(basis, 3);
  EXPECT_TRUE(p.Has(" Grundbewehrung: A╬\\s01╬r = 5.00 cm╬/2╬r,  A╬\\s02╬r = 5.00 cm╬/2╬r\n")) << p.text;
}

// Fire options 1 to 20 by number; 90 minutes from top and bottom, upper
// conductivity, siliceous aggregate, hot-rolled steel, class R 90 over 3.5 m.
struct Brand {
  // 21 entries, so that option n stands at index n; index 0 stays unused.
  int oi[21] = {};
  double od[21] = {};
  Brand() {
    // oi[4] is the duration in minutes, oi[8] the number of zones, and oi[3] picks the upper (1)
    // or lower (0) limit of the conductivity. oi[5] adds up the exposed faces: 3 is top and
    // bottom, 15 is all four.
    oi[1] = 1, oi[3] = 1, oi[4] = 90, oi[5] = 3, oi[8] = 10, oi[19] = 2;
    // od[6] is the moisture in percent, od[17] the critical temperature of the isotherm method in
    // °C, od[18] the buckling length in m and od[20] the density in kg/m³.
    od[6] = 3.0, od[17] = 500.0, od[18] = 3.5, od[20] = 2400.0;
  }
};

// Counterpart of Punkt::Write with the fire arrays and the mode fixed at 1. It stores into p.text,
// so Has and From work on the result as usual.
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

// Returns an empty string when start is missing. The comparison then fails with a readable
// difference, whereas substr called with npos would throw.
std::string From(const std::string& text, const char* start) {
  const size_t at = text.find(start);
  return at == std::string::npos ? std::string() : text.substr(at);
}

TEST(Bemessungsverfahren, FireHotDesignSettings) {
  struct Fall {
    const char* what;
    int code, s0, s1;
    // A plain function pointer, so only lambdas without captures fit; each one changes a fresh
    // Brand after its defaults are set.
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
         // 15 = 1 + 2 + 4 + 8 exposes all four faces, and the 2.0 cm in od[14] appear as the given
         // ineffective edge.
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
         // With given temperatures the lines on method, exposure and duration disappear and the
         // two temperatures are printed instead. The edge of 1.50 cm now comes from od[12], not
         // from od[14].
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
    // Runs to the end of the text, so an extra line after the strength reduction fails as well.
    // The point still has shear design switched on in its row; the fire kinds must ignore it.
    EXPECT_EQ(From(p.text, "Biegebemessung"), c.text) << c.what;
  }
}

TEST(Bemessungsverfahren, FireTablesAndColumnFormula) {
  struct Fall {
    int code, s0, s1;
    const char* line;
  };
  // Fire design (71, 81) chooses the table or formula by settings[0], the fire buckling check (72,
  // 82) by settings[1]. The standard in the code then decides the title: value 2 gives Tabelle
  // 5.2a under 81 but DIN 4102-4, Tabelle 31 under 71. The 3.50 m are od[18].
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
  // settings[0] keeps the 1 from Punkt here, while the same code in the loop ran with 0; the table
  // line is the same.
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
  // Nine groups overrun the list: three values stand on the first line, three on the second and
  // two on the third, where " ..." takes the place of the ninth.
  p.Write(basis, 9);
  EXPECT_EQ(From(p.text, " Berechnung"),
            " Berechnung nach Zustand 2 mit Grundbewehrung: A╬\\s01╬r = 1.00 cm╬/2╬r,  A╬\\s02╬r = 2.00 cm╬/2╬r,  "
            "A╬\\s03╬r = 3.00 cm╬/2╬r,\n"
            "  A╬\\s04╬r = 4.00 cm╬/2╬r,  A╬\\s05╬r = 5.00 cm╬/2╬r,  A╬\\s06╬r = 6.00 cm╬/2╬r,\n"
            "  A╬\\s07╬r = 7.00 cm╬/2╬r,  A╬\\s08╬r = 8.00 cm╬/2╬r ...\n"
            " Die Spannungsdehnungslinie des Betons zur Schnittgrößenermittlung wird nach 9.1.6 angenommen.\n");
  EXPECT_TRUE(p.Has("DIN 1045-1")) << "the standard line stays without fire";
  // The units digit stays 8, so only the standard changes and with it the clause that is quoted
  // for the concrete law.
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
  // For a circle the first value is the outer and the second the inner reinforcement. With outer
  // reinforcement chosen, the inner value is put in brackets.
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
  // Diameter and pitch have different units: row[11] is in mm, row[13] in cm. row[15] switches the
  // spiral on.
  q.row[15] = 2.0f, q.row[11] = 10.0f, q.row[13] = 5.0f;
  // The inner value is zero and drops out of the line, so the spiral follows the outer value
  // directly.
  const double outer[2] = {12.0, 0.0};
  q.Write(outer, 2);
  EXPECT_TRUE(q.Has(" Grundbewehrung: A╬\\s0a╬r = 12.00 cm╬/2╬r,  Wendelbewehrung:  a╬\\sw╬r = 15.71 cm╬/2╬r/m\n"))
      << q.text;
  // Beams and slabs: top and bottom.
  Punkt r;
  // Against the default header only the 2 becomes 1, and the same two values are labelled top and
  // bottom instead of being numbered.
  r.header = SectionHeader{3, 1, 1};
  r.Write(basis, 2);
  EXPECT_TRUE(r.Has(" Grundbewehrung: A╬\\s0o╬r = 12.00 cm╬/2╬r,  A╬\\s0u╬r = 3.00 cm╬/2╬r\n")) << r.text;
}

TEST(Bemessungsverfahren, ShearNotesOfMethodTwoAndJoints) {
  Punkt p;
  p.row[20] = 2.1f;   // method 2
  p.row[107] = 1.1f;  // avoid stirrups by more longitudinal bars
  p.row[115] = 60.0f;
  p.row[113] = 1.1f, p.row[114] = 2.1f, p.row[136] = 1.1f;  // a rough joint in tension
  p.Write();
  // One connected pattern, which also fixes the order of the notes: longitudinal bars, stirrup
  // angle, joint, suspended loads.
  EXPECT_TRUE(p.Has("  Zur Vermeidung von Schubbewehrung ist ggf. die Längsbewehrung zu erhöhen.\n"
                    "  Winkel der Querkraftbewehrung ║ = 60°\n"
                    "  Fuge: Oberflächenbeschaffenheit rau, Zugfuge\n"
                    "  Bei angehängten Lasten"))
      << p.text;
  // Outside the pile a design of the verification's forces comes first.
  EXPECT_TRUE(p.Has(" Zur Kontrolle der Grundbewehrung erfolgt vorab eine Bemessung der Nachweis-Schnittgrößen - \n"
                    " der Startvektor der Bewehrung wird ggf. angepasst (Bemess. mit Bew.-Typ C, ohne Mindestbew.)\n"))
      << p.text;
  Punkt pile;
  // Only the member kind differs from a default point. Both texts are written with null basis, so
  // the control note does not depend on given basic reinforcement.
  pile.header.member_kind = 6;
  pile.Write();
  EXPECT_FALSE(pile.Has("Zur Kontrolle")) << pile.text;
}

// DIN 1045 (1988): B 25, BSt 500 for bending and shear, γ 1.75 and 2.0.
void Alte_Norm(Punkt& p, int code) {
  p.nw = Stb_Nachweis{code, {1.75, 2.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0}, {1, 0, 0, 0, 0, 0, 0}};
  p.row[25] = 1.0f;
  p.row[26] = p.row[27] = 2.0f;
}

TEST(Bemessungsverfahren, OldStandardShearBlock) {
  // A slab with staggered span bars: stirrups above k2 τ011; state II
  // assumed for the lever arm; full coverage in shear zone 2; precast.
  Punkt p;
  Alte_Norm(p, 1);
  p.nw.settings[2] = 1;
  p.row[17] = 2.1f;  // shear design of a slab
  p.row[28] = 1.0f, p.row[29] = 2.0f, p.row[31] = 1.0f, p.row[32] = 1.0f;
  p.Write();
  EXPECT_EQ(p.text.substr(p.text.find("Biegebemessung")),
            "Biegebemessung (└╬\\b╬r = 1.75): Bewehrungstyp C (Bewehrung symmetrisch), Biegeglied (keine Mindestbew.)\n"
            " Schubbemessung (└╬\\s╬r = 2.00): Platte, gestaffelte Feldbewehrung, Schubbewehrung für Í╬\\0╬r > "
            "k╬\\2╬r Í╬\\011╬r\n"
            " ggf. Nachweis der Hauptdrucksp. nach Heft 400, DAfStb\n"
            "  Annahme: Biegeglied im Zustand 2, volle Schubdeckung im Schubbereich 2, Fertigteil mit Ortbetonergänzung\n"
            " Zur Kontrolle der Grundbewehrung erfolgt vorab eine Bemessung der Nachweis-Schnittgrößen - \n"
            " der Startvektor der Bewehrung wird ggf. angepasst (Bemess. mit Bew.-Typ C, ohne Mindestbew.)\n");
  // A beam with reduced coverage after the BK'85 reference.
  Punkt q;
  Alte_Norm(q, 1);
  q.nw.settings[1] = 1;
  // 1 describes a beam, where the 2 in the case above described a slab.
  q.row[17] = 1.1f;
  q.Write();
  EXPECT_TRUE(q.Has(" Schubbemessung (└╬\\s╬r = 2.00): Balken, ggf. Nachweis der Hauptdrucksp. nach BK'85 (Heft 320, "
                    "DAfStb)\n  verminderte Schubdeckung\n"))
      << q.text;
}

TEST(Bemessungsverfahren, ServiceabilitySettings) {
  struct Fall {
    const char* what;
    int code, s0, s1, s2, s4;
    // Index and value pairs, written over the row that the constructor has filled.
    std::vector<std::pair<int, float>> row;
    const char* text;  // from the type line to the end
  };
  // Some values take a less obvious way into the text. Under DIN 1045 rows 51 and 52 give the
  // first two limit diameters and rows 49 and 50 the last two, hence 20, 20, 16, 16. In the third
  // case row[59] holds 0.3, yet 0.40 mm is expected, since the requirement class in row[39] sets
  // the width. Row[100] names the restraint: 1 tension from within, 12 bending from outside, 3
  // none.
  const Fall faelle[] = {
      {"DIN 1045 crack check, table 10 row 2, bending restraint", 2, 1, 0, 0, 0,
       {{25, 1.0f}, {26, 2.0f}, {33, 1.1f}, {99, 2.1f}, {102, 1.0f}, {49, 16.0f}, {50, 16.0f}, {51, 20.0f}, {52, 20.0f}},
       "Bewehrungstyp C (Bewehrung symmetrisch)\n"
       "Verfahren nach DIN 1045, 17.6, Umweltbedingung nach Tabelle 10, Zeile 2, w╬\\cal╬r = 0.25 mm\n"
       " Faktoren zur Berücksichtigung des Betonalters k╬\\zt╬r = 1.00,  k╬\\zt0╬r = 0.00\n"
       " Grenzdurchmesser d╬\\s1╬r = 20 mm, d╬\\s2╬r = 20 mm, d╬\\s3╬r = 16 mm, d╬\\s4╬r = 16 mm\n"
       " Erstrissbildung aus Biegezwang\n"
       " Grundbewehrung: A╬\\s01╬r = 5.00 cm╬/2╬r\n"
       " Der Nachweis wird extremierungsweise geführt; die Teilergebnisse werden anschließend extremiert.\n"},
      {"DIN 1045-1 direct calculation, classes A-D, restraint from within", 32, 4, 0, 0, 0,
       {{39, 3.1f}, {100, 1.1f}, {103, 0.8f}, {178, 1.0f}, {117, 1.1f}, {60, 12.0f}, {61, 12.0f}, {62, 12.0f}, {63, 12.0f}},
       "Bewehrungstyp C (Bewehrung symmetrisch)\n"
       "Verfahren nach DIN 1045-1, 11.2 (direkte Berechnung), Anforderungskl. A-D nach Tab.18, w╬\\k╬r = 0.20 mm\n"
       " Faktoren zur Berücksichtigung des Betonalters k╬\\zt╬r = 0.80,  k╬\\zt0╬r = 1.00\n"
       " Grenzdurchmesser d╬\\s1╬r = 12 mm, d╬\\s2╬r = 12 mm, d╬\\s3╬r = 12 mm, d╬\\s4╬r = 12 mm\n"
       " Erstrissbildung aus Zugzwang (selbst induz.)\n"
       " Für die Begrenzung der Rissbreite gilt k╬\\zt0╬r = 1.00\n"
       " Langfristige Lasteinwirkung\n"
       " Grundbewehrung: A╬\\s01╬r = 5.00 cm╬/2╬r\n"
       " Der Nachweis wird extremierungsweise geführt; die Teilergebnisse werden anschließend extremiert.\n"},
      {"DIN 1045-1 tables, slowly hardening (code 150), bending restraint induced outside", 32, 1, 0, 0, 0,
       {{39, 0.1f}, {59, 0.3f}, {100, 12.1f}, {103, 0.5f}, {150, 1.1f}, {60, 16.0f}, {61, 16.0f}, {62, 16.0f},
        {63, 16.0f}},
       "Bewehrungstyp C (Bewehrung symmetrisch)\n"
       "Verfahren nach DIN 1045-1, 11.2 (ohne direkte Berechnung), Expos.-Kl. nach Tab.19, Zeile 1 (Stb), "
       "w╬\\k╬r = 0.40 mm\n"
       " Faktoren zur Berücksichtigung des Betonalters k╬\\zt╬r = 0.50,  k╬\\zt0╬r = 1.00\n"
       " Grenzdurchmesser d╬\\s1╬r = 16 mm, d╬\\s2╬r = 16 mm, d╬\\s3╬r = 16 mm, d╬\\s4╬r = 16 mm\n"
       " Erstrissbildung aus Biegezwang\n"
       " Für die Begrenzung der Rissbreite gilt k╬\\zt0╬r = 1.00\n"
       " Langsam erhärtender Beton (Reduktion der Mindestbewehrung)\n"
       " Langfristige Lasteinwirkung\n"
       " Grundbewehrung: A╬\\s01╬r = 5.00 cm╬/2╬r\n"
       " Der Nachweis wird extremierungsweise geführt; die Teilergebnisse werden anschließend extremiert.\n"},
      {"DIN 1045-1 tables, short-term load (code 138), no restraint", 32, 1, 0, 0, 0,
       {{39, 0.1f}, {100, 3.1f}, {138, 1.0f}, {60, 16.0f}, {61, 16.0f}, {62, 16.0f}, {63, 16.0f}},
       "Bewehrungstyp C (Bewehrung symmetrisch)\n"
       "Verfahren nach DIN 1045-1, 11.2 (ohne direkte Berechnung), Expos.-Kl. nach Tab.19, Zeile 1 (Stb), "
       "w╬\\k╬r = 0.40 mm\n"
       " Faktoren zur Berücksichtigung des Betonalters k╬\\zt╬r = 0.65,  k╬\\zt0╬r = 1.00\n"
       " Grenzdurchmesser d╬\\s1╬r = 16 mm, d╬\\s2╬r = 16 mm, d╬\\s3╬r = 16 mm, d╬\\s4╬r = 16 mm\n"
       " Erstrissbildung ohne Zwang\n"
       " Für die Begrenzung der Rissbreite gilt k╬\\zt0╬r = 1.00\n"
       " Kurzfristige Lasteinwirkung\n"
       " Grundbewehrung: A╬\\s01╬r = 5.00 cm╬/2╬r\n"
       " Der Nachweis wird extremierungsweise geführt; die Teilergebnisse werden anschließend extremiert.\n"},
      {"fatigue of bars and stirrups, first loading unset", 33, 0, 1, 1, 1,
       {{56, 175.0f}, {210, 85.0f}, {180, 2.0f}},
       "Bewehrungstyp C (Bewehrung symmetrisch)\n"
       "Spannungsschwingbreite ú╠╬\\Rsk╬r = 175.0 MN/m╬/2╬r, Zeitpunkt der Erstbelastung des Betons t╬\\0╬r = 28 d\n"
       " Nachweis der Querkraftbewehrung:  Spannungsschwingbreite ú╠╬\\Rsk╬r = 85.0 MN/m╬/2╬r\n"
       " Grundbewehrung: A╬\\s01╬r = 5.00 cm╬/2╬r,  a╬\\sb0╬r = 2.00 cm╬/2╬r/m\n"
       " Der Nachweis wird für alle Lastkombinationen zusammen geführt.\n"},
  };
  const double basis[1] = {5.0};
  for (const Fall& c : faelle) {
    Punkt p;
    p.nw.code = c.code;
    int* s = p.nw.settings;
    // Overwrites the 1 that Punkt puts into settings[0]; settings 3, 5 and 6 stay 0.
    s[0] = c.s0, s[1] = c.s1, s[2] = c.s2, s[4] = c.s4;
    for (const auto& [at, v] : c.row) p.row[static_cast<size_t>(at)] = v;
    p.Write(basis, 1);
    // The clamp turns a missing type line into an empty string, so the case fails on the
    // comparison and the remaining cases still run.
    EXPECT_EQ(p.text.substr(std::min(p.text.find("Bewehrungstyp"), p.text.size())), c.text) << c.what;
  }
  // Heft 400 by its crack width and bond.
  Punkt h;
  h.nw.code = 32;
  // For the crack check settings[0] is the method: 1 the tables, 2 Heft 400, 4 the direct
  // calculation. With Heft 400 the crack width is taken from row[59].
  h.nw.settings[0] = 2;
  h.row[59] = 0.2f, h.row[40] = 1.1f;
  h.Write();
  EXPECT_TRUE(h.Has("\nVerfahren nach Heft 400, DAfStb, Rissbreite 0.20 mm, schlechte Verbundeigenschaften\n")) << h.text;
}

TEST(Bemessungsverfahren, ShortenedTextOfTheOtherModes) {
  const double basis[2] = {4.0, 2.0};
  Punkt p;
  Alte_Norm(p, 1);
  p.nw.settings[2] = 1;
  p.row[17] = 1.1f, p.row[32] = 1.0f;
  // Mode 0 gives the short form: no standard line, and bending and shear share one heading that
  // also names the shear steel.
  p.Write(basis, 2, 0);
  EXPECT_EQ(p.text.substr(p.text.find("Biegebemessung")),
            std::string("Biegebemessung (└╬\\b╬r = 1.75) und Schubbemessung (└╬\\s╬r = 2.00,") + Get_Stahl_Name(2) +
                "):\n"
                " Zugbewehrung, Biegeglied\n"
                " Grundbewehrung: A╬\\s01╬r = 4.00 cm╬/2╬r,  A╬\\s02╬r = 2.00 cm╬/2╬r\n"
                " Schubbemessung: ggf. Nachweis der Hauptdrucksp. nach Heft 400, DAfStb\n"
                " Annahme: Biegeglied im Zustand 2 (z = 7./8. h╬\\stat╬r)\n"
                " Zur Kontrolle der Grundbewehrung erfolgt vorab eine Bemessung der Nachweis-Schnittgrößen - \n"
                " der Startvektor der Bewehrung wird ggf. angepasst (Bemess. mit Bew.-Typ C, ohne Mindestbew.)\n");
  EXPECT_FALSE(p.Has("DIN 1045")) << "no standard line";
  Punkt r;
  Alte_Norm(r, 2);
  // The option counts from 0, so 1 is row 2 of the table.
  r.row[33] = 1.1f;
  r.Write(nullptr, 0, 0);
  EXPECT_TRUE(r.Has("\nRissnachweis nach DIN 1045: Umweltbedingung nach Tabelle 10, Zeile 2\n")) << r.text;
  EXPECT_FALSE(r.Has("Bewehrungstyp")) << r.text;
  Punkt f;
  Alte_Norm(f, 3);
  // Under DIN 1045 the stress range is read from row[54], under DIN 1045-1 from row[56]; the short
  // form prints it without decimals.
  f.row[54] = 180.0f;
  f.Write(nullptr, 0, 0);
  EXPECT_TRUE(f.Has("\nSchwingnachweis: Schwingbreite 180 MN/m╬/2╬r\n")) << f.text;
}

}  // namespace stbverf_test
