// Number, list and check fields of forms: the editable fields every dialog
// uses for numbers. A number field edits a double of the caller's record,
// optionally shown in another unit (value × factor while the step dialog is
// open; the record gets its own unit back when the dialog ends); limited
// fields report and clamp a value outside their range; integer fields edit
// an int through a double copy; list fields choose an entry of a text
// table, grade list fields an entry of a concrete or steel grade list; a
// check field switches an int between 0 and 1.
//
// Each field takes the position of its text baseline, draws into the
// current form's view area, becomes the form's last control and returns the
// width it took in pixels; without a form it adds nothing and returns 0.
// The state, read through the caller's pointer: 1 editable, 0 inactive
// (grey), -1 display only (on a grey box; the form's background stays grey
// after the field).
//
//   Form_Number_Field, _1, _Coloured, _Limited      number fields
//   Form_Limit_Value                                a limited field's check
//   Form_Labelled_Number_1, Form_Labelled_Number   with label and unit
//   Form_Integer_Field, _Limited                    integers
//   Form_List_Field, Form_Grade_List_Field,
//   Form_Concrete_Grade_Field, Form_Steel_Grade_Field   list fields
//   Form_Choice                                     check field
#pragma once

struct Grade_List;

// Width in pixels of a number field of n characters.
inline constexpr int Form_Number_Field_Width(int chars) { return chars * 8 + 15; }

// --- Number fields -----------------------------------------------------------

// A field over *value shown as value × factor with decimals, width chars
// characters. A factor other than 1 is registered with the innermost open
// step dialog (once per dialog) and the value multiplied; without room or
// without a dialog the field shows the value as it is. Returns the width
// (chars × 8 + 15); 0 without a form or for chars <= 0.
int Form_Number_Field(int x, int y, double* value, double factor, int chars, int decimals,
                      int* state);
// Form_Number_Field with factor 1.
int Form_Number_Field_1(int x, int y, double* value, int chars, int decimals, int* state);
// Form_Number_Field with factor 1 in the given text colour; the form's
// text colour is put back afterwards.
int Form_Number_Field_Coloured(int x, int y, double* value, int chars, int decimals, int colour,
                               int* state);
// Form_Number_Field, then (with a name) a hint "… darf den Wert … nicht
// überschreiten/unterschreiten" on channel 0 when the shown value lies
// beyond a limit at the field's decimals; in every case the value is then
// clamped to minimum .. maximum (display units).
int Form_Number_Field_Limited(int x, int y, double* value, double factor, int chars, int decimals,
                              double minimum, double maximum, const char* name, int* state);
// The limited field's check for a value taken from an edit (a change
// reaction that derives other values from it): the hint when the value lies
// beyond a limit at the decimals and a name is given, then the value clamped
// to minimum .. maximum. 1 when it lay beyond a limit, else 0.
int Form_Limit_Value(double* value, int decimals, double minimum, double maximum, const char* name);
// Label (right-aligned at x, when not empty) + 3, field with factor 1,
// 3 + unit (when not empty); returns the total width.
int Form_Labelled_Number_1(int x, int y, const char* label, double* value, int chars, int decimals,
                           const char* unit, int* state);
// Symbol with index (when the symbol is not empty) + 3, field with factor,
// 3 + unit; returns the total width.
int Form_Labelled_Number(int x, int y, const char* symbol, const char* index, double* value,
                         double factor, int chars, int decimals, const char* unit, int* state);

// --- Integer fields ----------------------------------------------------------

// An int edited through a double copy registered with the innermost open
// step dialog; the int is set from the copy (rounded half away from zero)
// on every paint. Returns the width.
int Form_Integer_Field(int x, int y, int* value, int chars, int* state);
// Form_Integer_Field whose copy is clamped to minimum .. maximum on every
// paint.
int Form_Integer_Field_Limited(int x, int y, int* value, int chars, int minimum, int maximum,
                               int* state);

// --- List fields -------------------------------------------------------------

// Chooses *index among count texts stride bytes apart (colours per entry,
// or null for the state's text colour). Returns 8 × (widest / 8) + 33; 0
// without a form, for count < 1 or stride < 2.
int Form_List_Field(int x, int y, const char* texts, const int* colours, int stride, int count,
                    int* index, int* state);
// Steps *index back over separator entries (not below 0), then a list
// field over the grade list's texts and colours.
int Form_Grade_List_Field(int x, int y, const Grade_List* list, int* index, int* state);
// Label "Betongüte" / "Stahlgüte" in black with a halo at (x, y) and the
// grade list field, always active, 75 px to the right; returns 75 + the
// list field's width.
int Form_Concrete_Grade_Field(int x, int y, const Grade_List* list, int* index);
int Form_Steel_Grade_Field(int x, int y, const Grade_List* list, int* index);

// --- Check field ---------------------------------------------------------------

// A check box with its text switching *value; bold text while set and not
// inactive. Returns 13 for an empty text, else Form_Text_Width + 20.
int Form_Choice(int x, int y, const char* text, int* value, int* state);
