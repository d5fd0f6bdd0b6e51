/*
 * Looks up a display name for a packed grade code in constant tables; codes outside them get a
 * shared placeholder, so the result is never null and needs no freeing.
 */
#include "tarvextr/stguete.h"

namespace {

// Sizes the table and bounds the lookup. Too few names would still compile and leave null pointers
// at the end.
constexpr int kGrades = 44;
constexpr const char* kMissing = "?????";

// The DIN 18800 names; the Eurocode table differs in rows 5 to 7.
constexpr const char* kNamesDin[kGrades] = {
    "S235JR (St37-2)", "S235JRG1 (USt37-2)", "S235JRG2 (RSt37-2)", "S235J0 (St37-3)", "S355J0 (St52-3)",
    "S235 (St37)",     "S275 (St44)",        "S355 (St52)",        "S275 N/NL",       "S275 M/ML",
    "S355 N/NL",       "S355 M/ML",          "S460 N/NL",          "S460 M/ML",       "S 240 GP",
    "S 270 GP",        "S 320 GP",           "S 355 GP",           "S 390 GP",        "S 430 GP",
    "St Sp 460",       "St Sp 500",          "FK 3.6",             "FK 4.6",          "FK 4.8",
    "FK 5.6",          "FK 5.8",             "FK 8.8",             "FK 10.9",         "S235 (1052)",
    "S275 (1052)",     "S355 (1052)",        "S450",               "S420 N/NL",       "S420 M/ML",
    "S220GD",          "S250GD",             "S280GD",             "S320GD",          "S350GD",
    "S390GD",          "S420GD",             "S450GD",             "S550GD"};
// Indexed by row minus 5, so it must change together with the range test in the lookup.
constexpr const char* kNamesEc[3] = {"S235", "S275", "S355"};  // rows 5, 6, 7
constexpr int kUserGradeBit = 0x8000;

}  // namespace

const char* Get_Stahlguete_Name(int code) {
  // User-defined grades come with the steel library.
  if (code & kUserGradeBit) return kMissing;
  // The mask keeps the index from going negative, so an upper bound is enough.
  const int index = code & 0xFFFF;
  if (index >= kGrades) return kMissing;
  // 0x10006 gives "S275", plain 6 gives "S275 (St44)"; other Eurocode rows share the DIN names.
  if ((code >> 16) == 1 && index >= 5 && index <= 7) return kNamesEc[index - 5];
  return kNamesDin[index];
}
