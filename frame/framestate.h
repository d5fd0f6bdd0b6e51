// The frame's process-wide values: what the start sequence, the program
// set-up, the input document and its chapters, the save and the main window
// share. One record, put back to its start state by the test reset.
//
//   Frame_Values, Frame()                      the record
//   kStale_Results, kStale_System, kStale_Calc_State   bits of the stale flags
//   Global_Data, Iteration_Limits, Division_Settings   the chapter "globale Daten"
//   Get_Design_Standard, Set_Design_Standard
#pragma once

#include <string>

inline constexpr int kStale_Results = 1;
inline constexpr int kStale_System = 2;
// Two state bits of the calculation that the calculation window clears at
// its end unless a second run is pending.
inline constexpr int kStale_Calc_State = 0x18;

// The program variant of the pile program (shared libraries read it).
inline constexpr int kProgramVariant = 6;

// Verification flags: chapter present, old documents read the ".ini" file,
// the detail-point block follows, and two program properties.
inline constexpr int kNwFlag_Chapter = 1;
inline constexpr int kNwFlag_Ini = 2;
inline constexpr int kNwFlag_DetailPoints = 8;
inline constexpr int kNwFlag_Kept = 8 | 16 | 64;
// Only in the flags word as written: the verification records carry their
// data. Documents written without it hold the records without data lines.
inline constexpr int kNwFlag_Data = 0x100;

struct Iteration_Limits {
  int max_iterations = 50;
  double group_a[7] = {1e-7, 1e-7, 1e-7, 1e-7, 1e-7, 1e-7, 1e-7};  // deformations
  double reserve_a[4] = {};
  double group_b[7] = {1e-4, 1e-4, 1e-4, 1e-4, 1e-4, 1e-4, 1e-4};  // internal forces
  double reserve_b[4] = {};
};

struct Division_Settings {
  int mode = 1;      // 1 automatic division
  double d1 = 1.0;   // maximum element length (m)
  double d2 = 1.0;   // further length factor
  double d3 = 1.0;   // factor of the elastic length
  double d4 = 0.5;   // factor of the buckling length
  int count = 3;     // division of haunched sections
  double d5 = 0.1;   // maximum distance of result points (m)
};

struct Global_Data {
  int program_mode = 0;     // 0 or 2 (simplified section extents)
  int second_mode = 0;
  int design_standard = 4;  // 4: Eurocodes with national annexes
  int bemop_flag = 1;       // creep and shrinkage of the design options
  int exchange_mode = 2;
  int orientation = 2;
  double direction[3] = {0.0, 0.0, 1.0};
  int option_bits = 0xF;
  Iteration_Limits limits;
  Division_Settings division;
  int reserve[9] = {};
};

// Switches of the calculation the global options edit; not stored in the
// document.
struct Calc_Test_Switches {
  int a = 0xA0001;   // bit 0 tangent stiffness from internal forces, 16, 17, 18, 19, 20
  int b = 3;         // bit 0 second-order theory in state II
  int dump = 6;      // 0xFFFFFF when on
  int material = 0;  // bits 14 (without bond) and 15 (new limit strains)
};

struct Frame_Values {
  // Start of the process.
  int program_start = 0;
  int program_variant = 0;
  std::string private_path, data_dir, exec_dir, temp_dir;
  int relayout = 0;
  // The frame's drawing colours (palette indices; the system view draws with them).
  int pane_background = 2;
  int light_grey = 4;
  int dark_red = 0;
  int draw_black = 0;
  int cyan = 0;
  int green = 0;
  // Main window.
  int auto_calc = 1;
  int current_result_window = 0;
  int system_pane_width = 180;
  int tree_pane_width = 0;
  int result_pane_shown = 1;
  int system_pane_shown = 1;
  int system_scroll = 0;
  int result_scroll = 0;
  int stale = kStale_Results | kStale_System;
  int min_width = 700, min_height = 480;
  int max_width = -1, max_height = -1;
  int status_boxes = 0;
  int pane_arrangement = 0;
  int tree_pane_hidden = 0;
  // The pile module's data-changed flag (1 when the data differ from the
  // saved document, as last computed): the display-option sheets and the
  // module's dialogs set it, its input bar shows it.
  int module_data_changed = 0;
  // Input document.
  std::string template_name;   // "mora.inp", beside the program
  std::string document_name;   // the component's "-.INP"
  int document_version = 0;    // written back as read
  int data_version = 1;        // -1: write back the number read
  int data_version_read = 1;
  int nw_flags = 0;            // verification flags
  std::string nw_ini_name, nw_def_name, nw_inp_name;
  Global_Data global;
  Calc_Test_Switches tests;
  std::string read_field;      // the field a chapter reader stopped at
  // Save.
  int copy_writing = 0;
};

Frame_Values& Frame();

int Get_Design_Standard();
void Set_Design_Standard(int value);
