// SPDX-License-Identifier: MIT
#include "platform/base/CaseFold.h"

#include <QChar>

char32_t CCaseFold::Of(char32_t cp)
{
    return QChar::toCaseFolded(cp);
}
