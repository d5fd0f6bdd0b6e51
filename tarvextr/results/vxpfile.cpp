/*
 * Reads an export file into a VUKExportFile and ties its parameter records to what they describe.
 * The sections are read in a fixed order, header, actions and verifications, objects, records,
 * because a record is linked by searching the objects and the tree already read. A record that
 * finds no partner is dropped and reading goes on, whereas a failed section frees the whole file.
 * The functions at the end pass single list operations on and tolerate a missing file.
 */
#include "tarvextr/results/vxpfile.h"

#include <cstdio>
#include <cstring>

#include "platform/vukpath.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/results/vxpeinw.h"
#include "vuklib/vukexport_values.h"

namespace {

// The item found for a record: its owner, itself and what it stands for.
struct Vxpfile_Hit {
  // Set together with item on a hit; both stay NULL when nothing was found. For a load case it is
  // the action, for sets, collectives and groups the verification.
  const VUKParam* owner = nullptr;
  const VUKParam* item = nullptr;
  // The group of a collective or the parent of a sub extreme set. It may be NULL on a hit too, so
  // it does not tell whether the search succeeded.
  const VUKParam* link = nullptr;
};

// Kind 3 looks for the action itself, kinds 1 and 2 both look for a load case. The first match in
// list order wins.
Vxpfile_Hit Vxpfile_Find_In_Actions(const Einwirkungen* actions, int kind, int id) {
  Vxpfile_Hit hit;
  if (!actions) return hit;
  for (int a = 0; a < PtrArr_Count(&actions->actions); ++a) {
    auto* action = static_cast<const Einwirkung*>(PtrArr_Get(&actions->actions, a));
    if (!action) continue;
    if (kind == 3 && action->head.id == id) return {&action->head, &action->head, nullptr};
    if (kind != 1 && kind != 2) continue;
    for (int l = 0; l < PtrArr_Count(&action->load_cases); ++l) {
      auto* load_case = static_cast<const Lastfall*>(PtrArr_Get(&action->load_cases, l));
      // The action that the load case itself names is taken as owner; the action whose list is
      // being walked stands in when it names none.
      if (load_case && load_case->head.id == id)
        return {load_case->action ? &load_case->action->head : &action->head, &load_case->head, nullptr};
    }
  }
  return hit;
}

// The sub extreme sets of a set, depth first.
const Extremierung* Vxpfile_Find_Subset(const Extremierung* set, int id) {
  // The id of the set passed in is not tested, only those below it; the caller handles top-level
  // sets as a kind of their own.
  for (int i = 0; i < PtrArr_Count(&set->subsets); ++i) {
    auto* sub = static_cast<const Extremierung*>(PtrArr_Get(&set->subsets, i));
    if (!sub) continue;
    // A sub set is tested before its own sub sets, so with equal ids the outer one is returned.
    if (sub->head.id == id) return sub;
    if (const Extremierung* deeper = Vxpfile_Find_Subset(sub, id)) return deeper;
  }
  return nullptr;
}

const VUKParam* Vxpfile_Group_Of(const Lastkollektiv* collective) {
  return collective->group ? &collective->group->head : nullptr;
}

Vxpfile_Hit Vxpfile_Find_In_Tree(Nachweise* tree, int kind, int id) {
  Vxpfile_Hit hit;
  if (!tree) return hit;
  // There is just one tree, so the id is not looked at.
  if (kind == 9) return {&tree->head, &tree->head, nullptr};
  for (int v = 0; v < PtrArr_Count(&tree->items); ++v) {
    auto* nw = static_cast<Nachweis*>(PtrArr_Get(&tree->items, v));
    if (!nw) continue;
    const VUKParam* owner = &nw->head;
    switch (kind) {
      case 4:
      case 10:
        for (int i = 0; i < PtrArr_Count(&nw->sets); ++i) {
          auto* set = static_cast<const Extremierung*>(PtrArr_Get(&nw->sets, i));
          if (!set) continue;
          if (kind == 4 && set->head.id == id) return {owner, &set->head, nullptr};
          if (kind == 10)
            if (const Extremierung* sub = Vxpfile_Find_Subset(set, id))
              return {owner, &sub->head, sub->parent ? &sub->parent->head : nullptr};
        }
        // Leaves the switch only: without a hit the search continues in the next verification.
        break;
      case 5:
        for (int i = 0; i < PtrArr_Count(&nw->collectives); ++i) {
          auto* c = static_cast<const Lastkollektiv*>(PtrArr_Get(&nw->collectives, i));
          if (c && c->head.id == id) return {owner, &c->head, Vxpfile_Group_Of(c)};
        }
        break;
      case 6:
        for (int g = 0; g < PtrArr_Count(&nw->groups); ++g) {
          auto* group = static_cast<LastkollektivGruppe*>(PtrArr_Get(&nw->groups, g));
          // The test of group sits in the loop condition, so an empty slot in the list yields no
          // pass and is not handed to the count.
          for (int i = 0; group && i < Count_Gruppe_Lastkollektive(group); ++i) {
            const Lastkollektiv* c = Get_Gruppe_Lastkollektiv(group, i);
            // As with load cases, the collective's own link comes first and the group being walked
            // is the fallback.
            if (c && c->head.id == id) return {owner, &c->head, c->group ? &c->group->head : &group->head};
          }
        }
        break;
      case 7:
        for (int i = 0; i < PtrArr_Count(&nw->groups); ++i) {
          auto* group = static_cast<const LastkollektivGruppe*>(PtrArr_Get(&nw->groups, i));
          if (group && group->head.id == id) return {owner, &group->head, nullptr};
        }
        break;
      case 8:
        if (nw->head.id == id) return {owner, owner, nullptr};
        break;
      default:
        // An unknown kind cannot match in a later verification either, so the search ends with the
        // empty hit.
        return hit;
    }
  }
  return hit;
}

// The elements have to be freed while the arrays still list them, so the arrays are cleared last.
void Vxpfile_Free_Lists(VUKExportFile* file) {
  Clear_VUKExportFile(file);
  PtrArr_Clear(&file->objects);
  PtrArr_Clear(&file->params);
}

// Reads the file's sections into file; false on any failure.
bool Vxpfile_Read_Sections(FILE* f, const int* filter, VUKExportFile* file, VUKExportParam_Accept accept,
                           void* user) {
  if (!Find_VUKExport_Section(f, 1, 0)) return false;
  // Stored in file at once, as are the parts that follow, so that on a failure the caller's
  // Free_VUKExportFile releases whatever was read so far.
  file->header = Read_VUKExportObject_Header(f);
  if (!file->header) return false;
  if (!Find_VUKExport_Section(f, 2, 0)) return false;
  if (!Read_VUKExport_Actions_Verifications(f, &file->actions, &file->verifications)) return false;
  if (!Find_VUKExport_Section(f, 3, 0)) return false;
  for (;;) {
    VUKExportObject* object = Read_VUKExportObject(f);
    if (!object) return false;
    // An object of type 1 marks the end of the list and is not kept. If reading stops before it,
    // the whole file counts as failed.
    if (object->param.type == 1) {
      Free_VUKExportObject(object);
      break;
    }
    // The list did not take the object, so nobody else would free it.
    if (!List_Append(&file->objects, object)) {
      Free_VUKExportObject(object);
      return false;
    }
  }
  // Find_VUKExportObject walks the list from the front, so this order also decides which of two
  // equal objects a record is linked to.
  PtrArr_Sort(&file->objects, [](const void* a, const void* b) {
    return Compare_VUKExportObjects(static_cast<const VUKExportObject*>(a), static_cast<const VUKExportObject*>(b));
  });
  if (!Find_VUKExport_Section(f, 4, 0)) return false;
  for (;;) {
    VUKExportParam* record = New_VUKExportParam();
    if (!record) return false;
    // Unlike the objects, the records have no end mark: the first one that cannot be read ends the
    // section, and the file still counts as read.
    if (!Read_VUKExportParam(f, filter, record)) {
      Delete_VUKExportParam(record);
      break;
    }
    record->object = Find_VUKExportParam_Obj(record, file);
    // Searched only when the object was found, so a record lacking both is reported once, for its
    // object. The call also sets the record's owner, item and item_link.
    const bool linked = record->object && Find_VUKExportParam_Loadcomb(record, file, nullptr, nullptr);
    record->components = VUKExport_Component_Table(record->key[6]);
    // The callback comes last and is asked only about records that are fully linked and have their
    // component table. Its 0 drops the record without failing the read.
    if (!linked || !record->components || (accept && !accept(record, user))) {
      Delete_VUKExportParam(record);
      continue;
    }
    if (!List_Append(&file->params, record)) {
      Delete_VUKExportParam(record);
      return false;
    }
  }
  PtrArr_Sort(&file->params, [](const void* a, const void* b) {
    return Compare_VUKExportParams(static_cast<const VUKExportParam*>(a), static_cast<const VUKExportParam*>(b));
  });
  return true;
}

}  // namespace

int Init_VUKExportFile(VUKExportFile* file) {
  if (!file) return 0;
  // Must come before the lists are set up, since it would wipe them. It also makes header, actions
  // and verifications NULL, which the clean-up after a partial read depends on.
  std::memset(file, 0, sizeof *file);
  return PtrArr_Init(&file->objects, 0) && PtrArr_Init(&file->params, 0) ? 1 : 0;
}

int Read_VUKExportFile(const char* path, const int* filter, VUKExportFile* file, VUKExportParam_Accept accept,
                       void* user) {
  // file is initialised before path is tested, so even a call without a path leaves an empty file
  // behind, not stray contents.
  if (!file || !Init_VUKExportFile(file) || !path) return 0;
  std::snprintf(file->path, sizeof file->path, "%s", path);
  FILE* f = Vuk_Fopen(file->path, "r");
  if (!f) return 0;
  const bool ok = Vxpfile_Read_Sections(f, filter, file, accept, user);
  // Closed before the result is looked at, so that both outcomes release the stream.
  std::fclose(f);
  if (!ok) {
    // Nothing of a partial read is handed out: the lists, header and tree are freed and the
    // structure is zeroed.
    Free_VUKExportFile(file);
    return 0;
  }
  return 1;
}

// Empties the two lists only; header, actions and verifications stay.
void Clear_VUKExportFile(VUKExportFile* file) {
  if (!file) return;
  // Records go before the objects they point to. Removing from the end keeps the remaining indices
  // valid.
  for (int i = PtrArr_Count(&file->params) - 1; i >= 0; --i)
    Delete_VUKExportParam(static_cast<VUKExportParam*>(PtrArr_Remove(&file->params, i)));
  for (int i = PtrArr_Count(&file->objects) - 1; i >= 0; --i)
    Free_VUKExportObject(static_cast<VUKExportObject*>(PtrArr_Remove(&file->objects, i)));
}

void Free_VUKExportFile(VUKExportFile* file) {
  if (!file) return;
  // The records hold pointers to items of the actions and the tree, so they are freed before
  // those.
  Vxpfile_Free_Lists(file);
  Free_VUKExportObject(file->header);
  Free_VUKExport_Actions_Verifications(file->actions, file->verifications);
  std::memset(file, 0, sizeof *file);
}

VUKExportObject* Find_VUKExportObject(int type, int id, const VUKExportFile* file) {
  if (!file) return nullptr;
  // Id first, then type: the same order as key[0] and key[1] of a record, but the reverse of this
  // function's parameters.
  const int key[2] = {id, type};
  for (int i = 0; i < PtrArr_Count(&file->objects); ++i) {
    auto* object = static_cast<VUKExportObject*>(PtrArr_Get(&file->objects, i));
    if (Match_VUKExportObject(object, key)) return object;
  }
  return nullptr;
}

VUKExportObject* Find_VUKExportParam_Obj(const VUKExportParam* record, const VUKExportFile* file) {
  if (!record || !file) return nullptr;
  VUKExportObject* object = Find_VUKExportObject(record->key[1], record->key[0], file);
  if (!object) std::printf("Find_VUKExportParam_Obj: (type=%d, ID=%d) nicht gefunden\n", record->key[1], record->key[0]);
  return object;
}

// The record's links are overwritten even when the search fails; they are then NULL, not those of
// an earlier call.
int Find_VUKExportParam_Loadcomb(VUKExportParam* record, const VUKExportFile* file, const VUKParam** owner,
                                 const VUKParam** item) {
  if (owner) *owner = nullptr;
  if (item) *item = nullptr;
  if (!record || !file) return 0;
  const int kind = record->key[3], id = record->key[2];
  // Kinds 1 to 3 live in the actions, everything else is looked up in the tree. With key[3] = 5
  // and key[2] = 12, the collectives of each verification are searched for id 12; the hit has the
  // verification as owner and the collective's group as link.
  const Vxpfile_Hit hit = kind >= 1 && kind <= 3 ? Vxpfile_Find_In_Actions(file->actions, kind, id)
                                                 : Vxpfile_Find_In_Tree(file->verifications, kind, id);
  record->owner = hit.owner;
  record->item = hit.item;
  record->item_link = hit.link;
  if (owner) *owner = hit.owner;
  if (item) *item = hit.item;
  if (!hit.owner || !hit.item) {
    std::printf("Find_VUKExportParam_Loadcomb: (type=%d, ID=%d) nicht gefunden\n", kind, id);
    return 0;
  }
  return 1;
}

// --- Lists -------------------------------------------------------------------

int VUKExportFile_Add_Object(VUKExportFile* file, VUKExportObject* object) {
  // Once in the list, the object is freed by Clear_VUKExportFile, so the caller must not free it
  // as well.
  return file ? List_Append(&file->objects, object) : 0;
}
VUKExportObject* VUKExportFile_Remove_Object(VUKExportFile* file, int index) {
  // The object leaves the list unfreed, and releasing it is now up to the caller. Records linked
  // to it keep their pointer.
  return file ? static_cast<VUKExportObject*>(List_Remove_At(&file->objects, index)) : nullptr;
}
int VUKExportFile_Count_Objects(const VUKExportFile* file) { return file ? List_Count(&file->objects) : 0; }
int VUKExportFile_Index_Of_Object(const VUKExportFile* file, const VUKExportObject* object) {
  // -1, because 0 is a valid index.
  return file ? List_Index_Of(&file->objects, object) : -1;
}
VUKExportObject* VUKExportFile_Get_Object(const VUKExportFile* file, int index) {
  return file ? static_cast<VUKExportObject*>(List_Get(&file->objects, index)) : nullptr;
}
int VUKExportFile_Insert_Object(VUKExportFile* file, int index, VUKExportObject* object) {
  return file ? List_Insert_At(&file->objects, index, object) : 0;
}
int VUKExportFile_Swap_Objects(VUKExportFile* file, int i, int j) {
  return file ? List_Swap(&file->objects, i, j) : 0;
}
VUKExportObject* VUKExportFile_Find_Object_By_Number(const VUKExportFile* file, int number) {
  return file ? static_cast<VUKExportObject*>(List_Find_By_Number(&file->objects, number)) : nullptr;
}
VUKExportObject* VUKExportFile_Find_Object_By_Id(const VUKExportFile* file, int id) {
  return file ? static_cast<VUKExportObject*>(List_Find_By_Id(&file->objects, id)) : nullptr;
}
VUKExportObject* VUKExportFile_Find_Object_By_Name(const VUKExportFile* file, const char* name) {
  return file ? static_cast<VUKExportObject*>(List_Find_By_Name(&file->objects, name)) : nullptr;
}
void VUKExportFile_Sort_Objects(VUKExportFile* file) {
  // Sorts by number, which replaces the order by Compare_VUKExportObjects that reading leaves.
  if (file) List_Sort_By_Number(&file->objects);
}
int VUKExportFile_Add_Param(VUKExportFile* file, VUKExportParam* record) {
  // Appends the record as it is: object, owner and item are not looked up here as they are during
  // reading.
  return file ? List_Append(&file->params, record) : 0;
}
VUKExportParam* VUKExportFile_Remove_Param(VUKExportFile* file, int index) {
  // Like a removed object, the record now belongs to the caller.
  return file ? static_cast<VUKExportParam*>(List_Remove_At(&file->params, index)) : nullptr;
}
int VUKExportFile_Count_Params(const VUKExportFile* file) { return file ? List_Count(&file->params) : 0; }
int VUKExportFile_Index_Of_Param(const VUKExportFile* file, const VUKExportParam* record) {
  return file ? List_Index_Of(&file->params, record) : -1;
}
VUKExportParam* VUKExportFile_Get_Param(const VUKExportFile* file, int index) {
  return file ? static_cast<VUKExportParam*>(List_Get(&file->params, index)) : nullptr;
}
int VUKExportFile_Insert_Param(VUKExportFile* file, int index, VUKExportParam* record) {
  // The position is the caller's choice; the order set by Compare_VUKExportParams is not restored.
  return file ? List_Insert_At(&file->params, index, record) : 0;
}
int VUKExportFile_Swap_Params(VUKExportFile* file, int i, int j) {
  return file ? List_Swap(&file->params, i, j) : 0;
}
