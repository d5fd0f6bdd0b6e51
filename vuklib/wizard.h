// Register step dialogs: the one runner behind most dialogs of the program.
// The caller fills a Wizard_Descriptor (sheet size, title, button layout,
// help key, callbacks) and an array of Wizard_Page records (tab label,
// state, painter and check, optional table) and calls Wizard_Dialog. The
// runner builds the sheet, a register of tabs when there is more than one
// page, a view area with a table slot per painted page and the button row
// ("abbrechen", "Hilfe", "bestätigen" or "Weiter"), then repaints the
// current page and handles input until the dialog is confirmed (1) or
// cancelled (0). Pages paint themselves with the form layer (form.h); their
// number fields are converted back when the dialog confirms or ends
// (stepdlg.h).
//
//   Wizard_Init, Wizard_Init_Pages          defaults
//   Wizard_Dialog, Wizard_Dialog_Single     the runner
//   Wizard_Dialog_Plain                     the older runner
//   Wizard_Set/Get_Page_State, Wizard_Select_Page, Wizard_Current_Page,
//   Wizard_Set_Page_Table_Shown, Wizard_Request_Cancel/Confirm/Repaint,
//   Wizard_Get_Sheet_Position               on the innermost open dialog
//   Wizard_Set_Mouse_To_Button, Wizard_Mouse_To_Button_On/Off
//   Wizard_Commit_All                       converts every open level back
#pragma once

// Button ids of the runner and the ids of its tabs and page areas.
inline constexpr int kWizardCancelId = 100;
inline constexpr int kWizardConfirmId = 200;
inline constexpr int kWizardTabId = 1000;   // + page
inline constexpr int kWizardAreaId = 2000;  // + page

// Row callback of a page's table (mode 1: draw the row's cells at x, y).
typedef int (*Wizard_Table_Callback)(int mode, int area, int x, int y, void* record);

// The dialog as the caller describes it.
struct Wizard_Descriptor {
  int kind = 0;  // button layout and sheet mode, 0..8
  int control_reserve = 40;
  char title[100] = {};
  int height = 150;  // preferred size of the page area
  int width = 200;
  int margin_top = 8;
  int margin_bottom = 8;
  int margin_left = 8;
  int margin_right = 8;
  int register_height = 0;  // below 1: 30
  int tab_width = 0;        // below 1: automatic
  char register_picture[100] = {};
  char help_key[52] = {};                     // empty: no "Hilfe" button
  void (*status_text)(char* text) = nullptr;  // fills up to 200 characters
  void (*add_controls)(int x1, int y1, int x2, int y2) = nullptr;
  int (*on_control)(int id) = nullptr;                          // non-zero: handled
  int (*on_confirm)() = nullptr;                                // non-zero keeps it open
  int (*on_cancel)() = nullptr;                                 // non-zero keeps it open
  int (*on_page_change)(int old_page, int new_page) = nullptr;  // non-zero vetoes
  void (*on_pass)(int current_page) = nullptr;
  void (*on_close)() = nullptr;
  int start_page = -1;  // receives the current page when the dialog ends
  int preset_id = -1;   // taken as the first pass's control, then -1
};

// One page, in a caller-owned array.
struct Wizard_Page {
  int state = 1;  // 0 disabled, -2 hidden, else active
  char caption[50] = {};
  char name[50] = {};
  int label_colour = -9;
  int disabled_label_colour = -6;
  int area_x = -1, area_y = -1;
  int area_width = -1, area_height = -1;
  int horizontal_scroll = 0;
  int vertical_scroll = 0;
  int scroll_x = -1, scroll_y = -1;  // kept between openings
  int table_row_size = 0;
  int table_width = -1;
  int table_x = 30;
  int table_y = 10;
  Wizard_Table_Callback table_callback = nullptr;
  void (*on_open)(int table_slot) = nullptr;
  void (*paint)(int area, int table_slot) = nullptr;  // none: no view area
  int (*check)(int table_slot) = nullptr;             // non-zero keeps it open
};

// Sets every field to its default.
void Wizard_Init(Wizard_Descriptor* descriptor);
// Sets the first n pages to their defaults (nothing for n <= 0).
void Wizard_Init_Pages(int n, Wizard_Page* pages);

// Runs the dialog: 1 when confirmed, 0 when cancelled, when n < 1 and when
// ten step dialogs are open already.
int Wizard_Dialog(Wizard_Descriptor* descriptor, int n, Wizard_Page* pages);
// Wizard_Dialog with exactly one page.
int Wizard_Dialog_Single(Wizard_Descriptor* descriptor, Wizard_Page* page);
// The older runner: every page has a tab and a view area; buttons
// "abbrechen" (1), "Hilfe" and OK (2). 1 confirmed, 0 cancelled or n < 1.
int Wizard_Dialog_Plain(int height, int width, const char* title, int n, Wizard_Page* pages,
                        void (*status_text)(char* text), const char* help_key);

// --- On the innermost open dialog (nothing without one) --------------------

void Wizard_Set_Page_State(int page, int state);
// The page's state; 0 without a dialog or for a page outside it.
int Wizard_Get_Page_State(int page);
// Makes the page current (the page-change callback may veto).
void Wizard_Select_Page(int page);
// The current page; -1 without a dialog.
int Wizard_Current_Page();
// 0 stops drawing the page's table after its painter; non-zero draws it.
void Wizard_Set_Page_Table_Shown(int page, int flag);
// The dialog ends cancelled / confirmed after the current pass.
void Wizard_Request_Cancel();
void Wizard_Request_Confirm();
// The current page is painted once more in this pass.
void Wizard_Request_Repaint();
// The sheet's top-left corner with the user's displacement.
void Wizard_Get_Sheet_Position(int* x, int* y);

// Whether a runner puts the mouse on its focus button (on by default).
void Wizard_Set_Mouse_To_Button(int flag);
void Wizard_Mouse_To_Button_On();
void Wizard_Mouse_To_Button_Off();

// Converts every open level back, innermost first (integer fields stay
// registered), and asks each level's page checks; the first refusal, else 0.
int Wizard_Commit_All();
