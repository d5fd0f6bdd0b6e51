/*
 * Pins the message, explanation, variant and equation texts to literal strings, byte for byte. The
 * code mode is shared state outside the functions: a null parameter set selects the DIN 1052
 * texts, and a set passed in through Ec5() selects the EC5 texts. A text query takes no mode
 * argument, so the mode has to be set before the call whose answer is compared. Table tests walk
 * through both modes row by row, and the last test sweeps the code range to count the catalogue.
 */
#include "Wendrat/vmtexte.h"

#include <gtest/gtest.h>

#include <string>

#include "Wendrat/holzmodus.h"
#include "nad/nadec5.h"

namespace vmtexte_test {

// The parameter set is registered by address, so it is a member of the fixture and not a local of
// Ec5(): it has to outlive that call while the test body queries texts.
class VmTexte : public ::testing::Test {
 protected:
  // Variant 1 brings the texts of the German rules, while variant 0 leaves the notes 1000 and 1001
  // blank.
  void Ec5(int variant = 1) {
    nad_.variant = variant;
    Set_Aktiver_EC5_Parametersatz(&nad_);
  }
  EC5_Params nad_;
};

TEST_F(VmTexte, ShortMessagesByCodeMode) {
  // The rows cover the distinct cases: 14 differs between the modes, 1 and 128 are the same in
  // both, 24 has a text only in DIN 1052 mode, and 13, 60 and 1019 only in EC5 mode.
  struct Fall {
    int code;
    const char* din;
    const char* ec5;
  } faelle[] = {
      {14, "Seitenholz zu dünn, Spaltgefahr gem. Gl. (218)",
       "Seitenholz zu dünn, Spaltgefahr gem. Gl. (8.19)"},
      {1, "Klammerdurchmesser muss >= 1,5 und <= 2 mm sein",
       "Klammerdurchmesser muss >= 1,5 und <= 2 mm sein"},
      {13, "Meldung 13", "Holz zu dünn, Spaltgefahr gem. Gl. (8.18)"},
      {24, "Mindestholzdicke (24mm) des Mittenholz unterschritten, gem. DIN 1052, 7.2.3(1)",
       "Meldung 24"},
      {60, "Meldung 60",
       "Schrauben mit d¾4 dürfen nur in NKL 1 verwendet werden (ETA-11/0190, 1.2)"},
      {128, "Der charaktistische Wert des Ausziehparameters fax,k muss >= 50E-6 ╦╦ sein ",
       "Der charaktistische Wert des Ausziehparameters fax,k muss >= 50E-6 ╦╦ sein "},
      {1019, "Meldung 1019", "Minimaler Abstand a1 unterschritten "},
  };
  for (const Fall& f : faelle) {
    Set_Aktiver_EC5_Parametersatz(nullptr);
    EXPECT_STREQ(Get_Verbindung_Meldung(f.code), f.din) << f.code;
    Ec5();
    EXPECT_STREQ(Get_Verbindung_Meldung(f.code), f.ec5) << f.code;
  }
}

// The texts are code page 850: ü is 0x81, ¾ 0xF3, ╦ 0xCB.
TEST_F(VmTexte, TextsAreCodePage850) {
  const std::string t14 = Get_Verbindung_Meldung(14);
  // "Seitenholz zu " takes 14 bytes, so the word starts at offset 14. It is four bytes long only
  // because ü is a single byte; in UTF-8 it would need five.
  EXPECT_EQ(t14.substr(14, 4), std::string("d\x81nn"));
  Ec5();
  const std::string t60 = Get_Verbindung_Meldung(60);
  // The literal is split because a hex escape takes in every hex digit that follows: "\xF34" would
  // be read as one escape.
  EXPECT_NE(t60.find("d\xF3"
                     "4"),
            std::string::npos);
}

// Formatted texts: "%%" becomes one percent sign, "%s" the bytes 0x8C and
// 0xF2 (codes 57, 58, 1006, 1020) or 0xA3 (codes 1000 to 1003).
TEST_F(VmTexte, FormattedTextsTakeTheirSymbolBytes) {
  EXPECT_STREQ(Get_Verbindung_Meldung(57),
               "gemäß Z-9.1-614, 1.2 dürfen Schrauben \x8C \xF2 8 mm ohne Vorbohren nur in die "
               "Holzarten Fichte, Tanne oder Kiefer eingeschraubt werden");
  EXPECT_STREQ(Get_Verbindung_Erlaeuterung(1010),
               "Abminderung von Rax auf 70% gemäß DIN 1052, 12.8.3(3) ");
  const std::string t1002 = Get_Verbindung_Erlaeuterung(1002);
  EXPECT_NE(t1002.find("um einen Anteil \xA3Rk erh"), std::string::npos) << t1002;
  Ec5();
  EXPECT_STREQ(Get_Verbindung_Meldung(1010), "Abminderung von Rax auf 70% gemäß 8.4.5(5) ");
  const std::string t1020 = Get_Verbindung_Erlaeuterung(1020);
  EXPECT_NE(t1020.find("Schrauben mit \x8C \xF2 8 mm"), std::string::npos) << t1020;
}

TEST_F(VmTexte, CodeZeroHasNoText) {
  EXPECT_EQ(Get_Verbindung_Meldung(0), nullptr);
  EXPECT_EQ(Get_Verbindung_Erlaeuterung(0), nullptr);
  Ec5();
  EXPECT_EQ(Get_Verbindung_Meldung(0), nullptr);
}

// Callers print a text for every code but 0.
TEST_F(VmTexte, CodesWithoutTextAnswerTheirNumber) {
  for (int code : {5, 84, 85, 86, 87, 88, 133, 154, 155, -3, 2000}) {
    // The std::string on the right makes this a comparison of contents; two char pointers would be
    // compared by address.
    EXPECT_EQ(Get_Verbindung_Meldung(code), "Meldung " + std::to_string(code));
    EXPECT_EQ(Get_Verbindung_Erlaeuterung(code), "Meldung " + std::to_string(code));
  }
  EXPECT_STREQ(Get_Verbindung_Meldung(1008), "Meldung 1008") << "EC5 mode only";
  Ec5();
  EXPECT_STREQ(Get_Verbindung_Meldung(5), "Meldung 5");
  EXPECT_STREQ(Get_Verbindung_Erlaeuterung(1018), "Meldung 1018") << "DIN 1052 mode only";
  EXPECT_STREQ(Get_Verbindung_Meldung(1008),
               "gemäß DIN 1052, 12.3(4) wurde zur Ermittlung von fhak, k90=1 gesetzt ");
}

TEST_F(VmTexte, AnnexNotesStayBlankWithoutTheGermanRules) {
  Ec5(0);
  // A blank is a text of its own here, distinct from the "Meldung 1000" that DIN 1052 mode
  // answers.
  for (int code : {1000, 1001}) {
    EXPECT_STREQ(Get_Verbindung_Meldung(code), " ") << code;
    EXPECT_STREQ(Get_Verbindung_Erlaeuterung(code), " ") << code;
  }
  EXPECT_STRNE(Get_Verbindung_Meldung(1002), " ");
  Ec5(1);
  const std::string t1000 = Get_Verbindung_Meldung(1000);
  // rfind with start position 0 can match only at the beginning, so this tests the prefix.
  EXPECT_EQ(t1000.rfind("gemäß Zulassung ETA-03/0050", 0), 0u) << t1000;
  Set_Aktiver_EC5_Parametersatz(nullptr);
  EXPECT_STREQ(Get_Verbindung_Meldung(1000), "Meldung 1000");
}

TEST_F(VmTexte, ExplanationsByCodeMode) {
  EXPECT_STREQ(Get_Verbindung_Erlaeuterung(105), "Nägel zu kurz oder Seitenholz ist zu dick");
  EXPECT_STREQ(Get_Verbindung_Erlaeuterung(119),
               "Bitte mindestens eine  gültige Schnittgrößenkombination eingeben");
  Ec5();
  EXPECT_STREQ(Get_Verbindung_Erlaeuterung(105),
               "NägelVerbindungsmittel ist zu kurz oder Seitenholz zu dick");
}

// The reference flag lengthens the names of variants 0 and 1 only; variant 2 and the unknown
// variants ignore it.
TEST_F(VmTexte, CheckVariantNames) {
  struct Fall {
    int variante, verweis;
    const char* text;
  } faelle[] = {{0, 0, "Vereinfachter Nachweis"},
                {0, 1, "Vereinfachter Nachweis nach NAD 8.2.1"},
                {1, 0, "Genauer Nachweis"},
                {1, 1, "Genauer Nachweis nach DIN EN 1995, 8.2.2"},
                {2, 1, "Bemessungswerte-Verfahren"},
                {3, 0, ""},
                {3, 1, ""},
                {-1, 0, ""}};
  for (const Fall& f : faelle)
    EXPECT_STREQ(Get_Nachweisvariante_Text(f.variante, f.verweis), f.text) << f.variante;
}

TEST_F(VmTexte, EquationLabels) {
  // In EC5 mode 8 gives 'h' and 9 skips to 'j', while 11 + 0x57 = 0x62 gives 'b' again.
  struct Fall {
    int modus;
    const char* din;
    const char* ec5;
  } faelle[] = {{1, "Gl.(1)", "Gl.(a)"},
                {8, "Gl.(8)", "Gl.(h)"},
                {9, "Gl.(9)", "Gl.(j)"},
                {10, "Gl.(10)", "Gl.(k)"},
                {11, "Gl.(11)", "Gl.(b)"},
                {12, "Gl.(12)", "Gl.(c)"},
                {30, "Alu-Lochleibungsspannung", "Alu-Lochleibungsspannung"}};
  for (const Fall& f : faelle) {
    Set_Aktiver_EC5_Parametersatz(nullptr);
    EXPECT_STREQ(Get_Gleichung_Label(f.modus), f.din) << f.modus;
    Ec5();
    EXPECT_STREQ(Get_Gleichung_Label(f.modus), f.ec5) << f.modus;
  }
}

// The catalogue holds 168 short messages and 81 explanations over both
// modes; a code has a text when some mode answers other than by number.
TEST_F(VmTexte, EveryCodeOfTheCatalogueHasItsText) {
  // The null test must come first, since a std::string cannot be built from a null pointer. A
  // blank text counts as a text.
  auto hat_text = [](const char* (*text)(int), int code) {
    return text(code) && std::string(text(code)) != "Meldung " + std::to_string(code);
  };
  int meldungen = 0, erlaeuterungen = 0;
  for (int code = 1; code <= 1100; ++code) {
    // Collected over both modes before counting, so a code with a text in each mode adds one, not
    // two.
    bool m = false, e = false;
    for (bool ec5 : {false, true}) {
      Set_Aktiver_EC5_Parametersatz(ec5 ? &nad_ : nullptr);
      m = m || hat_text(Get_Verbindung_Meldung, code);
      e = e || hat_text(Get_Verbindung_Erlaeuterung, code);
    }
    meldungen += m;
    erlaeuterungen += e;
  }
  EXPECT_EQ(meldungen, 168);
  EXPECT_EQ(erlaeuterungen, 81);
}

}  // namespace
