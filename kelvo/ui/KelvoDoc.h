// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gui/Document.h"

// The document of the template. It holds no data: the directory table
// belongs to the view.
class CKelvoDoc : public CDocument
{
};
