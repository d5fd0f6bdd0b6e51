// The member design-options sheet "Stabbezogene Bemessungsoptionen" of the
// member programs: the option pages as tabs (general data, DIN 1045 (7.88),
// DIN 1045-1 or DIN-Fb 102, EC 2, as the tab mask of Set_Bemop_Optionsmaske
// offers them), the named option sets "STBEM_DATA" and the selective
// confirmation, which records in auswahlmaske which option groups are taken
// over. The pile program shows its pages in its own dialog and never opens
// this sheet.
//
//   Edit_Stbemop_Sheet
#pragma once

struct Stbemop;

// Edits the record for a member of the section kind: 0 cancelled (the
// record untouched), 1 confirmed, 2 confirmed with the wish to go on to the
// material properties sheet.
int Edit_Stbemop_Sheet(Stbemop* record, int querschnittsart);
