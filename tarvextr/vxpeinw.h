// The actions and the verification tree in the export file's section
// "#VXP_EINWNCHW": the container's chapter text with no type data (every
// kind line type id 0), then the tree's text with no parameter or
// verification data and every collective group as the explicit list of its
// collectives. The export objects themselves live in vuklib/vukexport.h;
// this part needs the container and the tree, so it lives here.
//
//   Write_VUKExport_Actions_Verifications
#pragma once

#include <cstdio>

struct Einwirkungen;
struct Nachweise;

// The container (when given) and then, when that was written or none was
// given, the tree (when given). 1 when everything asked for was written.
int Write_VUKExport_Actions_Verifications(FILE* file, const Einwirkungen* actions, const Nachweise* tree);
