// The actions and the verification tree in the export file's section
// "#VXP_EINWNCHW": the container's chapter text with no type data (every
// kind line type id 0), then the tree's text with no parameter or
// verification data and every collective group as the explicit list of its
// collectives. The export objects themselves live in vuklib/vukexport.h;
// this part needs the container and the tree, so it lives here.
//
//   Write_VUKExport_Actions_Verifications, Read_VUKExport_Actions_Verifications,
//   Free_VUKExport_Actions_Verifications, VUKExport_Einw_Type_Provider
#pragma once

#include <cstdio>

struct Einwirkungen;
struct Nachweise;
struct Einw_Type_Provider;

// The container (when given) and then, when that was written or none was
// given, the tree (when given). 1 when everything asked for was written.
int Write_VUKExport_Actions_Verifications(FILE* file, const Einwirkungen* actions, const Nachweise* tree);
// The actions' type provider of the export file: no getter answers.
const Einw_Type_Provider* VUKExport_Einw_Type_Provider();
// With both outputs: reads the container and a tree linked to it; 1. When
// the tree fails the container is freed; when the container fails, a tree
// is still read (linked to the current container) and dropped, so that the
// file moves past it. Both outputs then NULL and 0. Without the actions
// output: the tree only, linked to the current container.
int Read_VUKExport_Actions_Verifications(FILE* file, Einwirkungen** actions, Nachweise** tree);
// Frees both when given; NULL.
void* Free_VUKExport_Actions_Verifications(Einwirkungen* actions, Nachweise* tree);
