#include "data/forms/Instala_data_forms.h"

void Instala_Data_Forms()
{
}
