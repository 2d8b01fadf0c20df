#pragma once
// What the runners make of the route editor, the waypoint picker and the projection
// form: each over a viewer of its own without window that opens the run's files.
#include "platform/ui/Registro_forms.h"

#include <memory>
#include <string>
#include <vector>

class QTableWidget;
class TFrame_Edit_Ruta;
class TVisor_ZarvoGPS;

// The viewer of a runner's form, with the files opened into it; null with the error
// when one cannot be opened.
std::unique_ptr<TVisor_ZarvoGPS> Visor_Con_Ficheros(const std::vector<std::string>& ficheros, std::string& error);

// A table as lines: "columns: " and the headers, then the cells of each row, both
// joined by tabs.
std::vector<std::string> Filas_Tabla(const QTableWidget& tabla);

// The leg table as lines: "columns: " and the headers, the cells of each row, both
// joined by tabs, then "totals: TEXT".
std::vector<std::string> Filas_Editor(const TFrame_Edit_Ruta& editor);
