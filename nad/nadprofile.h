// The application profiles that decide which rules of an annex the sheets
// and output lists show. The desktop's application definition files
// (EXEC\<folder>\APP<n>.DEF) give per Eurocode part a string of rule
// switches ("#NADS"); the profile of the running application is selected
// once, and the user may show all rules or pick another profile. A desktop
// that reports no application number (0) gets the profile named as the
// program (CurOb_Programname), which the program ships in its own folder.
//
//   Read_Application_Profiles   fills the table once, selects the profile
//   Get_Display_Application     the selected application number (0: none)
//   Is_Rule_Shown               rule p of Eurocode part n shown?
//   Use_Rule_Strings            the callers go by the rule strings
//   NAD_Part_Mask, NAD_Show_All_Rules
//   Edit_NAD_Display_Options    the sheet "Darstellungsoptionen"
//   Get_Application_Profile, Application_Profile_Count
#pragma once

#include <string>

// The table holds at most this many profiles; further files are skipped.
inline constexpr int kMaxApplicationProfiles = 300;
// EN 1990, 1991, 1992, 1993, 1995, 1996 and 1999.
inline constexpr int kAllNadParts = 623;

struct ApplicationProfile {
  std::string name;     // upper case
  std::string service;  // "#GROUP", else "#SERVICE", else "Bauteil"
  std::string rules[10];
  bool has_rules[10] = {};  // rules[n] given (else: none)
  int part_mask = 0;
  int application = 0;
  int rule_list = 0;  // 1: the entry gives rule strings
};

// Fills the table and selects the profile on its first successful call (a
// missing EXEC or an EXEC without folders leaves it for the next call).
void Read_Application_Profiles();
// The selected application number, selecting lazily; 0 when none.
int Get_Display_Application();
// 1 when rule p of Eurocode part n (0 = EN 1990 ... 9 = EN 1999) is shown.
int Is_Rule_Shown(int n, int p);
// 1 when the callers decide by Is_Rule_Shown, 0 when by the application
// number and NAD_Show_All_Rules.
int Use_Rule_Strings();
// The selected entry's part mask (623 when none is selected).
int NAD_Part_Mask();
// 1 when the selection found no profile: every rule is shown.
int NAD_Show_All_Rules();

int Application_Profile_Count();
// Entry i of the table; NULL outside it.
const ApplicationProfile* Get_Application_Profile(int i);

// The sheet "Darstellungsoptionen": all rules, or the display optimised for
// a chosen profile. 1 when confirmed with "ok" (the choice holds for the
// process), else 0 (the choice as before).
int Edit_NAD_Display_Options();
