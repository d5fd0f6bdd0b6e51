// The external editors of the actions and of the verification tree, run on
// an exchange file and read back. Not available yet: every run answers 0
// ("nothing changed") and leaves the actions and the tree as they are.
//
//   Run_Einwirkungen_Editor, Run_Einwirkung_Editor, Run_Lastfall_Editor,
//   Run_Nachweise_Editor
#pragma once

struct Einwirkung;
struct Lastfall;

// Non-zero when the actions changed.
int Run_Einwirkungen_Editor();
int Run_Einwirkung_Editor(Einwirkung* action);
int Run_Lastfall_Editor(Lastfall* load_case, Einwirkung* action);
// Positioned at the tree (kind 11) or an object of the kinds 12..17; non-zero
// when the tree changed.
int Run_Nachweise_Editor(int kind, void* object);
