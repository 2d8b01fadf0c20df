#pragma once
// The program's containers: lists of individually allocated elements held through
// an array of slots (VectorI family), a list of small records that can live in one
// contiguous block (VectorQ) and a fixed-size array (VectorF). Misuse throws
// TXErrorVectoresDG with a numbered code.

#include "platform/system/Memoria_fisica.h"

#include <cstdint>
#include <memory>
#include <new>
#include <utility>

// Codes carried by TXErrorVectoresDG.
enum Codigo_Error_VectoresDG : int32_t {
    EVDG_Indice_VectorF = 1,      // VectorF access: index outside 0 .. count - 1
    EVDG_Sin_Almacen_VectorF = 2, // VectorF access: no storage
    EVDG_Sin_Paso = 6,            // the vector must grow and its step is 0
    EVDG_Indice_Elem = 7,         // Elem: index outside the used slots
    EVDG_Vacio_Elem = 8,          // Elem: the slot is empty
    EVDG_Indice_Corchete = 9,     // operator[]: index outside the used slots
    EVDG_Vacio_Corchete = 10,     // operator[]: the slot is empty
    EVDG_Base_Anyadir = 12,       // Anyadir: index below the base index
    EVDG_Base_Nuevo = 13,         // Nuevo: index below the base index
    EVDG_Base_Inserta = 14,       // Inserta / VectorQ::Anyadir: index below the base index
    EVDG_Sin_Memoria = 15,        // an allocation gave no memory
    EVDG_Elemento_Nulo = 16,      // the element given is null
};

// The exception thrown by every container on misuse.
class TXErrorVectoresDG {
public:
    explicit TXErrorVectoresDG(int32_t code) noexcept : codigo_(code) {}
    int32_t Codigo() const noexcept { return codigo_; }

private:
    int32_t codigo_;
};

[[noreturn]] void Lanza_Error_VectoresDG(int32_t code);

// Returns p, or throws code 15 when it is null.
template <class P> P* Comprueba_Memoria_VectoresDG(P* p)
{
    if (!p) Lanza_Error_VectoresDG(EVDG_Sin_Memoria);
    return p;
}

namespace vectores_dg {

// The capacity of a slot array that must hold `needed` slots: beyond them the
// growth step or, when more, as many again as the array held, so that filling a
// vector one element at a time copies each slot a bounded number of times. Code
// 15 when no 32-bit count can hold them.
inline int32_t Capacidad_Creciente(int64_t needed, int32_t held, int32_t step)
{
    if (needed > INT32_MAX) Lanza_Error_VectoresDG(EVDG_Sin_Memoria);
    const int64_t capacity = needed + (step > held ? step : held) + 2;
    return static_cast<int32_t>(capacity < INT32_MAX ? capacity : INT32_MAX);
}

// A cleared array of n element pointers (null for n = 0); code 15 when it fails.
template <class T> T** Nuevos_Slots(int n)
{
    if (n <= 0) return nullptr;
    return Comprueba_Memoria_VectoresDG(new (std::nothrow) T*[n]());
}

} // namespace vectores_dg

// Common base of Vector, VectorP, VectorO and VectorPO: the slot array, the used
// count, the growth step, the base index and the owning flag.
template <class T> class VectorI {
public:
    VectorI(int capacity, int step, bool owns)
        : owns_(owns), count_(0), capacity_(capacity > 0 ? capacity : 0), step_(step), base_(0),
          slots_(vectores_dg::Nuevos_Slots<T>(capacity_))
    {
    }
    VectorI(const VectorI&) = delete;
    VectorI& operator=(const VectorI&) = delete;
    virtual ~VectorI()
    {
        Vacia();
        delete[] slots_;
    }

    int Num() const { return count_ < capacity_ ? count_ : capacity_; }
    int Base() const { return base_; }
    int Primero() const { return base_; }
    int Capacidad() const { return capacity_; }
    int Paso() const { return step_; }
    bool Propietario() const { return owns_; }
    bool Existe(int i) const
    {
        i -= base_;
        return i >= 0 && i < count_ && slots_[i];
    }

    T& Elem(int i) const { return Acceso(i, EVDG_Indice_Elem, EVDG_Vacio_Elem); }
    T& operator[](int i) const { return Acceso(i, EVDG_Indice_Corchete, EVDG_Vacio_Corchete); }

    // Makes n more slots used; the new slots are empty.
    void Amplia(int n)
    {
        if (n <= 0) return;
        if (int64_t(count_) + n > capacity_) {
            if (step_ == 0) Lanza_Error_VectoresDG(EVDG_Sin_Paso);
            const int32_t capacity = vectores_dg::Capacidad_Creciente(int64_t(count_) + n, count_, step_);
            T** slots = vectores_dg::Nuevos_Slots<T>(capacity);
            for (int k = 0; k < count_; k++) slots[k] = slots_[k];
            delete[] slots_;
            slots_ = slots;
            capacity_ = capacity;
        }
        count_ += n;
    }

    // Removes slot i, deleting its element when the vector owns it.
    void Borra(int i)
    {
        i -= base_;
        if (i < 0 || i >= count_) return;
        if (owns_) delete slots_[i];
        Cierra_Hueco(i);
    }
    // Removes slot i without deleting its element.
    void Quita(int i)
    {
        i -= base_;
        if (i >= 0 && i < count_) Cierra_Hueco(i);
    }

    int Indice(const T* p) const
    {
        for (int k = 0; k < count_; k++)
            if (slots_[k] == p) return k + base_;
        return -1;
    }
    bool Borra_Puntero(const T* p)
    {
        int i = Indice(p);
        if (i < 0) return false;
        Borra(i);
        return true;
    }

    void Vacia()
    {
        for (int k = 0; k < count_; k++) {
            if (owns_) delete slots_[k];
            slots_[k] = nullptr;
        }
        count_ = 0;
    }

    // Exchanges the elements of slots i and j; indices outside the used slots raise
    // the index error.
    void Intercambia(int i, int j)
    {
        i -= base_;
        j -= base_;
        if (i < 0 || i >= count_ || j < 0 || j >= count_) Lanza_Error_VectoresDG(EVDG_Indice_Elem);
        std::swap(slots_[i], slots_[j]);
    }
    // Exchanges the whole contents (elements, room, step, base and owning flag) with
    // another vector, copying nothing.
    void Intercambia_Con(VectorI& otro) noexcept
    {
        std::swap(owns_, otro.owns_);
        std::swap(count_, otro.count_);
        std::swap(capacity_, otro.capacity_);
        std::swap(step_, otro.step_);
        std::swap(base_, otro.base_);
        std::swap(slots_, otro.slots_);
    }

protected:
    T& Acceso(int i, int32_t out_of_range, int32_t empty) const
    {
        i -= base_;
        if (i < 0 || i >= count_) Lanza_Error_VectoresDG(out_of_range);
        if (!slots_[i]) Lanza_Error_VectoresDG(empty);
        return *slots_[i];
    }
    // Position p (base removed) made free for a new element: one more slot used
    // and the slots from p moved up. A position past the end appends.
    int Abre_Hueco(int p)
    {
        int old = count_;
        Amplia(1);
        if (p > old) p = old;
        for (int k = old; k > p; k--) slots_[k] = slots_[k - 1];
        slots_[p] = nullptr;
        return p;
    }
    void Cierra_Hueco(int i)
    {
        for (int k = i; k < count_ - 1; k++) slots_[k] = slots_[k + 1];
        count_--;
        slots_[count_] = nullptr;
    }

    bool owns_;
    int32_t count_;
    int32_t capacity_;
    int32_t step_;
    int32_t base_;
    T** slots_;
};

// A list that owns copies of the values given to it.
template <class T> class Vector : public VectorI<T> {
public:
    Vector(int capacity = 10, int step = 10) : VectorI<T>(capacity, step, true) {}
    Vector(const Vector& o) : VectorI<T>(o.Num(), o.step_, true) { *this = o; }

    // Stores a copy of value at index i (negative: at the end) and returns its
    // position; the later elements move up.
    virtual int Anyadir(const T& value, int i = -1)
    {
        int p = Posicion(i, EVDG_Base_Anyadir);
        this->slots_[p] = Comprueba_Memoria_VectoresDG(new (std::nothrow) T(value));
        return p;
    }
    int Anyadir(const T* value, int i = -1)
    {
        if (!value) Lanza_Error_VectoresDG(EVDG_Elemento_Nulo);
        return Anyadir(*value, i);
    }
    // Stores a new default element at index i (negative: at the end) and returns it.
    T& Nuevo(int i = -1)
    {
        int p = Posicion(i, EVDG_Base_Nuevo);
        this->slots_[p] = Comprueba_Memoria_VectoresDG(new (std::nothrow) T());
        return *this->slots_[p];
    }

    // Copies the other vector's base and elements; elements already present are
    // reused, and those beyond the other's length are deleted.
    Vector& operator=(const Vector& o)
    {
        if (this == &o) return *this;
        const int n = o.Num();
        while (this->count_ > n) {
            T*& last = this->slots_[--this->count_];
            delete last;
            last = nullptr;
        }
        this->base_ = o.base_;
        this->Amplia(n - this->count_);
        for (int k = 0; k < n; k++) {
            T*& slot = this->slots_[k];
            if (!o.slots_[k]) {
                delete slot;
                slot = nullptr;
            } else if (slot) {
                *slot = *o.slots_[k];
            } else {
                slot = Comprueba_Memoria_VectoresDG(new (std::nothrow) T(*o.slots_[k]));
            }
        }
        return *this;
    }

protected:
    int Posicion(int i, int32_t below_base)
    {
        if (i < 0) return this->Abre_Hueco(this->count_);
        if (i - this->base_ < 0) Lanza_Error_VectoresDG(below_base);
        return this->Abre_Hueco(i - this->base_);
    }
};

// A list of pointers allocated by the caller, owned by the vector or not.
template <class T> class VectorP : public VectorI<T> {
public:
    VectorP(int capacity = 10, int step = 10, bool owns = true) : VectorI<T>(capacity, step, owns) {}

    // Stores p at index i (negative: at the end). Past the used slots the vector
    // grows so that i is the last one; an empty slot i is filled; otherwise the
    // later slots move up. Returns the position.
    int Inserta(T* p, int i = -1)
    {
        if (!p) Lanza_Error_VectoresDG(EVDG_Elemento_Nulo);
        if (i < 0) {
            this->Amplia(1);
            this->slots_[this->count_ - 1] = p;
            return this->count_ - 1;
        }
        int pos = i - this->base_;
        if (pos < 0) Lanza_Error_VectoresDG(EVDG_Base_Inserta);
        if (pos >= this->count_)
            this->Amplia(pos + 1 - this->count_);
        else if (this->slots_[pos])
            this->Abre_Hueco(pos);
        this->slots_[pos] = p;
        return pos;
    }
};

// A Vector kept in ascending order of the element type's operator<.
template <class T> class VectorO : public Vector<T> {
public:
    VectorO(int capacity = 10, int step = 10) : Vector<T>(capacity, step) {}

    // Inserts a copy before the first element that is not less than value, so
    // among equal elements the newest comes first. The index is ignored.
    int Anyadir(const T& value, int = -1) override
    {
        int p = 0;
        while (p < this->count_ && (!this->slots_[p] || *this->slots_[p] < value)) p++;
        p = this->Abre_Hueco(p);
        this->slots_[p] = Comprueba_Memoria_VectoresDG(new (std::nothrow) T(value));
        return p;
    }
    using Vector<T>::Anyadir;
};

// A VectorP kept in ascending order (operator< and operator== of the element
// type), with a binary search for the insertion position and a sort.
template <class T> class VectorPO : public VectorP<T> {
public:
    VectorPO(int capacity = 10, int step = 10, bool owns = true) : VectorP<T>(capacity, step, owns) {}

    // The position at which e would be inserted; callers test the slot there for
    // equality to find an element.
    int Busca_Posicion(const T& e) const
    {
        if (this->count_ == 0) return 0;
        T* const* s = this->slots_;
        int lo = 0, hi = this->count_ - 1;
        bool first = true;
        while (lo < hi) {
            if (first || hi - lo <= 1) {
                first = false;
                if (e < *s[lo] || e == *s[lo]) return lo;
                if (*s[hi] < e) return hi + 1;
                if (e == *s[hi] || hi - lo <= 1) return hi;
            }
            int mid = (lo + hi) / 2;
            if (*s[mid] < e)
                lo = mid;
            else if (e < *s[mid])
                hi = mid;
            else
                return mid;
        }
        return (e == *s[lo] || e < *s[lo]) ? lo : lo + 1;
    }

    // Stores p at index i, or at its sorted position when i is negative.
    int Inserta(T* p, int i = -1)
    {
        if (!p) Lanza_Error_VectoresDG(EVDG_Elemento_Nulo);
        if (i >= 0 && i < this->base_) Lanza_Error_VectoresDG(EVDG_Base_Inserta);
        int pos = this->Abre_Hueco(i < 0 ? Busca_Posicion(*p) : i - this->base_);
        this->slots_[pos] = p;
        return pos;
    }

    void Ordena()
    {
        if (this->count_ > 1) Ordena_Rango(0, this->count_ - 1);
    }

private:
    // Quicksort around the middle element; the smaller half recurses and the larger
    // one loops, so the stack stays shallow.
    void Ordena_Rango(int first, int last)
    {
        T** s = this->slots_;
        while (first < last) {
            T* pivot = s[(first + last) / 2];
            int i = first, j = last;
            while (i <= j) {
                while (*s[i] < *pivot) i++;
                while (*pivot < *s[j]) j--;
                if (i <= j) std::swap(s[i++], s[j--]);
            }
            if (j - first < last - i) {
                Ordena_Rango(first, j);
                first = i;
            } else {
                Ordena_Rango(i, last);
                last = j;
            }
        }
    }
};

// A list of small records (track points, coordinates) that always owns its
// elements and can hold them all in one contiguous block (block mode).
template <class T> class VectorQ {
public:
    static constexpr int Paso = 1000;
    static constexpr long long Max_Bytes_Bloque = 300000000;

    // The capacity and step are not used; flags bit 0 starts it empty in block mode.
    VectorQ(int = 0, int = 0, uint8_t flags = 0) : count_(0), capacity_(0), storage_(nullptr), flags_(flags)
    {
    }
    VectorQ(const VectorQ&) = delete;
    VectorQ& operator=(const VectorQ&) = delete;
    virtual ~VectorQ() { Libera(); }

    int Num() const { return count_ < capacity_ ? count_ : capacity_; }
    int Primero() const { return 0; }
    int Capacidad() const { return capacity_; }
    bool En_Bloque() const { return flags_ & 1; }
    bool Existe(int i) const
    {
        if (i < 0 || i >= count_) return false;
        return En_Bloque() ? storage_ != nullptr : Slots()[i] != nullptr;
    }

    T& Elem(int i) const { return Acceso(i, EVDG_Indice_Elem, EVDG_Vacio_Elem); }
    T& operator[](int i) const { return Acceso(i, EVDG_Indice_Corchete, EVDG_Vacio_Corchete); }

    // Prepares room for n elements. With block: one array of n default elements
    // (the vector is emptied first), unless it already holds separate elements or
    // the block would pass the size limit. Without: n slots (plus a margin).
    void Reserva(int n, bool block)
    {
        if (n < 0) return;
        if (block && count_ > 0 && !En_Bloque()) block = false;
        if (block && static_cast<long long>(n) * static_cast<long long>(sizeof(T)) > Max_Bytes_Bloque)
            block = false;
        if (!block) {
            Sale_Bloque();
            if (n > count_ && n > capacity_) Redimensiona_Slots(n + 3);
            return;
        }
        if (En_Bloque() && n == count_) return;
        Vacia();
        storage_ = Nuevo_Bloque(n);
        capacity_ = n;
        count_ = 0;
        flags_ |= 1;
    }

    // A new default element at the end: the next one of the block while it has
    // room, else a separately allocated one.
    T& Nuevo()
    {
        if (En_Bloque() && storage_ && count_ < capacity_) return Bloque()[count_++];
        Sale_Bloque();
        Crece(1, Paso);
        T*& slot = Slots()[count_ - 1];
        slot = Comprueba_Memoria_VectoresDG(new (std::nothrow) T());
        return *slot;
    }

    // Stores p (allocated with new; the vector owns it) at index i as
    // VectorP::Inserta does, i negative appending.
    int Anyadir(T* p, int i = -1)
    {
        if (!p) Lanza_Error_VectoresDG(EVDG_Elemento_Nulo);
        Sale_Bloque();
        if (i < 0) {
            Crece(1, Paso);
            Slots()[count_ - 1] = p;
            return count_ - 1;
        }
        if (i >= count_) {
            Crece(i + 1 - count_, Paso);
        } else if (Slots()[i]) {
            Crece(1, Paso);
            for (int k = count_ - 1; k > i; k--) Slots()[k] = Slots()[k - 1];
        }
        Slots()[i] = p;
        return i;
    }

    void Borra(int i)
    {
        Sale_Bloque();
        if (i < 0 || i >= count_) return;
        delete Slots()[i];
        Cierra_Hueco(i);
    }
    void Quita(int i)
    {
        Sale_Bloque();
        if (i >= 0 && i < count_) Cierra_Hueco(i);
    }
    // Deletes the elements from the end down to index i (none in block mode).
    void Trunca(int i)
    {
        if (En_Bloque()) return;
        if (i < 0) i = 0;
        while (count_ > i) {
            count_--;
            delete Slots()[count_];
            Slots()[count_] = nullptr;
        }
    }
    // In block mode: deletes the elements for which borrar(i) holds, the others
    // moving down in order as fresh copies (as leaving block mode would make them);
    // the block keeps its storage, its capacity becomes the count. Nothing outside.
    template <class F> void Quita_En_Bloque(F borrar)
    {
        if (!En_Bloque() || !storage_) return;
        T* b = Bloque();
        int k = 0;
        for (int i = 0; i < count_; i++) {
            if (borrar(i)) continue;
            if (k != i) {
                std::destroy_at(b + k);
                try {
                    std::construct_at(b + k, b[i]);
                } catch (...) {
                    std::construct_at(b + k);
                    throw;
                }
            }
            k++;
        }
        std::destroy(b + k, b + capacity_);
        count_ = capacity_ = k;
    }

    // In block mode the last element is reset and the count decreases (the block
    // stays); otherwise the last slot is deleted.
    void Borra_Ultimo()
    {
        if (En_Bloque()) {
            if (count_ > 0 && storage_) Bloque()[--count_] = T();
        } else if (count_ > 0) {
            Borra(count_ - 1);
        }
    }

    // Frees every element and the storage; block mode stays as it was.
    void Vacia()
    {
        Libera();
        storage_ = nullptr;
        count_ = 0;
        capacity_ = 0;
    }
    // Outside block mode, shrinks the slot array to exactly the count.
    void Compacta()
    {
        if (!En_Bloque() && capacity_ != count_) Redimensiona_Slots(count_);
    }
    // Reverses the order of the elements; returns the number of swaps.
    int Invierte()
    {
        Sale_Bloque();
        int swaps = count_ / 2;
        for (int k = 0; k < swaps; k++) std::swap(Slots()[k], Slots()[count_ - 1 - k]);
        return swaps;
    }
    void Intercambia(int i, int j)
    {
        Sale_Bloque();
        if (i < 0 || i >= count_ || j < 0 || j >= count_) Lanza_Error_VectoresDG(EVDG_Indice_Elem);
        std::swap(Slots()[i], Slots()[j]);
    }

private:
    T* Bloque() const { return static_cast<T*>(storage_); }

    // n default elements in one block; a large one is asked in huge pages before it
    // is filled.
    static T* Nuevo_Bloque(int n)
    {
        constexpr size_t Bloque_Grande = size_t(8) << 20;
        const size_t bytes = size_t(n) * sizeof(T);
        void* p = Comprueba_Memoria_VectoresDG(::operator new[](bytes, std::nothrow));
        if (bytes >= Bloque_Grande) platform::Pide_Paginas_Grandes(p, bytes);
        T* b = static_cast<T*>(p);
        try {
            std::uninitialized_default_construct_n(b, n);
        } catch (...) {
            ::operator delete[](p);
            throw;
        }
        return b;
    }
    // The block of capacity elements.
    void Borra_Bloque()
    {
        std::destroy_n(Bloque(), capacity_);
        ::operator delete[](storage_);
    }
    T** Slots() const { return static_cast<T**>(storage_); }

    T& Acceso(int i, int32_t out_of_range, int32_t empty) const
    {
        if (i < 0 || i >= count_) Lanza_Error_VectoresDG(out_of_range);
        if (En_Bloque()) {
            if (!storage_) Lanza_Error_VectoresDG(empty);
            return Bloque()[i];
        }
        if (!Slots()[i]) Lanza_Error_VectoresDG(empty);
        return *Slots()[i];
    }

    // Rebuilds the storage as count + 4 slots of separately allocated copies of
    // the block's elements.
    void Sale_Bloque()
    {
        if (!En_Bloque()) return;
        T** slots = vectores_dg::Nuevos_Slots<T>(count_ + 4);
        try {
            for (int k = 0; k < count_; k++)
                slots[k] = Comprueba_Memoria_VectoresDG(new (std::nothrow) T(Bloque()[k]));
        } catch (...) {
            for (int k = 0; k < count_; k++) delete slots[k];
            delete[] slots;
            throw;
        }
        Borra_Bloque();
        storage_ = slots;
        capacity_ = count_ + 4;
        flags_ &= ~1;
    }

    // count increases by n; past the capacity the slot array grows as in VectorI.
    void Crece(int n, int step)
    {
        if (int64_t(count_) + n > capacity_)
            Redimensiona_Slots(vectores_dg::Capacidad_Creciente(int64_t(count_) + n, count_, step));
        count_ += n;
    }
    void Redimensiona_Slots(int capacity)
    {
        T** slots = vectores_dg::Nuevos_Slots<T>(capacity);
        int keep = count_ < capacity ? count_ : capacity;
        for (int k = 0; k < keep && k < capacity_; k++) slots[k] = Slots()[k];
        delete[] Slots();
        storage_ = slots;
        capacity_ = capacity;
    }

    void Cierra_Hueco(int i)
    {
        for (int k = i; k < count_ - 1; k++) Slots()[k] = Slots()[k + 1];
        count_--;
        Slots()[count_] = nullptr;
    }

    void Libera()
    {
        if (En_Bloque()) {
            if (storage_) Borra_Bloque();
        } else {
            for (int k = 0; k < count_; k++) delete Slots()[k];
            delete[] Slots();
        }
    }

    int32_t count_;
    int32_t capacity_;
    void* storage_;
    uint8_t flags_;
};

// A fixed-size array of n elements, made by Dimensiona.
template <class T> class VectorF {
public:
    VectorF() = default;
    VectorF(const VectorF&) = delete;
    VectorF& operator=(const VectorF&) = delete;
    ~VectorF() { Libera(); }

    int Num() const { return count_; }
    void Dimensiona(int n)
    {
        Libera();
        storage_ = Comprueba_Memoria_VectoresDG(new (std::nothrow) T[n > 0 ? n : 0]);
        count_ = n > 0 ? n : 0;
        owns_ = true;
    }
    T& Elem(int i) const
    {
        if (!storage_) Lanza_Error_VectoresDG(EVDG_Sin_Almacen_VectorF);
        if (i < 0 || i >= count_) Lanza_Error_VectoresDG(EVDG_Indice_VectorF);
        return storage_[i];
    }
    T& operator[](int i) const { return Elem(i); }

private:
    void Libera()
    {
        if (owns_) delete[] storage_;
        storage_ = nullptr;
        count_ = 0;
        owns_ = false;
    }

    int32_t count_ = 0;
    T* storage_ = nullptr;
    bool owns_ = false;
};
