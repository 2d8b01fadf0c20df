// The table of commands answered as not available: every subsystem is built, so
// only the handheld link's commands, which have no Linux form, may stay in it.

#include "app/view/Comandas_pendientes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace {
constexpr int Ultimo_Subsistema_Construido = 23;
constexpr int Ultimo_Subsistema = 23;
// The handheld link's commands: sending to the handheld, its programs and files.
const std::set<int> Sin_Forma_Linux = {360, 410, 656, 765, 859, 1019};
} // namespace

TEST(ComandasPendientes, SoloLosDelEnlaceConElHandheld)
{
    std::string construidos;
    std::set<std::pair<TCadenaPendiente, int>> vistos;
    for (const TFilaPendiente& f : Comandas_Pendientes()) {
        EXPECT_LE(f.subsistema, Ultimo_Subsistema);
        EXPECT_FALSE(f.ids.empty()) << "subsystem " << f.subsistema;
        for (int id : f.ids) {
            EXPECT_TRUE(vistos.insert({f.cadena, id}).second) << "id " << id << " twice in one chain";
            if (f.subsistema <= Ultimo_Subsistema_Construido && !Sin_Forma_Linux.count(id))
                construidos += " " + std::to_string(id) + " (subsystem " + std::to_string(f.subsistema) + ")";
        }
    }
    EXPECT_TRUE(construidos.empty()) << "commands of built subsystems still answered as not available:"
                                     << construidos;
}
