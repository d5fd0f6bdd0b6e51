// The table window of the result tables: a table written into the
// component file "TAB.TMP" is read back as an output-list table and shown
// in the desktop's table sheet (its menu and layout: viewwin.h).
//
//   showTableFile, showTableThroughFile
#pragma once

#include <cstdio>
#include <functional>

struct OLITable;
struct OLITableHooks;

// Reads the open file back from its start as an output-list table, makes it
// the published table (when published is given) while the sheet titled
// title shows it in the table window's layout, then deletes it; in every
// case the file is closed and the component file "TAB.TMP" removed. 1 when
// a table was shown, 0 when none could be read.
int showTableFile(const char* title, int sheetFlags, FILE* file, const OLITableHooks* hooks,
                  OLITable** published);

// write into "TAB.TMP" (opened "w+"), shown with showTableFile, the file
// removed: the result of removing it (0 when removed); 0 when the file
// cannot be named or opened (nothing shown).
int showTableThroughFile(const char* title, int sheetFlags, const OLITableHooks* hooks, OLITable** published,
                         const std::function<void(FILE*)>& write);
