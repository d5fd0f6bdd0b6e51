// The result windows' set-up: at program start it tells the table of
// result windows (bexalib/load_fenster.h) which kinds it lists and through
// which objects they draw, and gives the system pane its drawing, the pile
// in its soil (pfahl1/pfh_systemgrafik.h).
//
// So far the least: the program lists no result sets, so the filter word is
// 240 and the table stays empty; the system view and the load-case and
// extreme windows have their descriptors for when a filter takes them.
//
//   Init_Result_Windows, Result_Window_Filter_Of
#pragma once

// Sets the filter word and the descriptors, installs the system pane's drawing.
void Init_Result_Windows();
// 248 when result sets are listed, else 240.
inline int Result_Window_Filter_Of(int set_count) { return set_count > 0 ? 248 : 240; }
