/*
 * Answers 0 from each run without touching its arguments, NULL included.
 */
#include "tarvextr/einwedit.h"

int Run_Einwirkungen_Editor() { return 0; }
int Run_Einwirkung_Editor(Einwirkung*) { return 0; }
int Run_Lastfall_Editor(Lastfall*, Einwirkung*) { return 0; }
int Run_Nachweise_Editor(int, void*) { return 0; }
