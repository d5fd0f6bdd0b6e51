// The rules a connection must meet before it is calculated: geometry and
// material rules of DIN 1052, DIN EN 1995-1-1 with the German annex and the
// approvals of the approved and full-thread screws.
//
//   Check_Verbindung   the first rule that fails, as a message code
#pragma once

#include "Wendrat/verbindung.h"

// 0 when the connection may be calculated, else the message code of the
// first rule that fails (texts in vmtexte.h). Kinds -1 and -2 pass untested.
// The densities of the members come from their kind, grade and thickness.
int Check_Verbindung(Connection_Data c);
