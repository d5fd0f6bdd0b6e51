#include "nad/nadselect.h"

#include "nad/nadactive.h"

int Edit_NAD_Selection() {
  Read_NAD_List();
  return Activate_NAD();
}
