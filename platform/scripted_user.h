// The scripted user: a text script, one action per line, that drives the
// program as a person would. It is the event source (events.h) of tests and
// batch runs: whenever the program waits and no input is queued, the next
// line is carried out: checks (sheet, expect, snapshot) at once, actions by
// queuing the mouse moves, clicks and keys a person would make. Batch runs
// take the script from the file VUK_SCRIPT names.
//
// Verbs (labels and texts in double quotes; #id names a control by its id):
//   sheet "title"                 the top sheet must have this title
//   click OK | click "label" | click #id
//   set "label" 2.5 | set #13 abc click a field, then type the value + Enter
//   select "label" "entry"        open a list and choose the entry
//   check "label" on|off          click a check box when it differs
//   slide "label" to 1.5          drag a slide control's thumb to the value
//   slide "label" up|down [N]     click N times (1) beside its thumb, at the
//                                 right (up) or left (down) end of the track
//   tab "title"                   click a tab
//   key ESC|ENTER|TAB|F1|UP|DOWN|LEFT|RIGHT|HOME|END|PGUP|PGDN|DEL|BACKSPACE
//                                 (also CTRL+A .. CTRL+Z)
//   type "text"                   type the characters
//   edit 2.5                      type the value + Enter into a line editor
//   tree select|tick|toggle|activate "label"
//                                 click a tree row's text, tick box or
//                                 expander, or activate it (double click)
//   copyaction store|load "name"  in the sheet choosing an archive entry:
//                                 type the name, click speichern or laden
//   file "name" | file cancel     in the file selection: type the name and
//                                 click OK, or cancel it
//   answer yes|no                 the answer of the next question (queued
//                                 with the action before it)
//   menu "entry"                  choose an entry of the open menu
//   mouse X Y [move|click|press|release|double|right] (screen pixels;
//   mouse sheet X Y ...           relative to the top sheet's corner)
//   wheel N                       turn the wheel by N at the mouse
//   resize W H | close
//   expect message "text"         a message box shown since the last check
//   expect value "label" 2.5      a control's shown value (numbers compared
//   expect value #13 2.5          as numbers)
//   expect text "text"            a text on the screen
//   expect sheets N               number of open sheets
//   snapshot "name"               writes the screen as a PNG
//   ticks N                       the next N timed waits (timer ticks) pass
//                                 without input
//   end                           the script ends here
// Empty lines and lines starting with '#' are skipped.
//
// Labels are looked up on the top sheet in this order: a control's own
// label; a sheet text inside the control; the nearest sheet text left of it
// on its line or just above it; the locators registered for fields of view
// areas; any text on the screen. Two hits at the same stage are an error
// listing them; #id always works. An inactive or hidden control refuses.
//
// A failure (a script error, a script that ends while the program waits,
// an action that fits nothing) reports the script line, the top sheet's
// title with a table of its controls (id, kind, label, activity, value),
// the last transcript lines and a PNG of the screen: under tests as a
// Script_Error, in the program on standard error with exit status 2.
//
//   Start_Script / Start_Script_File / Start_Script_From_Environment
//   Finish_Script / Stop_Script / Script_Running
//   Register_Script_Locator / Unregister_Script_Locator
//   Script_Error, Describe_Screen_State
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// A failure of the scripted user (tests only; the program ends instead).
struct Script_Error : std::runtime_error {
  Script_Error(const std::string& text, int line, std::string png)
      : std::runtime_error(text), line(line), png(std::move(png)) {}
  int line;         // script line, 0 when none
  std::string png;  // the screen snapshot, "" when none was written
};

// Starts the script (code page 850, as every text of the program) as the
// event source. name appears in messages.
void Start_Script(std::string_view text, std::string_view name = "script");
// The same from a file written in UTF-8, as a person writes it. 1 when it
// was read, else 0.
int Start_Script_File(const char* path);
// In batch runs: starts the script VUK_SCRIPT names, when set and no source
// is active. 1 when a script was started.
int Start_Script_From_Environment();
// After the program's part is done: carries out the remaining checks and
// fails when an action or an unused answer is left. Stops the script.
void Finish_Script();
// Stops the script without checking; the event source is given up.
void Stop_Script();
// True while a script is the event source.
bool Script_Running();
// The line being carried out (1-based), 0 when none.
int Script_Line();

// A field of a dialog toolkit's view area, as the scripted user finds it.
// where gives the field's rectangle on the screen now (1 when it can be
// clicked); value its shown value as text (may be null); for lists
// list_index the current entry and list_entry entry i (0 past the end).
struct Script_Locator {
  std::string label;  // code page 850
  int sheet = 0;      // the sheet it belongs to (used while that is on top)
  int (*where)(void* data, int* x1, int* y1, int* x2, int* y2) = nullptr;
  int (*value)(void* data, char* buffer, int size) = nullptr;
  int (*list_index)(void* data) = nullptr;
  int (*list_entry)(void* data, int i, char* buffer, int size) = nullptr;
  void* data = nullptr;
};
// Registers the locator; returns its handle. Locators of sheets that are
// gone are dropped.
int Register_Script_Locator(const Script_Locator& locator);
// Removes one locator / every locator with this data.
void Unregister_Script_Locator(int handle);
void Unregister_Script_Locators_Of(void* data);

// The report of a failure without the snapshot: the top sheet, its controls
// and the last transcript lines (UTF-8).
std::string Describe_Screen_State();
