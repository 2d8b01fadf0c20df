#pragma once
// The vector map forms the main window reaches: the address search.
void Instala_Vector_Forms();
