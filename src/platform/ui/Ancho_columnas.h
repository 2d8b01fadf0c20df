#pragma once
// Columns of a table as wide as their header texts need, so that no title is cut.

class QHeaderView;

namespace ui {

// Widens every shown section of the header that is narrower than its text; wider
// sections keep their width.
void Ensancha_A_Cabeceras(QHeaderView& cabecera);

} // namespace ui
