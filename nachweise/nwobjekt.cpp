#include "nachweise/nwobjekt.h"

#include <new>
#include <vector>

#include "nachweise/nwmodel.h"

int* Pruefe_Objektliste(int* liste, int kind) {
  std::vector<int> kept;
  const Xnchw_Modul& m = Xnchw();
  if (liste && kind >= 0 && kind < kXnchwObjektarten && m.objekte[kind]) {
    for (int i = 0; i < m.objekt_anzahl[kind]; ++i) {
      const int nummer = m.objekte[kind][i];
      for (int k = 1; k <= liste[0]; ++k)
        if (liste[k] == nummer) {
          kept.push_back(nummer);
          break;
        }
    }
  }
  delete[] liste;
  if (kept.empty()) return nullptr;
  auto* out = new (std::nothrow) int[kept.size() + 1];
  if (!out) return nullptr;
  out[0] = static_cast<int>(kept.size());
  for (size_t i = 0; i < kept.size(); ++i) out[i + 1] = kept[i];
  return out;
}
