#pragma once
// The fields that each place of the user interface offers for choice. Lists marked
// "emptied" start from an empty list, the others append; lists that end with the
// registered track-point fields append every field registered for track points.

class TCampos;

void Campos_Moving_Map(TCampos& campos);           // emptied: moving-map panel, video overlay
void Campos_Flota(TCampos& campos);                // emptied: list of fleet mobiles
void Campos_Barra_Estado(TCampos& campos);         // emptied: status bar, graph extra fields
void Campos_Puntos_Track(TCampos& campos);         // track-point table, element lists; registered
void Campos_Puntos_Track_Ext(TCampos& campos);     // track options
void Campos_Eje_Y(TCampos& campos);                // emptied: graph Y axis; registered
void Campos_Propiedades_Grafica(TCampos& campos);  // emptied: graph properties
void Campos_Color_Variable(TCampos& campos);       // colouring tracks by value; registered
void Campos_Libro_Vuelos(TCampos& campos);         // emptied: logbook columns
void Campos_Libro_Vuelos_Defecto(TCampos& campos); // emptied: default logbook columns
void Campos_Lista_Tracks(TCampos& campos);         // emptied: default track-list columns
void Campos_Lista_Balizas(TCampos& campos);        // emptied: default waypoint-list columns
void Campos_Lista_Mapas(TCampos& campos);          // emptied: default chart-list columns
