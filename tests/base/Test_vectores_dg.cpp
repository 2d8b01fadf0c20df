#include "base/Dstring.h"
#include "base/Vectores_dg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// The code thrown by f, or 0 when it throws nothing.
int Codigo(const std::function<void()>& f)
{
    try {
        f();
    } catch (const TXErrorVectoresDG& e) {
        return e.Codigo();
    }
    return 0;
}

// The elements of a vector of strings joined with "," ("_" for an empty slot).
template <class V> std::string Texto(const V& v)
{
    std::string out;
    for (int i = v.Primero(); i < v.Primero() + v.Num(); i++) {
        if (!out.empty()) out += ",";
        out += v.Existe(i) ? std::string(v.Elem(i).c_str()) : "_";
    }
    return out;
}

// Counts live instances, to see that owning vectors delete what they hold.
struct Contado {
    static int vivos;
    int v = 0;
    Contado() { vivos++; }
    Contado(int x) : v(x) { vivos++; }
    Contado(const Contado& o) : v(o.v) { vivos++; }
    Contado& operator=(const Contado&) = default;
    ~Contado() { vivos--; }
    bool operator<(const Contado& o) const { return v < o.v; }
    bool operator==(const Contado& o) const { return v == o.v; }
};
int Contado::vivos = 0;

// A vector whose base index is not 0, to see that indexes are reduced by it.
template <class V> struct Con_Base : V {
    explicit Con_Base(int base) { this->base_ = base; }
};

} // namespace

TEST(Vectores_dg, growth_adds_the_step_or_the_count_when_larger)
{
    Vector<DString> fixed(0, 0);
    EXPECT_EQ(Codigo([&] { fixed.Anyadir("a"); }), EVDG_Sin_Paso);
    EXPECT_EQ(fixed.Num(), 0);

    Vector<DString> v(0, 3);
    v.Anyadir("a");
    EXPECT_EQ(v.Capacidad(), 6);
    for (int i = 0; i < 5; i++) v.Anyadir("x");
    EXPECT_EQ(v.Capacidad(), 6);
    v.Anyadir("y"); // 6 + 1 + 6 + 2
    EXPECT_EQ(v.Capacidad(), 15);
    v.Amplia(20); // 7 + 20 + 7 + 2
    EXPECT_EQ(v.Capacidad(), 36);
    EXPECT_EQ(v.Num(), 27);
    EXPECT_FALSE(v.Existe(26));

    // Filled one at a time, a vector of a small step reallocates a few dozen
    // times, not once per step; the same holds for separate VectorQ elements.
    VectorP<int> p(10, 10);
    VectorQ<int> q;
    int cambios_p = 0, cambios_q = 0;
    for (int i = 0; i < 200000; i++) {
        const int antes_p = p.Capacidad(), antes_q = q.Capacidad();
        p.Inserta(new int(i));
        q.Nuevo() = i;
        cambios_p += p.Capacidad() != antes_p;
        cambios_q += q.Capacidad() != antes_q;
    }
    EXPECT_LT(cambios_p, 40);
    EXPECT_LT(cambios_q, 40);
    EXPECT_EQ(p.Elem(199999), 199999);
    EXPECT_EQ(q.Elem(199999), 199999);

    // A count past 32 bits is no memory, not an overflow.
    EXPECT_EQ(Codigo([&] { v.Amplia(INT32_MAX); }), EVDG_Sin_Memoria);
    EXPECT_EQ(v.Num(), 27);

    Vector<int> full(2, 0);
    full.Anyadir(1);
    full.Anyadir(2);
    EXPECT_EQ(Codigo([&] { full.Amplia(1); }), EVDG_Sin_Paso);
}

TEST(Vectores_dg, anyadir_and_nuevo_insert_and_shift)
{
    Vector<DString> v(3, 3);
    EXPECT_EQ(v.Anyadir("A"), 0);
    EXPECT_EQ(v.Anyadir("B"), 1);
    EXPECT_EQ(v.Anyadir("new", 0), 0);
    EXPECT_EQ(Texto(v), "new,A,B");
    v.Nuevo(1) = "mid";
    v.Nuevo() += "end";
    EXPECT_EQ(Texto(v), "new,mid,A,B,end");
    EXPECT_EQ(v.Anyadir("far", 99), 5); // past the end appends
    EXPECT_EQ(Codigo([&] { v.Anyadir(static_cast<const DString*>(nullptr)); }), EVDG_Elemento_Nulo);
    EXPECT_EQ(v.Num(), 6);
}

TEST(Vectores_dg, access_errors_by_accessor)
{
    Vector<DString> v(3, 3);
    v.Anyadir("A");
    v.Anyadir("B");
    v.Amplia(1); // empty slot 2

    struct Caso {
        int index;
        int elem;
        int corchete;
        bool existe;
    };
    for (const Caso& c : std::vector<Caso>{{0, 0, 0, true},
                                           {1, 0, 0, true},
                                           {2, EVDG_Vacio_Elem, EVDG_Vacio_Corchete, false},
                                           {3, EVDG_Indice_Elem, EVDG_Indice_Corchete, false},
                                           {-1, EVDG_Indice_Elem, EVDG_Indice_Corchete, false}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(Codigo([&] { v.Elem(c.index); }), c.elem);
        EXPECT_EQ(Codigo([&] { v[c.index]; }), c.corchete);
        EXPECT_EQ(v.Existe(c.index), c.existe);
    }

    Vector<DString> two(3, 3);
    two.Anyadir("A");
    two.Anyadir("B");
    EXPECT_EQ(Codigo([&] { two.Elem(2); }), EVDG_Indice_Elem);
    EXPECT_EQ(Codigo([&] { two[2]; }), EVDG_Indice_Corchete);
    EXPECT_FALSE(two.Existe(2));
}

TEST(Vectores_dg, base_index_reduces_every_index)
{
    Con_Base<Vector<DString>> v(1);
    EXPECT_EQ(Codigo([&] { v.Anyadir("x", 0); }), EVDG_Base_Anyadir);
    EXPECT_EQ(Codigo([&] { v.Nuevo(0); }), EVDG_Base_Nuevo);
    v.Anyadir("a");
    v.Anyadir("b", 1);
    EXPECT_EQ(v.Primero(), 1);
    EXPECT_EQ(Texto(v), "b,a");
    EXPECT_EQ(v.Elem(2), "a");
    EXPECT_EQ(Codigo([&] { v.Elem(0); }), EVDG_Indice_Elem);
    EXPECT_EQ(v.Indice(&v.Elem(2)), 2);

    Vector<DString> copy;
    copy = v;
    EXPECT_EQ(copy.Base(), 1);
    EXPECT_EQ(Texto(copy), "b,a");

    DString x("x"); // refused, so never owned
    Con_Base<VectorP<DString>> p(2);
    EXPECT_EQ(Codigo([&] { p.Inserta(&x, 1); }), EVDG_Base_Inserta);
    Con_Base<VectorPO<DString>> po(2);
    EXPECT_EQ(Codigo([&] { po.Inserta(&x, 1); }), EVDG_Base_Inserta);
}

TEST(Vectores_dg, borra_quita_and_pointer_lookup)
{
    Contado::vivos = 0;
    {
        VectorP<Contado> owning(3, 3, true);
        Contado* a = new Contado(1);
        Contado* b = new Contado(2);
        Contado* c = new Contado(3);
        owning.Inserta(a);
        owning.Inserta(b);
        owning.Inserta(c);
        EXPECT_EQ(owning.Indice(b), 1);
        EXPECT_EQ(owning.Indice(nullptr), -1);
        owning.Quita(0); // closes the gap, a survives
        EXPECT_EQ(Contado::vivos, 3);
        EXPECT_EQ(owning.Elem(0).v, 2);
        EXPECT_TRUE(owning.Borra_Puntero(c));
        EXPECT_FALSE(owning.Borra_Puntero(c));
        EXPECT_EQ(Contado::vivos, 2);
        owning.Borra(5); // out of range: nothing
        owning.Borra(-1);
        EXPECT_EQ(owning.Num(), 1);
        EXPECT_FALSE(owning.Existe(1));
        delete a;
    }
    EXPECT_EQ(Contado::vivos, 0); // the destructor deleted b

    Contado kept(7);
    {
        VectorP<Contado> borrowed(2, 2, false);
        borrowed.Inserta(&kept);
        borrowed.Borra(0);
        borrowed.Inserta(&kept);
        borrowed.Vacia();
        EXPECT_EQ(borrowed.Num(), 0);
        borrowed.Inserta(&kept);
    }
    EXPECT_EQ(Contado::vivos, 1);
}

TEST(Vectores_dg, vectorp_inserta_cases)
{
    VectorP<DString> v(0, 2, true);
    EXPECT_EQ(v.Inserta(new DString("e"), 5), 5);
    EXPECT_EQ(v.Num(), 6);
    EXPECT_EQ(Codigo([&] { v.Elem(0); }), EVDG_Vacio_Elem);
    EXPECT_FALSE(v.Existe(0));
    EXPECT_EQ(v.Inserta(new DString("b"), 1), 1); // empty slot: filled, count unchanged
    EXPECT_EQ(v.Num(), 6);
    EXPECT_EQ(v.Inserta(new DString("a"), 1), 1); // full slot: later ones move up
    EXPECT_EQ(Texto(v), "_,a,b,_,_,_,e");
    EXPECT_EQ(v.Inserta(new DString("z")), 7);
    EXPECT_EQ(Codigo([&] { v.Inserta(nullptr); }), EVDG_Elemento_Nulo);
}

TEST(Vectores_dg, assignment_reuses_and_frees_elements)
{
    Contado::vivos = 0;
    {
        Vector<Contado> a(2, 2), b(2, 2);
        for (int i = 0; i < 5; i++) a.Anyadir(Contado(i));
        b.Anyadir(Contado(10));
        b.Amplia(1);
        b.Anyadir(Contado(12));
        Contado* reused = &a.Elem(0);
        a = b;
        EXPECT_EQ(&a.Elem(0), reused);
        EXPECT_EQ(a.Num(), 3);
        EXPECT_EQ(a.Elem(0).v, 10);
        EXPECT_FALSE(a.Existe(1));
        EXPECT_EQ(a.Elem(2).v, 12);
        EXPECT_EQ(Contado::vivos, 4); // two in each vector
        const Vector<Contado>& same = b; // self-assignment
        b = same;
        Vector<Contado> c(b);
        EXPECT_EQ(c.Num(), 3);
        EXPECT_EQ(c.Elem(2).v, 12);
    }
    EXPECT_EQ(Contado::vivos, 0);
}

TEST(Vectores_dg, vectoro_keeps_order_newest_first_among_equals)
{
    VectorO<DString> v(2, 2);
    const DString* first_a = nullptr;
    for (const char* t : {"c", "a", "b", "a"}) {
        int p = v.Anyadir(t, 3); // the index is ignored
        if (!first_a && std::string(t) == "a") first_a = &v.Elem(p);
    }
    EXPECT_EQ(Texto(v), "a,a,b,c");
    EXPECT_EQ(&v.Elem(1), first_a);
    DString d("d");
    EXPECT_EQ(v.Anyadir(&d), 4); // the pointer form sorts too
}

TEST(Vectores_dg, vectorpo_busca_posicion_table)
{
    VectorPO<int> v(3, 3, true);
    for (int x : {1, 3, 5}) v.Inserta(new int(x));
    for (auto [x, pos] :
         std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {9, 3}})
        EXPECT_EQ(v.Busca_Posicion(x), pos) << x;

    VectorPO<int> empty(1, 1, true);
    EXPECT_EQ(empty.Busca_Posicion(4), 0);
    VectorPO<int> one(1, 1, true);
    one.Inserta(new int(4));
    EXPECT_EQ(one.Busca_Posicion(4), 0);
    EXPECT_EQ(one.Busca_Posicion(3), 0);
    EXPECT_EQ(one.Busca_Posicion(5), 1);

    // Every value finds the position that keeps a long list sorted.
    VectorPO<int> many(10, 10, true);
    for (int x = 0; x < 40; x += 2) many.Inserta(new int(x));
    for (int x = -1; x < 42; x++) {
        int p = many.Busca_Posicion(x);
        EXPECT_TRUE(p == 0 || many.Elem(p - 1) < x) << x;
        EXPECT_TRUE(p == many.Num() || !(many.Elem(p) < x)) << x;
    }
    EXPECT_EQ(Codigo([&] { many.Inserta(nullptr); }), EVDG_Elemento_Nulo);
}

TEST(Vectores_dg, vectorpo_ordena_sorts_in_place)
{
    VectorPO<int> v(4, 4, true);
    std::vector<int> values;
    for (int i = 0; i < 200; i++) values.push_back((i * 7919) % 101 - 50);
    for (int x : values) v.Inserta(new int(x), v.Num()); // unsorted appends
    v.Ordena();
    std::sort(values.begin(), values.end());
    for (int i = 0; i < v.Num(); i++) ASSERT_EQ(v.Elem(i), values[i]) << i;
    VectorPO<int> none(1, 1, true);
    none.Ordena();
    EXPECT_EQ(none.Num(), 0);
}

TEST(Vectores_dg, vectorq_block_mode_lifecycle)
{
    VectorQ<int> q(0, 0, 1);
    EXPECT_TRUE(q.En_Bloque());
    q.Reserva(3, true);
    int* block = &q.Nuevo();
    q.Nuevo() = 1;
    q.Nuevo() = 2;
    EXPECT_EQ(&q.Elem(0), block);
    EXPECT_EQ(&q.Elem(2), block + 2);
    EXPECT_EQ(q.Capacidad(), 3);
    q.Nuevo() = 3; // the block is full: separate elements from now on
    EXPECT_FALSE(q.En_Bloque());
    EXPECT_EQ(q.Capacidad(), 7);
    EXPECT_EQ(q.Num(), 4);
    EXPECT_EQ(q.Elem(2), 2);
    EXPECT_EQ(q.Elem(3), 3);
    for (int i = 0; i < 4; i++) q.Nuevo() = 10 + i;
    EXPECT_EQ(q.Capacidad(), 8 + 1000 + 2);

    q.Reserva(5, true); // holds separate elements: the block is not used
    EXPECT_FALSE(q.En_Bloque());
    EXPECT_EQ(q.Num(), 8);
}

TEST(Vectores_dg, vectorq_reserva_cases)
{
    VectorQ<int> q;
    q.Reserva(4, true);
    EXPECT_TRUE(q.En_Bloque());
    q.Nuevo() = 5;
    int* first = &q.Elem(0);
    q.Reserva(1, true); // n equals the count: nothing happens
    EXPECT_EQ(&q.Elem(0), first);
    q.Reserva(2, true); // a new empty block
    EXPECT_EQ(q.Num(), 0);
    EXPECT_EQ(q.Capacidad(), 2);

    struct Grande {
        char bytes[1000];
    };
    VectorQ<Grande> big(0, 0, 1);
    big.Reserva(300001, true); // more than 300,000,000 bytes
    EXPECT_FALSE(big.En_Bloque());
    EXPECT_EQ(big.Num(), 0);

    VectorQ<int> slots;
    slots.Reserva(10, false);
    EXPECT_EQ(slots.Capacidad(), 13);
    EXPECT_EQ(slots.Num(), 0);
    slots.Nuevo();
    slots.Compacta();
    EXPECT_EQ(slots.Capacidad(), 1);
}

TEST(Vectores_dg, vectorq_removal_in_and_out_of_block)
{
    VectorQ<int> q(0, 0, 1);
    q.Reserva(4, true);
    for (int i = 0; i < 4; i++) q.Nuevo() = i;
    q.Trunca(1); // block mode: unchanged
    EXPECT_EQ(q.Num(), 4);
    q.Borra_Ultimo();
    EXPECT_TRUE(q.En_Bloque());
    EXPECT_EQ(q.Num(), 3);
    EXPECT_EQ(q.Capacidad(), 4);
    q.Nuevo(); // the reset element comes back as a default one
    EXPECT_EQ(q.Elem(3), 0);
    q.Elem(3) = 3;

    q.Borra(1); // leaves block mode
    EXPECT_FALSE(q.En_Bloque());
    EXPECT_EQ(q.Num(), 3);
    EXPECT_EQ(q.Elem(1), 2);
    q.Borra(3);
    q.Quita(7);
    EXPECT_EQ(q.Num(), 3);
    EXPECT_EQ(q.Invierte(), 1); // 0,2,3 becomes 3,2,0
    EXPECT_EQ(q.Elem(0), 3);
    EXPECT_EQ(q.Elem(2), 0);
    q.Intercambia(0, 1);
    EXPECT_EQ(q.Elem(0), 2);
    EXPECT_EQ(q.Elem(1), 3);
    EXPECT_EQ(Codigo([&] { q.Intercambia(0, 3); }), EVDG_Indice_Elem);
    q.Trunca(1);
    EXPECT_EQ(q.Num(), 1);
    q.Borra_Ultimo();
    q.Borra_Ultimo();
    EXPECT_EQ(q.Num(), 0);

    VectorQ<int> empty_block(0, 0, 1);
    empty_block.Reserva(2, true);
    empty_block.Nuevo();
    empty_block.Vacia(); // stays in block mode without storage
    EXPECT_TRUE(empty_block.En_Bloque());
    EXPECT_EQ(empty_block.Capacidad(), 0);
    empty_block.Nuevo() = 9; // leaves block mode
    EXPECT_FALSE(empty_block.En_Bloque());
    EXPECT_EQ(empty_block.Elem(0), 9);
}

TEST(Vectores_dg, vectorq_anyadir_and_access)
{
    Contado::vivos = 0;
    {
        VectorQ<Contado> q(0, 0, 1);
        q.Reserva(2, true);
        q.Nuevo().v = 1;
        EXPECT_EQ(q.Anyadir(new Contado(3), 4), 4); // leaves block mode, grows to index 4
        EXPECT_FALSE(q.En_Bloque());
        EXPECT_EQ(q.Num(), 5);
        EXPECT_FALSE(q.Existe(2));
        EXPECT_EQ(Codigo([&] { q.Elem(2); }), EVDG_Vacio_Elem);
        EXPECT_EQ(Codigo([&] { q[2]; }), EVDG_Vacio_Corchete);
        EXPECT_EQ(Codigo([&] { q.Elem(5); }), EVDG_Indice_Elem);
        EXPECT_EQ(Codigo([&] { q[-1]; }), EVDG_Indice_Corchete);
        EXPECT_EQ(q.Anyadir(new Contado(2), 2), 2); // empty slot: filled
        EXPECT_EQ(q.Anyadir(new Contado(0), 0), 0); // full slot: shifts
        EXPECT_EQ(q.Num(), 6);
        EXPECT_EQ(q.Elem(1).v, 1);
        EXPECT_EQ(q.Elem(5).v, 3);
        EXPECT_EQ(q.Anyadir(new Contado(4)), 6);
        EXPECT_EQ(Codigo([&] { q.Anyadir(nullptr); }), EVDG_Elemento_Nulo);
    }
    EXPECT_EQ(Contado::vivos, 0);

    {
        VectorQ<Contado> block(0, 0, 1);
        block.Reserva(3, true);
        block.Nuevo();
        block.Borra_Ultimo();
    }
    EXPECT_EQ(Contado::vivos, 0);

    {
        // A large block, asked in huge pages: every element made, kept and freed.
        VectorQ<Contado> grande(0, 0, 1);
        const int n = (8 << 20) / int(sizeof(Contado)) + 1;
        grande.Reserva(n, true);
        EXPECT_EQ(Contado::vivos, n);
        for (int i = 0; i < 3; i++) grande.Nuevo().v = i;
        grande.Borra(0); // leaves block mode: the elements copied, the block freed
        EXPECT_EQ(Contado::vivos, 2);
        EXPECT_EQ(grande.Elem(1).v, 2);
    }
    EXPECT_EQ(Contado::vivos, 0);
}

TEST(Vectores_dg, vectorf_access)
{
    VectorF<int> f;
    EXPECT_EQ(Codigo([&] { f.Elem(0); }), EVDG_Sin_Almacen_VectorF);
    f.Dimensiona(3);
    EXPECT_EQ(f.Num(), 3);
    f.Elem(2) = 7;
    EXPECT_EQ(f[2], 7);
    EXPECT_EQ(Codigo([&] { f.Elem(3); }), EVDG_Indice_VectorF);
    EXPECT_EQ(Codigo([&] { f.Elem(-1); }), EVDG_Indice_VectorF);
    f.Dimensiona(1);
    EXPECT_EQ(Codigo([&] { f.Elem(1); }), EVDG_Indice_VectorF);
}

TEST(Vectores_dg, free_helpers)
{
    EXPECT_EQ(Codigo([] { Lanza_Error_VectoresDG(EVDG_Sin_Paso); }), 6);
    int x = 0;
    EXPECT_EQ(Comprueba_Memoria_VectoresDG(&x), &x);
    EXPECT_EQ(Codigo([] { Comprueba_Memoria_VectoresDG(static_cast<int*>(nullptr)); }), EVDG_Sin_Memoria);
}
