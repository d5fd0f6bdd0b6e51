/*
 * Prints the steel parameters of the active annex as tables in the output list's text commands.
 * Each table writer gets the set through Ec3oli_Set, which first recomputes the rule flags, so a
 * writer called alone follows the same rules as one called from Write_NAD_EC3_Oli. The flags then
 * decide which tables and rows appear. They live in one static state that the writers and outside
 * callers of EC3_Rule_Flag share, so a caller outside sees the result of the last computation.
 */
#include "nad/nadec3_oli.h"

#include <initializer_list>
#include <string>

#include "nad/nadactive.h"
#include "nad/nadec3.h"
#include "nad/nadprofile.h"
#include "nad/normtitle.h"
#include "platform/olilayout.h"
#include "platform/vukstate.h"

namespace {

struct Ec3OliState {
  int flags[kEc3RuleFlags] = {};
};
// A static inside the function exists from its first use, so the registration below and callers in
// other units do not depend on the order of static initialization.
Ec3OliState& Ec3_Oli() {
  static Ec3OliState s;
  return s;
}
// The int only gives the registration an initializer to run in; a state reset then puts all flags
// back to 0.
const int kNadec3OliRegistered = Register_State_Reset([] { Ec3_Oli() = Ec3OliState{}; });

int Ec3oli_Flag(int i) { return EC3_Rule_Flag(i); }

// The table's head with the standard's designation and the annex, kept on
// one page with the table's first rows.
void Ec3oli_Table_Head(FILE* f, int norm) {
  OLI_reserveSpaceCM(f, 2.0f);
  std::fputs("#SHOWTABLE\n0 0 1\n", f);
  // Title and annex share one line, as in "<title>, NA Deutschland"; the column head follows in a
  // second table.
  std::fprintf(f, " %s", Get_Norm_Title(norm, 0, 0));
  std::fprintf(f, ", NA %s", Get_Active_NAD_Name());
  std::fputs("\n0 0 -1 -1\n#END_OF_TEXT\n", f);
  OLI_setYPositionCM(f, 1, -0.5f);
  std::fputs("#SHOWTABLE\n0 0 0\n1 0 -1 -1 2\n 12 42\n", f);
  std::fputs(" Kapitel      Wert                          Bedeutung\n", f);
}

// A factor γM with its index: the label fills its 11 characters with the
// format codes.
void Ec3oli_Factor(FILE* f, const char* index, double value, const char* meaning) {
  // With one byte per character, index "M0" gives a label of 7, which is padded to 11, and
  // "M3,ser" gives exactly 11. A longer index would be cut and lose its closing format code.
  const std::string label = std::string("└╬\\") + index + "╬r";
  std::fprintf(f, "              %-11.11s = %-5.2lf               %-40s\n", label.c_str(), value, meaning);
}

// NULL comes back for a missing stream, before the flags are touched, or when no set is active;
// the writers test for it before reading a flag.
const EC3_Params* Ec3oli_Set(FILE* f) {
  if (!f) return nullptr;
  Set_EC3_Rule_Flags();
  return Get_NAD_EC3();
}

}  // namespace

void Set_EC3_Rule_Flags() {
  (void)kNadec3OliRegistered;
  int* flag = Ec3_Oli().flags;
  // The table below only switches flags on, so the marks of an earlier application must go first.
  for (int i = 0; i < kEc3RuleFlags; ++i) flag[i] = 0;
  // A rule string decides alone: the return keeps both the application table and the show-all
  // switch from adding to it.
  if (Use_Rule_Strings()) {
    for (int i = 0; i < kEc3RuleFlags; ++i) flag[i] = Is_Rule_Shown(3, i);
    return;
  }
  auto set = [&](std::initializer_list<int> on) {
    for (int i : on) flag[i] = 1;
  };
  // Flags 7, 8 and 9 stand in no row, so fatigue, crane runways and fire appear only by rule
  // string or show-all. Applications 34 and 242 have flag 4 without flag 1 and so print γM0 and
  // γM1 for both situations but no γM2. An unlisted number leaves every flag 0.
  switch (Get_Display_Application()) {
    case 150: set({0, 1, 2, 3}); break;
    case 151: set({0, 1, 4, 5}); break;
    case 152:
    case 153: set({0, 1, 2}); break;
    case 154: set({0, 1, 2, 6}); break;
    case 34:
    case 242: set({0, 4}); break;
    default: break;
  }
  if (NAD_Show_All_Rules())
    for (int i = 0; i < kEc3RuleFlags; ++i) flag[i] = 1;
}

int EC3_Rule_Flag(int i) { return i >= 0 && i < kEc3RuleFlags ? Ec3_Oli().flags[i] : 0; }

void Write_EC3_1_Oli(FILE* f) {
  const EC3_Params* set = Ec3oli_Set(f);
  if (!set) return;
  const EC3_1_Params& p = set->ec3_1;
  Ec3oli_Table_Head(f, 12);
  if (Ec3oli_Flag(0)) {
    // Flag 2 replaces the name of the design situation by a blank and, where flag 1 prints γM2,
    // adds the two lines on bolts, welds and bearing.
    if (Ec3oli_Flag(2))
      std::fputs(" 6.1(1)                                     Teilsicherheitsbeiwerte für Baustahl\n", f);
    else
      std::fputs(" 6.1(1)       ständige/vorüberg. Situation  Teilsicherheitsbeiwerte für Baustahl\n", f);
    Ec3oli_Factor(f, "M0", p.gamma_m0, "Querschnittsversagen");
    Ec3oli_Factor(f, "M1", p.gamma_m1, "Stabilitätsversagen");
    if (Ec3oli_Flag(1)) {
      Ec3oli_Factor(f, "M2", p.gamma_m2, "Bruchversagen infolge Zug");
      if (Ec3oli_Flag(2)) {
        std::fputs("                                            bzw. Beanspruchbarkeit von Schrauben,\n", f);
        std::fputs("                                            Schweißnähten, Blechen auf Lochleibung\n", f);
      }
    }
  }
  // The accidental rows continue the block above and therefore need flag 0 as well as flag 4.
  if (Ec3oli_Flag(0) && Ec3oli_Flag(4)) {
    std::fputs("              außergewöhnliche Situation    Teilsicherheitsbeiwerte für Baustahl\n", f);
    Ec3oli_Factor(f, "M0", p.gamma_m0_acc, "Querschnittsversagen");
    Ec3oli_Factor(f, "M1", p.gamma_m1_acc, "Stabilitätsversagen");
    if (Ec3oli_Flag(1)) Ec3oli_Factor(f, "M2", p.gamma_m2_acc, "Bruchversagen infolge Zug");
  }
  if (Ec3oli_Flag(5)) {
    std::fputs(" 6.3.2.2(2)   Faktor f zur Modifizierung    Biegedrillknicken\n", f);
    if (p.ltb_f_general)
      std::fputs("              von ╝╬\\LT╬r ansetzen              Allgemeiner Fall\n", f);
    else
      std::fputs("              von ╝╬\\LT╬r nicht ansetzen        Allgemeiner Fall\n", f);
    std::fprintf(f, " 6.3.2.3(1)   ┼╬\\LT,0╬r = %-5.2lf                 Schlankheitsgrad Gl. (6.57)\n", p.lambda_lt0);
    std::fprintf(f, "              ╗ = %-5.2lf                     Korrekturfaktor Gl. (6.57)\n", p.beta_lt);
    // The order of the tests is the precedence: a given f hides both kc forms, even while
    // kc_from_table is still 1, and kc_value shows only when both switches are 0.
    if (p.f_given)
      std::fprintf(f, " 6.3.2.3(2)   Faktor f = %-5.2lf              Berechnung des Abminderungsfaktors ╝╬\\LT╬r\n",
                   p.f_value);
    else if (p.kc_from_table)
      std::fputs(" 6.3.2.3(2)   Beiwert k╬\\c╬r aus Tabelle 6.6    Berechnung des Abminderungsfaktors ╝╬\\LT╬r\n", f);
    else
      std::fprintf(f, " 6.3.2.3(2)   Beiwert k╬\\c╬r = %-5.3lf            Berechnung des Abminderungsfaktor ╝╬\\LT╬r\n",
                   p.kc_value);
  }
  // The first table has to be closed before the flag test, since the function may end there.
  std::fputs("#END_OF_TEXT\n", f);
  if (!Ec3oli_Flag(9)) return;
  Ec3oli_Table_Head(f, 31);
  std::fputs(" 2.3(1)       Brandfall                     Teilsicherheitsbeiwert für\n", f);
  Ec3oli_Factor(f, "M,fi", p.gamma_m_fi, "mechanisches Versagen");
  std::fputs("#END_OF_TEXT\n", f);
}

void Write_EC3_1_8_Oli(FILE* f) {
  const EC3_Params* set = Ec3oli_Set(f);
  // Flag 3 alone is not enough: a rule string "1001" gives this table, "0001" does not.
  if (!set || !Ec3oli_Flag(0) || !Ec3oli_Flag(3)) return;
  const EC3_8_Params& p = set->ec3_8;
  Ec3oli_Table_Head(f, 13);
  std::fputs(" 2.2(2)                                     Teilsicherheitsbeiwerte für Anschlüsse\n", f);
  Ec3oli_Factor(f, "M3", p.gamma_m3, "Gleitfestigkeit (Kat.C, GZT)");
  Ec3oli_Factor(f, "M3,ser", p.gamma_m3_ser, "Gleitfestigkeit (Kat.B, GZG)");
  Ec3oli_Factor(f, "M4", p.gamma_m4, "Injektionsschrauben");
  Ec3oli_Factor(f, "M6,ser", p.gamma_m6_ser, "Bolzen (GZG)");
  Ec3oli_Factor(f, "M7", p.gamma_m7, "Vorspannung hochfester Schrauben");
  Ec3oli_Factor(f, "M5", p.gamma_m5, "Hohlprofile in Fachwerken");
  std::fputs("#END_OF_TEXT\n", f);
}

void Write_EC3_1_5_Oli(FILE* f) {
  const EC3_Params* set = Ec3oli_Set(f);
  if (!set || !Ec3oli_Flag(6)) return;
  Ec3oli_Table_Head(f, 24);
  std::fprintf(f, " 3.3(1)       Anmerkung %d                   zur Berücksichtigung der Schubverzerrungen\n",
               set->ec3_8.shear_lag_note);
  std::fprintf(f, " 5.1(2)       ┴ = %-5.2lf                     Beiwert zur Berechnung des Schubbeulens\n", set->ec3_8.eta);
  std::fputs("#END_OF_TEXT\n", f);
}

void Write_EC3_1_9_Oli(FILE* f) {
  const EC3_Params* set = Ec3oli_Set(f);
  if (!set || !Ec3oli_Flag(7)) return;
  const EC3_8_Params& p = set->ec3_8;
  Ec3oli_Table_Head(f, 26);
  std::fputs(" 3(7)         Schadensfolgen                Teilsicherheitsbeiwert für Ermüdung\n", f);
  std::fputs("              niedrig        hoch           \n", f);
  // The columns are low and high consequences, the rows the design concepts; the default set gives
  // 1.00 and 1.15, then 1.15 and 1.35.
  std::fprintf(f, "              └╬\\Mf╬r = %-5.2lf    └╬\\Mf╬r = %-5.2lf    Schadenstoleranz\n", p.gamma_mf_tol_low,
               p.gamma_mf_tol_high);
  std::fprintf(f, "              └╬\\Mf╬r = %-5.2lf    └╬\\Mf╬r = %-5.2lf    Versagen ohne Vorankündigung\n",
               p.gamma_mf_life_low, p.gamma_mf_life_high);
  std::fputs("#END_OF_TEXT\n", f);
}

void Write_EC3_6_Oli(FILE* f) {
  const EC3_Params* set = Ec3oli_Set(f);
  if (!set || !Ec3oli_Flag(8)) return;
  Ec3oli_Table_Head(f, 27);
  // This label has 10 characters, so two blanks bring the equals sign to the column Ec3oli_Factor
  // uses.
  std::fprintf(f, " 7.5(1)       └╬\\M,ser╬r  = %-5.2lf               Teilsicherheitsbeiwert (GZG)\n",
               set->ec3_8.gamma_m_ser);
  std::fputs("#END_OF_TEXT\n", f);
}

int Write_NAD_EC3_Oli(FILE* f) {
  // Tested before the first layout command, so without a set the list gets no chapter head either.
  if (!f || !Get_NAD_EC3()) return 0;
  OLI_setFlags(f, 896);
  OLI_setMarginsCM(f, 1, 0.0f, 0.0f);
  OLI_reserveSpaceCM(f, 6.0f);
  std::fputs("#SHOWTABLE\n1 1 0\n Ausgewählte Bemessungsparameter des nationalen Anhangs\n", f);
  std::fprintf(f, " %s\n", Get_Active_NAD_Name());
  std::fputs("0 0 -1 -1\n#END_OF_TEXT\n", f);
  OLI_setYPositionCM(f, 1, -0.5f);
  // The calls stand in printing order; the fire table comes out of the first one, ahead of the
  // connections.
  Write_EC3_1_Oli(f);
  Write_EC3_1_8_Oli(f);
  Write_EC3_1_5_Oli(f);
  Write_EC3_1_9_Oli(f);
  Write_EC3_6_Oli(f);
  return 0;
}
