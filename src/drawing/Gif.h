#pragma once
// GIF files: the first image of a GIF 87a or 89a file read into a palette bitmap
// of 1, 4 or 8 bits, and a palette bitmap of up to 8 bits written as a single
// image ("GIF87a", or "GIF89a" when the bitmap has a transparent index).

class DString;
class TDibIG;
class TFicheroULX;

// A transparent colour of the file is kept as the bitmap's transparent index.
bool Lee_GIF(const char* nombre, TDibIG& dib, DString& error);
// The same from an open file; nombre only names it in the error texts.
bool Lee_GIF(TFicheroULX& f, const char* nombre, TDibIG& dib, DString& error);
bool Graba_GIF(const char* nombre, TDibIG& dib, DString& error);
