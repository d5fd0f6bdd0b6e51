/*
 * Both functions answer 1 at once; the filter is never called.
 */
#include "tarvextr/einwsync.h"

int Sync_Einwirkungen_Nachweise() { return 1; }

int Write_Einwirkung_Tree(FILE*, int, int (*)(const int*)) { return 1; }
