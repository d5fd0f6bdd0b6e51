// What a section's message slot of a verification holds, for readers that
// do not see the member's data record.
//
//   Section_Slot_Messages
#pragma once

struct Abschnitt;

// The number of messages in the section's slot, with the slot's title and
// verification number; -1 (title "", key -1) without data or slot.
int Section_Slot_Messages(const Abschnitt* section, int slot, const char** title, int* key);
// Message i of the slot; "" outside.
const char* Section_Slot_Message(const Abschnitt* section, int slot, int i);
