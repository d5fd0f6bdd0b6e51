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

}  // namespace stbverf_test
