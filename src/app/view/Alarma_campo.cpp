/*
 * Keeps a field's alarm limits as one comma-separated configuration value under the field's
 * number, and tests values against them. Carga reads the parts by position, so their order must
 * match what Texto writes.
 */
#include "app/view/Alarma_campo.h"

#include "base/Config_base.h"
#include "base/Vectores_dg.h"

#include <cstdio>
#include <string>

void TAlarmaCampo::Carga(int32_t id)
{
    Id_Campo = id;
    DString texto, clave;
    clave << id;
    if (!Config_Base().Lee_Valor(texto, Seccion.c_str(), clave.c_str()) || texto.Es_Vacia()) return;
    Vector<DString> partes;
    texto.Separa(",", partes, -1, true);
    // Too few parts leave the limits as they were.
    if (partes.Num() <= 4) return;
    // Numbers are written with a point; a comma would have split them.
    Superior_Activa = partes[1].A_Entero() != 0;
    Superior = partes[2].A_Double(false);
    Inferior_Activa = partes[3].A_Entero() != 0;
    Inferior = partes[4].A_Double(false);
    if (partes.Num() >= 7) {
        Sonido_Activo = partes[5].A_Entero() != 0;
        // The file name is the rest of the text, commas and all.
        const std::string t = texto.Std();
        size_t desde = 0;
        // Steps past six commas: "1,1,90.5,0,0,1,a,b.wav" gives "a,b.wav".
        for (int i = 0; i < 6; i++) desde = t.find(',', desde) + 1;
        Fichero_Sonido = t.substr(desde).c_str();
    } else {
        Sonido_Activo = false;
    }
}

DString TAlarmaCampo::Texto() const
{
    DString texto;
    texto.Formatea("1,%d,%.8f,%d,%.8f,%d,", int(Superior_Activa), Superior, int(Inferior_Activa), Inferior,
                   int(Sonido_Activo));
    texto << Fichero_Sonido.c_str();
    return texto;
}

void TAlarmaCampo::Graba()
{
    DString clave;
    clave << Id_Campo;
    Config_Base().Escribe_Valor(Seccion.c_str(), clave.c_str(), Texto().c_str());
}

bool TAlarmaCampo::Salta(double valor) const
{
    // A value equal to a limit does not fire. The negated comparison makes NaN fire an active
    // lower limit.
    return (Superior_Activa && valor > Superior) || (Inferior_Activa && !(valor >= Inferior));
}

// Narrows a range to the active limits: with an upper limit of 50, 0 to 80 becomes 0 to 50.
void TAlarmaCampo::Limita(double& minimo, double& maximo) const
{
    if (Superior_Activa && maximo > Superior) maximo = Superior;
    if (Inferior_Activa && !(minimo >= Inferior)) minimo = Inferior;
}
