// Output scope of a detail verification point: how much the result lists
// print there (load-case results, combinations, the verification protocol,
// a summary, each with its sub-items), as 18 flags. Four built-in records:
// maximal output, the standard for nodes, the standard for member points
// (both edited by the user and stored with the detail points) and the record
// of points the pile calculation adds. A record packs into one integer code
// for the detail-point table.
//
//   Oli_Props, kOliPropsFields
//   Oli_Props_Maximal, Oli_Props_Node_Standard, Oli_Props_Member_Standard,
//   Oli_Props_Pile_Point
//   Pack_Oli_Props, Unpack_Oli_Props, Copy_Oli_Props
//   Edit_Oli_Props, Store_Menu_Choice
#pragma once

inline constexpr int kOliPropsFields = 18;

// Fields: 0 section info, 1 load-case results, 2 deformations, 3 forces or
// reactions, 4 labels, 5 combinations, 6 deformations, 7 forces or
// reactions, 8 factors of the combinations, 9 combination detail (1 long,
// 2 summary), 10 verification protocol, 11 per combination, 12 summary,
// 13 protocol length (1 long, 2 medium, 3 short), 14 summary, 15 and 16
// carried flags, 17 factors of the verification results.
struct Oli_Props {
  int v[kOliPropsFields];
};

// The built-in records (the two standards are the process's editable ones).
const Oli_Props* Oli_Props_Maximal();
Oli_Props* Oli_Props_Node_Standard();
Oli_Props* Oli_Props_Member_Standard();
// The record of points the pile calculation adds; field 0 is the pile's
// steel-profile flag.
Oli_Props Oli_Props_Pile_Point(int steel_profile_flag);

// Bits 0-8 fields 0-8, 9 field 10, 10 field 11, 11 field 12, 12 field 14,
// 13 field 9 - 1, 14-15 field 13 - 1, 16-18 fields 15-17.
int Pack_Oli_Props(const Oli_Props* props);
// Fills all 18 fields from the code (fields 9 and 13: their bits plus 1).
void Unpack_Oli_Props(Oli_Props* props, int code);
void Copy_Oli_Props(const Oli_Props* src, Oli_Props* dst);

// The sheet "Umfangseinstellungen für Knoten" (mode 1, number = node) or
// "... für Stabpunkte" (mode 2, number = member, s its distance, from_end
// set when s is measured from the end node); mode 0 first offers the menu
// of the two standard records (record is not used). 1 after the sheet
// closed, 0 when mode 0's menu was left without a choice. The edited
// values go into the record whether OK or cancel closed the sheet.
int Edit_Oli_Props(int mode, Oli_Props* record, int number, double s, int from_end);
// Menu callback: keeps the data of the executed item as the menu's choice.
void Store_Menu_Choice();
