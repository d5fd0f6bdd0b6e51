/*
 * Holds the single option record, zeroed at start and again by a state reset.
 */
#include "vank/nwoptionen.h"

#include "platform/vukstate.h"

namespace {
Abschnitt_Nachweisoptionen g_options{};
const int kNwoptionenRegistered = Register_State_Reset([] { g_options = {}; });
}  // namespace

Abschnitt_Nachweisoptionen* Get_Abschnitt_Nachweisoptionen() { return &g_options; }
