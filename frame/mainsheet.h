// The main sheet: the full-window sheet over the main window's panes that
// runs the program. It waits for commands (control ids; the pile module's
// menus return the same ids), keeps the stale flags, recalculates when a
// command needs results and redraws what was marked before each wait. It
// returns only for a new layout (window resized); every other way out ends
// the process.
//
//   Module_Callback_Table, Set_Module_Callbacks, Module_Callbacks
//   Run_Main_Sheet, Edit_Main_Sheet, Carry_Out_Command, Run_Main_Loop
//   Recalc_And_Refresh
#pragma once

// The pile module's four callbacks. Slot 0 draws the command area into the
// sheet (it sets Main_Win().result_list to its result-window list, control
// 12); slot 1 gets the objects-selected state; slots 2 and 3 show the input
// and output menus and return a command id (0 none).
struct Module_Callback_Table {
  void (*start)(int, int);
  void (*menu_state)(int selected);
  int (*input_menu)();
  int (*output_menu)();
};
// Registers the table (null: the pile module's, Pfh_Module_Callbacks).
void Set_Module_Callbacks(const Module_Callback_Table* table);
const Module_Callback_Table* Module_Callbacks();

// Command ids of the main sheet.
enum Main_Command {
  kCmdGlobales = 1,
  kCmdSonstiges = 2,
  kCmdEditSelected = 3,
  kCmdCreate = 4,
  kCmdViewList = 5,
  kCmdScreenOptions = 6,
  kCmdPrint = 7,
  kCmdHelp = 8,
  kCmdEnd = 9,
  kCmdAutoCalc = 10,
  kCmdCalculate = 11,
  kCmdResultWindow = 12,
  kCmdSystemPane = 13,
  kCmdResultPane = 14,
  kCmdDivider = 15,
  kCmdSave = 16,
  kCmdTreeBorder = 17,
  kCmdInputMenu = 18,
  kCmdOutputMenu = 19,
  kCmdSaveAs = 20,
  kCmdDetailPoints = 21,
};

// Builds the sheet on the current layout and waits for commands until the
// window must be laid out anew (the sheet is then torn down).
void Run_Main_Sheet();
// One wait of the main sheet: the control id (0 when a new layout is due).
int Edit_Main_Sheet();
// Carries out a command: 1 when the sheet was torn down for a new layout,
// else 0.
int Carry_Out_Command(int id);
// Runs the calculation (clearing the stale results when it succeeds), then
// rebuilds the calculation system and the action layout of the view; the
// calculation's result.
int Recalc_And_Refresh();
// Lays the window out and runs the sheet, again after each resize. Never
// returns.
[[noreturn]] void Run_Main_Loop();
