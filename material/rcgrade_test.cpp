/*
 * Checks grade conversion, default factors, output-list tables and stored blocks by their visible
 * results: return values, record fields, message boxes and the exact text written. Written runs a
 * writer on a file and returns the text it left there; Stream makes such text a file for the
 * typed-data reader, so a round trip goes from one record through bytes into a second. The
 * structure readers and writers take no file, so Begin_Write_Data or Begin_Read_Data must come
 * first on the file in use. Message boxes collect in one shared list, so silence is checked by
 * comparing its size before and after.
 */
#include "material/rcgrade.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "itools/message.h"
#include "itools/typdata.h"
#include "nad/nadactive.h"
#include "nad/testing/nad_testing.h"
#include "platform/testing/test_files.h"
#include "platform/vukmsg.h"

namespace rcgrade_test {

using testing_files::Stream;
using testing_files::Written;

// Gives an empty text when no box was shown or the newest has no lines, so a missing message fails
// as a plain comparison instead of reading from an empty list.
std::string Last_Message() {
  const auto& boxes = Shown_Message_Boxes();
  return boxes.empty() || boxes.back().lines.empty() ? "" : boxes.back().lines.front();
}

// The mapping does not rise with the code: 5 to 11 go by strength, but from 12 on the result drops
// to B25, so C40/50 (11) gives 3 and C45/55 (12) gives 1. Codes without a table name leave two
// blanks in the message, where the name would stand.
TEST(RcGrade, ConversionToOldGrades) {
  struct Case {
    const char* name;
    int code;
    int old;
    const char* message;  // "" none
  } cases[] = {
      {"old grade unchanged", 3, 3, ""},
      {"C12/15", 5, 0, "Betongüte C12/15 (P1) wird in B15 geändert"},
      {"C30/37", 9, 2, "Betongüte C30/37 (P1) wird in B35 geändert"},
      {"C40/50", 11, 3, "Betongüte C40/50 (P1) wird in B45 geändert"},
      {"C45/55 and above", 12, 1, "Betongüte C45/55 (P1) wird in B25 geändert"},
      {"free concrete", 20, 1, "Betongüte  (P1) wird in B25 geändert"},
      {"negative code", -1, 1, "Betongüte  (P1) wird in B25 geändert"},
  };
  for (const Case& c : cases) {
    const size_t before = Shown_Message_Boxes().size();
    EXPECT_EQ(Concrete_Grade_To_Old(c.code, "P1"), c.old) << c.name;
    if (c.message[0])
      EXPECT_EQ(Last_Message(), c.message) << c.name;
    else
      EXPECT_EQ(Shown_Message_Boxes().size(), before) << c.name;
  }
  const size_t before = Shown_Message_Boxes().size();
  // The null component switches off the message only; 9 still becomes 2 as in the table above.
  EXPECT_EQ(Concrete_Grade_To_Old(9, nullptr), 2);
  EXPECT_EQ(Shown_Message_Boxes().size(), before) << "no component, no message";

  EXPECT_EQ(Steel_Grade_To_Old(1, "P1"), 1);
  EXPECT_EQ(Steel_Grade_To_Old(4, "P1"), 2);
  EXPECT_EQ(Last_Message(), "Stahlgüte BSt 500 (B) (P1) wird in BSt 500 S geändert");
  EXPECT_EQ(Steel_Grade_To_Old(5, "P1"), 2);
  EXPECT_EQ(Last_Message(), "Stahlgüte  (P1) wird in BSt 500 S geändert");
}

TEST(RcGrade, DefaultFactors) {
  nad_testing::Nad_Files nad_files;
  struct Case {
    const char* name;
    int kind;
    // Columns follow the kSituation constants: persistent, accidental, earthquake, fatigue, fire.
    // The 1.3 in second place is therefore the accidental factor, and the fire column is 1.0 in
    // each row.
    double gamma_c[5];
    double gamma_s[5];
  } cases[] = {
      {"kind 0", 0, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}},
      // DIN 1045-1 Table 2: 1.5 / 1.15, accidental 1.3 / 1.0.
      {"kind 1", 1, {1.5, 1.3, 1.5, 1.5, 1.0}, {1.15, 1.0, 1.15, 1.15, 1.0}},
      // The German annex to EN 1992-1-1, 2.4.2.4(1): the same values.
      {"German annex", 2, {1.5, 1.3, 1.5, 1.5, 1.0}, {1.15, 1.0, 1.15, 1.15, 1.0}},
  };
  // The component uses another annex; the defaults still are the German
  // ones, and the component's annex stays active.
  Set_Active_NAD("EC-Standardparameter");
  for (const Case& c : cases) {
    Material_Factors f;
    Material_Factor_Defaults(c.kind, 0, &f);
    for (int i = 0; i < kSituationCount; ++i) {
      EXPECT_DOUBLE_EQ(f.gamma_c[i], c.gamma_c[i]) << c.name << " gamma_c " << i;
      EXPECT_DOUBLE_EQ(f.gamma_s[i], c.gamma_s[i]) << c.name << " gamma_s " << i;
    }
  }
  EXPECT_STREQ(Get_Active_NAD_Name(), "EC-Standardparameter");

  // Has to stand before the fill below: filled goes from 0 to 1 there, and the loop above, which
  // only fills a local set, must not have touched the default record.
  EXPECT_EQ(Material_Factors_Default_Record()->filled, 0);
  Material_Factors_Default_Germany();
  const Material_Factors_Default* d = Material_Factors_Default_Record();
  EXPECT_EQ(d->filled, 1);
  EXPECT_EQ(d->kind, 2);
  EXPECT_STREQ(d->annex_name, "Deutschland");
  EXPECT_DOUBLE_EQ(d->factors.gamma_c[kSituationAccidental], 1.3);
}

// The full name lies in a buffer that the next call overwrites, so each result is compared before
// the following call. Index 5 equals kSituationCount, the first value past the end; -1 tests the
// other side.
TEST(RcGrade, SituationNames) {
  EXPECT_STREQ(Situation_Name(0), "ständig und vorübergehend");
  EXPECT_STREQ(Situation_Name(3), "Ermüdung");
  EXPECT_STREQ(Situation_Name(5), "???");
  EXPECT_STREQ(Situation_Short_Name(1), "außerg.");
  EXPECT_STREQ(Situation_Short_Name(-1), "???");
}

// Stresses are in kN/m² and strains are plain fractions, while the tables print MN/m² and per
// mille: 25000.0 appears as 25.0, -0.002 as -2.00 and ecm 30000000.0 as 30000.0. Filling the
// record by hand keeps the expected texts independent of the grade tables.
Betonguete_Satz Test_Concrete() {
  Betonguete_Satz c;
  std::strcpy(c.name, "C25/30");
  c.fck = 25000.0;
  c.alpha = 0.85;
  c.eps_c2 = -0.002;
  c.eps_cu2 = -0.0035;
  c.n_exponent = 2.0;
  c.rho = 2200.0;
  c.ecm = 30000000.0;
  return c;
}

// In the texts expected here the second number after #SHOWTABLE counts the lines with one leading
// blank and the third those with two: 0 1 7 heads one name and seven concrete values, 0 1 4 one
// name and four steel values. A line added to a table changes these numbers too.
TEST(RcGrade, ConcreteAndSteelTables) {
  const std::string concrete = Written([](FILE* f) { Concrete_Grade_Table(f, Test_Concrete()); });
  EXPECT_EQ(concrete,
            "#SHOWTABLE\n0 1 7\n"
            " Betonfestigkeitsklasse ╬bC25/30\n"
            "  charakteristische Zylinderdruckfestigkeit f╬\\ck╬r = 25.0 MN/m╬/2╬r\n"
            "  Abminderungswert zur Berücksichtigung der Langzeitwirkung ║ = 0.850\n"
            "  Dehnung bei Erreichen der Festigkeitsgrenze ¥╬\\c2╬r = -2.00 ë\n"
            "  maximale Dehnung ¥╬\\c2u╬r = -3.50 ë\n"
            "  Exponent in Gl.65 (Parabelabschn. des Parabel-Rechteck Diagr.) n = 2.00\n"
            "  Dichte ╦╬\\c╬r = 2200 kg/m╬/3╬r\n"
            "  mittlerer Elastizitätsmodul E╬\\cm╬r = 30000.0 MN/m╬/2╬r\n"
            "0 0 -1 -1\n"
            "#END_OF_TEXT\n"
            "#SETYPOS\n1 -0.8\n");
  // The symbols are the single bytes of the output list's symbol set.
  EXPECT_NE(concrete.find("-2.00 \x89\n"), std::string::npos);
  // The escapes fix the bytes themselves, 0xBE for ¥ and 0xCE for ╬. If the table's source and the
  // literal above were saved in another encoding together, the text comparison could still pass,
  // but this one fails.
  EXPECT_NE(concrete.find("\xBE\xCE\\c2"), std::string::npos);

  Betonstahl_Satz s;
  Steel_Grade_Init_B500(&s, 1);
  EXPECT_EQ(Written([&](FILE* f) { Steel_Grade_Table(f, s, 2); }),
            "#SHOWTABLE\n0 1 4\n"
            " Betonstahlsorte (Schubbewehrung) ╬bB500B\n"
            "  charakteristischer Wert der Streckgrenze f╬\\yk╬r = 500.0 MN/m╬/2╬r\n"
            "  charakteristischer Wert der Zugfestigkeit f╬\\tk╬r = 525.0 MN/m╬/2╬r\n"
            "  rechnerische Bruchdehnung ¥╬\\su╬r = 25.00 ë\n"
            "  Elastizitätsmodul E╬\\s╬r = 200000.0 MN/m╬/2╬r\n"
            "0 0 -1 -1\n"
            "#END_OF_TEXT\n"
            "#SETYPOS\n1 -0.8\n");
}

TEST(RcGrade, SetTables) {
  Material_Set set;
  set.concrete = Test_Concrete();
  set.concrete.leichtbeton = 1;
  set.concrete.rho = 1800.0;
  Steel_Grade_Init_B500(&set.steel, 0);
  set.gamma_c = 1.5;
  set.gamma_s = 1.15;
  EXPECT_EQ(Written([&](FILE* f) { Material_Set_Short_Table(f, set); }),
            "#SHOWTABLE\n0 3 0\n"
            " Betonfestigkeitsklasse ╬bC25/30╬r mit ╦╬\\c╬r = 1800 kg/m╬/3╬r\n"
            " Betonstahlsorte ╬bB500A\n"
            " Materialsicherheitsbeiwerte └╬\\c╬r = 1.50, └╬\\s╬r = 1.15\n"
            "0 0 -1 -1\n#END_OF_TEXT\n");
  const std::string full = Written([&](FILE* f) { Material_Set_Table(f, set); });
  // Concrete at the left margin, the steel beside it from 9 cm, then the
  // factors; the margins stay at 9 cm.
  const size_t concrete = full.find(" Betonfestigkeitsklasse");
  const size_t margins9 = full.find("#SETMARGINS\n1 9.000000 0.000000\n");
  const size_t steel = full.find(" Betonstahlsorte ╬bB500A");
  const size_t factors = full.find(" Materialsicherheitsbeiwerte └╬\\c╬r = 1.50");
  ASSERT_NE(full.find("#SETMARGINS\n1 0.000000 0.000000\n"), std::string::npos) << full;
  EXPECT_LT(concrete, margins9) << full;
  EXPECT_LT(margins9, steel) << full;
  EXPECT_LT(steel, factors) << full;
  EXPECT_TRUE(full.ends_with("\n0 0 -1 -1\n#END_OF_TEXT\n")) << full;
}

TEST(RcGrade, FactorTableEmphasisesValuesOffTheDefaults) {
  Material_Factors f;
  Material_Factor_Defaults(1, 0, &f);
  f.gamma_c[kSituationPersistent] = 1.504;  // 0.004 off: 0.00 at two decimals
  f.gamma_c[kSituationAccidental] = 1.306;  // 0.006 off: 0.01
  const std::string text =
      Written([&](FILE* file) { Material_Factor_Table(file, 2, &f, 1, 0, nullptr); });
  EXPECT_NE(text.find("Materialsicherheitsbeiwerte"), std::string::npos);
  EXPECT_NE(text.find(" ╬b  1.31╬r"), std::string::npos) << text;
  // The search text needs the same two blanks as a real cell; without them it would match nothing
  // and the check would pass whatever the table printed.
  EXPECT_EQ(text.find("╬b  1.50"), std::string::npos) << text;
  EXPECT_EQ(text.find("╬b  1.15"), std::string::npos) << text;
  for (const char* name :
       {"ständig und vorübergehend", "außergewöhnlich", "Erdbeben", "Ermüdung", "Brand"})
    EXPECT_NE(text.find(name), std::string::npos) << name;

  const int filter[5] = {1, 0, 0, 1, 0};
  const std::string filtered =
      Written([&](FILE* file) { Material_Factor_Table(file, 2, &f, 1, 0, filter); });
  EXPECT_NE(filtered.find("Ermüdung"), std::string::npos) << filtered;
  EXPECT_EQ(filtered.find("Erdbeben"), std::string::npos) << filtered;
  EXPECT_EQ(filtered.find("Brand"), std::string::npos) << filtered;
}

TEST(RcGrade, FactorStructureRoundTrip) {
  Material_Factors f;
  Material_Factor_Defaults(1, 0, &f);
  f.gamma_c[kSituationFire] = 1.1;
  const std::string bytes = Written([&](FILE* file) {
    Begin_Write_Data(file, 1.0);
    Material_Factors_Write(&f);
  });
  Stream in(bytes);
  ASSERT_EQ(Begin_Read_Data(in.f, 1.0), 0);
  Material_Factors g;
  // Starts at all 1.0, so a 1.5 can only come from the bytes, and the fire factor of 1.0 at the
  // end shows that reading left that element alone.
  Material_Factor_Defaults(0, 0, &g);
  EXPECT_EQ(Material_Factors_Read(&g), 0);
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(g.gamma_c[i], f.gamma_c[i]) << i;
    EXPECT_DOUBLE_EQ(g.gamma_s[i], f.gamma_s[i]) << i;
  }
  EXPECT_DOUBLE_EQ(g.gamma_c[kSituationFire], 1.0) << "fire factors are not stored";
  EXPECT_DOUBLE_EQ(Get_Read_Version(), 1.0);
}

TEST(RcGrade, SelectionInitAndCopy) {
  Grade_Selection s;
  // A value other than 0 beforehand, so that the 0 found later proves the clearing.
  s.cleared[2] = 7;
  Grade_Selection_Init(&s, 0);
  EXPECT_EQ(s.concrete_code, 1);
  EXPECT_EQ(s.bending_steel_code, 2);
  EXPECT_STREQ(s.old_concrete.name, "B25");
  EXPECT_STREQ(s.old_shear_steel.name, "BSt 500 S");
  EXPECT_STREQ(s.concrete.name, "C25/30");
  EXPECT_STREQ(s.bending_steel.name, "B500A");
  EXPECT_EQ(s.cleared[2], 0);
  Grade_Selection_Init(&s, 1);
  EXPECT_EQ(s.concrete_code, 8);
  EXPECT_EQ(s.shear_steel_code, 3);
  EXPECT_STREQ(s.shear_steel.name, "BSt 500 (A)");

  Grade_Selection d;
  // Source and destination get different numbers in the fields that are not copied; equal ones
  // would hide an unwanted copy.
  d.caller_value = 11;
  d.cleared[0] = 12;
  s.caller_value = 99;
  s.cleared[0] = 98;
  Grade_Selection_Copy(&d, &s);
  EXPECT_EQ(d.concrete_code, 8);
  EXPECT_STREQ(d.shear_steel.name, "BSt 500 (A)");
  EXPECT_EQ(d.caller_value, 11);
  EXPECT_EQ(d.cleared[0], 12);
}

TEST(RcGrade, SelectionBlockRoundTrip) {
  Grade_Selection s;
  Grade_Selection_Init(&s, 2);
  s.concrete_code = kConcreteCodeFree;
  s.concrete.fck = 42000.0;
  std::strcpy(s.concrete.name, "eigener Beton");
  // Code and record are separate fields and have to be set together: steel code 4 belongs to index
  // 1, as the codes of these steels start at 3.
  s.bending_steel_code = 4;
  Steel_Grade_Init_B500(&s.bending_steel, 1);
  s.shear_steel_code = kSteelCodeFree;
  s.shear_steel.fyk = 450000.0;
  const std::string bytes = Written([&](FILE* f) {
    Begin_Write_Data(f, 1.0);
    EXPECT_EQ(Grade_Selection_Write(&s, 1), 0);
  });
  Stream in(bytes);
  ASSERT_EQ(Begin_Read_Data(in.f, 1.0), 0);
  Grade_Selection r;
  r.cleared[4] = 3;
  ASSERT_EQ(Grade_Selection_Read(&r, 2), 0) << bytes;
  EXPECT_EQ(r.concrete_code, kConcreteCodeFree);
  EXPECT_STREQ(r.concrete.name, "eigener Beton");
  EXPECT_DOUBLE_EQ(r.concrete.fck, 42000.0);
  EXPECT_EQ(r.bending_steel_code, 4);
  EXPECT_STREQ(r.bending_steel.name, "B500B");
  EXPECT_EQ(r.shear_steel_code, kSteelCodeFree);
  EXPECT_DOUBLE_EQ(r.shear_steel.fyk, 450000.0);
  EXPECT_EQ(r.cleared[4], 0);
  EXPECT_DOUBLE_EQ(Grade_Selection_Block_Value(), 1.0);
  // The free concrete and the free steel must not appear under their own codes 20 and 5; the file
  // carries 999 for them, followed by the record.
  EXPECT_NE(bytes.find(" 999 "), std::string::npos) << bytes;

  // A lightweight table grade keeps its density through the block.
  Grade_Selection_Init(&s, 1);
  // Only the code moves to C30/37; the record still carries the name C25/30 from the
  // initialisation. The name LC30/33 after reading is therefore built from the code and the
  // lightweight flag, not taken from the written record.
  s.concrete_code = 9;
  s.concrete.leichtbeton = 1;
  s.concrete.rho = 1600.0;
  const std::string light = Written([&](FILE* f) {
    Begin_Write_Data(f, 1.0);
    Grade_Selection_Write(&s, 1);
  });
  Stream in2(light);
  ASSERT_EQ(Begin_Read_Data(in2.f, 1.0), 0);
  ASSERT_EQ(Grade_Selection_Read(&r, 1), 0) << light;
  EXPECT_STREQ(r.concrete.name, "LC30/33");
  EXPECT_DOUBLE_EQ(r.concrete.rho, 1600.0);
  EXPECT_STREQ(r.bending_steel.name, "BSt 500 (A)") << "naming kind 1";
}

// Each block departs from a readable one, codes 8, 3 and 3, in a single place, so the error can
// only come from that code.
TEST(RcGrade, SelectionReadRefusesCodesWithoutTheirValues) {
  // A user grade is stored as 999 with its record; its own code (20 or 5)
  // or an unknown one carries no values and is a read error.
  const struct {
    const char* block;
    const char* what;
  } cases[] = {
      {" 1.0  20  0  2200.0  0.0\n 3  0.0\n 3  0.0\n", "concrete code 20"},
      {" 1.0  21  0  2200.0  0.0\n 3  0.0\n 3  0.0\n", "concrete code 21"},
      {" 1.0  -1  0  2200.0  0.0\n 3  0.0\n 3  0.0\n", "concrete code -1"},
      {" 1.0  8  0  2200.0  0.0\n 5  0.0\n 3  0.0\n", "steel code 5"},
      {" 1.0  8  0  2200.0  0.0\n 3  0.0\n 6  0.0\n", "steel code 6"},
  };
  for (const auto& c : cases) {
    Stream in(std::string(" 1.000000  # Datenversionsnummer\n") + c.block);
    ASSERT_EQ(Begin_Read_Data(in.f, 1.0), 0);
    Grade_Selection s;
    Grade_Selection_Init(&s, 1);
    EXPECT_EQ(Grade_Selection_Read(&s, 1), 1) << c.what;
  }
  // The codes at the ends of the table still read.
  Stream in(" 1.000000  # Datenversionsnummer\n 1.0  19  0  2200.0  0.0\n 0  0.0\n 4  0.0\n");
  ASSERT_EQ(Begin_Read_Data(in.f, 1.0), 0);
  Grade_Selection s;
  ASSERT_EQ(Grade_Selection_Read(&s, 1), 0);
  EXPECT_STREQ(s.concrete.name, "C100/115");
}

TEST(RcGrade, SelectionReadOfOldGradesOnly) {
  // Codes only, as kind 0 writes them; newer codes are limited silently.
  Stream in(" 1.000000  # Datenversionsnummer\n 1.000000e+000  9\n 4\n 1\n");
  ASSERT_EQ(Begin_Read_Data(in.f, 1.0), 0);
  Grade_Selection s;
  const size_t boxes = Shown_Message_Boxes().size();
  ASSERT_EQ(Grade_Selection_Read(&s, 0), 0);
  // Limiting is not conversion: code 9 is capped at 4, B55, whereas Concrete_Grade_To_Old would
  // give 2, B35. Steel 4 is capped at 2 and steel 1 passes unchanged.
  EXPECT_EQ(s.concrete_code, 4);
  EXPECT_STREQ(s.old_concrete.name, "B55");
  EXPECT_STREQ(s.concrete.name, "B55 (nicht mehr genormt!)");
  EXPECT_EQ(s.bending_steel_code, 2);
  EXPECT_STREQ(s.bending_steel.name, "BSt 500 S (nicht mehr genormt!)");
  EXPECT_EQ(s.shear_steel_code, 1);
  EXPECT_STREQ(s.old_shear_steel.name, "BSt 420 S");
  EXPECT_EQ(Shown_Message_Boxes().size(), boxes);

  Stream cut(" 1.000000  # Datenversionsnummer\n 1.000000e+000  9\n");
  ASSERT_EQ(Begin_Read_Data(cut.f, 1.0), 0);
  EXPECT_EQ(Grade_Selection_Read(&s, 0), 1) << "a missing steel code is a read error";
}

TEST(RcGrade, SelectionTables) {
  Grade_Selection s;
  Grade_Selection_Init(&s, 2);  // C25/30, B500A for both
  // Code 8 lies above the old range of 0 to 4, so with detailed 0 the table caps it and prints
  // B55.
  s.concrete_code = 8;
  struct Case {
    const char* name;
    int detailed;
    // The bending steel stays at code 3. A shear code of 4 gives two steel lines even where both
    // print as BSt 500 S, so the codes decide and not the printed names.
    int shear_code;
    const char* expected;
  } cases[] = {
      {"old names, one steel", 0, 3,
       "#SHOWTABLE\n0 2 0\n Betonfestigkeitsklasse ╬bB55╬r\n Betonstahlsorte ╬bBSt 500 S\n"
       "0 0 -1 -1\n#END_OF_TEXT\n"},
      {"old names, two steels", 0, 4,
       "#SHOWTABLE\n0 3 0\n Betonfestigkeitsklasse ╬bB55╬r\n"
       " Betonstahlsorte (Biegebewehrung) ╬bBSt 500 S\n"
       " Betonstahlsorte (Schubbewehrung) ╬bBSt 500 S\n0 0 -1 -1\n#END_OF_TEXT\n"},
      {"names, one steel", 1, 3,
       "#SHOWTABLE\n0 2 0\n Betonfestigkeitsklasse ╬bC25/30╬r\n Betonstahlsorte ╬bB500A\n"
       "0 0 -1 -1\n#END_OF_TEXT\n"},
      {"names, two steels", 1, 4,
       "#SHOWTABLE\n0 3 0\n Betonfestigkeitsklasse ╬bC25/30╬r\n"
       " Betonstahlsorte (Biegebewehrung) ╬bB500A\n"
       " Betonstahlsorte (Schubbewehrung) ╬bB500B\n0 0 -1 -1\n#END_OF_TEXT\n"},
  };
  for (const Case& c : cases) {
    s.shear_steel_code = c.shear_code;
    Steel_Grade_Init_B500(&s.shear_steel, c.shear_code - 3);
    EXPECT_EQ(Written([&](FILE* f) { Grade_Selection_Table(f, s, c.detailed, ""); }), c.expected)
        << c.name;
  }
  // A user-defined steel prints the full tables, the title first.
  s.shear_steel_code = kSteelCodeFree;
  const std::string full = Written([&](FILE* f) { Grade_Selection_Table(f, s, 1, "Material"); });
  // A search from the back limited to position 0 finds the text only at the very start, so this
  // means that the output begins with the title block.
  EXPECT_EQ(full.rfind("#SHOWTABLE\n0 1 0\n ╬_Material:\n0 0 -1 -1\n#END_OF_TEXT\n#SETYPOS\n", 0),
            0u)
      << full;
  EXPECT_NE(full.find("#SHOWTABLE\n0 1 7\n"), std::string::npos) << full;
  EXPECT_NE(full.find(" Betonstahlsorte (Biegebewehrung) ╬bB500A"), std::string::npos) << full;
  EXPECT_NE(full.find(" Betonstahlsorte (Schubbewehrung) ╬b"), std::string::npos) << full;
}

}  // namespace
