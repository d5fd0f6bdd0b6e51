// Info texts: the scrolling lists of text rows of the calculation window
// (progress and messages) and of the member editor. A list holds rows
// {text, style}; while it is activated on a sheet it draws its rows in its
// rectangle after every change, and with auto-scroll on it keeps the last
// row in view.
//
// A row style is six words given when the list is activated; word 1 is the
// colour (-1 the default text colour), word 4 the indent in pixels. A
// style number without a style given draws in the default colour.
//
//   newEmptyInfoText deleteInfoText assignInfoText
//   addInfoTextRow setInfoTextRow getInfoText nInfoTextRows
//   truncateInfoTextRows addInfoText appendInfoText
//   activateInfoText activateInfoTextEx changeActivityInfoText redrawInfoText
//   deactivateInfoText beginInfoTextAutoScroll endInfoTextAutoScroll
#pragma once

struct InfoText;

// A row style: the words of the desktop's style record.
struct InfoTextStyle {
  int word[6];
};

// A new list without rows; deleteInfoText frees it (null is ignored).
InfoText* newEmptyInfoText();
void deleteInfoText(InfoText* info);
// Replaces every row by the lines of text (none for null or ""), each in
// the style. Returns the number of rows, -1 for a null list.
int assignInfoText(InfoText* info, const char* text, int style);

// Appends a row. Returns the number of rows, -1 for a null list or text.
int addInfoTextRow(InfoText* info, const char* text, int style);
// Replaces row `row` (0 the first); the row after the last appends.
// Returns the number of rows, -1 for a row outside 0 .. rows or a null text.
int setInfoTextRow(InfoText* info, int row, const char* text, int style);
// The text of row `row` (its style into *style when given); null when there
// is no such row. Valid until the row changes.
const char* getInfoText(InfoText* info, int row, int* style);
// The number of rows; 0 for null.
int nInfoTextRows(InfoText* info);
// Keeps the first n rows. Returns the number of rows, -1 for a null list.
int truncateInfoTextRows(InfoText* info, int n);
// Appends every line of text as a row. Returns the number of rows.
int addInfoText(InfoText* info, const char* text, int style);
// Appends text to the last row (a first row when there is none). Returns
// the number of rows.
int appendInfoText(InfoText* info, const char* text);

// Shows the list on the top sheet in the rectangle (x, y, width, height)
// with the control id, the option word (recorded) and the row styles.
// 1 on success, 0 without a sheet, list or room.
int activateInfoTextEx(InfoText* info, int x, int y, int width, int height, int id, int options,
                       const InfoTextStyle* styles, int n_styles);
int activateInfoText(InfoText* info, int x, int y, int width, int height, int id);
// 1 draws the rows, 0 hides them (the rows are kept).
void changeActivityInfoText(InfoText* info, int activity);
// Draws the rows anew (when activated and shown).
void redrawInfoText(InfoText* info);
// Takes the list off its sheet; the rows stay.
void deactivateInfoText(InfoText* info);
// Auto-scroll keeps the last row in view while on.
void beginInfoTextAutoScroll(InfoText* info);
void endInfoTextAutoScroll(InfoText* info);

// For tests and scripts: the key (VUK_KEY_...) is queued, as if the user
// pressed it, when a row starting with text is next written into any list
// (once; a reset forgets it).
void Press_Key_When_Row_Written(const char* text, int key);
