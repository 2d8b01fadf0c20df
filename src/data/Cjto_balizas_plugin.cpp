// Waypoint files of the types map plug-ins declare: waypoints delivered one by one,
// or the own waypoint file's text.

#include "data/Cjto_balizas.h"

#include "base/Fichero_ulx.h"
#include "data/Avisos_lectura.h"
#include "data/Lector_plugins.h"
#include "data/Lote_balizas.h"

namespace {

// The plug-in reader calls Waypoint once for each waypoint while Lee_Waypoints runs. Those that
// read go to the batch and the others become warnings, which Lee_PlugIn collects at the end.
class TDestinoBalizas : public TLectorFicherosPlugIn::TDestinoWaypoints {
public:
    TDestinoBalizas(TBalizas& conjunto) : conjunto_(conjunto), lote(conjunto), avisos("waypoint") {}
    void Waypoint(const TRegistroPlugInBaliza& r) override
    {
        // Rises for refused waypoints too, so that a warning gives the position in the order of
        // delivery.
        numero_++;
        auto b = std::make_unique<TBaliza>(&conjunto_);
        if (b->Lee_Registro_PlugIn(r))
            lote.Anyade(std::move(b));
        else
            avisos.Anyade(numero_, Motivo_Aviso::Posicion);
    }

    TBalizas& conjunto_;
    TLoteBalizas lote;
    TAvisosLectura avisos;

private:
    int numero_ = 0;
};

} // namespace

bool TBalizas::Es_Formato_PlugIn(const TStringNomFitx& nombre)
{
    TLectorFicherosPlugIn* l = Lector_PlugIns();
    // With no plug-in reader installed, no extension counts as a plug-in type.
    return l && l->Es_Waypoints(nombre);
}

bool TBalizas::Lee_PlugIn(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor)
{
    TLectorFicherosPlugIn* l = Lector_PlugIns();
    if (!l) return false;
    TDestinoBalizas destino(*this);
    DString texto;
    if (!l->Lee_Waypoints(nombre.c_str(), texto, error, destino)) return false;
    fichero = nombre;
    // An empty text means that the waypoints came through destino, so its batch and warnings
    // decide the result.
    if (texto.Es_Vacia()) return destino.avisos.Termina(destino.lote.Ultima() != nullptr, error);
    // The own file's text, read as that file.
    return Lee_Texto_Como_Fichero(texto, "wpt", error,
                                  [&](TFicheroULX& f) { return Lee_WPT(f, error, monitor, false); });
}
