#include "data/Baliza.h"
#include "data/Cjto_balizas.h"
#include "data/Undo.h"

#include <gtest/gtest.h>

namespace {

// A viewer holding one waypoint set; deleting a waypoint records the deletion,
// as the viewer's own deletion does.
class TVisorPrueba : public TPropietarioUndo {
public:
    TVisorPrueba() : historia(*this) {}
    bool Contiene_Elemento(const TElementoGPS* e) override
    {
        // By identity: the element may be gone.
        if (e == &conjunto) return true;
        for (int i = 0; i < conjunto.Num_Balizas(); i++)
            if (static_cast<const TElementoGPS*>(&conjunto.Retorna_Baliza(i)) == e) return true;
        return false;
    }
    void Borra_Elemento(TElementoGPS* e) override
    {
        historia.Registra(e, TUnUndoEditElementoGPS::Borrado);
        conjunto.Borra(conjunto.Indice_Baliza(static_cast<TBaliza*>(e)));
    }
    TElementoGPS* Crea_Elemento(int tipo, TElementoGPS* padre) override
    {
        return tipo == Tipo_Baliza ? new TBaliza(padre) : nullptr;
    }

    TBaliza& Nueva(const char* nombre, float lon, float lat)
    {
        auto* b = new TBaliza(&conjunto);
        b->nombre = nombre;
        b->coord = TPuntoCoord(lon, lat);
        conjunto.Anyadir_Baliza(b, -1, false);
        return *b;
    }

    TBalizas conjunto{nullptr};
    TUndoEditElementoGPS historia;
};

} // namespace

TEST(UndoElementos, BorradoAnyadidoYCambio)
{
    TVisorPrueba v;
    TBaliza& a = v.Nueva("A", 2.5f, 41.5f);
    v.Nueva("B", 3, 42);

    // Undoing a deletion puts an equal waypoint back into its set.
    ASSERT_TRUE(v.historia.Registra(&a, TUnUndoEditElementoGPS::Borrado));
    v.conjunto.Borra(0);
    ASSERT_EQ(v.conjunto.Num_Balizas(), 1);
    EXPECT_TRUE(v.historia.Deshaz());
    ASSERT_EQ(v.conjunto.Num_Balizas(), 2);
    const TBaliza& vuelta = v.conjunto.Retorna_Baliza(1);
    EXPECT_EQ(vuelta.nombre, DString("A"));
    EXPECT_EQ(vuelta.coord.longitud, 2.5f);
    EXPECT_EQ(vuelta.Retorna_Padre(), &v.conjunto);

    // Undoing an addition deletes it without recording the deletion.
    TBaliza& c = v.Nueva("C", 1, 1);
    ASSERT_TRUE(v.historia.Registra(&c, TUnUndoEditElementoGPS::Anyadido));
    EXPECT_TRUE(v.historia.Deshaz());
    EXPECT_EQ(v.conjunto.Num_Balizas(), 2);
    EXPECT_EQ(v.historia.Num_Pasos(), 0);

    // A change is undone by the copy taken before it.
    TBaliza& b = v.conjunto.Retorna_Baliza(0);
    ASSERT_TRUE(v.historia.Registra(&b, TUnUndoEditElementoGPS::Cambiado));
    b.nombre = "B2";
    b.coord = TPuntoCoord(5, 5);
    EXPECT_TRUE(v.historia.Deshaz());
    EXPECT_EQ(b.nombre, DString("B"));
    EXPECT_EQ(b.coord.longitud, 3.0f);
    EXPECT_FALSE(v.historia.Deshaz()) << "an empty history";
}

TEST(UndoElementos, ValoresDeCampoDelMasNuevoAlMasViejo)
{
    TVisorPrueba v;
    TBaliza& a = v.Nueva("uno", 0, 0);
    DString error;
    for (const char* nuevo : {"dos", "tres"}) {
        ASSERT_TRUE(v.historia.Registra_Valor_Campo(&a, 701));
        ASSERT_TRUE(a.Asigna_Val_Campo(701, TValCampo(0, nuevo, nullptr), error));
    }
    EXPECT_TRUE(v.historia.Deshaz());
    EXPECT_EQ(a.nombre, DString("dos"));
    EXPECT_TRUE(v.historia.Deshaz());
    EXPECT_EQ(a.nombre, DString("uno"));
}

TEST(UndoElementos, LoQueNoSeRegistraNiSeDeshace)
{
    TVisorPrueba v;
    TBaliza& a = v.Nueva("A", 0, 0);
    TBaliza suelta(nullptr);
    EXPECT_FALSE(v.historia.Registra(&suelta, TUnUndoEditElementoGPS::Cambiado)) << "no parent";
    EXPECT_FALSE(v.historia.Registra(&v.conjunto, TUnUndoEditElementoGPS::Cambiado)) << "a waypoint set";
    EXPECT_FALSE(v.historia.Registra(&a, 3)) << "not a kind of Registra";
    {
        // While another recording or undo runs, nothing records or undoes.
        TNoReentrar ocupado;
        EXPECT_FALSE(v.historia.Registra(&a, TUnUndoEditElementoGPS::Cambiado));
        EXPECT_FALSE(v.historia.Registra_Valor_Campo(&a, 701));
    }
    ASSERT_TRUE(v.historia.Registra(&a, TUnUndoEditElementoGPS::Cambiado));
    {
        TNoReentrar ocupado;
        EXPECT_FALSE(v.historia.Deshaz());
        EXPECT_EQ(v.historia.Num_Pasos(), 1);
    }
    // A step whose element is gone changes nothing and is still consumed.
    v.conjunto.Borra(0);
    EXPECT_FALSE(v.historia.Deshaz());
    EXPECT_EQ(v.historia.Num_Pasos(), 0);
    EXPECT_EQ(v.conjunto.Num_Balizas(), 0);
}

// Elevation edits are steps of their own; recording one keeps the 20 newest steps.
TEST(UndoElementos, GruposDeRelieveGuardanLosVeinteMasNuevos)
{
    struct TGrupo : TUndoVirtual {
        int* deshechos;
        int orden;
        TGrupo(int* d, int o) : deshechos(d), orden(o) {}
        bool Deshaz() override
        {
            *deshechos = orden;
            return true;
        }
        bool Refiere_A(const void* objeto) const override { return objeto == de; }
        const void* de = nullptr;
    };
    TVisorPrueba v;
    int ultimo = -1;
    EXPECT_FALSE(v.historia.Registra_Grupo_Relieve(nullptr));
    for (int i = 0; i < 25; i++) ASSERT_TRUE(v.historia.Registra_Grupo_Relieve(std::make_unique<TGrupo>(&ultimo, i)));
    EXPECT_EQ(v.historia.Num_Pasos(), 20);
    ASSERT_TRUE(v.historia.Deshaz());
    EXPECT_EQ(ultimo, 24);
    while (v.historia.Deshaz()) {
    }
    EXPECT_EQ(ultimo, 5);
    // The steps that would write into an element about to go are dropped with it.
    ASSERT_TRUE(v.historia.Registra_Grupo_Relieve(std::make_unique<TGrupo>(&ultimo, 1)));
    auto del_conjunto = std::make_unique<TGrupo>(&ultimo, 2);
    del_conjunto->de = &v.conjunto;
    ASSERT_TRUE(v.historia.Registra_Grupo_Relieve(std::move(del_conjunto)));
    v.historia.Olvida(&v.conjunto);
    EXPECT_EQ(v.historia.Num_Pasos(), 1);
}
