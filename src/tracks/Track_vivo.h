#pragma once
// The live track log: a track that grows while it is recorded keeps its points on
// disk. Each write appends the points recorded since the last one to the track's
// own file (own text format, TRK or PLE, or IGC B records) and keeps only the
// newest in memory.

class DString;
class TVolGPS;

// Under the track's writer hold for the whole run: the first write saves the whole
// track, later ones append the new points, built in memory and written whole (a
// failure leaves the file as it was and changes nothing in memory). A track that
// has dropped points and whose file is gone, or whose name is of another format,
// gives an error text.
bool GravateAppendReduciendo(TVolGPS& track, DString& error, int conservar);
