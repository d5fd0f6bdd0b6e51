// The EN 1991 part of a national annex: up to ten numeric tables of the wind
// and snow load rules, two options and ten integers that travel with them.
// Unlike the other parts the tables are not stored in the annex file: their
// shape comes from the program's definitions file DATA\NAD\WUSL-Tabs.def,
// their values from values files with one record per annex name,
// DATA\NAD\WUSL-Tabs.val for the built-in annexes and ZAVI\WUSL-NADs.def
// for the user's. The load-case factors read option 2 for wind and option 1
// for the other categories.
//
//   EC1_Table, EC1_Tables          one table, the set
//   Read_EC1_Table_Definitions     the tables' shapes (once per process)
//   Init_EC1_Tables                options 2, 2 and the values of
//                                  "EC-Standardparameter"
//   Load_NAD_EC1_Tables            the values record of an annex
//   Load_EC1_Record, Read_EC1_Record_Body   reading values records
//   Apply_EC1_Variant              resets the table the variant replaces
//   Write_EC1_Tables, Save_User_EC1_Tables  writing values records
//   Compare_EC1_Tables, Copy_EC1_Tables, Free_EC1_Tables
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

inline constexpr int kEc1Tables = 10;

struct EC1_Table {
  std::string title;
  std::string subtitle;
  // None until values arrive; then the text line of the values record, or
  // "benutzerdefiniert, editierbar" after a copy.
  std::optional<std::string> description;
  std::string word;  // the word ending the definition, held unchanged
  int columns = 0;
  int rows = 0;
  int defined = 0;  // 1 when a record or a copy supplied the values
  int layout_a[4] = {};
  int layout_b[4] = {};  // first two numbers relative to layout_a's
  std::vector<double> values;  // row by row, rows x columns
};

struct EC1_Tables {
  int variant_selector = 0;  // 1 or 2 (Apply_EC1_Variant), also in records
  int option1 = 0;
  int option2 = 0;
  int table_integers[kEc1Tables] = {};
  // Slot n - 1 holds table n; empty where the definitions define none.
  std::unique_ptr<EC1_Table> table[kEc1Tables];
};

// Frees the tables and clears the integers, then reads the definitions of
// DATA\NAD\WUSL-Tabs.def. Returns the number of complete definitions; 0
// when the file cannot be opened.
int Read_EC1_Table_Definitions(EC1_Tables* set);
// Options 1 and 2 become 2; then the record "EC-Standardparameter" of the
// built-in values file is loaded. Tables it lacks keep what they had.
void Init_EC1_Tables(EC1_Tables* set);
// Loads the record of the annex name from the user values file (user != 0)
// or the built-in one (0). Without the directory nothing is loaded. Returns
// the result of Load_EC1_Record, 0 when nothing was opened.
int Load_NAD_EC1_Tables(int user, const char* name, EC1_Tables* set);
// Reads every record of the file whose name line begins with name (compared
// over name's length). 0 when the file cannot be opened, else 1.
int Load_EC1_Record(const char* file_name, const char* name, EC1_Tables* set);
// Reads one record body behind its name line, up to the next "#NAD" line or
// the end of the file.
void Read_EC1_Record_Body(FILE* f, EC1_Tables* set);
// Variant not 0: selector 2 and table 9 reset; 0: selector 1 and table 8
// reset (the description goes, defined becomes 0, the values stay). Returns
// the table reset, NULL when that slot is empty.
EC1_Table* Apply_EC1_Variant(EC1_Tables* set, int variant);
// Writes the "~DATA" line, every defined table and the "~TAB99" line.
void Write_EC1_Tables(FILE* f, const EC1_Tables* set);
// Writes a whole record (name line, selector, body) into ZAVI\WUSL-NADs.def:
// appended when append is not 0, else the file is made anew. Returns 1 when
// written, 0 without ZAVI or when the file cannot be opened.
int Save_User_EC1_Tables(int append, const char* name, const EC1_Tables* set);
// 0 when the sets agree (tables both sets have, integers, options), else 1.
int Compare_EC1_Tables(const EC1_Tables* a, const EC1_Tables* b);
// Copies the defined tables into the destination's slots, the integers and
// the options (not the selector). NULL: nothing.
void Copy_EC1_Tables(EC1_Tables* to, const EC1_Tables* from);
// Frees every table and empties its slot.
void Free_EC1_Tables(EC1_Tables* set);
int EC1_Tables_Reserved();
