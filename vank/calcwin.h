// The calculation window "Berechnung": it backs up every section's design
// data and the iteration settings, runs the reinforcement iteration with the
// run callback on its first event, shows the protocol and the errors and
// warnings, and on closing keeps the new state or puts the backups back.
// Five pages: "Einstellungen", "Bewehrungswahl" and "erf. Bewehrung" are
// hidden but initialised and written back before every run; "Protokoll"
// and "Fehler und Warnungen" show the two lists of the calculation. What it
// shows and writes around the run (the lists, the pile's results and
// summary, the stale results) the calculation run installs as hooks, since
// this folder lies below it. Without a user (no input source) the window
// runs once and closes as confirmed.
//
//   Calc_Window_Hooks, Set_Calc_Window_Hooks, Calc_Results_Stale
//   Open_Calc_Window, Calc_Window
//   Calc_Window_Button, Check_Results_On_Close, Check_Results_Valid,
//   Calc_Window_Page_Changed, Calc_Window_Info_Off, Calc_Buttons_Callback,
//   Draw_Calc_Window_Frame, Calc_Window_State
#pragma once

struct Calc_Window_Hooks {
  void (*open_texts)() = nullptr;    // both lists replaced by empty ones
  void (*after_run)() = nullptr;     // the pile's results after a successful run
  void (*failed)() = nullptr;        // results not valid: the lists released
  void (*close_texts)() = nullptr;
  void (*summary)() = nullptr;       // the pile's closing output into the protocol
  void (*open_protocol)() = nullptr; // both lists emptied, the protocol scrolling
  void (*end_autoscroll)() = nullptr;
  int (*error_rows)() = nullptr;     // rows of the error list
  int (*protocol)(int lists, int colour, const char* text) = nullptr;
  void (*place_lists)(int x, int y, int width, int height) = nullptr;
  void (*redraw_lists)(int mode, int x, int y) = nullptr;
  void (*list_active)(int list, int on) = nullptr;  // list 1 protocol, 2 errors
  void (*delete_bem_olis)() = nullptr;
  int (*results_stale)() = nullptr;   // the program's results-stale flag
  void (*set_results_stale)() = nullptr;
  // Clears the program's calculation-state bits unless the iteration's
  // second run is pending; that flag.
  int (*end_flags)() = nullptr;
};
void Set_Calc_Window_Hooks(const Calc_Window_Hooks& hooks);
// The program's results-stale flag through the hooks (0 without).
int Calc_Results_Stale();

// Runs the window with the run callback (nonzero on success); 1 confirmed,
// 0 cancelled; *valid (when given) whether the last run's results are valid.
int Open_Calc_Window(int (*run)(int, int), int* valid);
// The run's name of the window: Open_Calc_Window, *result the valid flag;
// returns that flag.
int Calc_Window(int (*run)(int, int), int* result);

// Button events 3 run, 4 cancel, 5 help, 6 take over, 7 confirm, 8 restore;
// the first event of an opening runs whatever its id. 1 handled, else 0.
int Calc_Window_Button(int id);
// Closing checks ("bestätigen", "abbrechen"): nonzero keeps the window open.
int Check_Results_On_Close();
int Check_Results_Valid();
int Calc_Window_Page_Changed(int old_page, int new_page);
void Calc_Window_Info_Off();
void Calc_Buttons_Callback(int page);
void Draw_Calc_Window_Frame(int left, int top, int right, int bottom);

struct Calc_Window_Values {
  int (*run)(int, int) = nullptr;
  int calc_done = 0;
  int results_valid = 0;   // kept between openings
  double last_ratio = -1.0;
  int status_x = 0, status_y = 0;
  bool batch = false;      // no user: run once, close confirmed
};
Calc_Window_Values& Calc_Window_State();
