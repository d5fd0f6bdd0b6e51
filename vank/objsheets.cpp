#include "vank/objsheets.h"

int Create_Objects_Sheet(int, int, int, int, int, int) { return 1; }
int Edit_Selected_Objects_Sheet(int, int, int, int, int, int) { return 1; }
