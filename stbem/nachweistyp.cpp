/*
 * Splits a verification type code into a kind and a family by plain decimal ranges, and from these
 * derives the norm index, the grade-list kind, the default option words and the edition switch.
 * Nachweistyp_Art and Get_Nachweistyp_Norm both go through Decode_Nachweistyp, so a change of its
 * ranges reaches both. The default options do not: they compare the undecoded code with a table of
 * their own. Apart from the constant tables nothing is kept between calls; results go to the
 * caller's memory or the return value.
 */
#include "stbem/nachweistyp.h"

#include <algorithm>

namespace {

constexpr int32_t kZweiteOrdnung = 0x10000007;

// Codes of a family whose unit digit is 1-5 or 7-9 (1-4, 7-9 for the
// families 60 and 90, where 5 is not accepted).
bool Family_Code(int code, int base, bool with5) {
  // The difference is not reduced modulo ten, so a code of another family falls out of range: 41
  // against base 30 gives 11, and -31 against 0 stays negative.
  const int unit = code - base;
  return unit >= 1 && unit <= 9 && unit != 6 && (with5 || unit != 5);
}

}  // namespace

// Row i of both tables is the same check in the two norms (41 and 31, 47 and 37, 82 and 72), and
// the last two rows are identical. The extern declaration in the header gives these const arrays
// external linkage.
const Nachweistyp_Zeile Nachweistyp_Tabelle_EC2[kNachweistypZeilen] = {
    {7, 41, "EC 2 Bemessung", 1, 2, 0, 3},
    {7, 42, "EC 2 Rissnachweis", 2, 2, 4, 1},
    {7, 43, "EC 2 Ermüdungsnachweis", 1, 2, 0, 1},
    {7, 44, "EC 2 Spannungsnachweis", 2, 2, 1, 1},
    {kZweiteOrdnung, 47, "EC 2 Knicksicherheit Z2", 1, 2, 0, 3},
    {kZweiteOrdnung, 48, "EC 2 Durchbiegung Z2", 2, 2, 4, 1},
    {7, 81, "EC 2 Brandschutz-Bemessung", 1, 2, 0, 3},
    {kZweiteOrdnung, 82, "EC 2 Brandschutz-Knicksicherheit Z2", 1, 2, 0, 3},
    {7, 999, "Schnittgrößenermittlung (Th.I.Ord.)", 2, 8, 1, 1},
    {kZweiteOrdnung, 998, "Schnittgrößenermittlung (Th.II.Ord.)", 2, 8, 1, 1},
};

const Nachweistyp_Zeile Nachweistyp_Tabelle_DIN1045_1[kNachweistypZeilen] = {
    {7, 31, "DIN 1045-1 Bemessung", 1, 1, 1, 3},
    {7, 32, "DIN 1045-1 Rissnachweis", 2, 1, 4, 1},
    {7, 33, "DIN 1045-1 Ermüdungsnachweis", 1, 1, 0, 1},
    {7, 34, "DIN 1045-1 Spannungsnachweis", 2, 1, 1, 1},
    {kZweiteOrdnung, 37, "DIN 1045-1 Knicksicherheit Z2", 1, 1, 1, 3},
    {kZweiteOrdnung, 38, "DIN 1045-1 Durchbiegung Z2", 2, 1, 4, 1},
    {7, 71, "Brandschutz-Bemessung", 1, 1, 1, 3},
    {kZweiteOrdnung, 72, "Brandschutz-Knicksicherheit Z2", 1, 1, 1, 3},
    {7, 999, "Schnittgrößenermittlung (Th.I.Ord.)", 2, 8, 1, 1},
    {kZweiteOrdnung, 998, "Schnittgrößenermittlung (Th.II.Ord.)", 2, 8, 1, 1},
};

int Decode_Nachweistyp(int* code, int* family60, int* ec2, int* spare, int* family90) {
  // The flags are cleared before the code pointer is tested, so they are defined on every return.
  for (int* flag : {family60, ec2, spare, family90})
    if (flag) *flag = 0;
  if (!code) return 0;
  const int c = *code;
  auto set = [](int* flag) {
    if (flag) *flag = 1;
  };
  // Code 4 passes Family_Code and has to be excluded here; it then matches no later family and
  // ends as kind 0. The accepted codes stay unchanged in *code.
  if (Family_Code(c, 0, false) && c != 4 && c != 5) {  // DIN 1045: 1-3, 7-9
    return 0;
  }
  if (Family_Code(c, 30, true)) {
    *code = c - 30;
    return 1;
  }
  if (Family_Code(c, 40, true)) {
    *code = c - 40;
    set(ec2);
    return 1;
  }
  if (Family_Code(c, 60, false)) {
    *code = c - 60;
    set(family60);
    return 1;
  }
  if (Family_Code(c, 90, false)) {
    *code = c - 90;
    set(family90);
    return 1;
  }
  // The fire kinds are moved to 11 and 17, clear of the unit digits: 71 gives 11 without a flag,
  // 82 gives 17 with ec2 set.
  if (c == 71 || c == 72 || c == 81 || c == 82) {
    *code = c % 10 == 1 ? 11 : 17;
    if (c > 80) set(ec2);
    return 1;
  }
  *code = 0;
  return 0;
}

int Nachweistyp_Art(int code) {
  Decode_Nachweistyp(&code, nullptr, nullptr, nullptr, nullptr);
  return code;
}

int Get_Nachweistyp_Norm(int code, int* grade_kind) {
  int family60 = 0, ec2 = 0, spare = 0, family90 = 0;
  int norm = 0, kind = 0;
  // A result of 0 covers both DIN 1045 and unlisted codes, so the two cannot be told apart here: 1
  // and 999 both give norm 0 and kind 0. A new code without a flag, such as 35 or 71, takes the
  // last branch.
  if (Decode_Nachweistyp(&code, &family60, &ec2, &spare, &family90)) {
    if (family60)
      norm = 2, kind = 4;
    else if (ec2)
      norm = 4, kind = 1;
    else if (family90)
      norm = 21, kind = 4;
    else
      norm = 1, kind = 1;
  }
  if (grade_kind) *grade_kind = kind;
  return norm;
}

namespace {

int Standardoptionen(int code, int* words, bool second) {
  if (!words) return 0;
  std::fill(words, words + kNachweisOptionWorte, 0);
  struct Vorgabe {
    int codes[2];
    int w[6];
  };
  // The two codes of a row share one set of defaults; code 1 has no partner and fills both places.
  static const Vorgabe kVorgaben[] = {
      {{1, 1}, {1, 0, 0, 0, 0, 0}},   {{31, 41}, {1, 1, 1, 0, 0, 2}}, {{32, 42}, {4, 0, 1, 1, 1, 2}},
      {{33, 43}, {0, 1, 1, 1, 0, 2}}, {{34, 44}, {1, 1, 0, 1, 0, 0}}, {{37, 47}, {0, 1, 0, 0, 0, 0}},
  };
  // A code without a row, such as 72, keeps the ten zeros and still returns 1.
  for (const Vorgabe& v : kVorgaben) {
    if (code != v.codes[0] && code != v.codes[1]) continue;
    std::copy(v.w, v.w + 6, words);
    // Only these two pairs differ in the second set: 31 changes from 1 1 1 0 0 2 to 1 1 1 0 2 0,
    // and 37 loses its single 1.
    if (second && (code == 31 || code == 41)) words[4] = 2, words[5] = 0;
    if (second && (code == 37 || code == 47)) std::fill(words, words + 6, 0);
  }
  return 1;
}

}  // namespace

int Set_Nachweis_Standardoptionen(int code, int* words) { return Standardoptionen(code, words, false); }
int Init_Nachweistyp_Optionen(int code, int* words) { return Set_Nachweis_Standardoptionen(code, words); }
int Set_Nachweis_Standardoptionen_2(int code, int* words) { return Standardoptionen(code, words, true); }

int Get_Ausgabe_Schalter(int option, int family60) {
  if (family60) return 0;
  // Options 0 and 1 and negative ones give 1, 2 gives 0, and 3 gives 3.
  return option == 2 ? 0 : option > 2 ? option : 1;
}
