// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>

class CDocument;
class CView;

// What a frame needs to make its view: the document and the view's maker.
struct CCreateContext
{
    CDocument* m_pCurrentDoc = nullptr; // not owned
    std::function<std::unique_ptr<CView>()> m_pNewViewClass;
};
