#include "app/settings/forms/Instala_settings_forms.h"

void Instala_Settings_Forms()
{
}
