// The end of the program asked from outside (SIGTERM) when nobody can
// answer: a batch run or the scripted user. A person at the live window is
// asked as for the close box instead (platform/events.h).
//
//   Keep_Changes_At_Termination
#pragma once

// Keeps what the user changed and did not save: the user's input as last
// confirmed (in the middle of a calculation, the input the run started
// from, never the run's working values) is written as the kept edits
// "<id>.bak" when it differs from the document (or beside it, or into TEMP,
// Keep_Unsaved_Edits), which the next start offers (Offer_Kept_Edits); the
// input document stays as it was saved. A box (standard error, transcript) tells where the
// changes are, or that there were none. The process then ends with a
// non-zero status (events.h).
void Keep_Changes_At_Termination();
