/*
 * Checks number words, enumeration texts, version comparison, colour lightness and run-time
 * measurement against expected results held mostly in tables, whose row name is printed when a
 * check fails. The word and list functions return static buffers, so a result is copied into a
 * std::string before the next call can overwrite it. The enumeration text and the timing and
 * console switches outlive a single call, so tests clear or set them where they depend on them.
 * The timing tests capture standard output and compare it as a whole.
 */
#include "itools/numwords.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "platform/canvas.h"
#include "platform/vukstate.h"

namespace numwords_test {

struct WordRow {
  const char* name;
  unsigned n;
  const char* words;  // code page 850
};

// Expected words written from German, not from the program's output.
TEST(NumberInWords, GermanWordsForTheWholeRange) {
  // 101001 needs both forms of 1: 101 thousand is joined as Einhunderteintausend, and the closing
  // 1 adds eins. The largest unsigned splits into 4 milliards, 294 millions, 967 thousands and
  // 295, so it passes through each level at once.
  const WordRow rows[] = {
      {"zero", 0, "Null"},
      {"one stands alone as eins", 1, "Eins"},
      {"seven", 7, "Sieben"},
      {"eleven", 11, "Elf"},
      {"twelve", 12, "Zwölf"},
      {"sixteen, the program's spelling", 16, "Sechszehn"},
      {"seventeen", 17, "Siebzehn"},
      {"twenty", 20, "Zwanzig"},
      {"ein before und", 21, "Einundzwanzig"},
      {"thirty without sharp s", 30, "Dreissig"},
      {"ninety-nine", 99, "Neunundneunzig"},
      {"hundred", 100, "Einhundert"},
      {"hundred and one ends in eins", 101, "Einhunderteins"},
      {"hundred eleven", 111, "Einhundertelf"},
      {"thousand", 1000, "Eintausend"},
      {"thousand and one", 1001, "Eintausendeins"},
      {"thousand one hundred", 1100, "Eintausendeinhundert"},
      {"1999", 1999, "Eintausendneunhundertneunundneunzig"},
      {"21 thousand", 21000, "Einundzwanzigtausend"},
      {"ein inside the thousands", 101001, "Einhunderteintausendeins"},
      {"one million is feminine", 1000000, "Einemillion"},
      {"million and one", 1000001, "Einemillioneins"},
      {"millions plural", 2500000, "Zweimillionenfünfhunderttausend"},
      {"one milliard", 1000000000, "Einemilliarde"},
      {"largest unsigned", 4294967295u,
       "Viermilliardenzweihundertvierundneunzigmillionenneunhundertsiebenundsechzigtausendzweihundertfünfundneunzig"},
  };
  for (const WordRow& r : rows) {
    std::string got = Number_In_Words(r.n);
    EXPECT_EQ(got, r.words) << r.name;
  }
}

// With flag a 1 ends the word (eins), without it another part follows (ein). The million part
// answers 0 with an empty text instead of -Fehler-, which lets a round 3000000 end after
// dreimillionen. 1100 is elfhundert here but Eintausendeinhundert as a full word, so full words
// must take off the thousands before asking for hundreds.
TEST(NumberInWords, PartsKeepTheirFlagAndRangeRules) {
  struct Row {
    const char* name;
    std::string got;
    const char* want;
  };
  // Each result is copied into its row at once: the buffers are reused, and
  // the rows are initialised in order.
  const Row rows[] = {
      {"below 20, 1 with flag", Number_Word_Below_20(1, 1), "eins"},
      {"below 20, 1 without flag", Number_Word_Below_20(1, 0), "ein"},
      {"below 20, 20", Number_Word_Below_20(20, 1), "-Fehler-"},
      {"below 20, 0", Number_Word_Below_20(0, 1), "-Fehler-"},
      {"tens of 47", Tens_Word(47), "vierzig"},
      {"tens of 19", Tens_Word(19), "-Fehler-"},
      {"tens of 100", Tens_Word(100), "-Fehler-"},
      {"below 100, 0", Number_Word_Below_100(0, 1), "-Fehler-"},
      {"below 100, 60", Number_Word_Below_100(60, 1), "sechzig"},
      {"below 100, 71", Number_Word_Below_100(71, 1), "einundsiebzig"},
      {"below 2000, 101 with flag", Number_Word_Below_2000(101, 1), "einhunderteins"},
      {"below 2000, 101 without flag", Number_Word_Below_2000(101, 0), "einhundertein"},
      {"below 2000, 1100 as hundreds", Number_Word_Below_2000(1100, 1), "elfhundert"},
      {"below 2000, 1901", Number_Word_Below_2000(1901, 1), "neunzehnhunderteins"},
      {"below 2000, 2000", Number_Word_Below_2000(2000, 1), "-Fehler-"},
      {"below million, 0", Number_Word_Below_Million(0), ""},
      {"below million, 2001", Number_Word_Below_Million(2001), "zweitausendeins"},
      {"below milliard, 3000000", Number_Word_Below_Milliard(3000000), "dreimillionen"},
      {"full, 2000000001", Number_Word_Full(2000000001u), "zweimilliardeneins"},
  };
  for (const Row& r : rows) EXPECT_EQ(r.got, r.want) << r.name;
}

TEST(NumberToWord, CountWordsThenDigits) {
  const struct {
    const char* name;
    int n;
    const char* want;
  } rows[] = {
      {"none", 0, "keiner"}, {"one", 1, "einer"}, {"five", 5, "fünf"}, {"nine", 9, "neun"},
      {"ten as digits", 10, "10"}, {"negative as digits", -3, "-3"},
  };
  for (const auto& r : rows) {
    std::string got = Number_To_Word(r.n);
    EXPECT_EQ(got, r.want) << r.name;
  }
}

TEST(ListText, JoinsTheLastEntryWithUnd) {
  const struct {
    const char* name;
    std::initializer_list<int> values;
    const char* want;
  } rows[] = {
      {"three", {1, 2, 3}, "1, 2 und 3"},
      {"two", {10, -4}, "10 und -4"},
      {"one stands alone", {7}, "7"},
      {"none", {}, ""},
  };
  for (const auto& r : rows) {
    // For the empty list the pointer leads to no element, so the count of 0 has to keep the
    // function from reading through it.
    std::string got = Number_List_Text(static_cast<int>(r.values.size()), std::data(r.values));
    EXPECT_EQ(got, r.want) << r.name;
    EXPECT_EQ(std::string(List_Text()), r.want) << r.name;
  }

  List_Text_Clear();
  List_Text_Add("Pfahl");
  List_Text_Add("Kopf");
  List_Text_Add_Last("Fuß");
  std::string want = "Pfahl, Kopf und Fuß";
  EXPECT_EQ(std::string(List_Text()), want);
}

TEST(ListText, StaysWithinItsLimitAndNeverOverruns) {
  // 60 entries of ten characters need about 720 characters unbounded.
  std::string unbounded;
  List_Text_Clear();
  for (int i = 0; i < 60; ++i) {
    List_Text_Add("abcdefghij");
    unbounded += "abcdefghij, ";
  }
  std::string got = List_Text();
  // The cut falls inside an entry: 24 entries of 12 characters make 288, and the remaining 11 take
  // "abcdefghij," so the text ends in a comma without its blank.
  EXPECT_EQ(got.size(), static_cast<size_t>(kListTextMax));
  EXPECT_EQ(got, unbounded.substr(0, kListTextMax));

  // No complete ", " stands at the end for " und " to replace, and the text is already full. The
  // check after these two calls therefore covers the length alone, not the wording.
  List_Text_Add_Last("Ende");
  List_Text_Add_Last_Number(123456);
  EXPECT_LE(std::strlen(List_Text()), static_cast<size_t>(kListTextMax));

  // One caller text longer than the whole limit.
  std::string huge(1000, 'x');
  List_Text_Clear();
  List_Text_Add_Last(huge.c_str());
  EXPECT_EQ(std::string(List_Text()), huge.substr(0, kListTextMax));
}

// "V 7" has exactly three characters, the shortest text that is still parsed. In "V 4.5.ab " the
// blank at the very end has to be passed over, or nothing would be left to read behind it.
// 99999999999 exceeds the int range and must come back as INT_MAX, not wrapped.
TEST(VersionDate, ReadsTheFieldsBehindTheLastBlank) {
  const struct {
    const char* name;
    const char* text;
    int first;
    int second;
    const char* short_text;
  } rows[] = {
      {"full date", "mora Version 12.3.2019", 12, 3, "2019"},
      {"no short text", "V 1.2", 1, 2, "???"},
      {"only one number", "V 7", 7, 0, "???"},
      {"too short", "ab", 0, 0, "???"},
      {"null text", nullptr, 0, 0, "???"},
      {"no blank reads from the start", "5.6.7", 5, 6, "7"},
      {"trailing blank is not the separator", "V 4.5.ab ", 4, 5, "ab"},
      {"short text cut at four", "x 1.2.abcdefgh", 1, 2, "abcd"},
      {"number out of range clamps", "x 99999999999.1.z", INT_MAX, 1, "z"},
  };
  for (const auto& r : rows) {
    // Starting at -1 makes an output that was never written differ from the 0 expected for a
    // missing number.
    int first = -1;
    int second = -1;
    char short_text[kVersionTextSize + 3];
    // The three bytes beyond kVersionTextSize act as a guard: "abcd" and its terminator fill
    // indices 0 to 4, and 5 to 7 must still hold '#' afterwards.
    std::memset(short_text, '#', sizeof short_text);
    Parse_Version_Date(r.text, &first, &second, short_text);
    EXPECT_EQ(first, r.first) << r.name;
    EXPECT_EQ(second, r.second) << r.name;
    EXPECT_STREQ(short_text, r.short_text) << r.name;
    for (size_t i = kVersionTextSize; i < sizeof short_text; ++i) EXPECT_EQ(short_text[i], '#') << r.name;
  }
  Parse_Version_Date("x 1.2.3", nullptr, nullptr, nullptr);  // every output may be NULL
}

TEST(VersionDate, ComparesSecondThenFirstThenShortText) {
  // Lower-ranking fields pull the other way: in the first row 5 beats 4 although 1 is less than 30
  // and "2019" sorts before "2020", so a wrong order of comparison changes the sign.
  const struct {
    const char* name;
    const char* a;
    const char* b;
    int sign;
  } rows[] = {
      {"second number decides", "a 1.5.2019", "b 30.4.2020", 1},
      {"then the first", "a 3.4.2019", "b 2.4.2020", 1},
      {"first smaller", "a 1.4.2019", "b 2.4.2019", -1},
      {"then the short text", "a 1.4.2019", "b 1.4.2020", -1},
      {"all equal", "a 1.4.2019", "b 1.4.2019", 0},
  };
  for (const auto& r : rows) {
    int c = Compare_Version_Dates(r.a, r.b);
    // Reduced to -1, 0 or 1, because strcmp promises just the sign of its result, not its size.
    EXPECT_EQ((c > 0) - (c < 0), r.sign) << r.name;
  }
}

TEST(RgbLightness, ChangesLightnessInHls) {
  // Hand calculation for (0, 88, 176): max 176/255, min 0, L = 88/255,
  // S = 1, hue 3.5 sextants. +50 %: L' = 132/255 > 0.5, v = L'+S-L'S = 1,
  // m = 2L'-v = 9/255, f = 0.5, down = (v+m)/2 = 132/255 -> (9, 132, 255).
  // -50 %: L' = 44/255, v = 2L' = 88/255, m = 0 -> (0, 44, 88).
  // Pure colours: L = 0.5, S = 1; +20 % gives v = 1, m = 0.2 (51).
  // Grey has S = 0, so every channel becomes L' (white +50 %: 382.5 -> 383).
  const struct {
    const char* name;
    int in[3];
    double percent;
    int out[3];
  } rows[] = {
      {"unchanged at 0 %", {0, 88, 176}, 0, {0, 88, 176}},
      {"lighter by half", {0, 88, 176}, 50, {9, 132, 255}},
      {"darker by half", {0, 88, 176}, -50, {0, 44, 88}},
      {"pure red, hue of a full turn", {255, 0, 0}, 20, {255, 51, 51}},
      {"pure green", {0, 255, 0}, 20, {51, 255, 51}},
      {"pure blue", {0, 0, 255}, 20, {51, 51, 255}},
      {"grey", {100, 100, 100}, 10, {110, 110, 110}},
      {"white beyond 255", {255, 255, 255}, 50, {383, 383, 383}},
      {"black stays black", {0, 0, 0}, 70, {0, 0, 0}},
      {"fully darkened", {200, 30, 90}, -100, {0, 0, 0}},
  };
  // Black and white are the edge cases of the saturation: its divisor is max + min at low
  // lightness and 2 - max - min at high lightness, which is 0 for each of them, so they must take
  // the grey path.
  for (const auto& r : rows) {
    int c[3] = {r.in[0], r.in[1], r.in[2]};
    Change_RGB_Lightness(&c[0], &c[1], &c[2], r.percent);
    EXPECT_EQ(c[0], r.out[0]) << r.name;
    EXPECT_EQ(c[1], r.out[1]) << r.name;
    EXPECT_EQ(c[2], r.out[2]) << r.name;
  }
}

TEST(RgbLightness, PaletteColourGivesTheNearestOfTheChangedRgb) {
  // (0, 88, 176) +50 % is (9, 132, 255) by the hand calculation above.
  pxSCR(3, 0, 88, 176);
  int r = 0, g = 0, b = 0;
  pxQCR(Change_Colour_Lightness(3, 50), &r, &g, &b);
  EXPECT_EQ(r, 9);
  EXPECT_EQ(g, 132);
  EXPECT_EQ(b, 255);
}

TEST(RgbLightness, ZeroPercentIsTheIdentityInEverySextant) {
  // (255, 255, 0), (255, 0, 255) and (0, 255, 255) have two equal maxima, which puts the hue on a
  // border between sextants. (1, 2, 3) and (254, 253, 252) lie near black and white, where a
  // spread of 2 over a divisor of 4 still gives a saturation of 0.5 and small rounding errors
  // weigh most.
  const int colours[][3] = {{200, 30, 90},  {12, 240, 128}, {255, 255, 0}, {255, 0, 255}, {0, 255, 255},
                            {250, 120, 10}, {90, 200, 30},  {30, 60, 220}, {1, 2, 3},     {254, 253, 252}};
  for (const auto& in : colours) {
    int c[3] = {in[0], in[1], in[2]};
    Change_RGB_Lightness(&c[0], &c[1], &c[2], 0);
    EXPECT_EQ(c[0], in[0]) << in[0] << "," << in[1] << "," << in[2];
    EXPECT_EQ(c[1], in[1]) << in[0] << "," << in[1] << "," << in[2];
    EXPECT_EQ(c[2], in[2]) << in[0] << "," << in[1] << "," << in[2];
  }
}

// Capture starts before the test body, and Output() ends it while fetching the text. Each test
// therefore calls Output() once, after its last write; a capture left open would make the next
// CaptureStdout fail.
class TimingTest : public testing::Test {
 protected:
  void SetUp() override { testing::internal::CaptureStdout(); }
  std::string Output() { return testing::internal::GetCapturedStdout(); }
};

TEST_F(TimingTest, WritesTheSecondsBetweenStartAndStop) {
  Set_Timing(1);
  Timing_Start(3);
  Timing_Start(7);
  // Both clocks run through this sleep, but only clock 7 runs through the next one: 1500 ms gives
  // 1.50 and 1500 + 250 ms gives 1.75, so stopping clock 3 must not disturb clock 7.
  VUKSleep(1500);
  Timing_Stop(3, "Lastfall");
  VUKSleep(250);
  Timing_Stop(7, nullptr);
  Set_Timing(0);
  EXPECT_EQ(Output(),
            "\n>> Rechenzeitmessung aktiviert\n"
            ">> Rechenzeit  3:       1.50 sec (Lastfall)\n"
            ">> Rechenzeit  7:       1.75 sec\n"
            "\n>> Rechenzeitmessung deaktiviert\n");
}

TEST_F(TimingTest, SilentWhileOffOrOutOfRange) {
  // Relies on the measurement being off on entry; otherwise the stop below and the switching off
  // would each write a line.
  Timing_Start(1);
  Timing_Stop(1, "aus");
  Set_Timing(0);  // was off: no note
  Set_Timing(1);
  Timing_Start(100);
  Timing_Stop(100, "zu gross");
  Timing_Stop(-1, nullptr);
  EXPECT_EQ(Output(), "\n>> Rechenzeitmessung aktiviert\n");
}

TEST_F(TimingTest, ConsoleSwitchSilencesOutput) {
  int switch_on = 1;
  Set_Console_Output(nullptr);
  EXPECT_EQ(Print_To_Console("%d", 42), 0);
  // Switches the measurement on while the console is silent. Its note is dropped, not held back,
  // so the captured text holds just the line printed after the console is set again.
  Set_Timing(1);
  Set_Console_Output(&switch_on);
  EXPECT_EQ(Print_To_Console("%s=%d\n", "n", 42), 5);
  EXPECT_EQ(Output(), "n=42\n");
}

}  // namespace
