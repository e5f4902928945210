#pragma once
#include <QString>

// The self-filling nationality table: section "EDIT_PASS_UYRUK Aktariminda Degistir" of the
// settings file. Every code met is added as code=code; a user may change the value.
QString MapNationality(const QString &code);
