#pragma once
// The reader of OGC well-known text (WKT): a bracketed tree of named elements, each
// with one quoted text and a list of numbers and nested elements, read into an XML
// item tree (element name as item name, its text as value, numbers as "float" items).

class DString;
class TFicheroULX;
class TItemXML;

// Deepest nesting of elements the reader accepts, and most numbers and nested
// elements in one text.
constexpr int Max_Profundidad_WKT = 64;
constexpr int Max_Items_WKT = 10000;

// Reads the first element of the file into the node; false with the error text
// "Syntax error", "Token type error reading WKT", beyond Max_Profundidad_WKT levels
// "WKT nesting too deep", beyond Max_Items_WKT items "WKT text with too many
// items", or at an early end "EOF: " and what is not closed (the
// innermost element or its quoted text). Nothing after the element's closing "]"
// is read.
bool Lee_Elemento_WKT(TFicheroULX& f, TItemXML& nodo, DString& error);

class TProyeccion;
// Replaces a transverse Mercator or Lambert projection read from WKT by the fixed
// grid of the program that has the same parameters on the same datum.
void Detecta_Rejilla_Fija(TProyeccion& holder, int datum);
