#include "tarvextr/exchange/nwchapter.h"

#include <cstring>
#include <utility>
#include <vector>

#include "tarvextr/exchange/einwedit.h"
#include "tarvextr/exchange/nwaux.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/loadnchw_text.h"
#include "tarvextr/actions/tarvctx.h"
#include "vuklib/vukparam.h"

namespace {

// Handing the actions to the verification management gives them ids,
// classes and subclasses where they have none and sets the imperfections'
// parameter words; a document read is written back as it was, so what the
// reader found is put back afterwards.
class Nwchapter_Actions_Kept {
 public:
  explicit Nwchapter_Actions_Kept(const Einwirkungen* c) {
    for (int i = 0; i < Count_Einwirkungen(c); ++i) {
      Einwirkung* a = Get_Einwirkung(c, i);
      if (!a) continue;
      actions_.push_back({a, a->head.id, a->action_class, a->subclass});
      for (int j = 0; j < Count_Lastfaelle_Of_Einwirkung(a); ++j) {
        Lastfall* lc = Get_Lastfall(a, j);
        if (!lc) continue;
        Case kept{lc, lc->head.id, lc->params != nullptr, {}};
        Init_VUKParamBlock(&kept.params);
        if (lc->params) Copy_VUKParamBlock(&kept.params, lc->params);
        cases_.push_back(kept);
      }
    }
  }
  ~Nwchapter_Actions_Kept() {
    for (const Action& k : actions_) {
      k.action->head.id = k.id;
      k.action->action_class = k.action_class;
      k.action->subclass = k.subclass;
    }
    for (Case& k : cases_) {
      k.load_case->head.id = k.id;
      if (k.had_params && k.load_case->params) Copy_VUKParamBlock(k.load_case->params, &k.params);
      Free_VUKParamBlock(&k.params);
    }
  }
  Nwchapter_Actions_Kept(const Nwchapter_Actions_Kept&) = delete;
  Nwchapter_Actions_Kept& operator=(const Nwchapter_Actions_Kept&) = delete;

 private:
  struct Action {
    Einwirkung* action;
    int id, action_class, subclass;
  };
  struct Case {
    Lastfall* load_case;
    int id;
    bool had_params;
    VUKParamBlock params;
  };
  std::vector<Action> actions_;
  std::vector<Case> cases_;
};

// The hand-over rebuilds every verification's editor rows from what it
// carries: a set or collective without a row gets one with the default
// values, and pairs that belong to no entry are gone. Where a
// verification's sets and collectives come back as they were, the rows
// say the same as the document's, so the document's are put back.
class Nwchapter_Rows_Kept {
 public:
  explicit Nwchapter_Rows_Kept(const Nachweise* tree) {
    for (int i = 0; i < Count_Nachweise(tree); ++i) {
      const Nachweis* v = Get_Nachweis(tree, i);
      const Nw_Aux_Table* t = Nw_Aux_Table_Of(v);
      if (!t) continue;
      Kept k{v->head.number, v->type_id, Objects(v), New_Nw_Aux_Table()};
      if (!k.table || !Reserve_Nw_Aux_Rows(k.table, t->n_rows) || !Reserve_Nw_Aux_Pairs(k.table, t->n_pairs)) {
        Free_Nw_Aux_Table(k.table);
        continue;
      }
      if (t->n_rows > 0) std::memcpy(k.table->rows, t->rows, sizeof(t->rows[0]) * static_cast<size_t>(t->n_rows));
      if (t->n_pairs > 0) std::memcpy(k.table->pairs, t->pairs, sizeof(t->pairs[0]) * static_cast<size_t>(t->n_pairs));
      k.table->n_rows = t->n_rows;
      k.table->n_pairs = t->n_pairs;
      kept_.push_back(std::move(k));
    }
  }
  ~Nwchapter_Rows_Kept() {
    for (Kept& k : kept_) Free_Nw_Aux_Table(k.table);
  }
  Nwchapter_Rows_Kept(const Nwchapter_Rows_Kept&) = delete;
  Nwchapter_Rows_Kept& operator=(const Nwchapter_Rows_Kept&) = delete;

  void Put_Back(const Nachweise* tree) {
    for (int i = 0; i < Count_Nachweise(tree); ++i) {
      const Nachweis* v = Get_Nachweis(tree, i);
      Nw_Aux_Table* t = Nw_Aux_Table_Of(v);
      if (!t) continue;
      for (Kept& k : kept_)
        if (k.table && k.number == v->head.number && k.type_id == v->type_id && k.objects == Objects(v)) {
          std::swap(*t, *k.table);
          Free_Nw_Aux_Table(k.table);
          k.table = nullptr;
          break;
        }
    }
  }

 private:
  struct Kept {
    int number, type_id;
    std::vector<int> objects;
    Nw_Aux_Table* table;
  };
  // The sets' count and numbers, then the collectives' numbers and entry
  // counts.
  static std::vector<int> Objects(const Nachweis* v) {
    std::vector<int> objects{Count_Extremierungen(v)};
    for (int i = 0; i < Count_Extremierungen(v); ++i) objects.push_back(Get_Extremierung(v, i)->head.number);
    for (int j = 0; j < Count_Lastkollektive(v); ++j) {
      const Lastkollektiv* lk = Get_Lastkollektiv(v, j);
      objects.push_back(lk->head.number);
      objects.push_back(Count_Lastkollektiv_Entries(lk));
    }
    return objects;
  }
  std::vector<Kept> kept_;
};

}  // namespace

int Read_Nachweise_Chapter(FILE* file) {
  Load_Nachweis_Definitions_Once();
  Free_Nachweise(Set_Current_Nachweise(nullptr));
  if (!file) return 0;
  Nachweise* tree = Read_Nachweise(file, Current_Einwirkungen());
  Set_Current_Nachweise(tree);
  if (!tree) return 0;
  {
    Nwchapter_Actions_Kept kept(Current_Einwirkungen());
    Nwchapter_Rows_Kept rows(tree);
    Sync_Einwirkungen_Nachweise();
    rows.Put_Back(Current_Nachweise());
  }
  return 1;
}

int Merge_Nachweise_Chapter(FILE* file) {
  Nachweise* tree = Current_Nachweise();
  if (!tree) return Read_Nachweise_Chapter(file);
  Load_Nachweis_Definitions_Once();
  return file && Read_Nachweise_Into(file, Current_Einwirkungen(), tree) ? 1 : 0;
}

int Write_Nachweise_Chapter(FILE* file) {
  if (!file) return 0;
  if (const Nachweise* tree = Current_Nachweise()) return Write_Nachweise(file, tree);
  Nachweise* empty = New_Nachweise();
  const int ok = empty ? Write_Nachweise(file, empty) : 0;
  Free_Nachweise(empty);
  return ok;
}
