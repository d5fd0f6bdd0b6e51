// Values of a strain plane kept for the few sections a design works on in
// turn: the walks along the strain boundary meet the same planes for every
// action on a section, and the rows of a point alternate between a few
// sections (another limit strain, another design situation's steel). Not
// for other folders.
//
//   Ebenen_Tabelle::Waehlen   makes a section (given by its bytes) the one served
//   Ebenen_Tabelle::Finden    the values kept for a plane of the section served
//   Ebenen_Tabelle::Merken    keeps them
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
    if (plaetze_.empty()) Leeren();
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
      ++runde_;
      Leeren();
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
  // The section served, as a number no other section's bytes ever get in
  // this process (0: none).
  uint64_t Kennung() const { return aktiv_ == 0 ? 0 : runde_ << 32 | aktiv_; }
  void Bedienen(unsigned generation) {
    aktiv_ = 0;
    if (generation == 0) return;
    for (const Bekannt& b : bekannt_)
      if (b.generation == generation) aktiv_ = generation;
  }

  // The values kept for the plane of the section served; null when none.
  // Most planes of a root search are met once: their look-up is decided by
  // the mark alone, without reading the place (far in memory).
  const Werte* Finden(double eps_oben, double eps_unten) const {
    if (aktiv_ == 0 || plaetze_.empty()) return nullptr;
    const uint64_t o = std::bit_cast<uint64_t>(eps_oben), u = std::bit_cast<uint64_t>(eps_unten);
    const uint64_t h = Streuwert(o, u);
    const size_t i = h & (kPlaetze - 1);
    if (marken_[i] != Marke(h, aktiv_)) return nullptr;
    const Platz& p = plaetze_[i];
    if (p.generation != aktiv_ || p.eps_oben != o || p.eps_unten != u) return nullptr;
    return &p.werte;
  }
  // Keeps the plane's values for the section served (none served: nothing).
  void Merken(double eps_oben, double eps_unten, const Werte& w) {
    if (aktiv_ == 0 || plaetze_.empty()) return;
    const uint64_t o = std::bit_cast<uint64_t>(eps_oben), u = std::bit_cast<uint64_t>(eps_unten);
    const uint64_t h = Streuwert(o, u);
    const size_t i = h & (kPlaetze - 1);
    Platz& p = plaetze_[i];
    p.eps_oben = o, p.eps_unten = u, p.generation = aktiv_, p.werte = w;
    marken_[i] = Marke(h, aktiv_);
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
    marken_.clear();
    marken_.shrink_to_fit();
    zaehler_ = 0;
    aktiv_ = 0;
    uhr_ = 0;
    ++runde_;  // the generations are given again
  }

 private:
  // A place holds its plane under the mark of the plane and generation, or
  // generation 0 (then it holds nothing, whatever its mark).
  static uint64_t Streuwert(uint64_t o, uint64_t u) {
    uint64_t h = o * 0x9E3779B97F4A7C15ull ^ (u + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    return h ^ (h >> 31);
  }
  static uint32_t Marke(uint64_t h, unsigned generation) {
    return static_cast<uint32_t>(h >> 32) ^ (generation * 0x9E3779B9u);
  }
  void Leeren() {
    plaetze_.assign(kPlaetze, Platz{});
    marken_.assign(kPlaetze, 0);
  }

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
  std::vector<uint32_t> marken_;  // beside the places, small enough to stay in the cache
  unsigned zaehler_ = 0;
  unsigned aktiv_ = 0;
  uint64_t runde_ = 0;  // counts the times the generations start again
  uint64_t uhr_ = 0;
};

}  // namespace ebenen_internal
