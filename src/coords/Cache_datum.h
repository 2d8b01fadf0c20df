#pragma once
// TCacheDatum: the constants a projection derives from a datum's ellipsoid, computed
// once per datum and shared by every thread projecting with the same object.

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

// The entry last used is read without a lock; another datum is looked up or computed
// under a mutex. Entries live until Vacia or the end of the cache, so a reference
// handed out stays valid while the projection's parameters stay the same.
template <class T> class TCacheDatum {
public:
    TCacheDatum() = default;
    // A copy starts empty: the copied object computes its own constants.
    TCacheDatum(const TCacheDatum&) {}
    TCacheDatum& operator=(const TCacheDatum&)
    {
        Vacia();
        return *this;
    }

    // The constants of datum index `datum`, made by `calcula(datum)` on first use.
    template <class F> const T& Para(int datum, F calcula) const;
    // Forgets every entry, for new parameters; nobody may be projecting meanwhile.
    void Vacia();
    // The datum of the entry used last (-2: none).
    int Ultimo_Datum() const;

private:
    struct Entrada {
        int datum;
        T valor;
    };
    mutable std::atomic<const Entrada*> ultima_{nullptr};
    mutable std::mutex mutex_;
    mutable std::vector<std::unique_ptr<const Entrada>> entradas_;
};

template <class T> template <class F> const T& TCacheDatum<T>::Para(int datum, F calcula) const
{
    const Entrada* u = ultima_.load(std::memory_order_acquire);
    if (u && u->datum == datum) return u->valor;
    std::lock_guard<std::mutex> g(mutex_);
    for (const auto& e : entradas_)
        if (e->datum == datum) {
            ultima_.store(e.get(), std::memory_order_release);
            return e->valor;
        }
    entradas_.push_back(std::make_unique<const Entrada>(Entrada{datum, calcula(datum)}));
    ultima_.store(entradas_.back().get(), std::memory_order_release);
    return entradas_.back()->valor;
}

template <class T> void TCacheDatum<T>::Vacia()
{
    std::lock_guard<std::mutex> g(mutex_);
    ultima_.store(nullptr, std::memory_order_release);
    entradas_.clear();
}

template <class T> int TCacheDatum<T>::Ultimo_Datum() const
{
    const Entrada* u = ultima_.load(std::memory_order_acquire);
    return u ? u->datum : -2;
}
