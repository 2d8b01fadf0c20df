/*
 * Keeps the holds on elements in two counts: nblr_ and nblw_ in the element, guarded by one mutex,
 * and a list private to each thread with its own share of them. The constructor waits until the
 * element's counts show nothing beyond that share, then raises both; the destructor lowers both
 * and wakes the waiters. A hold must end on the thread that took it, because the share is found
 * through thread_local data.
 */
#include "data/Thread_block_elem.h"

#include "base/Dstring.h"
#include "base/Warnings.h"
#include "data/Elemento_gps.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

namespace {

// One lock and one condition for the counts of every element.
std::mutex bloqueo;
std::condition_variable liberado;
int esperando = 0; // threads waiting on `liberado`, under `bloqueo`
std::atomic<int64_t> intervalo_ms{10000};

// The holds this thread has on each element it holds.
struct TPropias {
    const TElementoGPS* elemento;
    uint32_t lecturas;
    uint32_t escrituras;
};
thread_local std::vector<TPropias> propias;

// Adds an empty entry when there is none. The reference lasts only until the list next grows or
// loses an entry.
TPropias& Propias(const TElementoGPS* e)
{
    for (TPropias& p : propias)
        if (p.elemento == e) return p;
    return propias.emplace_back(TPropias{e, 0, 0});
}

void Olvida_Si_Libre(const TElementoGPS* e)
{
    std::erase_if(propias,
                  [e](const TPropias& p) { return p.elemento == e && !p.lecturas && !p.escrituras; });
}

} // namespace

TThreadBlockElem::TThreadBlockElem(TElementoGPS* elemento, bool escritor)
    : elemento_(elemento), escritor_(escritor)
{
    if (!elemento_) return;
    std::unique_lock<std::mutex> guarda(bloqueo);
    // Holds of other threads: the counts less this thread's own. The entry is looked
    // up each time, since the warning sink may run code of this thread in between.
    auto libre = [&] {
        // A thread with one reader hold that asks to write sees nblr_ 1 against its own 1 and goes
        // on; with a second reader elsewhere it sees 2 and waits.
        const TPropias& mias = Propias(elemento_);
        const bool sin_escritores = elemento_->nblw_ <= mias.escrituras;
        return escritor_ ? sin_escritores && elemento_->nblr_ <= mias.lecturas : sin_escritores;
    };
    while (!libre()) {
        const auto limite = std::chrono::steady_clock::now() + Intervalo_Aviso();
        esperando++;
        const bool a_tiempo = liberado.wait_until(guarda, limite, libre);
        esperando--;
        if (a_tiempo) break;
        DString texto;
        texto.Formatea(escritor_ ? "Block error W in TThreadBlockElem nblw=%u nblr=%u"
                                 : "Block R error in TThreadBlockElem nblw=%u nblr=%u",
                       elemento_->nblw_, elemento_->nblr_);
        // The mutex is not recursive, so it is released while the sink runs: code there may take
        // or end holds itself. The loop then tests again.
        guarda.unlock();
        CallbackWarnings().Aviso(escritor_ ? Aviso_Escritor : Aviso_Lector, texto, Aviso_Registro);
        guarda.lock();
    }
    TPropias& mias = Propias(elemento_);
    if (escritor_) {
        elemento_->nblw_++;
        mias.escrituras++;
    } else {
        elemento_->nblr_++;
        mias.lecturas++;
    }
}

TThreadBlockElem::~TThreadBlockElem()
{
    if (!elemento_) return;
    TPropias& mias = Propias(elemento_);
    bool avisa;
    {
        std::lock_guard<std::mutex> guarda(bloqueo);
        uint32_t& cuenta = escritor_ ? elemento_->nblw_ : elemento_->nblr_;
        if (cuenta > 0) cuenta--;
        uint32_t& propia = escritor_ ? mias.escrituras : mias.lecturas;
        if (propia > 0) propia--;
        avisa = esperando > 0;
    }
    Olvida_Si_Libre(elemento_);
    // Wakes every waiter, since all elements share one condition and the threads may be waiting
    // for different ones.
    if (avisa) liberado.notify_all();
}

void TThreadBlockElem::Pon_Intervalo_Aviso(std::chrono::milliseconds intervalo)
{
    // At least 1 ms, so that a zero or negative interval cannot make a waiting thread report
    // without pause.
    intervalo_ms = std::max<int64_t>(1, intervalo.count());
}

std::chrono::milliseconds TThreadBlockElem::Intervalo_Aviso()
{
    return std::chrono::milliseconds(intervalo_ms.load());
}

uint32_t TElementoGPS::Num_Escritores() const
{
    std::lock_guard<std::mutex> guarda(bloqueo);
    return nblw_;
}

uint32_t TElementoGPS::Num_Lectores() const
{
    std::lock_guard<std::mutex> guarda(bloqueo);
    return nblr_;
}
