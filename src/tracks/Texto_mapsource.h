#pragma once
// The tab-separated text files that Garmin MapSource exports: the track of a file
// ("Track" lines naming segments, "Trackpoint" lines with position, time and
// altitude), its position format from the "Grid" line and its datum.

class DString;
class TStringNomFitx;
class TVolGPS;
class TPuntoCoord;
class TTemps;

// Appends the file's track points to the track; false with the text when the file
// cannot be opened, holds none of the lines of a MapSource file or its grid is
// neither UTM nor latitude and longitude. Points whose position does not read are
// dropped with a warning naming their line; false when no point is left.
bool Lee_Texto_MapSource(const TStringNomFitx& ruta, DString& error, TVolGPS& track);

// Position formats of the "Grid" line.
enum class Formato_MapSource { UTM, Grados, Grados_Minutos, Grados_Minutos_Segundos };

// One position text in the format, on the file's datum (-1: the working datum),
// into the working datum.
bool Lee_Posicion_MapSource(const char* texto, TPuntoCoord& posicion, int datum, DString& error,
                            Formato_MapSource formato);
// "dd/mm/yyyy hh:mm:ss" (day and month swapped when the month cannot be one); a
// date or time off the calendar leaves the time as it was.
void Lee_Fecha_Hora_MapSource(const char* texto, TTemps& hora);
