#include "nad/nadprofile.h"

void Read_Application_Profiles() {}
