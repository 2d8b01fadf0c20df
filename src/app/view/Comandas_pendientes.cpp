#include "app/view/Comandas_pendientes.h"

const std::vector<TFilaPendiente>& Comandas_Pendientes()
{
    using enum TCadenaPendiente;
    static const std::vector<TFilaPendiente> filas = {
        // Raster maps: map index, opening, merging, properties, drawing order, the maps
        // of the view.
        {9, Form, {305, 363, 365}},
        {9, Comun_Elemento, {357, 358}},
        {9, Visor_General, {351}},
        // Vector maps: editing, layers, zones and the line tools.
        {10, Form, {366, 369, 372, 1607, 1610, 1611, 1614, 1615,
                    1619, 1620, 1621, 1622, 1623, 1624, 1625, 1626, 1627, 1628, 1630, 1637,
                    1801, 1802, 1803, 1804, 1805, 1806, 1807, 1808, 1809}},
        // The handheld and the link options.
        {11, Form, {360, 410, 765, 859, 1019}},
        {11, Visor_Elemento, {656}},
        // Real time, the moving map, mobiles, navigation and the flight simulator.
        {12, Form, {237, 229, 242}},
        {12, Comun_General, {2512}},
        // Elevation models: the model under the selected mobile (236).
        {13, Comun_General, {236}},
        // Logbook, contests, replay and glider polars.
        {15, Form, {761, 864}},
        // Track graphs.
        {16, Form, {755, 865}},
        // Internet services.
        {20, Form, {252, 281, 326, 341}},
    };
    return filas;
}
