/*
 * Checks two small interface services that work through installed hooks: a guard that holds the
 * wait cursor for a scope, and a registry of windows that finds an object by its handle and posts
 * messages for it. The hooks here only record their calls in global vectors. Because an installed
 * hook stays for the whole process, each test takes its own out again by installing null.
 */
#include "base/Reloj_tierra.h"
#include "base/Sistema_ulx.h"
#include "base/Window_ulx.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> cursores;
// Only its address matters: it stands for the previous cursor, and Restaura checks that the same
// pointer comes back.
int marca = 0;

void* Pon_Espera()
{
    cursores.push_back("wait");
    return &marca;
}

void Restaura(void* previo)
{
    cursores.push_back(previo == &marca ? "restore" : "restore-wrong");
}

const TCursorEspera cursor_prueba{Pon_Espera, Restaura};

struct Mensaje {
    void* ventana;
    unsigned numero;
    intptr_t p1, p2;
};
std::vector<Mensaje> enviados;

bool Posta(void* ventana, unsigned numero, intptr_t p1, intptr_t p2)
{
    enviados.push_back({ventana, numero, p1, p2});
    // Number 0 plays the failed post, so a test can see that Envia_Mensaje hands the result on.
    return numero != 0;
}

} // namespace

TEST(RelojTierra, WaitCursorForTheScopeOfTheGuard)
{
    cursores.clear();
    {
        // No hook is installed yet, so even an active guard must do nothing.
        TRelojTierra sin_interfaz(true);
    }
    EXPECT_TRUE(cursores.empty());

    Instala_Cursor_Espera(&cursor_prueba);
    {
        TRelojTierra apagado(false);
    }
    EXPECT_TRUE(cursores.empty());
    {
        TRelojTierra reloj(true);
        // The constructor already took the cursor; a second start must not take it again.
        reloj.Empieza();
        EXPECT_EQ(cursores, (std::vector<std::string>{"wait"}));
        reloj.Acaba();
    }
    {
        TRelojTierra reloj(false);
        // A guard made inactive begins here, and its destructor restores the cursor without a call
        // to Acaba.
        reloj.Empieza();
    }
    Instala_Cursor_Espera(nullptr);
    // Held once, restored once, even with Acaba before the end of the scope.
    EXPECT_EQ(cursores, (std::vector<std::string>{"wait", "restore", "wait", "restore"}));
}

TEST(WindowULX, RegistryAndPosting)
{
    int principal = 0, otra = 0;
    enviados.clear();
    {
        TWindowULX a(&principal);
        // Without a posting hook the message is refused.
        EXPECT_FALSE(a.Envia_Mensaje(18211, 1, 2));
        EXPECT_TRUE(enviados.empty());

        TWindowULX b(&otra);
        TWindowULX a2(&principal);
        // Two objects share this handle, and the one registered first is found.
        EXPECT_EQ(Busca_Ventana(&principal), &a);
        EXPECT_EQ(Busca_Ventana(&otra), &b);
        EXPECT_EQ(Busca_Ventana(nullptr), nullptr);

        Instala_Posta_Mensajes(Posta);
        EXPECT_TRUE(Busca_Ventana(&otra)->Envia_Mensaje(17698, -5, 7));
        EXPECT_FALSE(a.Envia_Mensaje(0, 0, 0));
        ASSERT_EQ(enviados.size(), 2u);
        EXPECT_EQ(enviados[0].ventana, &otra);
        EXPECT_EQ(enviados[0].numero, 17698u);
        EXPECT_EQ(enviados[0].p1, -5);
        EXPECT_EQ(enviados[0].p2, 7);
        Instala_Posta_Mensajes(nullptr);
    }
    {
        TWindowULX a(&principal);
        {
            TWindowULX a2(&principal);
        }
        // The end of a2 must remove its own entry only, not the one a holds for the same handle.
        EXPECT_EQ(Busca_Ventana(&principal), &a);
    }
    EXPECT_EQ(Busca_Ventana(&principal), nullptr);
    EXPECT_FALSE(Es_Windows_9x());
}
