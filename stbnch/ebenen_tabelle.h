// Values of a strain plane kept for the few sections a design works on in
// turn: the walks along the strain boundary meet the same planes for every
// action on a section, and the rows of a point alternate between a few
// sections (another limit strain, another design situation's steel). Not
// for other folders.
//
//   Ebenen_Tabelle::Waehlen   makes a section (given by its bytes) the one served
//   Ebenen_Tabelle::Platz     the place of a plane of the section served
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace ebenen_internal {

// Bytes that make up a section's key.
struct Teil {
  const void* daten;
  size_t groesse;
};

template <typename Werte>
class Ebenen_Tabelle {
 public:
  static constexpr size_t kPlaetze = size_t{1} << 14;
  static constexpr size_t kSchnitte = 8;

  struct Platz {
    uint64_t eps_oben, eps_unten;
    unsigned generation;
    Werte werte;
  };

  // Serves the section whose key is the bytes of teile (byte for byte: one
  // that differs anywhere is another section); one of the last kSchnitte
  // keeps the values found for it. Returns its generation, never 0.
  unsigned Waehlen(std::initializer_list<Teil> teile) {
    if (plaetze_.empty()) plaetze_.assign(kPlaetze, Platz{});
    size_t groesse = 0;
    for (const Teil& t : teile) groesse += t.groesse;
    Bekannt* frei = nullptr;
    for (Bekannt& b : bekannt_) {
      if (b.generation != 0 && b.bytes.size() == groesse && Gleich(b.bytes, teile)) {
        b.benutzt = ++uhr_;
        return aktiv_ = b.generation;
      }
      if (!frei || b.generation == 0 || (frei->generation != 0 && b.benutzt < frei->benutzt)) frei = &b;
    }
    if (zaehler_ == ~0u) {  // every generation given: start again empty
      plaetze_.assign(kPlaetze, Platz{});
      for (Bekannt& b : bekannt_) b.generation = 0;
      zaehler_ = 0;
    }
    frei->bytes.resize(groesse);
    size_t bei = 0;
    for (const Teil& t : teile) {
      if (t.groesse) std::memcpy(frei->bytes.data() + bei, t.daten, t.groesse);
      bei += t.groesse;
    }
    frei->generation = ++zaehler_;
    frei->benutzt = ++uhr_;
    return aktiv_ = frei->generation;
  }

  // The generation served (0: none); Bedienen puts back one taken earlier,
  // or none when its section has since been given up.
  unsigned Aktiv() const { return aktiv_; }
  void Bedienen(unsigned generation) {
    aktiv_ = 0;
    if (generation == 0) return;
    for (const Bekannt& b : bekannt_)
      if (b.generation == generation) aktiv_ = generation;
  }

  // The place of the plane; it holds the plane's values when Gefunden.
  Platz& Ort(double eps_oben, double eps_unten) {
    const uint64_t o = std::bit_cast<uint64_t>(eps_oben), u = std::bit_cast<uint64_t>(eps_unten);
    uint64_t h = o * 0x9E3779B97F4A7C15ull ^ (u + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 31;
    return plaetze_[h & (kPlaetze - 1)];
  }
  bool Gefunden(const Platz& p, double eps_oben, double eps_unten) const {
    return aktiv_ != 0 && p.generation == aktiv_ && p.eps_oben == std::bit_cast<uint64_t>(eps_oben) &&
           p.eps_unten == std::bit_cast<uint64_t>(eps_unten);
  }
  void Merken(Platz& p, double eps_oben, double eps_unten, const Werte& w) {
    p.eps_oben = std::bit_cast<uint64_t>(eps_oben);
    p.eps_unten = std::bit_cast<uint64_t>(eps_unten);
    p.generation = aktiv_;
    p.werte = w;
  }

  void Reset() {
    for (Bekannt& b : bekannt_) {
      b.bytes.clear();
      b.bytes.shrink_to_fit();
      b.generation = 0;
      b.benutzt = 0;
    }
    plaetze_.clear();
    plaetze_.shrink_to_fit();
    zaehler_ = 0;
    aktiv_ = 0;
    uhr_ = 0;
  }

 private:
  struct Bekannt {
    std::vector<unsigned char> bytes;
    unsigned generation = 0;  // 0: the place is free
    uint64_t benutzt = 0;
  };

  static bool Gleich(const std::vector<unsigned char>& bytes, std::initializer_list<Teil> teile) {
    size_t bei = 0;
    for (const Teil& t : teile) {
      if (t.groesse && std::memcmp(bytes.data() + bei, t.daten, t.groesse) != 0) return false;
      bei += t.groesse;
    }
    return true;
  }

  Bekannt bekannt_[kSchnitte];
  std::vector<Platz> plaetze_;
  unsigned zaehler_ = 0;
  unsigned aktiv_ = 0;
  uint64_t uhr_ = 0;
};

}  // namespace ebenen_internal
