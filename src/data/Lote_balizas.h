#pragma once
// TLoteBalizas: waypoints made for a list (by a file reader, a copy), appended to it
// in one growth of the list when the batch ends (however it ends), so that large
// lists do not grow one step at a time.

#include "data/Cjto_balizas.h"

#include <memory>
#include <vector>

class TLoteBalizas {
public:
    explicit TLoteBalizas(TBalizasBase& conjunto) : conjunto_(conjunto) {}
    ~TLoteBalizas() { Vuelca(); }
    TLoteBalizas(const TLoteBalizas&) = delete;
    TLoteBalizas& operator=(const TLoteBalizas&) = delete;

    void Anyade(std::unique_ptr<TBaliza> b) { pendientes_.push_back(std::move(b)); }
    // The last waypoint of the list as it will be; null when it is empty.
    TBaliza* Ultima() const
    {
        if (!pendientes_.empty()) return pendientes_.back().get();
        const int n = conjunto_.Num_Balizas();
        return n > 0 && conjunto_.Existe_Baliza(n - 1) ? &conjunto_.Retorna_Baliza(n - 1) : nullptr;
    }
    void Vuelca()
    {
        if (pendientes_.empty()) return;
        const int primero = conjunto_.Num_Balizas();
        conjunto_.balizas.Amplia(int(pendientes_.size()));
        for (size_t k = 0; k < pendientes_.size(); k++)
            conjunto_.Anyadir_Baliza(pendientes_[k].release(), primero + int(k), false);
        pendientes_.clear();
    }

private:
    TBalizasBase& conjunto_;
    std::vector<std::unique_ptr<TBaliza>> pendientes_;
};
