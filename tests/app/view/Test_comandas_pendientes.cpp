// The table of commands answered as not available: every row waits for a subsystem
// that is not built yet. The built subsystems are those up to the main window (8);
// raise the number when the next one is built, and that subsystem's rows must go.

#include "app/view/Comandas_pendientes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace {
constexpr int Ultimo_Subsistema_Construido = 8;
constexpr int Ultimo_Subsistema = 23;
} // namespace

TEST(ComandasPendientes, SoloDeSubsistemasPorConstruir)
{
    std::string construidos;
    std::set<std::pair<TCadenaPendiente, int>> vistos;
    for (const TFilaPendiente& f : Comandas_Pendientes()) {
        EXPECT_LE(f.subsistema, Ultimo_Subsistema);
        EXPECT_FALSE(f.ids.empty()) << "subsystem " << f.subsistema;
        for (int id : f.ids) {
            EXPECT_TRUE(vistos.insert({f.cadena, id}).second) << "id " << id << " twice in one chain";
            if (f.subsistema <= Ultimo_Subsistema_Construido)
                construidos += " " + std::to_string(id) + " (subsystem " + std::to_string(f.subsistema) + ")";
        }
    }
    EXPECT_TRUE(construidos.empty()) << "commands of built subsystems still answered as not available:"
                                     << construidos;
}
