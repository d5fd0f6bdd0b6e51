/*
 * Builds the sum action of a container, readies single load cases, purges records without data and
 * copies whole containers. The sum action hangs on container->sum beside the ordinary actions and
 * is rebuilt from scratch each time. Purging works from the inside out: loads first, then load
 * cases, then actions, each level deciding by the count the level below returns. Copying runs top
 * down through Copier, which takes the type operations from the provider active during the copy
 * and lets converters carry the type data over.
 */
#include "tarvextr/actions/loadcase_prep.h"

#include "tarvextr/actions/loadcase_internal.h"
#include "tarvextr/actions/tarvctx_internal.h"

using tarvextr_internal::Active_Provider;
using tarvextr_internal::Ask;

namespace {

bool In_Alternative_Range(int category) {
  return category >= kLastfallAlternativA && category <= kLastfallImAlternativOrdner;
}

// The target of a permanent load case in the sum action: "S", or a copy of
// its own for an alternative one. NULL when the copy cannot be made.
Lastfall* Sum_Target(Einwirkung* sum, Lastfall* s, const Lastfall* lf) {
  // -1 stands for the shared "S". The folder decides first: inside a folder the load case's own
  // type is ignored, so an alternative type in a non-alternative folder still goes to "S".
  int category = -1;
  if (lf->folder) {
    if (lf->folder->head.type == kOrdnerAlternativ) category = kLastfallImAlternativOrdner;
  } else if (In_Alternative_Range(lf->head.type)) {
    category = lf->head.type;
  }
  if (category < 0) return s;
  return Add_New_Lastfall(sum, category, lf->head.number, lf->head.id, lf->head.name, lf->ops ? lf->ops->type_id : 0,
                          nullptr, nullptr);
}

// Needs sum->ops->add_copy, which the caller checks beforehand. On false the sum is left half
// filled and the caller has to discard it.
bool Fill_Sum(Einwirkungen* container, Einwirkung* sum, Lastfall* s) {
  for (int a = 0; a < Count_Einwirkungen(container); ++a) {
    Einwirkung* action = Get_Einwirkung(container, a);
    for (int l = 0; l < Count_Lastfaelle_Of_Einwirkung(action); ++l) {
      Lastfall* lf = Get_Lastfall(action, l);
      // Only actions of type 0 count as permanent. The test goes through the load case's own link,
      // so one without an action link is passed over.
      if (!lf || !lf->action || lf->action->head.type != 0) continue;
      Lastfall* target = Sum_Target(sum, s, lf);
      if (!target) return false;
      for (int o = 0; o < Count_Lastobjekte(lf); ++o) {
        Lastobjekt* load = Get_Lastobjekt(lf, o);
        if (load && !sum->ops->add_copy(load, target)) return false;
      }
    }
  }
  return true;
}

}  // namespace

void Free_Sum_Einwirkung(Einwirkungen* container) {
  if (!container) return;
  Free_Einwirkung(container->sum);
  container->sum = nullptr;
}

// Returns 1 with a filled sum, or 0 with container->sum NULL. The previous sum is gone in either
// case, so pointers into it must not be kept across this call.
int Build_Sum_Einwirkung(Einwirkungen* container) {
  if (!container) return 0;
  Free_Sum_Einwirkung(container);
  Einwirkung* sum = Create_Einwirkung(0, kKlasseStaendig, 1, 0, 0, kSumEinwirkungName, 0, nullptr);
  if (!sum) return 0;
  // Attached before filling, so that every later failure can be undone by Free_Sum_Einwirkung
  // alone.
  container->sum = sum;
  Lastfall* s = nullptr;
  if (sum->ops && sum->ops->add_copy) s = Add_New_Lastfall(sum, kLastfallSumme, 0, 0, "S", 0, nullptr, nullptr);
  if (!s || !Fill_Sum(container, sum, s) || Count_Lastfaelle(container) == 0) {
    Free_Sum_Einwirkung(container);
    return 0;
  }
  return 1;
}

// Drops the nested action of an earlier run first. The type of the folder takes precedence over
// that of the load case; for any kind but 0 the type's prepare is not called and the result is 1,
// as it is when there is no prepare.
int Prepare_Lastfall(Lastfall* load_case) {
  if (!load_case) return 0;
  Free_Einwirkung(load_case->nested);
  load_case->nested = nullptr;
  const int kind = load_case->folder ? load_case->folder->head.type : load_case->head.type;
  if (kind != 0) return 1;
  return load_case->ops && load_case->ops->prepare ? load_case->ops->prepare(load_case) : 1;
}

// --- Purging ----------------------------------------------------------------

int Purge_Lastfall(Lastfall* load_case) {
  if (!load_case) return -1;
  // Runs backwards because a removal shifts the later entries down. Empty slots are removed too,
  // and loads that stay get their owner link set anew.
  for (int i = Count_Lastobjekte(load_case) - 1; i >= 0; --i) {
    Lastobjekt* load = Get_Lastobjekt(load_case, i);
    if (load && load->data) {
      load->load_case = load_case;
      continue;
    }
    Free_Lastobjekt(Remove_Lastobjekt_At(load_case, i));
  }
  return Count_Lastobjekte(load_case);
}

// Returns the number of load cases left, or -1 for NULL. A load case emptied of loads goes only
// with kPurgeLastfaelle.
int Purge_Einwirkung(Einwirkung* action, int flags) {
  if (!action) return -1;
  for (int i = Count_Lastfaelle_Of_Einwirkung(action) - 1; i >= 0; --i) {
    Lastfall* lf = Get_Lastfall(action, i);
    // An empty slot yields -1 here and is removed whatever the flags say.
    const int left = Purge_Lastfall(lf);
    if (lf && (left > 0 || !(flags & kPurgeLastfaelle))) {
      lf->action = action;
      continue;
    }
    Free_Lastfall(Remove_Lastfall_At(action, i));
  }
  Sort_Lastfaelle(action);
  return Count_Lastfaelle_Of_Einwirkung(action);
}

int Purge_Einwirkungen(Einwirkungen* container, int flags) {
  if (!container) return -1;
  for (int i = Count_Einwirkungen(container) - 1; i >= 0; --i) {
    const int left = Purge_Einwirkung(Get_Einwirkung(container, i), flags);
    // 0 means an action without load cases, which stays unless kPurgeEinwirkungen is set; -1 means
    // an empty slot, which always goes.
    if (left > 0 || (left == 0 && !(flags & kPurgeEinwirkungen))) continue;
    Free_Einwirkung(Remove_Einwirkung_At(container, i));
  }
  Sort_Einwirkungen(container);
  return Count_Einwirkungen(container);
}

int Lastobjekt_Has_Record(Lastobjekt* load, int*, void*) { return load && load->data ? 1 : -1; }

// --- Copy -------------------------------------------------------------------

const Einw_Type_Converters* Einw_Null_Converters() {
  // Returning NULL makes Convert fall back on the create of the target type, so the copy starts
  // with fresh data instead of converted data.
  static const Einw_Type_Converter none = [](void*, const Einw_Type_Ops*, const Einw_Type_Ops*) -> void* {
    return nullptr;
  };
  static const Einw_Type_Converters converters{none, none, none, none};
  return &converters;
}

namespace {

struct Copier {
  const Einw_Type_Converters* converters;
  int flags;
  Einw_Type_Getter load_getter;

  // The converter's data for the copy, or the copy's create.
  static void* Convert(Einw_Type_Converter convert, void* data, const Einw_Type_Ops* from,
                       const Einw_Type_Ops* to, void* record) {
    return tarvextr_internal::Data_Or_Create(to, convert ? convert(data, from, to) : nullptr, record);
  }
  static int Type_Id(const Einw_Type_Ops* ops) { return ops ? ops->type_id : 0; }

  // Appends to what the target already holds, so several lists can be gathered in one load case. A
  // load is freed here only while it has not been added; after that it belongs to the target.
  bool Copy_Loads(const PtrArr* loads, Lastfall* into) {
    for (int i = 0; i < PtrArr_Count(loads); ++i) {
      const auto* src = static_cast<const Lastobjekt*>(PtrArr_Get(loads, i));
      if (!src) continue;
      const Einw_Type_Ops* ops = Ask(load_getter, Type_Id(src->ops));
      Lastobjekt* load = tarvextr_internal::Make_Lastobjekt(ops, into);
      if (!load) return false;
      load->data = Convert(converters->lastobjekt, src->data, src->ops, ops, load);
      if (!Add_Lastobjekt(into, load)) {
        Free_Lastobjekt(load);
        return false;
      }
    }
    return true;
  }

  bool Copy_Load_Case(const Lastfall* src, Einwirkung* into) {
    // A skipped load case counts as success, since false would abort the whole copy.
    if ((flags & kCopyNoImperfektionen) && Is_Imperfektion_Lastfall(src)) return true;
    const Einw_Type_Ops* ops = Ask(Active_Provider()->lastfall, Type_Id(src->ops));
    Lastfall* lf = tarvextr_internal::Make_Lastfall(src->head.type, src->head.number, src->head.id, src->head.name,
                                                    ops, into, nullptr);
    if (!lf) return false;
    lf->data = Convert(converters->lastfall, src->data, src->ops, ops, lf);
    if (!Add_Lastfall(into, lf)) {
      Free_Lastfall(lf);
      return false;
    }
    // From here on the load case belongs to the action, so failures just return false and
    // Copy_Action frees the whole action.
    if (!Set_Lastfall_Params(lf, src->param_kind, src->params)) return false;
    // Looked up by id among the copied folders, because the source pointer leads into the source
    // container.
    if (!(flags & kCopyNoOrdner) && src->folder) lf->folder = Find_Lastfallordner_By_Id(into, src->folder->head.id);
    if (flags & kCopyNoLastobjekte) return true;
    // Flattens the nested load cases into this one. With nested parts of 3 and 2 loads and 4 own
    // loads, the copy gets 5, or 9 with kCopyOwnLastobjekteToo. Without a nested action the own
    // loads are copied regardless.
    if ((flags & kCopyNestedLastobjekte) && src->nested) {
      for (int i = 0; i < Count_Lastfaelle_Of_Einwirkung(src->nested); ++i) {
        const Lastfall* part = Get_Lastfall(src->nested, i);
        if (part && !Copy_Loads(&part->objects, lf)) return false;
      }
      if (!(flags & kCopyOwnLastobjekteToo)) return true;
    }
    return Copy_Loads(&src->objects, lf);
  }

  bool Copy_Folders(const Einwirkung* src, Einwirkung* into) {
    for (int i = 0; i < Count_Lastfallordner(src); ++i) {
      const Lastfallordner* f = Get_Lastfallordner(src, i);
      if (!f) continue;
      const Einw_Type_Ops* ops = Ask(Active_Provider()->ordner, Type_Id(f->ops));
      Lastfallordner* copy = tarvextr_internal::Make_Lastfallordner(f->head.type, f->subtype, f->head.number,
                                                                    f->head.id, f->head.name, ops, into, nullptr);
      if (!copy) return false;
      copy->data = Convert(converters->ordner, f->data, f->ops, ops, copy);
      if (!Add_Lastfallordner(into, copy)) {
        Free_Lastfallordner(copy);
        return false;
      }
    }
    // Parents are linked in a second pass, because a folder may stand before its parent in the
    // list and the parent's copy would not yet be found.
    for (int i = 0; i < Count_Lastfallordner(src); ++i) {
      const Lastfallordner* f = Get_Lastfallordner(src, i);
      Lastfallordner* copy = Find_Lastfallordner_By_Id(into, f ? f->head.id : 0);
      if (f && f->parent && copy) copy->parent = Find_Lastfallordner_By_Id(into, f->parent->head.id);
    }
    return true;
  }

  // The copy of an action with its folders, load cases and loads; NULL on
  // failure (nothing left).
  Einwirkung* Copy_Action(const Einwirkung* src) {
    const Einw_Type_Ops* ops = Ask(Active_Provider()->einwirkung, Type_Id(src->ops));
    Einwirkung* a = tarvextr_internal::Make_Einwirkung(src->head.type, src->action_class, src->subclass,
                                                       src->head.number, src->head.id, src->head.name, ops);
    if (!a) return nullptr;
    a->data = Convert(converters->einwirkung, src->data, src->ops, ops, a);
    a->flags = src->flags;
    a->code_word = src->code_word;
    // Folders must come before load cases, which look up their folder in the new action.
    bool ok = (flags & kCopyNoOrdner) || Copy_Folders(src, a);
    for (int i = 0; ok && !(flags & kCopyNoLastfaelle) && i < Count_Lastfaelle_Of_Einwirkung(src); ++i) {
      const Lastfall* lf = Get_Lastfall(src, i);
      ok = !lf || Copy_Load_Case(lf, a);
    }
    if (ok) return a;
    Free_Einwirkung(a);
    return nullptr;
  }
};

}  // namespace

Einwirkungen* Copy_Einwirkungen(const Einwirkungen* container, const Einw_Type_Provider* provider,
                                const Einw_Type_Converters* converters, int flags) {
  if (!container) return nullptr;
  // Has to precede the Copier and stay in scope throughout, as every type lookup below asks
  // Active_Provider().
  Einw_Provider_Guard guard(provider);
  Einwirkungen* copy = New_Einwirkungen();
  if (!copy) return nullptr;
  Einw_Type_Provider defaults{};
  Get_Einw_Type_Defaults(&defaults);
  // Only the load getter falls back on the defaults; a missing getter for the other records gives
  // them NULL operations.
  Copier copier{converters ? converters : Einw_Null_Converters(), flags,
                Active_Provider()->lastobjekt ? Active_Provider()->lastobjekt : defaults.lastobjekt};
  if (flags & kCopyNoEinwirkungen) return copy;
  const bool sum = (flags & kCopySum) && container->sum;
  if (sum) {
    copy->sum = copier.Copy_Action(container->sum);
    if (!copy->sum) return Free_Einwirkungen(copy);
  }
  for (int i = 0; i < Count_Einwirkungen(container); ++i) {
    const Einwirkung* action = Get_Einwirkung(container, i);
    if (!action) continue;
    // The copied sum stands in for the permanent actions. If kCopySum is set but the container has
    // no sum, they are copied as usual.
    if (sum && !(flags & kCopyPermanentToo) && action->head.type == 0) continue;
    if ((flags & kCopyNoImperfektionen) && (action->flags & kEinwirkungFlagImperfektion)) continue;
    Einwirkung* a = copier.Copy_Action(action);
    if (!a || !Add_Einwirkung(copy, a)) {
      Free_Einwirkung(a);
      return Free_Einwirkungen(copy);
    }
  }
  return copy;
}
