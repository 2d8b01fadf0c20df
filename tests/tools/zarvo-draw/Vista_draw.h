#pragma once
// What the drawing runner's map subcommands share: a settings folder of the run's
// own, the projection of a view by name (with the datum catalogue, the language file
// and the projection list loaded), and the settings of the grid overlay.

#include <string>

class TProyeccion;

// The settings go to a folder of this run only, so no user's settings change the
// picture and none are written.
class TCarpetaPropia {
public:
    TCarpetaPropia();
    ~TCarpetaPropia();
    TCarpetaPropia(const TCarpetaPropia&) = delete;
    TCarpetaPropia& operator=(const TCarpetaPropia&) = delete;
    bool Valida() const { return !carpeta_.empty(); }

private:
    std::string carpeta_;
};

bool Prepara_Proyeccion(const std::string& nombre, TProyeccion& proyeccion, std::string& error);

// The kilometre grid of the view's system and the graticule (0 switches one off),
// with labels, the compass and the scale bar.
void Ajusta_Rejilla(double km, double grados, int sistema);
