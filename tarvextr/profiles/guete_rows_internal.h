// The user-defined rows of the steel and the aluminium grades: one growable
// array per table, searched by id (bit 0x8000 and 15 id bits) with the row
// found last tried first. Only stguete and alguete use it.
#pragma once

#include <cstring>

#include "itools/ombu.h"

template <class Row>
struct Guete_User_Rows {
  Row* rows = nullptr;
  int count = 0;
  int capacity = 0;
  int last_found = -1;

  static int Id(int code) { return (code & 0x7FFF) | 0x8000; }

  // Index of the row of the code's id, or -1; remembers what it found.
  int Find(int code) {
    if (count == 0) return -1;
    const int id = Id(code);
    if (last_found >= 0 && last_found < count && rows[last_found].id == id) return last_found;
    for (int i = 0; i < count; ++i) {
      if (rows[i].id == id) {
        last_found = i;
        return i;
      }
    }
    return -1;
  }

  // Index of the row for the code's id: the existing one, or a new last row
  // (its texts null) when the array can grow by 10 rows; -1 when it cannot.
  int Slot(int code, const char* source) {
    const int found = Find(code);
    if (found >= 0) return found;
    if (count >= capacity) {
      void* grown = Mem_Realloc(source, __LINE__, "user rows", rows, sizeof(Row) * static_cast<size_t>(count + 10));
      if (!grown) return -1;
      rows = static_cast<Row*>(grown);
      capacity = count + 10;
    }
    rows[count] = Row{};
    return count++;
  }

  // Takes row i out; the rows behind it move forward.
  void Remove(int i) {
    --count;
    std::memmove(&rows[i], &rows[i + 1], sizeof(Row) * static_cast<size_t>(count - i));
  }

  void Free_Array(const char* source) {
    Mem_Free(source, __LINE__, "user rows", rows);
    *this = Guete_User_Rows{};
  }
};
