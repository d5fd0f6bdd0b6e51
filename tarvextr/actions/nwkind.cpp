/*
 * Answers questions about one kind of verification by handing a callback to For_Each_Nachweis; the
 * kind sought and the result travel in a small struct behind the context pointer. Separately, it
 * presets the profile manager and runs it.
 */
#include "tarvextr/actions/nwkind.h"

#include <cstring>

#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/actions/tarvctx.h"
#include "tarvextr/profiles/profil.h"

namespace {

struct Kind_Count {
  int kind;
  int sum;
};

int Add_Kind_Collectives(Nachweis* n, int*, void* context) {
  auto* count = static_cast<Kind_Count*>(context);
  // Another kind answers 1 as well, so that the walk goes on to the next verification.
  if (Get_Nachweis_Data_Kind(n) != count->kind) return 1;
  count->sum += Count_Nachweis_Gruppen_Lastkollektive(n) + Count_Lastkollektive(n);
  return 1;
}

struct Kind_Search {
  int kind;
  int found;
};

int Find_Active_Kind(Nachweis* n, int*, void* context) {
  auto* search = static_cast<Kind_Search*>(context);
  if (Get_Nachweis_Data_Kind(n) == search->kind && Is_Nachweis_Active(n)) {
    search->found = 1;
    // One hit settles the question, so 0 ends the walk.
    return 0;
  }
  return 1;
}

}  // namespace

int Count_Kind_Collectives(Nachweise* tree, int kind) {
  if (!tree || kind < 0) return 0;
  Kind_Count count{kind, 0};
  For_Each_Nachweis(tree, Add_Kind_Collectives, &count);
  return count.sum;
}

int Has_Kind_Collectives(Nachweise* tree, int kind) {
  return Count_Kind_Collectives(tree, kind) > 0 ? 1 : 0;
}

int Any_Active_Kind(int kind) {
  Kind_Search search{kind, 0};
  For_Each_Nachweis(Current_Nachweise(), Find_Active_Kind, &search);
  return search.found;
}

const char* Pick_Profile(const char* name, const char* filter) {
  char copy[37] = {};
  // The 37th byte stays zero, which ends the string even when the name is cut. Cutting comes
  // before trimming, so leading blanks count towards the 36.
  if (name) std::strncpy(copy, name, 36);
  Trim_Blanks_Both(copy);
  Set_Profile_Default(copy);
  if (filter) Set_Profile_Filter(filter);
  return Run_Profile_Manager(1);
}
