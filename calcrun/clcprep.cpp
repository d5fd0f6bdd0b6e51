/*
 * Holds the eight material partial factors of a run and answers, by verification kind, which
 * factors, checks, result-node number and pass apply. Read_Bop_Faktoren changes the held factors
 * from the component's file, and Get_Nachweis_Material_Factors hands them out, so the reading must
 * come before the records are filled. The remaining functions are lookups over lists of kind
 * numbers; a new kind has to be entered in each list that concerns it, otherwise it falls into
 * that function's default.
 */
#include "calcrun/clcprep.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "calcrun/calcmsg.h"
#include "itools/compfile.h"
#include "nachweise/nwstate.h"
#include "nad/nadactive.h"
#include "nad/nadec2.h"
#include "nad/nadec3.h"
#include "platform/vukmsg.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/nchwdata.h"

namespace {

// The run's factors; never 0: before any file the built-in values.
struct PrepState {
  // In the order of the slots 2 to 9 of a factor record: entry 0 lands in factors[2], entry 7 in
  // factors[9].
  double bop[8] = {1.5, 1.15, 1.3, 1.0, 1.5, 1.15, 1.5, 1.15};
};
// Built on first use, so it is ready even when called during the start-up of other files.
PrepState& Clcprep_State() {
  static PrepState s;
  return s;
}
// Initialised for its side effect: it registers the reset at program start.
const int kClcprepReset = Register_State_Reset(&Reset_Calc_Prep);

bool In(int kind, std::initializer_list<int> kinds) {
  for (int k : kinds)
    if (k == kind) return true;
  return false;
}

// The next word of the file (at most 64 bytes kept); false at its end.
bool Next_Word(FILE* f, std::string* word) {
  word->clear();
  // An int, so that EOF stays distinct from a byte 0xFF and isspace gets a valid value.
  int c = std::getc(f);
  while (c != EOF && std::isspace(c)) c = std::getc(f);
  // Up to 65 bytes are stored: the 65th tells Whole_Number that the word was too long, where a cut
  // at 64 might pass as a number. The rest is still consumed, so the next call starts at the next
  // word.
  for (; c != EOF && !std::isspace(c); c = std::getc(f))
    if (word->size() <= 64) word->push_back(static_cast<char>(c));
  return !word->empty();
}

// The word read whole as a number.
bool Whole_Number(const std::string& word, double* value) {
  // strtod would stop at an embedded zero byte and take the part before it for the whole word.
  if (word.size() > 64 || word.find('\0') != std::string::npos) return false;
  char* end = nullptr;
  *value = std::strtod(word.c_str(), &end);
  // Something was read and nothing is left over: "1.1x5" stops at the x and fails. "nan" passes
  // here and is left to the caller's range check.
  return end != word.c_str() && *end == '\0';
}

}  // namespace

void Reset_Calc_Prep() { Clcprep_State() = PrepState{}; }

// Points into the live state: a later reading or reset changes the values seen through it.
const double* Bop_Faktoren() { return Clcprep_State().bop; }

void Read_Bop_Faktoren() {
  // A file that could not be written is gone: the run keeps the factors it
  // had, and says so.
  if (Write_Bop_Faktoren(Get_Component_Id()) == 0) {
    Init_Message();
    // The file name may be null, which must not reach %s; the bare ending then stands in.
    Fill_Message("Die Datei %s", Component_File_Name("_BOP.EIN") ? Component_File_Name("_BOP.EIN") : "_BOP.EIN");
    Fill_Message("konnte nicht geschrieben werden!");
    Draw_Message();
  }
  FILE* f = Open_Component_File("_BOP.EIN", "r");
  if (!f) return;
  // Ten characters and the closing zero, matching the %10s below.
  char word[11];
  if (std::fscanf(f, "%10s", word) == 1) {
    // Each factor is a whole word: "1.1x5" is a damaged value, not 1.1, and
    // a partial factor outside 1.0 to 3.0 would design unsafely. The first
    // such word stops the reading, with a warning; the rest keep theirs.
    std::string text;
    for (int i = 0; i < 8 && Next_Word(f, &text); ++i) {
      double v = 0.0;
      // Written as a negated range so that NaN, for which both comparisons are false, is refused
      // too.
      if (!Whole_Number(text, &v) || !(v >= 1.0 && v <= 3.0)) {
        // For "V2 1.40 0.50" the first factor is already 1.4; the message names factor 2 and the
        // 1.15 that stays in force.
        Add_Calc_Message(0, kCalcWarnung, "_BOP.EIN: Materialbeiwert %d ungültig, es gilt %.2f.", i + 1,
                         Clcprep_State().bop[i]);
        break;
      }
      Clcprep_State().bop[i] = v;
    }
  }
  std::fclose(f);
}

const EC2_Params* Get_Nachweis_Material_Factors(int kind, double factors[10]) {
  const EC2_Params* ec2 = Get_NAD_EC2();
  const double* bop = Clcprep_State().bop;
  if (In(kind, {1, 2, 3, 7, 8, 9, 32, 34, 38, 42, 44, 48, 62, 64, 68, 998, 999})) {
    for (int i = 0; i < 10; ++i) factors[i] = 1.0;
    return ec2;
  }
  if (In(kind, {31, 33, 37, 39, 61, 63, 67, 69, 71, 72})) {
    factors[0] = factors[1] = 1.0;
    for (int i = 0; i < 8; ++i) factors[2 + i] = bop[i];
    return ec2;
  }
  if (In(kind, {41, 43, 47, 49, 81, 82})) {
    factors[0] = factors[1] = 1.0;
    if (ec2) {
      // The annex entries 49, 53, 52, 56, 50, 54, 51, 55: γc and γs of the
      // situations 0, 3, 1, 2.
      const double annex[8] = {ec2->gamma_c[0], ec2->gamma_s[0], ec2->gamma_c[3], ec2->gamma_s[3],
                               ec2->gamma_c[1], ec2->gamma_s[1], ec2->gamma_c[2], ec2->gamma_s[2]};
      for (int i = 0; i < 8; ++i) factors[2 + i] = annex[i];
    } else {
      // Without an active annex kind 41 gets the same values as kind 31, yet the result is null:
      // null does not mean that the factors are zero.
      for (int i = 0; i < 8; ++i) factors[2 + i] = bop[i];
    }
    return ec2;
  }
  for (int i = 0; i < 10; ++i) factors[i] = 0.0;
  return nullptr;
}

int Get_Stahl_Material_Factors(int kind, double factors[10]) {
  // Cleared first, so kinds 211 and 212 without an active EC3 set give zeros, not leftovers of the
  // caller's array.
  for (int i = 0; i < 10; ++i) factors[i] = 0.0;
  if (kind == 211 || kind == 212) {
    if (const EC3_Params* ec3 = Get_NAD_EC3()) {
      const EC3_1_Params& p = ec3->ec3_1;
      const double values[6] = {p.gamma_m0, p.gamma_m1, p.gamma_m2, p.gamma_m0_acc, p.gamma_m1_acc, p.gamma_m2_acc};
      for (int i = 0; i < 6; ++i) factors[i] = values[i];
    }
  } else if (kind == 11 || kind == 12) {
    factors[0] = 1.1;
  } else if (kind == 998 || kind == 999) {
    for (int i = 0; i < 10; ++i) factors[i] = 1.0;
  }
  return 0;
}

void Fill_Nachweis_Material_Record(NachweisDaten* data) {
  if (!data || data->n <= 0 || !data->values) return;
  const int kind = data->kind;
  // The source array has ten values and the record may have fewer; neither end may be overrun.
  const int n = data->n < 10 ? data->n : 10;
  double f[10];
  // Kinds listed here must also be known to Get_Nachweis_Material_Factors, or the record would be
  // filled with zeros. 998 and 999 are not listed, so they get the first value alone.
  if (In(kind, {1, 2, 3, 7, 8, 9, 31, 32, 33, 34, 37, 38, 39, 41, 42, 43, 44, 47, 48, 49, 61, 62, 63, 64, 67, 68, 69,
                71, 72, 81, 82})) {
    Get_Nachweis_Material_Factors(kind, f);
  } else if (In(kind, {11, 12, 211, 212})) {
    Get_Stahl_Material_Factors(kind, f);
  } else {
    data->values[0] = In(kind, {121, 125, 221, 225}) ? 1.3 : 1.0;
    return;
  }
  for (int i = 0; i < n; ++i) data->values[i] = f[i];
}

void Get_Nachweis_Checks(int kind, int checks[10]) {
  for (int i = 0; i < 10; ++i) checks[i] = 0;
  struct Row {
    std::initializer_list<int> kinds;
    int c[6];
  };
  static const Row rows[] = {
      {{31, 39, 41, 49}, {1, 1, 1, 0, 0, 2}}, {{32, 42}, {4, 1, 1, 1, 1, 2}},
      {{33, 43}, {1, 1, 1, 1, 1, 2}},         {{34, 44}, {1, 1, 1, 1, 0, 0}},
      {{37, 38, 47, 48}, {1, 1, 0, 0, 0, 0}}, {{71, 72, 81, 82}, {0, 3, 0, 0, 0, 0}},
  };
  // A kind stands in one row at most; with no break, a second match would overwrite the first.
  // Slots 6 to 9 stay 0.
  for (const Row& r : rows)
    if (In(kind, r.kinds))
      for (int i = 0; i < 6; ++i) checks[i] = r.c[i];
}

int Normalize_Nachweistyp(int kind) {
  if (kind == 221) return 121;
  if (kind == 224) return 124;
  if (kind == 225) return 125;
  if (In(kind, {1, 2, 3, 7, 8, 9, 11, 12, 31, 32, 33, 34, 37, 38, 39, 41, 42, 43, 44, 47, 48, 49,
                61, 62, 63, 64, 67, 68, 69, 71, 72, 81, 82, 121, 122, 123, 124, 125, 211, 212, 222, 998}))
    return kind;
  return 999;
}

int Result_Node_Number(int type, int kind) {
  if (type < 0 || type > 4) return 0;
  int group = 0;
  // The group goes by the kind as given, not the normalised one, so 221 and 224 are listed beside
  // 121 and 124. Kind 225 is in neither list and keeps group 0.
  if (In(kind, {1, 2, 3, 7, 8, 9}))
    group = 1;
  else if (In(kind, {11, 12, 31, 32, 33, 34, 37, 38, 39, 41, 42, 43, 44, 47, 48, 49, 61, 62, 63, 64,
                     67, 68, 69, 71, 72, 81, 82, 121, 122, 123, 124, 211, 212, 222, 221, 224}))
    group = 5;
  if (type == 0) return 5;
  static const int kEnding[5] = {5, 7, 11, 15, 7};
  // Type 3 of kind 31: 310000 + 500 + 15 = 310515. Type 2 of kind 221, normalised to 121: 1210000
  // + 500 + 11 = 1210511.
  return 10000 * Normalize_Nachweistyp(kind) + 100 * group + kEnding[type];
}

int Is_Nachweis_In_Run(int active, int kind, int flags, int variant) {
  if (!active) return 0;
  if (!(flags & 0x3)) return 1;
  // With both bits set the linear pass wins.
  const bool linear = (flags & 0x1) != 0;
  if (variant == 6 || variant == 7) return linear ? 0 : 1;
  const bool per_load_case = In(kind, {1, 2, 3, 11, 31, 32, 33, 34, 41, 42, 43, 44, 61, 62, 63, 64, 71, 81,
                                       121, 122, 123, 124, 211, 221, 222, 224});
  // Kind 31 with 0x1 gives true == true and takes part; kind 37 with 0x1 gives false == true and
  // waits for the step with 0x2.
  return per_load_case == linear ? 1 : 0;
}
