// The chapter "Abschnittsweise Zusammenstellung": per beam section its
// heading, its cross-section with reinforcement and a table of the
// verification results of the last run, then the conclusion "Fazit" over
// all sections and the pile's own checks of its result list: when one of
// those failed, the conclusion is a failure and names them. Nothing is
// written when the first section holds no results.
//
//   Write_Abschnitt_Zusammenstellung
#pragma once

#include <cstdio>

void Write_Abschnitt_Zusammenstellung(FILE* file);
